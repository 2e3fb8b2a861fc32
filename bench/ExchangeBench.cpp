// Exchange files on the district: all 25,000 players written as one players' file (records, the
// referenced clubs and districts, packing), and such a file read back as a received one
// (unpacking, the frame and every field checked; the window's page fill comes with the import
// window). The export also beside its plain anchor, and both on the district twice as large.
#include "District.h"

#include "backup/BackupFile.h"
#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

// Every player of the district with his club, as the export window hands them over.
std::vector<ExportRow> allPlayerRows(int scale = 1)
{
    scale == 2 ? bench::SharedDoubleDistrict() : bench::SharedDistrict();
    std::vector<ExportRow> rows;
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT s.\"Passnummer\", v.\"VNr\", v.\"VereinName\" FROM \"Spieler\" s "
                                                      "JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\" ORDER BY s.\"Name\", s.\"Vorname\""));
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(2).toString(), {q.value(1).toString()}});
    return rows;
}

// The players' file name.SSL written afresh; the size of its payload, or -1 when the export failed.
qint64 writePlayersFile(const QString& name, const std::vector<ExportRow>& rows)
{
    QFile::remove(Global().ExchangeDir + name + QStringLiteral(".SSL"));
    if (writeExchangeFile({ExchangeKind::SSL, name, QStringLiteral("alle Spieler")},
                          [&](MasterRecordWriter& w) { WriteMasterKind(ExchangeKind::SSL, w, rows); })
        != ExportResult::Written)
        return -1;
    const qint64 payload = QFile(Global().ExchangeDir + name + QStringLiteral(".EPX")).size();
    deleteExchangePayloads();
    return payload;
}

void BM_ExchangeAllPlayers(benchmark::State& state)
{
    const std::vector<ExportRow> rows = allPlayerRows();
    qint64 bytes = 0;
    for (auto _ : state) {
        const ExportResult r = writeExchangeFile({ExchangeKind::SSL, QStringLiteral("Spieler1"), QStringLiteral("alle Spieler")},
                                                 [&](MasterRecordWriter& w) { WriteMasterKind(ExchangeKind::SSL, w, rows); });
        if (r != ExportResult::Written)
            state.SkipWithError("export failed");
        state.PauseTiming();
        bytes = QFile(Global().ExchangeDir + QStringLiteral("Spieler1.EPX")).size();
        QFile::remove(Global().ExchangeDir + QStringLiteral("Spieler1.SSL"));
        deleteExchangePayloads();
        state.ResumeTiming();
    }
    state.counters["players"] = double(rows.size());
    state.counters["payload_bytes"] = double(bytes);
}
BENCHMARK(BM_ExchangeAllPlayers)->Unit(benchmark::kMillisecond);

void BM_ExchangeReadAllPlayers(benchmark::State& state)
{
    const std::vector<ExportRow> rows = allPlayerRows();
    const QString archive = Global().ExchangeDir + QStringLiteral("Lesen1.SSL");
    if (writePlayersFile(QStringLiteral("Lesen1"), rows) < 0) {
        state.SkipWithError("export failed");
        return;
    }
    size_t records = 0;
    for (auto _ : state) {
        try {
            records = readExchangeFile(archive).records.size();
        } catch (const ExchangeFileError& e) {
            state.SkipWithError(e.text().toStdString().c_str());
            break;
        }
    }
    QFile::remove(archive);
    state.counters["records"] = double(records);
}
BENCHMARK(BM_ExchangeReadAllPlayers)->Unit(benchmark::kMillisecond);

// The district (1) or the one twice as large (2).
const bench::District& districtOfScale(int scale)
{
    return scale == 2 ? bench::SharedDoubleDistrict() : bench::SharedDistrict();
}

