// Objects printed through the panel-to-printer converter, measured on the printed page.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "platform/Classes.h"
#include "platform/Printers.h"
#include "tests/objects/DrawTestUtil.h"
#include "tests/objects/ObjectTestUtil.h"
#include "tests/PdfPage.h"

namespace {

constexpr int kRenderDpi = 200;

// Bounds in millimetres from the page's left and bottom edges of the pixels darker than
// `limit` inside the window [x0, x1] x [y0, y1] (millimetres, same edges).
struct MmBox {
    double left, bottom, right, top;
};
MmBox DarkBounds(const QImage &page, int limit, double x0, double y0, double x1, double y1)
{
    const double perMm = kRenderDpi / 25.4;
    const int h = page.height();
    MmBox b{1e9, 1e9, -1e9, -1e9};
    for (int px = int(x0 * perMm); px <= int(x1 * perMm); ++px)
        for (int py = int(y0 * perMm); py <= int(y1 * perMm); ++py)
            if (qGray(page.pixel(px, h - 1 - py)) < limit) {
                b.left = std::min(b.left, px / perMm);
                b.right = std::max(b.right, (px + 1) / perMm);
                b.bottom = std::min(b.bottom, py / perMm);
                b.top = std::max(b.top, (py + 1) / perMm);
            }
    return b;
}

// A 1 x 1 black bitmap.
const std::string kBlack = "424d 3a000000 0000 0000 36000000"
                           "28000000 01000000 01000000 0100 1800 00000000 04000000"
                           "00000000 00000000 00000000 00000000"
                           "00000000";

TEST(PrintDraw, BoxesLandWhereTheConverterPutsThem)
{
    if (!HavePdfRenderer())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    TPrinter &printer = Printer();
    printer.Device().setPageSize(QPageSize(QPageSize::A4));
    printer.Device().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    printer.SetResolution(300);
    const std::string pdf = testing::TempDir() + "objects_print.pdf";
    printer.SetOutputFileName(pdf);
    const THcInfo form = printer.CurrentForm();

    // One panel pixel is four printer pixels; panel (10, 10) is printer (300, 600).
    TPrinterConvert pc;
    pc.ScaleX = pc.ScaleY = 0.25;
    pc.OriginX = pc.OriginY = 10;
    pc.OffsetX = 300;
    pc.OffsetY = 600;

    auto panel = WhitePanel(10, 10);
    TBitmapCtrlObject img;
    img.Init(panel.get());
    img.Bitmap = BitmapOf(kBlack);
    img.Display_x = 20;
    img.Display_y = 30;
    img.Display_Width = 100;
    img.Display_height = 50;

    TTextCtrlObject text;
    text.Init(panel.get());
    text.ColoredBackground = true;
    text.BackgroundColor = 0x808080;
    text.Display_x = 200;
    text.Display_y = 30;
    text.Display_Width = 40;
    text.Display_height = 60;

    printer.BeginDoc();
    PrinterConvert = &pc;
    Printing = true;
    img.Draw();
    text.Draw();
    Printing = false;
    PrinterConvert = nullptr;
    printer.EndDoc();
    printer.SetOutputFileName("");

    const QImage page = RenderPdfPage(pdf, kRenderDpi);
    std::remove(pdf.c_str());
    ASSERT_FALSE(page.isNull());
    const double mmPerPx = 25.4 / 300;
    auto mmX = [&](int32_t printerX) { return form.xLeftClip + printerX * mmPerPx; };
    auto mmY = [&](int32_t printerY) { return form.yBottomClip + printerY * mmPerPx; };

    // The image: ConvX(20) = 340, ConvY(30) = 680, 400 x 200 printer pixels.
    MmBox b = DarkBounds(page, 64, mmX(200), mmY(500), mmX(900), mmY(1000));
    EXPECT_NEAR(b.left, mmX(340), 0.3);
    EXPECT_NEAR(b.bottom, mmY(680), 0.3);
    EXPECT_NEAR(b.right, mmX(740), 0.3);
    EXPECT_NEAR(b.top, mmY(880), 0.3);
    // The text's background box: ConvRect of (200, 30, 240, 90), both edges included.
    MmBox t = DarkBounds(page, 200, mmX(900), mmY(500), mmX(1400), mmY(1100));
    EXPECT_NEAR(t.left, mmX(1060), 0.3);
    EXPECT_NEAR(t.bottom, mmY(680), 0.3);
    EXPECT_NEAR(t.right, mmX(1220), 0.3);
    EXPECT_NEAR(t.top, mmY(920), 0.3);
}

} // namespace
