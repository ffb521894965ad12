// The size limit that every picture reader shares, kept apart from the bitmap decoder so
// that readers above this layer see no toolkit type.
#pragma once

#include <cstdint>

// The most pixels a bitmap may have (256 MB as RGB32); larger pictures are refused.
constexpr int64_t MaxBitmapPixels = int64_t(1) << 26;
