/*
 * Lays out docking toolbars and moves them between a frame docked on a form's edge, a floating
 * panel form of their own, and hidden. The DockLayout functions hold the arithmetic: the sizes of
 * wrapped buttons, resize limits, the nearest edge, non-overlapping places along a frame and the
 * drag outline. TDockingToolbar applies them. DockInto, Float and HideToolbar each call Undock
 * first, which takes the toolbar from its owner into detached_ and parents it nowhere, and
 * EnterComponents later hands it to the new form. A drag draws an inverted outline on the screen
 * canvas, erased and redrawn on each move; the release docks, slides within the frame or floats.
 */
#include "controls/DockTool.h"

#include <algorithm>
#include <cstdlib>

namespace DockLayout {

// Without items the sizes stay as given and the answer is false; without auto-wrap they also stay,
// but the answer is true. Otherwise the items wrap at the given width, every row as tall as the
// tallest item, plus margins on both sides. Example: items 20x10, 30x14 and 25x10, width 60,
// margin 2: the first two fill 50, the third wraps to y = 14, giving width 54 and height 28.
bool CalcSize(const std::vector<TItem> &items, bool autoWrap, int32_t margin, bool singleLine,
              bool horizontal, int32_t &width, int32_t &height)
{
    if (items.empty())
        return false;
    if (!autoWrap)
        return true;
    // In single-line mode the width becomes the sum of the widths along a horizontal edge, so the
    // wrap below keeps one row; along a vertical edge it becomes the widest item, so each item
    // takes a row of its own.
    if (singleLine) {
        width = 0;
        height = 0;
        for (const TItem &c : items) {
            if (horizontal) {
                height = std::max(height, c.Height);
                width += c.Width;
            } else {
                width = std::max(width, c.Width);
                height += c.Height;
            }
        }
    }
    // Every row counts as high as the tallest item of all.
    int32_t rowHeight = 0;
    for (const TItem &c : items)
        rowHeight = std::max(rowHeight, c.Height);
    int32_t right = 0, h = 0, x = 0, y = 0;
    for (const TItem &c : items) {
        // An item wraps when its right edge would pass the width; right and h track the extent
        // actually used.
        if (c.Width + x > width) {
            x = 0;
            y += rowHeight;
        }
        right = std::max(right, c.Width + x);
        h = std::max(h, c.Height + y);
        x += c.Width;
    }
    width = right + 2 * margin;
    height = h + 2 * margin;
    return true;
}

// Places start one margin in and count from the top; an item wraps when it would pass width minus
// the margin, and each row is as tall as its own tallest item. With the items above, width 60 and
// margin 2: places (2,2), (22,2) and (2,16), MaxX 52, Bottom 26. MaxX includes the left margin but
// not the right one.
TArrangement Wrap(const std::vector<TItem> &items, int32_t width, int32_t margin)
{
    TArrangement a;
    int32_t x = margin, y = margin, rowHeight = 0;
    for (const TItem &c : items) {
        if (x + c.Width > width - margin) {
            x = margin;
            y += rowHeight;
            rowHeight = 0;
        }
        a.Places.push_back({x, y});
        x += c.Width;
        a.MaxX = std::max(a.MaxX, x);
        rowHeight = std::max(rowHeight, c.Height);
    }
    a.Bottom = y + rowHeight;
    return a;
}

// The smallest size is one item per row or column and the largest all items in one line, each plus
// the caller's dw or dh; items 20, 30 and 25 wide with dw 10 give widths 40 to 85.
TTrackLimits TrackLimits(const std::vector<TItem> &items, int32_t dw, int32_t dh)
{
    TTrackLimits t;
    int32_t widest = 0, tallest = 0, sumW = 0, sumH = 0;
    for (const TItem &c : items) {
        widest = std::max(widest, c.Width);
        tallest = std::max(tallest, c.Height);
        sumW += c.Width;
        sumH += c.Height;
    }
    t.MinWidth = widest + dw;
    t.MaxWidth = sumW + dw;
    t.MinHeight = tallest + dh;
    t.MaxHeight = sumH + dh;
    return t;
}

// The thickness across the edge: the tallest toolbar on a horizontal edge, the widest on a
// vertical one, never below the thickness passed in; with no toolbars it comes back unchanged.
int32_t FrameThickness(const std::vector<TItem> &toolbars, bool horizontal, int32_t thickness)
{
    for (const TItem &c : toolbars)
        thickness = std::max(thickness, horizontal ? c.Height : c.Width);
    return thickness;
}

// Distances to the left, right, bottom and top edges are compared in that order with strict
// less-than, so ties go to the earlier edge. With x 5, y 3, right 99 and top 49, the bottom at 3
// beats the left at 5.
TToolbarAlign NearestEdge(int32_t x, int32_t y, int32_t right, int32_t top)
{
    int32_t best = x;
    TToolbarAlign edge = tbLeft;
    if (right - x < best) {
        best = right - x;
        edge = tbRight;
    }
    if (y < best) {
        best = y;
        edge = tbBottom;
    }
    if (top - y < best)
        edge = tbTop;
    return edge;
}

// Spans are first ordered by position, inserted after any equal ones, so ties keep their input
// order. Each then starts at its own position or at the end of the span before, whichever is
// later, and results are indexed as the input. Spans (10,30), (0,20) and (25,10) give 20, 0 and
// 50; a position below 0 is lifted to 0.
std::vector<int32_t> ResolveOverlaps(const std::vector<TSpan> &spans)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < spans.size(); ++i) {
        auto at = std::find_if(order.begin(), order.end(),
                               [&](size_t j) { return spans[j].Position > spans[i].Position; });
        order.insert(at, i);
    }
    std::vector<int32_t> positions(spans.size());
    int32_t end = 0;
    for (size_t i : order) {
        const int32_t pos = std::max(spans[i].Position, end);
        positions[i] = pos;
        end = pos + spans[i].Extent;
    }
    return positions;
}

