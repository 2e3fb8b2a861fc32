/*
 * Drives the results window and the dialogs and printed lists it starts, against a division seeded
 * into a database for each test. A test seeds and loads a plan, opens the window, marks a match
 * row and clicks a command. A modal runner installed beforehand acts on the dialog in place of its
 * event loop, so the click returns only when the dialog is done. Expectations then read the
 * database, the recorded messages and the window's state. Runner, window openers and the global
 * context are shared by the whole process, so a test must set them up before the click that uses
 * them.
 */
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "app/WindowOpeners.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "results/Deductions.h"
#include "results/PlanSeed.h"
#include "results/ResultCodes.h"
#include "results/Valuation.h"
#include "results/WindowTestKit.h"
#include "results/ui/TErgTabAbzug.h"
#include "results/ui/TErgTabWertung.h"
#include "results/ui/TStartErgTab.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vnx;
using namespace vnx::test;
using vnx::ui::TErgTabAbzug;
using vnx::ui::TErgTabWertung;
using vnx::ui::TStartErgTab;

namespace {

// Uses setText, which emits textChanged but not textEdited; a test that needs real key events goes
// through QTest::keyClicks instead. Each name must exist below w, because the result of the lookup
// is used at once.
void setEdits(QObject* w, const std::vector<std::pair<const char*, const char*>>& values)
{
    for (const auto& [name, text] : values)
        child<QLineEdit>(w, name)->setText(QString::fromLatin1(text));
}

QString editText(QObject* w, const char* name)
{
    return child<QLineEdit>(w, name)->text();
}

} // namespace

// Owns the window under test, so that its state can still be checked after a command has returned,
// and counts the dialogs that whenOpened has handled.
class HubTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        // The window goes first, while the program folder and its database still exist; the base
        // class tears those down last. The runner is cleared because it can hold references to
        // this fixture or to locals of the test.
        m_window.reset();
        ui::setModalRunner({});
        ui::windowOpeners() = ui::defaultWindowOpeners();
        ProgramFolderTest::TearDown();
    }

    // A three-point division of 4 clubs over two days with date rows; the matches are given per day.
    int seedDivision(const std::vector<std::vector<ResultCopies>>& days, int clubs = 4)
    {
        const int plan = seedPlan(true, false);
        db::exec(divisionDb(), "UPDATE PlanID SET Spielzeit = '2026/2027', Vereine = ?, Spieltage = ? WHERE IDNr = ?",
                 {clubs, int(days.size()), plan});
        seedClubs(plan, clubs);
        // Match m of a day, counted from 0, pairs clubs 2m + 1 and 2m + 2: the first is club 1
        // against 2, the second 3 against 4. A day with fewer matches than half the clubs leaves
        // the highest club numbers without a game.
        for (int d = 1; d <= int(days.size()); ++d) {
            int m = 0;
            for (const ResultCopies& r : days[d - 1]) {
                seedMatch(plan, d, 2 * m + 1, 2 * m + 2, r);
                ++m;
            }
            // Days lie a week apart from 1 September 2026, so day 3 gets 2026-09-15.
            db::exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum) VALUES (?, ?, 'S', ?)",
                     {plan, d, QDate(2026, 9, 1).addDays(7 * (d - 1)).toString("yyyy-MM-dd")});
        }
        // Loading comes after all rows are written. The division seeded last is therefore the
        // loaded one, and a test that wants an earlier one, or changes club rows by SQL, has to
        // call LoadPlan again.
        EXPECT_TRUE(LoadPlan(plan));
        return plan;
    }

    TStartErgTab& open()
    {
        // The new window is built before the assignment destroys a previous one; resetting
        // m_window first keeps two from existing side by side.
        m_window = std::make_unique<TStartErgTab>();
        m_window->show();
        return *m_window;
    }
    // Rows count from 1. The click toggles: a second one on a marked row takes the mark off again.
    void mark(int row) { QTest::mouseClick(child<QLabel>(m_window.get(), QString("pnlHeim_%1").arg(row).toLatin1()), Qt::LeftButton); }
    void click(const char* button) { child<QAbstractButton>(m_window.get(), button)->click(); }

    // Runs what the modal window does in place of its loop.
    template <typename W>
    void whenOpened(std::function<void(W&)> act)
    {
        // The runner stays installed for later clicks until another replaces it. It takes a copy
        // of act, but whatever act itself captured by reference must still be alive at the click.
        ui::setModalRunner([act, this](QDialog* d) {
            ++m_opened;
            auto* w = qobject_cast<W*>(d);
            // A dialog of another type fails the test but is still closed, so the command under
            // test can return.
            EXPECT_TRUE(w);
            if (w)
                act(*w);
            // Closing goes through the dialog's own reject, so a question it asks about unsaved
            // changes comes up here. The caller always gets Rejected, even after a save, and has
            // to find out by other means what was stored.
            d->reject();
            return int(QDialog::Rejected);
        });
    }

    QVariant stored(int plan, int spielNr, const char* field)
    {
        // A placeholder can bind a value but not a column name, so the field is put into the SQL
        // text; callers pass literals only.
        return db::scalar(divisionDb(), QString("SELECT \"%1\" FROM Spielplan WHERE PlanID = ? AND SpielNr = ?").arg(field), {plan, spielNr});
    }
    int standing(int plan, int club, int day, const char* field)
    {
        // A null value also reads as 0 through toInt, so a 0 alone does not prove that a standings
        // row was written.
        return db::scalar(divisionDb(), QString("SELECT \"%1\" FROM Tabellen WHERE PlanID = ? AND Verein = ? AND Spieltag = ?").arg(field),
                          {plan, club, day})
            .toInt();
    }
    int textRows(int plan, int spielNr)
    {
        return db::scalar(divisionDb(), "SELECT COUNT(*) FROM WertText WHERE PlanID = ? AND SpielNr = ?", {plan, spielNr}).toInt();
    }

    std::unique_ptr<TStartErgTab> m_window;
    // Runs on over the whole test and counts only dialogs opened under whenOpened, not those of a
    // runner set directly.
    int m_opened = 0;
};

