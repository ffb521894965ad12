// Drawing of the arc text and the image object, and repainting on creation.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "objects/Unit19.h"
#include "objects/Unit22.h"
#include "platform/Classes.h"
#include "tests/objects/DrawTestUtil.h"
#include "tests/objects/ObjectTestUtil.h"

namespace {

constexpr int32_t kCentreX = 150, kCentreY = 150; // centre of the 200 x 200 box at (50, 50)

std::unique_ptr<TArcTextCtrlObject> ArcObject(TPanel &p, const std::string &text)
{
    auto c = std::make_unique<TArcTextCtrlObject>();
    c->Init(&p);
    c->Display_x = 50;
    c->Display_y = 50;
    c->Display_Width = 200;
    c->Display_height = 200;
    c->Font = FontOf("DejaVu Sans", 14);
    c->Text = text;
    c->TextColor = clBlack;
    c->BackgroundColor = 0x00FF00;
    return c;
}

// Angle of (x, y) seen from the centre: degrees from twelve o'clock, clockwise, 0 to 360.
double AngleOf(double x, double y)
{
    double a = std::atan2(x - kCentreX, y - kCentreY) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}

TEST(ArcTextDraw, DefaultArcPutsThreeCharactersAt300And360And420)
{
    auto panel = WhitePanel(300, 300);
    auto c = ArcObject(*panel, "HIH");
    c->Draw();
    // Group the black pixels by the nearest of the three expected angles.
    const double expected[] = {300, 0, 60};
    double sumA[3] = {}, sumR[3] = {}, n[3] = {};
    TRect box[3];
    for (auto &b : box)
        b = TRect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            if (panel->Pixel(x, y) != clBlack)
                continue;
            double a = AngleOf(x, y);
            int best = 0;
            double bestD = 999;
            for (int i = 0; i < 3; ++i) {
                double d = std::fabs(std::remainder(a - expected[i], 360));
                if (d < bestD)
                    bestD = d, best = i;
            }
            sumA[best] += std::remainder(a - expected[best], 360);
            sumR[best] += std::hypot(x - kCentreX, y - kCentreY);
            n[best] += 1;
            box[best] = TRect{std::min(box[best].Left, x), std::min(box[best].Bottom, y),
                              std::max(box[best].Right, x), std::max(box[best].Top, y)};
        }
    for (int i = 0; i < 3; ++i) {
        ASSERT_GT(n[i], 10) << "character " << i;
        EXPECT_NEAR(sumA[i] / n[i], 0, 4) << "character " << i;
        // On the circle through the characters' centres, inside the rim (radius 100).
        EXPECT_GT(sumR[i] / n[i], 70) << "character " << i;
        EXPECT_LT(sumR[i] / n[i], 100) << "character " << i;
    }
    // The middle "I" stands upright at twelve o'clock.
    EXPECT_LE(std::abs((box[1].Left + box[1].Right) / 2 - kCentreX), 1);
    EXPECT_GT(box[1].Top - box[1].Bottom, 3 * (box[1].Right - box[1].Left + 1));
}

TEST(ArcTextDraw, BandOverTheTopHalfOrTheWholeCircle)
{
    auto isBand = [](TColor c) { return c == 0x00FF00; };
    auto panel = WhitePanel(300, 300);
    auto c = ArcObject(*panel, "HIH");
    c->ColoredBackground = true;
    c->Draw();
    TRect band = InkBounds(*panel, isBand);
    EXPECT_GE(band.Bottom, kCentreY - 2);
    EXPECT_GT(band.Top, kCentreY + 70);
    EXPECT_LE(band.Top, 250);
    EXPECT_LT(band.Left, kCentreX - 70);
    EXPECT_GT(band.Right, kCentreX + 70);
    EXPECT_TRUE(isBand(panel->Pixel(kCentreX, band.Top - 3))); // at twelve o'clock, inside the band

    auto full = WhitePanel(300, 300);
    auto f = ArcObject(*full, "HIH");
    f->ColoredBackground = true;
    f->ColorFullCircle = true;
    f->Draw();
    EXPECT_LT(InkBounds(*full, isBand).Bottom, kCentreY - 70);

    // An empty text draws nothing, not even the band.
    auto none = WhitePanel(300, 300);
    auto e = ArcObject(*none, "");
    e->ColoredBackground = true;
    e->Draw();
    EXPECT_EQ(InkBounds(*none, NotWhite).Left, INT32_MAX);
}

