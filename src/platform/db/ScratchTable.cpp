/*
 * Both ways to build a table open a transaction and go through replaceTable, which registers the
 * definition, drops an existing table of that name and creates it anew. Filling then inserts the
 * rows with one prepared statement, and the commit comes last, so the new table and its rows
 * appear together.
 */
#include "platform/db/ScratchTable.h"

#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QSqlError>

namespace vnx::db {

namespace {

void replaceTable(const QSqlDatabase& d, const TableDef& def)
{
    registerTableDef(&def);
    const QString name = QString::fromLatin1(def.name);
    if (tableExists(d, name))
        dropTable(d, name);
    createTable(d, def);
}

} // namespace

void createScratchTable(const QString& folder, const TableDef& def)
{
    const QSqlDatabase d = connection(folder);
    Transaction tx(d);
    replaceTable(d, def);
    tx.commit();
}

void fillScratchTable(const QString& folder, const TableDef& def, const std::vector<QVariantList>& rows)
{
    const QSqlDatabase d = connection(folder);
    Transaction tx(d);
    replaceTable(d, def);
    // Names and marks are built in field order, so parameter i below belongs to field i.
    QStringList names;
    QStringList marks;
    for (const FieldDef& f : def.fields) {
        names << quoteIdent(QString::fromLatin1(f.name));
        marks << QStringLiteral("?");
    }
    QSqlQuery q(d);
    const QString sql = QStringLiteral("INSERT INTO ") + quoteIdent(QString::fromLatin1(def.name)) + QStringLiteral(" (") +
                        names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    if (!q.prepare(sql))
        throw DbError(q.lastError().text());
    for (const QVariantList& row : rows) {
        // A row shorter than the field list leaves the remaining fields NULL; surplus values are
        // ignored.
        for (int i = 0; i < int(def.fields.size()); ++i)
            q.bindValue(i, toDb(def.fields[size_t(i)], i < row.size() ? row[i] : QVariant()));
        if (!q.exec())
            throw DbError(q.lastError().text());
    }
    // Resets the INSERT so that it is no longer active when the transaction commits.
    q.finish();
    tx.commit();
}

void dropScratchTable(const QString& folder, const QString& table)
{
    const QSqlDatabase d = connection(folder);
    if (tableExists(d, table))
        dropTable(d, table);
}

} // namespace vnx::db
