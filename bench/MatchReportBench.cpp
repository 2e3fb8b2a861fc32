// The match-report window's logic on the district with a season of match reports: opening on a
// division (seasons, plans, fair-play check, match list, the last match's home side with its row
// rules) and a change of match (store one side, load the next with row rules and yellow counts).
#include "District.h"
#include "core/Routines.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "plans/edit/FixtureEditor.h"
#include "reports/MatchReport.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

reports::LoadContext loadContext(const reports::MatchListRow& m, const reports::AgeClass& age)
{
    const GlobalContext& g = Global();
    reports::LoadContext ctx;
    ctx.matchDate = QDate::fromString(m.dateText, QStringLiteral("dd.MM.yyyy"));
    ctx.age = age;
    ctx.yellow = {true, false}; // counted over the whole season
    ctx.season = g.CurrentSeason;
    return ctx;
}

void prepare()
{
    const bench::District& d = bench::SharedReportDistrict();
    LoadPlan(d.divisions.front());
}

void BM_MatchReportOpen(benchmark::State& state)
{
    prepare();
    const GlobalContext& g = Global();
    int rows = 0;
    for (auto _ : state) {
        const QStringList seasons = fixtures::ChooserSeasons();
        const auto plans = reports::PlansOfSeason(g.CurrentSeason);
        reports::FairplayZeilenAnlegen(g.CurrentPlanID, g.CurrentMatchdayCount, g.CurrentClubCount);
        const reports::AgeClass age = reports::AltersklasseLaden(g.CurrentPlanID, g.CurrentSeason);
        const auto matches = reports::SpiellisteLaden(g.CurrentPlanID, PlanClubNames());
        const reports::MatchListRow& last = matches.back();
        const reports::ReportSide side = reports::BerichtLaden({g.CurrentPlanID, last.spielNr, last.verein1}, loadContext(last, age));
        rows = side.rowsInUse;
        benchmark::DoNotOptimize(seasons.size() + plans.size());
    }
    state.counters["rows"] = rows;
}

void BM_MatchReportChangeMatch(benchmark::State& state)
{
    prepare();
    const GlobalContext& g = Global();
    const reports::AgeClass age = reports::AltersklasseLaden(g.CurrentPlanID, g.CurrentSeason);
    const auto matches = reports::SpiellisteLaden(g.CurrentPlanID, PlanClubNames());
    size_t i = 0;
    reports::ReportSide side = reports::BerichtLaden({g.CurrentPlanID, matches[0].spielNr, matches[0].verein1}, loadContext(matches[0], age));
    for (auto _ : state) {
        const reports::MatchListRow& cur = matches[i];
        reports::SaveContext save;
        save.matchDate = QDate::fromString(cur.dateText, QStringLiteral("dd.MM.yyyy"));
        save.matchday = cur.spieltag;
        reports::BerichtSpeichern(side, save);
        i = (i + 1) % matches.size();
        const reports::MatchListRow& next = matches[i];
        side = reports::BerichtLaden({g.CurrentPlanID, next.spielNr, next.verein1}, loadContext(next, age));
    }
    state.counters["rows"] = side.rowsInUse;
}

} // namespace

BENCHMARK(BM_MatchReportOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchReportChangeMatch)->Unit(benchmark::kMillisecond);
