// The standard layout of a 999-team cup and its store (998 matches, 999 club slots, 10 round dates).
#include "core/Global.h"
#include "core/Workspace.h"
#include "plans/create/CupRounds.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_LayoutAndStore999TeamCup(benchmark::State& state)
{
    // The folder and workspace are made once before the loop, so all iterations store their cup
    // into the same databases and the setup stays out of the measured time.
    QTemporaryDir dir;
    vnx::Global() = vnx::GlobalContext{};
    vnx::Global().setProgramDir(dir.path());
    vnx::InitWorkspace();
    vnx::create::CupSaveInput in;
    in.header.name = QStringLiteral("Kreispokal");
    in.header.season = QStringLiteral("2026/2027");
    in.header.code = QStringLiteral("0077");
    for (int k = 1; k <= 999; ++k)
        in.participants.push_back({QString::number(1000 + k), QStringLiteral("Verein %1").arg(k), QStringLiteral("0")});
    for (auto _ : state) {
        in.rounds = vnx::create::StandardCupLayout(999);
        // The input is reused, and without the clear each iteration would append another set of
        // round dates to those of the last.
        in.dates.clear();
        for (int r = 0; r < int(in.rounds.size()); ++r)
            in.dates.push_back({in.rounds[size_t(r)].name, QDate(2026, 8, 8).addDays(14 * r), QStringLiteral("15:00")});
        vnx::create::StoreCup(in);
    }
    // The connections are closed while the folder still exists, since QTemporaryDir removes it
    // when the function ends; the fresh context then no longer points at it.
    vnx::db::closeAllConnections();
    vnx::Global() = vnx::GlobalContext{};
}
BENCHMARK(BM_LayoutAndStore999TeamCup)->Unit(benchmark::kMillisecond);

} // namespace