bool IsClick(TPoint initDrag, TPoint curDrag)
{
    // A move of under five pixels on both axes counts as a click, not a drag.
    return std::abs(initDrag.X - curDrag.X) < 5 && std::abs(initDrag.Y - curDrag.Y) < 5;
}

// The new position is held so the extent stays inside the frame, and at 0 when the extent is
// larger than the frame: position 40, delta 30, extent 50 in a frame of 100 gives 50.
int32_t Slide(int32_t position, int32_t delta, int32_t extent, int32_t frameExtent)
{
    int32_t p = position + delta;
    if (p + extent > frameExtent)
        p = frameExtent - extent;
    if (p < 0)
        p = 0;
    return p;
}

TRect OutlineRect(const TOutline &o)
{
    TPoint p = o.P;
    const int32_t th = o.PH + (o.Docking ? 0 : o.TitleHeight);
    // The outline keeps the pointer at the grab offset only when the move keeps the docked state,
    // floating to floating or docked to the same alignment, and the grab point lies within the
    // outline's size. Otherwise it is centred on the pointer: with PW 100 and the pointer at 500
    // its left is 450.
    const bool keepGrab =
        (!o.Docked || o.SameAlign) && o.Docked == o.Docking && o.InitDrag.X <= o.PW && o.InitDrag.Y <= th;
    if (!keepGrab) {
        p.X = p.X - o.PW / 2 + o.InitDrag.X;
        p.Y = p.Y - o.PH / 2 + o.InitDrag.Y;
    }
    TRect r{p.X - o.InitDrag.X, p.Y - o.InitDrag.Y, p.X + o.PW - o.InitDrag.X, p.Y + o.PH - o.InitDrag.Y};
    // A floating outline covers the whole panel form window: its borders on each side and its
    // title bar on top.
    if (!o.Docking) {
        r.Left -= o.BorderX;
        r.Right += o.BorderX;
        r.Bottom -= o.BorderY;
        r.Top += o.BorderY + o.TitleHeight;
    }
    return r;
}

} // namespace DockLayout

#include "platform/ScreenCanvas.h"

namespace {

// Set while a toolbar moves the other toolbars of its frame out of its way.
bool InDockSetBounds = false;

} // namespace

// ---- Frames -----------------------------------------------------------------------------

TDockingFrame::TDockingFrame(TWinControl *AParent) : TToolbar(AParent)
{
    Name = "DockingFrame";
}

void TDockingFrame::SetWrapping(bool Value)
{
    if (Value == FWrapping)
        return;
    FWrapping = Value;
    // Sizeable is kept the opposite of wrapping.
    SetSizeable(!Value);
}

// ---- Set-up and docking state -----------------------------------------------------------

