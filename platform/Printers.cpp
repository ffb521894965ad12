/*
 * Keeps one global QPrinter together with a canvas. While no document is open, the canvas is
 * attached without a device, so that it follows the resolution. Between BeginDoc and EndDoc it is
 * attached to the printer. BeginDoc writes the whole-millimetre layout into the printer.
 * CurrentForm computes that same layout without storing it, so the limits it reports match the
 * canvas. Both dialogs edit this same printer.
 */
#include "platform/Printers.h"

#include "platform/Dialogs.h"

#include <cmath>

#include <QApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The printable area of the current form widened to whole millimetres, so that the limits
// the program reads in millimetres are exactly where the canvas lies.
QPageLayout WholeMillimetreLayout(const QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    constexpr double kSlack = 1e-6;
    // Margins only grow and the printable edges land on whole millimetres. A left margin of 4.3
    // becomes 5. On 210 mm paper, a right margin of 4.3 leaves an edge at 205.7, which floors to
    // 205, so the right margin becomes 5. The slack keeps a value such as 5.0000001, caused by
    // unit conversion, at 5 instead of 6.
    const double left = std::ceil(m.left() - kSlack);
    const double bottom = std::ceil(m.bottom() - kSlack);
    const double right = paper.width() - std::floor(paper.width() - m.right() + kSlack);
    const double top = paper.height() - std::floor(paper.height() - m.top() + kSlack);
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(QMarginsF(left, top, right, bottom));
    return layout;
}

} // namespace

struct TPrinter::State {
    QPrinter printer{QPrinter::HighResolution};
    std::unique_ptr<TCanvas> canvas;
    bool printing = false;
    int32_t dpiY = 0; // vertical dots per inch; 0: the same as the horizontal

    int32_t DpiY() const { return dpiY > 0 ? dpiY : printer.resolution(); }
    // Device rows per canvas row.
    double YScale() const { return double(printer.resolution()) / DpiY(); }
    void AttachCanvas(bool toDevice)
    {
        canvas->Attach(toDevice ? &printer : nullptr, printer.resolution(), YScale());
    }
};

TPrinter::TPrinter() : d_(std::make_unique<State>())
{
    d_->canvas.reset(new TCanvas());
    // The canvas stays detached until BeginDoc, but still carries the scale so that it can be
    // measured before printing.
    d_->AttachCanvas(false);
}

TPrinter::~TPrinter()
{
    if (d_->printing)
        d_->canvas->Flush();
}

TCanvas &TPrinter::Canvas()
{
    return *d_->canvas;
}

void TPrinter::BeginDoc()
{
    // A second BeginDoc raises an error instead of restarting the open document.
    if (d_->printing)
        throw EPrinter("Printing in progress");
    d_->printer.setPageLayout(WholeMillimetreLayout(d_->printer));
    TCanvas &c = *d_->canvas;
    c.ResetState();
    d_->AttachCanvas(true);
    // On failure the canvas is detached again and printing stays false, so a later EndDoc does
    // nothing.
    if (!c.BeginPainting()) {
        d_->AttachCanvas(false);
        throw EPrinter("Printer is not ready");
    }
    d_->printing = true;
}

void TPrinter::EndDoc()
{
    if (!d_->printing)
        return;
    // The flag is cleared first, which means EndDoc without an open document is a no-op.
    d_->printing = false;
    d_->canvas->Flush();
    d_->AttachCanvas(false);
}

bool TPrinter::Printing() const
{
    return d_->printing;
}

THcInfo TPrinter::CurrentForm() const
{
    // The rounding is computed here without being written into the printer.
    const QPageLayout layout = WholeMillimetreLayout(d_->printer);
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    THcInfo form;
    form.Name = layout.pageSize().name().toStdString();
    form.cx = Round(paper.width());
    form.cy = Round(paper.height());
    form.xLeftClip = Round(m.left());
    form.yBottomClip = Round(m.bottom());
    // Right and top limits are measured from the left and bottom edges: 210 − 5 = 205.
    form.xRightClip = Round(paper.width() - m.right());
    form.yTopClip = Round(paper.height() - m.top());
    return form;
}

int32_t TPrinter::ResolutionX() const
{
    // Dots per inch are divided by 0.0254 metres per inch, so 600 dpi gives 23622 pels per metre.
    return Round(d_->printer.resolution() / 0.0254);
}

int32_t TPrinter::ResolutionY() const
{
    return Round(d_->DpiY() / 0.0254);
}

void TPrinter::SetResolution(int32_t dpi, int32_t dpiY)
{
    d_->printer.setResolution(dpi);
    d_->dpiY = dpiY;
    // During a document the canvas keeps the scale it got at BeginDoc. The next BeginDoc attaches
    // with the new one.
    if (!d_->printing)
        d_->AttachCanvas(false);
}

void TPrinter::SetOutputFileName(const std::string &fileName)
{
    if (fileName.empty()) {
        d_->printer.setOutputFileName(QString());
        d_->printer.setOutputFormat(QPrinter::NativeFormat);
    } else {
        d_->printer.setOutputFormat(QPrinter::PdfFormat);
        d_->printer.setOutputFileName(QString::fromStdString(fileName));
    }
}

QPrinter &TPrinter::Device()
{
    return d_->printer;
}

TPrinter &Printer()
{
    // Never freed: the print device must not outlive the application object at exit.
    static TPrinter *printer = new TPrinter();
    return *printer;
}

bool TPrinterSetupDialog::Execute(QWidget *parent)
{
    bool confirmed = false;
    // A registered hook can answer in place of the dialog. Its answer is returned without showing
    // anything.
    if (RunDialogHook(this, confirmed))
        return confirmed;
    // Without a parent, the dialog is placed over the active window.
    QPageSetupDialog dialog(&Printer().Device(), parent ? parent : QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool TPrintDialog::Execute(QWidget *parent)
{
    bool confirmed = false;
    if (RunDialogHook(this, confirmed))
        return confirmed;
    QPrintDialog dialog(&Printer().Device(), parent ? parent : QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
