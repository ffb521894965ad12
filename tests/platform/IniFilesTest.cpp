/*
 * Tests TIniFile, a reader and writer of sectioned key=value settings files. The tests cover
 * creating a missing file, values surviving a reopen, reading booleans, cutting long values, and
 * rewriting a file without disturbing lines that no write touches. They also cover batching with
 * BeginUpdate and EndUpdate, saving through a symlink, and refusing unusable files with exact
 * error messages. Another group checks that a failed save leaves both the file and the values read
 * in memory as the file holds them. Each test works in a fresh directory from the fixture, and
 * most rewrite the same settings file path.
 */
#include "platform/IniFiles.h"
#include "platform/SysUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "FileHelpers.h"
#include "RenameHook.h"

namespace {

// Fixture giving each test an empty directory under the system temp directory, with name as the
// settings file path inside it.
class IniFileTest : public ::testing::Test {
protected:
    // The process id in the directory name keeps test processes running at the same time from
    // sharing files.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vardel-ini-" + std::to_string(::getpid()));
    std::string name = (dir / "VARDEL.INI").string();
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override
    {
        // Owner permissions are restored first because some tests make the directory read-only,
        // and remove_all could not delete its entries then.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }
    // Reads the settings file's whole bytes as text, so tests can compare the exact result of a
    // save, line ends included.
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
    // Constructing on a path that does not exist must create the file.
    TIniFile ini(name);
    EXPECT_TRUE(std::filesystem::exists(name));
    // An absent key yields the default passed in, for both string and boolean reads.
    EXPECT_EQ(ini.ReadString("PageSettings", "DataVersion", "0"), "0");
    EXPECT_TRUE(ini.ReadBool("Defaultfont", "BackColored", true));
}

// A settings file that someone else makes between the look for it and the making of an empty
// one is read as it stands, never emptied.
TEST_F(IniFileTest, AFileMadeWhileTheMissingOneIsMadeIsReadNotEmptied)
{
    const std::string theirs = "[PageSettings]\nDataVersion=1\n";
    {
        // The hook's callback writes another settings file at the path during the constructor's
        // making of the missing one, and returns 0.
        RenameHook hook([&](const char *) {
            PutFile(name, theirs);
            return 0;
        });
        TIniFile ini(name);
        EXPECT_EQ(ini.ReadString("PageSettings", "DataVersion", "0"), "1");
    }
    // The file someone else made is neither emptied nor rewritten.
    EXPECT_EQ(contents(), theirs);
    // One directory entry means no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(IniFileTest, ValuesSurviveReopening)
{
    {
        TIniFile ini(name);
        ini.WriteString("PageSettings", "TopMargen1", "21.43");
        ini.WriteBool("PageSettings", "Measurements", true);
        ini.WriteString("Defaultfont", "Name", "DejaVu Sans");
        // The second write to TopMargen1 replaces the first, so "20" is read after reopening.
        ini.WriteString("PageSettings", "TopMargen1", "20");
        ini.WriteString("PageSettings", "TopMargen", "1");
        ini.DeleteKey("PageSettings", "TopMargen");
        // Deleting a key that does not exist must not raise.
        ini.DeleteKey("PageSettings", "NoSuchKey");
    }
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("PageSettings", "TopMargen1", ""), "20");
    // WriteBool(true) is stored as the text "1".
    EXPECT_EQ(ini.ReadString("PageSettings", "Measurements", ""), "1");
    EXPECT_EQ(ini.ReadString("Defaultfont", "Name", ""), "DejaVu Sans");
    EXPECT_EQ(ini.ReadString("PageSettings", "TopMargen", "absent"), "absent");
    // Section names match case-sensitively, so "pagesettings" finds nothing.
    EXPECT_EQ(ini.ReadString("pagesettings", "TopMargen1", "absent"), "absent");
}

TEST_F(IniFileTest, BooleansReadAsIntegersAndNeverRaise)
{
    // Each key exercises one rule of ReadBool: a nonzero integer is true, including -1, and zero
    // is false.
    std::ofstream(name) << "[S]\nfive=5\nzero=0\nword=yes\nneg=-1\nempty=\n";
    TIniFile ini(name);
    EXPECT_TRUE(ini.ReadBool("S", "five", false));
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    // A present but non-numeric value reads as false, not as the default true.
    EXPECT_FALSE(ini.ReadBool("S", "word", true));
    EXPECT_TRUE(ini.ReadBool("S", "neg", false));
    // An empty value likewise reads as false.
    EXPECT_FALSE(ini.ReadBool("S", "empty", true));
}

TEST_F(IniFileTest, TextIsCutTo254Bytes)
{
    {
        TIniFile ini(name);
        // 300 bytes are stored as their first 254.
        ini.WriteString("S", "long", std::string(300, 'x'));
        // A value over the largest file read is cut when written, so the file stays readable.
        ini.WriteString("S", "huge", std::string(kMaxSettingsFileBytes + 1, 'y'));
    }
    // Both values were cut, so the file stays far under 1000 bytes.
    EXPECT_LT(std::filesystem::file_size(name), 1000u);
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("S", "long", ""), std::string(254, 'x'));
    EXPECT_EQ(ini.ReadString("S", "huge", ""), std::string(254, 'y'));
}

TEST_F(IniFileTest, WritesKeepEveryLineTheyDoNotChange)
{
    using Ini = TIniFile;
    // Each case gives the file's bytes before, reads to check first, one write, and the exact
    // bytes expected after.
    const struct {
        const char *what;
        std::string before;
        std::function<void(Ini &)> write;
        // Every read must succeed on the unchanged file before the write runs.
        std::vector<std::array<std::string, 3>> reads; // section, key, value read before the write
        std::string after;
    } cases[] = {
        {"comments and keys before the first section",
         "; written by hand\nstray=1\n[PageSettings]\n# a note\nNrLabels=2\n",
         [](Ini &i) { i.WriteString("PageSettings", "NrLabels", "3"); },
         {{"PageSettings", "NrLabels", "2"}, {"PageSettings", "# a note", ""}},
         "; written by hand\nstray=1\n[PageSettings]\n# a note\nNrLabels=3\n"},
        {"byte order mark before the first section, CR LF line ends",
         "\xEF\xBB\xBF[PageSettings]\r\nNrLabels=2\r\nTopMargen1=20\r\n",
         [](Ini &i) { i.WriteString("PageSettings", "NrLabels", "3"); },
         {{"PageSettings", "NrLabels", "2"}, {"PageSettings", "TopMargen1", "20"}},
         "\xEF\xBB\xBF[PageSettings]\r\nNrLabels=3\r\nTopMargen1=20\r\n"},
        {"CR line ends",
         "[S]\ra=1\rb=2\r",
         [](Ini &i) { i.WriteString("S", "a", "5"); },
         {{"S", "a", "1"}, {"S", "b", "2"}},
         "[S]\ra=5\rb=2\r"},
        {"blanks around keys, values and section names",
         "[ PageSettings ]\n  NrLabels = 7 \n",
         [](Ini &i) { i.WriteString("PageSettings", "NrLabels", "8"); },
         {{"PageSettings", "NrLabels", "7"}},
         "[ PageSettings ]\nNrLabels=8\n"},
        {"a new key goes behind the section's last key",
         "[A]\nx=1\n\n; B follows\n[B]\ny=2",
         [](Ini &i) { i.WriteString("A", "z", "3"); },
         {{"B", "y", "2"}},
         "[A]\nx=1\nz=3\n\n; B follows\n[B]\ny=2"},
        {"a new section goes at the end",
         "[A]\r\nx=1",
         [](Ini &i) { i.WriteString("C", "k", "v"); },
         {{"A", "x", "1"}},
         "[A]\r\nx=1\r\n\r\n[C]\r\nk=v\r\n"},
        {"a key stored twice: the last counts",
         "[S]\nk=1\nk=2\n",
         [](Ini &i) { i.WriteString("S", "k", "3"); },
         {{"S", "k", "2"}},
         "[S]\nk=1\nk=3\n"},
        {"deleting keeps the rest",
         "[P]\n;c\nTopMargen=20\nTopMargen1=20\nTopMargen=21\n",
         [](Ini &i) { i.DeleteKey("P", "TopMargen"); },
         {{"P", "TopMargen", "21"}},
         "[P]\n;c\nTopMargen1=20\n"},
        {"line breaks in a value become blanks",
         "",
         [](Ini &i) { i.WriteString("S", "k", "a\r\nb"); },
         {},
         "[S]\nk=a  b\n"},
    };
    // PutFile replaces the file for each case, and a fresh TIniFile reads it, so no state carries
    // over between cases.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(name, c.before);
        TIniFile ini(name);
        for (const auto &[section, key, value] : c.reads)
            EXPECT_EQ(ini.ReadString(section, key, ""), value) << key;
        // The write saves at once, so contents() sees the result without the object being
        // destroyed.
        c.write(ini);
        EXPECT_EQ(contents(), c.after);
    }
}

