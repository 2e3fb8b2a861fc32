#pragma once
// Removing a withdrawn club from the loaded division: its rows go, the slotTable behind it move up
// by one in every table of the plan, the standings are rebuilt and the withdrawal is recorded.
#include "core/Global.h"
#include "platform/report/ReportRequest.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vnx {

// Steps of the removal reported to the progress callback (1 .. RemovalSteps).
constexpr int RemovalSteps = 14;
// A division holds at least this many clubs after any removal.
constexpr int MinClubsAfterRemoval = 3;

// The slot table of the removal window, indexed by slot 1 .. max(24, clubCount); element 0 is
// unused. Each club row of the plan fills the slot its StaffNr names.
std::vector<Vereine> ReadRemovalSlots(int planId, int clubCount);

// The bye text of one match day in alphabetical order (German, without regard to case).
QString SortedByeText(const QStringList& names, const std::vector<std::pair<int, int>>& matches);

// Removes the club in slot `slot` from the loaded plan (CurrentPlanID, CurrentClubCount,
// CurrentMatchdayCount, CurrentSeason, CurrentPlanName) in one transaction, records the
// withdrawal with the reason, recomputes the standings up to the last match day with a result,
// then saves the settings row and prepares the workspace. `slotTable` is the window's slot table.
// Returns the slot table as re-read after the removal. Throws db::DbError; the division's data
// is then as it was.
std::vector<Vereine> RemoveClubFromDivision(int slot, const QString& reason, const std::vector<Vereine>& slotTable,
                                            const std::function<void(int)>& progress = {});

// Seasons for the withdrawn-clubs print: every season of the plans, newest first.
QStringList WithdrawnListSeasons();

// The print of the withdrawn clubs: the table handed over whole, the season (empty = "alle
// Spielzeiten", passed as "alle") as the formula "Spielzeit" by which the template selects.
report::ReportRequest WithdrawnClubsPrintRequest(const QString& season);

} // namespace vnx
