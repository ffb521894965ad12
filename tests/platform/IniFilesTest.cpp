#include "platform/IniFiles.h"
#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("vardel-ini-" + std::to_string(::getpid()));
    std::string name = (dir / "VARDEL.INI").string();
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override
    {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }
    std::string contents() const
    {
        std::ifstream in(name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(IniFileTest, MissingFileIsCreatedAndDefaultsApply)
{
    TIniFile ini(name);
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_EQ(ini.ReadString("PageSettings", "DataVersion", "0"), "0");
    EXPECT_TRUE(ini.ReadBool("Defaultfont", "BackColored", true));
}

TEST_F(IniFileTest, ValuesSurviveReopening)
{
    {
        TIniFile ini(name);
        ini.WriteString("PageSettings", "TopMargen1", "21.43");
        ini.WriteBool("PageSettings", "Measurements", true);
        ini.WriteString("Defaultfont", "Name", "DejaVu Sans");
        ini.WriteString("PageSettings", "TopMargen1", "20");
        ini.WriteString("PageSettings", "TopMargen", "1");
        ini.DeleteKey("PageSettings", "TopMargen");
        ini.DeleteKey("PageSettings", "NoSuchKey");
    }
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("PageSettings", "TopMargen1", ""), "20");
    EXPECT_EQ(ini.ReadString("PageSettings", "Measurements", ""), "1");
    EXPECT_EQ(ini.ReadString("Defaultfont", "Name", ""), "DejaVu Sans");
    EXPECT_EQ(ini.ReadString("PageSettings", "TopMargen", "absent"), "absent");
    EXPECT_EQ(ini.ReadString("pagesettings", "TopMargen1", "absent"), "absent");
}

TEST_F(IniFileTest, BooleansReadAsIntegersAndNeverRaise)
{
    std::ofstream(name) << "[S]\nfive=5\nzero=0\nword=yes\nneg=-1\nempty=\n";
    TIniFile ini(name);
    EXPECT_TRUE(ini.ReadBool("S", "five", false));
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_FALSE(ini.ReadBool("S", "word", true));
    EXPECT_TRUE(ini.ReadBool("S", "neg", false));
    EXPECT_FALSE(ini.ReadBool("S", "empty", true));
}

TEST_F(IniFileTest, TextIsCutTo254Bytes)
{
    {
        TIniFile ini(name);
        ini.WriteString("S", "long", std::string(300, 'x'));
    }
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("S", "long", ""), std::string(254, 'x'));
}

TEST_F(IniFileTest, DamagedLinesAreIgnored)
{
    std::ofstream(name) << "garbage before any section\n[S\nkey=1\n[S]\nno equals sign\nkey=2\n";
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("S", "key", ""), "2");
}

TEST_F(IniFileTest, RefusedFilesRaiseTheirErrors)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    {
        TIniFile ini(name);
        ini.WriteString("S", "k", "old");
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        TIniFile ini(name);
        try {
            ini.WriteString("S", "k", "new");
            ADD_FAILURE() << "write into a read-only directory succeeded";
        } catch (const EIniFileError &e) {
            EXPECT_EQ(e.Message(), "Write Error.");
        }
    }
    EXPECT_EQ(contents(), "[S]\nk=old\n\n"); // the previous file stays whole
    std::filesystem::permissions(name, std::filesystem::perms::none);
    try {
        TIniFile ini(name);
        ADD_FAILURE() << "unreadable file opened";
    } catch (const EIniFileError &e) {
        EXPECT_EQ(e.Message(), "Cannot open ini-file.");
    }
}

TEST_F(IniFileTest, WriteFailureKeepsThePreviousFile)
{
    // A directory standing where the temporary file goes makes every write fail.
    {
        TIniFile ini(name);
        ini.WriteString("S", "k", "old");
    }
    std::filesystem::create_directories(name + ".tmp/blocker");
    TIniFile ini(name);
    try {
        ini.WriteString("S", "k", "new");
        ADD_FAILURE() << "write succeeded";
    } catch (const EIniFileError &e) {
        EXPECT_EQ(e.Message(), "Write Error.");
    }
    EXPECT_EQ(contents(), "[S]\nk=old\n\n");
}

TEST_F(IniFileTest, OversizedFileIsRefused)
{
    std::ofstream(name) << std::string(TIniFile::MaxFileSize + 10, 'x');
    EXPECT_THROW(TIniFile ini(name), EIniFileError);
    EXPECT_EQ(std::filesystem::file_size(name), static_cast<uintmax_t>(TIniFile::MaxFileSize + 10));
}

} // namespace
