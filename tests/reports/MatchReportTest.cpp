// The match report without its window: load, store, match list, fair-play rows, row rules.
#include "ReportSeed.h"
#include "common/ProgramFolder.h"
#include "common/QueryPlan.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "reports/MatchReport.h"

#include <gtest/gtest.h>

namespace vnx::test {
namespace {

using namespace vnx::reports;

// Loads and stores match reports on a seeded plan and checks the grid rows as well as the tables
// behind them. BerichtLaden turns stored rows into a ReportSide, a test edits its lines, and
// BerichtSpeichern writes them back together with pass requests and fair-play flags. The fixture
// gives club 1 four listed players and one played match, and its plan number is used throughout.
// The tests at the end need no database: they feed the rules for eligibility, age, results and
// referee search directly.
class MatchReportTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        plan = seedReportPlan();
        seedReportMatch(plan, 1, 1, 101, 1, 2, 2, 1, QDate(2008, 9, 14));
        // Only players on the club's list are shown by a load, so a report row needs one of these
        // passes, P1 to P4, to appear.
        for (int i = 1; i <= 4; ++i)
            seedListPlayer(plan, 1, QStringLiteral("P%1").arg(i), QStringLiteral("Spieler%1").arg(i));
    }
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return db::scalar(divisionDb(), sql, binds); }
    // The match date drives the eligibility check. Passing an invalid date stands for a match
    // without one and switches that check off.
    LoadContext ctx(const QDate& d = QDate(2008, 9, 14))
    {
        LoadContext c;
        c.matchDate = d;
        c.season = QStringLiteral("2008/2009");
        return c;
    }
    int plan = 0;
};

TEST_F(MatchReportTest, LoadShowsListPlayersByPositionAndCountsShownRows)
{
    seedBericht(plan, 1, 1, QStringLiteral("P1"), 1, {{QStringLiteral("Gelb"), 1}, {QStringLiteral("Tore"), 2}, {QStringLiteral("Rueckennummer"), 7}});
    seedBericht(plan, 1, 1, QStringLiteral("P2"), 1);  // same position: one row down
    seedBericht(plan, 1, 1, QStringLiteral("P3"), 19); // above 18: hidden, not counted
    seedBericht(plan, 1, 1, QStringLiteral("GONE"), 3); // left the club's list: hidden
    seedBericht(plan, 1, 1, QStringLiteral("P4"), 0);  // position 0: first free row
    seedBericht(plan, 1, 2, QStringLiteral("P1"), 5);  // other side

    const ReportSide s = BerichtLaden({plan, 1, 1}, ctx());
    // Counts the rows shown, not the rows stored: of the five stored for this side, P3 and GONE
    // are left out.
    EXPECT_EQ(s.rowsInUse, 3);
    EXPECT_EQ(s.lines[0].pass, QStringLiteral("P1"));
    EXPECT_EQ(s.lines[0].name, QStringLiteral("Spieler1, Max"));
    EXPECT_EQ(s.lines[0].shirt, QStringLiteral("7"));
    EXPECT_EQ(s.lines[0].goals, QStringLiteral("2"));
    EXPECT_TRUE(s.lines[0].flags[Gelb]);
    EXPECT_TRUE(s.lines[0].flags[Eingesetzt]);
    EXPECT_EQ(s.lines[1].pass, QStringLiteral("P2"));
    EXPECT_EQ(s.lines[1].shirt, QString()); // 100 = none
    EXPECT_EQ(s.lines[1].goals, QStringLiteral("0"));
    EXPECT_EQ(s.lines[2].pass, QStringLiteral("P4"));
    for (int r = 3; r < kReportRows; ++r)
        EXPECT_FALSE(s.lines[size_t(r)].holdsPlayer()) << r;
}

TEST_F(MatchReportTest, LoadMarksShownPlayersActiveInTheMasterData)
{
    seedMasterPlayer(QStringLiteral("P1"));
    seedMasterPlayer(QStringLiteral("P2"));
    seedBericht(plan, 1, 1, QStringLiteral("P1"), 1);
    // Loading also writes: it sets "Aktiv" in the master data. P2 is on the club's list but not in
    // this report, so his mark stays 0.
    BerichtLaden({plan, 1, 1}, ctx());
    EXPECT_EQ(db::scalar(masterDb(), QStringLiteral("SELECT \"Aktiv\" FROM \"Spieler\" WHERE \"Passnummer\" = 'P1'")).toInt(), 1);
    EXPECT_EQ(db::scalar(masterDb(), QStringLiteral("SELECT \"Aktiv\" FROM \"Spieler\" WHERE \"Passnummer\" = 'P2'")).toInt(), 0);
}

