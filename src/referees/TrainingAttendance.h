#pragma once
// The referees' monthly training attendance per season (SRSchulung): the selection lists, the
// refresh that keeps one row per shown referee and season, the month columns, the stores of one
// month, the cleanup of referees the master data no longer hold, and the print. No widgets; the
// data exchange may call these too.
#include "platform/report/ReportRequest.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vnx::referees {

// A list entry shown by its text and chosen by its key.
struct KeyedItem {
    QString text;
    QString key;
};

// Every season of PlanID, newest first.
QStringList TrainingSeasons();
// The districts that have referees (a Kreise row whose number is some referee's SRKreis), by name.
std::vector<KeyedItem> DistrictsWithReferees();
// The clubs of a district (every club for an empty key or "0"), by name.
std::vector<KeyedItem> ClubsOfDistrict(const QString& districtKey);

// ---- The grid ----

// Column c of 3 .. 14 stands for month c + 4 (c <= 8) or c - 8; 0 for any other column.
int MonthOfColumn(int column);
int ColumnOfMonth(int month);
// The quarter shade of a month column: white when (column div 3) is odd, else the info colour.
QColor QuarterShade(int column);
QColor AttendedColour(); // clLime
// Lower case, ä/ö/ü folded to a/o/u.
QString TrainingSearchKey(const QString& text);

struct TrainingRow {
    QString number;
    QString name; // "SRName, SRVorname"
    QString searchKey;
    std::array<bool, 13> attended{};   // by month 1 .. 12
    std::array<QString, 13> texts;     // by month 1 .. 12
};
// The first row whose search key is not less than the folded typed text (ordinal); -1 when none.
int FindTrainingRow(const std::vector<TrainingRow>& rows, const QString& typed);

struct TrainingSelection {
    QString season;
    QString district; // "0" or empty: every district
    QString club;     // "0" or empty: every club
    bool activeOnly = true;
};
// The shown referees by name; for each, the training row of the season is updated (name, district
// and club copied) or appended without attendance, all in one transaction.
std::vector<TrainingRow> RefreshTraining(const TrainingSelection& selection);
// Stores attendance and text of one month in the row (referee, season); false when there is none.
bool StoreTrainingMonth(const QString& refereeNo, const QString& season, int month, bool attended, const QString& text);

// ---- Cleanup ----

// "alle", or a season (a blank one stands for the rows without season).
struct CleanupChoice {
    bool all = true;
    QString season;
};
// The distinct seasons of the training rows, newest first.
QStringList TrainingRowSeasons();
struct CleanupList {
    bool anyTraining = false;                 // the choice has training referees at all
    std::vector<KeyedItem> missing;           // text = name, key = number: not in the master data
};
CleanupList CleanupCandidates(const CleanupChoice& choice);
// Deletes the chosen rows of these referees in one transaction; returns the rows deleted.
int DeleteTrainingRows(const QStringList& refereeNos, const CleanupChoice& choice);

// ---- Print ----

// The clubs that have referees in the season's training rows (text = club name, key = SRVerein).
std::vector<KeyedItem> TrainingPrintClubs(const QString& season);
enum class TrainingPrint { Complete, DistrictByName, DistrictByClub, Club };
report::ReportRequest TrainingPrintRequest(TrainingPrint choice, const QString& season, const QString& districtKey,
                                           const QString& clubKey, bool newPagePerClub);

} // namespace vnx::referees
