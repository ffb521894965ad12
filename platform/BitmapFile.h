// Decoding of bitmap files: OS/2 1.x (12-byte information header), OS/2 2.x (16 to 64
// bytes) and Windows (40 bytes and up); 1, 4, 8, 16, 24 and 32 bits per pixel;
// uncompressed, RLE8, RLE4 and bit fields (16 and 32 bits).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QImage>

#include "platform/BitmapHeader.h"
#include "platform/Limits.h"

// A bitmap file read where it lies: its header and palette are read once, its pixels are
// taken from the file's own rows when asked for. The bytes must outlive it.
class TBitmapRows {
public:
    // Raises EInvalidGraphic for data that is not a bitmap file, is damaged or cut short,
    // or claims more pixels than it can hold.
    TBitmapRows(const uint8_t *data, size_t size);
    const TBitmapHeader &Header() const { return header_; }

    // The picture, top row first. A palette bitmap comes as its colour indexes with the
    // palette as colour table when indexes is true (Format_Mono for 1 bit per pixel,
    // Format_Indexed8 for 4 and 8 bits and the run-length encodings), else as Format_RGB32
    // like every other bitmap.
    QImage Decode(bool indexes) const;

    // For an uncompressed picture: fills out (Format_RGB32) with the colours of the
    // picture's pixels, row rows[i] and column columns[j] for out's pixel (j, i); a row or
    // column of -1 gives black. A row picked again is copied from the row above.
    void Pick(const std::vector<int> &rows, const std::vector<int> &columns, QImage &out) const;

private:
    const uint8_t *data_;
    size_t size_;
    TBitmapHeader header_;
    std::array<QRgb, 256> palette_;
};

// Fills out (Format_RGB32) with picked pixels: colourRow(row, dst) writes the colours of
// the picked columns of picture row row (never -1) into dst; a row of -1 is black, a row
// picked again is copied from the row above.
template <class ColourRow>
void PickPixels(const std::vector<int> &rows, QImage &out, ColourRow colourRow)
{
    const int width = out.width();
    for (int y = 0; y < out.height(); ++y) {
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        const int row = rows[size_t(y)];
        if (row < 0)
            std::fill_n(dst, width, QRgb(0xFF000000u));
        else if (y > 0 && row == rows[size_t(y - 1)])
            std::copy_n(reinterpret_cast<const QRgb *>(out.constScanLine(y - 1)), width, dst);
        else
            colourRow(row, dst);
    }
}

// The picture of a bitmap file, as TBitmapRows::Decode gives it.
QImage DecodeBitmapFile(const uint8_t *data, size_t size, bool indexes = false);
