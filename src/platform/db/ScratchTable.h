#pragma once
// Scratch tables of prints and lists: tables in the temp folder's database (Temp/Temp.sqlite)
// that a window builds from a definition, fills, hands to the report and drops when it closes.
// The definition is registered, so the report sees typed fields.
#include "platform/db/TableDefs.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace vnx::db {

// Replaces the table def.name in folder's database by a new empty one (registering def).
void createScratchTable(const QString& folder, const TableDef& def);
// Replaces the table and appends the rows (values in field order, converted as every store is:
// text cut to its field's size, empty text as NULL) in one transaction. Throws DbError.
void fillScratchTable(const QString& folder, const TableDef& def, const std::vector<QVariantList>& rows);
// Drops the table when it exists.
void dropScratchTable(const QString& folder, const QString& table);

} // namespace vnx::db
