// League and club statistics in a district that keeps every season: 60 divisions of 16 clubs a
// season with full results and standings, copied into ten seasons, then one division's figures.
#include "core/Global.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "results/ClubStats.h"
#include "results/LeagueStats.h"
#include "results/PlanSeed.h"
#include "results/Standings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The first season is built through the normal seeding and standings calculation, the other nine
// are plain SQL copies of it. Only matches and standings are copied; the copied plan numbers get
// no row in "PlanID".
struct District {
    QTemporaryDir dir;
    int plan = 0;
    District()
    {
        vnx::Global() = vnx::GlobalContext{};
        vnx::Global().setProgramDir(dir.path());
        vnx::InitWorkspace();
        std::vector<int> plans;
        for (int i = 0; i < 60; ++i) {
            const int p = vnx::test::seedPlan(true, false);
            // 16 clubs playing each other twice need 30 match days, which is the range given to
            // CalcStandings below.
            vnx::test::seedFullSeason(p, 16, 3);
            vnx::CalcStandings(p, 1, 30);
            plans.push_back(p);
        }
        plan = plans[30];
        const QSqlDatabase con = vnx::db::connection(vnx::Global().DivisionDataDir);
        vnx::db::Transaction t(con);
        // Nine earlier seasons: the same rows under other plan numbers.
        for (int s = 1; s <= 9; ++s) {
            // Seeded plan numbers have to stay below 1000 so that the seasons don't overlap: plan
            // 31 becomes 1031 for s = 1 and 9031 for s = 9.
            const int offset = 1000 * s;
            // The limit to numbers below 1000 makes each pass copy the seeded season alone.
            // Without it the second pass would copy the first pass's rows as well.
            vnx::db::exec(con, QStringLiteral("INSERT INTO \"Spielplan\" (\"PlanID\", \"Spieltag\", \"Verein1\", \"Verein2\", \"SpielNr\", "
                                              "\"ToreV1\", \"ToreV2\", \"Zuschauer\") SELECT \"PlanID\" + ?, \"Spieltag\", \"Verein1\", "
                                              "\"Verein2\", \"SpielNr\", \"ToreV1\", \"ToreV2\", \"Zuschauer\" FROM \"Spielplan\" WHERE \"PlanID\" < 1000"),
                          {offset});
            vnx::db::exec(con, QStringLiteral("INSERT INTO \"Tabellen\" (\"PlanID\", \"Verein\", \"Spieltag\", \"Platz\", \"GSpiele\") "
                                              "SELECT \"PlanID\" + ?, \"Verein\", \"Spieltag\", \"Platz\", \"GSpiele\" FROM \"Tabellen\" "
                                              "WHERE \"PlanID\" < 1000"),
                          {offset});
        }
        t.commit();
    }
    ~District()
    {
        // Runs at program exit, as the object is static. The connections have to go first, since
        // dir removes its folder after this body.
        vnx::db::closeAllConnections();
        vnx::Global() = vnx::GlobalContext{};
    }
};

District& district()
{
    // Built on the first call and then shared, so the costly seeding happens once for both
    // benchmarks.
    static District d;
    return d;
}

void BM_LeagueStatsTenSeasons(benchmark::State& state)
{
    // This call may build the whole district. It stands before the loop, as does the reading of
    // the names, so neither is timed.
    const int plan = district().plan;
    const vnx::StatisticsClubNames names = vnx::ReadStatisticsClubNames(plan);
    for (auto _ : state)
        benchmark::DoNotOptimize(vnx::ComputeLeagueStats(plan, names));
}

void BM_ClubStatsTenSeasons(benchmark::State& state)
{
    const int plan = district().plan;
    const vnx::StatisticsClubNames names = vnx::ReadStatisticsClubNames(plan);
    for (auto _ : state)
        benchmark::DoNotOptimize(vnx::ComputeClubStats(plan, 5, 16, names));
}

} // namespace

BENCHMARK(BM_LeagueStatsTenSeasons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClubStatsTenSeasons)->Unit(benchmark::kMillisecond);
