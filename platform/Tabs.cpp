#include "platform/Tabs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "platform/Forms.h"
#include "platform/QtBridge.h"

namespace {

// A tab bar whose selection moves only through the tab set, so that the tab set's change
// handler runs before the move and may refuse it.
class TabSetWidget : public QTabBar {
public:
    std::function<void(int)> choose;

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        const int i = tabAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && i >= 0 && choose)
            choose(i);
        e->accept();
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && choose && count() > 0) {
            choose(currentIndex() + (e->key() == Qt::Key_Left ? -1 : 1));
            e->accept();
        } else
            e->ignore();
    }
    void wheelEvent(QWheelEvent *e) override { e->ignore(); }
};

// The page turned to takes the keyboard when the focus is not in it already: the control
// that last had the focus there (or was given it while the page was hidden), else the
// page's first control. The notebook's tabs take no focus of their own, so the keyboard
// would stay with a button outside the page while an edit on it shows its text selected.
void FocusPage(QTabWidget *tabs)
{
    QWidget *page = tabs->currentWidget();
    QWidget *focus = QApplication::focusWidget();
    if (!page || !tabs->isVisible() || (focus && page->isAncestorOf(focus)))
        return;
    const auto takesTab = [page](QWidget *w) {
        return w && page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            w->isEnabled() && w->isVisibleTo(page) && !w->focusProxy();
    };
    QWidget *target = page->focusWidget();
    if (!takesTab(target)) {
        target = nullptr;
        for (QWidget *w = page->nextInFocusChain(); w != page && !target; w = w->nextInFocusChain())
            if (takesTab(w))
                target = w;
    }
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

} // namespace

TTabSet::TTabSet(TWinControl *AParent) : TControl(new TabSetWidget)
{
    auto *bar = static_cast<TabSetWidget *>(Widget());
    bar->setShape(QTabBar::RoundedSouth);
    bar->setDrawBase(true);
    bar->setExpanding(false);
    bar->choose = [this](int i) { RunGuarded([this, i] { SetTabIndex(i); }); };
    SetParent(AParent);
}

void TTabSet::Rebuild()
{
    auto *bar = static_cast<TabSetWidget *>(Widget());
    QSignalBlocker block(bar);
    while (bar->count() > 0)
        bar->removeTab(bar->count() - 1);
    for (const std::string &t : tabs_)
        bar->addTab(QStr(MnemonicToQt(t)));
    bar->setCurrentIndex(tabIndex_ >= 0 && tabIndex_ < int(tabs_.size()) ? tabIndex_ : -1);
}

void TTabSet::SetTabs(const std::vector<std::string> &tabs)
{
    tabs_ = tabs;
    Rebuild();
}

void TTabSet::AddTab(const std::string &s)
{
    tabs_.push_back(s);
    Rebuild();
}

void TTabSet::ClearTabs()
{
    tabs_.clear();
    Rebuild();
}

void TTabSet::SetTabIndex(int i)
{
    if (i == tabIndex_)
        return;
    const bool within = i >= 0 && i < int(tabs_.size());
    if (!Loading() && !updating_) {
        if (!within)
            return;
        bool allow = true;
        if (OnChange) {
            updating_ = true;
            try {
                OnChange(this, i, allow);
            } catch (...) {
                updating_ = false;
                throw;
            }
            updating_ = false;
        }
        if (!allow)
            return;
    }
    tabIndex_ = i;
    auto *bar = static_cast<TabSetWidget *>(Widget());
    QSignalBlocker block(bar);
    bar->setCurrentIndex(within ? i : -1);
}

// ---- Tabbed notebook ----------------------------------------------------------------------

TPage::TPage(QWidget *widget) : TWinControl(widget)
{
    ColorsChanged();
}

void TPage::ColorsChanged()
{
    QWidget *w = Widget();
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QtColor(Color()));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

TTabbedNotebook::TTabbedNotebook(TWinControl *AParent) : TWinControl(new QTabWidget)
{
    auto *tabs = static_cast<QTabWidget *>(Widget());
    SetTabStop(false);
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, tabs] {
        FocusPage(tabs);
        RunGuarded([this] {
            if (OnChange)
                OnChange(this);
        });
    });
    SetParent(AParent);
}

TTabbedNotebook::~TTabbedNotebook()
{
    // The pages are destroyed after this part of the notebook, and each one taken out may
    // change the current tab: that change must not reach OnChange, which is gone by then.
    auto *tabs = static_cast<QTabWidget *>(Widget());
    QObject::disconnect(tabs, &QTabWidget::currentChanged, tabs, nullptr);
}

TPage *TTabbedNotebook::AddPage(const std::string &caption, const std::string &hint)
{
    auto *tabs = static_cast<QTabWidget *>(Widget());
    auto *w = new QWidget;
    TPage *page = Make<TPage>(w);
    page->SetCaption(caption);
    page->SetHint(hint);
    const int i = tabs->addTab(w, QStr(MnemonicToQt(caption)));
    tabs->setTabToolTip(i, QStr(hint));
    pages_.push_back(page);
    return page;
}

int TTabbedNotebook::PageIndex() const
{
    return static_cast<QTabWidget *>(Widget())->currentIndex();
}

void TTabbedNotebook::SetPageIndex(int i)
{
    static_cast<QTabWidget *>(Widget())->setCurrentIndex(i);
}

void TTabbedNotebook::ArrangeControls()
{
    // The pages are placed by the tab widget; only the pages' own children need placing.
}

void TTabbedNotebook::AppendFocusOrder(std::vector<QWidget *> &Order) const
{
    TWinControl::AppendFocusOrder(Order);
    for (const TPage *page : pages_)
        page->AppendFocusOrder(Order);
}
