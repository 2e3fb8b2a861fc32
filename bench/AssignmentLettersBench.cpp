// The assignment letter window on an 18-club division of the district (400 referees, 300 pitches,
// 200 addresses): opening it, and building the serial job of all the plan's letters (recorded).
#include "District.h"

#include "core/Global.h"
#include "core/Connections.h"
#include "core/PlanLoad.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "referees/ui/TfrmSRAuftrag.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void loadEighteenClubDivision()
{
    const bench::District& d = bench::SharedDistrict();
    for (int plan : d.divisions)
        if (db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM StVereine WHERE PlanID = ?"), {plan}).toInt() == 18) {
            LoadPlan(plan);
            break;
        }
    // The recorder reads no template; the letter's own check needs the file.
    const QString letter = report::reportFile(QStringLiteral("VNX_SchiriAuftrag.RPT"));
    if (!QFile::exists(letter)) {
        QDir().mkpath(QFileInfo(letter).absolutePath());
        QFile f(letter);
        f.open(QIODevice::WriteOnly);
    }
}

void BM_AssignmentLetterWindowOpen(benchmark::State& state)
{
    loadEighteenClubDivision();
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        ui::TfrmSRAuftrag w;
        w.show();
        benchmark::DoNotOptimize(w.letterFields().matchNo);
    }
}

void BM_AssignmentSerialJob(benchmark::State& state)
{
    loadEighteenClubDivision();
    ScopedScriptedDialogs boxes;
    ui::TfrmSRAuftrag w;
    w.show();
    auto* from = w.findChild<QComboBox*>("cmbSerieVon");
    auto* to = w.findChild<QComboBox*>("cmbSerieBis");
    auto* print = w.findChild<QPushButton*>("btnSDruck");
    size_t letters = 0;
    for (auto _ : state) {
        report::ScopedReportRecorder rec;
        from->setCurrentIndex(0);
        to->setCurrentIndex(to->count() - 1);
        print->click();
        letters = rec.requests.size();
    }
    state.counters["letters"] = double(letters);
}

} // namespace

BENCHMARK(BM_AssignmentLetterWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssignmentSerialJob)->Unit(benchmark::kMillisecond);
