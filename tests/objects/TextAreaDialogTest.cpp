// The text area settings dialog run as a user runs it: the memo, the alignments, the
// margin line dragged with the mouse, and what the text area object holds afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "objects/Unit12.h"
#include "objects/Unit21.h"
#include "platform/ExtCtrls.h"
#include "tests/DialogDriver.h"
#include "tests/objects/DrawTestUtil.h"
#include "tests/objects/ObjectTestUtil.h"

namespace {

std::unique_ptr<TTextAreaCtrlObject> NewArea()
{
    ResetUnit10Globals();
    auto t = std::make_unique<TTextAreaCtrlObject>();
    t->Init(nullptr);
    t->Text = std::string("One two\r\nthree") + '\0';
    t->Indent = 40;
    return t;
}

void Move(TPanel *p, int32_t x, bool held)
{
    Mouse(p, QEvent::MouseMove, x, 60, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
}
void Down(TPanel *p, int32_t x)
{
    Mouse(p, QEvent::MouseButtonPress, x, 60, Qt::LeftButton, Qt::LeftButton);
}
void Up(TPanel *p, int32_t x)
{
    Mouse(p, QEvent::MouseButtonRelease, x, 60, Qt::LeftButton, Qt::NoButton);
}

TEST(TextAreaDialog, MarginIsGrabbedWithinOnePixelAndHeldInsideThePanel)
{
    auto t = NewArea();
    WhenModal([](TForm &) {
        Tform9 &f = *Form9;
        TPanel *p = f.Panel1;
        // Two pixels off the line: no sizing pointer, no drag.
        Move(p, 42, false);
        EXPECT_EQ(p->Cursor(), crDefault);
        Down(p, 42);
        Move(p, 80, true);
        EXPECT_EQ(f.Margin, 40);
        Up(p, 80);
        // One pixel off: grabbed at that offset.
        Move(p, 41, false);
        EXPECT_EQ(p->Cursor(), crSizeWE);
        Down(p, 41);
        EXPECT_EQ(f.mark, 1);
        Move(p, 61, true);
        EXPECT_EQ(f.Margin, 60);
        Move(p, -30, true);
        EXPECT_EQ(f.Margin, 0);
        Move(p, 1000, true);
        EXPECT_EQ(f.Margin, p->ClientWidth() - 1);
        // Released away from the line: the pointer is not the sizing one, the drag goes on.
        Up(p, 1000);
        EXPECT_EQ(f.mark, 1);
        Move(p, 101, true);
        EXPECT_EQ(f.Margin, 100);
        Up(p, 101); // on the line now: the drag ends
        EXPECT_EQ(f.mark, -10);
        Move(p, 150, true);
        EXPECT_EQ(f.Margin, 100);
        // The preview shows the line where it is.
        p->Update();
        EXPECT_EQ(p->Pixel(100, 5), 0x000000);
        UserClick(f.Button2);
    });
    ASSERT_TRUE(t->EditSettings());
    EXPECT_EQ(t->Indent, 100);
}

TEST(TextAreaDialog, FirstLineIndentFollowsTheHorizontalAlignment)
{
    auto t = NewArea();
    t->HAlign = 1;
    WhenModal([](TForm &) {
        Tform9 &f = *Form9;
        // Opened centred: still enabled, and the margin line is drawn.
        EXPECT_TRUE(f.CheckBox2->Enabled());
        f.Panel1->Update();
        EXPECT_EQ(f.Panel1->Pixel(40, 5), 0x000000);
        ClickItem(f.RadioGroup2, 2); // any alignment click brings it into line
        EXPECT_FALSE(f.CheckBox2->Enabled());
        f.Panel1->Update();
        EXPECT_NE(f.Panel1->Pixel(40, 5), 0x000000);
        ClickItem(f.RadioGroup1, 0);
        EXPECT_TRUE(f.CheckBox2->Enabled());
        UserClick(f.CheckBox2);
        UserClick(f.Button2);
    });
    ASSERT_TRUE(t->EditSettings());
    EXPECT_EQ(t->HAlign, 0);
    EXPECT_EQ(t->VAlign, 2);
    EXPECT_TRUE(t->FirstLineIndent);
}

TEST(TextAreaDialog, OkGivesBackExactlyWhatTheMemoHolds)
{
    // A text longer than the memo's usual limit is taken whole and given back whole.
    auto t = NewArea();
    std::string longText;
    for (int i = 0; longText.size() < 15000; ++i)
        longText += "word" + std::to_string(i) + (i % 20 == 19 ? "\r\n" : " ");
    t->Text = longText;
    WhenModal([&](TForm &) {
        EXPECT_EQ(Form9->Memo1->Text(), longText);
        EXPECT_EQ(Form9->Memo1->MaxLength(), int(longText.size()));
        UserClick(Form9->Button2);
    });
    ASSERT_TRUE(t->EditSettings());
    EXPECT_EQ(t->Text, longText);

    // Typed text comes back as typed, paragraphs ending in CR LF; an empty memo gives " ".
    t->Text = "short";
    WhenModal([](TForm &) {
        // Typing stops at the most a text area takes, so nothing is cut unseen.
        EXPECT_EQ(Form9->Memo1->MaxLength(), 10239);
        Form9->Memo1->SetText("first\r\nsecond");
        UserClick(Form9->Button2);
    });
    ASSERT_TRUE(t->EditSettings());
    EXPECT_EQ(t->Text, "first\r\nsecond");
    WhenModal([](TForm &) {
        Form9->Memo1->SetText("");
        UserClick(Form9->Button2);
    });
    ASSERT_TRUE(t->EditSettings());
    EXPECT_EQ(t->Text, " ");
}

// A text of the most a text area record holds, loaded, comes back from OK within the record:
// a design saved after it loads back whole.
TEST(TextAreaDialog, OkKeepsTheLongestTextWithinTheRecord)
{
    const struct {
        const char *what;
        std::string unit;
    } cases[] = {{"bare line breaks", "ab\n"}, {"bytes that are not UTF-8", "ab\xE9"}, {"CR LF", "a\r\n"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto t = NewArea();
        std::string text;
        while (text.size() + c.unit.size() < size_t(kMaxTextAreaRecordBytes))
            text += c.unit;
        t->Text = text;
        WhenModal([](TForm &) { UserClick(Form9->Button2); });
        ASSERT_TRUE(t->EditSettings());
        EXPECT_LT(TextBeforeZero(t->Text).size(), size_t(kMaxTextAreaRecordBytes));
    }
}

TEST(TextAreaDialog, CancelAfterChangesLeavesTheObjectAsItWas)
{
    auto t = NewArea();
    const auto before = Saved(*t);
    WhenModal([](TForm &) {
        Tform9 &f = *Form9;
        f.Memo1->SetText("gone");
        ClickItem(f.RadioGroup1, 2);
        UserClick(f.CheckBox1);
        UserClick(f.CheckBox2);
        Move(f.Panel1, 40, false);
        Down(f.Panel1, 40);
        Move(f.Panel1, 90, true);
        Up(f.Panel1, 90);
        UserClick(f.Button4);
    });
    EXPECT_FALSE(t->EditSettings());
    EXPECT_EQ(Saved(*t), before);
}

// What the dialog changes (the text, the indent dragged in the preview, the alignment) the
// area drawn before shows on its next draw, as a new area of those settings does.
TEST(TextAreaDialog, AnAreaEditedInTheDialogDrawsAsANewOne)
{
    struct Edit {
        const char *what;
        std::function<void(Tform9 &)> apply;
    };
    const Edit edits[] = {
        {"text",
         [](Tform9 &f) { f.Memo1->SetText("Other words in a paragraph that wraps over lines\r\nand more"); }},
        {"indent",
         [](Tform9 &f) {
             Move(f.Panel1, 40, false);
             Down(f.Panel1, 40);
             Move(f.Panel1, 70, true);
             Up(f.Panel1, 70);
         }},
        {"alignment", [](Tform9 &f) { ClickItem(f.RadioGroup1, 2); }},
    };
    for (const Edit &e : edits) {
        auto panel = WhitePanel(220, 200);
        auto t = NewArea();
        t->Text = "Words of a paragraph that wraps over a few lines\r\nand another";
        t->Owner = panel.get();
        t->Display_x = 10;
        t->Display_y = 10;
        t->Display_Width = 180;
        t->Display_height = 170;
        t->Draw();
        WhenModal([&](TForm &) {
            e.apply(*Form9);
            UserClick(Form9->Button2);
        });
        ASSERT_TRUE(t->EditSettings()) << e.what;
        panel->Canvas().FillRect(TRect{0, 0, 220, 200}, clWhite);
        t->Draw();
        auto ref = WhitePanel(220, 200);
        Reloaded(*t, ref.get())->Draw();
        EXPECT_EQ(FirstDifference(*panel, *ref), "") << e.what;
    }
}

// Aligned at the bottom, the preview shows the last line's descenders as whole as it does
// centred: none of their rows lies under the panel's border.
TEST(TextAreaDialog, PreviewShowsTheDescendersWholeAtTheBottom)
{
    auto t = NewArea();
    t->Text = std::string("gjpqy") + '\0';
    t->TextColor = 0xFF0000;
    t->HAlign = 1; // no margin line once an alignment is clicked
    WhenModal([](TForm &) {
        Tform9 &f = *Form9;
        ExpectDescendersWholeAtTheBottom(*f.Panel1, f.RadioGroup2);
        UserClick(f.Button4);
    });
    EXPECT_FALSE(t->EditSettings());
}

TEST(TextAreaDialog, PreviewWrapsAsTheObjectDoes)
{
    // Left aligned at the top without an indent: the preview's text is the object's
    // picture in a box of the panel's size, plus the margin line.
    const std::string text = "A paragraph long enough to wrap over a few lines of the panel\r\nand one more";
    auto font = FontOf("DejaVu Sans", 12);
    auto preview = WhitePanel(441, 126);
    DrawTextAreaPreview(preview->Canvas(), 441, 126, clWhite, text, *font, clBlack, false, false, 0, 0, 2);
    auto drawn = WhitePanel(441, 126);
    TTextAreaCtrlObject t;
    t.Init(drawn.get());
    t.Display_x = 0;
    t.Display_y = 0;
    t.Display_Width = 441;
    t.Display_height = 126;
    t.Font = FontOf("DejaVu Sans", 12);
    t.TextColor = clBlack;
    t.Text = text;
    t.VAlign = 2;
    t.Draw();
    EXPECT_EQ(FirstDifference(*preview, *drawn), "");
}

} // namespace
