#pragma once
// Filling unset fields of older rows with their defaults.
//
// Rows this program stores are whole when stored (FillUnsetFields and the insert statements
// give every field below its value). The repairs are for rows that come from elsewhere: an
// older installation, a takeover, an import, a restored older backup. Each database records in
// its header (PRAGMA user_version) the repair level it has had, so the repairs read its tables
// once, at the preparation after the data came in, never at every start or window.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace vnx {

namespace db {
class Dataset;
}

// The repair level that data stored by this version has.
constexpr int kRepairLevel = 1;

// The repair level recorded in a database (schema: an attached alias, or the main one).
int RepairLevel(const QSqlDatabase& db, const QString& schema = {});
void SetRepairLevel(const QSqlDatabase& db, int level, const QString& schema = {});
// Marks data that came in from elsewhere as not repaired: the next preparation repairs it.
// Inside the caller's transaction, so an import that rolls back leaves the mark as it was.
void MarkForRepair(const QSqlDatabase& db, const QString& schema = {});

// Runs the repairs of the master and the division database where their level is below
// kRepairLevel, then records the level. True when a repair ran.
bool RepairOlderData();

// The single repairs, each over its whole tables; the number of rows changed or deleted.
int RepairDivisionNulls();
int RepairMasterNulls();
// Short name and sort key of clubs without them.
int RepairClubNames();
// Matches without a pitch or referee number get "0".
int RepairMatchReferences();
// The pitch "0" that matches without a pitch point to (nothing reads it by an inner join).
int AddNoPitchRow();

// The district "0" "keine Zuordnung" that clubs without a district point to, added where
// missing (db: the master database, or one that has it attached as schema).
int AddNoDistrictRow(const QSqlDatabase& db = {}, const QString& schema = {});

// Every store that inserts rows of a master or division table ends with this, inside its
// transaction: the rows after afterRowid get every field the repairs would fill, with the
// repair's value (one list per table, the one the repairs read). The number of rows changed.
int CompleteNewRows(const QSqlDatabase& db, const QString& table, qint64 afterRowid, const QString& schema = {});
// The same for one row: the one an insert just stored (its lastInsertId), or one an update
// wrote (its rowid).
int CompleteRow(const QSqlDatabase& db, const QString& table, const QVariant& rowid, const QString& schema = {});
// Inserts one row with insertSql and completes it (CompleteRow) as one unit of work: a savepoint
// inside the caller's transaction, else a transaction of its own, so the row is stored whole or
// not at all. A refused completion takes the row back and throws DbError. The new rowid.
QVariant InsertWholeRow(const QSqlDatabase& db, const QString& table, const QString& insertSql, const QVariantList& binds,
                        const QString& schema = {});
// The highest rowid of a table now: what CompleteNewRows starts after.
qint64 LastRowid(const QSqlDatabase& db, const QString& table, const QString& schema = {});

// What an import or takeover writes into a unit of the master and division databases (one
// connection, the other attached): made before it writes, complete() at its end, inside its
// transaction. The master tables and the division's plan, match and judgment rows are
// completed whole (an import rewrites the rows it finds); the division's player and report
// rows from where they ended before (they are only appended).
class ImportedRows {
public:
    ImportedRows(const QSqlDatabase& db, const QString& masterSchema, const QString& divisionSchema);
    int complete() const;

private:
    QSqlDatabase m_db;
    QString m_master, m_division;
    std::vector<std::pair<QString, qint64>> m_appended;
};

// Gives the unset fields of the current record of a master-data dataset the values the repair
// would give them (yes/no fields keep what the record shows). Call before it is stored.
void FillUnsetFields(db::Dataset& ds);
// Gives the yes/no fields of a new record those values, so that the window shows them ticked
// or not before the user changes them (the store keeps an unticked box as "no").
void FillNewRecordFlags(db::Dataset& ds);

} // namespace vnx
