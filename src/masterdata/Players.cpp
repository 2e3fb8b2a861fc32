/*
 * Turns a player selection into SQL conditions, once as a filter on an open player dataset and
 * once for an overview query that joins the club names, and finds a typed name in that overview by
 * binary search. Two further functions write: one copies personal data and dates into the division
 * rows of a pass number, the other records a club transfer. The transfer writes to both databases
 * within one unit, which has to exist before the first write and is committed only after the
 * player's store succeeded.
 */
#include "masterdata/Players.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "masterdata/Renumbering.h"
#include "platform/db/Values.h"

namespace vnx {

namespace {

// Starts with AND, so it can only follow another condition. An empty flag counts as 0 and so falls
// under 2; a value other than 1 and 2 adds no condition.
QString genderCondition(int gender)
{
    if (gender == 1)
        return QStringLiteral(" AND COALESCE(\"Geschlecht\", 0) <> 0");
    if (gender == 2)
        return QStringLiteral(" AND COALESCE(\"Geschlecht\", 0) = 0");
    return {};
}

QVariant dateOrZero(const QDate& d) { return db::dateToDb(d.isValid() ? d : db::zeroDate()); }
// The counterpart of dateOrZero: an invalid date and the zero date both become NULL, so the
// transfer row shows no date at all.
QVariant dateOrNull(const QDate& d) { return d.isValid() && !db::isNoDate(d) ? QVariant(db::dateToDb(d)) : QVariant(); }

} // namespace

void applyPlayerSelection(db::Dataset& players, const PlayerSelection& sel)
{
    QString where;
    QVariantList binds;
    // Both branches set a first condition for the AND parts below. The comparison with '' also
    // drops rows whose club is NULL.
    if (sel.club == kAllClubs) {
        where = QStringLiteral("\"Verein\" > ''");
    } else {
        where = QStringLiteral("\"Verein\" = ?");
        binds << sel.club;
    }
    if (sel.onlyActive)
        where += QStringLiteral(" AND COALESCE(\"Aktiv\", 0) <> 0");
    where += genderCondition(sel.gender);
    players.setFilter(where, binds);
}

PlayerOverview loadPlayerOverview(const PlayerSelection& sel)
{
    // A condition that is true for each row, so the optional parts can all begin with AND. For all
    // clubs nothing is added, so players without a club stay in the overview.
    QString where = QStringLiteral("1 = 1");
    QVariantList binds;
    if (sel.club != kAllClubs) {
        where += QStringLiteral(" AND s.\"Verein\" = ?");
        binds << sel.club;
    }
    if (sel.onlyActive)
        where += QStringLiteral(" AND COALESCE(s.\"Aktiv\", 0) <> 0");
    where += genderCondition(sel.gender).replace(QLatin1String("\"Geschlecht\""), QLatin1String("s.\"Geschlecht\""));
    // The order by name is what overviewStart relies on. The left join keeps a player whose club
    // number has no club row; the club name is then empty.
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT s.\"LfdNr\", s.\"Name\", s.\"Vorname\", v.\"VereinName\" FROM \"Spieler\" s "
                                          "LEFT JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\" WHERE %1 "
                                          "ORDER BY s.\"Name\" COLLATE DE, s.\"Vorname\" COLLATE DE, v.\"VereinName\" COLLATE DE")
                               .arg(where),
                           binds);
    // Four parallel lists: index i means the same player in each.
    PlayerOverview rows;
    while (q.next()) {
        rows.ids.push_back(q.value(0).toLongLong());
        rows.names.push_back(q.value(1).toString());
        rows.firstNames.push_back(q.value(2).toString());
        rows.clubs.push_back(q.value(3).toString());
    }
    return rows;
}

int overviewStart(const PlayerOverview& rows, const QString& typed)
{
    // Needs the comparison to agree with the query's order. With Abel, Berg, Maier the text "B"
    // gives 1 and "Z" gives 3, which is the size and no valid row.
    const auto it = std::lower_bound(rows.names.begin(), rows.names.end(), typed,
                                     [](const QString& name, const QString& t) { return db::germanCompare(name, t) < 0; });
    return int(it - rows.names.begin());
}

