// Toolbar areas: controls aligned to an edge of a form, outside its client area. The
// areas on the form's edges shrink the client area that the form's other controls share;
// on each edge they stand side by side in their Order, the first nearest the edge. Top
// and bottom areas run the whole width of the form, left and right areas between them.
#pragma once

#include <cstdint>

#include "platform/Controls.h"

class QWidget;
class TToolbarSizeBorder;

// The edge of a form a toolbar area is aligned to.
enum TToolbarAlign : int32_t { tbLeft = 0, tbRight = 1, tbTop = 2, tbBottom = 3 };

// A set of edges: edge n is bit n.
using TToolbarAligns = uint32_t;
constexpr TToolbarAligns tbAllEdges = 15;
constexpr TToolbarAligns EdgeBit(TToolbarAlign a)
{
    return TToolbarAligns(1) << a;
}
constexpr bool HasEdge(TToolbarAligns set, TToolbarAlign a)
{
    return (set & EdgeBit(a)) != 0;
}
constexpr bool IsHorizontalEdge(TToolbarAlign a)
{
    return a == tbTop || a == tbBottom;
}

// The border drawn round an area.
enum TToolbarBevel : int32_t { tbRaised = 0, tbLowered = 1, tbNone = 2 };

class TToolbar : public TWinControl {
public:
    explicit TToolbar(TWinControl *AParent = nullptr);
    ~TToolbar() override;

    TToolbarAlign Alignment() const { return alignment_; }
    void SetAlignment(TToolbarAlign a);
    TToolbarBevel BevelStyle() const { return bevel_; }
    void SetBevelStyle(TToolbarBevel b);
    // A sizeable area carries a size border on its inner side: a child control marked
    // csDetail that the user drags to change the area's thickness.
    bool Sizeable() const { return sizeBorder_ != nullptr; }
    void SetSizeable(bool v);
    // The thickness: the width of an area on the left or right edge, the height of one on
    // the top or bottom edge.
    int32_t Size() const { return size_; }
    void SetSize(int32_t v);
    // The place among the areas on the same edge of the form, 0 nearest the edge. Setting
    // it moves the others along.
    int Order() const;
    void SetOrder(int v);

    // On a form the area goes to the form's edge; elsewhere it is an ordinary control.
    void SetParent(TWinControl *AParent) override;
    // On a form the form places the area; its bounds follow from the edge and Size.
    void SetBounds(int32_t ALeft, int32_t ABottom, int32_t AWidth, int32_t AHeight) override;
    int32_t ClientWidth() const override;
    int32_t ClientHeight() const override;
    // Places the size border, then the children in what remains.
    void ArrangeControls() override;
    QWidget *ClientWidget() const override;

    // For the form that lays its areas out: places the area at g, in the form window's
    // pixels, with Left and Bottom measured from the client area's lower left corner.
    void PlaceOnForm(int x, int y, int w, int h, int32_t ALeft, int32_t ABottom);
    int SortKey() const { return order_; }

private:
    friend class TToolbarSizeBorder;
    TToolbarAlign alignment_ = tbTop;
    TToolbarBevel bevel_ = tbRaised;
    int32_t size_ = 30;
    int order_ = 0;
    bool placing_ = false;
    QWidget *client_ = nullptr;
    TToolbarSizeBorder *sizeBorder_ = nullptr;
    TForm *OnForm() const;
    void EdgesChanged();
};

// The areas of a form's edges, in the order they are laid out, and the client rectangle
// left over, in the form window's pixels (x right, y down). For the form's layout.
void LayoutToolbars(TWinControl &form, int x, int y, int w, int h, int &cx, int &cy, int &cw, int &ch);

// The frame the window system draws round a top-level window: the width of its left and
// right border, the height of its lower border and the height of the title bar, in
// pixels, as measured on a shown window that has one; all 0 where no frame is drawn.
struct TWindowFrame {
    int32_t BorderX = 0;
    int32_t BorderY = 0;
    int32_t TitleHeight = 0;
};
TWindowFrame ScreenWindowFrame();
