// The toolbar's arithmetic: sizes, wrapping, track limits, edges, overlaps and outlines.
#include <gtest/gtest.h>

#include "controls/DockTool.h"

using namespace DockLayout;

namespace {

const std::vector<TItem> kPalette(4, TItem{51, 51});

TEST(DockLayout, CalcSizeOfThePaletteAsOneLineAndWrapped)
{
    int32_t w = 1000, h = 1000;
    ASSERT_TRUE(CalcSize(kPalette, true, 6, true, false, w, h));
    EXPECT_EQ(w, 63);
    EXPECT_EQ(h, 216);
    w = h = 0;
    ASSERT_TRUE(CalcSize(kPalette, true, 6, true, true, w, h));
    EXPECT_EQ(w, 216);
    EXPECT_EQ(h, 63);
    // Wrapped within a width: the margins are not deducted from it.
    struct Case {
        int32_t width, w, h;
    };
    for (Case c : {Case{63, 63, 216}, Case{102, 114, 114}, Case{153, 165, 114}, Case{204, 216, 63},
                   Case{50, 63, 267}}) {
        w = c.width;
        h = 7;
        ASSERT_TRUE(CalcSize(kPalette, true, 6, false, true, w, h));
        EXPECT_EQ(w, c.w) << c.width;
        EXPECT_EQ(h, c.h) << c.width;
    }
}

TEST(DockLayout, CalcSizeLeavesSizesWithoutItemsOrWrapping)
{
    int32_t w = 40, h = 30;
    EXPECT_FALSE(CalcSize({}, true, 6, true, true, w, h));
    EXPECT_TRUE(CalcSize(kPalette, false, 6, true, true, w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    // Rows count as high as the tallest item of all.
    w = 40;
    ASSERT_TRUE(CalcSize({{30, 10}, {30, 25}, {30, 10}}, true, 0, false, true, w, h));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 60);
}

TEST(DockLayout, WrapPlacesRowsFromTheTopWithTheMargin)
{
    TArrangement a = Wrap(kPalette, 63, 6);
    ASSERT_EQ(a.Places.size(), 4u);
    EXPECT_EQ(a.Places[0], (TPoint{6, 6}));
    EXPECT_EQ(a.Places[1], (TPoint{6, 57}));
    EXPECT_EQ(a.Places[2], (TPoint{6, 108}));
    EXPECT_EQ(a.Places[3], (TPoint{6, 159}));
    EXPECT_EQ(a.MaxX + 6, 63);
    EXPECT_EQ(a.Bottom + 6, 216);
    // At a client width of 216 (outer 224) the four stand in one row.
    a = Wrap(kPalette, 216, 6);
    EXPECT_EQ(a.Places[3], (TPoint{159, 6}));
    EXPECT_EQ(a.MaxX + 6 + 8, 224);
    EXPECT_EQ(a.Bottom + 6 + 32, 95);
    // One pixel less and the last one wraps; each row is as high as its own items.
    a = Wrap({{51, 51}, {51, 51}, {51, 51}, {51, 20}, {51, 30}}, 215, 6);
    EXPECT_EQ(a.Places[3], (TPoint{6, 57}));
    EXPECT_EQ(a.Places[4], (TPoint{57, 57}));
    EXPECT_EQ(a.Bottom, 87);
    // Margin 0: the block of items exactly.
    a = Wrap(kPalette, 102, 0);
    EXPECT_EQ(a.Places[0], (TPoint{0, 0}));
    EXPECT_EQ(a.Places[3], (TPoint{51, 51}));
    EXPECT_EQ(a.MaxX, 102);
    EXPECT_EQ(a.Bottom, 102);
}

TEST(DockLayout, TrackLimitsRunFromOneColumnToOneRow)
{
    // Outer size 8 x 32 beyond the client area, margin 6 on both sides.
    const TTrackLimits t = TrackLimits(kPalette, 8 + 12, 32 + 12);
    EXPECT_EQ(t.MinWidth, 71);
    EXPECT_EQ(t.MaxWidth, 224);
    EXPECT_EQ(t.MinHeight, 95);
    EXPECT_EQ(t.MaxHeight, 248);
}

TEST(DockLayout, FrameThicknessIsTheThickestToolbar)
{
    EXPECT_EQ(FrameThickness({}, true, 0), 0);
    EXPECT_EQ(FrameThickness({{63, 216}, {100, 40}}, false, 0), 100);
    EXPECT_EQ(FrameThickness({{63, 216}, {100, 40}}, true, 0), 216);
    EXPECT_EQ(FrameThickness({{63, 216}}, false, 80), 80);
}

TEST(DockLayout, NearestEdgeAndItsTies)
{
    struct Case {
        int32_t x, y;
        TToolbarAlign edge;
    };
    // Client rectangle 0..100 across, 0..50 up.
    for (Case c : {Case{10, 25, tbLeft}, Case{95, 25, tbRight}, Case{50, 3, tbBottom}, Case{50, 48, tbTop},
                   Case{5, 5, tbLeft}, Case{95, 45, tbRight}, Case{50, 25, tbBottom}, Case{100, 0, tbRight},
                   Case{0, 50, tbLeft}})
        EXPECT_EQ(NearestEdge(c.x, c.y, 100, 50), c.edge) << c.x << "," << c.y;
}

TEST(DockLayout, OverlapsPushTowardsTheFarEnd)
{
    // The middle one moved onto its neighbour: the neighbour goes to its end.
    EXPECT_EQ(ResolveOverlaps({{0, 50}, {40, 30}, {100, 20}}), (std::vector<int32_t>{0, 50, 100}));
    EXPECT_EQ(ResolveOverlaps({{0, 50}, {60, 30}, {70, 20}}), (std::vector<int32_t>{0, 60, 90}));
    // Sorted by position; equal positions keep child order; nothing moves back.
    EXPECT_EQ(ResolveOverlaps({{30, 10}, {0, 40}, {30, 5}}), (std::vector<int32_t>{40, 0, 50}));
    EXPECT_EQ(ResolveOverlaps({{25, 72}}), (std::vector<int32_t>{25}));
}

TEST(DockLayout, ClickThresholdAndSlide)
{
    EXPECT_TRUE(IsClick({10, 10}, {14, 6}));
    EXPECT_FALSE(IsClick({10, 10}, {15, 10}));
    EXPECT_FALSE(IsClick({10, 10}, {10, 5}));
    EXPECT_EQ(Slide(10, 30, 63, 200), 40);
    EXPECT_EQ(Slide(10, 300, 63, 200), 137);
    EXPECT_EQ(Slide(10, -30, 63, 200), 0);
    EXPECT_EQ(Slide(10, 5, 63, 40), 0); // wider than its frame
}

TEST(DockLayout, OutlineKeepsTheGrabPointOrCentres)
{
    TOutline o;
    o.P = {500, 400};
    o.PW = 63;
    o.PH = 216;
    o.InitDrag = {3, 100};
    o.BorderX = 4;
    o.BorderY = 4;
    o.TitleHeight = 24;
    // Floating, staying floating: grab point kept, grown to the outer size.
    EXPECT_EQ(OutlineRect(o), (TRect{497 - 4, 300 - 4, 560 + 4, 516 + 4 + 24}));
    // A docked toolbar dragged to float: the kind of place changes, so it is centred.
    o.Docked = true;
    EXPECT_EQ(OutlineRect(o), (TRect{500 - 31 - 4, 400 - 108 - 4, 500 + 32 + 4, 400 + 108 + 4 + 24}));
    // Docked over its own edge: kept; over another edge: centred.
    o.Docking = true;
    EXPECT_EQ(OutlineRect(o), (TRect{497, 300, 560, 516}));
    o.SameAlign = false;
    o.PW = 216;
    o.PH = 63;
    EXPECT_EQ(OutlineRect(o), (TRect{392, 369, 608, 432}));
    // A grab point on the title bar of the floating form lies within the title height.
    o = TOutline{{500, 400}, 63, 216, {10, 230}, false, true, false, 4, 4, 24};
    EXPECT_EQ(OutlineRect(o), (TRect{490 - 4, 170 - 4, 553 + 4, 386 + 4 + 24}));
    o.InitDrag.Y = 241;
    EXPECT_EQ(OutlineRect(o).Bottom, 400 - 108 + 241 - 241 - 4);
}

} // namespace
