// Moving a match day of an 18-club double round with every result entered: the matches, the
// names of the match days and the standings of days 1..34 in one transaction.
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Workspace.h"
#include "plans/edit/Reshape.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/PlanSeed.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

void BM_MoveMatchdayFullSeason(benchmark::State& state)
{
    QTemporaryDir dir;
    Global() = GlobalContext{};
    Global().setProgramDir(dir.path());
    InitWorkspace();
    const int plan = test::seedPlan(true, false);
    test::seedFullSeason(plan, 18, 3);
    {
        const QSqlDatabase d = db::connection(Global().DivisionDataDir);
        db::Transaction t(d);
        db::exec(d, "UPDATE PlanID SET Spieltage = 34, Vereine = 18, Spielzeit = '2024/2025' WHERE IDNr = ?", {plan});
        for (int day = 1; day <= 34; ++day)
            db::exec(d, "INSERT INTO Termine (PlanID, Spieltag, Typ, Datum, Bezeichnung) VALUES (?, ?, 'S', ?, ?)",
                     {plan, day, db::dateToDb(QDate(2024, 8, 3).addDays(7 * (day - 1))), QStringLiteral("%1. Spieltag").arg(day)});
        t.commit();
    }
    LoadPlan(plan);
    bool forth = true;
    for (auto _ : state) {
        const int v = forth ? 30 : 5, n = forth ? 5 : 30;
        plans::MoveMatchday(plan, v, n, plans::MovedMatchdayNames(Global().MatchdayNames.mid(1, 34), v, n));
        forth = !forth;
    }
    db::closeAllConnections();
    Global() = GlobalContext{};
}
BENCHMARK(BM_MoveMatchdayFullSeason)->Unit(benchmark::kMillisecond);

} // namespace
