#pragma once
// Seeds plans, clubs and matches straight into the division tables of the loaded workspace.
// Shared by the results tests and the benchmarks, so it uses nothing but the logic library.
#include "results/ResultCodes.h"

namespace vnx::test {

struct ClubSeed {
    int slot;
    bool outOfCompetition = false;
    int abzug = 0;
    int korrTore = 0;
    int korrGegen = 0;
};

// A plan row of kind "S"; returns its IDNr.
int seedPlan(bool threePoints, bool byDifference);
void seedClub(int planId, const ClubSeed& club);
// Clubs in slots 1..count, all in competition and without adjustments.
void seedClubs(int planId, int count);
// A match written by the result rule; returns its SpielNr (numbered per plan from 1).
int seedMatch(int planId, int day, int home, int away, const ResultCopies& result);
// Shorthand for a played score under the plan's point rule p.
int seedScore(int planId, int day, int home, int away, int homeGoals, int awayGoals, int p);

// A double round robin of count clubs (even) over 2 x (count - 1) match days, every result a
// score derived from the pairing, so runs are reproducible.
void seedFullSeason(int planId, int count, int p);

} // namespace vnx::test
