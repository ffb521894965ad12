// Decoding of bitmap files: OS/2 1.x (12-byte information header), OS/2 2.x (16 to 64
// bytes) and Windows (40 bytes and up); 1, 4, 8, 16, 24 and 32 bits per pixel;
// uncompressed, RLE8, RLE4 and bit fields (16 and 32 bits).
#pragma once

#include <cstddef>
#include <cstdint>

#include <QImage>

#include "platform/BitmapLimits.h"

// The picture, top row first. A palette bitmap comes as its colour indexes with the
// palette as colour table when indexes is true (Format_Mono for 1 bit per pixel,
// Format_Indexed8 for 4 and 8 bits and the run-length encodings), else as Format_RGB32
// like every other bitmap. Raises EInvalidGraphic for data that is not a bitmap file, is
// damaged or cut short, or claims more pixels than it can hold.
QImage DecodeBitmapFile(const uint8_t *data, size_t size, bool indexes = false);
