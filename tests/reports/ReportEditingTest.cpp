// Filling a report: the rules on the side model, the add checks, cards and served matches.
#include "ReportSeed.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "reports/Judgments.h"
#include "reports/ReportEditing.h"

namespace vnx::test {
namespace {

using namespace reports;

// Checks how a match report is filled, first on the side model in memory and then against a seeded
// database. The ReportRows tests build a ReportSide with sideOf and change its lines directly,
// without a database. The ReportEditing tests share one plan and the shown match m, which tells
// the called functions which match, club and date they work for; tests change m or copy it to move
// to another day or match. Suspension lists are read again after each change, because AddChecks
// judges by the lists it is handed. Row indexes count from 0, while stored positions count from 1.
ReportSide sideOf(int players)
{
    ReportSide s;
    for (int i = 0; i < players; ++i) {
        s.lines[size_t(i)].pass = QString("P%1").arg(i + 1);
        s.lines[size_t(i)].name = QString("Spieler %1").arg(i + 1);
    }
    s.rowsInUse = players;
    return s;
}

// Includes the empty lines as empty strings, so callers cut the list to the rows they compare.
QStringList passes(const ReportSide& s)
{
    QStringList out;
    for (const ReportLine& l : s.lines)
        out << l.pass;
    return out;
}

TEST(ReportRows, FlagRules)
{
    ReportSide s = sideOf(6);
    // Any flag but "used" sets "used".
    ToggleFlag(s, 0, Rot);
    EXPECT_TRUE(s.lines[0].flags[Eingesetzt]);
    // Clearing "used" clears the others and reports what they mean.
    ToggleFlag(s, 0, Gelb);
    ToggleFlag(s, 0, PassFehlt);
    // "Used" is set at this point, so the toggle clears it and takes red, yellow and the missing
    // pass with it. The returned effects name what was lost; yellow-red was never set and is
    // therefore not reported.
    const FlagEffects e = ToggleFlag(s, 0, Eingesetzt);
    EXPECT_FALSE(s.lines[0].flags[Rot]);
    EXPECT_FALSE(s.lines[0].flags[Gelb]);
    EXPECT_TRUE(e.yellowChanged && !e.yellowSet);
    EXPECT_TRUE(e.passCleared);
    EXPECT_FALSE(e.yellowRedChanged);
    // One captain per side.
    ToggleFlag(s, 1, SpielFuehrer);
    // Setting row 4 takes the mark from row 1, so there is no need to clear the old captain first.
    ToggleFlag(s, 4, SpielFuehrer);
    EXPECT_FALSE(s.lines[1].flags[SpielFuehrer]);
    EXPECT_TRUE(s.lines[4].flags[SpielFuehrer]);
    // Empty rows take no flag; the eligibility cell is not a flag.
    ToggleFlag(s, 10, Gelb);
    EXPECT_FALSE(s.lines[10].flags[Gelb]);
    // Unlike a flag, the eligibility cell leaves "used" alone.
    ToggleEligibility(s.lines[2]);
    EXPECT_TRUE(s.lines[2].notEligible);
    EXPECT_FALSE(s.lines[2].flags[Eingesetzt]);
}

TEST(ReportRows, MovesShirtsAndNeighbours)
{
    ReportSide s = sideOf(6);
    // The row is taken out and put in at the target, and those between move down by one; it is not
    // a swap. That is why the same move with its ends exchanged restores the order.
    MoveRow(s, 5, 1); // row 6 onto row 2
    EXPECT_EQ(passes(s).mid(0, 6), QStringList({"P1", "P6", "P2", "P3", "P4", "P5"}));
    MoveRow(s, 1, 5); // and back
    EXPECT_EQ(passes(s).mid(0, 6), QStringList({"P1", "P2", "P3", "P4", "P5", "P6"}));
    MoveRow(s, 3, 3);
    EXPECT_EQ(passes(s).mid(0, 6), QStringList({"P1", "P2", "P3", "P4", "P5", "P6"}));

    s.lines[2] = {};
    // Numbers run over the filled rows only: with row 2 empty, row 3 gets shirt 3 and not 4.
    RenumberShirts(s);
    EXPECT_EQ(s.lines[1].shirt, "2");
    EXPECT_TRUE(s.lines[2].shirt.isEmpty());
    EXPECT_EQ(s.lines[3].shirt, "3");
    EXPECT_EQ(RowsBeforeFirstEmpty(s), 2);

    const struct {
        int row;
        bool down;
        // Rows 0, 1, 3, 4 and 5 are filled. The search skips the gap, so 1 leads down to 3, and it
        // wraps at both ends, so 5 leads down to 0.
        int expected;
    } cases[] = {{5, true, 0}, {0, false, 5}, {1, true, 3}, {3, false, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(NeighbourRow(s, c.row, c.down), c.expected) << c.row;
    // With no filled row there is nowhere to go, and -1 says so.
    EXPECT_EQ(NeighbourRow(ReportSide{}, 0, true), -1);
}

TEST(ReportRows, YellowBanOfferedOnlyWhenTheCountRises)
{
    const struct {
        const char* cell;
        bool set;
        int after;
        int count;
        bool offer;
    } cases[] = {{"4", true, 5, 5, true}, {"", true, 5, 1, false}, {"6", false, 5, 5, false}, {"0", false, 5, 0, false},
                 {"9", true, 5, 10, true}, {"4", true, 0, 5, false}};
    for (const auto& c : cases) {
        const YellowStep s = YellowCountStep(c.cell, c.set, c.after);
        EXPECT_EQ(s.count, c.count) << c.cell;
        EXPECT_EQ(s.offerBan, c.offer) << c.cell;
    }
}

class ReportEditing : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        plan = seedReportPlan();
        seedReportMatch(plan, 1, 1, 11, 1, 2, 2, 1, QDate(2009, 3, 15));
        seedReportMatch(plan, 2, 2, 12, 3, 1, 1, 1, QDate(2009, 3, 22));
        // Adler becomes eligible on 16 March, one day after match 1, so moving the match date by a
        // day switches that check.
        seedListPlayer(plan, 1, "P1", "Adler", "Max", QDate(1980, 1, 1), QDate(2009, 3, 16));
        seedListPlayer(plan, 1, "P2", "Birke", "");
        ASSERT_TRUE(LoadPlan(plan));
        m.planId = plan;
        // The match number and the printed number differ on purpose: 1 is the key within the plan,
        // 11 is what users read, and the functions below take one or the other.
        m.spielNr = 1;
        m.anzeige = 11;
        m.date = QDate(2009, 3, 15);
        m.planName = "Kreisliga A";
        m.season = "2008/2009";
        m.home = "Verein 1";
        m.away = "Verein 2";
        m.slot = 1;
        m.clubStamm = "101";
        m.clubName = "Verein 1";
    }
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return db::scalar(divisionDb(), sql, binds); }
    // The judgment is for P1. It bans either by a number of matches, with the dates left empty, or
    // by dates, with 0 matches.
    void judgment(const QString& nr, int matches, const QDate& von = {}, const QDate& bis = {})
    {
        UrteilRecord r;
        r.uNummer = nr;
        r.passnummer = "P1";
        r.vereinStamm = "101";
        r.planId = plan;
        r.sperreSpiele = matches;
        r.sperreVon = von;
        r.sperreBis = bis;
        UrteilSpeichern(r);
    }
    // Reads the suspensions anew on each call, so a judgment or ban stored just before is already
    // seen.
    QStringList titles(const SelectablePlayer& p, const SuspensionRules& rules = {})
    {
        QStringList out;
        for (const AddQuestion& q : AddChecks(m, p, GesperrteAnzeigen(m, rules), rules))
            out << q.title;
        return out;
    }
    int plan = 0;
    MatchShown m;
};

TEST_F(ReportEditing, SelectionListAndAddChecks)
{
    seedBericht(plan, 1, 1, "P2", 1);
    // P2 already has a row in this match's report and is left out, so P1 is the only one to
    // choose.
    const auto list = SelectionList(m);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].pass, "P1");
    EXPECT_EQ(list[0].eligibleFrom, "16.03.2009");

    // Not eligible before his date; a judgment by dates including the match day.
    EXPECT_EQ(titles(list[0]), QStringList({"Spieler nicht spielberechtigt"}));
    judgment("U1", 0, QDate(2009, 3, 10), QDate(2009, 3, 15));
    // The last day of the ban, 15 March, still counts. On the 16th the ban is over and eligibility
    // begins, so both questions vanish together.
    EXPECT_EQ(titles(list[0]), QStringList({"Spieler gesperrt", "Spieler nicht spielberechtigt"}));
    m.date = QDate(2009, 3, 16);
    EXPECT_EQ(titles(list[0]), QStringList());
    // A judgment by matches alone warns while matches are left.
    judgment("U2", 2);
    EXPECT_EQ(titles(list[0]), QStringList({"Spieler gesperrt"}));
    // Without a match date only the yellow and yellow-red checks.
    m.date = {};
    SetYellowRedRow(m, "P1", true);
    // U2 still has two matches left, but without a match date it raises no question.
    EXPECT_EQ(titles(list[0]), QStringList({"Spieler gelb-rot-gesperrt"}));
    SetYellowRedRow(m, "P1", false);
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"GRSperren\"").toInt(), 0);

    // The same day in another division's report.
    m.date = QDate(2009, 3, 15);
    const int other = seedReportPlan({.name = "Kreisliga B"});
    seedReportMatch(other, 1, 1, 5, 1, 2, 0, 0, QDate(2009, 3, 15));
    seedBericht(other, 1, 1, "P1", 1);
    // The lists are passed empty, so the question can only come from the other plan's report.
    const auto q = AddChecks(m, list[0], {}, {});
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q[0].kind, AddQuestion::SameDay);
    EXPECT_TRUE(q[0].text.contains("15.03.2009,  Kreisliga B,  5,  Verein 1 - Verein 2")) << q[0].text.toStdString();

    // Contract ended before the match: a warning.
    insertRow(masterDb(), "Spieler", {{"Passnummer", "P1"}, {"Vertrag", 1}, {"VertragEnde", "2009-03-01"}});
    // The contract ended on 1 March, before the match on the 15th; its question comes last.
    EXPECT_EQ(AddChecks(m, list[0], {}, {}).back().kind, AddQuestion::Contract);
}

