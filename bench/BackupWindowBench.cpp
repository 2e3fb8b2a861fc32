// The backup window on the district with ten seasons kept (match reports in every season): its
// opening beside an empty window, the complete backup beside `tar czf` of the same files, the
// restore of that archive beside `tar xzf`, and the pack of the division database; each with the
// longest time the bar stood still (from the start to the first progress call, between two calls,
// from the last call to the end).
#include "District.h"

#include "backup/DataBackup.h"
#include "backup/DataPacking.h"
#include "backup/ui/TSicherStart.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vnx;

namespace {

constexpr int kSeasons = 10;

void district()
{
    const bench::District& d = bench::SharedSeasonsDistrict(kSeasons);
    if (Global().CurrentPlanID != d.divisions.front())
        LoadPlan(d.divisions.front());
}

// The longest stand-still of a bar: calls noted against one clock.
struct Gaps {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    int calls = 0;
    void start()
    {
        clock.start();
        last = 0;
        longest = 0;
        calls = 0;
    }
    void tick()
    {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++calls;
    }
    double longestMs() const { return double(longest) / 1e6; }
};

double runMs(const QString& program, const QStringList& args)
{
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    if (p.exitCode() != 0)
        qWarning() << program << args << p.readAllStandardError();
    return double(t.nsecsElapsed()) / 1e6;
}

// The files of a complete backup, relative to the root, for tar.
QStringList completeFiles()
{
    QStringList out;
    for (const backup::ListedFile& f : backup::filesOfKind(ui::TSicherStart::programFolders(), backup::BackupKind::Komplett))
        out << f.path.mid(1);
    return out;
}

void BM_BackupWindowOpening(benchmark::State& state)
{
    district();
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        auto w = std::make_unique<ui::TSicherStart>(ui::TSicherStart::programFolders(), false);
        w->show();
        QApplication::processEvents();
        w.reset();
    }
}
BENCHMARK(BM_BackupWindowOpening)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_BackupWindowOpeningAnchorEmptyWindow(benchmark::State& state)
{
    district();
    for (auto _ : state) {
        auto w = std::make_unique<QDialog>();
        w->resize(800, 600);
        w->show();
        QApplication::processEvents();
        w.reset();
    }
}
BENCHMARK(BM_BackupWindowOpeningAnchorEmptyWindow)->Unit(benchmark::kMillisecond)->MinTime(2);

// The complete backup and its restore, each beside tar in the same run.
void BM_CompleteBackupAndRestore(benchmark::State& state)
{
    district();
    const backup::BackupFolders folders = ui::TSicherStart::programFolders();
    QTemporaryDir out;
    const QString archive = out.filePath(QStringLiteral("Komplett_01012027.VNX"));
    const QString tgz = out.filePath(QStringLiteral("komplett.tgz"));
    double backupMs = 0, restoreMs = 0, tarCzfMs = 0, tarXzfMs = 0;
    Gaps backupGaps, restoreGaps;
    qint64 bytes = 0;
    for (auto _ : state) {
        backup::TBackupFile bf;
        Gaps* gaps = &backupGaps;
        bf.OnProgress = [&](const QString&, int, bool&) { gaps->tick(); };
        bf.AfterBlock = [] { QCoreApplication::processEvents(); };
        QElapsedTimer t;
        backupGaps.start();
        t.start();
        if (!backup::BackupData(bf, folders, backup::BackupKind::Komplett, archive))
            state.SkipWithError("backup failed");
        backupGaps.tick();
        backupMs = double(t.nsecsElapsed()) / 1e6;
        bytes = bf.TotalBytes;

        tarCzfMs = runMs(QStringLiteral("tar"), QStringList{QStringLiteral("czf"), tgz, QStringLiteral("-C"), QStringLiteral("/")} + completeFiles());

        gaps = &restoreGaps;
        restoreGaps.start();
        t.start();
        QString refusal;
        if (!backup::RestoreData(bf, folders, archive, &refusal))
            state.SkipWithError(qPrintable(QStringLiteral("restore failed: ") + refusal));
        restoreGaps.tick();
        restoreMs = double(t.nsecsElapsed()) / 1e6;

        QTemporaryDir unpacked;
        tarXzfMs = runMs(QStringLiteral("tar"), QStringList{QStringLiteral("xzf"), tgz, QStringLiteral("-C"), unpacked.path()});
        QFile::remove(tgz);
    }
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["sichern_ms"] = backupMs;
    state.counters["tar_czf_ms"] = tarCzfMs;
    state.counters["sichern_x_tar"] = backupMs / tarCzfMs;
    state.counters["sichern_luecke_ms"] = backupGaps.longestMs();
    state.counters["sichern_aufrufe"] = backupGaps.calls;
    state.counters["zurueck_ms"] = restoreMs;
    state.counters["tar_xzf_ms"] = tarXzfMs;
    state.counters["zurueck_x_tar"] = restoreMs / tarXzfMs;
    state.counters["zurueck_luecke_ms"] = restoreGaps.longestMs();
    state.counters["zurueck_aufrufe"] = restoreGaps.calls;
}
BENCHMARK(BM_CompleteBackupAndRestore)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The pack page's work on the division database: sizes before, VACUUM, sizes after.
void BM_PackDivision(benchmark::State& state)
{
    district();
    const QString folder = Global().DivisionDataDir;
    Gaps gaps;
    backup::WorkTick tick = [&](double) {
        gaps.tick();
        QCoreApplication::processEvents();
    };
    double ms = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        gaps.start();
        t.start();
        std::vector<backup::PackRow> rows = backup::ListTables(folder);
        backup::MeasureRows(folder, rows, tick);
        QString error;
        if (!backup::PackDatabase(folder, &error, tick))
            state.SkipWithError(qPrintable(error));
        backup::MeasureRows(folder, rows, tick);
        gaps.tick();
        ms = double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["MB"] = double(QFileInfo(db::databaseFile(folder)).size()) / 1e6;
    state.counters["ms"] = ms;
    state.counters["luecke_ms"] = gaps.longestMs();
}
BENCHMARK(BM_PackDivision)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
