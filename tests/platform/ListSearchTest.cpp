// Typing on a closed list of a form searches the whole name, spaces included; Space opens the
// list only when no search is going on; a pause starts a new search. Qt's own dialogs keep Qt's
// search.
#include "common/Controls.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ListSearch.h"
#include "platform/ui/MenuKeys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

using namespace vnx;

namespace {

const QStringList kClubs = {"", "FC Berg", "SG Ährenfeld", "SG Altdorf", "SG Altdorf 2", "SV Zell"};

// A window with a closed list before a field, shown and active, the list focused.
struct ListWindow {
    explicit ListWindow(bool form, int current = 0)
    {
        box = new QComboBox(&window);
        box->addItems(kClubs);
        box->setCurrentIndex(current);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(new QLineEdit(&window));
        if (form)
            ui::prepareForm(&window);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }
    ~ListWindow() { box->hidePopup(); }
    bool listOpen() const { return box->view()->isVisible(); }
    static void pause() { QTest::qWait(QApplication::keyboardInputInterval() + 100); }

    QDialog window;
    QComboBox* box = nullptr;
};

} // namespace

TEST(ListSearch, TypedNameChoosesTheFirstEntryThatStartsWithAllOfIt)
{
    struct Case {
        const char* typed; // "|" pauses longer than the search interval
        int current;
        const char* chosen;
        bool listOpen;
    };
    const Case cases[] = {
        {"SG Altdorf", 0, "SG Altdorf", false},
        {"SG Altdorf", 3, "SG Altdorf", false}, // not the "SG Altdorf 2" after it
        {"SG Altdorf", 4, "SG Altdorf", false},
        {"sg altdorf 2", 0, "SG Altdorf 2", false},
        {"SG Ä", 5, "SG Ährenfeld", false},
        {"SV Z", 0, "SV Zell", false},
        {"SX", 1, "FC Berg", false}, // no entry with all of it: nothing is chosen
        {"SG Ax<l", 0, "SG Altdorf", false}, // "<" is Backspace: it takes the "x" back
        {"SG<<", 1, "FC Berg", false}, // all taken back: the entry before the search
        {"S", 2, "SG Altdorf", false},    // one letter steps on from the current entry, as in Qt
        {"SSS", 0, "SG Altdorf 2", false},
        {"SG|SV", 0, "SV Zell", false}, // a pause starts anew
        {"SG| ", 0, "SG Ährenfeld", true}, // Space after a pause opens the list
        {" ", 3, "SG Altdorf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ListWindow w(true, c.current);
        const QStringList parts = QString::fromUtf8(c.typed).split(QLatin1Char('|'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0)
                ListWindow::pause();
            for (const QChar ch : parts[i]) {
                if (ch == QLatin1Char('<'))
                    QTest::keyClick(w.box, Qt::Key_Backspace);
                else
                    test::typeIntoList(w.box, QString(ch));
            }
        }
        EXPECT_EQ(w.box->currentText(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(w.listOpen(), c.listOpen);
    }
}

// The search is one choice, told as Qt's search tells it (the index change, then activated and
// textActivated) once, when it ends; a search that ends on the entry it began with tells nothing.
TEST(ListSearch, TheChoiceIsToldOnceWhenTheSearchEnds)
{
    const struct {
        const char* typed;
        QStringList told;
    } cases[] = {
        {"SG Alt", {"index 3", "activated 3", "SG Altdorf"}},
        {"SG Altx", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ListWindow w(true);
        QStringList told;
        QObject::connect(w.box, &QComboBox::currentIndexChanged, [&](int i) { told << QStringLiteral("index %1").arg(i); });
        QObject::connect(w.box, &QComboBox::activated, [&](int i) { told << QStringLiteral("activated %1").arg(i); });
        QObject::connect(w.box, &QComboBox::textActivated, [&](const QString& t) { told << t; });
        test::typeIntoList(w.box, QString::fromUtf8(c.typed));
        EXPECT_TRUE(told.isEmpty());
        ListWindow::pause();
        EXPECT_EQ(told, c.told);
    }
}

// Capitals are typed with Shift: the Shift key pressed on the way is no key that ends the search.
TEST(ListSearch, ShiftForACapitalKeepsTheSearchGoing)
{
    ListWindow w(true);
    for (const QChar ch : QStringLiteral("SG Alt")) {
        if (ch.isUpper())
            QTest::keyPress(w.box, Qt::Key_Shift);
        QTest::keyClicks(w.box, QString(ch), ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        if (ch.isUpper())
            QTest::keyRelease(w.box, Qt::Key_Shift, Qt::ShiftModifier);
    }
    EXPECT_TRUE(ui::listSearchGoing(w.box));
    QTest::keyClick(w.box, Qt::Key_Tab);
    EXPECT_EQ(w.box->currentText(), "SG Altdorf");
}

// A list of numbers: digits that no entry is whole choose nothing, however many are typed; a
// number that is an entry is chosen.
TEST(ListSearch, DigitsThatAreNoEntryChooseNothing)
{
    const struct {
        QString typed;
        const char* chosen;
    } cases[] = {
        {QStringLiteral("1234567890").repeated(4), "3"},
        {QStringLiteral("40"), "3"},
        {QStringLiteral("12"), "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ListWindow w(true);
        w.box->clear();
        for (int i = 0; i <= 20; ++i)
            w.box->addItem(QString::number(i));
        w.box->setCurrentIndex(3);
        QStringList told;
        QObject::connect(w.box, &QComboBox::currentIndexChanged, [&](int i) { told << QString::number(i); });
        test::typeIntoList(w.box, c.typed);
        QTest::keyClick(w.box, Qt::Key_Tab);
        EXPECT_EQ(w.box->currentText(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(told.size(), w.box->currentIndex() == 3 ? 0 : 1);
    }
}

// A window's own key filter on a list runs before the search: a list that refuses keys keeps
// refusing them.
TEST(ListSearch, TheWindowsFilterRunsFirst)
{
    struct Refuse : QObject {
        bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::KeyPress; }
    } refuse;
    ListWindow w(true, 1);
    w.box->installEventFilter(&refuse);
    test::typeIntoList(w.box, QStringLiteral("SG"));
    QTest::keyClick(w.box, Qt::Key_Tab);
    EXPECT_EQ(w.box->currentText(), "FC Berg");
}

// Alt+Down and F4 open the list also while a search goes on; a disabled entry is passed over.
TEST(ListSearch, QtsKeysOpenTheListAndDisabledEntriesArePassedOver)
{
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Down, Qt::AltModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
        ListWindow w(true);
        test::typeIntoList(w.box, QStringLiteral("SG"));
        QTest::keyClick(w.box, key, modifiers);
        EXPECT_TRUE(w.listOpen()) << key;
    }
    ListWindow w(true);
    qobject_cast<QStandardItemModel*>(w.box->model())->item(3)->setEnabled(false);
    test::typeIntoList(w.box, QStringLiteral("SG Altdorf"));
    EXPECT_EQ(w.box->currentText(), "SG Altdorf 2");
}

// A window that is no form of the program (Qt's own dialogs) keeps Qt's search: Space opens
// the list.
TEST(ListSearch, QtsOwnDialogsKeepQtsSearch)
{
    ListWindow w(false);
    test::typeIntoList(w.box, QStringLiteral("SG"));
    EXPECT_EQ(w.box->currentText(), "SG Ährenfeld");
    QTest::keyClick(w.box, Qt::Key_Space);
    EXPECT_TRUE(w.listOpen());
}

// A window that stores a choice at once hears a typed name once, when the search is over (a
// pause, the list left, an arrow key, which then moves on as in Qt); a choice by the arrow keys
// or by the window itself at once, and the window's own choice drops a typed one still waiting.
TEST(ListSearch, WholeChoiceComesOnceTheSearchIsOver)
{
    struct Case {
        const char* name;
        std::function<void(ListWindow&)> after; // what follows typing "SG Alt"
        QStringList acted;
    };
    const Case cases[] = {
        {"pause", [](ListWindow&) { ListWindow::pause(); }, {"SG Altdorf"}},
        {"Tab", [](ListWindow& w) { QTest::keyClick(w.box, Qt::Key_Tab); }, {"SG Altdorf"}},
        {"arrow",
         [](ListWindow& w) {
             QTest::keyClick(w.box, Qt::Key_Down);
             ListWindow::pause();
         },
         {"SG Altdorf", "SG Altdorf 2"}},
        {"window",
         [](ListWindow& w) {
             w.box->setCurrentIndex(1);
             ListWindow::pause();
         },
         {"FC Berg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListWindow w(true);
        QStringList acted;
        ui::onWholeChoice(w.box, [&] { acted << w.box->currentText(); });
        test::typeIntoList(w.box, QStringLiteral("SG Alt"));
        EXPECT_TRUE(ui::listSearchGoing(w.box));
        EXPECT_TRUE(acted.isEmpty());
        c.after(w);
        EXPECT_EQ(acted, c.acted);
    }
}

// A command acts on the entry the list shows: a name typed and, at once, a shortcut of the
// window (also one the window's fields leave to it), a button's Alt letter, Alt alone, a click on
// a button that takes no focus, the window's close: the choice was told before the command ran.
TEST(ListSearch, ACommandAtOnceReadsTheTypedChoice)
{
    struct Case {
        const char* name;
        std::function<void(ListWindow&, const std::function<void()>& command)> run;
    };
    const Case cases[] = {
        {"Ctrl+S",
         [](ListWindow& w, const std::function<void()>& command) {
             auto* save = new QAction(&w.window);
             save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
             w.window.addAction(save);
             QObject::connect(save, &QAction::triggered, command);
             QTest::keyClick(w.box, Qt::Key_S, Qt::ControlModifier);
         }},
        {"menu key the fields leave to the window",
         [](ListWindow& w, const std::function<void()>& command) {
             auto* next = new QAction(&w.window);
             next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
             w.window.addAction(next);
             QObject::connect(next, &QAction::triggered, command);
             ui::LetMenuKeysWin(&w.window);
             QTest::keyClick(w.box, Qt::Key_N, Qt::ControlModifier);
         }},
        {"Alt letter of a button",
         [](ListWindow& w, const std::function<void()>& command) {
             auto* store = new QPushButton(QStringLiteral("&Speichern"), &w.window);
             w.window.layout()->addWidget(store);
             store->show();
             QObject::connect(store, &QPushButton::clicked, command);
             QTest::keyClick(w.box, Qt::Key_S, Qt::AltModifier);
             QTest::qWait(300); // a button's Alt letter clicks it as the mouse would, a moment later
         }},
        {"Alt alone",
         [](ListWindow& w, const std::function<void()>& command) {
             QTest::keyClick(w.box, Qt::Key_Alt, Qt::AltModifier);
             command();
         }},
        {"click on a button without focus",
         [](ListWindow& w, const std::function<void()>& command) {
             auto* store = new QToolButton(&w.window);
             store->setFocusPolicy(Qt::NoFocus);
             w.window.layout()->addWidget(store);
             store->show();
             QObject::connect(store, &QToolButton::clicked, command);
             QTest::mouseClick(store, Qt::LeftButton);
         }},
        {"close",
         [](ListWindow& w, const std::function<void()>& command) {
             struct AtClose : QObject {
                 std::function<void()> command;
                 bool eventFilter(QObject*, QEvent* e) override
                 {
                     if (e->type() == QEvent::Close)
                         command();
                     return false;
                 }
             } atClose;
             atClose.command = command;
             w.window.installEventFilter(&atClose);
             w.window.close();
             w.window.removeEventFilter(&atClose);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListWindow w(true);
        QString stored; // what the window took from the list, as a data binding does
        QObject::connect(w.box, &QComboBox::activated, [&] { stored = w.box->currentText(); });
        QStringList ran;
        test::typeIntoList(w.box, QStringLiteral("SG Alt"));
        c.run(w, [&] { ran << QStringLiteral("shows %1, stored %2").arg(w.box->currentText(), stored); });
        EXPECT_EQ(ran, QStringList{QStringLiteral("shows SG Altdorf, stored SG Altdorf")});
        EXPECT_FALSE(ui::listSearchGoing(w.box));
    }
}

// Alt with a letter types nothing into a field, picks nothing in a list, and goes on to the
// window; Alt with a letter of a command runs that command.
TEST(ListSearch, AltWithALetterTypesNothing)
{
    struct Window : QDialog {
        QStringList keys;
        void keyPressEvent(QKeyEvent* e) override
        {
            if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
                keys << QKeySequence(e->keyCombination()).toString();
        }
    } window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new QLineEdit(QStringLiteral("Lena"), &window);
    auto* box = new QComboBox(&window);
    box->addItems(kClubs);
    auto* text = new QPlainTextEdit(QStringLiteral("Notiz"), &window);
    auto* store = new QPushButton(QStringLiteral("&Speichern"), &window);
    int stored = 0;
    QObject::connect(store, &QPushButton::clicked, [&] { ++stored; });
    for (QWidget* w : std::initializer_list<QWidget*>{line, box, text, store})
        layout->addWidget(w);
    ui::prepareForm(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QWidget* field : std::initializer_list<QWidget*>{line, box, text}) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_D, Qt::AltModifier);
        QTest::keyClick(field, Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(line->text(), "Lena");
    EXPECT_EQ(box->currentText(), "");
    EXPECT_EQ(text->toPlainText(), "Notiz");
    EXPECT_EQ(window.keys.size(), 6) << window.keys.join(QLatin1Char(' ')).toStdString();
    line->setFocus(Qt::TabFocusReason);
    QTest::keyClick(line, Qt::Key_S, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(line->text(), "Lena");
    // Without Alt the field types as ever.
    QTest::keyClicks(line, QStringLiteral("x"));
    EXPECT_EQ(line->text(), "x");
}
