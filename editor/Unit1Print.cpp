// Printing the CD label at a label slot, or the front and back inserts on one page.
#include "editor/Unit1.h"

#include <algorithm>
#include <cmath>

#include "objects/Unit10.h"
#include "platform/Dialogs.h"
#include "platform/Printers.h"
#include "platform/SysUtils.h"

namespace {

const char *const kNoForm = "The printer has no current paper form. Nothing was printed.";
const char *const kNoScale = "A label diameter, an insert width or height, or the printer's resolution is 0. "
                             "Nothing was printed.";

// A scale that converts lengths to something: finite and not 0.
bool Usable(double scale)
{
    return std::isfinite(scale) && scale != 0;
}

} // namespace

void TForm1::Button2OnClick(TObject *Sender)
{
    if (!PrinterSetupDialog1->Execute() || !PrintDialog1->Execute())
        return;
    TPrinter &printer = Printer();
    const THcInfo form = printer.CurrentForm();
    if (form.cx <= 0 || form.cy <= 0) {
        ShowMessage(kNoForm);
        return;
    }
    // The view outline sizes, as a screen paint of each view stores them.
    const int32_t W = Panel1->ClientWidth(), H = Panel1->ClientHeight();
    CDRadius = std::min(W / 2, H / 2) - 5;
    CDfrontSide = 2 * ((std::min(W, H) - 20) / 2);
    const int32_t bs = (W - 20) / 2;
    CDbackwidth = 2 * bs;
    CDbackheight = 2 * Round(bs / (InsertBackWidth / InsertBackHeight));

    TPrinterConvert pc;
    pc.PelsPerMmX = 0.001 * printer.ResolutionX();
    pc.PelsPerMmY = 0.001 * printer.ResolutionY();
    const bool label = Sender == MenuItem33;
    const int n = PrintLabelNumber;
    // Panel pixels per printer pixel of each printed view, checked before anything starts.
    double sx, sy, backX = 1, backY = 1;
    if (label) {
        sx = (2.0 * CDRadius / Diameter[n]) / pc.PelsPerMmX;
        sy = (2.0 * CDRadius / Diameter[n]) / pc.PelsPerMmY;
    } else {
        sx = (CDfrontSide / InsertFrontWidth) / pc.PelsPerMmX;
        sy = (CDfrontSide / InsertFrontHeight) / pc.PelsPerMmY;
        backX = (CDbackwidth / InsertBackWidth) / pc.PelsPerMmX;
        backY = (CDbackheight / InsertBackHeight) / pc.PelsPerMmY;
    }
    if (!Usable(sx) || !Usable(sy) || !Usable(backX) || !Usable(backY)) {
        ShowMessage(kNoScale);
        return;
    }
    // Printer y of a top edge topMm below the top of the printable area.
    auto topAt = [&](double topMm) {
        return Round(pc.PelsPerMmY * form.yTopClip) - Round((topMm + form.yBottomClip) * pc.PelsPerMmY);
    };
    auto leftAt = [&](double leftMm) { return Round((leftMm - form.xLeftClip) * pc.PelsPerMmX); };
    pc.ScaleX = sx;
    pc.ScaleY = sy;
    if (label) {
        pc.OriginX = W / 2 - CDRadius;
        pc.OriginY = H / 2 - CDRadius;
        pc.OffsetY = topAt(TopMargen[n]) - 2 * pc.ConvHeight(CDRadius);
        pc.OffsetX = leftAt(LeftMargen[n]);
    } else {
        pc.OriginX = W / 2 - CDfrontSide / 2;
        pc.OriginY = H / 2 - CDfrontSide / 2;
        pc.OffsetY = topAt(InsertFrontTop) - pc.ConvHeight(CDfrontSide);
        pc.OffsetX = leftAt(InsertFrontLeft);
    }

    // The views are drawn from the document's lists on the printer's canvas: the current
    // list and the Objects menu stay as they are until the run ends, which makes the list
    // it found current again (clearing the selection), as every run does.
    TObjectList *const remembered = Aobjects;
    // Whatever happens on the way, the run ends with the remembered view current, the
    // document ended and nothing left in printing state.
    auto finish = [&] {
        setobjects(remembered);
        try {
            printer.EndDoc();
        } catch (...) {
            Printing = false;
            PrinterConvert = nullptr;
            throw;
        }
        Printing = false;
        PrinterConvert = nullptr;
    };
    PrinterConvert = &pc;
    Printing = true;
    try {
        printer.BeginDoc();
        TCanvas &c = printer.Canvas();
        if (label) {
            drawview(0, c, &pc, Document.ObjectArray[0]);
        } else {
            drawview(1, c, &pc, Document.ObjectArray[1]);
            pc.ScaleX = backX;
            pc.ScaleY = backY;
            pc.OriginX = W / 2 - CDbackwidth / 2;
            pc.OriginY = H / 2 - CDbackheight / 2;
            pc.OffsetY = topAt(InsertBackTop) - pc.ConvHeight(CDbackheight);
            pc.OffsetX = leftAt(InsertBackLeft);
            drawview(2, c, &pc, Document.ObjectArray[2]);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