TDockingToolbar::TDockingToolbar(TWinControl *AParent) : TPanel(AParent)
{
    Name = "DockingToolbar";
    SetCaption("");
    SetAlign(alClient);
    FAutoAlign = true;
    // The form it is made on is its home while hidden or floating.
    if (auto *form = dynamic_cast<TForm *>(AParent)) {
        FPanelForm = form;
        form->SetBorderIcons(form->BorderIcons() & ~(biMinimize | biMaximize));
        form->SetVisible(false);
        // The palette takes no keys: the window the user works in keeps the keyboard
        // when the palette floats, docks or is clicked.
        form->SetTakesKeyboard(false);
        // Floating, it stays above the form that owns it, as a desktop palette does.
        form->SetToolWindow(true);
        // Closing the panel form destroys its window only; the form and toolbar stay.
        form->OnClose = [](TObject *, TCloseAction &Action) { Action = caFreeHandle; };
        // The window frame sizes are kept for drawing the floating outline.
        ReadPanelBorders();
    }
}

TDockingToolbar::~TDockingToolbar()
{
    // Cleared first so nothing rearranges the buttons during teardown.
    FAutoAlign = false;
    if (FDragging) {
        // An outline still on screen is drawn once more, which with the inverting pen erases it,
        // and the screen pen is restored.
        DrawDragOutline();
        ScreenCanvas().Pen = oldPen_;
    }
}

void TDockingToolbar::ReadPanelBorders()
{
    const TWindowFrame f = ScreenWindowFrame();
    PanelBorderSizeX = f.BorderX;
    PanelBorderSizeY = f.BorderY;
    PanelTitleHeight = f.TitleHeight;
}

TDockingState TDockingToolbar::GetDockingState() const
{
    // The state is read from where the toolbar is, not from FState; in a frame counts as docked
    // even when not showing.
    if (IsDocked())
        return dsDock;
    if (Showing())
        return dsFloat;
    return dsHide;
}

bool TDockingToolbar::IsDocked() const
{
    return dynamic_cast<TDockingFrame *>(Parent()) != nullptr;
}

void TDockingToolbar::SetDockingState(TDockingState Value)
{
    // While loading only the wanted state is kept; Loaded applies it once the description has been
    // read.
    if (Loading()) {
        FState = Value;
        return;
    }
    if (Value == GetDockingState())
        return;
    FState = Value;
    switch (Value) {
    case dsHide:
        HideToolbar();
        break;
    case dsDock:
        DockToolbar();
        break;
    case dsFloat:
        Float();
        break;
    default:
        break; // stored, and nothing else
    }
}

void TDockingToolbar::Loaded()
{
    TPanel::Loaded();
    SetDockingState(FState);
}

void TDockingToolbar::SetAutoWrap(bool Value)
{
    if (Value == FAutoWrap)
        return;
    FAutoWrap = Value;
    ArrangeControls();
    if (auto *frame = dynamic_cast<TDockingFrame *>(Parent()))
        frame->SetWrapping(Value);
}

void TDockingToolbar::SetMargin(int32_t Value)
{
    // Negative margins are ignored.
    if (Value == FMargin || Value < 0)
        return;
    FMargin = Value;
    ArrangeControls();
}

void TDockingToolbar::SetToolbarAlign(TToolbarAlign Value)
{
    if (Value == FToolAlign)
        return;
    FToolAlign = Value;
    // The last docked place is reset so the toolbar starts at the beginning of the new edge; a
    // docked toolbar moves into a new frame there.
    LastDockLeft = 0;
    LastDockBottom = 0;
    if (IsDocked()) {
        Undock();
        DockInto(nullptr);
    }
}

void TDockingToolbar::SetVisible(bool v)
{
    TPanel::SetVisible(v);
    if (v)
        ArrangeControls();
}

void TDockingToolbar::Change()
{
    if (OnChange)
        OnChange(this);
}

// ---- Moves between places ---------------------------------------------------------------

TForm *TDockingToolbar::GetDockingForm()
{
    // Without a docking form chosen, the application's main form is taken and kept.
    if (!FDockingForm)
        FDockingForm = Application.MainForm;
    return FDockingForm;
}

void TDockingToolbar::EnterComponents(TForm *Form)
{
    // The ownership taken away in Undock is handed to Form; with nothing held, or no form, nothing
    // happens.
    if (detached_ && Form)
        Form->InsertComponent(std::move(detached_));
}

