// Drawing of the text object and the focus frame, checked on the pixels of a panel.
#include <gtest/gtest.h>

#include "objects/Unit20.h"
#include "tests/objects/DrawTestUtil.h"

namespace {

constexpr int32_t kBoxX = 30, kBoxY = 40; // the box's lower-left corner

std::unique_ptr<TTextCtrlObject> TextObject(TPanel &p, const std::string &text)
{
    auto t = std::make_unique<TTextCtrlObject>();
    t->Init(&p);
    t->Display_x = kBoxX;
    t->Display_y = kBoxY;
    t->Font = FontOf("DejaVu Sans", 12);
    t->Text = text;
    return t;
}

// Where the text lands for each alignment and direction: the object's picture equals the
// text written plainly, in that direction, at the box corner plus (dx, dy). tw and th are
// the text's width and height: 40 and 16 give the centred case dx = 30, dy = 42.
TEST(TextDraw, AlignmentAndDirectionOffsets)
{
    struct Case {
        int16_t dir, h, v;
        std::function<int32_t(int32_t tw, int32_t th)> dx, dy;
    };
    const Case cases[] = {
        {0, 0, 0, [](int, int) { return 0; }, [](int, int) { return 0; }},
        {0, 1, 1, [](int tw, int) { return 50 - tw / 2; }, [](int, int th) { return 50 - th / 2; }},
        {0, 2, 2, [](int tw, int) { return 100 - tw; }, [](int, int th) { return 100 - th; }},
        // Vertical: the text height is halved twice across, the width halved along.
        {1, 1, 1, [](int, int th) { return 50 - (th / 2) / 2; }, [](int tw, int) { return 50 + tw / 2; }},
        {2, 1, 1, [](int, int th) { return 50 + (th / 2) / 2; }, [](int tw, int) { return 50 - tw / 2; }},
    };
    for (const Case &c : cases) {
        auto panel = WhitePanel(200, 200);
        auto t = TextObject(*panel, "Vardel");
        t->TextDirection = c.dir;
        t->HAlign = c.h;
        t->VAlign = c.v;
        t->Draw();

        auto ref = WhitePanel(200, 200);
        TCanvas &rc = ref->Canvas();
        UseFont(rc, *t->Font);
        int32_t tw = rc.TextWidth(t->Text), th = rc.TextHeight(t->Text);
        rc.SetCharDirection(0, c.dir == 0 ? 0 : c.dir == 1 ? -1 : 1);
        rc.SetCharMode(2);
        rc.TextOut(kBoxX + c.dx(tw, th), kBoxY + c.dy(tw, th), t->Text);
        EXPECT_EQ(FirstDifference(*panel, *ref), "") << "direction " << c.dir << " align " << c.h << c.v;
        EXPECT_NE(InkBounds(*panel, NotWhite).Left, INT32_MAX);
    }
}

TEST(TextDraw, ClippedToItsFilledBox)
{
    auto panel = WhitePanel(200, 200);
    auto t = TextObject(*panel, "WWWWWWWWWWWWWWWWWWWW");
    t->Display_Width = 60;
    t->Display_height = 30;
    t->ColoredBackground = true;
    t->BackgroundColor = 0x00FF00;
    t->TextColor = 0x0000FF;
    t->Draw();
    // Background exactly over the box, right column and top row included.
    EXPECT_EQ(InkBounds(*panel, NotWhite), (TRect{kBoxX, kBoxY, kBoxX + 60, kBoxY + 30}));
    EXPECT_EQ(panel->Pixel(kBoxX + 60, kBoxY + 30), 0x00FF00);
    // The text reaches the right edge and is cut there.
    TRect ink = InkBounds(*panel, [](TColor c) { return c != 0x00FF00 && c != clWhite; });
    EXPECT_EQ(ink.Left < kBoxX + 10, true);
    EXPECT_GE(ink.Right, kBoxX + 58);
    EXPECT_LE(ink.Right, kBoxX + 60);
}

TEST(TextDraw, EmptyTextDrawsOnlyTheBackground)
{
    auto panel = WhitePanel(200, 200);
    auto t = TextObject(*panel, "");
    t->Draw();
    EXPECT_EQ(InkBounds(*panel, NotWhite).Left, INT32_MAX);
    t->ColoredBackground = true;
    t->BackgroundColor = 0x00FF00;
    t->Draw();
    EXPECT_EQ(InkBounds(*panel, [](TColor c) { return c != 0x00FF00 && c != clWhite; }).Left, INT32_MAX);
}

TEST(FocusFrame, InvertsTheBoxEdgesAndTogglesBack)
{
    auto panel = WhitePanel(200, 200);
    auto t = TextObject(*panel, "x");
    t->Display_Width = 50;
    t->Display_height = 20;
    t->DrawFocusFrame();
    EXPECT_EQ(InkBounds(*panel, NotWhite), (TRect{kBoxX, kBoxY, kBoxX + 50, kBoxY + 20}));
    EXPECT_EQ(panel->Pixel(kBoxX, kBoxY), clBlack);
    EXPECT_EQ(panel->Pixel(kBoxX + 50, kBoxY + 20), clBlack);
    EXPECT_EQ(panel->Pixel(kBoxX + 1, kBoxY + 1), clWhite);
    t->DrawFocusFrame();
    EXPECT_EQ(InkBounds(*panel, NotWhite).Left, INT32_MAX);
}

} // namespace
