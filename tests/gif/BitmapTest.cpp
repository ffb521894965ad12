#include <gtest/gtest.h>

#include <filesystem>

#include "GifFiles.h"
#include "platform/Endian.h"
#include "platform/Graphics.h"

namespace {

const std::vector<Rgb> kFour{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};

Bytes bitmapBytes(const TGifSubImage &image)
{
    TMemoryStream stream;
    stream.WriteBuffer("junk", 4);
    image.SaveAsBitmap(stream);
    EXPECT_EQ(stream.GetPosition(), 0);
    return stream.Bytes();
}

// Palette entry i as $RRGGBB, checking that its fourth byte is 0.
uint32_t paletteEntry(const Bytes &b, int i)
{
    const uint8_t *e = &b[30 + 4 * size_t(i)];
    EXPECT_EQ(e[3], 0) << "entry " << i;
    return uint32_t(e[2]) << 16 | e[1] << 8 | e[0];
}

} // namespace

TEST(GifBitmap, OnePixelGivesTheWholeFileLayout)
{
    auto gif = loadGif(cat({gifHeader(9, 9, kFour), gifImage(encodedImage(1, 1, {3})), kTrailer}));
    Bytes b = bitmapBytes(*gif->Images[0]);
    ASSERT_EQ(b.size(), 1058u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(GetLe32(&b[2]), 30u);
    EXPECT_EQ(GetLe32(&b[6]), 0u); // both hotspot words
    EXPECT_EQ(GetLe32(&b[10]), 1054u);
    EXPECT_EQ(GetLe32(&b[14]), 16u);
    EXPECT_EQ(GetLe32(&b[18]), 1u);
    EXPECT_EQ(GetLe32(&b[22]), 1u);
    EXPECT_EQ(GetLe32(&b[26]), 1u | 8u << 16); // planes, bits per pixel
    EXPECT_EQ(paletteEntry(b, 3), 0x646E78u);
    EXPECT_EQ(Bytes(b.begin() + 1054, b.end()), (Bytes{3, 0, 0, 0}));
}

TEST(GifBitmap, RowsAreFilledToFourBytesBottomRowFirst)
{
    for (int width = 4; width <= 8; ++width) {
        Bytes pixels;
        for (int i = 0; i < 2 * width; ++i)
            pixels.push_back(i < width ? 1 : 2); // top row 1, bottom row 2
        auto gif =
            loadGif(cat({gifHeader(width, 2, kFour), gifImage(encodedImage(width, 2, pixels)), kTrailer}));
        Bytes b = bitmapBytes(*gif->Images[0]);
        const size_t stride = size_t(width + 3) / 4 * 4;
        ASSERT_EQ(b.size(), 1054 + 2 * stride) << width;
        Bytes bottom(stride, 0), top(stride, 0);
        std::fill_n(bottom.begin(), width, 2);
        std::fill_n(top.begin(), width, 1);
        EXPECT_EQ(Bytes(b.begin() + 1054, b.begin() + 1054 + long(stride)), bottom) << width;
        EXPECT_EQ(Bytes(b.begin() + 1054 + long(stride), b.end()), top) << width;
    }
}

TEST(GifBitmap, PaletteComesFromTheLocalOrGlobalTable)
{
    std::vector<Rgb> sixteen, grey256(256, Rgb{1, 2, 3});
    for (int i = 0; i < 16; ++i)
        sixteen.push_back({uint8_t(i), 0, 200});
    ImageParts withLocal = encodedImage(1, 1, {0});
    withLocal.local = sixteen;
    struct Case {
        const char *name;
        Bytes file;
        std::vector<std::pair<int, uint32_t>> entries;
    } cases[] = {
        {"local table of 16 under a global one of 256",
         cat({gifHeader(1, 1, grey256), gifImage(withLocal)}),
         {{0, 0x0000C8}, {15, 0x0F00C8}, {16, 0x101010}, {255, 0xFFFFFF}}},
        {"global table of 4",
         cat({gifHeader(1, 1, kFour), gifImage(encodedImage(1, 1, {0}))}),
         {{0, 0x0A141E}, {3, 0x646E78}, {4, 0}, {255, 0}}},
        {"no table at all",
         cat({gifHeader(1, 1, {}), gifImage(encodedImage(1, 1, {0}))}),
         {{0, 0}, {1, 0xFFFFFF}, {2, 0}, {255, 0}}},
    };
    for (const Case &c : cases) {
        auto gif = loadGif(c.file);
        Bytes b = bitmapBytes(*gif->Images[0]);
        for (auto [i, rgb] : c.entries)
            EXPECT_EQ(paletteEntry(b, i), rgb) << c.name << ", entry " << i;
        for (int i = 0; i < 256; ++i)
            paletteEntry(b, i);
    }
}

TEST(GifBitmap, AsBitmapNeedsAnImage)
{
    auto gif = loadGif(cat({gifHeader(1, 1, kFour), kTrailer}));
    EXPECT_THROW(gif->AsBitmap(), EListError);
}

// These need the platform's bitmap decoder.
TEST(GifBitmap, AsBitmapConvertsOnlyTheFirstImage)
{
    Bytes pixels{0, 1, 2, 3, 3, 2}; // 3 x 2
    auto gif = loadGif(cat({gifHeader(9, 9, kFour), gifImage(encodedImage(3, 2, pixels)),
                            gifImage(encodedImage(5, 5, Bytes(25, 1))), kTrailer}));
    ASSERT_EQ(gif->Images.size(), 2u);
    Bytes expected = bitmapBytes(*gif->Images[0]);
    auto bitmap = gif->AsBitmap();
    gif.reset(); // the bitmap does not depend on the file object
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), 3);
    EXPECT_EQ(bitmap->Height(), 2);
    EXPECT_EQ(bitmap->Pixel(0, 1), 0x0A141E); // top left, y from the bottom
    EXPECT_EQ(bitmap->Pixel(2, 1), 0x46505A);
    EXPECT_EQ(bitmap->Pixel(0, 0), 0x646E78);
    TMemoryStream saved;
    bitmap->SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), expected);
}

