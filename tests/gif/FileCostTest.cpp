// What one file may cost: only the first image is decoded, sub-blocks are kept in one
// buffer, and a file holds a bounded number of images and extensions.
#include <gtest/gtest.h>

#include <malloc.h>

#include "GifFiles.h"
#include "platform/Graphics.h"

namespace {

const std::vector<Rgb> kFour{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

ImageParts OneColourImage(int width, int height, int colour)
{
    ImageParts s;
    s.width = width;
    s.height = height;
    s.data = OneColourCodes(size_t(width) * size_t(height), colour);
    return s;
}

// An image whose data comes in sub-blocks of one byte each.
Bytes OneByteBlocksImage(const ImageParts &image)
{
    ImageParts bare = image;
    bare.data.clear();
    Bytes b = GifImage(bare);
    b.pop_back(); // the empty block that ends the data
    return Cat({b, SubBlocks(image.data, 1)});
}

// Bytes held on the heap now, large blocks of their own included.
int64_t HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return int64_t(m.uordblks + m.hblkhd);
}

} // namespace

// Only the first image is ever shown: the others keep everything but their pixels, so that
// a small file of many large images costs no more than its first picture.
TEST(GifFileCost, OnlyTheFirstImageIsDecoded)
{
    const ImageParts big = OneColourImage(4096, 4096, 3);
    const Bytes head = GifHeader(4096, 4096, kFour);
    const Bytes small = GifImage(EncodedImage(2, 1, {2, 1}));
    auto gif = LoadGif(Cat({head, small, GifImage(big), GifImage(big), kTrailer}));
    ASSERT_EQ(gif->Images.size(), 3u);
    EXPECT_EQ(RowsOf(*gif->Images[0]), (std::vector<Bytes>{{2, 1}}));
    for (size_t i = 1; i < 3; ++i) {
        const TGifSubImage &later = *gif->Images[i];
        EXPECT_EQ(later.ImageWidth, 4096);
        EXPECT_EQ(later.CompressedData->DataSize, int64_t(big.data.size()));
        EXPECT_EQ(later.Pixels->Cols, 0) << i;
        EXPECT_EQ(later.Pixels->Rows, 0) << i;
    }
    EXPECT_EQ(gif->AsBitmap()->Width(), 2);

    // The same large image first is decoded whole.
    auto first = LoadGif(Cat({head, GifImage(big), small, kTrailer}));
    ASSERT_EQ(first->Images.size(), 2u);
    const TByteArray2D &pixels = *first->Images[0]->Pixels;
    ASSERT_EQ(pixels.Rows, 4096);
    EXPECT_EQ(pixels.RowPtr(4096)[4095], 3);
    EXPECT_EQ(first->Images[1]->Pixels->Cols, 0);
    EXPECT_EQ(first->AsBitmap()->Pixel(4095, 4095), 0x0000FF);

    // A later image is still checked as decoding would check it: a bad code size stops the load.
    ImageParts bad = EncodedImage(1, 1, {1});
    bad.codeSize = 10;
    EXPECT_THROW(LoadGif(Cat({head, small, GifImage(bad), kTrailer})), EGifException);
}

// Images and extensions together are bounded: reading ends after kMaxGifBlocks of them, as at
// the end of the data.
TEST(GifFileCost, ReadingEndsAfterMaxGifBlocks)
{
    const Bytes image = GifImage(EncodedImage(1, 1, {2}));
    const Bytes comment{0x21, 0xFE, 1, 'x', 0};
    struct Case {
        int comments, images;
        size_t kept;
    } cases[] = {
        {0, kMaxGifBlocks + 3, size_t(kMaxGifBlocks)},
        {kMaxGifBlocks - 1, 1, 1},
        {kMaxGifBlocks, 1, 0}, // the image lies behind the last block read
    };
    for (const Case &c : cases) {
        Bytes file = GifHeader(1, 1, kFour);
        for (int i = 0; i < c.comments; ++i)
            file.insert(file.end(), comment.begin(), comment.end());
        for (int i = 0; i < c.images; ++i)
            file.insert(file.end(), image.begin(), image.end());
        file.push_back(0x3B);
        auto gif = LoadGif(file);
        ASSERT_EQ(gif->Images.size(), c.kept) << c.comments << " comments, " << c.images << " images";
        if (c.kept > 0) {
            EXPECT_EQ(gif->Images[0]->Pixels->Data->Data[0], 2);
            EXPECT_EQ(gif->Images[0]->Extensions->Count(), c.comments);
        }
    }
}

