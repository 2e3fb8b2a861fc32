#pragma once
// What the import window works with besides the reading: its file lists, the archive names and
// the move into the archive folder, and the comparisons of a received plan or framework plan with
// the stored ones (read only).
#include "exchange/ExchangeRead.h"

#include <QString>
#include <QStringList>

namespace vnx::exchange {

// The non-empty files of the folder with the extension (".SSL") in any letter case, sorted by
// name without regard to case; an unreadable folder lists nothing.
QStringList listImportFiles(const QString& folder, const QString& extension);

// base + the first free n from 1 + extension in the folder (names compared without regard to case).
QString numberedArchiveName(const QString& archiveFolder, const QString& base, const QString& extension);

// Moves a file: a rename, else a copy whose original goes only after the copy is whole. On
// failure the file stays where it was and why gets the German reason.
bool moveImportFile(const QString& from, const QString& to, QString* why);
QString moveFailedText(const QString& why);

// The stored plan of a received plan file's season and plan code. Found only for exactly one row;
// an empty season or code never matches.
struct StoredPlan {
    bool found = false;
    int id = 0;
    QString season, code, name, planType, leagueType;
    int clubs = 0, matchDays = 0;
    qint64 matches = 0, playerRows = 0, reportRows = 0;
};
StoredPlan findStoredPlan(const QString& season, const QString& code);

// "Staffel"/"Pokal" and the league type's text of a plan kind, as the summary shows them.
QString planTypeText(const QString& planType);
QString leagueTypeText(const QString& planType, const QString& leagueType, const QString& unchanged = {});

// The warning before a plan without players and reports replaces one that has them; empty when
// not due. Never for referee appointments.
QString lossWarning(const ExchangeContent& file, const StoredPlan& stored, bool refereeAppointments);
// The refusal of referee appointments for a plan that is not stored.
QString missingPlanText(const QString& name, const QString& season, const QString& code);

// Field n of the file's last record: the season of a referee evaluation (3 in `.SSI`, 5 in
// `.SSU`), written last. Trailing empty lines do not count.
QString fieldOfLastRecord(const ExchangeContent& file, int n);

// Only the letters a to z upper-cased (umlauts stay).
QString upperAtoZ(const QString& text);
// The warning when a framework plan of that name and season is stored; empty otherwise.
QString frameworkPlanWarning(const QString& name, const QString& season);

} // namespace vnx::exchange