TEST_F(IniFileTest, ChangesAreFoundByLaterReadsAndWrites)
{
    using Ini = TIniFile;
    // Cases where a change must stay visible to the reads and writes after it in the same object.
    const struct {
        const char *what;
        std::string before;
        std::function<void(Ini &)> change;
        std::string after;
    } cases[] = {
        {"a section that comes twice: its keys are found in both, new ones go in the last",
         "[A]\nk=1\n[B]\nk=b\n[A]\nj=2\n;c\n",
         [](Ini &i) {
             // In a section that appears twice, the first [A] holds k, so the write of k changes
             // that line and n goes behind j in the second.
             EXPECT_EQ(i.ReadString("A", "k", ""), "1");
             i.WriteString("A", "k", "3");
             i.WriteString("A", "n", "4");
             i.WriteString("A", "j", "5");
         },
         "[A]\nk=3\n[B]\nk=b\n[A]\nj=5\nn=4\n;c\n"},
        {"deleting the last keys: a new key goes behind the last one left",
         "[A]\na=1\nk=1\n;c\nk=2\n\n[B]\nk=3\n",
         [](Ini &i) {
             // One delete removes k from both places in A, so the later k=4 is placed as a new key
             // behind b.
             i.DeleteKey("A", "k");
             EXPECT_EQ(i.ReadString("A", "k", "gone"), "gone");
             EXPECT_EQ(i.ReadString("B", "k", ""), "3");
             i.WriteString("A", "b", "2");
             i.WriteString("A", "k", "4");
         },
         "[A]\na=1\nb=2\nk=4\n;c\n\n[B]\nk=3\n"},
        {"a key or section that reads back as another name", "[A]\nk=1",
         [](Ini &i) {
             i.WriteString("A", " k ", "2"); // stored as " k =2": the key k
             EXPECT_EQ(i.ReadString("A", "k", ""), "2");
             // The header is written as "[ C ]", and later writes to "C" find it rather than
             // adding another section.
             i.WriteString(" C ", "x", "1"); // its header reads as C
             EXPECT_EQ(i.ReadString("C", "x", ""), "1");
             i.WriteString("C", "y", "2");
         },
         "[A]\nk=1\n k =2\n\n[ C ]\nx=1\ny=2\n"},
        {"every key deleted, then written again in the same update", "[A]\nk=1\nk=2\n",
         [](Ini &i) {
             // Within one update, the second delete of k finds nothing and the rewrite adds it
             // back as one line.
             i.BeginUpdate();
             i.DeleteKey("A", "k");
             i.DeleteKey("A", "k");
             i.WriteString("A", "k", "3");
             i.EndUpdate();
         },
         "[A]\nk=3\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(name, c.before);
        {
            TIniFile ini(name);
            c.change(ini);
        }
        EXPECT_EQ(contents(), c.after);
    }
}

TEST_F(IniFileTest, SavingKeepsModeAndLinksAndUsesNoFixedName)
{
    // The settings file is a link to a file elsewhere, of mode 0640; a link planted under
    // the old fixed temporary name points to a file that must stay untouched.
    const std::string real = (dir / "real.ini").string(), victim = (dir / "victim").string();
    PutFile(real, "[S]\nk=1\n");
    std::filesystem::permissions(real,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read);
    // The link target is relative, so it resolves to real.ini inside dir.
    std::filesystem::create_symlink("real.ini", name);
    PutFile(victim, "precious");
    // A link at name plus ".tmp" points to victim; saving must not write through it.
    std::filesystem::create_symlink(victim, name + ".tmp");
    {
        TIniFile ini(name);
        ini.WriteString("S", "k", "2");
    }
    // Saving writes through the link into real.ini and leaves the link itself in place.
    EXPECT_TRUE(std::filesystem::is_symlink(name));
    EXPECT_EQ(FileBytes(real), "[S]\nk=2\n");
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // Masking with 07777 drops the file type bits, leaving only the permission bits to compare
    // with 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FileBytes(victim), "precious");
}

TEST_F(IniFileTest, DamagedLinesAreIgnored)
{
    // The line before any section, the unclosed "[S" header with its key=1, and the line without
    // '=' are all ignored, so only key=2 in [S] counts.
    std::ofstream(name) << "garbage before any section\n[S\nkey=1\n[S]\nno equals sign\nkey=2\n";
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("S", "key", ""), "2");
}