// Takes one match through the full circle: proposal, changed values, stored valuation, reopened
// valuation, removal. The played 1 : 2 has to survive in the Orig fields throughout, since the
// removal rebuilds the result from it.
TEST_F(HubTest, PlayedMatchValuedThenRemoved)
{
    const int plan = seedDivision({{ResultCopies::forState(ResultState::Score, 3, 1, 2), ResultCopies::forState(ResultState::Score, 3, 0, 0)}});
    open();

    click("btnWertung");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Markieren Sie ein Spiel!");
    EXPECT_EQ(m_opened, 0);
    box().clear();

    mark(1);
    // The action must be in place before the click, because the click runs the whole dialog. Each
    // club has its own pair of valued goals, for and against, so the played 1 : 2 is proposed as 1
    // and 2 for club 1 and as 2 and 1 for club 2.
    whenOpened<TErgTabWertung>([](TErgTabWertung& w) {
        EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "Verein 1");
        EXPECT_EQ(child<QLabel>(&w, "Label3")->text(), "Verein 2");
        EXPECT_EQ(child<QLabel>(&w, "Label1")->text(), "1");
        // The proposal follows the played 1 : 2.
        for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
                 {"edOrigHeim", "1"}, {"edOrigAusw", "2"}, {"edToreV1", "1"}, {"edToreV2", "2"}, {"edToreV1Wert", "1"},
                 {"edGToreV1Wert", "2"}, {"edToreV2Wert", "2"}, {"edGToreV2Wert", "1"}, {"edPunkteV1", "0"}, {"edPunkteV2", "3"}})
            EXPECT_EQ(editText(&w, name), text) << name;
        setEdits(&w, {{"edToreV1", "2"}, {"edToreV2", "0"}, {"edPunkteV1", "3"}, {"edPunkteV2", "0"}, {"edToreV1Wert", "2"},
                      {"edGToreV1Wert", "0"}, {"edToreV2Wert", "0"}, {"edGToreV2Wert", "2"}});
        // The sentence is built from what the edits hold now, not from stored values, so the click
        // has to follow setEdits.
        child<QToolButton>(&w, "btnText")->click();
        EXPECT_EQ(child<QPlainTextEdit>(&w, "edWertText")->toPlainText(),
                  "Das Spiel Verein 1 - Verein 2 wurde für Verein 1 mit 3 Punkten und 2 : 0 Toren, für Verein 2 mit 0 Punkten und 0 : 2 "
                  "Toren gewertet.");
        child<QPushButton>(&w, "btnSpeichern")->click();
    });
    click("btnWertung");
    EXPECT_EQ(m_opened, 1);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Spielwertung");
    EXPECT_EQ(box().shown[0].kind, MsgKind::Information);

    const std::vector<std::pair<const char*, QVariant>> valued = {
        {"ToreV1Orig", 1}, {"ToreV2Orig", 2}, {"ToreV1", 2},        {"ToreV2", 0},      {"ToreV1Wert", 2},       {"GToreV1Wert", 0},
        {"ToreV2Wert", 0}, {"GToreV2Wert", 2}, {"PktV1", 3},        {"PktV2", 0},       {"ErgText", "Wert."},   {"Zusatz", "Wertung"},
        {"WertOpt", 1}};
    // Both sides are compared as text, so an int 2 matches a column that comes back as another
    // number type or as a string.
    for (const auto& [field, value] : valued)
        EXPECT_EQ(stored(plan, 1, field).toString(), value.toString()) << field;
    EXPECT_EQ(textRows(plan, 1), 1);
    // The standings ran after the window closed: club 1 now has the win.
    EXPECT_EQ(standing(plan, 1, 1, "GPlus"), 3);
    // The table counts the valued goals: 2 for club 1, not the 1 it scored in play.
    EXPECT_EQ(standing(plan, 1, 1, "GTore"), 2);
    EXPECT_EQ(standing(plan, 2, 1, "GPlus"), 0);
    EXPECT_FALSE(m_window->state().StandingsPending);
    // A valued match cannot be changed in the result row; the edit is enabled again once the
    // valuation is removed, as the end of this test checks.
    EXPECT_FALSE(child<QLineEdit>(m_window.get(), "edToreHeim_1")->isEnabled());

    box().clear();
    mark(1);
    // The second opening has to show the stored valuation, 3 points for club 1, and not a fresh
    // proposal from the played score, which would give 0.
    whenOpened<TErgTabWertung>([](TErgTabWertung& w) {
        EXPECT_EQ(editText(&w, "edPunkteV1"), "3");
        EXPECT_EQ(editText(&w, "edGToreV2Wert"), "2");
        EXPECT_TRUE(child<QPlainTextEdit>(&w, "edWertText")->toPlainText().startsWith("Das Spiel"));
        // Deleting also refills the open window from the played score: 1 goal for club 1 and 3
        // points for club 2, with an empty text.
        child<QPushButton>(&w, "btnLoeschen")->click();
        EXPECT_EQ(editText(&w, "edToreV1"), "1");
        EXPECT_EQ(editText(&w, "edPunkteV2"), "3");
        EXPECT_TRUE(child<QPlainTextEdit>(&w, "edWertText")->toPlainText().isEmpty());
    });
    click("btnWertung");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Die Spielwertung wurde gelöscht !");
    EXPECT_EQ(box().shown[0].title, "speichern");
    // Zusatz still reads Wertung after the removal, so it does not tell whether a valuation is in
    // force; WertOpt, back at 0, does.
    const std::vector<std::pair<const char*, QVariant>> removed = {
        {"ToreV1Orig", 1}, {"ToreV2Orig", 2}, {"ToreV1", 1}, {"ToreV2", 2}, {"ToreV1Wert", 1},     {"GToreV1Wert", 2},    {"ToreV2Wert", 2},
        {"GToreV2Wert", 1}, {"PktV1", 0},     {"PktV2", 3},  {"ErgText", "1 : 2"}, {"Zusatz", "Wertung"}, {"WertOpt", 0}};
    for (const auto& [field, value] : removed)
        EXPECT_EQ(stored(plan, 1, field).toString(), value.toString()) << field;
    EXPECT_EQ(textRows(plan, 1), 0);
    EXPECT_EQ(standing(plan, 2, 1, "GPlus"), 3);
    EXPECT_TRUE(child<QLineEdit>(m_window.get(), "edToreHeim_1")->isEnabled());
}

