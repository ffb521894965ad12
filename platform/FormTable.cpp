/*
 * Resolves the names in a form table's rows to components and applies a control row's bounds,
 * caption and tab order. FindRow backs the parent lookups: "" means the form for controls, but
 * names no menu.
 */
#include "platform/FormTable.h"

#include "platform/Controls.h"

namespace formtable {

namespace {
// Checks Owner's own components first, then each owned component's subtree in order; the first
// match wins.
TComponent *FindOwned(const TComponent &Owner, const std::string &Name)
{
    if (TComponent *c = Owner.FindComponent(Name))
        return c;
    for (int i = 0; i < Owner.ComponentCount(); ++i)
        if (TComponent *c = FindOwned(*Owner.Components(i), Name))
            return c;
    return nullptr;
}
} // namespace

TComponent &FindRow(const TComponent &Form, const std::string &Name)
{
    // An empty name never matches, so ParentMenuItem raises for "".
    TComponent *c = Name.empty() ? nullptr : FindOwned(Form, Name);
    if (!c)
        throw Exception("Form table: no component " + Name + " above this row");
    return *c;
}

TWinControl &ParentControl(TForm &Form, const std::string &Name)
{
    if (Name.empty())
        return Form;
    return *Row<TWinControl>(Form, Name);
}

TMenuItem &ParentMenuItem(TForm &Form, const std::string &Name)
{
    TComponent &c = FindRow(Form, Name);
    // A menu row stands for its root item.
    if (auto *menu = dynamic_cast<TMenu *>(&c))
        return *menu->Items();
    return *Row<TMenuItem>(Form, Name);
}

void PlaceControl(TComponent &Component, const TBounds &Bounds)
{
    // Only control rows are Placed, so the cast holds for BuildForm's calls.
    static_cast<TControl &>(Component).SetBounds(Bounds.Left, Bounds.Bottom, Bounds.Width, Bounds.Height);
}

void CaptionAndTabOrder(TComponent &Component, const std::string &Caption, int TabOrder)
{
    // A menu item takes its caption even when empty and has no tab order.
    if (auto *item = dynamic_cast<TMenuItem *>(&Component)) {
        item->SetCaption(Caption);
        return;
    }
    auto *control = dynamic_cast<TControl *>(&Component);
    if (!control)
        return;
    if (!Caption.empty())
        control->SetCaption(Caption);
    if (TabOrder != kNoTab)
        control->SetTabOrder(TabOrder);
}

} // namespace formtable
