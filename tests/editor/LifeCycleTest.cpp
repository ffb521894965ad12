// Start-up and shut-down of the main window with its settings file.
#include "tests/editor/MainWindowTest.h"

#include <fstream>
#include <functional>

namespace {

// Fixture whose SetUp builds no window, so each test writes or damages the settings file first and
// then calls make() itself.
class LifeCycleTest : public MainWindowTest {
protected:
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // make() reads it.
    void writeIni(const std::string &text) { std::ofstream(iniName()) << text; }
    // Reopens the file from disk, so it shows only what Close has written by then.
    TIniFile written() { return TIniFile(iniName()); }
};

TEST_F(LifeCycleTest, FirstStartAndCloseWriteEveryKey)
{
    make();
    EXPECT_EQ(&form->Aobjects(), &form->Document.ObjectArray(TView::CD));
    EXPECT_EQ(form->TabSet1->TabIndex(), 0);
    form->Show();
    EXPECT_EQ(form->Caption(), "Vardel V.3.04");
    // Read before Close, because Close saves exactly these values to WindowPos.
    const int32_t left = form->Left(), bottom = form->Bottom();
    form->Close();
    // A clean first start and close raise no message box.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->ini, nullptr);
    EXPECT_EQ(form->ClipData, nullptr);
    TIniFile ini = written();
    EXPECT_EQ(ini.ReadString("PageSettings", "DataVersion", ""), "1");
    EXPECT_EQ(ini.ReadString("PageSettings", "LeftMargen4", ""), "0");
    EXPECT_EQ(ini.ReadString("Defaultfont", "Color", ""), "0");
    EXPECT_EQ(ini.ReadString("WindowPos", "Left", ""), std::to_string(left));
    EXPECT_EQ(ini.ReadString("WindowPos", "Bottom", ""), std::to_string(bottom));
    EXPECT_EQ(ini.ReadString("ToolBar", "PosX", ""), "100");
    EXPECT_EQ(ini.ReadString("ToolBar", "PosY", ""), "100");
    EXPECT_EQ(ini.ReadString("ToolBar", "Dock", ""), "1");
}

// A left beyond the screen and a bottom beyond it are corrected; a negative left or bottom is kept
// as it is.
TEST_F(LifeCycleTest, WindowIsPulledBackOnlyAtTheRightAndTop)
{
    // The palette stays hidden, so that only its width setting follows the correction:
    // the window is pulled back by the width it had then, its client area and frame.
    writeIni("[WindowPos]\nLeft=100000\nBottom=-40\n[ToolBar]\nDock=0\n");
    make();
    form->Show();
    // The expected left is the screen width less 475 and less the frame, which is Width minus
    // ClientWidth.
    EXPECT_EQ(form->Left(), ScreenWidth() - (475 + form->Width() - form->ClientWidth()));
    EXPECT_EQ(form->Bottom(), -40);
    form->Close();

    // Overwrites what the first Close wrote, so the second window starts from these values alone.
    writeIni("[WindowPos]\nLeft=-30\nBottom=100000\n");
    make();
    form->Show();
    EXPECT_EQ(form->Left(), -30);
    EXPECT_EQ(form->Bottom(), ScreenHeight() - form->Height());
}

// Malformed values fall back to their defaults, are gathered into one box shown at Show, and are
// written back corrected at Close.
TEST_F(LifeCycleTest, MalformedNumbersAreToldOnceAndMendedAtClose)
{
    writeIni("[PageSettings]\nDataVersion=1\nNrLabels=two\n[WindowPos]\nLeft=left\n[ToolBar]\nDock=yes\n");
    make();
    EXPECT_EQ(NrLabels, 1);
    EXPECT_TRUE(boxes.empty()) << "told when the window shows";
    form->Show();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("PageSettings/NrLabels"), std::string::npos);
    EXPECT_NE(boxes[0].find("WindowPos/Left"), std::string::npos);
    EXPECT_NE(boxes[0].find("ToolBar/Dock"), std::string::npos);
    form->Close();
    TIniFile ini = written();
    EXPECT_EQ(ini.ReadString("PageSettings", "NrLabels", ""), "1");
    EXPECT_EQ(ini.ReadString("ToolBar", "Dock", ""), "1");
    // The written Left is the window's actual position, not the text "left".
    EXPECT_EQ(ini.ReadString("WindowPos", "Left", ""), std::to_string(form->Left()));
}

