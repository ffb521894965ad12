// The three views drawn on the printer through the panel-to-printer converter, measured on
// the printed page.
#include "tests/editor/MainWindowTest.h"
#include "tests/PdfPage.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

#include "platform/Printers.h"

namespace {

constexpr int kDpi = 300, kRenderDpi = 200;

// Bounds of the dark pixels inside a window of the page, in printer pixels of the printable
// area (origin at its lower left).
class PrintViewsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        if (!HavePdfRenderer())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        MainWindowTest::SetUp();
        // One panel pixel is four printer pixels; panel (0, 0) is printer (100, 100).
        pc.ScaleX = pc.ScaleY = 0.25;
        pc.OffsetX = pc.OffsetY = 100;
    }

    // Prints one view of the window on an A4 page and renders the page.
    QImage print(int view)
    {
        TPrinter &printer = Printer();
        printer.Device().setPageSize(QPageSize(QPageSize::A4));
        printer.Device().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printer.SetResolution(kDpi);
        const std::string pdf = PdfPathIn(testing::TempDir(),
                                          std::string("editor_print_") +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        printer.SetOutputFileName(pdf);
        hc = printer.CurrentForm();
        form->setobjects(kViews[size_t(view)]);
        printer.BeginDoc();
        PrinterConvert = &pc;
        Printing = true;
        if (view == 0)
            form->drawcd();
        else if (view == 1)
            form->DrawFront();
        else
            form->DrawBack();
        Printing = false;
        PrinterConvert = nullptr;
        printer.EndDoc();
        printer.SetOutputFileName("");
        QImage page = RenderPdfPage(pdf, kRenderDpi);
        std::remove(pdf.c_str());
        return page;
    }

    // Bounds, in printer pixels, of the pixels darker than limit inside the printer-pixel
    // window [x0, x1] x [y0, y1]; Left > Right when there are none.
    TRect dark(const QImage &page, int limit, int x0, int y0, int x1, int y1) const
    {
        const double perPx = double(kRenderDpi) / kDpi, perMm = kRenderDpi / 25.4;
        const int ox = int(hc.xLeftClip * perMm), oy = int(hc.yBottomClip * perMm);
        TRect b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int px = int(x0 * perPx) + ox; px <= int(x1 * perPx) + ox; ++px)
            for (int py = int(y0 * perPx) + oy; py <= int(y1 * perPx) + oy; ++py)
                if (qGray(page.pixel(px, page.height() - 1 - py)) < limit) {
                    const int x = int((px - ox) / perPx), y = int((py - oy) / perPx);
                    b.Left = std::min(b.Left, x);
                    b.Right = std::max(b.Right, x);
                    b.Bottom = std::min(b.Bottom, y);
                    b.Top = std::max(b.Top, y);
                }
        return b;
    }

    static void near(const TRect &got, const TRect &want)
    {
        const int tol = 3; // printer pixels: the rendering's own rounding and the pen
        EXPECT_NEAR(got.Left, want.Left, tol);
        EXPECT_NEAR(got.Bottom, want.Bottom, tol);
        EXPECT_NEAR(got.Right, want.Right, tol);
        EXPECT_NEAR(got.Top, want.Top, tol);
    }

    TPrinterConvert pc;
    THcInfo hc;
};

TEST_F(PrintViewsTest, OutlinesOnPaper)
{
    make();
    form->CDRadius = 190; // as the print run computes it
    for (const TView v : kViews)
        form->Document.SetViewSettings(v, {false, 0, true});

    // The disc: centre ConvX(235), ConvY(195) = (1040, 880), radius 760.
    near(dark(print(0), 128, 0, 0, 2200, 1900), TRect{280, 120, 1800, 1640});
    // The front square (50, 10, 420, 380) moved 10 left and 10 up: (40, 20, 410, 390).
    near(dark(print(1), 128, 0, 0, 2200, 1900), TRect{260, 180, 1740, 1660});
    // The back rectangle (10, 15, 460, 375) moved 10 left, its top 10 and its bottom 20 up:
    // (0, 35, 450, 385), with the fold lines 72 printer pixels inside its sides.
    const QImage back = print(2);
    near(dark(back, 128, 0, 0, 2200, 1900), TRect{100, 240, 1900, 1640});
    for (int x : {172, 1828}) {
        const TRect fold = dark(back, 128, x - 20, 600, x + 20, 1200);
        EXPECT_NEAR((fold.Left + fold.Right) / 2, x, 3);
    }
}

TEST_F(PrintViewsTest, UnfilledViewWithoutOutlinePrintsNothing)
{
    make();
    form->CDRadius = 190;
    for (int view : {0, 1, 2}) {
        const TRect ink = dark(print(view), 200, 0, 0, 2200, 1900);
        EXPECT_GT(ink.Left, ink.Right) << view;
    }
}

TEST_F(PrintViewsTest, TheLabelIsClippedToTheSquareAroundTheDisc)
{
    make();
    form->CDRadius = 190;
    choose(form->MenuItem10);
    auto *text = static_cast<TTextCtrlObject *>(form->Document.ObjectArray(TView::CD).back().get());
    text->ColoredBackground = true;
    text->BackgroundColor = clBlack;
    text->Display_x = 0;
    text->Display_y = 0;
    text->Display_Width = 100;
    text->Display_height = 100;
    // The box would cover printer (100, 100) to (500, 500); the square starts at (280, 120).
    near(dark(print(0), 128, 0, 0, 700, 700), TRect{280, 120, 500, 500});
}

} // namespace
