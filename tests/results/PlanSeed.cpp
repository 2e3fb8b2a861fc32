/*
 * Writes test plans, clubs and matches into the division tables by plain INSERT statements, while
 * results go through StoreResult, so a seeded match carries whatever that rule writes. The plan
 * comes first, because its generated id keys the clubs and matches; seedFullSeason then builds on
 * the smaller helpers to fill a whole double round.
 */
#include "PlanSeed.h"

#include "core/Global.h"
#include "platform/db/Database.h"

namespace vnx::test {

namespace {
QSqlDatabase division()
{
    return db::connection(Global().DivisionDataDir);
}
} // namespace

int seedPlan(bool threePoints, bool byDifference)
{
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("INSERT INTO \"PlanID\" (\"Bezeichnung\", \"PlanTyp\", \"StaffelTyp\", \"Dreipunkte\", \"Tordifferenz\") "
                                          "VALUES ('Kreisliga', 'S', 'S', ?, ?)"),
                           {threePoints ? 1 : 0, byDifference ? 1 : 0});
    return q.lastInsertId().toInt();
}

void seedClub(int planId, const ClubSeed& c)
{
    db::exec(division(),
             QStringLiteral("INSERT INTO \"StVereine\" (\"PlanID\", \"StaffNr\", \"StammNr\", \"Name\", \"Abzug\", \"AusserKon\", "
                            "\"KorrTore\", \"KorrGegen\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {planId, c.slot, QString::number(1000 + c.slot), QStringLiteral("Verein %1").arg(c.slot), c.abzug,
              c.outOfCompetition ? 1 : 0, c.korrTore, c.korrGegen});
}

void seedClubs(int planId, int count)
{
    for (int slot = 1; slot <= count; ++slot)
        seedClub(planId, {slot});
}

int seedMatch(int planId, int day, int home, int away, const ResultCopies& result)
{
    const QSqlDatabase con = division();
    // Numbers continue from the count of the plan's matches, so they stay unique only while no
    // match of the plan is deleted between two calls.
    const int spielNr = db::scalar(con, QStringLiteral("SELECT COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {planId}).toInt() + 1;
    db::exec(con,
             QStringLiteral("INSERT INTO \"Spielplan\" (\"PlanID\", \"Spieltag\", \"Verein1\", \"Verein2\", \"SpielNr\", \"SpielNrAnzeige\") "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {planId, day, home, away, spielNr, spielNr});
    // The INSERT leaves the result fields out. The first call puts the row into the no-result
    // state, the second stores the wanted result on top.
    StoreResult(planId, spielNr, ResultCopies::forState(ResultState::NoResult, 0));
    StoreResult(planId, spielNr, result);
    return spielNr;
}

int seedScore(int planId, int day, int home, int away, int homeGoals, int awayGoals, int p)
{
    return seedMatch(planId, day, home, away, ResultCopies::forState(ResultState::Score, p, homeGoals, awayGoals));
}

void seedFullSeason(int planId, int count, int p)
{
    db::Transaction t(division());
    seedClubs(planId, count);
    // Circle method: slot 1 stays, the others rotate.
    const int rounds = count - 1;
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < count / 2; ++i) {
            // With four clubs the first round pairs 1-4 and 2-3, the second 2-1 and 4-3, the third
            // 1-3 and 4-2: each pair meets once.
            const int a = i == 0 ? 1 : 2 + (r + i - 1) % rounds;
            const int b = 2 + (r + count - 2 - i) % rounds;
            const int home = r % 2 == 0 ? a : b;
            const int away = r % 2 == 0 ? b : a;
            seedScore(planId, r + 1, home, away, (home * 7 + r) % 5, (away * 3 + r) % 4, p);
            // The return match has the sides swapped and lies count - 1 days later. It is stored
            // right after the first one, so match numbers do not follow the match days.
            seedScore(planId, r + 1 + rounds, away, home, (away + r) % 4, (home * 5 + r) % 3, p);
        }
    }
    t.commit();
}

} // namespace vnx::test
