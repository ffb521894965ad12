// The Edit and About menus open their dialogs, fill them from the window's state and take
// the values back only on OK.
#include "tests/editor/MainWindowTest.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "dialogs/Unit2.h"
#include "dialogs/Unit4.h"
#include "dialogs/Unit5.h"
#include "dialogs/Unit9.h"
#include "tests/dialogs/DialogTestUtil.h"

namespace {

// Each test clicks a menu command whose dialog runs modally; a script queued beforehand drives
// that dialog from inside its own event loop.
class DialogHookupTest : public MainWindowTest {
protected:
    // Runs the script on the modal dialog of kind T that the next menu command opens; the
    // script ends it. Answers how often it ran.
    template <class T>
    void whenShown(const std::function<void(T &)> &script)
    {
        // A zero-delay timer fires on the next pass of the event loop, which is the modal loop the
        // menu click starts, so by then the dialog is the active modal widget.
        QTimer::singleShot(0, [this, script] {
            // The cast gives null when the active modal widget is not a T; the assertion then
            // returns from this lambda only.
            auto *dialog = dynamic_cast<T *>(ControlOfWidget(QApplication::activeModalWidget()));
            ASSERT_NE(dialog, nullptr);
            ++shown;
            script(*dialog);
            // If the script left the dialog open without a result, cancelling it ends the modal
            // loop so the menu click can return.
            if (dialog->IsModal() && dialog->ModalResult() == 0)
                dialog->SetModalResult(cmCancel);
        });
    }
    // Counts runs across the whole test, so checks compare running totals, e.g. 3 after three
    // dialogs.
    int shown = 0;
};

TEST_F(DialogHookupTest, PageSettingsTakeTheFontAndUnitOnlyOnOK)
{
    make();
    DefaultFontName = "DejaVu Sans";
    DefaultTextColor = 0x112233;
    // The font dialog opened from Button1 answers with a different face, so a taken font is seen
    // in DefaultFontName.
    SetDialogHook([](TComponent *d) {
        static_cast<TFontDialog *>(d)->Font.FaceName = "DejaVu Serif";
        return true;
    });
    // First round changes font and unit, then leaves with BitBtn2; nothing may be taken.
    whenShown<TForm2>([](TForm2 &f) {
        EXPECT_EQ(Form2, &f);
        EXPECT_EQ(f.fontcolor, 0x112233);
        EXPECT_FALSE(f.CheckBox2->Checked());
        f.Button1->Click();
        UserClick(f.CheckBox2);
        f.BitBtn2->Click();
    });
    form->MenuItem2->Click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(DefaultFontName, "DejaVu Sans");
    EXPECT_FALSE(form->measurementsInInch);

    // Same changes, left with BitBtn1: font and inch setting are taken, colours stay.
    whenShown<TForm2>([](TForm2 &f) {
        f.Button1->Click();
        UserClick(f.CheckBox2);
        f.BitBtn1->Click();
    });
    form->MenuItem2->Click();
    EXPECT_EQ(DefaultFontName, "DejaVu Serif");
    EXPECT_EQ(DefaultTextColor, 0x112233);
    EXPECT_EQ(DefaultBackgroundColor, clDlgWindow);
    EXPECT_TRUE(form->measurementsInInch);

    // The page menu opens it on every tab, the back one included.
    tab(2);
    // On the back tab MenuItem2 is disabled, yet MenuItem53 still opens the dialog, showing the
    // inch choice kept from before.
    EXPECT_FALSE(form->MenuItem2->Enabled());
    whenShown<TForm2>([](TForm2 &f) {
        EXPECT_TRUE(f.CheckBox2->Checked());
        f.BitBtn2->Click();
    });
    form->MenuItem53->Click();
    EXPECT_EQ(shown, 3);
}

TEST_F(DialogHookupTest, ViewSettingsEditTheCurrentViewOnly)
{
    make();
    // The CD and Front views get different settings, so a dialog writing the wrong view would
    // show.
    form->Document.SetViewSettings(TView::CD, {true, 0x00FF00, false});
    form->Document.SetViewSettings(TView::Front, {true, 0x0000FF, true});
    whenShown<TForm4>([](TForm4 &f) {
        EXPECT_EQ(f.Caption(), "CD Settings");
        EXPECT_TRUE(f.Panel2->Visible());
        EXPECT_FALSE(f.CheckBox1->Checked());
        EXPECT_EQ(f.ColorWheel1->FColor.lColor, 0x00FF00u);
        UserClick(f.CheckBox1);
        UserClick(f.CheckBox2);
        f.Button2->Click();
    });
    form->MenuItem4->Click();
    EXPECT_FALSE(form->Document.Settings(TView::CD).Filled);
    EXPECT_EQ(form->Document.Settings(TView::CD).FillColor, 0x00FF00);
    EXPECT_TRUE(form->Document.Settings(TView::CD).PrintBorder);
    EXPECT_TRUE(form->Document.Settings(TView::Front).Filled);

    for (auto [view, item, caption] : {std::tuple{1, form->MenuItem36, "Front Settings"},
                                       std::tuple{2, form->MenuItem37, "Back Settings"}}) {
        tab(view);
        // The init-capture copies the caption into the lambda, which runs later from the timer.
        whenShown<TForm4>([expected = caption](TForm4 &f) {
            EXPECT_EQ(f.Caption(), expected);
            EXPECT_FALSE(f.Panel2->Visible());
            UserClick(f.CheckBox2);
            f.Button3->Click();
        });
        item->Click();
    }
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(form->Document.Settings(TView::Front).PrintBorder); // cancelled
}

TEST_F(DialogHookupTest, AboutAndReadMeOpen)
{
    make();
    whenShown<TAboutBox1>([](TAboutBox1 &box) {
        EXPECT_EQ(AboutBox1, &box);
        EXPECT_EQ(box.Version->Caption(), "Version 3.04");
        box.OkButton->Click();
    });
    form->MenuItem16->Click();
    whenShown<TForm8>([](TForm8 &viewer) {
        EXPECT_EQ(Form8, &viewer);
        viewer.BitBtn1->Click();
    });
    form->MenuItem22->Click();
    EXPECT_EQ(shown, 2);
}

} // namespace
