/*
 * Writes division plans, match results and standings rows straight into the division database, so
 * tests decide the stored figures themselves. A plan has to be seeded first: its returned id keys
 * the matches and standings, which refer to clubs by slot number, not by name or StammNr.
 */
#include "results/StatisticsSeed.h"

#include "core/Global.h"
#include "platform/db/Database.h"

namespace vnx::test {

namespace {
QSqlDatabase division()
{
    return db::connection(Global().DivisionDataDir);
}
} // namespace

int seedStatPlan(const QString& season, const QString& name, const QStringList& clubs)
{
    const QSqlDatabase con = division();
    // Playing everyone twice takes n clubs 2 * (n - 1) match days, 30 for 16 clubs; the lower
    // bound turns the -2 of an empty club list into 1.
    QSqlQuery q = db::exec(con,
                           QStringLiteral("INSERT INTO \"PlanID\" (\"Bezeichnung\", \"PlanTyp\", \"StaffelTyp\", \"Spielzeit\", \"Vereine\", "
                                          "\"Spieltage\", \"Dreipunkte\") VALUES (?, 'S', 'S', ?, ?, ?, 1)"),
                           {name, season, int(clubs.size()), std::max(1, 2 * (int(clubs.size()) - 1))});
    const int plan = q.lastInsertId().toInt();
    for (int i = 0; i < clubs.size(); ++i)
        db::exec(con, QStringLiteral("INSERT INTO \"StVereine\" (\"PlanID\", \"StaffNr\", \"StammNr\", \"Name\") VALUES (?, ?, ?, ?)"),
                 {plan, i + 1, QString::number(1000 + i + 1), clubs[i]});
    return plan;
}

void seedStatMatches(int planId, const std::vector<StatMatch>& matches)
{
    const QSqlDatabase con = division();
    db::Transaction t(con);
    // Numbering goes on after the plan's stored matches, so a second call for a plan with four
    // starts at 5.
    int nr = db::scalar(con, QStringLiteral("SELECT COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {planId}).toInt();
    for (const StatMatch& m : matches) {
        ++nr;
        // The same goals fill all three column pairs, codes included; an attendance of 0 or less
        // becomes NULL.
        db::exec(con,
                 QStringLiteral("INSERT INTO \"Spielplan\" (\"PlanID\", \"Spieltag\", \"Verein1\", \"Verein2\", \"SpielNr\", \"SpielNrAnzeige\", "
                                "\"ToreV1\", \"ToreV2\", \"ToreV1Orig\", \"ToreV2Orig\", \"ToreV1Wert\", \"ToreV2Wert\", \"Zuschauer\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {planId, m.day, m.home, m.away, nr, nr, m.v1, m.v2, m.v1, m.v2, m.v1, m.v2,
                  m.attendance > 0 ? QVariant(m.attendance) : QVariant()});
    }
    t.commit();
}

void seedStanding(int planId, int day, int club, int place, int games)
{
    db::exec(division(),
             QStringLiteral("INSERT INTO \"Tabellen\" (\"PlanID\", \"Spieltag\", \"Verein\", \"Platz\", \"GSpiele\") VALUES (?, ?, ?, ?, ?)"),
             {planId, day, club, place, games});
}

} // namespace vnx::test
