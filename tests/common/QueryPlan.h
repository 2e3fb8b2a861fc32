#pragma once
// What a piece of work asks the database and how SQLite answers it: the statements run on a
// connection, and the steps of a statement's query plan that read a whole table without an index
// (a look-up by key that scans shows here).
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

namespace vnx::test {

// The statements work runs on db, as written (values unbound).
QStringList StatementsOf(const QSqlDatabase& db, const std::function<void()>& work);
// The plan steps of sql that scan a table without an index ("SCAN D"), as SQLite names them.
QStringList TableScans(const QSqlDatabase& db, const QString& sql);

} // namespace vnx::test
