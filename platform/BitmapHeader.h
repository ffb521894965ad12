// The header of a bitmap file, read in one place: for decoding a picture and for drawing
// one straight from its file's rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Every field of a bitmap file's header lies within its first this many bytes (the colour
// masks behind the shortest headers included); the palette follows.
constexpr size_t kBitmapHeaderBytes = 78;

enum TBitmapCompression : uint32_t { bcNone = 0, bcRle8 = 1, bcRle4 = 2, bcBitFields = 3 };

struct TBitmapHeader {
    int64_t Width = 0;
    int64_t Height = 0;
    bool TopDown = false;
    int Bpp = 0;
    uint32_t Compression = bcNone;
    uint32_t ColorsUsed = 0;
    size_t PaletteStart = 0;
    size_t EntrySize = 4; // bytes of a palette entry
    size_t PixelStart = 0;
    std::array<uint32_t, 3> Masks{}; // red, green, blue of 16- and 32-bit pixels

    bool RunLength() const { return Compression == bcRle8 || Compression == bcRle4; }
    // Bytes of an uncompressed row, padding included.
    int64_t Stride() const { return (Width * Bpp + 31) / 32 * 4; }
    // Where row y (0 the top one) of an uncompressed picture starts in its file.
    size_t RowStart(int64_t y) const
    {
        return PixelStart + size_t((TopDown ? y : Height - 1 - y) * Stride());
    }
};

// Reads and checks the header of a bitmap file of fileSize bytes from its first headSize
// bytes, which are all of the file or at least kBitmapHeaderBytes. Raises EInvalidGraphic
// for a file that is not a bitmap, is damaged or cut short, or claims more pixels than it
// can hold.
TBitmapHeader ReadBitmapHeader(const uint8_t *head, size_t headSize, size_t fileSize);