void TDockingToolbar::DockToolbar()
{
    TDockingFrame *frame = nullptr;
    // A remembered frame is reused only when auto-wrapping, still a control of the docking form
    // and of the same alignment; otherwise DockInto makes a new frame.
    if (FAutoWrap && FDockingForm && LastDockToolbar) {
        // Compared only: the frame remembered may have gone since.
        for (int i = 0; i < FDockingForm->ControlCount(); ++i)
            if (FDockingForm->Controls(i) == LastDockToolbar) {
                auto *f = dynamic_cast<TDockingFrame *>(LastDockToolbar);
                if (f && f->Alignment() == FToolAlign)
                    frame = f;
            }
    }
    DockInto(frame);
}

void TDockingToolbar::DockInto(TDockingFrame *Frame)
{
    FDockingForm = GetDockingForm();
    // Without a docking form nothing happens and the toolbar stays where it was.
    if (!FDockingForm)
        return;
    // Undock comes first, so a frame the toolbar leaves is shrunk or freed before the new place is
    // sized.
    Undock();
    if (!Frame) {
        Frame = FDockingForm->Make<TDockingFrame>();
        Frame->SetAlignment(FToolAlign);
        Frame->SetBevelStyle(tbNone);
        Frame->SetWrapping(FAutoWrap);
    }
    const bool horizontal = IsHorizontalEdge(Frame->Alignment());
    int32_t w, h;
    // A wrapping toolbar wraps at the frame's size. Otherwise it takes the panel form's client
    // size when a drag asked for it, else keeps its own size, and fills the frame.
    if (FAutoWrap) {
        w = Frame->Width();
        h = Frame->Height();
    } else {
        if (FPanelForm && UsePanelFormSize) {
            w = FPanelForm->ClientWidth();
            h = FPanelForm->ClientHeight();
        } else {
            w = Width();
            h = Height();
        }
        SetAlign(alClient);
    }
    Frame->SetSizeable(!FAutoWrap);
    // The single-line size along the edge sets the frame's thickness, never below that of the
    // toolbars already there; with no buttons the frame keeps its size.
    if (CalcSize(true, horizontal, w, h))
        Frame->SetSize(FrameThickness(Frame, horizontal ? h : w));
    // Not in the frame yet: this placement moves no neighbour.
    SetBounds(LastDockLeft, LastDockBottom, w, h);
    SetParent(Frame);
    LastDockToolbar = Frame;
    // The frame joins the form only after the toolbar is in it, and the form takes ownership of
    // the toolbar after that.
    Frame->SetParent(FDockingForm);
    EnterComponents(FDockingForm);
    Change();
}

void TDockingToolbar::Undock()
{
    SetAlign(alNone);
    TWinControl *old = Parent();
    // Ownership is taken from the owner once and held in detached_ until EnterComponents gives it
    // to the next form; a second Undock keeps what is already held.
    if (Owner() && !detached_)
        detached_ = Owner()->RemoveComponent(this);
    SetParent(nullptr);
    if (auto *frame = dynamic_cast<TDockingFrame *>(old)) {
        LastDockToolbar = nullptr;
        // A frame left empty, or sizeable with one control left, is freed, through its owner when
        // it has one; any other frame is shrunk to its remaining toolbars and remembered for
        // re-docking.
        if (frame->ControlCount() == 0 || (frame->ControlCount() == 1 && frame->Sizeable())) {
            if (TComponent *owner = frame->Owner())
                owner->RemoveComponent(frame).reset();
            else
                delete frame;
        } else {
            frame->SetSize(FrameThickness(frame, 0));
            LastDockToolbar = frame;
        }
    }
    // The panel form is closed and hidden whichever place the toolbar left; Float and HideToolbar
    // bring it back as they need.
    if (FPanelForm) {
        FPanelForm->Close();
        FPanelForm->SetVisible(false);
    }
}

void TDockingToolbar::Float()
{
    // Already floating, or no panel form: nothing changes.
    if (GetDockingState() == dsFloat || !FPanelForm)
        return;
    Undock();
    SetAlign(alClient);
    EnterComponents(FPanelForm);
    SetParent(FPanelForm);
    FPanelForm->Show();
}

void TDockingToolbar::HideToolbar()
{
    if (!FPanelForm)
        return;
    Undock();
    SetAlign(alClient);
    // Unlike Float, this leaves the panel form hidden with the toolbar back in it.
    FPanelForm->Hide();
    EnterComponents(FPanelForm);
    SetParent(FPanelForm);
}

