/*
 * Checks the list of a club's matches, the outcome of each as seen by that club, and the longest
 * runs without defeat and without win. Each test seeds a small division, fetches the list with
 * SeriesMatches() and, where runs are wanted, passes it to ComputeSeriesRuns() with a limit L,
 * often the last match day that has a result. Outcomes are one letter per match, G, U or V, so a
 * season reads as one string from which the expected runs can be counted.
 */
#include "common/ProgramFolder.h"
#include "platform/db/Database.h"
#include "results/AllTimeSeed.h"
#include "results/Series.h"
#include "results/StatisticsSeed.h"

#include <QDate>

using namespace vnx;
using namespace vnx::test;

namespace {

class Series : public ProgramFolderTest {
protected:
    // names is indexed by slot, with place 0 unused. Its 25 entries are more than the division has
    // clubs, so a slot without a club, such as 7, still finds an empty name.
    int division(int clubs)
    {
        std::vector<SeedClub> list;
        for (int i = 1; i <= clubs; ++i)
            list.push_back({i, QString("V%1").arg(i), QString("Verein %1").arg(i)});
        const int plan = seedAllTimePlan("2026/2027", "Kreisliga", list);
        names.assign(25, QString());
        for (int i = 1; i <= clubs; ++i)
            names[i] = QString("Verein %1").arg(i);
        return plan;
    }
    void setDate(int plan, int day, const QDate& d)
    {
        db::exec(divisionDb(), "UPDATE Spielplan SET DatumAngesetzt = ? WHERE PlanID = ? AND Spieltag = ?",
                 {d.toString("yyyy-MM-dd"), plan, day});
    }
    // A match without outcome becomes "-", which keeps positions in the string equal to positions
    // in the list.
    static QString results(const std::vector<SeriesMatch>& ms)
    {
        QString s;
        for (const SeriesMatch& m : ms)
            s += m.result.isEmpty() ? QString("-") : m.result;
        return s;
    }
    std::vector<QString> names;
};

// Pairs of unbeaten and winless runs: first over all matches, then at home, then away.
std::vector<int> values(const SeriesRuns& r)
{
    return {r.allUnbeaten, r.allWinless, r.homeUnbeaten, r.homeWinless, r.awayUnbeaten, r.awayWinless};
}

} // namespace

TEST_F(Series, OutcomesFromThePrintedCopyInEitherRole)
{
    struct Case {
        int v1, v2;
        bool clubHome;
        const char *goalsHome, *goalsAway, *result;
    };
    // Club 1 plays each case on a match day of its own, so list index and case index agree. The
    // same score appears in both roles: 2:0 is G at home and V away. -7 prints as X and wins for
    // its side, except that X:X is V in either role; -1, -3, -4 and -5 print nothing and give no
    // outcome.
    const Case cases[] = {
        {2, 0, true, "2", "0", "G"},   {2, 0, false, "2", "0", "V"},  {1, 3, true, "1", "3", "V"},  {1, 3, false, "1", "3", "G"},
        {2, 2, true, "2", "2", "U"},   {0, 0, false, "0", "0", "U"},  {-7, 0, true, "X", "0", "G"}, {-7, 0, false, "X", "0", "V"},
        {0, -7, true, "0", "X", "V"},  {0, -7, false, "0", "X", "G"}, {-7, -7, true, "X", "X", "V"}, {-7, -7, false, "X", "X", "V"},
        {-3, -3, true, "", "", ""},    {-1, -1, false, "", "", ""},   {-5, -5, true, "", "", ""},   {-4, -4, false, "", "", ""},
    };
    const int plan = division(2);
    std::vector<StatMatch> seeded;
    int day = 0;
    for (const Case& c : cases) {
        ++day;
        seeded.push_back({day, c.clubHome ? 1 : 2, c.clubHome ? 2 : 1, c.v1, c.v2});
    }
    seedStatMatches(plan, seeded);
    setDate(plan, 1, QDate(2026, 9, 5));
    const std::vector<SeriesMatch> ms = SeriesMatches(plan, 1, names, false);
    ASSERT_EQ(ms.size(), std::size(cases));
    for (size_t i = 0; i < ms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ms[i].goalsHome, cases[i].goalsHome);
        EXPECT_EQ(ms[i].goalsAway, cases[i].goalsAway);
        EXPECT_EQ(ms[i].result, cases[i].result);
        EXPECT_EQ(ms[i].isHome, cases[i].clubHome);
    }
    EXPECT_EQ(ms[0].hint(), "1. Spieltag, 05.09.2026, Verein 1 - Verein 2     2 : 0");
    EXPECT_EQ(ms[1].date, "");
    EXPECT_EQ(SeriesLastDay(plan), 12); // X:X on day 12 is the last with a result
}

