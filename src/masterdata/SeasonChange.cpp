/*
 * Counts players by distinct pass number, in the division data and in the master data, and sets
 * the active flag of the master players. One query builder serves both the season count and the
 * activation, so both see the same pass numbers. Activation sets flags but clears none: to make
 * the flags mirror one season, SetAllPlayersActive(false) has to run first, and that is a
 * statement outside the activation's transaction.
 */
#include "masterdata/SeasonChange.h"

#include "core/Global.h"
#include "masterdata/Renumbering.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace vnx {

namespace {

// The distinct pass numbers of a source; schema names the division database ("main" or attached).
QString seasonPassSql(ActiveSource src, const QString& season, const QString& prefix)
{
    // The join with the plans drops rows whose plan doesn't exist, even when no season is given.
    const QString table = src == ActiveSource::DivisionLists ? QStringLiteral("StSpieler") : QStringLiteral("Bericht");
    QString sql = QStringLiteral("SELECT DISTINCT D.\"Passnummer\" FROM %1%2 D, %1\"PlanID\" D1 WHERE (D1.\"IDNr\" = D.\"PlanID\")")
                      .arg(prefix, db::quoteIdent(table));
    if (!season.isEmpty())
        sql += QStringLiteral(" AND D1.\"Spielzeit\" = ?");
    return sql;
}

// Must test the season the same way as seasonPassSql, so that the number of values matches the
// placeholders.
QVariantList seasonBinds(const QString& season) { return season.isEmpty() ? QVariantList{} : QVariantList{season}; }

} // namespace

QStringList planSeasons()
{
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"PlanID\" WHERE \"Spielzeit\" IS NOT NULL "
                                          "ORDER BY \"Spielzeit\" DESC"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

int countSeasonPlayers(ActiveSource src, const QString& season)
{
    return db::scalar(db::connection(Global().DivisionDataDir),
                      QStringLiteral("SELECT COUNT(*) FROM (") + seasonPassSql(src, season, QString()) + QStringLiteral(")"),
                      seasonBinds(season))
        .toInt();
}

MasterActiveCounts masterActiveCounts()
{
    // A CASE without a match gives NULL, which COUNT leaves out. A pass number with one active and
    // one inactive row counts in both, so the two can add up to more than the total.
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT COUNT(DISTINCT \"Passnummer\"), "
                                          "COUNT(DISTINCT CASE WHEN \"Aktiv\" = 1 THEN \"Passnummer\" END), "
                                          "COUNT(DISTINCT CASE WHEN \"Aktiv\" = 0 THEN \"Passnummer\" END) FROM \"Spieler\""));
    MasterActiveCounts c;
    if (q.next()) {
        c.total = q.value(0).toInt();
        c.active = q.value(1).toInt();
        c.inactive = q.value(2).toInt();
    }
    return c;
}

void SetAllPlayersActive(bool active)
{
    db::exec(db::connection(Global().MasterDataDir), QStringLiteral("UPDATE \"Spieler\" SET \"Aktiv\" = ?"), {active ? 1 : 0});
}

int SetActiveFromDivisions(ActiveSource src, const QString& season, const std::function<void(int, int)>& progress)
{
    MasterAndDivisionUnit unit;
    const QSqlDatabase db = unit.db();
    QSqlQuery list = db::exec(db, seasonPassSql(src, season, db::quoteIdent(MasterAndDivisionUnit::divisionSchema()) + QStringLiteral(".")),
                              seasonBinds(season));
    // Read to the end before the first update, which also gives the total for progress.
    QStringList passes;
    while (list.next())
        passes << list.value(0).toString();
    // The inner query picks one row among duplicates, the one with the lowest LfdNr when the
    // numbers differ only in case. Without a match it gives NULL and nothing is updated.
    const QString setSql = QStringLiteral(
        "UPDATE \"Spieler\" SET \"Aktiv\" = 1 WHERE \"LfdNr\" = (SELECT \"LfdNr\" FROM \"Spieler\" "
        "WHERE \"Passnummer\" = ? COLLATE NOCASE ORDER BY \"Passnummer\" COLLATE NOCASE, \"LfdNr\" LIMIT 1)");
    int done = 0, changed = 0;
    for (const QString& p : passes) {
        // Adds 1 for a pass number that has a master row, also when that row was active before.
        // Three numbers with one unknown give 2.
        changed += db::exec(db, setSql, {p}).numRowsAffected() > 0;
        if (progress)
            progress(++done, int(passes.size()));
    }
    unit.commit();
    return changed;
}

} // namespace vnx
