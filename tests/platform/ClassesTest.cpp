/*
 * Checks the stream and string list classes on both memory and disk. Line reading splits at CR,
 * LF, CR LF or byte 26 and cuts lines at 255 bytes. Integers are read and written little-endian,
 * and reads past the end or too-large positions raise stream errors. A failed write or load leaves
 * a memory stream's held bytes as they were, and a failed save keeps the old file. A file stream,
 * however its buffer is filled, must give exactly the bytes, lines and positions that a memory
 * stream holding the same bytes gives.
 */
#include "platform/Classes.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include <fcntl.h>

#include "FileHelpers.h"

namespace {

// Rewinds after writing, so each test reads the bytes from the start.
TMemoryStream StreamOf(const std::string &bytes)
{
    TMemoryStream s;
    s.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    s.SetPosition(0);
    return s;
}

struct LineCase {
    const char *name;
    std::string bytes;
    std::string line;
    int64_t position; // after the read
};

TEST(TextLine, ReadFollowsTerminatorRules)
{
    const std::string s255(255, 'a');
    // CR LF is taken as one terminator, but LF CR ends a line at the LF and leaves the CR for the
    // next read. The terminator itself is consumed, so the position lies just past it.
    const LineCase cases[] = {
        {"empty line", "\r\nrest", "", 2},
        {"CR LF is one terminator", "abc\r\nrest", "abc", 5},
        {"lone CR", "abc\rrest", "abc", 4},
        {"lone LF", "abc\nrest", "abc", 4},
        {"LF CR is two terminators", "abc\n\rrest", "abc", 4},
        {"byte 26 ends the line",
         std::string("ab\x1a"
                     "cd",
                     5),
         "ab", 3},
        {"end of stream without terminator", "abc", "abc", 3},
        {"empty stream", "", "", 0},
        {"255 bytes then CR LF", s255 + "\r\nx", s255, 257},
        {"256 bytes: cut at 255, one byte skipped", s255 + "bc\r\n", s255, 256},
        {"CR at the end of the stream", "ab\r", "ab", 3},
    };
    for (const auto &c : cases) {
        TMemoryStream s = StreamOf(c.bytes);
        EXPECT_EQ(s.ReadLn(), c.line) << c.name;
        EXPECT_EQ(s.GetPosition(), c.position) << c.name;
    }
}

TEST(TextLine, WriteThenReadRoundTrips)
{
    TMemoryStream s;
    s.WriteLn("");
    s.WriteLn(std::string(255, 'z'));
    s.WriteLn("last");
    // WriteLn appends CR LF: 0 + 2, 255 + 2 and 4 + 2 bytes give 265.
    EXPECT_EQ(s.GetSize(), 2 + 257 + 6);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadLn(), "");
    EXPECT_EQ(s.ReadLn(), std::string(255, 'z'));
    EXPECT_EQ(s.ReadLn(), "last");
    EXPECT_EQ(s.GetPosition(), s.GetSize());
}

TEST(Streams, ReadBufferRaisesWhenShort)
{
    TMemoryStream s = StreamOf("abc");
    char buf[4];
    EXPECT_THROW(s.ReadBuffer(buf, 4), EReadError);
    // Rewinds before the full read, so the check does not depend on where the failed read left the
    // position.
    s.SetPosition(0);
    EXPECT_NO_THROW(s.ReadBuffer(buf, 3));
    EXPECT_THROW(s.ReadInt32(), EStreamError);
}

TEST(Streams, IntegersAreLittleEndian)
{
    TMemoryStream s;
    s.WriteInt32(-2);
    s.WriteInt16(0x1234);
    s.WriteByte(7);
    ASSERT_EQ(s.GetSize(), 7);
    // -2 in 32 bits is FE FF FF FF, and 0x1234 is stored as 34 12, lowest byte first.
    const uint8_t expect[] = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 7};
    EXPECT_EQ(std::vector<uint8_t>(s.Bytes()), std::vector<uint8_t>(expect, expect + 7));
    s.SetPosition(0);
    EXPECT_EQ(s.ReadInt32(), -2);
    EXPECT_EQ(s.ReadInt16(), 0x1234);
    EXPECT_EQ(s.ReadByte(), 7);
}

