// Division work on a full district: the standings of every division and loading one.
#include "District.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "results/Standings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vnx;

namespace {

// Writing the whole data set: the cost every benchmark pays once at start.
void BM_DistrictBuild(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        Global() = GlobalContext{};
        Global().setProgramDir(dir.path());
        InitWorkspace();
        benchmark::DoNotOptimize(bench::BuildDistrict().matches);
        db::closeAllConnections();
    }
    Global() = GlobalContext{};
}

void BM_StandingsAllDivisions(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    const QSqlDatabase con = db::connection(Global().DivisionDataDir);
    std::vector<int> days;
    for (int plan : d.divisions)
        days.push_back(db::scalar(con, QStringLiteral("SELECT \"Spieltage\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {plan}).toInt());
    for (auto _ : state)
        for (size_t i = 0; i < d.divisions.size(); ++i)
            CalcStandings(d.divisions[i], 1, days[i]);
    state.counters["divisions"] = double(d.divisions.size());
}

// Two divisions loaded in turn, so every load changes the plan.
void BM_LoadDivision(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    int n = 0;
    for (auto _ : state)
        LoadPlan(d.divisions[size_t(++n % 2) * 30]);
}

} // namespace

BENCHMARK(BM_DistrictBuild)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StandingsAllDivisions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDivision)->Unit(benchmark::kMillisecond);
