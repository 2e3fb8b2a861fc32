#pragma once
// The standings engine: rewrites the stored standings of a plan's match days.

namespace vnx {

// Recomputes the stored standings of plan planId from match day fromDay to toDay.
// Throws db::DbError on failure; the rows are then as they were.
void CalcStandings(int planId, int fromDay, int toDay);

} // namespace vnx
