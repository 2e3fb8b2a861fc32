// The text module's blocks as lines, on a small seeded plan, and the document they go into.
#include "publishing/TextModule.h"
#include "UnrtfRead.h"
#include "publishing/RtfWriter.h"
#include "common/ProgramFolder.h"
#include "common/QueryPlan.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/ResultCodes.h"
#include "results/Standings.h"
#include "results/StandingsView.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTextFragment>
#include <functional>
#include <random>

namespace vnx::test {
namespace {

// Checks the text module from its smallest parts up to the finished document: column alignment and
// line lengths, the text of a result, the blocks built from a seeded plan, the ranking behind the
// half-season tables, and the RTF read back by another program. Most block tests take the same
// path: season() fills the database, ReadTextPlan reads the plan's state, and state, options and
// line lengths together form the context handed to a block function. Rows changed by SQL that feed
// the standings need CalcStandings again before a block is built.
TEST(TextAlignTest, FieldsAndLineLengths)
{
    EXPECT_EQ(AlignLeft("Beta-Sportverein Langername", 20), QStringLiteral("Beta-Sportverein Lan"));
    EXPECT_EQ(AlignLeft("Alpha", 8), QStringLiteral("Alpha   "));
    // A value too wide for its field keeps its last characters, so 1000 in three places reads 000,
    // whereas AlignLeft cuts at the end.
    EXPECT_EQ(AlignRight(1000, 3), QStringLiteral("000"));
    EXPECT_EQ(AlignRight(7, 3), QStringLiteral("  7"));
    EXPECT_EQ(AlignRight(QString(), 7), QString(7, ' '));

    struct Case {
        TextOptions o;
        int e, t, resultsFiller, tableFiller;
    };
    // The parameters follow the order in which the options are assigned below: name length, match
    // number, date, kick-off, previous place, win/draw/loss, goal difference.
    auto opts = [](int l, bool c1, bool c2, bool c3, bool c4, bool c5, bool c6) {
        TextOptions o;
        o.nameLength = l;
        o.matchNo = c1, o.date = c2, o.kickOff = c3, o.prevPlace = c4, o.winDrawLoss = c5, o.goalDiff = c6;
        return o;
    };
    const Case cases[] = {
        {opts(20, false, true, true, true, true, true), 75, 69, 0, 6},     // the stored defaults
        {opts(20, false, false, false, true, true, true), 55, 69, 14, 0},  // the Part's example
        {opts(20, false, false, true, true, true, false), 63, 63, 0, 0},   // E = T: no filler
        {opts(30, true, true, true, false, false, false), 109, 56, 0, 50}, // at most 50 blanks
    };
    // The shorter of the two lines is filled up by the difference: 75 against 69 gives the table 6
    // blanks, 55 against 69 gives the results 14. For 109 against 56 the difference would be 53,
    // which is capped at 50.
    for (const Case& c : cases) {
        const TextLineLengths l = ComputeLineLengths(c.o);
        EXPECT_EQ(l.results, c.e);
        EXPECT_EQ(l.table, c.t);
        EXPECT_EQ(l.resultsFiller, QString(c.resultsFiller, ' '));
        EXPECT_EQ(l.tableFiller, QString(c.tableFiller, ' '));
    }
    // The separator takes the longer of the two lengths, here 69 of the table and not 55 of the
    // results.
    EXPECT_EQ(SeparatorLine(ComputeLineLengths(opts(20, false, false, false, true, true, true))).text, QString(69, '-'));
}

// Each side has three places around " :", which is why 10 and 1000 give " 10 :000". The code -7
// prints as X only opposite 0 or another -7; paired with 3 it gives an empty text, as do the other
// pairs without a wording.
TEST(TextAlignTest, ResultTextOfEveryCode)
{
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{2, 1}, "  2 :  1"}, {{10, 1000}, " 10 :000"}, {{-1, -1}, "       "}, {{-3, -3}, "  verl."}, {{-4, -4}, "  Abbr."},
        {{-5, -5}, "  ausg."}, {{-7, 0}, "  X :  0"}, {{0, -7}, "  0 :  X"}, {{-7, -7}, "  X :  X"}, {{-7, 3}, ""},
        {{-2, -2}, ""},        {{-6, 0}, ""},
    };
    for (const auto& [goals, text] : cases)
        EXPECT_EQ(TextResult(goals.first, goals.second), QString::fromUtf8(text)) << goals.first << ":" << goals.second;
}

