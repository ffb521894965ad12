#include "platform/Menus.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "platform/Forms.h"
#include "platform/QtBridge.h"

TMenuItem::TMenuItem(TMenuItem *AParent) : action_(new QAction)
{
    QObject::connect(action_, &QAction::triggered, action_, [this] { RunGuarded([this] { Click(); }); });
    if (AParent)
        AParent->Add(this);
}

TMenuItem::~TMenuItem()
{
    if (parent_)
        parent_->Remove(this);
    for (TMenuItem *i : items_)
        i->parent_ = nullptr;
    delete menu_;
    delete action_;
}

void TMenuItem::SetCaption(const std::string &s)
{
    caption_ = s;
    Update();
}

std::string TMenuItem::ShortCutText() const
{
    const size_t tab = caption_.find("\\t") != std::string::npos ? caption_.find("\\t") : caption_.find('\t');
    if (tab == std::string::npos)
        return {};
    return caption_.substr(tab + (caption_[tab] == '\t' ? 1 : 2));
}

void TMenuItem::SetEnabled(bool v)
{
    enabled_ = v;
    Update();
}

void TMenuItem::SetChecked(bool v)
{
    checked_ = v;
    Update();
}

void TMenuItem::SetVisible(bool v)
{
    visible_ = v;
    Update();
}

// Shows the state in the action: text with mnemonic, shortcut, separator, check mark.
void TMenuItem::Update()
{
    const std::string shortcut = ShortCutText();
    std::string text = caption_;
    const size_t tab = text.find("\\t") != std::string::npos ? text.find("\\t") : text.find('\t');
    if (tab != std::string::npos)
        text = text.substr(0, tab);
    action_->setSeparator(caption_ == "-");
    // Text and shortcut are handed over only when they change: parsing a key sequence is
    // dear, and menus of many entries are rebuilt often.
    if (text != shownText_ || shortcut != shownShortcut_ || shownText_.empty()) {
        // A separator is a line only: some styles would draw its text beside the line.
        action_->setText(caption_ == "-" ?
                             QString() :
                             QStr(MnemonicToQt(text) + (shortcut.empty() ? "" : "\t" + shortcut)));
    }
    if (shortcut != shownShortcut_)
        action_->setShortcut(shortcut.empty() ? QKeySequence() : QKeySequence(QStr(shortcut)));
    shownText_ = text;
    shownShortcut_ = shortcut;
    // Shortcuts act in the menu bar's window only; popup entries just show the text.
    action_->setShortcutContext(Qt::WindowShortcut);
    action_->setEnabled(enabled_);
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setVisible(visible_);
}

// The submenu's Qt menu, made with its first entry or when first asked for.
QMenu *TMenuItem::SubMenu()
{
    if (!menu_) {
        menu_ = new QMenu;
        action_->setMenu(menu_);
        QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] {
            if (onPopup_)
                RunGuarded([this] { onPopup_(this); });
        });
    }
    return menu_;
}

void TMenuItem::SetOnPopup(TNotifyEvent h)
{
    onPopup_ = std::move(h);
    SubMenu();
}

void TMenuItem::Add(TMenuItem *item)
{
    Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem *item)
{
    if (!item)
        return;
    if (item->parent_)
        item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    QAction *before = index < Count() ? items_[size_t(index)]->action_ : nullptr;
    SubMenu()->insertAction(before, item->action_);
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    if (root_)
        if (TForm *f = root_->Form(); f && f->Menu() == root_)
            f->SetMenu(static_cast<TMainMenu *>(root_)); // the bar shows the new title
}

void TMenuItem::Remove(TMenuItem *item)
{
    // From the last: entries leave mostly from the end, the last made first.
    auto it = std::find(items_.rbegin(), items_.rend(), item);
    if (it == items_.rend())
        return;
    menu_->removeAction(item->action_);
    items_.erase(std::next(it).base());
    item->parent_ = nullptr;
}

void TMenuItem::Clear()
{
    if (items_.empty())
        return;
    std::vector<TMenuItem *> gone;
    gone.swap(items_);
    // The Qt menu stays: it may be delivering the click that runs now, or be about to show.
    // It closes the gap behind each action it lets go, so the last go first.
    for (auto i = gone.rbegin(); i != gone.rend(); ++i) {
        menu_->removeAction((*i)->action_);
        (*i)->parent_ = nullptr;
    }
    std::unordered_set<TComponent *> owners;
    for (TMenuItem *i : gone)
        if (i->Owner())
            owners.insert(i->Owner());
    const std::vector<TComponent *> list(gone.begin(), gone.end());
    for (TComponent *o : owners)
        o->FreeComponents(list);
}

int TMenuItem::IndexOf(const TMenuItem *item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

TMenu *TMenuItem::Menu() const
{
    const TMenuItem *i = this;
    while (i->parent_)
        i = i->parent_;
    return i->root_;
}

void TMenuItem::Click()
{
    if (!enabled_)
        return;
    if (OnClick) {
        OnClick(this);
        return;
    }
    if (command_ != 0)
        if (TMenu *m = Menu(); m && m->Form())
            SendCommand(m->Form(), command_);
}

// ---- Menus --------------------------------------------------------------------------------

TMenu::TMenu() : items_(std::make_unique<TMenuItem>())
{
    items_->root_ = this;
}

TMenu::~TMenu()
{
    if (form_ && form_->Menu() == this)
        form_->SetMenu(nullptr);
}

TMainMenu::TMainMenu(TForm *AForm)
{
    form_ = AForm;
    if (AForm)
        AForm->SetMenu(this);
}

TPopupMenu::TPopupMenu(TForm *AForm)
{
    form_ = AForm;
}

void TPopupMenu::Popup(int32_t X, int32_t Y)
{
    items_->SubMenu()->popup(QPoint(X, ScreenHeight() - 1 - Y));
}
