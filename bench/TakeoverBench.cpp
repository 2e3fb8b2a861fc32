// The takeover from an older installation on the district: the district's master data written
// once as an older installation's Paradox tables (standard layout), then the choice of that
// source (every table read and checked, the counts), the club listing, and the takeover of all
// districts and clubs into an empty master-data folder.
#include "District.h"

#include "common/ParadoxWriter.h"
#include "core/Global.h"
#include "exchange/takeover/OldInstallation.h"
#include "exchange/takeover/TakeoverClubs.h"
#include "exchange/takeover/TakeoverPeople.h"
#include "exchange/ui/TfrmDatenimport.h"
#include "platform/Dialogs.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QHash>
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;
using namespace vnx::takeover;

// Looks the folder up on each call, so it follows the current Global(). The transactions and
// deletes below go through it to the same database.
QSqlDatabase master()
{
    return db::connection(Global().MasterDataDir);
}

// Returns each row as a map from column name to value, so that callers can replace or add columns
// by name before writing the old tables. A query without rows gives an empty list.
QList<QVariantMap> rowsOf(const QString& sql)
{
    QList<QVariantMap> rows;
    QSqlQuery q = db::exec(master(), sql);
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
        rows << m;
    }
    return rows;
}

// The district as an older installation: running numbers are the row positions + 1.
const vnx::test::OldInstallation& OldDistrict()
{
    // Declared before the installation, so it is destroyed after it and the folder outlives its
    // user.
    static QTemporaryDir dir;
    static std::unique_ptr<vnx::test::OldInstallation> old;
    if (old)
        return *old;
    // Has to come before the first rowsOf, which reads the master data of this district.
    bench::SharedDistrict();
    // In the default folder of a Wine prefix of its own, so the window finds it too.
    qputenv("WINEPREFIX", QFile::encodeName(dir.path() + QStringLiteral("/wine")));
    // The path has to stay below the WINEPREFIX set above, in its drive_c folder.
    old = std::make_unique<vnx::test::OldInstallation>(dir.path() + QStringLiteral("/wine/drive_c/VORNIX3"), false);
    // The tables are written in the order of their references: districts yield the numbers the
    // clubs need, and clubs yield those for players, referees, pitches and addresses.
    QList<QVariantMap> districts = rowsOf(QStringLiteral("SELECT * FROM Kreise ORDER BY KrLfdNr"));
    QHash<QString, int> districtLfd;
    for (int i = 0; i < districts.size(); ++i) {
        districts[i].insert(QStringLiteral("KrLfdNr"), i + 1);
        // Maps the district's "Nummer" to its new running number. The third district gets 3, and a
        // club whose VKreis holds that district's "Nummer" is written with VKreis 3.
        districtLfd.insert(districts[i].value(QStringLiteral("Nummer")).toString(), i + 1);
    }
    old->write(QStringLiteral("Kreise.DB"), districts);
    QList<QVariantMap> clubs = rowsOf(QStringLiteral("SELECT * FROM Vereine ORDER BY VLfdNr"));
    QHash<QString, int> clubLfd;
    for (int i = 0; i < clubs.size(); ++i) {
        QVariantMap& c = clubs[i];
        c.insert(QStringLiteral("VLfdNr"), i + 1);
        clubLfd.insert(c.value(QStringLiteral("VNr")).toString(), i + 1);
        // Replaces the district number by the running number. A number missing from the hash gives
        // 0, the default of an int, and the same holds for the club lookups further down.
        c.insert(QStringLiteral("VKreis"), districtLfd.value(c.value(QStringLiteral("VKreis")).toString()));
        // Map keys are case-sensitive, so this adds a second entry beside VTelClubHeim instead of
        // overwriting it.
        c.insert(QStringLiteral("VTelClubheim"), c.value(QStringLiteral("VTelClubHeim")));
        c.insert(QStringLiteral("VInternet"), c.value(QStringLiteral("Homepage")));
    }
    old->write(QStringLiteral("Vereine.DB"), clubs);
    QList<QVariantMap> players = rowsOf(QStringLiteral("SELECT Passnummer, Name, Vorname, Verein, GebDat, Aktiv FROM Spieler ORDER BY rowid"));
    for (QVariantMap& p : players) {
        p.insert(QStringLiteral("Verein"), clubLfd.value(p.value(QStringLiteral("Verein")).toString()));
        // The birth date is stored as ISO text and handed on as a QDate. Text that can't be parsed
        // becomes an invalid date.
        p.insert(QStringLiteral("GebDat"), QDate::fromString(p.value(QStringLiteral("GebDat")).toString(), Qt::ISODate));
    }
    old->write(QStringLiteral("Spieler.DB"), players);
    QList<QVariantMap> referees = rowsOf(QStringLiteral("SELECT * FROM Schiri"));
    // A referee row names up to six clubs, and each field is translated separately. A field whose
    // value matches no club becomes 0.
    for (QVariantMap& r : referees)
        for (const char* f : {"SRVerein", "SRVerein1", "SRVerein2", "SRVerein3", "SRVerein4", "SRVerein5"})
            r.insert(QString::fromLatin1(f), clubLfd.value(r.value(QString::fromLatin1(f)).toString()));
    old->write(QStringLiteral("Schiri.DB"), referees);
    QList<QVariantMap> pitches = rowsOf(QStringLiteral("SELECT * FROM Platz"));
    for (QVariantMap& p : pitches)
        p.insert(QStringLiteral("PlVerein"), clubLfd.value(p.value(QStringLiteral("PlVerein")).toString()));
    old->write(QStringLiteral("Platz.DB"), pitches);
    QList<QVariantMap> addresses = rowsOf(QStringLiteral("SELECT * FROM Adressen"));
    for (QVariantMap& a : addresses)
        a.insert(QStringLiteral("AdrVerein"), clubLfd.value(a.value(QStringLiteral("AdrVerein")).toString()));
    old->write(QStringLiteral("Adressen.DB"), addresses);
    return *old;
}

