// Texts and fonts through the three text settings dialogs: what the user did not touch
// comes back as it was, whatever its bytes and length, and an edited text keeps its
// characters.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>

#include "objects/Unit12.h"
#include "objects/Unit14.h"
#include "objects/Unit20.h"
#include "objects/Unit21.h"
#include "objects/Unit22.h"
#include "objects/Unit3.h"
#include "platform/Dialogs.h"
#include "tests/DialogDriver.h"
#include "tests/objects/DrawTestUtil.h"
#include "tests/objects/ObjectTestUtil.h"

namespace {

// Two-byte UTF-8 form of the character typed as QChar(0xA0) in the edit test, so the typed text
// can be compared with the stored bytes.
const std::string kNbsp = "\xC2\xA0";
const std::string kLatin1 = "caf\xE9 na\xEFve"; // an old code page's accents, not UTF-8

// One of the three dialogs as the user meets it: its object, the field that holds the text,
// and its Font and OK buttons.
struct TextDialogCase {
    const char *name;
    std::function<std::unique_ptr<TCtrlObject>(const std::string &text)> make;
    std::function<std::string(const TCtrlObject &)> text;
    std::function<const TFont &(const TCtrlObject &)> font;
    // These are functions rather than stored pointers, so the form globals are read only at the
    // moment of the call, which the tests do inside the WhenModal callback.
    std::function<TControl *()> field, fontButton, okButton;
};

template <class T>
std::unique_ptr<TCtrlObject> Made(const std::string &text)
{
    // Globals are reset before every object, so each case starts from the same defaults. The fixed
    // DejaVu Sans font is the family the font test expects the font dialog to be opened with.
    ResetUnit10Globals();
    auto t = std::make_unique<T>();
    t->Init(nullptr);
    t->Text = text;
    t->Font = FontOf("DejaVu Sans", 12);
    return t;
}

// Each entry's accessors cast back to the type its make builds; an entry with a mismatched make
// and cast would read the wrong object.
std::vector<TextDialogCase> Dialogs()
{
    return {
        {"text", Made<TTextCtrlObject>,
         [](const TCtrlObject &o) { return static_cast<const TTextCtrlObject &>(o).Text; },
         [](const TCtrlObject &o) -> const TFont & { return *static_cast<const TTextCtrlObject &>(o).Font; },
         [] { return Form3->Edit2; }, [] { return Form3->Button1; }, [] { return Form3->Button2; }},
        {"text area", Made<TTextAreaCtrlObject>,
         [](const TCtrlObject &o) { return static_cast<const TTextAreaCtrlObject &>(o).Text; },
         [](const TCtrlObject &o) -> const TFont & {
             return *static_cast<const TTextAreaCtrlObject &>(o).Font;
         },
         [] { return Form9->Memo1; }, [] { return Form9->Button1; }, [] { return Form9->Button2; }},
        {"arc text", Made<TArcTextCtrlObject>,
         [](const TCtrlObject &o) { return static_cast<const TArcTextCtrlObject &>(o).Text; },
         [](const TCtrlObject &o) -> const TFont & {
             return *static_cast<const TArcTextCtrlObject &>(o).Font;
         },
         [] { return Form11->Edit1; }, [] { return Form11->Button1; }, [] { return Form11->Button4; }},
    };
}

// Characters typed by the user at the end of the focused field.
void TypeAtEnd(TControl *field, const QString &text)
{
    QWidget *w = field->Widget();
    w->setFocus();
    // A memo is moved to its end directly, while single-line fields get an End key press through
    // their form. The key event then carries only text (key code 0), so the characters are
    // inserted wherever the cursor now is.
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->moveCursor(QTextCursor::End);
    else
        PressKey(*field->GetForm(), Qt::Key_End);
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &key);
}

TEST(DialogTexts, AnUntouchedTextComesBackByteForByte)
{
    // The fixtures are non-UTF-8 accents, a no-break space, all three line-break styles and two
    // high bytes before a letter. Any conversion done on the way into or out of a field would
    // change their bytes.
    const std::vector<std::string> texts{
        kLatin1,
        "a" + kNbsp + "b",
        "one\ntwo\rthree\r\nfour",
        std::string("\xFF\xFE") + "x",
    };
    for (const TextDialogCase &d : Dialogs())
        for (const std::string &text : texts) {
            SCOPED_TRACE(std::string(d.name) + ": " + HexOf(text));
            auto t = d.make(text);
            // The handler is registered before EditSettings shows the dialog; it presses OK
            // without touching the field, and EditSettings must report true for that.
            WhenModal([&](TForm &) { UserClick(d.okButton()); });
            ASSERT_TRUE(t->EditSettings());
            // Comparing hex strings makes a failure show the exact bytes that changed.
            EXPECT_EQ(HexOf(d.text(*t)), HexOf(text));
        }
}

