/*
 * Checks the ten-byte extended-precision number format and the fixed-size template record built
 * from it, then the templates file made of those records laid end to end. The helpers build label
 * templates, with per-slot sizes, and insert templates, with nine lengths. Encoding and decoding
 * are compared byte for byte at known offsets. The TemplatesFile fixture writes raw bytes into a
 * temporary directory, so tests can damage chosen bytes and then check three things: unsound
 * records are set aside with their place, reading stops only at a record cut short or at a record
 * limit, and writing puts set-aside and unread bytes back where they belong.
 */
#include "objects/TemplateR.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "tests/platform/FileHelpers.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Sized to ten bytes before the call, because ExtendedToBytes writes through a raw pointer and is
// given no length.
Bytes ExtendedBytes(double v)
{
    Bytes b(10);
    ExtendedToBytes(v, b.data());
    return b;
}

// Takes the buffer by value so that tests can pass a freshly built temporary straight in.
double FromBytes(Bytes b)
{
    return ExtendedFromBytes(b.data());
}

TEST(Extended, OneHundredAndTwentyOneBothWays)
{
    // The last two bytes hold sign and exponent, little-endian: 0x4005 is the bias 16383 plus 6.
    // Byte 7 is the top significand byte with its explicit leading bit: 0xF2 is 1.1110010 in
    // binary, which is 1.890625, and 1.890625 × 2^6 = 121.
    const Bytes stored{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF2, 0x05, 0x40};
    EXPECT_EQ(ExtendedBytes(121), stored);
    EXPECT_EQ(FromBytes(stored), 121.0);
}

// Covers zero, the largest double, the smallest normal and subnormal doubles, and both infinities;
// each must come back unchanged.
TEST(Extended, EveryDoubleComesBackExactly)
{
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -25.4,
                             0.1,
                             121.0 / 25.4,
                             21.43,
                             1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double v : values) {
        double back = FromBytes(ExtendedBytes(v));
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is compared on its own in the
        // next line.
        EXPECT_EQ(back, v) << v;
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
    }
    // NaN never compares equal to itself, so it is checked with isnan instead of being in the
    // table.
    EXPECT_TRUE(std::isnan(FromBytes(ExtendedBytes(std::nan("")))));
}

TEST(Extended, ReadsWhatNoDoubleHolds)
{
    struct Case {
        const char *what;
        Bytes bytes;
        double expected; // NaN: expect a NaN
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Exponent 0x3FFF stands for 2^0 and byte 7 at 0x80 is the explicit integer bit. The smallest
    // extended normals and any denormal lie below every double and come out as 0. Encodings
    // without the integer bit but with a nonzero exponent are expected to read as NaN.
    const Case cases[] = {
        // 1 + 2^-53 lies half-way between two doubles and rounds to the even one, 1.
        {"tie rounds to even", {0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0},
        // 1 + 2^-53 + 2^-63 lies above half-way and rounds up.
        {"above the tie rounds up",
         {0x01, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F},
         1.0 + std::ldexp(1.0, -52)},
        {"2^16383 is beyond the doubles", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F}, inf},
        {"2^-16382 is below them", {0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00}, 0.0},
        {"a denormal", {1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}, 0.0},
        {"unnormal: no leading bit", {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}, nan},
        {"negative infinity", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}, -inf},
        {"pseudo-infinity", {0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F}, nan},
        {"a NaN", {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}, nan},
    };
    // A NaN expectation cannot go through EXPECT_EQ, so the expected value picks which check runs.
    for (const Case &c : cases) {
        double v = FromBytes(c.bytes);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(v)) << c.what;
        else
            EXPECT_EQ(v, c.expected) << c.what;
    }
}

// Slots are filled from index 1. Slot i gets FromTop 10·i, FromLeft 46.5 and Radius 117, so each
// slot is told apart by its first length.
TTemplateRec LabelTemplate(const std::string &name, int count)
{
    TTemplateRec r;
    r.Name = name;
    r.NrLabels = static_cast<uint16_t>(count);
    for (int i = 1; i <= count; ++i)
        r.Sizes[i] = {10.0 * i, 46.5, 117};
    return r;
}

// The nine lengths are set in the order the record stores them, which InsertTemplateBytes checks.
// NrLabels keeps its default, which encodes as 0.
TTemplateRec InsertTemplate(const std::string &name)
{
    TTemplateRec r;
    r.Name = name;
    r.FrontFromTop = 24;
    r.FrontWidth = 121;
    r.FrontFromLeft = 60;
    r.FrontHeight = 121;
    r.BackFromTop = 155;
    r.BackWidth = 151;
    r.BackFromLeft = 30;
    r.Backheight = 118;
    r.BackFlapSize = 6;
    return r;
}

