// Objects printed through the panel-to-printer converter, measured on the printed page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>

#include "objects/Unit19.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "platform/Classes.h"
#include "platform/Printers.h"
#include "tests/objects/DrawTestUtil.h"
#include "tests/HalvedPictures.h"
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

// One panel pixel is four printer pixels; panel (10, 10) is printer (300, 600). Prints what
// `draw` draws on one A4 page at 300 dots per inch and renders the page.
class PrintDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HavePdfRenderer())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        pc.ScaleX = pc.ScaleY = 0.25;
        pc.OriginX = pc.OriginY = 10;
        pc.OffsetX = 300;
        pc.OffsetY = 600;
    }

    QImage Print(const std::function<void()> &draw)
    {
        TPrinter &printer = Printer();
        printer.Device().setPageSize(QPageSize(QPageSize::A4));
        printer.Device().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printer.SetResolution(300);
        // One file per test: CTest runs the tests side by side.
        const std::string pdf = testing::TempDir() + "objects_print_" +
            testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
        printer.SetOutputFileName(pdf);
        form = printer.CurrentForm();
        printer.BeginDoc();
        PrinterConvert = &pc;
        Printing = true;
        draw();
        Printing = false;
        PrinterConvert = nullptr;
        printer.EndDoc();
        printer.SetOutputFileName("");
        const QImage page = RenderPdfPage(pdf, kRenderDpi);
        std::ifstream in(pdf, std::ios::binary);
        pdfText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove(pdf.c_str());
        return page;
    }

    // Whether the last page printed holds a picture of w x h pixels.
    bool PrintedPicture(int w, int h) const
    {
        return pdfText.find("/Width " + std::to_string(w) + "\n/Height " + std::to_string(h) + "\n") !=
            std::string::npos;
    }

    // The grey level of the page at a printer pixel.
    int GreyAt(const QImage &page, int32_t x, int32_t y) const
    {
        const double perMm = kRenderDpi / 25.4;
        return qGray(page.pixel(int(mmX(x) * perMm), page.height() - 1 - int(mmY(y) * perMm)));
    }

    // Millimetres from the page's left and bottom edges of a printer pixel.
    double mmX(int32_t printerX) const { return form.xLeftClip + printerX * 25.4 / 300; }
    double mmY(int32_t printerY) const { return form.yBottomClip + printerY * 25.4 / 300; }

    TPrinterConvert pc;
    THcInfo form;
    std::string pdfText; // the last page printed, as its file holds it
};

