#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <random>
#include <thread>

#include "GifFiles.h"

namespace {

const std::vector<Rgb> kFour{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// The rows an image decodes to from the given compressed data.
std::vector<Bytes> Decode(int width, int height, const Bytes &data, int codeSize = 2, bool interlaced = false)
{
    ImageParts enc;
    enc.width = width;
    enc.height = height;
    enc.codeSize = codeSize;
    enc.interlaced = interlaced;
    enc.data = data;
    auto gif = LoadGif(Cat({GifHeader(width, height, kFour), GifImage(enc), kTrailer}));
    EXPECT_EQ(gif->Images.size(), 1u);
    return RowsOf(*gif->Images[0]);
}

std::vector<Bytes> ToRows(int width, const Bytes &pixels)
{
    std::vector<Bytes> rows;
    for (size_t i = 0; i < pixels.size(); i += size_t(width))
        rows.emplace_back(pixels.begin() + long(i), pixels.begin() + long(i) + width);
    return rows;
}

Bytes RandomPixels(size_t n, int colours, unsigned seed, int run = 1)
{
    std::mt19937 rng(seed);
    Bytes p(n);
    for (size_t i = 0; i < n; ++i)
        p[i] = (i % size_t(run) == 0 || i == 0) ? uint8_t(rng() % unsigned(colours)) : p[i - 1];
    return p;
}

} // namespace

TEST(LzwDecoder, DecodesAPublishedSample)
{
    // A widely published 10 x 10 four-colour example, encoded by another program.
    const Bytes data{0x8C, 0x2D, 0x99, 0x87, 0x2A, 0x1C, 0xDC, 0x33, 0xA0, 0x02, 0x75,
                     0xEC, 0x95, 0xFA, 0xA8, 0xDE, 0x60, 0x8C, 0x04, 0x91, 0x4C, 0x01};
    const char *expected[] = {"1111122222", "1111122222", "1111122222", "1110000222", "1110000222",
                              "2220000111", "2220000111", "2222211111", "2222211111", "2222211111"};
    auto rows = Decode(10, 10, data);
    for (int r = 0; r < 10; ++r) {
        Bytes want;
        for (const char *c = expected[r]; *c; ++c)
            want.push_back(uint8_t(*c - '0'));
        EXPECT_EQ(rows[size_t(r)], want) << "row " << r;
    }
}

TEST(LzwDecoder, RoundTripsEncodedImages)
{
    struct Case {
        int width, height, codeSize, colours, run;
    } cases[] = {
        {1, 1, 2, 2, 1},       {7, 5, 2, 4, 1},       {64, 64, 2, 4, 1}, // table fills and clears
        {300, 200, 8, 256, 1}, {300, 200, 8, 256, 9}, {123, 77, 5, 32, 3},
        {50, 40, 3, 8, 1000},  {40, 30, 9, 256, 2},
    };
    for (const Case &c : cases) {
        Bytes pixels = RandomPixels(size_t(c.width) * size_t(c.height), c.colours, unsigned(c.width), c.run);
        EXPECT_EQ(Decode(c.width, c.height, LzwEncode(pixels, c.codeSize), c.codeSize),
                  ToRows(c.width, pixels))
            << c.width << "x" << c.height << " code size " << c.codeSize;
    }
}

TEST(LzwDecoder, InterlacedRowsLandInTheirPlaces)
{
    struct Case {
        int height;
        std::vector<int> order; // picture row of each row sent
    } cases[] = {
        {1, {0}}, {2, {0, 1}}, {3, {0, 2, 1}}, {4, {0, 2, 1, 3}}, {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
    };
    for (const Case &c : cases) {
        const int width = 3;
        Bytes sent;
        for (int i = 0; i < c.height; ++i)
            sent.insert(sent.end(), width, uint8_t(i + 1));
        auto rows = Decode(width, c.height, LzwEncode(sent, 4), 4, true);
        for (int i = 0; i < c.height; ++i)
            EXPECT_EQ(rows[size_t(c.order[size_t(i)])], Bytes(width, uint8_t(i + 1)))
                << c.height << " rows, sent " << i;
    }
    int pass = 1;
    EXPECT_EQ(NextInterlaceRow(0, 10, pass), 8);
    EXPECT_EQ(NextInterlaceRow(8, 10, pass), 4);
    EXPECT_EQ(pass, 2);
    pass = 4;
    EXPECT_EQ(NextInterlaceRow(9, 10, pass), 11);
    EXPECT_EQ(pass, 5);
}

TEST(LzwDecoder, RefusalsKeepTheRowsBefore)
{
    // Code size 2: clear 4, end 5, first table code 6, widths 3 then 4 from code 8 on.
    const Bytes none{0, 0};
    struct Case {
        const char *name;
        std::vector<std::pair<int, int>> codes;
        std::vector<Bytes> rows;
    } cases[] = {
        {"code beyond the next code",
         {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}, {15, 4}, {1, 4}, {1, 4}, {5, 4}},
         {{1, 2}, {3, 1}, none}},
        {"end code right after a clear code",
         {{4, 3}, {1, 3}, {2, 3}, {4, 3}, {5, 3}, {3, 3}, {3, 3}, {5, 3}},
         {{1, 2}, none, none}},
        {"clear and end at the start", {{4, 3}, {5, 3}, {1, 3}, {1, 3}}, {none, none, none}},
        {"data ends in the middle of a row",
         {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {6, 4}},
         {{1, 2}, {3, 1}, {2, 0}}},
        {"surplus pixels after the last row",
         {{4, 3}, {3, 3}, {6, 3}, {7, 4}, {7, 4}, {7, 4}, {5, 4}},
         {{3, 3}, {3, 3}, {3, 3}}},
        // Without a clear code first, the first code already makes an entry: 6 is "0 1".
        {"no clear code first", {{1, 3}, {6, 3}, {2, 4}, {2, 4}, {3, 4}, {5, 4}}, {{1, 0}, {1, 2}, {2, 3}}},
        {"the same with a clear code first",
         {{4, 3}, {1, 3}, {6, 3}, {2, 3}, {2, 4}, {3, 4}, {5, 4}},
         {{1, 1}, {1, 2}, {2, 3}}},
        // Repeated clears are skipped; a first code not yet in the table is pixel 0.
        {"clears and a new code after them",
         {{4, 3}, {4, 3}, {4, 3}, {7, 3}, {2, 3}, {5, 3}},
         {{0, 2}, none, none}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Decode(2, 3, PackCodes(c.codes)), c.rows) << c.name;
}

TEST(LzwDecoder, OnlyAClearCodeMayFollowAFullTable)
{
    const int width = 200, height = 200;
    Bytes pixels = RandomPixels(size_t(width) * height, 4, 7);
    std::vector<size_t> done;
    auto codes = LzwCodes(pixels, 2, &done);
    size_t fullAt = 1; // the clear code the encoder sent when its table was full
    while (fullAt < codes.size() && codes[fullAt].first != 4)
        ++fullAt;
    ASSERT_LT(fullAt, codes.size());
    EXPECT_EQ(Decode(width, height, PackCodes(codes)), ToRows(width, pixels));

    // Any other code there ends decoding: the picture holds what the codes before it gave,
    // as when an end code stands there.
    std::vector<std::pair<int, int>> ended(codes.begin(), codes.begin() + long(fullAt));
    ended.push_back({5, codes[fullAt].second});
    const auto want = Decode(width, height, PackCodes(ended));
    ASSERT_NE(want, ToRows(width, pixels));
    ASSERT_EQ(want[0], ToRows(width, pixels)[0]) << "rows before it are decoded";
    codes[fullAt].first = 1;
    EXPECT_EQ(Decode(width, height, PackCodes(codes)), want);
}

TEST(LzwDecoder, CodeSizeNineKeepsTheLowEightBits)
{
    // Clear 512, end 513, codes ten bits wide.
    EXPECT_EQ(Decode(2, 1, PackCodes({{512, 10}, {300, 10}, {257, 10}, {513, 10}}), 9),
              (std::vector<Bytes>{{44, 1}}));
}

TEST(LzwDecoder, EmptyAndOversizedPictures)
{
    EXPECT_EQ(Decode(0, 3, LzwEncode({1, 2, 3}, 2)), std::vector<Bytes>(3));
    EXPECT_TRUE(Decode(3, 0, LzwEncode({1, 2, 3}, 2)).empty());

    // Twenty bytes of codes cannot fill 65535 x 65535 pixels, nor 5000 x 5000: huge
    // pictures larger than their data are refused before the matrix is made.
    for (int side : {65535, 5000}) {
        ImageParts enc = EncodedImage(side, side, Bytes(20, 1));
        EXPECT_THROW(LoadGif(Cat({GifHeader(side, side, kFour), GifImage(enc), kTrailer})), ENotEnoughMemory);
    }
    // Data that could fill 10000 x 10000 pixels still gives a picture larger than any
    // bitmap takes: refused before the matrix is made.
    ImageParts big;
    big.width = big.height = 10000;
    big.data = Bytes(12000, 0);
    EXPECT_THROW(LoadGif(Cat({GifHeader(10000, 10000, kFour), GifImage(big), kTrailer})), ENotEnoughMemory);
    // A picture that its data can fill in principle is made, whatever the data holds.
    ImageParts enc = EncodedImage(200, 200, Bytes(40000, 2));
    auto gif = LoadGif(Cat({GifHeader(200, 200, kFour), GifImage(enc), kTrailer}));
    EXPECT_EQ(gif->Images[0]->Pixels->Data->Data[39999], 2);
}

TEST(LzwDecoder, CutOffPicturesShowEveryPixelTheirDataGives)
{
    // 20 x 20 pixels of colour 1 from three data bytes: the codes 1, 6, 7, 8, 9, 10 give
    // 1 + 2 + 3 + 4 + 5 + 6 = 21 pixels, one complete row and one pixel of the next; the
    // rest stays at index 0.
    const Bytes three = PackCodes({{4, 3}, {1, 3}, {6, 3}, {7, 3}, {8, 4}, {9, 4}, {10, 4}});
    ASSERT_EQ(three.size(), 3u);
    std::vector<Bytes> want(20, Bytes(20, 0));
    want[0] = Bytes(20, 1);
    want[1][0] = 1;
    EXPECT_EQ(Decode(20, 20, three), want);

    // A 1000 x 1000 picture whose file ends in the middle of a data sub-block: the block's
    // bytes that arrived are decoded, and the picture holds every pixel of the codes they
    // hold whole, the last row as far as it got.
    const Bytes pixels = RandomPixels(1000 * 1000, 4, 11, 50);
    const auto codes = LzwCodes(pixels, 2);
    const Bytes data = PackCodes(codes);
    const size_t keep = data.size() / 10 + 100; // inside a sub-block of 255 bytes
    ASSERT_NE(keep % 255, 0u);
    ImageParts enc = EncodedImage(1000, 1000, {});
    enc.data = data;
    Bytes file = Cat({GifHeader(1000, 1000, kFour), GifImage(enc)});
    const size_t dataStart = file.size() - SubBlocks(data).size();
    file.resize(dataStart + keep + keep / 255 + 1); // the length bytes before each block
    auto gif = LoadGif(file);
    ASSERT_EQ(gif->Images.size(), 1u);
    ASSERT_EQ(gif->Images[0]->CompressedData->DataSize, int64_t(keep));
    // The same as a picture whose codes end, with an end code, after the last code that
    // those bytes hold whole.
    size_t bits = 0, n = 0;
    while (n < codes.size() && bits + size_t(codes[n].second) <= keep * 8)
        bits += size_t(codes[n++].second);
    ASSERT_LT(n, codes.size());
    std::vector<std::pair<int, int>> ended(codes.begin(), codes.begin() + long(n));
    ended.push_back({5, codes[n].second});
    const auto whole = Decode(1000, 1000, PackCodes(ended));
    EXPECT_EQ(RowsOf(*gif->Images[0]), whole);
    // Every pixel those codes give: the last row decoded is shown as far as it got.
    size_t given = 0;
    while (given < pixels.size() && whole[given / 1000][given % 1000] == pixels[given])
        ++given;
    EXPECT_NE(given % 1000, 0u);
    EXPECT_GT(given, 50000u);
}

TEST(LzwDecoder, PendingEventsRunWhileRowsAreDecoded)
{
    // Posted before loading, delivered while the rows are decoded (events are handled at
    // most every 10 ms, so the test waits that long first).
    struct Counter : QObject {
        int seen = 0;
        bool event(QEvent *e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            ++seen;
            return true;
        }
    } counter;
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    LoadGif(Cat({GifHeader(2, 2, kFour), GifImage(EncodedImage(2, 2, {1, 2, 3, 0})), kTrailer}));
    EXPECT_EQ(counter.seen, 1);
}
