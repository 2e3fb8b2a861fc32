// Registration list files on a full district: every club's list in the exchange folder (1,200
// files), listed, the largest read, checked and shown by the import window, and all written and
// read back.
#include "District.h"

#include "core/Global.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "registration/Comparison.h"
#include "registration/RegistrationFile.h"
#include "registration/RegistrationImport.h"
#include "registration/RegistrationPrints.h"
#include "registration/ReturnFile.h"
#include "registration/ui/TMeldeImport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vnx;

namespace {

// The files are written once per process: the function-local static is filled by the first call,
// and later callers get the same record of file count, largest file and its player count. The
// benchmarks call this ahead of their timed loops, so the writing is not measured.
const bench::RegistrationFolder& SharedRegistrationFolder()
{
    // Called for its effect alone, the returned reference being dropped; it has to come before
    // Global().ExchangeDir is read in the next statement.
    bench::SharedDistrict();
    static const bench::RegistrationFolder folder = bench::WriteRegistrationFiles(Global().ExchangeDir);
    return folder;
}

void BM_RegistrationListFolder(benchmark::State& state)
{
    const bench::RegistrationFolder& f = SharedRegistrationFolder();
    for (auto _ : state) {
        const QStringList files = registration::listRegistrationFiles(Global().ExchangeDir);
        // The record made when writing is the yardstick: a listing of any other length marks the
        // run as failed instead of passing as a fast one.
        if (files.size() != f.files)
            state.SkipWithError("files missing");
    }
    state.counters["files"] = f.files;
}

void BM_RegistrationReadLargest(benchmark::State& state)
{
    const bench::RegistrationFolder& f = SharedRegistrationFolder();
    // Folder and name are joined without a separator, so the folder string must itself end in a
    // slash, as "SML/" does further down.
    const QString path = Global().ExchangeDir + f.largest;
    for (auto _ : state)
        benchmark::DoNotOptimize(registration::readRegistrationFile(path).playerRowCount());
    state.counters["players"] = f.largestPlayers;
}

// The import window reads, checks and shows the largest club's file.
void BM_RegistrationImportShowLargest(benchmark::State& state)
{
    const bench::RegistrationFolder& f = SharedRegistrationFolder();
    // Declared ahead of the window and therefore destroyed after it, so the scripted dialogs are
    // still in place while the window is torn down.
    ScopedScriptedDialogs boxes;
    auto w = std::make_unique<ui::TMeldeImport>();
    w->show();
    // Handles the events of the first showing here, so that they do not count towards the first
    // iteration.
    QApplication::processEvents();
    auto* files = w->findChild<QComboBox*>(QStringLiteral("cmbDatei"));
    const int index = files->findText(f.largest);
    for (auto _ : state) {
        files->setCurrentIndex(index);
        // From the second iteration on the index is already the chosen one, and QComboBox signals
        // no change for that. The direct call makes every iteration do the work.
        w->cmbDateiClick();
        // Inside the loop on purpose: repaints that are still queued belong to the time for
        // showing the file.
        QApplication::processEvents();
    }
    w->hide();
    state.counters["players"] = f.largestPlayers;
}

void BM_RegistrationWriteAndReadAll(benchmark::State& state)
{
    SharedRegistrationFolder();
    // A folder of its own under the temp files, so the shared files in the exchange folder, which
    // other benchmarks count and read, stay untouched.
    const QString folder = Global().TempFilesDir + QStringLiteral("SML/");
    for (auto _ : state) {
        const bench::RegistrationFolder written = bench::WriteRegistrationFiles(folder);
        int players = 0;
        for (const QString& name : registration::listRegistrationFiles(folder))
            players += registration::readRegistrationFile(folder + name).playerRowCount();
        if (written.files == 0 || players == 0)
            state.SkipWithError("nothing written");
    }
    QDir(folder).removeRecursively();
}

// A list of 300 players: 150 master players, 150 the master data do not know (new pass numbers
// per call).
std::vector<QStringList> ListOf300(const QString& tag)
{
    std::vector<QStringList> rows;
    // Each master player found yields two rows, so 150 give the 300; a smaller table gives a
    // shorter list.
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT Passnummer, Name, Vorname FROM Spieler ORDER BY LfdNr LIMIT 150"));
    int i = 0;
    while (q.next()) {
        registration::RegistrationPlayer p;
        p.pass = q.value(0).toString();
        p.name = q.value(1).toString();
        p.firstName = q.value(2).toString();
        // The birth date is made up, not read: the first player gets 1 January 1990, the 150th 30
        // May 1990. The increment here also numbers the pass below from 1.
        p.birth = QDate(1990, 1, 1).addDays(i++);
        rows.push_back(registration::GridRowOf(registration::playerFields(p, 0, registration::kFullColumns)));
        // Only the pass changes, name and birth date stay. With the tag "B0-" the first player's
        // second row carries B0-1, the next player's B0-2. Calls with the same tag repeat the same
        // numbers, so the caller has to vary it.
        p.pass = tag + QString::number(i);
        rows.push_back(registration::GridRowOf(registration::playerFields(p, 0, registration::kFullColumns)));
    }
    return rows;
}

void BM_RegistrationTakeAllIntoMasterAndDivision(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    int run = 0;
    for (auto _ : state) {
        // Building the list runs a query and formats 300 rows, which would otherwise be counted as
        // part of the taking over.
        state.PauseTiming();
        // The counter moves the tag on from B0- to B1- and so forth, so an iteration does not meet
        // the made-up passes that the one before it handed over.
        const std::vector<QStringList> rows = ListOf300(QStringLiteral("B%1-").arg(run++));
        state.ResumeTiming();
        const registration::TakeAllResult r =
            registration::TakeAllIntoMasterAndDivision(rows, QStringLiteral("1"), d.divisions.front(), d.season, 1);
        benchmark::DoNotOptimize(r.master);
    }
}

void BM_RegistrationComparisonPrintTable(benchmark::State& state)
{
    bench::SharedDistrict();
    const std::vector<QStringList> rows = ListOf300(QStringLiteral("C"));
    for (auto _ : state) {
        // Constructed anew in each iteration, so none starts from a header that an earlier one has
        // used.
        registration::PrintHeader h;
        benchmark::DoNotOptimize(registration::ComparisonPrint(rows, h, 2).title);
    }
}

void BM_RegistrationReturnFile(benchmark::State& state)
{
    bench::SharedDistrict();
    QStringList passes;
    // Column 3 of a grid row is taken as the pass number. QStringList::value gives an empty string
    // where a row is shorter, instead of failing.
    for (const QStringList& r : ListOf300(QStringLiteral("R")))
        passes << r.value(3);
    registration::ReturnHeader h;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            registration::writeRegistrationFile(registration::ReturnFileData(h, passes, QStringLiteral("1"), true)).size());
}

} // namespace

// Google Benchmark runs these in the order registered, not defined. The first three do without the
// shared folder; in a full run its files are written when BM_RegistrationListFolder first asks for
// them.
BENCHMARK(BM_RegistrationTakeAllIntoMasterAndDivision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistrationComparisonPrintTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistrationReturnFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistrationListFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistrationReadLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistrationImportShowLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistrationWriteAndReadAll)->Unit(benchmark::kMillisecond);
