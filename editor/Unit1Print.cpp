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
    TView View;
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

    // The view with the converter that maps its outline onto the paper box. The outline's
    // printed height, from its top edge down, is its height converted; the label's is twice
    // its radius converted.
    TPrintedView Place(TView View, const TViewGeometry &g, const TPaperBox &paper) const
    {
        const TRect box = g.Outline(View);
        const int32_t width = box.Right - box.Left, height = box.Top - box.Bottom;
        TPrinterConvert pc = base_;
        pc.ScaleX = Divide(Divide(width, paper.Width), pc.PelsPerMmX);
        pc.ScaleY = Divide(Divide(height, paper.Height), pc.PelsPerMmY);
        pc.OriginX = box.Left;
        pc.OriginY = box.Bottom;
        const int32_t printedHeight =
            View == TView::CD ? 2 * pc.ConvHeight(height / 2) : pc.ConvHeight(height);
        pc.OffsetY = Round(pc.PelsPerMmY * form_.yTopClip) -
            Round((paper.Top + form_.yBottomClip) * pc.PelsPerMmY) - printedHeight;
        pc.OffsetX = Round((paper.Left - form_.xLeftClip) * pc.PelsPerMmX);
        return {View, pc};
    }

private:
    TPrinterConvert base_;
    THcInfo form_;
};

// The views a run prints, each placed: the label at the slot to print, or both inserts.
std::vector<TPrintedView> PrintedViews(bool label, const TViewGeometry &g, const TPaper &paper)
{
    if (label) {
        const int n = PrintLabelNumber;
        return {paper.Place(TView::CD, g, {LeftMargen[n], TopMargen[n], Diameter[n], Diameter[n]})};
    }
    return {
        paper.Place(TView::Front, g, {InsertFrontLeft, InsertFrontTop, InsertFrontWidth, InsertFrontHeight}),
        paper.Place(TView::Back, g, {InsertBackLeft, InsertBackTop, InsertBackWidth, InsertBackHeight})};
}

// Whether the scales of every view convert lengths to something: finite and not 0.
bool Usable(const std::vector<TPrintedView> &views)
{
    auto usable = [](double scale) { return std::isfinite(scale) && scale != 0; };
    return std::all_of(views.begin(), views.end(), [&](const TPrintedView &v) {
        return usable(v.Convert.ScaleX) && usable(v.Convert.ScaleY);
    });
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
    std::vector<TPrintedView> views = PrintedViews(Sender == MenuItem33, g, TPaper(printer, form));
    if (!Usable(views)) {
        ShowMessage(kNoScale);
        return;
    }

    // Draw the views, from the document's lists on the printer's canvas: the current list
    // and the Objects menu stay as they are until the run finishes. Both inserts go on one
    // page.
    const TView remembered = Document.CurrentView();
    Printing = true;
    std::exception_ptr failure;
    try {
        printer.BeginDoc();
        for (TPrintedView &v : views) {
            PrinterConvert = &v.Convert;
            drawview(v.View, printer.Canvas(), &v.Convert, Document.ObjectArray(v.View));
        }
    } catch (...) {
        failure = std::current_exception();
    }

    // Finish, whatever happened on the way: the list that was current is current again
    // (clearing the selection, as every run does), the document ended and nothing left in
    // printing state. A failure is reported once the run has finished; one of ending the
    // document is the one reported.
    setobjects(remembered);
    try {
        printer.EndDoc();
    } catch (...) {
        failure = std::current_exception();
    }
    Printing = false;
    PrinterConvert = nullptr;
    if (failure)
        std::rethrow_exception(failure);
}
