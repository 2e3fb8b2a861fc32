// The referee appointment window on the district: opening on the newest season, a click on a
// match (same-day numbers over every plan and the candidates of every level), and taking a
// referee with two fixed assistants (three checks, the write, the next click).
#include "District.h"

#include "platform/Dialogs.h"
#include "platform/ui/TStringAlignGrid.h"
#include "referees/Appointments.h"
#include "referees/ui/TSRAnsetzung.h"

#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Every level, so that the list holds all referees that may officiate.
void openEveryLevel(ui::TSRAnsetzung& w)
{
    w.findChild<QComboBox*>("cmbStufeAuswahl")->setCurrentIndex(0);
    auto* to = w.findChild<QComboBox*>("cmbStufeAuswahlBis");
    to->setCurrentIndex(to->count() - 1);
}

void BM_AppointmentWindowOpen(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        ui::TSRAnsetzung w;
        w.show();
        benchmark::DoNotOptimize(w.matchRows().size());
    }
}

void BM_AppointmentMatchClick(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs boxes;
    ui::TSRAnsetzung w;
    w.show();
    openEveryLevel(w);
    const int rows = int(w.matchRows().size());
    int n = 0;
    for (auto _ : state) {
        w.markMatch(1 + n++ % rows);
        w.GClick();
    }
}

void BM_AppointmentTakeWithTeam(benchmark::State& state)
{
    bench::SharedDistrict();
    ScopedScriptedDialogs boxes;
    ui::TSRAnsetzung w;
    w.show();
    openEveryLevel(w);
    w.SchiriAuswahlLaden();
    const int rows = int(w.matchRows().size());
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.markMatch(1 + n++ % rows);
        w.GClick();
        // A referee with a team: every fourth number from 900001.
        int row = -1;
        for (int r = 1; r <= 400 && row < 0; ++r)
            if (auto* gs = w.findChild<TStringAlignGrid*>("GS"); gs && (gs->cell(0, r).toInt() - 900001) % 4 == 0 && !gs->cell(0, r).isEmpty())
                row = r;
        if (row > 0)
            w.markCandidate(row);
        for (int i = 0; i < 6; ++i)
            boxes.answer(Answer::Yes);
        state.ResumeTiming();
        w.btnSchiriUebernehmenClick();
    }
}

} // namespace

BENCHMARK(BM_AppointmentWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppointmentMatchClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppointmentTakeWithTeam)->Unit(benchmark::kMillisecond);
