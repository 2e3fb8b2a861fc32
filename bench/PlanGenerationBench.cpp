// Generating and storing an 18-club "Standard" plan from the stock key (306 games, 612 standings rows).
#include "core/Global.h"
#include "core/Workspace.h"
#include "plans/create/PairingKeyFile.h"
#include "plans/create/PlanGeneration.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_GenerateAndStore18ClubPlan(benchmark::State& state)
{
    QTemporaryDir dir;
    // The order matters: the reset would wipe a program folder set earlier, and the workspace is
    // set up only once the folder is known.
    vnx::Global() = vnx::GlobalContext{};
    vnx::Global().setProgramDir(dir.path());
    vnx::InitWorkspace();
    // The path starts from the executable's folder, so the key file is looked for in a bin folder
    // beside it, whatever the working directory is.
    const vnx::keys::KeyFile key = vnx::keys::readKeyFile(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Schluesselvorrat/Standard 18 Vereine.SCE"));

    vnx::create::GenerationInput in;
    in.keyClubCount = 18;
    in.keyMatchdayCount = key.Spieltage;
    in.header.clubCount = 18;
    in.header.planMatchdays = key.Spieltage;
    in.header.name = QStringLiteral("Kreisliga");
    in.header.season = QStringLiteral("2026/2027");
    in.header.code = QStringLiteral("0001");
    in.header.firstMatchNo = 30001001;
    // Clubs are stored from index 1, and entry 0 stays as it was; the numbers run from 1001 to
    // 1018.
    for (int k = 1; k <= 18; ++k)
        in.clubs[size_t(k)] = {QStringLiteral("Verein %1").arg(k), QString::number(1000 + k), k, false, k};
    // One match day a week: day 1 is 8 August 2026, and day 34 would be 231 days later, 27 March
    // 2027.
    for (int d = 1; d <= key.Spieltage; ++d)
        in.dates.push_back({QStringLiteral("%1. Spieltag").arg(d), QDate(2026, 8, 8).addDays(7 * (d - 1)), QStringLiteral("15:00"), d});
    size_t games = 0;
    // Generating and storing are timed together, and nothing here removes a stored plan before the
    // next iteration.
    for (auto _ : state) {
        const vnx::create::GeneratedPlan plan = vnx::create::GeneratePlan(in, key.games);
        vnx::create::StorePlan(in, plan);
        games = plan.games.size();
    }
    state.counters["games"] = double(games);
    // Connections are closed before dir goes out of scope and deletes the folder with the database
    // files.
    vnx::db::closeAllConnections();
    vnx::Global() = vnx::GlobalContext{};
}
BENCHMARK(BM_GenerateAndStore18ClubPlan)->Unit(benchmark::kMillisecond);

} // namespace