TEST_F(HubTest, CancelledMatchValuedAndRemovedIsCancelledAgain)
{
    const int plan = seedDivision({{ResultCopies::forState(ResultState::Score, 3, 2, 2), ResultCopies::forState(ResultState::Cancelled, 3)}});
    open();
    mark(2);
    // A cancelled match has no goals to propose. The window shows 0 in place of the negative state
    // code.
    whenOpened<TErgTabWertung>([](TErgTabWertung& w) {
        for (const char* name : {"edOrigHeim", "edOrigAusw", "edToreV1", "edToreV2", "edPunkteV1", "edPunkteV2", "edToreV1Wert"})
            EXPECT_EQ(editText(&w, name), "0") << name;
        // No points for either side print 0 : 0 whatever was typed.
        setEdits(&w, {{"edToreV1", "4"}, {"edToreV2", "1"}, {"edToreV1Wert", "0"}, {"edGToreV1Wert", "2"}, {"edToreV2Wert", "0"},
                      {"edGToreV2Wert", "2"}});
        child<QPushButton>(&w, "btnSpeichern")->click();
        // Saving corrects the edits as well as the stored row: the typed 4 : 1 turns into 0 : 0
        // because neither side gets points.
        EXPECT_EQ(editText(&w, "edToreV1"), "0");
    });
    click("btnWertung");
    EXPECT_EQ(stored(plan, 2, "ToreV1").toInt(), 0);
    EXPECT_EQ(stored(plan, 2, "ToreV2").toInt(), 0);
    // Only the printed score is set to 0 : 0. The valued goals keep what was typed, so both clubs
    // can be given a 0 : 2 defeat.
    EXPECT_EQ(stored(plan, 2, "GToreV1Wert").toInt(), 2);
    // The played copy keeps the cancellation.
    EXPECT_EQ(stored(plan, 2, "ToreV1Orig").toInt(), ResultCode::Cancelled);
    EXPECT_EQ(stored(plan, 2, "ToreV2Orig").toInt(), ResultCode::Cancelled);
    EXPECT_EQ(child<QLineEdit>(m_window.get(), "edToreHeim_2")->text(), "Wert.");

    mark(2);
    whenOpened<TErgTabWertung>([](TErgTabWertung& w) {
        EXPECT_EQ(editText(&w, "edOrigHeim"), "0");
        child<QPushButton>(&w, "btnLoeschen")->click();
    });
    click("btnWertung");
    // Removal puts the cancellation code back into the valued fields too, not zeros, which would
    // read as a played 0 : 0.
    for (const char* f : {"ToreV1", "ToreV2", "ToreV1Orig", "ToreV2Orig", "ToreV1Wert", "GToreV2Wert"})
        EXPECT_EQ(stored(plan, 2, f).toInt(), ResultCode::Cancelled) << f;
    EXPECT_EQ(stored(plan, 2, "ErgText").toString(), "ausg.");
    EXPECT_EQ(stored(plan, 2, "PktV1").toInt(), 0);
    EXPECT_FALSE(stored(plan, 2, "WertOpt").toBool());
    EXPECT_EQ(stored(plan, 2, "Zusatz").toString(), "Wertung");
    EXPECT_EQ(child<QLineEdit>(m_window.get(), "edToreHeim_2")->text(), "ausg.");
}

