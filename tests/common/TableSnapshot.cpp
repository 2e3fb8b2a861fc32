/*
 * Turns the databases under a program folder into sorted lines of text per table and compares two
 * such snapshots. The first line of a table is its header of column names; changedTables takes
 * field names from it and leaves it out of row counts.
 */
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
        // Connections are looked up by folder, so only the file that databaseFile names for the
        // folder is read; another .sqlite file beside it is passed over.
        if (db::databaseFile(folder) != QDir::cleanPath(file.absoluteFilePath()))
            continue;
        const QSqlDatabase d = db::connection(folder);
        const QString base = QDir(programDir).relativeFilePath(folder);
        // The private scratch folder holds no data of the user's.
        if (base == QLatin1String("Temp") || base.startsWith(QLatin1String("Temp/")))
            continue;
        QSqlQuery tables = db::exec(d, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        QStringList names;
        while (tables.next())
            names << tables.value(0).toString();
        for (const QString& table : names) {
            QSqlQuery rows = db::exec(d, QStringLiteral("SELECT * FROM main.\"%1\"").arg(table));
            // Taking the reference creates the entry, so an empty table is still listed, with its
            // header alone.
            QStringList& list = out[base + QLatin1Char('/') + table];
            QStringList columns;
            for (int i = 0; i < rows.record().count(); ++i)
                columns << rows.record().fieldName(i);
            while (rows.next()) {
                QStringList fields;
                const QSqlRecord r = rows.record();
                for (int i = 0; i < r.count(); ++i)
                    fields << (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
                list << fields.join(QLatin1Char('|'));
            }
            list.sort();
            list.prepend(QStringLiteral("#") + columns.join(QLatin1Char('|'))); // sorts first: '#' before any value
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
        // A table found on one side only gives an empty list on the other; the columns then come
        // from the side that has a header.
        const QStringList a = before.value(name), b = after.value(name);
        if (a == b)
            continue;
        // One row changed in place: its changed fields by name.
        const QStringList columns = (a.isEmpty() ? b : a).value(0).mid(1).split(QLatin1Char('|'));
        // Size 2 is the header and one row. With "#A|B", "1|x" before and "1|y" after, the text is
        // "B: x -> y".
        if (a.size() == b.size() && a.size() == 2) {
            const QStringList x = a[1].split(QLatin1Char('|')), y = b[1].split(QLatin1Char('|'));
            QStringList fields;
            for (qsizetype i = 0; i < qMin(x.size(), y.size()); ++i)
                if (x[i] != y[i])
                    fields << QStringLiteral("%1: %2 -> %3").arg(columns.value(i), x[i].left(30), y[i].left(30));
            out << QStringLiteral("%1 %2").arg(name, fields.join(QStringLiteral(", ")));
            continue;
        }
        // With more rows only the first that went and the first that came are shown, so a row
        // edited among others appears as both.
        QString gone, came;
        for (const QString& row : a)
            if (!b.contains(row)) {
                gone = QStringLiteral(" -") + row.left(120);
                break;
            }
        for (const QString& row : b)
            if (!a.contains(row)) {
                came = QStringLiteral(" +") + row.left(120);
                break;
            }
        // gone and came go in by one arg call, so a "%1" inside a row's text is not taken for a
        // place to fill.
        out << QStringLiteral("%1 (%2 -> %3 rows)%4%5").arg(name).arg(a.size() - 1).arg(b.size() - 1).arg(gone, came);
    }
    return out;
}

} // namespace vnx::test
