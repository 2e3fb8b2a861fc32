#pragma once
// Connections to the data folders' databases and the plain-SQL helpers.
// Every failed statement throws DbError; callers show it through the dialogs service.
#include "platform/db/TableDefs.h"

#include <QCollator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <stdexcept>

struct sqlite3;

namespace vnx::db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// "<folder>/<folder name>.sqlite"
QString databaseFile(const QString& folder);

// Why a data folder cannot be used (missing, write-protected, its database write-protected),
// in words for the user; empty when it can. connection() refuses such a folder with this text.
QString folderProblem(const QString& folder);
// Whether the program may write the file or folder; tests put in their own answer (a process
// running as root writes everywhere).
bool isWritable(const QString& path);
void setWritableTest(std::function<bool(const QString& path)> test);

// The text of a failed statement for the user: names the database file and says what happened;
// the statement and the driver's text go to the log.
QString statementErrorText(const QString& databaseFile, int sqliteCode, const QString& driverText, const QString& sql);

// The connection of a data folder, opened once and kept (rollback journal, synchronous=FULL,
// busy timeout, German collation "DE" registered). Throws DbError when it cannot be opened.
QSqlDatabase connection(const QString& folder);

// German order without regard to case (the collation "DE" without its tie-break).
int germanCompare(const QString& a, const QString& b);
// The collator behind germanCompare (for sort keys).
const QCollator& germanCollator();

// SQLite's own handle behind a connection (for reads and writes that skip Qt's per-value cost);
// null for another driver.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// Closes and forgets the connections of one folder, or of all folders (tests, restore).
void closeConnection(const QString& folder);
void closeAllConnections();

// Runs one statement with bound values; throws DbError on failure.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});
// Runs sql with new values on q, prepared only where q holds another statement: a statement run
// once per row is parsed once. Throws DbError on failure.
void execAgain(QSqlQuery& q, const QSqlDatabase& db, const QString& sql, const QVariantList& binds);
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& binds = {});

bool tableExists(const QSqlDatabase& db, const QString& table, const QString& schema = {});
QStringList tableFields(const QSqlDatabase& db, const QString& table, const QString& schema = {});
bool inTransaction(const QSqlDatabase& db);
bool hasField(const QSqlDatabase& db, const QString& table, const QString& field, const QString& schema = {});
qint64 rowCount(const QSqlDatabase& db, const QString& table, const QString& schema = {});

// Creates a table (and its indexes) from its definition.
void createTable(const QSqlDatabase& db, const TableDef& def, const QString& schema = {});
// Creates the definition's secondary indexes that are missing and re-creates each one whose
// stored form differs from the definition (an older program's collations); rows stay as they
// are. Returns how many indexes it made. Call it inside the caller's transaction.
int syncIndexes(const QSqlDatabase& db, const TableDef& def, const QString& schema = {});
void dropTable(const QSqlDatabase& db, const QString& table, const QString& schema = {});
// Adds a field of the definition to an existing table.
void addField(const QSqlDatabase& db, const QString& table, const FieldDef& f, const QString& schema = {});

// Makes another folder's database visible on this connection under alias (outside a transaction).
void attach(const QSqlDatabase& db, const QString& otherFolder, const QString& alias);
void detach(const QSqlDatabase& db, const QString& alias);

// One unit of work: commit() makes it whole, anything else rolls it back.
// Covers every database ATTACHed to the connection. Inside an open transaction it becomes a
// savepoint, so routines that keep their own unit of work compose.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_open = false;
    QString m_savepoint; // set when nested inside an open transaction
};

} // namespace vnx::db