TEST_F(PrintDraw, BoxesLandWhereTheConverterPutsThem)
{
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

    const QImage page = Print([&] {
        img.Draw();
        text.Draw();
    });
    ASSERT_FALSE(page.isNull());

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

// On paper the text and the text area stand a quarter of the printer's text height above
// the converted box corner: the same text written plainly there inks the same rows.
TEST_F(PrintDraw, TextsAreLiftedByAQuarterOfThePrinterTextHeight)
{
    auto panel = WhitePanel(10, 10);
    TTextCtrlObject text;
    text.Init(panel.get());
    text.Font = FontOf("DejaVu Sans", 14);
    text.Text = "HHHH";
    TTextAreaCtrlObject area;
    area.Init(panel.get());
    area.Font = FontOf("DejaVu Sans", 14);
    area.Text = "HHHH";
    for (TCtrlObject *o : {static_cast<TCtrlObject *>(&text), static_cast<TCtrlObject *>(&area)}) {
        o->Display_y = 30;
        o->Display_Width = 150;
        o->Display_height = 60;
    }
    text.Display_x = 20;
    area.Display_x = 200;

    int32_t th = 0;
    const QImage page = Print([&] {
        text.Draw();
        area.Draw();
        // The reference, written plainly at x 1500: ConvY(30) + th div 4.
        TCanvas &c = Printer().Canvas();
        UseFont(c, *text.Font);
        th = c.TextHeight(text.Text);
        c.TextOut(1500, pc.ConvY(30) + th / 4, text.Text);
    });
    ASSERT_FALSE(page.isNull());
    ASSERT_GT(th / 4, 8); // the lift is well over half a millimetre

    const MmBox ref = DarkBounds(page, 128, mmX(1400), mmY(500), mmX(2100), mmY(1100));
    const MmBox t = DarkBounds(page, 128, mmX(300), mmY(500), mmX(1000), mmY(1100));
    const MmBox a = DarkBounds(page, 128, mmX(1000), mmY(500), mmX(1400), mmY(1100));
    ASSERT_LT(ref.left, ref.right);
    EXPECT_NEAR(t.bottom, ref.bottom, 0.2);
    EXPECT_NEAR(t.top, ref.top, 0.2);
    EXPECT_NEAR(a.bottom, ref.bottom, 0.2);
    EXPECT_NEAR(a.top, ref.top, 0.2);
    EXPECT_NEAR(t.left, mmX(pc.ConvX(20)), 0.5);
    EXPECT_NEAR(a.left, mmX(pc.ConvX(200)), 0.5);
}

// The printer is given a picture whole, to scale into its box, where it takes the picture
// whole: Qt holds a colour copy of it, neither side is longer than a JPEG holds (65,500
// pixels), and the box lies within 32,767 printer pixels of the page. Every other picture
// prints the part of its box that lies on the page, picked at the printer's resolution: its
// colours show where the box lies, and the part is never larger than the page, however far
// the box reaches beyond it.
TEST_F(PrintDraw, EveryPicturePrintsItsColoursWhereItsBoxLies)
{
    // Panel boxes, and where the picture's left (black) and right (grey) halves print, in
    // printer pixels: a box of 2080 x 200 printer pixels from (100, 680), and one of
    // 2,000,000 pixels square around the page, whose halves meet at x 660.
    struct Box {
        int32_t x, y, w, h;
        int32_t leftX, rightX, midY, partW, partH;
    };
    const Box onPage{-40, 30, 520, 50, 620, 1660, 780, 2080, 200};
    const Box aroundPage{-249900, -249900, 500000, 500000, 330, 990, 780, 0, 0}; // the part: the page
    struct Case {
        const char *name;
        int32_t w, h;
        THalvedKind kind;
        Box box;
        bool whole;
    } cases[] = {
        {"2 x 65,500, 8-bit", 2, 65500, THalvedKind::EightBit, onPage, true},
        {"2 x 65,500, 8-bit", 2, 65500, THalvedKind::EightBit, aroundPage, false},
        {"2 x 65,501, 8-bit", 2, 65501, THalvedKind::EightBit, onPage, false},
        {"2^26 x 1, one-bit: no colour copy in Qt", 1 << 26, 1, THalvedKind::OneBit, aroundPage, false},
        {"2^26 x 1, 8-bit run-length", 1 << 26, 1, THalvedKind::RunLength8, aroundPage, false},
    };
    auto panel = WhitePanel(10, 10);
    for (const Case &c : cases) {
        const Box &b = c.box;
        SCOPED_TRACE(testing::Message() << c.name << ", box " << b.w << " x " << b.h);
        TBitmapCtrlObject img;
        img.Init(panel.get());
        img.Bitmap = std::make_unique<TBitmap>();
        TMemoryStream file;
        const std::vector<uint8_t> bytes = HalvedBitmap(c.w, c.h, c.kind, 0x000000, kGrey);
        file.WriteBuffer(bytes.data(), int64_t(bytes.size()));
        file.SetPosition(0);
        img.Bitmap->LoadFromStream(file);
        img.Display_x = b.x;
        img.Display_y = b.y;
        img.Display_Width = b.w;
        img.Display_height = b.h;
        int32_t pageW = 0, pageH = 0;
        const QImage page = Print([&] {
            pageW = Printer().Canvas().Width();
            pageH = Printer().Canvas().Height();
            img.Draw();
        });
        ASSERT_FALSE(page.isNull());
        EXPECT_LT(GreyAt(page, b.leftX, b.midY), 40);
        EXPECT_NEAR(GreyAt(page, b.rightX, b.midY), kGreyLevel, 16);
        if (b.partW > 0) {
            EXPECT_GT(GreyAt(page, 60, b.midY), 240); // beside the box
            EXPECT_GT(GreyAt(page, 2210, b.midY), 240);
        } else {
            EXPECT_NEAR(GreyAt(page, pageW - 10, pageH - 10), kGreyLevel, 16);
        }
        EXPECT_TRUE(c.whole ? PrintedPicture(c.w, c.h) :
                              PrintedPicture(b.partW > 0 ? b.partW : pageW, b.partW > 0 ? b.partH : pageH));
    }
}

// A text area drawn on its panel first prints as one that never was: on paper its lines
// are wrapped in the printer's font, here in a box as wide in printer pixels as on the panel.
TEST_F(PrintDraw, ATextAreaDrawnOnItsPanelFirstPrintsAsANewOne)
{
    pc.ScaleX = pc.ScaleY = 1;
    auto panel = WhitePanel(200, 200);
    TTextAreaCtrlObject area, fresh;
    for (TTextAreaCtrlObject *a : {&area, &fresh}) {
        a->Init(panel.get());
        a->Font = FontOf("DejaVu Sans", 8);
        a->Text = "Words that wrap over a few lines of the box, on the panel and on paper alike";
        a->Display_x = 20;
        a->Display_y = 30;
        a->Display_Width = 150;
        a->Display_height = 120;
    }
    area.Draw();
    const QImage printed = Print([&] { area.Draw(); });
    const QImage reference = Print([&] { fresh.Draw(); });
    ASSERT_FALSE(printed.isNull());
    EXPECT_TRUE(printed == reference);
    const MmBox ink = DarkBounds(printed, 128, mmX(300), mmY(600), mmX(470), mmY(750));
    EXPECT_LT(ink.left, ink.right);
}

} // namespace

// Any canvas takes any object: drawn through a converter on another panel's canvas, an
// image lands at its converted box there, and its own panel and the print state stay
// untouched.
TEST(DrawOn, AnObjectDrawsConvertedOnAnyCanvasWithoutThePrintState)
{
    auto own = WhitePanel(100, 100);
    auto other = WhitePanel(100, 100);
    TBitmapCtrlObject img;
    img.Init(own.get());
    img.Bitmap = BitmapOf(kBlack);
    img.Display_x = 20;
    img.Display_y = 30;
    img.Display_Width = 20;
    img.Display_height = 10;
    TPrinterConvert pc;
    pc.ScaleX = pc.ScaleY = 0.5; // twice the size
    pc.OriginX = pc.OriginY = 0;
    pc.OffsetX = 5;
    pc.OffsetY = 7;
    img.DrawOn(other->Canvas(), &pc);
    EXPECT_FALSE(Printing);
    // Converted box (45, 67) to (85, 87).
    EXPECT_EQ(other->Pixel(46, 68), clBlack);
    EXPECT_EQ(other->Pixel(83, 85), clBlack);
    EXPECT_EQ(other->Pixel(43, 68), clWhite);
    EXPECT_EQ(other->Pixel(46, 89), clWhite);
    EXPECT_EQ(own->Pixel(25, 35), clWhite);
}