// The plain floor of an export: the rows of the players' file (players, their clubs, the
// districts) read by SQL with the record's columns, written as TAB text and deflated in the
// archive's 16 KB chunks at level 1. Returns ms.
double exportAnchorMs(QByteArray* payloadOut = nullptr)
{
    QElapsedTimer t;
    t.start();
    QString text;
    const QSqlDatabase db = masterDb();
    db::Transaction snapshot(db);
    for (MasterRecord type : {MasterRecord::S, MasterRecord::V, MasterRecord::K}) {
        const RecordDef& def = masterRecordDef(type);
        QStringList columns;
        for (const RecordField& f : def.fields)
            if (f.column)
                columns << db::quoteIdent(QString::fromLatin1(f.column));
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), db::quoteIdent(QString::fromLatin1(def.table))));
        while (q.next()) {
            text += QLatin1String(def.tag);
            for (int i = 0; i < columns.size(); ++i) {
                text += QLatin1Char('\t');
                text += q.value(i).toString();
            }
            text += QLatin1String("\t\r\n");
        }
    }
    snapshot.commit();
    const QByteArray bytes = text.toLatin1();
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(backup::kChunkSize, Qt::Uninitialized);
    QFile f(Global().ExchangeDir + QStringLiteral("Anker.bin"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (qsizetype off = 0; off < bytes.size(); off += backup::kChunkSize) {
        deflateReset(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData() + off));
        z.avail_in = uInt(std::min<qsizetype>(backup::kChunkSize, bytes.size() - off));
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, Z_FINISH);
        f.write(out.constData(), out.size() - qsizetype(z.avail_out));
    }
    f.close();
    deflateEnd(&z);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QFile::remove(f.fileName());
    if (payloadOut)
        *payloadOut = bytes;
    return ms;
}

// The players' file written by the export beside its anchor, on the district and on the one
// twice as large.
void BM_ExchangeAllPlayersBesideAnchor(benchmark::State& state)
{
    const int scale = int(state.range(0));
    districtOfScale(scale);
    const std::vector<ExportRow> rows = allPlayerRows(scale);
    double exportMs = 0, anchorMs = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        anchorMs += exportAnchorMs();
        QElapsedTimer t;
        t.start();
        const ExportResult r = writeExchangeFile({ExchangeKind::SSL, QStringLiteral("Spieler1"), QStringLiteral("alle Spieler")},
                                                 [&](MasterRecordWriter& w) { WriteMasterKind(ExchangeKind::SSL, w, rows); });
        exportMs += double(t.nsecsElapsed()) / 1e6;
        if (r != ExportResult::Written)
            state.SkipWithError("export failed");
        bytes = QFile(Global().ExchangeDir + QStringLiteral("Spieler1.EPX")).size();
        QFile::remove(Global().ExchangeDir + QStringLiteral("Spieler1.SSL"));
        deleteExchangePayloads();
    }
    const double runs = double(state.iterations());
    state.counters["players"] = double(rows.size());
    state.counters["payload_bytes"] = double(bytes);
    state.counters["export_ms"] = exportMs / runs;
    state.counters["anchor_ms"] = anchorMs / runs;
    state.counters["ratio_to_anchor"] = exportMs / anchorMs;
}
BENCHMARK(BM_ExchangeAllPlayersBesideAnchor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// A received players' file read and checked whole (unpacking, frame, every field), in MB of
// payload per second, on the district and on the one twice as large.
void BM_ExchangeReadPlayersRate(benchmark::State& state)
{
    const int scale = int(state.range(0));
    districtOfScale(scale);
    const std::vector<ExportRow> rows = allPlayerRows(scale);
    const QString archive = Global().ExchangeDir + QStringLiteral("Lesen2.SSL");
    const qint64 payload = writePlayersFile(QStringLiteral("Lesen2"), rows);
    if (payload < 0) {
        state.SkipWithError("export failed");
        return;
    }
    double ms = 0;
    size_t records = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        try {
            records = readExchangeFile(archive).records.size();
        } catch (const ExchangeFileError& e) {
            state.SkipWithError(e.text().toStdString().c_str());
            break;
        }
        ms += double(t.nsecsElapsed()) / 1e6;
    }
    QFile::remove(archive);
    state.counters["records"] = double(records);
    state.counters["payload_bytes"] = double(payload);
    state.counters["read_ms"] = ms / double(state.iterations());
    state.counters["MB_per_s"] = double(payload) / (1024.0 * 1024.0) / (ms / double(state.iterations()) / 1000.0);
}
BENCHMARK(BM_ExchangeReadPlayersRate)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
