// The colour dialog run as a user runs it: spins typed into, the wheel clicked, Undo, and
// the four ways out (OK, Cancel, Esc, the close button).
#include <gtest/gtest.h>

#include <functional>
#include <QClipboard>
#include <QApplication>
#include <QLineEdit>
#include <string>

#include "controls/ColorWheel.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "tests/DialogDriver.h"

namespace {

// A fresh component starts on 0x00CCCCCC, so each of the three colour bytes is 0xCC and the fourth
// byte is 0, with the default title and version text.
TEST(ColorWheel, NewComponentDefaults)
{
    TColorWheel w;
    EXPECT_EQ(w.FColor.lColor, 0x00CCCCCCu);
    EXPECT_EQ(w.FColor.Red(), 0xCC);
    EXPECT_EQ(w.FColor.X(), 0);
    EXPECT_EQ(w.DlgTitle(), "Edit Color");
    EXPECT_EQ(w.Version(), "Version 1.01");
}

// Runs Execute on start with `act` done in the dialog; answers Execute's result and FColor.
struct Outcome {
    bool result;
    uint32_t color;
};
// WhenModal has to be queued before Execute, because Execute does not return until the dialog
// closes; act then runs from the dialog's own event loop once it shows.
Outcome RunDialog(uint32_t start, const std::function<void(TForm &)> &act)
{
    TColorWheel w;
    w.FColor.lColor = start;
    WhenModal(act);
    const bool r = w.Execute();
    return {r, w.FColor.lColor};
}

void Type(TForm &f, const char *edit, const std::string &text)
{
    Find<TEdit>(f, edit)->SetText(text);
}

void Press(TForm &f, const char *button)
{
    UserClick(Find<TButton>(f, button));
}

// Execute answers true only when OK closes the dialog on a colour different from the one it opened
// with. Cancel, Esc and the close button all keep the start colour, whatever was typed.
TEST(ColorWheel, OnlyOkWithADifferentColourAnswersTrue)
{
    struct Case {
        const char *name;
        std::function<void(TForm &)> act;
        bool result;
        uint32_t color;
    };
    const Case cases[] = {
        {"OK unchanged", [](TForm &f) { Press(f, "OKButton"); }, false, 0x00123456},
        {"OK after change and back",
         [](TForm &f) {
             Type(f, "GreenEdit", "200");
             // 52 is 0x34, the start's green byte, so the colour ends where it began and OK
             // answers false.
             Type(f, "GreenEdit", "52");
             Press(f, "OKButton");
         },
         false, 0x00123456},
        {"Cancel after change",
         [](TForm &f) {
             Type(f, "RedEdit", "1");
             Press(f, "CancelButton");
         },
         false, 0x00123456},
        {"Esc after change",
         [](TForm &f) {
             Type(f, "RedEdit", "1");
             PressKey(f, Qt::Key_Escape);
         },
         false, 0x00123456},
        {"close button after change",
         [](TForm &f) {
             Type(f, "BlueEdit", "1");
             CloseWindow(f);
         },
         false, 0x00123456},
        {"OK after an arrow click",
         [](TForm &f) {
             // One arrow step moves blue from 0x56 to 0x57, a change made without typing into the
             // field.
             Find<TUpDown>(f, "BlueSpin")->Step(+1);
             Press(f, "OKButton");
         },
         true, 0x00123457},
        {"OK after change",
         [](TForm &f) {
             Type(f, "RedEdit", "255");
             Press(f, "OKButton");
         },
         true, 0x00FF3456},
    };
    for (const Case &c : cases) {
        const Outcome o = RunDialog(0x00123456, c.act);
        EXPECT_EQ(o.result, c.result) << c.name;
        EXPECT_EQ(o.color, c.color) << c.name;
    }
}

// The start 0x8000001A shows blue 26 and red 0 in the fields. A typed channel keeps the 0x80
// fourth byte, giving 0x800000FF, while a pick on the wheel replaces all four bytes.
TEST(ColorWheel, SpinChangeKeepsTheFourthByteWheelPickReplacesAll)
{
    Outcome o = RunDialog(0x8000001A, [](TForm &f) {
        EXPECT_EQ(Find<TEdit>(f, "BlueEdit")->Text(), "26");
        EXPECT_EQ(Find<TEdit>(f, "RedEdit")->Text(), "0");
        Type(f, "BlueEdit", "255");
        Press(f, "OKButton");
    });
    EXPECT_TRUE(o.result);
    EXPECT_EQ(o.color, 0x800000FFu);

    o = RunDialog(0x8000001A, [](TForm &f) {
        auto *wheel = Find<TColorSelect>(f, "Wheel");
        const TWheelLayout l = TWheelLayout::For(wheel->ClientWidth(), wheel->ClientHeight());
        // The colour's brightness is its largest channel, 26 of 255. Full-saturation red at that
        // brightness is therefore red 26 with green and blue 0, and the fourth byte is cleared
        // (0x001A0000).
        LeftClick(wheel, l.cx + l.Radius, l.cy); // red at the rim, at the colour's brightness
        EXPECT_EQ(Find<TEdit>(f, "RedEdit")->Text(), "26");
        EXPECT_EQ(Find<TEdit>(f, "GreenEdit")->Text(), "0");
        EXPECT_EQ(Find<TEdit>(f, "BlueEdit")->Text(), "0");
        Press(f, "OKButton");
    });
    EXPECT_TRUE(o.result);
    EXPECT_EQ(o.color, 0x001A0000u);
}

// 0x336699 shows as 51, 102 and 153. Undo brings those back after a wheel pick and a typed green,
// and the dialog stays modal.
TEST(ColorWheel, UndoRestoresTheOpeningColourAndStaysOpen)
{
    const Outcome o = RunDialog(0x00336699, [](TForm &f) {
        auto *wheel = Find<TColorSelect>(f, "Wheel");
        const TWheelLayout l = TWheelLayout::For(wheel->ClientWidth(), wheel->ClientHeight());
        LeftClick(wheel, l.cx - l.Radius / 2, l.cy);
        Type(f, "GreenEdit", "7");
        Press(f, "UndoButton");
        EXPECT_TRUE(f.IsModal());
        EXPECT_EQ(Find<TEdit>(f, "RedEdit")->Text(), "51");
        EXPECT_EQ(Find<TEdit>(f, "GreenEdit")->Text(), "102");
        EXPECT_EQ(Find<TEdit>(f, "BlueEdit")->Text(), "153");
        EXPECT_EQ(wheel->Color32(), 0x00336699u);
        Press(f, "OKButton");
    });
    // OK on the opening colour counts as no change, so the result is false.
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.color, 0x00336699u);
}

