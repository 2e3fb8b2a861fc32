// The overviews across divisions on a district: two seasons of 60 divisions of 18 clubs (double
// round, 306 dated matches each), 1,200 clubs, 400 referees, 300 pitches. Measured: the pitch
// listing over a season, a club's matches over every plan ("alle"), the referee print table of
// a district. VNX_BENCH_KEEP_DISTRICT=<folder> seeds that program folder and keeps it.
#include "core/Global.h"
#include "core/Workspace.h"
#include "plans/edit/CrossDivisionViews.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Seeds a district of clubs, referees, pitches and two seasons of matches, then times five queries
// that look across its divisions. Each benchmark creates its own District, which points the global
// context at a program folder, prepares the workspace and calls the seeding only if no matches are
// stored yet. The query runs alone in the timed loop, and its last row count becomes a counter.
// Numbers are spread by modulo rather than at random, so every run sees the same data.
void seedDistrict()
{
    const QSqlDatabase m = db::connection(Global().MasterDataDir);
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    {
        db::Transaction tx(m);
        for (int k = 1; k <= 10; ++k)
            db::exec(m, "INSERT INTO Kreise (Nummer, Name) VALUES (?, ?)", {QStringLiteral("K%1").arg(k), QStringLiteral("Kreis %1").arg(k)});
        for (int k = 1; k <= 1200; ++k)
            db::exec(m, "INSERT INTO Vereine (VNr, VereinName) VALUES (?, ?)",
                     {QStringLiteral("V%1").arg(k), QStringLiteral("SV Musterdorf %1").arg(k, 4, 10, QLatin1Char('0'))});
        for (int k = 1; k <= 400; ++k)
            db::exec(m, "INSERT INTO Schiri (SRNummer, SRName, SRVorname, SRVerein, SRKreis, SROrt) VALUES (?, ?, ?, ?, ?, ?)",
                     {QStringLiteral("SR%1").arg(k), QStringLiteral("Schiedsrichter%1").arg(k, 3, 10, QLatin1Char('0')),
                      QStringLiteral("Max"), QStringLiteral("V%1").arg(1 + k % 1200), QStringLiteral("K%1").arg(1 + k % 10),
                      QStringLiteral("Nordstadt")});
        for (int k = 1; k <= 300; ++k)
            db::exec(m, "INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES (?, ?)",
                     {QStringLiteral("P%1").arg(k), QStringLiteral("Sportplatz %1").arg(k, 3, 10, QLatin1Char('0'))});
        tx.commit();
    }
    const char* times[] = {"10:30", "13:00", "15:00", "11:00", "12:30"};
    db::Transaction tx(d);
    for (int year : {2023, 2024}) {
        const QString season = QStringLiteral("%1/%2").arg(year).arg(year + 1);
        for (int div = 0; div < 60; ++div) {
            db::exec(d, "INSERT INTO PlanID (Bezeichnung, PlanTyp, StaffelTyp, Spielzeit, Spieldauer, Vereine, Spieltage) "
                        "VALUES (?, 'S', 'S', ?, ?, 18, 34)",
                     {QStringLiteral("Staffel %1").arg(div + 1, 2, 10, QLatin1Char('0')), season, div % 3 == 0 ? 80 : 90});
            // Reads back the id of the plan just inserted, which works because ids grow and
            // nothing else inserts in between.
            const int plan = db::scalar(d, "SELECT MAX(IDNr) FROM PlanID").toInt();
            // Maps a slot from 1 to 18 to a club number, shifted by 7 in the second season. V100
            // is slot 10 of div 5 in 2023 (90 + 9 + 1) and slot 3 of div 5 in 2024 (90 + 2 + 7 +
            // 1).
            auto clubNo = [&](int slot) { return 1 + (div * 18 + slot - 1 + (year - 2023) * 7) % 1200; };
            for (int slot = 1; slot <= 18; ++slot)
                db::exec(d, "INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (?, ?, ?, ?)",
                         {plan, slot, QStringLiteral("V%1").arg(clubNo(slot)),
                          QStringLiteral("SV Musterdorf %1").arg(clubNo(slot), 4, 10, QLatin1Char('0'))});
            // Circle method: 17 days of the first half, mirrored in the second.
            int nr = 0;
            const QDate first(year, 8, 6);
            for (int half = 0; half < 2; ++half)
                for (int day = 0; day < 17; ++day)
                    for (int k = 0; k < 9; ++k) {
                        // Team 17 stays fixed while the others rotate: day 0 pairs 17-0, 1-16,
                        // 2-15 and so on to 8-9, so all 18 teams play once. Adding 17 before the
                        // subtraction of k keeps the remainder from going negative. Teams count
                        // from 0 here, hence the + 1 when slots are written.
                        int a = k == 0 ? 17 : (day + k) % 17;
                        int b = (day + 17 - k) % 17;
                        int home = (k + day) % 2 == 0 ? a : b, away = home == a ? b : a;
                        // The return match swaps sides, which gives every club 17 home and 17 away
                        // matches.
                        if (half == 1)
                            std::swap(home, away);
                        ++nr;
                        const int dayNo = half * 17 + day + 1;
                        // Match days are a week apart, with 70 extra days between the halves: day
                        // 17 falls 112 days after the first, day 18 falls 189 days after it.
                        const QDate date = first.addDays(7 * (dayNo - 1) + (dayNo > 17 ? 70 : 0));
                        // With consecutive plan ids, the 540 matches of one date run through 400
                        // referees, so some get two on that day. The displayed number stays unique
                        // across plans because nr ends at 306, below the factor 1000.
                        db::exec(d,
                                 "INSERT INTO Spielplan (PlanID, Spieltag, Verein1, Verein2, Verein1Stamm, Verein2Stamm, ToreV1, ToreV2, "
                                 "SchiriNr, PlatzNr, DatumAngesetzt, Zeit, SpielNr, SpielNrAnzeige) VALUES (?, ?, ?, ?, ?, ?, -1, -1, ?, ?, ?, ?, ?, ?)",
                                 {plan, dayNo, home + 1, away + 1, QStringLiteral("V%1").arg(clubNo(home + 1)),
                                  QStringLiteral("V%1").arg(clubNo(away + 1)), QStringLiteral("SR%1").arg(1 + (plan * 9 + nr) % 400),
                                  QStringLiteral("P%1").arg(1 + clubNo(home + 1) % 300), date.toString(Qt::ISODate),
                                  QString::fromLatin1(times[(nr + div) % 5]), nr, plan * 1000 + nr});
                    }
        }
    }
    tx.commit();
}

