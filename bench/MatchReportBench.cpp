// The match-report window on the district with a season of match reports (argument: the
// district's scale, 2 is twice the clubs, players, divisions and report rows): opening on a
// division (the logic alone and the window) and a change of match (store one side, load the
// next with row rules and yellow counts; the logic alone and the window's "next match"). Each
// beside an anchor that does the same work plainly: the same rows read with plain SQL into two
// grids, and two fields of the side saved and the next side's rows read into a grid.
#include "District.h"
#include "core/Routines.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"
#include "plans/edit/FixtureEditor.h"
#include "reports/MatchReport.h"
#include "reports/ui/TBerichtStart.h"

#include <QSqlQuery>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

reports::LoadContext loadContext(const reports::MatchListRow& m, const reports::AgeClass& age)
{
    const GlobalContext& g = Global();
    reports::LoadContext ctx;
    ctx.matchDate = QDate::fromString(m.dateText, QStringLiteral("dd.MM.yyyy"));
    ctx.age = age;
    ctx.yellow = {true, false}; // counted over the whole season
    ctx.season = g.CurrentSeason;
    return ctx;
}

void prepare(const benchmark::State& state)
{
    const bench::District& d = bench::SharedReportDistrict(int(state.range(0)));
    if (Global().CurrentPlanID != d.divisions.front())
        LoadPlan(d.divisions.front());
}

void reportCounters(benchmark::State& state)
{
    const bench::District& d = bench::SharedReportDistrict(int(state.range(0)));
    state.counters["reportRows"] = d.reportRows;
}

// Rows of a query into a grid, one text cell per column, as a window fills it.
int fillGrid(TStringAlignGrid& grid, QSqlQuery& q, int columns)
{
    int row = 0;
    while (q.next()) {
        ++row;
        if (grid.rowCount() <= row)
            grid.setRowCount(row + 1);
        for (int c = 0; c < columns; ++c)
            grid.setCell(c, row, q.value(c).toString());
    }
    return row;
}

const QString kSideRows = QStringLiteral(
    "SELECT B.\"BerichtLfdNr\", B.\"Passnummer\", S.\"Name\", S.\"Vorname\", S.\"GebDat\", S.\"SpielBerPflicht\", B.\"Rueckennummer\", "
    "B.\"Tore\", B.\"Gesperrt\", B.\"Eingesetzt\", B.\"SpielFuehrer\", B.\"Ausgewechselt\", B.\"Eingewechselt\", B.\"Gelb\", B.\"GelbRot\", "
    "B.\"Rot\", B.\"Zeit\", B.\"PassFehlt\", B.\"BildFehlt\", B.\"NichtGemeldet\" FROM \"Bericht\" B JOIN \"StSpieler\" S "
    "ON S.\"PlanID\" = B.\"PlanID\" AND S.\"VereinStaff\" = B.\"VereinStaff\" AND S.\"Passnummer\" = B.\"Passnummer\" "
    "WHERE B.\"PlanID\" = ? AND B.\"SpielNr\" = ? AND B.\"VereinStaff\" = ? ORDER BY B.\"BerichtLfdNr\"");

void BM_MatchReportOpen(benchmark::State& state)
{
    prepare(state);
    const GlobalContext& g = Global();
    int rows = 0;
    for (auto _ : state) {
        const QStringList seasons = plans::ChooserSeasons();
        const auto plans = reports::PlansOfSeason(g.CurrentSeason);
        reports::FairplayZeilenAnlegen(g.CurrentPlanID, g.CurrentMatchdayCount, g.CurrentClubCount);
        const reports::AgeClass age = reports::AltersklasseLaden(g.CurrentPlanID, g.CurrentSeason);
        const auto matches = reports::SpiellisteLaden(g.CurrentPlanID, PlanClubNames());
        const reports::MatchListRow& last = matches.back();
        const reports::ReportSide side = reports::BerichtLaden({g.CurrentPlanID, last.spielNr, last.verein1}, loadContext(last, age));
        rows = side.rowsInUse;
        benchmark::DoNotOptimize(seasons.size() + plans.size());
    }
    state.counters["rows"] = rows;
    reportCounters(state);
}

// The window from its creation to the last match shown, and closed.
void BM_MatchReportWindowOpen(benchmark::State& state)
{
    prepare(state);
    ScopedScriptedDialogs boxes;
    for (auto _ : state) {
        ui::TBerichtStart w;
        w.show();
        benchmark::DoNotOptimize(w.currentMatch());
        w.reject();
    }
    reportCounters(state);
}

