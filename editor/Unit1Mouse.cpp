// Mouse editing on the design panel: the pointer over an object's body, edges and corners,
// selecting, moving and resizing by dragging, and the two popup menus.
#include "editor/Unit1.h"

#include "platform/SysUtils.h"

namespace {

// Opens the popup menu at a point of the design panel.
void popupat(TPopupMenu *menu, TPanel *panel, int32_t x, int32_t y)
{
    const TPoint p = panel->ClientToScreen(TPoint{x, y});
    menu->Popup(p.X, p.Y);
}

} // namespace

TCtrlObject *TForm1::findObject(int32_t x, int32_t y)
{
    for (auto it = Aobjects->rbegin(); it != Aobjects->rend(); ++it)
        if ((*it)->PointInside(x, y))
            return it->get();
    return nullptr;
}

void TForm1::calculatecursor(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t rx1, int32_t ry1)
{
    // Bands five pixels wide inside each edge; 64 bits so that far-off boxes do not wrap.
    const int64_t L = int64_t(rx) + 4, B = int64_t(ry) + 4, R = int64_t(rx1) - 4, T = int64_t(ry1) - 4;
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
            popupat(PopupMenu2, Panel1, X, Y);
        return;
    }
    if (Button == mbLeft) {
        downx = X;
        downy = Y;
        LockX = o->Display_x;
        LockY = o->Display_y;
        setlockobject(o);
        const bool nearLeft = int64_t(X) <= int64_t(o->Display_x) + 4;
        switch (Panel1->Cursor()) {
        case crSizeWE:
            mode = nearLeft ? 1 : 2;
            break;
        case crSizeNWSE:
            mode = nearLeft ? 8 : 9;
            break;
        case crSizeNS:
            mode = int64_t(Y) <= int64_t(o->Display_y) + 4 ? 4 : 5;
            break;
        case crSizeNESW:
            mode = nearLeft ? 6 : 7;
            break;
        case crMove:
            mode = 3;
            break;
        default:
            break; // the pointer was never computed over this object: the mode stays
        }
        keepaspect = (Shift & ssCtrl) != 0;
    } else if (Button == mbRight) {
        setlockobject(o);
        popupat(PopupMenu1, Panel1, X, Y);
    }
}

namespace {

// The other side of a proportional resize: old ÷ (dragged ÷ new), rounded, at least 5
// (also when the quotient is no finite number).
int32_t Proportional(int32_t other, int32_t dragged, int32_t now)
{
    const int32_t v = Round(double(other) / (double(dragged) / double(now)));
    return v < 5 ? 5 : v;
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
    case 1: // left edge
        CalcYSize(leftTo());
        break;
    case 2: // right edge
        CalcYSize(X - o.Display_x);
        break;
    case 3: // the whole object
        o.Display_x = nx;
        o.Display_y = ny;
        break;
    case 4: // bottom edge
        CalcXSize(bottomTo());
        break;
    case 5: // top edge
        CalcXSize(Y - o.Display_y);
        break;
    case 6: // bottom-left corner
        o.Display_Width = leftTo();
        o.Display_height = bottomTo();
        break;
    case 7: // top-right corner
        o.Display_Width = X - o.Display_x;
        o.Display_height = Y - o.Display_y;
        break;
    case 8: // top-left corner
        o.Display_Width = leftTo();
        o.Display_height = Y - o.Display_y;
        break;
    case 9: // bottom-right corner
        o.Display_Width = X - o.Display_x;
        o.Display_height = bottomTo();
        break;
    default:
        break;
    }
    drawrect();
}

void TForm1::Panel1OnMouseUp(TObject *, TMouseButton Button, TShiftState, int32_t, int32_t)
{
    if (fLockObject && Button == mbLeft)
        Panel1->Invalidate();
}