TEST_F(HubTest, ValuationOfAMatchWithoutPlayedScoreKeepsItsStateUnlessAScoreIsTyped)
{
    const int plan = seedDivision({{ResultCopies::forState(ResultState::NoResult, 3), ResultCopies::forState(ResultState::Postponed, 3)}});
    ValuationValues v;
    v.ToreV1Orig = 1;
    v.ToreV2Orig = 1;
    v.PktV1 = 3;
    // A played state passed to StoreValuation wins over the typed 1 : 1, so the Orig fields get
    // the state's code, -1 or -3. Without a state the typed score is stored and the expected value
    // is 1.
    struct Case {
        int spielNr;
        std::optional<int> played;
        int expectOrig;
    } cases[] = {{1, ResultCode::NoResult, -1}, {2, ResultCode::Postponed, -3}, {2, std::nullopt, 1}};
    for (const Case& c : cases) {
        const ValuationMatch before = ReadValuation(plan, c.spielNr, 3);
        // Holds for the third case only because the second ended with RemoveValuation on the same
        // match, leaving it without a valuation again.
        EXPECT_EQ(before.values, ValuationValues{});
        StoreValuation(plan, c.spielNr, v, {}, c.played);
        EXPECT_EQ(stored(plan, c.spielNr, "ToreV1Orig").toInt(), c.expectOrig) << c.spielNr;
        EXPECT_EQ(stored(plan, c.spielNr, "ToreV2Orig").toInt(), c.expectOrig) << c.spielNr;
        // An empty text still makes the one text row.
        EXPECT_EQ(textRows(plan, c.spielNr), 1);
        if (c.played) {
            // The state is read back from the database, so the code kept in the row is enough to
            // restore the match later.
            EXPECT_EQ(ReadValuation(plan, c.spielNr, 3).playedState, c.played);
            RemoveValuation(plan, c.spielNr, v, 3, c.played);
            EXPECT_EQ(stored(plan, c.spielNr, "ToreV1").toInt(), *c.played);
        }
    }
    // A text longer than the field is cut.
    StoreValuation(plan, 1, v, QString(300, 'a'), std::nullopt);
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT length(WText) FROM WertText WHERE PlanID = ? AND SpielNr = 1", {plan}).toInt(), 250);
}

TEST_F(HubTest, XRowAndMissingMarkAreRefused)
{
    seedDivision({{ResultCopies::forState(ResultState::HomeAwarded, 3), ResultCopies::forState(ResultState::Score, 3, 1, 0)}});
    open();
    // The empty action is there for its counter: m_opened staying at 0 shows that the refusal
    // comes before any window is opened.
    whenOpened<TErgTabWertung>([](TErgTabWertung&) {});
    mark(1);
    click("btnWertung");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Spielwertungen");
    EXPECT_EQ(box().shown[0].text, "Für dieses Spiel wurde eine X : 0 - Spielwertung erfasst.\nLöschen Sie zunächst das erfasste Ergebnis "
                                   "um eine Spielwertung erfassen zu können.");
    EXPECT_EQ(m_opened, 0);
}

