// The outlines of the three views as a function of the design panel's size, and the sizes
// that a screen paint and a print run record from them.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/ViewGeometry.h"
#include "platform/Printers.h"
#include "tests/editor/EditorWindow.h"

namespace {

TEST(ViewGeometry, SizesOfThePanel)
{
    struct Case {
        int32_t width, height;
        double backWidthMm, backHeightMm;
        int32_t radius, hole, front, backWidth, backHeight;
    };
    const Case cases[] = {
        {471, 391, 151, 121, 190, 67, 370, 450, 360}, // as the main window lays it out
        {400, 400, 151, 121, 195, 68, 380, 380, 304}, // square: the same side either way
        {300, 501, 151, 121, 145, 51, 280, 280, 224}, // taller than wide
        {101, 51, 151, 121, 20, 7, 30, 80, 64},       // odd sizes: halves drop the remainder
        {471, 391, 151, 151, 190, 67, 370, 450, 450}, // a square back insert outgrows the panel
        {10, 10, 151, 121, 0, 0, -10, -10, -8},       // smaller than the margins
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", back " << c.backWidthMm << " x "
                                        << c.backHeightMm);
        const TViewGeometry g = ViewGeometry(c.width, c.height, c.backWidthMm, c.backHeightMm);
        EXPECT_EQ(g.CDRadius, c.radius);
        EXPECT_EQ(HoleRadius(g.CDRadius), c.hole);
        EXPECT_EQ(g.FrontSide, c.front);
        EXPECT_EQ(g.BackWidth, c.backWidth);
        EXPECT_EQ(g.BackHeight, c.backHeight);
        // Each outline is centred on the panel and as large as its sizes.
        const TRect boxes[] = {g.Outline(TView::CD), g.Outline(TView::Front), g.Outline(TView::Back)};
        const int32_t sizes[][2] = {
            {2 * c.radius, 2 * c.radius}, {c.front, c.front}, {c.backWidth, c.backHeight}};
        for (int v = 0; v < 3; ++v) {
            EXPECT_EQ(boxes[v].Left + boxes[v].Right, 2 * (c.width / 2)) << v;
            EXPECT_EQ(boxes[v].Bottom + boxes[v].Top, 2 * (c.height / 2)) << v;
            EXPECT_EQ(boxes[v].Right - boxes[v].Left, sizes[v][0]) << v;
            EXPECT_EQ(boxes[v].Top - boxes[v].Bottom, sizes[v][1]) << v;
        }
    }
    const TViewGeometry g = ViewGeometry(471, 391, 151, 121);
    EXPECT_EQ(g.Outline(TView::CD), (TRect{45, 5, 425, 385}));
    EXPECT_EQ(g.Outline(TView::Front), (TRect{50, 10, 420, 380}));
    EXPECT_EQ(g.Outline(TView::Back), (TRect{10, 15, 460, 375}));
}

// A screen paint of each view and a print run record the same sizes, those of the panel.
class ViewSizes : public EditorWindow {};

TEST_F(ViewSizes, PaintAndPrintAgree)
{
    const std::string pdf = Path("page.pdf");
    Printer().SetOutputFileName(pdf);
    Printer().SetResolution(150);
    InsertBackHeight = 100;
    for (auto [width, height] : {std::pair{471, 391}, {300, 391}, {420, 250}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        TPanel &p = *form->Panel1;
        p.SetBounds(p.Left(), p.Bottom(), width, height);
        ASSERT_EQ(p.ClientWidth(), width);
        ASSERT_EQ(p.ClientHeight(), height);
        for (int view : {1, 2, 0}) {
            tab(view);
            p.Invalidate();
            painted();
        }
        const int32_t painted[] = {form->CDRadius, form->CDfrontSide, form->CDbackwidth, form->CDbackheight};
        const TViewGeometry g = ViewGeometry(width, height, InsertBackWidth, InsertBackHeight);
        EXPECT_EQ(painted[0], g.CDRadius);
        EXPECT_EQ(painted[1], g.FrontSide);
        EXPECT_EQ(painted[2], g.BackWidth);
        EXPECT_EQ(painted[3], g.BackHeight);
        for (TMenuItem *item : {form->MenuItem33, form->MenuItem34}) {
            form->CDRadius = form->CDfrontSide = form->CDbackwidth = form->CDbackheight = 0;
            item->Click();
            EXPECT_TRUE(std::filesystem::exists(pdf));
            std::filesystem::remove(pdf);
            const int32_t printed[] = {form->CDRadius, form->CDfrontSide, form->CDbackwidth,
                                       form->CDbackheight};
            EXPECT_TRUE(std::equal(std::begin(printed), std::end(printed), std::begin(painted)))
                << item->Caption();
        }
    }
    Printer().SetOutputFileName("");
    Printer().SetResolution(1200);
}

} // namespace
