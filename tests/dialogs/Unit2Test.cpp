/*
 * Runs the page-settings dialog TForm2 through RunModal with scripts that act as the user on its
 * edits, tab sets, up-down and check boxes. It then checks the Unit10 globals the dialog writes on
 * OK (BitBtn1) and leaves on Cancel (BitBtn2) or Esc. Each test starts from the same reset
 * globals, and several checks rely on them (TopMargen[1] 21.43, InsertFrontTop 24,
 * InsertFrontHeight 121). Lengths are held in millimetres, and CheckBox2 switches what the edits
 * show to inches.
 */
#include "dialogs/Unit2.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTabBar>

#include "DialogTestUtil.h"
#include "tests/DialogDriver.h"
#include "platform/SysUtils.h"
#include "tests/platform/FileHelpers.h"

namespace {

class PageSettings : public ::testing::Test {
protected:
    // Members are built in declaration order, so the temporary directory exists and is current
    // before the dialog f is constructed.
    TempDir dir{"pagesettings"};
    CurrentDirectory here{dir.Path()};
    TForm2 f;

    void SetUp() override
    {
        // Resetting both before and after keeps one test's globals from reaching the next.
        ResetUnit10Globals();
        f.fontcolor = 0x0000FF;
        f.fontBackground = 0x00FF00;
    }
    void TearDown() override { ResetUnit10Globals(); }

