#pragma once
// Checks every table of a data folder's database and rebuilds the damaged ones, reporting each
// step through its handlers; the owner's handler decides what happens to a damaged table. Used
// by the pack page of the backup window in both programs.
#include <QString>
#include <QStringList>
#include <functional>

namespace vnx::backup {

enum class CheckStatus { OK = 0, Damaged = 1, InUse = 2 };
enum class CheckAction { GoOn = 0, Stop = 1, Rebuild = 2 };
enum class RepairStatus { Repaired = 0, Failed = 1 };

class TableRepair {
public:
    // The data folder whose database is checked.
    QString DatabaseName;

    std::function<void(const QString& table)> BeforeTableCheck;
    std::function<void(const QString& table)> BeforeTableRepair;
    std::function<void(const QString& table, CheckStatus status, CheckAction& action)> OnCheckTable;
    std::function<void(const QString& table, RepairStatus status)> OnRepairTable;

    // The level of the last check: 0 sound, 1 damaged, 5 the check could not run (in use).
    int Level = 0;

    // Checks every table in tableNames() order and rebuilds as the handlers answer. Throws
    // DbError when the folder's database cannot be opened at all.
    void CheckAndRepairAll();
    // True when the table (with its indexes) is sound; Level says more.
    bool CheckTable(const QString& table);
    // Builds the table anew from its definition with every row that can still be read; one
    // transaction, so a rebuild that cannot finish leaves the table as it was.
    bool RebuildTable(const QString& table);

    // The tables of the folder's database that have a definition, in definition order.
    QStringList tableNames() const;

    // Test seam: called inside the rebuild before the old table goes; true makes it fail there.
    static void setRebuildFault(std::function<bool(const QString& table)> fault);
};

} // namespace vnx::backup