// Seeds a division plan step by step with plan(), club(), match() and score(); season() combines
// them into a complete double round. Rows go straight into the tables, while scores are stored
// through StoreResult, so the standings still have to be calculated afterwards.
class TextModuleTest : public ProgramFolderTest {
protected:
    QSqlDatabase d() { return divisionDb(); }
    int plan(bool threePoints, bool byDifference, const QString& typ = QStringLiteral("S"), int clubs = 4, int days = 6)
    {
        insertRow(d(), "PlanID",
                  {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", "2026/2027"}, {"PlanTyp", typ}, {"StaffelTyp", "S"}, {"Vereine", clubs},
                   {"Spieltage", days}, {"Dreipunkte", threePoints ? 1 : 0}, {"Tordifferenz", byDifference ? 1 : 0}});
        return db::scalar(d(), "SELECT MAX(IDNr) FROM PlanID").toInt();
    }
    // The StammNr is 100 plus the slot, so a test can tell the two apart: slot 3 carries "103".
    void club(int id, int slot, const QString& name, bool ak = false)
    {
        insertRow(d(), "StVereine", {{"PlanID", id}, {"StaffNr", slot}, {"StammNr", QString::number(100 + slot)}, {"Name", name}, {"AusserKon", ak ? 1 : 0}});
    }
    // Adds an unplayed match, with -1 on both sides. The number shown is 100 above the internal
    // one, so match 1 must appear as 101 in a line, and a block that prints the wrong column is
    // noticed.
    int match(int id, int day, int home, int away, const QDate& date, int no)
    {
        insertRow(d(), "Spielplan",
                  {{"PlanID", id}, {"Spieltag", day}, {"Verein1", home}, {"Verein2", away}, {"SpielNr", no}, {"SpielNrAnzeige", no + 100},
                   {"DatumAngesetzt", db::dateToDb(date)}, {"Zeit", "15:00"}, {"ToreV1", -1}, {"ToreV2", -1}});
        return no;
    }
    // The last flag has to fit the plan's own rule, as it decides whether a win is stored with 3
    // or 2 points.
    void score(int id, int no, int h, int a, bool threePoints)
    {
        StoreResult(id, no, ResultCopies::forState(ResultState::Score, threePoints ? 3 : 2, h, a));
    }
    // Matchdays lie a week apart from 1 August 2026, so day 3 falls on 15 August.
    static QDate dayDate(int day) { return QDate(2026, 8, 1).addDays(7 * (day - 1)); }
    // Four clubs, six days; results on days 1..played.
    int season(int played, bool threePoints = true, bool byDifference = true)
    {
        const int id = plan(threePoints, byDifference);
        club(id, 1, "Alpha");
        club(id, 2, "Beta-Sportverein Langername");
        club(id, 3, "Gamma");
        club(id, 4, "Delta");
        // Three days let each club meet the other three once; days 4 to 6 repeat the pairs with
        // home and away swapped.
        const int pairs[3][2][2] = {{{1, 2}, {3, 4}}, {{1, 3}, {4, 2}}, {{1, 4}, {2, 3}}};
        // Indexed by day, match of the day and side, where side 0 is the home club after the swap.
        // Day 4 therefore starts with club 2 at home against club 1, ending 2:2.
        const int goals[6][2][2] = {{{2, 1}, {0, 0}}, {{1, 1}, {3, 0}}, {{0, 2}, {1, 4}}, {{2, 2}, {1, 0}}, {{0, 1}, {2, 3}}, {{5, 0}, {1, 1}}};
        int no = 0;
        for (int day = 1; day <= 6; ++day) {
            insertRow(d(), "Termine", {{"PlanID", id}, {"Spieltag", day}, {"Typ", "S"}, {"Datum", db::dateToDb(dayDate(day))}});
            for (int k = 0; k < 2; ++k) {
                const int* p = pairs[(day - 1) % 3][k];
                const int home = day <= 3 ? p[0] : p[1];
                const int away = day <= 3 ? p[1] : p[0];
                // Numbers run through the season with two per day, so day 5 holds matches 9 and
                // 10. Tests that change single matches by SpielNr depend on this.
                match(id, day, home, away, dayDate(day), ++no);
                if (day <= played)
                    score(id, no, goals[day - 1][k][0], goals[day - 1][k][1], threePoints);
            }
        }
        // Calculated once after the last result and for all six days, including those without a
        // result.
        CalcStandings(id, 1, 6);
        return id;
    }
    static QStringList texts(const TextBlock& b)
    {
        QStringList out;
        for (const TextLine& l : b.lines)
            out << l.text;
        return out;
    }
    // Switches off the optional columns but leaves the name length at its default, so a line is
    // little more than the two names.
    TextOptions plainOptions()
    {
        TextOptions o;
        o.matchNo = o.date = o.kickOff = o.prevPlace = o.winDrawLoss = o.goalDiff = o.referee = false;
        return o;
    }
};