TEST(MemoryStream, FarPositionsAndSizesRaiseTheStreamError)
{
    const int64_t far[] = {INT64_MAX, INT64_MAX - 2, INT64_MAX / 2, int64_t(1) << 40, kMaxMemoryStreamBytes};
    for (int64_t pos : far) {
        SCOPED_TRACE(pos);
        TMemoryStream s = StreamOf("abc");
        // Setting a far position is allowed by itself. It is the writes there that must throw, and
        // they must leave size and bytes as they were.
        s.SetPosition(pos);
        EXPECT_THROW(s.Write("xyz", 3), EStreamError);
        EXPECT_THROW(s.WriteInt32(1), EStreamError);
        // Only sizes strictly beyond kMaxMemoryStreamBytes are required to be refused by SetSize.
        if (pos > kMaxMemoryStreamBytes) {
            EXPECT_THROW(s.SetSize(pos), EStreamError);
        }
        EXPECT_EQ(s.GetSize(), 3);
        EXPECT_EQ(std::string(s.Bytes().begin(), s.Bytes().end()), "abc");
    }
    // A count beyond the limit is refused before the buffer is touched.
    TMemoryStream s;
    EXPECT_THROW(s.Write("x", INT64_MAX), EStreamError);
    EXPECT_EQ(s.GetSize(), 0);
    // Writing behind the end fills the gap with zeros.
    s.SetPosition(4);
    s.WriteByte(9);
    EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{0, 0, 0, 0, 9}));
}

TEST(MemoryStream, WritesOverwriteWhatTheyMeetAndAppendTheRest)
{
    TMemoryStream s = StreamOf("abcdef");
    s.Reserve(64); // room ahead changes nothing held
    EXPECT_EQ(std::string(s.Bytes().begin(), s.Bytes().end()), "abcdef");
    s.SetPosition(4);
    // Starting from "abcdef" at position 4, "XYZW" replaces "ef" and appends "ZW". Writing "-" at
    // position 1 then gives "a-cdXYZW" and leaves the position at 2.
    s.Write("XYZW", 4); // over the tail and past the end
    s.SetPosition(1);
    s.Write("-", 1); // within
    EXPECT_EQ(std::string(s.Bytes().begin(), s.Bytes().end()), "a-cdXYZW");
    EXPECT_EQ(s.GetPosition(), 2);

    // The same writes counted give the same size.
    TCountingStream c;
    c.Write("abcdef", 6);
    c.SetPosition(4);
    c.Write("XYZW", 4);
    c.SetPosition(1);
    c.Write("-", 1);
    EXPECT_EQ(c.GetSize(), s.GetSize());
    EXPECT_EQ(c.GetPosition(), 2);
}

TEST(MemoryStream, FilesLargerThanItHoldsAreRefusedBeforeReading)
{
    TempDir dir("ms");
    for (int64_t size : {kMaxMemoryStreamBytes + 1, int64_t(1) << 41}) { // 2 TiB, sparse
        SCOPED_TRACE(size);
        const std::string name = dir / "sparse.bmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // The descriptor is closed before the result is checked, so skipping a size does not leak
        // it. ftruncate makes a sparse file without writing its bytes.
        const bool made = ::ftruncate(fd, size) == 0;
        ::close(fd);
        if (!made)
            continue; // the file system holds no file that large
        TMemoryStream s = StreamOf("abc");
        // The too-large file is refused, and the stream keeps its earlier three bytes.
        EXPECT_THROW(s.LoadFromFile(name), EReadError);
        EXPECT_EQ(s.GetSize(), 3);
    }
}

TEST(MemoryStream, SaveToFileLeavesTheOldFileWholeWhenTheDiskIsFull)
{
    TempDir dir("ms");
    const std::string name = dir / "design.cd";
    PutFile(name, "old design");
    TMemoryStream s;
    const std::string big(1 << 16, 'n');
    s.WriteBuffer(big.data(), int64_t(big.size()));
    {
        // The failing save is confined to this block. Afterwards the old contents must be intact
        // and no other file left in the directory.
        FullDisk full(4096);
        EXPECT_THROW(s.SaveToFile(name), EStreamError);
    }
    EXPECT_EQ(FileBytes(name), "old design");
    EXPECT_EQ(dir.Listing(), "design.cd ");
    s.SaveToFile(name);
    EXPECT_EQ(FileBytes(name), big);
    TMemoryStream back;
    back.LoadFromFile(name);
    EXPECT_EQ(back.Bytes(), s.Bytes());
}