void BM_TakeoverChooseSourceAndListClubs(benchmark::State& state)
{
    const auto& old = OldDistrict();
    int listed = 0;
    for (auto _ : state) {
        // A new source in each iteration, so opening and reading the tables is timed every time
        // and nothing is kept from the previous round.
        TakeoverSource src;
        src.open(old.programFolder());
        const SourceCounts c = src.counts();
        listed = int(listClubs(src, true).rows.size());
        if (c.players.all == 0 || listed == 0)
            state.SkipWithError("nothing read");
    }
    state.counters["clubs"] = listed;
}
BENCHMARK(BM_TakeoverChooseSourceAndListClubs)->Unit(benchmark::kMillisecond);

void BM_TakeoverAllDistrictsAndClubs(benchmark::State& state)
{
    const auto& old = OldDistrict();
    // The source is opened and both lists are built once before the loop, so the timing covers the
    // takeover alone.
    TakeoverSource src;
    src.open(old.programFolder());
    QList<MarkedDistrict> districts;
    for (const QStringList& r : listDistricts(src, true).rows)
        districts.append({r[0], r[1], r[2].toInt(), QStringLiteral("1")});
    QList<MarkedClub> clubs;
    for (const QStringList& r : listClubs(src, true).rows)
        clubs.append({r[0], r[1], r[2].toInt()});
    for (auto _ : state) {
        state.PauseTiming();
        // The district's own rows go for the run and come back after it.
        db::Transaction outer(master());
        // With both tables emptied, every marked club is new to the folder. The clock resumes
        // after the deletes.
        db::exec(master(), QStringLiteral("DELETE FROM Vereine"));
        db::exec(master(), QStringLiteral("DELETE FROM Kreise"));
        state.ResumeTiming();
        // Districts go first, since the clubs refer to them through VKreis.
        const TakeoverOutcome d = takeOverDistricts(src, districts);
        const TakeoverOutcome c = takeOverClubs(src, clubs);
        state.PauseTiming();
        // A run that reports an error or posts fewer clubs than were marked would give a
        // misleading time, so it is reported as failed.
        if (!d.error.isEmpty() || !c.error.isEmpty() || c.posted != clubs.size())
            state.SkipWithError("takeover failed");
        // Brings back the deleted rows and drops the ones taken over, so the next iteration and
        // the other benchmarks find the shared district unchanged.
        outer.rollback();
        state.ResumeTiming();
    }
    state.counters["clubs"] = double(clubs.size());
}
BENCHMARK(BM_TakeoverAllDistrictsAndClubs)->Unit(benchmark::kMillisecond);

// The player page's takeable list in the window: join, number check, duplicate check, grid.
void BM_TakeoverListPlayersInTheWindow(benchmark::State& state)
{
    // Called for its effect: the files and WINEPREFIX have to be in place before the window looks
    // for a source.
    OldDistrict();
    ScopedScriptedDialogs boxes;
    ui::TfrmDatenimport w;
    w.chkImportAus1Click(0);
    // The name has to match the grid's object name in the window. Otherwise findChild returns
    // null, and the row count below reads through this pointer.
    auto* grid = w.findChild<TStringAlignGrid*>(QStringLiteral("GSpieler"));
    for (auto _ : state)
        w.SpielerLaden(true);
    // One row is taken off for the grid's header.
    state.counters["rows"] = grid->rowCount() - 1;
}
BENCHMARK(BM_TakeoverListPlayersInTheWindow)->Unit(benchmark::kMillisecond);

// Every player of the list marked and taken over into the district, where every one is found.
void BM_TakeoverAllPlayers(benchmark::State& state)
{
    const auto& old = OldDistrict();
    TakeoverSource src;
    src.open(old.programFolder());
    QList<MarkedPlayer> rows;
    // Column 1 of the list isn't needed for marking; columns 0, 2 and 3 identify the player to
    // take over.
    for (const QStringList& r : listPlayers(src, true).rows)
        rows.append({r[0], r[2].toInt(), r[3]});
    for (auto _ : state) {
        state.PauseTiming();
        // Nothing is deleted here, so the takeover meets players that already exist. The
        // transaction only keeps its writes from lasting.
        db::Transaction outer(master());
        state.ResumeTiming();
        const TakeoverOutcome out = takeOverPlayers(src, rows, false);
        state.PauseTiming();
        // Players already present count as posted too, so the number has to equal that of the
        // marked rows.
        if (!out.error.isEmpty() || out.posted != rows.size())
            state.SkipWithError("takeover failed");
        outer.rollback();
        state.ResumeTiming();
    }
    state.counters["players"] = double(rows.size());
}
BENCHMARK(BM_TakeoverAllPlayers)->Unit(benchmark::kMillisecond);

} // namespace
