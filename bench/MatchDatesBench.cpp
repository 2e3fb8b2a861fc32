// The catch-up slot window's proposals on one date change: 60 divisions of a season with 30
// dated match days and two slots each, in a division file that holds three earlier seasons too.
#include "core/Global.h"
#include "core/Workspace.h"
#include "plans/edit/MatchDates.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Members are destroyed after the destructor body has run, so the folder still exists while the
// connections to the databases in it are being closed.
struct SlotSeed {
    QTemporaryDir dir;
    QList<int> plans;
    SlotSeed()
    {
        Global() = GlobalContext{};
        Global().setProgramDir(dir.path());
        InitWorkspace();
        const QSqlDatabase d = db::connection(Global().DivisionDataDir);
        db::Transaction t(d);
        for (int season = 2021; season <= 2024; ++season)
            for (int k = 1; k <= 60; ++k) {
                db::exec(d, "INSERT INTO PlanID (Bezeichnung, PlanTyp, Spielzeit, Vereine, Spieltage) VALUES (?, 'S', ?, 16, 30)",
                         {QStringLiteral("Staffel %1").arg(k), QStringLiteral("%1/%2").arg(season).arg(season + 1)});
                // Read back inside the same transaction right after the insert; this relies on the
                // new row having the highest IDNr.
                const int id = db::scalar(d, "SELECT MAX(IDNr) FROM PlanID").toInt();
                if (season == 2024)
                    plans << id;
                const QDate first(season, 8, 3);
                // Weekly match days with ten extra weeks after the fifteenth: for 2024, day 15 is
                // 98 days after 3 August (9 November) and day 16 is 105 + 70 = 175 days after it
                // (25 January).
                for (int day = 1; day <= 30; ++day)
                    db::exec(d, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum) VALUES (?, ?, 'S', ?)",
                             {id, day, db::dateToDb(first.addDays(7 * (day - 1) + (day > 15 ? 70 : 0)))});
                // The slots get no winter shift: n = 20 gives 137 days, 18 December 2024, which
                // lies inside the gap.
                for (int n : {5, 20})
                    db::exec(d, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum, DatumBis) VALUES (?, ?, 'N', ?, ?)",
                             {id, n, db::dateToDb(first.addDays(7 * n - 3)), db::dateToDb(first.addDays(7 * n - 3))});
            }
        t.commit();
    }
    ~SlotSeed()
    {
        db::closeAllConnections();
        Global() = GlobalContext{};
    }
};

void BM_SlotProposals60Divisions(benchmark::State& state)
{
    SlotSeed s;
    // Four days after match day 15, so the first dates asked for fall in the winter gap.
    QDate start(2024, 11, 13);
    for (auto _ : state) {
        const auto p = plans::ProposeSlotMatchdays(s.plans, start, false);
        benchmark::DoNotOptimize(p.size());
        // Moves on a day so that no call repeats the date of the one before.
        start = start.addDays(1);
    }
}
BENCHMARK(BM_SlotProposals60Divisions)->Unit(benchmark::kMillisecond);

} // namespace