class FileStreamTest : public ::testing::Test {
protected:
    // The directory name carries the process id, so concurrent test runs do not share files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vardel-fs-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override
    {
        // Gives the owner full rights on the directory before removing it, so remove_all can list
        // and delete whatever a test left behind.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }
};

TEST_F(FileStreamTest, CreateEmptiesAndOpenNeedsAnExistingFile)
{
    std::string name = (dir / "a.cd").string();
    EXPECT_THROW(TFileStream(name, fmOpenReadWrite | fmShareExclusive), EFOpenError);
    {
        TFileStream f(name, fmCreate);
        f.WriteLn("hello");
    }
    {
        TFileStream f(name, fmOpenReadWrite | fmShareExclusive);
        // The size is 7: "hello" plus CR LF.
        EXPECT_EQ(f.GetSize(), 7);
        EXPECT_EQ(f.ReadLn(), "hello");
        EXPECT_EQ(f.GetPosition(), 7);
    }
    {
        // fmCreate on an existing file empties it.
        TFileStream f(name, fmCreate);
        EXPECT_EQ(f.GetSize(), 0);
    }
    EXPECT_THROW(TFileStream(dir.string(), fmOpenRead), EFOpenError);
    // Creating inside a missing directory raises EFCreateError, not EFOpenError.
    EXPECT_THROW(TFileStream((dir / "no" / "x").string(), fmCreate), EFCreateError);
}

TEST_F(FileStreamTest, ReadOnlyFileRefusesReadWriteOpen)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    std::string name = (dir / "ro.cd").string();
    {
        TFileStream f(name, fmCreate);
    }
    // Makes the file read-only for its owner. As root, the open would succeed anyway, hence the
    // skip above.
    std::filesystem::permissions(name, std::filesystem::perms::owner_read);
    EXPECT_THROW(TFileStream(name, fmOpenReadWrite | fmShareExclusive), EFOpenError);
    EXPECT_NO_THROW(TFileStream(name, fmOpenRead));
}

// Only regular files open: a named pipe is refused at once, whichever way it is opened,
// as are a device and a directory.
TEST_F(FileStreamTest, OnlyRegularFilesOpen)
{
    const std::string pipe = (dir / "pipe").string();
    PipeGuard guard({pipe});
    for (const std::string &name : {pipe, std::string("/dev/null"), dir.string()}) {
        for (uint16_t mode :
             {uint16_t(fmOpenRead), uint16_t(fmOpenWrite), uint16_t(fmOpenReadWrite | fmShareExclusive)})
            EXPECT_THROW(TFileStream(name, mode), EFOpenError) << name << " " << mode;
        TMemoryStream m;
        EXPECT_THROW(m.LoadFromFile(name), EFOpenError) << name;
        TStringList l;
        EXPECT_THROW(l.LoadFromFile(name), EFOpenError) << name;
    }
    EXPECT_FALSE(guard.Blocked);
    // A regular file reads as ever after the open.
    PutFile((dir / "plain").string(), "abc");
    TFileStream f((dir / "plain").string(), fmOpenRead);
    char b[4] = {};
    // Asking for 4 bytes of a 3-byte file returns 3. The zeroed buffer lets EXPECT_STREQ read it
    // as a string.
    EXPECT_EQ(f.Read(b, 4), 3);
    EXPECT_STREQ(b, "abc");
}

// A stream's window hands out its bytes in order, in pieces of any size, across the refills
// of a file stream's buffer; a memory stream's bytes come where they lie. Reads and the
// position go on from just after what was taken, also when a file stream read further ahead.
TEST_F(FileStreamTest, WindowTakesTheStreamInPieces)
{
    std::string bytes(200000, '\0');
    // Each byte depends on its index, and the i / 251 term breaks the short period of i * 7. A
    // piece taken from the wrong offset therefore shows up as different bytes.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 251);
    const std::string name = (dir / "r.bin").string();
    PutFile(name, bytes);
    TMemoryStream memory = StreamOf(bytes);
    TFileStream file(name, fmOpenRead);
    TFileStream readWrite(name, fmOpenReadWrite);
    for (TStream *stream : {static_cast<TStream *>(&memory), static_cast<TStream *>(&file),
                            static_cast<TStream *>(&readWrite)}) {
        stream->SetPosition(10);
        if (stream == &memory) {
            // A memory stream's window is its own storage at the current position.
            EXPECT_EQ(stream->Peek().data(), memory.Memory() + 10);
        }
        std::string got;
        for (int64_t piece : {1, 7, 255, 600, 70000, 3}) {
            std::string part(size_t(piece), '\0');
            ASSERT_EQ(stream->Read(part.data(), piece), piece);
            got += part;
            const std::span<const uint8_t> at = stream->Peek();
            ASSERT_FALSE(at.empty());
            // Takes at most 1000 bytes of whatever window Peek offers. Skip then moves the
            // position past exactly those bytes.
            const size_t skip = std::min<size_t>(at.size(), 1000);
            got.append(reinterpret_cast<const char *>(at.data()), skip);
            stream->Skip(skip);
            ASSERT_EQ(stream->GetPosition(), int64_t(10 + got.size()));
        }
        EXPECT_EQ(got, bytes.substr(10, got.size()));

        // Past the end: what there is, then nothing.
        stream->SetPosition(int64_t(bytes.size()) - 5);
        char tail[8];
        // Asking for 8 bytes 5 before the end returns 5. After that, the window is empty and reads
        // return 0.
        EXPECT_EQ(stream->Read(tail, 8), 5);
        EXPECT_TRUE(stream->Peek().empty());
        EXPECT_EQ(stream->Read(tail, 1), 0);
    }

    // A file stream that read ahead writes at its position.
    TFileStream both(name, fmOpenReadWrite);
    // Peek fills the buffer ahead of the position. Skip 3 then moves only the position, so the
    // write lands at bytes 3 and 4.
    ASSERT_FALSE(both.Peek().empty());
    both.Skip(3);
    both.WriteBuffer("XY", 2);
    EXPECT_EQ(both.GetPosition(), 5);
    EXPECT_EQ(both.ReadByte(), uint8_t(bytes[5]));
    EXPECT_EQ(FileBytes(name).substr(0, 6), bytes.substr(0, 3) + "XY" + bytes.substr(5, 1));
    // The bytes written over are read back as written, not as the buffer held them.
    both.SetPosition(2);
    char back[4];
    both.ReadBuffer(back, 4);
    EXPECT_EQ(std::string(back, 4), bytes.substr(2, 1) + "XY" + bytes.substr(5, 1));
}

