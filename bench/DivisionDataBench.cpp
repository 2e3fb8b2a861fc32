// The division data window's save with a change of the point rule on an 18-club double round
// with every result entered: the stores, the point rewrite, the standings and the workspace reload.
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Settings.h"
#include "core/Workspace.h"
#include "plans/edit/data/DivisionData.h"
#include "platform/db/Database.h"
#include "results/PlanSeed.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_DivisionDataSavePointRuleChange(benchmark::State& state)
{
    QTemporaryDir dir;
    vnx::Global() = vnx::GlobalContext{};
    vnx::Global().setProgramDir(dir.path());
    vnx::InitWorkspace();
    const int plan = vnx::test::seedPlan(true, true);
    vnx::test::seedFullSeason(plan, 18, 3);
    vnx::db::exec(vnx::db::connection(vnx::Global().DivisionDataDir),
                  QStringLiteral("UPDATE PlanID SET Spielzeit = '2026/2027', Kennung = '0042' WHERE IDNr = ?"), {plan});
    vnx::LoadPlan(plan);
    vnx::DivisionPlanData d = *vnx::ReadDivisionPlanData(plan);
    bool three = true;
    for (auto _ : state) {
        three = !three;
        d.threePoints = three;
        std::vector<vnx::Vereine> clubs = vnx::Global().PlanClubs;
        vnx::StoreDivisionData(plan, d, vnx::Global().CurrentSeason, clubs);
        vnx::Global().CurrentThreePoints = three;
        vnx::SaveSettings();
        vnx::InitWorkspace();
        vnx::RewritePointsAndStandings(plan, three);
    }
    vnx::db::closeAllConnections();
    vnx::Global() = vnx::GlobalContext{};
}
BENCHMARK(BM_DivisionDataSavePointRuleChange)->Unit(benchmark::kMillisecond);

} // namespace
