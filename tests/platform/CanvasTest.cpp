// Canvas drawing on a panel, checked on pixels in the program's coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include <QFontDatabase>
#include <QImage>
#include <QStringList>
#include <QPainter>

#include "PanelHelpers.h"
#include "platform/Classes.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/QtBridge.h"

namespace {

// Colours are written as 0xRRGGBB, and the inversion checks below depend on it: inverting kBlue
// gives 0xFFFF00 and inverting kRed gives 0x00FFFF.
constexpr TColor kRed = 0xFF0000;
constexpr TColor kBlue = 0x0000FF;

// Each test starts from a 120 x 100 panel cleared to white, and c() reaches that panel's canvas.
// Rectangles are given as left, bottom, right, top, so Top is above Bottom.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { ClearWhite(panel, 120, 100); }
    TCanvas &c() { return panel.Canvas(); }
    // Reads every pixel, row after row, so that two snapshots are equal only when the whole panel
    // is unchanged.
    std::vector<TColor> Snapshot() const
    {
        std::vector<TColor> all;
        for (int32_t y = 0; y < panel.ClientHeight(); ++y)
            for (int32_t x = 0; x < panel.ClientWidth(); ++x)
                all.push_back(panel.Pixel(x, y));
        return all;
    }
    TPanel panel;
};

// The installed DejaVu Sans size whose cell height is nearest height.
const TFont &DejaVu(int32_t height)
{
    return Screen().GetFont("DejaVu Sans", height, 1000);
}

// One pixel to check and the colour it must have.
struct Probe {
    int32_t x, y;
    TColor expected;
};

// Each mismatch is reported with its coordinates, and checking carries on, so one call shows every
// probe that failed.
void ExpectPixels(const TPanel &panel, std::initializer_list<Probe> probes)
{
    for (const Probe &p : probes)
        EXPECT_EQ(panel.Pixel(p.x, p.y), p.expected) << "at (" << p.x << ", " << p.y << ")";
}

TEST_F(CanvasTest, ShapesLieAtTheirCoordinatesWithOriginLowerLeft)
{
    c().Pen.Color = kRed;
    c().Box(TRect{10, 10, 20, 15});             // both corners included
    c().FillRect(TRect{30, 10, 40, 20}, kBlue); // right and top excluded
    c().Pen.Color = clBlack;
    c().Rectangle(TRect{50, 10, 60, 20}); // outline through both corners
    c().MoveTo(70, 30);
    c().LineTo(90, 30);
    // Each edge is probed one pixel inside and one pixel outside to pin down which edges are
    // drawn. For example, FillRect {30, 10, 40, 20} inks (39, 19) but not (40, 19) or (39, 20), so
    // it covers 10 x 10 pixels, while Box and Rectangle also ink column 20 or 60 and row 15 or 20.
    ExpectPixels(panel, {{10, 10, kRed},    {20, 15, kRed},    {21, 15, clWhite}, {20, 16, clWhite},
                         {9, 10, clWhite},  {30, 10, kBlue},   {39, 19, kBlue},   {40, 19, clWhite},
                         {39, 20, clWhite}, {50, 10, clBlack}, {60, 20, clBlack}, {55, 10, clBlack},
                         {60, 15, clBlack}, {55, 15, clWhite}, {61, 20, clWhite}, {50, 21, clWhite},
                         {70, 30, clBlack}, {90, 30, clBlack}, {80, 30, clBlack}, {91, 30, clWhite},
                         {69, 30, clWhite}, {80, 31, clWhite}});
}

