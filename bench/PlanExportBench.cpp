// Plan exports on the district with match reports: the largest division of the newest season as
// a .SSP with player data and judgments, and opening the plans page of the export window.
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/PlanRecords.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

int largestDivision()
{
    const bench::District& d = bench::SharedReportDistrict();
    int best = 0;
    qint64 most = -1;
    for (int id : d.divisions) {
        const qint64 n = db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"Bericht\" WHERE \"PlanID\" = ?"), {id}).toLongLong();
        if (n > most) {
            most = n;
            best = id;
        }
    }
    return best;
}

void BM_PlanExportLargestDivision(benchmark::State& state)
{
    const int plan = largestDivision();
    ScopedScriptedDialogs box;
    qint64 bytes = 0;
    for (auto _ : state) {
        const ExportResult r = writeExchangeFile({ExchangeKind::SSP, QStringLiteral("Spielplan1"), QStringLiteral("Staffel")},
                                                 [&](MasterRecordWriter& w) { WritePlanKind(w, {ExchangeKind::SSP, plan, true, true}); });
        if (r != ExportResult::Written)
            state.SkipWithError("export failed");
        state.PauseTiming();
        bytes = QFile(Global().ExchangeDir + QStringLiteral("Spielplan1.EPX")).size();
        QFile::remove(Global().ExchangeDir + QStringLiteral("Spielplan1.SSP"));
        deleteExchangePayloads();
        state.ResumeTiming();
    }
    state.counters["payload_bytes"] = double(bytes);
    state.counters["report_rows"] = double(db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"Bericht\" WHERE \"PlanID\" = ?"), {plan}).toLongLong());
}
BENCHMARK(BM_PlanExportLargestDivision)->Unit(benchmark::kMillisecond);

void BM_PlanExportOpenPage(benchmark::State& state)
{
    bench::SharedReportDistrict();
    ScopedScriptedDialogs box;
    ui::TfrmDatenexport w;
    for (auto _ : state)
        w.btnSpielplanClick();
    if (w.currentPage() != 7)
        state.SkipWithError("page not shown");
}
BENCHMARK(BM_PlanExportOpenPage)->Unit(benchmark::kMillisecond);

} // namespace
