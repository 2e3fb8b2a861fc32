/*
 * Lists a folder database's tables with their sizes, packs the database, and deletes rows whose
 * plan is gone. ListTables supplies rows with sizes still at -1 and MeasureRows fills them in, so
 * it runs after ListTables and again after a pack to show the new sizes. The page walk and the
 * VACUUM go through RunOnOwnConnection; the short queries stay on the calling thread.
 */
#include "backup/DataPacking.h"

#include "backup/DbWork.h"
#include "backup/TableRepair.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <sqlite3.h>

namespace vnx::backup {

using namespace vnx::db;

namespace {

// Bytes per table (its own pages and its indexes' pages), by lower-case table name. dbstat walks
// every page of the file; it reads on a connection of its own, so the window paints meanwhile.
QHash<QString, qint64> tableBytes(const QString& folder, const WorkTick& tick)
{
    const QString file = databaseFile(folder);
    QHash<QString, qint64> out;
    RunOnOwnConnection(file, true, FileSizeOf(file), [&](sqlite3* h) {
        // dbstat names each b-tree, and tbl_name maps an index to its table, so both land in one
        // sum: 8 table pages and 2 index pages of 4096 bytes give 40960. Free pages and the
        // schema's own pages find no match, so the sums add up to less than the file.
        const char* sql = "SELECT m.tbl_name, SUM(s.pgsize) FROM dbstat AS s JOIN sqlite_schema AS m ON m.name = s.name "
                          "WHERE s.aggregate = 1 GROUP BY m.tbl_name";
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                out.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower(), sqlite3_column_int64(st, 1));
        sqlite3_finalize(st);
        // rc still holds the prepare error or the last step's result, so one test covers both; a
        // walk broken off midway throws instead of returning partial sums.
        if (rc != SQLITE_DONE)
            throw DbError(statementErrorText(file, rc, QString::fromUtf8(sqlite3_errmsg(h)), QString::fromLatin1(sql)));
    }, tick);
    return out;
}

} // namespace

qint64 FileSizeOf(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() ? fi.size() : -1;
}

std::vector<PackRow> ListTables(const QString& folder)
{
    const QSqlDatabase db = connection(folder);
    TableRepair names;
    names.DatabaseName = folder;
    std::vector<PackRow> rows;
    for (const QString& t : names.tableNames())
        if (scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(quoteIdent(t))).toBool())
            rows.push_back(PackRow{t, -1, false});
    // Sorted before the file row is added, so that row stays last whatever its name.
    std::sort(rows.begin(), rows.end(), [](const PackRow& a, const PackRow& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    rows.push_back(PackRow{QFileInfo(databaseFile(folder)).fileName(), -1, true});
    return rows;
}

void MeasureRows(const QString& folder, std::vector<PackRow>& rows, const WorkTick& tick)
{
    const QHash<QString, qint64> bytes = tableBytes(folder, tick);
    for (PackRow& r : rows)
        r.bytes = r.isFile ? FileSizeOf(databaseFile(folder)) : bytes.value(r.name.toLower(), 0);
}

bool PackDatabase(const QString& folder, QString* error, const WorkTick& tick)
{
    try {
        const QSqlDatabase db = connection(folder);
        // VACUUM runs on a second connection and could wait on locks held by a transaction open
        // here, so that case is refused first.
        if (inTransaction(db))
            throw DbError(QStringLiteral("Die Datenbank wird gerade geändert."));
        // VACUUM reads the file, writes the packed copy, reads it back and writes it over the file,
        // journaling the pages it overwrites: the file once and the packed pages five times.
        const QString file = databaseFile(folder);
        const qint64 size = FileSizeOf(file);
        // With 1000 pages of 4096 bytes, 200 of them free, the packed size is 3276800 and the
        // estimate 4096000 + 5 * 3276800 = 20480000 bytes.
        const qint64 freeBytes = scalar(db, QStringLiteral("PRAGMA freelist_count")).toLongLong()
                               * scalar(db, QStringLiteral("PRAGMA page_size")).toLongLong();
        RunOnOwnConnection(file, false, size + 5 * std::max<qint64>(size - freeBytes, 0), [&](sqlite3* h) {
            const int rc = sqlite3_exec(h, "VACUUM", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                throw DbError(statementErrorText(file, rc, QString::fromUtf8(sqlite3_errmsg(h)), QStringLiteral("VACUUM")));
        }, tick);
        return true;
    } catch (const DbError& e) {
        if (error)
            *error = QStringLiteral("Die Datenbank \"%1\" konnte nicht komprimiert werden.\n\n%2")
                         .arg(QDir::toNativeSeparators(databaseFile(folder)), e.message());
        return false;
    }
}

const QStringList& CleanUpTables()
{
    static const QStringList tables{
        QStringLiteral("Spielplan"),   QStringLiteral("StVereine"),      QStringLiteral("StSpieler"),  QStringLiteral("Termine"),
        QStringLiteral("Anforderung"), QStringLiteral("Bericht"),        QStringLiteral("GelbSperren"), QStringLiteral("PSpielFrei"),
        QStringLiteral("Sperren"),     QStringLiteral("Urteile"),        QStringLiteral("Verlegungen"), QStringLiteral("WertText"),
        QStringLiteral("Auswechslungen"), QStringLiteral("Fairverein"), QStringLiteral("Torschuetzen"), QStringLiteral("Tabellen"),
    };
    return tables;
}

qint64 CleanUpVanishedPlans(const QString& divisionFolder)
{
    const QSqlDatabase db = connection(divisionFolder);
    // MAX over an empty PlanID gives null; without a highest identifier there is no range, so
    // nothing is deleted.
    const QVariant highest = scalar(db, QStringLiteral("SELECT MAX(\"IDNr\") FROM \"PlanID\""));
    if (!highest.isValid() || highest.isNull())
        return 0;
    qint64 deleted = 0;
    Transaction t(db);
    for (const QString& table : CleanUpTables()) {
        if (!tableExists(db, table))
            continue;
        // With 1, 3 and 5 in PlanID, the rows of plans 2 and 4 go, while rows with 0, 7 or null
        // stay because they fall outside 1 to 5.
        QSqlQuery q = exec(db,
                           QStringLiteral("DELETE FROM %1 WHERE \"PlanID\" BETWEEN 1 AND ? AND \"PlanID\" NOT IN (SELECT \"IDNr\" FROM \"PlanID\")")
                               .arg(quoteIdent(table)),
                           {highest});
        deleted += q.numRowsAffected();
    }
    t.commit();
    return deleted;
}

} // namespace vnx::backup
