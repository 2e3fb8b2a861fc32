// The referee appointment window on the district: opening on the newest season, a click on a
// match (same-day numbers over every plan and the candidates of every level), and taking a
// referee with two fixed assistants (three checks, the write, the next click); the candidates of
// one match beside the same join in plain SQL into a grid (argument: the district's scale).
#include "District.h"

#include "core/Connections.h"
#include "platform/db/Database.h"

#include "platform/Dialogs.h"
#include "platform/ui/TStringAlignGrid.h"
#include "referees/Appointments.h"
#include "referees/ui/TSRAnsetzung.h"

#include <QComboBox>
#include <QSqlQuery>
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

// The candidate list of one match (every level), read and shown in the grid.
void BM_AppointmentCandidates(benchmark::State& state)
{
    bench::SharedDistrict(int(state.range(0)));
    ScopedScriptedDialogs boxes;
    ui::TSRAnsetzung w;
    w.show();
    openEveryLevel(w);
    const int rows = int(w.matchRows().size());
    w.markMatch(1);
    w.GClick();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.markMatch(1 + n++ % rows);
        state.ResumeTiming();
        w.SchiriAuswahlLaden();
    }
    state.counters["referees"] = double(w.findChild<TStringAlignGrid*>("GS")->rowCount() - 1);
}

// The anchor: the referees with their club, district and level joined on the keys, in name
// order, into a grid of the same columns.
void BM_AppointmentCandidatesAnchor(benchmark::State& state)
{
    bench::SharedDistrict(int(state.range(0)));
    const QSqlDatabase m = masterDb();
    int rows = 0;
    for (auto _ : state) {
        TStringAlignGrid grid;
        grid.setColumnCount(referees::CandidateColCount);
        QSqlQuery q = db::exec(m, QStringLiteral("SELECT D.\"SRNummer\", D.\"SRName\", D.\"SRVorname\", D3.\"Bezeichnung\", D1.\"VereinName\", "
                                                 "D2.\"Name\", D.\"SRStufe\", D.\"SRVerein\", D2.\"Nummer\", D.\"Samstag\", D.\"Sonntag\", "
                                                 "D.\"Montag\", D.\"Dienstag\", D.\"Mittwoch\", D.\"Donnerstag\", D.\"Freitag\", '', D.\"Senioren\", "
                                                 "D.\"Junioren\", D.\"Frauen\" FROM \"Schiri\" D JOIN \"Vereine\" D1 ON D1.\"VNr\" = D.\"SRVerein\" "
                                                 "JOIN \"Kreise\" D2 ON D2.\"Nummer\" = D1.\"VKreis\" JOIN \"Spielklassen\" D3 ON D3.\"Stufe\" = D.\"SRStufe\" "
                                                 "WHERE D.\"SRAktiv\" = 1 ORDER BY D.\"SRName\", D.\"SRVorname\""));
        rows = 0;
        while (q.next()) {
            ++rows;
            grid.setRowCount(rows + 1);
            for (int c = 0; c < referees::CandidateColCount; ++c)
                grid.setItem(rows, c, new QTableWidgetItem(q.value(c).toString()));
        }
    }
    state.counters["referees"] = rows;
}

} // namespace

BENCHMARK(BM_AppointmentCandidates)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2);
BENCHMARK(BM_AppointmentCandidatesAnchor)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2);
BENCHMARK(BM_AppointmentWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppointmentMatchClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppointmentTakeWithTeam)->Unit(benchmark::kMillisecond);
