// Printing the CD label at a label slot, or the front and back inserts on one page.
#include "editor/Unit1.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "editor/ViewGeometry.h"
#include "objects/Unit10.h"
#include "platform/Dialogs.h"
#include "platform/Printers.h"
#include "platform/SysUtils.h"

namespace {

const char *const kNoForm = "The printer has no current paper form. Nothing was printed.";
const char *const kNoScale = "A label diameter, an insert width or height, or the printer's resolution is 0. "
                             "Nothing was printed.";

// Where a view goes on paper, in millimetres: its left edge from the form's left edge, its
// top edge below the top of the printable area, its width and height.
struct TPaperBox {
    double Left, Top, Width, Height;
};

// A view of the run and the converter that maps its outline onto its paper box.
struct TPrintedView {
    int View;
    TPrinterConvert Convert;
};

// The paper of a run: the printer's pixels per millimetre and the printable area.
class TPaper {
public:
    TPaper(const TPrinter &printer, const THcInfo &form) : form_(form)
    {
        base_.PelsPerMmX = 0.001 * printer.ResolutionX();
        base_.PelsPerMmY = 0.001 * printer.ResolutionY();
    }

    // The converter that maps the outline box (panel pixels) onto the paper box. The box's
    // printed height, from its top edge down to its lower edge, is its height converted;
    // a disc's is twice its radius converted.
    TPrinterConvert Map(const TRect &box, const TPaperBox &paper, bool disc) const
    {
        TPrinterConvert pc = base_;
        const int32_t width = box.Right - box.Left, height = box.Top - box.Bottom;
        pc.ScaleX = (double(width) / paper.Width) / pc.PelsPerMmX;
        pc.ScaleY = (double(height) / paper.Height) / pc.PelsPerMmY;
        pc.OriginX = box.Left;
        pc.OriginY = box.Bottom;
        const int32_t printedHeight = disc ? 2 * pc.ConvHeight(height / 2) : pc.ConvHeight(height);
        pc.OffsetY = Round(pc.PelsPerMmY * form_.yTopClip) -
            Round((paper.Top + form_.yBottomClip) * pc.PelsPerMmY) - printedHeight;
        pc.OffsetX = Round((paper.Left - form_.xLeftClip) * pc.PelsPerMmX);
        return pc;
    }

private:
    TPrinterConvert base_;
    THcInfo form_;
};

// A scale that converts lengths to something: finite and not 0.
bool Usable(double scale)
{
    return std::isfinite(scale) && scale != 0;
}

} // namespace

void TForm1::Button2OnClick(TObject *Sender)
{
    // Ask for the printer, and its paper form.
    if (!PrinterSetupDialog1->Execute() || !PrintDialog1->Execute())
        return;
    TPrinter &printer = Printer();
    const THcInfo form = printer.CurrentForm();
    if (form.cx <= 0 || form.cy <= 0) {
        ShowMessage(kNoForm);
        return;
    }

    // Compute the placement: the view outline sizes as a screen paint of each view stores
    // them, and for each printed view the converter that maps its outline onto the paper.
    const TViewGeometry g = ViewGeometryOf(*Panel1);
    CDRadius = g.CDRadius;
    CDfrontSide = g.FrontSide;
    CDbackwidth = g.BackWidth;
    CDbackheight = g.BackHeight;
    const TPaper paper(printer, form);
    std::vector<TPrintedView> views;
    if (Sender == MenuItem33) {
        const int n = PrintLabelNumber;
        views.push_back(
            {0, paper.Map(g.Outline(0), {LeftMargen[n], TopMargen[n], Diameter[n], Diameter[n]}, true)});
    } else {
        views.push_back(
            {1,
             paper.Map(g.Outline(1), {InsertFrontLeft, InsertFrontTop, InsertFrontWidth, InsertFrontHeight},
                       false)});
        views.push_back(
            {2,
             paper.Map(g.Outline(2), {InsertBackLeft, InsertBackTop, InsertBackWidth, InsertBackHeight},
                       false)});
    }
    if (!std::all_of(views.begin(), views.end(), [](const TPrintedView &v) {
            return Usable(v.Convert.ScaleX) && Usable(v.Convert.ScaleY);
        })) {
        ShowMessage(kNoScale);
        return;
    }

    // Draw the views, from the document's lists on the printer's canvas: the current list
    // and the Objects menu stay as they are until the run finishes. Both inserts go on one
    // page.
    TObjectList *const remembered = Aobjects;
    Printing = true;
    std::exception_ptr failure;
    try {
        printer.BeginDoc();
        for (TPrintedView &v : views) {
            PrinterConvert = &v.Convert;
            drawview(v.View, printer.Canvas(), &v.Convert, Document.ObjectArray[size_t(v.View)]);
        }
    } catch (...) {
        failure = std::current_exception();
    }

    // Finish, whatever happened on the way: the list that was current is current again
    // (clearing the selection, as every run does), the document ended and nothing left in
    // printing state. A failure is reported once the run has finished.
    setobjects(remembered);
    printer.EndDoc();
    Printing = false;
    PrinterConvert = nullptr;
    if (failure)
        std::rethrow_exception(failure);
}
