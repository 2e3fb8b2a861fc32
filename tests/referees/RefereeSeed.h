#pragma once
// The referee fixture: two plans of one season (a division and a cup round) and one of an older
// season, referees with every flag combination, exclusions, absences and fixed assistants, one
// without club, one whose club has no district row, one whose level has no row.
#include "common/ProgramFolder.h"

#include <QVariantMap>

namespace vnx::test {

class RefereeTest : public ProgramFolderTest {
protected:
    void SetUp() override;

    void addReferee(const QString& nr, const QString& name, const QString& first, const QString& club, int level = 3,
                    const QVariantMap& extra = {});
    int addPlan(const QString& name, const QString& season, const QString& code, const QString& kind, const QVariantMap& extra = {});
    void addClub(int plan, int slot, const QString& clubNo, const QString& name);
    // A match of day with number nr; extra over the defaults (no date, no referee).
    void addMatch(int plan, int day, int nr, int home, int away, const QVariantMap& extra = {});
    QString matchField(int plan, int nr, const QString& field);

    int m_a = 0;   // "Kreisliga A" 2024/2025, code KLA, level 3, seniors
    int m_cup = 0; // "Kreispokal" 2024/2025, code KP, a cup round
    int m_old = 0; // "Kreisliga A" 2023/2024
};

} // namespace vnx::test