TEST_F(ReportEditing, AddingTakesTheFirstEmptyRowAndStopsAt18)
{
    ReportSide side = sideOf(3);
    side.lines[1] = {};
    // The two flags are suspended and not eligible, stored below as Gesperrt 1 and Spielberechtigt
    // 0. Row 1 is the first gap, which becomes position 2 in the database.
    const int row = AddPlayer(side, m, {"Adler", "Max", "P1", "16.03.2009"}, true, true);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(side.lines[1].name, "Adler, Max");
    EXPECT_EQ(value("SELECT \"BerichtLfdNr\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P1'").toInt(), 2);
    EXPECT_EQ(value("SELECT \"Gesperrt\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P1'").toInt(), 1);
    EXPECT_EQ(value("SELECT \"Spielberechtigt\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P1'").toInt(), 0);
    EXPECT_EQ(value("SELECT \"Rueckennummer\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P1'").toInt(), 100);
    // The gap is filled now, so the next player goes behind the third row. Without a first name
    // the comma is dropped too.
    EXPECT_EQ(AddPlayer(side, m, {"Birke", "", "P2", "30.12.1899"}, false, false), 3);
    EXPECT_EQ(side.lines[3].name, "Birke");
    ReportSide full = sideOf(18);
    // All 18 rows are taken; -1 means that the player was not added.
    EXPECT_EQ(AddPlayer(full, m, {"X", "", "PX", ""}, false, false), -1);
}

