/*
 * Tests the overview of which players were used on which match dates, first through the functions
 * that build and print the matrix, then through the window that shows it. Both groups run on the
 * same small set of games and match reports, so the expected cell texts can be worked out from the
 * fixture's set-up. The plan to show is not passed to the window; it is taken from shared
 * registration state, which a test must set before opening and which outlives the window. Printing
 * goes through a temporary table, and the tests read either that table or the text of the finished
 * PDF.
 */
#include "ListFixture.h"

#include "common/PdfText.h"
#include "common/RowKeys.h"

#include "core/ui/TVLComboBox.h"
#include "platform/ui/TStringAlignGrid.h"
#include "registration/AppearanceOverview.h"
#include "registration/ui/TMeldeEinsatz.h"
#include "registration/ui/TMeldeStart.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace vnx;
using namespace vnx::registration;
using vnx::test::child;
using vnx::test::kSeason;
using vnx::test::listTexts;
using vnx::test::pressInView;

namespace {

// Plan 7: FC Nord with two teams (slots 1, 2), SV Süd (3); plan 8: TuS Ost and a joint team of
// FC Nord and TuS Ost; cup plan 10: FC Nord against TuS Ost on the first date of plan 7.
class Overview : public test::ListFixture {
protected:
    // The base set-up has to run first, because the statements here change and extend rows that it
    // created. Derived fixtures start from the same games and reports.
    void SetUp() override
    {
        ListFixture::SetUp();
        db::exec(divisionDb(), "UPDATE PlanID SET Vereine = 2 WHERE IDNr = 8");
        db::exec(divisionDb(), "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name, SpielGem) VALUES (8, 2, 'JG1', 'SG Nord/Ost', 1)");
        // JG1 is the club number of the joint team, and these two rows resolve it into its members
        // 100 and 300. The club search across plans depends on them to find FC Nord in plan 8.
        db::exec(masterDb(), "INSERT INTO SpielGem (VNr, VereinStamm, Vereinname, LfdNr) VALUES ('JG1', '100', 'FC Nord', 1), ('JG1', '300', 'TuS Ost', 2)");
        listPlayer(10, 1, "P5", "Engel", "Emil", "1980-03-03", QVariant());
        for (const char* p : {"P2", "P3", "P5"})
            db::exec(masterDb(), "INSERT INTO Spieler (Passnummer, Name) VALUES (?, 'x')", {QString(p)});
        game(7, 1, 1, 3, "2008-09-07");
        game(7, 2, 3, 2, "2008-09-07");
        game(7, 3, 1, 3, "2008-09-14");
        // Shown as day and month, this date looks like that of games 1 and 2, so it must still get
        // a column of its own.
        game(7, 4, 2, 3, "2009-09-07"); // same day and month, another year
        game(10, 1, 1, 2, "2008-09-07");
        use(7, 1, "P1", 1);
        // P1 now has two games on one day, for both teams of FC Nord but within the same plan. P5
        // below gets two games on one day in different plans. The two cases are expected to be
        // marked differently.
        use(7, 2, "P1", 2);
        use(7, 1, "P2", 1, false); // named only
        // Yellow and yellow-red are set on the same report, which lets the tests check which of
        // them decides the colour.
        use(7, 3, "P1", 1, true, "Gelb", "GelbRot");
        use(7, 3, "P3", 1, true, "Rot");
        use(7, 4, "P3", 2, true, "Gelb");
        use(7, 2, "P5", 2);
        use(10, 1, "P5", 1);
    }
    // Adds one game on match day 1. Home and away are slot numbers in the plan, and also the index
    // from which the club number is taken: slot 2 is club 100 in plan 7 but club 300 otherwise.
    // Index 0 is a filler, since slots start at 1.
    void game(int plan, int nr, int home, int away, const QString& date)
    {
        const QString stamm[4] = {"", "100", plan == 7 ? "100" : "300", "200"};
        db::exec(divisionDb(),
                 "INSERT INTO Spielplan (PlanID, Spieltag, SpielNr, SpielNrAnzeige, Verein1, Verein2, Verein1Stamm, Verein2Stamm, DatumAngesetzt) "
                 "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)",
                 {plan, nr, nr, home, away, stamm[home], stamm[away], date});
    }
    // Adds one match report line for a player of club 100. With used set to false the player is on
    // the report without having played. The card arguments are column names of Bericht, so they
    // must be spelled as in the table.
    void use(int plan, int nr, const QString& pass, int slot, bool used = true, const QString& card1 = {}, const QString& card2 = {})
    {
        QString cards;
        for (const QString& c : {card1, card2})
            if (!c.isEmpty())
                cards += ", " + c + " = 1";
        // The cards start at 0 here and are raised by a second statement, because their column
        // names cannot be bound as values.
        db::exec(divisionDb(), "INSERT INTO Bericht (PlanID, SpielNr, Passnummer, VereinStamm, VereinStaff, Eingesetzt, Gelb, Rot, GelbRot) "
                               "VALUES (?, ?, ?, '100', ?, ?, 0, 0, 0)",
                 {plan, nr, pass, slot, used});
        // For "Gelb" and "GelbRot" the text is ", Gelb = 1, GelbRot = 1"; mid(1) drops the leading
        // comma so that it fits after SET. The row just inserted is found by the highest LfdNr, so
        // no other insert may come between the two statements.
        if (!cards.isEmpty())
            db::exec(divisionDb(), "UPDATE Bericht SET" + cards.mid(1) + " WHERE LfdNr = (SELECT MAX(LfdNr) FROM Bericht)");
    }
    // Flattens a matrix into one string for comparison: pass number, colon, then the date cells
    // separated by slashes. "P1:1,2/1/" therefore means teams 1 and 2 on the first date, team 1 on
    // the second and nothing on the third. It relies on the cell rows having the same order as the
    // players.
    static QString cells(const AppearanceMatrix& m)
    {
        QStringList rows;
        for (std::size_t r = 0; r < m.players.size(); ++r) {
            QStringList c;
            for (const MatrixCell& cell : m.cells[r])
                c << cell.text;
            rows << m.players[r].pass + ":" + c.join("/");
        }
        return rows.join(" ");
    }
};

TEST_F(Overview, OnePlanJointAndSingleTeam)
{
    ChooseRegistrationPlan(7);
    EXPECT_EQ(ClubSlots(1), (std::vector<int>{1, 2}));
    EXPECT_EQ(ClubSlots(3), (std::vector<int>{3}));

    // With both slots evaluated jointly, a cell lists the numbers of the teams played for. P3
    // played for slot 1 on 14 September 2008 and for slot 2 on 7 September 2009, which gives
    // "/1/2".
    const AppearanceMatrix joint = OnePlanMatrix(7, {1, 2}, true, "100");
    ASSERT_EQ(joint.dates.size(), 3u); // by full date
    EXPECT_EQ(joint.dates[2], QDate(2009, 9, 7));
    EXPECT_EQ(cells(joint), "P1:1,2/1/ P3:/1/2 P5:2//"); // Berg named only: removed
    EXPECT_TRUE(joint.doubleUse);
    // P1 was used in games 1 and 2 on 7 September 2008. White text belongs to the double-use
    // colour.
    const MatrixCell& twice = joint.cells[0][0];
    EXPECT_EQ(twice.colour, doubleUseColour());
    EXPECT_TRUE(twice.whiteText);
    EXPECT_EQ(joint.cells[0][1].colour, yellowRedCard()); // yellow-red wins over the yellow flag
    EXPECT_EQ(joint.cells[1][1].colour, redCard());
    EXPECT_EQ(joint.cells[1][2].colour, yellowCard());
    EXPECT_EQ(joint.cells[2][0].colour, planColour(2)); // the second team

    // Slot 1 alone has games 1 and 3, so two date columns remain and an asterisk replaces the team
    // number. P5 drops out because its report in this plan is for slot 2.
    const AppearanceMatrix single = OnePlanMatrix(7, {1}, false, "100");
    EXPECT_EQ(cells(single), "P1:*/* P3:/*");
    EXPECT_FALSE(single.doubleUse);
    EXPECT_EQ(single.cells[0][0].colour, planColour(1));
    EXPECT_EQ(single.cells[0][1].colour, yellowRedCard());
}

TEST_F(Overview, AgeMarksOfEveryClass)
{
    struct Case {
        int ageClass;
        int year;
        bool outside;
    };
    // The windows follow the year of birth for season 2008/2009. Class 1 is open towards older
    // players, so 1989 fits and 1990 is too young; the junior classes have a limit on both sides.
    // Class 0 sets no limit, which is why even 1900 is accepted.
    const Case cases[] = {{1, 1989, false}, {1, 1990, true}, {2, 1989, true}, {2, 1990, false}, {2, 1991, false}, {2, 1992, true},
                          {4, 1993, true},  {4, 1994, false}, {4, 1995, false}, {4, 1996, true}, {8, 2001, true},  {8, 2002, false},
                          {8, 2003, false}, {8, 2004, true},  {0, 1900, false}};
    for (const Case& c : cases)
        EXPECT_EQ(OutsideAgeClass(OverviewAgeWindowOf(c.ageClass, kSeason), QDate(c.year, 6, 1)), c.outside) << c.ageClass << " " << c.year;
    // Both edges of every junior class of 2008/2009: "A" 1990/1991 .. "G" 2002/2003.
    for (int c = 2; c <= 8; ++c) {
        // Each class spans two years of birth and starts two years after the one before. For class
        // 4 this gives 1990 + 2 * 2 = 1994, so 1 January 1994 to 31 December 1995 is inside, and
        // the day before and the day after are outside.
        const int lowest = 1990 + 2 * (c - 2);
        const OverviewAgeWindow w = OverviewAgeWindowOf(c, kSeason);
        EXPECT_TRUE(OutsideAgeClass(w, QDate(lowest - 1, 12, 31))) << c;
        EXPECT_FALSE(OutsideAgeClass(w, QDate(lowest, 1, 1))) << c;
        EXPECT_FALSE(OutsideAgeClass(w, QDate(lowest + 1, 12, 31))) << c;
        EXPECT_TRUE(OutsideAgeClass(w, QDate(lowest + 2, 1, 1))) << c;
    }
    // Without a date of birth, or without a season to calculate from, nobody is marked as outside
    // the class.
    EXPECT_FALSE(OutsideAgeClass(OverviewAgeWindowOf(4, kSeason), QDate()));
    EXPECT_FALSE(OutsideAgeClass(OverviewAgeWindowOf(4, ""), QDate(1980, 1, 1)));

    db::exec(divisionDb(), "UPDATE PlanID SET Altersstufe = NULL WHERE IDNr = 8");
    RepairEmptyAgeClasses();
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Altersstufe FROM PlanID WHERE IDNr = 8").toInt(), 0);
    StoreAgeClass(8, 5);
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Altersstufe FROM PlanID WHERE IDNr = 8").toInt(), 5);
}

TEST_F(Overview, SeveralPlansSelectionClubsAndDoubleUse)
{
    PlanSelection s;
    EXPECT_TRUE(s.toggle(7, "A"));
    EXPECT_TRUE(s.toggle(8, "B"));
    EXPECT_TRUE(s.toggle(9, "C"));
    EXPECT_TRUE(s.toggle(10, "D"));
    EXPECT_FALSE(s.toggle(5, "E")); // a fifth is refused
    // Toggling a selected plan again removes it, and this succeeds even with four chosen. The
    // others move up in their order, and the names must stay in step with the ids, because a
    // plan's position is the number shown in the cells.
    EXPECT_TRUE(s.toggle(7, "A"));  // deselecting the first renumbers
    EXPECT_EQ(s.ids(), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(s.names(), (QStringList{"B", "C", "D"}));

    auto numbers = [](const std::vector<CountedClub>& clubs) {
        QStringList n;
        for (const CountedClub& c : clubs)
            n << c.stammNr;
        return n.join(",");
    };
    EXPECT_EQ(numbers(ClubsInAllPlans({7, 9})), "200");     // two teams in one plan are not two plans
    EXPECT_EQ(numbers(ClubsInAllPlans({7, 8})), "100");     // a joint-team member counts
    // The joint team is not listed under its own number JG1 but through its members. TuS Ost,
    // which also has its own team in the plan, still appears once.
    EXPECT_EQ(numbers(ClubsInAllPlans({8})), "300,100");

    // Here the numbers stand for the position in the selection: plan 7 is 1 and plan 10 is 2. P1
    // played for two teams on the first date, but both are in plan 7, so the cell reads "1". P5
    // played in both plans that day and gets "1,2".
    const AppearanceMatrix m = SeveralPlansMatrix({7, 10}, {"Kreisliga A", "Kreispokal 1. Runde"}, "100");
    EXPECT_EQ(cells(m), "P1:1/1/ P2:// P3:/1/1 P5:1,2//"); // the named-only player stays
    const MatrixCell& twice = m.cells[3][0];
    EXPECT_EQ(twice.colour, doubleUseColour());
    EXPECT_EQ(twice.hint, "Der Spieler wurde an diesem Tag in verschiedenen Mannschaften eingesetzt !!! (1,2)");
    // The name is marked for use in several plans on one day. That holds for P5 in row 3, but not
    // for P1, whose two games belong to one plan.
    EXPECT_TRUE(m.players[3].yellowName);
    EXPECT_FALSE(m.players[0].yellowName);
    EXPECT_EQ(m.cells[0][0].hint, "Kreisliga A");
    EXPECT_EQ(m.cells[0][1].colour, yellowRedCard());
}

TEST_F(Overview, PrintTableOneRowPerDateAndPlayer)
{
    const AppearanceMatrix m = OnePlanMatrix(7, {1}, false, "100");
    const report::ReportRequest r = OverviewPrint(m, {true, false}, {"FC \"Nord\"", {"Kreisliga A", "", "", ""}, AgeRemark(4), kSeason});
    // Double quotes in the club name reach the report formula as single quotes.
    EXPECT_EQ(r.main.formula("Verein").toString(), "FC 'Nord'");
    EXPECT_EQ(r.main.formula("Bemerk").toString(), "rot gekennzeichnete Spieler gehören nicht der Altersklasse C - JUNIOREN an.");
    EXPECT_EQ(r.main.formula("Saison").toString(), "Spielzeit : 2008/2009");
    const QSqlDatabase t = db::connection(Global().TempFilesDir);
    // Two players on two dates give four rows, empty cells included. They are written date by
    // date: rows 1 and 2 are P1 and P3 on 7 September, rows 3 and 4 the same players on 14
    // September. The card letters below are therefore expected in rows 3 and 4.
    EXPECT_EQ(db::scalar(t, "SELECT COUNT(*) FROM Temp").toInt(), 4);
    // The name is padded to 49 characters, which puts the "1" at the fiftieth.
    EXPECT_EQ(db::scalar(t, "SELECT Spieler FROM Temp WHERE rowid = 1").toString(), QString("Adler, Anton").leftJustified(49) + "1");
    EXPECT_EQ(db::scalar(t, "SELECT Karte FROM Temp WHERE rowid = 3").toString(), "GR");
    EXPECT_EQ(db::scalar(t, "SELECT Karte FROM Temp WHERE rowid = 4").toString(), "R");
    EXPECT_EQ(db::scalar(t, "SELECT DatText FROM Temp WHERE rowid = 4").toString(), "2008-09-14");
    EXPECT_EQ(AgeRemark(0), "");
}

// Drives the real window on the same data. Controls are looked up by object name, so renaming one
// in the window breaks these tests. The plan, and the answer to a question asked while opening,
// must be set before open().
class OverviewWindow : public Overview {
protected:
    void open()
    {
        w = std::make_unique<ui::TMeldeEinsatz>();
        w->show();
    }
    TStringAlignGrid* grid() { return child<TStringAlignGrid>(w.get(), "Grid"); }
    void choose(const char* combo, int index)
    {
        auto* c = child<QComboBox>(w.get(), combo);
        c->setCurrentIndex(index);
        // Qt emits activated on user interaction but not on setCurrentIndex, so the signal is
        // raised by hand to have the window react as it would to a user's choice.
        Q_EMIT c->activated(index);
    }
    // Raises the click signal directly, without a mouse press. The signal takes the row first,
    // whereas cell() on the grid takes the column first.
    void clickRow(const char* gridName, int row) { Q_EMIT child<TStringAlignGrid>(w.get(), gridName)->cellClicked(row, 1); }
    std::unique_ptr<ui::TMeldeEinsatz> w;
};

TEST_F(OverviewWindow, JointQuestionSidePanelAndPrint)
{
    ChooseRegistrationPlan(7);
    // The answer is queued in advance because the question about FC Nord's two teams already
    // appears during open(). Yes leads to the joint evaluation, visible below as "1,2".
    box().answer(Answer::Yes);
    open();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Spielereinsätze");
    EXPECT_TRUE(box().shown[0].text.contains("spielt mit mehreren Mannschaften in dieser Staffel."));
    EXPECT_EQ(grid()->cell(1, 2), "Adler, Anton");
    // The grid has two heading rows: row 0 shows the short date, and the hidden row 1 keeps the
    // full one, which tells years apart. Players start at row 2 and dates at column 3, so matrix
    // cell [0][0] is found at cell(3, 2).
    EXPECT_EQ(grid()->cell(3, 0), "07.09.");
    EXPECT_EQ(grid()->cell(3, 1), "07.09.2008");
    EXPECT_TRUE(grid()->isRowHidden(1));
    EXPECT_EQ(grid()->cell(3, 2), "1,2");
    EXPECT_EQ(grid()->cellFontColor(3, 2), QColor(Qt::white));
    EXPECT_TRUE(child<QLabel>(w.get(), "lblMehrfach1")->isVisibleTo(w.get()));
    EXPECT_EQ(child<QLabel>(w.get(), "Staffel2Label")->text(), "FC Nord II");
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnAltersklasseSpeichern")->isEnabled());
    // C-Junioren from the plan: everybody here is older.
    EXPECT_EQ(grid()->cellFontColor(1, 2), QColor(Qt::red));
    child<QPushButton>(w.get(), "btnAltersklasseSpeichern")->click();

    // The report template must be in place and the output directory set before the print button is
    // clicked. The variable applies to the whole process and is removed again further down.
    copyShipped("Berichte/VNX_UebEinsatz.RPT");
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    child<QToolButton>(w.get(), "btnDrucken")->click();
    const QString first = test::pdfText(out + "/VNX_UebEinsatz.pdf");
    // The same overview is printed again into the same file, so the first text has to be read
    // before this click. Both texts must match; rows left in the temporary table by the first run
    // would show up in the second.
    child<QToolButton>(w.get(), "btnDrucken")->click();
    const QString second = test::pdfText(out + "/VNX_UebEinsatz.pdf");

    // The side panel: lists disabled, a fifth plan refused, the club marked, the evaluation.
    child<QToolButton>(w.get(), "btnMehrfach")->click();
    EXPECT_FALSE(child<QComboBox>(w.get(), "cmbStaffel")->isEnabled());
    auto* gs = child<TStringAlignGrid>(w.get(), "GStaffel");
    ASSERT_EQ(gs->rowCount(), 4); // Kreisliga A, B, C, Kreispokal
    // Rows 0 and 3 are plans 7 and 10. FC Nord is the club they share, so it stands in the first
    // row of the club list.
    clickRow("GStaffel", 0);
    clickRow("GStaffel", 3);
    EXPECT_EQ(child<QListWidget>(w.get(), "lstReihe")->count(), 2);
    auto* gv = child<TStringAlignGrid>(w.get(), "GVereine");
    EXPECT_EQ(gv->cell(1, 0), "FC Nord");
    // Choosing plans is not enough: the evaluation stays locked until a club has been picked.
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnAuswert1")->isEnabled());
    clickRow("GVereine", 0);
    child<QPushButton>(w.get(), "btnAuswert1")->click();
    qunsetenv("VNX_REPORT_DIR");
    EXPECT_TRUE(child<QComboBox>(w.get(), "cmbStaffel")->isEnabled());
    // Saving the age class is tied to a single plan, so it is locked once several plans are shown.
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnAltersklasseSpeichern")->isEnabled());
    EXPECT_TRUE(child<QLabel>(w.get(), "lblMehrfach")->isVisibleTo(w.get()));
    EXPECT_EQ(child<QLabel>(w.get(), "Staffel2Label")->text(), "  Kreispokal 1. Runde");
    // The named-only player P2 is kept when several plans are evaluated, so P5 has matrix index 3
    // and grid row 5.
    EXPECT_EQ(grid()->cell(1, 5), "Engel, Emil");
    EXPECT_EQ(grid()->cell(3, 5), "1,2");
    EXPECT_EQ(grid()->cellColor(1, 5), yellowCard());

    EXPECT_EQ(db::scalar(divisionDb(), "SELECT Altersstufe FROM PlanID WHERE IDNr = 7").toInt(), 4);
    EXPECT_TRUE(first.contains("Übersicht Spielereinsätze"));
    EXPECT_TRUE(first.contains("Adler, Anton"));
    EXPECT_TRUE(first.contains("FC Nord II"));
    EXPECT_EQ(first, second);
}

// In the side panel a plan is chosen by Space on the highlighted row; the club evaluated is the
// highlighted one, however it became current.
TEST_F(OverviewWindow, SidePanelByKeys)
{
    // Each case reaches a row of the two-row club list in its own way. "Ctrl+End" goes to row 1
    // and "Up" then leads to row 0; a click on row 0 followed by "Down" ends on row 1.
    const struct {
        QStringList steps;
        int row;
    } cases[] = {{{"Down"}, 0}, {{"Down", "Down"}, 1}, {{"Ctrl+End", "Up"}, 0}, {{"click 1", "Up"}, 0}, {{"click 0", "Down"}, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.steps.join(", ").toStdString());
        ChooseRegistrationPlan(8);
        open();
        child<QToolButton>(w.get(), "btnMehrfach")->click();
        auto* gs = child<TStringAlignGrid>(w.get(), "GStaffel");
        // No row is current at first, so the first "Down" lands on row 0. Space toggles a plan
        // just as a click does, and Kreisliga B is left as the one chosen.
        pressInView(gs, {"Down", "Space", "Down", "Space", "Up", "Space"}); // Kreisliga A in, B in, A out
        EXPECT_EQ(listTexts(w.get(), "lstReihe"), QStringList{gs->cell(1, 1)});
        auto* gv = child<TStringAlignGrid>(w.get(), "GVereine");
        ASSERT_EQ(gv->rowCount(), 2); // the two clubs of Kreisliga B
        EXPECT_FALSE(child<QPushButton>(w.get(), "btnAuswert1")->isEnabled());
        pressInView(gv, k.steps);
        ASSERT_EQ(gv->currentRow(), k.row);
        EXPECT_EQ(gv->rowColor(k.row), QColor(255, 255, 170));
        // With exactly two rows, 1 - row is the other one; it must have lost the highlight.
        EXPECT_EQ(gv->rowColor(1 - k.row), QColor(Qt::white));
        child<QPushButton>(w.get(), "btnAuswert1")->click();
        EXPECT_EQ(child<QLabel>(w.get(), "lblVerein")->text(), gv->cell(1, k.row));
        // The window is destroyed before the next round, so each case starts with a fresh side
        // panel and no plan selected.
        w.reset();
    }
}

TEST_F(OverviewWindow, FifthPlanRefusedAndStateLeftForTheRegistrationList)
{
    // Plan 11 is archived and brings the season to five plans, one more than can be evaluated
    // together.
    db::exec(divisionDb(), "INSERT INTO PlanID (IDNr, Bezeichnung, Spielzeit, PlanTyp, Vereine, Archiv) VALUES (11, 'Altliga', ?, 'S', 0, 1)", {kSeason});
    ChooseRegistrationPlan(9);
    open(); // archived plans hidden at opening
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbStaffel")->count(), 4);
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbStaffel")->currentText(), "Kreisliga C");
    choose("cmbSpielzeit", 0); // the season choice lists them
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbStaffel")->count(), 5);
    child<QToolButton>(w.get(), "btnMehrfach")->click();
    for (int r = 0; r < 5; ++r)
        clickRow("GStaffel", r);
    // Four clicks are accepted silently and the fifth brings up the message, leaving the four
    // chosen plans as they were.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Es können maximal 4 Staffeln ausgewertet werden !");
    EXPECT_EQ(child<QListWidget>(w.get(), "lstReihe")->count(), 4);
    child<QPushButton>(w.get(), "btnAuswertSchliessen")->click();
    EXPECT_TRUE(child<QComboBox>(w.get(), "cmbSpielzeit")->isEnabled());
    choose("cmbStaffel", 1); // Kreisliga A (after "Altliga")
    // The state is checked after the window is gone: the plan chosen last in it, Kreisliga A,
    // remains the registration plan and is what the list below starts with.
    w.reset();
    EXPECT_EQ(registrationState().RegistrationPlanID, 7);

    // The registration list returns to its own plan after the overview.
    ui::setModalRunner([](QDialog* d) {
        auto* c = d->findChild<TVLComboBox*>("cmbStaffel");
        c->setCurrentIndex(2); // another plan
        Q_EMIT c->activated(2);
        return int(QDialog::Rejected);
    });
    ui::TMeldeStart list;
    EXPECT_EQ(registrationState().RegistrationPlanID, 7);
    child<QToolButton>(&list, "btnEinsatz")->click();
    EXPECT_EQ(registrationState().RegistrationPlanID, 7);
    // Plan 7 has three team slots, so three entries show that the club list still belongs to it
    // too, not just the stored plan number.
    EXPECT_EQ(child<QComboBox>(&list, "cmbVereine")->count(), 3);
}

} // namespace
