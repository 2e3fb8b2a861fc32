/*
 * Lists, corrects and deletes the recorded player transfers, kept in the Vereinswechsel table of
 * the division database, and prepares them for print. The list and its player and club choices
 * share one season condition; save and delete share one key condition. Small helpers turn missing
 * dates and empty text into NULL when writing. The full club list and the copy of an eligibility
 * date use the master database instead. For the print, loaded rows become plain text in a scratch
 * table.
 */
#include "masterdata/TransferList.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"

#include <QSqlQuery>

namespace vnx {

namespace {

QDate storedDate(const QVariant& v) { return db::isNoDate(v) ? QDate() : db::dateFromDb(v); }
// An invalid date is stored as NULL, and storedDate turns such a column back into an invalid
// QDate.
QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(db::dateToDb(d)) : QVariant(); }
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The row of a key: first in index order (pass number without regard to case, season, old club).
const QString kKeyWhere = QStringLiteral(
    "\"Passnummer\" = ? COLLATE NOCASE AND IFNULL(\"Spielzeit\", '') = ? COLLATE NOCASE AND IFNULL(\"VereinAlt\", '') = ? COLLATE NOCASE");

// The order must match the three placeholders of kKeyWhere.
QVariantList keyBinds(const TransferKey& k) { return {k.pass, k.season, k.oldClub}; }

std::vector<std::pair<QString, QString>> pairs(QSqlQuery q)
{
    std::vector<std::pair<QString, QString>> out;
    while (q.next())
        out.emplace_back(q.value(0).toString(), q.value(1).toString());
    return out;
}

// Binds a value only when the condition has a placeholder. Binding goes by position, so this
// condition must stand before others that bind, as it does in loadTransfers.
QString seasonWhere(const QString& season, QVariantList& binds)
{
    if (season.isEmpty())
        return QStringLiteral("IFNULL(\"Spielzeit\", '') <> ''");
    binds << season;
    return QStringLiteral("\"Spielzeit\" = ?");
}

} // namespace

std::vector<TransferRow> loadTransfers(const TransferFilter& f)
{
    QVariantList binds;
    QString sql = QStringLiteral("SELECT \"Spielzeit\", \"Passnummer\", \"Spieler\", \"VNameAlt\", \"VNameNeu\", \"SpBerPflichtAlt\", "
                                 "\"SpBerPflichtNeu\", \"SpBerFreundAlt\", \"SpBerFreundNeu\", \"VereinAlt\", \"VereinNeu\", \"Datum\" "
                                 "FROM \"Vereinswechsel\" WHERE ")
        + seasonWhere(f.season, binds);
    if (!f.pass.isEmpty()) {
        sql += QStringLiteral(" AND \"Passnummer\" = ?");
        binds << f.pass;
    }
    if (!f.oldClub.isEmpty()) {
        sql += QStringLiteral(" AND \"VereinAlt\" = ?");
        binds << f.oldClub;
    }
    if (!f.newClub.isEmpty()) {
        sql += QStringLiteral(" AND \"VereinNeu\" = ?");
        binds << f.newClub;
    }
    sql += QStringLiteral(" ORDER BY \"Spielzeit\" DESC, ");
    switch (f.sort) {
    // Nothing to add: the player name follows in the ORDER BY of every sort.
    case TransferSort::Player:
        break;
    case TransferSort::OldClub:
        sql += QStringLiteral("\"VNameAlt\" COLLATE DE, ");
        break;
    case TransferSort::NewClub:
        sql += QStringLiteral("\"VNameNeu\" COLLATE DE, ");
        break;
    }
    // rowid settles ties, so equal rows keep their order from one load to the next. DE is not
    // built into SQLite; the connection must have that collation registered.
    sql += QStringLiteral("\"Spieler\" COLLATE DE, rowid");
    QSqlQuery q = db::exec(divisionDb(), sql, binds);
    std::vector<TransferRow> rows;
    while (q.next()) {
        TransferRow r;
        r.season = q.value(0).toString();
        r.pass = q.value(1).toString();
        r.player = q.value(2).toString();
        r.oldName = q.value(3).toString();
        r.newName = q.value(4).toString();
        r.competitiveOld = storedDate(q.value(5));
        r.competitiveNew = storedDate(q.value(6));
        r.friendlyOld = storedDate(q.value(7));
        r.friendlyNew = storedDate(q.value(8));
        r.oldClub = q.value(9).toString();
        r.newClub = q.value(10).toString();
        r.date = storedDate(q.value(11));
        rows.push_back(std::move(r));
    }
    return rows;
}

