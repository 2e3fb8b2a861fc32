/*
 * Drives the results entry window through its real controls and checks both what it shows and what
 * reaches the database. Each test seeds a division, opens the window with open(), then types,
 * clicks or picks a day by the helpers and reads the tables back with stored(). The helpers find
 * controls by object name, so they need an open window. Questions and messages are met by a
 * scripted box(), whose answer must be set before the action that asks.
 */
#include "common/ProgramFolder.h"
#include "common/TableSnapshot.h"
#include "core/PlanLoad.h"
#include "core/ui/WindowOpeners.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/MoneyField.h"
#include "results/PlanSeed.h"
#include "results/ResultCodes.h"
#include "results/WindowTestKit.h"
#include "results/ui/TStartErgTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace vnx;
using namespace vnx::test;
using vnx::ui::TStartErgTab;

class ResultsWindow : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        // The window goes before the base class tears down its environment; left to the member's
        // destructor it would outlive that.
        m_window.reset();
        ProgramFolderTest::TearDown();
    }

    // A division of clubs clubs; day d gets matchesPerDay[d - 1] matches, each without a result,
    // and a match-day row dated 1 September + 7 (d - 1) days.
    int seedDivision(int clubs, const std::vector<int>& matchesPerDay)
    {
        // Matches are numbered on through the days: with {2, 2, 2} day 3 starts at match 5. Tests
        // count on this when they read a match by its number.
        const int plan = seedPlan(true, false);
        db::exec(divisionDb(), "UPDATE PlanID SET Spielzeit = '2026/2027', Vereine = ?, Spieltage = ? WHERE IDNr = ?",
                 {clubs, int(matchesPerDay.size()), plan});
        seedClubs(plan, clubs);
        for (int d = 1; d <= int(matchesPerDay.size()); ++d) {
            // Match m pairs slots 2m + 1 and 2m + 2, so three matches give 1-2, 3-4 and 5-6. A day
            // of k matches therefore needs at least 2k clubs, and the pairings repeat on each day.
            for (int m = 0; m < matchesPerDay[d - 1]; ++m)
                seedMatch(plan, d, 2 * m + 1, 2 * m + 2, ResultCopies::forState(ResultState::NoResult, 0));
            // The club without a match is "Verein 99", a name outside the seeded slots, so a label
            // showing it can only have it from this row.
            db::exec(divisionDb(),
                     "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum, spielfrei, Bezeichnung) VALUES (?, ?, 'S', ?, 'Verein 99', ?)",
                     {plan, d, QDate(2026, 9, 1).addDays(7 * (d - 1)).toString("yyyy-MM-dd"), QString("%1. Spieltag").arg(d)});
        }
        // Seeding a second division leaves that one loaded; a test that wants the first again has
        // to call LoadPlan itself.
        EXPECT_TRUE(LoadPlan(plan));
        return plan;
    }

    TStartErgTab& open(QWidget* opener = nullptr)
    {
        // The new window is built before the assignment destroys an old one, so tests that open
        // again reset m_window first.
        m_window = std::make_unique<TStartErgTab>(opener);
        m_window->show();
        m_window->activateWindow();
        // Without an active window QApplication::focusWidget() gives null, and the tests that send
        // keys to the focus would have no target.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }

    template <typename T = QWidget>
    T* control(const QString& name)
    {
        return child<T>(m_window.get(), name);
    }
    // Row fields are named by base and row, counted from 1: edit("edToreHeim", 2) finds
    // "edToreHeim_2".
    QLineEdit* edit(const char* base, int row) { return control<QLineEdit>(QString("%1_%2").arg(base).arg(row)); }
    QString text(const char* base, int row) { return edit(base, row)->text(); }
    void type(const char* base, int row, const char* keys)
    {
        // Real key events pass through the field's own key handling, which setText would go round.
        QLineEdit* e = edit(base, row);
        e->setFocus();
        e->selectAll(); // as reaching the field by Tab or Enter does
        QTest::keyClicks(e, keys);
    }
    // The signal is emitted by hand because setCurrentIndex does not send activated, which stands
    // for a choice by the user. The index counts from 0, so day 3 is sent as 2.
    void pickDay(int day) { Q_EMIT control<QComboBox>("SpTagCombo")->activated(day - 1); }

    QVariant stored(int plan, int spielNr, const char* field)
    {
        // A column name cannot be bound as a parameter, so it is put into the SQL text; plan and
        // match number are bound. The value comes from the table and not from the window, so it
        // shows what was really saved.
        return db::scalar(divisionDb(), QString("SELECT \"%1\" FROM Spielplan WHERE PlanID = ? AND SpielNr = ?").arg(field), {plan, spielNr});
    }

    std::unique_ptr<TStartErgTab> m_window;
};

