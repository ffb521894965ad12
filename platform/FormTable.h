// Form tables: a form's description as data, one row a component, that BuildForm turns into
// the form's controls.
//
// A unit describes its form in one table: the form's own row (name, caption, stored
// properties and events), then one row for each component in the order the form declares
// them. A control's row reads
//
//   kind            member        name       parent  left bottom width height  caption  tab  properties and events
//   {Kind<TButton>, &F::Button2,  "Button2", "",      226,     5,   94,    30,  "~OK",     1, Default(true), ModalResult(cmOK)},
//
// A component without a window (a dialog, the colour wheel, a menu) gives kind, member and
// name, then its properties; a menu item kind, member, name, parent and caption; a notebook
// page kind, name, notebook, caption and hint. The parent is named: "" is the form itself,
// any other name a row further up. Left and Bottom are in the parent's client area, y
// upwards; tab kNoTab leaves the tab order alone.
//
// A property Xxx(v) stands for the component's SetXxx(v), Set(&T::Field, v) for a field
// without a setter; FocusControl and Associate name another row; Prop(f) runs a unit's own
// step f(form, component). An event OnXxx(&F::Handler) binds the component's OnXxx to the
// form's handler.
//
// BuildForm makes every component first (owned by the form, named, placed, stored in its
// member), then gives each its caption, tab order and properties in row order, and binds the
// events last, the controls' before the form's, so that no handler runs while the form is
// built.
#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SysUtils.h"
#include "platform/Tabs.h"

namespace formtable {

// A row's kind: Kind<TButton>. It must be the member's type.
template <class T>
struct TKind {
};
template <class T>
inline constexpr TKind<T> Kind{};

// The tab column of a control that keeps the tab order it was made with.
constexpr int kNoTab = -1;

// A control's place in its parent: Left and Bottom from the parent's lower left corner.
struct TBounds {
    int32_t Left = 0, Bottom = 0, Width = 0, Height = 0;
};

// A property: Apply(form, component), run in the row's order once every component exists.
template <class Fn>
struct TProp {
    Fn Apply;
};
// An event binding: Apply(form, component), run after all properties.
template <class Fn>
struct TBind {
    Fn Apply;
};
template <class Fn>
TProp<Fn> Prop(Fn f)
{
    return {std::move(f)};
}
template <class Fn>
TBind<Fn> Bind(Fn f)
{
    return {std::move(f)};
}

// The component of the form's row named Name (owned by the form, or by one of its
// components, as a notebook's pages are), as a T; raises when there is none.
TComponent &FindRow(const TComponent &Form, const std::string &Name);
template <class T>
T *Row(const TComponent &Form, const std::string &Name)
{
    T *c = dynamic_cast<T *>(&FindRow(Form, Name));
    if (!c)
        throw Exception("Form table: " + Name + " is not of the kind needed here");
    return c;
}
// The parent named in a row: the form itself for "", else an earlier row.
TWinControl &ParentControl(TForm &Form, const std::string &Name);
TMenuItem &ParentMenuItem(TForm &Form, const std::string &Name);

namespace detail {
template <class X>
struct IsProp : std::false_type {
};
template <class Fn>
struct IsProp<TProp<Fn>> : std::true_type {
};
template <class X>
struct IsBind : std::false_type {
};
template <class Fn>
struct IsBind<TBind<Fn>> : std::true_type {
};

// Makes a T owned by the form in the parent named in its row.
template <class T>
T *MakeIn(TForm &Form, const std::string &Parent)
{
    if constexpr (std::is_constructible_v<T, TMenuItem *>)
        return Form.Make<T>(&ParentMenuItem(Form, Parent));
    else if constexpr (std::is_constructible_v<T, TWinControl *>)
        return Form.Make<T>(&ParentControl(Form, Parent));
    else if constexpr (std::is_constructible_v<T, TForm *>)
        return Form.Make<T>(&Form);
    else
        return Form.Make<T>();
}
} // namespace detail

// One component of a form.
template <class F>
struct TRow {
    using Step = std::function<void(F &, TComponent &)>;

