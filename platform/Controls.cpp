/*
 * Implements the component ownership tree and the Qt-backed controls. Each TComponent owns its
 * children through unique_ptrs and frees them newest first. Each TControl wraps one QWidget,
 * tagged with a property that lets ControlOfWidget walk from any widget back to its control.
 * ControlEvents filters the widget's mouse, key, resize and show events, flips y to a lower-left
 * origin and calls the control's virtual operations inside RunGuarded. Bounds are stored as
 * Left/Bottom and converted to Qt's top-left geometry against the parent's client height.
 * TWinControl lays out its children by Align, and OrderFocusChain relinks a whole window's Tab
 * chain whenever children or tab settings change.
 */
#include "platform/Controls.h"

#include <algorithm>
#include <unordered_set>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include "platform/ControlEvents.h"
#include "platform/Forms.h"
#include "platform/QtBridge.h"

// ---- Components ---------------------------------------------------------------------------

TComponent::~TComponent()
{
    // Frees the owned components; when a derived destructor has already done so, the list is empty
    // and this does nothing.
    DestroyComponents();
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        // The last entry is taken out of the list before it is destroyed, so its destructor never
        // sees itself still listed in its owner.
        std::unique_ptr<TComponent> last = std::move(components_.back());
        components_.pop_back();
        last.reset();
    }
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> c)
{
    if (!c)
        return;
    // A component already owned elsewhere is first taken from its old owner, so it sits in one
    // owner's list only.
    if (c->owner_)
        c = c->owner_->RemoveComponent(c.get());
    c->owner_ = this;
    // A component added while its owner is loading inherits csLoading, so the owner's later
    // EndLoading also runs this component's Loaded.
    if (Loading())
        c->ComponentState |= csLoading;
    components_.push_back(std::move(c));
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent *c)
{
    // From the newest: what is removed was mostly made last.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it)
        if (it->get() == c) {
            std::unique_ptr<TComponent> out = std::move(*it);
            // std::next(it).base() is the forward iterator to the same element the reverse
            // iterator points at.
            components_.erase(std::next(it).base());
            out->owner_ = nullptr;
            return out;
        }
    return nullptr;
}

void TComponent::FreeComponents(const std::vector<TComponent *> &list)
{
    // The set makes each membership test constant time, so the whole pass is linear in the owned
    // list; listed components that this one does not own are never matched.
    const std::unordered_set<const TComponent *> doomed(list.begin(), list.end());
    std::vector<std::unique_ptr<TComponent>> gone;
    size_t kept = 0;
    // Compacts in place: kept counts the survivors, and a survivor is moved down only after an
    // earlier entry was removed. E.g. with [A,B,C] and B doomed, A stays at 0, B goes to gone, C
    // moves to slot 1, and the list is resized to 2.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (doomed.count(components_[i].get()))
            gone.push_back(std::move(components_[i]));
        else if (kept++ != i)
            components_[kept - 1] = std::move(components_[i]);
    }
    components_.resize(kept);
    // The removed components are destroyed from the back of gone, newest first, with owner_
    // cleared before each one is destroyed.
    while (!gone.empty()) {
        gone.back()->owner_ = nullptr;
        gone.pop_back();
    }
}

TComponent *TComponent::FindComponent(const std::string &name) const
{
    for (const auto &c : components_)
        if (c->Name == name)
            return c.get();
    return nullptr;
}

void TComponent::Loaded() {}

void TComponent::EndLoading()
{
    // The flag is read before it is cleared, so Loaded runs only for components that were loading;
    // the children finish first, so a Loaded sees its owned components already loaded.
    const bool was = Loading();
    ComponentState &= ~csLoading;
    // A component's Loaded may move components to another owner: walk a copy of the list.
    std::vector<TComponent *> list;
    for (const auto &c : components_)
        list.push_back(c.get());
    for (TComponent *c : list)
        c->EndLoading();
    if (was)
        Loaded();
}

// ---- Input translation --------------------------------------------------------------------

