// The text settings dialog run as a user runs it: controls set, buttons pressed, and what
// the text object holds afterwards.
#include <gtest/gtest.h>

#include "controls/ColorWheel.h"
#include "objects/Unit3.h"
#include "objects/Unit20.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "tests/DialogDriver.h"
#include "tests/objects/DrawTestUtil.h"
#include "tests/objects/ObjectTestUtil.h"

namespace {

// Builds a text object with no owner and with text and background colours that differ in every
// byte, so a test can tell which colour, and which channel of it, a dialog changed.
std::unique_ptr<TTextCtrlObject> NewText()
{
    // The shared globals are reset before each object is made, so every test starts from the same
    // state.
    ResetUnit10Globals();
    auto t = std::make_unique<TTextCtrlObject>();
    t->Init(nullptr);
    t->Text = "Hello";
    t->TextColor = 0x102030;
    t->BackgroundColor = 0x405060;
    return t;
}

TEST(TextDialog, OkCopiesEveryChoiceBack)
{
    auto t = NewText();
    WhenModal([](TForm &) {
        Tform3 &f = *Form3;
        EXPECT_EQ(f.Edit2->Text(), "Hello");
        f.Edit2->SetText("Changed");
        ClickItem(f.RadioGroup1, 2);
        ClickItem(f.RadioGroup2, 1);
        UserClick(f.CheckBox1);
        EXPECT_TRUE(f.Button5->Enabled());
        // The colour wheel's handler is set up before the click on Button3 that opens it, so it is
        // waiting when the wheel runs modally inside the settings dialog.
        WhenModal([](TForm &wheel) {
            Find<TEdit>(wheel, "RedEdit")->SetText("255");
            UserClick(Find<TButton>(wheel, "OKButton"));
        });
        UserClick(f.Button3); // text colour
        UserClick(f.Button2); // OK
    });
    ASSERT_TRUE(t->EditSettings());
    // After EditSettings returns, Form3 is null again, so no dialog is kept between calls.
    EXPECT_EQ(Form3, nullptr);
    EXPECT_EQ(t->Text, "Changed");
    EXPECT_EQ(t->HAlign, 2);
    EXPECT_EQ(t->VAlign, 1);
    EXPECT_EQ(t->TextDirection, 0);
    EXPECT_TRUE(t->ColoredBackground);
    // Red set to 255 replaces only the top byte: 0x102030 becomes 0xFF2030, and the two lower
    // channels stay as they were.
    EXPECT_EQ(t->TextColor, 0xFF2030);
    EXPECT_EQ(t->BackgroundColor, 0x405060);
    EXPECT_TRUE(t->Font->AutoDestroy);
}

TEST(TextDialog, CancelAfterChangesLeavesTheObjectAsItWas)
{
    auto t = NewText();
    t->HAlign = 1;
    // The snapshot is taken after HAlign is set, so the comparison also covers an alignment that
    // is not the default.
    const auto before = Saved(*t);
    WhenModal([](TForm &) {
        Tform3 &f = *Form3;
        f.Edit2->SetText("Other");
        ClickItem(f.RadioGroup4, 2);
        UserClick(f.CheckBox1);
        WhenModal([](TForm &wheel) {
            Find<TEdit>(wheel, "BlueEdit")->SetText("1");
            UserClick(Find<TButton>(wheel, "OKButton"));
        });
        UserClick(f.Button5); // background colour
        // Blue set to 1 turns 0x405060 into 0x405001 in the dialog at once, yet Cancel must still
        // leave the object's background unchanged.
        EXPECT_EQ(f.backgroundcolor, 0x405001);
        UserClick(f.Button4); // Cancel
    });
    EXPECT_FALSE(t->EditSettings());
    EXPECT_EQ(Saved(*t), before);
}

TEST(TextDialog, VerticalDirectionCentresAndLocksTheAlignments)
{
    auto t = NewText();
    WhenModal([](TForm &) {
        Tform3 &f = *Form3;
        ClickItem(f.RadioGroup1, 2);
        ClickItem(f.RadioGroup4, 1); // Vertical - down
        // Choosing a vertical direction moves both alignments to index 1 (centred), even though
        // horizontal was just set to 2, and disables both groups.
        EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);
        EXPECT_EQ(f.RadioGroup2->ItemIndex(), 1);
        EXPECT_FALSE(f.RadioGroup1->Enabled());
        EXPECT_FALSE(f.RadioGroup2->Enabled());
        ClickItem(f.RadioGroup4, 0); // Normal: enabled again, still centred
        EXPECT_TRUE(f.RadioGroup1->Enabled());
        EXPECT_TRUE(f.RadioGroup2->Enabled());
        EXPECT_EQ(f.RadioGroup1->ItemIndex(), 1);
        ClickItem(f.RadioGroup4, 2); // Vertical - up
        UserClick(f.Button2);
    });
    ASSERT_TRUE(t->EditSettings());
    // The direction is stored as the item index, so "Vertical - up" at index 2 comes back as 2.
    EXPECT_EQ(t->TextDirection, 2);
    EXPECT_EQ(t->HAlign, 1);
    EXPECT_EQ(t->VAlign, 1);

