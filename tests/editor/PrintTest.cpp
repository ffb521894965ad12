// Printing the label and the cover to PDF files at several resolutions, rendered and
// measured in millimetres on the page; cancelled dialogs, impossible scales and a printer
// that refuses the job.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "platform/Printers.h"
#include "tests/HalvedPictures.h"
#include "tests/PdfPage.h"
#include "tests/editor/EditorWindow.h"

namespace {

constexpr int kRenderDpi = 200;
constexpr double kTolerance = 0.3; // millimetres: one pixel of the rendering and rounding

// Bounds of the dark pixels of the page between topMm and bottomMm (from the paper's top
// edge), in millimetres from the paper's left and top edges.
struct MmBox {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};
MmBox DarkBounds(const QImage &page, double topMm, double bottomMm)
{
    const double perMm = kRenderDpi / 25.4;
    MmBox b;
    const int y1 = std::min(page.height() - 1, int(bottomMm * perMm));
    for (int y = std::max(0, int(topMm * perMm)); y <= y1; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                b.left = std::min(b.left, x / perMm);
                b.right = std::max(b.right, (x + 1) / perMm);
                b.top = std::min(b.top, y / perMm);
                b.bottom = std::max(b.bottom, (y + 1) / perMm);
            }
    return b;
}

// An object that notes, when it is drawn, the current list and the count of entries in the
// Texts submenu of the main window.
class TWitnessObject : public TCtrlObject {
public:
    TForm1 *form = nullptr;
    const TObjectList *current = nullptr;
    int texts = -1;
    void DrawOn(TCanvas &, const TPrinterConvert *) override
    {
        current = &form->Aobjects();
        texts = Opened(form->MenuItem8)->Count();
    }
    std::string GetMenuCaption() const override { return "Witness"; }
};

class Print : public EditorWindow {
protected:
    std::string pdf;

    void SetUp() override
    {
        EditorWindow::SetUp();
        if (!HavePdfRenderer())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        pdf = Path("page.pdf");
        TPrinter &printer = Printer();
        printer.Device().setPageSize(QPageSize(QPageSize::A4));
        printer.Device().setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printer.SetOutputFileName(pdf);
        // Black fills, so that each printed view is a dark shape on the page.
        for (const TView v : kViews)
            form->Document.SetViewSettings(v, {true, 0x000000, false});
    }
    void TearDown() override
    {
        Printer().SetResolution(1200);
        EditorWindow::TearDown();
    }

    QImage PrintPage(TMenuItem *item, int dpiX, int dpiY = 0)
    {
        std::filesystem::remove(pdf);
        Printer().SetResolution(dpiX, dpiY);
        item->Click();
        EXPECT_FALSE(Printing);
        EXPECT_EQ(PrinterConvert, nullptr);
        return RenderPdfPage(pdf, kRenderDpi);
    }

    // The top of the printable area, millimetres below the paper's top edge.
    static double PrintableTop() { return 297 - Printer().CurrentForm().yTopClip; }
};

TEST_F(Print, LabelIsADiscAtItsSlotAtEveryResolution)
{
    NrLabels = 2;
    Diameter[2] = 117;
    LeftMargen[2] = 40;
    TopMargen[2] = 160;
    TTextCtrlObject *t = AddText(0, 0, 5, 5, "selected");
    struct Case {
        int slot, dpiX, dpiY;
        double left, top, tolerance;
    } cases[] = {
        {1, 300, 0, 46.5, 21.43, kTolerance},
        {1, 600, 0, 46.5, 21.43, kTolerance},
        {2, 300, 0, 40, 160, kTolerance},
        {1, 300, 150, 46.5, 21.43, 0.45}, // rows of 1/150 inch
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " at " << c.dpiX << " x " << c.dpiY);
        PrintLabelNumber = uint8_t(c.slot);
        const QImage page = PrintPage(form->MenuItem33, c.dpiX, c.dpiY);
        ASSERT_FALSE(page.isNull());
        const MmBox disc = DarkBounds(page, 0, 297);
        EXPECT_NEAR(disc.left, c.left, c.tolerance);
        EXPECT_NEAR(disc.top, PrintableTop() + c.top, c.tolerance);
        EXPECT_NEAR(disc.width(), 117, c.tolerance);
        EXPECT_NEAR(disc.height(), 117, c.tolerance); // a circle, whatever the two resolutions
        // The hole is white: the middle row is dark on both sides of it only.
        const double perMm = kRenderDpi / 25.4;
        const int midY = int((disc.top + disc.bottom) / 2 * perMm);
        const int midX = int((disc.left + disc.right) / 2 * perMm);
        EXPECT_GT(qGray(page.pixel(midX, midY)), 128);
        EXPECT_LT(qGray(page.pixel(int((disc.left + 10) * perMm), midY)), 128);
    }
    EXPECT_EQ(form->fLockObject(), nullptr); // printing cleared the selection
    EXPECT_EQ(&form->Aobjects(), &View(0));
    (void)t;
}

