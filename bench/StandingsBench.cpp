// The standings of a full 18-club season, computed from match day 1 on the real tables.
#include "core/Global.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"
#include "results/Standings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_CalcStandingsFullSeason(benchmark::State& state)
{
    QTemporaryDir dir;
    vnx::Global() = vnx::GlobalContext{};
    vnx::Global().setProgramDir(dir.path());
    vnx::InitWorkspace();
    const int plan = vnx::test::seedPlan(true, false);
    vnx::test::seedFullSeason(plan, 18, 3);
    vnx::Global().CurrentPlanID = plan;
    vnx::CalcStandings(plan, 1, 34); // the first run builds the rows

    for (auto _ : state)
        vnx::CalcStandings(plan, 1, 34);

    state.counters["rows"] = double(vnx::db::scalar(vnx::db::connection(vnx::Global().DivisionDataDir),
                                                    QStringLiteral("SELECT COUNT(*) FROM \"Tabellen\" WHERE \"PlanID\" = ?"), {plan})
                                        .toInt());
    vnx::db::closeAllConnections();
    vnx::Global() = vnx::GlobalContext{};
}

} // namespace

BENCHMARK(BM_CalcStandingsFullSeason)->Unit(benchmark::kMillisecond);
