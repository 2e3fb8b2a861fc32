// The master-data module and window on a full district.
#include "District.h"

#include "core/Global.h"
#include "core/ui/SkinData.h"
#include "masterdata/TStammDatMod.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vnx;

namespace {

// The work of the master-data command up to the first page shown, without the modal loop.
void BM_MasterDataOpenModule(benchmark::State& state)
{
    bench::SharedDistrict();
    for (auto _ : state) {
        TStammDatMod mod;
        benchmark::DoNotOptimize(mod.TVereine.recordCount());
    }
}

void BM_MasterDataOpenWindow(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs boxes;
    // The program paints every window with its skin; the shipped one of the build's bin/.
    ui::SkinData skin;
    if (state.range(0) && !skin.setSkinFile(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Skin/mxskin24.skn")))
        state.SkipWithError("skin missing");
    for (auto _ : state) {
        TStammDatMod mod;
        auto window = std::make_unique<ui::TStammStart>(mod);
        window->show();
        QApplication::processEvents();
        window->hide();
        window.reset();
    }
}

// Storing one changed field of the current record, with the checks of the store.
void storeOne(benchmark::State& state, int kind, const char* field)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs boxes;
    TStammDatMod mod;
    mod.MasterDataPage = kind;
    db::Dataset& ds = *mod.datasetOf(kind);
    ds.moveTo(ds.recordCount() / 2);
    int n = 0;
    for (auto _ : state) {
        ds.setValue(QLatin1String(field), QStringLiteral("0711 %1").arg(++n));
        if (!mod.saveRecord(kind))
            state.SkipWithError("store refused");
    }
}

void BM_MasterDataStoreClub(benchmark::State& state)
{
    storeOne(state, mpClubs, "VTelClub");
}

void BM_MasterDataStoreReferee(benchmark::State& state)
{
    storeOne(state, mpReferees, "SRTelefon1");
}

// The clubs in number order and back in name order.
void BM_MasterDataClubOrderSwitch(benchmark::State& state)
{
    bench::SharedDistrict();
    TStammDatMod mod;
    mod.setClubFilter(TStammDatMod::ClubFilter::All);
    for (auto _ : state) {
        mod.TVereine.setIndex(QStringLiteral("IdxVNr"));
        mod.TVereine.setIndex(QStringLiteral("IdxVereinName"));
    }
    state.counters["switches"] = benchmark::Counter(2.0 * double(state.iterations()));
}

} // namespace

BENCHMARK(BM_MasterDataOpenModule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterDataOpenWindow)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->ArgName("skin");
BENCHMARK(BM_MasterDataStoreClub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterDataStoreReferee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterDataClubOrderSwitch)->Unit(benchmark::kMillisecond);

namespace {

// The players page first shown: 25,000 players read and put in order.
void BM_MasterDataPlayersPage(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        state.PauseTiming();
        TStammDatMod mod;
        auto window = std::make_unique<ui::TStammStart>(mod);
        state.ResumeTiming();
        window->showPage(mpPlayers - 1);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// One click on "next record" on the clubs page.
void BM_MasterDataNextClub(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs boxes;
    TStammDatMod mod;
    ui::TStammStart window(mod);
    window.show();
    QApplication::processEvents();
    auto* next = window.findChild<QAbstractButton*>(QStringLiteral("btnWeiter"));
    auto* first = window.findChild<QAbstractButton*>(QStringLiteral("btnErster"));
    int n = 0;
    for (auto _ : state) {
        if (++n % 500 == 0)
            first->click();
        next->click();
    }
}

} // namespace

BENCHMARK(BM_MasterDataPlayersPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterDataNextClub)->Unit(benchmark::kMillisecond);