// Opens the window twice: first with no result at all, where day 1 is expected, then with results
// on day 7 only.
TEST_F(ResultsWindow, OpensOnTheLastDayWithAResult)
{
    const int plan = seedDivision(4, {2, 2, 2, 2, 2, 2, 2, 2});
    {
        TStartErgTab& w = open();
        EXPECT_EQ(w.state().CurrentDay, 1);
        EXPECT_EQ(control<QComboBox>("SpTagCombo")->count(), 8);
        EXPECT_EQ(control<QLabel>("SpTagLabel")->text(), "1. Spieltag, 01.09.2026");
        EXPECT_EQ(control<QLabel>("StaffelLabel")->text(), "Kreisliga  -  2026/2027");
        EXPECT_EQ(control<QLabel>("lblSpielfrei")->text(), "Verein 99");
        EXPECT_EQ(control<QLineEdit>("edDatum")->text(), "01.09.2026");
        EXPECT_TRUE(control<QWidget>("Label2")->isHidden());
        m_window.reset();
    }
    // Two matches a day put numbers 13 and 14 on day 7 (6 * 2 + 1 and + 2), where they fill rows 1
    // and 2.
    StoreResult(plan, 13, ResultCopies::forState(ResultState::Score, 3, 2, 0)); // day 7
    // The second row holds a valuation instead of a played score. Its goal field has to show
    // "Wert.", turn yellow and refuse input, while row 1 stays open for typing.
    StoreResult(plan, 14, ResultCopies::valued(3, 0, 3, 0, 0, 3, 0, 0));
    ui::windowOpeners().TBerichtStart = {}; // without the report window its button stays off
    TStartErgTab& w = open();
    EXPECT_EQ(w.state().CurrentDay, 7);
    // First and last are the same because no other day has a result.
    EXPECT_EQ(Global().FirstResultMatchday, 7);
    EXPECT_EQ(Global().LastResultMatchday, 7);
    EXPECT_EQ(control<QComboBox>("SpTagCombo")->currentText(), "7");
    EXPECT_EQ(text("edToreHeim", 1), "2");
    EXPECT_EQ(text("edToreAusw", 1), "0");
    // The row's label carries the match number in its "tag" property, which ties row 1 to match
    // 13.
    EXPECT_EQ(control<QLabel>("pnlSpielNr_1")->property("tag").toInt(), 13);
    EXPECT_EQ(control<QLabel>("pnlHeim_1")->text(), "Verein 1");
    EXPECT_EQ(text("edToreHeim", 2), "Wert.");
    EXPECT_FALSE(edit("edToreHeim", 2)->isEnabled());
    EXPECT_EQ(edit("edToreHeim", 2)->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_TRUE(edit("edToreHeim", 1)->isEnabled());
    // Buttons of windows that are not part of the program yet.
    for (const char* b : {"btnBericht"})
        EXPECT_FALSE(control<QWidget>(b)->isEnabled()) << b;
    for (const char* b : {"btnSpeichern", "btnDrucken", "btnEntwick", "btnTabelleBerechnen", "btnAlleTabellenBerechnen", "btnTabelleAnzeigen", "btnEnde"})
        EXPECT_TRUE(control<QWidget>(b)->isEnabled()) << b;
}

// A day's results typed with the keys alone land in their rows: Enter goes from the away goals
// on to the next row's home goals, Space ticks "geprüft" reached by Tab, Ctrl+S stores; the
// menus' mnemonics are unique.
TEST_F(ResultsWindow, ResultsTypedByKeysLandInTheirRows)
{
    const int plan = seedDivision(6, {3, 3});
    TStartErgTab& w = open();
    pickDay(1);
    // The key goes to whatever has the focus at that moment, so a wrong step in the focus order
    // puts the next goals into the wrong field and shows up in the stored day.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(QApplication::focusWidget(), k, m); };
    edit("edToreHeim", 1)->setFocus();
    // Six goals, each followed by Enter, fill three rows in pairs: 2:1, 0:0 and 3:4.
    for (const char* goals : {"2", "1", "0", "0", "3", "4"}) {
        QTest::keyClicks(QApplication::focusWidget(), goals);
        key(Qt::Key_Return);
    }
    // Enter passes over the check box, so the focus is set back to row 2 and Tab is used to reach
    // it.
    edit("edToreAusw", 2)->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control("chkGeprueft_2"));
    key(Qt::Key_Space);
    key(Qt::Key_S, Qt::ControlModifier);
    // The whole day becomes one string in display order, with "+" after a ticked match. A NULL
    // goal would make its row NULL, and group_concat leaves such a row out, so a match that was
    // not stored also changes the text.
    const QVariant day = db::scalar(divisionDb(), "SELECT group_concat(r, ' ') FROM (SELECT ToreV1 || ':' || ToreV2 || (CASE WHEN Geprueft THEN '+' ELSE '' END) AS r "
                                                  "FROM Spielplan WHERE PlanID = ? AND Spieltag = 1 ORDER BY SpielNrAnzeige)", {plan});
    EXPECT_EQ(day.toString(), "2:1 0:0+ 3:4");

    for (QMenu* menu : w.findChildren<QMenu*>()) {
        // A fresh list for each menu: the same letter may occur in two menus, but not twice in
        // one.
        QList<QChar> keys;
        for (QAction* a : menu->actions()) {
            const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
            // An entry without "&", or with nothing after it, has no mnemonic to compare.
            if (amp < 0 || amp + 1 >= a->text().size())
                continue;
            // Mnemonics ignore case, so "&S" and "&s" would clash.
            const QChar c = a->text().at(amp + 1).toLower();
            EXPECT_FALSE(keys.contains(c)) << qPrintable(menu->title()) << ": " << qPrintable(a->text());
            keys << c;
        }
    }
}

