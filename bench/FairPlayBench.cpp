// The fair-play ranking and the quick entry on the district with a season of match reports: the
// club and the player table of the largest division, the quick entry's first opening on a plan
// without rows (zero rows, the pairs and counts of match day 1) and the store of a match day.
#include "District.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "registration/FairPlay.h"
#include "results/ResultsSql.h"
#include "reports/MatchReport.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::registration;

// Looks the connection up by the folder Global() holds at the moment of the call, so a caller must
// have the district in place first.
QSqlDatabase division()
{
    return db::connection(Global().DivisionDataDir);
}

// Loads the newest season's division with the most clubs.
int loadLargestDivision()
{
    const bench::District& d = bench::SharedReportDistrict();
    // The number of placeholders has to match the number of bound divisions, hence both come from
    // d.divisions. Ties in club count go to the lowest IDNr: of two 18-club plans 4 and 9, plan 4
    // is taken, so repeated runs measure the same plan.
    const int plan = db::scalar(division(),
                                QStringLiteral("SELECT \"IDNr\" FROM \"PlanID\" WHERE \"IDNr\" IN (") + SqlPlaceholders(d.divisions.size()) +
                                    QStringLiteral(") ORDER BY \"Vereine\" DESC, \"IDNr\" LIMIT 1"),
                                SqlBinds(d.divisions))
                         .toInt();
    // Has to happen before the callers ask for LoadedPlanClubNames() or the club and match day
    // counts in Global(), which they read for the loaded plan.
    LoadPlan(plan);
    return plan;
}

// Building the table and ranking it are timed together; the club names are fetched once beforehand
// and stay out of the figure.
void BM_FairPlayClubTable(benchmark::State& state)
{
    const int plan = loadLargestDivision();
    const GlobalContext& g = Global();
    const QStringList names = LoadedPlanClubNames();
    std::size_t clubs = 0;
    for (auto _ : state)
        clubs = RankClubs(ClubFairPlayTable(plan, g.CurrentClubCount, names, SettingsWeights()), FairPlayValue::Points, true).size();
    state.counters["clubs"] = double(clubs);
    // Counted after the loop, so the query costs no measured time; it shows how many report rows
    // stand behind the result.
    state.counters["reportRows"] = db::scalar(division(), QStringLiteral("SELECT COUNT(*) FROM \"Bericht\" WHERE \"PlanID\" = ?"), {plan}).toDouble();
}

void BM_FairPlayPlayerTable(benchmark::State& state)
{
    const int plan = loadLargestDivision();
    const QStringList names = LoadedPlanClubNames();
    std::size_t players = 0;
    for (auto _ : state)
        players = RankPlayers(PlayerFairPlayTable(plan, 0, names, SettingsWeights()), FairPlayValue::Points, true).size();
    state.counters["players"] = double(players);
}

void BM_FairPlayQuickEntryOpen(benchmark::State& state)
{
    const int plan = loadLargestDivision();
    const GlobalContext& g = Global();
    const QStringList names = LoadedPlanClubNames();
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the plan back to having no rows before each pass, with the clock stopped. Without
        // it only the first pass would measure a first opening, and later ones would find the rows
        // already created.
        db::exec(division(), QStringLiteral("DELETE FROM \"Fairverein\" WHERE \"PlanID\" = ?"), {plan});
        state.ResumeTiming();
        reports::FairplayZeilenAnlegen(plan, g.CurrentMatchdayCount, g.CurrentClubCount);
        // The order matters: the rows are created first, then the pairs of match day 1 are listed,
        // and that list is handed on to receive its counts.
        std::vector<QuickEntryRow> shown = MatchdayPairs(plan, 1, names);
        LoadMatchdayCounts(plan, 1, shown);
        rows = shown.size();
    }
    state.counters["rows"] = double(rows);
}

void BM_FairPlayQuickEntryStore(benchmark::State& state)
{
    const int plan = loadLargestDivision();
    const QStringList names = LoadedPlanClubNames();
    std::vector<QuickEntryRow> rows = MatchdayPairs(plan, 1, names);
    LoadMatchdayCounts(plan, 1, rows);
    for (auto _ : state) {
        // Changes one count per pass so that the stored data differs from the pass before: 0, 1,
        // 2, then (2 + 1) % 3 = 0 again. front() needs at least one pair on match day 1.
        rows.front().yellow = (rows.front().yellow + 1) % 3;
        StoreMatchdayCounts(plan, 1, rows);
    }
    state.counters["rows"] = double(rows.size());
}

} // namespace

// Benchmarks run in registration order by default, so both ranking tables are measured before the
// quick entry's opening deletes the plan's Fairverein rows.
BENCHMARK(BM_FairPlayClubTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FairPlayPlayerTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FairPlayQuickEntryOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FairPlayQuickEntryStore)->Unit(benchmark::kMillisecond);
