#pragma once
// Moving the settings row between its table and the context.
#include <QString>

namespace vnx {

// Fills the context from the settings row (a NULL field loads as its default), builds the sender
// line, looks up the own district and association and re-reads the loaded plan. A plan that no
// plan row holds counts as none: CurrentPlanID 0 and the plan values cleared. An older row's
// plain-text password is turned into its hash here.
void LoadSettings();

// Writes every context value of the row back at once, except the password and its page locks,
// whose only writer is the password window.
void SaveSettings();

// The direct writers of single fields: the password window and the master-data window's close.
void StoreMasterDataPassword(const QString& hash, int lockBits);
void StoreMasterDataStartPage(int page);
// Writes the context's record of the backups made (date and file) of the kinds named, and no
// other field: a restore keeps the record of the archives that are still there.
void StoreBackupRecord(bool plan, bool master, bool full);

// Inserts the settings row with every default when the table has none.
void EnsureSettingsRow();

// The sender line of the user's own data in the context.
QString BuildSenderLine();

} // namespace vnx
