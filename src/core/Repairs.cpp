#include "core/Repairs.h"

namespace vnx {

// Placeholder bodies until the repairs are built.
void RepairDivisionNulls() {}
void RepairMasterNulls() {}

} // namespace vnx