// ---- Sizes and arrangement ----------------------------------------------------------------

std::vector<DockLayout::TItem> TDockingToolbar::Items() const
{
    // Sizes of the toolbar's controls in child order, the order ArrangeControls places them in.
    std::vector<DockLayout::TItem> items;
    for (int i = 0; i < ControlCount(); ++i)
        items.push_back({Controls(i)->Width(), Controls(i)->Height()});
    return items;
}

int32_t TDockingToolbar::FrameThickness(TToolbar *Frame, int32_t Thickness) const
{
    if (!Frame)
        return Thickness;
    std::vector<DockLayout::TItem> toolbars;
    for (int i = 0; i < Frame->ControlCount(); ++i) {
        TControl *c = Frame->Controls(i);
        // Controls marked csDetail are not toolbars and do not count toward the thickness.
        if (!(c->ComponentState & csDetail))
            toolbars.push_back({c->Width(), c->Height()});
    }
    return DockLayout::FrameThickness(toolbars, IsHorizontalEdge(Frame->Alignment()), Thickness);
}

bool TDockingToolbar::CalcSize(bool SingleLine, bool Horizontal, int32_t &Width, int32_t &Height) const
{
    return DockLayout::CalcSize(Items(), FAutoWrap, FMargin, SingleLine, Horizontal, Width, Height);
}

void TDockingToolbar::ArrangeControls()
{
    // Nothing while the description is still being read: the buttons have no bounds yet.
    if (!FAutoAlign || FResizing || Loading())
        return;
    // A minimised floating form is left as it is.
    if (GetDockingState() == dsFloat && GetForm() && GetForm()->WindowState() == wsMinimized)
        return;
    if (!FAutoWrap) {
        // Without auto-wrap every control fills the toolbar inside the margin.
        for (int i = 0; i < ControlCount(); ++i)
            Controls(i)->SetBounds(FMargin, FMargin, Width() - 2 * FMargin, Height() - 2 * FMargin);
        return;
    }
    const std::vector<DockLayout::TItem> items = Items();
    DockLayout::TArrangement a = DockLayout::Wrap(items, Width(), FMargin);
    // A panel form that holds only this toolbar takes the size that wraps the buttons
    // with one margin on every side, keeping its left and top edges.
    FResizing = true;
    auto *form = dynamic_cast<TForm *>(Parent());
    if (form && form->ControlCount() == 1 && GetForm() && Align() == alClient && !items.empty()) {
        const int32_t dw = form->Width() - form->ClientWidth();
        const int32_t dh = form->Height() - form->ClientHeight();
        const int32_t top = ScreenHeight() - form->Bottom() - form->Height();
        // The form's width is MaxX plus one margin plus its decoration, so the right margin
        // matches the left one.
        form->SetBoundsFromTop(form->Left(), top, a.MaxX + FMargin + dw, a.Bottom + FMargin + dh);
    }
    FResizing = false;
    // The rows again at the width the toolbar has now, from the top down.
    a = DockLayout::Wrap(items, Width(), FMargin);
    // Y in the places counts from the top, hence SetBoundsFromTop.
    for (int i = 0; i < ControlCount(); ++i)
        Controls(i)->SetBoundsFromTop(a.Places[size_t(i)].X, a.Places[size_t(i)].Y, items[size_t(i)].Width,
                                      items[size_t(i)].Height);
    UpdateTrackLimits();
}

void TDockingToolbar::UpdateTrackLimits()
{
    // Limits are set only for a toolbar that is not docked, is alone in its panel form and has
    // buttons.
    if (IsDocked() || !GetForm() || !FPanelForm || FPanelForm->ControlCount() != 1 || ControlCount() == 0)
        return;
    // dw and dh add the window's decoration and both margins, so the limits run from one button
    // per row to all buttons in one row.
    const int32_t dw = GetForm()->Width() - FPanelForm->ClientWidth() + 2 * FMargin;
    const int32_t dh = GetForm()->Height() - FPanelForm->ClientHeight() + 2 * FMargin;
    const DockLayout::TTrackLimits t = DockLayout::TrackLimits(Items(), dw, dh);
    FPanelForm->MinTrackWidth = t.MinWidth;
    FPanelForm->MaxTrackWidth = t.MaxWidth;
    FPanelForm->MinTrackHeight = t.MinHeight;
    FPanelForm->MaxTrackHeight = t.MaxHeight;
    FPanelForm->ApplyTrackLimits();
}

