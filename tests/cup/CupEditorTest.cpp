// The cup editor on a twelve-club cup stored by the wizard's store: the round table, the shown
// round, dates, times, pitches, referees, home right, search, the store on closing, the print's
// hand-over, the postponement through the real window and damaged rows.
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/ui/WindowOpeners.h"
#include "cup/CupPlan.h"
#include "cup/ui/TPokalBearbStart.h"
#include "plans/create/CupRounds.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vnx::test {

using namespace vnx::cup;
using ui::TPokalBearbStart;

// Each test starts with the same loaded cup: round 1 has the matches 1 to 4 and four byes, round 2
// the matches 5 to 8, the semi-finals 9 and 10, and the final is 11. Tests act on the window and
// then compare its grids with the stored rows.
class CupEditorTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::setModalRunner([](QDialog*) { return 0; });
        m_cup = storeCup(QStringLiteral("Kreispokal"), 12);
        const QSqlDatabase m = masterDb();
        // PlVerein is the master number of the pitch's club; the pitch proposal finds the home
        // club's pitch through it.
        db::exec(m, "INSERT INTO Platz (PlNummer, PlBezeichnung, PlVerein) VALUES ('P1', 'Sportplatz Nord', '101'), "
                    "('P2', 'Waldstadion', '102'), ('P3', 'Am Bach', '103')");
        // S2 has no first name, which shows how the two name parts are joined.
        db::exec(m, "INSERT INTO Schiri (SRNummer, SRName, SRVorname) VALUES ('S1', 'Muster', 'Max'), ('S2', 'Beispiel', '')");
        // Round 1: 1-2, 3-4, 5-6, 7-8; byes 12, 9 and the winner of match 1 (left out of the line).
        for (int nr = 1; nr <= 4; ++nr)
            db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = ?, Verein2 = ?, Verein1Stamm = ?, Verein2Stamm = ? WHERE PlanID = ? AND SpielNr = ?",
                     {2 * nr - 1, 2 * nr, QString::number(100 + 2 * nr - 1), QString::number(100 + 2 * nr), m_cup, nr});
        // A bye for a club not yet known is stored as 1000000 plus the match number, so 1000001 is
        // the winner of match 1. It has no master number and gets 0.
        for (int staff : {12, 9, 1000001})
            db::exec(divisionDb(), "INSERT INTO PSpielFrei (PlanID, Runde, VereinStaff, VereinStamm) VALUES (?, 1, ?, ?)",
                     {m_cup, staff, staff < 1000000 ? QString::number(100 + staff) : QStringLiteral("0")});
        // Round 2: the winner of match 1 waits at home; match 6 has its known winner (club 3).
        db::exec(divisionDb(), "UPDATE Spielplan SET PokalHeim = 1 WHERE PlanID = ? AND SpielNr = 5", {m_cup});
        // The reference to match 2 stays beside the known club, so this side has both a slot and a
        // placeholder.
        db::exec(divisionDb(), "UPDATE Spielplan SET PokalHeim = 2, Verein1 = 3, Verein1Stamm = '103', Verein2 = 9, Verein2Stamm = '109' "
                               "WHERE PlanID = ? AND SpielNr = 6", {m_cup});
        // A catch-up row on round 2's number never names or dates the round.
        db::exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum, Bezeichnung) VALUES (?, 2, 'N', '2026-09-20', 'Nachholspieltag')",
                 {m_cup});
        // Has to follow all the rows above, which the loaded plan is read from.
        LoadPlan(m_cup);
    }
    void TearDown() override
    {
        // The openers outlive the test, and one of them captures this fixture object, so it must
        // not stay behind.
        ui::windowOpeners().TDruck = nullptr;
        ui::setModalRunner({});
        ProgramFolderTest::TearDown();
    }
    // A second cup needs a code of its own, since the stored code identifies a cup beside this
    // one.
    int storeCup(const QString& name, int clubs, const QString& code = QStringLiteral("0007"))
    {
        create::CupSaveInput in;
        in.header.name = name;
        in.header.season = "2026/2027";
        in.header.code = code;
        in.header.matchLength = 90;
        in.rounds = create::StandardCupLayout(clubs);
        // Names run against the slots: of 12 clubs, slot 1 is Verein L and slot 12 Verein A.
        // Sorting by name and sorting by slot thus give different results.
        for (int k = 1; k <= clubs; ++k)
            in.participants.push_back({QString::number(100 + k), QStringLiteral("Verein %1").arg(QChar('A' + (clubs - k))), "0"});
        for (const create::CupRound& r : in.rounds)
            in.dates.push_back({r.name, {}, {}});
        // Round 1 alone has a date and a time; the later rounds start without them.
        in.dates[0].date = QDate(2026, 8, 1);
        in.dates[0].time = "15:00";
        return create::StoreCup(in);
    }
    // asForm: as the program shows the window, taking the program's keys.
    std::unique_ptr<TPokalBearbStart> open(bool asForm = false)
    {
        auto w = std::make_unique<TPokalBearbStart>();
        if (asForm)
            ui::prepareForm(w.get());
        w->show();
        return w;
    }
    // GAnzeige holds the matches of the shown round, whereas G holds those of the whole cup. Many
    // checks look at both, as an edit has to reach the two grids.
    static TStringAlignGrid* shown(TPokalBearbStart* w) { return w->GAnzeige(); }
    // Starts at 1 because row 0 is the heading.
    static QStringList column(TStringAlignGrid* g, int col)
    {
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r)
            out << g->cell(col, r);
        return out;
    }
    // Looks the match up by its number, not by its row. An unknown number gives an empty list, so
    // do not index the result for a match that may not be there.
    static QStringList gRow(TPokalBearbStart* w, int nr)
    {
        TStringAlignGrid* g = w->G();
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(CNr, r) == QString::number(nr)) {
                QStringList cells;
                for (int c = 0; c < CupColCount; ++c)
                    cells << g->cell(c, r);
                return cells;
            }
        return {};
    }
    // Toggles the mark of a row of the shown round, as a mouse press does. Pressing a row that is
    // still marked unmarks it, which is why tests call unmarkAll first where marks may be left.
    static void press(TPokalBearbStart* w, int row)
    {
        TStringAlignGrid* g = shown(w);
        Q_EMIT g->cellPressed(row, CHeim);
    }
    static void round(TPokalBearbStart* w, int r)
    {
        auto* cb = child<QComboBox>(w, "cbSpieltag");
        cb->setCurrentIndex(r - 1);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is
        // sent by hand. Rounds count from 1, the entries of the box from 0.
        Q_EMIT cb->activated(r - 1);
    }
    // Plan 0 means the fixture's cup. Spell the column with care: SQLite can take an unknown name
    // in double quotes as plain text and return it instead of failing.
    QVariant stored(const char* field, int nr, int plan = 0)
    {
        return db::scalar(divisionDb(), QStringLiteral("SELECT \"%1\" FROM Spielplan WHERE PlanID = ? AND SpielNr = ?").arg(field),
                          {plan ? plan : m_cup, nr});
    }
    QString roundDate(int r)
    {
        // The type keeps the catch-up row apart, which has the same day number as round 2.
        return db::scalar(divisionDb(), "SELECT Datum FROM Termine WHERE PlanID = ? AND Spieltag = ? AND Typ = 'P'", {m_cup, r}).toString();
    }

    int insertDivision()
    {
        db::exec(divisionDb(), "INSERT INTO PlanID (Bezeichnung, PlanTyp, StaffelTyp, Spielzeit, Vereine, Spieltage) "
                               "VALUES ('Kreisliga A', 'S', 'S', '2026/2027', 2, 2)");
        // Takes the highest number as that of the new row, which holds as long as new plans are
        // numbered upwards.
        return db::scalar(divisionDb(), "SELECT MAX(IDNr) FROM PlanID").toInt();
    }

    int m_cup = 0;
};

