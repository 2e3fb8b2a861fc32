#pragma once
// Filling unset fields of older rows with their defaults.

namespace vnx {

void RepairDivisionNulls();
// True when a row was changed or deleted (open datasets then read their rows again).
bool RepairMasterNulls();

} // namespace vnx
