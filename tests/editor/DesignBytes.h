// Design files as bytes, built field by field for the tests of loading and saving.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/DesignFile.h"
#include "platform/Classes.h"
#include "platform/Endian.h"

// A design file under construction: version byte, view settings, view markers, tags and
// object records, appended in the order they are called.
class DesignBytes {
public:
    std::vector<uint8_t> b;

    DesignBytes &Byte(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    DesignBytes &Int32(int32_t v)
    {
        AppendLe32(b, static_cast<uint32_t>(v));
        return *this;
    }
    DesignBytes &Int16(int16_t v)
    {
        AppendLe16(b, static_cast<uint16_t>(v));
        return *this;
    }
    DesignBytes &Line(const std::string &s)
    {
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(13);
        b.push_back(10);
        return *this;
    }
    // One view's settings record: Filled, FillColor, PrintBorder.
    DesignBytes &View(bool filled, uint32_t color, bool border)
    {
        Byte(filled ? 1 : 0);
        Int32(static_cast<int32_t>(color));
        return Byte(border ? 1 : 0);
    }
    // Version 2 header with three cleared view settings.
    DesignBytes &Header()
    {
        Byte(2);
        for (int i = 0; i < 3; ++i)
            View(false, 0, false);
        return *this;
    }
    DesignBytes &Marker() { return Int32(3); }
    // A text object record (version 2) in the installed test font.
    DesignBytes &Text(int32_t x, int32_t y, int32_t w, int32_t h, const std::string &text)
    {
        Int32(1).Int32(2).Int32(x).Int32(y).Int32(h).Int32(w);
        Line("DejaVu Sans").Int32(0).Int32(0).Int32(0); // face, cell width and height, attributes
        Line(text).Int32(0x000000).Int32(0xFFFFFF).Byte(0);
        Int16(0).Int16(0).Int16(0); // alignments, direction
        return Int32(12);           // point size
    }
    // An image object record without a picture.
    DesignBytes &Image(int32_t x, int32_t y, int32_t w, int32_t h, const std::string &fileName)
    {
        Int32(2).Int32(1).Int32(x).Int32(y).Int32(h).Int32(w);
        return Line(fileName).Int32(0);
    }
    // A text area record in the installed test font whose text is the bytes given (the
    // zero byte at their end is added).
    DesignBytes &TextArea(int32_t x, int32_t y, int32_t w, int32_t h, const std::string &text)
    {
        Int32(4).Int32(1).Int32(x).Int32(y).Int32(h).Int32(w);
        Line("DejaVu Sans").Int32(0).Int32(0).Int32(0).Int32(10); // face, cell, attributes, points
        Int32(static_cast<int32_t>(text.size() + 1));
        b.insert(b.end(), text.begin(), text.end());
        Byte(0).Int32(0x000000).Int32(0xFFFFFF).Byte(0);
        return Int16(0).Int16(0).Int16(0).Byte(0); // alignments, indent, first-line indent
    }
    // The empty design: 02, eighteen bytes 00, then the marker three times (31 bytes).
    static std::vector<uint8_t> Empty() { return DesignBytes().Header().Marker().Marker().Marker().b; }
};

// A 2 x 1 bitmap file: one red and one blue pixel.
inline std::vector<uint8_t> TwoPixelBitmap()
{
    DesignBytes b;
    b.Byte('B').Byte('M').Int32(62).Int32(0).Int32(54);
    b.Int32(40).Int32(2).Int32(1).Int16(1).Int16(24).Int32(0).Int32(8).Int32(0).Int32(0).Int32(0).Int32(0);
    b.Byte(0).Byte(0).Byte(255).Byte(255).Byte(0).Byte(0).Byte(0).Byte(0);
    return b.b;
}

// An 8-bit run-length bitmap file of width x height pixels, row y in grey y % 200: a picture
// held decoded, from a file of a few bytes a row.
inline std::vector<uint8_t> RunLengthBitmap(int32_t width, int32_t height)
{
    DesignBytes data;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; x += 250)
            data.Byte(uint8_t(std::min(250, width - x))).Byte(uint8_t(y % 200));
        data.Byte(0).Byte(0); // end of the row
    }
    data.Byte(0).Byte(1); // end of the picture
    const int32_t offset = 14 + 40 + 256 * 4, size = int32_t(data.b.size());
    DesignBytes b;
    b.Byte('B').Byte('M').Int32(offset + size).Int32(0).Int32(offset);
    b.Int32(40).Int32(width).Int32(height).Int16(1).Int16(8).Int32(1).Int32(size); // run-length, 8 bits
    b.Int32(0).Int32(0).Int32(0).Int32(0); // resolution and palette counts
    for (int32_t i = 0; i < 256; ++i)
        b.Int32(i * 0x010101);
    b.b.insert(b.b.end(), data.b.begin(), data.b.end());
    return b.b;
}

// The bytes of doc as a design file.
inline std::vector<uint8_t> Written(const TDesignDocument &doc)
{
    TMemoryStream s;
    WriteDesign(s, doc);
    return std::vector<uint8_t>(s.Memory(), s.Memory() + s.GetSize());
}
