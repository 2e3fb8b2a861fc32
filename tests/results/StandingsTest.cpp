/*
 * Checks the standings that CalcStandings() writes to Tabellen, from the counters of a single
 * match up to a whole season of eighteen clubs. A test seeds a plan, its clubs and results, runs a
 * range of match days and reads the rows back through day(), row(), order() or snapshot(). Rows
 * build on those of the day before, so many tests compare a partial run with a full one from day
 * 1. Others cover damaged rows, empty ranges, errors in the middle of a run and the club data held
 * in memory.
 */
#include "common/ProgramFolder.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"
#include "results/ResultCodes.h"
#include "results/Standings.h"

#include <QSqlRecord>
#include <map>
#include <string>

using namespace vnx;
using namespace vnx::test;

namespace {

// Three groups of the same eight counters: G for all matches, H for home and A for away. Goal
// corrections and point deductions act on the G group alone, so G need not be the sum of H and A.
const char* const kCounterNames[] = {"GSpiele", "GGew",   "GUnent",  "GVerl", "GTore",  "GGegen", "GPlus", "GMinus",
                                     "HSpiele", "HGew",   "HUnent",  "HVerl", "HTore",  "HGegen", "HPlus", "HMinus",
                                     "ASpiele", "AGew",   "AUnent",  "AVerl", "ATore",  "AGegen", "APlus", "AMinus"};

using Counters = std::map<std::string, int>; // counters not named are 0

// p is the points for a win under the plan's rule, 2 or 3; it goes into the stored result and has
// to fit the plan the match belongs to.
ResultCopies score(int h, int a, int p)
{
    return ResultCopies::forState(ResultState::Score, p, h, a);
}

ResultCopies state(ResultState s, int p)
{
    return ResultCopies::forState(s, p);
}

} // namespace

class Standings : public ProgramFolderTest {
protected:
    QSqlDatabase con() const { return divisionDb(); }

    // Rows of one match day in LfdNr order, every field.
    std::vector<QVariantMap> day(int plan, int d) const
    {
        // The order by LfdNr is the order of places, which order() builds on and
        // LaterStartsAndRestartsMatchAFullRun checks against Platz.
        std::vector<QVariantMap> out;
        QSqlQuery q = db::exec(con(), "SELECT * FROM Tabellen WHERE PlanID = ? AND Spieltag = ? ORDER BY LfdNr", {plan, d});
        while (q.next()) {
            QVariantMap m;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                m.insert(r.fieldName(i), r.value(i));
            out.push_back(m);
        }
        return out;
    }

    // A missing club marks the test as failed and gives an empty map. Its fields would read as 0
    // and could pass for a club without matches, so the failure has to be raised here.
    QVariantMap row(int plan, int d, int slot) const
    {
        for (const QVariantMap& m : day(plan, d))
            if (m.value("Verein").toInt() == slot)
                return m;
        ADD_FAILURE() << "no row for club " << slot << " on day " << d;
        return {};
    }

    // Club slots by place.
    std::vector<int> order(int plan, int d) const
    {
        std::vector<int> out;
        for (const QVariantMap& m : day(plan, d))
            out.push_back(m.value("Verein").toInt());
        return out;
    }

    // Every row of a plan as text, for comparing whole runs.
    QStringList snapshot(int plan) const
    {
        // Takes in LfdNr as the first field, so two snapshots are equal only if the rows were not
        // renumbered either.
        QStringList out;
        QSqlQuery q = db::exec(con(), "SELECT * FROM Tabellen WHERE PlanID = ? ORDER BY LfdNr", {plan});
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            out << fields.join('|');
        }
        return out;
    }

    int rowCount(int plan) const
    {
        return db::scalar(con(), "SELECT COUNT(*) FROM Tabellen WHERE PlanID = ?", {plan}).toInt();
    }

    // Goes through all 24 names, not just those given, so a counter raised by mistake is noticed
    // as well.
    static void expectCounters(const QVariantMap& row, const Counters& nonZero, const std::string& context)
    {
        for (const char* name : kCounterNames) {
            const auto it = nonZero.find(name);
            EXPECT_EQ(row.value(name).toInt(), it == nonZero.end() ? 0 : it->second) << context << ": " << name;
        }
    }
};