// The process's resident memory, in MiB.
double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * 4096 / (1 << 20);
}

// Characters far above any label's size, of a script that no installed font has, at sizes
// a file can set, and of a face that has them: drawn as outlines, they make no picture of a
// glyph at that size.
TEST(ArcTextDraw, HugeCharactersAreDrawnWithoutPicturesOfTheirGlyphs)
{
    const double before = ResidentMiB();
    for (const std::string text : {"\U00012000\U00012001\U00012002\U00012003\U00012004"
                                   "\U00012005\U00012006\U00012007\U00012008\U00012009",
                                   "HIHIHIHIHI"})
        for (int32_t points : {6144, 2560, 4000}) {
            auto panel = WhitePanel(300, 300);
            UseFont(panel->Canvas(), *FontOf("DejaVu Sans", points));
            // An arc far greater than the panel, through its middle.
            DrawArcCharacters(panel->Canvas(), text, 150, -1000, 1200, 1200, 350, 370, 0, 0);
            if (text[0] == 'H') {
                EXPECT_NE(InkBounds(*panel, NotWhite).Left, INT32_MAX) << points << " pt";
            }
        }
    EXPECT_LT(ResidentMiB() - before, 100);
}

// A 2 x 2 bitmap, 24 bits per pixel: bottom row red, green; top row blue, yellow.
const std::string kQuads = "424d 46000000 0000 0000 36000000"
                           "28000000 02000000 02000000 0100 1800 00000000 10000000"
                           "00000000 00000000 00000000 00000000"
                           "0000ff 00ff00 0000"
                           "ff0000 00ffff 0000";

TEST(ImageDraw, StretchedIntoItsBox)
{
    auto panel = WhitePanel(300, 200);
    TBitmapCtrlObject img;
    img.Init(panel.get());
    img.Bitmap = BitmapOf(kQuads);
    img.Display_x = 20;
    img.Display_y = 30;
    img.Display_Width = 200;
    img.Display_height = 50;
    img.Draw();
    EXPECT_EQ(panel->Pixel(70, 42), 0xFF0000);
    EXPECT_EQ(panel->Pixel(170, 42), 0x00FF00);
    EXPECT_EQ(panel->Pixel(70, 67), 0x0000FF);
    EXPECT_EQ(panel->Pixel(170, 67), 0xFFFF00);
    EXPECT_EQ(InkBounds(*panel, NotWhite), (TRect{20, 30, 219, 79}));

    // Without a picture nothing is drawn.
    auto empty = WhitePanel(300, 200);
    TBitmapCtrlObject none;
    none.Init(empty.get());
    none.Draw();
    EXPECT_EQ(InkBounds(*empty, NotWhite).Left, INT32_MAX);
}

TEST(CtrlObjectCreate, RepaintsTheNewObjectsArea)
{
    auto panel = WhitePanel(300, 300);
    int paints = 0;
    panel->OnPaint = [&](TObject *) { ++paints; };
    auto img = TCtrlObject::Create<TBitmapCtrlObject>(panel.get());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->Owner, panel.get());
    panel->Update();
    EXPECT_EQ(paints, 1);
}

} // namespace

