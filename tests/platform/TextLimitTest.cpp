// A multi-line text with a most length refuses what goes beyond it where it went in; the rest of
// the text and the cursor stay where the user has them.
#include "platform/ui/TextLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TextLimit, TypedOrPastedBeyondTheMostIsRefusedWhereItWentIn)
{
    QPlainTextEdit e;
    vnx::ui::limitText(&e, 10);
    e.show();
    e.setFocus();
    QTest::keyClicks(&e, "abcdefghij");
    EXPECT_EQ(e.toPlainText(), "abcdefghij");

    // A key in the middle of the full text: refused, the text's end stays, and so does the cursor.
    QTextCursor c = e.textCursor();
    c.setPosition(3);
    e.setTextCursor(c);
    QTest::keyClick(&e, Qt::Key_X);
    EXPECT_EQ(e.toPlainText(), "abcdefghij");
    EXPECT_EQ(e.textCursor().position(), 3);

    // Room for two: a paste of five keeps its first two, the cursor after them.
    QTest::keyClick(&e, Qt::Key_Backspace);
    QTest::keyClick(&e, Qt::Key_Backspace);
    QApplication::clipboard()->setText("12345");
    e.paste();
    EXPECT_EQ(e.toPlainText(), "a12defghij");
    EXPECT_EQ(e.textCursor().position(), 3);

    // Line breaks count as characters, as the stored text holds them.
    e.clear();
    QTest::keyClicks(&e, "abcd");
    QTest::keyClick(&e, Qt::Key_Return);
    QTest::keyClicks(&e, "efghijk");
    EXPECT_EQ(e.toPlainText(), "abcd\nefghi");
}

} // namespace
