// The round planning and the kick-off window on a twelve-club cup opened from the real cup
// editor: placing clubs and placeholders, byes, the tidy at a round change, the red-side warning
// and the question before later rounds are cleared; one club's kick-off time in G.
#include "common/ProgramFolder.h"
#include "common/RowKeys.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "cup/CupPlan.h"
#include "cup/ui/TPokalAnstoss.h"
#include "cup/ui/TPokalBearbStart.h"
#include "cup/ui/TPokalPlanen.h"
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
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

namespace vnx::test {

using namespace vnx::cup;

namespace {

// Callers use the result at once, so a wrong name here records a failure that shows the name and
// then hands back null. EXPECT is used because gtest's ASSERT macros cannot leave a function that
// returns a value.
template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// Collects column 0 from row 0 on, as this list has no heading row. The names come in display
// order, so tests can use an index in the result as the row to click.
QStringList listNames(QWidget* w)
{
    QStringList out;
    auto* l = child<TStringAlignGrid>(w, "Vereinliste1");
    for (int r = 0; r < l->rowCount(); ++r)
        out << l->cell(0, r);
    return out;
}

} // namespace

// Each test gets its own stored and loaded cup of twelve clubs. Tests prepare pairings straight in
// Spielplan or through the windows, then compare the windows with the database rows.
class CupPlanningTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // A modal dialog would otherwise wait for a user and hang the test. This runner returns 0
        // at once; a test that needs the dialog to act installs its own, and TearDown takes either
        // one out again.
        ui::setModalRunner([](QDialog*) { return 0; });
        create::CupSaveInput in;
        in.header.name = "Kreispokal";
        in.header.season = "2026/2027";
        in.header.code = "0007";
        in.rounds = create::StandardCupLayout(12);
        // Names run against the slot numbers: slot 1 is club 101, "Verein L", and slot 12 is club
        // 112, "Verein A". Expected lists such as D, C, B, A are therefore slots 9 to 12 in slot
        // order, and sorting by name would show up as a failure.
        for (int k = 1; k <= 12; ++k)
            in.participants.push_back({QString::number(100 + k), QStringLiteral("Verein %1").arg(QChar('A' + (12 - k))), "0"});
        // One entry per round, matched by the round's name and with its other two fields left
        // empty, so the cup starts without dates.
        for (const create::CupRound& r : in.rounds)
            in.dates.push_back({r.name, {}, {}});
        // The plan must be stored before it can be loaded, and loaded before a test opens an
        // editor, which is given no plan number of its own.
        m_cup = create::StoreCup(in);
        LoadPlan(m_cup);
    }
    void TearDown() override
    {
        ui::setModalRunner({});
        ProgramFolderTest::TearDown();
    }
    // Sets up a pairing directly in the table, so call it before building the editor that should
    // show it. A slot of 0 leaves the side open and stores "0" as its club number. ph and pa name
    // the match whose winner takes the home or away side: pair(6, 10, 0, 0, 2) is slot 10 at home
    // to the winner of match 2.
    void pair(int nr, int v1, int v2, int ph = 0, int pa = 0)
    {
        db::exec(divisionDb(),
                 "UPDATE Spielplan SET Verein1 = ?, Verein2 = ?, Verein1Stamm = ?, Verein2Stamm = ?, PokalHeim = ?, PokalAusw = ? "
                 "WHERE PlanID = ? AND SpielNr = ?",
                 {v1, v2, v1 ? QString::number(100 + v1) : "0", v2 ? QString::number(100 + v2) : "0", ph, pa, m_cup, nr});
    }
    // Reads the stored row afresh, so call it again after each save. If there is no such row the
    // map is empty, and its values then read as 0 or as empty text.
    QVariantMap match(int nr)
    {
        QSqlQuery q = db::exec(divisionDb(), "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?", {m_cup, nr});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // Slots without a match in that round, in ascending order. An undecided winner appears as
    // 1000000 plus the match number, so 1000003 would be the winner of match 3.
    QList<int> byes(int round)
    {
        QList<int> out;
        QSqlQuery q = db::exec(divisionDb(), "SELECT VereinStaff FROM PSpielFrei WHERE PlanID = ? AND Runde = ? ORDER BY VereinStaff",
                               {m_cup, round});
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    // A placed entry leaves the list and the rows below move up, so clicking row 0 repeatedly
    // places consecutive entries.
    static void clickList(ui::TPokalPlanen& w, int row) { w.VereinlisteClick(row); }

    int m_cup = 0;
};

TEST_F(CupPlanningTest, PlacingTeamsByesAndTheTidy)
{
    ui::TPokalBearbStart editor;
    ui::TPokalPlanen w(editor);
    EXPECT_EQ(w.windowTitle(), "Pokalrunde planen");
    EXPECT_EQ(listNames(&w).size(), 12);
    for (int i = 0; i < 8; ++i)
        clickList(w, 0); // slots 1..8 into matches 1..4, home before away
    EXPECT_EQ(listNames(&w), QStringList({"Verein D", "Verein C", "Verein B", "Verein A"}));
    // Saving writes the pairings, one PSpielFrei row for each club left in the list, and the same
    // clubs as readable text in the round's Termine row.
    child<QToolButton>(&w, "btnSpeichern")->click();
    EXPECT_EQ(match(1)["Verein1"].toInt(), 1);
    EXPECT_EQ(match(1)["Verein2Stamm"].toString(), "102");
    EXPECT_EQ(match(4)["Verein2"].toInt(), 8);
    EXPECT_EQ(byes(1), QList<int>({9, 10, 11, 12}));
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT spielfrei FROM Termine WHERE PlanID = ? AND Spieltag = 1 AND Typ = 'P'", {m_cup}).toString(),
              "Verein D, Verein C, Verein B, Verein A");

    // The second round offers the four byes first and then the winners of matches 1 to 4, eight
    // entries for its four matches. Row 6 is thus the winner of match 3.
    child<QToolButton>(&w, "btnRundeVor")->click();
    EXPECT_EQ(editor.AktRunde(), 2);
    EXPECT_EQ(listNames(&w), QStringList({"Verein D", "Verein C", "Verein B", "Verein A", "Sieger Spiel 1", "Sieger Spiel 2",
                                          "Sieger Spiel 3", "Sieger Spiel 4"}));
    clickList(w, 6); // the winner of match 3 at home in match 5
    clickList(w, 0); // slot 9 away
    clickList(w, 0); // slot 10 at home in match 6, its away side stays open
    child<QToolButton>(&w, "btnRundeZurueck")->click(); // the half-placed pairing does not survive
    // A placeholder side stores slot 0 and club "0", with the match number in PokalHeim. Match 5
    // is complete and stays as placed. Match 6 had only slot 10, so it is emptied and 10 returns
    // to the byes, while slot 9 and 1000003 are missing there because match 5 uses them.
    const QVariantMap m5 = match(5), m6 = match(6);
    EXPECT_EQ(m5["Verein1"].toInt(), 0);
    EXPECT_EQ(m5["Verein1Stamm"].toString(), "0");
    EXPECT_EQ(m5["PokalHeim"].toInt(), 3);
    EXPECT_EQ(m5["Verein2"].toInt(), 9);
    EXPECT_EQ(m6["Verein1"].toInt(), 0);
    EXPECT_EQ(byes(2), QList<int>({10, 11, 12, 1000001, 1000002, 1000004}));
    EXPECT_EQ(editor.AktRunde(), 1);
    w.reject(); // closing stores
    EXPECT_EQ(byes(1), QList<int>({9, 10, 11, 12}));
}