// Layout: byte 0 is the name length, bytes 1–40 the name, bytes 41–42 the label count, and from
// byte 43 ten-byte numbers. Nine lengths end at 133, and 30 zero bytes end the record at 163.
TEST(TemplateRecord, InsertTemplateBytes)
{
    auto b = EncodeTemplateRec(InsertTemplate("A"));
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 'A');
    for (size_t i = 2; i < 43; ++i)
        EXPECT_EQ(b[i], 0) << i; // name padding and the label count 0
    // The nine lengths in record order, then 30 zero bytes.
    const double lengths[] = {24, 121, 60, 121, 155, 151, 30, 118, 6};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(Bytes(b.begin() + 43 + 10 * k, b.begin() + 53 + 10 * k), ExtendedBytes(lengths[k])) << k;
    EXPECT_EQ(Bytes(b.begin() + 133, b.end()), Bytes(30, 0));
}

// The count is little-endian in bytes 41–42. Each slot takes 30 bytes, three numbers of ten. Two
// slots end at 103, and the 60 bytes after them are two more slots left zero, so the record has
// room for four.
TEST(TemplateRecord, LabelTemplateOfTwoLeavesSixtyZeroBytes)
{
    auto b = EncodeTemplateRec(LabelTemplate("Sheet", 2));
    EXPECT_EQ(b[41], 2);
    EXPECT_EQ(b[42], 0);
    EXPECT_EQ(Bytes(b.begin() + 43, b.begin() + 53), ExtendedBytes(10));   // slot 1 FromTop
    EXPECT_EQ(Bytes(b.begin() + 53, b.begin() + 63), ExtendedBytes(46.5)); // slot 1 FromLeft
    EXPECT_EQ(Bytes(b.begin() + 63, b.begin() + 73), ExtendedBytes(117));  // slot 1 Radius
    EXPECT_EQ(Bytes(b.begin() + 73, b.begin() + 83), ExtendedBytes(20));   // slot 2 FromTop
    EXPECT_EQ(Bytes(b.begin() + 103, b.end()), Bytes(60, 0));

    TTemplateRec back;
    ASSERT_TRUE(DecodeTemplateRec(b.data(), back));
    EXPECT_EQ(back.Name, "Sheet");
    EXPECT_EQ(back.NrLabels, 2);
    EXPECT_EQ(back.Sizes[2], (TLabelSize{20, 46.5, 117}));
    // A slot beyond the count decodes to a default-constructed size.
    EXPECT_EQ(back.Sizes[3], TLabelSize{});
}

// Fifty 'x' are cut to the 40 the name field holds.
TEST(TemplateRecord, NameIsCutToFortyBytesBetweenCharacters)
{
    auto b = EncodeTemplateRec(InsertTemplate(std::string(50, 'x')));
    EXPECT_EQ(b[0], 40);
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 41), std::string(40, 'x'));
    // 39 bytes and a two-byte character: the character does not fit and is left out whole.
    auto u = EncodeTemplateRec(InsertTemplate(std::string(39, 'y') + "\xC3\xA9z"));
    // The UTF-8 character would span bytes 40 and 41, so it is dropped whole: the length is 39 and
    // byte 40 stays zero.
    EXPECT_EQ(u[0], 39);
    EXPECT_EQ(u[40], 0);
}

// The good record has one label. The damaged copies change one thing each: a name length over 40,
// a count over four (5, or 257 through the high byte), a NaN at offset 53 (slot 1 FromLeft), and
// infinity at offset 123 (the ninth length, BackFlapSize, of an insert).
TEST(TemplateRecord, UnsoundRecordsAreRefused)
{
    auto good = EncodeTemplateRec(LabelTemplate("L", 1));
    TTemplateRec r;
    ASSERT_TRUE(DecodeTemplateRec(good.data(), r));

    auto longName = good;
    longName[0] = 41;
    EXPECT_FALSE(DecodeTemplateRec(longName.data(), r));

    auto fiveLabels = good;
    fiveLabels[41] = 5;
    EXPECT_FALSE(DecodeTemplateRec(fiveLabels.data(), r));
    auto highByte = good;
    highByte[42] = 1; // 257 labels
    EXPECT_FALSE(DecodeTemplateRec(highByte.data(), r));

    auto nanInUse = good;
    ExtendedToBytes(std::nan(""), nanInUse.data() + 53);
    EXPECT_FALSE(DecodeTemplateRec(nanInUse.data(), r));
    // A slot above the count is never applied, so what it holds does not matter.
    auto nanUnused = good;
    ExtendedToBytes(std::nan(""), nanUnused.data() + 73);
    EXPECT_TRUE(DecodeTemplateRec(nanUnused.data(), r));

    auto insert = EncodeTemplateRec(InsertTemplate("I"));
    ExtendedToBytes(std::numeric_limits<double>::infinity(), insert.data() + 123);
    EXPECT_FALSE(DecodeTemplateRec(insert.data(), r));
}

