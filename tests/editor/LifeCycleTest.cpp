// Start-up and shut-down of the main window with its settings file.
#include "tests/editor/MainWindowTest.h"

#include <fstream>

namespace {

class LifeCycleTest : public MainWindowTest {
protected:
    void writeIni(const std::string &text) { std::ofstream(iniName()) << text; }
    TIniFile written() { return TIniFile(iniName()); }
};

TEST_F(LifeCycleTest, FirstStartAndCloseWriteEveryKey)
{
    make();
    EXPECT_EQ(form->Aobjects, &form->Document.ObjectArray[0]);
    EXPECT_EQ(form->TabSet1->TabIndex(), 0);
    form->Show();
    EXPECT_EQ(form->Caption(), "Vardel V.3.04");
    const int32_t left = form->Left(), bottom = form->Bottom();
    form->Close();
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

TEST_F(LifeCycleTest, WindowIsPulledBackOnlyAtTheRightAndTop)
{
    // The palette stays hidden, so that only its width setting follows the correction:
    // the window is pulled back by the width it had then, its client area and frame.
    writeIni("[WindowPos]\nLeft=100000\nBottom=-40\n[ToolBar]\nDock=0\n");
    make();
    form->Show();
    EXPECT_EQ(form->Left(), ScreenWidth() - (475 + form->Width() - form->ClientWidth()));
    EXPECT_EQ(form->Bottom(), -40);
    form->Close();

    writeIni("[WindowPos]\nLeft=-30\nBottom=100000\n");
    make();
    form->Show();
    EXPECT_EQ(form->Left(), -30);
    EXPECT_EQ(form->Bottom(), ScreenHeight() - form->Height());
}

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
    EXPECT_EQ(ini.ReadString("WindowPos", "Left", ""), std::to_string(form->Left()));
}

TEST_F(LifeCycleTest, ClosingWithObjectsAsksFirst)
{
    make();
    form->Show();
    tab(2);
    choose(form->MenuItem10);
    answer = cmNo;
    form->Close();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "This will cause you to loose any changes, you may have made. Continue ?");
    EXPECT_EQ(form->Document.ObjectArray[2].size(), 1u);
    EXPECT_NE(form->ini, nullptr);
    EXPECT_FALSE(std::filesystem::file_size(iniName()) > 0) << "nothing written yet";

    answer = cmYes;
    form->Close();
    EXPECT_EQ(boxes.size(), 2u);
    for (const TObjectList &l : form->Document.ObjectArray)
        EXPECT_TRUE(l.empty());
    EXPECT_EQ(form->MenuItem8->Count(), 0);
    EXPECT_EQ(written().ReadString("PageSettings", "DataVersion", ""), "1");
}

TEST_F(LifeCycleTest, FailedSettingsWriteIsToldAndTheWindowStillCloses)
{
    make();
    form->Show();
    std::filesystem::remove_all(dir);
    std::ofstream(dir.string()) << "not a directory";
    form->Close();
    std::filesystem::remove(dir);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Write Error."), std::string::npos);
    EXPECT_EQ(form->ini, nullptr);
}

} // namespace