TEST_F(CupEditorTest, RoundTableSidesAndByes)
{
    auto w = open();
    const CupRoundTable& t = w->Runden();
    // Four rounds and an unused entry 0, so a round number is its own index.
    ASSERT_EQ(t.size(), 5u);
    // The teams follow from round to round: 12 teams with 4 matches leave 12 - 8 = 4 byes, and 4
    // winners with 4 byes make 8 teams, then 4, then 2. The byes are counted this way and not from
    // the three bye rows the fixture adds.
    const struct {
        int spiele, teams, freilose;
        const char* name;
    } want[] = {{4, 12, 4, "1. Pokalrunde"}, {4, 8, 0, "Viertelfinale"}, {2, 4, 0, "Halbfinale"}, {1, 2, 0, "Endspiel"}};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(t[size_t(r)].spiele, want[r - 1].spiele) << r;
        EXPECT_EQ(t[size_t(r)].teams, want[r - 1].teams) << r;
        EXPECT_EQ(t[size_t(r)].freilose, want[r - 1].freilose) << r;
        EXPECT_EQ(t[size_t(r)].bezeichnung, want[r - 1].name) << r;
    }
    EXPECT_FALSE(t[2].datum.isValid()); // not the catch-up row's date
    // The heading and 11 matches.
    EXPECT_EQ(w->G()->rowCount(), 12);
    // The home slots 1, 3, 5 and 7, whose names run backwards from L.
    EXPECT_EQ(column(shown(w.get()), CHeim), QStringList({"Verein L", "Verein J", "Verein H", "Verein F"}));
    // Slots 9 and 12 by name; the placeholder's bye is left out.
    EXPECT_EQ(child<QLabel>(w.get(), "lblSpielfrei")->text(), "Verein A, Verein D");
    EXPECT_EQ(child<QLabel>(w.get(), "Label1")->text(), "Kreispokal   -   1. Pokalrunde");
    EXPECT_EQ(child<QLabel>(w.get(), "lblSpTagDatum")->text(), "01.08.2026");
    EXPECT_EQ(child<QLabel>(w.get(), "SpTagLabel")->text(), "1. Pokalrunde, Samstag, 01. August 2026");

    round(w.get(), 2);
    // Match 5 has just the reference to match 1 and shows it as text; match 6 has both reference
    // and club, and there the club wins.
    EXPECT_EQ(column(shown(w.get()), CHeim), QStringList({"Sieger Spiel 1", "Verein J", "", ""}));
    EXPECT_EQ(column(shown(w.get()), CAusw), QStringList({"", "Verein D", "", ""}));
    EXPECT_EQ(child<QLabel>(w.get(), "Label1")->text(), "Kreispokal   -   Viertelfinale");
    EXPECT_EQ(child<QLabel>(w.get(), "lblSpTagDatum")->text(), "");
    // The byes of round 1 must not stay on the screen in another round.
    EXPECT_EQ(child<QLabel>(w.get(), "lblSpielfrei")->text(), "");

    // Navigation stops at both ends.
    child<QToolButton>(w.get(), "btnLetzteRunde")->click();
    child<QToolButton>(w.get(), "btnRundeVor")->click();
    // The second click would lead to round 5, which does not exist.
    EXPECT_EQ(w->AktRunde(), 4);
    child<QToolButton>(w.get(), "btnErsteRunde")->click();
    child<QToolButton>(w.get(), "btnRundeZurueck")->click();
    EXPECT_EQ(w->AktRunde(), 1);
    EXPECT_TRUE(w->command("Pokalrunde planen")->isEnabled());
    EXPECT_FALSE(w->command("Vereins-, Pokaldaten ändern")->isEnabled()); // no entry in this test's window table
    EXPECT_TRUE(w->command("Anstoßzeit Verein")->isEnabled());
    EXPECT_TRUE(w->command("Nachholspieltage / Termine einfügen / löschen")->isEnabled());
    // The fixture leaves the print opener empty, and a command without its window stays disabled.
    EXPECT_FALSE(w->command("Spielplan drucken")->isEnabled());
}