// Moving through the team list places nothing; Enter or Space places the current team as a click
// does, and a double click places it once.
TEST_F(CupPlanningTest, KeysPlaceTheCurrentTeam)
{
    // The window is built anew for each way of choosing, so an earlier placing cannot shift the
    // row under test.
    for (const RowTake& way : rowTakes(2, 0)) {
        SCOPED_TRACE(way.name);
        ui::TPokalBearbStart editor;
        ui::TPokalPlanen w(editor);
        ui::prepareForm(&w);
        w.show();
        auto* l = child<TStringAlignGrid>(&w, "Vereinliste1");
        const QStringList before = listNames(&w);
        l->setFocus();
        l->setCurrentCell(0, 0);
        QTest::keyClick(l, Qt::Key_Down);
        QTest::keyClick(l, Qt::Key_Down);
        EXPECT_EQ(listNames(&w), before);
        // The name has to be read before the placing, which removes that row. Comparing the size
        // afterwards catches a double click that places a second team.
        const QString chosen = l->cell(0, 2);
        way.take(l);
        EXPECT_FALSE(listNames(&w).contains(chosen));
        EXPECT_EQ(listNames(&w).size(), before.size() - 1);
    }
}

// Delete takes the team of the highlighted cell out of its pairing, as a double click does;
// Space, Enter and walking take nothing out, and the hint names the key.
TEST_F(CupPlanningTest, KeysTakeTheHighlightedTeamOut)
{
    // Fills round 1 with slots 1 to 8 in order: match 2 is slot 3 against slot 4, "Verein J"
    // against "Verein I".
    for (int nr = 1; nr <= 4; ++nr)
        pair(nr, 2 * nr - 1, 2 * nr);
    ui::TPokalBearbStart editor;
    ui::TPokalPlanen w(editor);
    ui::prepareForm(&w);
    w.show();
    auto* grid = child<TStringAlignGrid>(&w, "Grid");
    EXPECT_EQ(grid->statusTip(), "Verein löschen mit Doppelklick oder Entf");
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    // The net movement is one row down and one column right, ending on the home side of match 2.
    // Space is pressed on the way to show that it removes nothing.
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Space, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(grid, k);
    EXPECT_EQ(grid->cell(1, 2), "Verein J");
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->cell(1, 2), "");
    EXPECT_EQ(grid->cell(2, 2), "Verein I");
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->cell(2, 2), "Verein I") << "Enter takes nobody out";
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->cell(2, 2), "");
    // The neighbouring matches keep their clubs, so Delete acted on the highlighted cell alone. No
    // box appears, since no match has a result and no later round is planned.
    EXPECT_EQ(grid->cell(1, 1), "Verein L");
    EXPECT_EQ(grid->cell(2, 3), "Verein G");
    EXPECT_TRUE(box().shown.empty());
    const QStringList back = listNames(&w);
    EXPECT_TRUE(back.contains("Verein J") && back.contains("Verein I")) << back.join(',').toStdString();
}