TEST_F(TextModuleTest, StateMatchdayListAndCurrentDay)
{
    const int id = season(4);
    // A second date row for day 2, with the type "N". It must neither add a list entry nor replace
    // the regular date of 8 August.
    insertRow(d(), "Termine", {{"PlanID", id}, {"Spieltag", 2}, {"Typ", "N"}, {"Datum", "2026-08-20"}});
    const TextPlanState s = ReadTextPlan(id);
    EXPECT_EQ(s.clubCount, 4);
    EXPECT_EQ(s.clubName(2), QStringLiteral("Beta-Sportverein Langername"));
    // The clubs are indexed by slot number, not from zero.
    EXPECT_EQ(s.clubs[3].StammNr, QStringLiteral("103"));
    const std::vector<TextMatchday> days = TextMatchdays(id);
    ASSERT_EQ(days.size(), 6u); // the catch-up slot is not a row
    EXPECT_EQ(days[1].day, 2);
    EXPECT_EQ(days[1].date, QStringLiteral("08.08.2026"));
    EXPECT_EQ(TextCurrentMatchday(id), 4);
    EXPECT_EQ(TextPlans("2026/2027").size(), 1u);
}

// One day is checked with its results and with nearly all columns, another as bare fixtures. The
// rows are altered by SQL first, to bring in a checked result, a missing date, a free club and a
// referee.
TEST_F(TextModuleTest, MatchdayBlockResultsAndFixtures)
{
    const int id = season(1);
    // Geprueft is what puts the asterisk after the result; match 2 is left unchecked and shows a
    // blank there.
    db::exec(d(), "UPDATE Spielplan SET Geprueft = 1, SchiriNr = 'SR1' WHERE SpielNr = 1");
    db::exec(d(), "UPDATE Spielplan SET DatumAngesetzt = NULL WHERE SpielNr = 2");
    db::exec(d(), "UPDATE Termine SET Spielfrei = 'Epsilon' WHERE Spieltag = 1");
    insertRow(masterDb(), "Schiri", {{"SRNummer", "SR1"}, {"SRName", "Pfeife"}, {"SRVorname", "Paul"}});
    const TextPlanState s = ReadTextPlan(id);
    TextOptions o;
    o.matchNo = true;
    o.referee = true;
    const TextLineLengths l = ComputeLineLengths(o);
    const TextBlock b = MatchdayBlock({s, o, l}, {1, "01.08.2026"}, true);
    const QString alpha = AlignLeft("Alpha", 20);
    const QString beta = AlignLeft("Beta-Sportverein Langername", 20);
    // A missing date keeps its column: 14 blanks and the one before the time make 15 places, as
    // many as two blanks, the ten characters of the date and three blanks in the line above.
    EXPECT_EQ(texts(b), (QStringList{"1. Spieltag, 01.08.2026",
                                     "101  01.08.2026   15:00  " + alpha + " - " + beta + "      2 :  1 *   Pfeife, Paul",
                                     "102" + QString(14, ' ') + " 15:00  " + AlignLeft("Gamma", 20) + " - " + AlignLeft("Delta", 20) +
                                         "      0 :  0     ",
                                     "spielfrei: Epsilon", ""}));
    EXPECT_EQ(b.lines[0].format, TextFormat::Heading);
    EXPECT_EQ(b.lines[1].format, TextFormat::Body);

    // Fixtures with a named day and no options; a referee who is missing gives an empty name.
    db::exec(d(), "UPDATE Termine SET Bezeichnung = 'Ostermontag', Spielfrei = NULL WHERE Spieltag = 2");
    TextOptions plain = plainOptions();
    plain.referee = true;
    db::exec(d(), "UPDATE Spielplan SET SchiriNr = 'SR9' WHERE Spieltag = 2");
    // The state was read before the day got its name, yet the heading shows it, so the name comes
    // from the database when the block is built. An empty date adds no comma, and a cleared
    // Spielfrei adds no line.
    const TextBlock f = MatchdayBlock({s, plain, ComputeLineLengths(plain)}, {2, ""}, false);
    ASSERT_EQ(f.lines.size(), 4u);
    EXPECT_EQ(f.lines[0].text, QStringLiteral("Ostermontag"));
    EXPECT_EQ(f.lines[1].text, alpha + " - " + AlignLeft("Gamma", 20) + "       " + "  ");
    // A day without matches: its heading and the empty line.
    EXPECT_EQ(texts(MatchdayBlock({s, plain, ComputeLineLengths(plain)}, {9, ""}, true)), (QStringList{"9. Spieltag", ""}));
}