// The day list is reached by Tab, the column boxes after it; Down there shows the next day with
// the focus in its first row.
TEST_F(ResultsWindow, AnotherDayByKeys)
{
    seedDivision(4, {2, 2});
    TStartErgTab& w = open();
    auto* days = control<QComboBox>("SpTagCombo");
    edit("edToreHeim", 1)->setFocus();
    // The limit of 60 presses ends the search if Tab never gets to the day list; the assertion
    // after it then fails instead of the loop running on.
    for (int press = 0; press < 60 && QApplication::focusWidget() != days; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), days);
    for (const char* box : {"HzCheck", "ZusatzCheck", "ZuschauerCheck", "SchiriCheck"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control(box)) << box;
    }
    ASSERT_TRUE(edit("edHzHeim", 1)->isHidden());
    // Three steps back from SchiriCheck lead over ZuschauerCheck and ZusatzCheck to HzCheck, where
    // Space shows the half-time fields.
    for (int back = 0; back < 3; ++back)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(edit("edHzHeim", 1)->isHidden());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), days);
    QTest::keyClick(days, Qt::Key_Down);
    EXPECT_EQ(w.state().CurrentDay, 2);
    EXPECT_EQ(QApplication::focusWidget(), edit("edToreHeim", 1));
}

// Checks scrolling, the Enter order and the change from a day of 14 matches to one of 10, where
// the rows already built are kept.
TEST_F(ResultsWindow, LongDayScrollsAndShortDayDisablesSurplusRows)
{
    // 14 matches take all 28 slots; this is more than the window shows at once, the 10 of day 2
    // are not.
    seedDivision(28, {14, 10});
    TStartErgTab& w = open();
    ASSERT_EQ(w.rowCount(), 14);
    EXPECT_FALSE(control<QWidget>("btnUp")->isHidden());
    EXPECT_FALSE(control<QWidget>("btnDown")->isHidden());
    EXPECT_TRUE(edit("edToreHeim", 14)->isEnabled());
    // One click more than there are positions: 14 - 12 = 2 is the last one, so the third click
    // must change nothing.
    for (int i = 0; i < 3; ++i)
        control<QToolButton>("btnDown")->click();
    EXPECT_EQ(w.scrollPosition(), 2); // 14 rows, 12 in view
    control<QToolButton>("btnUp")->click();
    EXPECT_EQ(w.scrollPosition(), 1);
    // At position 1 rows 2 to 13 are in view, so row 3 is visible already; the focus is still
    // expected to scroll to 0. Likewise row 13 leads to 2, although 1 would be enough to show it.
    edit("edToreHeim", 3)->setFocus();
    EXPECT_EQ(w.scrollPosition(), 0);
    edit("edToreHeim", 13)->setFocus();
    EXPECT_EQ(w.scrollPosition(), 2);

    // Enter walks the visible fields row by row.
    edit("edToreHeim", 1)->setFocus();
    QTest::keyClick(edit("edToreHeim", 1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("edToreAusw", 1));
    QTest::keyClick(edit("edToreAusw", 1), Qt::Key_Return); // over the geprueft box
    EXPECT_EQ(QApplication::focusWidget(), edit("edToreHeim", 2));

    control<QToolButton>("btnSpTagVor")->click();
    EXPECT_EQ(w.state().CurrentDay, 2);
    EXPECT_TRUE(control<QWidget>("btnUp")->isHidden());
    EXPECT_TRUE(edit("edToreHeim", 10)->isEnabled());
    // Day 2 fills 10 rows. Rows 11 to 14 still exist, so they have to be disabled and coloured, or
    // goals could be typed for matches that are not there.
    for (int r = 11; r <= 14; ++r) {
        EXPECT_FALSE(edit("edToreHeim", r)->isEnabled()) << r;
        EXPECT_EQ(edit("edToreHeim", r)->palette().color(QPalette::Base), db::colorFromNumber(0xFFBBBB));
    }
    EXPECT_EQ(QApplication::focusWidget(), edit("edToreHeim", 1));
    control<QToolButton>("btnSpTagVor")->click(); // at the last day: nothing
    EXPECT_EQ(w.state().CurrentDay, 2);
}

// Types into one goal field of a row that starts at 3:1 with half-time 1:0 and checks what the
// keys do to the whole row.
TEST_F(ResultsWindow, KeysOfTheGoalFields)
{
    seedDivision(4, {2});
    struct KeyCase {
        const char* field;
        const char* keys;
        const char* home;
        const char* away;
        const char* note;
    };
    // A letter can change the other field too: "a" typed into the away goals puts "ausg." into the
    // home field and empties the away field. "x" stays in its own field, keeps the other goal and
    // adds the note "Wertung". The "q" of "12q" is dropped, and "1234" stops at three digits.
    const KeyCase cases[] = {
        {"edToreHeim", "2", "2", "1", ""},          {"edToreHeim", "12q", "12", "1", ""},   {"edToreAusw", "a", "ausg.", "", ""},
        {"edToreAusw", "V", "verl.", "", ""},       {"edToreHeim", "b", "Abbr.", "", ""},   {"edToreAusw", "x", "3", "X", "Wertung"},
        {"edToreHeim", "X", "X", "1", "Wertung"},   {"edToreHeim", "1234", "123", "1", ""},
    };
    open();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.keys);
        // Shows the day anew before each case. The lines below set goals and half-time but not the
        // note, so a "Wertung" from the case before would otherwise remain.
        m_window->SpieltagAnzeigen();
        edit("edToreHeim", 1)->setText("3");
        edit("edToreAusw", 1)->setText("1");
        edit("edHzHeim", 1)->setText("1");
        edit("edHzAusw", 1)->setText("0");
        QLineEdit* field = edit(c.field, 1);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, c.keys);
        EXPECT_EQ(text("edToreHeim", 1), c.home);
        EXPECT_EQ(text("edToreAusw", 1), c.away);
        EXPECT_EQ(text("edZusatz", 1), c.note);
        EXPECT_FALSE(control<QWidget>("Label2")->isHidden());
        EXPECT_FALSE(control<QWidget>("Label3")->isHidden());
        // Only a case made of a single result letter empties the half-time fields. After digits,
        // "12q" included, they keep 1 and 0, which read "10" when joined.
        const bool letter = QString(c.keys).contains(QRegularExpression("^[avbxAVBX]$"));
        EXPECT_EQ(text("edHzHeim", 1) + text("edHzAusw", 1), letter ? "" : "10");
    }
}

