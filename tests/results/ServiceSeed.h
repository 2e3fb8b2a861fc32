#pragma once
// A season of the results service: a 2-point and a 3-point division and a cup round, clubs in the
// master table, matches dated from a fixed Saturday on. Shared by the logic and window tests.
#include "common/ProgramFolder.h"

#include <QDate>

namespace vnx::test {

class ServiceSeasonTest : public ProgramFolderTest {
protected:
    void SetUp() override;

    // A plan of the season; returns its IDNr.
    int addPlan(const QString& name, const QString& kind, bool threePoints, const QString& season = QStringLiteral("2026/27"));
    // Clubs 1..count of the plan with master numbers base+slot, named "<prefix> slot".
    void addClubs(int plan, int count, int base, const QString& prefix);
    // A match without result; returns its SpielNr.
    int addMatch(int plan, int day, int home, int away, const QDate& date, bool valued = false);
    void setScore(int plan, int spielNr, int home, int away);
    QVariant field(int plan, int spielNr, const char* name) const;

    static QDate saturday() { return {2026, 9, 5}; }

    int twoPoint = 0;   // "Kreisliga A", 2 points, 6 clubs
    int threePoint = 0; // "Bezirksliga", 3 points, 6 clubs
    int cup = 0;        // "Kreispokal", kind "P"
};

} // namespace vnx::test