// One match between slot 1 (home) and slot 2 (away) on match day 1.
TEST_F(Standings, OneMatchCountsByStatusAndResult)
{
    // homeOut and awayOut put a club out of competition. With planRow false the plan has no row in
    // PlanID, and the match is then counted by the three-point rule.
    struct Case {
        const char* name;
        bool threePoints;
        ResultCopies result;
        bool homeOut, awayOut;
        Counters home, away;
        bool planRow = true;
    };
    // The arguments are the score, then goals for and against of the home side, the same of the
    // away side, and last the points of both. The two sides need not mirror each other, which no
    // ordinary score could express.
    const ResultCopies valued00 = ResultCopies::valued(0, 0, 0, 0, 0, 0, 0, 0);
    // A win gives plus points to one side and as many minus points to the other; a draw gives each
    // side one of both. If just one club is out of competition, its own row counts the match and
    // the opponent's stays at 0. In that case X:X is a defeat at home or a win away, and its
    // points go to the H or A group but not to the totals.
    const Case cases[] = {
        {"3:1, three points", true, score(3, 1, 3), false, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GGew", 1}, {"HGew", 1}, {"GTore", 3}, {"HTore", 3}, {"GGegen", 1}, {"HGegen", 1}, {"GPlus", 3}, {"HPlus", 3}},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GVerl", 1}, {"AVerl", 1}, {"GTore", 1}, {"ATore", 1}, {"GGegen", 3}, {"AGegen", 3}, {"GMinus", 3}, {"AMinus", 3}}},
        {"2:2, two points", false, score(2, 2, 2), false, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GUnent", 1}, {"HUnent", 1}, {"GTore", 2}, {"HTore", 2}, {"GGegen", 2}, {"HGegen", 2},
          {"GPlus", 1}, {"GMinus", 1}, {"HPlus", 1}, {"HMinus", 1}},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GUnent", 1}, {"AUnent", 1}, {"GTore", 2}, {"ATore", 2}, {"GGegen", 2}, {"AGegen", 2},
          {"GPlus", 1}, {"GMinus", 1}, {"APlus", 1}, {"AMinus", 1}}},
        {"X:0, two points", false, state(ResultState::HomeAwarded, 2), false, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GGew", 1}, {"HGew", 1}, {"GPlus", 2}, {"HPlus", 2}},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GVerl", 1}, {"AVerl", 1}, {"GMinus", 2}, {"AMinus", 2}}},
        {"0:X, three points", true, state(ResultState::AwayAwarded, 3), false, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GVerl", 1}, {"HVerl", 1}, {"GMinus", 3}, {"HMinus", 3}},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GGew", 1}, {"AGew", 1}, {"GPlus", 3}, {"APlus", 3}}},
        {"0:X without a plan row counts three points", false, state(ResultState::AwayAwarded, 3), false, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GVerl", 1}, {"HVerl", 1}, {"GMinus", 3}, {"HMinus", 3}},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GGew", 1}, {"AGew", 1}, {"GPlus", 3}, {"APlus", 3}}, false},
        {"X:X is a game without outcome", true, state(ResultState::NeitherAwarded, 3), false, false,
         {{"GSpiele", 1}, {"HSpiele", 1}}, {{"GSpiele", 1}, {"ASpiele", 1}}},
        {"valued 0:0 without points is a loss for both", true, valued00, false, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GVerl", 1}, {"HVerl", 1}, {"GMinus", 3}, {"HMinus", 3}},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GVerl", 1}, {"AVerl", 1}, {"GMinus", 3}, {"AMinus", 3}}},
        {"valued 0:2 for both sides counts the conceded goals of each", false, ResultCopies::valued(0, 0, 0, 2, 0, 2, 0, 0), false, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GVerl", 1}, {"HVerl", 1}, {"GGegen", 2}, {"HGegen", 2}, {"GMinus", 2}, {"HMinus", 2}},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GVerl", 1}, {"AVerl", 1}, {"GGegen", 2}, {"AGegen", 2}, {"GMinus", 2}, {"AMinus", 2}}},
        {"stored points make the totals, the outcome the home and away points", true, ResultCopies::valued(3, 0, 3, 0, 0, 3, 2, 0), false, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GGew", 1}, {"HGew", 1}, {"GTore", 3}, {"HTore", 3}, {"GPlus", 2}, {"HPlus", 3}},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GVerl", 1}, {"AVerl", 1}, {"GGegen", 3}, {"AGegen", 3}, {"GMinus", 2}, {"AMinus", 3}}},
        {"postponed", true, state(ResultState::Postponed, 3), false, false, {}, {}},
        {"abandoned", true, state(ResultState::Abandoned, 3), false, false, {}, {}},
        {"cancelled", true, state(ResultState::Cancelled, 3), false, false, {}, {}},
        {"no result", true, state(ResultState::NoResult, 3), false, false, {}, {}},
        {"out of competition at home: only the home side counts", true, score(2, 1, 3), true, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GGew", 1}, {"HGew", 1}, {"GTore", 2}, {"HTore", 2}, {"GGegen", 1}, {"HGegen", 1}, {"GPlus", 3}, {"HPlus", 3}},
         {}},
        {"out of competition away: only the away side counts", true, score(2, 1, 3), false, true, {},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GVerl", 1}, {"AVerl", 1}, {"GTore", 1}, {"ATore", 1}, {"GGegen", 2}, {"AGegen", 2}, {"GMinus", 3}, {"AMinus", 3}}},
        {"out of competition at home: X:X is a home loss", true, state(ResultState::NeitherAwarded, 3), true, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GVerl", 1}, {"HVerl", 1}, {"HMinus", 3}}, {}},
        {"out of competition away: X:X is an away win", false, state(ResultState::NeitherAwarded, 2), false, true, {},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GGew", 1}, {"AGew", 1}, {"APlus", 2}}},
        {"out of competition: a draw without points stays a draw", true, valued00, true, false,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GUnent", 1}, {"HUnent", 1}, {"HPlus", 1}, {"HMinus", 1}}, {}},
        {"both out of competition count as two clubs in competition", true, score(2, 1, 3), true, true,
         {{"GSpiele", 1}, {"HSpiele", 1}, {"GGew", 1}, {"HGew", 1}, {"GTore", 2}, {"HTore", 2}, {"GGegen", 1}, {"HGegen", 1}, {"GPlus", 3}, {"HPlus", 3}},
         {{"GSpiele", 1}, {"ASpiele", 1}, {"GVerl", 1}, {"AVerl", 1}, {"GTore", 1}, {"ATore", 1}, {"GGegen", 2}, {"AGegen", 2}, {"GMinus", 3}, {"AMinus", 3}}},
    };
    int unusedPlan = 900;
    for (const Case& c : cases) {
        // Each case gets a plan of its own, so no rows are left over from the case before. Without
        // a plan row the number is simply counted up from 900, far from the IDs the seeding hands
        // out.
        const int plan = c.planRow ? seedPlan(c.threePoints, true) : ++unusedPlan;
        seedClub(plan, {1, c.homeOut});
        seedClub(plan, {2, c.awayOut});
        seedMatch(plan, 1, 1, 2, c.result);
        ASSERT_NO_THROW(CalcStandings(plan, 1, 1)) << c.name;
        expectCounters(row(plan, 1, 1), c.home, std::string(c.name) + ", home");
        expectCounters(row(plan, 1, 2), c.away, std::string(c.name) + ", away");
    }
}

// A valued match credits each side with goals of its own; both get one point, so the goal
// parts and the slot decide.
TEST_F(Standings, RankingKeyByGoalMode)
{
    // first is the slot expected on place 1, with slot 1 as the home side and slot 2 as the away
    // side.
    struct Case {
        const char* name;
        bool byDifference;
        int homeFor, homeAgainst, awayFor, awayAgainst;
        int first;
    };
    // By difference 10:5 is +5 and beats 3:1 with +2; by quotient it is 2 against 3 and loses.
    // Quotients are compared to two decimals: 20:6 and 10:3 are both 3.33, so the 20 goals decide.
    // 80:1 ranks above 7:0, so a clean sheet does not win by itself.
    const Case cases[] = {
        {"full tie goes to the higher slot", true, 1, 1, 1, 1, 2},
        {"quotient tie goes to the higher slot", false, 2, 1, 2, 1, 2},
        {"difference ranks 10:5 above 3:1", true, 10, 5, 3, 1, 1},
        {"quotient ranks 3:1 above 10:5", false, 10, 5, 3, 1, 2},
        {"equal difference: more goals", true, 4, 2, 3, 1, 1},
        {"equal quotient: more goals", false, 10, 5, 2, 1, 1},
        {"quotient to two decimals: 20:6 and 10:3 tie, more goals", false, 20, 6, 10, 3, 1},
        {"quotient to two decimals: 233:100 and 7:3 tie, more goals", false, 233, 100, 7, 3, 1},
        {"quotient: 80:1 above 7:0", false, 80, 1, 7, 0, 1},
        {"quotient: no goals conceded ranks by goals", false, 8, 0, 7, 0, 1},
        {"quotient: 0:0 above 0:3", false, 0, 0, 0, 3, 1},
        {"difference: 0:0 above 0:3", true, 0, 0, 0, 3, 1},
    };
    for (const Case& c : cases) {
        const int plan = seedPlan(true, c.byDifference);
        seedClubs(plan, 2);
        seedMatch(plan, 1, 1, 2, ResultCopies::valued(0, 0, c.homeFor, c.homeAgainst, c.awayFor, c.awayAgainst, 1, 1));
        CalcStandings(plan, 1, 1);
        // With two clubs the slot on place 1 settles the whole order.
        const std::vector<int> expected = c.first == 1 ? std::vector<int>{1, 2} : std::vector<int>{2, 1};
        EXPECT_EQ(order(plan, 1), expected) << c.name;
        EXPECT_EQ(row(plan, 1, c.first).value("Platz").toInt(), 1) << c.name;
    }
}

TEST_F(Standings, StoredQuotients)
{
    struct Case {
        int scored, conceded;
        double quotient;
    };
    // With no goal conceded the quotient is the goals times 1000, with none scored the conceded
    // goals times -1000, and 0:0 gives 0. These are the values in the table; they are not to be
    // taken for the ranking key, by which 80:1 stands above 7:0.
    const Case cases[] = {{3, 2, 1.5}, {4, 0, 4000.0}, {0, 3, -3000.0}, {0, 0, 0.0}};
    for (const Case& c : cases) {
        const int plan = seedPlan(true, false);
        seedClubs(plan, 2);
        // Both sides get the same goals, so the quotient shows up in the home columns of one club
        // and the away columns of the other.
        seedMatch(plan, 1, 1, 2, ResultCopies::valued(0, 0, c.scored, c.conceded, c.scored, c.conceded, 1, 1));
        CalcStandings(plan, 1, 1);
        const QVariantMap home = row(plan, 1, 1);
        const QVariantMap away = row(plan, 1, 2);
        const std::string ctx = std::to_string(c.scored) + ":" + std::to_string(c.conceded);
        EXPECT_DOUBLE_EQ(home.value("GTorquotient").toDouble(), c.quotient) << ctx;
        EXPECT_DOUBLE_EQ(home.value("HTorquotient").toDouble(), c.quotient) << ctx;
        // The home club has no away match, which counts as 0:0.
        EXPECT_DOUBLE_EQ(home.value("ATorquotient").toDouble(), 0.0) << ctx;
        EXPECT_DOUBLE_EQ(away.value("ATorquotient").toDouble(), c.quotient) << ctx;
    }
}

// Club 1 wins 1:0; club 2 wins 5:0 and loses 0:1. Level on points under both rules; the
// two-point rule ranks the fewer minus points first, the three-point rule the difference.
TEST_F(Standings, MinusPointsCountOnlyUnderTheTwoPointRule)
{
    for (const bool threePoints : {true, false}) {
        const int p = PointsForWin(threePoints);
        const int plan = seedPlan(threePoints, true);
        seedClubs(plan, 4);
        seedScore(plan, 1, 1, 3, 1, 0, p);
        seedScore(plan, 1, 2, 4, 5, 0, p);
        seedScore(plan, 2, 2, 3, 0, 1, p);
        CalcStandings(plan, 1, 2);
        // Under three points clubs 1, 2 and 3 have 3 each, and the differences +1, +4 and 0 put
        // club 2 first. Under two points clubs 2 and 3 carry 2 minus points and club 1 none, so
        // club 1 leads; between 2 and 3 the difference decides.
        const std::vector<int> expected = threePoints ? std::vector<int>{2, 1, 3, 4} : std::vector<int>{1, 2, 3, 4};
        EXPECT_EQ(order(plan, 2), expected) << "three points: " << threePoints;
    }
}

// Club 1 wins 5:0 and keeps its 3 points, yet stands last. For club 2 the match does not count, so
// it is level with the idle club 3 on zeros and the higher slot goes first.
TEST_F(Standings, ClubOutOfCompetitionRanksBelowEveryClubInCompetition)
{
    const int plan = seedPlan(true, true);
    seedClub(plan, {1, true});
    seedClub(plan, {2});
    seedClub(plan, {3});
    seedScore(plan, 1, 1, 2, 5, 0, 3);
    CalcStandings(plan, 1, 1);
    EXPECT_EQ(order(plan, 1), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(row(plan, 1, 1).value("GPlus").toInt(), 3);
    expectCounters(row(plan, 1, 2), {}, "club in competition against one out of it");
}

// Club 1: 5 points deducted. Club 2: goals -5, conceded +2. Club 3: conceded +4, idle on day 1.
TEST_F(Standings, DeductionsAndCorrectionsCarryUntilUsedUp)
{
    // The values after the slot are: out of competition, points deducted, correction of goals
    // scored, correction of goals conceded.
    const int plan = seedPlan(true, true);
    seedClub(plan, {1, false, 5});
    seedClub(plan, {2, false, 0, -5, 2});
    seedClub(plan, {3, false, 0, 0, 4});
    seedClub(plan, {4});
    seedScore(plan, 1, 1, 2, 3, 2, 3);
    seedMatch(plan, 1, 3, 4, state(ResultState::Postponed, 3));
    seedScore(plan, 2, 2, 4, 4, 0, 3);
    seedScore(plan, 2, 3, 1, 0, 1, 3);
    CalcStandings(plan, 1, 2);

    // Only 3 of the 5 points can be taken, so the total stops at 0 and 2 remain for day 2. HPlus
    // keeps its 3, because the home and away counters are not adjusted.
    expectCounters(row(plan, 1, 1), {{"GSpiele", 1}, {"HSpiele", 1}, {"GGew", 1}, {"HGew", 1}, {"GTore", 3}, {"HTore", 3},
                                     {"GGegen", 2}, {"HGegen", 2}, {"GPlus", 0}, {"HPlus", 3}}, "deduction 5 after 3 points");
    // Of the -5 goals 2 are used now and 3 wait. The conceded correction adds and needs no
    // waiting: 3 + 2 = 5 at once.
    expectCounters(row(plan, 1, 2), {{"GSpiele", 1}, {"ASpiele", 1}, {"GVerl", 1}, {"AVerl", 1}, {"GTore", 0}, {"ATore", 2},
                                     {"GGegen", 5}, {"AGegen", 3}, {"GMinus", 3}, {"AMinus", 3}}, "goals -5 after 2 goals");
    // A postponed match does not count, so the +4 is not applied before day 2, where 1 conceded
    // goal becomes 5.
    expectCounters(row(plan, 1, 3), {}, "correction without a counted match");

    // Day 2 adds 3 points and takes the remaining 2: 0 + 3 - 2 = 1, the same as 6 - 5 over both
    // days.
    expectCounters(row(plan, 2, 1), {{"GSpiele", 2}, {"HSpiele", 1}, {"ASpiele", 1}, {"GGew", 2}, {"HGew", 1}, {"AGew", 1},
                                     {"GTore", 4}, {"HTore", 3}, {"ATore", 1}, {"GGegen", 2}, {"HGegen", 2},
                                     {"GPlus", 1}, {"HPlus", 3}, {"APlus", 3}}, "rest of the deduction");
    // 0 + 4 - 3 = 1 goal, while GGegen stays at 5: its correction was used up on day 1.
    expectCounters(row(plan, 2, 2), {{"GSpiele", 2}, {"HSpiele", 1}, {"ASpiele", 1}, {"GGew", 1}, {"HGew", 1}, {"GVerl", 1},
                                     {"AVerl", 1}, {"GTore", 1}, {"HTore", 4}, {"ATore", 2}, {"GGegen", 5}, {"AGegen", 3},
                                     {"GPlus", 3}, {"HPlus", 3}, {"GMinus", 3}, {"AMinus", 3}}, "rest of the goal correction");
    expectCounters(row(plan, 2, 3), {{"GSpiele", 1}, {"HSpiele", 1}, {"GVerl", 1}, {"HVerl", 1}, {"GGegen", 5}, {"HGegen", 1},
                                     {"GMinus", 3}, {"HMinus", 3}}, "correction from the first counted match");

    // A later start is moved to day 1, so nothing is applied twice.
    const QStringList full = snapshot(plan);
    CalcStandings(plan, 2, 2);
    EXPECT_EQ(snapshot(plan), full);
}

// Club 1 is out of competition: 2 points deducted, goals -3.
TEST_F(Standings, AdjustmentsOfAClubOutOfCompetitionWaitUntilTheyFitWhole)
{
    const int plan = seedPlan(true, true);
    seedClub(plan, {1, true, 2, -3});
    seedClub(plan, {2});
    seedClub(plan, {3});
    seedScore(plan, 1, 1, 2, 1, 1, 3);
    seedScore(plan, 2, 1, 3, 2, 0, 3);
    CalcStandings(plan, 1, 2);
    // One point and one goal are less than the 2 and 3 to be taken, so nothing is deducted yet; a
    // club in competition would have gone down to 0 here.
    EXPECT_EQ(row(plan, 1, 1).value("GPlus").toInt(), 1);
    EXPECT_EQ(row(plan, 1, 1).value("GTore").toInt(), 1);
    // After the 2:0 the totals are 4 points and 3 goals, enough for both: 4 - 2 = 2 and 3 - 3 = 0.
    // HTore keeps its 3.
    EXPECT_EQ(row(plan, 2, 1).value("GPlus").toInt(), 2);
    EXPECT_EQ(row(plan, 2, 1).value("GTore").toInt(), 0);
    EXPECT_EQ(row(plan, 2, 1).value("HTore").toInt(), 3);
}

TEST_F(Standings, LaterStartsAndRestartsMatchAFullRun)
{
    const int plan = seedPlan(false, false);
    seedFullSeason(plan, 6, 2);
    CalcStandings(plan, 1, 10);
    // Six clubs, each pairing twice: ten match days with six rows each.
    ASSERT_EQ(rowCount(plan), 60);
    const QStringList first = snapshot(plan);

    // A start below 1 has to act like a start at day 1.
    for (const int from : {1, 0, -3}) {
        CalcStandings(plan, from, 10);
        EXPECT_EQ(snapshot(plan), first) << "from " << from;
    }

    // A result changed on day 4 while the standings reach day 10.
    ASSERT_EQ(db::scalar(con(), "SELECT Spieltag FROM Spielplan WHERE PlanID = ? AND SpielNr = 19", {plan}).toInt(), 4);
    StoreResult(plan, 19, ResultCopies::forState(ResultState::Score, 2, 9, 0));
    // Days 1 to 3 are untouched by the new result, so a run from day 4 is enough. The assert on
    // match 19 secures this; were it on an earlier day, the partial run would miss it.
    CalcStandings(plan, 4, 10);
    const QStringList later = snapshot(plan);
    // Makes sure the new result had an effect; without one the comparison with the full run would
    // prove nothing.
    EXPECT_NE(later, first);
    CalcStandings(plan, 1, 10);
    EXPECT_EQ(snapshot(plan), later);

    for (int d = 1; d <= 10; ++d) {
        const std::vector<QVariantMap> rows = day(plan, d);
        ASSERT_EQ(rows.size(), 6u);
        for (size_t k = 0; k < rows.size(); ++k) {
            const int slot = rows[k].value("Verein").toInt();
            EXPECT_EQ(rows[k].value("Platz").toInt(), int(k) + 1);
            // PlatzVor is the place of the same club on the day before, and 0 on day 1, which has
            // none.
            EXPECT_EQ(rows[k].value("PlatzVor").toInt(), d == 1 ? 0 : row(plan, d - 1, slot).value("Platz").toInt())
                << "day " << d << ", club " << slot;
            // With six clubs all of them play on each day, so the number of games equals the day.
            EXPECT_EQ(rows[k].value("GSpiele").toInt(), d) << "day " << d;
        }
    }
}

TEST_F(Standings, DaysOutsideTheRangeKeepTheirRows)
{
    const int plan = seedPlan(true, true);
    seedFullSeason(plan, 4, 3);
    CalcStandings(plan, 1, 2);
    // Six match days with four rows each: the run to day 2 already lays out the rows of the whole
    // plan.
    ASSERT_EQ(rowCount(plan), 24);
    for (int d = 3; d <= 6; ++d) {
        // Days not yet computed hold zeros, with the clubs placed by slot.
        EXPECT_EQ(order(plan, d), (std::vector<int>{1, 2, 3, 4})) << "day " << d;
        for (const QVariantMap& r : day(plan, d)) {
            EXPECT_EQ(r.value("Platz").toInt(), r.value("Verein").toInt());
            expectCounters(r, {}, "day after the range");
        }
    }
    // A range beyond the last match day stops there.
    CalcStandings(plan, 1, 40);
    EXPECT_EQ(rowCount(plan), 24);
    EXPECT_EQ(row(plan, 6, 1).value("GSpiele").toInt(), 6);
}

TEST_F(Standings, DayWithoutCountedMatchesCarriesTheDayBefore)
{
    const int plan = seedPlan(true, true);
    seedClubs(plan, 3);
    seedScore(plan, 1, 1, 2, 1, 0, 3);
    // On days 2 and 3 the only match has no counted result, so both take over order and counters
    // of day 1; only PlatzVor moves on, to the place held the day before.
    seedMatch(plan, 2, 3, 1, state(ResultState::Postponed, 3));
    seedMatch(plan, 3, 2, 3, state(ResultState::NoResult, 3));
    CalcStandings(plan, 1, 3);
    const std::vector<QVariantMap> day1 = day(plan, 1);
    for (int d = 2; d <= 3; ++d) {
        const std::vector<QVariantMap> rows = day(plan, d);
        ASSERT_EQ(rows.size(), day1.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k].value("Verein"), day1[k].value("Verein")) << "day " << d;
            EXPECT_EQ(rows[k].value("PlatzVor").toInt(), day1[k].value("Platz").toInt()) << "day " << d;
            for (const char* name : kCounterNames)
                EXPECT_EQ(rows[k].value(name), day1[k].value(name)) << "day " << d << ": " << name;
        }
    }

    // The stored order is kept even where the ranking would now differ: 10:5 above 3:1 by
    // difference, below it by quotient.
    const int switched = seedPlan(true, true);
    seedClubs(switched, 2);
    seedMatch(switched, 1, 1, 2, ResultCopies::valued(0, 0, 10, 5, 3, 1, 1, 1));
    seedMatch(switched, 2, 2, 1, state(ResultState::Postponed, 3));
    CalcStandings(switched, 1, 1);
    // Switches to the quotient after day 1 was stored. By quotient 3:1 with 3 would overtake 10:5
    // with 2, but day 2 has no counted match and is copied, not ranked.
    db::exec(con(), "UPDATE PlanID SET Tordifferenz = 0 WHERE IDNr = ?", {switched});
    CalcStandings(switched, 2, 2);
    EXPECT_EQ(order(switched, 2), (std::vector<int>{1, 2}));
}

TEST_F(Standings, EmptyRangeOnlyRepairsAndChecks)
{
    const int plan = seedPlan(true, true);
    seedFullSeason(plan, 4, 3);
    const int other = seedPlan(true, true);
    seedClub(other, {1});
    // The nulls belong to the other plan, so the check below shows that the repair covers all
    // plans and not only the one computed.
    db::exec(con(), "UPDATE StVereine SET AusserKon = NULL, KorrTore = NULL, KorrGegen = NULL, Abzug = NULL WHERE PlanID = ?", {other});

    // From day 3 to day 2 is an empty range. The plan has no rows yet, though, which forces a
    // rebuild.
    CalcStandings(plan, 3, 2);
    EXPECT_EQ(db::scalar(con(), "SELECT COUNT(*) FROM StVereine WHERE AusserKon IS NULL OR KorrTore IS NULL OR "
                                "KorrGegen IS NULL OR Abzug IS NULL").toInt(), 0);
    EXPECT_EQ(db::scalar(con(), "SELECT AusserKon + KorrTore + KorrGegen + Abzug FROM StVereine WHERE PlanID = ?", {other}).toInt(), 0);
    // The rebuild moves the start to day 1, so the days up to toDay are computed; the rest
    // keep their zero rows.
    ASSERT_EQ(rowCount(plan), 24);
    for (int d = 1; d <= 6; ++d)
        for (const QVariantMap& r : day(plan, d))
            EXPECT_EQ(r.value("GSpiele").toInt(), d <= 2 ? d : 0) << "day " << d << ", club " << r.value("Verein").toInt();

    CalcStandings(plan, 1, 6);
    const QStringList computed = snapshot(plan);
    // The stored 7:7 differs from what the standings were computed with. The rows are complete
    // this time, so the empty range computes nothing and the change must not show.
    StoreResult(plan, 1, ResultCopies::forState(ResultState::Score, 3, 7, 7));
    CalcStandings(plan, 5, 4);
    EXPECT_EQ(snapshot(plan), computed);
}

TEST_F(Standings, DamagedRowsAreRebuilt)
{
    struct Case {
        const char* name;
        const char* damage;
    };
    // Each statement breaks the rule of one row per club and match day in its own way; two of them
    // leave the number of rows at 24, so counting alone would not find them. The plan's ID is put
    // in for :p.
    const Case cases[] = {
        {"a row missing", "DELETE FROM Tabellen WHERE LfdNr = (SELECT MAX(LfdNr) FROM Tabellen WHERE PlanID = :p)"},
        {"a row too many", "INSERT INTO Tabellen (PlanID, Verein, Spieltag, Platz) VALUES (:p, 1, 2, 5)"},
        {"a row on the wrong day", "UPDATE Tabellen SET Spieltag = 3 WHERE LfdNr = (SELECT MIN(LfdNr) FROM Tabellen WHERE PlanID = :p AND Spieltag = 2)"},
        {"a club twice on one day", "UPDATE Tabellen SET Verein = 1 WHERE PlanID = :p AND Spieltag = 2 AND Verein = 2"},
        {"a row of a match day beyond the plan", "UPDATE Tabellen SET Spieltag = 9 WHERE LfdNr = (SELECT MAX(LfdNr) FROM Tabellen WHERE PlanID = :p)"},
    };
    const int other = seedPlan(true, true);
    seedFullSeason(other, 4, 3);
    CalcStandings(other, 1, 6);
    const QStringList otherRows = snapshot(other);

    for (const Case& c : cases) {
        const int plan = seedPlan(true, true);
        seedFullSeason(plan, 4, 3);
        CalcStandings(plan, 1, 6);
        QStringList clean = snapshot(plan);
        db::exec(con(), QString::fromLatin1(c.damage).replace(":p", QString::number(plan)));
        // The run asks for day 4 onwards, but rebuilt rows are empty on days 1 to 3 as well, so
        // the result is right only if the computation goes back to day 1.
        CalcStandings(plan, 4, 6);
        ASSERT_EQ(rowCount(plan), 24) << c.name;
        // The rebuild renumbers the rows; the content is that of a clean run.
        QStringList rebuilt = snapshot(plan);
        for (QStringList* rows : {&clean, &rebuilt})
            for (QString& r : *rows)
                r = r.section('|', 1);
        EXPECT_EQ(rebuilt, clean) << c.name;
    }
    // The LfdNr is kept in this comparison: rows of another plan may be neither changed nor
    // renumbered.
    EXPECT_EQ(snapshot(other), otherRows);
}

TEST_F(Standings, PlanWithoutClubsOrMatchesLeavesNoRows)
{
    const int noMatches = seedPlan(true, true);
    seedClubs(noMatches, 3);
    // A leftover row is planted in both plans, so that 0 rows at the end means it was deleted and
    // not just that none was written.
    db::exec(con(), "INSERT INTO Tabellen (PlanID, Verein, Spieltag, Platz) VALUES (?, 1, 1, 1)", {noMatches});
    CalcStandings(noMatches, 1, 5);
    EXPECT_EQ(rowCount(noMatches), 0);

    const int noClubs = seedPlan(true, true);
    seedMatch(noClubs, 1, 1, 2, score(1, 0, 3));
    db::exec(con(), "INSERT INTO Tabellen (PlanID, Verein, Spieltag, Platz) VALUES (?, 1, 1, 1)", {noClubs});
    CalcStandings(noClubs, 1, 1);
    EXPECT_EQ(rowCount(noClubs), 0);
}

TEST_F(Standings, FailureLeavesEveryRowAsItWas)
{
    const int plan = seedPlan(true, true);
    seedFullSeason(plan, 4, 3);
    CalcStandings(plan, 1, 6);
    const QStringList before = snapshot(plan);

    // The new result makes the run differ from the stored rows, and the null gives it something to
    // repair. Both changes would be visible if part of the run survived the error.
    StoreResult(plan, 1, ResultCopies::forState(ResultState::Score, 3, 0, 6));
    db::exec(con(), "UPDATE StVereine SET KorrTore = NULL WHERE PlanID = ? AND StaffNr = 4", {plan});
    // Lets the run fail at the first update of a day 3 row, after it has begun. A temporary
    // trigger is seen only by the connection that created it, so the run has to use the same one.
    db::exec(con(), "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON Tabellen WHEN NEW.Spieltag = 3 "
                    "BEGIN SELECT RAISE(ABORT, 'Tabelle gesperrt'); END");
    try {
        CalcStandings(plan, 1, 6);
        FAIL() << "no error reached the caller";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("Tabelle gesperrt")) << e.message().toStdString();
    }
    EXPECT_EQ(snapshot(plan), before);
    // The repair of the nulls belongs to the same transaction and is taken back with it.
    EXPECT_TRUE(db::scalar(con(), "SELECT KorrTore FROM StVereine WHERE PlanID = ? AND StaffNr = 4", {plan}).isNull());
    EXPECT_FALSE(db::inTransaction(con()));

    // The guard is released: the next run goes through.
    db::exec(con(), "DROP TRIGGER refuse");
    ASSERT_NO_THROW(CalcStandings(plan, 1, 6));
    // The repeated run takes in the changed result, so the rows finally differ.
    EXPECT_NE(snapshot(plan), before);
}