// Inserts text in one piece, which does not pass through the key handling, and expects each field
// to take it whole or not at all.
TEST_F(ResultsWindow, PastedTextCannotHoldWhatTheSaveCouldNotRead)
{
    seedDivision(4, {2});
    open();
    struct Paste {
        const char* field;
        const char* text;
        bool taken;
    };
    // Goals take up to three digits and attendance up to six, without a separator. Even "ausg." is
    // refused as pasted text, although the key "a" makes the window show it.
    const Paste cases[] = {{"edToreHeim", "12", true},  {"edToreHeim", "2:1", false},   {"edToreHeim", "1000", false},
                           {"edToreAusw", "ausg.", false}, {"edHzHeim", "X", false},   {"edZuschauer", "123456", true},
                           {"edZuschauer", "1234567", false}, {"edZuschauer", "1.200", false}};
    for (const Paste& p : cases) {
        SCOPED_TRACE(std::string(p.field) + " " + p.text);
        QLineEdit* e = edit(p.field, 1);
        // Starting from an empty field makes a refusal visible: nothing may be left of the text,
        // not even its valid beginning.
        e->clear();
        e->insert(p.text); // the path of a paste: the field's check decides
        EXPECT_EQ(e->text(), p.taken ? QString(p.text) : QString());
    }
}

// One Backspace in a goal field clears the whole match, not just one digit.
TEST_F(ResultsWindow, BackspaceEmptiesTheRow)
{
    seedDivision(4, {2});
    open();
    // Every field checked below gets a value other than its empty one, so that the clearing can be
    // seen.
    edit("edToreHeim", 1)->setText("2");
    edit("edToreAusw", 1)->setText("1");
    edit("edHzHeim", 1)->setText("1");
    edit("edZusatz", 1)->setText("Notiz");
    edit("edZuschauer", 1)->setText("250");
    control<ui::MoneyField>("edSRKosten_1")->setValue(1234.5);
    control<QCheckBox>("chkGeprueft_1")->setChecked(true);
    EXPECT_EQ(control<ui::MoneyField>("edSRKosten_1")->text(), "1234,50");
    edit("edToreAusw", 1)->setFocus();
    QTest::keyClick(edit("edToreAusw", 1), Qt::Key_Backspace);
    EXPECT_EQ(text("edToreHeim", 1) + text("edToreAusw", 1) + text("edHzHeim", 1) + text("edZusatz", 1), "");
    // Number fields do not become blank: attendance goes back to "0" and the costs to "0,00".
    EXPECT_EQ(text("edZuschauer", 1), "0");
    EXPECT_EQ(control<ui::MoneyField>("edSRKosten_1")->text(), "0,00");
    EXPECT_FALSE(control<QCheckBox>("chkGeprueft_1")->isChecked());
    // Clearing a result changes the standings as well, so a new run has to be pending.
    EXPECT_TRUE(m_window->state().StandingsPending);
}