// A cup pairing whose home club is not yet known has slot 0 and refers to an earlier match through
// PokalHeim; the winner text is then aligned like any club name.
TEST_F(TextModuleTest, CupWinnerNames)
{
    const int id = plan(true, true, "P", 2, 1);
    club(id, 1, "Alpha");
    insertRow(d(), "Spielplan", {{"PlanID", id}, {"Spieltag", 2}, {"Verein1", 0}, {"Verein2", 1}, {"SpielNr", 13}, {"SpielNrAnzeige", 13},
                                 {"PokalHeim", 12}, {"ToreV1", -1}, {"ToreV2", -1}});
    const TextPlanState s = ReadTextPlan(id);
    const TextOptions o = plainOptions();
    const TextBlock b = MatchdayBlock({s, o, ComputeLineLengths(o)}, {2, ""}, false);
    ASSERT_GE(b.lines.size(), 2u);
    EXPECT_TRUE(b.lines[1].text.startsWith(AlignLeft("Sieger Spiel 12", 20) + " - " + AlignLeft("Alpha", 20)));
}

// Uses the two-point rule with the goal quotient and one club out of competition, so that the
// minus points, the quotient column and the AK mark all appear in one table.
TEST_F(TextModuleTest, StandingsWithEveryColumnAndTwoPointRule)
{
    const int id = season(2, false, false);
    db::exec(d(), "UPDATE StVereine SET AusserKon = 1 WHERE StaffNr = 1");
    // The flag was set after season() had calculated the standings, so they are calculated again;
    // otherwise the club would keep its competitive place.
    CalcStandings(id, 1, 6);
    const TextPlanState s = ReadTextPlan(id);
    TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);
    const TextBlock b = StandingsBlock({s, o, l}, {2, "08.08.2026"}, false);
    // One heading, four clubs and the closing empty line.
    ASSERT_EQ(b.lines.size(), 6u);
    EXPECT_EQ(b.lines[0].text, QStringLiteral("2. Spieltag, 08.08.2026"));
    const std::vector<StandingsRow> stored = TotalStandings(id, 2);
    // The club out of competition comes last, marked " AK".
    EXPECT_TRUE(b.lines[4].text.endsWith(" AK"));
    EXPECT_TRUE(b.lines[4].text.contains("Alpha"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(b.lines[std::size_t(i)].text.endsWith(" AK"));
    EXPECT_EQ(b.lines[5].text, QString());
    // One line built by hand: place, previous place, name, filler, games, W D L, goals, quotient, points : minus.
    const StandingsRow* gamma = nullptr;
    for (const StandingsRow& r : stored)
        if (r.Verein == 3)
            gamma = &r;
    // Stops the test here if the club has no stored row, since the lines below dereference the
    // pointer.
    ASSERT_TRUE(gamma);
    const QString expected = AlignRight(gamma->Platz, 2) + ". (" + AlignRight(gamma->PlatzVor, 2) + ".) " + AlignLeft("Gamma", 20) + "  " +
                             l.tableFiller + AlignRight(gamma->G.Spiele, 2) + "  " + AlignRight(gamma->G.Gew, 2) + " " +
                             AlignRight(gamma->G.Unent, 2) + " " + AlignRight(gamma->G.Verl, 2) + "   " + AlignRight(gamma->G.Tore, 4) + " :" +
                             AlignRight(gamma->G.Gegen, 3) + "   " + AlignRight(DiffOrQuotText(gamma->G, false), 7) +
                             AlignRight(gamma->G.Plus, 4) + " :" + AlignRight(gamma->G.Minus, 3);
    EXPECT_TRUE(texts(b).contains(expected)) << expected.toStdString() << "\n" << texts(b).join("\n").toStdString();
    // Without title after a results block.
    EXPECT_EQ(StandingsBlock({s, o, l}, {2, ""}, true).lines.size(), 5u);
    // No stored standings for the day.
    const TextBlock none = StandingsBlock({s, o, l}, {40, ""}, false);
    EXPECT_EQ(none.message, QStringLiteral("Keine Tabelle gefunden !"));
    EXPECT_EQ(none.messageTitle, QStringLiteral("Tabelle einfügen"));
    EXPECT_TRUE(none.lines.empty());
}

// These tables are worked out for the asked day and not read with a stored place, so the number in
// front is simply the position in the order, from 1 to 4.
TEST_F(TextModuleTest, HomeAndAwayNumberedWithPlainColons)
{
    const int id = season(3);
    const TextPlanState s = ReadTextPlan(id);
    TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);
    const TextBlock home = HomeAwayBlock({s, o, l}, {3, "15.08.2026"}, true);
    ASSERT_EQ(home.lines.size(), 6u);
    EXPECT_EQ(home.lines[0].text, QStringLiteral("Heimtabelle - 3. Spieltag, 15.08.2026"));
    const std::vector<StandingsRow> order = HomeAwayStandings(id, 3, kHomeTable, PlanRanking{true, true});
    for (int i = 0; i < 4; ++i) {
        const QString& line = home.lines[std::size_t(i) + 1].text;
        EXPECT_TRUE(line.startsWith(AlignRight(i + 1, 2) + ". " + AlignLeft(order[std::size_t(i)].Name, 20))) << line.toStdString();
        EXPECT_FALSE(line.contains("(")); // no previous place
        // The goals stand around a bare colon here, whereas the overall table and the half-season
        // tables put a blank before it.
        EXPECT_TRUE(line.contains(AlignRight(order[std::size_t(i)].H.Tore, 4) + ":" + AlignRight(order[std::size_t(i)].H.Gegen, 3)));
    }
    EXPECT_EQ(HomeAwayBlock({s, o, l}, {3, ""}, false).lines[0].text, QStringLiteral("Auswärtstabelle - 3. Spieltag"));
}