TEST_F(CanvasTest, EllipsesAndArcsByCentreAndRadii)
{
    // The arguments are centre x, centre y, then the x and y radii. This outline therefore touches
    // x 20 and 40 on row 50 and y 44 and 56 on column 30, and leaves the centre white.
    c().Ellipse(30, 50, 10, 6);
    c().Pen.Color = kRed;
    // A filled circle of radius 8 inks its centre and reaches out to x 88 and y 62, but not x 89.
    c().FillEllipse(80, 70, 8, 8);
    ExpectPixels(panel,
                 {{40, 50, clBlack},
                  {20, 50, clBlack},
                  {30, 56, clBlack},
                  {30, 44, clBlack},
                  {30, 50, clWhite},
                  {41, 50, clWhite},
                  {30, 57, clWhite},
                  {80, 70, kRed},
                  {88, 70, kRed},
                  {80, 62, kRed},
                  {89, 70, clWhite}});

    // From nine o'clock clockwise over the top to three o'clock.
    ClearWhite(panel, 120, 100);
    c().Pen.Color = clBlack;
    c().Arc(60, 50, 20, 20, 270, -180);
    // The ink at (60, 70) and the white at (60, 30) show that "over the top" means the larger y,
    // so y grows upwards.
    ExpectPixels(panel, {{60, 70, clBlack}, {40, 50, clBlack}, {80, 50, clBlack}, {60, 30, clWhite}});
    // A positive sweep runs anticlockwise: from twelve o'clock to nine o'clock.
    ClearWhite(panel, 120, 100);
    c().Arc(60, 50, 20, 20, 0, 90);
    // The quarter from (60, 70) round to (40, 50) gives ink from column 40 to 60 and from row 50
    // to 70.
    EXPECT_EQ(InkBox(panel, TRect{0, 0, 119, 99}), (TRect{40, 50, 60, 70}));
    // No sweep, nothing drawn.
    ClearWhite(panel, 120, 100);
    c().Arc(60, 50, 20, 20, 90, 0);
    // When no pixel is inked, the test expects InkBox to report a Left beyond the searched
    // columns.
    EXPECT_GT(InkBox(panel, TRect{0, 0, 119, 99}).Left, 119);
}

TEST_F(CanvasTest, WidePenAndDashedStyle)
{
    c().Pen.Width = 4;
    c().MoveTo(10, 50);
    c().LineTo(100, 50);
    // The search is limited to rows 40..60, so only this wide line is measured. It spans exactly 4
    // rows.
    const TRect wide = InkBox(panel, TRect{0, 40, 119, 60});
    EXPECT_EQ(wide.Top - wide.Bottom + 1, 4);
    c().Pen.Width = 1;
    c().Pen.Style = psDash;
    c().MoveTo(10, 20);
    c().LineTo(100, 20);
    // Counts the inked pixels among the 91 columns 10..100 of the dashed line. The loose bounds of
    // 20 to 85 only require gaps as well as dashes, not any exact dash length.
    int on = 0;
    for (int32_t x = 10; x <= 100; ++x)
        on += panel.Pixel(x, 20) == clBlack;
    EXPECT_GT(on, 20);
    EXPECT_LT(on, 85);
}

