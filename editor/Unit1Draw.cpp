// Drawing the three views on the design panel, or on any canvas through a converter: the
// printer's while Printing is set.
#include "editor/Unit1.h"

#include "editor/ViewGeometry.h"
#include "objects/Unit10.h"
#include "platform/Printers.h"
#include "platform/SysUtils.h"

namespace {

// An insert's outline r as printed: 10 panel pixels left of its mapped place, its top 10
// and its bottom bottomUp pixels higher, converted to printer pixels; the canvas is clipped
// to the unmoved outline grown by 10 on every side.
TRect PrintedInsert(TCanvas &c, const TPrinterConvert &pc, const TRect &r, int32_t bottomUp)
{
    c.SetClipRect(pc.ConvRect(TRect{r.Left - 10, r.Bottom - 10, r.Right + 10, r.Top + 10}));
    return pc.ConvRect(TRect{r.Left - 10, r.Bottom + bottomUp, r.Right - 10, r.Top + 10});
}

// Fills an insert's area in its view's colour when the view is filled.
void FillInsert(TCanvas &c, const TViewSettings &s, const TRect &r)
{
    if (!s.Filled)
        return;
    c.Brush.Color = s.FillColor;
    c.Pen.Color = s.FillColor;
    c.Pen.Mode = pmCopy;
    c.Box(r);
}

} // namespace

TCanvas &TForm1::getcanvas()
{
    return Printing ? Printer().Canvas() : Panel1->Canvas();
}

// The converter of the drawing routines without arguments: the print job's while Printing.
static const TPrinterConvert *CurrentConvert()
{
    return Printing ? PrinterConvert : nullptr;
}

void TForm1::Panel1OnPaint(TObject *)
{
    TCanvas &c = getcanvas();
    if (!Printing)
        c.FillRect(TRect{0, 0, Panel1->ClientWidth(), Panel1->ClientHeight()}, clWhite);
    drawview(TabView(), c, CurrentConvert(), Aobjects());
}

void TForm1::drawview(TView view, TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects)
{
    switch (view) {
    case TView::CD:
        drawcd(c, pc, objects);
        break;
    case TView::Front:
        DrawFront(c, pc, objects);
        break;
    case TView::Back:
        DrawBack(c, pc, objects);
        break;
    }
}

void TForm1::drawcd()
{
    drawcd(getcanvas(), CurrentConvert(), Aobjects());
}
void TForm1::DrawFront()
{
    DrawFront(getcanvas(), CurrentConvert(), Aobjects());
}
void TForm1::DrawBack()
{
    DrawBack(getcanvas(), CurrentConvert(), Aobjects());
}
void TForm1::drawobjects()
{
    drawobjects(getcanvas(), CurrentConvert(), Aobjects());
}

void TForm1::drawobjects(TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects)
{
    for (const auto &o : objects)
        o->DrawOn(c, pc);
    if (!pc && fLockObject() && &objects == &Aobjects())
        fLockObject()->DrawFocusFrame();
}

void TForm1::drawcd(TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects)
{
    const TViewSettings &s = Document.Settings(TView::CD);
    c.Pen.Style = psSolid;
    const TViewGeometry g = ViewGeometryOf(*Panel1);
    int32_t x = g.CentreX, y = g.CentreY, r = g.CDRadius, r1 = r;
    if (pc) {
        x = pc->ConvX(x);
        y = pc->ConvY(y);
        r1 = pc->ConvHeight(CDRadius);
        r = pc->ConvWidth(CDRadius);
        c.SetClipRect(TRect{x - r, y - r1, x + r, y + r1});
    }
    const int32_t hr = HoleRadius(r), hr1 = HoleRadius(r1);
    if (s.Filled) {
        c.Pen.Color = s.FillColor;
        c.Pen.Mode = pmCopy;
        c.FillEllipse(x, y, r, r1);
        c.Pen.Color = clWhite;
        c.FillEllipse(x, y, hr, hr1);
    }
    drawobjects(c, pc, objects);
    if (!pc || s.PrintBorder) {
        if (!pc)
            CDRadius = g.CDRadius;
        c.Pen.Mode = pmInvert;
        c.Ellipse(x, y, r, r1);
        c.Ellipse(x, y, hr, hr1);
    }
}

void TForm1::DrawFront(TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects)
{
    const TViewSettings &s = Document.Settings(TView::Front);
    const TViewGeometry g = ViewGeometryOf(*Panel1);
    if (!pc)
        CDfrontSide = g.FrontSide;
    TRect r = g.Outline(TView::Front);
    if (pc)
        r = PrintedInsert(c, *pc, r, 10);
    FillInsert(c, s, r);
    drawobjects(c, pc, objects);
    c.Pen.Style = psSolid;
    c.Pen.Mode = pmInvert;
    if (!pc || s.PrintBorder)
        c.Rectangle(r);
}

void TForm1::DrawBack(TCanvas &c, const TPrinterConvert *pc, const TObjectList &objects)
{
    const TViewSettings &s = Document.Settings(TView::Back);
    const TViewGeometry g = ViewGeometryOf(*Panel1);
    if (!pc) {
        CDbackwidth = g.BackWidth;
        CDbackheight = g.BackHeight;
    } else {
        c.Pen.Width = 4;
    }
    TRect r = g.Outline(TView::Back);
    if (pc)
        r = PrintedInsert(c, *pc, r, 20); // moved like the front square, and 10 pixels less high
    FillInsert(c, s, r);
    drawobjects(c, pc, objects);
    c.Pen.Style = psSolid;
    c.Pen.Mode = pmInvert;
    if (!pc || s.PrintBorder) {
        c.Rectangle(r);
        const int32_t fw = Round((r.Right - r.Left) / (InsertBackWidth / InsertBackFlapWidth));
        c.MoveTo(r.Left + fw, r.Top - 1);
        c.LineTo(r.Left + fw, r.Bottom + 1);
        c.MoveTo(r.Right - fw, r.Top - 1);
        c.LineTo(r.Right - fw, r.Bottom + 1);
    }
}

void TForm1::TabSet1OnChange(TObject *, int NewTab, bool &)
{
    if (NewTab < 0 || NewTab > 2)
        return;
    // Another view: the panel shows it whole.
    TDocumentChange c = Document.setobjects(kViews[size_t(NewTab)]);
    c.RepaintAll = true;
    ShowChange(std::move(c));
    MenuItem2->SetEnabled(NewTab == 0);
    MenuItem4->SetEnabled(NewTab == 0);
    MenuItem36->SetEnabled(NewTab == 1);
    MenuItem37->SetEnabled(NewTab == 2);
}