void TDockingToolbar::SetBounds(int32_t ALeft, int32_t ABottom, int32_t AWidth, int32_t AHeight)
{
    auto *frame = dynamic_cast<TDockingFrame *>(Parent());
    // Only a docked toolbar moves its neighbours, and only from the outermost call; the flag keeps
    // a neighbour moved from here from starting a round of its own.
    if (frame && !InDockSetBounds) {
        InDockSetBounds = true;
        const bool horizontal = IsHorizontalEdge(frame->Alignment());
        std::vector<TControl *> children;
        std::vector<DockLayout::TSpan> spans;
        for (int i = 0; i < frame->ControlCount(); ++i) {
            TControl *c = frame->Controls(i);
            if (c->ComponentState & csDetail)
                continue;
            children.push_back(c);
            // This toolbar's span uses the requested place and the others their current ones,
            // measured along the frame.
            if (c == this)
                spans.push_back(horizontal ? DockLayout::TSpan{ALeft, AWidth} :
                                             DockLayout::TSpan{ABottom, AHeight});
            else
                spans.push_back(horizontal ? DockLayout::TSpan{c->Left(), c->Width()} :
                                             DockLayout::TSpan{c->Bottom(), c->Height()});
        }
        const std::vector<int32_t> places = DockLayout::ResolveOverlaps(spans);
        for (size_t i = 0; i < children.size(); ++i) {
            TControl *c = children[i];
            if (c == this) {
                (horizontal ? ALeft : ABottom) = places[i];
                continue;
            }
            // Neighbours already in place are neither moved nor notified.
            if (places[i] == spans[i].Position)
                continue;
            if (horizontal)
                c->SetLeft(places[i]);
            else
                c->SetBottom(places[i]);
            if (auto *t = dynamic_cast<TDockingToolbar *>(c))
                t->Change();
        }
        InDockSetBounds = false;
    }
    TPanel::SetBounds(ALeft, ABottom, AWidth, AHeight);
    // A docked toolbar remembers its place and size; DockInto uses the place to put it back.
    if (IsDocked()) {
        LastDockLeft = Left();
        LastDockBottom = Bottom();
        LastDockWidth = Width();
        LastDockHeight = Height();
    }
}

// ---- Dragging -----------------------------------------------------------------------------

void TDockingToolbar::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TPanel::MouseDown(Button, Shift, X, Y);
    // FEnableDocking 0 allows no edge, so no drag starts; a second press during a drag is ignored.
    if (FEnableDocking == 0 || FDragging)
        return;
    FDragging = true;
    SetMouseCapture(true);
    DraggingAborted = false;
    // The control that had focus is kept so MouseUp can give it back.
    LastActiveControl = ScreenActiveControl();
    SetFocus();
    // A floating toolbar's window takes no keyboard: Esc and Ctrl reach it by capture.
    SetKeyCapture(true);
    // The window frame can change with the window system's decoration; read it afresh.
    ReadPanelBorders();
    // The screen pen is saved and set to invert, so drawing the same outline twice erases it.
    oldPen_ = ScreenCanvas().Pen;
    ScreenCanvas().Pen.Mode = pmInvert;
    ScreenCanvas().Pen.Width = 1;
    ScreenCanvas().Pen.Style = psSolid;
    InitDrag = {X, Y};
    CurDrag = {X, Y};
    // The first outline is drawn at the press point; every later draw either erases it or draws it
    // anew.
    DrawDragOutline();
}

void TDockingToolbar::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
    TPanel::MouseMove(Shift, X, Y);
    if (!FDragging)
        return;
    // The old outline is erased with the old point and docking mode before either changes, then
    // drawn again; Ctrl held means floating only.
    DrawDragOutline();
    CurDrag = {X, Y};
    TryDocking = (Shift & ssCtrl) == 0;
    DrawDragOutline();
}

void TDockingToolbar::ScanKey(TKeyCode &KeyCode)
{
    TPanel::ScanKey(KeyCode);
    if (!FDragging)
        return;
    // Esc ends the drag through MouseUp at the last point with DraggingAborted set, so the outline
    // goes and nothing moves. Pressing Ctrl replays the last move with Ctrl held, turning the
    // outline into a floating one without moving the mouse.
    if (KeyCode == kbVirtual + vkEsc) {
        DraggingAborted = true;
        MouseUp(mbLeft, 0, CurDrag.X, CurDrag.Y);
    } else if (KeyCode == kbVirtual + kbCtrl + vkCtrl)
        MouseMove(ssCtrl, CurDrag.X, CurDrag.Y);
}