TEST_F(ReportEditing, YellowBansAndPassRequests)
{
    StoreYellowBan(m, "P1", "Adler, Max", 5);
    SuspensionRules rules;
    rules.yellowBanCheck = true;
    auto lists = GesperrteAnzeigen(m, rules);
    ASSERT_EQ(lists.yellow.size(), 1u);
    // The player is given without an eligibility date, which raises no question of its own.
    EXPECT_EQ(titles({"Adler", "Max", "P1", ""}, rules), QStringList({"Spieler gelb-gesperrt"}));
    DeleteUnservedYellowBan(m, "P1");
    EXPECT_TRUE(GesperrteAnzeigen(m, rules).yellow.empty());
    // A served ban stays.
    StoreYellowBan(m, "P1", "Adler, Max", 5);
    // Serving marks the ban as settled and notes match number 2, which keeps the row out of the
    // next delete.
    ServeYellowBan(GesperrteAnzeigen(m, rules).yellow.front().lfdNr, 2);
    DeleteUnservedYellowBan(m, "P1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"GelbSperren\" WHERE \"Erledigt\" = 1 AND \"AusgesetztSpielNr\" = 2").toInt(), 1);

    insertRow(divisionDb(), "Anforderung", {{"PlanID", plan}, {"SpielNr", 1}, {"Passnummer", "P1"}});
    insertRow(divisionDb(), "Anforderung", {{"PlanID", plan}, {"SpielNr", 2}, {"Passnummer", "P1"}});
    // The same pass has a request in each of two matches; only the one for the shown match may go.
    DeletePassRequest(m, "P1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Anforderung\"").toInt(), 1);
}

