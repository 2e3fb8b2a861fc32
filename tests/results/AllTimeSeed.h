#pragma once
// Seeds for the all-time table and series tests: division plans with clubs of given master
// numbers, master clubs, and final standings rows written directly.
#include <QString>
#include <vector>

namespace vnx::test {

struct SeedClub {
    int slot;
    QString stammNr;
    QString name;
};
// A plan "S" of the season with its clubs; returns its IDNr.
int seedAllTimePlan(const QString& season, const QString& name, const std::vector<SeedClub>& clubs);
void seedMasterClub(const QString& vnr, const QString& name);

// games, won, drawn, lost, goals, against, points
struct SeedCounters {
    int s = 0, g = 0, u = 0, v = 0, t = 0, gg = 0, p = 0;
};
// One stored standings row; the total is home + away.
void seedStandingsRow(int planId, int day, int slot, const SeedCounters& home, const SeedCounters& away);

} // namespace vnx::test
