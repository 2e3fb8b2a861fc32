// The club appearance overview on the district with a season of match reports: the one-plan
// evaluation of a club (jointly over its teams when it has two in one plan) and a four-plan
// evaluation of a club that plays in four plans of the season.
#include "District.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "registration/AppearanceOverview.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

QSqlDatabase division()
{
    return db::connection(Global().DivisionDataDir);
}

void BM_OverviewOnePlan(benchmark::State& state)
{
    const bench::District& d = bench::SharedReportDistrict();
    // A club with two teams in one plan of the season, else the first slot of the first division.
    QSqlQuery q = db::exec(division(), QStringLiteral("SELECT V.\"PlanID\", MIN(V.\"StaffNr\") FROM \"StVereine\" V JOIN \"PlanID\" P "
                                                      "ON P.\"IDNr\" = V.\"PlanID\" WHERE P.\"Spielzeit\" = ? GROUP BY V.\"PlanID\", "
                                                      "V.\"StammNr\" ORDER BY COUNT(*) DESC LIMIT 1"),
                           {d.season});
    q.next();
    const int plan = q.value(0).toInt();
    registration::ChooseRegistrationPlan(plan);
    const std::vector<int> teams = registration::ClubSlots(q.value(1).toInt());
    const QString club = registration::registrationState().RegistrationClubs[std::size_t(teams.front())].stammNr;
    std::size_t players = 0;
    for (auto _ : state)
        players = registration::OnePlanMatrix(plan, teams, teams.size() > 1, club).players.size();
    state.counters["teams"] = double(teams.size());
    state.counters["players"] = double(players);
}

void BM_OverviewFourPlans(benchmark::State& state)
{
    const bench::District& d = bench::SharedReportDistrict();
    // The club with the most plans in the season and four of its plans.
    const QString club = db::scalar(division(), QStringLiteral("SELECT V.\"StammNr\" FROM \"StVereine\" V JOIN \"PlanID\" P ON P.\"IDNr\" = V.\"PlanID\" "
                                                               "WHERE P.\"Spielzeit\" = ? GROUP BY V.\"StammNr\" "
                                                               "ORDER BY COUNT(DISTINCT V.\"PlanID\") DESC LIMIT 1"),
                                    {d.season})
                             .toString();
    QSqlQuery q = db::exec(division(), QStringLiteral("SELECT DISTINCT V.\"PlanID\", P.\"Bezeichnung\" FROM \"StVereine\" V JOIN \"PlanID\" P "
                                                      "ON P.\"IDNr\" = V.\"PlanID\" WHERE P.\"Spielzeit\" = ? AND V.\"StammNr\" = ? LIMIT 4"),
                           {d.season, club});
    std::vector<int> plans;
    QStringList names;
    while (q.next()) {
        plans.push_back(q.value(0).toInt());
        names << q.value(1).toString();
    }
    std::size_t players = 0;
    for (auto _ : state)
        players = registration::SeveralPlansMatrix(plans, names, club).players.size();
    state.counters["plans"] = double(plans.size());
    state.counters["players"] = double(players);
}

} // namespace

BENCHMARK(BM_OverviewOnePlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewFourPlans)->Unit(benchmark::kMillisecond);
