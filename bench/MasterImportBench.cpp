// Received master data on the district: a file of all 25,000 players with their clubs and
// districts, written by the export writer, read and shown on the import window's players page,
// and imported all marked into the district itself (every row found, keep mode) and into an
// emptied workspace (every row new). The district with match reports, so that the dates reach
// the divisions' player lists. Each import runs in its unit of work and is rolled back, so the
// shared district stays as built. A received players' file also read and imported into emptied
// tables beside its plain anchor, on the district and on the one twice as large.
#include "District.h"

#include "backup/BackupFile.h"
#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "exchange/MasterImport.h"
#include "exchange/ui/TfrmDatImport.h"
#include "masterdata/Renumbering.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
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

// The file's player and club records, as the import window hands them to the players' page.
struct PlayersAndClubs {
    std::vector<const ExchangeRecord*> players, clubs;
};
PlayersAndClubs playersAndClubs(const ExchangeContent& content)
{
    PlayersAndClubs out;
    for (const ExchangeRecord& r : content.records) {
        if (r.tag == QLatin1String("S"))
            out.players.push_back(&r);
        else if (r.tag == QLatin1String("V"))
            out.clubs.push_back(&r);
    }
    return out;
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
    const auto [players, clubs] = playersAndClubs(content);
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

// The plain floor of an import: the payload's text split into lines and cells, and the player,
// club and district rows inserted by one prepared statement per table in the unit's transaction.
void anchorImport(const QSqlDatabase& db, const QByteArray& payload)
{
    const QStringList lines = QString::fromLatin1(payload).split(QStringLiteral("\r\n"));
    struct Insert {
        const ImportTable* table;
        QSqlQuery q;
        std::vector<FieldKind> kinds;
        std::vector<int> fields;
    };
    std::map<QString, Insert> inserts;
    for (const auto& [tag, kind] : {std::pair{"S", RecordKind::Player}, {"V", RecordKind::Club}, {"K", RecordKind::District}}) {
        Insert in{&importTable(kind), QSqlQuery(db), {}, {}};
        QStringList columns;
        for (const ImportField& f : in.table->fields)
            if (f.field > 0) {
                columns << db::quoteIdent(QString::fromLatin1(f.column));
                in.kinds.push_back(f.kind);
                in.fields.push_back(f.field);
            }
        in.q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(db::quoteIdent(QString::fromLatin1(in.table->table)), columns.join(QLatin1Char(',')),
                              QStringLiteral("?,").repeated(columns.size()).chopped(1)));
        inserts.emplace(QString::fromLatin1(tag), std::move(in));
    }
    for (qsizetype l = 2; l < lines.size(); ++l) {
        const QStringList cells = lines[l].split(QLatin1Char('\t'));
        const auto it = inserts.find(cells.value(0));
        if (it == inserts.end())
            continue;
        Insert& in = it->second;
        for (size_t i = 0; i < in.fields.size(); ++i) {
            const QString& text = cells.value(in.fields[i]);
            switch (in.kinds[i]) {
            case FieldKind::Date:
                in.q.bindValue(int(i), text > QLatin1String("0") ? QVariant(db::dateToDb(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")))) : QVariant());
                break;
            case FieldKind::Flag:
                in.q.bindValue(int(i), text == QLatin1String("1") ? 1 : 0);
                break;
            default:
                in.q.bindValue(int(i), text);
                break;
            }
        }
        in.q.exec();
    }
}

// A received players' file into emptied tables: reading and checking its payload and the import,
// beside the plain anchor, on the district and on the one twice as large.
void BM_MasterImportPlayersFileBesideAnchor(benchmark::State& state)
{
    const int scale = int(state.range(0));
    scale == 2 ? bench::SharedDoubleDistrict() : bench::SharedDistrict();
    const QString file = writeAllPlayers(QStringLiteral("Import2"));
    // The payload as the reader gets it from the archive.
    QByteArray payload;
    {
        backup::TBackupFile archive;
        QTemporaryDir scratch;
        archive.OnCheckRestore = [&](backup::RestoreCheck& check) {
            QFile in(check.files.front().staged);
            in.open(QIODevice::ReadOnly);
            payload = in.readAll();
            return false;
        };
        archive.Restore(Global().ExchangeDir + file, scratch.path());
    }
    const auto emptied = [](const QSqlDatabase& db) {
        for (const char* t : {"Spieler", "Vereine", "Kreise", "SpielGem"})
            db::exec(db, QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(t)));
    };
    double importMs = 0, anchorMs = 0;
    ImportAccount account;
    for (auto _ : state) {
        {
            MasterAndDivisionUnit unit;
            emptied(unit.db());
            QElapsedTimer t;
            t.start();
            anchorImport(unit.db(), payload);
            anchorMs += double(t.nsecsElapsed()) / 1e6;
        } // rolled back
        {
            MasterAndDivisionUnit unit;
            emptied(unit.db());
            account = {};
            QElapsedTimer t;
            t.start();
            const ExchangeContent content = readExchangePayload(payload, file);
            const auto [players, clubs] = playersAndClubs(content);
            MasterImport imp({unit.db(), {}, MasterAndDivisionUnit::divisionSchema()}, content, ImportOptions{}, account);
            imp.importPage(ImpPlayers, players, clubs);
            imp.ImportAbsences();
            importMs += double(t.nsecsElapsed()) / 1e6;
        } // rolled back
    }
    const double runs = double(state.iterations());
    state.counters["new"] = double(account.addedRows(QStringLiteral("Spieler")));
    state.counters["import_ms"] = importMs / runs;
    state.counters["anchor_ms"] = anchorMs / runs;
    state.counters["ratio_to_anchor"] = importMs / anchorMs;
    QFile::remove(Global().ExchangeDir + file);
}
BENCHMARK(BM_MasterImportPlayersFileBesideAnchor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