TEST(GifBitmap, AsBitmapOfAFileOnDisk)
{
    TempFile file("pic.GIF",
                  cat({gifHeader(2, 2, kFour), gifImage(encodedImage(2, 2, {3, 3, 1, 1})), kTrailer}));
    ASSERT_EQ(GetImageFileType(file.path()), 1);
    TGifFile gif;
    gif.LoadFromFile(file.path());
    auto bitmap = gif.AsBitmap();
    EXPECT_EQ(bitmap->Pixel(1, 1), 0x646E78);
    EXPECT_EQ(bitmap->Pixel(1, 0), 0x28323C);
}

TEST(ImageFileType, ByExtensionAndSignature)
{
    const Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
    struct Case {
        const char *name;
        Bytes content;
        int type;
    } cases[] = {
        {"A.GIF", gif, 1},
        {"a.gif", {'g', 'i', 'f', '8', '9', 'a'}, 1},
        {"a.Gif", {'g', 'I', 'f'}, 1},
        {"a.gif", {'G', 'I'}, 2},
        {"a.gif", {'B', 'M', 0}, 2},
        {"a.bmp", {'b', 'm'}, 0},
        {"a.BMP", {'B', 'M', 1, 2, 3}, 0},
        {"a.bmp", gif, 2},
        {"a.bmp", {'B'}, 2},
        {"a.jpg", gif, 2},
        {"noextension", gif, 2},
        {"a.gif.txt", gif, 2},
    };
    for (const Case &c : cases) {
        TempFile file(c.name, c.content);
        EXPECT_EQ(GetImageFileType(file.path()), c.type) << c.name;
    }
    TempFile missing("missing.gif", {}, false);
    EXPECT_EQ(GetImageFileType(missing.path()), 2);
    // The last dot counts, also when it lies in a folder's name.
    TempFile inFolder("dir.gif", {}, false);
    std::filesystem::create_directories(inFolder.path());
    TempFile plain(std::string("x"), gif);
    std::filesystem::copy_file(plain.path(), inFolder.path() + "/gifdata");
    EXPECT_EQ(GetImageFileType(inFolder.path() + "/gifdata"), 2);
    EXPECT_EQ(GetImageFileType(inFolder.path()), 2); // a folder cannot be read

    // A read-only file is recognised.
    TempFile readOnly("ro.gif", gif);
    std::filesystem::permissions(readOnly.path(), std::filesystem::perms::owner_read);
    EXPECT_EQ(GetImageFileType(readOnly.path()), 1);
}
