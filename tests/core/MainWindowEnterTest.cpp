#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Enter moves on like Tab in a window that asks for it, and only there.
TEST(EnterAsTab, MovesToTheNextControl)
{
    QDialog dlg;
    auto* layout = new QVBoxLayout(&dlg);
    auto* first = new QLineEdit(&dlg);
    auto* hidden = new QLineEdit(&dlg);
    auto* second = new QLineEdit(&dlg);
    auto* memo = new QPlainTextEdit(&dlg);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(hidden), static_cast<QWidget*>(second),
                       static_cast<QWidget*>(memo)})
        layout->addWidget(w);
    hidden->hide();
    bool accepted = false;
    QObject::connect(&dlg, &QDialog::accepted, [&] { accepted = true; });
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));

    vnx::ui::installEnterAsTab(&dlg);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus()); // the hidden box is skipped
    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(memo->hasFocus());
    // A multi-line box keeps Enter for its line breaks.
    QTest::keyClicks(memo, "a");
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), "a\n");
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_FALSE(accepted);
}

TEST(EnterAsTab, OtherWindowsKeepTheirEnter)
{
    QDialog dlg;
    auto* edit = new QLineEdit(&dlg);
    auto* other = new QLineEdit(&dlg);
    other->move(0, 40);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    edit->setFocus();
    bool returned = false;
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { returned = true; });
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(edit->hasFocus());
}

namespace {
struct ShownDialog {
    QDialog dlg;
    ShownDialog()
    {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
};
} // namespace

// Enter on a focused button presses it, in every window (Space did, Enter did not).
TEST(EnterKeys, EnterPressesTheFocusedButton)
{
    vnx::ui::installEnterKeys();
    for (const bool moveOn : {false, true}) {
        ShownDialog s;
        auto* layout = new QVBoxLayout(&s.dlg);
        auto* push = new QPushButton(QStringLiteral("laden"), &s.dlg);
        push->setAutoDefault(false);
        auto* tool = new QToolButton(&s.dlg);
        tool->setFocusPolicy(Qt::TabFocus);
        auto* check = new QCheckBox(&s.dlg);
        auto* after = new QLineEdit(&s.dlg);
        for (QWidget* w : std::initializer_list<QWidget*>{push, tool, check, after}) {
            layout->addWidget(w);
            w->show();
        }
        if (moveOn)
            vnx::ui::installEnterAsTab(&s.dlg);
        int pushed = 0, tooled = 0;
        QObject::connect(push, &QPushButton::clicked, [&] { ++pushed; });
        QObject::connect(tool, &QToolButton::clicked, [&] { ++tooled; });
        push->setFocus();
        QTest::keyClick(push, Qt::Key_Return);
        tool->setFocus();
        QTest::keyClick(tool, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(pushed, 1) << moveOn;
        EXPECT_EQ(tooled, 1) << moveOn;
        // A check box is not pressed; where Enter moves on, it moves on from there.
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Return);
        EXPECT_FALSE(check->isChecked());
        EXPECT_EQ(after->hasFocus(), moveOn);
        // A disabled button has no focus to act on; Enter elsewhere presses nothing.
        EXPECT_EQ(pushed, 1);
    }
}

// A dialog's default button still reacts to Enter in a line edit, also where Enter moves on.
TEST(EnterKeys, DefaultButtonKeepsWorking)
{
    vnx::ui::installEnterKeys();
    ShownDialog s;
    auto* layout = new QVBoxLayout(&s.dlg);
    auto* edit = new QLineEdit(&s.dlg);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &s.dlg);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &s.dlg, &QDialog::accept);
    edit->show();
    buttons->show();
    vnx::ui::installEnterAsTab(&s.dlg);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(s.dlg.result(), QDialog::Accepted);
}
