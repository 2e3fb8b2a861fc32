// The cup results logic on the district's 999-team cup: loading the working grid with the round
// table and the carry, one carry/reset pass over the whole grid, and the save of every match with
// the byes of every round. Every round gets a result in every match first (home wins).
#include "District.h"

#include "core/Global.h"
#include "cup/CupResults.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Every round decided (home wins), round by round, each round's winners carried before the next.
cup::ResultGrid decidedGrid(int plan)
{
    cup::ResultGrid g = cup::LoadCupResults(plan);
    for (int round = 1; round <= Global().CurrentMatchdayCount; ++round) {
        for (QStringList& r : g)
            if (r[cup::RRunde].toInt() == round && r[cup::RVerein1] != QLatin1String("0") && r[cup::RVerein2] != QLatin1String("0")) {
                cup::CupEntry e;
                e.home = QStringLiteral("2");
                e.away = QStringLiteral("1");
                cup::CheckCupEntry(e, r);
            }
        cup::CarryCupRoundWinners(g, round);
    }
    return g;
}

void BM_CupResultsOpening(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    for (auto _ : state) {
        cup::ResultGrid g = cup::LoadCupResults(plan);
        benchmark::DoNotOptimize(cup::LoadCupRounds(plan, Global().CurrentMatchdayCount, Global().CurrentClubCount));
        cup::CarryCupWinners(g);
    }
}
BENCHMARK(BM_CupResultsOpening)->Unit(benchmark::kMillisecond);

void BM_CupCarryWholeGrid(benchmark::State& state)
{
    const cup::ResultGrid decided = decidedGrid(bench::LoadSharedCup());
    for (auto _ : state) {
        state.PauseTiming();
        cup::ResultGrid g = decided;
        state.ResumeTiming();
        cup::CarryCupWinners(g);
    }
    state.counters["Spiele"] = double(decided.size());
}
BENCHMARK(BM_CupCarryWholeGrid)->Unit(benchmark::kMillisecond);

void BM_CupResultsSave(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    cup::ResultGrid g = decidedGrid(plan);
    cup::CarryCupWinners(g);
    cup::CupRoundTable rounds = cup::LoadCupRounds(plan, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    for (auto _ : state)
        cup::StoreCupResults(plan, g, rounds, Global().CurrentMatchdayCount, Global().CurrentClubCount);
}
BENCHMARK(BM_CupResultsSave)->Unit(benchmark::kMillisecond);

} // namespace