void TDockingToolbar::DrawDragOutline()
{
    TRect r;
    // The outline depends on CurDrag and TryDocking through CalcDragRect, so the same state gives
    // the same rectangle and the second draw erases the first.
    TControl *target = CalcDragRect(ClientToScreen(CurDrag), r);
    TScreenCanvas &screen = ScreenCanvas();
    screen.Rectangle(r);
    if (!target) {
        // A floating outline is a band three pixels wide.
        screen.Rectangle({r.Left + 1, r.Bottom + 1, r.Right - 1, r.Top - 1});
        screen.Rectangle({r.Left + 2, r.Bottom + 2, r.Right - 2, r.Top - 2});
    }
}

TControl *TDockingToolbar::CalcDragRect(TPoint P, TRect &R)
{
    TControl *result = nullptr;
    TForm *form = nullptr;
    TDockingFrame *frame = nullptr;
    // The control under the point decides the target: the nearest docking frame among it and its
    // parents, else its form.
    TControl *ctl = ScreenControlAtPos(P);
    if (ctl)
        form = ctl->GetForm();
    // With Ctrl held nothing is a target, so the outline floats.
    if (!TryDocking) {
        form = nullptr;
        ctl = nullptr;
    }
    // (The window system draws the forms' borders itself: a point on one finds no control.)
    if (form) {
        for (TControl *c = ctl; c && !frame; c = c->Parent())
            frame = dynamic_cast<TDockingFrame *>(c);
        result = frame ? static_cast<TControl *>(frame) : form;
    }
    // The outline's size starts from the panel form's client size, or the toolbar's own without
    // one.
    int32_t pw = FPanelForm ? FPanelForm->ClientWidth() : Width();
    int32_t ph = FPanelForm ? FPanelForm->ClientHeight() : Height();
    // Pointing into the toolbar's own panel form is not docking; the edge is the frame's when over
    // one, else the form's nearest.
    bool docking = form && form != FPanelForm;
    TToolbarAlign align = FToolAlign;
    if (docking)
        align = frame ? frame->Alignment() : NearestEdge(form, P);
    // DoDocking may refuse the form or change the edge; docking is worked out again from what it
    // leaves.
    DoDocking(form, align);
    if (!form)
        result = nullptr;
    docking = form && form != FPanelForm;
    // A docking outline is measured as one line along the edge; a floating one wraps at the panel
    // form's width.
    CalcSize(docking, IsHorizontalEdge(align), pw, ph);
    DockLayout::TOutline o;
    o.P = P;
    o.PW = pw;
    o.PH = ph;
    o.InitDrag = InitDrag;
    o.Docked = IsDocked();
    o.SameAlign = align == FToolAlign;
    o.Docking = docking;
    o.BorderX = PanelBorderSizeX;
    o.BorderY = PanelBorderSizeY;
    o.TitleHeight = PanelTitleHeight;
    R = DockLayout::OutlineRect(o);
    return result;
}

TToolbarAlign TDockingToolbar::NearestEdge(TForm *Form, TPoint P) const
{
    if (!Form)
        return FToolAlign;
    const TPoint p = Form->ScreenToClient(P);
    // In client coordinates; right and top are the last pixel column and row.
    return DockLayout::NearestEdge(p.X, p.Y, Form->ClientWidth() - 1, Form->ClientHeight() - 1);
}

void TDockingToolbar::DoDocking(TForm *&TargetForm, TToolbarAlign &NewAlign)
{
    // A form holding a single docking toolbar is a panel form and takes no docking, and the edge
    // must be enabled both on this toolbar and on the form. Otherwise OnDocking may change the
    // form or the edge.
    if (!TargetForm)
        return;
    // Some toolbar's panel form, this one's own included.
    if (TargetForm->ControlCount() == 1 && dynamic_cast<TDockingToolbar *>(TargetForm->Controls(0)))
        TargetForm = nullptr;
    else if (!HasEdge(FEnableDocking, NewAlign) || !HasEdge(TargetForm->EnableDocking, NewAlign))
        TargetForm = nullptr;
    else if (OnDocking)
        OnDocking(this, TargetForm, NewAlign);
}