TEST(DialogTexts, AnEditedTextKeepsItsNoBreakSpaces)
{
    for (const TextDialogCase &d : Dialogs()) {
        SCOPED_TRACE(d.name);
        auto t = d.make("a" + kNbsp + "b");
        WhenModal([&](TForm &) {
            // Typed at the end of "a", no-break space, "b", so the expected text is the original
            // followed by "c", no-break space, "d".
            TypeAtEnd(d.field(), "c" + QString(QChar(0xA0)) + "d");
            UserClick(d.okButton());
        });
        ASSERT_TRUE(t->EditSettings());
        EXPECT_EQ(d.text(*t), "a" + kNbsp + "bc" + kNbsp + "d");
    }
}

TEST(DialogTexts, OkOnTheUntouchedFontDialogKeepsTheFont)
{
    for (const TextDialogCase &d : Dialogs())
        for (TFontAttributes attributes :
             {TFontAttributes(0), TFontAttributes(faBold), TFontAttributes(faItalic)}) {
            SCOPED_TRACE(std::string(d.name) + " " + std::to_string(attributes));
            auto t = d.make("Font");
            // The accessor gives a const reference, so the cast is how the object's own font gets
            // the attributes under test.
            const_cast<TFont &>(d.font(*t)).Attributes = attributes;
            const TFont before = d.font(*t);
            QFont seen;
            WhenModal([&](TForm &) {
                // WhenFontDialog records in seen the QFont that the font dialog opens with, then
                // the Font button opens it and OK closes the settings dialog.
                WhenFontDialog(seen);
                UserClick(d.fontButton());
                UserClick(d.okButton());
            });
            ASSERT_TRUE(t->EditSettings());
            EXPECT_EQ(seen.italic(), (attributes & faItalic) != 0);
            EXPECT_EQ(seen.bold(), (attributes & faBold) != 0);
            EXPECT_EQ(seen.family().toStdString(), "DejaVu Sans");
            const TFont &after = d.font(*t);
            EXPECT_EQ(after.FaceName, before.FaceName);
            EXPECT_EQ(after.Attributes, before.Attributes);
            EXPECT_EQ(after.PointSize, before.PointSize);
            EXPECT_EQ(after.Height, before.Height);
            EXPECT_EQ(after.Width, before.Width);
        }
}

// A long text that grows when the memo takes it in: bare line breaks, bytes that are not
// UTF-8. The memo shows it whole; OK unchanged gives it back, and typing goes in.
TEST(DialogTexts, TheMemoShowsALongTextWhateverItsBytes)
{
    std::string body;
    // Five-character words repeated up to 10,300 bytes; the four texts add a trailing line break,
    // a leading bare carriage return, a trailing non-UTF-8 byte, or nothing.
    while (body.size() < 10300)
        body += "word ";
    const std::vector<std::string> texts{body + "\nend", "start\r" + body, body + "\xE9", body};
    for (const std::string &text : texts) {
        SCOPED_TRACE(HexOf(text.substr(text.size() - 4)));
        auto t = Made<TTextAreaCtrlObject>(text);
        auto &area = static_cast<TTextAreaCtrlObject &>(*t);
        WhenModal([&](TForm &) {
            const QString shown = static_cast<QPlainTextEdit *>(Form9->Memo1->Widget())->toPlainText();
            EXPECT_GE(shown.size(), 10300);
            // The first five bytes are "word " or "start", which the memo must show unchanged at
            // its start.
            EXPECT_TRUE(shown.startsWith(text.substr(0, 5).c_str()));
            UserClick(Form9->Button2);
        });
        ASSERT_TRUE(t->EditSettings());
        // EXPECT_TRUE keeps a failure from printing two 10,000-character strings.
        EXPECT_TRUE(area.Text == text);

        // Deleting one character and typing one goes in.
        WhenModal([&](TForm &) {
            auto *m = static_cast<QPlainTextEdit *>(Form9->Memo1->Widget());
            m->setFocus();
            // Deleting the first character and typing "X" leaves the count unchanged, so the
            // stored text must start with "X" and be at least as long as the original.
            m->moveCursor(QTextCursor::Start);
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(m, &del);
            QKeyEvent x(QEvent::KeyPress, 0, Qt::NoModifier, "X");
            QCoreApplication::sendEvent(m, &x);
            EXPECT_TRUE(m->toPlainText().startsWith("X"));
            EXPECT_GE(m->toPlainText().size(), 10300);
            UserClick(Form9->Button2);
        });
        ASSERT_TRUE(t->EditSettings());
        EXPECT_EQ(area.Text.substr(0, 1), "X");
        EXPECT_GE(area.Text.size(), text.size());
    }
}

} // namespace
