#include "core/ui/TAboutBox.h"
#include "platform/ui/Commands.h"
#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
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
// One of the program's forms, shown as the program shows them; asForm false: a dialog of Qt's.
struct ShownDialog {
    QDialog dlg;
    explicit ShownDialog(bool asForm = true)
    {
        if (asForm)
            vnx::ui::prepareForm(&dlg);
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
        // A check box is not pressed; Enter moves on from there in every window.
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Return);
        EXPECT_FALSE(check->isChecked());
        EXPECT_TRUE(after->hasFocus()) << moveOn;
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

// The keys of every form, without a form asking for them.
TEST(KeyboardRules, EnterInAFieldNeverPressesAButtonThatHadTheFocus)
{
    ShownDialog s;
    auto* layout = new QVBoxLayout(&s.dlg);
    auto* edit = new QLineEdit(&s.dlg);
    auto* check = new QCheckBox(&s.dlg);
    auto* button = new QPushButton(QStringLiteral("weiter"), &s.dlg); // a command that does not end the window
    for (QWidget* w : std::initializer_list<QWidget*>{edit, check, button}) {
        layout->addWidget(w);
        w->show();
    }
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    button->setFocus(); // Qt would make it the default from here on
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(s.dlg.isVisible());
    EXPECT_TRUE(button->hasFocus()); // on, over the check box
    EXPECT_FALSE(button->isDefault());
}

// Enter's move stops before a command the window named as one that ends, prints, deletes or
// replaces, whatever its caption says; a caption alone names nothing.
TEST(KeyboardRules, EnterStopsBeforeANamedCommand)
{
    struct Case {
        const char* caption;
        bool named;
        bool stays;
    };
    for (const Case& c : {Case{"weiter", true, true}, Case{"Verein ersetzen", true, true}, Case{"beenden", false, false}}) {
        ShownDialog s;
        auto* layout = new QVBoxLayout(&s.dlg);
        auto* edit = new QLineEdit(&s.dlg);
        auto* button = new QPushButton(QString::fromUtf8(c.caption), &s.dlg);
        if (c.named)
            vnx::ui::nameCommand(button, vnx::ui::Command::Replaces);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, button}) {
            layout->addWidget(w);
            w->show();
        }
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(edit->hasFocus(), c.stays) << c.caption;
    }
}