TEST_F(MatchReportTest, MasterLookUpsOfALoadGoThroughThePassNumberIndex)
{
    seedMasterPlayer(QStringLiteral("P1"), QDate(2008, 7, 1));
    seedBericht(plan, 1, 1, QStringLiteral("P1"), 1);
    seedBericht(plan, 1, 1, QStringLiteral("P2"), 2);
    LoadContext c = ctx();
    // Without this a load would have no reason to read the master dates, and that look-up would go
    // unchecked.
    c.age.seniors = true; // the seniors' dates are read
    const QStringList statements = StatementsOf(masterDb(), [&] { BerichtLaden({plan, 1, 1}, c); });
    // Must stop the test if it fails: with no statements recorded, the loop below would pass
    // without checking anything. The report holds two players, yet two statements are enough for
    // marking them and reading their dates.
    ASSERT_EQ(statements.size(), 2);
    for (const QString& sql : statements)
        EXPECT_EQ(TableScans(masterDb(), sql), QStringList()) << qPrintable(sql);
}

TEST_F(MatchReportTest, SaveUpdatesExistingRowsOnlyAndKeepsHiddenOnes)
{
    const qint64 a = seedBericht(plan, 1, 1, QStringLiteral("P1"), 2);
    const qint64 b = seedBericht(plan, 1, 1, QStringLiteral("P2"), 2);
    const qint64 gone = seedBericht(plan, 1, 1, QStringLiteral("GONE"), 5, {{QStringLiteral("Tore"), 3}});
    ReportSide s = BerichtLaden({plan, 1, 1}, ctx());
    s.lines[1].shirt = QStringLiteral("9");
    // A blank goals field is stored as 0, not as null and not as the old value.
    s.lines[1].goals = QStringLiteral(" ");
    s.lines[1].flags[Rot] = true;
    s.lines[2].notEligible = true;
    // A row of the grid without a stored row is skipped, never appended.
    s.lines[9].pass = QStringLiteral("NEW");
    s.lines[9].name = QStringLiteral("Neu");
    BerichtSpeichern(s, {QDate(2008, 9, 14), 1, {}});

    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM \"Bericht\"")).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT \"Rueckennummer\" FROM \"Bericht\" WHERE \"LfdNr\" = ?"), {a}).toInt(), 9);
    EXPECT_EQ(value(QStringLiteral("SELECT \"Tore\" FROM \"Bericht\" WHERE \"LfdNr\" = ?"), {a}).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT \"Rot\" FROM \"Bericht\" WHERE \"LfdNr\" = ?"), {a}).toInt(), 1);
    // The shown positions are stored.
    EXPECT_EQ(value(QStringLiteral("SELECT \"BerichtLfdNr\" FROM \"Bericht\" WHERE \"LfdNr\" = ?"), {b}).toInt(), 3);
    // The stored flag is the opposite of the one in the grid: not eligible there means
    // "Spielberechtigt" 0 here.
    EXPECT_EQ(value(QStringLiteral("SELECT \"Spielberechtigt\" FROM \"Bericht\" WHERE \"LfdNr\" = ?"), {b}).toInt(), 0);
    // An empty shirt number goes back as 100, the value that loading shows as empty.
    EXPECT_EQ(value(QStringLiteral("SELECT \"Rueckennummer\" FROM \"Bericht\" WHERE \"LfdNr\" = ?"), {b}).toInt(), 100);
    // GONE was never shown, so the save must leave his row and his 3 goals as they are.
    EXPECT_EQ(value(QStringLiteral("SELECT \"Tore\" FROM \"Bericht\" WHERE \"LfdNr\" = ?"), {gone}).toInt(), 3);
}