// A bad marker and an out-of-range count reset the count to 1, but the margin keys survive and are
// written back as they were, 12.5 included.
TEST_F(LifeCycleTest, DamagedMarkerAndLabelCountKeepTheLabelLayouts)
{
    writeIni("[PageSettings]\nDataVersion=1x\nNrLabels=9\nTopMargen2=30\nLeftMargen4=12.5\n");
    make();
    form->Show();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("PageSettings/DataVersion"), std::string::npos);
    EXPECT_NE(boxes[0].find("PageSettings/NrLabels"), std::string::npos);
    // The count is a number, only out of range: the box says which number and which range.
    EXPECT_NE(boxes[0].find("holds no valid number for PageSettings/DataVersion. "), std::string::npos);
    EXPECT_NE(boxes[0].find("PageSettings/NrLabels holds 9, outside 1 to 4."), std::string::npos);
    EXPECT_EQ(NrLabels, 1);
    form->Close();
    TIniFile ini = written();
    EXPECT_EQ(ini.ReadString("PageSettings", "DataVersion", ""), "1");
    EXPECT_EQ(ini.ReadString("PageSettings", "NrLabels", ""), "1");
    EXPECT_EQ(ini.ReadString("PageSettings", "TopMargen2", ""), "30");
    EXPECT_EQ(ini.ReadString("PageSettings", "LeftMargen4", ""), "12.5");
}

// Each case is a settings file that cannot be read: the box names its path and reason, the
// defaults are used, and its type, permissions and size stay untouched.
TEST_F(LifeCycleTest, UnusableSettingsFileIsNamedAndLeftAlone)
{
    const struct {
        const char *what;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"a directory", [&] { std::filesystem::create_directory(iniName()); }, "it is a directory"},
        {"over the size bound",
         [&] {
             writeIni("[PageSettings]\nNrLabels=3\n");
             std::filesystem::resize_file(iniName(), kMaxSettingsFileBytes + 1);
         },
         "it is larger than 64 MiB"},
        {"unreadable",
         [&] {
             writeIni("[PageSettings]\nNrLabels=3\n");
             std::filesystem::permissions(iniName(), std::filesystem::perms::none);
         },
         ::geteuid() == 0 ? "" : "Permission denied"},
    };
    for (const auto &c : cases) {
        if (c.reason.empty())
            continue; // the superuser reads every file
        SCOPED_TRACE(c.what);
        // Removes the directory or the file left by the previous case.
        std::filesystem::remove_all(iniName());
        c.make();
        const auto before = std::filesystem::status(iniName());
        // A size is compared only for a regular file; a directory gets 0 and no size check.
        const auto size =
            before.type() == std::filesystem::file_type::regular ? std::filesystem::file_size(iniName()) : 0;
        boxes.clear();
        // NrLabels is set to 2 so that a 1 afterwards proves this run loaded the defaults.
        ResetUnit10Globals();
        NrLabels = 2;
        make();
        EXPECT_EQ(NrLabels, 1); // the defaults
        form->Show();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(iniName() + ": " + c.reason), std::string::npos) << boxes[0];
        form->Close();
        EXPECT_EQ(boxes.size(), 1u) << "nothing more to tell at close";
        EXPECT_EQ(std::filesystem::status(iniName()).type(), before.type());
        EXPECT_EQ(std::filesystem::status(iniName()).permissions(), before.permissions());
        if (before.type() == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(iniName()), size);
        }
        // Gives the owner access back, so the next case and TearDown can remove the entry.
        std::filesystem::permissions(iniName(), std::filesystem::perms::owner_all);
    }
}

TEST_F(LifeCycleTest, SettingsFileOverAMebibyteIsRead)
{
    // The comment line is 2 << 20 dashes, about 2 MiB, which is over a mebibyte but under the size
    // bound.
    writeIni("[PageSettings]\nNrLabels=3\n; " + std::string(2 << 20, '-') + "\n");
    make();
    EXPECT_EQ(NrLabels, 3);
    form->Show();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LifeCycleTest, ClosingWithObjectsAsksFirst)
{
    make();
    form->Show();
    // On tab 2 the menu entry, answered "Hello" and OK, adds one object to the Back view.
    tab(2);
    choose(form->MenuItem10);
    // With No the close is abandoned: the object and the open settings remain and nothing is
    // saved.
    answer = cmNo;
    form->Close();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "This will cause you to loose any changes, you may have made. Continue ?");
    EXPECT_EQ(form->Document.ObjectArray(TView::Back).size(), 1u);
    EXPECT_NE(form->ini, nullptr);
    EXPECT_FALSE(std::filesystem::file_size(iniName()) > 0) << "nothing written yet";

    // Yes closes the window: the document is emptied and the settings file is written.
    answer = cmYes;
    form->Close();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(form->Document.IsEmpty());
    EXPECT_EQ(Opened(form->MenuItem8)->Count(), 0);
    EXPECT_EQ(written().ReadString("PageSettings", "DataVersion", ""), "1");
}

TEST_F(LifeCycleTest, FailedSettingsWriteIsToldAndTheWindowStillCloses)
{
    make();
    form->Show();
    // A regular file takes the directory's place, so saving the settings under it fails.
    std::filesystem::remove_all(dir);
    std::ofstream(dir.string()) << "not a directory";
    form->Close();
    // Removes the blocking file so TearDown finds nothing in the way.
    std::filesystem::remove(dir);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Write Error."), std::string::npos);
    EXPECT_EQ(form->ini, nullptr);
}

} // namespace
