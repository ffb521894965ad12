#include "platform/Classes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TMemoryStream streamOf(const std::string &bytes)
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
    const LineCase cases[] = {
        {"empty line", "\r\nrest", "", 2},
        {"CR LF is one terminator", "abc\r\nrest", "abc", 5},
        {"lone CR", "abc\rrest", "abc", 4},
        {"lone LF", "abc\nrest", "abc", 4},
        {"LF CR is two terminators", "abc\n\rrest", "abc", 4},
        {"byte 26 ends the line", std::string("ab\x1a" "cd", 5), "ab", 3},
        {"end of stream without terminator", "abc", "abc", 3},
        {"empty stream", "", "", 0},
        {"255 bytes then CR LF", s255 + "\r\nx", s255, 257},
        {"256 bytes: cut at 255, one byte skipped", s255 + "bc\r\n", s255, 256},
        {"CR at the end of the stream", "ab\r", "ab", 3},
    };
    for (const auto &c : cases) {
        TMemoryStream s = streamOf(c.bytes);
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
    EXPECT_EQ(s.GetSize(), 2 + 257 + 6);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadLn(), "");
    EXPECT_EQ(s.ReadLn(), std::string(255, 'z'));
    EXPECT_EQ(s.ReadLn(), "last");
    EXPECT_EQ(s.GetPosition(), s.GetSize());
}

TEST(Streams, ReadBufferRaisesWhenShort)
{
    TMemoryStream s = streamOf("abc");
    char buf[4];
    EXPECT_THROW(s.ReadBuffer(buf, 4), EReadError);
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
    const uint8_t expect[] = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 7};
    EXPECT_EQ(std::vector<uint8_t>(s.Bytes()), std::vector<uint8_t>(expect, expect + 7));
    s.SetPosition(0);
    EXPECT_EQ(s.ReadInt32(), -2);
    EXPECT_EQ(s.ReadInt16(), 0x1234);
    EXPECT_EQ(s.ReadByte(), 7);
}

class FileStreamTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("vardel-fs-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override
    {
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
        EXPECT_EQ(f.GetSize(), 7);
        EXPECT_EQ(f.ReadLn(), "hello");
        EXPECT_EQ(f.GetPosition(), 7);
    }
    {
        TFileStream f(name, fmCreate);
        EXPECT_EQ(f.GetSize(), 0);
    }
    EXPECT_THROW(TFileStream(dir.string(), fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream((dir / "no" / "x").string(), fmCreate), EFCreateError);
}

TEST_F(FileStreamTest, ReadOnlyFileRefusesReadWriteOpen)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    std::string name = (dir / "ro.cd").string();
    { TFileStream f(name, fmCreate); }
    std::filesystem::permissions(name, std::filesystem::perms::owner_read);
    EXPECT_THROW(TFileStream(name, fmOpenReadWrite | fmShareExclusive), EFOpenError);
    EXPECT_NO_THROW(TFileStream(name, fmOpenRead));
}

TEST(StringList, SplitsLinesAndRaisesOnBadIndex)
{
    TStringList l;
    l.SetText("one\r\ntwo\nthree\r\n");
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l[2], "three");
    EXPECT_EQ(l.Text(), "one\r\ntwo\r\nthree\r\n");
    EXPECT_THROW(l[3], EListError);
}

} // namespace