// The second half is the difference of two overall tables: the last played day minus the last day
// of the first half. The test recomputes it from the stored standings of days 5 and 3 and compares
// club by club.
TEST_F(TextModuleTest, HalfSeasonTables)
{
    // Days 1..3 are the first half (6 days); results up to day 5.
    const int id = season(5, true, false);
    TextPlanState s = ReadTextPlan(id);
    TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);

    const std::vector<HalfSeasonRow> first = HalfSeasonRows(s, false);
    ASSERT_EQ(first.size(), 4u);
    const std::vector<StandingsRow> day3 = TotalStandings(id, 3);
    int games = 0;
    for (const HalfSeasonRow& r : first)
        games += r.games;
    // Three days with two matches each, and each match counts for both clubs: 3 x 2 x 2 = 12.
    EXPECT_EQ(games, 12);

    // Second half = day 5 minus day 3, with the quotient rule.
    const std::vector<HalfSeasonRow> second = HalfSeasonRows(s, true);
    ASSERT_EQ(second.size(), 4u);
    const std::vector<StandingsRow> day5 = TotalStandings(id, 5);
    for (const HalfSeasonRow& r : second) {
        const StandingsRow* a = nullptr;
        const StandingsRow* b = nullptr;
        for (const StandingsRow& x : day5)
            if (x.Verein == r.slot)
                a = &x;
        for (const StandingsRow& x : day3)
            if (x.Verein == r.slot)
                b = &x;
        ASSERT_TRUE(a && b);
        EXPECT_EQ(r.games, a->G.Spiele - b->G.Spiele);
        EXPECT_EQ(r.goals, a->G.Tore - b->G.Tore);
        const int g = r.goals, ag = r.against;
        // The four cases of the quotient: goals alone count as they are, goals against alone give
        // -1000 for each, none at all gives 0, otherwise the two are divided. Gamma lost 0:1 on
        // days 4 and 5, so 0:2 becomes -2000, while Alpha with 3:2 gets 1.5.
        const double q = ag == 0 && g > 0 ? g : (ag > 0 && g == 0 ? -1000.0 * ag : (ag == 0 ? 0.0 : double(g) / ag));
        EXPECT_DOUBLE_EQ(r.quotient, q) << r.name.toStdString();
    }
    // Ordered by the home and away tables' rule.
    const PlanRanking ranking{true, false};
    // Compares neighbours only, and asks that the later row does not rank before the earlier one.
    // The values are listed in the order of the RankKey members, so a new member there has to be
    // added here too.
    for (std::size_t i = 1; i < second.size(); ++i) {
        const HalfSeasonRow& x = second[i - 1];
        const HalfSeasonRow& y = second[i];
        EXPECT_FALSE(RanksBefore({y.outOfCompetition, y.points, y.minus, y.goals - y.against, y.quotient, y.goals, y.slot},
                                 {x.outOfCompetition, x.points, x.minus, x.goals - x.against, x.quotient, x.goals, x.slot}, ranking));
    }
    const TextBlock b = HalfSeasonBlock({s, o, l}, true);
    ASSERT_EQ(b.lines.size(), 7u); // heading, 4 lines, two empty lines
    EXPECT_EQ(b.lines[0].text, QStringLiteral("Rückrundentabelle"));
    EXPECT_TRUE(b.lines[1].text.contains(" :"));
    EXPECT_EQ(b.lines[5].text, QString());
    EXPECT_EQ(b.lines[6].text, QString());

    // Before the second half: the refusal; with no result at all, every club with zero values.
    const int early = season(3);
    // season() adds another plan to the same database, so the state has to be read again for the
    // new number.
    s = ReadTextPlan(early);
    const TextBlock refused = HalfSeasonBlock({s, o, l}, true);
    EXPECT_EQ(refused.message, QStringLiteral("Es wurden noch keine Rückrundenspiele ausgetragen !"));
    EXPECT_EQ(refused.messageTitle, QStringLiteral("Rückrundentabelle"));
    const int none = season(0);
    s = ReadTextPlan(none);
    const TextBlock zero = HalfSeasonBlock({s, o, l}, false);
    ASSERT_EQ(zero.lines.size(), 7u);
    EXPECT_EQ(zero.lines[0].text, QStringLiteral("Vorrundentabelle"));
    // Four places for the goals, blank and colon, then three for the goals against: with zeros
    // this is exactly "   0 :  0".
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(zero.lines[std::size_t(i)].text.contains("   0 :  0")) << zero.lines[std::size_t(i)].text.toStdString();
}

