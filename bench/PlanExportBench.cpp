// Plan exports on the district with match reports: the largest division of the newest season as
// a .SSP with player data and judgments, and opening the plans page of the export window. The
// referee evaluations of a season: every club with target/actual figures (.SSI) and every
// referee with training rows (.SSU).
#include "District.h"
#include "EvaluationFigures.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/EvaluationRecords.h"
#include "exchange/PlanRecords.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

void BM_PlanExportLargestDivision(benchmark::State& state)
{
    // Finding the division happens before the loop and is not timed.
    const int plan = bench::LargestReportDivision();
    ScopedScriptedDialogs box;
    qint64 bytes = 0;
    for (auto _ : state) {
        // The first argument names the file, and the callback supplies its records through the
        // writer, so the timing covers collecting the rows as well as writing them.
        const ExportResult r = writeExchangeFile({ExchangeKind::SSP, QStringLiteral("Spielplan1"), QStringLiteral("Staffel")},
                                                 [&](MasterRecordWriter& w) { WritePlanKind(w, {ExchangeKind::SSP, plan, true, true}); });
        if (r != ExportResult::Written)
            state.SkipWithError("export failed");
        state.PauseTiming();
        // The size has to be taken before the payloads are deleted: QFile::size gives 0 for a file
        // that is not there, and the counter would then show 0.
        bytes = QFile(Global().ExchangeDir + QStringLiteral("Spielplan1.EPX")).size();
        QFile::remove(Global().ExchangeDir + QStringLiteral("Spielplan1.SSP"));
        deleteExchangePayloads();
        state.ResumeTiming();
    }
    state.counters["payload_bytes"] = double(bytes);
    // Queried once after the loop, to set the time in relation to the number of report rows of
    // this division.
    state.counters["report_rows"] = double(db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"Bericht\" WHERE \"PlanID\" = ?"), {plan}).toLongLong());
}
BENCHMARK(BM_PlanExportLargestDivision)->Unit(benchmark::kMillisecond);

void BM_PlanExportOpenPage(benchmark::State& state)
{
    // Called for its effect only: the district has to be in place before the window is
    // constructed.
    bench::SharedReportDistrict();
    ScopedScriptedDialogs box;
    // One window serves all iterations, so its construction is not measured; from the second
    // iteration on, the click meets a window that has already handled one.
    ui::TfrmDatenexport w;
    for (auto _ : state)
        w.btnSpielplanClick();
    // Checked once after the loop, which keeps the check out of the timing; it looks only at the
    // page left by the last click.
    if (w.currentPage() != 7)
        state.SkipWithError("page not shown");
}
BENCHMARK(BM_PlanExportOpenPage)->Unit(benchmark::kMillisecond);

void BM_QuotaExportAllClubs(benchmark::State& state)
{
    const QString season = bench::EvaluationSeason();
    ScopedScriptedDialogs box;
    // The selection is made once up front; the callback below captures it by reference and reuses
    // it in each iteration.
    const bench::QuotaSelection all = bench::AllQuotaClubs(season);
    for (auto _ : state) {
        if (writeExchangeFile({ExchangeKind::SSI, QStringLiteral("SRSollIst1"), QStringLiteral("alle")},
                              [&](MasterRecordWriter& w) { WriteQuotaKind(w, season, all.clubs, all.districts); })
            != ExportResult::Written)
            state.SkipWithError("export failed");
        state.PauseTiming();
        // The archive and the payloads are removed separately, both while the clock is stopped, so
        // each pass writes its files anew.
        QFile::remove(Global().ExchangeDir + QStringLiteral("SRSollIst1.SSI"));
        deleteExchangePayloads();
        state.ResumeTiming();
    }
    state.counters["clubs"] = double(all.clubs.size());
}
BENCHMARK(BM_QuotaExportAllClubs)->Unit(benchmark::kMillisecond);

void BM_TrainingExportAllReferees(benchmark::State& state)
{
    const QString season = bench::EvaluationSeason();
    ScopedScriptedDialogs box;
    // This selection is made once for all districts and is not timed; its referees also give the
    // counter at the end.
    const TrainingSelection rows = TrainingRows(season, QString::fromLatin1(kAllDistrictsKey));
    QStringList districts;
    const std::vector<Choice> ds = TrainingDistricts(season);
    // Starts at 1 to leave out the first choice: four choices give three keys. With an empty list
    // the loop does not run, as 1 < 0 is false.
    for (size_t i = 1; i < ds.size(); ++i)
        districts << ds[i].key;
    for (auto _ : state) {
        if (writeExchangeFile({ExchangeKind::SSU, QStringLiteral("SRSchulung1"), QStringLiteral("alle")},
                              [&](MasterRecordWriter& w) { WriteTrainingKind(w, season, rows, districts); })
            != ExportResult::Written)
            state.SkipWithError("export failed");
        state.PauseTiming();
        QFile::remove(Global().ExchangeDir + QStringLiteral("SRSchulung1.SSU"));
        deleteExchangePayloads();
        state.ResumeTiming();
    }
    state.counters["referees"] = double(rows.referees.size());
}
BENCHMARK(BM_TrainingExportAllReferees)->Unit(benchmark::kMillisecond);

} // namespace
