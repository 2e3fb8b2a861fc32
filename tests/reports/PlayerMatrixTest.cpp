// The players-by-match-day matrix and the pass requests without their windows.
#include "ReportSeed.h"
#include "common/PdfText.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "reports/PassRequests.h"
#include "reports/PlayerMatrix.h"

#include <QDir>
#include <gtest/gtest.h>

namespace vnx::test {
namespace {

using namespace vnx::reports;

// Runs the player matrix and the pass request functions against a seeded division database,
// without any window. Each test starts from the same plan: seven matches over six match days,
// three list players of club 1 and two report rows. The matrix tests follow a mark on its way:
// cells are loaded, a wanted mark is questioned against other reports, judgments and yellow bans,
// and StoreMarks writes it as a Bericht row. The last two tests cover null columns and pass
// requests up to the printed PDF. Asserted counts and positions depend on the seeded rows, so
// changing the seed moves them.
class PlayerMatrixTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        plan = seedReportPlan();
        // After the plan come match day, match number and printed number, then the home and away
        // club slots and their goals.
        seedReportMatch(plan, 1, 1, 11, 1, 2, 2, 1, QDate(2008, 9, 14));
        seedReportMatch(plan, 2, 2, 12, 3, 1, -7, 0, QDate(2008, 9, 21)); // X : 0 counts
        seedReportMatch(plan, 3, 3, 13, 1, 4, -7, -7);                     // X : X is grey
        seedReportMatch(plan, 4, 4, 14, 2, 3, 1, 1);                       // club 1 has no match
        seedReportMatch(plan, 5, 5, 15, 1, 4, -1, -1);                     // no result
        seedReportMatch(plan, 5, 6, 16, 2, 3, 2, 0);
        seedReportMatch(plan, 6, 7, 17, 1, 2, -1, -1); // after the last played day
        seedListPlayer(plan, 1, "P2", "Berg", "Bea", QDate(1980, 1, 1), QDate(2008, 10, 1));
        // P2 goes in before P1, so finding Adam first in the matrix shows that the players are
        // sorted by name and not read in insert order.
        seedListPlayer(plan, 1, "P1", "Adam");
        seedListPlayer(plan, 1, "P3", "Cort", "");
        seedBericht(plan, 1, 1, "P1", 1);
        // This row holds position 3 while position 2 stays free, which is the gap that the test of
        // stored marks fills.
        seedBericht(plan, 1, 1, "P3", 3, {{"Eingesetzt", 0}});
        clubs = MatrixClubs(plan);
    }
    // Gives an invalid QVariant when no row matches; the isValid checks below rely on that to show
    // that a row is absent.
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return db::scalar(divisionDb(), sql, binds); }
    int plan = 0;
    std::vector<MatrixClub> clubs;
};

TEST_F(PlayerMatrixTest, CellsByMatchDay)
{
    // The index is the club's slot in the plan, counted from 1, so four clubs need five entries
    // and entry 3 holds 103.
    ASSERT_EQ(clubs.size(), 5u);
    EXPECT_EQ(clubs[3].stammNr, "103");
    // Day 5 counts as played because match 6 ended 2 : 0, although club 1's own match that day has
    // no result. Day 6 has only match 7, which has none.
    EXPECT_EQ(LastPlayedMatchday(plan), 5);
    const PlayerMatrix m = LoadPlayerMatrix(plan, 1, clubs, 5);
    ASSERT_EQ(m.players.size(), 3u);
    EXPECT_EQ(m.players[0].name, "Adam Max");
    EXPECT_EQ(m.players[2].name, "Cort");
    // One entry per match day with club 1's match number; 0 stands for the bye on day 4. Matches 3
    // and 5 keep their numbers although their cells are grey.
    EXPECT_EQ(m.spielNr, std::vector<int>({1, 2, 3, 0, 5}));
    // The first index is the player in sorted order, the second the match day less one: c[1][3] is
    // Berg on day 4.
    const std::vector<std::vector<MatrixCell>>& c = m.cells;
    EXPECT_EQ(c[0][0].state, CellState::Blue);
    EXPECT_EQ(c[1][0].state, CellState::White);
    EXPECT_EQ(c[2][0].state, CellState::White); // a row without "used"
    EXPECT_EQ(c[1][0].hint, "Berg Bea - 11, Verein 1 - Verein 2");
    EXPECT_EQ(c[1][1].state, CellState::White);
    EXPECT_EQ(c[1][2].state, CellState::Grey);
    EXPECT_EQ(c[1][2].hint, "Berg Bea - 13, Verein 1 - Verein 4, kein Ergebnis erfasst");
    EXPECT_EQ(c[1][3].state, CellState::Grey);
    EXPECT_EQ(c[1][3].hint, "spielfrei");
    EXPECT_EQ(c[1][4].state, CellState::Grey);

    // A plan without results has no match-day columns; a club without players no rows.
    const int empty = seedReportPlan({.name = "Leer"});
    EXPECT_EQ(LastPlayedMatchday(empty), 0);
    EXPECT_EQ(LoadPlayerMatrix(empty, 1, MatrixClubs(empty), 0).days, 0);
    EXPECT_TRUE(LoadPlayerMatrix(plan, 4, clubs, 5).players.empty());
}

