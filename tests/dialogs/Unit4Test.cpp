/*
 * Runs the view-settings dialog TForm4 with scripts and checks what OK (Button2) writes. The label
 * position, entered in Edit1 with UpDown1, is held between 1 and NrLabels and stored in
 * PrintLabelNumber, while a hidden Panel2 or Cancel (Button3) leaves it. The swatch Panel1 shows
 * the ColorWheel1 colour, or white while CheckBox1 is checked.
 */
#include "dialogs/Unit4.h"

#include <gtest/gtest.h>

#include "DialogTestUtil.h"
#include "objects/Unit10.h"

namespace {

class ViewSettings : public ::testing::Test {
protected:
    void SetUp() override { ResetUnit10Globals(); }
    void TearDown() override { ResetUnit10Globals(); }
};

TEST_F(ViewSettings, LabelPositionRunsUpToTheNumberOfLabels)
{
    struct Case {
        int labels, stored, steps, shown, after;
    };
    // Steps up the arrow after opening; shown at opening, stored by OK.
    for (const Case c :
         {Case{1, 1, 3, 1, 1}, Case{4, 1, 3, 1, 4}, Case{2, 3, 0, 2, 2}, Case{4, 3, -5, 3, 1}}) {
        // Worked cases: with 4 labels, three steps up from 1 store 4, and five steps down from 3
        // stop at 1. A stored 3 with 2 labels opens as 2, and with one label the steps up stay at
        // 1.
        NrLabels = static_cast<uint8_t>(c.labels);
        PrintLabelNumber = static_cast<uint8_t>(c.stored);
        TForm4 f;
        EXPECT_EQ(RunModal(f,
                           [&] {
                               EXPECT_EQ(f.Edit1->Text(), std::to_string(c.shown))
                                   << c.labels << " " << c.stored;
                               for (int i = 0; i < std::abs(c.steps); ++i)
                                   f.UpDown1->Step(c.steps > 0 ? 1 : -1);
                               f.Button2->Click();
                           }),
                  cmOK);
        EXPECT_EQ(PrintLabelNumber, c.after) << c.labels << " " << c.stored;
    }
}

TEST_F(ViewSettings, FrontBackAndCancelLeaveTheLabelPosition)
{
    NrLabels = 4;
    PrintLabelNumber = 2;
    TForm4 front;
    // With Panel2 hidden before opening, the step up followed by OK still leaves PrintLabelNumber
    // at 2.
    front.Panel2->Hide();
    RunModal(front, [&] {
        front.UpDown1->Step(1);
        front.Button2->Click();
    });
    EXPECT_EQ(PrintLabelNumber, 2);
    TForm4 cd;
    EXPECT_EQ(RunModal(cd,
                       [&] {
                           cd.UpDown1->Step(1);
                           cd.Button3->Click();
                       }),
              cmCancel);
    EXPECT_EQ(PrintLabelNumber, 2);
}

TEST_F(ViewSettings, SwatchShowsTheFillOrWhite)
{
    TForm4 f;
    f.CheckBox1->SetChecked(false);
    f.ColorWheel1->FColor.lColor = 0x3366CC;
    RunModal(f, [&] {
        EXPECT_TRUE(f.Button1->Enabled());
        f.Panel1->Update();
        // The swatch is sampled at its centre pixel after Update has painted it.
        EXPECT_EQ(f.Panel1->Pixel(f.Panel1->ClientWidth() / 2, f.Panel1->ClientHeight() / 2), 0x3366CC);
        UserClick(f.CheckBox1);
        EXPECT_FALSE(f.Button1->Enabled());
        f.Panel1->Update();
        EXPECT_EQ(f.Panel1->Pixel(f.Panel1->ClientWidth() / 2, f.Panel1->ClientHeight() / 2), 0xFFFFFF);
        // The colour stays while the view is transparent, and shows again when it is not.
        UserClick(f.CheckBox1);
        f.Panel1->Update();
        EXPECT_EQ(f.Panel1->Pixel(f.Panel1->ClientWidth() / 2, f.Panel1->ClientHeight() / 2), 0x3366CC);
        f.Button2->Click();
    });
    EXPECT_EQ(f.ColorWheel1->FColor.lColor, 0x3366CCu);
}

} // namespace
