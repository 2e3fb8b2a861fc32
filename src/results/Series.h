#pragma once
// A club's series: its matches of one division as outcomes (won, drawn, lost, none) from the
// printed result copy, and its longest unbeaten and winless runs over all, home and away matches;
// the print's scratch table Temp.
#include "platform/report/ReportRequest.h"

#include <QString>
#include <vector>

namespace vnx {

// A club of a division as the series list it.
struct SeriesClub {
    int slot = 0;
    QString name;
};
// The clubs of a plan ordered by name (German order).
std::vector<SeriesClub> SeriesClubs(int planId);

// One match of the club, as the hidden match list holds it.
struct SeriesMatch {
    int day = 0;
    int home = 0, away = 0;
    QString homeName, awayName;
    QString goalsHome, goalsAway; // numbers, "X"/"0" of a valuation, empty without a result
    QString date;                 // dd.MM.yyyy, empty when not set
    QString result;               // "G", "U", "V" for the club, empty without a result
    bool isHome = false;
    bool unbeaten() const; // "G" or "U"
    bool winless() const;  // "V" or "U"
    QString hint() const;  // the match cell's hint
};

// The highest match day of the plan with a played score or an X valuation (0 when none).
int SeriesLastDay(int planId);
// The club's matches ordered by match day, or by date and then match day. names[k] names slot
// k (slots outside the list name nobody). Throws db::DbError.
std::vector<SeriesMatch> SeriesMatches(int planId, int slot, const std::vector<QString>& names, bool byDate);

struct SeriesRuns {
    int allUnbeaten = 0, allWinless = 0, homeUnbeaten = 0, homeWinless = 0, awayUnbeaten = 0, awayWinless = 0;
};
// The six longest runs. Only a list's first lastDay positions count; over all matches a match
// without a result is passed over, in the home or away list it ends the run.
SeriesRuns ComputeSeriesRuns(const std::vector<SeriesMatch>& matches, int lastDay);
// "1 Spiel", otherwise n + " Spiele".
QString SeriesRunText(int n);

// Writes the print's scratch table Temp from the match list, in list order (one transaction).
void FillSeriesTable(const std::vector<SeriesMatch>& matches);
void DropSeriesTable();
// The print: VNX_Serien.RPT with Temp and the formulas VName, Staffel, GesON .. AuswOS.
report::ReportRequest SeriesRequest(const QString& club, const QString& division, const QString& season, const SeriesRuns& runs);

} // namespace vnx
