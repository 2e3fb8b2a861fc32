#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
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