// A file stream answers every read, line and seek exactly as a memory stream of the same
// bytes does, across its buffer's refills, in the large reads that pass the buffer by, back
// and forth, and at the end.
TEST_F(FileStreamTest, ReadsAsAMemoryStreamOfTheSameBytes)
{
    std::string bytes(300000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 251);
    // Puts a LF every 9973 bytes from byte 1000 on, so ReadLn finds line ends scattered through
    // the data.
    for (size_t i = 1000; i < bytes.size(); i += 9973)
        bytes[i] = '\n';
    const std::string name = (dir / "r.bin").string();
    PutFile(name, bytes);
    TMemoryStream memory = StreamOf(bytes);
    TFileStream file(name, fmOpenRead);
    EXPECT_EQ(file.GetSize(), memory.GetSize());
    // Writing to a stream opened for reading returns 0 bytes written.
    EXPECT_EQ(file.Write("x", 1), 0);
    const int64_t size = int64_t(bytes.size());
    struct Step {
        char op;       // i int32, s int16, b byte, l line, r read, p set position
        int64_t value; // bytes to read, or the position
    } steps[] = {{'i', 0}, {'b', 0},        {'s', 0},        {'l', 0},         {'r', 65530},  {'i', 0},
                 {'r', 3}, {'p', 65534},    {'i', 0},        {'r', 200000},    {'l', 0},      {'p', 5},
                 {'l', 0}, {'r', 70000},    {'p', 1000},     {'l', 0},         {'p', 299000}, {'r', 65536},
                 {'b', 0}, {'p', size},     {'p', size - 3}, {'r', 8},         {'p', -4},     {'i', 0},
                 {'l', 0}, {'p', size - 2}, {'l', 0},        {'p', size + 10}, {'r', 4},      {'b', 0}};
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(1, step.op) + " " + std::to_string(step.value));
        for (TStream *s : {static_cast<TStream *>(&memory), static_cast<TStream *>(&file)})
            ASSERT_EQ(s->MoreToRead(), s->GetPosition() < size);
        switch (step.op) {
        case 'i':
        case 's':
        case 'b': {
            // A failed read is mapped to INT64_MIN. Failures in both streams then compare equal,
            // and a failure in only one shows as a difference.
            auto read = [&](TStream &s) -> int64_t {
                try {
                    return step.op == 'i' ? s.ReadInt32() : step.op == 's' ? s.ReadInt16() : s.ReadByte();
                } catch (const EReadError &) {
                    return INT64_MIN;
                }
            };
            EXPECT_EQ(read(file), read(memory));
            break;
        }
        case 'l':
            EXPECT_EQ(file.ReadLn(), memory.ReadLn());
            break;
        case 'r': {
            std::string a(size_t(step.value), '\0'), b(size_t(step.value), '\0');
            EXPECT_EQ(file.Read(a.data(), step.value), memory.Read(b.data(), step.value));
            EXPECT_EQ(a, b);
            break;
        }
        default:
            // Both streams get the same position, including -4 and 10 past the end. The check
            // after the switch then compares where each one actually ends up.
            file.SetPosition(step.value);
            memory.SetPosition(step.value);
        }
        EXPECT_EQ(file.GetPosition(), memory.GetPosition());
    }
}

TEST(StringList, SplitsLinesAndRaisesOnBadIndex)
{
    TStringList l;
    // CR LF and a lone LF both split lines, and the final terminator adds no empty line. Text puts
    // CR LF after every line, the last included.
    l.SetText("one\r\ntwo\nthree\r\n");
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l[2], "three");
    EXPECT_EQ(l.Text(), "one\r\ntwo\r\nthree\r\n");
    EXPECT_THROW(l[3], EListError);
}

} // namespace
