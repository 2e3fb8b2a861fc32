#pragma once
// Seeds divisions for the statistics tests: plans of a season, named clubs and matches with their
// printed result copy written directly, so every code and X form can be placed.
#include "common/ProgramFolder.h"

#include <QString>
#include <QStringList>

namespace vnx::test {

// A printed result: goals or a code (-1 none, -3, -4, -5, -7 the X).
struct StatMatch {
    int day;
    int home;
    int away;
    int v1;
    int v2;
    int attendance = 0; // 0: none recorded (stored as NULL)
};

// A division plan "S" of the season; clubs get slots 1.. in the order given.
int seedStatPlan(const QString& season, const QString& name, const QStringList& clubs);
void seedStatMatches(int planId, const std::vector<StatMatch>& matches);
// One stored standings row.
void seedStanding(int planId, int day, int club, int place, int games);

} // namespace vnx::test