// Builds the blocks of a whole season twice, once with a shared context and once with a fresh one
// for each block. Both must give the same lines, but only the shared run is recorded and counted.
TEST_F(TextModuleTest, OneCommandReadsThePlanOnceThroughItsIndexes)
{
    const int id = season(5);
    db::exec(d(), "UPDATE Termine SET Bezeichnung = 'Ostermontag', Spielfrei = 'Epsilon' WHERE Spieltag = 3");
    const TextPlanState s = ReadTextPlan(id);
    TextOptions o;
    o.matchNo = true;
    const TextLineLengths l = ComputeLineLengths(o);
    // The blocks of one command share its reads; each block with a context of its own reads alone.
    const auto blocks = [&](const std::function<TextContext()>& context) {
        QStringList out;
        for (int day = 1; day <= 6; ++day) {
            const TextMatchday m{day, dayDate(day).toString("dd.MM.yyyy")};
            out << texts(MatchdayBlock(context(), m, true)) << texts(StandingsBlock(context(), m, true));
        }
        out << texts(HalfSeasonBlock(context(), false)) << texts(HalfSeasonBlock(context(), true));
        return out;
    };
    const TextContext command{s, o, l};
    QStringList shared;
    // Each call returns a copy of the command's context, so the counts below hold only if the
    // copies share what one of them has read.
    const QStringList statements = StatementsOf(d(), [&] { shared = blocks([&] { return command; }); });
    EXPECT_EQ(shared, blocks([&] { return TextContext{s, o, l}; }));
    EXPECT_TRUE(shared.contains("Ostermontag, 15.08.2026"));

    const auto reads = [&](const char* table) { return statements.filter(QStringLiteral("FROM \"%1\"").arg(QLatin1String(table))).size(); };
    EXPECT_EQ(reads("Spielplan"), 1);
    EXPECT_EQ(reads("Termine"), 1);
    EXPECT_EQ(reads("Tabellen"), 2); // the played days at once, day 6 (no result yet) on its own
    // No statement may walk through a whole table; a query added later that misses an index fails
    // here with its own text.
    for (const QString& sql : statements)
        EXPECT_EQ(TableScans(d(), sql), QStringList()) << qPrintable(sql);
}