TEST_F(IniFileTest, RefusedFilesRaiseTheirErrors)
{
    // Permission checks do not stop root, so the refusals below could not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    {
        TIniFile ini(name);
        ini.WriteString("S", "k", "old");
    }
    // Read and exec only: the existing file can be read, but the save cannot create files in the
    // directory.
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        TIniFile ini(name);
        try {
            ini.WriteString("S", "k", "new");
            ADD_FAILURE() << "write into a read-only directory succeeded";
        } catch (const EIniFileError &e) {
            EXPECT_EQ(e.Message(), "Write Error.");
        }
    }
    EXPECT_EQ(contents(), "[S]\nk=old\n"); // the previous file stays whole
    // No permissions at all, so even opening the file for reading fails with the system's error
    // text.
    std::filesystem::permissions(name, std::filesystem::perms::none);
    try {
        TIniFile ini(name);
        ADD_FAILURE() << "unreadable file opened";
    } catch (const EIniFileError &e) {
        EXPECT_EQ(e.Message(), "Cannot open ini-file " + name + ": Permission denied.");
    }
}

TEST_F(IniFileTest, WriteFailureKeepsThePreviousFileAndValues)
{
    // More than 5000 bytes, so the save cannot fit in the 1000 bytes the full disk allows.
    PutFile(name, "; settings\n[S]\nk=old\n" + std::string(5000, ' ') + "\n");
    const std::string before = contents();
    TIniFile ini(name);
    {
        FullDisk full(1000); // the disk fills up while the file is written
        try {
            ini.WriteString("S", "k", "new");
            ADD_FAILURE() << "write succeeded";
        } catch (const EIniFileError &e) {
            EXPECT_EQ(e.Message(), "Write Error.");
        }
        // DeleteKey also saves at once, so it fails the same way.
        EXPECT_THROW(ini.DeleteKey("S", "k"), EIniFileError);
    }
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "old"); // what is read is what the file holds
    // With space back, a write succeeds, and the expected bytes show that neither the failed k=new
    // nor the failed delete was kept.
    ini.WriteString("S", "other", "1");
    EXPECT_EQ(contents(), "; settings\n[S]\nk=old\nother=1\n" + std::string(5000, ' ') + "\n");
}

