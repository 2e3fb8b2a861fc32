#pragma once
// The shape of every table: fields in table order, primary key, secondary indexes.
// Creation, upgrades, field look-ups and the rebuild all read these definitions.
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::db {

enum class FieldType { Alpha, Short, Long, Logical, Number, Money, Date, Time, Memo, Blob, AutoInc };

struct FieldDef {
    const char* name;
    FieldType type;
    int size; // characters of an Alpha field; 0 otherwise
};

struct IndexDef {
    const char* name; // logical name; in SQLite "<Table>_<name>"
    std::vector<const char*> fields;
    bool unique = false;
};

struct TableDef {
    const char* name;
    std::vector<FieldDef> fields;
    const char* primaryKey; // "" = none
    std::vector<IndexDef> indexes;

    const FieldDef* field(const QString& fieldName) const; // case-insensitive
    const IndexDef* index(const QString& indexName) const; // case-insensitive
    QStringList fieldNames() const;
};

// Where a registered table lives.
enum class TableFolder { Master, Other };

// The tables of the master-data folder: those defined here, then those registered for it
// (the settings table, whose fields the core owns).
std::vector<const TableDef*> masterTables();
const std::vector<TableDef>& divisionTables();

// Any known table (case-insensitive); nullptr when unknown.
const TableDef* findTableDef(const QString& tableName);

// Definitions of the layers above (the settings table, pairing keys, scratch tables). The
// definition must outlive every use; registering it again changes nothing.
void registerTableDef(const TableDef* def, TableFolder folder = TableFolder::Other);

QString sqlType(FieldType t);
QString quoteIdent(const QString& name);
QString sqliteIndexName(const TableDef& t, const IndexDef& i);

// DDL generated from a definition; the only CREATE statements of the program.
QStringList createStatements(const TableDef& t, const QString& schema = {});
QString columnDefinition(const FieldDef& f);
// One secondary index: its text fields without regard to case, the others plain.
QString createIndexStatement(const TableDef& t, const IndexDef& i, const QString& schema = {});

} // namespace vnx::db