TEST_F(CanvasTest, InvertingShapesDrawnTwiceLeaveThePanelAsItWas)
{
    c().Pen.Color = kRed;
    c().Box(TRect{20, 20, 70, 60});
    c().FillRect(TRect{60, 10, 110, 90}, kBlue);
    const std::vector<TColor> before = Snapshot();

    c().Pen.Mode = pmInvert;
    c().Pen.Style = psDot;
    // The lambda ends by putting the style back to dotted and the width back to 1. This makes the
    // second call draw exactly the same strokes. If the state were not restored, the second pass
    // would start with solid lines and fail to cancel the first.
    auto shapes = [&] {
        c().Rectangle(TRect{10, 10, 100, 80});
        c().Ellipse(60, 45, 30, 25);
        c().Arc(60, 45, 20, 20, 270, -180);
        c().MoveTo(0, 0);
        c().LineTo(119, 99);
        c().Pen.Style = psSolid;
        c().Pen.Width = 2;
        c().Ellipse(60, 45, 35, 35);
        c().Pen.Width = 1;
        c().Pen.Style = psDot;
    };
    shapes();
    // Once: each pixel under the line becomes its inverse.
    EXPECT_TRUE(panel.Pixel(95, 45) == 0xFFFF00 || panel.Pixel(94, 45) == 0xFFFF00); // over blue
    EXPECT_TRUE(panel.Pixel(25, 45) == 0x00FFFF || panel.Pixel(26, 45) == 0x00FFFF); // over red
    EXPECT_NE(Snapshot(), before);
    shapes();
    // Inverting is its own inverse, so the second pass returns every pixel to its earlier colour.
    // This also holds where shapes overlap within one pass.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CanvasTest, FocusFrameInvertsTheInsideEdgeAndToggles)
{
    c().Pen.Color = kRed;
    c().Box(TRect{15, 15, 30, 30});
    const std::vector<TColor> before = Snapshot();
    c().DrawFocusRect(TRect{10, 10, 21, 21}); // frame over columns and rows 10..20
    // The frame inverts only its border: white turns black and red turns cyan at (20, 20) and (15,
    // 20). The pixel (21, 21) lies outside the frame and keeps its red, and (11, 11) lies inside
    // it and stays white.
    ExpectPixels(panel,
                 {{10, 10, clBlack},
                  {20, 20, 0x00FFFF},
                  {20, 12, clBlack},
                  {15, 20, 0x00FFFF},
                  {21, 21, kRed},
                  {9, 9, clWhite},
                  {15, 15, kRed},
                  {11, 11, clWhite}});
    c().DrawFocusRect(TRect{10, 10, 21, 21});
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(CanvasTest, ClipRectangleIncludesItsRightAndTopEdges)
{
    c().SetClipRect(TRect{0, 0, 10, 10});
    c().Box(TRect{0, 0, 50, 50});
    // The clip {0, 0, 10, 10} lets column and row 10 through and stops at 11.
    ExpectPixels(panel, {{10, 10, clBlack}, {11, 10, clWhite}, {10, 11, clWhite}});
    c().ClearClipRect();
    c().Box(TRect{0, 0, 50, 50});
    // Once the clip is cleared, the same box reaches its full corner (50, 50).
    EXPECT_EQ(panel.Pixel(50, 50), clBlack);
}

TEST_F(CanvasTest, TextCellLowerEdgeIsTheGivenY)
{
    const TFont &f = DejaVu(30);
    c().SetFont(f);
    const int32_t d = f.MaxDescender;
    ASSERT_GT(d, 0);
    // The text height is the font's cell height, whatever letters are measured.
    EXPECT_EQ(c().TextHeight("Hg"), f.Height);

    c().TextOut(10, 20, "H");
    const TRect h = InkBox(panel, TRect{0, 0, 119, 99});
    // For y = 20, the lowest ink of "H" lies on the baseline d rows higher, and its top stays
    // within the cell of f.Height rows.
    EXPECT_EQ(h.Bottom, 20 + d); // the baseline, raised by the descender
    EXPECT_LE(h.Top, 20 + f.Height - 1);

    ClearWhite(panel, 120, 100);
    c().TextOut(10, 20, "g");
    const TRect g = InkBox(panel, TRect{0, 0, 119, 99});
    // The tail of "g" drops below the baseline but never below row 20.
    EXPECT_GE(g.Bottom, 20);
    EXPECT_LT(g.Bottom, 20 + d);
    EXPECT_GE(g.Left, 10);

    // Clipped to a rectangle, right and top included.
    ClearWhite(panel, 120, 100);
    // The text starts at x 5, left of the clip, and eight wide letters run past x 40. The bounds
    // within 2 pixels of each clip edge show that ink was cut at both edges rather than merely
    // lying between them.
    c().TextRect(TRect{20, 0, 40, 99}, 5, 20, "HHHHHHHH");
    const TRect clipped = InkBox(panel, TRect{0, 0, 119, 99});
    EXPECT_GE(clipped.Left, 20);
    EXPECT_LE(clipped.Left, 22);
    EXPECT_LE(clipped.Right, 40);
    EXPECT_GE(clipped.Right, 38);
}

// The character cell holds the descenders: text put at y draws nothing below row y, in
// every installed face, also where a face declares less descent than its letters reach.
TEST(TextCell, HoldsTheDescendersOfEveryInstalledFace)
{
    for (const QString &face : QFontDatabase::families())
        for (int32_t points : {8, 12, 33, 60})
            for (TFontAttributes attributes : {TFontAttributes(0), TFontAttributes(faItalic | faBold)}) {
                TPanel panel;
                ClearWhite(panel, 700, 260);
                // The font returned by GetFont is copied, so that PointSize and Attributes can be
                // set on the copy.
                auto f = Screen().CopyFont(Screen().GetFont(face.toStdString(), 0, 0));
                f->PointSize = points;
                f->Attributes = attributes;
                panel.Canvas().SetFont(*f);
                // With a transparent brush, only glyph pixels can show below the cell, not a
                // filled background.
                panel.Canvas().Brush.Mode = bmTransparent;
                panel.Canvas().TextOut(10, 100, "pgyjq");
                int32_t lowest = INT_MAX;
                // Scans the rows below the text's y, rows 0..99, upwards and stops at the first
                // inked one. The variable lowest stays INT_MAX only if all of these rows are
                // white.
                for (int32_t y = 0; y < 100 && lowest == INT_MAX; ++y)
                    for (int32_t x = 0; x < 700; ++x)
                        if (panel.Pixel(x, y) != clWhite) {
                            lowest = y;
                            break;
                        }
                EXPECT_EQ(lowest, INT_MAX)
                    << face.toStdString() << " " << points << " pt, " << int(attributes);
            }
}

TEST_F(CanvasTest, TextIsDrawnInThePenColourOnAnOpaqueOrTransparentBrush)
{
    c().SetFont(DejaVu(30));
    c().Pen.Color = kRed;
    c().Brush.Mode = bmTransparent;
    c().TextOut(10, 20, "HHHH");
    bool red = false;
    for (int32_t y = 20; y < 50; ++y)
        for (int32_t x = 10; x < 80; ++x)
            red |= panel.Pixel(x, y) == kRed;
    EXPECT_TRUE(red);
    // The cell's lower left corner has no glyph ink. With a transparent brush it keeps the panel's
    // white, and with an opaque brush, below, it takes the brush colour.
    EXPECT_EQ(panel.Pixel(10, 20), clWhite);

    c().Brush.Mode = bmOpaque;
    c().Brush.Color = kBlue;
    c().TextOut(10, 60, "H");
    EXPECT_EQ(panel.Pixel(10, 60), kBlue); // the cell's lower left corner
}

TEST_F(CanvasTest, CharacterDirectionTurnsTheTextNotItsMeasures)
{
    const TFont &f = DejaVu(20);
    c().SetFont(f);
    const int32_t width = c().TextWidth("HHHH"), height = c().TextHeight("HHHH");
    const int32_t d = f.MaxDescender, ascent = f.Height - d;
    const int32_t x = 60, y = 50, by = y + d; // by: where the baseline starts

    struct Case {
        int32_t gx, gy;
        TRect within; // where every inked pixel must lie (a pixel of slack)
    };
    // Each box is the unturned cell turned a quarter about the baseline start (x, by). Running
    // downwards, the ascent lies to the right of x; running upwards, it lies to the left. The
    // direction (0, 0) is expected to lie like unturned text.
    const Case cases[] = {
        {0, 0, {x - 1, by - 1, x + width + 1, by + ascent + 1}},
        {0, -1, {x - 1, by - width - 1, x + ascent + 1, by + 1}}, // running downwards
        {0, 1, {x - ascent - 1, by - 1, x + 1, by + width + 1}},  // running upwards
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << k.gx << ", " << k.gy);
        ClearWhite(panel, 120, 100);
        c().SetCharDirection(k.gx, k.gy);
        c().SetCharMode(2);
        // Turning changes where the ink goes, not what TextWidth and TextHeight report.
        EXPECT_EQ(c().TextWidth("HHHH"), width);
        EXPECT_EQ(c().TextHeight("HHHH"), height);
        c().TextOut(x, y, "HHHH");
        const TRect ink = InkBox(panel, TRect{0, 0, 119, 99});
        EXPECT_GE(ink.Left, k.within.Left);
        EXPECT_LE(ink.Right, k.within.Right);
        EXPECT_GE(ink.Bottom, k.within.Bottom);
        EXPECT_LE(ink.Top, k.within.Top);
        // The text's length lies along the direction.
        const int32_t along = k.gy == 0 ? ink.Right - ink.Left : ink.Top - ink.Bottom;
        EXPECT_GT(along, width - 6);
        // Puts the canvas back to a (1, 0) direction and mode 1 after each case.
        c().SetCharDirection(1, 0);
        c().SetCharMode(1);
    }
}

// Turned text is kept as pictures between paints: what lands on the pixels must stay what
// Qt draws for that text turned about its origin, in each colour, on every paint.
TEST(TurnedText, DrawsTheSamePixelsAsQtTurningTheText)
{
    const TFont &f = DejaVu(20);
    const int W = 160, H = 140, x = 70, y = 60;
    struct Case {
        int32_t gx, gy;
    };
    const Case cases[] = {{0, 1}, {0, -1}, {3, 4}, {-5, 2}, {7, -7}, {-1, -9}};
    for (const Case &k : cases)
        for (const TColor ink : {kRed, kBlue})
            for (const char *text : {"g", "Wave"}) {
                SCOPED_TRACE(testing::Message()
                             << "direction " << k.gx << ", " << k.gy << " ink " << ink << " " << text);
                QImage want(W, H, QImage::Format_RGB32);
                want.fill(Qt::white);
                {
                    QPainter p(&want);
                    p.setRenderHint(QPainter::TextAntialiasing, true);
                    // Qt's y grows downwards, so the canvas baseline at y + MaxDescender becomes
                    // Qt row H - y - MaxDescender. The x coordinate carries over unchanged.
                    p.translate(x, H - y - f.MaxDescender);
                    // Qt rotates clockwise on screen for a positive angle, so the direction's
                    // angle is negated. For example, (0, 1) gives atan2 of 90 degrees and
                    // rotate(-90), which runs the text up the panel.
                    p.rotate(-std::atan2(double(k.gy), double(k.gx)) * 180.0 / M_PI);
                    p.setFont(QtFont(f));
                    p.setPen(QtColor(ink));
                    p.drawText(0, 0, QString::fromUtf8(text));
                }
                // The same text, direction and colour are painted twice, and each paint must match
                // Qt's image pixel for pixel.
                for (int paint = 0; paint < 2; ++paint) {
                    TPanel panel;
                    ClearWhite(panel, W, H);
                    TCanvas &c = panel.Canvas();
                    c.SetFont(f);
                    c.Pen.Color = ink;
                    c.Brush.Mode = bmTransparent;
                    c.SetCharDirection(k.gx, k.gy);
                    c.SetCharMode(2);
                    c.TextOut(x, y, text);
                    int differing = 0;
                    for (int py = 0; py < H; ++py)
                        for (int px = 0; px < W; ++px)
                            differing += panel.Pixel(px, py) != TColor(want.pixel(px, H - 1 - py) & 0xFFFFFF);
                    EXPECT_EQ(differing, 0) << "paint " << paint;
                }
            }
}

TEST_F(CanvasTest, StretchDrawScalesTheBitmapIntoTheRectangle)
{
    // A 2 x 2 Windows bitmap, 24 bits: bottom row red, green; top row blue, white.
    const uint8_t file[] = {'B', 'M', 70,  0, 0,   0, 0, 0, 0,   0, 54, 0,   0,   0,   40, 0, 0, 0,
                            2,   0,   0,   0, 2,   0, 0, 0, 1,   0, 24, 0,   0,   0,   0,  0, 0, 0,
                            0,   0,   0,   0, 0,   0, 0, 0, 0,   0, 0,  0,   0,   0,   0,  0, 0, 0,
                            0,   0,   255, 0, 255, 0, 0, 0, 255, 0, 0,  255, 255, 255, 0,  0};
    TMemoryStream m;
    m.WriteBuffer(file, sizeof file);
    // Rewinds so that LoadFromStream reads the bitmap from its first byte.
    m.SetPosition(0);
    TBitmap bmp;
    bmp.LoadFromStream(m);
    c().StretchDraw(TRect{10, 10, 30, 50}, &bmp); // 20 x 40 pixels
    // Stretched to 20 x 40, each source pixel fills a block of 10 x 20: columns 10..19 or 20..29,
    // and rows 10..29 or 30..49. The probes at (30, 49) and (29, 50) show that the right and top
    // edges of the rectangle are not drawn.
    ExpectPixels(panel,
                 {{10, 10, kRed},
                  {19, 29, kRed},
                  {20, 10, 0x00FF00},
                  {29, 29, 0x00FF00},
                  {10, 30, kBlue},
                  {29, 49, clWhite},
                  {30, 49, clWhite},
                  {29, 50, clWhite}});
    TBitmap empty;
    c().StretchDraw(TRect{50, 10, 70, 50}, &empty);
    c().StretchDraw(TRect{50, 10, 70, 50}, nullptr);
    // An empty bitmap and a null one both leave columns 50 and up untouched.
    EXPECT_GT(InkBox(panel, TRect{50, 0, 119, 99}).Left, 119);
}

} // namespace

