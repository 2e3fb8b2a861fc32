// Saving the typed results of one 9-match day of an 18-club division, with the standings run
// from that day to the last.
#include "District.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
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

// On the district: a day of the second half of an 18-club division typed and saved, the standings
// of the days it changed stored with it. The same results are typed afresh each round.
// Argument 0 times the earlier way for comparison: the day committed first, the standings in a
// transaction of their own after it; 1 the save as it is, one transaction.
void BM_SaveMatchdayDistrict(benchmark::State& state)
{
    const bool together = state.range(0) == 1;
    const vnx::bench::District& d = vnx::bench::SharedDistrict();
    vnx::GlobalContext& g = vnx::Global();
    const QSqlDatabase con = vnx::db::connection(g.DivisionDataDir);
    int plan = 0;
    for (int id : d.divisions)
        if (vnx::db::scalar(con, QStringLiteral("SELECT \"Vereine\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {id}).toInt() == 18) {
            plan = id;
            break;
        }
    if (plan == 0) {
        state.SkipWithError("no 18-club division");
        return;
    }
    vnx::LoadPlan(plan);
    const auto [first, last] = vnx::ResultMatchdayRange(plan);
    const int day = std::min(last + 1, g.CurrentMatchdayCount); // the first day of the second half without results
    std::vector<vnx::EntryRow> typed = vnx::MatchdayRows(plan, day);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < int(typed.size()); ++i) {
            typed[i].Home = QString::number((i + round) % 4);
            typed[i].Away = QString::number((i * 2 + round) % 3);
            typed[i].Attendance = QStringLiteral("150");
        }
        std::vector<vnx::EntryRow> rows = typed;
        g.FirstResultMatchday = g.LastResultMatchday = last;
        vnx::EntryState st;
        st.CurrentDay = day;
        st.ResultsToSave = st.StandingsPending = true;
        st.FirstChangedDay = st.LastDay = last;
        state.ResumeTiming();
        if (together) {
            vnx::SaveMatchday(plan, g.CurrentThreePoints ? 3 : 2, rows, st);
        } else {
            int from = 0, to = 0;
            vnx::SaveMatchday(plan, g.CurrentThreePoints ? 3 : 2, rows, st, [&](int, int f, int t) { from = f, to = t; });
            vnx::CalcStandings(plan, from, to);
        }
    }
    state.counters["day"] = day;
    state.counters["rows"] = double(typed.size());
}

} // namespace

BENCHMARK(BM_SaveMatchday)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMatchdayDistrict)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
