// Components and controls: the base of every window element of the platform layer.
//
// Coordinates are the program's: a control's Left and Bottom are measured from the lower
// left corner of its parent's client area, y upwards; mouse positions are in the control's
// own client area, origin at its lower left pixel. A control keeps Left and Bottom when its
// parent is resized, so it stays at the same distance from the parent's lower edge.
//
// Ownership: a component made with Make<T>(...) belongs to the component that made it and
// is freed with it, last made first. Events are std::function members named like the
// event; each takes the sender first. Handler(this, &TForm3::Button1OnClick) binds a
// member function.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AppMessages.h"
#include "platform/Graphics.h"
#include "platform/Types.h"

class QWidget;
class QObject;
class TWinControl;
class TForm;
class ControlEvents;

// Binds a member function as an event handler: Button1->OnClick = Handler(this, &TForm3::Button1OnClick).
template <class C, class R, class... A>
std::function<R(A...)> Handler(C *object, R (C::*method)(A...))
{
    return [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
}

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject *Sender)>;

// Component state bits.
constexpr uint32_t csLoading = 1; // its form is still being built from its description
constexpr uint32_t csDetail = 2;  // a part of its parent (skipped by layouts that count children)

class TComponent : public TObject {
public:
    TComponent() = default;
    ~TComponent() override;
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    std::string Name;
    uint32_t ComponentState = 0;
    bool Loading() const { return (ComponentState & csLoading) != 0; }

    // Makes a component owned by this one: freed with it, last made first. Made while this
    // component is loading, it is loading too.
    template <class T, class... Args>
    T *Make(Args &&...args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T *raw = c.get();
        InsertComponent(std::move(c));
        return raw;
    }
    TComponent *Owner() const { return owner_; }
    int ComponentCount() const { return int(components_.size()); }
    TComponent *Components(int i) const { return components_.at(size_t(i)).get(); }
    void InsertComponent(std::unique_ptr<TComponent> c);
    // Gives up ownership; nullptr when c is not owned by this component.
    std::unique_ptr<TComponent> RemoveComponent(TComponent *c);
    // Frees those of the given components that this one owns, last made first, in one pass
    // over its list (removing them one by one would search it once for each).
    void FreeComponents(const std::vector<TComponent *> &list);
    TComponent *FindComponent(const std::string &name) const;

    // Runs once the form description has been read (csLoading is cleared first): for every
    // component of a form when it is first shown, or by TForm::EndLoading.
    virtual void Loaded();
    // Clears csLoading on this component and all it owns, then runs their Loaded.
    void EndLoading();

protected:
    // Frees the owned components, last made first.
    void DestroyComponents();

private:
    TComponent *owner_ = nullptr;
    std::vector<std::unique_ptr<TComponent>> components_;
};

// Mouse buttons and the shift state (a set: bit n is member n).
enum TMouseButton { mbRight = 0, mbLeft = 1, mbMiddle = 2 };
using TShiftState = uint32_t;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                      ssDouble = 64;

// Key codes: a virtual key is its code below plus kbVirtual, plus kbCtrl, kbShift and kbAlt
// for the keys held (Ctrl+Alt+F8 = $0B27, Esc = $010F, Shift+Del = $051B). A character key
// is its character code plus the Ctrl and Alt flags. A key handler sets the code to 0 to
// swallow the key.
using TKeyCode = uint32_t;
constexpr TKeyCode kbVirtual = 0x100, kbCtrl = 0x200, kbShift = 0x400, kbAlt = 0x800;
constexpr TKeyCode vkBackspace = 0x05, vkTab = 0x06, vkBackTab = 0x07, vkNewLine = 0x08, vkShift = 0x09,
                   vkCtrl = 0x0A, vkAlt = 0x0B, vkEsc = 0x0F, vkSpace = 0x10, vkPageUp = 0x11,
                   vkPageDown = 0x12, vkEnd = 0x13, vkHome = 0x14, vkLeft = 0x15, vkUp = 0x16, vkRight = 0x17,
                   vkDown = 0x18, vkInsert = 0x1A, vkDelete = 0x1B, vkEnter = 0x1E,
                   vkF1 = 0x20; // vkF1 + n - 1 is Fn, up to F24
constexpr TKeyCode kbEsc = kbVirtual + vkEsc;
constexpr TKeyCode kbCtrlAltF8 = kbVirtual + kbCtrl + kbAlt + vkF1 + 7;

// Mouse pointers (crDefault and crHourGlass are in AppMessages.h).
using TCursor = int;
constexpr TCursor crArrow = -2, crMove = -3, crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9,
                  crIBeam = -4;

// Alignment of a control in its parent: alClient fills the client area left over by the
// edge-aligned controls; the edge alignments stack along their edge in child order.
enum TAlign { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4, alClient = 5 };
// Text alignment.
enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

using TMouseEvent =
    std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
using TMouseMoveEvent = std::function<void(TObject *Sender, TShiftState Shift, int32_t X, int32_t Y)>;
using TKeyEvent = std::function<void(TObject *Sender, TKeyCode &KeyCode)>;