TEST_F(CupEditorTest, RoundWithoutItsDateRowShowsNothingAndTheChainGoesOn)
{
    db::exec(divisionDb(), "DELETE FROM Termine WHERE PlanID = ? AND Spieltag = 2 AND Typ = 'P'", {m_cup});
    auto w = open();
    // Without its date row the round counts as having no matches, although the match rows 5 to 8
    // are still stored.
    EXPECT_EQ(w->Runden()[2].spiele, 0);
    EXPECT_EQ(w->Runden()[2].bezeichnung, ""); // the "N" row does not stand in
    // The count carries on from round 1 past the gap: 12 teams less 4 losers are 8.
    EXPECT_EQ(w->Runden()[3].teams, 8);
    round(w.get(), 2);
    // Nothing but the heading.
    EXPECT_EQ(shown(w.get())->rowCount(), 1);
    round(w.get(), 3);
    EXPECT_EQ(shown(w.get())->rowCount(), 3);
}

TEST_F(CupEditorTest, CalendarTimesAndRoundDate)
{
    auto w = open();
    press(w.get(), 1);
    press(w.get(), 3);
    // The date goes to the marked rows 1 and 3, and the marks stay, so a further click would date
    // the same rows again.
    w->dateClicked(QDate(2026, 8, 15));
    EXPECT_EQ(column(shown(w.get()), CDatum), QStringList({"15.08.2026", "01.08.2026", "15.08.2026", "01.08.2026"}));
    EXPECT_EQ(shown(w.get())->cellHint(CDatum, 3), "Samstag, 15. August 2026");
    EXPECT_EQ(shown(w.get())->markedRows(), QList<int>({1, 3}));
    EXPECT_EQ(gRow(w.get(), 3)[CDatum], "15.08.2026");
    EXPECT_FALSE(w->roundDateArmed());

    // The aqua round date field takes the next click.
    QTest::mouseClick(child<QLabel>(w.get(), "lblSpTagDatum"), Qt::LeftButton);
    EXPECT_TRUE(w->roundDateArmed());
    // Rows 1 and 3 are still marked, so this click dates them as well as the round: match 1 goes
    // from the 15th to the 16th, while match 2 keeps the 1st.
    w->dateClicked(QDate(2026, 8, 16));
    // One click uses the field up; the next date goes to the marked matches alone.
    EXPECT_FALSE(w->roundDateArmed());
    EXPECT_EQ(child<QLabel>(w.get(), "lblSpTagDatum")->text(), "16.08.2026");
    EXPECT_EQ(child<QLabel>(w.get(), "SpTagLabel")->text(), "1. Spieltag,   Sonntag, 16. August 2026");
    EXPECT_EQ(w->Runden()[1].datum, QDate(2026, 8, 16));

    // Times: a refused one stays in the field for mending and changes no row.
    auto* t = child<TimeField>(w.get(), "edZeit");
    // Rows 1 and 3 are still marked from the calendar part and would otherwise take part in the
    // check.
    shown(w.get())->unmarkAll();
    press(w.get(), 2);
    t->setText("18:300");
    child<QPushButton>(w.get(), "btnAnstossSpeichern")->click();
    EXPECT_EQ(t->text(), "18:300");
    EXPECT_EQ(gRow(w.get(), 2)[CZeit], "15:00");
    shown(w.get())->unmarkAll();
    press(w.get(), 1);
    press(w.get(), 4);
    t->setText("18:30");
    child<QPushButton>(w.get(), "btnAnstossSpeichern")->click();
    // The time reaches the marked rows 1 and 4 and leaves the others at 15:00.
    EXPECT_EQ(column(shown(w.get()), CZeit), QStringList({"18:30", "15:00", "15:00", "18:30"}));
    EXPECT_EQ(gRow(w.get(), 4)[CZeit], "18:30");
    // Delete in the field empties the marked rows' times and the marks.
    press(w.get(), 3);
    t->setFocus();
    QTest::keyClick(t, Qt::Key_Delete);
    EXPECT_EQ(gRow(w.get(), 3)[CZeit], "");
    EXPECT_TRUE(shown(w.get())->markedRows().isEmpty());

    // A time typed and the window closed without leaving the field: the time is taken first.
    press(w.get(), 2);
    // A field has the focus only in an active window. Without it, closing would have no pending
    // entry to take and the check would prove nothing.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    t->setFocus();
    t->setText("11:00");
    ASSERT_TRUE(t->hasFocus());
    w->close();
    EXPECT_EQ(stored("Zeit", 2).toString(), "11:00");
    EXPECT_EQ(roundDate(1), "2026-08-16");
    EXPECT_EQ(stored("DatumAngesetzt", 1).toString(), "2026-08-16"); // still marked at the second click
    // Match 2 was not marked at either calendar click and got a new time only.
    EXPECT_EQ(stored("DatumAngesetzt", 2).toString(), "2026-08-01");
}

