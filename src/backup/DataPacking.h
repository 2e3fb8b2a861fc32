#pragma once
// The pack page's logic without widgets: the list of a data folder's tables with their sizes,
// packing the folder's database, and removing the rows of plans that no longer exist. Folders
// are handed in, so the standalone program uses its own.
#include "backup/DbWork.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::backup {

// One row of the pack page: a table of the folder's database, or the database file itself.
struct PackRow {
    QString name;
    qint64 bytes = -1; // the table's pages with its indexes' pages; the file's size for the file row
    bool isFile = false;
};

// The folder's tables that hold at least one row, by name, then one row for the database file;
// their sizes are not read yet (-1). Throws DbError when the database cannot be read.
std::vector<PackRow> ListTables(const QString& folder);
// Reads the sizes of the listed rows (before and after packing): a walk over every page of the
// file, ticking meanwhile. Throws DbError.
void MeasureRows(const QString& folder, std::vector<PackRow>& rows, const WorkTick& tick = {});

// The file's size in bytes, -1 when it does not exist.
qint64 FileSizeOf(const QString& path);

// Packs the folder's database (frees the room of deleted rows). False with a German text in
// `error` when it could not (an open transaction, no room for the copy, a write-protected file).
bool PackDatabase(const QString& folder, QString* error = nullptr, const WorkTick& tick = {});

// The tables the clean-up deletes from, in their order.
const QStringList& CleanUpTables();
// Deletes, from each clean-up table, the rows of every plan identifier between 1 and the highest
// stored one that has no row in PlanID; one transaction. Returns the rows deleted. Throws DbError.
qint64 CleanUpVanishedPlans(const QString& divisionFolder);

} // namespace vnx::backup
