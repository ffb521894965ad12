// Colour tables of GIF files: 256 entries of red, green and blue, Count of them in use.
#pragma once

#include <cstdint>

struct TColorEntry {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    bool operator==(const TColorEntry &) const = default;
};

TColorEntry MakeRGB(uint8_t r, uint8_t g, uint8_t b);

class TColorTable {
public:
    uint16_t Count = 0;
    TColorEntry Entries[256];

    // Default entries for n colours: black and white for 0 or 2, the sixteen basic colours
    // for 16, a grey ramp for 256, all black otherwise.
    explicit TColorTable(uint16_t n);

    uint16_t GetCount() const { return Count; }
    void SetCount(uint16_t n) { Count = n; }
};