    std::function<TComponent *(F &)> Make; // makes it and stores it in its member
    std::string Name;
    std::string Caption;
    int TabOrder = kNoTab;
    bool Placed = false;
    TBounds Bounds;
    std::vector<Step> Props;
    std::vector<Step> Binds;

    // A control: kind, member, name, parent, Left, Bottom, Width, Height, caption, tab order,
    // then its properties and events.
    template <class T, class... Items>
    requires std::derived_from<T, TControl> TRow(TKind<T> kind, std::type_identity_t<T * F::*> member,
                                                 std::string name, std::string parent, int32_t left,
                                                 int32_t bottom, int32_t width, int32_t height,
                                                 std::string caption, int tabOrder, Items... items)
        : TRow(kind, member, std::move(name), std::move(parent), TBounds{left, bottom, width, height},
               std::move(caption), tabOrder, std::move(items)...)
    {
    }
    template <class T, class... Items>
    requires std::derived_from<T, TControl> TRow(TKind<T>, std::type_identity_t<T * F::*> member,
                                                 std::string name, std::string parent, TBounds bounds,
                                                 std::string caption, int tabOrder, Items... items)
        : Name(std::move(name)),
          Caption(std::move(caption)),
          TabOrder(tabOrder),
          Placed(true),
          Bounds(bounds)
    {
        Make = Maker<T>(member, std::move(parent));
        (Add<T>(std::move(items)), ...);
    }
    // A menu item: kind, member, name, parent (a menu item or a menu), caption, then its
    // properties and events.
    template <class T, class... Items>
    requires std::is_constructible_v<T, TMenuItem *> TRow(TKind<T>, std::type_identity_t<T * F::*> member,
                                                          std::string name, std::string parent,
                                                          std::string caption, Items... items)
        : Name(std::move(name)),
          Caption(std::move(caption))
    {
        Make = Maker<T>(member, std::move(parent));
        (Add<T>(std::move(items)), ...);
    }
    // A notebook page: kind, name, the notebook, the tab's caption and hint.
    TRow(TKind<TPage>, std::string name, std::string notebook, std::string caption, std::string hint)
        : Name(std::move(name))
    {
        Make = [notebook, caption, hint](F &form) -> TComponent * {
            return Row<TTabbedNotebook>(form, notebook)->AddPage(caption, hint);
        };
    }
    // A component without a window of its own: kind, member, name, then its properties.
    template <class T, class... Items>
    requires(!std::derived_from<T, TControl> && !std::is_constructible_v<T, TMenuItem *>)
        TRow(TKind<T>, std::type_identity_t<T * F::*> member, std::string name, Items... items)
        : Name(std::move(name))
    {
        Make = Maker<T>(member, "");
        (Add<T>(std::move(items)), ...);
    }

private:
    template <class T>
    static std::function<TComponent *(F &)> Maker(T *F::*member, std::string parent)
    {
        return [member, parent](F &form) -> TComponent * {
            T *c = detail::MakeIn<T>(form, parent);
            if (member)
                form.*member = c;
            return c;
        };
    }
    template <class T, class Item>
    void Add(Item item)
    {
        static_assert(detail::IsProp<Item>::value || detail::IsBind<Item>::value,
                      "a row item is a property or an event");
        Step step = [item](F &form, TComponent &c) { item.Apply(form, static_cast<T &>(c)); };
        (detail::IsProp<Item>::value ? Props : Binds).push_back(std::move(step));
    }
};

// The form's own row: its name, caption, then its stored properties and events.
template <class F>
struct TFormRow {
    using Step = std::function<void(F &)>;
    std::string Name;
    std::string Caption;
    std::vector<Step> Props;
    std::vector<Step> Binds;