void TDockingToolbar::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TPanel::MouseUp(Button, Shift, X, Y);
    if (!FDragging)
        return;
    // The outline is erased with the state it was drawn with, before the captures and the pen are
    // released.
    DrawDragOutline();
    FDragging = false;
    SetMouseCapture(false);
    SetKeyCapture(false);
    ScreenCanvas().Pen = oldPen_;
    if (LastActiveControl) {
        try {
            // Focus goes back to the control active before the press; a failure to take it is
            // ignored.
            LastActiveControl->SetFocus();
        } catch (...) {
        }
    }
    // A click or an Esc leaves the toolbar where it was.
    if (DockLayout::IsClick(InitDrag, CurDrag) || DraggingAborted)
        return;
    const TPoint p = ClientToScreen({X, Y});
    TRect r;
    // The target is found again at the release point, by the same rules the outline used.
    TControl *target = CalcDragRect(p, r);
    // No target: the panel form moves to the outline's corner and the toolbar floats there.
    if (!target) {
        MovePanelForm(r);
        Float();
        Change();
        return;
    }
    TForm *form = target->GetForm();
    if (!form)
        return;
    // Dropped on its own panel form: only the form moves.
    if (form == FPanelForm) {
        MovePanelForm(r);
        Change();
        return;
    }
    // The edge comes from the form's nearest side; when DoDocking refuses it, the toolbar floats.
    TToolbarAlign align = NearestEdge(form, p);
    DoDocking(form, align);
    if (!form) {
        MovePanelForm(r);
        Float();
        Change();
        return;
    }
    // When OnDocking moved the drop to another form, the frame under the pointer no longer counts.
    if (target->GetForm() != form)
        target = nullptr;
    // Dragged along its own frame: it slides there.
    if (IsDocked() && form == GetForm() && target == Parent()) {
        // Only the offset along the edge changes, held inside the frame; the other offset goes
        // back to 0.
        TControl *frame = Parent();
        if (IsHorizontalEdge(FToolAlign)) {
            LastDockLeft = DockLayout::Slide(Left(), X - InitDrag.X, Width(), frame->Width());
            LastDockBottom = 0;
        } else {
            LastDockBottom = DockLayout::Slide(Bottom(), Y - InitDrag.Y, Height(), frame->Height());
            LastDockLeft = 0;
        }
        SetBounds(LastDockLeft, LastDockBottom, Width(), Height());
        Change();
        return;
    }
    TDockingFrame *oldFrame = nullptr;
    for (TControl *c = target; c && !oldFrame; c = c->Parent())
        oldFrame = dynamic_cast<TDockingFrame *>(c);
    // The frame under the pointer is joined only when both it and the toolbar wrap; otherwise
    // DockInto makes a new frame.
    TDockingFrame *frame = (FAutoWrap && oldFrame && oldFrame->FWrapping) ? oldFrame : nullptr;
    // UsePanelFormSize makes a non-wrapping toolbar dock at the panel form's client size; it holds
    // for this DockInto only.
    UsePanelFormSize = true;
    Undock();
    LastDockLeft = 0;
    LastDockBottom = 0;
    FToolAlign = align;
    FDockingForm = form;
    DockInto(frame);
    // A new frame takes the place of the frame under the pointer on that edge.
    if (oldFrame && Parent() != oldFrame)
        if (auto *mine = dynamic_cast<TToolbar *>(Parent()))
            mine->SetOrder(oldFrame->Order());
    UsePanelFormSize = false;
}

void TDockingToolbar::MovePanelForm(const TRect &R)
{
    // The panel form keeps its size; its corner moves to the outline's, which includes the
    // window's borders.
    if (FPanelForm)
        FPanelForm->SetBounds(R.Left, R.Bottom, FPanelForm->Width(), FPanelForm->Height());
}

void TDockingToolbar::MouseDblClick(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TPanel::MouseDblClick(Button, Shift, X, Y);
    // A double click toggles: a floating or hidden toolbar docks again only when its docking form
    // allows its current edge, and a docked one floats.
    if (FEnableDocking == 0 || Button != mbLeft)
        return;
    if (!IsDocked()) {
        if (FDockingForm && HasEdge(FDockingForm->EnableDocking, FToolAlign))
            DockToolbar();
    } else {
        Float();
        Change();
    }
}
