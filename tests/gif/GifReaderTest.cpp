/*
 * Builds GIF files in memory with the helpers from GifFiles.h and loads them through
 * TGifFile::LoadFromStream, checking what the reader keeps and where it stops. The tests cover the
 * signature, the screen descriptor and global table, the silent end of reading on unexpected
 * bytes, extensions attached to the image that follows them, and compressed data kept as its
 * sub-blocks. They also check that a file stream and a memory stream give the same result and end
 * at the same position. Errors found before decoding stop the whole load.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <random>

#include "GifFiles.h"

namespace {

// Four distinct colours make a global table with size bits 1, that is 2 to the power 2 entries,
// matching GlobalBitsPerPixel 2.
const std::vector<Rgb> kFour{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};

Bytes OnePixelImage(uint8_t index = 1)
{
    return GifImage(EncodedImage(1, 1, {index}));
}

} // namespace

TEST(GifReader, AcceptsTheFourVersionsOnly)
{
    // Upper- and lower-case a are both accepted, and the first three bytes are not checked:
    // "XYZ89a" loads and GifSignature holds "XYZ".
    for (const char *header : {"GIF87a", "GIF89a", "GIF87A", "GIF89A", "XYZ89a"}) {
        auto gif = LoadGif(Cat({GifHeader(1, 1, kFour, header), OnePixelImage(), kTrailer}));
        EXPECT_EQ(gif->Images.size(), 1u) << header;
        EXPECT_EQ(gif->GifSignature, std::string(header, 3));
    }
    // A four-byte header that ends inside the version gives the same version error as a wrong
    // version.
    for (const char *header : {"GIF90a", "GIF89b", "GIF8"}) {
        try {
            LoadGif(Cat({GifHeader(1, 1, kFour, header)}));
            ADD_FAILURE() << header;
        } catch (const EGifException &e) {
            EXPECT_STREQ(e.what(), "Gif Version must be 87a or 89a");
        }
        // The cursor override is cleared even when the load throws.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the busy cursor is gone
    }
}

TEST(GifReader, ReadsScreenDescriptorAndTables)
{
    auto gif = LoadGif(Cat({GifHeader(300, 200, kFour), kTrailer}));
    EXPECT_EQ(gif->ScreenWidth, 300);
    EXPECT_EQ(gif->ScreenHeight, 200);
    EXPECT_TRUE(gif->HasGlobalColorTable);
    EXPECT_EQ(gif->GlobalBitsPerPixel, 2);
    EXPECT_EQ(gif->GlobalColorTable->Count, 4);
    EXPECT_EQ(gif->GlobalColorTable->Entries[3], MakeRGB(100, 110, 120));
    EXPECT_TRUE(gif->Images.empty());

    // Without the flag the table keeps its defaults, but Count still follows the size bits.
    auto bare = LoadGif(Cat({GifHeader(1, 1, {}, "GIF89a", 5), OnePixelImage()}));
    EXPECT_FALSE(bare->HasGlobalColorTable);
    EXPECT_EQ(bare->GlobalColorTable->Count, 64);
    EXPECT_EQ(bare->GlobalColorTable->Entries[1], MakeRGB(255, 255, 255));
    EXPECT_EQ(bare->GlobalColorTable->Entries[2], MakeRGB(0, 0, 0));
    ASSERT_EQ(bare->Images.size(), 1u); // the image after it is read all the same
}

// A byte that starts no known block, or missing data, ends the load without an error; each case
// counts the images read up to that point.
TEST(GifReader, EndsSilentlyWhereNoBlockStarts)
{
    const Bytes head = GifHeader(1, 1, kFour);
    struct Case {
        const char *name;
        Bytes file;
        size_t images;
    } cases[] = {
        {"ends after the global table", head, 0},
        {"trailer first", Cat({head, kTrailer, OnePixelImage()}), 0},
        {"bytes after the trailer", Cat({head, OnePixelImage(), kTrailer, Bytes{0x21, 0x77}}), 1},
        {"zero byte between images", Cat({head, OnePixelImage(), Bytes{0}, OnePixelImage()}), 1},
        {"stray byte after extensions", Cat({head, OnePixelImage(), Bytes{0x21, 0xFE, 1, 'x', 0, 0x44}}), 1},
        {"ends after the image", Cat({head, OnePixelImage(), OnePixelImage()}), 2},
        {"ends in the screen descriptor", Bytes{'G', 'I', 'F', '8', '9', 'a', 5}, 0},
        {"ends after an introducer", Cat({head, OnePixelImage(), Bytes{0x21}}), 1},
        {"comment cut off", Cat({head, OnePixelImage(), Bytes{0x21, 0xFE, 9, 'a', 'b'}}), 1},
    };
    // Even a comment cut off in its sub-block keeps the image before it.
    for (const Case &c : cases)
        EXPECT_EQ(LoadGif(c.file)->Images.size(), c.images) << c.name;
}

TEST(GifReader, KeepsTheExtensionsInFrontOfEachImage)
{
    const Bytes graphicControl{0x21, 0xF9, 0x09, 0x05, 0x34, 0x12, 0x07, 0x00}; // block size byte says 9
    // Size 11 covers the 8-byte identifier and 3-byte code; then come data sub-blocks of 3, 1 and
    // 2 bytes and the empty block.
    const Bytes application{0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2',
                            '.',  '0',  3,  1,   2,   3,   1,   9,   2,   8,   8,   0};
    const Bytes comment{0x21, 0xFE, 2, 'h', 'i', 0};
    // Twelve bytes hold four little-endian grid values (1, 2, 3, 4), cell width 8 and height 16,
    // then colour indexes 5 and 6; then one sub-block "abc".
    const Bytes plainText{0x21, 0x01, 12, 1, 0, 2, 0, 3, 0, 4, 0, 8, 16, 5, 6, 3, 'a', 'b', 'c', 0};
    // Extensions attach to the next image: the first two to image one, the comment and plain text
    // to image two; the last comment precedes no image and is not kept with either.
    auto gif = LoadGif(Cat({GifHeader(1, 1, kFour), graphicControl, application, OnePixelImage(), comment,
                            plainText, OnePixelImage(), comment, kTrailer}));
    ASSERT_EQ(gif->Images.size(), 2u);

    const TExtensionList &first = *gif->Images[0]->Extensions;
    ASSERT_EQ(first.Count(), 2);
    const TExtensionRec &gc = first[0].EXTREC;
    EXPECT_EQ(gc.Kind, GraphicControlExtension);
    EXPECT_EQ(gc.GraphicControl.BlockSize, 9);
    EXPECT_EQ(gc.GraphicControl.PackedFields, 5);
    EXPECT_EQ(gc.GraphicControl.DelayTime, 0x1234);
    EXPECT_EQ(gc.GraphicControl.TransparentColorIndex, 7);
    const TExtensionRec &app = first[1].EXTREC;
    EXPECT_EQ(app.Kind, ApplicationExtension);
    EXPECT_EQ(std::string(app.Application.Identifier, 8), "NETSCAPE");
    EXPECT_EQ(std::string(app.Application.AuthenticationCode, 3), "2.0");
    ASSERT_EQ(app.ApplicationData->Count(), 3);
    EXPECT_EQ((*app.ApplicationData)[0], std::string("\x01\x02\x03", 3));
    EXPECT_EQ((*app.ApplicationData)[1], std::string("\x09"));
    EXPECT_EQ((*app.ApplicationData)[2], std::string("\x08\x08"));

    const TExtensionList &second = *gif->Images[1]->Extensions;
    ASSERT_EQ(second.Count(), 2);
    EXPECT_EQ(second[0].EXTREC.Kind, CommentExtension);
    EXPECT_EQ((*second[0].EXTREC.CommentData)[0], "hi");
    const TExtensionRec &text = second[1].EXTREC;
    EXPECT_EQ(text.Kind, PlainTextExtension);
    EXPECT_EQ(text.PlainText.GridLeft, 1);
    EXPECT_EQ(text.PlainText.GridHeight, 4);
    EXPECT_EQ(text.PlainText.CellHeight, 16);
    EXPECT_EQ(text.PlainText.BackgroundColorIndex, 6);
    EXPECT_EQ((*text.PlainTextData)[0], "abc");
    // Indexing past Count throws rather than returning an empty record.
    EXPECT_THROW(second[2], EListError);
}

TEST(GifReader, RefusesAnUnknownExtensionLabel)
{
    try {
        // 0xF8 is none of the four known labels; the error names it in hex after "$", and the
        // image already read is lost with the whole load.
        LoadGif(Cat({GifHeader(1, 1, kFour), OnePixelImage(), Bytes{0x21, 0xF8, 0}, OnePixelImage()}));
        ADD_FAILURE();
    } catch (const EGifException &e) {
        EXPECT_STREQ(e.what(), "Unrecognized extension block.\r\nCode = $F8");
    }
}

TEST(GifReader, KeepsImageDataAsItsSubBlocks)
{
    // Four pixels encode to well under 255 bytes, so the data fits one sub-block.
    ImageParts enc = EncodedImage(4, 1, {1, 2, 3, 0});
    Bytes image = GifImage(enc);
    auto gif = LoadGif(Cat({GifHeader(4, 1, kFour), image, kTrailer}));
    const TGifSubImage &img = *gif->Images[0];
    EXPECT_EQ(img.ImageWidth, 4);
    EXPECT_EQ(img.LZWCodeSize, 2);
    EXPECT_EQ(img.CompressedData->DataSize, int64_t(enc.data.size()));
    EXPECT_EQ(img.CompressedData->Blocks.Count(), 1);

    // Cut in the middle of its sub-block: the part that arrived is the last block.
    Bytes cut = Cat({GifHeader(4, 1, kFour), image});
    // The three bytes removed are the empty block and the last two data bytes, so the length byte
    // promises two bytes that never arrive.
    cut.erase(cut.end() - 3, cut.end());
    auto partial = LoadGif(cut);
    ASSERT_EQ(partial->Images.size(), 1u);
    EXPECT_EQ(partial->Images[0]->CompressedData->DataSize, int64_t(enc.data.size()) - 2);
}

namespace {

// Data in sub-blocks of lengths that run through 1 to 255 in a scattered order.
Bytes VaryingBlocks(const Bytes &data)
{
    Bytes out;
    for (size_t i = 0, k = 0; i < data.size(); ++k) {
        // Since 37 and 255 share no factor, k from 0 to 254 yields each length from 1 to 255 once
        // (k=0 gives 1, k=1 gives 38, k=7 gives 5); the last block is cut to what is left.
        const size_t n = std::min<size_t>(k * 37 % 255 + 1, data.size() - i);
        out.push_back(uint8_t(n));
        out.insert(out.end(), data.begin() + long(i), data.begin() + long(i + n));
        i += n;
    }
    out.push_back(0);
    return out;
}

// What loading a stream gives, as text to compare: each image's blocks, pixels and
// comments, or the error.
std::string ContentsOf(TStream &stream)
{
    TGifFile gif;
    try {
        gif.LoadFromStream(stream);
    } catch (const std::exception &e) {
        // A load that throws is compared by its message alone.
        return e.what();
    }
    std::string out;
    for (const auto &image : gif.Images) {
        out += "image " + std::to_string(image->CompressedData->DataSize) + "\n";
        for (int i = 1; i <= image->CompressedData->Blocks.Count(); ++i)
            out += image->CompressedData->GetString(i) + "|";
        for (const Bytes &row : RowsOf(*image))
            out.append(row.begin(), row.end());
        for (int e = 0; e < image->Extensions->Count(); ++e)
            if (const TSubBlockList *c = (*image->Extensions)[e].EXTREC.CommentData.get())
                for (int i = 0; i < c->Count(); ++i)
                    out += "comment " + (*c)[i];
    }
    return out;
}

} // namespace

// Sub-blocks read from a file stream, through the refills of its buffer, come out as they do
// from memory, whole and for a file cut anywhere among them; the stream ends up just after
// what was read.
TEST(GifReader, ReadsTheSameFromAFileStreamAsFromMemory)
{
    const int side = 1000;
    std::mt19937 random(7);
    Bytes pixels(size_t(side) * side);
    for (uint8_t &p : pixels)
        p = uint8_t(random() & 3);
    ImageParts big = EncodedImage(side, side, pixels);
    ASSERT_GT(big.data.size(), 3u * 65536);
    const Bytes data = big.data;
    big.data.clear();
    Bytes first = GifImage(big);
    first.pop_back(); // the empty block: the data follows in blocks of other lengths
    Bytes comment{0x21, 0xFE};
    const Bytes text = VaryingBlocks(Bytes(5000, 'c'));
    const Bytes head = Cat({GifHeader(side, side, kFour), first});
    const Bytes blocks = VaryingBlocks(data);
    // A comment with blocks of varying length lies between the large image and a second one-pixel
    // image.
    const Bytes file = Cat({head, blocks, comment, text, OnePixelImage(2), kTrailer});

    auto whole = LoadGif(file);
    ASSERT_EQ(whole->Images.size(), 2u);
    EXPECT_EQ(whole->Images[0]->CompressedData->DataSize, int64_t(data.size()));
    EXPECT_EQ(whole->Images[0]->Pixels->RowPtr(side)[side - 1], pixels.back());
    EXPECT_EQ(whole->Images[1]->Extensions->Count(), 1);

    // Cut after the trailer, before it, right after the first length byte, inside the data
    // and inside the comment.
    const size_t dataAt = head.size(), commentAt = head.size() + blocks.size();
    // dataAt + 1 keeps only the first length byte; commentAt + 2 steps past the introducer and
    // label into the comment's blocks.
    for (size_t size : {file.size(), file.size() - 1, dataAt + 1, dataAt + 1000, dataAt + 65536,
                        dataAt + 2 * 65536 + 1, commentAt + 2 + 1000}) {
        const Bytes cut(file.begin(), file.begin() + long(size));
        TempFile onDisk("a.gif", cut);
        TFileStream stream(onDisk.Path(), fmOpenRead);
        TMemoryStream memory;
        memory.WriteBuffer(cut.data(), int64_t(cut.size()));
        EXPECT_EQ(ContentsOf(stream), ContentsOf(memory)) << size;
        // Both streams must stop at the same position, so the file stream does not end up past
        // what the reader took.
        EXPECT_EQ(stream.GetPosition(), memory.GetPosition()) << size;
    }
}

TEST(GifReader, ByteBufferWalksAcrossBlocks)
{
    TByteBuffer buffer;
    // Reset on a buffer with no blocks throws.
    EXPECT_THROW(buffer.Reset(), EListError);
    buffer.AddString("ab");
    buffer.AddString("c");
    EXPECT_EQ(buffer.DataSize, 3);
    buffer.Reset();
    EXPECT_EQ(buffer.GetNextByte(), 'a');
    EXPECT_EQ(buffer.GetNextByte(), 'b');
    EXPECT_EQ(buffer.GetNextByte(), 'c');
    // After the third byte the walk stands in block 2, the last one, and the next read throws.
    EXPECT_EQ(buffer.BlockIndex, 2);
    EXPECT_THROW(buffer.GetNextByte(), EListError);
    EXPECT_EQ(buffer.GetString(1), "ab");
}

TEST(GifReader, ErrorsBeforeDecodingStopTheLoad)
{
    const Bytes head = GifHeader(1, 1, kFour);
    ImageParts noData;
    // With no data the loader meets the empty block first and throws EListError, the same type
    // Reset gives on an empty TByteBuffer.
    Bytes image = GifImage(noData); // code size byte, then the empty block at once
    EXPECT_THROW(LoadGif(Cat({head, image, kTrailer})), EListError);

    // Code sizes 1 and 10 are both rejected with the same message before any pixel is decoded.
    for (int size : {1, 10}) {
        ImageParts bad = EncodedImage(1, 1, {1});
        bad.codeSize = size;
        try {
            LoadGif(Cat({head, GifImage(bad), kTrailer}));
            ADD_FAILURE() << size;
        } catch (const EGifException &e) {
            EXPECT_STREQ(e.what(), "Bad code Size");
        }
    }
}

TEST(GifReader, SubImageCreateChecksTheNumberOfColours)
{
    TGifFile file;
    TGifSubImage two(2, &file);
    // Two colours need one bit per pixel but still get LZW code size 2; 128 colours give 7 for
    // both.
    EXPECT_EQ(two.BitsPerPixel, 1);
    EXPECT_EQ(two.LZWCodeSize, 2);
    TGifSubImage many(128, &file);
    EXPECT_EQ(many.BitsPerPixel, 7);
    EXPECT_EQ(many.LZWCodeSize, 7);
    try {
        // 12 is not a power of two; the message carries the count given.
        TGifSubImage bad(12, &file);
        ADD_FAILURE();
    } catch (const EGifException &e) {
        EXPECT_STREQ(e.what(), "Number of colors (12) wrong; must be a power of 2");
    }
}

TEST(GifReader, LoadFromFileRaisesWhenTheFileCannotBeRead)
{
    TGifFile gif;
    // A missing file raises EFOpenError, and the same object then loads a real file.
    EXPECT_THROW(gif.LoadFromFile("/nonexistent/x.gif"), EFOpenError);
    TempFile file("a.gif", Cat({GifHeader(1, 1, kFour), OnePixelImage(2), kTrailer}));
    gif.LoadFromFile(file.Path());
    ASSERT_EQ(gif.Images.size(), 1u);
    EXPECT_EQ(gif.Images[0]->Pixels->Data->Data[0], 2);
}