TEST_F(IniFileTest, AFailedUpdateLeavesEveryLineAsTheFileHoldsIt)
{
    // The padding alone exceeds the 1000 bytes allowed, so the save in EndUpdate is bound to fail.
    const std::string pad = "; " + std::string(2000, 'x') + "\n"; // more than the full disk takes
    PutFile(name, pad + "[A]\nk=1\nx=2\nk=3");
    TIniFile ini(name);
    ini.BeginUpdate();
    ini.DeleteKey("A", "k");
    ini.WriteString("A", "n", "1"); // behind x=2, which gets a line end
    ini.WriteString("B", "y", "1"); // a new section
    ini.WriteString("A", "x", "9");
    {
        FullDisk full(1000);
        // The batched changes are saved only here, so this is the one call that raises.
        EXPECT_THROW(ini.EndUpdate(), EIniFileError);
    }
    EXPECT_EQ(contents(), pad + "[A]\nk=1\nx=2\nk=3");
    EXPECT_EQ(ini.ReadString("A", "k", ""), "3");
    EXPECT_EQ(ini.ReadString("A", "x", ""), "2");
    EXPECT_EQ(ini.ReadString("A", "n", "absent"), "absent");
    EXPECT_EQ(ini.ReadString("B", "y", "absent"), "absent");
    // A later write sees the file as it was, so z=1 goes behind the last k=3, which gets a line
    // end.
    ini.WriteString("A", "z", "1");
    EXPECT_EQ(contents(), pad + "[A]\nk=1\nx=2\nk=3\nz=1\n");
}

