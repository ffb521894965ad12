// Basic value types shared by the platform layer and the program.
#pragma once

#include <cstdint>

// Colour $00RRGGBB; values with bit 31 set name a system colour.
using TColor = int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clDlgWindow = static_cast<TColor>(0x8000001A);

// Font attribute set as stored in records and the settings file.
using TFontAttributes = uint8_t;
constexpr TFontAttributes faItalic = 1;
constexpr TFontAttributes faUnderScore = 2;
constexpr TFontAttributes faOutline = 4;
constexpr TFontAttributes faStrikeOut = 8;
constexpr TFontAttributes faBold = 16;

// A rectangle in the program's coordinates: origin at the lower left, y upwards.
struct TRect {
    int32_t Left = 0;
    int32_t Bottom = 0;
    int32_t Right = 0;
    int32_t Top = 0;
    bool operator==(const TRect &) const = default;
};

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint &) const = default;
};

// Dialog results and the Yes answer of a confirmation.
constexpr int cmOK = 0x8032;
constexpr int cmCancel = 0x8033;
constexpr int cmYes = 0x8035;