// Follows results through both ways of saving without the save button: changing the day and
// closing with btnEnde.
TEST_F(ResultsWindow, ChangingTheDaySavesFirstAndClosingRunsTheStandings)
{
    const int plan = seedDivision(4, {2, 2, 2});
    open();
    type("edToreHeim", 1, "2");
    type("edToreAusw", 1, "1");
    type("edToreAusw", 2, "x");
    // The letter is dropped as it is typed, which leaves 15.
    type("edZuschauer", 1, "1a5");
    EXPECT_EQ(text("edZuschauer", 1), "15");
    pickDay(3);
    EXPECT_EQ(m_window->state().CurrentDay, 3);
    // Matches 1 and 2 belong to day 1, which is no longer shown, so these values can only come
    // from the save made on changing the day.
    EXPECT_EQ(stored(plan, 1, "ToreV1").toInt(), 2);
    EXPECT_EQ(stored(plan, 1, "Zuschauer").toInt(), 15);
    // The letter is stored as a code in the goal column, and the note that the key set goes into
    // Zusatz.
    EXPECT_EQ(stored(plan, 2, "ToreV2").toInt(), ResultCode::X);
    EXPECT_EQ(stored(plan, 2, "Zusatz").toString(), "Wertung");
    EXPECT_TRUE(control<QWidget>("Label2")->isHidden());
    EXPECT_TRUE(control<QWidget>("Label3")->isHidden()); // the run followed the save

    // Row 1 is now match 5, the first one of day 3.
    type("edToreHeim", 1, "0");
    type("edToreAusw", 1, "0");
    EXPECT_EQ(m_window->state().ResultsToSave, true);
    control<QToolButton>("btnEnde")->click();
    EXPECT_EQ(stored(plan, 5, "ToreV1").toInt(), 0);
    // The one point for the draw shows that 0:0 was taken as a result and valued.
    EXPECT_EQ(stored(plan, 5, "PktV1").toInt(), 1);
    // The standings of day 3 exist: the run went up to the saved day.
    EXPECT_GT(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Tabellen WHERE PlanID = ? AND Spieltag = 3", {plan}).toInt(), 0);
    // 4 fits three points for the 2:1 of day 1 plus one for the 0:0 of day 3; the goals of club 1
    // would only add up to 2.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT GPlus FROM Tabellen WHERE PlanID = ? AND Spieltag = 3 AND Verein = 1", {plan}).toInt(), 4);
}

// Escape after a result typed over a stored one asks before the close stores it: "Abbrechen"
// stays with the keys in the field, "Nein" closes and keeps the stored 1:1, "Ja" stores 5:1.
// With nothing typed Escape closes without a question.
TEST_F(ResultsWindow, EscapeAsksBeforeTheCloseStoresATypedResult)
{
    const int plan = seedDivision(4, {2, 2});
    open();
    type("edToreHeim", 1, "1");
    type("edToreAusw", 1, "1");
    // Stores 1:1 as the state that the cases below start from.
    ASSERT_TRUE(m_window->btnSpeichernClick());
    m_window.reset();
    const auto key = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    const struct {
        Answer answer;
        int stored;
        bool staysOpen;
    } cases[] = {{Answer::Cancel, 1, true}, {Answer::No, 1, false}, {Answer::Yes, 5, false}};
    // The cases share one database, so their order counts: Cancel and No must leave the 1 for the
    // next case, and Yes comes last because it stores the 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        TStartErgTab& w = open();
        type("edToreHeim", 1, "5");
        box().clear();
        // Set before the key is sent, since the question comes up while Escape is being handled.
        box().answer(c.answer);
        key();
        EXPECT_EQ(box().texts(), QStringList{"Änderungen speichern?"});
        EXPECT_EQ(w.isVisible(), c.staysOpen);
        EXPECT_EQ(stored(plan, 1, "ToreV1").toInt(), c.stored);
        EXPECT_EQ(stored(plan, 1, "ToreV2").toInt(), 1);
        if (c.staysOpen)
            EXPECT_EQ(QApplication::focusWidget(), edit("edToreHeim", 1));
        // Destroying the window is not a close: after Cancel it still holds the typed 5, and the
        // next case relies on the stored value being 1.
        m_window.reset();
    }
    TStartErgTab& w = open();
    box().clear();
    key();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(box().texts(), QStringList());
    EXPECT_EQ(stored(plan, 1, "ToreV1").toInt(), 5);
}