QStringList transferSeasons()
{
    // Seasons are text, so newest first holds while they begin with the year: 2011/2012 comes
    // before 2010/2011.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"Vereinswechsel\" "
                                                      "WHERE IFNULL(\"Spielzeit\", '') <> '' ORDER BY \"Spielzeit\" DESC"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// One entry per pass number. If its transfers spell the player as Meier and as Meyer, MIN keeps
// Meier. ORDER BY 2 means that chosen name.
std::vector<std::pair<QString, QString>> transferPlayers(const QString& season)
{
    QVariantList binds;
    const QString w = seasonWhere(season, binds);
    return pairs(db::exec(divisionDb(),
                          QStringLiteral("SELECT \"Passnummer\", MIN(\"Spieler\") FROM \"Vereinswechsel\" WHERE ") + w
                              + QStringLiteral(" AND \"Passnummer\" IS NOT NULL GROUP BY \"Passnummer\" ORDER BY 2 COLLATE DE, 1"),
                          binds));
}

std::vector<std::pair<QString, QString>> transferClubs(const QString& season, bool oldClub)
{
    QVariantList binds;
    const QString w = seasonWhere(season, binds);
    const QString no = oldClub ? QStringLiteral("\"VereinAlt\"") : QStringLiteral("\"VereinNeu\"");
    const QString name = oldClub ? QStringLiteral("\"VNameAlt\"") : QStringLiteral("\"VNameNeu\"");
    return pairs(db::exec(divisionDb(),
                          QStringLiteral("SELECT %1, MIN(%2) FROM \"Vereinswechsel\" WHERE ").arg(no, name) + w
                              + QStringLiteral(" AND %1 IS NOT NULL GROUP BY %1 ORDER BY 2 COLLATE DE, 1").arg(no),
                          binds));
}

std::vector<std::pair<QString, QString>> allClubs()
{
    return pairs(db::exec(masterDb(),
                          QStringLiteral("SELECT \"VNr\", \"Vereinname\" FROM \"Vereine\" ORDER BY \"Vereinname\" COLLATE DE")));
}

QStringList editSeasons(int year)
{
    QStringList out;
    // Year 2010 gives 2012/2013 down to 1990/1991, both ends included.
    for (int y = year + 2; y >= year - 20; --y)
        out << QStringLiteral("%1/%2").arg(y).arg(y + 1);
    return out;
}

// Finds one rowid and updates by it, so other transfers with the same key stay as they are. When
// the season or old club changes, later calls must use the new key.
bool SaveTransfer(const TransferKey& key, const TransferChange& c)
{
    const QSqlDatabase db = divisionDb();
    // Matching rows may still differ in letter case or in NULL against ''. Season and old club
    // order them, NULL first, then rowid decides.
    const QVariant id = db::scalar(db,
                                   QStringLiteral("SELECT rowid FROM \"Vereinswechsel\" WHERE ") + kKeyWhere
                                       + QStringLiteral(" ORDER BY \"Passnummer\" COLLATE NOCASE, \"Spielzeit\", \"VereinAlt\", rowid LIMIT 1"),
                                   keyBinds(key));
    if (!id.isValid() || id.isNull())
        return false;
    QStringList sets;
    QVariantList binds;
    const auto set = [&](const char* field, const QVariant& v) {
        sets << db::quoteIdent(QLatin1String(field)) + QStringLiteral(" = ?");
        binds << v;
    };
    // An unset optional is skipped; a set one holding empty text or an invalid date writes NULL.
    if (c.season)
        set("Spielzeit", textOrNull(*c.season));
    // Number and name are written together, so they can't drift apart. Names are cut to 30
    // characters, the width they have in the print's scratch table.
    if (c.oldClub) {
        set("VereinAlt", textOrNull(c.oldClub->first));
        set("VNameAlt", textOrNull(c.oldClub->second.left(30)));
    }
    if (c.newClub) {
        set("VereinNeu", textOrNull(c.newClub->first));
        set("VNameNeu", textOrNull(c.newClub->second.left(30)));
    }
    if (c.competitiveOld)
        set("SpBerPflichtAlt", dateValue(*c.competitiveOld));
    if (c.competitiveNew)
        set("SpBerPflichtNeu", dateValue(*c.competitiveNew));
    if (c.friendlyOld)
        set("SpBerFreundAlt", dateValue(*c.friendlyOld));
    if (c.friendlyNew)
        set("SpBerFreundNeu", dateValue(*c.friendlyNew));
    if (c.date)
        set("Datum", dateValue(*c.date));
    // No change counts as success; an UPDATE with an empty SET list would be a syntax error.
    if (sets.isEmpty())
        return true;
    binds << id;
    db::exec(db, QStringLiteral("UPDATE \"Vereinswechsel\" SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
             binds);
    return true;
}

// Uses the key condition alone, without SaveTransfer's step to a single row: three transfers with
// one key are all removed and give 3.
int DeleteTransfers(const TransferKey& key)
{
    return db::exec(divisionDb(), QStringLiteral("DELETE FROM \"Vereinswechsel\" WHERE ") + kKeyWhere, keyBinds(key)).numRowsAffected();
}

// The inner SELECT takes the lowest LfdNr when a pass number occurs twice. With no match it yields
// NULL, the comparison holds for no row and the result is false. An invalid date clears the field.
bool CopyEligibilityToMaster(const QString& pass, bool competitive, const QDate& d)
{
    const QString field = competitive ? QStringLiteral("\"SpielBerPflicht\"") : QStringLiteral("\"SpielBerFreund\"");
    return db::exec(masterDb(),
                    QStringLiteral("UPDATE \"Spieler\" SET %1 = ? WHERE \"LfdNr\" = (SELECT \"LfdNr\" FROM \"Spieler\" "
                                   "WHERE \"Passnummer\" = ? COLLATE NOCASE ORDER BY \"Passnummer\" COLLATE NOCASE, \"LfdNr\" LIMIT 1)")
                        .arg(field),
                    {dateValue(d), pass})
               .numRowsAffected()
        > 0;
}

QString transferDateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// Dates are text of 10 characters here, which just fits dd.MM.yyyy. The definition is built on the
// first call and lives on, so the reference stays valid.
const db::TableDef& TransferPrintScratchDef()
{
    using db::FieldType;
    static const db::TableDef def{"Temp",
                                  {
                                      {"Spielzeit", FieldType::Alpha, 9},
                                      {"Passnummer", FieldType::Alpha, 12},
                                      {"Spieler", FieldType::Alpha, 50},
                                      {"VNrAlt", FieldType::Alpha, 10},
                                      {"VNameAlt", FieldType::Alpha, 30},
                                      {"VNrNeu", FieldType::Alpha, 10},
                                      {"VNameNeu", FieldType::Alpha, 30},
                                      {"PflichtAlt", FieldType::Alpha, 10},
                                      {"PflichtNeu", FieldType::Alpha, 10},
                                      {"FreundAlt", FieldType::Alpha, 10},
                                      {"FreundNeu", FieldType::Alpha, 10},
                                      {"Datum", FieldType::Alpha, 10},
                                  },
                                  "",
                                  {}};
    return def;
}

void FillTransferPrintScratch(const std::vector<TransferRow>& rows)
{
    // The values follow the column order of TransferPrintScratchDef, where each club number stands
    // before its name, not the field order of TransferRow.
    std::vector<QVariantList> out;
    out.reserve(rows.size());
    for (const TransferRow& r : rows)
        out.push_back({r.season, r.pass, r.player, r.oldClub, r.oldName, r.newClub, r.newName, transferDateText(r.competitiveOld),
                       transferDateText(r.competitiveNew), transferDateText(r.friendlyOld), transferDateText(r.friendlyNew),
                       transferDateText(r.date)});
    db::fillScratchTable(Global().TempFilesDir, TransferPrintScratchDef(), out);
}

} // namespace vnx
