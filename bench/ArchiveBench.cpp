// Writing and restoring an archive of the district's two databases, each beside zlib alone on
// the same bytes (level 1, the same 16384-byte chunks, in memory), measured in the same run, on
// the district and on the one twice as large.
#include "District.h"

#include "backup/BackupFile.h"
#include "core/Global.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using vnx::backup::kChunkSize;

// CPU time of the process: the shared machine's disk waits stay out of the ratios.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The district (1) or the one twice as large (2).
QStringList databaseFiles(int scale)
{
    scale == 2 ? vnx::bench::SharedDoubleDistrict() : vnx::bench::SharedDistrict();
    return {vnx::db::databaseFile(vnx::Global().DivisionDataDir), vnx::db::databaseFile(vnx::Global().MasterDataDir)};
}

QByteArray allBytes(const QStringList& files)
{
    QByteArray all;
    for (const QString& f : files) {
        QFile in(f);
        in.open(QIODevice::ReadOnly);
        all += in.readAll();
    }
    return all;
}

// zlib alone: every chunk deflated (or inflated) on one reset stream; returns ms.
double zlibAloneMs(const QByteArray& data, std::vector<QByteArray>* blocks, bool inflating)
{
    z_stream z{};
    inflating ? inflateInit(&z) : deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(kChunkSize, Qt::Uninitialized);
    QElapsedTimer t;
    t.start();
    const qsizetype n = inflating ? qsizetype(blocks->size()) : (data.size() + kChunkSize - 1) / kChunkSize;
    for (qsizetype i = 0; i < n; ++i) {
        const QByteArray& src = inflating ? (*blocks)[size_t(i)] : data;
        const qsizetype off = inflating ? 0 : i * kChunkSize;
        const qsizetype len = inflating ? src.size() : std::min<qsizetype>(kChunkSize, data.size() - off);
        inflating ? inflateReset(&z) : deflateReset(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(src.constData() + off));
        z.avail_in = uInt(len);
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(kChunkSize);
        const int r = inflating ? inflate(&z, Z_FINISH) : deflate(&z, Z_FINISH);
        if (!inflating && blocks)
            blocks->push_back(r == Z_STREAM_END ? out.left(kChunkSize - qsizetype(z.avail_out)) : QByteArray());
    }
    const double ms = double(t.nsecsElapsed()) / 1e6;
    inflating ? inflateEnd(&z) : deflateEnd(&z);
    return ms;
}