// Characters typed into the focused edit, one key each; then text pasted at the cursor.
void TypeKeys(TForm &f, const char *edit, const QString &keys)
{
    QWidget *w = Find<TEdit>(f, edit)->Widget();
    w->setFocus();
    for (QChar c : keys) {
        // The event has no key code and carries the character only as its text, so the field sees
        // each character as if it were typed.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &key);
    }
}

TEST(ColorWheel, ChannelFieldsTakeDigitsOnly)
{
    std::string red, green;
    const Outcome o = RunDialog(0x00123456, [&](TForm &f) {
        Find<TEdit>(f, "RedEdit")->SelectAll();
        // Typed over the selection, "+1.5-" keeps only its digits, leaving "15".
        TypeKeys(f, "RedEdit", "+1.5-");
        red = Find<TEdit>(f, "RedEdit")->Text();
        auto *g = static_cast<QLineEdit *>(Find<TEdit>(f, "GreenEdit")->Widget());
        g->selectAll();
        // Since the field takes digits only, "-7" is refused as a whole and the field keeps 52.
        // The next insert of "9" replaces the selection that is still there.
        g->insert("-7"); // as pasted
        EXPECT_EQ(Find<TEdit>(f, "GreenEdit")->Text(), "52");
        g->insert("9");
        green = Find<TEdit>(f, "GreenEdit")->Text();
        Press(f, "OKButton");
    });
    EXPECT_EQ(red, "15");
    EXPECT_EQ(green, "9");
    EXPECT_TRUE(o.result);
    // Red 15 is 0x0F and green 9 is 0x09, with blue unchanged at 0x56.
    EXPECT_EQ(o.color, 0x000F0956u);
}

// A field emptied by the user shows the value in use again once the focus leaves it, by Tab
// or by a click elsewhere; the arrows step from that value.
TEST(ColorWheel, AnEmptiedFieldShowsTheValueInUseWhenLeft)
{
    // An empty clipboard makes Ctrl+A then Ctrl+V leave the red field blank.
    QGuiApplication::clipboard()->setText(QString());
    std::string redLeft, greenLeft, redStepped;
    const Outcome o = RunDialog(0x00123456, [&](TForm &f) {
        f.Widget()->window()->activateWindow();
        QApplication::processEvents();
        auto *red = Find<TEdit>(f, "RedEdit");
        red->SetFocus(); // as a click into it
        EXPECT_TRUE(red->Focused());
        PressKey(f, Qt::Key_A, Qt::ControlModifier);
        PressKey(f, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(red->Text(), "");
        PressKey(f, Qt::Key_Tab);
        redLeft = red->Text();

        auto *green = Find<TEdit>(f, "GreenEdit");
        EXPECT_TRUE(green->Focused());
        PressKey(f, Qt::Key_A, Qt::ControlModifier);
        PressKey(f, Qt::Key_Delete);
        Find<TEdit>(f, "BlueEdit")->SetFocus();
        greenLeft = green->Text();

        Find<TUpDown>(f, "RedSpin")->Step(-1);
        redStepped = red->Text();
        Press(f, "OKButton");
    });
    // Red 0x12 is 18 and green 0x34 is 52, so each emptied field shows its value again once the
    // focus leaves it. The arrow then steps red from 18 to 17, which gives 0x00113456.
    EXPECT_EQ(redLeft, "18");
    EXPECT_EQ(greenLeft, "52");
    EXPECT_EQ(redStepped, "17");
    EXPECT_TRUE(o.result);
    EXPECT_EQ(o.color, 0x00113456u);
}

TEST(ColorWheel, TitleKeepsItsFirst128Characters)
{
    TColorWheel w;
    // A 200-character title is cut to its first 128 characters, and the dialog's caption shows
    // that same cut text.
    w.SetDlgTitle(std::string(200, 't'));
    EXPECT_EQ(w.DlgTitle(), std::string(128, 't'));
    std::string shown;
    WhenModal([&](TForm &f) {
        shown = f.Caption();
        Press(f, "CancelButton");
    });
    EXPECT_FALSE(w.Execute());
    EXPECT_EQ(shown, std::string(128, 't'));
}

} // namespace
