// In the program's forms a text the program sets shows from its first character, the field the
// user types in keeps its cursor, also where its window writes the typing anew, and a caption's
// accents have room; Qt's own dialogs and boxes keep what Qt shows.
#include "common/Controls.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/WholeValues.h"

#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
    vnx::ui::prepareForm(&w);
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

// A caption with an "Ü" in a label, and a long text set into a field, in a window of the
// program's forms and in Qt's own input dialog and message box.
TEST(WholeValues, QtsOwnDialogsKeepWhatQtShows)
{
    const QString caption = QStringLiteral("Überprüfen Sie die Daten.");
    QDialog form;
    auto* label = new QLabel(caption, &form);
    auto* field = new QLineEdit(&form);
    auto* combo = new QComboBox(&form);
    combo->addItem(kLong);
    combo->setFixedWidth(60);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(combo);
    field->setFixedWidth(80);
    label->ensurePolished(); // as a constructor that sizes its window does
    vnx::ui::prepareForm(&form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    field->setText(kLong);
    field->repaint();
    EXPECT_EQ(field->cursorPosition(), 0);
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_GT(combo->view()->minimumWidth(), combo->width());
    combo->hidePopup();
    // The room the accents take above the line; none where the font's ascent holds them.
    const QFontMetrics fm(label->font());
    const int room = std::max(0, -fm.tightBoundingRect(QStringLiteral("ÄÖÜÂÉÈ")).top() - fm.ascent());
    ASSERT_GT(room, 0) << "a font whose ascent holds the dots shows nothing here";
    EXPECT_EQ(label->contentsMargins().top(), room);

    QInputDialog input;
    input.setLabelText(caption);
    input.setTextValue(QStringLiteral("kurz"));
    input.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&input));
    auto* inputField = input.findChild<QLineEdit*>();
    ASSERT_TRUE(inputField);
    inputField->setText(kLong);
    inputField->repaint();
    EXPECT_EQ(inputField->cursorPosition(), kLong.size()); // where Qt leaves it
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Ungültig"), caption);
    box.show();
    int captions = 0;
    for (QWidget* dialog : {static_cast<QWidget*>(&input), static_cast<QWidget*>(&box)})
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->text() == caption) {
                ++captions;
                EXPECT_EQ(l->contentsMargins().top(), 0) << dialog->metaObject()->className();
            }
    EXPECT_EQ(captions, 2);
}

} // namespace
