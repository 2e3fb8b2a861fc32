// Importing a received plan on the district with match reports: the largest division (18 clubs,
// 306 matches) with its player lists, reports, goals, cards and judgments, written by the export
// writer, imported over itself (found: deletion, every row written, standings) and as a new plan;
// and its referee appointments. Each import runs in its unit of work and is rolled back (the
// rollback is timed with it), so the shared district stays as built.
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "exchange/PlanImport.h"
#include "exchange/PlanRecords.h"
#include "masterdata/Renumbering.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

ExchangeContent exported(ExchangeKind kind, const QString& name)
{
    ScopedScriptedDialogs box;
    const int plan = bench::LargestReportDivision();
    QString archive;
    writeExchangeFile({kind, name, QStringLiteral("Staffel")},
                      [&](MasterRecordWriter& w) { WritePlanKind(w, {kind, plan, true, true}); }, &archive);
    deleteExchangePayloads();
    ExchangeContent file = readExchangeFile(Global().ExchangeDir + archive);
    QFile::remove(Global().ExchangeDir + archive);
    return file;
}

void importRolledBack(const ExchangeContent& file, int found, bool appointments, benchmark::State& state)
{
    try {
        ImportAccount account;
        MasterAndDivisionUnit unit(MasterAndDivisionUnit::Side::Division);
        const ImportUnit on{unit.db(), MasterAndDivisionUnit::masterSchema(), {}};
        MasterImport master(on, file, ImportOptions::fromSettings(), account);
        if (appointments)
            ImportAppointments(master, on, file, found, account);
        else
            ImportPlan(master, on, file, found, account);
        master.ImportAbsences();
    } catch (const ImportError& e) {
        state.SkipWithError(e.text().toStdString().c_str());
    } catch (const db::DbError& e) {
        state.SkipWithError(e.message().toStdString().c_str());
    }
}

void BM_PlanImportFound(benchmark::State& state)
{
    const ExchangeContent file = exported(ExchangeKind::SSP, QStringLiteral("Bench"));
    const int plan = bench::LargestReportDivision();
    for (auto _ : state)
        importRolledBack(file, plan, false, state);
    state.counters["records"] = double(file.records.size());
    state.counters["matches"] = double(file.count(QStringLiteral("SPLAN")));
}
BENCHMARK(BM_PlanImportFound)->Unit(benchmark::kMillisecond);

void BM_PlanImportNew(benchmark::State& state)
{
    ExchangeContent file = exported(ExchangeKind::SSP, QStringLiteral("Bench"));
    for (ExchangeRecord& r : file.records)
        if (r.tag == QLatin1String("PID"))
            r.cells[27] = QStringLiteral("NEU");
    for (auto _ : state)
        importRolledBack(file, 0, false, state);
    state.counters["records"] = double(file.records.size());
}
BENCHMARK(BM_PlanImportNew)->Unit(benchmark::kMillisecond);

void BM_AppointmentsImport(benchmark::State& state)
{
    const ExchangeContent file = exported(ExchangeKind::SAS, QStringLiteral("BenchAns"));
    const int plan = bench::LargestReportDivision();
    for (auto _ : state)
        importRolledBack(file, plan, true, state);
    state.counters["matches"] = double(file.count(QStringLiteral("ANS")));
}
BENCHMARK(BM_AppointmentsImport)->Unit(benchmark::kMillisecond);

} // namespace