TEST_F(CupPlanningTest, DecidedSidesAndClearingLaterRounds)
{
    for (int nr = 1; nr <= 4; ++nr)
        pair(nr, 2 * nr - 1, 2 * nr);
    // A result makes match 1 decided, which is what turns its clubs red in the grid.
    db::exec(divisionDb(), "UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1, ErgText = '2 : 1' WHERE PlanID = ? AND SpielNr = 1", {m_cup});
    // Slot 1 has already moved up as the winner of match 1 and meets slot 9. With matches 6 to 8
    // below, the second round is fully planned, which brings up the question about clearing it.
    pair(5, 1, 9, 1, 0);
    for (int nr = 6; nr <= 8; ++nr)
        pair(nr, 4 + nr, 0, 0, nr - 4); // 10..12 against the winners of 2..4
    // Match 5 gets a value in every column checked after the clearing, so that those which are
    // reset can be told from those which are kept.
    db::exec(divisionDb(),
             "UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 0, ErgText = '1 : 0', Zusatz = 'n.V.', Tore90V1 = 0, Tore90V2 = 0, "
             "ToreHzV1 = 0, ToreHzV2 = 0, SchiriKosten = 25, Zuschauer = 80, Geprueft = 1 WHERE PlanID = ? AND SpielNr = 5",
             {m_cup});
    ui::TPokalBearbStart editor;
    ui::TPokalPlanen w(editor);
    auto* grid = child<TStringAlignGrid>(&w, "Grid");
    EXPECT_EQ(grid->cellFontColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(listNames(&w), QStringList({"Verein D", "Verein C", "Verein B", "Verein A"})); // round 1's byes

    // A red side: the warning, then the question (later rounds are planned); No keeps everything.
    box().answer(Answer::No);
    w.GridDblClick(1, 1);
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[0].text, "Dieses Spiel kann nicht verändert werden, da es bereits ausgetragen wurde !");
    EXPECT_TRUE(box().shown[1].text.startsWith("V O R S I CH T   !!!\n\nDer Spielplan wurde bereits bis zur 2.ten Runde (Viertelfinale) geplant."));
    EXPECT_EQ(box().shown[1].defaultAnswer, Answer::No);
    // GridDblClick takes the row first, whereas cell takes the column first: (2, 1) here is the
    // same side as cell(1, 2), the home club of match 2.
    w.GridDblClick(2, 1);
    EXPECT_EQ(grid->cell(1, 2), "Verein J");

    // Yes: the later rounds open, their results gone; the side leaves the match.
    box().clear();
    box().answer(Answer::Yes);
    w.GridDblClick(2, 1);
    EXPECT_EQ(grid->cell(1, 2), "");
    w.reject(); // closing stores
    const QVariantMap m5 = match(5);
    EXPECT_EQ(m5["Verein1"].toInt(), 0);
    EXPECT_EQ(m5["PokalHeim"].toInt(), 0);
    // A goal count of -1 means no result, since 0 is a real score. The extra text and the referee
    // costs are cleared too, but the attendance and the checked mark stay.
    EXPECT_EQ(m5["ToreV1"].toInt(), -1);
    EXPECT_TRUE(m5["Zusatz"].toString().isEmpty());
    EXPECT_TRUE(m5["ErgText"].toString().isEmpty());
    EXPECT_EQ(m5["Tore90V1"].toInt(), -1);
    EXPECT_EQ(m5["ToreHzV2"].toInt(), -1);
    EXPECT_EQ(m5["SchiriKosten"].toDouble(), 0.0);
    EXPECT_EQ(m5["Zuschauer"].toInt(), 80);
    EXPECT_EQ(m5["Geprueft"].toInt(), 1);
    EXPECT_EQ(match(2)["Verein1"].toInt(), 0);
    EXPECT_EQ(match(2)["Verein2"].toInt(), 0); // the tidy resets the half-emptied match
    // Clearing affects the later rounds only, so the result of match 1 in round 1 is kept. Slots 3
    // and 4, freed from match 2, join the byes.
    EXPECT_EQ(match(1)["ToreV1"].toInt(), 2);
    EXPECT_EQ(byes(1), QList<int>({3, 4, 9, 10, 11, 12}));
}

