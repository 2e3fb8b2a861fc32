#pragma once
// The standings engine: rewrites the stored standings of a plan's match days.

namespace vnx {

// Recomputes the stored standings (Tabellen) of plan planId from match day fromDay to toDay,
// cumulative from match day 1, then reloads the deductions and goal corrections of the loaded
// plan's club array.
// fromDay <= 1 means from the start; a deduction or goal correction of any club of the plan, or
// a rebuild of its rows, moves it to 1. A range that is empty after these moves (fromDay > toDay)
// computes no day but still repairs the club rows and checks the standings rows.
// The whole run is one transaction: it throws db::DbError on failure, and the rows are then as
// they were. A run started while another one is running is refused with db::DbError.
void CalcStandings(int planId, int fromDay, int toDay);

} // namespace vnx
