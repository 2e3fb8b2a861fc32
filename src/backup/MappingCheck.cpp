/*
 * Compares, for one division, the club number kept in three places and writes corrected numbers
 * back. LoadMapping reads the club list and the first home match of each slot from the division
 * database, then adds the master row from the master database, joining the two in memory.
 * MappingConsistent judges one such row, and SaveMapping stores the chosen numbers in the club
 * list and in both sides of the matches. MappingPlans and MappingMasterClubs supply the choices a
 * user picks from.
 */
#include "backup/MappingCheck.h"

#include "core/Connections.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

namespace vnx {

using db::exec;

std::vector<MappingPlan> MappingPlans()
{
    std::vector<MappingPlan> out;
    // IDNr as the last sort key fixes the order of divisions that share season and name.
    QSqlQuery q = exec(divisionDb(), QStringLiteral("SELECT \"IDNr\", COALESCE(\"Bezeichnung\", ''), COALESCE(\"Spielzeit\", '') "
                                                    "FROM \"PlanID\" WHERE \"PlanTyp\" = 'S' "
                                                    "ORDER BY \"Spielzeit\" DESC, \"Bezeichnung\" COLLATE DE, \"IDNr\""));
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString() + QStringLiteral("  ") + q.value(2).toString()});
    return out;
}

std::vector<MappingMasterClub> MappingMasterClubs()
{
    std::vector<MappingMasterClub> out;
    QSqlQuery q = exec(masterDb(), QStringLiteral("SELECT COALESCE(\"VNr\", ''), COALESCE(\"VereinName\", '') FROM \"Vereine\" "
                                                  "ORDER BY \"VereinName\" COLLATE DE, \"VLfdNr\""));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

bool MappingConsistent(const QString& col2, const QString& col4, const QString& col6)
{
    // The comparison is exact, while LoadMapping finds the master row regardless of case: "ab1"
    // against "AB1" has a master row and still counts as inconsistent. Three empty texts agree.
    return col6 == col2 && col6 == col4 && col4 == col2;
}

QString MappingPlanName(const std::vector<MappingRow>& rows, const QString& nr)
{
    QString name;
    // The loop runs on after a match, so a later row overwrites an earlier one. An empty nr
    // matches rows without a number.
    for (const MappingRow& r : rows)
        if (r.stammNr == nr)
            name = r.name;
    return name;
}

std::vector<MappingRow> LoadMapping(int planId)
{
    std::vector<MappingRow> rows;
    // The first home match in table order gives the number the plan uses for the club.
    QSqlQuery q = exec(divisionDb(),
                       QStringLiteral("SELECT COALESCE(s.\"Name\", ''), s.\"StaffNr\", COALESCE(s.\"StammNr\", ''), "
                                      "(SELECT COALESCE(p.\"Verein1Stamm\", '') FROM \"Spielplan\" p WHERE p.\"PlanID\" = s.\"PlanID\" "
                                      " AND p.\"Verein1\" = s.\"StaffNr\" ORDER BY p.\"Zaehler\" LIMIT 1) "
                                      "FROM \"StVereine\" s WHERE s.\"PlanID\" = ? ORDER BY s.\"StaffNr\", s.\"Zaehler\""),
                       {planId});
    while (q.next()) {
        MappingRow r;
        r.name = q.value(0).toString();
        r.slot = q.value(1).toInt();
        r.stammNr = q.value(2).toString();
        // COALESCE inside the subquery turns a missing number into '', so NULL here can mean just
        // one thing: the slot has no home match. A home match without a number gives hasHomeMatch
        // = true and an empty planNr.
        r.hasHomeMatch = !q.value(3).isNull();
        r.planNr = q.value(3).toString();
        rows.push_back(std::move(r));
    }
    if (rows.empty())
        return rows;

    // The master rows of every number in one query; a number held twice counts by its first row.
    QStringList marks;
    QVariantList numbers;
    for (const MappingRow& r : rows) {
        marks << QStringLiteral("?");
        numbers << r.stammNr;
    }
    QHash<QString, std::pair<QString, QString>> masters; // lower-case number -> name, number
    QSqlQuery master = exec(masterDb(), QStringLiteral("SELECT COALESCE(\"VNr\", ''), COALESCE(\"VereinName\", '') FROM \"Vereine\" "
                                                       "WHERE \"VNr\" COLLATE NOCASE IN (%1) ORDER BY \"VLfdNr\"")
                                            .arg(marks.join(QLatin1Char(','))),
                            numbers);
    while (master.next()) {
        const QString nr = master.value(0).toString();
        // The query ignores case but the hash does not, hence the lower-case key; the original
        // spelling is kept as the second value for the exact comparison.
        if (!masters.contains(nr.toLower()))
            masters.insert(nr.toLower(), {master.value(1).toString(), nr});
    }
    for (MappingRow& r : rows) {
        const auto it = masters.constFind(r.stammNr.toLower());
        if (it != masters.constEnd()) {
            r.masterFound = true;
            r.masterName = it->first;
            r.masterNr = it->second;
        }
    }
    // This needs its own pass: MappingPlanName searches the numbers and names of all rows, so they
    // must be loaded first.
    for (MappingRow& r : rows)
        if (r.hasHomeMatch)
            r.planName = MappingPlanName(rows, r.planNr);
    return rows;
}

void SaveMapping(int planId, const std::vector<SlotNumber>& numbers)
{
    const QSqlDatabase d = divisionDb();
    // LoadMapping shows the club row's number beside the match's number, so a half-written set
    // would appear as a mismatch; the commit comes after the last slot.
    db::Transaction tx(d);
    for (const SlotNumber& n : numbers) {
        // An empty number is stored as NULL, which LoadMapping reads back as empty text; a longer
        // one is cut to ten characters.
        const QVariant nr = n.stammNr.isEmpty() ? QVariant() : QVariant(n.stammNr.left(10));
        exec(d, QStringLiteral("UPDATE \"StVereine\" SET \"StammNr\" = ? WHERE \"PlanID\" = ? AND \"StaffNr\" = ?"), {nr, planId, n.slot});
        exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"Verein1Stamm\" = ? WHERE \"PlanID\" = ? AND \"Verein1\" = ?"), {nr, planId, n.slot});
        exec(d, QStringLiteral("UPDATE \"Spielplan\" SET \"Verein2Stamm\" = ? WHERE \"PlanID\" = ? AND \"Verein2\" = ?"), {nr, planId, n.slot});
    }
    tx.commit();
}

} // namespace vnx
