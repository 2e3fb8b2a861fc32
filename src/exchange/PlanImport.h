#pragma once
// Importing a received plan (.SSP) and the referee appointments of a stored plan (.SAS). Both
// write in the caller's unit of work: the division connection with the master database attached,
// so that the standings engine runs on the same connection and inside the same transaction.
#include "exchange/MasterImport.h"

#include <functional>

namespace vnx::exchange {

// The plan of the file: its clubs (every V record), districts, referees and pitches through the
// master importer, the plan row (the found one overwritten, else a new one), the found plan's
// division rows deleted and the file's written with the plan's identifier, the master players,
// the judgments by number, and the standings up to the last match day with a result (not for a
// cup round). Returns the plan's identifier. Throws ImportError or db::DbError; the caller's
// unit then rolls everything back.
int ImportPlan(MasterImport& master, const ImportUnit& unit, const ExchangeContent& file, int foundPlanId,
               ImportAccount& account);

// The referee and assistants of the ANS records onto the stored plan's matches whose two master
// club numbers equal the record's; every other ANS record is named in the account. The clubs,
// districts and referees of the file are imported first.
void ImportAppointments(MasterImport& master, const ImportUnit& unit, const ExchangeContent& file, int planId,
                        ImportAccount& account);

// The locked master-data categories that importing the plan or appointment file would write.
QStringList planLockedCategories(const ExchangeContent& file, int lockValue);

// The message after the import: the sentence, the archive sentence or why the move failed, and
// the account.
QString planImportedMessage(bool appointments, const QString& newName, const QString& archiveDir, const QString& moveFailure,
                            const ImportAccount& account);

} // namespace vnx::exchange