// A file of one-byte sub-blocks, in image data and in an extension, costs about its own size
// (each block once held a string of its own, some 18 times its bytes), read from memory or
// from a file stream, where the blocks come in pieces.
TEST(GifFileCost, OneByteSubBlocksCostAboutTheirBytes)
{
    const size_t n = size_t(1) << 20;
    ImageParts image = EncodedImage(4, 4, Bytes(16, 1));
    image.data.resize(n, 0xAB); // after the end code: kept, never decoded
    Bytes file = Cat({GifHeader(4, 4, kFour), Bytes{0x21, 0xFE}, SubBlocks(Bytes(n, 'c'), 1),
                      OneByteBlocksImage(image), kTrailer});
    TempFile onDisk("a.gif", file);
    for (bool fromFile : {false, true}) {
        const int64_t before = HeapInUse();
        auto gif = std::make_unique<TGifFile>();
        if (fromFile) {
            TFileStream stream(onDisk.Path(), fmOpenRead);
            gif->LoadFromStream(stream);
        } else {
            gif = LoadGif(file);
        }
        const int64_t held = HeapInUse() - before;
        ASSERT_EQ(gif->Images.size(), 1u);
        EXPECT_EQ(RowsOf(*gif->Images[0]), std::vector<Bytes>(4, Bytes(4, 1)));
        EXPECT_EQ(gif->Images[0]->CompressedData->DataSize, int64_t(n));
        EXPECT_EQ(gif->Images[0]->CompressedData->Blocks.Count(), int(n));
        const auto &comment = *(*gif->Images[0]->Extensions)[0].EXTREC.CommentData;
        EXPECT_EQ(comment.Count(), int(n));
        EXPECT_EQ(comment[int(n) - 1], "c");
        EXPECT_LT(held, int64_t(file.size()) * 3 / 2) << fromFile;
    }
}

// Blocks of every length kept in one buffer read back as they were added, by number and
// byte by byte; a string longer than a block becomes several.
TEST(GifFileCost, SubBlocksReadBackAsAdded)
{
    TByteBuffer buffer;
    std::vector<std::string> added;
    std::string all;
    for (int i = 0; i < 700; ++i) {
        std::string s(size_t(i % 255 + 1), char(i));
        buffer.AddString(s);
        added.push_back(s);
        all += s;
    }
    buffer.AddString(std::string(600, 'z'));
    all += std::string(600, 'z');
    ASSERT_EQ(buffer.Blocks.Count(), 703);
    EXPECT_EQ(buffer.DataSize, int64_t(all.size()));
    for (int i : {1, 255, 256, 257, 513, 700})
        EXPECT_EQ(buffer.GetString(i), added[size_t(i - 1)]) << i;
    EXPECT_EQ(buffer.GetString(701), std::string(255, 'z'));
    EXPECT_EQ(buffer.GetString(703), std::string(90, 'z'));
    EXPECT_THROW(buffer.GetString(704), EListError);
    EXPECT_THROW(buffer.GetString(0), EListError);

    buffer.Reset();
    std::string walked;
    for (size_t i = 0; i < all.size(); ++i)
        walked += char(buffer.GetNextByte());
    EXPECT_EQ(walked, all);
    EXPECT_EQ(buffer.BlockIndex, 703);
    EXPECT_THROW(buffer.GetNextByte(), EListError);

    TByteBuffer unset; // no Reset yet
    unset.AddString("a");
    EXPECT_THROW(unset.GetNextByte(), EListError);
}
