// Menus: the menu bar of a form and popup menus, built of menu items.
//
// A caption marks its mnemonic with '~'; "\t" separates the entry's text from the shortcut
// text shown at its right ("~Delete object\tDel", "Copy\tCtrl+Ins"), which also becomes
// the entry's shortcut key in the menu bar; a caption "-" is a separator line. Choosing an
// entry runs its Click: OnClick when set, else its Command is sent to the menu's form.
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"

class QAction;
class QMenu;
class TMenu;

class TMenuItem : public TComponent {
public:
    // An entry appended to the parent entry's submenu (nullptr: not in any menu yet).
    explicit TMenuItem(TMenuItem *AParent = nullptr);
    ~TMenuItem() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string &s);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    int Command() const { return command_; }
    void SetCommand(int c) { command_ = c; }
    std::string ShortCutText() const; // the text after "\t", empty when none

    // The submenu.
    int Count() const { return int(items_.size()); }
    TMenuItem *Items(int i) const { return items_.at(size_t(i)); }
    void Add(TMenuItem *item);
    void Insert(int index, TMenuItem *item);
    void Remove(TMenuItem *item); // takes it out; the owner still frees it
    // Takes every entry out of the submenu, the last first, and frees those that a component
    // owns (the others are only taken out) in one pass over the owners' lists.
    void Clear();
    int IndexOf(const TMenuItem *item) const;
    TMenuItem *Parent() const { return parent_; }
    TMenu *Menu() const; // the menu bar or popup menu it is in, if any

    TNotifyEvent OnClick;
    // Makes the entry a submenu, also while it has no entries, that runs h when it is about
    // to open, before it shows its entries: a submenu that lists what changes fills itself
    // there.
    void SetOnPopup(TNotifyEvent h);
    // What choosing the entry does: OnClick with the entry as sender, else its Command sent
    // to the menu's form. Disabled entries do nothing.
    virtual void Click();

    QAction *Action() const { return action_; } // for platform code only
    QMenu *SubMenu();                           // made when first asked for; for platform code only

protected:
    friend class TMenu;
    TMenu *root_ = nullptr; // set on the root item of a menu

private:
    TMenuItem *parent_ = nullptr;
    std::vector<TMenuItem *> items_;
    std::string caption_;
    bool enabled_ = true, checked_ = false, visible_ = true;
    int command_ = 0;
    TNotifyEvent onPopup_;
    QAction *action_ = nullptr;
    QMenu *menu_ = nullptr;
    std::string shownText_, shownShortcut_; // what the action was last given
    void Update();
};

// The base of both menus; Items is the root entry whose submenu holds the menu's entries.
class TMenu : public TComponent {
public:
    ~TMenu() override;
    TMenuItem *Items() const { return items_.get(); }
    // The form that receives the entries' commands.
    TForm *Form() const { return form_; }
    void SetForm(TForm *f) { form_ = f; }

protected:
    TMenu();
    std::unique_ptr<TMenuItem> items_;
    TForm *form_ = nullptr;
};

// The menu bar of a form: Make<TMainMenu>(this) in the form's description attaches it.
class TMainMenu : public TMenu {
public:
    explicit TMainMenu(TForm *AForm);
};

// A popup menu; opened from code by Popup at a screen point (lower left, y up).
class TPopupMenu : public TMenu {
public:
    explicit TPopupMenu(TForm *AForm);
    void Popup(int32_t X, int32_t Y);
};
