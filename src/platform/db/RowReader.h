#pragma once
// The rows of a SELECT through SQLite's own statement: Qt's result objects cost more per value
// than the whole rest of a load of many rows. Values come out as Qt's SQLite driver (plus fromDb
// for a field) gives them.
#include "platform/db/Database.h"

#include <QDate>
#include <QVariant>

struct sqlite3_stmt;

namespace vnx::db {

struct FieldDef;

class RowReader {
public:
    // Throws DbError when the statement cannot be prepared or bound.
    RowReader(const QSqlDatabase& db, const QString& sql, const QVariantList& binds);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // The next row; false after the last. Throws DbError on failure.
    bool next();

    bool isNull(int col) const;
    // As QVariant::toInt, toDouble and toString take the driver's value (NULL: 0, 0.0, empty).
    qint64 integer(int col) const;
    int toInt(int col) const { return int(integer(col)); }
    double real(int col) const;
    QString text(int col) const;
    // The column as Qt's SQLite driver hands it out (NULL is a null text value there).
    QVariant value(int col) const;
    // The column as the Dataset keeps it for a field of type f.
    QVariant value(const FieldDef& f, int col) const;

private:
    QDate date(int col) const;
    int bind(int i, const QVariant& v);
    int bindText(int i, const QString& s);
    [[noreturn]] void fail(int rc) const;

    QSqlDatabase m_db;
    QString m_sql;
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace vnx::db