// Leaving the time stores it; Tab and Shift+Tab go on in reading order, Enter to the pairing
// search, so the kick-off controls after the time are reached by the keyboard.
TEST_F(CupEditorTest, KeysFromTheTimeStoreItAndGoOn)
{
    auto w = open();
    w->activateWindow();
    // Key presses move the focus from field to field only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The store removes the marks: the row is marked before each key.
    expectKeysLeaveTheTime(w.get(), child<TimeField>(w.get(), "edZeit"), "btnAnstossSpeichern", "btnTagDatumLoesch", "cbHeim",
                           [&] { press(w.get(), 2); }, [&] { return gRow(w.get(), 2)[CZeit]; });
}

TEST_F(CupEditorTest, PitchesRefereesAndHomeRight)
{
    auto w = open();
    for (int r : {1, 2, 3})
        press(w.get(), r);
    // Showing the pitch panel hides the referee panel, as the two take turns.
    child<QToolButton>(w.get(), "btnPlatzAnzeigen")->click();
    EXPECT_TRUE(child<QWidget>(w.get(), "PnlPlatz")->isVisible());
    EXPECT_FALSE(child<QWidget>(w.get(), "PnlSchiri")->isVisible());
    for (int r : {1, 2, 3})
        press(w.get(), r); // showing the panel removed the marks
    Q_EMIT child<TStringAlignGrid>(w.get(), "LstPlatz")->cellClicked(2, 1); // "Sportplatz Nord" (name order: Am Bach, Sportplatz Nord, ...)
    for (int nr : {1, 2, 3})
        EXPECT_EQ(gRow(w.get(), nr)[CPlatzNr], "P1") << nr;
    // Match 4 was not marked and stays without a pitch.
    EXPECT_EQ(gRow(w.get(), 4)[CPlatzNr], "0");
    // Taking a pitch uses the marks up, so a second click on the list cannot change the same
    // matches by accident.
    EXPECT_TRUE(shown(w.get())->markedRows().isEmpty());

    child<QToolButton>(w.get(), "btnSchiriAnzeigen")->click();
    press(w.get(), 4);
    // Row 2 again, as Beispiel comes before Muster.
    Q_EMIT child<TStringAlignGrid>(w.get(), "LstSchiri")->cellClicked(2, 1); // Muster, Max
    EXPECT_EQ(gRow(w.get(), 4)[CSchiri], "Muster, Max");

    // Home right: match 1 (Verein L, slot 1) becomes slot 2's home match; the pitch proposal follows.
    press(w.get(), 1);
    // The swap moves slot, name and master number together and sets the pitch from P1 back to 0.
    child<QToolButton>(w.get(), "btnHeimrecht")->click();
    QStringList g1 = gRow(w.get(), 1);
    EXPECT_EQ(g1[CHeim], "Verein K");
    EXPECT_EQ(g1[CVerein1], "2");
    EXPECT_EQ(g1[CVerein1Stamm], "102");
    EXPECT_EQ(g1[CHeimStamm], "102");
    EXPECT_EQ(g1[CPlatzNr], "0");
    child<QToolButton>(w.get(), "btnPlatzAnzeigen")->click();
    // The proposal goes by the home club's master number: match 1 now has 102 at home and gets P2,
    // and match 2 has 103 and gets P3 in place of the P1 chosen above. Match 3 keeps P1, since no
    // pitch belongs to club 105.
    child<QPushButton>(w.get(), "btnPlatzVorschlag")->click();
    EXPECT_EQ(gRow(w.get(), 1)[CPlatz], "Waldstadion");
    EXPECT_EQ(gRow(w.get(), 2)[CPlatz], "Am Bach");

    // Refused: a result text (also "verl."), or two marks.
    const struct {
        const char* erg;
    } refused[] = {{"2 : 1"}, {"verl."}};
    for (const auto& c : refused) {
        // The text is put into the shown grid alone, so the refusal goes by what is on the screen
        // and not by stored goals.
        shown(w.get())->setCell(CErg, 2, QString::fromUtf8(c.erg));
        // The first refusal leaves match 2 marked, and pressing it again would remove the mark.
        shown(w.get())->unmarkAll();
        press(w.get(), 2);
        box().clear();
        child<QToolButton>(w.get(), "btnHeimrecht")->click();
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].text, "Das Spiel Nr. 2 wurde bereits ausgetragen!\nDas Heimrecht kann nicht getauscht werden!");
        EXPECT_EQ(gRow(w.get(), 2)[CVerein1], "3");
    }
    // Match 2 is still marked after its refusal, so this makes two marks.
    press(w.get(), 3);
    box().clear();
    child<QToolButton>(w.get(), "btnHeimrecht")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Markieren Sie EIN Spiel !");

    w->close();
    // The swap is written on closing, with both slots and both master numbers exchanged.
    EXPECT_EQ(stored("Verein1", 1).toInt(), 2);
    EXPECT_EQ(stored("Verein2Stamm", 1).toString(), "101");
    EXPECT_EQ(stored("PlatzNr", 1).toString(), "P2");
    EXPECT_EQ(stored("PlatzNr", 3).toString(), "P1");
    EXPECT_EQ(stored("SchiriNr", 4).toString(), "S1");
    EXPECT_TRUE(stored("ErgText", 2).toString().isEmpty()); // never a result
}

