// Bitmap files of pictures in two colours, one for the left half and one for the right,
// made in the test: pictures of many pixels along one side from files of at most a few
// megabytes (a one-bit row of 2^26 pixels takes 8 MiB), as one-bit, 8-bit and 8-bit
// run-length files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Endian.h"

enum class THalvedKind { OneBit, EightBit, RunLength8 };

// A grey, and how a page rendered in grey shows it.
constexpr uint32_t kGrey = 0x808080;
constexpr int kGreyLevel = 128;

// width x height pixels; pixel x is in the colour left ($00RRGGBB) for x < width / 2, else in
// the colour right.
inline std::vector<uint8_t> HalvedBitmap(int32_t width, int32_t height, THalvedKind kind, uint32_t left,
                                         uint32_t right)
{
    std::vector<uint8_t> data;
    const int32_t half = width / 2;
    if (kind == THalvedKind::RunLength8) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width;) {
                const int32_t end = x < half ? half : width;
                const int32_t run = std::min(255, end - x);
                data.push_back(uint8_t(run));
                data.push_back(x < half ? 0 : 1);
                x += run;
            }
            data.push_back(0);
            data.push_back(0); // end of the row
        }
        data.push_back(0);
        data.push_back(1); // end of the picture
    } else {
        const int bpp = kind == THalvedKind::OneBit ? 1 : 8;
        const size_t stride = (size_t(width) * size_t(bpp) + 31) / 32 * 4;
        data.assign(stride * size_t(height), 0);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = half; x < width; ++x) {
                uint8_t *row = data.data() + size_t(y) * stride;
                if (bpp == 1)
                    row[x >> 3] |= uint8_t(0x80 >> (x & 7));
                else
                    row[x] = 1;
            }
    }
    const uint32_t colours = kind == THalvedKind::OneBit ? 2 : 256;
    const uint32_t offset = 14 + 40 + colours * 4;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    AppendLe32(b, offset + uint32_t(data.size()));
    AppendLe32(b, 0);
    AppendLe32(b, offset);
    AppendLe32(b, 40);
    AppendLe32(b, uint32_t(width));
    AppendLe32(b, uint32_t(height));
    AppendLe16(b, 1);
    AppendLe16(b, kind == THalvedKind::OneBit ? 1 : 8);
    AppendLe32(b, kind == THalvedKind::RunLength8 ? 1 : 0); // compression
    AppendLe32(b, uint32_t(data.size()));
    for (int i = 0; i < 4; ++i)
        AppendLe32(b, 0); // resolution and palette counts
    AppendLe32(b, left);
    for (uint32_t i = 1; i < colours; ++i)
        AppendLe32(b, right);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}
