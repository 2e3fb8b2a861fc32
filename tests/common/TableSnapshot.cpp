#include "common/TableSnapshot.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vnx::test {

TableSnapshot snapshotTables(const QString& programDir)
{
    TableSnapshot out;
    QDirIterator files(programDir, {QStringLiteral("*.sqlite")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        const QString folder = file.absolutePath();
        if (db::databaseFile(folder) != QDir::cleanPath(file.absoluteFilePath()))
            continue;
        const QSqlDatabase d = db::connection(folder);
        const QString base = QDir(programDir).relativeFilePath(folder);
        QSqlQuery tables = db::exec(d, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        QStringList names;
        while (tables.next())
            names << tables.value(0).toString();
        for (const QString& table : names) {
            QSqlQuery rows = db::exec(d, QStringLiteral("SELECT * FROM main.\"%1\"").arg(table));
            QStringList& list = out[base + QLatin1Char('/') + table];
            while (rows.next()) {
                QStringList fields;
                const QSqlRecord r = rows.record();
                for (int i = 0; i < r.count(); ++i)
                    fields << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
                list << fields.join(QLatin1Char('|'));
            }
            list.sort();
        }
    }
    return out;
}

QStringList changedTables(const TableSnapshot& before, const TableSnapshot& after)
{
    QStringList out;
    QStringList names = before.keys() + after.keys();
    names.removeDuplicates();
    names.sort();
    for (const QString& name : names) {
        const QStringList a = before.value(name), b = after.value(name);
        if (a == b)
            continue;
        QString example;
        for (const QString& row : a)
            if (!b.contains(row)) {
                example = QLatin1Char('-') + row;
                break;
            }
        if (example.isEmpty())
            for (const QString& row : b)
                if (!a.contains(row)) {
                    example = QLatin1Char('+') + row;
                    break;
                }
        out << QStringLiteral("%1 (%2 -> %3 rows) %4").arg(name).arg(a.size()).arg(b.size()).arg(example.left(160));
    }
    return out;
}

} // namespace vnx::test
