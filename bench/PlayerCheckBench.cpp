// The player master-data check on a full district (25,000 players): query, comparison and the
// grid filled, as the window does it on opening and on every change of the criteria.
#include "District.h"

#include "masterdata/PlayerCheck.h"
#include "masterdata/ui/TSpielertest.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vnx;

namespace {

// Query and comparison without widgets.
void BM_PlayerCheckLoadAndMark(benchmark::State& state)
{
    bench::SharedDistrict();
    for (auto _ : state) {
        std::vector<CheckRow> rows = loadCheckRows({QStringLiteral("Name"), QStringLiteral("Vorname")});
        benchmark::DoNotOptimize(markEqualRows(rows, 120));
    }
}

// The window's LoadAndCompare: query, comparison and the grid filled.
void BM_PlayerCheckWindowLoadAndCompare(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs boxes;
    auto w = std::make_unique<ui::TSpielertest>();
    w->show();
    QApplication::processEvents();
    for (auto _ : state) {
        w->LoadAndCompare();
        QApplication::processEvents();
    }
    w->hide();
}

} // namespace

BENCHMARK(BM_PlayerCheckLoadAndMark)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerCheckWindowLoadAndCompare)->Unit(benchmark::kMillisecond);
