// The players page of the master-data window on a full district (25,000 players).
#include "District.h"

#include "masterdata/TStammDatMod.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vnx;

namespace {

struct OpenWindow {
    ScopedScriptedDialogs boxes;
    TStammDatMod mod;
    std::unique_ptr<ui::TStammStart> window = std::make_unique<ui::TStammStart>(mod);
    OpenWindow()
    {
        window->show();
        QApplication::processEvents();
    }
    ~OpenWindow()
    {
        window->hide();
        window.reset();
    }
};

// Showing the players page: the player list read, the club lists filled, the first player shown.
void BM_PlayersPageShow(benchmark::State& state)
{
    bench::SharedDistrict();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<OpenWindow>();
        state.ResumeTiming();
        w->window->showPage(mpPlayers - 1);
        QApplication::processEvents();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

// Opening the players overview (its query over every player).
void BM_PlayersOverviewOpen(benchmark::State& state)
{
    bench::SharedDistrict();
    OpenWindow w;
    w.window->showPage(mpPlayers - 1);
    auto* overview = w.window->findChild<QAbstractButton*>(QStringLiteral("btnUeber"));
    for (auto _ : state) {
        overview->click(); // open
        QApplication::processEvents();
        state.PauseTiming();
        overview->click(); // close
        state.ResumeTiming();
    }
}

// One keystroke in the overview's name search.
void BM_PlayersOverviewKeystroke(benchmark::State& state)
{
    bench::SharedDistrict();
    OpenWindow w;
    w.window->showPage(mpPlayers - 1);
    w.window->findChild<QAbstractButton*>(QStringLiteral("btnUeber"))->click();
    auto* search = w.window->findChild<QLineEdit*>(QStringLiteral("edSuchenSpieler"));
    const QStringList texts = {QStringLiteral("M"), QStringLiteral("Mü"), QStringLiteral("Mül"), QStringLiteral("S"), QStringLiteral("Sch")};
    int i = 0;
    for (auto _ : state) {
        const QString t = texts[i++ % texts.size()];
        search->setText(t);
        emit search->textEdited(t);
        QApplication::processEvents();
    }
}

// Storing one changed field of a player with the checks of the store.
void BM_PlayersStore(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs boxes;
    TStammDatMod mod;
    mod.MasterDataPage = mpPlayers;
    mod.TSpieler.moveTo(mod.TSpieler.recordCount() / 2);
    int n = 0;
    for (auto _ : state) {
        mod.TSpieler.setValue(QStringLiteral("Telefon1"), QStringLiteral("0711 %1").arg(++n));
        if (!mod.saveRecord(mpPlayers))
            state.SkipWithError("store refused");
    }
}

} // namespace

BENCHMARK(BM_PlayersPageShow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersOverviewOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersOverviewKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayersStore)->Unit(benchmark::kMillisecond);

namespace {
// The player list alone: 25,000 rows read and put in pass-number order.
void BM_PlayersListLoad(benchmark::State& state)
{
    bench::SharedDistrict();
    for (auto _ : state) {
        state.PauseTiming();
        auto mod = std::make_unique<TStammDatMod>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(mod->TSpieler.recordCount());
        state.PauseTiming();
        mod.reset();
        state.ResumeTiming();
    }
}
} // namespace
BENCHMARK(BM_PlayersListLoad)->Unit(benchmark::kMillisecond);