struct District {
    District()
    {
        const QByteArray keep = qgetenv("VNX_BENCH_KEEP_DISTRICT");
        m_dir.setAutoRemove(keep.isEmpty());
        Global() = GlobalContext{};
        Global().setProgramDir(keep.isEmpty() ? m_dir.path() : QString::fromLocal8Bit(keep));
        InitWorkspace();
        // A kept folder that already holds matches is reused, which saves the seeding on later
        // runs.
        if (db::rowCount(db::connection(Global().DivisionDataDir), "Spielplan") == 0)
            seedDistrict();
    }
    // Connections must close before the context is reset and before m_dir removes the files in its
    // destructor.
    ~District()
    {
        db::closeAllConnections();
        Global() = GlobalContext{};
    }
    QTemporaryDir m_dir;
};

void BM_PitchScheduleOfASeason(benchmark::State& state)
{
    // Created outside the loop, so neither set-up nor seeding is timed.
    District district;
    // P17 is the home pitch of clubs 16, 316, 616 and 916, so 68 matches of the season are stored
    // there.
    const DateRange range = SeasonRange("2024/2025");
    size_t rows = 0;
    for (auto _ : state)
        rows = PitchSchedule("2024/2025", "P17", range).rows.size();
    state.counters["rows"] = double(rows);
}

void BM_SeasonPitchList(benchmark::State& state)
{
    District district;
    size_t rows = 0;
    for (auto _ : state)
        rows = SeasonPitches("2024/2025").size();
    state.counters["pitches"] = double(rows);
}

void BM_ClubMatchesEveryPlan(benchmark::State& state)
{
    District district;
    // The range spans both seasons, in which V100 has 34 matches each.
    const DateRange range = MakeDateRange(QDate(2023, 7, 1), QDate(2025, 6, 30));
    size_t rows = 0;
    for (auto _ : state)
        rows = ClubMatches(0, "V100", MatchKind::All, range).size();
    state.counters["rows"] = double(rows);
}

void BM_RefereePrintTableOfADistrict(benchmark::State& state)
{
    District district;
    // Only the second season is covered here; K3 is stored with 40 of the 400 referees, numbers 2,
    // 12 and so on to 392.
    const DateRange range = MakeDateRange(QDate(2024, 7, 1), QDate(2025, 6, 30));
    int rows = 0;
    for (auto _ : state)
        rows = FillRefereeAssignmentTable(RefereeChoice::District, "K3", range);
    state.counters["rows"] = double(rows);
}

void BM_ClubHomeScheduleOfASeason(benchmark::State& state)
{
    District district;
    // V100 plays in a single division this season and has 17 home matches in it.
    const DateRange range = SeasonRange("2024/2025");
    size_t rows = 0;
    for (auto _ : state)
        rows = ClubHomeSchedule("2024/2025", 0, "V100", range).rows.size();
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_PitchScheduleOfASeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonPitchList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClubMatchesEveryPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClubHomeScheduleOfASeason)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefereePrintTableOfADistrict)->Unit(benchmark::kMillisecond);
