// Typing on a closed list of a form searches the whole name, spaces included; Space opens the
// list only when no search is going on; a pause starts a new search. Qt's own dialogs keep Qt's
// search.
#include "common/Controls.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ListSearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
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