namespace {

// A scale of zero makes lengths -2147483648 on their way to the canvas; drawing them must
// neither fault nor hang.
TEST_F(CanvasTest, ExtremeCoordinatesDrawWithoutFault)
{
    const int32_t lo = INT32_MIN, hi = INT32_MAX;
    // Both pen modes are tried, so that the copying drawing and the inverting drawing each meet
    // the extreme values, including a NaN start angle, a 1e300 sweep and a box whose left lies
    // right of its right.
    for (TPenMode mode : {pmCopy, pmInvert}) {
        c().Pen.Mode = mode;
        c().Ellipse(lo, hi, lo, lo);
        c().FillEllipse(60, 50, lo, hi);
        c().Arc(60, 50, lo, lo, std::nan(""), 1e300);
        c().Rectangle(TRect{lo, lo, hi, hi});
        c().Box(TRect{hi, lo, lo, hi});
        c().MoveTo(lo, hi);
        c().LineTo(hi, lo);
        c().TextOut(lo, hi, "x");
        c().DrawFocusRect(TRect{lo, lo, hi, hi});
    }
    c().Pen.Mode = pmCopy;
    c().StretchDraw(TRect{lo, lo, hi, hi}, nullptr);
    c().FillRect(TRect{lo, lo, hi, hi}, 0x00FF00);
    // The final fill shows that the canvas still draws after the extreme calls.
    EXPECT_EQ(panel.Pixel(60, 50), 0x00FF00);
}

} // namespace

