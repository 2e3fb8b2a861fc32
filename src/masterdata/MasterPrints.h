#pragma once
// The printouts of the master-data window: the fixed lists (addresses, associations, districts,
// kick-off schemes) and the choices of the print panel (clubs, players, referees, pitches)
// turned into report requests, plus the referee list's scratch table.
#include "platform/db/TableDefs.h"
#include "platform/report/ReportRequest.h"

#include <QStringList>

namespace vnx::masterdata {

// " Auswahl ": 0 "alle", 1 only active, 2 only inactive.
enum class Activity { All = 0, Active = 1, Inactive = 2 };

struct ClubPrintChoice {
    QString district = QStringLiteral("0"); // "0": every district
    QString districtName;
    bool clubAddress = true;
    bool postAddress = true;
    bool furtherAddresses = true;
    bool pageEachClub = false;
    Activity activity = Activity::Active;
    bool bySortKey = false;
};

struct PlayerPrintChoice {
    bool alphabetical = false;  // "alle Spieler aller Vereine alphabetisch"
    bool oneClub = false;       // "Spieler eines Vereins"
    qint64 clubLfdNr = 0;       // VLfdNr of the club list
    int fromYear = 0;           // 0: empty entry
    int toYear = 0;
    enum class Pages { NewPage = 0, KeepTogether = 1, Free = 2 } pages = Pages::NewPage;
    Activity activity = Activity::Active;
    int passOk = 0;             // 0 alle, 1 Pass OK, 2 Pass nicht OK
    int sex = 0;                // 0 alle, 1 männlich, 2 weiblich
    bool contractOnly = false;
};

struct RefereePrintChoice {
    enum class Scope { All = 0, District = 1, Club = 2 } scope = Scope::All;
    QString district;           // Nummer
    QString districtName;
    QString club;               // VNr
    QString clubName;
    bool groupByClub = false;
    bool pageEachClub = false;
    Activity activity = Activity::All;
};

struct PitchPrintChoice {
    bool pitchAddress = true;
    bool contactAddress = true;
};

// The year lists of the players page: an empty entry, then the current year down to 1900.
QStringList BirthYearEntries(int currentYear);
// Leaving a year list: an empty "bis", or one before "von", takes "von".
void ApplyYearRule(int fromYear, int& toYear);

// Every club without a sort key gets "ZZZ" (kept: such clubs sort last by sort key).
void SetMissingSortKeys();

// Addresses, associations, districts and kick-off schemes (page kinds 5, 6, 7, 9); an empty
// request (no template) for any other kind.
report::ReportRequest FixedMasterPrint(int pageKind);
report::ReportRequest ClubsPrint(const ClubPrintChoice& c);
report::ReportRequest PlayersPrint(PlayerPrintChoice c);
report::ReportRequest PitchesPrint(const PitchPrintChoice& c);

// The referee list's scratch table Temp in the temp folder.
const db::TableDef& RefereeScratchDef();
// Builds Temp from the referees with their club and district (one INSERT ... SELECT over the
// attached master database, choices bound). Throws DbError.
void FillRefereeScratch(const RefereePrintChoice& c);
report::ReportRequest RefereesPrint(const RefereePrintChoice& c);

// The players-per-club overview: display 0 all clubs, 1 with players, 2 without; district
// "-1" for all.
report::ReportRequest PlayersPerClubPrint(int display, const QString& district);

// Drops the scratch table Temp when present.
void DropMasterPrintScratch();

} // namespace vnx::masterdata
