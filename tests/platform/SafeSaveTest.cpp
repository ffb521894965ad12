// Saving a whole file: a new file beside the target replaces it only when all is written.
#include "platform/SafeSave.h"
#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "FileHelpers.h"
#include "RenameHook.h"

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
        std::filesystem::permissions(dir.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_THROW(SafeSaveFile(name, "x", 1), EFCreateError);
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(FileBytes(name), "old contents");
    EXPECT_EQ(dir.Listing(), "a.cd sub ");
}

TEST(SafeSave, FailuresNameTheSystemsReason)
{
    TempDir dir("save");
    PutFile(dir / "file", "x");
    const struct {
        std::string name;
        int reason;
    } cases[] = {
        {dir / "no/such.cd", ENOENT}, {dir / "file/a.cd", ENOTDIR}, // a folder that is a file
    };
    for (const auto &c : cases) {
        try {
            SafeSaveFile(c.name, "x", 1);
            ADD_FAILURE() << c.name;
        } catch (const EFCreateError &e) {
            EXPECT_EQ(e.OSError, c.reason) << c.name;
        }
    }
    const std::string big(1 << 16, 'n');
    FullDisk full(1000);
    try {
        SafeSaveFile(dir / "a.cd", big.data(), big.size());
        ADD_FAILURE();
    } catch (const EWriteError &e) {
        EXPECT_EQ(e.OSError, EFBIG);
    }
}

// The file keeps its owner, group and mode, and every hard link of it sees the new bytes.
TEST(SafeSave, OwnerGroupModeAndHardLinksStay)
{
    TempDir dir("save");
    const std::string name = dir / "a.cd";
    PutFile(name, "old contents");
    ::chmod(name.c_str(), 0640);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(name.c_str(), 1234, 4321), 0);
    }
    struct stat before;
    ASSERT_EQ(::stat(name.c_str(), &before), 0);
    SafeSaveFile(name, "new", 3);
    struct stat after;
    ASSERT_EQ(::stat(name.c_str(), &after), 0);
    EXPECT_EQ(FileBytes(name), "new");
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);

    ASSERT_EQ(::link(name.c_str(), (dir / "b.cd").c_str()), 0);
    struct stat linked;
    ASSERT_EQ(::stat(name.c_str(), &linked), 0);
    SafeSaveFile(name, "linked and longer", 17);
    EXPECT_EQ(FileBytes(name), "linked and longer");
    EXPECT_EQ(FileBytes(dir / "b.cd"), "linked and longer");
    SafeSaveFile(dir / "b.cd", "short", 5);
    EXPECT_EQ(FileBytes(name), "short");
    ASSERT_EQ(::stat(name.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, linked.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(dir.Listing(), "a.cd b.cd ");

    // A full disk part way leaves both links with the old bytes, and nothing beside them.
    const std::string big(1 << 16, 'n');
    {
        FullDisk full(1000);
        EXPECT_THROW(SafeSaveFile(name, big.data(), big.size()), EWriteError);
    }
    EXPECT_EQ(FileBytes(dir / "b.cd"), "short");
    EXPECT_EQ(dir.Listing(), "a.cd b.cd ");
}

// Contents handed over in pieces, small and large, come out whole and in order; a writer that
// gives up leaves the old file, also under another hard link, and nothing beside it.
TEST(SafeSave, ContentsInPiecesAndAWriterThatGivesUp)
{
    TempDir dir("save");
    const std::string name = dir / "a.ini";
    PutFile(name, "old contents");
    ASSERT_EQ(::link(name.c_str(), (dir / "b.ini").c_str()), 0);
    std::string expected;
    const std::string large(200000, 'L');
    SafeSaveFileWith(name, [&](const TSaveSink &put) {
        for (int i = 0; i < 30000; ++i) {
            const std::string line = "key" + std::to_string(i) + "=1\n";
            put(line.data(), line.size());
            expected += line;
            if (i == 20000) {
                put(large.data(), large.size());
                expected += large;
            }
        }
    });
    EXPECT_EQ(FileBytes(name), expected);
    EXPECT_EQ(FileBytes(dir / "b.ini"), expected);

    PutFile(name, "old contents");
    EXPECT_THROW(SafeSaveFileWith(name,
                                  [&](const TSaveSink &put) {
                                      put(large.data(), large.size());
                                      throw EReadError("the source ended");
                                  }),
                 EReadError);
    EXPECT_EQ(FileBytes(name), "old contents");
    EXPECT_EQ(FileBytes(dir / "b.ini"), "old contents");
    EXPECT_EQ(dir.Listing(), "a.ini b.ini ");
}

// A new file takes the name only while no file has it: one there before, or made by someone
// else while the new one is written, stays as it is, and nothing is left beside it. Where the
// file system has no rename that replaces nothing, a second link does the same.
TEST(SafeSave, ANewFileNeverReplacesOneThatIsThere)
{
    const struct {
        const char *what;
        bool there;         // a file has the name before the save
        bool madeMeanwhile; // someone else makes it just before the new file takes the name
        int renameError;    // the rename that replaces nothing fails so
    } cases[] = {
        {"missing", false, false, 0},
        {"there before", true, false, 0},
        {"made meanwhile", false, true, 0},
        {"missing, no such rename", false, false, EINVAL},
        {"made meanwhile, no such rename", false, true, EINVAL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir("save");
        const std::string name = dir / "a.ini";
        if (c.there)
            PutFile(name, "theirs");
        RenameHook hook([&](const char *) {
            if (c.madeMeanwhile)
                PutFile(name, "theirs");
            return c.renameError;
        });
        const bool taken = c.there || c.madeMeanwhile;
        try {
            SafeSaveFile(name, "ours", 4, TSaveMode::New);
            EXPECT_FALSE(taken);
        } catch (const EFCreateError &e) {
            EXPECT_TRUE(taken);
            EXPECT_EQ(e.OSError, EEXIST);
        }
        EXPECT_EQ(FileBytes(name), taken ? "theirs" : "ours");
        EXPECT_EQ(dir.Listing(), "a.ini ");
    }
}

} // namespace