TEST_F(CupPlanningTest, EditorStoresBeforePlanningAndReloadsAfter)
{
    ui::TPokalBearbStart editor;
    // Gives match 1 a date that so far exists only in the open editor. It must reach the table and
    // still be there after the planning window has written its own changes.
    Q_EMIT editor.GAnzeige()->cellPressed(1, CHeim);
    editor.dateClicked(QDate(2026, 8, 8));
    // Plays the user inside the modal window: two clicks pair slots 1 and 2 in match 1, the next
    // round is opened, and closing stores. The cast lets any other dialog pass untouched.
    ui::setModalRunner([](QDialog* d) {
        if (auto* p = qobject_cast<ui::TPokalPlanen*>(d)) {
            p->VereinlisteClick(0);
            p->VereinlisteClick(0);
            d->findChild<QToolButton*>("btnRundeVor")->click();
            d->reject();
        }
        return 0;
    });
    ASSERT_TRUE(editor.command("Pokalrunde planen")->isEnabled());
    editor.command("Pokalrunde planen")->trigger();
    EXPECT_EQ(match(1)["DatumAngesetzt"].toString(), "2026-08-08");
    EXPECT_EQ(match(1)["Verein2"].toInt(), 2);
    // The editor takes over the round in which the planning window was closed and shows the new
    // pairing without being reopened.
    EXPECT_EQ(editor.AktRunde(), 2);
    EXPECT_EQ(child<QComboBox>(&editor, "cbSpieltag")->currentText(), "2");
    EXPECT_EQ(editor.G()->cell(CHeim, 1), "Verein L");
    EXPECT_EQ(editor.G()->cell(CDatum, 1), "08.08.2026");
}