namespace {

// Everything an arc text paints lies within its DrawnRect, for small and large boxes,
// fonts, angles, characters and bands.
TEST(ArcTextDraw, PaintsWithinItsDrawnRect)
{
    struct Case {
        int32_t w, h, points;
        double a0, a1;
        const char *text;
        TFontAttributes attributes;
    };
    const Case cases[] = {
        {200, 200, 14, 270, 90, "Along the top", 0},  {100, 100, 24, 0, 360, "Wide WWW", faBold | faItalic},
        {100, 60, 40, 90, 270, "gjpqy", 0},           {20, 20, 30, 0, 0, "MMM", faItalic},
        {-80, 120, 18, 45, 315, "Negative width", 0}, {300, 40, 60, 180, 540, "Ägypten", faBold},
    };
    for (const Case &k : cases) {
        for (bool full : {false, true}) {
            auto panel = WhitePanel(700, 700);
            auto c = ArcObject(*panel, k.text);
            c->Display_x = 300 - k.w / 2;
            c->Display_y = 300 - k.h / 2;
            c->Display_Width = k.w;
            c->Display_height = k.h;
            c->Font = FontOf("DejaVu Sans", k.points);
            c->Font->Attributes = k.attributes;
            c->StartAngle = k.a0;
            c->EndAngle = k.a1;
            c->ColoredBackground = true;
            c->ColorFullCircle = full;
            c->Draw();
            const TRect ink = InkBounds(*panel, NotWhite);
            const TRect drawn = c->DrawnRect();
            EXPECT_LE(drawn.Left, ink.Left) << k.text << full;
            EXPECT_LE(drawn.Bottom, ink.Bottom) << k.text << full;
            EXPECT_GT(drawn.Right, ink.Right) << k.text << full;
            EXPECT_GT(drawn.Top, ink.Top) << k.text << full;
        }
    }
}

} // namespace

namespace {

// The band drawn as the rings it is made of, one ring a pixel of its height, under the
// object's characters: what the band looks like at ordinary sizes.
void DrawRingByRing(TPanel &panel, TArcTextCtrlObject &c)
{
    TCanvas &canvas = panel.Canvas();
    UseFont(canvas, *c.Font);
    const int32_t lh = canvas.TextHeight(c.Text), cw = canvas.TextWidth("X");
    const int32_t r = std::min(c.Display_Width, c.Display_height) / 2;
    const int32_t cx = c.Display_x + c.Display_Width / 2, cy = c.Display_y + c.Display_height / 2;
    double a0 = c.StartAngle, a1 = c.EndAngle;
    if (a1 < a0)
        a1 += 360;
    canvas.Pen.Color = c.BackgroundColor;
    canvas.Pen.Mode = pmCopy;
    for (int32_t i = 0; i <= lh; ++i) {
        canvas.Pen.Width = (i == 0 || i == lh) ? 1 : 2;
        if (c.ColorFullCircle)
            canvas.Ellipse(cx, cy, r - cw + i, r - lh + i);
        else
            canvas.Arc(cx, cy, r - cw + i, r - lh + i, a0, a0 - a1);
    }
    c.ColoredBackground = false;
    c.Draw();
    c.ColoredBackground = true;
}

TEST(ArcTextDraw, BandHasTheSamePixelsAsItsRings)
{
    struct Case {
        int32_t w, h, points;
        double a0, a1;
    };
    const Case cases[] = {
        {200, 200, 14, 270, 90}, {200, 200, 8, 90, 270},   {300, 180, 24, 30, 300}, {150, 150, 40, 200, 100},
        {120, 220, 20, 0, 0},    {250, 250, 36, 0, 359.5}, {90, 90, 5, 300, 60},    {380, 300, 60, 10, 350},
        {300, 300, 48, 135, 45}, {200, 160, 30, 10, 12.5}, {390, 390, 96, 45, 225},
    };
    for (const Case &k : cases)
        for (bool full : {false, true}) {
            const auto make = [&](TPanel &p) {
                auto c = ArcObject(p, "Along the arc");
                c->Display_x = 200 - k.w / 2;
                c->Display_y = 200 - k.h / 2;
                c->Display_Width = k.w;
                c->Display_height = k.h;
                c->Font = FontOf("DejaVu Sans", k.points);
                c->StartAngle = k.a0;
                c->EndAngle = k.a1;
                c->ColoredBackground = true;
                c->ColorFullCircle = full;
                return c;
            };
            auto drawn = WhitePanel(400, 400), rings = WhitePanel(400, 400);
            make(*drawn)->Draw();
            DrawRingByRing(*rings, *make(*rings));
            EXPECT_EQ(FirstDifference(*drawn, *rings), "")
                << k.points << " pt " << k.a0 << " to " << k.a1 << full;
        }
}

} // namespace
