// Filling a match report on the district with a season of cards, bans and judgments: loading a
// side with its row rules, the season-wide yellow counts and the three suspension lists; and the
// checks of adding one player (same day over every plan, judgment, yellow, yellow-red,
// eligibility, contract).
#include "District.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "reports/MatchReport.h"
#include "reports/ReportEditing.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// What both benchmarks start from: m describes the match for the suspension lists and the checks,
// ctx goes along when a side is loaded.
struct Shown {
    reports::MatchShown m;
    reports::LoadContext ctx;
};

// Loads the first division's plan and describes the last match of its list from the home side.
// Everything is copied into the result, so nothing in it refers to the local match list. The list
// must not be empty, as back() is taken unchecked.
Shown lastMatch()
{
    const bench::District& d = bench::SharedReportDistrict();
    // Has to run first: plan number, season, name and clubs below are all read from Global() as
    // this call leaves it.
    LoadPlan(d.divisions.front());
    const GlobalContext& g = Global();
    QStringList names;
    for (const Vereine& v : g.PlanClubs)
        names << v.Name;
    const auto matches = reports::SpiellisteLaden(g.CurrentPlanID, names);
    const reports::MatchListRow& last = matches.back();
    Shown s;
    s.m.planId = g.CurrentPlanID;
    s.m.spielNr = last.spielNr;
    s.m.anzeige = last.spielNrAnzeige;
    // Text in any other form than, say, 05.10.2024 gives an invalid QDate, which would then also
    // be the matchDate of the context.
    s.m.date = QDate::fromString(last.dateText, QStringLiteral("dd.MM.yyyy"));
    s.m.season = g.CurrentSeason;
    s.m.planName = g.CurrentPlanName;
    s.m.home = last.home;
    s.m.away = last.away;
    // verein1 serves twice, as the slot of the side to load and as the index into PlanClubs, so
    // the two must be numbered alike.
    s.m.slot = last.verein1;
    s.m.clubStamm = g.PlanClubs[size_t(last.verein1)].StammNr;
    s.m.clubName = last.home;
    s.ctx.matchDate = s.m.date;
    s.ctx.age = reports::AltersklasseLaden(g.CurrentPlanID, g.CurrentSeason);
    s.ctx.yellow = {true, false}; // counted over the whole season
    s.ctx.season = g.CurrentSeason;
    return s;
}

// Shared by both benchmarks, so the lists handed to AddChecks are made under the same rules as
// those timed in BM_ReportSideWithSuspensions.
reports::SuspensionRules rules()
{
    reports::SuspensionRules r;
    r.yellowBanCheck = true;
    r.yellowRedBanCheck = true;
    r.yellowRedPerPlan = false;
    return r;
}

void BM_ReportSideWithSuspensions(benchmark::State& state)
{
    const Shown s = lastMatch();
    size_t listed = 0;
    for (auto _ : state) {
        const reports::ReportSide side = reports::BerichtLaden({s.m.planId, s.m.spielNr, s.m.slot}, s.ctx);
        const reports::SuspensionLists lists = reports::GesperrteAnzeigen(s.m, rules());
        listed = lists.judgments.size() + lists.yellow.size() + lists.yellowRed.size();
        benchmark::DoNotOptimize(side.rowsInUse);
    }
    state.counters["listed"] = double(listed);
}

void BM_ReportAddChecks(benchmark::State& state)
{
    const Shown s = lastMatch();
    // Made once ahead of the loop: only the checks themselves are timed, not the gathering of the
    // suspensions.
    const reports::SuspensionLists lists = reports::GesperrteAnzeigen(s.m, rules());
    const auto candidates = reports::SelectionList(s.m);
    // Without this exit an empty selection would be indexed, and the modulo below would divide by
    // zero.
    if (candidates.empty()) {
        state.SkipWithError("no player to add");
        return;
    }
    size_t i = 0, questions = 0;
    for (auto _ : state) {
        questions = reports::AddChecks(s.m, candidates[i], lists, rules()).size();
        // Goes round the candidates, with three of them 0, 1, 2, 0, so the time is spread over
        // different players. The counter keeps only the last one's number of questions.
        i = (i + 1) % candidates.size();
    }
    state.counters["questions"] = double(questions);
}

} // namespace

BENCHMARK(BM_ReportSideWithSuspensions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportAddChecks)->Unit(benchmark::kMillisecond);
