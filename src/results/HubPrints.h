#pragma once
// The two prints of the results entry: the referee costs of the loaded division and the
// overview of its match valuations (from a scratch table).
#include "platform/report/ReportRequest.h"

namespace vnx {

// Referee costs of the loaded plan: its matches with costs by match day and the sum.
report::ReportRequest RefereeCostsRequest();

// Re-creates the scratch table Temp in the temp folder with one row per valued match of the plan
// that has a valuation text, identical rows once; returns the number of rows. Throws db::DbError.
int FillValuationOverview(int planId);
// Removes the scratch table when it is there.
void DropValuationOverview();
// The overview printed from the scratch table.
report::ReportRequest ValuationOverviewRequest();

} // namespace vnx