// The half-season rows are ordered in memory and the home and away tables by the database, so both
// orders have to agree for each mix of point rule and goal rule.
TEST(TextHalfSeasonOrderTest, ComparatorAgreesWithTheHomeTableQuery)
{
    // The same random keys ordered by the comparator and by SQLite with the query's ORDER BY.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rankcheck");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    // The fixed seed gives the same keys on every run, so a failure can be repeated.
    std::mt19937 rnd(7);
    for (bool three : {true, false})
        for (bool diff : {true, false}) {
            db::exec(db, "DROP TABLE IF EXISTS T");
            db::exec(db, "CREATE TABLE T (ak INTEGER, plus INTEGER, minus INTEGER, tore INTEGER, gegen INTEGER, quot REAL, slot INTEGER)");
            std::vector<RankKey> keys;
            for (int slot = 1; slot <= 40; ++slot) {
                RankKey k;
                k.outOfCompetition = rnd() % 5 == 0;
                // The ranges are kept small on purpose: with 40 clubs and six possible point
                // values many rows tie, and the later keys get to decide.
                k.plus = int(rnd() % 6);
                k.minus = int(rnd() % 4);
                k.goals = int(rnd() % 5);
                const int against = int(rnd() % 5);
                k.diff = k.goals - against;
                // Both sides receive this same value, so it need not follow the special cases of
                // the half-season quotient.
                k.quotient = against ? double(k.goals) / against : k.goals;
                k.slot = slot;
                keys.push_back(k);
                db::exec(db, "INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?)", {k.outOfCompetition ? 1 : 0, k.plus, k.minus, k.goals, against, k.quotient, slot});
            }
            // Minus points separate equal plus points only under the two-point rule. The slot
            // comes last and is unique, so there is exactly one right order and neither sort can
            // hide a tie.
            QString order = "ak, plus DESC";
            if (!three)
                order += ", minus";
            order += diff ? ", (tore - gegen) DESC" : ", quot DESC";
            order += ", tore DESC, slot DESC";
            QSqlQuery q = db::exec(db, "SELECT slot FROM T ORDER BY " + order);
            std::vector<int> sql;
            while (q.next())
                sql.push_back(q.value(0).toInt());
            std::sort(keys.begin(), keys.end(), [&](const RankKey& a, const RankKey& b) { return RanksBefore(a, b, PlanRanking{three, diff}); });
            std::vector<int> mem;
            for (const RankKey& k : keys)
                mem.push_back(k.slot);
            EXPECT_EQ(mem, sql) << three << diff;
        }
    db.close();
}

// Starting from list row 1, which is day 2, four blocks are expected: its results, its standings,
// the matches lying between the two days, and the fixtures of day 3.
TEST_F(TextModuleTest, CompositeBlockBetweenTwoDays)
{
    const int id = season(2);
    // A match of day 1 postponed to between days 2 and 3, one of day 3 played early: only the first is listed.
    db::exec(d(), "UPDATE Spielplan SET ToreV1 = -3, ToreV2 = -3, DatumAngesetzt = '2026-08-10' WHERE SpielNr = 2");
    // Match 5 belongs to day 3 itself and still has no result, so its early date alone does not
    // make it a match in between.
    db::exec(d(), "UPDATE Spielplan SET DatumAngesetzt = '2026-08-11' WHERE SpielNr = 5");
    db::exec(d(), "UPDATE Spielplan SET ToreV1 = 1, DatumAngesetzt = '2026-08-12' WHERE SpielNr = 9"); // day 5: other code, empty heading
    const TextPlanState s = ReadTextPlan(id);
    const TextOptions o = plainOptions();
    const TextLineLengths l = ComputeLineLengths(o);
    const std::vector<TextMatchday> list = TextMatchdays(id);
    const std::vector<TextBlock> blocks = CompositeBlocks({s, o, l}, list, 1);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].lines[0].text, QStringLiteral("2. Spieltag, 08.08.2026"));
    EXPECT_EQ(blocks[1].lines.size(), 5u); // standings without title
    // Each listed match takes five lines: heading, two empty lines, the match and one empty line.
    // Match 9 has no wording for its goals, so its heading is empty too and four empty lines stand
    // between the two matches.
    EXPECT_EQ(texts(blocks[2]), (QStringList{"verlegtes Spiel vom 1. Spieltag", "", "",
                                              AlignLeft("Gamma", 20) + " - " + AlignLeft("Delta", 20) + "    ", "", "", "", "",
                                              AlignLeft("Gamma", 20) + " - " + AlignLeft("Alpha", 20) + "    ", ""}));
    EXPECT_EQ(blocks[3].lines[0].text, QStringLiteral("3. Spieltag, 15.08.2026"));
    // Neither a result nor a kick-off time may bring a colon into the line; the plain options have
    // switched the time off.
    EXPECT_FALSE(blocks[3].lines[1].text.contains(":")); // fixtures

    // The last row: results and standings only; a next row without a date: no in-between matches.
    EXPECT_EQ(CompositeBlocks({s, o, l}, list, 5).size(), 2u);
    std::vector<TextMatchday> undated = list;
    // Without the date of day 3 the period has no end, so the block in between drops out and three
    // remain.
    undated[2].date.clear();
    EXPECT_EQ(CompositeBlocks({s, o, l}, undated, 1).size(), 3u);
}

