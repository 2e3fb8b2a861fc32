// Exchange files on the district: all 25,000 players written as one players' file (records, the
// referenced clubs and districts, packing), and such a file read back as a received one
// (unpacking, the frame and every field checked; the window's page fill comes with the import
// window).
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

// Every player of the district with his club, as the export window hands them over.
std::vector<ExportRow> allPlayerRows()
{
    bench::SharedDistrict();
    std::vector<ExportRow> rows;
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT s.\"Passnummer\", v.\"VNr\", v.\"VereinName\" FROM \"Spieler\" s "
                                                      "JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\" ORDER BY s.\"Name\", s.\"Vorname\""));
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(2).toString(), {q.value(1).toString()}});
    return rows;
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
    QFile::remove(archive);
    if (writeExchangeFile({ExchangeKind::SSL, QStringLiteral("Lesen1"), QStringLiteral("alle Spieler")},
                          [&](MasterRecordWriter& w) { WriteMasterKind(ExchangeKind::SSL, w, rows); })
        != ExportResult::Written) {
        state.SkipWithError("export failed");
        return;
    }
    deleteExchangePayloads();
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


} // namespace
