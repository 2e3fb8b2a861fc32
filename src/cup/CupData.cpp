/*
 * Reads a cup's plan row and round names into a CupData and writes an edited one back to the
 * division database. Round names travel by position: the read lists them in round order, and the
 * store writes item i to Spieltag i + 1. The clubs list goes one way only, since the read leaves
 * it empty and the store updates just the slots it names.
 */
#include "cup/CupData.h"

#include "core/Connections.h"
#include "plans/edit/data/DivisionData.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace vnx::cup {

std::optional<CupData> ReadCupData(int planId)
{
    const QSqlDatabase d = divisionDb();
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT \"Bezeichnung\", \"Spielzeit\", \"Kennung\", \"Lizenz\", \"LfdNrStaffelleiter\", "
                                          "\"Spieldauer\", \"Altersstufe\" FROM \"PlanID\" WHERE \"IDNr\" = ?"),
                           {planId});
    if (!q.next())
        return std::nullopt;
    CupData c;
    c.name = q.value(0).toString();
    c.season = q.value(1).toString();
    c.code = q.value(2).toString();
    c.leader = q.value(3).toString();
    // A missing key becomes "0", which the store's toInt() writes as 0.
    c.leaderKey = q.value(4).isNull() ? QStringLiteral("0") : q.value(4).toString();
    c.duration = q.value(5).toInt();
    c.ageClass = q.value(6).toInt();
    q.finish();
    QSqlQuery r = db::exec(d,
                           QStringLiteral("SELECT \"Bezeichnung\" FROM \"Termine\" WHERE \"PlanID\" = ? AND IFNULL(\"Typ\", '') <> 'N' "
                                          "ORDER BY \"Spieltag\", \"LfdNr\""),
                           {planId});
    while (r.next())
        c.roundNames << r.value(0).toString();
    return c;
}

QString CupClubName(const QString& name)
{
    // replace() changes the string it is called on, so it works on a copy.
    return QString(name).replace(QLatin1Char('"'), QLatin1Char('\''));
}

void StoreCupData(int planId, const CupData& c, const QString& oldSeason)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction t(d);
    // A blank season falls back to the old one, so the comparison below sees no change and the
    // plan row keeps its season.
    const QString season = c.season.trimmed().isEmpty() ? oldSeason : c.season;
    if (season != oldSeason)
        MovePlanSeason(planId, season);
    db::exec(d,
             QStringLiteral("UPDATE \"PlanID\" SET \"Bezeichnung\" = ?, \"Spielzeit\" = ?, \"Spieldauer\" = ?, \"Lizenz\" = ?, "
                            "\"LfdNrStaffelleiter\" = ?, \"Kennung\" = ?, \"Altersstufe\" = ? WHERE \"IDNr\" = ?"),
             {c.name.left(50), season.left(9), c.duration, c.leader.left(200), c.leaderKey.toInt(), c.code.left(4), c.ageClass, planId});
    // The subquery settles on the lowest LfdNr, so one row takes the name even if the round has
    // several. An empty name is stored as NULL.
    for (int i = 0; i < c.roundNames.size(); ++i)
        db::exec(d,
                 QStringLiteral("UPDATE \"Termine\" SET \"Bezeichnung\" = ? WHERE \"LfdNr\" = (SELECT \"LfdNr\" FROM \"Termine\" "
                                "WHERE \"PlanID\" = ? AND \"Spieltag\" = ? AND IFNULL(\"Typ\", '') <> 'N' ORDER BY \"LfdNr\" LIMIT 1)"),
                 {c.roundNames[i].isEmpty() ? QVariant() : QVariant(c.roundNames[i].left(40)), planId, i + 1});
    // The quote swap is one character for one, so the cut to 30 falls at the same place either
    // way.
    for (const auto& [slot, name] : c.clubs)
        db::exec(d, QStringLiteral("UPDATE \"StVereine\" SET \"Name\" = ? WHERE \"PlanID\" = ? AND \"StaffNr\" = ?"),
                 {CupClubName(name).left(30), planId, slot});
    t.commit();
}

} // namespace vnx::cup
