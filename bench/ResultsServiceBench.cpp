// The results service on a district's season: listing a weekend over 60 divisions, and storing a
// match day of ten 18-club divisions with their standings recomputed.
#include "core/Global.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"
#include "results/ResultsService.h"
#include "results/Standings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A Saturday. The weekend filter below and the match dates are both counted from it, so they move
// together when it changes.
const QDate kFirstDay(2026, 8, 8);

// count plans of 18 clubs with a full season of results; match day n dated kFirstDay + 7 (n - 1).
std::vector<int> seedSeason(int count)
{
    std::vector<int> plans;
    for (int i = 0; i < count; ++i) {
        const int plan = vnx::test::seedPlan(i % 2 == 0, false);
        // The last argument follows the flag given to seedPlan: 3 where the flag is true, 2 where
        // it is false. Both come from the parity of i and have to stay in step.
        vnx::test::seedFullSeason(plan, 18, i % 2 == 0 ? 3 : 2);
        plans.push_back(plan);
    }
    const QSqlDatabase con = vnx::db::connection(vnx::Global().DivisionDataDir);
    // There is no WHERE, so every plan in the folder is renamed, which fits only a fresh
    // workspace. The plan number in the name keeps the divisions apart when sorting by "Staffel".
    vnx::db::exec(con, QStringLiteral("UPDATE \"PlanID\" SET \"Spielzeit\" = '2026/27', \"Bezeichnung\" = 'Staffel ' || \"IDNr\""));
    // Match day 1 gets +0 days, match day 17 gets (17 - 1) * 7 = 112 days and falls on 2026-11-28.
    vnx::db::exec(con, QStringLiteral("UPDATE \"Spielplan\" SET \"DatumAngesetzt\" = date(?, '+' || ((\"Spieltag\" - 1) * 7) || ' days')"),
                  {kFirstDay.toString(Qt::ISODate)});
    return plans;
}

// Has to exist before seedSeason runs, because the seeding finds its database through the folders
// set in Global() here.
struct Workspace {
    QTemporaryDir dir;
    Workspace()
    {
        vnx::Global() = vnx::GlobalContext{};
        vnx::Global().setProgramDir(dir.path());
        vnx::InitWorkspace();
    }
    ~Workspace()
    {
        // Members are destroyed after this body, so the connections are closed while the temporary
        // folder still exists.
        vnx::db::closeAllConnections();
        vnx::Global() = vnx::GlobalContext{};
    }
};

void BM_ResultsServiceListWeekend60Divisions(benchmark::State& state)
{
    Workspace ws;
    vnx::ServiceFilter f;
    f.plans = seedSeason(60);
    // 7 * 16 = 112 days lead to match day 17. The window ends three days later and match day 18 is
    // seven days away, so each plan contributes a single match day.
    f.from = kFirstDay.addDays(7 * 16);
    f.to = f.from.addDays(3);
    f.sortCaptions = QStringList{QStringLiteral("Datum"), QStringLiteral("Staffel"), QStringLiteral("Verein"), QStringLiteral("Spielnummer")};
    size_t rows = 0;
    for (auto _ : state)
        rows = vnx::ServiceList(f).size();
    state.counters["rows"] = double(rows);
}

void BM_ResultsServiceStore90Results(benchmark::State& state)
{
    Workspace ws;
    const std::vector<int> plans = seedSeason(10);
    const QSqlDatabase con = vnx::db::connection(vnx::Global().DivisionDataDir);
    // Half a season played: the results of match day 18 on are cleared, day 17 is typed.
    vnx::db::exec(con, QStringLiteral("UPDATE \"Spielplan\" SET \"ToreV1\" = -1, \"ToreV2\" = -1 WHERE \"Spieltag\" > 17"));
    std::vector<vnx::ServiceRow> rows;
    // Ten plans with nine matches on the day give the 90 rows of the benchmark's name.
    QSqlQuery q = vnx::db::exec(con, QStringLiteral("SELECT \"PlanID\", \"SpielNr\" FROM \"Spielplan\" WHERE \"Spieltag\" = 17"));
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toInt(), 17, false, {}});
    vnx::ServiceBook book;
    for (int plan : plans)
        book[plan] = {0, 0, QStringLiteral("S")};
    int round = 0;
    for (auto _ : state) {
        // The round moves the home goals on by one, so each store brings a score that differs from
        // the round before. Match number 4 gets 0:1 in round 1 and 1:2 in round 2.
        ++round;
        for (vnx::ServiceRow& r : rows)
            r.cells = {QString::number((r.spielNr + round) % 5), QString::number(round % 3), {}, {}};
        vnx::StoreServiceRows(rows, book);
    }
    state.counters["rows"] = double(rows.size());
}

} // namespace

BENCHMARK(BM_ResultsServiceListWeekend60Divisions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsServiceStore90Results)->Unit(benchmark::kMillisecond);
