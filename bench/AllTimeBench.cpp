// All-time tables in a district that keeps every season: 1,200 master clubs, ten seasons of 60
// divisions of 16 clubs, 30 stored standings days each; the table over every division, and over
// one season.
#include "core/Global.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "results/AllTimeTable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fills a temporary program folder with clubs, divisions and daily standings, then times how long
// the all-time table takes to build from them. The constructor seeds both databases and collects
// the plans in two lists, one with all 600 divisions and one with the 60 of the last season. Both
// benchmarks share one instance and fetch it before their loop, so seeding stays out of the
// measured time.
struct AllTimeDistrict {
    QTemporaryDir dir;
    std::vector<vnx::AllTimeDivision> all;
    std::vector<vnx::AllTimeDivision> oneSeason;
    AllTimeDistrict()
    {
        vnx::Global() = vnx::GlobalContext{};
        vnx::Global().setProgramDir(dir.path());
        vnx::InitWorkspace();
        const QSqlDatabase master = vnx::db::connection(vnx::Global().MasterDataDir);
        {
            vnx::db::Transaction t(master);
            for (int i = 0; i < 1200; ++i)
                vnx::db::exec(master, QStringLiteral("INSERT INTO \"Vereine\" (\"VNr\", \"VereinName\") VALUES (?, ?)"),
                              {QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Verein %1").arg(i)});
            t.commit();
        }
        const QSqlDatabase con = vnx::db::connection(vnx::Global().DivisionDataDir);
        // One transaction spans the 9,600 club rows and 288,000 standings rows, which would
        // otherwise be committed one by one.
        vnx::db::Transaction t(con);
        for (int s = 0; s < 10; ++s) {
            const QString season = QStringLiteral("%1/%2").arg(2017 + s).arg(2018 + s);
            for (int d = 0; d < 60; ++d) {
                const QString name = QStringLiteral("Staffel %1").arg(d + 1);
                const int plan = vnx::db::exec(con, QStringLiteral("INSERT INTO \"PlanID\" (\"Bezeichnung\", \"PlanTyp\", \"Spielzeit\", "
                                                                   "\"Vereine\", \"Spieltage\") VALUES (?, 'S', ?, 16, 30)"),
                                               {name, season})
                                     .lastInsertId()
                                     .toInt();
                all.push_back({plan, name, season});
                if (s == 9)
                    oneSeason.push_back({plan, name, season});
                for (int slot = 1; slot <= 16; ++slot) {
                    // Clubs change slots between seasons: club 100 has d = 6, slot 4 in season 0
                    // (96 + 4) and d = 5, slot 13 in season 1 (80 + 13 + 7). The sum peaks at
                    // 1023, so no club appears twice in a season.
                    const int club = (d * 16 + slot + s * 7) % 1200;
                    vnx::db::exec(con, QStringLiteral("INSERT INTO \"StVereine\" (\"PlanID\", \"StaffNr\", \"StammNr\", \"Name\") VALUES (?, ?, ?, ?)"),
                                  {plan, slot, QStringLiteral("C%1").arg(club, 4, 10, QLatin1Char('0')), QStringLiteral("Team %1").arg(club)});
                    // Standings accumulate by day, and home plus away give the total: slot 3 on
                    // day 5 has 5 matches (2 + 3) and 8 goals (5 + 3).
                    for (int day = 1; day <= 30; ++day)
                        vnx::db::exec(con,
                                      QStringLiteral("INSERT INTO \"Tabellen\" (\"PlanID\", \"Verein\", \"Spieltag\", \"Platz\", \"GSpiele\", "
                                                     "\"GGew\", \"GTore\", \"GGegen\", \"GPlus\", \"HSpiele\", \"HGew\", \"HTore\", \"HPlus\", "
                                                     "\"ASpiele\", \"ATore\", \"AGegen\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                      {plan, slot, day, slot, day, day / 2, day + slot, day, (day / 2) * 3, day / 2, day / 2, day, (day / 2) * 3,
                                       day - day / 2, slot, day});
                }
            }
        }
        t.commit();
    }
    // The connections close first because dir, which holds the database files, is destroyed after
    // this body.
    ~AllTimeDistrict()
    {
        vnx::db::closeAllConnections();
        vnx::Global() = vnx::GlobalContext{};
    }
};

AllTimeDistrict& allTimeDistrict()
{
    // Built on the first call and kept until the program ends, so repeated runs do not seed again.
    static AllTimeDistrict d;
    return d;
}

void BM_AllTimeTableTenSeasons(benchmark::State& state)
{
    const auto& divisions = allTimeDistrict().all;
    for (auto _ : state)
        benchmark::DoNotOptimize(vnx::BuildAllTimeTable(divisions, QLatin1Char('G')));
}

void BM_AllTimeTableOneSeason(benchmark::State& state)
{
    const auto& divisions = allTimeDistrict().oneSeason;
    for (auto _ : state)
        benchmark::DoNotOptimize(vnx::BuildAllTimeTable(divisions, QLatin1Char('G')));
}

} // namespace

BENCHMARK(BM_AllTimeTableTenSeasons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllTimeTableOneSeason)->Unit(benchmark::kMillisecond);