    int run(const std::function<void()> &script) { return RunModal(f, script); }
    // Page 1 of the notebook holds TabSet1 and the label edits Edit4, Edit2 and Edit3.
    void showLabelsPage() { f.TabbedNotebook1->SetPageIndex(1); }
    std::string labelEdits() const { return f.Edit4->Text() + " " + f.Edit2->Text() + " " + f.Edit3->Text(); }
};

TEST_F(PageSettings, LabelSlotsKeepWhatIsTypedAcrossTabs)
{
    NrLabels = 2;
    // TopMargen is read from index 1 below, so {{10, 150, 0, 0}} puts 10 in slot 1 and 150 in slot
    // 2.
    TopMargen = {{10, 150, 0, 0}};
    ASSERT_EQ(run([&] {
                  showLabelsPage();
                  EXPECT_EQ(f.TabSet1->Tabs(), (std::vector<std::string>{"Label 1", "Label 2"}));
                  EXPECT_EQ(f.Edit4->Text(), "10");
                  // Changing the tab stores the edit into the slot it leaves and loads the chosen
                  // slot, so the 20 typed for slot 2 survives a visit to slot 1.
                  f.TabSet1->SetTabIndex(1);
                  EXPECT_EQ(f.Edit4->Text(), "150");
                  f.Edit4->SetText("20");
                  f.TabSet1->SetTabIndex(0);
                  EXPECT_EQ(f.Edit4->Text(), "10");
                  f.TabSet1->SetTabIndex(1);
                  EXPECT_EQ(f.Edit4->Text(), "20");
                  f.BitBtn1->Click();
              }),
              cmOK);
    EXPECT_EQ(TopMargen[1], 10);
    EXPECT_EQ(TopMargen[2], 20);
    EXPECT_EQ(NrLabels, 2);
}

TEST_F(PageSettings, InchesTypedBecomeMillimetres)
{
    f.CheckBox2->SetChecked(true);
    run([&] {
        EXPECT_EQ(f.Label1->Caption(), "All measurements in inches");
        showLabelsPage();
        f.Edit4->SetText("1");
        f.Edit5->SetText("2");
        f.BitBtn1->Click();
    });
    EXPECT_EQ(TopMargen[1], 25.4);
    EXPECT_EQ(InsertFrontTop, 50.8);
}

TEST_F(PageSettings, LoweringTheCountStoresTheShownSlotAndShowsTheLastOne)
{
    // Worked case: slot 3 is shown with 33 typed, and the count steps from 3 to 2. The third tab
    // goes, tab index 1 becomes current and shows slot 2's value 2, and 33 is still written to
    // slot 3.
    NrLabels = 3;
    TopMargen = {{1, 2, 3, 4}};
    run([&] {
        showLabelsPage();
        f.TabSet1->SetTabIndex(2);
        f.Edit4->SetText("33");
        f.UpDown1->Step(-1);
        EXPECT_EQ(f.Edit1->Text(), "2");
        EXPECT_EQ(f.TabSet1->Tabs().size(), 2u);
        EXPECT_EQ(f.TabSet1->TabIndex(), 1);
        EXPECT_EQ(f.Edit4->Text(), "2");
        f.BitBtn1->Click();
    });
    EXPECT_EQ(NrLabels, 2);
    EXPECT_EQ(TopMargen[3], 33); // kept though above the count
}

TEST_F(PageSettings, CountFromSettingsIsHeldWithinOneToFour)
{
    struct Case {
        int stored, held;
    };
    // A stored 0 is raised to 1, 7 is lowered to 4 and 4 is kept. A new dialog per case reads the
    // count just set, and OK writes the held count back.
    for (const Case c : {Case{0, 1}, {7, 4}, {4, 4}}) {
        NrLabels = static_cast<uint8_t>(c.stored);
        TForm2 g;
        RunModal(g, [&] {
            EXPECT_EQ(g.TabSet1->Tabs().size(), static_cast<size_t>(c.held)) << c.stored;
            g.BitBtn1->Click();
        });
        EXPECT_EQ(NrLabels, c.held) << c.stored;
    }
}

TEST_F(PageSettings, ChangingTheUnitChangesNoLength)
{
    TopMargen = {{21.43, 0, 0, 0}};
    // front is checked against the reset value 121, and back is kept to compare after OK.
    const double front = InsertFrontHeight, back = InsertBackWidth;
    ASSERT_EQ(front, 121);
    run([&] {
        UserClick(f.CheckBox2);
        EXPECT_EQ(f.Edit11->Text(), "4.76377952755906");
        // A label edit shows the length cut to the six characters it holds.
        EXPECT_EQ(f.Edit4->Text(), "0.8437");
        UserClick(f.CheckBox2);
        EXPECT_EQ(f.Edit11->Text(), "121");
        EXPECT_EQ(f.Edit4->Text(), "21.43");
        UserClick(f.CheckBox2);
        f.BitBtn1->Click();
    });
    // In inches, OK without typing gives every length back as it was.
    EXPECT_EQ(InsertFrontHeight, 121);
    EXPECT_EQ(InsertBackWidth, back);
    // 0.8437 inch would be 21.42998 mm, so OK stores the lengths held, not the six-character text
    // shown.
    EXPECT_EQ(TopMargen[1], 21.43);
}

TEST_F(PageSettings, LabelEditsHoldSixCharacters)
{
    run([&] {
        showLabelsPage();
        // SelectAll makes the typed text replace the edit's contents. Of the eight characters only
        // six fit, giving 12.345, which OK stores in slot 1 of TopMargen, LeftMargen and Diameter.
        for (TEdit *e : {f.Edit4, f.Edit2, f.Edit3}) {
            e->Widget()->setFocus();
            e->SelectAll();
            for (QChar c : QString("12.34567"))
                PressKey(e, Qt::Key_unknown, Qt::NoModifier, c);
            EXPECT_EQ(e->Text(), "12.345");
        }
        f.BitBtn1->Click();
    });
    EXPECT_EQ(TopMargen[1], 12.345);
    EXPECT_EQ(LeftMargen[1], 12.345);
    EXPECT_EQ(Diameter[1], 12.345);
}

TEST_F(PageSettings, OkOnTheUntouchedFontDialogKeepsTheDefaultFont)
{
    // The loop tries plain and then bold-italic. seen receives the font the font dialog opens
    // with, so its italic flag shows the stored attributes reached the dialog.
    for (TFontAttributes attributes : {TFontAttributes(0), TFontAttributes(faBold | faItalic)}) {
        const TFont &face = Screen().GetFont("DejaVu Sans", 0, 0);
        f.fontfacename = face.FaceName;
        f.FontHeight = face.Height;
        f.FontWidth = face.Width;
        f.fontpointsize = 12;
        f.FontAttributes = attributes;
        QFont seen;
        run([&] {
            WhenFontDialog(seen);
            f.Button1->Click();
            f.BitBtn1->Click();
        });
        EXPECT_EQ(seen.italic(), (attributes & faItalic) != 0);
        EXPECT_EQ(f.fontfacename, face.FaceName);
        EXPECT_EQ(f.FontHeight, face.Height);
        EXPECT_EQ(f.FontWidth, face.Width);
        EXPECT_EQ(f.fontpointsize, 12);
        EXPECT_EQ(f.FontAttributes, attributes);
    }
}

TEST_F(PageSettings, TextThatIsNoNumberLeavesTheGlobal)
{
    run([&] {
        // "-", "." and "" hold no number, so OK leaves InsertFrontTop, InsertFrontWidth and
        // InsertBackFlapWidth at their reset values 24, 121 and 6.
        f.Edit5->SetText("-");
        f.Edit6->SetText(".");
        f.Edit9->SetText("");
        UserClick(f.CheckBox2); // the edits that hold no number keep their text
        EXPECT_EQ(f.Edit5->Text(), "-");
        f.BitBtn1->Click();
    });
    EXPECT_EQ(InsertFrontTop, 24);
    EXPECT_EQ(InsertFrontWidth, 121);
    EXPECT_EQ(InsertBackFlapWidth, 6);
}

TEST_F(PageSettings, BackgroundWithoutColourIsTheDialogColour)
{
    // With no coloured background, Button3 is disabled and OK stores clDlgWindow over the 0x00FF00
    // set in SetUp.
    f.fontcoloredBackground = false;
    run([&] {
        EXPECT_FALSE(f.Button3->Enabled());
        f.BitBtn1->Click();
    });
    EXPECT_EQ(f.fontBackground, clDlgWindow);

    TForm2 g;
    g.fontcoloredBackground = true;
    g.fontBackground = 0x00FF00;
    RunModal(g, [&] {
        EXPECT_TRUE(g.Button3->Enabled());
        g.Panel1->Update();
        EXPECT_EQ(g.Panel1->Pixel(2, 2), 0x00FF00); // the sample shows the background
        // Unchecking CheckBox1 disables Button3, and OK then stores clDlgWindow and false.
        UserClick(g.CheckBox1);
        EXPECT_FALSE(g.Button3->Enabled());
        g.BitBtn1->Click();
    });
    EXPECT_EQ(g.fontBackground, clDlgWindow);
    EXPECT_FALSE(g.fontcoloredBackground);
}

TEST_F(PageSettings, CancelChangesNoGlobal)
{
    NrLabels = 2;
    run([&] {
        showLabelsPage();
        f.Edit4->SetText("99");
        f.UpDown1->Step(1);
        f.Edit5->SetText("77");
        UserClick(f.CheckBox2);
        f.BitBtn2->Click();
    });
    EXPECT_EQ(NrLabels, 2);
    EXPECT_EQ(TopMargen[1], 21.43);
    EXPECT_EQ(InsertFrontTop, 24);
    // Esc cancels too.
    TForm2 g;
    EXPECT_EQ(RunModal(g,
                       [&] {
                           g.Edit5->SetText("5");
                           PressKey(&g, Qt::Key_Escape, Qt::NoModifier);
                       }),
              cmCancel);
    EXPECT_EQ(InsertFrontTop, 24);
}

TEST_F(PageSettings, FrontAndBackTabsSwapTheGroups)
{
    run([&] {
        f.TabbedNotebook1->SetPageIndex(2);
        EXPECT_TRUE(f.GroupBox2->Visible());
        EXPECT_FALSE(f.GroupBox3->Visible());
        f.TabSet2->SetTabIndex(1);
        EXPECT_FALSE(f.GroupBox2->Visible());
        EXPECT_TRUE(f.GroupBox3->Visible());
    });
}

// A click on the notebook's tab of page i, and keys typed after it, as the user gives them.
void ClickPageTab(TForm2 &f, int i)
{
    auto *bar = f.TabbedNotebook1->Widget()->findChild<QTabBar *>();
    const QPointF p = bar->tabRect(i).center();
    // The press and release both go to the tab bar at the tab's centre, so the page changes as it
    // would on a real click rather than through SetPageIndex.
    QMouseEvent down(QEvent::MouseButtonPress, p, bar->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, p, bar->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(bar, &down);
    QApplication::sendEvent(bar, &up);
}

void Type(const std::string &text)
{
    // Each character goes to whichever widget has the focus when it is sent. The key code
    // Qt::Key_0 + (ch - '0') is right for digits only; for example, '2' gives Qt::Key_2. The
    // ASSERT returns from Type at once when nothing has the focus.
    for (char ch : text) {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (ch - '0'), Qt::NoModifier, QString(QChar(ch)));
        QApplication::sendEvent(target, &press);
    }
}

TEST_F(PageSettings, APageTurnedToWithTheMouseHasTheKeyboard)
{
    run([&] {
        // Activating the window and processing the pending events first lets the dialog hold the
        // keyboard focus.
        f.Widget()->activateWindow();
        QApplication::processEvents();
        // The top distance, given the focus on opening, shows its text selected: typing
        // replaces it.
        ClickPageTab(f, 1);
        EXPECT_TRUE(f.Edit4->Focused());
        Type("25");
        EXPECT_EQ(f.Edit4->Text(), "25");
        // A page without such a control: its first control.
        ClickPageTab(f, 2);
        EXPECT_TRUE(f.ComboBox2->Focused());
        // Back on a page: the control that had the focus there.
        ClickPageTab(f, 1);
        EXPECT_TRUE(f.Edit4->Focused());
        ClickPageTab(f, 0);
        EXPECT_TRUE(f.CheckBox2->Focused());
    });
}

} // namespace