TEST_F(MatchReportTest, PassRequestsFollowTheFlags)
{
    seedBericht(plan, 1, 1, QStringLiteral("P1"), 1);
    seedBericht(plan, 1, 1, QStringLiteral("P2"), 2);
    seedBericht(plan, 1, 1, QStringLiteral("P3"), 3);
    ReportSide s = BerichtLaden({plan, 1, 1}, ctx());
    s.lines[0].flags[PassFehlt] = true;
    s.lines[1].flags[NichtGemeldet] = true;
    BerichtSpeichern(s, {QDate(2008, 9, 14), 1, {}});
    // One request each for P1 and P2. P3 has no flag set and gets none.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM \"Anforderung\"")).toInt(), 2);
    // The deadline is the match date plus five days: 14 + 5 = 19 September.
    EXPECT_EQ(value(QStringLiteral("SELECT \"Frist\" FROM \"Anforderung\" WHERE \"Passnummer\" = 'P1'")).toString(), QStringLiteral("2008-09-19"));
    // Read digit by digit: pass missing 1, picture missing 0, settled 0, club 1.
    EXPECT_EQ(value(QStringLiteral("SELECT \"Pass\" || \"Bild\" || \"Erledigt\" || \"VereinStaff\" FROM \"Anforderung\" WHERE \"Passnummer\" = 'P1'")).toString(),
              QStringLiteral("1001"));
    // Not registered alone: a request with neither flag.
    EXPECT_EQ(value(QStringLiteral("SELECT \"Pass\" || \"Bild\" FROM \"Anforderung\" WHERE \"Passnummer\" = 'P2'")).toString(), QStringLiteral("00"));

    // Found again: its flags follow, nothing is appended.
    s.lines[0].flags[BildFehlt] = true;
    BerichtSpeichern(s, {QDate(2008, 9, 14), 1, {}});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM \"Anforderung\"")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT \"Pass\" || \"Bild\" FROM \"Anforderung\" WHERE \"Passnummer\" = 'P1'")).toString(), QStringLiteral("11"));

    // A match without a date: today + 5.
    s.lines[2].flags[BildFehlt] = true;
    // The fourth value stands in for today, so the result does not depend on the clock. 30
    // December 2026 plus five days also crosses the year: 4 January 2027.
    BerichtSpeichern(s, {QDate(), 1, {}, QDate(2026, 12, 30)});
    EXPECT_EQ(value(QStringLiteral("SELECT \"Datum\" || ' ' || \"Frist\" FROM \"Anforderung\" WHERE \"Passnummer\" = 'P3'")).toString(),
              QStringLiteral("2026-12-30 2027-01-04"));
}

TEST_F(MatchReportTest, FairplayFlagsStoredAlsoIntoARowCreatedOnDemand)
{
    FairplayZeilenAnlegen(plan, 6, 4);
    // 6 times 4 gives 24 rows.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM \"Fairverein\" WHERE \"PlanID\" = ?"), {plan}).toInt(), 24);
    FairplayZeilenAnlegen(plan, 6, 4); // rows of day 1 exist: nothing more
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM \"Fairverein\"")).toInt(), 24);

    // No players are needed: the fair-play flags come from the save context and are stored even
    // when the lines are empty.
    ReportSide s;
    s.key = {plan, 1, 2};
    BerichtSpeichern(s, {QDate(), 1, {true, false, true}});
    EXPECT_EQ(ReadFairplayFlags(plan, 1, 2), (FairplayFlags{true, false, true}));

    // A match day beyond the rows: the row is made with zero counters.
    EXPECT_FALSE(ReadFairplayFlags(plan, 9, 2));
    // Match 5 is not in the plan. The row is found by the plan, the last number of the key and the
    // match day in the save context, not through the schedule.
    s.key = {plan, 5, 2};
    BerichtSpeichern(s, {QDate(), 9, {}});
    EXPECT_FALSE(ReadFairplayFlags(plan, 9, 2)); // no flags: no row
    BerichtSpeichern(s, {QDate(), 9, {false, true, false}});
    EXPECT_EQ(ReadFairplayFlags(plan, 9, 2), (FairplayFlags{false, true, false}));
    EXPECT_EQ(value(QStringLiteral("SELECT \"Gelb\" + \"GR\" + \"Rot\" + \"Zeit\" FROM \"Fairverein\" WHERE \"Spieltag\" = 9")).toInt(), 0);
}

