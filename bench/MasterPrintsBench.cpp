// Master-data printouts on the district: all 25,000 players alphabetically and by club, the
// players-per-club overview over 1,200 clubs, each written as PDF.
#include "District.h"

#include "core/Global.h"
#include "masterdata/MasterPrints.h"
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void runPdf(benchmark::State& state, const report::ReportRequest& r)
{
    bench::SharedDistrict();
    QDir().mkpath(Global().ReportDir);
    const QString file = r.templateName() + QStringLiteral(".RPT");
    QFile::remove(Global().ReportDir + file);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Berichte/") + file, Global().ReportDir + file);
    QTemporaryDir out;
    qputenv("VNX_REPORT_DIR", out.path().toLocal8Bit());
    for (auto _ : state)
        if (!report::run(r, {}))
            state.SkipWithError("report failed");
    qunsetenv("VNX_REPORT_DIR");
}

void BM_MasterPrint_PlayersAlphabetically(benchmark::State& state)
{
    masterdata::PlayerPrintChoice c;
    c.alphabetical = true;
    c.activity = masterdata::Activity::All;
    bench::SharedDistrict();
    runPdf(state, masterdata::PlayersPrint(c));
}
BENCHMARK(BM_MasterPrint_PlayersAlphabetically)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MasterPrint_PlayersByClub(benchmark::State& state)
{
    masterdata::PlayerPrintChoice c;
    c.activity = masterdata::Activity::All;
    bench::SharedDistrict();
    runPdf(state, masterdata::PlayersPrint(c));
}
BENCHMARK(BM_MasterPrint_PlayersByClub)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MasterPrint_PlayersPerClub(benchmark::State& state)
{
    bench::SharedDistrict();
    runPdf(state, masterdata::PlayersPerClubPrint(0, QStringLiteral("-1")));
}
BENCHMARK(BM_MasterPrint_PlayersPerClub)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
