// Saving a whole file: a new file beside the target replaces it only when all is written.
#include "platform/SafeSave.h"
#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "FileHelpers.h"

namespace {

TEST(SafeSave, NewAndExistingFilesGetTheBytesAndNothingElseIsLeft)
{
    TempDir dir("save");
    const std::string name = dir / "a.cd";
    SafeSaveFile(name, "first", 5);
    EXPECT_EQ(FileBytes(name), "first");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    SafeSaveFile(name, "", 0);
    EXPECT_EQ(FileBytes(name), "");
    EXPECT_EQ(dir.Listing(), "a.cd ");
}

TEST(SafeSave, FailuresLeaveTheOldFileWhole)
{
    TempDir dir("save");
    const std::string name = dir / "a.cd";
    PutFile(name, "old contents");
    const std::string big(1 << 16, 'n');
    {
        FullDisk full(1000);
        EXPECT_THROW(SafeSaveFile(name, big.data(), big.size()), EWriteError);
    }
    EXPECT_THROW(SafeSaveFile(dir / "no/such/dir", "x", 1), EFCreateError);
    std::filesystem::create_directory(dir / "sub");
    EXPECT_THROW(SafeSaveFile(dir / "sub", "x", 1), EFCreateError);
    if (::geteuid() != 0) { // root may write anything
        std::filesystem::permissions(name, std::filesystem::perms::owner_read);
        EXPECT_THROW(SafeSaveFile(name, "x", 1), EFCreateError);
        std::filesystem::permissions(name, std::filesystem::perms::owner_all);
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_THROW(SafeSaveFile(name, "x", 1), EFCreateError);
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(FileBytes(name), "old contents");
    EXPECT_EQ(dir.Listing(), "a.cd sub ");
}

} // namespace
