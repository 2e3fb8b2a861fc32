// Saving the typed results of one 9-match day of an 18-club division, with the standings run
// from that day to the last.
#include "core/Global.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"
#include "results/ResultsEntry.h"
#include "results/Standings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SaveMatchday(benchmark::State& state)
{
    QTemporaryDir dir;
    vnx::GlobalContext& g = vnx::Global();
    g = vnx::GlobalContext{};
    g.setProgramDir(dir.path());
    vnx::InitWorkspace();
    const int plan = vnx::test::seedPlan(true, false);
    vnx::test::seedFullSeason(plan, 18, 3);
    g.CurrentPlanID = plan;
    g.CurrentClubCount = 18;
    g.CurrentMatchdayCount = 34;
    vnx::LoadClubs();
    vnx::CalcStandings(plan, 1, 34);

    const int day = 17;
    std::vector<vnx::EntryRow> typed = vnx::MatchdayRows(plan, day);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < int(typed.size()); ++i) {
            typed[i].Home = QString::number((i + round) % 4);
            typed[i].Away = QString::number((i * 2 + round) % 3);
            typed[i].HalfHome = QStringLiteral("0");
            typed[i].HalfAway = QStringLiteral("0");
            typed[i].Attendance = QStringLiteral("120");
        }
        std::vector<vnx::EntryRow> rows = typed;
        g.FirstResultMatchday = g.LastResultMatchday = 34;
        vnx::EntryState st;
        st.CurrentDay = day;
        st.ResultsToSave = st.StandingsPending = true;
        st.FirstChangedDay = st.LastDay = 34;
        state.ResumeTiming();
        vnx::SaveMatchday(plan, 3, rows, st);
    }
    state.counters["rows"] = double(typed.size());
    vnx::db::closeAllConnections();
    g = vnx::GlobalContext{};
}

} // namespace

BENCHMARK(BM_SaveMatchday)->Unit(benchmark::kMillisecond);
