/*
 * Supplies the data of a position chart: plan size, club names and each slot's place per match
 * day. A PositionChartPlan comes from the loaded plan or from the database; its counts can then
 * size the matrix that ReadPositionMatrix fills, and PositionPoints turns one matrix row into
 * drawable points. Slots and days count from 1, so the vectors carry an unused element 0.
 */
#include "results/PositionChart.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "results/ResultsEntry.h"

#include <QSqlQuery>
#include <algorithm>

namespace vnx {

// Out-of-range arguments give 0, the same value as a day without a place. The check relies on
// place being sized to clubs + 1 by days + 1, as ReadPositionMatrix does.
int PositionMatrix::at(int slot, int day) const
{
    if (slot < 1 || slot > clubs || day < 1 || day > days)
        return 0;
    return place[size_t(slot)][size_t(day)];
}

QString PositionChartPlan::name(int slot) const
{
    return slot >= 1 && slot < int(names.size()) ? names[size_t(slot)] : QString();
}

PositionChartPlan LoadedChartPlan()
{
    const GlobalContext& g = Global();
    PositionChartPlan p;
    p.planId = g.CurrentPlanID;
    p.clubs = g.CurrentClubCount;
    p.days = g.CurrentMatchdayCount;
    p.names.assign(size_t(std::max(p.clubs, 0)) + 1, QString());
    // Bounded by both the club count and the size of PlanClubs; slots beyond the latter keep an
    // empty name.
    for (int slot = 1; slot <= p.clubs && slot < int(g.PlanClubs.size()); ++slot)
        p.names[size_t(slot)] = g.PlanClubs[size_t(slot)].Name;
    return p;
}

PositionChartPlan ReadChartPlan(int planId)
{
    constexpr int kMaxSlots = 24;
    PositionChartPlan p;
    p.planId = planId;
    QSqlDatabase db = db::connection(Global().DivisionDataDir);
    QSqlQuery row = db::exec(db, QStringLiteral("SELECT \"Vereine\", \"Spieltage\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {planId});
    // Without a plan row both counts stay 0, and names ends up holding just the empty entry for
    // slot 0.
    if (row.next()) {
        p.clubs = std::clamp(row.value(0).toInt(), 0, kMaxSlots);
        p.days = std::max(row.value(1).toInt(), 0);
    }
    p.names.assign(size_t(p.clubs) + 1, QString());
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT \"StaffNr\", \"Name\" FROM \"StVereine\" WHERE \"PlanID\" = ?"), {planId});
    while (q.next()) {
        const int slot = q.value(0).toInt();
        if (slot >= 1 && slot <= p.clubs)
            p.names[size_t(slot)] = q.value(1).toString();
    }
    return p;
}

PositionMatrix ReadPositionMatrix(int planId, int clubs, int days)
{
    PositionMatrix m;
    m.clubs = std::max(clubs, 0);
    m.days = std::max(days, 0);
    // Everything starts at 0, so days without a stored row read as "no place".
    m.place.assign(size_t(m.clubs) + 1, std::vector<int>(size_t(m.days) + 1, 0));
    m.lastPlayedDay = LastPlayedMatchday(planId);
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT \"Verein\", \"Spieltag\", \"Platz\" FROM \"Tabellen\" WHERE \"PlanID\" = ? AND \"Spieltag\" <= ?"),
                           {planId, m.lastPlayedDay});
    while (q.next()) {
        const int slot = q.value(0).toInt();
        const int day = q.value(1).toInt();
        // Rows outside the requested size are skipped; the indexing below has no check of its own.
        if (slot >= 1 && slot <= m.clubs && day >= 1 && day <= m.days)
            m.place[size_t(slot)][size_t(day)] = q.value(2).toInt();
    }
    return m;
}

std::vector<QPointF> PositionPoints(const PositionMatrix& m, int slot)
{
    std::vector<QPointF> points;
    // Days without a place are left out, so neighbouring points may lie several days apart.
    for (int d = 1; d <= m.days; ++d)
        if (const int p = m.at(slot, d); p >= 1)
            points.emplace_back(d, p);
    return points;
}

int AxisLabelStep(double extent, int values, double labelRoom)
{
    // Tries growing steps until the labels fit; (values + step - 1) / step is the label count
    // rounded up. For extent 100, 34 values and room 20, step 6 gives 6 labels of 16.7 px, and
    // step 7 gives 5 labels of 20 px, so 7 is returned.
    for (int step = 1; step < values; ++step)
        if (extent / ((values + step - 1) / step) >= labelRoom)
            return step;
    // No step fitted, so a single label remains; the lower bound of 1 keeps the step usable when
    // there are no values.
    return std::max(values, 1);
}

// Returns a reference to the one static value, so callers change the setting by assigning to the
// result.
QPageLayout::Orientation& PrinterOrientation()
{
    static QPageLayout::Orientation o = QPageLayout::Portrait;
    return o;
}

} // namespace vnx