// Typing undone before Escape (the rows show what was loaded or last stored) asks nothing and
// the close stores nothing: no result, no standings.
TEST_F(ResultsWindow, EscapeAfterTypingUndoneAsksNothing)
{
    const int plan = seedDivision(4, {2, 2});
    open();
    type("edToreHeim", 1, "1");
    type("edToreAusw", 1, "1");
    ASSERT_TRUE(m_window->btnSpeichernClick());
    m_window.reset();
    // Each case runs in a window of its own but on the data left by the one before. Only the last
    // case stores something, which is why match 1 ends with 4 home goals.
    const struct {
        const char* name;
        std::function<void()> typing;
    } cases[] = {
        {"a stored goal typed over and typed back",
         [&] {
             type("edToreHeim", 1, "5");
             type("edToreHeim", 1, "1");
         }},
        {"a goal typed into an empty row, Backspace",
         [&] {
             type("edToreHeim", 2, "3");
             QTest::keyClick(edit("edToreHeim", 2), Qt::Key_Backspace);
         }},
        {"a note typed and deleted",
         [&] {
             // The note column has to be shown first, because a hidden field cannot take the
             // focus.
             control<QCheckBox>("ZusatzCheck")->setChecked(true);
             type("edZusatz", 1, "x");
             QTest::keyClick(edit("edZusatz", 1), Qt::Key_Backspace);
         }},
        {"a goal stored, then typed over and typed back",
         [&] {
             type("edToreHeim", 1, "4");
             // In a lambda a failed ASSERT leaves only the lambda; the loop would go on with its
             // own checks.
             ASSERT_TRUE(m_window->btnSpeichernClick());
             type("edToreHeim", 1, "7");
             type("edToreHeim", 1, "4");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStartErgTab& w = open();
        c.typing();
        // The flag stays set although the rows are back at their stored content, so whether to ask
        // has to depend on comparing the rows and not on the flag alone.
        ASSERT_TRUE(w.state().ResultsToSave); // the keys marked the day
        // Taken after the typing, because the last case saves on purpose while it types; only what
        // the close writes may count.
        const TableSnapshot before = snapshotTables(programDir());
        box().clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(box().texts(), QStringList());
        EXPECT_FALSE(w.isVisible());
        // The settings row and the scratch tables aside.
        QStringList changed;
        for (const QString& t : changedTables(before, snapshotTables(programDir())))
            if (!t.startsWith("Stammdaten/Ini") && !t.startsWith("Temp/"))
                changed << t;
        EXPECT_EQ(changed, QStringList());
        m_window.reset();
    }
    EXPECT_EQ(stored(plan, 1, "ToreV1").toInt(), 4);
}

// Takes a marked match through setting, refusing and deleting its date and time, with a clash that
// the user can accept or decline.
TEST_F(ResultsWindow, DateClashQuestionDecidesWhetherTheDateIsStored)
{
    const int plan = seedDivision(4, {2, 2});
    // Match 3 becomes Verein 3 - Verein 1 on 12 September. Club 1 also plays in match 1, so moving
    // that match to the same date causes the clash.
    db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = 3, Verein2 = 1, DatumAngesetzt = '2026-09-12' WHERE PlanID = ? AND SpielNr = 3",
             {plan});
    db::exec(divisionDb(), "UPDATE Spielplan SET DatumAngesetzt = '2026-09-05' WHERE PlanID = ? AND SpielNr = 1", {plan});
    open();
    // A click on a club name marks the row, which fills the date field and enables it.
    QTest::mouseClick(control<QLabel>("pnlHeim_1"), Qt::LeftButton);
    EXPECT_EQ(m_window->markedRow(), 1);
    EXPECT_EQ(control<QLabel>("pnlHeim_1")->palette().color(QPalette::Base), db::colorFromNumber(0xAAFFFF));
    EXPECT_EQ(control<QLineEdit>("edDatum")->text(), "05.09.2026");
    EXPECT_TRUE(control<QLineEdit>("edDatum")->isEnabled());

    control<QLineEdit>("edDatum")->setText("12.09.2026");
    box().answer(Answer::No);
    control<QPushButton>("btnDatumSpeichern")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Spieltermin ändern");
    // No is the default, so Enter pressed in haste does not store the clashing date.
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    EXPECT_EQ(box().shown[0].text,
              "SPIELTERMIN BEREITS VERGEBEN:\nSpiel:  Verein 1 - Verein 2\n\nangesetzt am 12.09.2026:\n3,  Verein 3 - Verein 1\n\n"
              "Soll der Termin trotzdem gespeichert werden ?\n");
    // After No both the table and the row keep 5 September.
    EXPECT_EQ(stored(plan, 1, "DatumAngesetzt").toString(), "2026-09-05");
    EXPECT_EQ(control<QLabel>("pnlDatum_1")->text(), "05.09.");

    box().clear();
    box().answer(Answer::Yes);
    control<QPushButton>("btnDatumSpeichern")->click();
    // The date reaches the table with its own button; the general save is not needed for it.
    EXPECT_EQ(stored(plan, 1, "DatumAngesetzt").toString(), "2026-09-12");
    EXPECT_EQ(control<QLabel>("pnlDatum_1")->text(), "12.09.");

    // The short forms of every date field; a wrong date is refused and changes nothing.
    box().clear();
    // Six digits are read as day, month and year, here 19.09.2026. No other match is on that day,
    // so no question may appear.
    control<QLineEdit>("edDatum")->setText("190926");
    control<QPushButton>("btnDatumSpeichern")->click();
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(stored(plan, 1, "DatumAngesetzt").toString(), "2026-09-19");
    EXPECT_EQ(control<QLabel>("pnlDatum_1")->text(), "19.09.");
    // September has 30 days, so this date is refused with an error and the 19th stays stored.
    control<QLineEdit>("edDatum")->setText("31.09.2026");
    control<QPushButton>("btnDatumSpeichern")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(stored(plan, 1, "DatumAngesetzt").toString(), "2026-09-19");

    // Deleting the date and the time is stored with the next save.
    control<QLineEdit>("edZeit")->setText("18:30");
    // Unlike a new date, the time is checked in the table only after the general save that
    // follows.
    control<QPushButton>("btnZeitSpeichern")->click();
    control<QToolButton>("btnSpeichern")->click();
    EXPECT_EQ(stored(plan, 1, "Zeit").toString(), "18:30");
    // Typed kick-off times: a refused one is told once and the stored time stays.
    struct TimeCase {
        const char* typed;
        const char* stored;
    };
    // The refused times come first because they all expect the 18:30 from above to survive. Then
    // 09:05 replaces it, and the empty text removes it without a message.
    for (const TimeCase& c : {TimeCase{"24:00", "18:30"}, TimeCase{"7:5", "18:30"}, TimeCase{"abc", "18:30"},
                              TimeCase{"12:60", "18:30"}, TimeCase{"09:05", "09:05"}, TimeCase{"", ""}}) {
        box().clear();
        control<QLineEdit>("edZeit")->setText(c.typed);
        control<QPushButton>("btnZeitSpeichern")->click();
        control<QToolButton>("btnSpeichern")->click();
        EXPECT_EQ(stored(plan, 1, "Zeit").toString(), c.stored) << c.typed;
        // A message is due exactly when the stored time differs from the typed one: one for
        // "24:00", where 18:30 stays, none for "09:05".
        EXPECT_EQ(box().shown.size(), QString(c.typed) == c.stored ? 0u : 1u) << c.typed;
    }
    control<QPushButton>("btnDatumLoeschen")->click();
    control<QToolButton>("btnSpeichern")->click();
    EXPECT_TRUE(stored(plan, 1, "DatumAngesetzt").isNull());

    // A click on the marked row unmarks it.
    QTest::mouseClick(control<QLabel>("pnlAusw_1"), Qt::LeftButton);
    // 0 means that no row is marked; rows count from 1.
    EXPECT_EQ(m_window->markedRow(), 0);
    EXPECT_FALSE(control<QLineEdit>("edDatum")->isEnabled());
}

// Space in a goal field marks its row as a click on the club names does, without anything to
// save; the marked match then takes its date and opens its valuation or report.
TEST_F(ResultsWindow, SpaceInAGoalFieldMarksTheRow)
{
    seedDivision(4, {2});
    open();
    const struct {
        const char* field;
        int row;
        // The presses build on each other: row 2 is marked, the mark moves to row 1, and a second
        // Space in row 1 takes it away.
        int marked;
    } presses[] = {{"edToreAusw", 2, 2}, {"edToreHeim", 1, 1}, {"edToreHeim", 1, 0}};
    for (const auto& p : presses) {
        SCOPED_TRACE(std::string(p.field) + " " + std::to_string(p.row));
        QLineEdit* field = edit(p.field, p.row);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Space);
        EXPECT_EQ(m_window->markedRow(), p.marked);
        EXPECT_EQ(control<QLineEdit>("edDatum")->isEnabled(), p.marked > 0);
        // The space itself must not get into the field, and Label2 staying hidden shows that the
        // press left nothing to save.
        EXPECT_EQ(field->text(), "");
        EXPECT_TRUE(control<QWidget>("Label2")->isHidden());
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
    // Row 2 lost its colour when the mark moved on to row 1.
    EXPECT_EQ(control<QLabel>("pnlHeim_2")->palette().color(QPalette::Base), QColor(Qt::white));
}

// The district's longest club name in the away column: cut with "…", whole in its tool-tip and
// in what the window says about the match.
TEST_F(ResultsWindow, LongClubNameCutInItsColumnAndWholeElsewhere)
{
    const QString longName = QStringLiteral("Sportfreunde Fürstenwalde II");
    const int plan = seedDivision(4, {2, 2});
    db::exec(divisionDb(), "UPDATE StVereine SET Name = ? WHERE PlanID = ? AND StaffNr = 2", {longName, plan});
    // Match 3 becomes club 2 against club 3 on 12 September, so giving match 1 that date clashes
    // through the club with the long name.
    db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = 2, Verein2 = 3, DatumAngesetzt = '2026-09-12' WHERE PlanID = ? AND SpielNr = 3",
             {plan});
    // The name was changed after seedDivision had loaded the plan, so the plan is loaded again
    // before the window opens.
    ASSERT_TRUE(LoadPlan(plan));
    open();
    QLabel* away = control<QLabel>("pnlAusw_1");
    EXPECT_TRUE(away->text().endsWith(QChar(0x2026))) << away->text().toStdString();
    // Without its last character, the "…", the label must be a true beginning of the full name.
    EXPECT_TRUE(longName.startsWith(away->text().chopped(1)));
    EXPECT_EQ(away->toolTip(), longName);
    EXPECT_EQ(control<QLabel>("pnlHeim_1")->text(), "Verein 1");

    QTest::mouseClick(away, Qt::LeftButton);
    control<QLineEdit>("edDatum")->setText("12.09.2026");
    box().answer(Answer::No);
    control<QPushButton>("btnDatumSpeichern")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.startsWith("SPIELTERMIN BEREITS VERGEBEN:\nSpiel:  Verein 1 - " + longName + "\n"))
        << box().shown[0].text.toStdString();

    // Another day: the row's names follow, nothing of the long one stays.
    pickDay(2);
    // Row 1 of day 2 is match 3. The same label object is read again, so text and tool-tip both
    // have to be renewed.
    EXPECT_EQ(away->text(), "Verein 3");
    EXPECT_EQ(away->toolTip(), "Verein 3");
}

