// The report window's tools on the district with a season of match reports: the matrix of a club
// (players, used cells, hints, both suspension lists), the print table of a match, the players
// used on a match day, and the NULL defaults over every report row.
#include "District.h"
#include "core/Routines.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "reports/MatchReport.h"
#include "reports/PlayerMatrix.h"
#include "reports/ReportOutputs.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Leaves the first division as the current plan in Global(), from which the benchmarks below take
// plan number, name and season; each calls it before its loop, so loading is not timed.
void prepare()
{
    const bench::District& d = bench::SharedReportDistrict();
    LoadPlan(d.divisions.front());
}

void BM_ReportMatrixOfClub(benchmark::State& state)
{
    prepare();
    const GlobalContext& g = Global();
    size_t cells = 0;
    for (auto _ : state) {
        const auto clubs = reports::MatrixClubs(g.CurrentPlanID);
        const int last = reports::LastPlayedMatchday(g.CurrentPlanID);
        // The club is fixed at index 1, here and in clubs[1] below, so matrix, judgments and
        // yellow bans concern the same club. The plan must yield at least two entries, as the
        // index is not checked.
        const reports::PlayerMatrix m = reports::LoadPlayerMatrix(g.CurrentPlanID, 1, clubs, last);
        const auto judgments = reports::OpenJudgments(clubs[1].stammNr);
        const auto yellow = reports::OpenYellowBans(clubs[1].stammNr);
        // Counts the whole grid, not just the used cells: 25 players over 34 days would give 850.
        cells = m.players.size() * size_t(m.days);
        // Adding up the two sizes gives both lists a use, so neither query can be dropped as
        // unused.
        benchmark::DoNotOptimize(judgments.size() + yellow.size());
    }
    state.counters["cells"] = double(cells);
}

void BM_ReportPrintTable(benchmark::State& state)
{
    prepare();
    const GlobalContext& g = Global();
    const auto matches = reports::SpiellisteLaden(g.CurrentPlanID, PlanClubNames());
    // Refers into the list above, which has to outlive it and hold at least one match.
    const reports::MatchListRow& m = matches.back();
    reports::PrintHeader h;
    h.staffel = g.CurrentPlanName;
    h.heim = m.home;
    h.ausw = m.away;
    for (auto _ : state)
        benchmark::DoNotOptimize(reports::ReportPrint(g.TempFilesDir, g.CurrentPlanID, m.spielNr, h));
    // Fetches the rows once more after the loop, merely to report their number, so this call adds
    // nothing to the measured time.
    state.counters["lines"] = double(reports::ReportPrintRows(g.CurrentPlanID, m.spielNr, h).size());
}

void BM_ReportPlayersUsedText(benchmark::State& state)
{
    prepare();
    const GlobalContext& g = Global();
    // Fetched once beforehand; the loop times only the text for match day 1.
    const QStringList names = PlanClubNames();
    size_t lines = 0;
    for (auto _ : state)
        lines = reports::EinsatzText(g.CurrentPlanID, g.CurrentPlanName, g.CurrentSeason, 1, names).size();
    state.counters["lines"] = double(lines);
}

void BM_ReportNullDefaults(benchmark::State& state)
{
    prepare();
    // Takes no plan and returns nothing, so there is no result to hold on to or to count.
    for (auto _ : state)
        reports::BerichtNullDefaults();
}

} // namespace

BENCHMARK(BM_ReportMatrixOfClub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPrintTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPlayersUsedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportNullDefaults)->Unit(benchmark::kMillisecond);
