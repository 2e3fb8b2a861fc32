// The registration list on the district with a season of match reports and judgments for 2 % of
// the players: a club choice with its plan's judgments, and one player's appearances over every
// plan of the season.
#include "District.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "registration/RegistrationList.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Judgments (with suspension, half of them done) for every 50th player-list row of the season.
void addJudgments(const bench::District& d)
{
    const QSqlDatabase db = db::connection(Global().DivisionDataDir);
    if (db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"Urteile\"")).toInt() > 0)
        return;
    db::Transaction tx(db);
    db::exec(db, QStringLiteral("INSERT INTO \"Urteile\" (\"Urteil\", \"PlanID\", \"Passnummer\", \"VereinStaff\", \"SperreVon\", "
                                "\"SperreBis\", \"SperreSpiele\", \"SpieleNochGesperrt\", \"Erledigt\") "
                                "SELECT 1, \"PlanID\", \"Passnummer\", \"VereinStaff\", '2026-09-01', '2026-10-01', 3, 1, "
                                "\"LfdNr\" % 100 = 0 FROM \"StSpieler\" WHERE \"Spielzeit\" = ? AND \"LfdNr\" % 50 = 0"),
             {d.season});
    tx.commit();
}

void BM_RegistrationClubChoice(benchmark::State& state)
{
    const bench::District& d = bench::SharedReportDistrict();
    addJudgments(d);
    const int plan = d.divisions.front();
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto judgments = registration::PlanJudgments(plan);
        registration::ChooseRegistrationPlan(plan);
        rows = registration::ClubRegistrationList(plan, 1, judgments).size();
    }
    state.counters["players"] = double(rows);
}

void BM_RegistrationPlayerAppearances(benchmark::State& state)
{
    const bench::District& d = bench::SharedReportDistrict();
    const QSqlDatabase db = db::connection(Global().DivisionDataDir);
    // The player with the most report rows of the season.
    const QString pass = db::scalar(db, QStringLiteral("SELECT \"Passnummer\" FROM \"Bericht\" WHERE \"Spielzeit\" = ? "
                                                       "GROUP BY \"Passnummer\" ORDER BY COUNT(*) DESC LIMIT 1"),
                                    {d.season})
                             .toString();
    const std::vector<int> plans = registration::SeasonPlanIds(d.season);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = registration::PlayerAppearances(plans, pass).size();
    state.counters["rows"] = double(rows);
    state.counters["plans"] = double(plans.size());
}

} // namespace

BENCHMARK(BM_RegistrationClubChoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistrationPlayerAppearances)->Unit(benchmark::kMillisecond);
