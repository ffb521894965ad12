/*
 * Lays out toolbar areas docked to the edges of a form. Each area has a thickness (Size) and a
 * 1-pixel bevel, and may have a size border that is dragged to change that thickness. On a form,
 * the areas on one edge are ranked by order_, and any change to size, edge or order makes the form
 * rearrange all areas together. LayoutToolbars cuts each area from the form's rectangle, outermost
 * first, and reports what is left as the client area. The placing_ flag separates that layout's
 * own placement from outside SetBounds calls. ScreenWindowFrame measures the window frame from a
 * visible top-level window.
 */
#include "platform/Toolbars.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include "platform/Forms.h"
#include "platform/QtBridge.h"

namespace {

// Also the smallest Size a drag can produce, so the border never shrinks out of reach.
constexpr int kSizeBorder = 4; // thickness of a size border, pixels

// The area's window: its colour, and its bevel when it has one.
class ToolbarWidget : public QWidget {
public:
    // With no toolbar set, the paint uses the dialog colour and draws no bevel.
    TToolbar *toolbar = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QtColor(toolbar ? toolbar->Color() : clDlgWindow));
        if (!toolbar || toolbar->BevelStyle() == tbNone)
            return;
        const bool raised = toolbar->BevelStyle() == tbRaised;
        const QColor light(Qt::white), dark(0x80, 0x80, 0x80);
        // QRect's right and bottom are the last pixel inside the rectangle, so it is shrunk by one
        // to draw the lines on the widget's own edge.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        // Raised means light on the top and left edges and dark on the bottom and right. A lowered
        // bevel swaps the two.
        p.setPen(raised ? light : dark);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(raised ? dark : light);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
};

// A grip line across the size border.
class SizeBorderWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xB0, 0xB0, 0xB0));
        p.setPen(Qt::white);
        // A strip wider than it is tall gets a horizontal line at y=1, and any other strip gets a
        // vertical line at x=1.
        if (width() > height())
            p.drawLine(0, 1, width() - 1, 1);
        else
            p.drawLine(1, 0, 1, height() - 1);
    }
};

} // namespace