// Lines are appended in two calls, which must join as separate paragraphs: four and one make five
// blocks, with the empty line kept. Backslash, quote and braces have to stay plain text in the
// document.
TEST_F(TextModuleTest, LinesBecomeParagraphsInTheirFormats)
{
    QTextDocument doc;
    PrepareTextDocument(doc);
    EXPECT_EQ(doc.defaultFont().family(), QStringLiteral("DejaVu Sans Mono"));
    AppendTextLines(doc, {{"Kreisliga", TextFormat::Title}, {"1. Spieltag", TextFormat::Heading}, {"A - B {\\\"}", TextFormat::Body}, {"", TextFormat::Body}});
    AppendTextLines(doc, {{"Zwei", TextFormat::Body}});
    ASSERT_EQ(doc.blockCount(), 5);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Kreisliga\n1. Spieltag\nA - B {\\\"}\n\nZwei"));
    // Reads the format of the block's first piece of text, so it must not be used on the empty
    // block 3, which has none.
    auto fmt = [&](int block) { return doc.findBlockByNumber(block).begin().fragment().charFormat(); };
    EXPECT_EQ(fmt(0).fontPointSize(), 10);
    EXPECT_TRUE(fmt(0).font().bold());
    EXPECT_EQ(fmt(0).foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(fmt(1).fontPointSize(), 8);
    EXPECT_TRUE(fmt(1).font().bold());
    EXPECT_EQ(fmt(2).foreground().color(), QColor(0, 0, 0));
    EXPECT_FALSE(fmt(2).font().bold());

    QImage img(12, 7, QImage::Format_RGB32);
    img.fill(Qt::red);
    QTextCursor cur(&doc);
    cur.movePosition(QTextCursor::End);
    // The picture joins the line "Zwei" at the caret, so two blocks are added to the five.
    InsertTextPicture(cur, img, "bild1.png");
    EXPECT_EQ(doc.blockCount(), 7); // the picture at the caret ends its line, one empty line, the caret's line
    EXPECT_EQ(doc.findBlockByNumber(5).text(), QString());
    // The image data is held in the document under the given name, where it can be looked up again
    // from the name alone.
    EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, QUrl("bild1.png")).isNull());
}

// A document with a block of each kind, handed to a second reader: every line comes back as the
// document holds it, empty lines included.
TEST_F(TextModuleTest, EveryBlockKindComesBackFromTheRtf)
{
    // The check needs an external program, so the test is skipped and not failed where that is
    // missing.
    if (!UnrtfAvailable())
        GTEST_SKIP() << "unrtf is not installed (scripts/deps.sh installs it)";
    const int id = season(4);
    // The name mixes RTF's own control characters with letters of different ranges, so both
    // escaping and character coding are tried. It is set before ReadTextPlan, which supplies the
    // club names.
    db::exec(d(), "UPDATE StVereine SET Name = 'Sp\\Vg {Süd} € 中' WHERE StaffNr = 3");
    const TextPlanState s = ReadTextPlan(id);
    const TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);
    const TextContext c{s, o, l};
    const std::vector<TextMatchday> days = TextMatchdays(id);
    QTextDocument doc;
    PrepareTextDocument(doc);
    AppendTextLines(doc, {{"Kreisliga", TextFormat::Title}});
    // With four days played, days[1] is day 2 and has results, while days[4] is day 5 and gives
    // fixtures.
    for (const TextBlock& b : {MatchdayBlock(c, days[1], true), MatchdayBlock(c, days[4], false), StandingsBlock(c, days[1], false),
                               HomeAwayBlock(c, days[1], true), HalfSeasonBlock(c, false)})
        AppendTextLines(doc, b.lines);
    for (const TextBlock& b : CompositeBlocks(c, days, 2))
        AppendTextLines(doc, b.lines);
    AppendTextLines(doc, {SeparatorLine(l)});
    QStringList expected;
    // The expected lines come from the document and not from the blocks, so the test judges the
    // RTF writer alone.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        expected << b.text();
    QTemporaryDir dir;
    const UnrtfDocument read = ReadWithUnrtf(WriteRtf(doc).bytes, dir.path());
    // The reader may return further lines after the text, so at least as many are required and
    // only the first ones are compared.
    ASSERT_GE(read.lines.size(), expected.size()) << read.html.toStdString();
    // unrtf folds runs of blanks, so the columns are compared word by word.
    QStringList got = read.lines.mid(0, expected.size());
    for (QString& t : got)
        t = t.simplified();
    for (QString& t : expected)
        t = t.simplified();
    EXPECT_EQ(got, expected);
}

} // namespace
} // namespace vnx::test