namespace {

// The Qt property under which each control's widget stores a pointer to its TControl;
// ControlOfWidget reads it back.
const char *const kControlProperty = "vardelControl";

TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b)
{
    TShiftState s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    if (b & Qt::LeftButton)
        s |= ssLeft;
    if (b & Qt::RightButton)
        s |= ssRight;
    if (b & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

// Returns false for any button other than left, right and middle, so the event filter leaves those
// events to Qt.
bool ButtonOf(Qt::MouseButton b, TMouseButton &out)
{
    switch (b) {
    case Qt::LeftButton:
        out = mbLeft;
        return true;
    case Qt::RightButton:
        out = mbRight;
        return true;
    case Qt::MiddleButton:
        out = mbMiddle;
        return true;
    default:
        return false;
    }
}

// The virtual key of a Qt key, 0 for a character key.
TKeyCode VirtualKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
        return vkBackspace;
    case Qt::Key_Tab:
        return vkTab;
    case Qt::Key_Backtab:
        return vkBackTab;
    case Qt::Key_Return:
        return vkNewLine;
    case Qt::Key_Enter:
        return vkEnter;
    case Qt::Key_Shift:
        return vkShift;
    case Qt::Key_Control:
        return vkCtrl;
    case Qt::Key_Alt:
        return vkAlt;
    case Qt::Key_Escape:
        return vkEsc;
    case Qt::Key_Space:
        return vkSpace;
    case Qt::Key_PageUp:
        return vkPageUp;
    case Qt::Key_PageDown:
        return vkPageDown;
    case Qt::Key_End:
        return vkEnd;
    case Qt::Key_Home:
        return vkHome;
    case Qt::Key_Left:
        return vkLeft;
    case Qt::Key_Up:
        return vkUp;
    case Qt::Key_Right:
        return vkRight;
    case Qt::Key_Down:
        return vkDown;
    case Qt::Key_Insert:
        return vkInsert;
    case Qt::Key_Delete:
        return vkDelete;
    default:
        if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
            return vkF1 + TKeyCode(key - Qt::Key_F1);
        return 0;
    }
}