TEST_F(HubTest, DeductionWarningCapitalisesOnlyPlainLetters)
{
    // Only a to z are raised, so ü, ß and ö stay as they are. QString::toUpper would give
    // GRÜN-WEISS ÖD 1 instead, which is why the expected text must not be built with it.
    EXPECT_EQ(DeductionWarning("Grün-Weiß öd 1", 3),
              "Der Verein GRüN-WEIß öD 1 wurde bereits mit einem Abzug von 3 Punkten belegt.\n\nWenn Sie einen weiteren Punktabzug erfassen "
              "möchten, addieren Sie die neue Zahl zum bereits gespeicherten Abzug.\n\nZum Löschen des Punktabzugs geben Sie eine '0' ein.");
}

TEST_F(HubTest, DeductionIsATotalAndSwitchingClubsAsksFirst)
{
    const int plan = seedPlan(true, false);
    db::exec(divisionDb(), "UPDATE PlanID SET Vereine = 24, Spieltage = 1 WHERE IDNr = ?", {plan});
    // Club 3 starts with a deduction of 3, which the points list offers, and club 5 with 25, which
    // it does not. The others start at 0.
    for (int s = 1; s <= 24; ++s)
        seedClub(plan, {s, false, s == 3 ? 3 : s == 5 ? 25 : 0});
    ASSERT_TRUE(LoadPlan(plan));
    ASSERT_EQ(Global().CurrentClubCount, 24);
    // Reads the table itself; the loaded copy in Global().PlanClubs is checked separately, since a
    // save has to update both.
    auto stVerein = [&](int slot, const char* field) {
        return db::scalar(divisionDb(), QString("SELECT \"%1\" FROM StVereine WHERE PlanID = ? AND StaffNr = ?").arg(field), {plan, slot})
            .toInt();
    };
    auto w = std::make_unique<TErgTabAbzug>();
    w->show();
    auto* clubs = child<QComboBox>(w.get(), "AbzugCombo");
    auto* points = child<QComboBox>(w.get(), "cmbPunkte");
    auto* goals = child<QComboBox>(w.get(), "cmbTore");
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // signal is sent by hand. Slots count from 1 and list entries from 0.
    auto choose = [&](int slot) {
        clubs->setCurrentIndex(slot - 1);
        Q_EMIT clubs->activated(slot - 1);
    };
    EXPECT_EQ(clubs->count(), 24);
    EXPECT_EQ(clubs->itemText(23), "Verein 24");
    EXPECT_EQ(points->count(), 21);
    EXPECT_EQ(goals->count(), 41);
    EXPECT_EQ(goals->currentText(), "0");
    // The club shown at the start has no deduction, so opening the window gives no warning.
    EXPECT_TRUE(box().shown.empty());

    choose(3);
    EXPECT_EQ(points->currentText(), "3");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(box().shown[0].title, "Punktabzug");
    EXPECT_TRUE(box().shown[0].text.startsWith("Der Verein VEREIN 3 wurde bereits mit einem Abzug von 3 Punkten belegt."));
    // Filling the lists with a club's stored values must not count as a change, or each switch of
    // clubs would ask about saving.
    EXPECT_FALSE(w->changed());
    points->setCurrentIndex(5);
    EXPECT_TRUE(w->changed());
    child<QToolButton>(w.get(), "btnAbzugSpeichern")->click();
    // The chosen number replaces the stored one: 5 picked over a stored 3 gives 5, not 8.
    EXPECT_EQ(stVerein(3, "Abzug"), 5);
    EXPECT_EQ(Global().PlanClubs[3].Abzug, 5);
    EXPECT_FALSE(w->changed());

    // A value outside the list shows as an entry of its own and is kept.
    box().clear();
    choose(5);
    EXPECT_EQ(points->currentText(), "25");
    goals->setCurrentIndex(goals->findData(-2));
    // Entry 21 stands for 1, since the list also holds negative corrections ahead of the 0.
    child<QComboBox>(w.get(), "cmbGegenTore")->setCurrentIndex(21);
    child<QToolButton>(w.get(), "btnAbzugSpeichern")->click();
    EXPECT_EQ(stVerein(5, "Abzug"), 25);
    EXPECT_EQ(stVerein(5, "KorrTore"), -2);
    EXPECT_EQ(stVerein(5, "KorrGegen"), 1);
    choose(1);
    // The additional entry for 25 belongs to club 5 alone and is gone as soon as another club
    // shows.
    EXPECT_EQ(points->count(), 21);

    // Values typed for one club are stored for it or dropped before another club shows.
    box().clear();
    points->setCurrentIndex(2);
    // The answer is queued first because the question is asked and answered inside choose.
    box().answer(Answer::Yes);
    choose(2);
    EXPECT_EQ(box().shown[0].text, "Die Änderungen wurden noch nicht gespeichert !\n\nJetzt speichern ?");
    // The 2 goes to club 1, the one being left, and not to the club just chosen.
    EXPECT_EQ(stVerein(1, "Abzug"), 2);
    EXPECT_EQ(stVerein(2, "Abzug"), 0);
    EXPECT_EQ(w->shownSlot(), 2);
    points->setCurrentIndex(7);
    box().answer(Answer::No);
    choose(24);
    EXPECT_EQ(stVerein(2, "Abzug"), 0);
    EXPECT_EQ(w->shownSlot(), 24);
    EXPECT_FALSE(w->changed());

    // Nothing beyond the last slot is touched when the window hands its copy back.
    Global().PlanClubs.push_back(Vereine{});
    // With 24 clubs the vector holds the indexes 0 to 24, slot numbers being used directly as
    // indexes, so this entry becomes index 25.
    Global().PlanClubs.back().Abzug = 9;
    w->reject();
    EXPECT_EQ(Global().PlanClubs[1].Abzug, 2);
    EXPECT_EQ(Global().PlanClubs[3].Abzug, 5);
    EXPECT_EQ(Global().PlanClubs[25].Abzug, 9);
}

