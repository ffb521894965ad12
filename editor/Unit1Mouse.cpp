// Mouse editing on the design panel: the pointer over an object's body, edges and corners,
// selecting, moving and resizing by dragging, and the two popup menus.
#include "editor/Unit1.h"

#include "platform/SysUtils.h"

namespace {

// Width of the band inside each edge of an object where a press drags that edge; the edge
// pixel itself and the next four inside.
constexpr int32_t kEdgeBand = 4;
// The smallest side a proportional resize leaves.
constexpr int32_t kMinProportionalSide = 5;

// Opens the popup menu at a point of the design panel.
void PopupAt(TPopupMenu *menu, TPanel *panel, int32_t x, int32_t y)
{
    const TPoint p = panel->ClientToScreen(TPoint{x, y});
    menu->Popup(p.X, p.Y);
}

} // namespace

TCtrlObject *TForm1::findObject(int32_t x, int32_t y)
{
    return Document.findObject(x, y);
}

void TForm1::calculatecursor(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t rx1, int32_t ry1)
{
    // Bands inside each edge; 64 bits so that far-off boxes do not wrap.
    const int64_t L = int64_t(rx) + kEdgeBand, B = int64_t(ry) + kEdgeBand, R = int64_t(rx1) - kEdgeBand,
                  T = int64_t(ry1) - kEdgeBand;
    TCursor c;
    if ((x <= L && y <= B) || (x >= R && y >= T))
        c = crSizeNESW;
    else if ((x <= L && y >= T) || (x >= R && y <= B))
        c = crSizeNWSE;
    else if (x <= L || x >= R)
        c = crSizeWE;
    else if (y <= B || y >= T)
        c = crSizeNS;
    else
        c = crMove;
    Panel1->SetCursor(c);
}

void TForm1::Panel1OnMouseDown(TObject *, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TCtrlObject *o = findObject(X, Y);
    if (!o) {
        setlockobject(nullptr);
        if (Button == mbRight)
            PopupAt(PopupMenu2, Panel1, X, Y);
        return;
    }
    if (Button == mbLeft) {
        downx = X;
        downy = Y;
        LockX = o->Display_x;
        LockY = o->Display_y;
        setlockobject(o);
        const bool nearLeft = int64_t(X) <= int64_t(o->Display_x) + kEdgeBand;
        switch (Panel1->Cursor()) {
        case crSizeWE:
            mode = nearLeft ? TDragMode::LeftEdge : TDragMode::RightEdge;
            break;
        case crSizeNWSE:
            mode = nearLeft ? TDragMode::TopLeft : TDragMode::BottomRight;
            break;
        case crSizeNS:
            mode =
                int64_t(Y) <= int64_t(o->Display_y) + kEdgeBand ? TDragMode::BottomEdge : TDragMode::TopEdge;
            break;
        case crSizeNESW:
            mode = nearLeft ? TDragMode::BottomLeft : TDragMode::TopRight;
            break;
        case crMove:
            mode = TDragMode::Whole;
            break;
        default:
            break; // the pointer was never computed over this object: the mode stays
        }
        keepaspect = (Shift & ssCtrl) != 0;
    } else if (Button == mbRight) {
        setlockobject(o);
        PopupAt(PopupMenu1, Panel1, X, Y);
    }
}

namespace {

// The other side of a proportional resize: old ÷ (dragged ÷ new), rounded, at least 5
// (also when the quotient is no finite number).
int32_t Proportional(int32_t other, int32_t dragged, int32_t now)
{
    const int32_t v = Round(double(other) / (double(dragged) / double(now)));
    return v < kMinProportionalSide ? kMinProportionalSide : v;
}

} // namespace

void TForm1::Form1OnMouseMove(TObject *Sender, TShiftState Shift, int32_t X, int32_t Y)
{
    if (!(Shift & ssLeft)) {
        if (TCtrlObject *o = findObject(X, Y))
            calculatecursor(X, Y, o->Display_x, o->Display_y, o->Display_x + o->Display_Width,
                            o->Display_y + o->Display_height);
        else if (Sender == Panel1)
            Panel1->SetCursor(crDefault);
        else
            SetCursor(crDefault);
        return;
    }
    if (!fLockObject || Sender != Panel1)
        return;
    TCtrlObject &o = *fLockObject;
    auto drawrect = [&] {
        TCanvas &c = Panel1->Canvas();
        c.Pen.Style = psDash;
        c.Pen.Mode = pmInvert;
        c.Rectangle(o.GetRect());
    };
    auto CalcYSize = [&](int32_t nxs) {
        if (keepaspect)
            o.Display_height = Proportional(o.Display_height, o.Display_Width, nxs);
        o.Display_Width = nxs;
    };
    auto CalcXSize = [&](int32_t nys) {
        if (keepaspect)
            o.Display_Width = Proportional(o.Display_Width, o.Display_height, nys);
        o.Display_height = nys;
    };
    const int32_t nx = X - downx + LockX;
    const int32_t ny = Y - downy + LockY;
    // The left edge moved to nx, the right one kept: the new width. The same for the bottom.
    auto leftTo = [&] {
        const int32_t right = o.Display_x + o.Display_Width;
        o.Display_x = nx;
        return right - o.Display_x;
    };
    auto bottomTo = [&] {
        const int32_t top = o.Display_y + o.Display_height;
        o.Display_y = ny;
        return top - o.Display_y;
    };
    drawrect();
    switch (mode) {
    case TDragMode::LeftEdge:
        CalcYSize(leftTo());
        break;
    case TDragMode::RightEdge:
        CalcYSize(X - o.Display_x);
        break;
    case TDragMode::Whole:
        o.Display_x = nx;
        o.Display_y = ny;
        break;
    case TDragMode::BottomEdge:
        CalcXSize(bottomTo());
        break;
    case TDragMode::TopEdge:
        CalcXSize(Y - o.Display_y);
        break;
    case TDragMode::BottomLeft:
        o.Display_Width = leftTo();
        o.Display_height = bottomTo();
        break;
    case TDragMode::TopRight:
        o.Display_Width = X - o.Display_x;
        o.Display_height = Y - o.Display_y;
        break;
    case TDragMode::TopLeft:
        o.Display_Width = leftTo();
        o.Display_height = Y - o.Display_y;
        break;
    case TDragMode::BottomRight:
        o.Display_Width = X - o.Display_x;
        o.Display_height = bottomTo();
        break;
    case TDragMode::None:
        break;
    }
    drawrect();
}

void TForm1::Panel1OnMouseUp(TObject *, TMouseButton Button, TShiftState, int32_t, int32_t)
{
    if (fLockObject && Button == mbLeft)
        Panel1->Invalidate();
}
