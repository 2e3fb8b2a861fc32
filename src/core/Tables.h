#pragma once
// Creation of the master-data and division tables with their seed rows.
#include "platform/db/TableDefs.h"

#include <QSqlDatabase>
#include <QVariantMap>

namespace vnx {

// The settings table `Ini`: its fields are the core's (IniFields.h).
const db::TableDef& iniTableDef();
// Registers the tables the core defines with the data layer; the start runs it first.
void RegisterCoreTables();

// Creates each missing master-data table (in its order) and fills the seeds of a new one.
void CreateMasterTables();
// Creates each missing division table (no seeds).
void CreateDivisionTables();

// The settings row with every default value (field name -> program value; unset fields absent).
QVariantMap defaultIniRow();
// Inserts one settings row from the values given (the defaults when empty).
void insertIniRow(const QSqlDatabase& db, const QVariantMap& values);

} // namespace vnx
