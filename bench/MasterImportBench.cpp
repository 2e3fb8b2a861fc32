// Received master data on the district: a file of all 25,000 players with their clubs and
// districts, written by the export writer, read and shown on the import window's players page,
// and imported all marked into the district itself (every row found, keep mode) and into an
// emptied workspace (every row new). The district with match reports, so that the dates reach
// the divisions' player lists. Each import runs in its unit of work and is rolled back, so the
// shared district stays as built.
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "exchange/MasterImport.h"
#include "exchange/ui/TfrmDatImport.h"
#include "masterdata/Renumbering.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::exchange;

// Writes the players' file of every player with his club; returns its archive name.
QString writeAllPlayers(const QString& name)
{
    std::vector<ExportRow> rows;
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT s.\"Passnummer\", v.\"VNr\", v.\"VereinName\" FROM \"Spieler\" s "
                                                      "JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\""));
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(2).toString(), {q.value(1).toString()}});
    QFile::remove(Global().ExchangeDir + name + QStringLiteral(".SSL"));
    writeExchangeFile({ExchangeKind::SSL, name, QStringLiteral("alle Spieler")},
                      [&](MasterRecordWriter& w) { WriteMasterKind(ExchangeKind::SSL, w, rows); });
    deleteExchangePayloads();
    return name + QStringLiteral(".SSL");
}

void BM_ImportWindowShowAllPlayers(benchmark::State& state)
{
    bench::SharedDistrict();
    const QString file = writeAllPlayers(QStringLiteral("Anzeige1"));
    ScopedScriptedDialogs box;
    ui::TfrmDatImport w;
    w.chooseKind(QStringLiteral("btnSpieler"));
    for (auto _ : state)
        w.selectFile(file);
    state.counters["players"] = double(w.pageRecords(ImpPlayers).size());
    QFile::remove(Global().ExchangeDir + file);
}
BENCHMARK(BM_ImportWindowShowAllPlayers)->Unit(benchmark::kMillisecond);

void importAllPlayers(benchmark::State& state, bool emptied)
{
    bench::SharedReportDistrict();
    const QString file = writeAllPlayers(QStringLiteral("Import1"));
    const ExchangeContent content = readExchangeFile(Global().ExchangeDir + file);
    std::vector<const ExchangeRecord*> players, clubs;
    for (const ExchangeRecord& r : content.records) {
        if (r.tag == QLatin1String("S"))
            players.push_back(&r);
        else if (r.tag == QLatin1String("V"))
            clubs.push_back(&r);
    }
    ImportAccount account;
    for (auto _ : state) {
        state.PauseTiming();
        {
            MasterAndDivisionUnit unit;
            if (emptied)
                for (const char* t : {"Spieler", "Vereine", "Kreise", "SpielGem"})
                    db::exec(unit.db(), QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(t)));
            account = {};
            state.ResumeTiming();
            MasterImport imp({unit.db(), {}, MasterAndDivisionUnit::divisionSchema()}, content, ImportOptions{}, account);
            imp.importPage(ImpPlayers, players, clubs);
            imp.ImportAbsences();
            state.PauseTiming();
        } // rolled back
        state.ResumeTiming();
    }
    state.counters["players"] = double(players.size());
    state.counters["new"] = double(account.addedRows(QStringLiteral("Spieler")));
    QFile::remove(Global().ExchangeDir + file);
}

void BM_MasterImportAllPlayersFound(benchmark::State& state)
{
    importAllPlayers(state, false);
}
BENCHMARK(BM_MasterImportAllPlayersFound)->Unit(benchmark::kMillisecond);

void BM_MasterImportAllPlayersNew(benchmark::State& state)
{
    importAllPlayers(state, true);
}
BENCHMARK(BM_MasterImportAllPlayersNew)->Unit(benchmark::kMillisecond);

} // namespace
