// Exchange files on the district: all 25,000 players written as one players' file (records, the
// referenced clubs and districts, packing).
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

void BM_ExchangeAllPlayers(benchmark::State& state)
{
    bench::SharedDistrict();
    std::vector<ExportRow> rows;
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT s.\"Passnummer\", v.\"VNr\", v.\"VereinName\" FROM \"Spieler\" s "
                                                      "JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\" ORDER BY s.\"Name\", s.\"Vorname\""));
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(2).toString(), {q.value(1).toString()}});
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

} // namespace
