#include "platform/FormTable.h"

#include "platform/Controls.h"

namespace formtable {

TComponent &FindRow(const TComponent &Form, const std::string &Name)
{
    TComponent *c = Form.FindComponent(Name);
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
    if (auto *menu = dynamic_cast<TMenu *>(&c))
        return *menu->Items();
    return *Row<TMenuItem>(Form, Name);
}

void PlaceControl(TComponent &Component, const TBounds &Bounds)
{
    static_cast<TControl &>(Component).SetBounds(Bounds.Left, Bounds.Bottom, Bounds.Width, Bounds.Height);
}

void CaptionAndTabOrder(TComponent &Component, const std::string &Caption, int TabOrder)
{
    if (auto *item = dynamic_cast<TMenuItem *>(&Component)) {
        item->SetCaption(Caption);
        return;
    }
    auto *control = dynamic_cast<TControl *>(&Component);
    if (!control)
        return;
    if (!Caption.empty())
        control->SetCaption(Caption);
    if (TabOrder != NoTab)
        control->SetTabOrder(TabOrder);
}

} // namespace formtable
