// The printer: a circle of 58.5 mm radius printed to a PDF file at two resolutions
// measures 58.5 mm on paper, and the canvas origin lies at the lower left of the printable
// area that the current form reports in millimetres.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

#include "platform/Printers.h"
#include "tests/PdfPage.h"

namespace {

constexpr int kRenderDpi = 200;

double PxToMm(double px)
{
    return px * 25.4 / kRenderDpi;
}

bool Dark(const QImage &img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}

TEST(Printer, CircleOf58AndAHalfMillimetresMeasuresSoOnPaperAtAnyResolution)
{
    if (!HavePdfRenderer())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    TPrinter &printer = Printer();
    printer.Device().setPageSize(QPageSize(QPageSize::A4));
    printer.Device().setPageMargins(QMarginsF(12.3, 15.6, 10, 8.2), QPageLayout::Millimeter);

    for (int dpi : {300, 720}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        const std::string pdf = PdfPathIn(testing::TempDir(), "printer_" + std::to_string(dpi));
        printer.SetResolution(dpi);
        printer.SetOutputFileName(pdf);
        EXPECT_EQ(printer.ResolutionX(), Round(dpi / 0.0254));
        EXPECT_EQ(printer.ResolutionY(), printer.ResolutionX());

        const THcInfo form = printer.CurrentForm();
        EXPECT_EQ(form.cx, 210);
        EXPECT_EQ(form.cy, 297);
        EXPECT_EQ(form.xLeftClip, 13); // widened to whole millimetres
        EXPECT_EQ(form.yBottomClip, 9);
        EXPECT_EQ(form.yTopClip, 297 - 16);
        EXPECT_EQ(form.xRightClip, 200);

        const double perMm = dpi / 25.4;
        printer.BeginDoc();
        ASSERT_TRUE(printer.Printing());
        TCanvas &c = printer.Canvas();
        EXPECT_NEAR(c.Height(), (form.yTopClip - form.yBottomClip) * perMm, 1);
        c.Pen.Color = clBlack;
        c.FillEllipse(Round(80 * perMm), Round(120 * perMm), Round(58.5 * perMm), Round(58.5 * perMm));
        c.Box(TRect{0, 0, Round(5 * perMm) - 1, Round(5 * perMm) - 1}); // 5 mm square at the origin
        c.Pen.Mode = pmInvert;                                          // inverting on paper draws black
        c.Rectangle(TRect{Round(150 * perMm), Round(10 * perMm), Round(160 * perMm), Round(20 * perMm)});
        printer.EndDoc();
        EXPECT_FALSE(printer.Printing());

        const QImage page = RenderPdfPage(pdf, kRenderDpi);
        ASSERT_FALSE(page.isNull());
        EXPECT_NEAR(PxToMm(page.width()), 210, 0.5);
        const int h = page.height();
        auto rowOf = [&](double mmFromBottom) { return h - 1 - int(mmFromBottom * kRenderDpi / 25.4); };
        auto colOf = [&](double mmFromLeft) { return int(mmFromLeft * kRenderDpi / 25.4); };

        // Across the disc's centre, horizontally and vertically.
        const int cy = rowOf(form.yBottomClip + 120), cx = colOf(form.xLeftClip + 80);
        int left = cx, right = cx, top = cy, bottom = cy;
        while (left > 0 && Dark(page, left - 1, cy))
            --left;
        while (right < page.width() - 1 && Dark(page, right + 1, cy))
            ++right;
        while (top > 0 && Dark(page, cx, top - 1))
            --top;
        while (bottom < h - 1 && Dark(page, cx, bottom + 1))
            ++bottom;
        EXPECT_NEAR(PxToMm(right - left + 1), 117, 0.4);
        EXPECT_NEAR(PxToMm(bottom - top + 1), 117, 0.4);
        EXPECT_NEAR(PxToMm(left), form.xLeftClip + 80 - 58.5, 0.4);

        // The square at the canvas origin sits at the printable area's lower left.
        int sx = 0, sy = h - 1;
        while (sx < page.width() && !Dark(page, sx, rowOf(form.yBottomClip + 2.5)))
            ++sx;
        while (sy > 0 && !Dark(page, colOf(form.xLeftClip + 2.5), sy))
            --sy;
        EXPECT_NEAR(PxToMm(sx), form.xLeftClip, 0.3);
        EXPECT_NEAR(PxToMm(h - 1 - sy), form.yBottomClip, 0.3);
        bool outline = false; // the inverting rectangle's left edge
        for (int x = colOf(form.xLeftClip + 149.5); x <= colOf(form.xLeftClip + 150.5); ++x)
            outline |= Dark(page, x, rowOf(form.yBottomClip + 15));
        EXPECT_TRUE(outline);
        EXPECT_FALSE(Dark(page, colOf(form.xLeftClip + 155), rowOf(form.yBottomClip + 15)));
        std::remove(pdf.c_str());
    }
    printer.SetOutputFileName("");
}

TEST(Printer, CanvasOutsideADocumentMeasuresAndDrawsNothing)
{
    TPrinter &printer = Printer();
    EXPECT_FALSE(printer.Printing());
    printer.Canvas().TextOut(10, 10, "nothing");
    printer.Canvas().Box(TRect{0, 0, 10, 10});
    EXPECT_GT(printer.Canvas().TextWidth("nothing"), 0);
    printer.EndDoc(); // without a document: nothing to end
}

// Closes the next modal dialog with accept or reject once it shows.
void CloseNextDialog(bool accept)
{
    QTimer::singleShot(0, [accept] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return CloseNextDialog(accept);
        accept ? dialog->accept() : dialog->reject();
    });
}

TEST(Printer, DialogsAnswerWhetherTheUserConfirmed)
{
    CloseNextDialog(true);
    EXPECT_TRUE(TPrinterSetupDialog().Execute());
    CloseNextDialog(false);
    EXPECT_FALSE(TPrinterSetupDialog().Execute());
    CloseNextDialog(false);
    EXPECT_FALSE(TPrintDialog().Execute());
}

} // namespace
