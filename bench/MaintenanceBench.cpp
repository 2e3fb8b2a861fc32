// The maintenance checks on a district with two older, fully played seasons: the count check
// over every controlled division, and loading the largest division in the mapping check.
#include "District.h"

#include "backup/CountCheck.h"
#include "backup/MappingCheck.h"
#include "core/Connections.h"
#include "core/Global.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace vnx;

// Three seasons in a folder of their own (the shared district holds one).
void useThreeSeasons()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        Global() = GlobalContext{};
        Global().setProgramDir(dir->path());
        InitWorkspace();
        bench::DistrictOptions options;
        options.seasons = 3;
        bench::BuildDistrict(options);
        // The district's divisions are not under key control; the check lists controlled ones.
        db::exec(divisionDb(), QStringLiteral("UPDATE \"PlanID\" SET \"Kontrolle\" = 1 WHERE \"PlanTyp\" = 'S'"));
    } else if (!Global().ProgramDir.startsWith(QDir::cleanPath(dir->path()))) {
        Global() = GlobalContext{};
        Global().setProgramDir(dir->path());
        InitWorkspace();
    }
}

void BM_CountCheckAllDivisions(benchmark::State& state)
{
    useThreeSeasons();
    std::size_t plans = 0;
    for (auto _ : state) {
        std::vector<CountRow> rows = ListCountPlans();
        CountPlanRows(rows);
        plans = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["plans"] = double(plans);
}

void BM_MappingLoadLargestDivision(benchmark::State& state)
{
    useThreeSeasons();
    const int plan = db::scalar(divisionDb(), QStringLiteral("SELECT S.\"PlanID\" FROM \"StVereine\" S JOIN \"PlanID\" P "
                                                             "ON P.\"IDNr\" = S.\"PlanID\" AND P.\"PlanTyp\" = 'S' "
                                                             "GROUP BY S.\"PlanID\" ORDER BY COUNT(*) DESC LIMIT 1"))
                         .toInt();
    std::size_t clubs = 0;
    for (auto _ : state) {
        const std::vector<MappingRow> rows = LoadMapping(plan);
        clubs = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["clubs"] = double(clubs);
}

} // namespace

BENCHMARK(BM_CountCheckAllDivisions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MappingLoadLargestDivision)->Unit(benchmark::kMillisecond);
