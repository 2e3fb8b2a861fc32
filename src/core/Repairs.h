#pragma once
// Filling unset fields of older rows with their defaults.

namespace vnx {

void RepairDivisionNulls();
// Eigentore 0 in every Bericht row where it is unset, once per division folder and run of the
// program (the start-up): rows the program writes carry their 0, rows of an older installation
// or a restored backup come in while it is not running, a received plan sets its own rows.
void RepairOwnGoalsOnce();
// True when a row was changed or deleted (open datasets then read their rows again).
bool RepairMasterNulls();

} // namespace vnx