TEST_F(IniFileTest, FilesThatCannotBeUsedAreRefusedWithTheirReasons)
{
    // Each case makes one kind of unusable file and gives the reason expected in the error
    // message.
    const struct {
        const char *what;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"a directory", [&] { std::filesystem::create_directory(name); }, "it is a directory"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }, "it is not a regular file"},
        {"over the size bound",
         [&] {
             PutFile(name, "[S]\nk=1\n");
             std::filesystem::resize_file(name, kMaxSettingsFileBytes + 1);
         },
         "it is larger than 64 MiB"},
        {"over the line bound", [&] { PutFile(name, std::string(kMaxSettingsFileLines + 1, '\n')); },
         "it holds more than 1048576 lines"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all also clears a directory or pipe left at the path by the case before.
        std::filesystem::remove_all(name);
        c.make();
        const auto before = std::filesystem::status(name).type();
        try {
            TIniFile ini(name);
            ADD_FAILURE() << "opened";
        } catch (const EIniFileError &e) {
            EXPECT_EQ(e.Message(), "Cannot open ini-file " + name + ": " + c.reason + ".");
        }
        // A refused path is left as it was found, neither replaced nor created anew.
        EXPECT_EQ(std::filesystem::status(name).type(), before);
    }
}

// The file is opened before it is looked at, so a named pipe found in its place, also one
// put there after the program last looked, is refused at once and never waited on.
TEST_F(IniFileTest, ANamedPipeInPlaceOfTheFileIsRefusedWithoutWaiting)
{
    // The guard puts a named pipe at the path; its Blocked flag below shows whether the
    // constructor ever waited on it.
    PipeGuard guard({name});
    try {
        TIniFile ini(name);
        ADD_FAILURE() << "opened";
    } catch (const EIniFileError &e) {
        EXPECT_EQ(e.Message(), "Cannot open ini-file " + name + ": it is not a regular file.");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(name));
    EXPECT_FALSE(guard.Blocked);
}

TEST_F(IniFileTest, LargeFilesUpToTheBoundAreRead)
{
    // Far beyond any settings file the program writes, but within the bound.
    PutFile(name, "; " + std::string(3 << 20, 'x') + "\n" + std::string(500000, '\n') + "[S]\nk=far\n");
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("S", "k", ""), "far");
    ini.WriteString("S", "k", "near");
    // A temporary object rereads the file, showing that the write saved it in full.
    EXPECT_EQ(TIniFile(name).ReadString("S", "k", ""), "near");
}

TEST_F(IniFileTest, ManyKeysAreWrittenBackByteForByte)
{
    // The shape of a settings file of many keys: 100,000 of them with mixed line ends, a key
    // stored twice, once at the very end without a line end.
    const char *const ends[] = {"\n", "\r\n", "\r"};
    // Dup=1 is missing from expected because deleting Dup removes both of its lines.
    std::string before = "; kept as it is\r\n[PageSettings]\nDup=1\n",
                expected = "; kept as it is\r\n[PageSettings]\n";
    for (int i = 0; i < 100000; ++i) {
        const std::string key = "K" + std::to_string(i);
        // Line ends cycle through LF, CR LF and CR, so each kind must be written back as read.
        const std::string end = ends[i % 3];
        before += key + "=v" + end;
        expected += (i == 50000 ? key + "=changed" : key + "=v") + end;
    }
    before += "Dup=2";
    expected += "New=1\r\n"; // behind the last key left, with the first line's end
    PutFile(name, before);
    TIniFile opened(name);
    // After the move, reads and writes must still work on the moved object.
    TIniFile ini = std::move(opened); // what it holds refers to its own bytes
    EXPECT_EQ(ini.ReadString("PageSettings", "K50000", ""), "v");
    // The last Dup, at the end without a line end, is the one that counts.
    EXPECT_EQ(ini.ReadString("PageSettings", "Dup", ""), "2");
    ini.BeginUpdate();
    ini.WriteString("PageSettings", "K50000", "changed");
    ini.DeleteKey("PageSettings", "Dup");
    ini.WriteString("PageSettings", "New", "1");
    ini.EndUpdate();
    // One update saves all three changes together; every other byte must come back unchanged.
    EXPECT_EQ(FileBytes(name), expected);
    EXPECT_EQ(TIniFile(name).ReadString("PageSettings", "K99999", ""), "v");
}

} // namespace