TEST_F(CupPlanningTest, FailedSaveLeavesTheTablesAndKeepsTheWindow)
{
    ui::TPokalBearbStart editor;
    ui::TPokalPlanen w(editor);
    clickList(w, 0);
    clickList(w, 0);
    // Two clubs are placed and ten remain as byes, so saving must insert into PSpielFrei and hits
    // this trigger. Match 1 must then still be empty in the table: pairings and byes are stored
    // together or not at all.
    db::exec(divisionDb(), "CREATE TRIGGER fail BEFORE INSERT ON PSpielFrei BEGIN SELECT RAISE(ABORT, 'Testfehler'); END");
    box().clear();
    EXPECT_FALSE(w.Speichern());
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(match(1)["Verein1"].toInt(), 0);
    // The window has to be visible first, or isVisible could not tell a refused close from a
    // window that was never shown.
    w.show();
    w.reject();
    EXPECT_TRUE(w.isVisible());
    db::exec(divisionDb(), "DROP TRIGGER fail");
    // With the trigger gone the same window saves the placings it kept, so the failed attempts
    // lost nothing.
    w.reject();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(match(1)["Verein2"].toInt(), 2);
}

TEST_F(CupPlanningTest, KickOffTimeOfOneClubInEveryRound)
{
    // Slot 3 plays at home in matches 1 and 5 and away in match 2. Only the two home matches may
    // receive its time.
    pair(1, 3, 4);
    pair(2, 5, 3);
    pair(5, 3, 0, 1, 2);
    ui::TPokalBearbStart editor;
    ui::TPokalAnstoss w(editor);
    EXPECT_EQ(child<TimeField>(&w, "edZeit")->text(), "15:00");
    auto* l = child<TStringAlignGrid>(&w, "LstVereine");
    // Row 0 is the heading here, so row 3 is slot 3.
    l->setCurrentCell(3, 0);
    child<TimeField>(&w, "edZeit")->setText("18:45");
    child<QToolButton>(&w, "btnSpeichern")->click();
    QStringList times;
    for (int r = 1; r < editor.G()->rowCount(); ++r)
        if (QList<QString>{"1", "2", "5", "6"}.contains(editor.G()->cell(CNr, r)))
            times << editor.G()->cell(CZeit, r);
    EXPECT_EQ(times, QStringList({"18:45", "", "18:45", ""}));
    EXPECT_EQ(editor.GAnzeige()->cell(CZeit, 1), "18:45");
    // Giving the time changes only the editor's grids. The table gets it when the editor is
    // closed.
    EXPECT_TRUE(match(1)["Zeit"].toString().isEmpty());
    editor.reject();
    EXPECT_EQ(match(5)["Zeit"].toString(), "18:45");
    EXPECT_TRUE(match(2)["Zeit"].toString().isEmpty());
}

