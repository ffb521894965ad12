// Decoding of bitmap files: OS/2 1.x (12-byte information header), OS/2 2.x (16 to 64
// bytes) and Windows (40 bytes and up); 1, 4, 8, 16, 24 and 32 bits per pixel;
// uncompressed, RLE8, RLE4 and bit fields (16 and 32 bits).
#pragma once

#include <cstddef>
#include <cstdint>

#include <QImage>

// The most pixels a bitmap may have (256 MB as RGB32); larger pictures are refused.
constexpr int64_t MaxBitmapPixels = int64_t(1) << 26;

// The picture as a Format_RGB32 image, top row first. Raises EInvalidGraphic for data that
// is not a bitmap file, is damaged or cut short, or claims more pixels than it can hold.
QImage DecodeBitmapFile(const uint8_t *data, size_t size);
