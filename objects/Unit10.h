// Print geometry and globals shared by the design objects and the editor: the converter
// from design-panel pixels to printer pixels, the print flag, the page geometry in
// millimetres and the default font of new texts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Types.h"

class TFont;

// Design-panel pixels to printer pixels; both have the origin at the lower left.
class TPrinterConvert {
public:
    double PelsPerMmX = 0;
    double PelsPerMmY = 0;
    double ScaleX = 0; // panel pixels per printer pixel
    double ScaleY = 0;
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    int32_t OriginX = 0;
    int32_t OriginY = 0;

    int32_t ConvWidth(int32_t v) const;
    int32_t ConvHeight(int32_t v) const;
    int32_t ConvX(int32_t x) const;
    int32_t ConvY(int32_t y) const;
    TRect ConvRect(const TRect &r) const;
};

// An array indexed from 1, for the per-label-slot values.
template <class T, size_t N>
struct Array1 {
    std::array<T, N> v{};
    T &operator[](int i) { return v.at(static_cast<size_t>(i - 1)); }
    const T &operator[](int i) const { return v.at(static_cast<size_t>(i - 1)); }
};

extern uint8_t NrLabels;
extern uint8_t PrintLabelNumber;
extern Array1<double, 4> TopMargen;
extern Array1<double, 4> Diameter;
extern Array1<double, 4> LeftMargen;
extern double InsertFrontLeft;
extern double InsertFrontTop;
extern double InsertFrontHeight;
extern double InsertFrontWidth;
extern double InsertBackLeft;
extern double InsertBackTop;
extern double InsertBackHeight;
extern double InsertBackWidth;
extern double InsertBackFlapWidth;
extern bool Printing;
extern uint8_t DesignFileVersion;
extern TPrinterConvert *PrinterConvert; // the running print job's converter; null otherwise
extern std::string DefaultFontName;
extern int32_t DefaultFontWidth;
extern int32_t DefaultFontHeight;
extern int32_t DefaultFontPointSize;
extern TFontAttributes DefaultFontAttributes;
extern TColor DefaultTextColor;
extern TColor DefaultBackgroundColor;
extern bool DefaultColoredBackground;

// Puts every global back to its value at program start.
void ResetUnit10Globals();

// A new font made from the default-font globals; the caller owns it.
std::unique_ptr<TFont> CreateDefaultFont();