TEST_F(Standings, FullSeasonOfEighteenClubs)
{
    const int plan = seedPlan(true, false);
    seedFullSeason(plan, 18, 3);
    // 18 clubs with 17 opponents each, at home and away: 18 * 17 = 306 matches on 34 days.
    EXPECT_EQ(db::scalar(con(), "SELECT COUNT(*) FROM Spielplan WHERE PlanID = ?", {plan}).toInt(), 306);
    // Every pairing twice, once at each ground.
    EXPECT_EQ(db::scalar(con(), "SELECT COUNT(*) FROM (SELECT DISTINCT Verein1, Verein2 FROM Spielplan WHERE PlanID = ?)", {plan}).toInt(), 306);
    CalcStandings(plan, 1, 34);
    EXPECT_EQ(rowCount(plan), 18 * 34);
    const std::vector<QVariantMap> last = day(plan, 34);
    // Sums over the last day, whose rows hold the whole season.
    int games = 0, won = 0, lost = 0, scored = 0, conceded = 0;
    for (const QVariantMap& r : last) {
        EXPECT_EQ(r.value("GSpiele").toInt(), 34);
        EXPECT_EQ(r.value("HSpiele").toInt(), 17);
        // Holds because no points are deducted in this plan; a deduction would lower GPlus alone.
        EXPECT_EQ(r.value("GPlus").toInt(), r.value("HPlus").toInt() + r.value("APlus").toInt());
        games += r.value("GSpiele").toInt();
        won += r.value("GGew").toInt();
        lost += r.value("GVerl").toInt();
        scored += r.value("GTore").toInt();
        conceded += r.value("GGegen").toInt();
    }
    // Each of the 306 matches is counted once for either club. Likewise each win is the other
    // side's defeat and each goal scored one conceded, so the sums of both must agree.
    EXPECT_EQ(games, 612);
    EXPECT_EQ(won, lost);
    EXPECT_EQ(scored, conceded);
    for (size_t k = 1; k < last.size(); ++k)
        EXPECT_GE(last[k - 1].value("GPlus").toInt(), last[k].value("GPlus").toInt());
}

