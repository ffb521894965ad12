// Tab and Shift+Tab go round each settings dialog in the order of its tab numbers: the
// controls inside a frame come in the frame's place, controls that take no focus (labels,
// panels, frames, disabled buttons, hidden groups) are passed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/ColorWheel.h"
#include "dialogs/Unit2.h"
#include "objects/Unit12.h"
#include "objects/Unit14.h"
#include "objects/Unit3.h"
#include "tests/DialogDriver.h"

namespace {

// The names of the controls that hold the focus after each of Count presses of Key.
std::vector<std::string> Round(TForm &Form, int Key, size_t Count)
{
    std::vector<std::string> seen;
    for (size_t i = 0; i < Count; ++i) {
        PressKey(Form, Key);
        TControl *c = ScreenActiveControl();
        seen.push_back(c ? c->Name : "(no focus)");
    }
    return seen;
}

// Shows a dialog and runs the script in it once it is up; the dialog is then cancelled.
using TRun = std::function<void(const std::function<void(TForm &)> &)>;

template <class F>
TRun Modal(std::function<void(F &)> Prepare = {}, std::function<void(F &)> Turn = {})
{
    return [=](const std::function<void(TForm &)> &Script) {
        F form;
        if (Prepare)
            Prepare(form);
        WhenModal([&](TForm &) {
            if (Turn)
                Turn(form);
            Script(form);
            form.SetModalResult(cmCancel);
        });
        form.ShowModal();
    };
}

TRun ColourDialog()
{
    return [](const std::function<void(TForm &)> &Script) {
        TColorWheel wheel;
        WhenModal([&](TForm &f) {
            Script(f);
            f.SetModalResult(cmCancel);
        });
        wheel.Execute();
    };
}

TRun PageSettings(int Page, int JewelTab = 0)
{
    return Modal<TForm2>({}, [=](TForm2 &f) {
        f.TabbedNotebook1->SetPageIndex(Page);
        f.TabSet2->SetTabIndex(JewelTab);
    });
}

TEST(TabOrder, EachDialogGoesRoundInTheOrderOfItsTabNumbers)
{
    struct Case {
        const char *dialog;
        TRun run;
        std::string start;
        std::vector<std::string> order; // after the start, up to the start again
    };
    const Case cases[] = {
        {"text",
         Modal<Tform3>(),
         "Edit2",
         {"RadioGroup4", "Button1", "Button2", "Button3", "Button4", "CheckBox1", "RadioGroup1",
          "RadioGroup2", "Edit2"}},
        {"text, coloured background",
         Modal<Tform3>([](Tform3 &f) { f.CheckBox1->SetChecked(true); }),
         "Edit2",
         {"RadioGroup4", "Button1", "Button2", "Button3", "Button4", "CheckBox1", "Button5", "RadioGroup1",
          "RadioGroup2", "Edit2"}},
        {"text area",
         Modal<Tform9>(),
         "Button1",
         {"Button2", "Button3", "Button4", "CheckBox1", "RadioGroup1", "RadioGroup2", "Memo1", "CheckBox2",
          "Button1"}},
        {"arc text",
         Modal<TForm11>(),
         "Edit1",
         {"Button1", "Button2", "CheckBox1", "CheckBox2", "Button4", "Button5", "RadioButton1",
          "RadioButton2", "Edit1"}},
        // The wheel is picked with the mouse only.
        {"colour",
         ColourDialog(),
         "RedEdit",
         {"GreenEdit", "BlueEdit", "OKButton", "UndoButton", "CancelButton", "RedEdit"}},
        {"page settings, Generel",
         PageSettings(0),
         "CheckBox2",
         {"Button1", "Button2", "CheckBox1", "BitBtn1", "BitBtn2", "CheckBox2"}},
        {"page settings, CD-labels",
         PageSettings(1),
         "ComboBox1",
         {"Edit1", "Edit4", "Edit2", "Edit3", "TabSet1", "BitBtn1", "BitBtn2", "ComboBox1"}},
        {"page settings, Jewel box front",
         PageSettings(2),
         "ComboBox2",
         {"Edit5", "Edit10", "Edit6", "Edit11", "TabSet2", "BitBtn1", "BitBtn2", "ComboBox2"}},
        {"page settings, Jewel box back",
         PageSettings(2, 1),
         "ComboBox2",
         {"Edit7", "Edit12", "Edit8", "Edit9", "Edit13", "TabSet2", "BitBtn1", "BitBtn2", "ComboBox2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        c.run([&](TForm &f) {
            f.Widget()->activateWindow();
            QApplication::processEvents();
            Find<TControl>(f, c.start)->SetFocus();
            EXPECT_EQ(Round(f, Qt::Key_Tab, c.order.size()), c.order);
            // Shift+Tab goes the same way back.
            std::vector<std::string> back(c.order.rbegin() + 1, c.order.rend());
            back.push_back(c.start);
            EXPECT_EQ(Round(f, Qt::Key_Backtab, back.size()), back);
        });
    }
}

TEST(TabOrder, TabIntoARadioGroupFocusesItsCheckedItem)
{
    Modal<Tform3>([](Tform3 &f) { f.vmode = 2; })([](TForm &form) {
        auto &f = static_cast<Tform3 &>(form);
        f.Widget()->activateWindow();
        QApplication::processEvents();
        f.CheckBox1->SetFocus();
        PressKey(f, Qt::Key_Tab);
        auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(), "Right");
        EXPECT_TRUE(focused->isChecked());
    });
}

} // namespace