// The match list and the last match's home side, read with plain SQL into two grids.
void BM_MatchReportOpenAnchor(benchmark::State& state)
{
    prepare(state);
    const int plan = Global().CurrentPlanID;
    const QSqlDatabase d = divisionDb();
    int rows = 0;
    for (auto _ : state) {
        TStringAlignGrid list, side;
        list.setColumnCount(13);
        side.setColumnCount(20);
        QSqlQuery m = db::exec(d,
                               QStringLiteral("SELECT \"SpielNrAnzeige\", \"Spieltag\", \"Verein1\", \"Verein2\", \"ToreV1\", \"ToreV2\", \"SchiriNr\", "
                                              "\"PlatzNr\", \"DatumAngesetzt\", \"Zeit\", \"SpielNr\", \"Geprueft\", \"Verein1\" FROM \"Spielplan\" "
                                              "WHERE \"PlanID\" = ? AND \"ToreV1\" >= 0 ORDER BY \"Spieltag\", \"SpielNr\""),
                               {plan});
        const int matches = fillGrid(list, m, 13);
        QSqlQuery s = db::exec(d, kSideRows, {plan, list.cell(10, matches).toInt(), list.cell(2, matches).toInt()});
        rows = fillGrid(side, s, 20);
    }
    state.counters["rows"] = rows;
    reportCounters(state);
}

void BM_MatchReportChangeMatch(benchmark::State& state)
{
    prepare(state);
    const GlobalContext& g = Global();
    const reports::AgeClass age = reports::AltersklasseLaden(g.CurrentPlanID, g.CurrentSeason);
    const auto matches = reports::SpiellisteLaden(g.CurrentPlanID, PlanClubNames());
    size_t i = 0;
    reports::ReportSide side = reports::BerichtLaden({g.CurrentPlanID, matches[0].spielNr, matches[0].verein1}, loadContext(matches[0], age));
    for (auto _ : state) {
        const reports::MatchListRow& cur = matches[i];
        reports::SaveContext save;
        save.matchDate = QDate::fromString(cur.dateText, QStringLiteral("dd.MM.yyyy"));
        save.matchday = cur.spieltag;
        reports::BerichtSpeichern(side, save);
        i = (i + 1) % matches.size();
        const reports::MatchListRow& next = matches[i];
        side = reports::BerichtLaden({g.CurrentPlanID, next.spielNr, next.verein1}, loadContext(next, age));
    }
    state.counters["rows"] = side.rowsInUse;
    reportCounters(state);
}

// The window's "ein Spiel zurück" and "ein Spiel weiter" in turn: each stores the side shown and
// shows the other match.
void BM_MatchReportWindowChangeMatch(benchmark::State& state)
{
    prepare(state);
    ScopedScriptedDialogs boxes;
    ui::TBerichtStart w;
    w.show();
    auto* back = w.findChild<QToolButton*>(QStringLiteral("btnZurueck"));
    auto* next = w.findChild<QToolButton*>(QStringLiteral("btnWeiter"));
    bool forward = false;
    for (auto _ : state) {
        (forward ? next : back)->click();
        forward = !forward;
        benchmark::DoNotOptimize(w.currentMatch());
    }
    w.reject();
    reportCounters(state);
}

// Two fields of the side's rows saved in one transaction, the next side's rows read into a grid.
void BM_MatchReportChangeAnchor(benchmark::State& state)
{
    prepare(state);
    const GlobalContext& g = Global();
    const auto matches = reports::SpiellisteLaden(g.CurrentPlanID, PlanClubNames());
    const QSqlDatabase d = divisionDb();
    size_t i = 0;
    int rows = 0;
    for (auto _ : state) {
        const reports::MatchListRow& cur = matches[i];
        {
            db::Transaction tx(d);
            db::exec(d,
                     QStringLiteral("UPDATE \"Bericht\" SET \"Rueckennummer\" = \"Rueckennummer\", \"Tore\" = \"Tore\" "
                                    "WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"VereinStaff\" = ?"),
                     {g.CurrentPlanID, cur.spielNr, cur.verein1});
            tx.commit();
        }
        i = (i + 1) % matches.size();
        TStringAlignGrid side;
        side.setColumnCount(20);
        QSqlQuery s = db::exec(d, kSideRows, {g.CurrentPlanID, matches[i].spielNr, matches[i].verein1});
        rows = fillGrid(side, s, 20);
    }
    state.counters["rows"] = rows;
    reportCounters(state);
}

} // namespace

BENCHMARK(BM_MatchReportOpen)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2);
BENCHMARK(BM_MatchReportWindowOpen)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2);
BENCHMARK(BM_MatchReportOpenAnchor)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2);
BENCHMARK(BM_MatchReportChangeMatch)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2);
BENCHMARK(BM_MatchReportWindowChangeMatch)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2);
BENCHMARK(BM_MatchReportChangeAnchor)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(2);
