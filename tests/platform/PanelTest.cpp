// The panel's backing image: painting on invalidation, clipped to the invalid area, and
// drawing outside a paint that shows at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "PanelHelpers.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

namespace {

TEST(Panel, InvalidateRunsOnPaintOverThePanelColour)
{
    TPanel panel;
    panel.SetClientSize(80, 60);
    EXPECT_EQ(panel.ClientWidth(), 80);
    EXPECT_EQ(panel.ClientHeight(), 60);
    int paints = 0;
    panel.OnPaint = [&](TObject *sender) {
        ++paints;
        EXPECT_EQ(sender, &panel);
        panel.Canvas().Pen.Color = 0x00FF00;
        panel.Canvas().Box(TRect{0, 0, 9, 9});
    };
    panel.Invalidate();
    // Update runs OnPaint once for the pending invalidation, and a second Update without a new
    // invalidation runs nothing.
    panel.Update();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(panel.Pixel(0, 0), 0x00FF00);
    // (10,10) lies outside the 0..9 box and keeps clDlgWindow, the panel colour when no SetColor
    // is called.
    EXPECT_EQ(panel.Pixel(10, 10), ColorToRGB(clDlgWindow));
    panel.Update(); // nothing pending
    EXPECT_EQ(paints, 1);
    // Pixel gives -1 outside the client area, whose x runs from 0 to 79.
    EXPECT_EQ(panel.Pixel(80, 0), -1);
}

TEST(Panel, InvalidRectangleLimitsWhatThePaintChanges)
{
    TPanel panel;
    panel.SetColor(clWhite);
    panel.SetClientSize(80, 60);
    // This Update runs before any OnPaint is attached, so a pending paint finishes with no
    // handler.
    panel.Update();
    TColor fill = 0xFF0000;
    panel.OnPaint = [&](TObject *) { panel.Canvas().FillRect(TRect{0, 0, 80, 60}, fill); };
    panel.Invalidate();
    panel.Update();
    fill = 0x0000FF;
    // The paint fills the whole panel, but only x 10..29 and y 20..39 take the new colour; the
    // checks at 30, 40 and 9 sit just past each edge.
    panel.InvalidateRect(TRect{10, 20, 30, 40}); // Right and Top excluded
    panel.Update();
    EXPECT_EQ(panel.Pixel(10, 20), 0x0000FF);
    EXPECT_EQ(panel.Pixel(29, 39), 0x0000FF);
    EXPECT_EQ(panel.Pixel(30, 39), 0xFF0000);
    EXPECT_EQ(panel.Pixel(29, 40), 0xFF0000);
    EXPECT_EQ(panel.Pixel(9, 20), 0xFF0000);
}

TEST(Panel, FarOffRectanglesInvalidateWhatTheyCover)
{
    // A box from a damaged design file may span the whole 32-bit range.
    TPanel panel;
    panel.SetClientSize(80, 60);
    panel.Update();
    int paints = 0;
    panel.OnPaint = [&](TObject *) {
        ++paints;
        panel.Canvas().FillRect(TRect{0, 0, 80, 60}, 0x0000FF);
    };
    // The rectangle is cut to the 80 by 60 client area before use, so the huge edges still give
    // one full paint.
    panel.InvalidateRect(TRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    panel.Update();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(panel.Pixel(0, 0), 0x0000FF);
    EXPECT_EQ(panel.Pixel(79, 59), 0x0000FF);
    // This rectangle has no overlap with the client area, so no paint runs and the count stays 1.
    panel.InvalidateRect(TRect{INT32_MAX - 5, 0, INT32_MAX, 10}); // wholly to the right
    panel.Update();
    EXPECT_EQ(paints, 1);
}

TEST(Panel, DrawingOutsideThePaintShowsAtOnceAndAFrameTwiceLeavesNoTrace)
{
    TForm window;
    TPanel panel(&window);
    panel.SetColor(clWhite);
    panel.SetClientSize(50, 40);
    panel.OnPaint = [&](TObject *) {
        panel.Canvas().Pen.Color = 0x123456;
        panel.Canvas().Box(TRect{5, 5, 20, 20});
    };
    window.Show();
    QApplication::processEvents(); // the window system asks for the paint
    EXPECT_EQ(panel.Pixel(5, 5), 0x123456);

    // Outside a paint, the frame goes straight into the backing image and inverts what it covers:
    // white turns black, and the box edge at (10,5) turns into its complement.
    panel.Canvas().DrawFocusRect(TRect{0, 0, 11, 11});
    EXPECT_EQ(panel.Pixel(0, 0), clBlack);
    EXPECT_EQ(panel.Pixel(10, 5), 0x123456 ^ 0xFFFFFF);
    QApplication::processEvents();
    // Inverting the same pixels a second time brings back white and the box colour.
    panel.Canvas().DrawFocusRect(TRect{0, 0, 11, 11});
    EXPECT_EQ(panel.Pixel(0, 0), clWhite);
    EXPECT_EQ(panel.Pixel(10, 5), 0x123456);
    // The widget shows the backing image.
    const QImage shown = panel.Widget()->grab().toImage();
    // Widget rows count down from the top and program y counts up from the bottom, so program y 5
    // on a 40-high panel is row 34. The mask drops the alpha byte.
    EXPECT_EQ(shown.pixel(5, 39 - 5) & 0xFFFFFF, 0x123456u);
}

} // namespace
