#pragma once
// Filling unset fields of older rows with their defaults.

namespace vnx {

void RepairDivisionNulls();
void RepairMasterNulls();

} // namespace vnx
