// The master-data module and window on a full district.
#include "District.h"

#include "core/Global.h"
#include "masterdata/TStammDatMod.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/Dialogs.h"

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
BENCHMARK(BM_MasterDataOpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterDataStoreClub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterDataStoreReferee)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MasterDataClubOrderSwitch)->Unit(benchmark::kMillisecond);
