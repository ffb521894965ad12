/*
 * Checks the bitmap that a loaded GIF image is saved as: 1054 bytes of header and a 256-entry
 * palette before the pixels, rows padded to four bytes and stored bottom row first, and a palette
 * taken from the local or the global colour table. GIF data is assembled with GifHeader, GifImage,
 * EncodedImage and Cat and read with LoadGif, and BitmapBytes saves one sub-image to a memory
 * stream. Further tests convert a file with AsBitmap and draw it at extreme scales. The last test
 * covers how GetImageFileType classes a path by extension and signature.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GifFiles.h"
#include "platform/Endian.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

namespace {

// A global colour table of four entries; entry 3, {100, 110, 120}, is 0x646E78 as $RRGGBB.
const std::vector<Rgb> kFour{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};

// Saves into a stream that already holds four junk bytes; the stream must end at position 0 and
// hold the bitmap alone, as the 1058-byte size of a one-pixel image shows.
Bytes BitmapBytes(const TGifSubImage &image)
{
    TMemoryStream stream;
    stream.WriteBuffer("junk", 4);
    image.SaveAsBitmap(stream);
    EXPECT_EQ(stream.GetPosition(), 0);
    return stream.Bytes();
}

// Palette entry i as $RRGGBB, checking that its fourth byte is 0.
uint32_t PaletteEntry(const Bytes &b, int i)
{
    // The palette starts at byte 30 with four bytes per entry in blue, green, red order, so its
    // 256 entries end at 30 + 1024 = 1054, where the pixels begin.
    const uint8_t *e = &b[30 + 4 * size_t(i)];
    EXPECT_EQ(e[3], 0) << "entry " << i;
    return uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | uint32_t(e[0]);
}

} // namespace

// One pixel of index 3: 1054 bytes before the pixels plus one row padded to 4 bytes gives 1058.
// Width and height come from the 1 x 1 image, not the 9 x 9 screen.
TEST(GifBitmap, OnePixelGivesTheWholeFileLayout)
{
    auto gif = LoadGif(Cat({GifHeader(9, 9, kFour), GifImage(EncodedImage(1, 1, {3})), kTrailer}));
    Bytes b = BitmapBytes(*gif->Images[0]);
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
    EXPECT_EQ(PaletteEntry(b, 3), 0x646E78u);
    EXPECT_EQ(Bytes(b.begin() + 1054, b.end()), (Bytes{3, 0, 0, 0}));
}

TEST(GifBitmap, RowsAreFilledToFourBytesBottomRowFirst)
{
    for (int width = 4; width <= 8; ++width) {
        Bytes pixels;
        for (int i = 0; i < 2 * width; ++i)
            pixels.push_back(i < width ? 1 : 2); // top row 1, bottom row 2
        auto gif =
            LoadGif(Cat({GifHeader(width, 2, kFour), GifImage(EncodedImage(width, 2, pixels)), kTrailer}));
        Bytes b = BitmapBytes(*gif->Images[0]);
        // Each row is padded to a multiple of four: width 5 gives (5 + 3) / 4 * 4 = 8 bytes.
        const size_t stride = size_t(width + 3) / 4 * 4;
        ASSERT_EQ(b.size(), 1054 + 2 * stride) << width;
        Bytes bottom(stride, 0), top(stride, 0);
        std::fill_n(bottom.begin(), width, 2);
        std::fill_n(top.begin(), width, 1);
        // The bottom row, all 2, comes first in the file.
        EXPECT_EQ(Bytes(b.begin() + 1054, b.begin() + 1054 + long(stride)), bottom) << width;
        EXPECT_EQ(Bytes(b.begin() + 1054 + long(stride), b.end()), top) << width;
    }
}

// A local table replaces the global one entirely: entry 16 reads 0x101010, not the global
// 0x010203. Entries beyond a global table of 4 read 0, and with no table entry 1 is white.
TEST(GifBitmap, PaletteComesFromTheLocalOrGlobalTable)
{
    std::vector<Rgb> sixteen, grey256(256, Rgb{1, 2, 3});
    for (int i = 0; i < 16; ++i)
        sixteen.push_back({uint8_t(i), 0, 200});
    ImageParts withLocal = EncodedImage(1, 1, {0});
    withLocal.local = sixteen;
    struct Case {
        const char *name;
        Bytes file;
        std::vector<std::pair<int, uint32_t>> entries;
    } cases[] = {
        {"local table of 16 under a global one of 256",
         Cat({GifHeader(1, 1, grey256), GifImage(withLocal)}),
         {{0, 0x0000C8}, {15, 0x0F00C8}, {16, 0x101010}, {255, 0xFFFFFF}}},
        {"global table of 4",
         Cat({GifHeader(1, 1, kFour), GifImage(EncodedImage(1, 1, {0}))}),
         {{0, 0x0A141E}, {3, 0x646E78}, {4, 0}, {255, 0}}},
        {"no table at all",
         Cat({GifHeader(1, 1, {}), GifImage(EncodedImage(1, 1, {0}))}),
         {{0, 0}, {1, 0xFFFFFF}, {2, 0}, {255, 0}}},
    };
    for (const Case &c : cases) {
        auto gif = LoadGif(c.file);
        Bytes b = BitmapBytes(*gif->Images[0]);
        for (auto [i, rgb] : c.entries)
            EXPECT_EQ(PaletteEntry(b, i), rgb) << c.name << ", entry " << i;
        // Each of the 256 entries must have a zero fourth byte.
        for (int i = 0; i < 256; ++i)
            PaletteEntry(b, i);
    }
}

TEST(GifBitmap, AsBitmapNeedsAnImage)
{
    // A file with no image makes AsBitmap throw EListError.
    auto gif = LoadGif(Cat({GifHeader(1, 1, kFour), kTrailer}));
    EXPECT_THROW(gif->AsBitmap(), EListError);
}

// These need the platform's bitmap decoder.
TEST(GifBitmap, AsBitmapConvertsOnlyTheFirstImage)
{
    Bytes pixels{0, 1, 2, 3, 3, 2}; // 3 x 2
    auto gif = LoadGif(Cat({GifHeader(9, 9, kFour), GifImage(EncodedImage(3, 2, pixels)),
                            GifImage(EncodedImage(5, 5, Bytes(25, 1))), kTrailer}));
    ASSERT_EQ(gif->Images.size(), 2u);
    Bytes expected = BitmapBytes(*gif->Images[0]);
    auto bitmap = gif->AsBitmap();
    // Dropped before the bitmap is read, so the bitmap must hold its own pixels.
    gif.reset(); // the bitmap does not depend on the file object
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), 3);
    EXPECT_EQ(bitmap->Height(), 2);
    // Rows count from the bottom: pixels {0, 1, 2, 3, 3, 2} put 0, 1, 2 in the top row, y = 1, and
    // 3, 3, 2 in the bottom row, y = 0.
    EXPECT_EQ(bitmap->Pixel(0, 1), 0x0A141E); // top left, y from the bottom
    EXPECT_EQ(bitmap->Pixel(2, 1), 0x46505A);
    EXPECT_EQ(bitmap->Pixel(0, 0), 0x646E78);
    TMemoryStream saved;
    bitmap->SaveToStream(saved);
    // The saved bitmap matches SaveAsBitmap of the first image; the second, 5 x 5 image plays no
    // part.
    EXPECT_EQ(saved.Bytes(), expected);
}

// A GIF picture is drawn as the bitmap it becomes: squeezed 40,000 times into a pixel, or
// shown from 39,867 pixels in, each panel pixel shows the picture pixel under its centre.
TEST(GifBitmap, AsBitmapDrawsThePixelUnderEachCentreAtHugeRatios)
{
    // Column x of the 40,000-wide picture has colour index x % 4, so neighbouring columns differ.
    const int width = 40000;
    Bytes pixels(width);
    for (int x = 0; x < width; ++x)
        pixels[size_t(x)] = uint8_t(x % 4);
    auto bitmap =
        LoadGif(Cat({GifHeader(width, 1, kFour), GifImage(EncodedImage(width, 1, pixels)), kTrailer}))
            ->AsBitmap();
    // The second box starts 30,000 pixels left of the panel and is 30,100 wide, so the panel shows
    // its last 100 pixels with the picture squeezed by 40,000 / 30,100; panel pixel 99 shows the
    // last column, 39999.
    const struct {
        TRect box;
        int x, column;
    } cases[] = {{{5, 0, 6, 1}, 5, 19999},
                 {{-30000, 0, 100, 1}, 0, 39867},
                 {{-30000, 0, 100, 1}, 1, 39869},
                 {{-30000, 0, 100, 1}, 99, 39999}};
    // 120 pixels wide, enough to hold x = 99 of the second box.
    TPanel panel;
    panel.SetClientSize(120, 1);
    for (const auto &c : cases) {
        panel.Canvas().StretchDraw(c.box, bitmap.get());
        EXPECT_EQ(panel.Pixel(c.x, 0), bitmap->Pixel(c.column, 0))
            << "box at " << c.box.Left << ", pixel " << c.x;
    }
}

TEST(GifBitmap, AsBitmapOfAFileOnDisk)
{
    TempFile file("pic.GIF",
                  Cat({GifHeader(2, 2, kFour), GifImage(EncodedImage(2, 2, {3, 3, 1, 1})), kTrailer}));
    ASSERT_EQ(GetImageFileType(file.Path()), 1);
    TGifFile gif;
    gif.LoadFromFile(file.Path());
    auto bitmap = gif.AsBitmap();
    // Pixels {3, 3, 1, 1} make the top row index 3, 0x646E78, and the bottom row index 1,
    // 0x28323C.
    EXPECT_EQ(bitmap->Pixel(1, 1), 0x646E78);
    EXPECT_EQ(bitmap->Pixel(1, 0), 0x28323C);
}

// Type 1 is a .gif name, upper, lower or mixed case, whose content starts with GIF in any mix of
// case; type 0 is a .bmp name whose content starts with BM likewise. The other cases give 2: a
// mismatch, too short a content, or a path that cannot be read. Three bytes are enough: gIf alone
// passes.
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
        EXPECT_EQ(GetImageFileType(file.Path()), c.type) << c.name;
    }
    TempFile missing("missing.gif", {}, false);
    EXPECT_EQ(GetImageFileType(missing.Path()), 2);
    // The last dot counts, also when it lies in a folder's name.
    TempFile inFolder("dir.gif", {}, false);
    std::filesystem::create_directories(inFolder.Path());
    TempFile plain(std::string("x"), gif);
    std::filesystem::copy_file(plain.Path(), inFolder.Path() + "/gifdata");
    EXPECT_EQ(GetImageFileType(inFolder.Path() + "/gifdata"), 2);
    EXPECT_EQ(GetImageFileType(inFolder.Path()), 2); // a folder cannot be read

    // A read-only file is recognised.
    TempFile readOnly("ro.gif", gif);
    // Only read permission is left, which is enough for the type to be recognised.
    std::filesystem::permissions(readOnly.Path(), std::filesystem::perms::owner_read);
    EXPECT_EQ(GetImageFileType(readOnly.Path()), 1);
}
