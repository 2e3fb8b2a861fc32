// Judgments and fines on the district with a season of match reports, judgments and fines: the
// overview list with its scratch copy (every season's judgments, newest first) and the editor's
// opening logic (seasons, master clubs, division list, catalogue, a preset club's players and
// red cards).
#include "District.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "reports/Judgments.h"
#include "reports/MatchReport.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void prepare()
{
    const bench::District& d = bench::SharedReportDistrict();
    LoadPlan(d.divisions.front());
}

void BM_JudgmentsOverview(benchmark::State& state)
{
    prepare();
    size_t rows = 0;
    for (auto _ : state) {
        reports::OverviewFilter f; // all seasons, judgments by date
        const auto list = reports::OverviewList(f);
        reports::OverviewScratch(list);
        rows = list.size();
    }
    state.counters["rows"] = double(rows);
}

void BM_JudgmentEditorOpen(benchmark::State& state)
{
    prepare();
    const GlobalContext& g = Global();
    const QString club = g.PlanClubs.size() > 1 ? g.PlanClubs[1].StammNr : QStringLiteral("0");
    size_t cards = 0;
    for (auto _ : state) {
        const QStringList seasons = reports::PlanSeasons();
        const auto clubs = reports::StammVereine();
        const auto plans = reports::PlansOfSeason(g.CurrentSeason);
        const auto katalog = reports::KatalogLaden(true);
        const auto planClubs = reports::StaffelVereine(g.CurrentPlanID);
        const auto players = reports::StaffelSpieler(g.CurrentPlanID, 1);
        const auto red = reports::RoteKarten(g.CurrentPlanID, club, players);
        const QString last = reports::LetzteNummer(true);
        cards = red.size();
        benchmark::DoNotOptimize(seasons.size() + clubs.size() + plans.size() + katalog.size() + planClubs.size() + last.size());
    }
    state.counters["redCards"] = double(cards);
}

} // namespace

BENCHMARK(BM_JudgmentsOverview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JudgmentEditorOpen)->Unit(benchmark::kMillisecond);
