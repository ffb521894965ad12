#include "objects/Unit10.h"

#include <gtest/gtest.h>

namespace {

TPrinterConvert Converter(double scaleX, double scaleY, int originX, int originY, int offsetX, int offsetY)
{
    TPrinterConvert c;
    c.ScaleX = scaleX;
    c.ScaleY = scaleY;
    c.OriginX = originX;
    c.OriginY = originY;
    c.OffsetX = offsetX;
    c.OffsetY = offsetY;
    return c;
}

TEST(PrinterConvert, MapsPanelToPrinterPixels)
{
    TPrinterConvert c = Converter(0.25, 0.5, 10, 20, 100, 200);
    EXPECT_EQ(c.ConvX(12), 108);
    EXPECT_EQ(c.ConvWidth(-3), -12);
    EXPECT_EQ(c.ConvY(23), 206);
    EXPECT_EQ(c.ConvHeight(7), 14);
}

TEST(PrinterConvert, RoundsHalvesAwayFromZeroOnce)
{
    TPrinterConvert c = Converter(2, 2, 0, 0, 0, 0);
    EXPECT_EQ(c.ConvWidth(5), 3);
    EXPECT_EQ(c.ConvWidth(-5), -3);
    EXPECT_EQ(c.ConvHeight(3), 2);
    // The origin is taken off before scaling and the offset added after rounding, so a
    // converted difference may differ by one from the converted length.
    TPrinterConvert d = Converter(2, 2, 1, 0, 0, 0);
    EXPECT_EQ(d.ConvWidth(5), 3);
    EXPECT_EQ(d.ConvX(6) - d.ConvX(1), 3);
    EXPECT_EQ(d.ConvX(7) - d.ConvX(2), 2);
}

TEST(PrinterConvert, ConvRectKeepsAReversedOrder)
{
    TPrinterConvert c = Converter(0.5, 0.5, 0, 0, 10, 20);
    const TRect r{40, 30, 20, 10}; // Right left of Left, Top below Bottom
    EXPECT_EQ(c.ConvRect(r), (TRect{90, 80, 50, 40}));
    EXPECT_EQ(r, (TRect{40, 30, 20, 10}));
}

TEST(PrinterConvert, ZeroScaleAndFarOffCoordinates)
{
    TPrinterConvert c = Converter(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(c.ConvWidth(5), std::numeric_limits<int32_t>::min());
    // The undefined integer plus an offset wraps instead of overflowing.
    TPrinterConvert d = Converter(0, 1, 0, 0, 10, 0);
    EXPECT_EQ(d.ConvX(5), std::numeric_limits<int32_t>::min() + 10);
    // A coordinate at the far end of the range does not overflow the difference.
    TPrinterConvert e = Converter(1, 1, -100, 0, 0, 0);
    EXPECT_EQ(e.ConvX(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::min());
}

TEST(Unit10Globals, StartValues)
{
    ResetUnit10Globals();
    EXPECT_EQ(NrLabels, 1);
    EXPECT_EQ(PrintLabelNumber, 1);
    EXPECT_DOUBLE_EQ(TopMargen[1], 21.43);
    EXPECT_DOUBLE_EQ(Diameter[1], 117);
    EXPECT_DOUBLE_EQ(LeftMargen[1], 46.5);
    EXPECT_DOUBLE_EQ(TopMargen[4], 0);
    EXPECT_DOUBLE_EQ(InsertFrontLeft, 60);
    EXPECT_DOUBLE_EQ(InsertFrontTop, 24);
    EXPECT_DOUBLE_EQ(InsertFrontHeight, 121);
    EXPECT_DOUBLE_EQ(InsertFrontWidth, 121);
    EXPECT_DOUBLE_EQ(InsertBackLeft, 30);
    EXPECT_DOUBLE_EQ(InsertBackTop, 155);
    EXPECT_DOUBLE_EQ(InsertBackHeight, 121);
    EXPECT_DOUBLE_EQ(InsertBackWidth, 151);
    EXPECT_DOUBLE_EQ(InsertBackFlapWidth, 6);
    EXPECT_FALSE(Printing);
    EXPECT_EQ(DesignFileVersion, 2);
    EXPECT_EQ(PrinterConvert, nullptr);
    EXPECT_TRUE(DefaultFontName.empty());
    EXPECT_EQ(DefaultTextColor, 0);
    EXPECT_FALSE(DefaultColoredBackground);
}

} // namespace