// Moving through the pitch or referee list takes nothing; Enter or Space takes the current row's
// entry into the marked match, as a click does.
// Space marks and unmarks the highlighted match as a press does; walking and Enter mark nothing;
// a command on the marked matches then acts on those alone.
TEST_F(CupEditorTest, KeysMarkTheHighlightedMatch)
{
    // Opened as a form, so that the keys go through the same handling as in the program.
    auto w = open(true);
    TStringAlignGrid* g = shown(w.get());
    g->setFocus(Qt::TabFocusReason);
    // Puts the highlight on match 1, wherever the grid had it before.
    QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
    // Down goes to 2, Space marks it, Enter changes nothing, Down goes to 3 and Space marks that
    // too.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_Space})
        QTest::keyClick(g, k);
    EXPECT_EQ(g->markedRows(), QList<int>({2, 3}));
    QTest::keyClick(g, Qt::Key_Up);
    // Back on row 2, a second Space takes its mark away and leaves 3.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->markedRows(), QList<int>({3}));
    auto* clear = child<QAbstractButton>(w.get(), "btnDatumLoeschen");
    // The button is worked by key as well, and moving the focus to it must not lose the mark.
    clear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clear, Qt::Key_Space);
    EXPECT_EQ(column(g, CDatum), QStringList({"01.08.2026", "01.08.2026", "", "01.08.2026"}));
    EXPECT_EQ(gRow(w.get(), 3)[CDatum], "");
}

TEST_F(CupEditorTest, KeysTakeThePitchOrRefereeOfTheCurrentRow)
{
    const struct {
        const char* list;
        const char* panel;
        int col;
        const char* taken;
    } lists[] = {{"LstPlatz", "btnPlatzAnzeigen", CPlatzNr, "P1"}, {"LstSchiri", "btnSchiriAnzeigen", CSchiri, "Muster, Max"}};
    // Each list is tried with both keys in a fresh window. The window is dropped without being
    // closed, so nothing is stored and the next run again finds match 2 without the entry.
    for (const auto& c : lists)
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(c.list) + (key == Qt::Key_Space ? " Space" : " Enter"));
            auto w = open(true);
            child<QToolButton>(w.get(), c.panel)->click();
            press(w.get(), 2);
            auto* list = child<TStringAlignGrid>(w.get(), c.list);
            // Kept for comparison: match 1 is not marked and must come out unchanged.
            const QString first = gRow(w.get(), 1)[c.col];
            list->setFocus();
            // Starts on row 1, so that Down lands on row 2 with the expected entry. An editor that
            // took entries while walking would already fail the check before the key.
            list->setCurrentCell(1, 1);
            QTest::keyClick(list, Qt::Key_Down);
            ASSERT_EQ(list->currentRow(), 2);
            EXPECT_NE(gRow(w.get(), 2)[c.col], c.taken);
            QTest::keyClick(list, key);
            EXPECT_EQ(gRow(w.get(), 2)[c.col], c.taken);
            EXPECT_EQ(gRow(w.get(), 1)[c.col], first);
        }
}

TEST_F(CupEditorTest, SearchByShownPairing)
{
    auto w = open();
    auto* home = child<QComboBox>(w.get(), "cbHeim");
    auto* away = child<QComboBox>(w.get(), "cbAusw");
    // Match 6: slots 3 and 9, the second match of round 2. The search starts in round 1 and has to
    // switch the shown round.
    home->setCurrentText("Verein J");
    away->setCurrentText("Verein D");
    child<QPushButton>(w.get(), "btnSuchen")->click();
    EXPECT_EQ(w->AktRunde(), 2);
    EXPECT_EQ(child<QComboBox>(w.get(), "cbSpieltag")->currentText(), "2");
    EXPECT_EQ(shown(w.get())->markedRows(), QList<int>({2}));
    // The same clubs the other way round; home and away are not interchangeable in the search.
    home->setCurrentText("Verein D");
    away->setCurrentText("Verein J");
    box().clear();
    child<QPushButton>(w.get(), "btnSuchen")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Das Spiel wurde nicht gefunden.");
    EXPECT_EQ(box().shown[0].title, "Spiel suchen");
}