// A visible element with a window: position, size, caption, colours, font, focus, mouse
// and keys. Properties are read by Name() and set by SetName(...).
class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl *Parent() const { return parent_; }
    // Moves the control into another parent (nullptr: out of any window, hidden).
    virtual void SetParent(TWinControl *AParent);
    TForm *GetForm() const; // the form the control sits in, nullptr when none

    int32_t Left() const { return left_; }
    int32_t Bottom() const { return bottom_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetLeft(int32_t v) { SetBounds(v, bottom_, width_, height_); }
    void SetBottom(int32_t v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int32_t v) { SetBounds(left_, bottom_, v, height_); }
    void SetHeight(int32_t v) { SetBounds(left_, bottom_, width_, v); }
    virtual void SetBounds(int32_t ALeft, int32_t ABottom, int32_t AWidth, int32_t AHeight);
    // Places the control by the distance from the parent's top edge to its own top edge.
    void SetBoundsFromTop(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);
    virtual int32_t ClientWidth() const;
    virtual int32_t ClientHeight() const;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Showing() const; // visible and all parents up to a shown form
    bool Enabled() const;
    virtual void SetEnabled(bool v);

    std::string Caption() const { return caption_; }
    // '~' marks the mnemonic letter; a real '&' shows as itself.
    virtual void SetCaption(const std::string &s);
    std::string Hint() const { return hint_; }
    void SetHint(const std::string &s); // shown as a tooltip while ShowHint is set
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v);

    TColor Color() const { return color_; }
    virtual void SetColor(TColor c); // background; system colours allowed
    TColor PenColor() const { return penColor_; }
    virtual void SetPenColor(TColor c); // text colour
    const TFont &Font() const;
    virtual void SetFont(const TFont &f);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c); // the pointer shown over the control
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int v); // position in the parent's focus order
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);

    void SetFocus();
    bool Focused() const;
    // All mouse input goes to this control while set (also outside it), until cleared.
    void SetMouseCapture(bool v);
    bool MouseCapture() const;
    // All keys go to this control while set, also from a window that has not the keyboard.
    void SetKeyCapture(bool v);
    void Invalidate();

    TPoint ClientToScreen(const TPoint &p) const; // screen: lower left of the screen, y up
    TPoint ScreenToClient(const TPoint &p) const;

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseEvent OnMouseDblClick;
    TMouseMoveEvent OnMouseMove;
    TKeyEvent OnScan; // every key that reaches the focused control, before it acts
    TNotifyEvent OnResize;
    TNotifyEvent OnSetupShow; // the control's window is about to show for the first time

    // The operations behind the events; subclasses override them and call the inherited one.
    virtual void Click();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseDblClick(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    // Runs OnScan; a code left non-zero goes on to the control's own key handling.
    virtual void ScanKey(TKeyCode &KeyCode);
    virtual void Resize();    // after the size changed: ArrangeControls, then OnResize
    virtual void SetupShow(); // runs OnSetupShow
    void SetupShowOnce();     // SetupShow unless it ran for the present window
    void ForgetSetupShow() { setupShown_ = false; }

    // The Qt widget that shows the control; for platform code only.
    QWidget *Widget() const;
    bool IsForm() const;
    // Appends the widgets of the control that take the focus, in the order Tab visits them;
    // for platform code only.
    virtual void AppendFocusOrder(std::vector<QWidget *> &Order) const;

protected:
    explicit TControl(QWidget *widget);
    // Places the widget from the stored bounds in the parent's client area.
    void Place();
    // Shows the caption in the widget; '~' already turned into Qt's '&'.
    virtual void CaptionChanged(const std::string &qtText);
    virtual void ColorsChanged();
    friend class TWinControl;
    friend class ControlEvents;

    // Controls that report a click when the left button is released over them.
    bool clickOnRelease_ = false;
    // The bounds in the parent's client area (a form's: its frame on the screen).
    int32_t left_ = 0, bottom_ = 0, width_ = 0, height_ = 0;

private:
    QWidget *widget_ = nullptr;
    ControlEvents *events_ = nullptr;
    TWinControl *parent_ = nullptr;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    bool showHint_ = false;
    bool setupShown_ = false;
    int tabOrder_ = 0;
    bool tabStop_ = true;
    std::string caption_;
    std::string hint_;
    TColor color_ = clDlgWindow;
    TColor penColor_ = clBlack;
    std::unique_ptr<TFont> font_;
    TCursor cursor_ = crDefault;
};

// A control that holds other controls in its client area.
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    int ControlCount() const { return int(controls_.size()); }
    TControl *Controls(int i) const { return controls_.at(size_t(i)); }
    // The parent's list of children changed; default re-arranges them.
    virtual void InsertControl(TControl *c);
    virtual void RemoveControl(TControl *c);
    // Places the children: aligned ones by Align, the others by Left and Bottom.
    virtual void ArrangeControls();
    // The child control at a client point (the deepest), or nullptr.
    TControl *ControlAtPos(const TPoint &p) const;

    // The widget the children live in; for platform code only.
    virtual QWidget *ClientWidget() const;
    // Its own focus widgets, then its children's by tab order, each child's in its place.
    void AppendFocusOrder(std::vector<QWidget *> &Order) const override;

protected:
    explicit TWinControl(QWidget *widget);

private:
    std::vector<TControl *> controls_;
    bool destroying_ = false;
};

// The screen: its size in pixels, the pointer position in screen coordinates (lower left,
// y up), the control under a screen point and the control with the input focus.
int32_t ScreenWidth();
int32_t ScreenHeight();
TPoint ScreenCursorPos();
TControl *ScreenControlAtPos(const TPoint &p);
TControl *ScreenActiveControl();

// Links the focus chain of the control's window in the order its form's controls give
// (AppendFocusOrder), so that Tab and Shift+Tab follow the tab order; for platform code only.
void OrderFocusChain(const TControl &Any);

// Turns a caption with '~' mnemonics into Qt's text with '&' (a real '&' doubled).
std::string MnemonicToQt(const std::string &caption);
// The control that shows a Qt widget (the widget itself or its nearest parent), or nullptr.
TControl *ControlOfWidget(const QWidget *w);