TEST_F(Print, CoverPutsBothInsertsOnOnePage)
{
    tab(2);
    for (int dpi : {300, 600}) {
        SCOPED_TRACE(dpi);
        const QImage page = PrintPage(form->MenuItem34, dpi);
        ASSERT_FALSE(page.isNull());
        const double top = PrintableTop();
        // Each printed insert sits 10 panel pixels left of and above its mapped box; the
        // back one is also 10 panel pixels less high.
        const double frontShift = 10 * 121.0 / 370, backShiftX = 10 * 151.0 / 450,
                     backShiftY = 10 * 121.0 / 360;
        const MmBox front = DarkBounds(page, 0, top + 146);
        EXPECT_NEAR(front.left, 60 - frontShift, kTolerance);
        EXPECT_NEAR(front.top, top + 24 - frontShift, kTolerance);
        EXPECT_NEAR(front.width(), 121, kTolerance);
        EXPECT_NEAR(front.height(), 121, kTolerance);
        const MmBox back = DarkBounds(page, top + 146, 297);
        EXPECT_NEAR(back.left, 30 - backShiftX, kTolerance);
        EXPECT_NEAR(back.top, top + 155 - backShiftY, kTolerance);
        EXPECT_NEAR(back.width(), 151, kTolerance);
        EXPECT_NEAR(back.height(), 121 - backShiftY, kTolerance);
    }
    EXPECT_EQ(&form->Aobjects(), &View(2)); // the view that was current is current again
}

// The printed views are drawn from the document's lists: the current list and the Objects
// menu of the view on screen stay while the run draws.
TEST_F(Print, TheRunDrawsTheViewsWithoutMakingThemCurrent)
{
    AddText(20, 20, 50, 30, "on screen");
    tab(2);
    auto witness = std::make_unique<TWitnessObject>();
    witness->Init(form->Panel1);
    witness->form = form.get();
    TWitnessObject *w = witness.get();
    form->addobject(std::move(witness));
    tab(0);
    ASSERT_EQ(Opened(form->MenuItem8)->Count(), 1);
    PrintPage(form->MenuItem34, 300);
    EXPECT_EQ(w->current, &View(0));
    EXPECT_EQ(w->texts, 1);
    EXPECT_EQ(&form->Aobjects(), &View(0));
}

TEST_F(Print, NothingPrintsWhenADialogIsCancelledOrAScaleIsImpossible)
{
    printConfirmed = false;
    form->MenuItem33->Click();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(boxes.empty());

    printConfirmed = true;
    Diameter[1] = 0;
    form->MenuItem33->Click();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(Printing);

    Diameter[1] = 117;
    InsertBackHeight = 0;
    form->MenuItem34->Click();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(Print, APrinterThatRefusesTheJobLeavesNoPrintingState)
{
    AddText(0, 0, 5, 5, "kept");
    tab(1);
    Printer().SetOutputFileName(Path("no such directory/page.pdf"));
    EXPECT_THROW(form->MenuItem34->Click(), EPrinter);
    EXPECT_FALSE(Printing);
    EXPECT_EQ(PrinterConvert, nullptr);
    EXPECT_FALSE(Printer().Printing());
    EXPECT_EQ(&form->Aobjects(), &View(1));

    // The next run prints.
    Printer().SetOutputFileName(pdf);
    EXPECT_FALSE(PrintPage(form->MenuItem34, 300).isNull());
}

// A picture that loads prints: a one-bit and an 8-bit run-length row of 2^26 pixels, chosen
// with Tools, Image, print in grey where their box lies on the label, without a word.
TEST_F(Print, APictureThatLoadsPrints)
{
    form->Document.SetViewSettings(TView::CD, {false, 0x000000, false}); // a white page around it
    for (const THalvedKind kind : {THalvedKind::OneBit, THalvedKind::RunLength8}) {
        SCOPED_TRACE(kind == THalvedKind::OneBit ? "one-bit" : "8-bit run-length");
        answer = cmYes;
        form->MenuItem12->Action()->trigger(); // File, New, the old design discarded
        boxes.clear();
        answer = cmNo; // an exception box would be answered: go on
        chosenFile = Path("wide.bmp");
        WriteBytes(chosenFile, HalvedBitmap(1 << 26, 1, kind, kGrey, kGrey));
        form->MenuItem9->Action()->trigger(); // Tools, Image: a box of 100 x 100 panel pixels
        ASSERT_EQ(View(0).size(), 1u);
        std::filesystem::remove(pdf);
        Printer().SetResolution(300);
        form->MenuItem33->Action()->trigger(); // Print CD-Label
        EXPECT_TRUE(boxes.empty());
        const QImage page = RenderPdfPage(pdf, kRenderDpi);
        ASSERT_FALSE(page.isNull());

        // The grey box, 100 panel pixels square on a label of 2 x CDRadius panel pixels.
        const double perMm = kRenderDpi / 25.4, side = 100 * Diameter[1] / (2.0 * form->CDRadius);
        MmBox grey;
        int other = 0; // ink that is not the picture's grey
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 240) {
                    other += std::abs(qGray(page.pixel(x, y)) - kGreyLevel) > 16;
                    grey.left = std::min(grey.left, x / perMm);
                    grey.right = std::max(grey.right, (x + 1) / perMm);
                    grey.top = std::min(grey.top, y / perMm);
                    grey.bottom = std::max(grey.bottom, (y + 1) / perMm);
                }
        EXPECT_EQ(other, 0);
        EXPECT_NEAR(grey.width(), side, kTolerance);
        EXPECT_NEAR(grey.height(), side, kTolerance);
    }
}

} // namespace