TEST_F(CupEditorTest, ClosingWritesTheGridAndRoundDates)
{
    db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, ErgText = '2 : 1', SchiriNr = 'S2', PlatzNr = 'P3' WHERE PlanID = ? AND SpielNr = 1",
             {m_cup});
    auto w = open();
    // Surname, a blank and an empty first name, so the blank stays at the end.
    EXPECT_EQ(gRow(w.get(), 1)[CSchiri], "Beispiel "); // loaded: surname and first name joined by a blank
    EXPECT_EQ(gRow(w.get(), 1)[CPlatz], "Am Bach");
    press(w.get(), 1);
    press(w.get(), 2);
    // The three buttons work on the same two marks, so none of them may remove the marks.
    child<QToolButton>(w.get(), "btnDatumLoeschen")->click();
    child<QToolButton>(w.get(), "btnSchiriLoeschen")->click();
    child<QToolButton>(w.get(), "btnPlatzLoeschen")->click();
    child<QPushButton>(w.get(), "btnTagDatumLoesch")->click();
    EXPECT_EQ(child<QLabel>(w.get(), "SpTagLabel")->text(), "1. Spieltag");
    // A later store of the results window's fields must survive the editor's store.
    db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = 3, ErgText = '3 : 1' WHERE PlanID = ? AND SpielNr = 1", {m_cup});
    w->close();
    // A cleared date is stored as a fixed early date and not as NULL. The match rows and the round
    // rows use different ones, so a reader has to know both.
    EXPECT_EQ(stored("DatumAngesetzt", 1).toString(), "1899-12-29");
    EXPECT_EQ(stored("DatumAngesetzt", 3).toString(), "2026-08-01");
    EXPECT_TRUE(stored("DatumAngesetzt", 9).isNull()); // untouched: kept as the wizard stored it
    EXPECT_EQ(stored("SchiriNr", 1).toString(), "0");
    EXPECT_EQ(stored("PlatzNr", 1).toString(), "0");
    // The editor loaded 2 : 1, yet the newer 3 : 1 stays: its store leaves the result columns
    // alone.
    EXPECT_EQ(stored("ToreV1", 1).toInt(), 3);
    EXPECT_EQ(stored("ErgText", 1).toString(), "3 : 1");
    EXPECT_EQ(roundDate(1), "1899-12-30");
    // The references to earlier matches and the clubs already entered also come through the store
    // unchanged.
    EXPECT_EQ(stored("PokalHeim", 5).toInt(), 1);
    EXPECT_EQ(stored("Verein1", 6).toInt(), 3);
}

