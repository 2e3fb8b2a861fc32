#include "backup/DataPacking.h"

#include "backup/TableRepair.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace vnx::backup {

using namespace vnx::db;

namespace {

// Bytes per table (its own pages and its indexes' pages), by lower-case table name.
QHash<QString, qint64> tableBytes(const QSqlDatabase& db)
{
    QHash<QString, qint64> out;
    QSqlQuery q = exec(db, QStringLiteral("SELECT m.tbl_name, SUM(s.pgsize) FROM dbstat AS s JOIN sqlite_schema AS m ON m.name = s.name "
                                          "WHERE s.aggregate = 1 GROUP BY m.tbl_name"));
    while (q.next())
        out.insert(q.value(0).toString().toLower(), q.value(1).toLongLong());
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
    const QHash<QString, qint64> bytes = tableBytes(db);
    std::vector<PackRow> rows;
    for (const QString& t : names.tableNames())
        if (scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(quoteIdent(t))).toBool())
            rows.push_back(PackRow{t, bytes.value(t.toLower(), 0), false});
    std::sort(rows.begin(), rows.end(), [](const PackRow& a, const PackRow& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    const QString file = databaseFile(folder);
    rows.push_back(PackRow{QFileInfo(file).fileName(), FileSizeOf(file), true});
    return rows;
}

void MeasureRows(const QString& folder, std::vector<PackRow>& rows)
{
    const QHash<QString, qint64> bytes = tableBytes(connection(folder));
    for (PackRow& r : rows)
        r.bytes = r.isFile ? FileSizeOf(databaseFile(folder)) : bytes.value(r.name.toLower(), 0);
}

bool PackDatabase(const QString& folder, QString* error)
{
    try {
        const QSqlDatabase db = connection(folder);
        if (inTransaction(db))
            throw DbError(QStringLiteral("Die Datenbank wird gerade geändert."));
        exec(db, QStringLiteral("VACUUM"));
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
    const QVariant highest = scalar(db, QStringLiteral("SELECT MAX(\"IDNr\") FROM \"PlanID\""));
    if (!highest.isValid() || highest.isNull())
        return 0;
    qint64 deleted = 0;
    Transaction t(db);
    for (const QString& table : CleanUpTables()) {
        if (!tableExists(db, table))
            continue;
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