// The time goes to the home matches of the team the keys made current, and of no other.
TEST_F(CupPlanningTest, KeysChooseTheTeamGivenTheKickOffTime)
{
    for (int nr = 1; nr <= 6; ++nr)
        pair(nr, 2 * nr - 1, 2 * nr);
    pair(7, 11, 3); // the next round: 11 at home twice, 12 never
    ui::TPokalBearbStart editor;
    int n = 0;
    // The editor is shared by all passes and keeps the times already given. A different time for
    // each pass, 19:01, 19:02 and so on, lets the search below find just the rows written by the
    // current one.
    for (const RowMove& m : rowMoves(1, Global().CurrentClubCount, 1)) {
        SCOPED_TRACE(m.name);
        ui::TPokalAnstoss w(editor);
        auto* l = child<TStringAlignGrid>(&w, "LstVereine");
        ASSERT_EQ(moveRow(l, m), m.row);
        const QString time = QStringLiteral("19:%1").arg(++n, 2, 10, QLatin1Char('0'));
        child<TimeField>(&w, "edZeit")->setText(time);
        child<QToolButton>(&w, "btnSpeichern")->click();
        // The expected list has one entry per home match of the chosen team: two for slot 11, and
        // none for slot 12, whose time must not land anywhere.
        QStringList homes, expected;
        for (int r = 1; r < editor.G()->rowCount(); ++r) {
            if (editor.G()->cell(CZeit, r) == time)
                homes << editor.G()->cell(CVerein1, r);
            if (editor.G()->cell(CVerein1, r) == l->cell(1, m.row))
                expected << l->cell(1, m.row);
        }
        EXPECT_EQ(homes, expected);
    }
}

// A kick-off time typed and the window closed before it was given: asked, "Ja" gives it to the
// team, "Nein" drops it, "Abbrechen" stays on it. Typed and closed by keys.
TEST_F(CupPlanningTest, TypedKickOffTimeIsAskedForOnClosing)
{
    pair(1, 3, 4);
    ui::TPokalBearbStart editor;
    struct Case {
        Answer answer;
        bool given, open;
    } cases[] = {{Answer::Yes, true, false}, {Answer::No, false, false}, {Answer::Cancel, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // The "Ja" case leaves 19:00 in the shared editor, which would make the following cases
        // look as if the time had been given.
        editor.G()->setCell(CZeit, 1, QString());
        box().clear();
        ui::TPokalAnstoss w(editor);
        w.show();
        w.activateWindow();
        // Key presses and focus depend on an active window, so the case stops here if it does not
        // become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* l = child<TStringAlignGrid>(&w, "LstVereine");
        l->setCurrentCell(3, 0);
        auto* time = child<TimeField>(&w, "edZeit");
        time->setFocus();
        // Selecting everything makes the typed time replace the one already in the field.
        time->selectAll();
        QTest::keyClicks(time, "19:00");
        box().answer(c.answer);
        QTest::keyClick(time, Qt::Key_Escape);
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].text, "Die Anstoßzeit 19:00 wurde noch nicht gespeichert.\n\nÄnderungen speichern?");
        EXPECT_EQ(box().shown[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(w.isVisible(), c.open);
        EXPECT_EQ(editor.G()->cell(CZeit, 1), c.given ? "19:00" : "");
        if (c.open)
            EXPECT_EQ(time->text(), "19:00");
        // Hiding bypasses the closing question, which would otherwise come up again for the window
        // left open by "Abbrechen".
        w.hide();
    }
    // Nothing typed: closing asks nothing.
    box().clear();
    ui::TPokalAnstoss w(editor);
    w.show();
    w.reject();
    EXPECT_TRUE(box().shown.empty());
    EXPECT_FALSE(w.isVisible());
}

// Tab reaches every command of the window, the tool bar's too.
TEST_F(CupPlanningTest, TabReachesTheKickOffCommands)
{
    ui::TPokalBearbStart editor;
    ui::TPokalAnstoss w(editor);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    child<TStringAlignGrid>(&w, "LstVereine")->setFocus();
    QStringList seen;
    // Starting in the list, four presses must visit the other three controls and come back to it.
    // Sorting leaves the order open, but a control that is skipped or visited twice still fails.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"LstVereine", "btnEnde", "btnSpeichern", "edZeit"}));
}

} // namespace vnx::test
