// The settings file of the main window: its name, defaults, migration of the old layout,
// malformed numbers and writing every key at once.
#include "editor/Unit1Settings.h"
#include "objects/Unit10.h"
#include "platform/Graphics.h"
#include "platform/IniFiles.h"
#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own directory under the system temporary directory, named with the process id
// so that separate test processes do not share a settings file. SetUp and TearDown both call
// ResetUnit10Globals, so values one test reads or sets cannot reach the next.
class SettingsTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("vardel-settings-" + std::to_string(::getpid()));
    // FileNameFollowsTheProgramName expects SettingsFileName to give this same path for a program
    // at dir/vardel.
    std::string name = (dir / "vardel.INI").string();
    void SetUp() override
    {
        fs::create_directories(dir);
        ResetUnit10Globals();
    }
    void TearDown() override
    {
        // Every owner permission is given back to the directory before removal, so remove_all can
        // delete its entries whatever a test did to its permissions.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        ResetUnit10Globals();
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // TIniFile opens the file.
    void write(const std::string &text) const { std::ofstream(name) << text; }
    // Returns the file as it lies on disk, comments and CR LF line endings included, so whole
    // files can be compared exactly.
    std::string contents() const
    {
        std::ifstream in(name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The keys of the file in their order, as "Section/Key".
    std::vector<std::string> keys() const
    {
        std::vector<std::string> out;
        std::istringstream in(contents());
        std::string line, section;
        while (std::getline(in, line)) {
            if (line.size() > 2 && line.front() == '[')
                section = line.substr(1, line.size() - 2);
            else if (line.find('=') != std::string::npos)
                out.push_back(section + "/" + line.substr(0, line.find('=')));
        }
        return out;
    }
};

// With no file on disk, reading yields every default and names no bad key. Closing then writes 36
// keys in a fixed order: 3 page keys, 3 numbered keys for each of labels 1 to 4, 8 insert keys, 8
// font keys and 5 window keys.
TEST_F(SettingsTest, NoFileGivesEveryDefaultAndCloseWritesEveryKeyInOrder)
{
    TIniFile ini(name);
    // Starts as true, so the false read back shows that ReadCreateSettings sets the flag rather
    // than leaving it.
    bool inch = true;
    TBadSettings bad;
    ReadCreateSettings(ini, inch, bad);
    EXPECT_TRUE(bad.empty());
    EXPECT_FALSE(inch);
    EXPECT_EQ(NrLabels, 1);
    EXPECT_DOUBLE_EQ(TopMargen[1], 21.43);
    EXPECT_DOUBLE_EQ(Diameter[1], 117);
    EXPECT_DOUBLE_EQ(LeftMargen[1], 46.5);
    EXPECT_DOUBLE_EQ(InsertBackFlapWidth, 6);
    const TFont &screen = Screen().DefaultFont();
    EXPECT_EQ(DefaultFontName, screen.FaceName);
    EXPECT_EQ(DefaultFontHeight, screen.Height);
    EXPECT_EQ(DefaultFontPointSize, screen.PointSize);
    EXPECT_EQ(DefaultTextColor, 0);
    EXPECT_EQ(DefaultBackgroundColor, 0xFFFFFF);
    EXPECT_FALSE(DefaultColoredBackground);

    // Of these window places, -3 is read back below as WindowPos/Bottom and 1 as ToolBar/Dock, so
    // a negative place is written as it is.
    WriteCloseSettings(ini, inch, TWindowPlaces{12, -3, 100, 100, 1});
    std::vector<std::string> expected = {"PageSettings/DataVersion", "PageSettings/NrLabels",
                                         "PageSettings/Measurements"};
    // The numbered keys go label by label: TopMargen1, Diameter1, LeftMargen1, then TopMargen2 and
    // so on.
    for (int n = 1; n <= 4; ++n)
        for (const char *k : {"TopMargen", "Diameter", "LeftMargen"})
            expected.push_back("PageSettings/" + std::string(k) + std::to_string(n));
    for (const char *k : {"InsertFrontLeft", "InsertFrontTop", "InsertFrontHeight", "InsertFrontWidth",
                          "InsertBackLeft", "InsertBackTop", "InsertBackWidth", "InsertBackFlapWidth"})
        expected.push_back("PageSettings/" + std::string(k));
    for (const char *k :
         {"Name", "Width", "Height", "PointSize", "Attributes", "Color", "BackColor", "BackColored"})
        expected.push_back("Defaultfont/" + std::string(k));
    for (const char *k :
         {"WindowPos/Left", "WindowPos/Bottom", "ToolBar/PosX", "ToolBar/PosY", "ToolBar/Dock"})
        expected.push_back(k);
    EXPECT_EQ(keys(), expected);

    // Label 2 has no default and is written as 0, and the white background 0xFFFFFF is written in
    // decimal as 16777215.
    TIniFile again(name);
    EXPECT_EQ(again.ReadString("PageSettings", "DataVersion", ""), "1");
    EXPECT_EQ(again.ReadString("PageSettings", "TopMargen1", ""), "21.43");
    EXPECT_EQ(again.ReadString("PageSettings", "TopMargen2", ""), "0");
    EXPECT_EQ(again.ReadString("Defaultfont", "BackColor", ""), "16777215");
    EXPECT_EQ(again.ReadString("WindowPos", "Bottom", ""), "-3");
    EXPECT_EQ(again.ReadString("ToolBar", "Dock", ""), "1");
}

// A file with no DataVersion is read in the old layout: the unnumbered keys fill label 1 and
// numbered keys are ignored. The first close deletes the unnumbered keys and writes the numbered
// ones in their place.
TEST_F(SettingsTest, OldLayoutIsMigratedAtTheFirstClose)
{
    write("[PageSettings]\nTopMargen=20\nDiameter=118\nTopMargen2=9\n");
    TIniFile ini(name);
    bool inch = false;
    TBadSettings bad;
    ReadCreateSettings(ini, inch, bad);
    EXPECT_DOUBLE_EQ(TopMargen[1], 20);
    EXPECT_DOUBLE_EQ(Diameter[1], 118);
    // LeftMargen is absent from the old file, so label 1 keeps its default.
    EXPECT_DOUBLE_EQ(LeftMargen[1], 46.5);
    EXPECT_DOUBLE_EQ(TopMargen[2], 0) << "numbered keys are not read in the old layout";

    WriteCloseSettings(ini, inch, TWindowPlaces{});
    TIniFile after(name);
    EXPECT_EQ(after.ReadString("PageSettings", "TopMargen", "gone"), "gone");
    EXPECT_EQ(after.ReadString("PageSettings", "Diameter", "gone"), "gone");
    EXPECT_EQ(after.ReadString("PageSettings", "TopMargen1", ""), "20");
    EXPECT_EQ(after.ReadString("PageSettings", "Diameter1", ""), "118");

    // From then on the numbered keys are read; any version other than 0 reads them.
    for (const char *version : {"1", "2"}) {
        // Cleared so that every value checked comes from the file alone.
        ResetUnit10Globals();
        TIniFile ini2(name);
        // With the marker at 1 or 2 and an unnumbered TopMargen planted again, label 1 still reads
        // 20 from TopMargen1 and the planted 99 is ignored.
        ini2.WriteString("PageSettings", "DataVersion", version);
        ini2.WriteString("PageSettings", "TopMargen", "99");
        ReadCreateSettings(ini2, inch, bad);
        EXPECT_DOUBLE_EQ(TopMargen[1], 20) << version;
        EXPECT_DOUBLE_EQ(TopMargen[3], 0) << version;
    }
}

TEST_F(SettingsTest, OldLayoutKeysRepeatedAnyNumberOfTimesAllGoAtTheClose)
{
    // A file made by hand that repeats the old layout's keys 200,000 times among comments,
    // in a section that comes twice. Closing over it leaves what closing over the same file
    // without the copies leaves.
    const auto file = [](bool copies) {
        // Lines end in CR LF and a comment precedes the first section; DataVersion=1 marks the
        // numbered layout, yet the old keys still have to go.
        std::string text = "; mine\r\n[PageSettings]\r\nDataVersion=1\r\n";
        // Each of the 200 multiples of 1000 below 200,000 writes a comment line; with copies, the
        // other indexes write old keys in turn, odd ones as TopMargen=20 and even ones as
        // "Diameter = 1" with spaces around the '='.
        for (int i = 0; i < 200000; ++i)
            if (i % 1000 == 0)
                text += "; note " + std::to_string(i) + "\r\n";
            else if (copies)
                text += i % 2 ? "TopMargen=20\r\n" : "Diameter = 1\r\n";
        // TopMargen in [Other] only shares the name of the old key and must stay; the repeated
        // [PageSettings] holds an old-layout LeftMargen that must go.
        return text + "[Other]\r\nTopMargen=kept\r\n[PageSettings]\r\nLeftMargen=3\r\n; end\r\n";
    };
    // Runs a full read and close over the given text from reset globals and returns the file as
    // the close leaves it.
    const auto close = [&](const std::string &text) {
        write(text);
        ResetUnit10Globals();
        TIniFile ini(name);
        bool inch = false;
        TBadSettings bad;
        ReadCreateSettings(ini, inch, bad);
        WriteCloseSettings(ini, inch, TWindowPlaces{});
        return contents();
    };
    const std::string without = close(file(false));
    // Equal output means the copies leave no trace and the comments, sections and line endings
    // around them are kept.
    EXPECT_EQ(close(file(true)), without);
    // The second [PageSettings] header survives although its only key is removed, as the check for
    // LeftMargen below shows.
    EXPECT_NE(without.find("[Other]\r\nTopMargen=kept\r\n[PageSettings]\r\n"), std::string::npos);
    EXPECT_NE(without.find("; note 199000\r\n"), std::string::npos);
    EXPECT_EQ(without.find("LeftMargen="), std::string::npos);
}

// Stored values are read as they are, with two cases checked here: Measurements=5 reads as inches
// and is written back as 1, and Attributes=273 reads as 17.
TEST_F(SettingsTest, ValuesAsStored)
{
    write("[PageSettings]\nDataVersion=1\nNrLabels=4\nMeasurements=5\nDiameter4=80.25\n"
          "[Defaultfont]\nAttributes=273\nColor=255\nBackColored=1\n");
    TIniFile ini(name);
    bool inch = false;
    TBadSettings bad;
    ReadCreateSettings(ini, inch, bad);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(NrLabels, 4);
    EXPECT_TRUE(inch);
    EXPECT_DOUBLE_EQ(Diameter[4], 80.25);
    EXPECT_EQ(DefaultFontAttributes, 17);
    EXPECT_EQ(DefaultTextColor, 255);
    EXPECT_TRUE(DefaultColoredBackground);
    WriteCloseSettings(ini, inch, TWindowPlaces{});
    TIniFile after(name);
    EXPECT_EQ(after.ReadString("PageSettings", "Measurements", ""), "1");
    EXPECT_EQ(after.ReadString("PageSettings", "NrLabels", ""), "4");
    EXPECT_EQ(after.ReadString("PageSettings", "Diameter4", ""), "80.25");
}

// A value that is not a number, has trailing text or is empty is named in bad, in file order, and
// its default is used instead; Color=0 is valid and is not named. The close writes the defaults
// over the bad text.
TEST_F(SettingsTest, MalformedNumbersFallBackToTheirDefaultsAndAreNamed)
{
    write("[PageSettings]\nDataVersion=1\nNrLabels=three\nTopMargen1=2,5x\nInsertBackTop=\n"
          "[Defaultfont]\nWidth=12px\nColor=0\n");
    TIniFile ini(name);
    bool inch = false;
    TBadSettings bad;
    ReadCreateSettings(ini, inch, bad);
    // These entries carry only the key, with no note of what it holds.
    EXPECT_EQ(bad,
              (TBadSettings{{"PageSettings/NrLabels"},
                            {"PageSettings/TopMargen1"},
                            {"PageSettings/InsertBackTop"},
                            {"Defaultfont/Width"}}));
    EXPECT_EQ(NrLabels, 1);
    EXPECT_DOUBLE_EQ(TopMargen[1], 21.43);
    EXPECT_DOUBLE_EQ(InsertBackTop, 155);
    EXPECT_EQ(DefaultFontWidth, Screen().DefaultFont().Width);
    const std::string text = BadSettingsMessage(name, bad);
    EXPECT_NE(text.find("PageSettings/NrLabels"), std::string::npos);
    EXPECT_NE(text.find(name), std::string::npos);

    WriteCloseSettings(ini, inch, TWindowPlaces{});
    TIniFile after(name);
    EXPECT_EQ(after.ReadString("PageSettings", "NrLabels", ""), "1");
    EXPECT_EQ(after.ReadString("PageSettings", "InsertBackTop", ""), "155");
}

// DataVersion=1x is named as bad, but the numbered keys are still read, so TopMargen1, TopMargen3
// and Diameter4 survive and the unnumbered TopMargen=7 is ignored; the close writes the marker
// back as 1.
TEST_F(SettingsTest, MalformedLayoutMarkerReadsTheNumberedKeys)
{
    // Only this program writes the numbered keys: a damaged marker must not lose them.
    write("[PageSettings]\nDataVersion=1x\nTopMargen=7\nTopMargen1=11\nTopMargen3=33\nDiameter4=80\n");
    TIniFile ini(name);
    bool inch = false;
    TBadSettings bad;
    ReadCreateSettings(ini, inch, bad);
    EXPECT_EQ(bad, TBadSettings{{"PageSettings/DataVersion"}});
    EXPECT_DOUBLE_EQ(TopMargen[1], 11);
    EXPECT_DOUBLE_EQ(TopMargen[3], 33);
    EXPECT_DOUBLE_EQ(Diameter[4], 80);
    WriteCloseSettings(ini, inch, TWindowPlaces{});
    TIniFile after(name);
    EXPECT_EQ(after.ReadString("PageSettings", "DataVersion", ""), "1");
    EXPECT_EQ(after.ReadString("PageSettings", "TopMargen3", ""), "33");
    EXPECT_EQ(after.ReadString("PageSettings", "Diameter4", ""), "80");
}

// Counts outside 1 to 4 are named with what they hold and replaced by 1. 260 is among them because
// 260 - 256 = 4 would pass if the count were cut to a byte.
TEST_F(SettingsTest, LabelCountOutsideOneToFourIsNamedWithWhatItHolds)
{
    for (const char *count : {"0", "5", "9", "-1", "260"}) {
        SCOPED_TRACE(count);
        ResetUnit10Globals();
        write(std::string("[PageSettings]\nDataVersion=1\nNrLabels=") + count + "\n");
        TIniFile ini(name);
        bool inch = false;
        TBadSettings bad;
        ReadCreateSettings(ini, inch, bad);
        const std::string holds = std::string(count) + ", outside 1 to 4";
        EXPECT_EQ(bad, (TBadSettings{{"PageSettings/NrLabels", holds}}));
        EXPECT_EQ(NrLabels, 1);
        // With a single bad key the message uses the singular throughout.
        EXPECT_EQ(BadSettingsMessage("v.INI", bad),
                  "The settings file v.INI: PageSettings/NrLabels holds " + holds +
                      ". The default is used, and a valid value is written when Vardel closes.");
    }
}

// The entry without a note is phrased as holding no valid number, the one with a note as holding
// that note; the ending turns plural and the entries keep their order.
TEST_F(SettingsTest, SeveralBadKeysAreNamedWithThePlural)
{
    const TBadSettings bad{{"PageSettings/TopMargen2"}, {"PageSettings/NrLabels", "0, outside 1 to 4"}};
    EXPECT_EQ(BadSettingsMessage("v.INI", bad),
              "The settings file v.INI holds no valid number for PageSettings/TopMargen2. "
              "PageSettings/NrLabels holds 0, outside 1 to 4. The defaults are used, and valid "
              "values are written when Vardel closes.");
}

// 0.1 + 0.2 is not exactly 0.3 in binary and 1e-7 needs an exponent or many decimals, so both show
// whether a written real reads back unchanged. EXPECT_DOUBLE_EQ allows 4 units in the last place,
// so 0.3 matches the sum.
TEST_F(SettingsTest, RealsKeepTheirValueFromRunToRun)
{
    TopMargen[2] = 0.1 + 0.2;
    InsertFrontLeft = 1e-7;
    {
        TIniFile ini(name);
        WriteCloseSettings(ini, false, TWindowPlaces{});
    }
    ResetUnit10Globals();
    TIniFile ini(name);
    bool inch;
    TBadSettings bad;
    ReadCreateSettings(ini, inch, bad);
    EXPECT_DOUBLE_EQ(TopMargen[2], 0.3);
    EXPECT_DOUBLE_EQ(InsertFrontLeft, 1e-7);
}

// The settings file is moved away with its directory and a plain file takes the directory's path,
// so the close cannot create anything there and throws EIniFileError. Once the directory is moved
// back, the file still holds exactly what it held before.
TEST_F(SettingsTest, FailedWriteKeepsTheOldFileWhole)
{
    write("[PageSettings]\nNrLabels=2\n");
    const std::string before = contents();
    TIniFile ini(name);
    // The directory becomes a file: nothing can be created in it any more.
    const fs::path moved = dir.string() + "-moved";
    fs::rename(dir, moved);
    std::ofstream(dir.string()) << "x";
    EXPECT_THROW(WriteCloseSettings(ini, false, TWindowPlaces{}), EIniFileError);
    fs::remove(dir);
    fs::rename(moved, dir);
    EXPECT_EQ(contents(), before);
}

// The program path's extension is replaced by .INI, or .INI is appended when there is none,
// keeping the base name's case; ./ is dropped, the dot in a folder name such as v.1 is not taken
// as an extension, and a relative name is resolved against the current directory.
TEST_F(SettingsTest, FileNameFollowsTheProgramName)
{
    const std::string cwd = fs::current_path().string();
    // Created because a place that cannot hold a file falls back to the user configuration, as the
    // next test shows.
    fs::create_directories(dir / "v.1");
    EXPECT_EQ(SettingsFileName(dir.string() + "/vardel"), name);
    EXPECT_EQ(SettingsFileName(dir.string() + "/VARDEL.EXE"), dir.string() + "/VARDEL.INI");
    EXPECT_EQ(SettingsFileName(dir.string() + "/./v.1/vardel"), dir.string() + "/v.1/vardel.INI");
    EXPECT_EQ(SettingsFileName("vardel"), cwd + "/vardel.INI");
}

// When the program's directory cannot hold a file, the name falls back to Vardel/vardel.INI under
// XDG_CONFIG_HOME, and the Vardel directory is created there.
TEST_F(SettingsTest, PlaceThatCannotHoldAFileFallsBackToTheUserConfiguration)
{
    const fs::path config = dir / "config";
    const char *old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // No file can be created in /proc, not even by the superuser.
    EXPECT_EQ(SettingsFileName("/proc/vardel"), (config / "Vardel" / "vardel.INI").string());
    // Skipped for the superuser, who can create files in a directory without write permission.
    if (::geteuid() != 0) {
        const fs::path ro = dir / "ro";
        fs::create_directories(ro);
        fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(SettingsFileName((ro / "vardel").string()), (config / "Vardel" / "vardel.INI").string());
        // Write permission is given back so TearDown can remove the directory.
        fs::permissions(ro, fs::perms::owner_all);
    }
    // XDG_CONFIG_HOME is put back as found, or unset if it was unset, so later tests see the usual
    // environment.
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(fs::is_directory(config / "Vardel"));
}

} // namespace
