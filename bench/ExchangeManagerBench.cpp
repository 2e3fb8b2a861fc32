// The file manager's listing of a full exchange folder: 300 files of every kind (archives of the
// 14 archive kinds, pairing-key texts, the district's registration lists), each title or header
// read; and the same folder with the registration lists of all 1,200 clubs beside them, as the
// district tool leaves it.
#include "District.h"

#include "backup/BackupFile.h"
#include "core/Global.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/ExchangeKinds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

// Fills folder with 300 files; with allLists every club's registration list joins them.
bool fillFolder(const QString& folder, bool allLists)
{
    QTemporaryDir work;
    const QString lists = work.filePath(QStringLiteral("listen"));
    bench::WriteRegistrationFiles(lists);
    QStringList listFiles = QDir(lists).entryList(QDir::Files, QDir::Name);

    const QString payload = work.filePath(QStringLiteral("daten.epx"));
    QFile p(payload);
    if (!p.open(QIODevice::WriteOnly))
        return false;
    for (int i = 0; i < 400; ++i)
        p.write("S\t12345\t100\tMeier\tPeter\t01.02.1990\t0\t0\t1\t\t\t\t\t\t\t\t\t0\t0\t0\t0\t1\tSV\t1\t0\t0\t0\t0\t0\t\r\n");
    p.close();
    backup::TBackupFile writer;
    writer.BackupTitle = QStringLiteral("Spieler des SV Musterstadt vom 01.12.2026");
    writer.SaveFileID = true;
    const QString sample = work.filePath(QStringLiteral("muster.arc"));
    if (!writer.Backup(QStringList{payload}, sample))
        return false;

    QStringList extensions;
    for (int k = 0; k < kKindCount; ++k)
        extensions << extension(ExchangeKind(k));
    extensions << QStringLiteral(".PSE");
    int files = 0;
    for (int n = 1; files < 252; ++n)
        for (const QString& ext : extensions)
            if (files < 252 && QFile::copy(sample, QDir(folder).filePath(QStringLiteral("Datei%1").arg(n) + ext)))
                ++files;
    for (int n = 1; n <= 24; ++n) {
        QFile k(QDir(folder).filePath(QStringLiteral("Schluessel%1.SCE").arg(n)));
        if (!k.open(QIODevice::WriteOnly))
            return false;
        k.write("Schl\xfc" "ssel 18er\t18\t34\t306\tT\t\r\n");
        for (int d = 1; d <= 34; ++d)
            for (int g = 1; g <= 9; ++g)
                k.write(QByteArray::number(d) + '\t' + QByteArray::number(g) + '\t' + QByteArray::number(g) + '\t'
                        + QByteArray::number(19 - g) + "\r\n");
    }
    const qsizetype take = allLists ? listFiles.size() : 24;
    for (qsizetype i = 0; i < std::min(take, listFiles.size()); ++i)
        QFile::copy(QDir(lists).filePath(listFiles[i]), QDir(folder).filePath(listFiles[i]));
    return true;
}

void BM_ExchangeFolderListing(benchmark::State& state)
{
    bench::SharedDistrict();
    QTemporaryDir folder;
    if (!fillFolder(folder.path(), state.range(0) != 0)) {
        state.SkipWithError("folder not written");
        return;
    }
    size_t rows = 0;
    for (auto _ : state)
        rows = ListExchangeFiles(folder.path()).size();
    state.counters["files"] = double(rows);
}
BENCHMARK(BM_ExchangeFolderListing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