// Checks that the stored number sets the column boxes on opening and that closing writes their new
// state back.
TEST_F(ResultsWindow, ColumnBoxesRoundTripThroughTheSettings)
{
    seedDivision(4, {2});
    // Each box is one bit: 1 for HzCheck, 2 for ZusatzCheck and 4 for ZuschauerCheck. It has to be
    // set before open(), which is when the boxes take their state from it.
    Global().ResultsViewMode = 1 + 4;
    open();
    EXPECT_TRUE(control<QCheckBox>("HzCheck")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("ZusatzCheck")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("ZuschauerCheck")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("SchiriCheck")->isChecked());
    EXPECT_FALSE(edit("edHzHeim", 1)->isHidden());
    EXPECT_TRUE(edit("edZusatz", 1)->isHidden());
    EXPECT_TRUE(control<QLabel>("lblHZusatz")->isHidden());
    // From 5 the note adds 2 and the half-time takes away 1, which gives the 6 expected after the
    // close.
    control<QCheckBox>("ZusatzCheck")->click();
    control<QCheckBox>("HzCheck")->click();
    EXPECT_FALSE(edit("edZusatz", 1)->isHidden());
    EXPECT_FALSE(control<QLabel>("lblHZusatz")->isHidden());
    EXPECT_TRUE(edit("edHzHeim", 1)->isHidden());
    m_window->reject();
    EXPECT_EQ(Global().ResultsViewMode, 2 + 4);
    // The value must be in the settings table as well as in memory, or the next start of the
    // program would not have it.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT ErgTabAnzeige FROM Ini").toInt(), 6);
}