TEST_F(Series, LongestRunsOverAllHomeAndAwayMatches)
{
    const int plan = division(4);
    // Club 1: G U (postponed at home) G U V V V U, home and away in turn.
    seedStatMatches(plan, {{1, 1, 2, 2, 0},
                           {2, 3, 1, 1, 1},
                           {3, 1, 4, -3, -3},
                           {4, 2, 1, 0, 1},
                           {5, 1, 3, 0, 0},
                           {6, 4, 1, 3, 0},
                           {7, 1, 2, 0, -7},
                           {8, 3, 1, -7, -7},
                           {9, 1, 4, 1, 1},
                           {9, 2, 3, 5, 5}});
    const std::vector<SeriesMatch> ms = SeriesMatches(plan, 1, names, false);
    // Over all matches the unbeaten run is GU-GU, 4 without the gap, and the winless one UVVVU, 5.
    // The home matches alone read G-UVU, which gives 1 and 3, the away matches UGVV, which gives 2
    // and 2. With L = 2 the three lists shrink to GU, G- and UG.
    EXPECT_EQ(results(ms), "GU-GUVVVU");
    // The postponed home match is passed over in all matches but ends the home run.
    EXPECT_EQ(values(ComputeSeriesRuns(ms, SeriesLastDay(plan))), (std::vector<int>{4, 5, 1, 3, 2, 2}));
    // Only the first L positions of a list count.
    EXPECT_EQ(values(ComputeSeriesRuns(ms, 2)), (std::vector<int>{2, 1, 1, 0, 2, 1}));
    EXPECT_EQ(values(ComputeSeriesRuns(ms, 0)), (std::vector<int>(6, 0)));

    // A club without matches.
    const std::vector<SeriesMatch> none = SeriesMatches(plan, 7, names, false);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(values(ComputeSeriesRuns(none, 9)), (std::vector<int>(6, 0)));
    EXPECT_EQ(SeriesRunText(0), "0 Spiele");
    EXPECT_EQ(SeriesRunText(1), "1 Spiel");
    EXPECT_EQ(SeriesRunText(12), "12 Spiele");
}

TEST_F(Series, PositionsBeyondTheLastMatchDayAreSkipped)
{
    // Two matches a day (a replay squeezed in): positions 3 and 4 lie beyond L = 2.
    const int plan = division(3);
    seedStatMatches(plan, {{1, 1, 2, 1, 0}, {1, 3, 1, 0, 1}, {2, 1, 3, 2, 1}, {2, 2, 1, 0, 4}});
    const std::vector<SeriesMatch> ms = SeriesMatches(plan, 1, names, false);
    EXPECT_EQ(results(ms), "GGGG");
    // The home and the away list hold two wins each and fit into L whole; the list of all four is
    // cut to two.
    EXPECT_EQ(values(ComputeSeriesRuns(ms, SeriesLastDay(plan))), (std::vector<int>{2, 0, 2, 0, 2, 0}));
}

TEST_F(Series, MatchDateOrder)
{
    const int plan = division(2);
    seedStatMatches(plan, {{1, 1, 2, 1, 0}, {2, 2, 1, 1, 0}, {3, 1, 2, 3, 0}, {4, 2, 1, -1, -1}});
    setDate(plan, 1, QDate(2026, 9, 10));
    setDate(plan, 2, QDate(2026, 9, 1)); // played before day 1
    setDate(plan, 3, QDate(2026, 9, 20));
    // Day 4 has no date: it comes first.
    const std::vector<SeriesMatch> byDay = SeriesMatches(plan, 1, names, false);
    const std::vector<SeriesMatch> byDate = SeriesMatches(plan, 1, names, true);
    // By date the undated day 4 leads and the defeat of day 2 moves ahead of the win of day 1,
    // which brings the two wins together at positions 3 and 4.
    EXPECT_EQ(results(byDay), "GVG-");
    EXPECT_EQ(results(byDate), "-VGG");
    EXPECT_EQ(byDate[1].date, "01.09.2026");
    EXPECT_EQ(ComputeSeriesRuns(byDay, 3).allUnbeaten, 1);
    EXPECT_EQ(ComputeSeriesRuns(byDate, 3).allUnbeaten, 1); // position 4 lies beyond L = 3
    EXPECT_EQ(ComputeSeriesRuns(byDate, 4).allUnbeaten, 2);
}
