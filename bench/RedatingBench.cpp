// Re-dating cancelled matches on a full district: 300 of the newest season's open matches are
// cancelled; measured: filling the list over all plans and storing it (as every reload does).
#include "District.h"

#include "core/Global.h"
#include "plans/edit/Postponement.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

using namespace vnx;

namespace {

void BM_RedatingFillAndStore(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    const QSqlDatabase con = db::connection(Global().DivisionDataDir);
    QVariantList ids;
    for (int p : d.divisions)
        ids << p;
    QStringList marks(ids.size(), QStringLiteral("?"));
    {
        db::Transaction t(con);
        db::exec(con, QStringLiteral("UPDATE Spielplan SET ToreV1 = -5, ToreV2 = -5 WHERE rowid IN (SELECT rowid FROM Spielplan "
                                     "WHERE ToreV1 = -1 AND PlanID IN (%1) ORDER BY SpielNr, PlanID LIMIT 300)").arg(marks.join(',')),
                 ids);
        t.commit();
    }
    size_t listed = 0;
    for (auto _ : state) {
        const std::vector<plans::CancelledMatch> rows = plans::ListCancelledMatches(d.season, 0, {}, plans::RedateOrder::ByPlan);
        plans::StoreRedating(rows);
        listed = rows.size();
    }
    state.counters["matches"] = double(listed);
    db::exec(con, QStringLiteral("UPDATE Spielplan SET ToreV1 = -1, ToreV2 = -1, Ausg = NULL WHERE ToreV1 = -5 AND Ausg = 1"));
}

} // namespace

BENCHMARK(BM_RedatingFillAndStore)->Unit(benchmark::kMillisecond);
