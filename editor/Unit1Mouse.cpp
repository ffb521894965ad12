// Mouse editing on the design panel: the pointer over an object's body, edges and corners,
// selecting, moving and resizing by dragging, and the two popup menus.
#include "editor/Unit1.h"

#include "platform/SysUtils.h"

namespace {

// Width of the band inside each edge of an object where a press drags that edge; the edge
// pixel itself and the next four inside.
constexpr int32_t kEdgeBand = 4;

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
    if (!fLockObject() || Sender != Panel1)
        return;
    TCtrlObject &o = *fLockObject();
    // The dashed outline of the object's box, inverted: drawn again at the same box, it goes.
    auto drawrect = [&] {
        TCanvas &c = Panel1->Canvas();
        c.Pen.Style = psDash;
        c.Pen.Mode = pmInvert;
        c.Rectangle(o.GetRect());
    };
    drawrect();
    const TObjectBox box{o.Display_x, o.Display_y, o.Display_Width, o.Display_height};
    ShowChange(Document.Reshape(DraggedBox(box, mode, {X, Y}, {downx, downy}, {LockX, LockY}, keepaspect)));
    drawrect();
}

void TForm1::Panel1OnMouseUp(TObject *, TMouseButton Button, TShiftState, int32_t, int32_t)
{
    // The drag ends: the view is repainted whole, the object where it was dragged.
    if (fLockObject() && Button == mbLeft) {
        TDocumentChange c;
        c.RepaintAll = true;
        ShowChange(std::move(c));
    }
}