// Afterwards only the deductions and goal corrections of the loaded plan's club array are
// reloaded; no club row is written and the rest of the array stays as the caller holds it.
TEST_F(Standings, RefreshesOnlyTheAdjustmentsOfTheLoadedPlan)
{
    const int loaded = seedPlan(true, true);
    seedClubs(loaded, 2);
    seedScore(loaded, 1, 1, 2, 1, 0, 3);
    // The master table says SpielGem 1 while the plan's row and the array say 0. If the run copied
    // master data into either of them, the checks at the end would see it.
    db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName, SpielGem) VALUES ('1001', 'Verein 1', 1)");
    db::exec(con(), "UPDATE StVereine SET SpielGem = 0 WHERE PlanID = ?", {loaded});

    GlobalContext& g = Global();
    g.CurrentPlanID = loaded;
    g.CurrentClubCount = 2;
    // Slots count from 1, so two clubs need three entries and entry 0 stays unused.
    g.PlanClubs.assign(3, Vereine{});
    for (int slot = 1; slot <= 2; ++slot) {
        g.PlanClubs[size_t(slot)].StaffNr = slot;
        g.PlanClubs[size_t(slot)].Name = QStringLiteral("in Bearbeitung");
    }
    // Written after the array was filled, which still holds the defaults: the values can reach it
    // only through the reload.
    db::exec(con(), "UPDATE StVereine SET Abzug = 4, KorrTore = -2, KorrGegen = 3 WHERE PlanID = ? AND StaffNr = 2", {loaded});

    const int other = seedPlan(true, true);
    seedClubs(other, 2);
    seedScore(other, 1, 1, 2, 2, 0, 3);
    // The other plan comes first on purpose: already in that pass the array has to show the
    // adjustments of the loaded plan, so the reload goes by CurrentPlanID and not by the plan
    // computed.
    for (const int plan : {other, loaded}) {
        CalcStandings(plan, 1, 1);
        EXPECT_EQ(g.PlanClubs[2].Abzug, 4) << plan;
        EXPECT_EQ(g.PlanClubs[2].KorrTore, -2) << plan;
        EXPECT_EQ(g.PlanClubs[2].KorrGegen, 3) << plan;
        EXPECT_EQ(g.PlanClubs[1].Name, QStringLiteral("in Bearbeitung")) << plan;
        EXPECT_FALSE(g.PlanClubs[1].SpielGem) << plan;
        EXPECT_EQ(db::scalar(con(), "SELECT SpielGem FROM StVereine WHERE PlanID = ? AND StaffNr = 1", {loaded}).toInt(), 0) << plan;
    }
}
