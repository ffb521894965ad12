// The limits of the picture readers, kept apart from the bitmap decoder so that readers
// above this layer see no toolkit type. objects/Limits.h lists them with every other limit.
#pragma once

#include <cstdint>

// The most pixels a bitmap may have (256 MB as RGB32); larger pictures are refused.
constexpr int64_t kMaxBitmapPixels = int64_t(1) << 26;

// The most images and extension blocks one GIF file may hold together. Reading ends silently
// after them, as at the end of the data, so that a small file of many tiny blocks cannot take
// gigabytes; far more than any animation has.
constexpr int32_t kMaxGifBlocks = 16384;