namespace {

// Outlines that pass by the whole panel are left out; those that touch it, however near a
// corner or an edge, show as they show on a larger panel round the same place.
TEST(CanvasOutlines, PassedByOnlyWhereTheyMissThePanel)
{
    struct Case {
        int32_t cx, cy, r;
    };
    // The panel's corners lie 70.7 pixels from (50, 50); its left edge 550 from (-500, 50).
    const Case cases[] = {{50, 50, 60},    {50, 50, 69},   {50, 50, 70},    {50, 50, 71},
                          {50, 50, 72},    {50, 50, 2000}, {-500, 50, 548}, {-500, 50, 550},
                          {-500, 50, 552}, {180, 50, 79},  {180, 50, 81}};
    for (const Case &k : cases)
        for (int32_t width : {1, 2})
            for (bool arc : {false, true}) {
                TPanel small, large;
                ClearWhite(small, 100, 100);
                ClearWhite(large, 1400, 1400);
                // The large panel draws the same shape shifted by 650 in x and y. Near the small
                // panel's area, it therefore lies far from any edge of its own surface.
                for (auto [p, shift] : {std::pair{&small, 0}, std::pair{&large, 650}}) {
                    TCanvas &c = p->Canvas();
                    c.Pen.Width = width;
                    if (arc)
                        c.Arc(k.cx + shift, k.cy + shift, k.r, k.r - 3, 300, -250);
                    else
                        c.Ellipse(k.cx + shift, k.cy + shift, k.r, k.r - 3);
                }
                // Qt sets the pixels along a surface's own edge a little differently.
                bool inked = false, inkedLarge = false;
                for (int32_t y = 0; y < 100; ++y)
                    for (int32_t x = 0; x < 100; ++x) {
                        inked = inked || small.Pixel(x, y) != clWhite;
                        inkedLarge = inkedLarge || large.Pixel(x + 650, y + 650) != clWhite;
                        // Pixels are compared only from 2 pixels inside the small panel's edges.
                        // ASSERT stops at the first mismatch rather than reporting thousands.
                        if (x >= 2 && x < 98 && y >= 2 && y < 98) {
                            ASSERT_EQ(small.Pixel(x, y), large.Pixel(x + 650, y + 650))
                                << k.cx << "," << k.cy << " r " << k.r << " width " << width << " arc " << arc
                                << " at " << x << "," << y;
                        }
                    }
                // Over the same 100 x 100 area, the two panels must agree on whether anything was
                // inked. An outline left out on the small panel must also miss that area on the
                // large one.
                EXPECT_EQ(inked, inkedLarge) << k.cx << "," << k.cy << " r " << k.r << " width " << width;
            }
}

} // namespace
