// The tab set (a row of tabs along the bottom of an area) and the tabbed notebook (pages
// with tabs along the top).
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"

// A row of tabs. OnChange(Sender, NewTab, AllowChange) runs before the index moves, while
// TabIndex still names the tab being left; it runs only for a real change to a tab that
// exists, and not while the form is being built. AllowChange false keeps the old tab.
class TTabSet : public TControl {
public:
    explicit TTabSet(TWinControl *AParent);
    std::vector<std::string> Tabs() const { return tabs_; }
    void SetTabs(const std::vector<std::string> &tabs);
    void AddTab(const std::string &s);
    void ClearTabs(); // TabIndex keeps its value; no OnChange
    int TabIndex() const { return tabIndex_; }
    void SetTabIndex(int i);
    std::function<void(TObject *Sender, int NewTab, bool &AllowChange)> OnChange;

private:
    std::vector<std::string> tabs_;
    int tabIndex_ = -1;
    bool updating_ = false;
    void Rebuild();
};

// One page of a notebook: a panel-like area that holds controls, filled with its Color
// (the dialog colour unless set).
class TPage : public TWinControl {
public:
    TPage(QWidget *widget);

protected:
    void ColorsChanged() override;
};

// Pages with tabs along the top; each page has a caption (with '~' mnemonic) and a hint
// shown as the tab's tooltip.
class TTabbedNotebook : public TWinControl {
public:
    explicit TTabbedNotebook(TWinControl *AParent);
    ~TTabbedNotebook() override;
    // Adds a page; controls are made in it with Make<TEdit>(notebook->Pages(i)).
    TPage *AddPage(const std::string &caption, const std::string &hint = "");
    int PageCount() const { return int(pages_.size()); }
    TPage *Pages(int i) const { return pages_.at(size_t(i)); }
    int PageIndex() const;
    void SetPageIndex(int i);
    TNotifyEvent OnChange; // after the page changed
    void ArrangeControls() override;
    // The pages' controls, page by page, after the notebook's own.
    void AppendFocusOrder(std::vector<QWidget *> &Order) const override;

private:
    std::vector<TPage *> pages_;
};