// Leaving writes only what changed since the load or the last store: rows as the editor never
// writes them (no master numbers, no date) stay so when the editor is looked through and left, or
// when another match is re-dated; a round date changed alone is asked for and stored.
TEST_F(CupEditorTest, LeavingWritesOnlyWhatChanged)
{
    const QSqlDatabase d = divisionDb();
    // NULL and a value the editor would write in its place look alike in the grid, so an unwanted
    // write shows only in the table.
    db::exec(d, "UPDATE Spielplan SET Verein1Stamm = NULL, Verein2Stamm = NULL, DatumAngesetzt = NULL WHERE PlanID = ? AND SpielNr = 10", {m_cup});
    // Turns both tables into one text to compare. IFNULL is needed because a NULL in a
    // concatenation makes the whole row NULL, and GROUP_CONCAT would then skip it.
    const auto tables = [this] {
        return (db::scalar(divisionDb(), "SELECT GROUP_CONCAT(r, ' ') FROM (SELECT SpielNr || ':' || IFNULL(DatumAngesetzt, '-') || ':' || "
                                        "IFNULL(Zeit, '-') || ':' || IFNULL(Verein1Stamm, '-') || ':' || IFNULL(Verein2Stamm, '-') || ':' || "
                                        "IFNULL(PlatzNr, '-') || ':' || IFNULL(SchiriNr, '-') AS r FROM Spielplan ORDER BY rowid)")
                   .toString() +
               " | " +
               db::scalar(divisionDb(), "SELECT GROUP_CONCAT(Spieltag || ':' || IFNULL(Datum, '-'), ' ') FROM (SELECT * FROM Termine ORDER BY rowid)")
                   .toString())
            .toStdString();
    };
    const std::string seeded = tables();
    {
        auto w = open(true);
        // Visits each round, since merely showing one must not count as a change.
        for (int r = 1; r <= Global().CurrentMatchdayCount; ++r)
            round(w.get(), r);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
    // Equal text means that Escape wrote nothing at all.
    EXPECT_EQ(tables(), seeded);

    {
        auto w = open();
        press(w.get(), 1);
        w->dateClicked(QDate(2026, 8, 8));
        w->close();
    }
    EXPECT_EQ(stored("DatumAngesetzt", 1).toString(), "2026-08-08");
    // Match 10 stays as it was although the same store wrote match 1, so a store must not write
    // rows that did not change.
    EXPECT_TRUE(stored("Verein1Stamm", 10).isNull());
    EXPECT_TRUE(stored("DatumAngesetzt", 10).isNull());

    {
        auto w = open(true);
        // Arms the round date with no match marked, so the round date is the one change in this
        // window.
        QTest::mouseClick(child<QLabel>(w.get(), "lblSpTagDatum"), Qt::LeftButton);
        w->dateClicked(QDate(2026, 8, 9));
        box().clear();
        // The answer has to be ready before Escape, as the question comes up while the window
        // closes.
        box().answer(Answer::Yes);
        QTest::keyClick(w.get(), Qt::Key_Escape);
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_TRUE(box().shown[0].text.endsWith("Änderungen speichern?"));
        EXPECT_FALSE(w->isVisible());
    }
    EXPECT_EQ(roundDate(1), "2026-08-09");
    // A new round date does not move the matches of the round.
    EXPECT_EQ(stored("DatumAngesetzt", 2).toString(), "2026-08-01");
}

TEST_F(CupEditorTest, FailedStoreKeepsTheEditorOpenAndTheTablesAsBefore)
{
    auto w = open();
    press(w.get(), 1);
    QTest::mouseClick(child<QLabel>(w.get(), "lblSpTagDatum"), Qt::LeftButton); // the round date too, written after the matches
    w->dateClicked(QDate(2026, 8, 22));
    // Lets the matches be written and fails at the round date, so the match rows are restored only
    // if both belong to one transaction.
    db::exec(divisionDb(), "CREATE TRIGGER fail BEFORE UPDATE ON Termine BEGIN SELECT RAISE(ABORT, 'Testfehler'); END");
    box().clear();
    w->close();
    // A failed store has to refuse the closing, or the entries would be lost.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(stored("DatumAngesetzt", 1).toString(), "2026-08-01");
    // The grid keeps the user's date while the table has the old one.
    EXPECT_EQ(gRow(w.get(), 1)[CDatum], "22.08.2026");
    db::exec(divisionDb(), "DROP TRIGGER fail");
    // The second attempt must still know that there are changes to write, although the first one
    // ended in an error.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(stored("DatumAngesetzt", 1).toString(), "2026-08-22");
}

TEST_F(CupEditorTest, PrintLoadingAnotherCupShowsItsFirstRound)
{
    const int other = storeCup(QStringLiteral("Hallenpokal"), 4, QStringLiteral("0008"));
    // Takes the place of the print window: it loads another plan while it is being opened and
    // gives back an empty dialog owned by the editor.
    ui::windowOpeners().TDruck = [other](QWidget* p) {
        auto* d = new QDialog(p);
        LoadPlan(other);
        return d;
    };
    auto w = open();
    round(w.get(), 2);
    press(w.get(), 1);
    w->dateClicked(QDate(2026, 9, 5));
    w->command("Spielplan drucken")->trigger();
    // Row 1 of round 2 is match 5 of the first cup, which stored() still reads after the other cup
    // was loaded.
    EXPECT_EQ(stored("DatumAngesetzt", 5).toString(), "2026-09-05"); // stored before printing
    EXPECT_TRUE(w->isVisible());
    // The editor was on round 2 and must go back to the first round of the new cup.
    EXPECT_EQ(w->AktRunde(), 1);
    EXPECT_EQ(child<QComboBox>(w.get(), "cbSpieltag")->count(), 2);
    EXPECT_EQ(child<QLabel>(w.get(), "Label1")->text(), "Hallenpokal   -   Halbfinale");
    // Four clubs play 2 + 1 matches, and the heading makes 4 rows.
    EXPECT_EQ(w->G()->rowCount(), 4);
    EXPECT_EQ(child<QComboBox>(w.get(), "cbHeim")->count(), 4);
    w->close();
    // The new plan is a cup too, so no change of editor is asked for.
    EXPECT_FALSE(Global().SwitchToLeagueEditor);
}

TEST_F(CupEditorTest, PrintLoadingADivisionHandsOverWithoutWritingAgain)
{
    const int division = insertDivision();
    ui::windowOpeners().TDruck = [this, division](QWidget* p) {
        auto* d = new QDialog(p);
        // Changed behind the editor's back after its store: the editor must not write again.
        db::exec(divisionDb(), "UPDATE Spielplan SET Zeit = '09:00' WHERE PlanID = ? AND SpielNr = 1", {m_cup});
        LoadPlan(division);
        return d;
    };
    auto w = open();
    w->command("Spielplan drucken")->trigger();
    // A division cannot be shown here, so the editor closes by itself and leaves the request in
    // the global flag.
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Global().SwitchToLeagueEditor);
    EXPECT_EQ(stored("Zeit", 1).toString(), "09:00");
    // Taken back by hand, so that the request does not reach later tests.
    Global().SwitchToLeagueEditor = false;
}