TEST(KeyboardRules, TabLeavesGridsAndTextsAndCtrlTabACellByCellGrid)
{
    ShownDialog s;
    auto* layout = new QVBoxLayout(&s.dlg);
    auto* grid = new QTableWidget(3, 3, &s.dlg);
    auto* cells = new QTableWidget(3, 3, &s.dlg);
    cells->setProperty("tabInCells", true);
    auto* memo = new QPlainTextEdit(&s.dlg);
    auto* edit = new QLineEdit(&s.dlg);
    for (QWidget* w : std::initializer_list<QWidget*>{grid, cells, memo, edit}) {
        layout->addWidget(w);
        w->show();
    }
    grid->setCurrentCell(0, 0);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(cells->hasFocus());
    cells->setCurrentCell(0, 0);
    QTest::keyClick(cells, Qt::Key_Tab);
    EXPECT_TRUE(cells->hasFocus());
    EXPECT_EQ(cells->currentColumn(), 1);
    QTest::keyClick(cells, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(memo->hasFocus());
}

// A window and a page opened by a command open on their first field, its focus mark shown
// before the first Tab.
TEST(KeyboardRules, FocusOpensOnTheFirstFieldOfWindowAndPage)
{
    QDialog dlg;
    auto* layout = new QVBoxLayout(&dlg);
    auto* end = new QPushButton(QStringLiteral("beenden"), &dlg);
    auto* next = new QPushButton(QStringLiteral("weiter"), &dlg);
    auto* first = new QLineEdit(&dlg);
    auto* pages = new QStackedWidget(&dlg);
    auto* page0 = new QWidget;
    auto* page1 = new QWidget;
    auto* onPage = new QLineEdit(page1);
    new QVBoxLayout(page0);
    (new QVBoxLayout(page1))->addWidget(onPage);
    pages->addWidget(page0);
    pages->addWidget(page1);
    for (QWidget* w : std::initializer_list<QWidget*>{end, next, first, pages})
        layout->addWidget(w);
    end->setFocus();
    vnx::ui::prepareForm(&dlg);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_EQ(dlg.focusWidget(), first);
    EXPECT_TRUE(dlg.testAttribute(Qt::WA_KeyboardFocusChange));
    next->setFocus();
    pages->setCurrentIndex(1);
    EXPECT_EQ(dlg.focusWidget(), onPage);
}

// Qt moves the Tab stop of a group box's radio buttons to the buttons of its parent's group.
TEST(KeyboardRules, TabReachesEveryRadioGroup)
{
    ShownDialog s;
    auto* layout = new QVBoxLayout(&s.dlg);
    auto* outer = new QRadioButton(QStringLiteral("a"), &s.dlg);
    auto* outer2 = new QRadioButton(QStringLiteral("b"), &s.dlg);
    auto* box = new QGroupBox(&s.dlg);
    auto* inner = new QRadioButton(QStringLiteral("c"), box);
    auto* inner2 = new QRadioButton(QStringLiteral("d"), box);
    (new QVBoxLayout(box))->addWidget(inner);
    box->layout()->addWidget(inner2);
    for (QWidget* w : std::initializer_list<QWidget*>{outer, outer2, box})
        layout->addWidget(w);
    box->show();
    outer->show();
    outer2->show();
    inner2->setChecked(true);
    outer->setChecked(true);
    outer->setFocus();
    QTest::keyClick(outer, Qt::Key_Tab);
    EXPECT_TRUE(inner2->hasFocus());
}

// Escape ends no program form that shows no close command; Qt's own dialogs keep it, and their
// buttons stay as Qt made them.
TEST(KeyboardRules, EscapeEndsOnlyQtsOwnDialogs)
{
    vnx::ui::TAboutBox about;
    vnx::ui::prepareForm(&about);
    about.show();
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_TRUE(about.isVisible());
    ShownDialog plain(false);
    auto* button = new QPushButton(QStringLiteral("OK"), &plain.dlg);
    button->show();
    EXPECT_TRUE(button->autoDefault());
    QTest::keyClick(&plain.dlg, Qt::Key_Escape);
    EXPECT_FALSE(plain.dlg.isVisible());
}

// Escape closes a form that shows a close command as the frame's close does (the window may
// refuse, as there); a panel around the focus with a close of its own goes first, the window
// stays. A hidden or disabled close command does not count.
TEST(KeyboardRules, EscapeClosesAFormByItsCloseCommandAPanelFirst)
{
    vnx::ui::installEnterKeys();
    ShownDialog s;
    auto* layout = new QVBoxLayout(&s.dlg);
    auto* field = new QLineEdit(&s.dlg);
    auto* end = new QPushButton(QStringLiteral("beenden"), &s.dlg);
    vnx::ui::nameCommand(end, vnx::ui::Command::Ends);
    auto* panel = new QGroupBox(&s.dlg);
    auto* panelField = new QLineEdit(panel);
    auto* panelClose = new QPushButton(QStringLiteral("schließen"), panel);
    vnx::ui::nameCommand(panelClose, vnx::ui::Command::Ends);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(panelField);
    panelLayout->addWidget(panelClose);
    for (QWidget* w : std::initializer_list<QWidget*>{field, end, panel})
        layout->addWidget(w);
    int ended = 0;
    QObject::connect(end, &QPushButton::clicked, [&] { ++ended; });
    QObject::connect(panelClose, &QPushButton::clicked, panel, &QWidget::hide);
    field->show();
    end->show();
    panel->show();

    panelField->setFocus();
    QTest::keyClick(panelField, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible()) << "the panel's own close goes first";
    EXPECT_TRUE(s.dlg.isVisible());

    end->setEnabled(false);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(s.dlg.isVisible()) << "no close command shown: the form stays";

    end->setEnabled(true);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(s.dlg.isVisible()) << "closed as by the frame";
    EXPECT_EQ(ended, 0) << "the close command's own work (a store) is not run by Escape";
}
