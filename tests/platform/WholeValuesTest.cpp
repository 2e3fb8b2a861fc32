// A text the program sets shows from its first character; the field the user types in keeps its
// cursor, also where its window writes the typing anew.
#include "common/Controls.h"
#include "platform/ui/WholeValues.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("Sportfreunde Düsseltal-Ölbronn von 1908 e.V.");

TEST(WholeValues, ProgramTextsShowFromTheStartTypingKeepsItsPlace)
{
    QDialog w;
    auto* typed = new QLineEdit(&w);
    auto* other = new QLineEdit(&w);
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(typed);
    layout->addWidget(other);
    typed->setFixedWidth(80);
    other->setFixedWidth(80);
    // A window that writes a typed double quote anew by hand, not through rewriteTyped.
    QObject::connect(typed, &QLineEdit::textEdited, typed, [typed](const QString& t) {
        if (t.contains(QLatin1Char('"'))) {
            const int pos = typed->cursorPosition();
            typed->setText(QString(t).replace(QLatin1Char('"'), QLatin1Char('\'')));
            typed->setCursorPosition(pos);
        }
    });
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    typed->setFocus();

    // Set by the program: from the start, in the field with the focus too.
    for (QLineEdit* e : {other, typed}) {
        e->setText(kLong);
        e->repaint();
        EXPECT_EQ(e->cursorPosition(), 0) << e->hasFocus();
    }

    typed->clear();
    vnx::test::typePainted(typed, "SV \"Blau");
    EXPECT_EQ(typed->text(), "SV 'Blau");
    EXPECT_EQ(typed->cursorPosition(), 8);

    // The window's rule.
    other->setProperty(vnx::ui::kOwnCursor, true);
    other->setText(kLong);
    other->repaint();
    EXPECT_EQ(other->cursorPosition(), kLong.size());
}

} // namespace
