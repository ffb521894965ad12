// Every limit of the platform layer: what its streams, readers and canvas refuse, cut or hold
// back beyond. objects/Limits.h, which includes this header, lists them with the design's own.
// The sizes of buffers and caches, which change nothing that the program takes or draws,
// stay beside the code that uses them.
#pragma once

#include <cstdint>

// The longest text line, in bytes: a line of an object record (longer strings are cut
// before they are written, and a read takes no more), and so the strings kept as one line:
// a text, a file name, an Objects menu entry, the window's caption. An entry field takes
// this many unless told otherwise.
constexpr int64_t kMaxLineBytes = 255;

// The largest memory stream, and the largest file read whole into memory.
constexpr int64_t kMaxMemoryStreamBytes = int64_t(1) << 30;

// The largest settings file read, in bytes and in lines: far above what the program writes
// (about 50 lines), and small enough that reading one costs little memory.
constexpr int64_t kMaxSettingsFileBytes = int64_t(64) << 20;
constexpr int64_t kMaxSettingsFileLines = int64_t(1) << 20;

// The longest value of a settings key, in bytes; longer values are cut when written and
// when read.
constexpr int64_t kMaxSettingsValueBytes = 254;

// The most pixels a bitmap may have (256 MB as RGB32); larger pictures are refused.
constexpr int64_t kMaxBitmapPixels = int64_t(1) << 26;

// The most pixels that a run-length encoded bitmap may stand for per byte of its data; a
// picture larger than its data could describe is refused.
constexpr int64_t kMaxPixelsPerRleByte = 1024;

// The most images and extension blocks one GIF file may hold together. Reading ends silently
// after them, as at the end of the data, so that a small file of many tiny blocks cannot take
// gigabytes; far more than any animation has.
constexpr int64_t kMaxGifBlocks = 16384;

// The largest GIF image made whatever its data holds; a larger one is refused when its data
// could not fill it, so that a few bytes cannot ask for hundreds of megabytes.
constexpr int64_t kMaxGifUnfilledPixels = int64_t(1) << 24;

// The largest font that reaches the toolkit, in device pixels: far above any text on a
// printed label, so that a damaged point size cannot ask for glyphs of arbitrary size.
constexpr int64_t kMaxFontPixelSize = int64_t(1) << 13;

// The widest pen a canvas draws with, in pixels; a wider one draws at this width.
constexpr int64_t kMaxPenWidth = 256;

// How far from the origin a canvas coordinate may lie, in device pixels: coordinates beyond
// are held there, so that no arithmetic on them overflows.
constexpr int64_t kMaxDeviceCoordinate = int64_t(1) << 20;