TEST_F(PlayerMatrixTest, MarkChecksInOrderAndColourPriority)
{
    // Used on the same day in another plan, not yet eligible, suspended, yellow ban.
    const int other = seedReportPlan({.name = "Pokal", .planTyp = "P"});
    seedReportMatch(other, 1, 1, 1, 1, 2, 1, 0, QDate(2008, 9, 14));
    seedBericht(other, 1, 1, "P2", 1);
    insertRow(divisionDb(), "Urteile", {{"Urteil", 1}, {"UNummer", "U1"}, {"Passnummer", "P2"}, {"VereinStamm", "101"}, {"SpieleNochGesperrt", 2}});
    insertRow(divisionDb(), "GelbSperren", {{"Passnummer", "P2"}, {"VereinStamm", "101"}, {"Erledigt", 0}});
    const std::vector<JudgmentRow> judgments = OpenJudgments("101");
    const std::vector<YellowBanRow> yellow = OpenYellowBans("101");
    const MatrixMatch match = *MatrixMatchOf(plan, 1, clubs);
    EXPECT_EQ(match.result, "2 : 1");
    const PlayerMatrix m = LoadPlayerMatrix(plan, 1, clubs, 5);
    // All four reasons apply to Berg, pass P2: she is eligible from 1 October, after this match of
    // 14 September, her judgment has two matches left and her yellow ban is open. The asserts
    // address the questions by index, so the order of the checks is part of the contract.
    const std::vector<MarkQuestion> q = MarkChecks(plan, match, m.players[1], judgments, yellow);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].kind, MarkQuestion::SameDay);
    EXPECT_EQ(q[0].title, "Spieler wurde bereits eingesetzt");
    EXPECT_TRUE(q[0].text.contains("14.09.2008,  Pokal,  1,  Verein 1 - Verein 2"));
    EXPECT_EQ(q[1].kind, MarkQuestion::NotEligible);
    EXPECT_EQ(q[1].text, "A C H T U N G\n\nDer Spieler  BERG BEA  ist nicht spielberechtigt !!\n\nSoll der Spieler in den Bericht übernommen werden ?");
    // The title speaks of a suspension although the reason is eligibility; the kind or the text
    // tells which question it is.
    EXPECT_EQ(q[1].title, "Spieler gesperrt !!");
    EXPECT_TRUE(q[2].text.contains("  ist gesperrt !!"));
    EXPECT_TRUE(q[3].text.contains("  ist gelb - gesperrt !!"));
    // Without a match date only the lists are checked.
    const MatrixMatch undated = *MatrixMatchOf(plan, 3, clubs);
    // Match 3 was seeded without a date, so there is no day to compare with other reports or with
    // the eligibility date. The judgment and the yellow ban remain, two of the four questions.
    EXPECT_EQ(MarkChecks(plan, undated, m.players[1], judgments, yellow).size(), 2u);
    EXPECT_TRUE(MarkChecks(plan, match, m.players[0], judgments, yellow).empty());

    struct Case {
        bool suspended, yellow, notEligible;
        CellState colour;
    };
    // Each case drops the strongest reason still left, so the colour shows only the highest one
    // that applies.
    for (const Case& c : {Case{true, true, true, CellState::Red}, Case{false, true, true, CellState::Yellow}, Case{false, false, true, CellState::Fuchsia},
                          Case{false, false, false, CellState::Lime}})
        EXPECT_EQ(MarkColour(c.suspended, c.yellow, c.notEligible), c.colour);
}

