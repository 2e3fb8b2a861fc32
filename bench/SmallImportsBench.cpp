// Received referee figures on the district: the .SSI of all 1,200 clubs, written by the export's
// writer, read, and imported with every club marked — over the district itself (every club and
// figure row found and unchanged) and after the season's figures were deleted (every figure row
// new). Each import runs in its unit of work over both databases and is rolled back, so the
// shared district stays as built.
#include "EvaluationFigures.h"

#include "core/Global.h"
#include "exchange/EvaluationRecords.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "exchange/SmallImports.h"
#include "masterdata/Renumbering.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

// The .SSI of every club with figures in the season; its archive name.
QString writeAllFigures(const QString& season)
{
    const bench::QuotaSelection all = bench::AllQuotaClubs(season);
    const QString name = QStringLiteral("SRSollIstImport");
    QFile::remove(Global().ExchangeDir + name + QStringLiteral(".SSI"));
    writeExchangeFile({ExchangeKind::SSI, name, QStringLiteral("alle")},
                      [&](MasterRecordWriter& w) { WriteQuotaKind(w, season, all.clubs, all.districts); });
    deleteExchangePayloads();
    return Global().ExchangeDir + name + QStringLiteral(".SSI");
}

void BM_QuotaReadAllClubs(benchmark::State& state)
{
    const QString path = writeAllFigures(bench::EvaluationSeason());
    for (auto _ : state)
        benchmark::DoNotOptimize(readExchangeFile(path));
}
BENCHMARK(BM_QuotaReadAllClubs)->Unit(benchmark::kMillisecond);

void BM_QuotaImportAllClubsMarked(benchmark::State& state)
{
    const bool emptied = state.range(0) != 0;
    const QString season = bench::EvaluationSeason();
    ScopedScriptedDialogs box;
    const ExchangeContent file = readExchangeFile(writeAllFigures(season));
    std::vector<const ExchangeRecord*> marked;
    for (const ExchangeRecord& r : file.records)
        if (r.tag == QLatin1String("SSI"))
            marked.push_back(&r);
    int written = 0;
    for (auto _ : state) {
        MasterAndDivisionUnit unit; // never committed: rolled back at the end of the iteration
        const ImportUnit u{unit.db(), {}, MasterAndDivisionUnit::divisionSchema()};
        if (emptied) {
            state.PauseTiming();
            db::exec(unit.db(), QStringLiteral("DELETE FROM %1 WHERE \"Spielzeit\" = ?").arg(MasterAndDivisionUnit::divisionTable(QStringLiteral("SRSollIst"))),
                     {season});
            state.ResumeTiming();
        }
        ImportAccount account;
        MasterImport master(u, file, ImportOptions{}, account);
        ImportRefereeFigures(master, u, file, marked, season, account);
        master.ImportAbsences();
        written = account.addedRows(QStringLiteral("SRSollIst")) + account.changedRows(QStringLiteral("SRSollIst"));
    }
    state.counters["clubs"] = double(marked.size());
    state.counters["rows_written"] = double(written);
}
BENCHMARK(BM_QuotaImportAllClubsMarked)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
