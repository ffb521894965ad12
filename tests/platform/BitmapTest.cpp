// Bitmap files: each header kind and bit depth decoded to the right colours in the right
// row order, run-length data, the exact bytes written back, and damaged files refused.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "platform/BitmapHeader.h"
#include "platform/Classes.h"
#include "platform/Endian.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

namespace {

using Bytes = std::vector<uint8_t>;

TColor PaletteColor(int i)
{
    return TColor((16 * i + 1) << 16 | (255 - 16 * i) << 8 | ((i * 77) & 0xFF));
}

// A bitmap file with the given information header size; pixel (x, y), y counted from the
// bottom, has palette index index(x, y) (or that palette colour for 24 and 32 bits).
// pixels, when given, replaces the encoded rows (compressed data).
Bytes MakeBitmap(uint32_t infoSize, int bpp, int w, int h, const std::function<int(int, int)> &index,
                 bool topDown = false, uint32_t compression = 0, const Bytes *pixels = nullptr)
{
    Bytes info;
    AppendLe32(info, infoSize);
    if (infoSize == 12) {
        AppendLe16(info, uint32_t(w));
        AppendLe16(info, uint32_t(h));
        AppendLe16(info, 1);
        AppendLe16(info, uint32_t(bpp));
    } else {
        AppendLe32(info, uint32_t(w));
        AppendLe32(info, topDown ? uint32_t(-h) : uint32_t(h));
        AppendLe16(info, 1);
        AppendLe16(info, uint32_t(bpp));
        if (infoSize >= 20)
            AppendLe32(info, compression);
        while (info.size() < infoSize)
            info.push_back(0);
        if (compression == 3) { // masks of a Windows header from 52 bytes on
            for (uint32_t i = 0, mask = 0xFF0000; i < 3; ++i, mask >>= 8)
                PutLe32(&info[40 + 4 * i], mask);
        }
    }
    Bytes palette;
    if (bpp <= 8)
        for (int i = 0; i < (1 << bpp); ++i) {
            // Blue, green, red, and a zero byte but in the OS/2 header.
            AppendLe(palette, uint32_t(PaletteColor(i % 16)), infoSize != 12 ? 4 : 3);
        }
    Bytes data;
    if (pixels) {
        data = *pixels;
    } else {
        const int stride = (w * bpp + 31) / 32 * 4;
        for (int r = 0; r < h; ++r) {
            const int y = topDown ? h - 1 - r : r;
            Bytes row(size_t(stride), 0);
            for (int x = 0; x < w; ++x) {
                const int i = index(x, y);
                const TColor c = PaletteColor(i);
                switch (bpp) {
                case 1:
                    row[size_t(x / 8)] |= uint8_t(i << (7 - x % 8));
                    break;
                case 4:
                    row[size_t(x / 2)] |= uint8_t(i << (x % 2 ? 0 : 4));
                    break;
                case 8:
                    row[size_t(x)] = uint8_t(i);
                    break;
                default: {
                    PutLe(&row[size_t(x * (bpp / 8))], uint32_t(c), 3);
                }
                }
            }
            data.insert(data.end(), row.begin(), row.end());
        }
    }
    Bytes file{'B', 'M'};
    const uint32_t offset = 14 + uint32_t(info.size() + palette.size());
    AppendLe32(file, offset + uint32_t(data.size()));
    AppendLe32(file, 0);
    AppendLe32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

void Load(TBitmap &bmp, const Bytes &file)
{
    TMemoryStream m;
    m.WriteBuffer(file.data(), int64_t(file.size()));
    m.SetPosition(0);
    bmp.LoadFromStream(m);
}

TEST(Bitmap, EveryHeaderKindAndDepthDecodesColoursInRowOrder)
{
    struct Kind {
        uint32_t infoSize;
        bool topDown;
    };
    const Kind kinds[] = {{12, false}, {16, false}, {40, false}, {40, true}, {64, false}, {124, true}};
    const int w = 5, h = 3; // odd width: rows carry padding
    for (const Kind &k : kinds)
        for (int bpp : {1, 4, 8, 24, 32}) {
            if (k.infoSize == 12 && bpp == 32)
                continue;
            SCOPED_TRACE(testing::Message() << "header " << k.infoSize << (k.topDown ? " top-down" : "")
                                            << ", " << bpp << " bits");
            const int colours = bpp == 1 ? 2 : 16;
            auto index = [&](int x, int y) { return (x + 2 * y) % colours; };
            TBitmap bmp;
            Load(bmp, MakeBitmap(k.infoSize, bpp, w, h, index, k.topDown));
            ASSERT_EQ(bmp.Width(), w);
            ASSERT_EQ(bmp.Height(), h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    EXPECT_EQ(bmp.Pixel(x, y), PaletteColor(index(x, y))) << "at " << x << ", " << y;
        }
}

TEST(Bitmap, ThirtyTwoBitsWithColourMasks)
{
    auto index = [](int x, int y) { return x + 3 * y; };
    TBitmap bmp;
    Load(bmp, MakeBitmap(108, 32, 3, 2, index, false, 3));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(bmp.Pixel(x, y), PaletteColor(index(x, y)));
}

// A 16- or 32-bit bitmap of raw pixel values, bottom row first. masks, when given, are
// stored as bit fields (compression 3): inside a header of 52 bytes or more, else behind it.
Bytes MakeRawBitmap(uint32_t infoSize, int bpp, int w, int h, const std::vector<uint32_t> &values,
                    const std::vector<uint32_t> &masks = {})
{
    Bytes info;
    AppendLe32(info, infoSize);
    AppendLe32(info, uint32_t(w));
    AppendLe32(info, uint32_t(h));
    AppendLe16(info, 1);
    AppendLe16(info, uint32_t(bpp));
    AppendLe32(info, masks.empty() ? 0 : 3);
    while (info.size() < infoSize)
        info.push_back(0);
    Bytes behind;
    for (size_t i = 0; i < masks.size(); ++i) {
        if (infoSize >= 52)
            PutLe32(&info[40 + 4 * i], masks[i]);
        else
            AppendLe32(behind, masks[i]);
    }
    Bytes data;
    const size_t stride = size_t(w * bpp + 31) / 32 * 4;
    for (int r = 0; r < h; ++r) {
        Bytes row;
        for (int x = 0; x < w; ++x)
            AppendLe(row, values[size_t(r * w + x)], bpp / 8);
        row.resize(stride, 0);
        data.insert(data.end(), row.begin(), row.end());
    }
    Bytes file{'B', 'M'};
    const uint32_t offset = 14 + uint32_t(info.size() + behind.size());
    AppendLe32(file, offset + uint32_t(data.size()));
    AppendLe32(file, 0);
    AppendLe32(file, offset);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), behind.begin(), behind.end());
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

TEST(Bitmap, BitFieldChannelsAreScaledToTheFullRangeWithRounding)
{
    const std::vector<uint32_t> m565{0xF800, 0x07E0, 0x001F}, m10{0x3FF00000, 0x000FFC00, 0x000003FF};
    struct Case {
        const char *what;
        uint32_t infoSize;
        int bpp;
        std::vector<uint32_t> masks;
        std::vector<uint32_t> values; // three pixels in the bottom row, three in the top row
        std::vector<TColor> colours;
    } cases[] = {
        {"16 bits 5-5-5 without masks",
         40,
         16,
         {},
         {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x4210, 0x0421},
         {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x848484, 0x080808}},
        {"16 bits 5-6-5, masks behind the header",
         40,
         16,
         m565,
         {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410, 0x0821},
         {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x848284, 0x080408}},
        {"16 bits 5-6-5, masks in the header",
         108,
         16,
         m565,
         {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410, 0x0821},
         {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x848284, 0x080408}},
        {"32 bits 10-10-10",
         40,
         32,
         m10,
         {0x3FFFFFFF, 0x3FF00000, 0x000FFC00, 0x000003FF, 0x20080200, 0x00100401},
         {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0x000000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TBitmap bmp;
        Load(bmp, MakeRawBitmap(c.infoSize, c.bpp, 3, 2, c.values, c.masks));
        ASSERT_EQ(bmp.Width(), 3);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(bmp.Pixel(i % 3, i / 3), c.colours[size_t(i)]) << "pixel " << i;
        // The same pixels tiled over a large picture, which is decoded through tables.
        const int side = 300;
        std::vector<uint32_t> tiled;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                tiled.push_back(c.values[size_t(y % 2 * 3 + x % 3)]);
        TBitmap large;
        Load(large, MakeRawBitmap(c.infoSize, c.bpp, side, side, tiled, c.masks));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(large.Pixel(i % 3 + 297, i / 3 + 298), c.colours[size_t(i)]) << "large, pixel " << i;
    }
}

TEST(Bitmap, GifConversionFileWithSixteenByteHeaderLoads)
{
    // 14-byte file header, 16-byte information header, 256 four-byte palette entries.
    auto index = [](int x, int y) { return (x * 7 + y) % 16; };
    const Bytes file = MakeBitmap(16, 8, 4, 4, index);
    ASSERT_EQ(file.size(), 30u + 1024u + 16u);
    TBitmap bmp;
    Load(bmp, file);
    EXPECT_EQ(bmp.Pixel(3, 2), PaletteColor(index(3, 2)));
}

TEST(Bitmap, RunLengthEncodedRowsWithEscapes)
{
    // RLE8, 6 x 3: bottom row two runs and end of line; middle row a literal run of three
    // (padded to an even count); a move of (1, 1) into the top row, a run of two, end of
    // picture.
    const Bytes rle8{3, 1, 3, 2, 0, 0, 0, 3, 4, 5, 6, 0, 0, 2, 1, 1, 2, 7, 0, 1};
    TBitmap a;
    Load(a, MakeBitmap(40, 8, 6, 3, nullptr, false, 1, &rle8));
    const int expect8[3][6] = {{1, 1, 1, 2, 2, 2}, {4, 5, 6, 0, 0, 0}, {0, 0, 0, 0, 7, 7}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(a.Pixel(x, y), PaletteColor(expect8[y][x])) << "RLE8 at " << x << ", " << y;

    // RLE4, 5 x 2: a run of five alternating 1 and 2, end of line, a literal run of the
    // three nibbles 3 4 5, end of picture.
    const Bytes rle4{5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1};
    TBitmap b;
    Load(b, MakeBitmap(40, 4, 5, 2, nullptr, false, 2, &rle4));
    const int expect4[2][5] = {{1, 2, 1, 2, 1}, {3, 4, 5, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(b.Pixel(x, y), PaletteColor(expect4[y][x])) << "RLE4 at " << x << ", " << y;

    // Runs past the row's end are cut, not wrapped or written outside.
    const Bytes wide{200, 3, 0, 1};
    TBitmap c;
    Load(c, MakeBitmap(40, 8, 4, 2, nullptr, false, 1, &wide));
    EXPECT_EQ(c.Pixel(3, 0), PaletteColor(3));
    EXPECT_EQ(c.Pixel(0, 1), PaletteColor(0));
}

// Palette pictures, plain and run-length encoded, draw in their colours; drawing changes
// neither the colours they report nor the bytes they write back.
TEST(Bitmap, PalettePicturesDrawInTheirColours)
{
    const int w = 9, h = 4;
    auto index = [](int x, int y) { return (x * 3 + y) % 16; };
    const Bytes rle8{2, 5, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 1, 1, 0};
    const Bytes rle4{9, 0x3C, 0, 0, 0, 4, 0x12, 0x34, 0, 1};
    struct Case {
        const char *name;
        Bytes file;
    };
    const Case cases[] = {
        {"1 bit", MakeBitmap(40, 1, w, h, [](int x, int y) { return (x + y) % 2; })},
        {"4 bits", MakeBitmap(40, 4, w, h, index)},
        {"8 bits", MakeBitmap(40, 8, w, h, index, true)},
        {"RLE8", MakeBitmap(40, 8, w, h, nullptr, false, 1, &rle8)},
        {"RLE4", MakeBitmap(40, 4, w, h, nullptr, false, 2, &rle4)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bmp;
        Load(bmp, c.file);
        std::vector<TColor> before;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                before.push_back(bmp.Pixel(x, y));
        TPanel panel;
        panel.SetClientSize(w, h);
        panel.Canvas().StretchDraw(TRect{0, 0, w, h}, &bmp);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                EXPECT_EQ(panel.Pixel(x, y), before[size_t(y * w + x)]) << "drawn at " << x << ", " << y;
                EXPECT_EQ(bmp.Pixel(x, y), before[size_t(y * w + x)])
                    << "after drawing at " << x << ", " << y;
            }
        TMemoryStream out;
        bmp.SaveToStream(out);
        EXPECT_EQ(out.Bytes(), c.file);
    }
}

// A large run-length picture drawn small keeps no copy of the file's size for drawing:
// what it holds besides its colour indexes stays within the size it is drawn at.
TEST(Bitmap, DrawnCopyHasTheSizeItIsDrawnAt)
{
    const int side = 3000;
    Bytes rle;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; x += 250) {
            rle.push_back(250);
            rle.push_back(uint8_t((x / 250 + y / 250) % 16));
        }
        rle.push_back(0);
        rle.push_back(0);
    }
    rle.push_back(0);
    rle.push_back(1);
    TBitmap bmp;
    Load(bmp, MakeBitmap(40, 8, side, side, nullptr, false, 1, &rle));
    const int64_t loaded = bmp.HeldBytes();
    EXPECT_LE(loaded, int64_t(side) * side + 200000) << "colour indexes and the file";
    TPanel panel;
    panel.SetClientSize(300, 200);
    panel.Canvas().StretchDraw(TRect{10, 10, 110, 110}, &bmp);
    EXPECT_LE(bmp.HeldBytes(), loaded + 100 * 100 * 4);
    EXPECT_EQ(panel.Pixel(10, 10), PaletteColor(0));
    EXPECT_EQ(panel.Pixel(109, 10), PaletteColor(11));
    EXPECT_EQ(panel.Pixel(109, 109), PaletteColor(6));
    // A huge box shows only the panel's part of it.
    panel.Canvas().StretchDraw(TRect{-50000, -50000, 50000, 50000}, &bmp);
    EXPECT_LE(bmp.HeldBytes(), loaded + 300 * 200 * 4);
}

// An uncompressed picture holds its file's bytes and nothing else, drawn or not; a
// run-length picture holds its colour indexes besides. What a file's first bytes tell of
// it is exactly what the loaded picture holds.
TEST(Bitmap, HoldsItsFileBytesAndOnlyRunLengthPixelsDecoded)
{
    const Bytes rle4{5, 0x12, 0, 0, 3, 0x45, 0, 1};
    const Bytes rows16(size_t(4 * 5), 0x5A);
    struct Case {
        const char *name;
        Bytes file;
        int64_t decoded;
    };
    const auto index = [](int x, int y) { return (x + y) % 2; };
    const Case cases[] = {
        {"1 bit", MakeBitmap(40, 1, 33, 5, index), 0},
        {"8 bits, OS/2 1.x", MakeBitmap(12, 8, 7, 3, index), 0},
        {"16 bits", MakeBitmap(40, 16, 2, 5, nullptr, false, 0, &rows16), 0},
        {"24 bits top-down", MakeBitmap(40, 24, 5, 4, index, true), 0},
        {"32 bits fields", MakeBitmap(108, 32, 3, 2, index, false, 3), 0},
        {"RLE4, odd width", MakeBitmap(40, 4, 9, 2, nullptr, false, 2, &rle4), 9 * 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bmp;
        Load(bmp, c.file);
        EXPECT_EQ(bmp.DecodedPixels(), c.decoded);
        const int64_t held = bmp.HeldBytes();
        EXPECT_EQ(held,
                  c.decoded ? int64_t(c.file.size()) + (bmp.Width() + 3) / 4 * 4 * bmp.Height() :
                              int64_t(c.file.size()));
        TPanel panel;
        panel.SetClientSize(200, 100);
        panel.Canvas().StretchDraw(TRect{0, 0, 200, 100}, &bmp);
        EXPECT_EQ(bmp.HeldBytes(), held);
    }
}

// A picture stretched onto a panel shows exactly the pixels that drawing a colour copy of
// the whole picture with Qt shows, scaled down or up, at any proportions, partly off the
// panel, and in boxes too large for Qt's fixed-point scaling; for palette pictures, whose
// pixels are picked from their colour indexes without such a copy, and for colour ones.
TEST(Bitmap, StretchDrawShowsThePixelsOfAColourCopyDrawnByQt)
{
    std::mt19937 rng(7);
    const auto any = [&](int lo, int hi) { return lo + int(rng() % uint32_t(hi - lo + 1)); };
    const int W = 120, H = 90;
    TPanel panel;
    panel.SetClientSize(W, H);
    struct Picture {
        const char *name;
        Bytes file;
    };
    const auto noise = [&](int mod) { return [&rng, mod](int, int) { return int(rng() % uint32_t(mod)); }; };
    const Bytes rle8{3, 1, 0, 4, 2, 3, 4, 5, 0, 0, 7, 9, 0, 1};
    const auto randomRows = [&](int w, int h, int bpp) {
        Bytes data(size_t((w * bpp + 31) / 32 * 4 * h));
        for (uint8_t &b : data)
            b = uint8_t(rng());
        return data;
    };
    // Bit fields of a 56-byte header, in place of the ones MakeBitmap writes.
    const auto withMasks = [](Bytes file, std::array<uint32_t, 3> masks) {
        for (size_t i = 0; i < 3; ++i)
            for (size_t k = 0; k < 4; ++k)
                file[54 + 4 * i + k] = uint8_t(masks[i] >> (8 * k));
        return file;
    };
    const Bytes rows16 = randomRows(23, 11, 16), rows32 = randomRows(13, 9, 32);
    const Picture pictures[] = {
        {"1 bit", MakeBitmap(40, 1, 37, 23, noise(2))},
        {"1 bit top-down", MakeBitmap(40, 1, 37, 23, noise(2), true)},
        {"4 bits", MakeBitmap(40, 4, 19, 31, noise(16))},
        {"8 bits", MakeBitmap(40, 8, 53, 7, noise(16))},
        {"8 bits, OS/2 1.x header", MakeBitmap(12, 8, 31, 5, noise(16))},
        {"RLE8", MakeBitmap(40, 8, 7, 2, nullptr, false, 1, &rle8)},
        {"16 bits", MakeBitmap(40, 16, 23, 11, nullptr, false, 0, &rows16)},
        {"16 bits 5-6-5",
         withMasks(MakeBitmap(56, 16, 23, 11, nullptr, false, 3, &rows16), {0xF800, 0x07E0, 0x1F})},
        {"24 bits", MakeBitmap(40, 24, 29, 17, noise(16))},
        {"24 bits top-down", MakeBitmap(40, 24, 29, 17, noise(16), true)},
        {"24 bits, OS/2 1.x header", MakeBitmap(12, 24, 11, 6, noise(16))},
        {"32 bits", MakeBitmap(40, 32, 13, 9, nullptr, false, 0, &rows32)},
        {"32 bits, byte masks", MakeBitmap(108, 32, 13, 9, noise(16), false, 3)},
        {"32 bits 10-10-10",
         withMasks(MakeBitmap(56, 32, 13, 9, nullptr, false, 3, &rows32), {0x3FF00000, 0xFFC00, 0x3FF})},
        {"one pixel", MakeBitmap(40, 1, 1, 1, noise(2))},
        {"one row", MakeBitmap(40, 8, 300, 1, noise(16))},
        {"one column", MakeBitmap(40, 4, 1, 45, noise(16))},
    };
    for (const Picture &pic : pictures) {
        TBitmap bmp;
        Load(bmp, pic.file);
        const QImage colours = bmp.Colours().convertToFormat(QImage::Format_RGB32);
        for (int k = 0; k < 40; ++k) {
            // Box sizes from one pixel to beyond Qt's fixed-point range, placed so that they
            // cover some of the panel.
            const int sizes[] = {any(1, 8), any(9, 200), any(201, 5000), any(30000, 90000)};
            const int w = sizes[rng() % 4], h = sizes[rng() % 4];
            const int left = any(-w + 1, W - 1), bottom = any(-h + 1, H - 1);
            const TRect r{left, bottom, left + w, bottom + h};
            SCOPED_TRACE(std::string(pic.name) + " box " + std::to_string(left) + ", " +
                         std::to_string(bottom) + " size " + std::to_string(w) + " x " + std::to_string(h));
            panel.Canvas().FillRect(TRect{0, 0, W, H}, clWhite);
            panel.Canvas().StretchDraw(r, &bmp);

            // Qt's drawing of the colour copy, as the panel's device sees the box.
            const QRect q(left, H - (bottom + h), w, h);
            const QRect shown = q & QRect(0, 0, W, H);
            QImage part(shown.size(), QImage::Format_RGB32);
            part.fill(0xFF000000u);
            {
                QPainter p(&part);
                p.drawImage(QRect(q.topLeft() - shown.topLeft(), q.size()), colours);
            }
            int wrong = 0;
            for (int y = shown.top(); y <= shown.bottom() && wrong < 3; ++y)
                for (int x = shown.left(); x <= shown.right() && wrong < 3; ++x) {
                    const TColor want = TColor(part.pixel(x - shown.left(), y - shown.top()) & 0xFFFFFF);
                    if (panel.Pixel(x, H - 1 - y) != want) {
                        ADD_FAILURE() << "at " << x << ", " << H - 1 - y;
                        ++wrong;
                    }
                }
            if (wrong)
                return;
        }
    }
}

// RLE8 data of one row of w pixels, pixel x of colour index index(x), as encoded runs.
Bytes Rle8Row(int w, const std::function<int(int)> &index)
{
    Bytes rle;
    for (int x = 0, run = 1; x < w; x += run, run = 1) {
        while (x + run < w && run < 255 && index(x + run) == index(x))
            ++run;
        rle.push_back(uint8_t(run));
        rle.push_back(uint8_t(index(x)));
    }
    rle.insert(rle.end(), {0, 1});
    return rle;
}

// Pictures squeezed 32,768 times or more into a pixel, and boxes whose first shown pixel lies
// 32,768 pixels or more into the picture, are beyond the 16.16 fixed point of Qt's scaler.
// They show, as within its range, the picture pixel under each panel pixel's centre, a
// centre on an edge between two taking the first (as the 32,766-pixel picture that Qt
// itself draws, first row). Boxes far too large for the fixed point, and boxes spanning the
// whole 32-bit range, map each centre through the box in floating point.
TEST(Bitmap, HugeRatiosAndFarBoxesShowThePixelUnderEachCentre)
{
    const int W = 120, H = 90;
    const auto middle = [](int n) { return [n](int x) { return std::abs(x - n / 2) < 20 ? x % 16 : 0; }; };
    const Bytes rle32766 = Rle8Row(32766, middle(32766)), rle32768 = Rle8Row(32768, middle(32768));
    const auto numbered = [](int n) {
        std::vector<uint32_t> values(static_cast<size_t>(n));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = uint32_t(i);
        return MakeRawBitmap(40, 24, n, 1, values); // each pixel's colour is its column
    };
    const Bytes pictures[] = {
        MakeBitmap(40, 8, 32766, 1, nullptr, false, 1, &rle32766),
        MakeBitmap(40, 8, 32768, 1, nullptr, false, 1, &rle32768),
        MakeBitmap(40, 1, 40000, 2, [](int x, int) { return x == 19999; }),
        MakeBitmap(40, 8, 1, 70000, [](int, int y) { return (69999 - y) % 16; }), // by row from the top
        numbered(33000),
        numbered(70000),
    };
    struct Probe {
        int x, y;            // on the panel, y from the bottom
        int column, rowDown; // the picture pixel it shows, its row counted from the top; -1: none
    };
    const struct Case {
        const char *what;
        int picture;
        TRect box;
        std::vector<Probe> probes;
    } cases[] = {
        {"32,766 x 1 run-length in one pixel", 0, {7, 7, 8, 8}, {{7, 7, 16382, 0}, {8, 7, -1, -1}}},
        {"32,768 x 1 run-length in one pixel", 1, {7, 7, 8, 8}, {{7, 7, 16383, 0}}},
        {"40,000 x 2 one-bit in one pixel", 2, {0, 0, 1, 1}, {{0, 0, 19999, 0}}},
        {"1 x 70,000 eight-bit in one pixel", 3, {119, 89, 120, 90}, {{119, 89, 0, 34999}}},
        {"1 x 70,000 in two pixels", 3, {3, 40, 4, 42}, {{3, 41, 0, 17499}, {3, 40, 0, 52499}}},
        {"1 x 70,000 in ten pixels", 3, {0, 0, 1, 10}, {{0, 9, 0, 3499}, {0, 1, 0, 59499}, {0, 0, 0, 66499}}},
        {"33,000 wide at x = -30,000, 30,100 wide",
         4,
         {-30000, 0, 100, H},
         {{0, 0, 32890, 0}, {1, 5, 32892, 0}, {99, 89, 32999, 0}, {100, 0, -1, -1}}},
        {"70,000 wide at x = -30,000, 32,000 wide",
         5,
         {-30000, 0, 2000, H},
         {{0, 0, 65626, 0}, {1, 0, 65628, 0}, {119, 0, 65886, 0}}},
        {"33,000 wide at x = -30,000 at its own size",
         4,
         {-30000, 0, 3000, H},
         {{0, 0, 30000, 0}, {119, 0, 30119, 0}}},
        {"33,000 wide in a box 40,000 wide",
         4,
         {-35000, 0, 5000, H},
         {{0, 0, 28875, 0}, {1, 0, 28876, 0}, {119, 0, 28973, 0}}},
        {"70,000 wide in a box 100,000 wide",
         5,
         {-30000, 0, 70000, H},
         {{0, 0, 21000, 0}, {119, 0, 21083, 0}}},
        {"33,000 wide across the whole 32-bit range",
         4,
         {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
         {{0, 0, 16499, 0}, {1, 0, 16500, 0}, {119, 89, 16501, 0}}},
    };
    TBitmap bitmaps[std::size(pictures)];
    for (size_t i = 0; i < std::size(pictures); ++i)
        Load(bitmaps[i], pictures[i]);
    TPanel panel;
    panel.SetClientSize(W, H);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TBitmap &bmp = bitmaps[c.picture];
        panel.Canvas().FillRect(TRect{0, 0, W, H}, clWhite);
        panel.Canvas().StretchDraw(c.box, &bmp);
        for (const Probe &p : c.probes)
            EXPECT_EQ(panel.Pixel(p.x, p.y),
                      p.column < 0 ? clWhite : bmp.Pixel(p.column, bmp.Height() - 1 - p.rowDown))
                << "at " << p.x << ", " << p.y;
    }
}

TEST(Bitmap, WritesBackExactlyTheBytesItWasLoadedFrom)
{
    const Bytes file = MakeBitmap(12, 4, 3, 3, [](int x, int y) { return x * y; });
    TMemoryStream in;
    in.WriteBuffer("prefix", 6);
    in.WriteBuffer(file.data(), int64_t(file.size()));
    in.SetPosition(6); // loads from the position to the end
    TBitmap bmp;
    bmp.LoadFromStream(in);
    EXPECT_EQ(in.GetPosition(), in.GetSize());
    TMemoryStream out;
    bmp.SaveToStream(out);
    EXPECT_EQ(out.Bytes(), file);

    TBitmap empty;
    EXPECT_TRUE(empty.Empty());
    TMemoryStream none;
    empty.SaveToStream(none);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(Bitmap, LoadFromFile)
{
    const Bytes file = MakeBitmap(40, 24, 2, 2, [](int x, int y) { return x + y; });
    const std::string name = testing::TempDir() + "bitmap_load.bmp";
    FILE *f = std::fopen(name.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    TBitmap bmp;
    bmp.LoadFromFile(name);
    EXPECT_EQ(bmp.Pixel(1, 1), PaletteColor(2));
    std::remove(name.c_str());
    EXPECT_THROW(bmp.LoadFromFile(name), EFOpenError);
    EXPECT_EQ(bmp.Pixel(1, 1), PaletteColor(2)); // a failed load keeps the picture
}

TEST(Bitmap, DamagedFilesAreRefusedWithAClearError)
{
    auto index = [](int x, int) { return x % 2; };
    const Bytes good = MakeBitmap(40, 8, 4, 4, index);
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        for (uint8_t v : bytes)
            b[at++] = v;
        return b;
    };
    // 100000 x 100000 pixels claimed by a 200-byte file.
    Bytes hugePlain = MakeBitmap(40, 24, 1, 1, index);
    hugePlain.resize(200, 0x10);
    PutLe32(&hugePlain[18], 100000);
    PutLe32(&hugePlain[22], 100000);
    Bytes hugeRle = hugePlain;
    hugeRle[28] = 8;
    hugeRle[30] = 1;
    static const Bytes kLongLiteral{0, 10, 1, 2}, kShortMove{0, 2, 1};

    const struct {
        const char *what;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"no signature", with(0, {'X', 'Y'})},
        {"cut in the header", Bytes(good.begin(), good.begin() + 30)},
        {"unknown header size", with(14, {8, 0, 0, 0})},
        {"header larger than the file", with(14, {0, 0, 1, 0})},
        {"zero width", with(18, {0, 0, 0, 0})},
        {"2 bits per pixel", with(28, {2, 0})},
        {"unknown compression", with(30, {9, 0, 0, 0})},
        {"RLE4 with 8 bits", with(30, {2, 0, 0, 0})},
        {"pixel offset past the end", with(10, {0xFF, 0xFF, 0, 0})},
        {"pixel offset inside the header", with(10, {20, 0, 0, 0})},
        {"pixel data cut short", Bytes(good.begin(), good.end() - 5)},
        {"huge picture, run-length", hugeRle},
        {"huge picture, uncompressed", hugePlain},
        {"literal run past the end", MakeBitmap(40, 8, 4, 1, nullptr, false, 1, &kLongLiteral)},
        {"move cut short", MakeBitmap(40, 8, 4, 1, nullptr, false, 1, &kShortMove)},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        TBitmap bmp;
        Load(bmp, good);
        try {
            Load(bmp, k.file);
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidGraphic &e) {
            EXPECT_NE(std::string(e.what()).find("Bitmap image is not valid"), std::string::npos);
        }
        EXPECT_EQ(bmp.Width(), 4); // the previous picture stays
    }
}

TEST(Bitmap, RefusalsNameTheirCause)
{
    const Bytes good = MakeBitmap(40, 8, 4, 4, [](int, int) { return 0; });
    auto with = [&](std::initializer_list<std::pair<size_t, Bytes>> patches) {
        Bytes b = good;
        for (const auto &[at, bytes] : patches)
            std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
        return b;
    };
    const struct {
        Bytes file;
        const char *message;
    } cases[] = {
        {with({{28, {0, 0}}, {30, {4, 0, 0, 0}}}), "unsupported compression 4"}, // embedded JPEG
        {with({{28, {0, 0}}, {30, {5, 0, 0, 0}}}), "unsupported compression 5"}, // embedded PNG
        {with({{30, {9, 0, 0, 0}}}), "unsupported compression 9"},
        {with({{30, {3, 0, 0, 0}}}), "unsupported compression 3 with 8 bits per pixel"},
        {with({{28, {2, 0}}}), "unsupported bits per pixel 2"},
    };
    for (const auto &c : cases) {
        TBitmap bmp;
        try {
            Load(bmp, c.file);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const EInvalidGraphic &e) {
            EXPECT_EQ(std::string(e.what()), std::string("Bitmap image is not valid: ") + c.message);
        }
    }
}

} // namespace