TEST_F(HubTest, ClosingTheDeductionsWithNoKeepsTheStoredValuesAndStillRecomputes)
{
    const int plan = seedDivision({{ResultCopies::forState(ResultState::Score, 3, 3, 1), ResultCopies::forState(ResultState::Score, 3, 0, 0)}});
    db::exec(divisionDb(), "UPDATE StVereine SET KorrTore = -2 WHERE PlanID = ? AND StaffNr = 1", {plan});
    ASSERT_TRUE(LoadPlan(plan));
    open();
    EXPECT_EQ(standing(plan, 1, 1, "GTore"), 0); // nothing computed yet
    // Leaves the change of 4 points unsaved on purpose; the runner's reject then brings up the
    // question that the queued No answers.
    whenOpened<TErgTabAbzug>([](TErgTabAbzug& w) {
        child<QComboBox>(&w, "cmbPunkte")->setCurrentIndex(4);
        EXPECT_TRUE(w.changed());
    });
    box().answer(Answer::No);
    click("btnAbzug");
    EXPECT_EQ(m_opened, 1);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "speichern");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Abzug FROM StVereine WHERE PlanID = ? AND StaffNr = 1", {plan}).toInt(), 0);
    // The table is computed even though nothing was saved, and from the stored values: the goal
    // correction applies, the dropped 4 points do not.
    EXPECT_EQ(standing(plan, 1, 1, "GTore"), 1); // 3 goals, corrected by -2
    EXPECT_EQ(standing(plan, 1, 1, "GPlus"), 3);
}

TEST_F(HubTest, MatchReportRefusalsAndHandOver)
{
    const int plan = seedDivision({{ResultCopies::forState(ResultState::Score, 3, 1, 0), ResultCopies::forState(ResultState::NoResult, 3)}});
    {
        ui::windowOpeners().TBerichtStart = {}; // without the report window its command stays off
        open();
        EXPECT_FALSE(child<QWidget>(m_window.get(), "btnBericht")->isEnabled());
        EXPECT_FALSE(child<QAction>(m_window.get(), "mnuBericht")->isEnabled());
        m_window.reset();
    }
    QString opened;
    // Set before the window is opened, since the state of the report command is checked right
    // after that. The opener receives nothing but a parent, so plan and match have to travel
    // through Global().
    ui::windowOpeners().TBerichtStart = [&opened](QWidget* parent) {
        auto* d = new QDialog(parent);
        d->setObjectName("TBerichtStart");
        return d;
    };
    // Records the hand-over values at the moment the report window would run, when that window
    // would read them.
    ui::setModalRunner([&opened](QDialog* d) {
        const GlobalContext& g = Global();
        opened = QString("%1 %2 %3 %4").arg(d->objectName()).arg(g.PassedPlanID).arg(g.PassedMatchNo).arg(g.ReportForMatch);
        return int(QDialog::Rejected);
    });
    open();
    EXPECT_TRUE(child<QWidget>(m_window.get(), "btnBericht")->isEnabled());
    click("btnBericht");
    mark(2);
    click("btnBericht");
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[0].text, "Markieren Sie ein Spiel!");
    EXPECT_EQ(box().shown[1].text, "Für dieses Spiel wurde noch kein Ergebnis erfaßt.\n\nDer Spielbericht kann nicht aufgerufen werden.");
    EXPECT_TRUE(opened.isEmpty());

    mark(1);
    // Changes the score and then types into another field, so that unsaved input is pending when
    // the report is called. The checks below expect it to be stored and the table computed by the
    // time the command returns.
    child<QLineEdit>(m_window.get(), "edToreHeim_1")->setText("2");
    mark(1); // unmark
    mark(1);
    QTest::keyClicks(child<QLineEdit>(m_window.get(), "edZuschauer_1"), "5");
    child<QAction>(m_window.get(), "mnuBericht")->trigger();
    EXPECT_EQ(opened, QString("TBerichtStart %1 1 1").arg(plan));
    EXPECT_FALSE(m_window->state().ResultsToSave);
    EXPECT_FALSE(m_window->state().StandingsPending); // the table is current after the report
    EXPECT_EQ(stored(plan, 1, "ToreV1").toInt(), 2);
}

