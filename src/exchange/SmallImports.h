#pragma once
// The received kinds besides plans and master data: a framework date plan (.RTP), referee target
// and actual figures (.SSI) and referee training attendance (.SSU). Each writes on the caller's
// unit (one transaction over both databases, the absence step included by the caller) and throws
// ImportError naming line and field or table; the caller rolls back.
#include "exchange/MasterImport.h"

#include <vector>

namespace vnx::exchange {

// The stored framework plan of the INI record's name and season is replaced: its header and date
// rows (and date rows left without a header) are deleted, then the INI row, its T1-T5 texts and
// the date rows are appended. The reader refuses a file without exactly one INI record; here such
// a file is refused too, before anything is deleted.
void ImportFrameworkPlan(const ImportUnit& unit, const ExchangeContent& file, ImportAccount& account);

// Every club of the file (marked or not, with its joint teams) and every district with a number
// into the master data; then the figures of the marked SSI records, found by club and season
// (the season of the page) and edited, else appended.
void ImportRefereeFigures(MasterImport& master, const ImportUnit& unit, const ExchangeContent& file,
                          const std::vector<const ExchangeRecord*>& marked, const QString& season, ImportAccount& account);

// Clubs, districts and every referee with a number of the file, then each SSU record found by
// referee and season (the season of the page) and edited, else appended with the record's own
// season. Returns false and writes nothing when the file holds no SSU record.
bool ImportTraining(MasterImport& master, const ImportUnit& unit, const ExchangeContent& file, const QString& season,
                    ImportAccount& account);

} // namespace vnx::exchange
