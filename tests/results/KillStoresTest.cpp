// The results stores killed at every named point: the results and their standings are whole or
// absent together.
#include "common/KillTest.h"
#include "common/ProgramFolder.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"
#include "results/ResultsEntry.h"
#include "results/ResultsService.h"
#include "results/Standings.h"

using namespace vnx;
using namespace vnx::test;

namespace {

// Builds divisions that are half played and runs a store on them under the kill test, watching the
// results table and the standings table together.
class KillResultsStores : public ProgramFolderTest {
protected:
    // A division of six clubs whose first half (days 1-5) is played, standings stored.
    int halfPlayedDivision(bool threePoints)
    {
        const int plan = seedPlan(threePoints, false);
        seedFullSeason(plan, 6, threePoints ? 3 : 2);
        // The seed fills the whole season, so days 6 to 10 are set back to having no result. That
        // leaves the stores under test something to write.
        db::exec(divisionDb(),
                 "UPDATE Spielplan SET ToreV1 = -1, ToreV2 = -1, ToreV1Orig = -1, ToreV2Orig = -1, ToreV1Wert = -1, ToreV2Wert = -1, "
                 "GToreV1Wert = -1, GToreV2Wert = -1, PktV1 = 0, PktV2 = 0, ErgText = NULL WHERE PlanID = ? AND Spieltag > 5",
                 {plan});
        CalcStandings(plan, 1, 5);
        return plan;
    }

    KillCase divisionCase(std::function<void()> store) const
    {
        const QString d = Global().DivisionDataDir;
        // Both tables are named, so a kill that leaves one new and the other old is noticed.
        return {{d}, {{d, "Spielplan"}, {d, "Tabellen"}}, std::move(store)};
    }

    static void expectWhole(const KillReport& r)
    {
        EXPECT_TRUE(r.storeError.isEmpty()) << r.storeError.toStdString();
        EXPECT_TRUE(r.changed);
        // A single commit is what binds results and standings; between two commits a kill could
        // separate them.
        EXPECT_EQ(r.commits, 1);
        // Guards against a run that passes because it hardly met a point to be killed at.
        EXPECT_GT(r.points, 3);
        EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join('\n').toStdString();
    }
};

} // namespace

TEST_F(KillResultsStores, MatchdaySaveKeepsResultsAndStandingsTogether)
{
    GlobalContext& g = Global();
    const int plan = halfPlayedDivision(true);
    g.CurrentPlanID = plan;
    g.CurrentClubCount = 6;
    g.CurrentMatchdayCount = 10;
    LoadClubs();
    g.FirstResultMatchday = g.LastResultMatchday = 5;

    const KillReport r = RunKillTest(divisionCase([plan] {
        // The rows are read inside the store, so every run starts from what the database holds
        // then.
        std::vector<EntryRow> rows = MatchdayRows(plan, 6);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].Home = QString::number(i + 1);
            rows[i].Away = "1";
        }
        EntryState st;
        st.CurrentDay = 6;
        // Both flags are set so that one save has to write the results and the standings.
        st.ResultsToSave = st.StandingsPending = true;
        st.FirstChangedDay = st.LastDay = 5;
        SaveMatchday(plan, 3, rows, st);
    }));
    expectWhole(r);
}

TEST_F(KillResultsStores, ResultsServiceOverTwoDivisions)
{
    const int a = halfPlayedDivision(true);
    const int b = halfPlayedDivision(false);
    std::vector<ServiceRow> rows;
    {
        QSqlQuery q = db::exec(divisionDb(), "SELECT PlanID, SpielNr FROM Spielplan WHERE Spieltag = 6 ORDER BY PlanID, SpielNr");
        while (q.next())
            rows.push_back({q.value(0).toInt(), q.value(1).toInt(), 6, false, {QString::number(q.value(1).toInt() % 4), "2", {}, {}}});
    }
    // Six clubs play three matches a day, and there are two divisions.
    ASSERT_EQ(rows.size(), 6u);

    // The lambda owns a copy of the rows, and the book is built anew on each call.
    const KillReport r = RunKillTest(divisionCase([rows, a, b]() mutable {
        ServiceBook book{{a, {0, 0, "S"}}, {b, {0, 0, "S"}}};
        StoreServiceRows(rows, book);
    }));
    expectWhole(r);
}