// A plain restore that leaves the files on disk: the chunks inflated into a 512 KB buffer that is
// written out when full, each file synced at its end, as the restore must before it swaps the
// files in; returns ms.
double durableAnchorMs(const std::vector<QByteArray>& blocks, const QStringList& sources, const QString& folder)
{
    constexpr qint64 kWrite = 512 * 1024;
    QElapsedTimer t;
    t.start();
    std::vector<qint64> sizes;
    for (const QString& f : sources)
        sizes.push_back(QFileInfo(f).size());
    size_t file = 0;
    qint64 leftInFile = 0;
    int fd = -1;
    // The inflated stream is the files one after the other.
    const auto put = [&](const char* data, qint64 n) {
        while (n > 0) {
            if (leftInFile == 0) {
                if (fd >= 0) {
                    ::fsync(fd);
                    ::close(fd);
                }
                fd = ::open(QFile::encodeName(QDir(folder).filePath(QStringLiteral("anker%1").arg(file))).constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                leftInFile = sizes[file++];
            }
            const qint64 part = std::min(n, leftInFile);
            if (::write(fd, data, size_t(part)) != part)
                return;
            data += part;
            n -= part;
            leftInFile -= part;
        }
    };
    QByteArray buf(kWrite, Qt::Uninitialized);
    qint64 filled = 0;
    z_stream z{};
    inflateInit(&z);
    for (const QByteArray& b : blocks) {
        if (filled + kChunkSize > kWrite) {
            put(buf.constData(), filled);
            filled = 0;
        }
        inflateReset(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.constData()));
        z.avail_in = uInt(b.size());
        z.next_out = reinterpret_cast<Bytef*>(buf.data() + filled);
        z.avail_out = uInt(kChunkSize);
        inflate(&z, Z_FINISH);
        filled += kChunkSize - qint64(z.avail_out);
    }
    put(buf.constData(), filled);
    inflateEnd(&z);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_ArchiveWriteDistrict(benchmark::State& state)
{
    const QStringList files = databaseFiles(int(state.range(0)));
    const QByteArray data = allBytes(files);
    QTemporaryDir dir;
    const QString archive = dir.filePath("Komplett.VNX");
    double zlibMs = 0, archiveMs = 0, zlibCpu = 0, archiveCpu = 0;
    qint64 written = 0;
    for (auto _ : state) {
        const double c0 = cpuMs();
        zlibMs += zlibAloneMs(data, nullptr, false);
        const double c1 = cpuMs();
        zlibCpu += c1 - c0;
        QElapsedTimer t;
        t.start();
        vnx::backup::TBackupFile bf;
        bf.SaveFileID = true;
        if (!bf.Backup(files, archive))
            state.SkipWithError("backup failed");
        archiveMs += double(t.nsecsElapsed()) / 1e6;
        archiveCpu += cpuMs() - c1;
        written = QFileInfo(archive).size();
    }
    state.counters["cpu_ratio_to_zlib"] = zlibCpu / archiveCpu;
    state.counters["archive_cpu_ms"] = archiveCpu / double(state.iterations());
    const double runs = double(state.iterations());
    state.counters["bytes_in"] = double(data.size());
    state.counters["bytes_archive"] = double(written);
    state.counters["archive_ms"] = archiveMs / runs;
    state.counters["zlib_ms"] = zlibMs / runs;
    state.counters["ratio_to_zlib"] = zlibMs / archiveMs;
}
BENCHMARK(BM_ArchiveWriteDistrict)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ArchiveRestoreDistrict(benchmark::State& state)
{
    const QStringList files = databaseFiles(int(state.range(0)));
    const QByteArray data = allBytes(files);
    std::vector<QByteArray> blocks;
    zlibAloneMs(data, &blocks, false);
    std::erase_if(blocks, [](const QByteArray& b) { return b.isEmpty(); });
    QTemporaryDir dir;
    const QString archive = dir.filePath("Komplett.VNX");
    {
        vnx::backup::TBackupFile bf;
        bf.SaveFileID = true;
        bf.Backup(files, archive);
    }
    const QString target = dir.filePath("ziel");
    const QString anchorFolder = dir.filePath("anker");
    QDir().mkpath(anchorFolder);
    double zlibMs = 0, archiveMs = 0, readMs = 0, zlibCpu = 0, readCpu = 0, durableMs = 0;
    for (auto _ : state) {
        durableMs += durableAnchorMs(blocks, files, anchorFolder);
        const double c0 = cpuMs();
        zlibMs += zlibAloneMs({}, &blocks, true);
        const double c1 = cpuMs();
        zlibCpu += c1 - c0;
        QElapsedTimer t;
        t.start();
        vnx::backup::TBackupFile bf;
        // Reading and checking the archive ends where the caller's check is called; the rest is the swap.
        bf.OnCheckRestore = [&](vnx::backup::RestoreCheck&) {
            readMs += double(t.nsecsElapsed()) / 1e6;
            readCpu += cpuMs() - c1;
            return true;
        };
        if (!bf.Restore(archive, target))
            state.SkipWithError("restore failed");
        archiveMs += double(t.nsecsElapsed()) / 1e6;
    }
    const double runs = double(state.iterations());
    state.counters["bytes_out"] = double(data.size());
    state.counters["restore_ms"] = archiveMs / runs;
    state.counters["read_ms"] = readMs / runs;
    state.counters["swap_ms"] = (archiveMs - readMs) / runs;
    state.counters["zlib_ms"] = zlibMs / runs;
    state.counters["read_ratio_to_zlib"] = zlibMs / readMs;
    state.counters["restore_ratio_to_zlib"] = zlibMs / archiveMs;
    state.counters["read_cpu_ratio_to_zlib"] = zlibCpu / readCpu;
    // Beside the anchor that also writes and syncs the files: the same work as a durable restore.
    state.counters["durable_anchor_ms"] = durableMs / runs;
    state.counters["restore_to_durable_anchor"] = archiveMs / durableMs;
}
BENCHMARK(BM_ArchiveRestoreDistrict)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
