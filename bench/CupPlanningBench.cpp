// The round planning's logic on the district's 999-team cup: showing round 2 (tidy, planned-up-to
// round, the teams still in the competition) and the save of every match with round 2's byes.
#include "District.h"

#include "core/Global.h"
#include "cup/CupPlanning.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void BM_CupPlanningShowRound(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    const std::vector<cup::PlanningRow> loaded = cup::LoadPlanningRows(plan);
    for (auto _ : state) {
        std::vector<cup::PlanningRow> rows = loaded;
        cup::TidyPlanningRows(rows);
        const auto sides = cup::SidesOf(rows);
        const int p = cup::CupPlannedUpTo(sides, Global().CurrentMatchdayCount);
        benchmark::DoNotOptimize(cup::CupTeamsStillIn(Global().CurrentClubCount, sides, 2, p, 0));
    }
}
BENCHMARK(BM_CupPlanningShowRound)->Unit(benchmark::kMillisecond);

void BM_CupPlanningSave(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    std::vector<cup::PlanningRow> rows = cup::LoadPlanningRows(plan);
    cup::TidyPlanningRows(rows);
    const auto sides = cup::SidesOf(rows);
    const auto byes = cup::CupTeamsStillIn(Global().CurrentClubCount, sides, 2, cup::CupPlannedUpTo(sides, Global().CurrentMatchdayCount), 0);
    for (auto _ : state)
        cup::StorePlanning(plan, rows, 2, byes);
    state.counters["Freilose"] = double(byes.size());
}
BENCHMARK(BM_CupPlanningSave)->Unit(benchmark::kMillisecond);

} // namespace
