// Training attendance and quota on the district, extended with training rows for every referee
// over two seasons and quota rows for half of the clubs: the refresh of all 400 referees, and the
// quota print tables with all 1,200 clubs marked.
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "referees/RefereeQuota.h"
#include "referees/TrainingAttendance.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Only the first four characters count: "2024/2025" gives y = 2024 and so "2023/2024". A text that
// does not start with a four-digit number makes toInt return 0 and the result "-1/0".
QString previousSeason(const QString& season)
{
    const int y = season.left(4).toInt();
    return QStringLiteral("%1/%2").arg(y - 1).arg(y);
}

const bench::District& extendedDistrict()
{
    const bench::District& d = bench::SharedDistrict();
    static bool extended = false;
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count, and both benchmarks come through here. The static flag keeps the rows from
    // being inserted again on each call.
    if (!extended) {
        extended = true;
        const QSqlDatabase div = divisionDb();
        // Attached as m, the master data can be read by the same statements that write to the
        // division database.
        db::attach(div, Global().MasterDataDir, QStringLiteral("m"));
        {
            // The block ends the transaction before the detach below, since SQLite cannot detach a
            // database that an open transaction still uses.
            db::Transaction tx(div);
            // One row per referee and season. COALESCE is needed because joining a NULL first name
            // with || would make the whole SRName NULL.
            for (const QString& season : {d.season, previousSeason(d.season)})
                db::exec(div,
                         QStringLiteral("INSERT INTO SRSchulung (SRNummer, SRName, SRKreis, SRVerein, Spielzeit, Teil1, Teil2, Teil3, Teil4, "
                                        "Teil5, Teil6, Teil7, Teil8, Teil9, Teil10, Teil11, Teil12) SELECT SRNummer, SRName || ', ' || "
                                        "COALESCE(SRVorname,''), SRKreis, SRVerein, ?, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0 FROM m.Schiri"),
                         {season});
            // The even rowids pick every second club: of rowids 1 to 6, clubs 2, 4 and 6 get a
            // row.
            db::exec(div,
                     QStringLiteral("INSERT INTO SRSollIst (VNr, Spielzeit, Betrag, Soll, BetragQ1, SollQ1, IstQ1, ErgebnisQ1) "
                                    "SELECT VNr, ?, 25, 3, 25, 3, 1, 50 FROM m.Vereine WHERE rowid % 2 = 0"),
                     {d.season});
            tx.commit();
        }
        db::detach(div, QStringLiteral("m"));
    }
    return d;
}

void BM_TrainingRefreshAllReferees(benchmark::State& state)
{
    // Fetched before the loop, so building and extending the district stays out of the measured
    // time.
    const bench::District& d = extendedDistrict();
    referees::TrainingSelection s;
    s.season = d.season;
    s.activeOnly = false;
    size_t rows = 0;
    for (auto _ : state)
        rows = referees::RefreshTraining(s).size();
    state.counters["referees"] = double(rows);
}

void BM_QuotaPrintTablesAllClubs(benchmark::State& state)
{
    const bench::District& d = extendedDistrict();
    std::vector<referees::MarkedClub> marked;
    // The marked list is also made outside the loop; the time covers only the building of the
    // tables.
    for (const referees::KeyedItem& c : referees::QuotaClubs({}))
        marked.push_back({c.key, c.text});
    for (auto _ : state)
        referees::BuildQuotaPrintTables(marked, d.season, false);
    state.counters["clubs"] = double(marked.size());
}

} // namespace

BENCHMARK(BM_TrainingRefreshAllReferees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuotaPrintTablesAllClubs)->Unit(benchmark::kMillisecond);