// Each test gets its own temporary directory. writeBytes replaces the whole file, so planted bytes
// are exactly what the reader sees.
class TemplatesFile : public ::testing::Test {
protected:
    TempDir dir{"templates"};
    std::string file = dir / kTemplatesFileName;

    void writeBytes(const Bytes &b)
    {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    Bytes readBytes()
    {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void append(Bytes &to, const TTemplateRec &r)
    {
        auto b = EncodeTemplateRec(r);
        to.insert(to.end(), b.begin(), b.end());
    }
};

TEST_F(TemplatesFile, WrittenRecordsReadBackInOrder)
{
    TTemplateRec a = LabelTemplate("Avery", 3), b = InsertTemplate("Jewel");
    ASSERT_TRUE(WriteTemplatesFile(file, {&a, &b}));
    // The file has no header: it is the records and nothing else.
    EXPECT_EQ(readBytes().size(), 2 * kTemplateRecSize);
    auto read = ReadTemplatesFile(file).Templates;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->Template.Name, "Avery");
    EXPECT_EQ(read[0]->Template.Sizes[3], (TLabelSize{30, 46.5, 117}));
    EXPECT_EQ(read[1]->Template.Name, "Jewel");
    EXPECT_EQ(read[1]->Template.Backheight, 118);
}

TEST_F(TemplatesFile, MissingOrUnreadableFileGivesNothing)
{
    // A missing file and a directory under the file's name both give an empty list rather than an
    // error.
    EXPECT_TRUE(ReadTemplatesFile(file).Templates.empty());
    std::filesystem::create_directory(file); // a directory of that name
    EXPECT_TRUE(ReadTemplatesFile(file).Templates.empty());
}

TEST_F(TemplatesFile, OnlyARecordCutShortEndsTheReading)
{
    Bytes two;
    append(two, LabelTemplate("One", 1));
    append(two, InsertTemplate("Two"));

    Bytes cut = two;
    cut.resize(2 * kTemplateRecSize - 1);
    writeBytes(cut);
    // One byte short of two records yields only the first.
    EXPECT_EQ(ReadTemplatesFile(file).Templates.size(), 1u);

    Bytes tail = two;
    tail.push_back(7);
    writeBytes(tail);
    // A single trailing byte after whole records does not cost either record.
    EXPECT_EQ(ReadTemplatesFile(file).Templates.size(), 2u);

    // Records that cannot be shown are set aside with their places; the rest is read.
    Bytes damaged = two;
    // Record 2 gets count 9 and record 4 gets name length 41, so both are unsound. Each lands in
    // Kept, pointing at the template read just before it.
    damaged[kTemplateRecSize + 41] = 9;
    append(damaged, InsertTemplate("Three"));
    append(damaged, LabelTemplate("Four", 1));
    damaged[3 * kTemplateRecSize] = 41;
    writeBytes(damaged);
    TTemplatesFile read = ReadTemplatesFile(file);
    ASSERT_EQ(read.Templates.size(), 2u);
    EXPECT_EQ(read.Templates[0]->Template.Name, "One");
    EXPECT_EQ(read.Templates[1]->Template.Name, "Three");
    ASSERT_EQ(read.Kept.size(), 2u);
    EXPECT_EQ(read.Kept[0].After, &read.Templates[0]->Template);
    EXPECT_EQ(read.Kept[1].After, &read.Templates[1]->Template);

    // Written back in the order read, the file comes out as it went in.
    std::vector<const TTemplateRec *> records;
    for (const auto &t : read.Templates)
        records.push_back(&t->Template);
    ASSERT_TRUE(WriteTemplatesFile(file, records, read.Kept));
    EXPECT_EQ(readBytes(), damaged);
    // Each stays behind its record wherever that goes, or goes to the end without it.
    TTemplateRec fresh = InsertTemplate("Fresh");
    ASSERT_TRUE(WriteTemplatesFile(file, {&fresh, &read.Templates[1]->Template}, read.Kept));
    Bytes expected;
    append(expected, fresh);
    // Kept[0] followed "One", which is no longer written, so it moves to the end. Kept[1] still
    // follows "Three". Expected: Fresh, Three, Four (unsound), Two (unsound).
    expected.insert(expected.end(), damaged.begin() + 2 * kTemplateRecSize, damaged.end());
    expected.insert(expected.end(), damaged.begin() + kTemplateRecSize,
                    damaged.begin() + 2 * kTemplateRecSize);
    EXPECT_EQ(readBytes(), expected);
}

TEST_F(TemplatesFile, UntouchedRecordsKeepEveryByte)
{
    // What rounding to a double and a tidy encoding would change: the low significand bit,
    // name bytes past the length, an unused slot, the reserved bytes of an insert template.
    Bytes bytes;
    append(bytes, LabelTemplate("L", 1));
    append(bytes, InsertTemplate("I"));
    // Byte 43 is the lowest significand byte of slot 1 FromTop, byte 5 is name padding past a
    // one-byte name, byte 80 lies in unused slot 2, and insert byte 150 lies in the 30 reserved
    // bytes.
    bytes[43] |= 1;
    bytes[5] = 'x';
    bytes[80] = 0x3F;
    bytes[kTemplateRecSize + 150] = 0xA5;
    writeBytes(bytes);
    auto read = ReadTemplatesFile(file).Templates;
    ASSERT_EQ(read.size(), 2u);
    // The low bit is lost in the double, yet the write below reproduces the original bytes of both
    // records read.
    EXPECT_EQ(read[0]->Template.Sizes[1].FromTop, 10);
    TTemplateRec fresh = InsertTemplate("New");
    ASSERT_TRUE(WriteTemplatesFile(file, {&read[0]->Template, &read[1]->Template, &fresh}));
    Bytes expected = bytes;
    append(expected, fresh);
    EXPECT_EQ(readBytes(), expected);
}

TEST_F(TemplatesFile, FailedWriteLeavesTheOldFileWhole)
{
    TTemplateRec a = InsertTemplate("A");
    ASSERT_TRUE(WriteTemplatesFile(file, {&a}));
    const Bytes before = readBytes();
    std::vector<TTemplateRec> many(20, InsertTemplate("B"));
    std::vector<const TTemplateRec *> all;
    for (const TTemplateRec &r : many)
        all.push_back(&r);
    {
        // 20 records need 20 × 163 = 3260 bytes, but 1000 holds only six.
        FullDisk full(1000); // room for six records, not for twenty
        EXPECT_FALSE(WriteTemplatesFile(file, all));
    }
    EXPECT_EQ(readBytes(), before);
    // After the failed write the directory holds only the templates file, so nothing written on
    // the way is left behind.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1);
    EXPECT_FALSE(WriteTemplatesFile(dir / "no-such-dir/Templates.dat", {&a}));
}

TEST_F(TemplatesFile, RecordsPastTheLimitStayInTheFileByteForByte)
{
    // Three records are read, one of them unsound; the four after them (one unsound) and the
    // bytes of a record cut short are not.
    Bytes bytes;
    // Record 2 is made unsound by name length 41, and the third record past the head by count 9.
    // The 100 bytes of 0x11 are fewer than 163, so they are a record cut short.
    append(bytes, InsertTemplate("B"));
    append(bytes, LabelTemplate("Unsound", 1));
    bytes[kTemplateRecSize] = 41;
    append(bytes, LabelTemplate("A", 2));
    const size_t head = bytes.size();
    for (const char *name : {"Past 1", "Past 2", "Past 3", "Past 4"})
        append(bytes, InsertTemplate(name));
    bytes[head + 2 * kTemplateRecSize + 41] = 9;
    const Bytes past(bytes.begin() + long(head), bytes.end());
    bytes.insert(bytes.end(), 100, 0x11);
    writeBytes(bytes);

    // The limit of 3 counts the unsound record too: two templates and one kept. Reading stops at
    // head = 3 × 163, which becomes Unread.
    TTemplatesFile read = ReadTemplatesFile(file, 3);
    ASSERT_EQ(read.Templates.size(), 2u);
    EXPECT_EQ(read.Kept.size(), 1u);
    EXPECT_EQ(read.Unread, int64_t(head));
    // With room for all seven whole records, the leftover 100 bytes are not a record, so nothing
    // counts as unread.
    EXPECT_EQ(ReadTemplatesFile(file, 7).Unread, -1); // a record cut short is no record

    // Each write puts them behind the records it writes, and says where they now begin.
    TTemplateRec fresh = LabelTemplate("Fresh", 1);
    std::vector<const TTemplateRec *> records{&read.Templates[1]->Template, &fresh,
                                              &read.Templates[0]->Template};
    int64_t unread = read.Unread;
    // The second pass writes with the Unread the first pass returned, and must find the past bytes
    // there again.
    for (int write = 0; write < 2; ++write) {
        ASSERT_TRUE(WriteTemplatesFile(file, records, read.Kept, &unread));
        // Three records plus the one kept make four, so the past bytes begin at 4 × 163. The
        // trailing 100 bytes are not carried over.
        EXPECT_EQ(unread, int64_t(4 * kTemplateRecSize));
        const Bytes after = readBytes();
        ASSERT_EQ(after.size(), 4 * kTemplateRecSize + past.size());
        EXPECT_EQ(Bytes(after.begin() + unread, after.end()), past);
    }
    // What the file now begins with is read as it was written.
    read = ReadTemplatesFile(file, 4);
    // The limit of 4 covers the three templates and the kept record, so reading stops exactly
    // where the write said.
    ASSERT_EQ(read.Templates.size(), 3u);
    EXPECT_EQ(read.Templates[1]->Template.Name, "Fresh");
    EXPECT_EQ(read.Unread, unread);
}

TEST_F(TemplatesFile, StoredTemplatesAreWrittenAmongTheRecordsRead)
{
    // Three of five records are read. A template stored behind them in list order takes the
    // place of the last one read, which follows right behind it; every other record stays.
    Bytes bytes;
    for (const char *name : {"A", "B", "C", "D", "E"})
        append(bytes, InsertTemplate(name));
    writeBytes(bytes);
    // Reads A, B and C, leaving D and E unread.
    TTemplatesFile read = ReadTemplatesFile(file, 3);
    TTemplateRec z = InsertTemplate("Z");
    z.FrontHeight = 1;
    std::vector<const TTemplateRec *> records;
    for (const auto &t : read.Templates)
        records.push_back(&t->Template);
    records.push_back(&z);
    int64_t unread = read.Unread;
    ASSERT_TRUE(WriteTemplatesFile(file, records, read.Kept, &unread, 3));
    const auto record = [&](size_t i) {
        return Bytes(bytes.begin() + long(i * kTemplateRecSize),
                     bytes.begin() + long((i + 1) * kTemplateRecSize));
    };
    Bytes expected = record(0);
    // The empty entry only marks the gap; Z's bytes are inserted there at 2 × 163, giving A, B, Z,
    // C, D, E.
    for (const Bytes &b : {record(1), Bytes(), record(2), record(3), record(4)})
        expected.insert(expected.end(), b.begin(), b.end());
    const auto zBytes = EncodeTemplateRec(z);
    expected.insert(expected.begin() + long(2 * kTemplateRecSize), zBytes.begin(), zBytes.end());
    EXPECT_EQ(readBytes(), expected);
    // C is pushed back one place, so the unread D now begins at 4 × 163.
    EXPECT_EQ(unread, int64_t(4 * kTemplateRecSize));

    // Read again, it is listed; stored again under its name, it is still one record, in its
    // place among those read.
    read = ReadTemplatesFile(file, 3);
    ASSERT_EQ(read.Templates.size(), 3u);
    EXPECT_EQ(read.Templates[2]->Template.Name, "Z");
    z.FrontHeight = 2;
    read.Templates[2]->Template = z;
    records.clear();
    for (const auto &t : read.Templates)
        records.push_back(&t->Template);
    unread = read.Unread;
    // Z is among the three read this time, so it is rewritten in its own place and the file keeps
    // the same length.
    ASSERT_TRUE(WriteTemplatesFile(file, records, read.Kept, &unread, 3));
    const auto zAgain = EncodeTemplateRec(z);
    std::copy(zAgain.begin(), zAgain.end(), expected.begin() + long(2 * kTemplateRecSize));
    EXPECT_EQ(readBytes(), expected);
}

} // namespace
