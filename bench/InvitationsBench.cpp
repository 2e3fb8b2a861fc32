// Match invitations on the district: opening the window (three club lists of 1,200 clubs, 400
// referees, the repair over every plan, the seasons) and listing a pair's matches over every
// plan of the newest season; then a change of the home club with its new list.
#include "District.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"
#include "publishing/ui/TEinladungenStart.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

struct Pair {
    QString home, away, otherHome;
};

Pair pairOf(const bench::District& d)
{
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT Verein1Stamm, Verein2Stamm FROM Spielplan WHERE PlanID = ? ORDER BY SpielNr LIMIT 2"),
                           {d.divisions.front()});
    Pair p;
    if (q.next()) {
        p.home = q.value(0).toString();
        p.away = q.value(1).toString();
    }
    if (q.next())
        p.otherHome = q.value(0).toString();
    return p;
}

void choose(TVLComboBox* box, const QString& value)
{
    box->setCurrentIndex(int(box->ValueList().indexOf(value)));
}

void BM_InvitationsOpenAndList(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    const Pair p = pairOf(d);
    Global().OwnClubNo = p.home;
    int rows = 0;
    for (auto _ : state) {
        ui::TEinladungenStart w;
        choose(w.findChild<TVLComboBox*>(QStringLiteral("cmbVereinAusw")), p.away);
        w.AuswChoice();
        rows = w.findChild<TStringAlignGrid*>(QStringLiteral("lstSpiele"))->rowCount() - 1;
    }
    state.counters["matches"] = rows;
}
BENCHMARK(BM_InvitationsOpenAndList)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_InvitationsHomeChange(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    const Pair p = pairOf(d);
    Global().OwnClubNo = p.home;
    ui::TEinladungenStart w;
    auto* home = w.findChild<TVLComboBox*>(QStringLiteral("cmbVereinHeim"));
    bool flip = false;
    for (auto _ : state) {
        choose(home, flip ? p.home : p.otherHome);
        flip = !flip;
        w.HeimChoice();
    }
}
BENCHMARK(BM_InvitationsHomeChange)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