TEST_F(PlayerMatrixTest, StoredMarksTakeTheFirstFreePositionOfTheirSide)
{
    seedBericht(plan, 1, 2, "AWAY", 2); // the other side does not take position 2
    // A mark holds match number, pass, colour and "not eligible". The last is kept apart because
    // the colour can show one reason only: a red mark would otherwise lose it.
    const std::vector<NewMark> marks{{1, "P2", CellState::Red, true}, {1, "P4", CellState::Lime, false}, {2, "P2", CellState::Fuchsia, true},
                                     {1, "P1", CellState::Lime, false}}; // P1 has its row already
    std::vector<bool> stored;
    // The empty result means that no side was full. The flags follow the order of the marks, and
    // P1 counts as stored because the existing row already serves.
    EXPECT_TRUE(StoreMarks(plan, 1, "101", "2008/2009", marks, &stored).empty());
    EXPECT_EQ(stored, std::vector<bool>({true, true, true, true}));
    // Joins eight columns into one text. In SQL a single null makes the whole join null, so an
    // equal text also shows that none of them was left empty.
    const auto row = [&](int spielNr, const char* pass) {
        return value("SELECT \"BerichtLfdNr\" || '/' || \"HeimAusw\" || '/' || \"Gesperrt\" || '/' || \"Spielberechtigt\" || '/' || \"Eingesetzt\" || '/' || "
                     "\"VereinStamm\" || '/' || \"VereinStaff\" || '/' || \"Spielzeit\" FROM \"Bericht\" WHERE \"SpielNr\" = ? AND \"Passnummer\" = ?",
                     {spielNr, pass})
            .toString();
    };
    // Red and not eligible: suspended and not eligible both kept.
    EXPECT_EQ(row(1, "P2"), "2/H/1/0/1/101/1/2008/2009");
    // P1, P2 and P3 now hold positions 1 to 3, so P4 gets 4.
    EXPECT_EQ(row(1, "P4"), "4/H/0/1/1/101/1/2008/2009");
    // Club 1 plays away in match 2, hence the A, and that side starts again at position 1. Fuchsia
    // clears the eligibility without setting the suspension.
    EXPECT_EQ(row(2, "P2"), "1/A/0/0/1/101/1/2008/2009");
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Bericht\" WHERE \"SpielNr\" = 1 AND \"Passnummer\" = 'P1'").toInt(), 1);

    // A side with 18 rows takes no more.
    for (int pos = 2; pos <= 18; ++pos)
        seedBericht(plan, 2, 1, QStringLiteral("F%1").arg(pos), pos);
    // P2 already has position 1 in match 2 and F2 to F18 fill the other 17. The refusal returns
    // the printed number 12, not the match number 2 given in the mark.
    EXPECT_EQ(StoreMarks(plan, 1, "101", "2008/2009", {{2, "P1", CellState::Lime, false}}, &stored), std::vector<int>({12}));
    EXPECT_EQ(stored, std::vector<bool>({false}));
    EXPECT_FALSE(value("SELECT 1 FROM \"Bericht\" WHERE \"SpielNr\" = 2 AND \"Passnummer\" = 'P1'").isValid());
}

TEST_F(PlayerMatrixTest, NullDefaultsFillOnlyEmptyFields)
{
    insertRow(divisionDb(), "Bericht", {{"PlanID", plan}, {"SpielNr", 1}, {"Passnummer", "N1"}, {"Gelb", 1}});
    BerichtNullDefaults();
    // Read in column order: 1, 100, 1, then the Gelb of 1 that was given, then five zeros. One
    // column left null would make the whole text empty.
    EXPECT_EQ(value("SELECT \"Spielberechtigt\" || \"Rueckennummer\" || \"Eingesetzt\" || \"Gelb\" || \"SpielFuehrer\" || \"Tore\" || \"Vorarbeit\" || "
                    "\"MinutenGespielt\" || \"PassAnforderung\" FROM \"Bericht\" WHERE \"Passnummer\" = 'N1'")
                  .toString(),
              "11001100000");
    // The default for Eingesetzt is 1, so the 0 seeded for P3 must survive as a real value.
    EXPECT_EQ(value("SELECT \"Eingesetzt\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P3'").toInt(), 0);
}