// Types a result, then changes to another division through the list and checks that the result is
// stored under the division it was typed in.
TEST_F(ResultsWindow, SwitchingTheDivisionSavesIntoTheOldOneFirst)
{
    const int first = seedDivision(4, {2});
    const int second = seedDivision(6, {3, 3});
    // Both divisions are seeded with the same name; the new one tells them apart in the list and
    // puts the first division on top.
    db::exec(divisionDb(), "UPDATE PlanID SET Bezeichnung = 'A-Klasse' WHERE IDNr = ?", {first});
    // Seeding the second division left that one loaded.
    ASSERT_TRUE(LoadPlan(first));
    // Stands in for the window that opened this one. Its two labels are found by object name and
    // must show the new division after the change.
    QWidget opener;
    auto* planLabel = new QLabel(&opener);
    planLabel->setObjectName("StaffelLabel");
    auto* seasonLabel = new QLabel(&opener);
    seasonLabel->setObjectName("SaisonLabel");
    open(&opener);
    type("edToreHeim", 1, "4");
    type("edToreAusw", 1, "4");
    // The choice is opened by keys: Shift+Tab from the day list, Space; the list takes the keys.
    control<QComboBox>("SpTagCombo")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), control("btnWaehlen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    auto* list = control<QListWidget>("lstStaffel");
    ASSERT_EQ(QApplication::focusWidget(), list);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), "A-Klasse");
    // One step down from the loaded division reaches the second one.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Global().CurrentPlanID, first); // walking loads nothing
    QTest::keyClick(list, Qt::Key_Return); // Enter loads, where it moves on from the window's fields
    // Read with the number of the first plan: the 4:4 must not end up in match 1 of the new
    // division.
    EXPECT_EQ(stored(first, 1, "ToreV1").toInt(), 4);
    EXPECT_EQ(Global().CurrentPlanID, second);
    EXPECT_EQ(m_window->rowCount(), 3);
    EXPECT_EQ(control<QComboBox>("SpTagCombo")->count(), 2);
    // Row 3 is the pair 5-6, which only the division of six clubs has.
    EXPECT_EQ(control<QLabel>("pnlHeim_3")->text(), "Verein 5");
    EXPECT_TRUE(list->isHidden());
    // The change has saved everything, so nothing typed may be carried over into the new division.
    EXPECT_FALSE(m_window->state().ResultsToSave);
    EXPECT_EQ(planLabel->text(), "Kreisliga");
    EXPECT_EQ(seasonLabel->text(), "Spielzeit 2026/2027");
    EXPECT_EQ(control<QLabel>("StaffelLabel")->text(), "Kreisliga  -  2026/2027");
    // The opener is a local object, so the window has to be gone before it is destroyed at the end
    // of the test.
    m_window.reset();
}
