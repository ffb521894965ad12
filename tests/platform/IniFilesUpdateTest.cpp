// Writing many keys of the settings file as one change.
#include "platform/IniFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

TEST(IniFileUpdate, ChangesReachTheFileOnlyAtEndUpdate)
{
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    const std::filesystem::path name =
        std::filesystem::temp_directory_path() / ("vardel-update-" + std::to_string(::getpid()) + ".INI");
    // Reads the file from disk on each call, so it shows what has reached the file and not what
    // the object holds.
    auto contents = [&] {
        std::ifstream in(name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    std::ofstream(name) << "[A]\nx=1\n";
    TIniFile ini(name.string());
    ini.BeginUpdate();
    ini.WriteString("A", "x", "2");
    ini.DeleteKey("A", "x");
    ini.WriteString("B", "y", "3");
    // Before EndUpdate the file keeps its old bytes, while ReadString already sees the pending
    // write.
    EXPECT_EQ(contents(), "[A]\nx=1\n");
    EXPECT_EQ(ini.ReadString("B", "y", ""), "3");
    ini.EndUpdate();
    TIniFile again(name.string());
    // The default "gone" shows that the later DeleteKey won over the earlier write of 2.
    EXPECT_EQ(again.ReadString("A", "x", "gone"), "gone");
    EXPECT_EQ(again.ReadString("B", "y", ""), "3");
    std::filesystem::remove(name);
}
