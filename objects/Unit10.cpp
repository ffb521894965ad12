/*
 * Holds the page geometry, print state and default-font globals, with their start values set by
 * ResetUnit10Globals from a static object in this file. It also holds the converter from
 * design-panel pixels to printer pixels. Positions are moved from OriginX/Y, divided by the scale
 * and shifted to OffsetX/Y, while sizes are only divided.
 */
#include "objects/Unit10.h"

#include "platform/Graphics.h"
#include "platform/SysUtils.h"

int32_t TPrinterConvert::ConvWidth(int32_t v) const
{
    // A size is only scaled, with no origin or offset. For example, 300 panel pixels at ScaleX
    // 0.25 give 1200 printer pixels.
    return Round(Divide(v, ScaleX));
}
int32_t TPrinterConvert::ConvHeight(int32_t v) const
{
    return Round(Divide(v, ScaleY));
}
// Coordinates of a damaged design can lie anywhere in 32 bits: the difference and the sum
// are taken in 64 bits and wrap back to 32, as the 32-bit arithmetic of the design does.
static int32_t Wrap32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

int32_t TPrinterConvert::ConvX(int32_t x) const
{
    // For example, x 500 with OriginX 100, ScaleX 0.5 and OffsetX 20 gives (500 - 100) / 0.5 =
    // 800, plus 20, which is 820.
    return Wrap32(int64_t{Round(Divide(double(int64_t{x} - OriginX), ScaleX))} + OffsetX);
}

int32_t TPrinterConvert::ConvY(int32_t y) const
{
    // No flip of y is needed because both spaces have their origin at the lower left.
    return Wrap32(int64_t{Round(Divide(double(int64_t{y} - OriginY), ScaleY))} + OffsetY);
}

TRect TPrinterConvert::ConvRect(const TRect &r) const
{
    return TRect{ConvX(r.Left), ConvY(r.Bottom), ConvX(r.Right), ConvY(r.Top)};
}

uint8_t NrLabels;
uint8_t PrintLabelNumber;
Array1<double, 4> TopMargen;
Array1<double, 4> Diameter;
Array1<double, 4> LeftMargen;
double InsertFrontLeft;
double InsertFrontTop;
double InsertFrontHeight;
double InsertFrontWidth;
double InsertBackLeft;
double InsertBackTop;
double InsertBackHeight;
double InsertBackWidth;
double InsertBackFlapWidth;
bool Printing;
uint8_t DesignFileVersion;
TPrinterConvert *PrinterConvert;
std::string DefaultFontName;
int32_t DefaultFontWidth;
int32_t DefaultFontHeight;
int32_t DefaultFontPointSize;
TFontAttributes DefaultFontAttributes;
TColor DefaultTextColor;
TColor DefaultBackgroundColor;
bool DefaultColoredBackground;

void ResetUnit10Globals()
{
    // One label slot that carries the first slot's geometry; the other three slots start at zero.
    NrLabels = 1;
    PrintLabelNumber = 1;
    TopMargen = {{21.43, 0, 0, 0}};
    Diameter = {{117, 0, 0, 0}};
    LeftMargen = {{46.5, 0, 0, 0}};
    InsertFrontLeft = 60;
    InsertFrontTop = 24;
    InsertFrontHeight = 121;
    InsertFrontWidth = 121;
    InsertBackLeft = 30;
    InsertBackTop = 155;
    InsertBackHeight = 121;
    InsertBackWidth = 151;
    InsertBackFlapWidth = 6;
    Printing = false;
    DesignFileVersion = 2;
    PrinterConvert = nullptr;
    DefaultFontName.clear();
    DefaultFontWidth = 0;
    DefaultFontHeight = 0;
    DefaultFontPointSize = 0;
    DefaultFontAttributes = 0;
    DefaultTextColor = 0;
    DefaultBackgroundColor = 0;
    DefaultColoredBackground = false;
}

namespace {
// This is defined after the globals, so DefaultFontName is already constructed when
// ResetUnit10Globals clears it.
struct Unit10Init {
    Unit10Init() { ResetUnit10Globals(); }
} unit10Init;
} // namespace

std::unique_ptr<TFont> CreateDefaultFont()
{
    std::unique_ptr<TFont> font =
        Screen().CopyFont(Screen().GetFont(DefaultFontName, DefaultFontHeight, DefaultFontWidth));
    // The lookup uses only face and cell size, so point size and attributes are set from the
    // globals afterwards.
    font->PointSize = DefaultFontPointSize;
    font->Attributes = DefaultFontAttributes;
    font->AutoDestroy = true;
    return font;
}
