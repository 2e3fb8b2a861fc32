#include "results/Standings.h"

namespace vnx {

// Placeholder body until the standings engine is built.
void CalcStandings(int, int, int) {}

} // namespace vnx