    // Opening on a vertical text shows it with the alignments it has, still enabled.
    t->HAlign = 2;
    t->VAlign = 0;
    WhenModal([](TForm &) {
        Tform3 &f = *Form3;
        EXPECT_EQ(f.RadioGroup4->ItemIndex(), 2);
        EXPECT_EQ(f.RadioGroup1->ItemIndex(), 2);
        EXPECT_EQ(f.RadioGroup2->ItemIndex(), 0);
        EXPECT_TRUE(f.RadioGroup1->Enabled());
        EXPECT_TRUE(f.RadioGroup2->Enabled());
        // Button5 was enabled once CheckBox1 was clicked in the first test; here the background
        // was never checked, so it stays off.
        EXPECT_FALSE(f.Button5->Enabled());
        UserClick(f.Button2);
    });
    ASSERT_TRUE(t->EditSettings());
    EXPECT_EQ(t->HAlign, 2);
    EXPECT_EQ(t->VAlign, 0);
}

TEST(TextDialog, PreviewShowsTheBackgroundOnlyWhenChecked)
{
    auto t = NewText();
    t->Text = "";
    WhenModal([](TForm &) {
        Tform3 &f = *Form3;
        f.Panel1->Update();
        // With an empty text and the background unchecked, the preview corner shows 0xCCCCCC
        // rather than the object's 0x405060, which appears only after the check box is clicked.
        EXPECT_EQ(f.Panel1->Pixel(2, 2), 0xCCCCCC);
        UserClick(f.CheckBox1);
        f.Panel1->Update();
        EXPECT_EQ(f.Panel1->Pixel(2, 2), 0x405060);
        UserClick(f.Button4);
    });
    EXPECT_FALSE(t->EditSettings());
}

// Aligned at the bottom, the preview shows the descenders as whole as it does centred: none
// of their rows lies under the panel's border.
TEST(TextDialog, PreviewShowsTheDescendersWholeAtTheBottom)
{
    auto t = NewText();
    t->Text = "gjpqy";
    t->TextColor = 0xFF0000;
    WhenModal([](TForm &) {
        Tform3 &f = *Form3;
        // The helper is given RadioGroup2, the vertical alignment group, so it can switch between
        // centred and bottom itself.
        ExpectDescendersWholeAtTheBottom(*f.Panel1, f.RadioGroup2);
        UserClick(f.Button4);
    });
    EXPECT_FALSE(t->EditSettings());
}

TEST(TextDialog, PreviewPlacesTheTextAsTheObjectDoes)
{
    // Centred both ways on the preview panel: the same picture as the object drawn in a
    // box of the panel's size.
    auto font = FontOf("DejaVu Sans", 12);
    auto preview = WhitePanel(411, 151);
    DrawTextPreview(preview->Canvas(), 411, 151, clWhite, "Preview", *font, clBlack, 0, 1, 1);
    auto drawn = WhitePanel(411, 151);
    TTextCtrlObject t;
    t.Init(drawn.get());
    t.Display_x = 0;
    t.Display_y = 0;
    t.Display_Width = 411;
    t.Display_height = 151;
    t.Font = FontOf("DejaVu Sans", 12);
    t.TextColor = clBlack;
    t.Text = "Preview";
    t.HAlign = 1;
    t.VAlign = 1;
    t.Draw();
    EXPECT_EQ(FirstDifference(*preview, *drawn), "");
    // Left below Right shows that ink was drawn at all, so two blank pictures cannot pass the
    // comparison above.
    EXPECT_LT(InkBounds(*preview, NotWhite).Left, InkBounds(*preview, NotWhite).Right);
}

} // namespace