TKeyCode KeyCodeOf(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    TKeyCode flags = 0;
    if (m & Qt::ControlModifier)
        flags |= kbCtrl;
    if (m & Qt::AltModifier)
        flags |= kbAlt;
    // A virtual key carries kbShift; a character key does not. E.g. Shift+Del gives 0x100 | 0x1B |
    // 0x400 = 0x51B.
    if (const TKeyCode vk = VirtualKey(e->key()))
        return kbVirtual | vk | flags | ((m & Qt::ShiftModifier) ? kbShift : 0);
    const QString text = e->text();
    TKeyCode ch = text.isEmpty() ? 0 : TKeyCode(text.at(0).unicode());
    // With Ctrl held, Qt reports a control character, e.g. 0x03 for Ctrl+C. It is replaced by the
    // lower-case letter, so Ctrl+C yields 'c' (0x63) | kbCtrl = 0x263.
    if (ch < 0x20 && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        ch = TKeyCode('a' + (e->key() - Qt::Key_A)); // Ctrl+letter: the letter itself
    // A key without text but with a Qt code below 0x100 uses that code as its character; any other
    // key without text is 0, plus its Ctrl and Alt flags.
    if (ch == 0 && e->key() < 0x100)
        ch = TKeyCode(e->key());
    return ch | flags;
}

Qt::CursorShape ShapeOf(TCursor c)
{
    switch (c) {
    case crMove:
        return Qt::SizeAllCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crHourGlass:
        return Qt::WaitCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

// Turns the window system's events of a control's widget into the control's operations.
// A form has two: one on its window (keys, showing) and one on its client area (mouse,
// size).
ControlEvents::ControlEvents(TControl *c, QWidget *watched, Role role)
    : control(c),
      watched_(watched),
      role_(role)
{
    watched_->installEventFilter(this);
    if (role == Plain) // a window freed with its parent's leaves the control without one
        connect(watched, &QObject::destroyed, this, [this] { control->widget_ = nullptr; });
}

ControlEvents::~ControlEvents()
{
    // watched_ is a QPointer, so it is null once the widget is gone, and there is nothing left to
    // detach from.
    if (watched_)
        watched_->removeEventFilter(this);
}

bool ControlEvents::eventFilter(QObject *watched, QEvent *e)
{
    QWidget *w = watched_;
    // Only events of the watched widget are translated; anything else passes through untouched.
    if (watched != w)
        return false;
    // A form splits its input: the window role takes keys, the client role takes the mouse, and a
    // Plain control takes both.
    const bool mouse = role_ != FormWindow;
    const bool keys = role_ != FormClient;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(e);
        TMouseButton b;
        if (!mouse || !ButtonOf(me->button(), b))
            return false;
        const QPoint p = me->position().toPoint();
        // Qt's y grows down from the top row; the program's grows up from the bottom row, so in a
        // widget 100 high Qt's y 0 becomes 99 and 99 becomes 0.
        const int32_t x = p.x(), y = w->height() - 1 - p.y();
        const TShiftState s = ShiftOf(me->modifiers(), me->buttons());
        RunGuarded([&] {
            if (e->type() == QEvent::MouseButtonPress)
                control->MouseDown(b, s, x, y);
            else if (e->type() == QEvent::MouseButtonDblClick)
                control->MouseDblClick(b, s | ssDouble, x, y);
            else {
                control->MouseUp(b, s, x, y);
                // A click needs the left button released inside the widget's own rectangle, tested
                // with Qt's unflipped point p.
                if (control->clickOnRelease_ && b == mbLeft && w->rect().contains(p))
                    control->Click();
            }
        });
        return Consume(e);
    }
    case QEvent::MouseMove: {
        if (!mouse)
            return false;
        auto *me = static_cast<QMouseEvent *>(e);
        const QPoint p = me->position().toPoint();
        const TShiftState s = ShiftOf(me->modifiers(), me->buttons());
        RunGuarded([&] { control->MouseMove(s, p.x(), w->height() - 1 - p.y()); });
        return Consume(e);
    }
    case QEvent::KeyPress: {
        if (!keys || !MeantForThis())
            return false;
        TKeyCode code = KeyCodeOf(static_cast<QKeyEvent *>(e));
        // A key with no translation is left to Qt without calling ScanKey.
        if (code == 0)
            return false;
        RunGuarded([&] { control->ScanKey(code); });
        // OnScan may set code to 0 to swallow the key; the event is then reported handled so the
        // widget does not act on it, otherwise Qt delivers it as usual.
        return code == 0;
    }
    case QEvent::Resize:
        // A form's window role ignores resizes; its client role reports them.
        if (role_ == FormWindow)
            return false;
        RunGuarded([&] {
            // Only a Plain control copies its size from the widget; a form's stored bounds
            // describe its frame, not its client area.
            if (role_ == Plain) {
                control->width_ = w->width();
                control->height_ = w->height();
            }
            control->Resize();
        });
        // Returns false so that the widget still processes the resize itself.
        return false;
    case QEvent::Show:
        if (role_ == Plain) // a form sets itself up before it shows
            RunGuarded([&] { control->SetupShowOnce(); });
        return false;
    default:
        return false;
    }
}

// A mouse event is the control's alone: the widget handles it here and the event goes no
// further, so that the parent control does not report it again.
bool ControlEvents::Consume(QEvent *e)
{
    // watched_ may already be null; then the event is only accepted and stopped.
    QObject *w = watched_;
    if (w)
        w->event(e);
    e->accept();
    return true;
}

// Keys go to the focused window and, when it leaves them, on to its parents; a control
// reports a key only when the focus is in its own window, not in a child control's.
bool ControlEvents::MeantForThis() const
{
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget, focus on the watched widget itself, or focus outside it, the key is
    // this control's.
    if (!focus || focus == watched_ || !watched_->isAncestorOf(focus))
        return true;
    // Focus in a descendant widget counts only when that widget maps back to this same control,
    // such as a radio group's button.
    return ControlOfWidget(focus) == control;
}

// ---- Controls -----------------------------------------------------------------------------

namespace {

// Sets a control's widget geometry. A hidden widget gets its resize event only when shown,
// so a hidden container places its children at once.
void SetGeometry(TControl *c, const QRect &r)
{
    QWidget *w = c->Widget();
    const QSize before = w->size();
    w->setGeometry(r);
    // Only a real size change of a hidden widget arranges at once; a visible one gets its Resize
    // event, whose handler arranges the children.
    if (w->size() != before && !w->isVisible())
        if (auto *wc = dynamic_cast<TWinControl *>(c))
            wc->ArrangeControls();
}

} // namespace

TControl::TControl(QWidget *widget) : widget_(widget)
{
    // Tags the widget so ControlOfWidget can find this control from the widget or any of its
    // descendants; mouse tracking makes MouseMove report moves with no button held.
    widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void *>(this)));
    widget_->setMouseTracking(true);
    if (!dynamic_cast<QDialog *>(widget_))
        events_ = new ControlEvents(this, widget_, ControlEvents::Plain);
    // A control has no size until its bounds are set.
    widget_->resize(0, 0);
}