// Adds the two shipped report definitions and a temporary output folder, so that a print command
// leaves a PDF whose text can be read back.
class HubPrintTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        copyShipped("Berichte/VNX_SRKosten.RPT");
        copyShipped("Berichte/VNX_UebWert.RPT");
        qputenv("VNX_REPORT_DIR", QFile::encodeName(m_out.path()));
    }
    void TearDown() override
    {
        // The variable belongs to the process and would otherwise point later tests to a folder
        // that is deleted with this fixture.
        qunsetenv("VNX_REPORT_DIR");
        HubTest::TearDown();
    }
    QString pdfText(const char* name)
    {
        // Needs the pdftotext program on the search path; without it the text is empty and the
        // contains checks fail. The layout option keeps table cells of a row on one line, and
        // simplified reduces each gap to one blank, so expected strings use single blanks.
        QProcess p;
        p.start("pdftotext", {"-layout", m_out.path() + "/" + name, "-"});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    QTemporaryDir m_out;
};

TEST_F(HubPrintTest, RefereeCostsListTheLoadedDivisionWithTheTotal)
{
    const int other = seedDivision({{ResultCopies::forState(ResultState::Score, 3, 1, 0)}});
    // Costs in a division that is not loaded; 99,00 in the printout would mean that the list is
    // not limited to the current plan.
    db::exec(divisionDb(), "UPDATE Spielplan SET SchiriKosten = 99 WHERE PlanID = ?", {other});
    const int plan = seedDivision({{ResultCopies::forState(ResultState::Score, 3, 1, 0), ResultCopies::forState(ResultState::Score, 3, 0, 0)},
                                   {ResultCopies::forState(ResultState::NoResult, 3)}});
    db::exec(divisionDb(), "UPDATE Spielplan SET SchiriKosten = 25.5 WHERE PlanID = ? AND SpielNr = 1", {plan});
    // Match numbers run on over the days: day 1 has 1 and 2, so 3 is the match of day 2. The total
    // is 25.50 + 1234 = 1259.50.
    db::exec(divisionDb(), "UPDATE Spielplan SET SchiriKosten = 1234 WHERE PlanID = ? AND SpielNr = 3", {plan});
    open();
    click("btnSRKosten");
    const QString text = pdfText("VNX_SRKosten.pdf");
    EXPECT_TRUE(text.contains("Übersicht Schiedsrichterkosten")) << text.toStdString();
    EXPECT_TRUE(text.contains("Verein 1 Verein 2 25,50")) << text.toStdString();
    EXPECT_TRUE(text.contains("1.234,00"));
    EXPECT_TRUE(text.contains("1. Spieltag 25,50"));
    EXPECT_TRUE(text.contains("Summe 1.259,50"));
    EXPECT_FALSE(text.contains("99,00"));
}

TEST_F(HubPrintTest, ValuationOverviewListsValuedMatchesWithATextOnce)
{
    const int plan = seedDivision({{ResultCopies::forState(ResultState::Score, 3, 1, 0), ResultCopies::forState(ResultState::Score, 3, 0, 0)},
                                   {ResultCopies::forState(ResultState::Score, 3, 2, 2)}});
    ValuationValues v;
    // Played 1 : 0 but valued 0 : 2 with 3 points for the away side, so that each printed column
    // differs from its neighbour.
    v.ToreV1Orig = 1;
    v.ToreV1 = v.ToreV1Wert = v.GToreV2Wert = 0;
    v.ToreV2 = v.ToreV2Wert = v.GToreV1Wert = 2;
    v.PktV2 = 3;
    StoreValuation(plan, 1, v, "Nichtantritt laut Sportgericht", std::nullopt);
    // A second identical text row (another writer) prints once.
    db::exec(divisionDb(), "INSERT INTO WertText (PlanID, SpielNr, WText) VALUES (?, 1, 'Nichtantritt laut Sportgericht')", {plan});
    StoreValuation(plan, 2, v, {}, std::nullopt);
    // Match 2 keeps its valuation but loses its text row, and must therefore be absent from the
    // list.
    db::exec(divisionDb(), "DELETE FROM WertText WHERE PlanID = ? AND SpielNr = 2", {plan});
    open();
    child<QAction>(m_window.get(), "mnuUebWertung")->trigger();
    const QString text = pdfText("VNX_UebWert.pdf");
    EXPECT_TRUE(text.contains("Übersicht Spielwertungen")) << text.toStdString();
    EXPECT_TRUE(text.contains("Spielzeit 2026/2027"));
    EXPECT_EQ(text.count("Sportgericht"), 1);
    // played, home and away valued goals, points (the PDF reader may close up the centred cells)
    EXPECT_TRUE(QString(text).remove(' ').contains("Verein1-Verein21:00:22:00:3")) << text.toStdString();
    EXPECT_FALSE(text.contains("Verein 3 - Verein 4"));
    // The working table used for the printout must not stay behind in the temporary folder.
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "Temp"));
}

