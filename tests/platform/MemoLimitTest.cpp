// The multi-line edit's byte limit: typing beyond it is refused whole, text set from code
// is cut to it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/StdCtrls.h"

namespace {

void TypeAt(TMemo &memo, int position, const QString &text)
{
    auto *w = static_cast<QPlainTextEdit *>(memo.Widget());
    QTextCursor c = w->textCursor();
    c.setPosition(position);
    w->setTextCursor(c);
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &key);
}

TEST(MemoLimit, TypingBeyondTheLimitIsRefusedWhole)
{
    TMemo memo(nullptr);
    memo.SetMaxLength(10);
    memo.SetText("abcd\r\nefgh"); // ten bytes, the line break counting two
    int changes = 0;
    memo.OnChange = [&](TObject *) { ++changes; };
    TypeAt(memo, 2, "X");
    EXPECT_EQ(memo.Text(), "abcd\r\nefgh"); // nothing lost at the far end
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(static_cast<QPlainTextEdit *>(memo.Widget())->textCursor().position(), 2);

    memo.SetText("abcd\r\nefg");
    changes = 0;
    TypeAt(memo, 0, "X");
    EXPECT_EQ(memo.Text(), "Xabcd\r\nefg");
    EXPECT_EQ(changes, 1);

    // Text from code is cut, never in the middle of a line break or a character.
    memo.SetText("abcdefghi\r\nj");
    EXPECT_EQ(memo.Text(), "abcdefghi");
    memo.SetText("abcdefghi\xC3\xA9");
    EXPECT_EQ(memo.Text(), "abcdefghi");
    // The limit counts the text as shown, bare line breaks as CR LF and bytes that are not
    // UTF-8 as replacement characters; text from code is cut to it, never refused.
    memo.SetText("abcde\nfghij");
    EXPECT_EQ(memo.Text(), "abcde\r\nfgh");
    memo.SetText("abcdefgh\xE9");
    EXPECT_EQ(memo.Text(), "abcdefgh");
    memo.SetText("abc\xE9");
    EXPECT_EQ(memo.Text(), "abc\xE9");
}

} // namespace