TControl::~TControl()
{
    // The owned controls go first, while the windows they sit in still exist.
    DestroyComponents();
    // Leaves the parent's child list while still alive, so the parent never keeps a pointer to a
    // freed control.
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = nullptr;
    delete events_;
    events_ = nullptr;
    if (QWidget *w = widget_) {
        widget_ = nullptr;
        // The filter goes before the widget, and the property is cleared so ControlOfWidget cannot
        // reach this control while the widget is torn down.
        w->setProperty(kControlProperty, QVariant());
        delete w;
    }
}

bool TControl::IsForm() const
{
    return dynamic_cast<const TForm *>(this) != nullptr;
}

void TControl::SetParent(TWinControl *AParent)
{
    // An unchanged parent returns at once, so the control is never inserted into the same parent
    // twice.
    if (AParent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = AParent;
    if (parent_) {
        widget_->setParent(parent_->ClientWidget());
        // Qt hides a widget that changes parent, so the visibility is restored from visible_
        // afterwards.
        widget_->setVisible(visible_);
        // InsertControl arranges the parent's children and relinks the focus chain, so it must
        // come after the widget has its new Qt parent.
        parent_->InsertControl(this);
    } else {
        widget_->hide();
        widget_->setParent(nullptr);
    }
    Place();
}

TForm *TControl::GetForm() const
{
    // Up the window chain, so that controls on notebook pages find their form too.
    for (const QWidget *w = widget_; w; w = w->parentWidget())
        if (auto *f = dynamic_cast<TForm *>(ControlOfWidget(w)))
            return f;
    return nullptr;
}

void TControl::SetBounds(int32_t ALeft, int32_t ABottom, int32_t AWidth, int32_t AHeight)
{
    left_ = ALeft;
    bottom_ = ABottom;
    // Negative sizes are clamped to 0.
    width_ = std::max(AWidth, 0);
    height_ = std::max(AHeight, 0);
    Place();
}

void TControl::SetBoundsFromTop(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
    const int32_t h = parent_ ? parent_->ClientHeight() : ScreenHeight();
    // Converts a top-based position to the stored Bottom: in a parent 300 high, ATop 10 and height
    // 20 give Bottom 300 - 10 - 20 = 270. Without a parent, the screen height is used instead.
    SetBounds(ALeft, h - ATop - AHeight, AWidth, AHeight);
}

void TControl::SetAlign(TAlign a)
{
    align_ = a;
    Place();
}

void TControl::Place()
{
    if (!parent_) {
        // A control without a parent keeps its widget's current position and takes only the stored
        // size.
        SetGeometry(this, QRect(widget_->pos(), QSize(width_, height_)));
        return;
    }
    if (align_ != alNone) {
        // An aligned control is placed by the parent's layout, which sees all of its siblings.
        parent_->ArrangeControls();
        return;
    }
    const int32_t ch = parent_->ClientHeight();
    // Flips Bottom to Qt's top: in a client area 200 high, Bottom 10 and height 30 give y = 200 -
    // 10 - 30 = 160.
    SetGeometry(this, QRect(left_, ch - bottom_ - height_, width_, height_));
}

int32_t TControl::ClientWidth() const
{
    return widget_->width();
}

int32_t TControl::ClientHeight() const
{
    return widget_->height();
}

void TControl::SetVisible(bool v)
{
    visible_ = v;
    // Without a parent the widget is only ever hidden here; SetParent applies visible_ once the
    // control has a parent.
    if (parent_ || v == false)
        widget_->setVisible(v);
}

bool TControl::Showing() const
{
    return widget_->isVisible();
}

bool TControl::Enabled() const
{
    return enabled_;
}

void TControl::SetEnabled(bool v)
{
    enabled_ = v;
    widget_->setEnabled(v);
}

void TControl::SetCaption(const std::string &s)
{
    caption_ = s;
    CaptionChanged(MnemonicToQt(s));
}

void TControl::CaptionChanged(const std::string &) {}

void TControl::SetHint(const std::string &s)
{
    hint_ = s;
    // Clearing the tooltip keeps hint_, so SetShowHint can bring the hint back.
    widget_->setToolTip(showHint_ ? QStr(s) : QString());
}

void TControl::SetShowHint(bool v)
{
    showHint_ = v;
    SetHint(hint_);
}

void TControl::SetColor(TColor c)
{
    color_ = c;
    ColorsChanged();
}

void TControl::SetPenColor(TColor c)
{
    penColor_ = c;
    ColorsChanged();
}

void TControl::ColorsChanged() {}

const TFont &TControl::Font() const
{
    // A control without a font of its own reports the screen's default font.
    return font_ ? *font_ : Screen().DefaultFont();
}

void TControl::SetFont(const TFont &f)
{
    font_ = std::make_unique<TFont>(f);
    widget_->setFont(QtFont(f));
}

void TControl::SetCursor(TCursor c)
{
    cursor_ = c;
    if (c == crDefault)
        widget_->unsetCursor();
    else
        widget_->setCursor(ShapeOf(c));
}

void TControl::SetTabOrder(int v)
{
    tabOrder_ = v;
    // Tab order is relative to siblings, so the whole window's chain is relinked.
    OrderFocusChain(*this);
}

void TControl::SetTabStop(bool v)
{
    tabStop_ = v;
    widget_->setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
    OrderFocusChain(*this);
}

void TControl::SetFocus()
{
    widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const
{
    return widget_->hasFocus();
}

// The widget of the client area: a form's lies below its menu bar.
static QWidget *ClientOf(const TControl *c)
{
    if (auto *w = dynamic_cast<const TWinControl *>(c))
        return w->ClientWidget();
    return c->Widget();
}

void TControl::SetMouseCapture(bool v)
{
    QWidget *w = ClientOf(this);
    if (v)
        w->grabMouse();
    else if (QWidget::mouseGrabber() == w)
        w->releaseMouse();
}

void TControl::SetKeyCapture(bool v)
{
    QWidget *w = ClientOf(this);
    if (v)
        w->grabKeyboard();
    else if (QWidget::keyboardGrabber() == w)
        w->releaseKeyboard();
}

bool TControl::MouseCapture() const
{
    return QWidget::mouseGrabber() == ClientOf(this);
}

void TControl::Invalidate()
{
    widget_->update();
}

TPoint TControl::ClientToScreen(const TPoint &p) const
{
    const QWidget *w = ClientOf(this);
    // Both coordinate systems flip y. E.g. a widget 100 high at global (50, 200) on a screen 768
    // high: client (0,0) is Qt local (0,99), global (50,299), screen (50, 768-1-299 = 468).
    const QPoint g = w->mapToGlobal(QPoint(p.X, w->height() - 1 - p.Y));
    return {g.x(), ScreenHeight() - 1 - g.y()};
}

TPoint TControl::ScreenToClient(const TPoint &p) const
{
    const QWidget *w = ClientOf(this);
    const QPoint l = w->mapFromGlobal(QPoint(p.X, ScreenHeight() - 1 - p.Y));
    return {l.x(), w->height() - 1 - l.y()};
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseDblClick(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    if (OnMouseDblClick)
        OnMouseDblClick(this, Button, Shift, X, Y);
}

void TControl::ScanKey(TKeyCode &KeyCode)
{
    if (OnScan)
        OnScan(this, KeyCode);
}

void TControl::Resize()
{
    if (auto *w = dynamic_cast<TWinControl *>(this))
        w->ArrangeControls();
    if (OnResize)
        OnResize(this);
}

void TControl::SetupShow()
{
    if (OnSetupShow)
        OnSetupShow(this);
}

void TControl::SetupShowOnce()
{
    // setupShown_ stays set until ForgetSetupShow clears it, so repeated Show events run SetupShow
    // only once.
    if (setupShown_)
        return;
    setupShown_ = true;
    SetupShow();
}

QWidget *TControl::Widget() const
{
    return widget_;
}

namespace {

bool TakesFocus(const QWidget *w)
{
    // A widget that passes its focus to a proxy is left out of the chain.
    return w->focusPolicy() != Qt::NoFocus && !w->focusProxy();
}

} // namespace

// The control's window and the parts of it that are no controls of their own (the buttons of
// a radio group, the tab bar of a notebook), in the order they were made.
void TControl::AppendFocusOrder(std::vector<QWidget *> &Order) const
{
    if (!widget_)
        return;
    if (TakesFocus(widget_))
        Order.push_back(widget_);
    // findChildren searches all descendants; only widgets that map back to this same control are
    // listed, so each child control's widgets come in that child's own place.
    for (QWidget *w : widget_->findChildren<QWidget *>())
        if (TakesFocus(w) && !w->isWindow() && ControlOfWidget(w) == this)
            Order.push_back(w);
}

// Qt links only two widgets that both take the focus: linked pairwise in each parent, a
// label, a panel or a frame between two controls left the pair where it was. So the whole
// window's chain is linked at once, from the widgets that take the focus.
void OrderFocusChain(const TControl &Any)
{
    QWidget *window = Any.Widget() ? Any.Widget()->window() : nullptr;
    const TControl *top = window ? ControlOfWidget(window) : nullptr;
    // Only a window whose top widget belongs to a control is linked.
    if (!top)
        return;
    std::vector<QWidget *> order;
    top->AppendFocusOrder(order);
    QWidget *previous = nullptr;
    for (QWidget *w : order) {
        if (w->window() != window)
            continue; // a floating toolbar has a window of its own
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// ---- Windowed controls --------------------------------------------------------------------

TWinControl::TWinControl(QWidget *widget) : TControl(widget) {}

TWinControl::~TWinControl()
{
    // destroying_ stops RemoveControl from re-arranging the remaining children while they are
    // detached one by one; each SetParent(nullptr) removes one entry from controls_, which ends
    // the loop.
    destroying_ = true;
    DestroyComponents();
    // Children that outlive their parent are taken out of its window first.
    while (!controls_.empty())
        controls_.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl *c)
{
    controls_.push_back(c);
    ArrangeControls();
    OrderFocusChain(*this);
}

void TWinControl::RemoveControl(TControl *c)
{
    // Removes every occurrence of c; a control that is not listed leaves the list unchanged.
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (!destroying_)
        ArrangeControls();
}

void TWinControl::ArrangeControls()
{
    QWidget *client = ClientWidget();
    if (!client)
        return;
    // free is the part of the client area not yet taken by edge-aligned children, and each edge
    // alignment shrinks it in child order. E.g. in a client area of 400x300, an alTop child 30
    // high gets (0,0,400,30), and an alClient child after it gets (0,30,400,270).
    QRect free(0, 0, client->width(), client->height());
    for (TControl *c : controls_) {
        QWidget *w = c->Widget();
        // Children outside the client area (a form's toolbar areas) are placed elsewhere.
        if (w->parentWidget() != client)
            continue;
        QRect r;
        switch (c->Align()) {
        case alNone:
            // An unaligned child flips its stored Bottom to Qt's top against the client height.
            r = QRect(c->Left(), client->height() - c->Bottom() - c->Height(), c->Width(), c->Height());
            break;
        case alTop:
            r = QRect(free.left(), free.top(), free.width(), c->Height());
            free.setTop(free.top() + c->Height());
            break;
        case alBottom:
            // QRect::bottom() is the last row (top + height - 1), hence the +1: with free rows
            // 0..299 and a height of 50, the child starts at row 250.
            r = QRect(free.left(), free.bottom() + 1 - c->Height(), free.width(), c->Height());
            free.setBottom(free.bottom() - c->Height());
            break;
        case alLeft:
            r = QRect(free.left(), free.top(), c->Width(), free.height());
            free.setLeft(free.left() + c->Width());
            break;
        case alRight:
            r = QRect(free.right() + 1 - c->Width(), free.top(), c->Width(), free.height());
            free.setRight(free.right() - c->Width());
            break;
        case alClient:
            // alClient takes all that is free and leaves free as it is.
            r = QRect(free);
            break;
        }
        SetGeometry(c, r);
        // Aligned children write the geometry they were given back into their stored bounds, with
        // Qt's y turned into Bottom, so the bounds report where the layout put them.
        if (c->Align() != alNone) {
            c->left_ = w->x();
            c->bottom_ = client->height() - w->y() - w->height();
            c->width_ = w->width();
            c->height_ = w->height();
        }
    }
}

void TWinControl::AppendFocusOrder(std::vector<QWidget *> &Order) const
{
    TControl::AppendFocusOrder(Order);
    std::vector<TControl *> children(controls_);
    // stable_sort keeps the child order among equal tab orders, e.g. when all are left at 0.
    std::stable_sort(children.begin(), children.end(),
                     [](TControl *a, TControl *b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl *c : children)
        c->AppendFocusOrder(Order);
}

TControl *TWinControl::ControlAtPos(const TPoint &p) const
{
    QWidget *client = ClientWidget();
    // The point is flipped to Qt's y; childAt gives the deepest child widget, and a hit on one of
    // this control's own parts yields nullptr.
    QWidget *w = client->childAt(QPoint(p.X, client->height() - 1 - p.Y));
    TControl *c = w ? ControlOfWidget(w) : nullptr;
    return c == this ? nullptr : c;
}

QWidget *TWinControl::ClientWidget() const
{
    return Widget();
}

// ---- Screen -------------------------------------------------------------------------------

int32_t ScreenWidth()
{
    QScreen *s = QGuiApplication::primaryScreen();
    // Without a primary screen, a fixed 1024x768 size is assumed.
    return s ? s->geometry().width() : 1024;
}

int32_t ScreenHeight()
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

TPoint ScreenCursorPos()
{
    const QPoint g = QCursor::pos();
    return {g.x(), ScreenHeight() - 1 - g.y()};
}

TControl *ScreenControlAtPos(const TPoint &p)
{
    QWidget *w = QApplication::widgetAt(QPoint(p.X, ScreenHeight() - 1 - p.Y));
    return w ? ControlOfWidget(w) : nullptr;
}

TControl *ScreenActiveControl()
{
    QWidget *w = QApplication::focusWidget();
    return w ? ControlOfWidget(w) : nullptr;
}

std::string MnemonicToQt(const std::string &caption)
{
    std::string out;
    // E.g. "Save ~As & Quit" becomes "Save &As && Quit".
    for (char ch : caption) {
        if (ch == '&')
            out += "&&";
        else if (ch == '~')
            out += '&';
        else
            out += ch;
    }
    return out;
}

TControl *ControlOfWidget(const QWidget *w)
{
    // Walks up the parents, so a part of a control, such as a radio group's button, maps to the
    // control it belongs to.
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(kControlProperty);
        if (v.isValid())
            return static_cast<TControl *>(v.value<void *>());
    }
    return nullptr;
}
