#pragma once
// Which teams are still in the cup in a round: the clubs and the winners of earlier matches
// ("Sieger Spiel " + n) that can still be placed or have a bye. One computation for the round
// planning and the results window, on plain rows.
#include <QString>
#include <vector>

namespace vnx::cup {

// One match of the cup as the computation needs it.
struct CupMatchSides {
    int nr = 0, round = 0;
    int v1 = 0, v2 = 0;                 // club slots, 0 = none
    int pokalHeim = 0, pokalAusw = 0;   // placeholders, 0 = none
    char decided = 0;                   // 'H', 'A' or 0
};

// The decided mark of stored goals: 'A' when the away side won (also -7 on the away side, so
// X:X), 'H' when the home side won (-7 on the home side), else 0.
char CupDecided(int toreV1, int toreV2);

// The round before the first match (in number order) with an open side; every side placed: the
// last round. A placeholder side counts as placed.
int CupPlannedUpTo(const std::vector<CupMatchSides>& matches, int roundCount);

struct CupTeam {
    int slot = 0;        // club slot, 0 for a placeholder
    int placeholder = 0; // match number of a placeholder, 0 for a club
};

// The teams still available in round: round 1 every club without a match of round 1; a later
// round only when it is plannedUpTo + 1, or planned but with byes (byes > 0). Clubs by slot, then
// placeholders by number. Slots outside 1..clubCount and placeholders outside the cup's matches
// are never counted.
std::vector<CupTeam> CupTeamsStillIn(int clubCount, const std::vector<CupMatchSides>& matches, int round, int plannedUpTo,
                                     int byes);

} // namespace vnx::cup