    template <class... Items>
    TFormRow(std::string name, std::string caption, Items... items)
        : Name(std::move(name)),
          Caption(std::move(caption))
    {
        (Add(std::move(items)), ...);
    }

private:
    template <class Item>
    void Add(Item item)
    {
        static_assert(detail::IsProp<Item>::value || detail::IsBind<Item>::value,
                      "a row item is a property or an event");
        Step step = [item](F &form) { item.Apply(form, form); };
        (detail::IsProp<Item>::value ? Props : Binds).push_back(std::move(step));
    }
};

// A form's whole description: its own row, then its components' rows.
template <class F>
struct TFormDescription {
    TFormRow<F> Form;
    std::vector<TRow<F>> Controls;
};

// Rows from several runs of rows (a form's own and a shared block), in the order given.
template <class F>
std::vector<TRow<F>> Rows(std::initializer_list<std::vector<TRow<F>>> runs)
{
    std::vector<TRow<F>> all;
    for (const auto &run : runs)
        all.insert(all.end(), run.begin(), run.end());
    return all;
}

// Sets a control's bounds, caption and tab order as its row gives them.
void PlaceControl(TComponent &Component, const TBounds &Bounds);
void CaptionAndTabOrder(TComponent &Component, const std::string &Caption, int TabOrder);

// Builds the form from its description (see the top of this file).
template <class F>
void BuildForm(F &Form, const TFormDescription<F> &Description)
{
    Form.Name = Description.Form.Name;
    Form.SetCaption(Description.Form.Caption);
    for (const auto &step : Description.Form.Props)
        step(Form);
    std::vector<TComponent *> made;
    made.reserve(Description.Controls.size());
    for (const TRow<F> &row : Description.Controls) {
        TComponent *c = row.Make(Form);
        c->Name = row.Name;
        if (row.Placed)
            PlaceControl(*c, row.Bounds);
        made.push_back(c);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        const TRow<F> &row = Description.Controls[i];
        CaptionAndTabOrder(*made[i], row.Caption, row.TabOrder);
        for (const auto &step : row.Props)
            step(Form, *made[i]);
    }
    for (size_t i = 0; i < made.size(); ++i)
        for (const auto &step : Description.Controls[i].Binds)
            step(Form, *made[i]);
    for (const auto &step : Description.Form.Binds)
        step(Form);
}

// Properties: Xxx(v) runs SetXxx(v) on the component.
#define VARDEL_FORM_PROPERTY(Name)                                                                           \
    template <class V>                                                                                       \
    auto Name(V Value)                                                                                       \
    {                                                                                                        \
        return Prop([Value](auto &, auto &c) { c.Set##Name(Value); });                                       \
    }
VARDEL_FORM_PROPERTY(Alignment)
VARDEL_FORM_PROPERTY(Align)
VARDEL_FORM_PROPERTY(BevelOuter)
VARDEL_FORM_PROPERTY(BorderIcons)
VARDEL_FORM_PROPERTY(BorderStyle)
VARDEL_FORM_PROPERTY(Cancel)
VARDEL_FORM_PROPERTY(Center)
VARDEL_FORM_PROPERTY(Checked)
VARDEL_FORM_PROPERTY(ClientHeight)
VARDEL_FORM_PROPERTY(ClientWidth)
VARDEL_FORM_PROPERTY(Color)
VARDEL_FORM_PROPERTY(Command)
VARDEL_FORM_PROPERTY(Default)
VARDEL_FORM_PROPERTY(DockingState)
VARDEL_FORM_PROPERTY(Enabled)
VARDEL_FORM_PROPERTY(Hint)
VARDEL_FORM_PROPERTY(ItemIndex)
VARDEL_FORM_PROPERTY(Max)
VARDEL_FORM_PROPERTY(MaxLength)
VARDEL_FORM_PROPERTY(Min)
VARDEL_FORM_PROPERTY(ModalResult)
VARDEL_FORM_PROPERTY(NumbersOnly)
VARDEL_FORM_PROPERTY(PenColor)
VARDEL_FORM_PROPERTY(Position)
VARDEL_FORM_PROPERTY(ReadOnly)
VARDEL_FORM_PROPERTY(ScrollBars)
VARDEL_FORM_PROPERTY(Shape)
VARDEL_FORM_PROPERTY(ShowHint)
VARDEL_FORM_PROPERTY(Sorted)
VARDEL_FORM_PROPERTY(Style)
VARDEL_FORM_PROPERTY(TabIndex)
VARDEL_FORM_PROPERTY(Text)
VARDEL_FORM_PROPERTY(ToolbarAlign)
VARDEL_FORM_PROPERTY(Visible)
VARDEL_FORM_PROPERTY(WordWrap)
#undef VARDEL_FORM_PROPERTY

// A bitmap button's kind (SetKind).
template <class V>
auto ButtonKind(V Value)
{
    return Prop([Value](auto &, auto &c) { c.SetKind(Value); });
}
// The texts of a radio group (SetItems) and of a tab set (SetTabs).
inline auto Items(std::vector<std::string> Value)
{
    return Prop([Value](auto &, auto &c) { c.SetItems(Value); });
}
inline auto Tabs(std::vector<std::string> Value)
{
    return Prop([Value](auto &, auto &c) { c.SetTabs(Value); });
}
// The frame's bounds of a form (SetBounds).
inline auto Bounds(int32_t Left, int32_t Bottom, int32_t Width, int32_t Height)
{
    return Prop([=](auto &, auto &c) { c.SetBounds(Left, Bottom, Width, Height); });
}
// A field of the component that has no setter: Set(&TOpenDialog::Title, "Open image").
template <class C, class V>
auto Set(V C::*Field, std::type_identity_t<V> Value)
{
    return Prop([Field, Value](auto &, C &c) { c.*Field = Value; });
}
// The control of the row named Name, focused by a label's mnemonic.
inline auto FocusControl(std::string Name)
{
    return Prop([Name](auto &form, auto &c) { c.SetFocusControl(Row<TControl>(form, Name)); });
}
// The edit of the row named Name, that an up-down steps.
inline auto Associate(std::string Name)
{
    return Prop([Name](auto &form, auto &c) { c.SetAssociate(Row<TEdit>(form, Name)); });
}

// Events: OnXxx(&F::Handler) binds the component's OnXxx to the form's handler.
#define VARDEL_FORM_EVENT(Name)                                                                              \
    template <class M>                                                                                       \
    auto Name(M Method)                                                                                      \
    {                                                                                                        \
        return Bind([Method](auto &form, auto &c) { c.Name = Handler(&form, Method); });                     \
    }
VARDEL_FORM_EVENT(OnChange)
VARDEL_FORM_EVENT(OnClick)
VARDEL_FORM_EVENT(OnClose)
VARDEL_FORM_EVENT(OnCreate)
VARDEL_FORM_EVENT(OnDocking)
VARDEL_FORM_EVENT(OnItemSelect)
VARDEL_FORM_EVENT(OnMouseDown)
VARDEL_FORM_EVENT(OnMouseMove)
VARDEL_FORM_EVENT(OnMouseUp)
VARDEL_FORM_EVENT(OnPaint)
VARDEL_FORM_EVENT(OnResize)
VARDEL_FORM_EVENT(OnScan)
VARDEL_FORM_EVENT(OnSetupShow)
VARDEL_FORM_EVENT(OnShow)
#undef VARDEL_FORM_EVENT
// A menu entry made a submenu that the handler fills when it is about to open.
template <class M>
auto OnPopup(M Method)
{
    return Bind([Method](auto &form, auto &c) { c.SetOnPopup(Handler(&form, Method)); });
}

} // namespace formtable
