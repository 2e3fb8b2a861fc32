/*
 * Checks how a result state becomes the columns of a Spielplan row, and how points, outcome, the
 * played test, texts and key codes follow from goal values. The database tests seed a plan and
 * matches, change them through StoreResult, RewritePoints or plain SQL, and read the raw columns
 * back. The other tests compare a function with a table of inputs. Negative goal values are codes
 * throughout: -1 no result, -3 postponed, -4 abandoned, -5 cancelled, and -7 the X of an awarded
 * match.
 */
#include "common/ProgramFolder.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"
#include "results/ResultCodes.h"

#include <QSqlRecord>
#include <array>
#include <set>

using namespace vnx;
using namespace vnx::test;

class ResultRule : public ProgramFolderTest {
protected:
    QSqlDatabase con() const { return divisionDb(); }

    // Reads the whole row into a map keyed by column name, so a test can look up columns through
    // strings such as those in goalFields. Without a matching row the map stays empty, and toInt()
    // on a missing entry gives 0.
    QVariantMap match(int plan, int spielNr) const
    {
        QSqlQuery q = db::exec(con(), "SELECT * FROM Spielplan WHERE PlanID = ? AND SpielNr = ?", {plan, spielNr});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
};

// Every state written over a played 2:1 (half-time 1:0) that was already checked, had an
// attendance, a note and the cancelled mark.
TEST_F(ResultRule, WritingRulePerState)
{
    // The order must match Case::goals, because both are walked with one index. The Wert columns
    // hold goals for and against per club, so a 0:3 reads 0, 3 for the first club and 3, 0 for the
    // second.
    const char* const goalFields[] = {"ToreV1Orig", "ToreV2Orig", "ToreV1", "ToreV2", "ToreV1Wert", "GToreV1Wert",
                                      "ToreV2Wert", "GToreV2Wert", "PktV1", "PktV2", "ToreHzV1", "ToreHzV2"};
    struct Case {
        const char* name;
        ResultCopies result;
        std::array<int, 12> goals;
        const char* ergText;
        const char* zusatz;
        int wertOpt, ausg, geprueft, zuschauer;
    };
    // Columns a state does not write must still show the seeded row. The incomplete half-time (3
    // and nothing) leaves 1:0 in place, awarded matches keep it too, while postponed, abandoned
    // and cancelled set it to -1. Only "no result" resets attendance and Geprueft. The valued case
    // leaves 2:1 in the Orig columns and gives both clubs 0 goals for and 2 against, with no
    // points.
    const Case cases[] = {
        {"no result", ResultCopies::forState(ResultState::NoResult, 3),
         {-1, -1, -1, -1, -1, -1, -1, -1, 0, 0, -1, -1}, "", "vorher", 0, 1, 0, 0},
        {"draw with half-time", ResultCopies::forState(ResultState::Score, 2, 4, 4, 2, 3),
         {4, 4, 4, 4, 4, 4, 4, 4, 1, 1, 2, 3}, "4 : 4", "vorher", 0, 1, 1, 150},
        {"away win, half-time incomplete", ResultCopies::forState(ResultState::Score, 3, 0, 3, 0, std::nullopt),
         {0, 3, 0, 3, 0, 3, 3, 0, 0, 3, 1, 0}, "0 : 3", "vorher", 0, 1, 1, 150},
        {"cancelled", ResultCopies::forState(ResultState::Cancelled, 3),
         {-5, -5, -5, -5, -5, -5, -5, -5, 0, 0, -1, -1}, "ausg.", "vorher", 0, 1, 1, 150},
        {"postponed", ResultCopies::forState(ResultState::Postponed, 3),
         {-3, -3, -3, -3, -3, -3, -3, -3, 0, 0, -1, -1}, "verl.", "vorher", 0, 1, 1, 150},
        {"abandoned", ResultCopies::forState(ResultState::Abandoned, 3),
         {-4, -4, -4, -4, -4, -4, -4, -4, 0, 0, -1, -1}, "Abbr.", "vorher", 0, 1, 1, 150},
        {"X:0, two points", ResultCopies::forState(ResultState::HomeAwarded, 2),
         {-7, 0, -7, 0, -7, 0, 0, -7, 2, 0, 1, 0}, "X : 0", "Wertung", 0, 1, 1, 150},
        {"0:X, three points", ResultCopies::forState(ResultState::AwayAwarded, 3),
         {0, -7, 0, -7, 0, -7, -7, 0, 0, 3, 1, 0}, "0 : X", "Wertung", 0, 1, 1, 150},
        {"X:X", ResultCopies::forState(ResultState::NeitherAwarded, 3),
         {-7, -7, -7, -7, -7, -7, -7, -7, 0, 0, 1, 0}, "X : X", "Wertung", 0, 1, 1, 150},
        {"valued 0:2 for both keeps the played copy", ResultCopies::valued(0, 0, 0, 2, 0, 2, 0, 0),
         {2, 1, 0, 0, 0, 2, 0, 2, 0, 0, 1, 0}, "Wert.", "Wertung", 1, 1, 1, 150},
    };
    const int plan = seedPlan(true, true);
    for (const Case& c : cases) {
        // Each case gets its own match, so nothing written by one case can reach the next.
        const int nr = seedMatch(plan, 1, 1, 2, ResultCopies::forState(ResultState::Score, 3, 2, 1, 1, 0));
        // Non-zero marks in these four columns make a column left alone distinguishable from one
        // that was reset.
        db::exec(con(), "UPDATE Spielplan SET Zusatz = 'vorher', Zuschauer = 150, Geprueft = 1, Ausg = 1 WHERE PlanID = ? AND SpielNr = ?", {plan, nr});
        StoreResult(plan, nr, c.result);
        const QVariantMap m = match(plan, nr);
        for (size_t i = 0; i < c.goals.size(); ++i)
            EXPECT_EQ(m.value(goalFields[i]).toInt(), c.goals[i]) << c.name << ": " << goalFields[i];
        EXPECT_EQ(m.value("ErgText").toString(), QString::fromLatin1(c.ergText)) << c.name;
        EXPECT_EQ(m.value("Zusatz").toString(), QString::fromLatin1(c.zusatz)) << c.name;
        EXPECT_EQ(m.value("WertOpt").toInt(), c.wertOpt) << c.name;
        EXPECT_EQ(m.value("Ausg").toInt(), c.ausg) << c.name;
        EXPECT_EQ(m.value("Geprueft").toInt(), c.geprueft) << c.name;
        EXPECT_EQ(m.value("Zuschauer").toInt(), c.zuschauer) << c.name;
    }
}

// A win is worth p, a draw one point each whatever p is: 2:1 gives 3:0 or 2:0, 0:0 with p = 2
// still gives 1:1. With -7 against 0 the X side gets p, but -7 on both sides gives nothing, like
// the codes -1, -3, -4 and -5.
TEST_F(ResultRule, PointsOfEachOutcome)
{
    struct Case {
        int home, away, p;
        std::pair<int, int> points;
    };
    const Case cases[] = {
        {2, 1, 3, {3, 0}}, {2, 1, 2, {2, 0}},   {1, 1, 3, {1, 1}},   {0, 0, 2, {1, 1}},   {0, 4, 3, {0, 3}},
        {-7, 0, 2, {2, 0}}, {0, -7, 3, {0, 3}}, {-7, -7, 3, {0, 0}}, {-1, -1, 3, {0, 0}}, {-3, -3, 3, {0, 0}},
        {-4, -4, 2, {0, 0}}, {-5, -5, 3, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointsOf(c.home, c.away, c.p), c.points) << c.home << ":" << c.away << " p=" << c.p;
}

// An X wins only against 0, so -7:2 has no outcome. CountsGoals needs both values at 0 or above,
// which means -7:0 is a home win that adds no goals.
TEST_F(ResultRule, OutcomeOnTheValuedCopy)
{
    struct Case {
        int h, y;
        Outcome outcome;
    };
    const Case cases[] = {
        {3, 1, Outcome::HomeWin}, {-7, 0, Outcome::HomeWin}, {2, 2, Outcome::Draw},   {0, 0, Outcome::Draw},
        {0, 1, Outcome::AwayWin}, {0, -7, Outcome::AwayWin}, {-7, -7, Outcome::None}, {-1, -1, Outcome::None},
        {-5, -5, Outcome::None},  {-7, 2, Outcome::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutcomeOf(c.h, c.y), c.outcome) << c.h << ":" << c.y;
        EXPECT_EQ(CountsGoals(c.h, c.y), c.h >= 0 && c.y >= 0) << c.h << ":" << c.y;
    }
}

// The C++ test and its SQL form agree on every state the rule writes.
TEST_F(ResultRule, CountsAsPlayedInCodeAndInSql)
{
    const int plan = seedPlan(true, true);
    // 0:0 must count, so a test for goals above zero would not do. Awarded matches count as well,
    // even X:X with -7 on both sides.
    const std::pair<ResultCopies, bool> states[] = {
        {ResultCopies::forState(ResultState::Score, 3, 0, 0), true},
        {ResultCopies::forState(ResultState::Score, 3, 3, 1), true},
        {ResultCopies::forState(ResultState::HomeAwarded, 3), true},
        {ResultCopies::forState(ResultState::AwayAwarded, 3), true},
        {ResultCopies::forState(ResultState::NeitherAwarded, 3), true},
        {ResultCopies::forState(ResultState::NoResult, 3), false},
        {ResultCopies::forState(ResultState::Postponed, 3), false},
        {ResultCopies::forState(ResultState::Abandoned, 3), false},
        {ResultCopies::forState(ResultState::Cancelled, 3), false},
    };
    // Collects the numbers of the played matches while the C++ form is checked, and later serves
    // as the expected answer of the SQL form.
    std::set<int> expected;
    for (const auto& [result, played] : states) {
        const int nr = seedMatch(plan, 1, 1, 2, result);
        EXPECT_EQ(CountsAsPlayed(*result.ToreV1, *result.ToreV2), played) << nr;
        if (played)
            expected.insert(nr);
    }
    // A match only marked as postponed in its printed copy does not count either.
    const int marked = seedMatch(plan, 1, 1, 2, ResultCopies::forState(ResultState::Score, 3, 1, 0));
    // The Orig columns keep 1:0 here, so a condition reading them instead of ToreV1 and ToreV2
    // would find one number too many.
    db::exec(con(), "UPDATE Spielplan SET ToreV1 = -3, ToreV2 = -3, ErgText = 'verl.' WHERE PlanID = ? AND SpielNr = ?", {plan, marked});

    // The query names its table S, so both the bare column names and the ones prefixed with the
    // alias must resolve and select the same matches.
    for (const QString& alias : {QString(), QStringLiteral("S")}) {
        std::set<int> found;
        QSqlQuery q = db::exec(con(), QStringLiteral("SELECT SpielNr FROM Spielplan S WHERE PlanID = ? AND ") + CountsAsPlayedSql(alias), {plan});
        while (q.next())
            found.insert(q.value(0).toInt());
        EXPECT_EQ(found, expected) << alias.toStdString();
    }
}

// Match 1 is a home win, 2 a draw, 3 an away win and 4 postponed. Switching to the three-point
// rule turns 2:0 points into 3:0 and 0:2 into 0:3, while 1:1 and 0:0 stay.
TEST_F(ResultRule, PointRuleRewriteChangesOnlyWins)
{
    const int plan = seedPlan(false, true);
    // Holds the same win as match 1 under its own PlanID, to prove that the rewrite stays inside
    // the plan it is given.
    const int other = seedPlan(false, true);
    seedScore(plan, 1, 1, 2, 2, 0, 2);
    seedScore(plan, 1, 3, 4, 1, 1, 2);
    seedScore(plan, 2, 1, 3, 0, 5, 2);
    seedMatch(plan, 2, 2, 4, ResultCopies::forState(ResultState::Postponed, 2));
    seedScore(other, 1, 1, 2, 2, 0, 2);

    RewritePoints(plan, true);
    const auto points = [&](int p, int nr) {
        QSqlQuery q = db::exec(con(), "SELECT PktV1, PktV2 FROM Spielplan WHERE PlanID = ? AND SpielNr = ?", {p, nr});
        q.next();
        return std::make_pair(q.value(0).toInt(), q.value(1).toInt());
    };
    EXPECT_EQ(points(plan, 1), std::make_pair(3, 0));
    EXPECT_EQ(points(plan, 2), std::make_pair(1, 1));
    EXPECT_EQ(points(plan, 3), std::make_pair(0, 3));
    EXPECT_EQ(points(plan, 4), std::make_pair(0, 0));
    EXPECT_EQ(points(other, 1), std::make_pair(2, 0));

    // Rewriting back restores the two-point values.
    RewritePoints(plan, false);
    EXPECT_EQ(points(plan, 1), std::make_pair(2, 0));
    EXPECT_EQ(points(plan, 3), std::make_pair(0, 2));
}

TEST_F(ResultRule, PointsForWinOfAPlan)
{
    // The first argument of seedPlan chooses the rule: true stores three points for a win, false
    // two.
    EXPECT_EQ(PointsForWin(seedPlan(true, true)), 3);
    EXPECT_EQ(PointsForWin(seedPlan(false, true)), 2);
    EXPECT_EQ(PointsForWin(12345), 3); // no plan row
}

TEST_F(ResultRule, CodeTextsAndKeys)
{
    struct Case {
        int value;
        const char* text;
    };
    // Goals from 0 up print as numbers. The values -2 and -6 carry no text of their own and come
    // out empty, just like -1.
    const Case texts[] = {{0, "0"}, {12, "12"}, {-1, ""}, {-3, "verl."}, {-4, "Abbr."}, {-5, "ausg."}, {-7, "X"}, {-2, ""}, {-6, ""}};
    for (const Case& c : texts)
        EXPECT_EQ(ResultCodeText(c.value), QString::fromLatin1(c.text)) << c.value;

    // The expected value is optional because a key may stand for no code at all: a digit or an
    // unrelated letter gives nullopt. Both cases of v and x are accepted.
    const std::pair<char, std::optional<int>> keys[] = {
        {'v', -3}, {'V', -3}, {'b', -4}, {'a', -5}, {'x', -7}, {'X', -7}, {'1', std::nullopt}, {'y', std::nullopt}};
    for (const auto& [key, code] : keys)
        EXPECT_EQ(ResultCodeForKey(QChar::fromLatin1(key)), code) << key;
}