TEST_F(PlayerMatrixTest, PassRequestsListWriteBackAndDelete)
{
    const auto request = [&](const char* pass, const QVariant& erledigt, const QVariant& datum) {
        insertRow(divisionDb(), "Anforderung",
                  {{"PlanID", plan}, {"SpielNr", 1}, {"Passnummer", pass}, {"VereinStaff", 1}, {"Pass", 1}, {"Erledigt", erledigt}, {"Datum", datum},
                   {"Frist", datum.isValid() ? QVariant("2008-09-19") : QVariant()}});
    };
    request("P1", 0, "2008-09-14");
    request("P2", 1, "2008-09-14");
    request("P3", QVariant(), QVariant()); // older data: no "settled", no date
    request("GONE", 0, "2008-09-14");      // not in the list: not listed
    seedBericht(plan, 1, 1, "P2", 2, {{"PassFehlt", 1}, {"PassAnforderung", 1}});
    const QStringList names{"", "Verein 1", "Verein 2"};
    // Four requests exist, but GONE has no list player, which leaves three.
    EXPECT_EQ(AnforderungenLaden(plan, RequestSelection::All, names).size(), 3u);
    // A null becomes settled, not open: P3 then appears beside P2 in the settled list, and P1 is
    // the only open request.
    ErledigtReparieren();
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Anforderung\" WHERE \"Erledigt\" IS NULL").toInt(), 0);
    std::vector<PassRequestRow> rows = AnforderungenLaden(plan, RequestSelection::Settled, names);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].passnummer, "P3"); // no date first
    EXPECT_FALSE(rows[0].datum.isValid());
    EXPECT_EQ(rows[1].spieler, "Berg, Bea");
    EXPECT_EQ(rows[1].anzeige, "11");
    EXPECT_EQ(rows[1].verein, "Verein 1");
    EXPECT_EQ(rows[1].frist, QDate(2008, 9, 19));
    const std::vector<PassRequestRow> open = AnforderungenLaden(plan, RequestSelection::Open, names);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].passnummer, "P1");

    // Settled and open again: the report row's request mark follows; no date is written as 0.
    rows[1].erledigt = false;
    rows[1].bild = true;
    // Saving writes both the request and the player's report row. PassAnforderung there is the
    // opposite of settled: 1 after reopening, 0 once the request is settled again below.
    AnforderungenSpeichern(plan, rows);
    EXPECT_EQ(value("SELECT \"PassFehlt\" || \"BildFehlt\" || \"PassAnforderung\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P2'").toString(), "111");
    EXPECT_EQ(value("SELECT \"Erledigt\" || \"Bild\" FROM \"Anforderung\" WHERE \"Passnummer\" = 'P2'").toString(), "01");
    EXPECT_EQ(value("SELECT \"Datum\" FROM \"Anforderung\" WHERE \"Passnummer\" = 'P3'").toString(), "1899-12-30");
    rows[1].erledigt = true;
    AnforderungenSpeichern(plan, rows);
    EXPECT_EQ(value("SELECT \"PassAnforderung\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P2'").toInt(), 0);

    // The marks in the report row go together with the request; otherwise the row would still
    // point to a request that no longer exists.
    AnforderungLoeschen(plan, 1, "P2");
    EXPECT_EQ(value("SELECT \"PassFehlt\" || \"BildFehlt\" || \"PassAnforderung\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P2'").toString(), "000");
    EXPECT_FALSE(value("SELECT 1 FROM \"Anforderung\" WHERE \"Passnummer\" = 'P2'").isValid());

    // The print: the list's texts under the division and season.
    copyShipped("Berichte/VNX_Anford.Rpt");
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    // The variable holds for the whole process, so it is set just before the run and removed after
    // it.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    // P2's request is deleted by now, so P1 and P3 are printed; 19.09.2008 is P1's deadline.
    ASSERT_TRUE(report::run(AnforderungenDruck(Global().TempFilesDir, AnforderungenLaden(plan, RequestSelection::All, names), "Kreisliga A", "2008/2009"), {}));
    qunsetenv("VNX_REPORT_DIR");
    const QString text = pdfText(out + "/VNX_Anford.pdf");
    EXPECT_TRUE(text.contains("Kreisliga A - 2008/2009")) << text.toStdString();
    EXPECT_TRUE(text.contains("Adam, Max"));
    EXPECT_TRUE(text.contains("19.09.2008"));
    EXPECT_TRUE(text.contains("nein"));
}

} // namespace
} // namespace vnx::test
