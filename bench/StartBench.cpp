// The program's start on a full district: the work until the main window is shown and its first
// activation ran (the process start and the window manager are not part of it).
#include "District.h"

#include "core/Global.h"
#include "core/ui/TForm1.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace vnx;

namespace {

void BM_StartMainWindow(benchmark::State& state)
{
    bench::SharedDistrict();
    const QString dir = Global().ProgramDir;
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        // A program starts with its connections still to open.
        state.PauseTiming();
        db::closeAllConnections();
        Global() = GlobalContext{};
        Global().setProgramDir(dir);
        state.ResumeTiming();
        ui::TForm1 form(dir);
        form.resize(1024, 768);
        form.show();
        form.activation();
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_StartMainWindow)->Unit(benchmark::kMillisecond);
