// The cup results logic on the district's 999-team cup: loading the working grid with the round
// table and the carry, one carry/reset pass over the whole grid, and the save of every match with
// the byes of every round. Every round gets a result in every match first (home wins).
#include "District.h"

#include "core/Global.h"
#include "cup/CupResults.h"
#include "cup/ui/TPokal_Ergebnisse.h"
#include "platform/Dialogs.h"

#include <QApplication>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace vnx;

// Every round decided (home wins), round by round. The district's cup has only round 1 paired:
// a later match waits for two matches of the round before (a side without one gets a club, as a
// bye would), and each round's winners are carried before the next is decided.
cup::ResultGrid decidedGrid(int plan)
{
    cup::ResultGrid g = cup::LoadCupResults(plan);
    std::vector<int> previous;
    for (int round = 1; round <= Global().CurrentMatchdayCount; ++round) {
        const std::vector<int> rows = cup::CupResultRoundRows(g, round);
        for (size_t k = 0; round > 1 && k < rows.size(); ++k) {
            QStringList& r = g[size_t(rows[k])];
            const auto wait = [&](size_t i, int pokal, int name, int slot, int stamm) {
                if (i < previous.size()) {
                    r[pokal] = g[size_t(previous[i])][cup::RNr];
                    r[name] = QStringLiteral("Sieger Spiel ") + r[pokal];
                } else {
                    r[name] = QStringLiteral("Verein");
                    r[slot] = QString::number(int(k) + 1);
                    r[stamm] = QString::number(int(k) + 1);
                }
            };
            wait(2 * k, cup::RPokalHeim, cup::RHeim, cup::RVerein1, cup::RVerein1Stamm);
            wait(2 * k + 1, cup::RPokalAusw, cup::RAusw, cup::RVerein2, cup::RVerein2Stamm);
        }
        if (round > 1)
            cup::CarryCupRoundWinners(g, round - 1);
        for (int i : rows) {
            QStringList& r = g[size_t(i)];
            if (r[cup::RVerein1] != QLatin1String("0") && r[cup::RVerein2] != QLatin1String("0")) {
                cup::CupEntry e;
                e.home = QStringLiteral("2");
                e.away = QStringLiteral("1");
                cup::CheckCupEntry(e, r);
            }
        }
        previous = rows;
    }
    return g;
}

void BM_CupResultsOpening(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    for (auto _ : state) {
        cup::ResultGrid g = cup::LoadCupResults(plan);
        benchmark::DoNotOptimize(cup::LoadCupRounds(plan, Global().CurrentMatchdayCount, Global().CurrentClubCount));
        cup::CarryCupWinners(g);
    }
}
BENCHMARK(BM_CupResultsOpening)->Unit(benchmark::kMillisecond);

// The results window on the 999-team cup: built, shown once and closed (a row of controls per
// match of the largest round).
void BM_CupResultsWindowOpening(benchmark::State& state)
{
    bench::LoadSharedCup();
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        auto window = std::make_unique<ui::TPokal_Ergebnisse>();
        window->show();
        QApplication::processEvents();
        window->hide();
        window.reset();
    }
}
BENCHMARK(BM_CupResultsWindowOpening)->Unit(benchmark::kMillisecond);

void BM_CupCarryWholeGrid(benchmark::State& state)
{
    const cup::ResultGrid decided = decidedGrid(bench::LoadSharedCup());
    for (auto _ : state) {
        state.PauseTiming();
        cup::ResultGrid g = decided;
        state.ResumeTiming();
        cup::CarryCupWinners(g);
    }
    state.counters["Spiele"] = double(decided.size());
    state.counters["entschieden"] = double(std::count_if(decided.begin(), decided.end(), [](const QStringList& r) { return !r[cup::RSieger].isEmpty(); }));
}
BENCHMARK(BM_CupCarryWholeGrid)->Unit(benchmark::kMillisecond);

void BM_CupResultsSave(benchmark::State& state)
{
    const int plan = bench::LoadSharedCup();
    cup::ResultGrid g = decidedGrid(plan);
    cup::CarryCupWinners(g);
    cup::CupRoundTable rounds = cup::LoadCupRounds(plan, Global().CurrentMatchdayCount, Global().CurrentClubCount);
    for (auto _ : state)
        cup::StoreCupResults(plan, g, rounds, Global().CurrentMatchdayCount, Global().CurrentClubCount);
}
BENCHMARK(BM_CupResultsSave)->Unit(benchmark::kMillisecond);

} // namespace