int UpdateDivisionPlayers(const QString& pass, const QString& name, const QString& firstName, const QDate& birth,
                          const QDate& competitive, const QDate& friendly, const QDate& end)
{
    const QSqlDatabase db = db::connection(Global().DivisionDataDir);
    db::Transaction tx(db);
    QSqlQuery q = db::exec(db,
                           QStringLiteral("UPDATE \"StSpieler\" SET \"Name\" = ?, \"Vorname\" = ?, \"GebDat\" = ?, "
                                          "\"SpielBerPflicht\" = ?, \"SpielBerFreund\" = ?, \"SpBerEnde\" = ? WHERE \"Passnummer\" = ? COLLATE NOCASE"),
                           {name.isEmpty() ? QVariant() : QVariant(name), firstName.isEmpty() ? QVariant() : QVariant(firstName),
                            dateOrZero(birth), dateOrZero(competitive), dateOrZero(friendly), dateOrZero(end), pass});
    const int changed = q.numRowsAffected();
    tx.commit();
    return changed;
}

bool RecordTransfer(TStammDatMod& mod, const QString& newClub, const QDate& competitive, const QDate& friendly)
{
    db::Dataset& p = mod.TSpieler;
    // Read before the new club is set below; the old dates are likewise taken from the dataset in
    // the INSERT, before they are overwritten.
    const QString oldClub = p.text(QStringLiteral("Verein"));
    const QSqlDatabase master = db::connection(Global().MasterDataDir);
    auto clubName = [&](const QString& nr) {
        return db::scalar(master, QStringLiteral("SELECT \"VereinName\" FROM \"Vereine\" WHERE \"VNr\" = ?"), {nr}).toString();
    };
    const QString season = Global().CurrentSeason.trimmed().isEmpty() ? SeasonOfDate(QDate::currentDate()) : Global().CurrentSeason;

    MasterAndDivisionUnit unit;
    db::exec(unit.db(),
             QStringLiteral("INSERT INTO %1 (\"Passnummer\", \"Spieler\", \"VereinAlt\", \"VNameAlt\", \"VereinNeu\", \"VNameNeu\", "
                            "\"Datum\", \"Spielzeit\", \"SpBerPflichtAlt\", \"SpBerPflichtNeu\", \"SpBerFreundAlt\", \"SpBerFreundNeu\") "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(MasterAndDivisionUnit::divisionTable(QStringLiteral("Vereinswechsel"))),
             {p.text(QStringLiteral("Passnummer")),
              (p.text(QStringLiteral("Name")) + QLatin1Char(' ') + p.text(QStringLiteral("Vorname"))).left(50),
              oldClub.isEmpty() ? QVariant() : QVariant(oldClub), clubName(oldClub).isEmpty() ? QVariant() : QVariant(clubName(oldClub)),
              newClub, clubName(newClub).isEmpty() ? QVariant() : QVariant(clubName(newClub)), db::dateToDb(QDate::currentDate()), season,
              dateOrNull(p.date(QStringLiteral("SpielBerPflicht"))), dateOrNull(competitive),
              dateOrNull(p.date(QStringLiteral("SpielBerFreund"))), dateOrNull(friendly)});
    // A record already in editing keeps its typed changes, and they are stored with the transfer.
    if (p.state() == db::Dataset::State::Browse)
        p.edit();
    p.setValue(QStringLiteral("SpielBerPflicht"), competitive.isValid() ? competitive : db::zeroDate());
    p.setValue(QStringLiteral("SpielBerFreund"), friendly.isValid() ? friendly : db::zeroDate());
    p.setValue(QStringLiteral("Verein"), newClub);
    if (!p.post())
        return false; // the unit rolls the transfer row back
    unit.commit();
    return true;
}

} // namespace vnx
