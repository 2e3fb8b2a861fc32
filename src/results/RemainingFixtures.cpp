/*
 * Collects the matches of chosen clubs into the scratch table Temp and describes the report that
 * prints it. RestSelection holds the clubs, FillRestTable copies their matches from the division
 * database into the temp database, and RestRequest points the report at that table. FillRestTable
 * therefore has to run before the request is printed. Club names in the rows come from the loaded
 * plan in Global(), not from the planId argument.
 */
#include "results/RemainingFixtures.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <algorithm>

namespace vnx {

namespace {

// The text widths here, 6 and 30, are the ones FillRestTable cuts its values to; change both
// together.
const db::TableDef& restTableDef()
{
    using db::FieldType;
    static const db::TableDef def{"Temp",
                                  {{"Spieltag", FieldType::Short, 0},
                                   {"Datum", FieldType::Date, 0},
                                   {"Zeit", FieldType::Alpha, 6},
                                   {"Verein1", FieldType::Alpha, 30},
                                   {"Verein2", FieldType::Alpha, 30},
                                   {"GruppVerein", FieldType::Alpha, 30},
                                   {"Gruppe", FieldType::Short, 0}},
                                  "",
                                  {}};
    return def;
}

QString clubName(int slot)
{
    const GlobalContext& g = Global();
    return slot >= 1 && slot < int(g.PlanClubs.size()) ? g.PlanClubs[slot].Name : QString();
}

} // namespace

// With 34 match days, a last played day of 0 gives 1, 12 gives 13, and 34 stays 34. A plan without
// match days gives 1.
int RestDefaultFrom(int lastPlayedDay, int matchdayCount)
{
    if (matchdayCount < 1)
        return 1;
    if (lastPlayedDay >= matchdayCount)
        return matchdayCount;
    return std::max(lastPlayedDay, 0) + 1;
}

bool RestSelection::add(const QString& name, int slot)
{
    // Names are compared exactly, including case; the slot plays no part, so the same name with
    // another slot is refused.
    for (const Entry& e : m_entries)
        if (e.name == name)
            return false;
    m_entries.push_back({name, slot});
    return true;
}

void RestSelection::removeAt(int index)
{
    // An index outside the list, such as -1 for no selection, is ignored.
    if (index >= 0 && index < int(m_entries.size()))
        m_entries.erase(m_entries.begin() + index);
}

void RestSelection::takeAll()
{
    m_entries.clear();
    const GlobalContext& g = Global();
    for (int slot = 1; slot <= g.CurrentClubCount && slot < int(g.PlanClubs.size()); ++slot)
        m_entries.push_back({g.PlanClubs[slot].Name, slot});
}

void DropRestTable()
{
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    // The existence test lets this be called repeatedly, also before the table was first created.
    if (db::tableExists(con, QStringLiteral("Temp")))
        db::dropTable(con, QStringLiteral("Temp"));
}

void FillRestTable(int planId, const RestSelection& selection, int from, int to)
{
    const QSqlDatabase temp = db::connection(Global().TempFilesDir);
    const QSqlDatabase division = db::connection(Global().DivisionDataDir);
    // Rebuilding and filling are committed as one unit at the end, after the last club's rows.
    db::Transaction t(temp);
    DropRestTable();
    db::createTable(temp, restTableDef());
    int group = 0;
    for (const RestSelection::Entry& e : selection.entries()) {
        // The slot is bound twice, once for home and once for away. BETWEEN includes both ends,
        // and a from greater than to yields no rows.
        QSqlQuery q = db::exec(division,
                               QStringLiteral("SELECT \"Spieltag\", \"DatumAngesetzt\", \"Zeit\", \"Verein1\", \"Verein2\" FROM \"Spielplan\" "
                                              "WHERE \"PlanID\" = ? AND (\"Verein1\" = ? OR \"Verein2\" = ?) AND \"Spieltag\" BETWEEN ? AND ? "
                                              "ORDER BY \"Spieltag\", \"SpielNr\""),
                               {planId, e.slot, e.slot, from, to});
        while (q.next()) {
            const QDate date = db::dateFromDb(q.value(1));
            // A missing date is stored as db::zeroDate(). GruppVerein takes the name from the
            // selection, while Verein1 and Verein2 are looked up by slot.
            db::exec(temp,
                     QStringLiteral("INSERT INTO \"Temp\" (\"Spieltag\", \"Datum\", \"Zeit\", \"Verein1\", \"Verein2\", \"GruppVerein\", "
                                    "\"Gruppe\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {q.value(0).toInt(), db::dateToDb(db::isNoDate(date) ? db::zeroDate() : date), q.value(2).toString().left(6),
                      clubName(q.value(3).toInt()).left(30), clubName(q.value(4).toInt()).left(30), e.name.left(30), group});
        }
        // Advances even when a club had no match in the range, so Gruppe equals the club's index
        // in the selection, counted from 0. It also keeps clubs apart whose names agree in the
        // first 30 characters.
        ++group;
    }
    t.commit();
}

report::ReportRequest RestRequest(const QString& planName, const QString& season)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_RestProg.RPT")), QStringLiteral("Restprogramm"));
    // The report reads Temp from the same folder FillRestTable writes to; the request itself
    // carries no rows.
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Staffelname"), planName);
    r.main.setFormula(QStringLiteral("Spielzeit"), QStringLiteral("Spielzeit: ") + season);
    return r;
}

} // namespace vnx