TEST_F(MatchReportTest, MatchListHoldsPlayedMatchesWithTheirResultTexts)
{
    // A side with -7 is shown as X and its opponent as 0, whatever goals are stored, here 2.
    seedReportMatch(plan, 2, 2, 102, 3, 4, -7, 2);
    seedReportMatch(plan, 2, 3, 103, 1, 3, 1, -7);
    seedReportMatch(plan, 3, 4, 104, 2, 4, -7, -7);
    seedReportMatch(plan, 3, 5, 105, 4, 1, -1, -1); // no result
    // Club numbers start at 1 and serve as the index into the names, so the first entry stays
    // empty. Club 3 is therefore "C".
    const std::vector<MatchListRow> rows = SpiellisteLaden(plan, {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    // Five matches are seeded, but -1 : -1 has no result and is left out.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].result, QStringLiteral("2 : 1"));
    EXPECT_EQ(rows[0].dateText, QStringLiteral("14.09.2008"));
    EXPECT_EQ(rows[1].result, QStringLiteral("X : 0"));
    EXPECT_EQ(rows[1].home, QStringLiteral("C"));
    EXPECT_EQ(rows[1].dateText, QString());
    EXPECT_EQ(rows[2].result, QStringLiteral("0 : X"));
    EXPECT_EQ(rows[3].result, QStringLiteral("X : X"));
    EXPECT_TRUE(SpiellisteLaden(plan + 1, {}).empty());
}

TEST_F(MatchReportTest, YellowCardsCountedPerPlanOrPerSeason)
{
    const int other = seedReportPlan({.name = QStringLiteral("Pokal")});
    seedBericht(plan, 1, 1, QStringLiteral("P1"), 1, {{QStringLiteral("Gelb"), 1}});
    seedBericht(plan, 2, 1, QStringLiteral("P1"), 1, {{QStringLiteral("Gelb"), 1}});
    seedBericht(other, 1, 1, QStringLiteral("P1"), 1, {{QStringLiteral("Gelb"), 1}});
    // Same plan but the season before, so neither way of counting may include this card.
    seedBericht(plan, 3, 1, QStringLiteral("P1"), 1, {{QStringLiteral("Gelb"), 1}, {QStringLiteral("Spielzeit"), QStringLiteral("2007/2008")}});
    seedBericht(plan, 1, 1, QStringLiteral("P2"), 2);
    const QStringList passes{QStringLiteral("P1"), QStringLiteral("P2")};
    // The flag limits the count to this plan: P1 has two cards here and a third in the cup plan,
    // which the next call adds. The results keep the order of the passes, with 0 for a player
    // without cards.
    EXPECT_EQ(YellowCounts(passes, QStringLiteral("2008/2009"), plan, true), (std::vector<int>{2, 0}));
    EXPECT_EQ(YellowCounts(passes, QStringLiteral("2008/2009"), plan, false), (std::vector<int>{3, 0}));

    LoadContext c = ctx();
    // The first value turns the count on, the second would limit it to the plan. So P1 shows 3.
    c.yellow = {true, false};
    const ReportSide s = BerichtLaden({plan, 1, 1}, c);
    EXPECT_EQ(s.lines[0].yellowCount, QStringLiteral("3"));
    // A count of zero is shown as an empty field, not as "0".
    EXPECT_EQ(s.lines[1].yellowCount, QString());
    c.yellow = {false, false};
    EXPECT_EQ(BerichtLaden({plan, 1, 1}, c).lines[0].yellowCount, QString());
}

TEST_F(MatchReportTest, StoredNotEligibleAsksOnlyWhenTheDateNowAllowsHim)
{
    // With the match on 14 September, Q1 may play since 1 September, while Q2 may not before 1
    // October. Both are stored as not eligible.
    seedListPlayer(plan, 1, QStringLiteral("Q1"), QStringLiteral("Spät"), QStringLiteral("Max"), QDate(1980, 1, 1), QDate(2008, 9, 1));
    seedListPlayer(plan, 1, QStringLiteral("Q2"), QStringLiteral("Früh"), QStringLiteral("Max"), QDate(1980, 1, 1), QDate(2008, 10, 1));
    seedBericht(plan, 1, 1, QStringLiteral("Q1"), 1, {{QStringLiteral("Spielberechtigt"), 0}});
    seedBericht(plan, 1, 1, QStringLiteral("Q2"), 2, {{QStringLiteral("Spielberechtigt"), 0}});
    ReportSide s = BerichtLaden({plan, 1, 1}, ctx());
    // The stored mark is kept even though the date now allows him. The load only raises the
    // question and does not clear the mark itself.
    EXPECT_TRUE(s.lines[0].notEligible);
    EXPECT_TRUE(s.lines[0].askRemoveMark);
    EXPECT_EQ(s.lines[0].eligibilityText, QStringLiteral("01.09.2008"));
    EXPECT_TRUE(s.lines[1].notEligible);
    EXPECT_FALSE(s.lines[1].askRemoveMark);
    // Without a match date nothing is asked.
    EXPECT_FALSE(BerichtLaden({plan, 1, 1}, ctx(QDate())).lines[0].askRemoveMark);
}

TEST_F(MatchReportTest, DamagedRowsLoadWithoutLoss)
{
    seedBericht(plan, 1, 1, QStringLiteral("P1"), 1, {{QStringLiteral("Eigentore"), QVariant()}, {QStringLiteral("Tore"), QVariant()},
                                                     {QStringLiteral("Spielberechtigt"), QVariant()}});
    ReportSide s = BerichtLaden({plan, 1, 1}, ctx(QDate()));
    EXPECT_EQ(s.rowsInUse, 1);
    // A null in "Spielberechtigt" counts as eligible. Read as 0 it would bar the player without
    // cause.
    EXPECT_FALSE(s.lines[0].notEligible);
    EXPECT_EQ(s.lines[0].goals, QStringLiteral("0"));
    BerichtSpeichern(s, {QDate(), 1, {}});
    EXPECT_EQ(value(QStringLiteral("SELECT \"Tore\" FROM \"Bericht\"")).toInt(), 0);
    // Compared as text because a null would also give 0 through toInt. Here it shows that saving
    // replaced the null.
    EXPECT_EQ(value(QStringLiteral("SELECT \"Eigentore\" FROM \"Bericht\"")).toString(), QStringLiteral("0"));
}

TEST_F(MatchReportTest, MatchFieldsAddressTheInternalNumber)
{
    // Two matches now share the printed number 101. A store that searched by it could change match
    // 1 as well.
    seedReportMatch(plan, 2, 2, 101, 3, 4, 1, 1); // the same printed number
    StoreMatchReferee(plan, 2, QStringLiteral("SR7"));
    StoreMatchChecked(plan, 2, true);
    StoreMatchText(plan, 2, QStringLiteral("Zeile 1\nZeile 2"));
    // Joining with null gives null in SQL, so IFNULL is needed to see the untouched match as "0".
    EXPECT_EQ(value(QStringLiteral("SELECT IFNULL(\"SchiriNr\", '') || IFNULL(\"Geprueft\", 0) FROM \"Spielplan\" WHERE \"SpielNr\" = 1")).toString(),
              QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("SELECT \"SchiriNr\" || \"Geprueft\" FROM \"Spielplan\" WHERE \"SpielNr\" = 2")).toString(), QStringLiteral("SR71"));
    EXPECT_EQ(MatchText(plan, 2), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(MatchText(plan, 1), QString());
}

// The row rules, case by case.
TEST(MatchReportRules, EligibilityDate)
{
    const QDate match(2008, 8, 19);
    EXPECT_TRUE(EligibilityRule(QDate(2008, 8, 20), match).notEligible);
    EXPECT_FALSE(EligibilityRule(QDate(2008, 8, 19), match).notEligible);
    EXPECT_FALSE(EligibilityRule(QDate(2008, 8, 20), QDate()).notEligible);
    EXPECT_EQ(EligibilityRule(QDate(2008, 8, 20), match).text, QStringLiteral("20.08.2008"));
    // 1899-12-30 stands for "no date", so it shows no text and bars nobody.
    EXPECT_EQ(EligibilityRule(QDate(1899, 12, 30), match).text, QString());
    EXPECT_FALSE(EligibilityRule(QDate(1899, 12, 30), match).notEligible);
    EXPECT_FALSE(EligibilityRule(QDate(), match).notEligible);
}

TEST(MatchReportRules, AgeRuleOfSeniors)
{
    const AgeClass seniors = AgeClassOf(true, 1, QStringLiteral("2008/2009"));
    ASSERT_EQ(seniors.seniorsLimit, 1990);
    // Three different cases: a master row with a date, a master row without one, and no master row
    // at all.
    const std::optional<QDate> withDate = QDate(2008, 1, 1), noDate = QDate(), noMaster;
    struct Case {
        int born, month;
        std::optional<QDate> master;
        YearColour expect;
    };
    const YearColour W = YearColour::White, Y = YearColour::Yellow, N = YearColour::NotEligible;
    // Born in 1990, the limit year, a player is white from May on; in April he is yellow with a
    // date and not eligible without one. Born in 1991 with a date he is white in May but yellow in
    // June, and without a date barred in both. A missing master row gives yellow instead of a bar.
    // Born in 1989 he needs no date.
    const Case cases[] = {
        {1989, 4, noDate, W},    {1990, 4, withDate, Y}, {1990, 5, withDate, W}, {1990, 6, withDate, W}, {1990, 5, noDate, W},
        {1991, 6, withDate, Y},  {1991, 5, withDate, W}, {1991, 6, noDate, N},   {1991, 5, noDate, N},   {1991, 4, noMaster, Y},
        {1990, 4, noDate, N},
    };
    for (const Case& c : cases) {
        // Birthday and day of the match are fixed, so only the birth year, the month of the match
        // and the master date make the difference.
        const YearCell y = AgeRule(seniors, QDate(c.born, 3, 3), QDate(2009, c.month, 10), c.master);
        EXPECT_EQ(y.colour, c.expect) << c.born << " " << c.month;
        EXPECT_EQ(y.text, QString::number(c.born));
    }
    // Without a match date a youth player stays white; no birth year shows nothing.
    EXPECT_EQ(AgeRule(seniors, QDate(1991, 3, 3), QDate(), noDate).colour, W);
    // The year 1900 counts as no birth year, so the field stays empty.
    EXPECT_EQ(AgeRule(seniors, QDate(1900, 3, 3), QDate(2009, 4, 1), noDate).text, QString());
    EXPECT_EQ(AgeRule(seniors, QDate(), QDate(2009, 4, 1), noDate).colour, W);
}

TEST(MatchReportRules, AgeRuleOfYouthWindows)
{
    // Class 2 in season 2008/2009 covers the birth years 1990 and 1991. Each class further on
    // moves the window two years: class 8 is six steps on, 1990 + 12 = 2002.
    const AgeClass a = AgeClassOf(false, 2, QStringLiteral("2008/2009"));
    EXPECT_EQ(a.low, 1990);
    EXPECT_EQ(a.high, 1991);
    const QDate match(2008, 10, 1);
    EXPECT_EQ(AgeRule(a, QDate(1990, 5, 5), match, std::nullopt).colour, YearColour::White);
    EXPECT_EQ(AgeRule(a, QDate(1991, 5, 5), match, std::nullopt).colour, YearColour::White);
    // Both sides of the window are marked, too old and too young. The next check shows that this
    // needs no match date.
    EXPECT_EQ(AgeRule(a, QDate(1989, 5, 5), match, std::nullopt).colour, YearColour::Yellow);
    EXPECT_EQ(AgeRule(a, QDate(1992, 5, 5), QDate(), std::nullopt).colour, YearColour::Yellow);
    const AgeClass g = AgeClassOf(false, 8, QStringLiteral("2008/2009"));
    EXPECT_EQ(std::pair(g.low, g.high), std::pair(2002, 2003));
    // Class 0 has no window, so even a player born in 1950 stays white.
    EXPECT_FALSE(AgeClassOf(false, 0, QStringLiteral("2008/2009")).hasWindow);
    EXPECT_EQ(AgeRule(AgeClassOf(false, 0, QStringLiteral("2008/2009")), QDate(1950, 1, 1), match, std::nullopt).colour, YearColour::White);
}

TEST(MatchReportRules, ResultTexts)
{
    EXPECT_EQ(ReportResultText(0, 0), QStringLiteral("0 : 0"));
    EXPECT_EQ(ReportResultText(-7, 3), QStringLiteral("X : 0"));
    EXPECT_EQ(ReportResultText(3, -7), QStringLiteral("0 : X"));
    EXPECT_EQ(ReportResultText(-7, -7), QStringLiteral("X : X"));
    // No result gives empty text, unlike 0 : 0, which is a real one.
    EXPECT_EQ(ReportResultText(-1, -1), QString());
}

TEST(MatchReportRules, RefereeSearch)
{
    const std::vector<RefereeEntry> l{{QStringLiteral("1"), QStringLiteral("Adler, A")}, {QStringLiteral("2"), QStringLiteral("Bauer, B")}};
    // Returns the row counted from 0, so "B" finds Bauer at 1. Empty text gives the first row, and
    // -1 means not found.
    EXPECT_EQ(RefereeSearchRow(l, QStringLiteral("B")), 1);
    EXPECT_EQ(RefereeSearchRow(l, QStringLiteral("")), 0);
    EXPECT_EQ(RefereeSearchRow(l, QStringLiteral("Z")), -1);
}

} // namespace
} // namespace vnx::test
