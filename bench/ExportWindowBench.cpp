// The export window on the district: all 25,000 players listed by "Spieler anzeigen", and all
// 1,200 clubs marked and exported.
#include "District.h"

#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace vnx;

void BM_ExportWindowShowAllPlayers(benchmark::State& state)
{
    bench::SharedDistrict();
    // Declared before the window, so it outlives it: locals are destroyed in reverse order.
    ScopedScriptedDialogs box;
    ui::TfrmDatenexport w;
    w.openPage(exchange::PagePlayers);
    // The window and its page are set up once, so a pass times only the click. From the second
    // pass on, the click meets a window that has already handled one.
    for (auto _ : state)
        w.btnSpielerAnzeigenClick();
}
BENCHMARK(BM_ExportWindowShowAllPlayers)->Unit(benchmark::kMillisecond);

void BM_ExportWindowMarkAndExportAllClubs(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs box;
    ui::TfrmDatenexport w;
    w.openPage(exchange::PageClubs);
    for (auto _ : state) {
        w.btnAllesmarkierenClick();
        w.btnExportClick();
        state.PauseTiming();
        if (w.lastExportName().isEmpty())
            state.SkipWithError("nothing exported");
        // The export's file and payloads are cleared with the clock stopped, so the deletion isn't
        // measured and the exchange folder doesn't gain a file with each pass.
        QFile::remove(Global().ExchangeDir + w.lastExportName());
        exchange::deleteExchangePayloads();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportWindowMarkAndExportAllClubs)->Unit(benchmark::kMillisecond);

} // namespace
