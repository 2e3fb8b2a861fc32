// The cup editor's data work on the district's 999-team cup (400 referees, 300 pitches): opening
// (side lists, every match as grid rows with names, the round table with byes, round 1's rows)
// and the store of all 998 matches and the round dates.
#include "District.h"

#include "core/Global.h"
#include "cup/CupPlan.h"
#include "plans/edit/FixtureEditor.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void BM_CupEditorOpening(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    for (auto _ : state) {
        const auto pitches = plans::AllPitches();
        const auto referees = plans::AllReferees();
        const auto rows = cup::LoadCupMatches(plan, cup::CupPitchNames(pitches), cup::CupRefereeNames(referees));
        const auto rounds = cup::LoadCupRounds(plan, Global().CurrentMatchdayCount, Global().CurrentClubCount);
        benchmark::DoNotOptimize(cup::CupRoundRows(rows, 1));
        benchmark::DoNotOptimize(rounds);
    }
}
BENCHMARK(BM_CupEditorOpening)->Unit(benchmark::kMillisecond);

void BM_CupEditorStore(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    std::vector<QStringList> rows = cup::LoadCupMatches(plan, {}, {});
    cup::CupRoundTable rounds = cup::LoadCupRounds(plan, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    for (QStringList& r : rows)
        r[cup::CZeit] = QStringLiteral("18:00");
    for (auto _ : state)
        cup::StoreCupMatches(plan, rows, rounds);
    state.counters["Spiele"] = double(rows.size());
}
BENCHMARK(BM_CupEditorStore)->Unit(benchmark::kMillisecond);

} // namespace
