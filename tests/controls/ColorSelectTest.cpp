// The colour-wheel control: colour arithmetic, where the wheel puts hues, and the two
// messages it obeys (shows a colour it is sent, tells its owner the colour picked).
#include <gtest/gtest.h>

#include <vector>

#include "controls/ColorWheel.h"
#include "platform/ExtCtrls.h"
#include "tests/DialogDriver.h"

namespace {

TEST(ColorSelect, HsvAndRgbAgree)
{
    struct Case {
        double h, s, v;
        TColor rgb;
    };
    const Case cases[] = {
        {0, 1, 1, 0xFF0000},   {60, 1, 1, 0xFFFF00},  {120, 1, 1, 0x00FF00},
        {180, 1, 1, 0x00FFFF}, {240, 1, 1, 0x0000FF}, {300, 1, 1, 0xFF00FF},
        {0, 0, 0.8, 0xCCCCCC}, {0, 0, 0, 0x000000},   {30, 0.5, 1, 0xFFBF80},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HsvToRgb(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s << " " << c.v;
        double h = -1, s = -1, v = -1;
        RgbToHsv(c.rgb, h, s, v);
        EXPECT_EQ(HsvToRgb(c.s > 0 ? h : 0, s, v), c.rgb);
    }
    // A grey has no hue of its own: the one given in stays.
    double h = 77, s = 1, v = 1;
    RgbToHsv(0x808080, h, s, v);
    EXPECT_EQ(h, 77);
    EXPECT_EQ(s, 0);
}

TEST(ColorSelect, LayoutPutsHuesRoundTheWheel)
{
    const TWheelLayout l = TWheelLayout::For(372, 248);
    EXPECT_EQ(l.Radius, 118);
    EXPECT_LT(l.cx + l.Radius, l.Bar.Left);
    EXPECT_LT(l.Bar.Right, l.Swatch.Left);
    EXPECT_LE(l.Swatch.Right, 372);
    const std::vector<TColor> px = WheelPixels(l, 372, 248, clWhite);
    auto at = [&](int32_t x, int32_t y) { return px[size_t(y) * 372 + size_t(x)]; };
    EXPECT_EQ(at(l.cx, l.cy), 0xFFFFFF);               // centre: no saturation
    EXPECT_EQ(at(l.cx + l.Radius, l.cy), 0xFF0000);    // right: red
    EXPECT_EQ(at(l.cx - l.Radius, l.cy), 0x00FFFF);    // left: cyan
    EXPECT_EQ(at(l.cx, l.cy - l.Radius) & 0xFF, 0xFF); // below: blue-violet side
    EXPECT_EQ(at(l.cx + l.Radius + 2, l.cy), clWhite); // outside: background
    double h = 0, s = 0;
    l.HueSatAt(l.cx, l.cy + 2 * l.Radius, h, s); // beyond the rim: held to full saturation
    EXPECT_DOUBLE_EQ(h, 90);
    EXPECT_DOUBLE_EQ(s, 1);
    EXPECT_EQ(l.PointOf(90, 1), (TPoint{l.cx, l.cy + l.Radius}));
    EXPECT_DOUBLE_EQ(l.ValueAt(l.Bar.Bottom - 50), 0);
    EXPECT_DOUBLE_EQ(l.ValueAt(l.YOfValue(1)), 1);
}

struct Picked {
    std::vector<uint32_t> colors;
};

TEST(ColorSelect, ShowsTheColourSentAndTellsTheColourPicked)
{
    TColorSelect wheel(nullptr);
    wheel.SetClientSize(372, 248);
    TPanel &panel = wheel;
    Picked picked;
    wheel.Notify = [&](uint32_t msg, uint32_t mp1, uint32_t mp2) {
        EXPECT_EQ(msg, cwmColorPicked);
        EXPECT_EQ(mp2, 0u);
        picked.colors.push_back(mp1);
    };
    EXPECT_EQ(wheel.SendMsg(cwmSetColor, 0x800000FF, 0), 0u);
    panel.Update();
    EXPECT_EQ(wheel.Color32(), 0x800000FFu); // shown as sent, fourth byte too
    EXPECT_TRUE(picked.colors.empty());      // a colour set is no colour picked
    const TWheelLayout l = TWheelLayout::For(372, 248);
    EXPECT_EQ(panel.Pixel(l.Swatch.Left + 5, l.Swatch.Bottom + 5), 0x0000FF);
    // The marker sits on blue at the rim, at 240 degrees.
    const TPoint m = l.PointOf(240, 1);
    EXPECT_EQ(panel.Pixel(m.X + 3, m.Y), 0xFFFFFF); // the marker's white ring
    EXPECT_EQ(panel.Pixel(m.X + 5, m.Y), 0x000000); // in its black ring

    // Pressing on the wheel's right rim picks red at the current (full) brightness.
    Qt::MouseButtons held = Qt::LeftButton;
    Mouse(&wheel, QEvent::MouseButtonPress, l.cx + l.Radius, l.cy, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(picked.colors.size(), 1u);
    EXPECT_EQ(picked.colors.back(), 0xFF0000u);
    // Dragging to the centre picks white.
    Mouse(&wheel, QEvent::MouseMove, l.cx, l.cy, Qt::NoButton, held);
    EXPECT_EQ(picked.colors.back(), 0xFFFFFFu);
    Mouse(&wheel, QEvent::MouseButtonRelease, 0, 0, Qt::LeftButton, Qt::NoButton);
    held = Qt::NoButton;
    Mouse(&wheel, QEvent::MouseMove, l.cx + l.Radius, l.cy, Qt::NoButton, held); // no button: nothing picked
    EXPECT_EQ(picked.colors.size(), 2u);

    // The bar sets brightness for the hue and saturation shown.
    wheel.SendMsg(cwmSetColor, 0x00FF00, 0);
    held = Qt::LeftButton;
    Mouse(&wheel, QEvent::MouseButtonPress, l.Bar.Left + 3, l.Bar.Bottom, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(picked.colors.back(), 0x000000u);
    Mouse(&wheel, QEvent::MouseMove, l.Bar.Left + 3, l.YOfValue(0.5), Qt::NoButton, held);
    EXPECT_EQ(picked.colors.back(), 0x008000u);
    Mouse(&wheel, QEvent::MouseButtonRelease, 0, 0, Qt::LeftButton, Qt::NoButton);
    held = Qt::NoButton;
    panel.Update();
    EXPECT_EQ(panel.Pixel(l.Swatch.Left + 5, l.Swatch.Bottom + 5), 0x008000);

    // Pressing outside the wheel and the bar picks nothing.
    const size_t n = picked.colors.size();
    held = Qt::LeftButton;
    Mouse(&wheel, QEvent::MouseButtonPress, 1, 1, Qt::LeftButton, Qt::LeftButton);
    Mouse(&wheel, QEvent::MouseMove, l.cx, l.cy, Qt::NoButton, held);
    EXPECT_EQ(picked.colors.size(), n);
}

} // namespace