TEST_F(HubTest, PlanSwitchLoadsTheNewDivisionWithItsByesAndSettings)
{
    const int first = seedDivision({{ResultCopies::forState(ResultState::NoResult, 3)}});
    db::exec(divisionDb(), "UPDATE PlanID SET Bezeichnung = 'A-Klasse' WHERE IDNr = ?", {first});
    const int second = seedDivision({{ResultCopies::forState(ResultState::Score, 3, 1, 1), ResultCopies::forState(ResultState::NoResult, 3)},
                                     {ResultCopies::forState(ResultState::Score, 3, 2, 0)},
                                     {ResultCopies::forState(ResultState::NoResult, 3)}},
                                    6);
    // Marks the bye texts as outdated, to show which rows the switch rewrites: those of type S are
    // computed anew, the one of type N is left alone.
    db::exec(divisionDb(), "UPDATE Termine SET spielfrei = 'alt' WHERE PlanID = ?", {second});
    db::exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag, Typ, spielfrei) VALUES (?, 1, 'N', 'alt')", {second});
    // Seeding left the second division loaded, so the first has to be loaded again before there is
    // anything to switch to.
    ASSERT_TRUE(LoadPlan(first));
    open();
    child<QToolButton>(m_window.get(), "btnWaehlen")->click();
    auto* list = child<QListWidget>(m_window.get(), "lstStaffel");
    ASSERT_EQ(list->count(), 2);
    Q_EMIT list->itemClicked(list->item(1));

    EXPECT_EQ(Global().CurrentPlanID, second);
    EXPECT_EQ(Global().CurrentClubCount, 6);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT StaffelPlanID FROM Ini").toInt(), second);
    // Day 2 is the last one with a result, as day 3 has only an open match, so the window moves
    // there.
    EXPECT_EQ(m_window->state().CurrentDay, 2);
    EXPECT_EQ(child<QLineEdit>(m_window.get(), "edToreHeim_1")->text(), "2");
    const auto byes = [&](int day, const char* typ) {
        return db::scalar(divisionDb(), "SELECT spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = ? AND Typ = ?", {second, day, typ})
            .toString();
    };
    // Day 1 pairs clubs 1 to 4, which leaves 5 and 6 free; day 2 has only 1 against 2, which
    // leaves 3 to 6.
    EXPECT_EQ(byes(1, "S"), "Verein 5, Verein 6");
    EXPECT_EQ(byes(2, "S"), "Verein 3, Verein 4, Verein 5, Verein 6");
    EXPECT_EQ(byes(1, "N"), "alt");
    EXPECT_EQ(child<QLabel>(m_window.get(), "lblSpielfrei")->text(), "Verein 3, Verein 4, Verein 5, Verein 6");
}

TEST_F(HubTest, ValuingOnADayAfterTheLastResultCountsThatDay)
{
    const int plan = seedDivision({{ResultCopies::forState(ResultState::Score, 3, 1, 0)}, {ResultCopies::forState(ResultState::NoResult, 3)}});
    open();
    // Entry 1 is day 2. Row 1 then shows that day's match, which has no result yet, so day 1 is
    // the last day counted until the valuation is stored.
    Q_EMIT child<QComboBox>(m_window.get(), "SpTagCombo")->activated(1);
    mark(1);
    whenOpened<TErgTabWertung>([](TErgTabWertung& w) {
        setEdits(&w, {{"edToreV1", "0"}, {"edToreV2", "2"}, {"edPunkteV1", "0"}, {"edPunkteV2", "3"}, {"edToreV1Wert", "0"},
                      {"edGToreV1Wert", "2"}, {"edToreV2Wert", "2"}, {"edGToreV2Wert", "0"}});
        child<QPushButton>(&w, "btnSpeichern")->click();
    });
    click("btnWertung");
    EXPECT_EQ(Global().LastResultMatchday, 2);
    // Day 2 now counts: club 2 has its 3 points from the valuation, and club 1 still has the 3 it
    // won on day 1, since the table adds up over the days.
    EXPECT_EQ(standing(plan, 2, 2, "GPlus"), 3);
    EXPECT_EQ(standing(plan, 1, 2, "GPlus"), 3);
}
