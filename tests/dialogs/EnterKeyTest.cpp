// Enter presses the focused push button, as on every desktop; with the focus on any other
// control it presses the dialog's default button, when the dialog has one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFontDialog>

#include "controls/ColorWheel.h"
#include "dialogs/Unit2.h"
#include "dialogs/Unit4.h"
#include "objects/Unit10.h"
#include "objects/Unit12.h"
#include "objects/Unit14.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "objects/Unit3.h"
#include "tests/DialogDriver.h"
#include "tests/dialogs/DialogTestUtil.h"
#include "tests/objects/ObjectTestUtil.h"

namespace {

// Presses Tab until the named control has the focus.
void TabTo(TForm &Form, const std::string &Name)
{
    Form.Widget()->activateWindow();
    QApplication::processEvents();
    for (int i = 0; i < 40; ++i) {
        const TControl *c = ScreenActiveControl();
        if (c && c->Name == Name)
            return;
        PressKey(Form, Qt::Key_Tab);
    }
    ADD_FAILURE() << "Tab never reaches " << Name;
}

// Watches for a dialog that comes up over Form while it lives, notes what it was ("font
// dialog", or the form's caption) and cancels it.
class DialogWatch {
public:
    explicit DialogWatch(TForm &Form) : state_(std::make_shared<State>())
    {
        state_->under = Form.Widget();
        Poll(state_);
    }
    ~DialogWatch() { state_->active = false; }
    std::string Opened() const { return state_->opened; }

private:
    struct State {
        bool active = true;
        QWidget *under = nullptr;
        std::string opened;
    };
    static void Poll(std::shared_ptr<State> s)
    {
        if (!s->active)
            return;
        QWidget *top = QApplication::activeModalWidget();
        if (auto *font = qobject_cast<QFontDialog *>(top)) {
            s->opened = "font dialog";
            font->reject();
        } else if (top && top != s->under) {
            TControl *c = ControlOfWidget(top);
            if (c && c->IsForm()) {
                s->opened = c->Caption();
                static_cast<TForm *>(c)->SetModalResult(cmCancel);
            }
        }
        QTimer::singleShot(1, [s] { Poll(s); });
    }
    std::shared_ptr<State> state_;
};

// Runs a dialog through its caller; Change alters what OK would take back, Script acts in
// the dialog. Answers "OK" or "Cancel" by what the caller got back.
using TRun = std::function<std::string(const std::function<void(TForm &)> &Script)>;

template <class T>
TRun ObjectDialog(std::function<void(TForm &)> Change)
{
    return [Change](const std::function<void(TForm &)> &Script) {
        ResetUnit10Globals();
        T object;
        object.Init(nullptr);
        const auto before = Saved(object);
        WhenModal([&](TForm &f) {
            Change(f);
            Script(f);
        });
        const bool ok = object.EditSettings();
        // Only OK takes the changes back.
        EXPECT_EQ(Saved(object) != before, ok);
        return std::string(ok ? "OK" : "Cancel");
    };
}

template <class F>
TRun FormDialog()
{
    return [](const std::function<void(TForm &)> &Script) {
        ResetUnit10Globals();
        F form;
        WhenModal(Script);
        return std::string(form.ShowModal() == cmOK ? "OK" : "Cancel");
    };
}

TRun ColourDialog()
{
    return [](const std::function<void(TForm &)> &Script) {
        TColorWheel wheel;
        WhenModal([&](TForm &f) {
            Find<TEdit>(f, "RedEdit")->SetText("200");
            Script(f);
        });
        return std::string(wheel.Execute() ? "OK" : "Cancel");
    };
}

TEST(EnterKey, PressesTheFocusedButtonElseTheDefaultButton)
{
    const auto text =
        ObjectDialog<TTextCtrlObject>([](TForm &f) { Find<TEdit>(f, "Edit2")->SetText("Changed"); });
    const auto area =
        ObjectDialog<TTextAreaCtrlObject>([](TForm &f) { Find<TMemo>(f, "Memo1")->SetText("Changed"); });
    const auto arc =
        ObjectDialog<TArcTextCtrlObject>([](TForm &f) { Find<TEdit>(f, "Edit1")->SetText("Changed"); });
    struct Case {
        const char *dialog;
        TRun run;
        std::string control;
        int key;
        std::string expected; // "OK", "Cancel", what came up, or "stays"
    };
    const Case cases[] = {
        {"text", text, "Button4", Qt::Key_Return, "Cancel"},
        {"text", text, "Button1", Qt::Key_Return, "font dialog"},
        {"text", text, "Button3", Qt::Key_Enter, "Edit Color"},
        {"text", text, "Button2", Qt::Key_Return, "OK"},
        {"text", text, "Edit2", Qt::Key_Return, "OK"},
        {"text", text, "CheckBox1", Qt::Key_Enter, "OK"},
        {"text area", area, "Button4", Qt::Key_Return, "Cancel"},
        {"text area", area, "Button3", Qt::Key_Return, "Edit Color"},
        {"text area", area, "CheckBox2", Qt::Key_Return, "OK"},
        // The memo takes Enter as a line break (below).
        {"text area", area, "Memo1", Qt::Key_Return, "stays"},
        {"arc text", arc, "Button1", Qt::Key_Return, "font dialog"},
        {"arc text", arc, "Button5", Qt::Key_Return, "Cancel"},
        {"arc text", arc, "Button4", Qt::Key_Return, "OK"},
        // Its OK is no default button: Enter elsewhere does nothing, also after Tab passed
        // over the buttons.
        {"arc text", arc, "Edit1", Qt::Key_Return, "stays"},
        {"arc text", arc, "RadioButton1", Qt::Key_Return, "stays"},
        {"page settings", FormDialog<TForm2>(), "Button1", Qt::Key_Return, "font dialog"},
        {"page settings", FormDialog<TForm2>(), "BitBtn2", Qt::Key_Return, "Cancel"},
        {"page settings", FormDialog<TForm2>(), "CheckBox2", Qt::Key_Return, "OK"},
        {"view settings", FormDialog<TForm4>(), "Button3", Qt::Key_Return, "Cancel"},
        {"colour", ColourDialog(), "CancelButton", Qt::Key_Return, "Cancel"},
        {"colour", ColourDialog(), "UndoButton", Qt::Key_Return, "stays"},
        {"colour", ColourDialog(), "RedEdit", Qt::Key_Return, "OK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + ", " + c.control);
        std::string stayed;
        const std::string closed = c.run([&](TForm &f) {
            TabTo(f, c.control);
            {
                DialogWatch watch(f);
                PressKey(f, c.key);
                stayed = watch.Opened();
            }
            if (f.IsModal() && f.ModalResult() == 0) {
                if (stayed.empty())
                    stayed = "stays";
                f.SetModalResult(cmCancel);
            }
        });
        EXPECT_EQ(stayed.empty() ? closed : stayed, c.expected);
    }
}

// The buttons that show as default, by name.
std::vector<std::string> ShownAsDefault(TForm &Form)
{
    std::vector<std::string> names;
    for (auto *b : Form.Widget()->findChildren<QPushButton *>())
        if (b->isDefault())
            names.push_back(ControlOfWidget(b)->Name);
    return names;
}

TEST(EnterKey, TheFocusedButtonShowsAsDefaultInPlaceOfTheDefaultButton)
{
    using Names = std::vector<std::string>;
    Tform3 text;
    RunModal(text, [&] {
        TabTo(text, "Button1");
        EXPECT_EQ(ShownAsDefault(text), Names{"Button1"});
        TabTo(text, "Button4");
        EXPECT_EQ(ShownAsDefault(text), Names{"Button4"});
        TabTo(text, "CheckBox1");
        EXPECT_EQ(ShownAsDefault(text), Names{"Button2"});
    });
    // A dialog without a default button shows none once the focus has left the buttons.
    TForm11 arc;
    RunModal(arc, [&] {
        TabTo(arc, "Button2");
        EXPECT_EQ(ShownAsDefault(arc), Names{"Button2"});
        TabTo(arc, "RadioButton1");
        EXPECT_EQ(ShownAsDefault(arc), Names{});
    });
}

TEST(EnterKey, MakesALineBreakInTheTextAreaMemo)
{
    ResetUnit10Globals();
    TTextAreaCtrlObject area;
    area.Init(nullptr);
    WhenModal([](TForm &f) {
        auto *memo = Find<TMemo>(f, "Memo1");
        memo->SetText("ab");
        TabTo(f, "Memo1");
        PressKey(f, Qt::Key_Return);
        EXPECT_TRUE(f.IsModal());
        EXPECT_EQ(memo->Lines().size(), 2u);
        UserClick(Find<TButton>(f, "Button2"));
    });
    EXPECT_TRUE(area.EditSettings());
}

} // namespace