TEST_F(CupEditorTest, PostponementThroughTheRealWindow)
{
    // Match 2 already has a result, whereas match 1 has none; the postponement treats the two
    // differently.
    db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 0, ErgText = '1 : 0' WHERE PlanID = ? AND SpielNr = 2", {m_cup});
    auto w = open();
    box().clear();
    w->command("Spielverlegung")->trigger();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Bitte markieren Sie ein Spiel !");

    // Plays the user in the postponement window: it enters date and time and saves. Dialogs
    // without that date field are passed over.
    ui::setModalRunner([](QDialog* d) {
        if (auto* date = d->findChild<OptionalDateEdit*>("EdDatumNeu")) {
            date->setDate(QDate(2026, 8, 29));
            d->findChild<QLineEdit*>("edNeueZeit")->setText("18:00");
            d->findChild<QToolButton*>("btnVerlegungSpeichern")->click();
        }
        return 0;
    });
    for (int row : {1, 2}) {
        // The row of the previous pass may still be marked, and the command is meant for one
        // match.
        shown(w.get())->unmarkAll();
        press(w.get(), row);
        w->command("Spielverlegung")->trigger();
        EXPECT_EQ(gRow(w.get(), row)[CDatum], "29.08.2026");
        EXPECT_EQ(gRow(w.get(), row)[CZeit], "18:00");
        EXPECT_EQ(shown(w.get())->cell(CDatum, row), "29.08.2026");
    }
    // A match without a result gets the text for postponed; one that was played keeps its result
    // and changes date and time only.
    EXPECT_EQ(gRow(w.get(), 1)[CErg], "verl.");
    EXPECT_EQ(shown(w.get())->cell(CErg, 1), "verl.");
    EXPECT_EQ(gRow(w.get(), 2)[CErg], "1 : 0");
    // The postponement window writes this mark to the table at once, unlike the date, which waits
    // for the editor's store.
    EXPECT_EQ(stored("ToreV1", 1).toInt(), -3);
    EXPECT_EQ(stored("ToreV1", 2).toInt(), 1);
    EXPECT_EQ(stored("DatumAngesetzt", 1).toString(), "2026-08-01"); // only the editor stores the date
    ui::setModalRunner([](QDialog*) { return 0; });
    w->close();
    EXPECT_EQ(stored("DatumAngesetzt", 1).toString(), "2026-08-29");
    EXPECT_EQ(stored("Zeit", 2).toString(), "18:00");
    EXPECT_EQ(stored("ErgText", 2).toString(), "1 : 0");
}

TEST_F(CupEditorTest, DamagedRowsOpenShowAndStore)
{
    const QSqlDatabase d = divisionDb();
    // Rows that point outside the cup: matches in rounds 0 and 7, slots 40 and -3 among 12 clubs,
    // a reference to match 500 of 11, a bye in round 9 and a date row for round 7.
    db::exec(d, "UPDATE Spielplan SET Spieltag = 0 WHERE PlanID = ? AND SpielNr = 9", {m_cup});
    db::exec(d, "UPDATE Spielplan SET Spieltag = 7 WHERE PlanID = ? AND SpielNr = 10", {m_cup});
    db::exec(d, "UPDATE Spielplan SET Verein1 = 40, Verein2 = -3, PokalAusw = 500 WHERE PlanID = ? AND SpielNr = 3", {m_cup});
    db::exec(d, "INSERT INTO PSpielFrei (PlanID, Runde, VereinStaff, VereinStamm) VALUES (?, 9, 3, '103')", {m_cup});
    db::exec(d, "INSERT INTO Termine (PlanID, Spieltag, Typ, Bezeichnung) VALUES (?, 7, 'P', 'Phantom')", {m_cup});
    auto w = open();
    // Still four rounds and the unused entry; the row for round 7 adds none.
    EXPECT_EQ(w->Runden().size(), 5u);
    // Match 3 is the third entry; slots outside the club list show as blank.
    EXPECT_EQ(column(shown(w.get()), CHeim).at(2), "");
    EXPECT_EQ(column(shown(w.get()), CAusw).at(2), "");
    child<QToolButton>(w.get(), "btnLetzteRunde")->click();
    // The heading and the final.
    EXPECT_EQ(shown(w.get())->rowCount(), 2);
    press(w.get(), 1);
    w->dateClicked(QDate(2026, 12, 6));
    w->close();
    EXPECT_EQ(stored("DatumAngesetzt", 11).toString(), "2026-12-06");
    // The store does not repair or clear the damaged values of matches that were not edited.
    EXPECT_EQ(stored("Verein1", 3).toInt(), 40);
    EXPECT_EQ(stored("PokalAusw", 3).toInt(), 500);
    EXPECT_EQ(stored("Spieltag", 10).toInt(), 7);
}

TEST(CupSides, FourStatesAndTheirText)
{
    // Has no fixture, so it fills the context itself: three entries, which makes 1 and 2 the valid
    // slots.
    Global().PlanClubs.assign(3, Vereine{});
    Global().PlanClubs[2].Name = "SV Süd";
    const struct {
        int slot, placeholder;
        CupSide state;
        const char* text;
    } cases[] = {{0, 0, CupSide::Open, ""},        {2, 0, CupSide::Club, "SV Süd"}, {0, 7, CupSide::Waiting, "Sieger Spiel 7"},
                 {2, 7, CupSide::Winner, "SV Süd"}, {5, 0, CupSide::Club, ""},      {0, 12, CupSide::Waiting, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(CupSideState(c.slot, c.placeholder), c.state) << c.slot << "/" << c.placeholder;
        EXPECT_EQ(CupSideText(c.slot, c.placeholder, 11), QString::fromUtf8(c.text)) << c.slot << "/" << c.placeholder;
    }
    // Global() lives on after the test, so the clubs entered here are removed again.
    Global() = GlobalContext{};
}

} // namespace vnx::test
