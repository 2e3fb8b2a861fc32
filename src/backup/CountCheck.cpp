/*
 * Builds the rows of the count check in two steps: one query lists the plans and derives the
 * expected figures from their size, then grouped queries count what three tables really hold. Both
 * steps pick plans by the same three conditions, so a change to one WHERE clause belongs in the
 * other too.
 */
#include "backup/CountCheck.h"

#include "core/Connections.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"

#include <QHash>
#include <QSqlQuery>

namespace vnx {

using db::exec;

std::vector<CountRow> ListCountPlans()
{
    std::vector<CountRow> out;
    QSqlQuery q = exec(divisionDb(), QStringLiteral("SELECT \"IDNr\", COALESCE(\"Bezeichnung\", ''), COALESCE(\"Spielzeit\", ''), "
                                                    "COALESCE(\"Vereine\", 0), COALESCE(\"Spieltage\", 0) FROM \"PlanID\" "
                                                    "WHERE \"PlanTyp\" = 'S' AND \"StaffelTyp\" = 'S' AND \"Kontrolle\" = 1 "
                                                    "ORDER BY \"Spielzeit\", \"Bezeichnung\" COLLATE DE, \"IDNr\""));
    while (q.next()) {
        CountRow r;
        r.id = q.value(0).toInt();
        r.name = q.value(1).toString();
        r.season = q.value(2).toString();
        r.clubs = q.value(3).toInt();
        r.days = q.value(4).toInt();
        // 18 clubs over 34 days give 18 x 17 = 306 matches and 18 x 34 = 612 standings; a NULL
        // size was read as 0 and expects 0 of both.
        r.expectedMatches = r.clubs * (r.clubs - 1);
        r.expectedStandings = r.clubs * r.days;
        out.push_back(std::move(r));
    }
    return out;
}

namespace {

// Rows per plan of one table, for the plans of the list only.
QHash<int, int> countsPerPlan(const QString& table)
{
    // A plan without rows in the table gets no entry here, as the inner join yields no group for
    // it.
    QHash<int, int> counts;
    QSqlQuery q = exec(divisionDb(), QStringLiteral("SELECT t.\"PlanID\", COUNT(*) FROM %1 t JOIN \"PlanID\" p ON p.\"IDNr\" = t.\"PlanID\" "
                                                    "WHERE p.\"PlanTyp\" = 'S' AND p.\"StaffelTyp\" = 'S' AND p.\"Kontrolle\" = 1 "
                                                    "GROUP BY t.\"PlanID\"")
                                         .arg(db::quoteIdent(table)));
    while (q.next())
        counts.insert(q.value(0).toInt(), q.value(1).toInt());
    return counts;
}

} // namespace

void CountPlanRows(std::vector<CountRow>& rows)
{
    if (rows.empty())
        return;
    const QHash<int, int> matches = countsPerPlan(QStringLiteral("Spielplan"));
    const QHash<int, int> standings = countsPerPlan(QStringLiteral("Tabellen"));
    const QHash<int, int> dates = countsPerPlan(QStringLiteral("Termine"));
    for (CountRow& r : rows) {
        // value() gives 0 for a missing id, so a plan without rows shows 0 and a repeated call
        // leaves no old count.
        r.matches = matches.value(r.id);
        r.standings = standings.value(r.id);
        r.dates = dates.value(r.id);
    }
}

} // namespace vnx