TEST_F(ReportEditing, ServedMatchesOfAJudgment)
{
    judgment("U1", 2);
    CountMatch("U1", m);
    // Counted matches are found by plan and printed number, hence 11 and not the match number 1.
    EXPECT_TRUE(MatchCountedFor("U1", plan, 11));
    EXPECT_EQ(UrteilLesen("U1")->spieleNochGesperrt, 1);
    // Deleting the counted match restores the count.
    DeleteCountedMatch("U1", 11);
    EXPECT_EQ(UrteilLesen("U1")->spieleNochGesperrt, 2);
    CountMatch("U1", m);
    // Only the two numbers change, so this copy still carries the date 15 March, which shows up in
    // the last assert of this test.
    MatchShown second = m;
    second.spielNr = 2;
    second.anzeige = 12;
    CountMatch("U1", second);
    const auto rec = UrteilLesen("U1");
    // The second match takes the count from 1 to 0, and that settles the judgment and drops it
    // from the suspension list.
    EXPECT_EQ(rec->spieleNochGesperrt, 0);
    EXPECT_TRUE(rec->erledigt);
    EXPECT_TRUE(GesperrteAnzeigen(m, {}).judgments.empty());
    const auto counted = CountedMatches("U1");
    ASSERT_EQ(counted.size(), 2u);
    EXPECT_EQ(counted[0].spiel, "Verein 1 - Verein 2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Sperren\" WHERE \"ULfdNr\" = ?", {rec->lfdNr}).toInt(), 2);
    // A cup match with the same printed number in another plan does not block.
    EXPECT_FALSE(MatchCountedFor("U1", plan + 1, 11));

    // By dates only: the row without a count; settling removes it from the list.
    judgment("U3", 0, QDate(2009, 3, 1), QDate(2009, 3, 31));
    // There is no number of matches to count down, so the count stays at 0 and the judgment stays
    // open. Deleting the match must not raise the count to 1 either.
    CountMatch("U3", m);
    EXPECT_EQ(UrteilLesen("U3")->spieleNochGesperrt, 0);
    EXPECT_FALSE(UrteilLesen("U3")->erledigt);
    DeleteCountedMatch("U3", 11);
    EXPECT_EQ(UrteilLesen("U3")->spieleNochGesperrt, 0);
    SettleJudgment("U3", "P1");
    EXPECT_TRUE(UrteilLesen("U3")->erledigt);

    // Yellow-red served with this match's numbers and names.
    SetYellowRedRow(m, "P2", true);
    const auto yr = GesperrteAnzeigen(m, {}).yellowRed;
    ASSERT_EQ(yr.size(), 1u);
    // The text describes the match in which the player was sent off, not the one he sits out.
    EXPECT_EQ(YellowRedInfo(yr[0].lfdNr), "Kreisliga A\n15.03.2009\n11 - Verein 1 - Verein 2");
    ServeYellowRedBan(yr[0].lfdNr, second);
    // The printed number 12 is stored here, not the match number 2, with the date of the match
    // passed in.
    EXPECT_EQ(value("SELECT \"SpielNrAusgesetzt\" || ' ' || \"DatumAusgesetzt\" FROM \"GRSperren\"").toString(), "12 2009-03-15");
}

TEST_F(ReportEditing, DeletingAndCopyingPlayers)
{
    for (int i = 1; i <= 3; ++i)
        seedBericht(plan, 1, 1, QString("P%1").arg(i), i);
    SetYellowRedRow(m, "P2", true);
    // The yellow-red row goes with the player. P3 keeps position 3, so deleting leaves a gap and
    // does not renumber.
    DeletePlayers(m, {"P2"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Bericht\" WHERE \"SpielNr\" = 1").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"GRSperren\"").toInt(), 0);
    EXPECT_EQ(value("SELECT \"BerichtLfdNr\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P3'").toInt(), 3);

    MatchShown next = m;
    next.spielNr = 2;
    next.anzeige = 12;
    next.homeSide = false;
    EXPECT_EQ(PreviousMatch(next), 1);
    // Match 1 has no earlier match of the club, and 0 stands for none.
    EXPECT_EQ(PreviousMatch(m), 0);
    QStringList rows = PreviousRows(plan, 1, 1);
    // The gap left by P2 is not carried over: P3 is now second in the list.
    EXPECT_EQ(rows, QStringList({"P1", "P3"}));
    rows[0].clear(); // refused: its position stays empty
    CopyPlayers(next, rows);
    // The cleared first entry still uses up position 1, so P3 lands on 2; the A comes from
    // homeSide being false.
    EXPECT_EQ(value("SELECT \"BerichtLfdNr\" || \"HeimAusw\" FROM \"Bericht\" WHERE \"SpielNr\" = 2").toString(), "2A");
}

} // namespace
} // namespace vnx::test