// The size border of a sizeable area: dragging it changes the area's thickness.
class TToolbarSizeBorder : public TControl {
public:
    explicit TToolbarSizeBorder(TToolbar *area) : TControl(new SizeBorderWidget), area_(area)
    {
        ComponentState |= csDetail;
        SetTabStop(false);
        SetParent(area);
        // It lies beside the area's client part, placed by the area itself.
        Widget()->setParent(area->Widget());
        Widget()->show();
        SetCursor(IsHorizontalEdge(area->Alignment()) ? crSizeNS : crSizeWE);
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override
    {
        TControl::MouseDown(Button, Shift, X, Y);
        if (Button != mbLeft)
            return;
        dragging_ = true;
        // The press point and the size at that moment are kept in screen coordinates, so the
        // border moving during the resize does not change the measured distance.
        start_ = ClientToScreen({X, Y});
        startSize_ = area_->Size();
        SetMouseCapture(true);
    }
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override
    {
        TControl::MouseMove(Shift, X, Y);
        if (!dragging_)
            return;
        const TPoint p = ClientToScreen({X, Y});
        int32_t d = 0;
        // d is how far the pointer has moved along the area's thickness since the press. On a left
        // area, a press at screen X 100 moved to 130 with startSize 40 gives 70.
        switch (area_->Alignment()) {
        case tbLeft:
            d = p.X - start_.X;
            break;
        case tbRight:
            d = start_.X - p.X;
            break;
        case tbTop:
            d = start_.Y - p.Y;
            break;
        case tbBottom:
            d = p.Y - start_.Y;
            break;
        }
        area_->SetSize(std::max(startSize_ + d, kSizeBorder));
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override
    {
        TControl::MouseUp(Button, Shift, X, Y);
        // Only a left-button release ends a drag and releases the mouse capture.
        if (dragging_ && Button == mbLeft) {
            dragging_ = false;
            SetMouseCapture(false);
        }
    }

private:
    TToolbar *area_;
    bool dragging_ = false;
    TPoint start_;
    int32_t startSize_ = 0;
};

TToolbar::TToolbar(TWinControl *AParent) : TWinControl(new ToolbarWidget)
{
    // The back pointer lets the paint read this area's colour and bevel.
    static_cast<ToolbarWidget *>(Widget())->toolbar = this;
    // The area's controls live in client_, which ArrangeControls places inside the bevel and the
    // size border.
    client_ = new QWidget(Widget());
    client_->show();
    SetTabStop(false);
    if (AParent)
        SetParent(AParent);
}

TToolbar::~TToolbar()
{
    // Out of its form first, so that the form's client area takes the room back.
    if (Parent())
        SetParent(nullptr);
}

// Null when the parent is not a form. The area then arranges only its own contents.
TForm *TToolbar::OnForm() const
{
    return dynamic_cast<TForm *>(Parent());
}

void TToolbar::EdgesChanged()
{
    if (TForm *form = OnForm())
        form->ArrangeToolbars();
    else
        ArrangeControls();
}

void TToolbar::SetAlignment(TToolbarAlign a)
{
    if (a == alignment_)
        return;
    alignment_ = a;
    if (sizeBorder_)
        sizeBorder_->SetCursor(IsHorizontalEdge(a) ? crSizeNS : crSizeWE);
    if (TForm *form = OnForm()) {
        // It joins the new edge as its innermost area.
        int last = -1;
        for (int i = 0; i < form->ControlCount(); ++i)
            if (auto *t = dynamic_cast<TToolbar *>(form->Controls(i)); t && t != this && t->alignment_ == a)
                last = std::max(last, t->order_);
        order_ = last + 1;
    }
    EdgesChanged();
}

void TToolbar::SetBevelStyle(TToolbarBevel b)
{
    // There is no equality check, so every call lays the contents out again and repaints.
    bevel_ = b;
    ArrangeControls();
    Widget()->update();
}

void TToolbar::SetSizeable(bool v)
{
    if (v == Sizeable())
        return;
    if (v)
        sizeBorder_ = Make<TToolbarSizeBorder>(this);
    else {
        TToolbarSizeBorder *b = sizeBorder_;
        // The member is cleared before the border is destroyed, so the ArrangeControls below lays
        // out the client without it.
        sizeBorder_ = nullptr;
        RemoveComponent(b).reset();
    }
    ArrangeControls();
}

void TToolbar::SetSize(int32_t v)
{
    // A negative size becomes 0, and an unchanged size does nothing.
    v = std::max(v, 0);
    if (v == size_)
        return;
    size_ = v;
    EdgesChanged();
}

int TToolbar::Order() const
{
    const TForm *form = OnForm();
    if (!form)
        return order_;
    // The rank counts the other areas on the same edge with a smaller order_. With orders 0, 5 and
    // 9, the area at 9 reports 2.
    int n = 0;
    for (int i = 0; i < form->ControlCount(); ++i)
        if (auto *t = dynamic_cast<TToolbar *>(form->Controls(i));
            t && t != this && t->alignment_ == alignment_ && t->order_ < order_)
            ++n;
    return n;
}

void TToolbar::SetOrder(int v)
{
    TForm *form = OnForm();
    if (!form) {
        order_ = v;
        return;
    }
    // The other areas on the edge are sorted stably by order_. This area is inserted at v clamped
    // to 0..count, then all are numbered 0..n-1. On an edge of 3 others, v=-3 puts this area first
    // and v=99 puts it last.
    std::vector<TToolbar *> edge;
    for (int i = 0; i < form->ControlCount(); ++i)
        if (auto *t = dynamic_cast<TToolbar *>(form->Controls(i));
            t && t != this && t->alignment_ == alignment_)
            edge.push_back(t);
    std::stable_sort(edge.begin(), edge.end(),
                     [](TToolbar *a, TToolbar *b) { return a->order_ < b->order_; });
    edge.insert(edge.begin() + std::clamp(v, 0, int(edge.size())), this);
    for (size_t i = 0; i < edge.size(); ++i)
        edge[i]->order_ = int(i);
    form->ArrangeToolbars();
}

void TToolbar::SetParent(TWinControl *AParent)
{
    TForm *old = OnForm();
    auto *form = dynamic_cast<TForm *>(AParent);
    // Joining a new form appends the area as the innermost on its edge. The form != old test keeps
    // this area out of its own count, because it is not yet among the form's controls.
    if (form && form != old) {
        int last = -1;
        for (int i = 0; i < form->ControlCount(); ++i)
            if (auto *t = dynamic_cast<TToolbar *>(form->Controls(i)); t && t->alignment_ == alignment_)
                last = std::max(last, t->order_);
        order_ = last + 1;
    }
    TControl::SetParent(AParent);
    if (form) {
        // The area lies in the form's window beside the client area, not in it.
        Widget()->setParent(form->Widget());
        // Qt hides a widget when it is reparented, so its visibility is set again from Visible().
        Widget()->setVisible(Visible());
    }
    // The old form gets its room back first, then the new form makes room for the area.
    if (old && old != form)
        old->ArrangeToolbars();
    if (form)
        form->ArrangeToolbars();
}

void TToolbar::SetBounds(int32_t ALeft, int32_t ABottom, int32_t AWidth, int32_t AHeight)
{
    // Outside a layout, a request to move or resize an area on a form is not applied. The form's
    // layout is run again, because edge, order and Size decide the place.
    if (TForm *form = OnForm(); form && !placing_) {
        form->ArrangeToolbars();
        return;
    }
    TControl::SetBounds(ALeft, ABottom, AWidth, AHeight);
}

void TToolbar::PlaceOnForm(int x, int y, int w, int h, int32_t ALeft, int32_t ABottom)
{
    // While placing_ is set, SetBounds calls made during this placement go straight to TControl.
    // ALeft and ABottom are the logical offsets, and x, y, w and h are pixels in the form's
    // widget.
    placing_ = true;
    TControl::SetBounds(ALeft, ABottom, w, h);
    Widget()->setGeometry(x, y, w, h);
    placing_ = false;
}

int32_t TToolbar::ClientWidth() const
{
    // These are client_'s sizes, so the bevel and the size border are already taken off.
    return client_->width();
}

int32_t TToolbar::ClientHeight() const
{
    return client_->height();
}

QWidget *TToolbar::ClientWidget() const
{
    return client_;
}

void TToolbar::ArrangeControls()
{
    // Does nothing until client_ exists.
    if (!client_)
        return;
    const int b = bevel_ == tbNone ? 0 : 1;
    QRect inner = Widget()->rect().adjusted(b, b, -b, -b);
    if (sizeBorder_) {
        const int s =
            std::min(kSizeBorder, std::max(0, IsHorizontalEdge(alignment_) ? inner.height() : inner.width()));
        QRect g;
        switch (alignment_) {
        case tbLeft:
            // For a 40-pixel left area with a bevel, inner spans x 1..38, the border takes 35..38
            // and the client keeps 1..34.
            g = QRect(inner.right() + 1 - s, inner.top(), s, inner.height());
            inner.setRight(inner.right() - s);
            break;
        case tbRight:
            g = QRect(inner.left(), inner.top(), s, inner.height());
            inner.setLeft(inner.left() + s);
            break;
        case tbTop:
            g = QRect(inner.left(), inner.bottom() + 1 - s, inner.width(), s);
            inner.setBottom(inner.bottom() - s);
            break;
        case tbBottom:
            g = QRect(inner.left(), inner.top(), inner.width(), s);
            inner.setTop(inner.top() + s);
            break;
        }
        sizeBorder_->Widget()->setGeometry(g);
    }
    client_->setGeometry(inner);
    // With the client placed, the controls inside it are arranged next.
    TWinControl::ArrangeControls();
}

void LayoutToolbars(TWinControl &form, int x, int y, int w, int h, int &cx, int &cy, int &cw, int &ch)
{
    std::vector<TToolbar *> areas;
    // Only visible areas whose widget sits directly in the form's widget take part.
    for (int i = 0; i < form.ControlCount(); ++i)
        if (auto *t = dynamic_cast<TToolbar *>(form.Controls(i));
            t && t->Visible() && t->Widget()->parentWidget() == form.Widget())
            areas.push_back(t);
    // Top and bottom first, so that they run the whole width; each edge from outside in.
    auto rank = [](TToolbarAlign a) { return a == tbTop ? 0 : a == tbBottom ? 1 : a == tbLeft ? 2 : 3; };
    std::stable_sort(areas.begin(), areas.end(), [&](TToolbar *a, TToolbar *b) {
        return rank(a->Alignment()) != rank(b->Alignment()) ? rank(a->Alignment()) < rank(b->Alignment()) :
                                                              a->SortKey() < b->SortKey();
    });
    QRect area(x, y, std::max(w, 0), std::max(h, 0));
    std::vector<QRect> places;
    for (TToolbar *t : areas) {
        // Each area takes its Size, cut down to whatever thickness is still left, so areas later
        // in the order may get 0.
        const int s = std::min(t->Size(), IsHorizontalEdge(t->Alignment()) ? area.height() : area.width());
        QRect g;
        switch (t->Alignment()) {
        case tbTop:
            g = QRect(area.left(), area.top(), area.width(), s);
            area.setTop(area.top() + s);
            break;
        case tbBottom:
            g = QRect(area.left(), area.bottom() + 1 - s, area.width(), s);
            area.setBottom(area.bottom() - s);
            break;
        case tbLeft:
            g = QRect(area.left(), area.top(), s, area.height());
            area.setLeft(area.left() + s);
            break;
        case tbRight:
            g = QRect(area.right() + 1 - s, area.top(), s, area.height());
            area.setRight(area.right() - s);
            break;
        }
        places.push_back(g);
    }
    // Placement waits until every cut is made, because the offsets are measured from the final
    // client rectangle. On 300x200 with a top area of 30 and a left area of 50, the client is
    // 50,30 at 250x170. The top area gets ALeft 0 and ABottom 199-29=170, and the left area gets
    // ALeft -50 and ABottom 0.
    for (size_t i = 0; i < areas.size(); ++i) {
        const QRect &g = places[i];
        areas[i]->PlaceOnForm(g.x(), g.y(), g.width(), g.height(), g.x() - area.x(),
                              area.bottom() - g.bottom());
    }
    cx = area.x();
    cy = area.y();
    cw = area.width();
    ch = area.height();
}

TWindowFrame ScreenWindowFrame()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Hidden windows and windows that let the mouse through are skipped, as are those whose
        // frame equals their geometry, since they show no decoration to measure.
        if (!w->isVisible() || w->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QRect f = w->frameGeometry(), g = w->geometry();
        if (f == g)
            continue;
        TWindowFrame m;
        m.BorderX = g.left() - f.left();
        // BorderX is the left frame thickness and BorderY the bottom one. The title height is the
        // top frame minus BorderY, never below 0: a top frame of 30 over a bottom border of 4
        // gives 26.
        m.BorderY = f.bottom() - g.bottom();
        m.TitleHeight = std::max(0, g.top() - f.top() - m.BorderY);
        return m;
    }
    // With no window to measure, a default frame is returned.
    return {};
}
