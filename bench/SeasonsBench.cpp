// Work on the newest season of the district with one season kept and with ten (match reports in
// every season): the start with its first activation, "Staffel laden", the referee appointment
// window, "Stammdaten" and the player check. None of them may grow with the seasons kept; the
// anchor reads the newest season's matches with one plain query in the same folder.
#include "District.h"

#include "core/Global.h"
#include "core/MainWindowLogic.h"
#include "core/PlanLoad.h"
#include "core/Workspace.h"
#include "masterdata/TStammDatMod.h"
#include "masterdata/ui/TSpielertest.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "referees/ui/TSRAnsetzung.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vnx;

namespace {

const bench::District& district(const benchmark::State& state)
{
    const bench::District& d = bench::SharedSeasonsDistrict(int(state.range(0)));
    if (Global().CurrentPlanID != d.divisions.front())
        LoadPlan(d.divisions.front());
    return d;
}

void BM_SeasonsStartAndFirstActivation(benchmark::State& state)
{
    district(state);
    const QString programDir = Global().ProgramDir;
    for (auto _ : state) {
        db::closeAllConnections();
        Global() = GlobalContext{};
        Global().setProgramDir(programDir);
        InitWorkspace();
        deleteActivationLeftovers();
        copyHtmlArrows();
        benchmark::DoNotOptimize(planHasMatches(Global().CurrentPlanID));
    }
    Global().OwnName = QStringLiteral("Staffelleiter");
}

void BM_SeasonsLoadDivision(benchmark::State& state)
{
    const bench::District& d = district(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadPlan(d.divisions[d.divisions.size() / 2]));
    LoadPlan(d.divisions.front());
}

void BM_SeasonsAppointmentWindow(benchmark::State& state)
{
    district(state);
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        auto w = std::make_unique<ui::TSRAnsetzung>();
        w->show();
        QApplication::processEvents();
        w.reset();
    }
}

void BM_SeasonsMasterData(benchmark::State& state)
{
    district(state);
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        TStammDatMod mod;
        auto w = std::make_unique<ui::TStammStart>(mod);
        w->show();
        QApplication::processEvents();
        w.reset();
    }
}

void BM_SeasonsPlayerCheck(benchmark::State& state)
{
    district(state);
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        auto w = std::make_unique<ui::TSpielertest>();
        w->show();
        w->LoadAndCompare();
        QApplication::processEvents();
        w.reset();
    }
}

// The anchor: the newest season's matches read with one plain query.
void BM_SeasonsAnchorNewestMatches(benchmark::State& state)
{
    const bench::District& d = district(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(db::scalar(db::connection(Global().DivisionDataDir),
                                            QStringLiteral("SELECT COUNT(*), SUM(s.\"ToreV1\") FROM \"Spielplan\" s JOIN \"PlanID\" p "
                                                           "ON p.\"IDNr\" = s.\"PlanID\" WHERE p.\"Spielzeit\" = ?"),
                                            {d.season}));
}

} // namespace

BENCHMARK(BM_SeasonsStartAndFirstActivation)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->ArgName("seasons");
BENCHMARK(BM_SeasonsLoadDivision)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->ArgName("seasons");
BENCHMARK(BM_SeasonsAppointmentWindow)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->ArgName("seasons");
BENCHMARK(BM_SeasonsMasterData)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->ArgName("seasons");
BENCHMARK(BM_SeasonsPlayerCheck)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->ArgName("seasons");
BENCHMARK(BM_SeasonsAnchorNewestMatches)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10)->ArgName("seasons");
