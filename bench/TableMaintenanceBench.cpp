// The pack page's work on the district's division database: listing with sizes, checking every
// table, the clean-up with five vanished plans, and one VACUUM.
#include "District.h"

#include "backup/DataPacking.h"
#include "backup/TableRepair.h"
#include "core/Global.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void BM_PackPageListDivision(benchmark::State& state)
{
    bench::SharedDistrict();
    for (auto _ : state)
        benchmark::DoNotOptimize(backup::ListTables(Global().DivisionDataDir));
}
BENCHMARK(BM_PackPageListDivision)->Unit(benchmark::kMillisecond);

void BM_CheckEveryDivisionTable(benchmark::State& state)
{
    bench::SharedDistrict();
    backup::TableRepair r;
    r.DatabaseName = Global().DivisionDataDir;
    int damaged = 0;
    r.OnCheckTable = [&](const QString&, backup::CheckStatus s, backup::CheckAction& a) {
        damaged += s != backup::CheckStatus::OK;
        a = backup::CheckAction::GoOn;
    };
    for (auto _ : state)
        r.CheckAndRepairAll();
    state.counters["nicht_ok"] = damaged;
}
BENCHMARK(BM_CheckEveryDivisionTable)->Unit(benchmark::kMillisecond);

// Five plans removed from PlanID inside an outer transaction that is rolled back afterwards, so
// every iteration sees the same data.
void BM_CleanUpFiveVanishedPlans(benchmark::State& state)
{
    bench::SharedDistrict();
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    qint64 deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db::Transaction outer(d);
        db::exec(d, "DELETE FROM PlanID WHERE IDNr IN (SELECT IDNr FROM PlanID ORDER BY IDNr LIMIT 5 OFFSET 10)");
        state.ResumeTiming();
        deleted = backup::CleanUpVanishedPlans(Global().DivisionDataDir);
        state.PauseTiming();
        outer.rollback();
        state.ResumeTiming();
    }
    state.counters["Zeilen"] = double(deleted);
}
BENCHMARK(BM_CleanUpFiveVanishedPlans)->Unit(benchmark::kMillisecond);

void BM_PackDivisionDatabase(benchmark::State& state)
{
    bench::SharedDistrict();
    for (auto _ : state)
        backup::PackDatabase(Global().DivisionDataDir);
    state.counters["MB"] = double(backup::FileSizeOf(db::databaseFile(Global().DivisionDataDir))) / 1e6;
}
BENCHMARK(BM_PackDivisionDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
