/*
 * Turns the stored results of one division into outcomes seen from one club, measures its streaks
 * and hands them to a print. SeriesMatches reads the match plan into SeriesMatch records;
 * ComputeSeriesRuns splits these into all, home and away lists and measures each with longestRun,
 * up to a limit such as SeriesLastDay gives. For the print, FillSeriesTable copies the same
 * records into the scratch table, and SeriesRequest points the report at that table and passes the
 * runs as formulas, so the table has to be filled before the report runs.
 */
#include "results/Series.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/ResultCodes.h"
#include "results/ResultsSql.h"

namespace vnx {

namespace {

// The widths here are the ones FillSeriesTable cuts its values to (10, 30, 30, 3, 3); change both
// together.
const db::TableDef& seriesTableDef()
{
    using db::FieldType;
    static const db::TableDef def{"Temp",
                                  {{"Datum", FieldType::Alpha, 10},
                                   {"Heim", FieldType::Alpha, 30},
                                   {"Ausw", FieldType::Alpha, 30},
                                   {"T1", FieldType::Alpha, 3},
                                   {"T2", FieldType::Alpha, 3},
                                   {"GUV", FieldType::Alpha, 1},
                                   {"oNied", FieldType::Alpha, 1},
                                   {"oSieg", FieldType::Alpha, 1}},
                                  "",
                                  {}};
    return def;
}

// The longest run of one band over one list of columns.
int longestRun(const std::vector<const SeriesMatch*>& columns, int lastDay, bool skipWithoutResult, bool (SeriesMatch::*band)() const)
{
    int run = 0, best = 0;
    // k is the position in the list, not the match day, and a match that is passed over still uses
    // up its position.
    for (int k = 1; k <= int(columns.size()); ++k) {
        const SeriesMatch& m = *columns[k - 1];
        if (k > lastDay)
            continue;
        // Passing over leaves the run as it stands: G, no result, U gives 2. Without the skip the
        // empty result fails both bands and the same list gives 1.
        if (skipWithoutResult && m.result.isEmpty())
            continue;
        if ((m.*band)()) {
            ++run;
            best = std::max(best, run);
        } else {
            run = 0;
        }
    }
    return best;
}

} // namespace

std::vector<SeriesClub> SeriesClubs(int planId)
{
    // DE is not one of SQLite's built-in collations, so the query works only on a connection where
    // it has been registered. StaffNr settles the order of equal names.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"StaffNr\", \"Name\" FROM \"StVereine\" WHERE \"PlanID\" = ? "
                                          "ORDER BY \"Name\" COLLATE DE, \"StaffNr\""),
                           {planId});
    std::vector<SeriesClub> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

// A draw belongs to this band and to winless() alike, so one "U" lengthens both runs. An empty
// result belongs to neither.
bool SeriesMatch::unbeaten() const
{
    return result == QLatin1String("G") || result == QLatin1String("U");
}

bool SeriesMatch::winless() const
{
    return result == QLatin1String("V") || result == QLatin1String("U");
}

QString SeriesMatch::hint() const
{
    // The five strings go in with one arg call, so a percent sign with a digit inside a club name
    // is not taken for a place marker.
    return QStringLiteral("%1. Spieltag, %2, %3 - %4     %5 : %6").arg(day).arg(date, homeName, awayName, goalsHome, goalsAway);
}

int SeriesLastDay(int planId)
{
    // An X is compared by its code because the test for goals of 0 or more covers typed scores
    // only. MAX over no rows is NULL, hence the IFNULL to 0.
    return db::scalar(divisionDb(),
                      QStringLiteral("SELECT IFNULL(MAX(\"Spieltag\"), 0) FROM \"Spielplan\" WHERE \"PlanID\" = ? AND "
                                     "(\"ToreV1\" >= 0 OR \"ToreV1\" = ? OR \"ToreV2\" = ?)"),
                      {planId, ResultCode::X, ResultCode::X})
        .toInt();
}

std::vector<SeriesMatch> SeriesMatches(int planId, int slot, const std::vector<QString>& names, bool byDate)
{
    // ORDER BY columns cannot be bound as values, so one of two fixed texts is appended to the
    // statement.
    const QString order = byDate ? QStringLiteral("\"DatumAngesetzt\", \"Spieltag\", \"SpielNr\"") : QStringLiteral("\"Spieltag\", \"SpielNr\"");
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT IFNULL(\"Spieltag\", 0), \"Verein1\", \"Verein2\", IFNULL(\"ToreV1\", -1), IFNULL(\"ToreV2\", -1), "
                                          "\"DatumAngesetzt\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND (\"Verein1\" = ? OR \"Verein2\" = ?) "
                                          "ORDER BY ")
                               + order,
                           {planId, slot, slot});
    // Guards the index: a slot below 0 or past the end of the list gives an empty name instead of
    // a read outside the vector.
    const auto nameOf = [&names](int s) { return s >= 0 && s < int(names.size()) ? names[s] : QString(); };
    std::vector<SeriesMatch> out;
    while (q.next()) {
        SeriesMatch m;
        m.day = q.value(0).toInt();
        m.home = q.value(1).toInt();
        m.away = q.value(2).toInt();
        m.homeName = nameOf(m.home);
        m.awayName = nameOf(m.away);
        m.isHome = m.home == slot;
        const QDate date = db::dateFromDb(q.value(5));
        if (!db::isNoDate(date))
            m.date = date.toString(QStringLiteral("dd.MM.yyyy"));
        const int v1 = q.value(3).toInt(), v2 = q.value(4).toInt();
        // Stays empty for a match without a result and for X against X; the step after the
        // branches relies on that.
        QString homeOutcome; // from the home side's view
        if (v1 >= 0 && v2 >= 0) {
            m.goalsHome = QString::number(v1);
            m.goalsAway = QString::number(v2);
            homeOutcome = v1 == v2 ? QStringLiteral("U") : v1 > v2 ? QStringLiteral("G") : QStringLiteral("V");
        } else if (v1 == ResultCode::X && v2 == 0) {
            m.goalsHome = QStringLiteral("X");
            m.goalsAway = QStringLiteral("0");
            homeOutcome = QStringLiteral("G");
        } else if (v1 == 0 && v2 == ResultCode::X) {
            m.goalsHome = QStringLiteral("0");
            m.goalsAway = QStringLiteral("X");
            homeOutcome = QStringLiteral("V");
        } else if (v1 == ResultCode::X && v2 == ResultCode::X) {
            m.goalsHome = m.goalsAway = QStringLiteral("X");
            m.result = QStringLiteral("V"); // lost by both sides
        }
        // Turns the outcome round for the away club: 2:1 is "G" for the home side and "V" for the
        // visitor, while "U" is the same for both. X against X skips this step, otherwise the
        // visitor's "V" would become a win.
        if (!homeOutcome.isEmpty()) {
            if (m.isHome || homeOutcome == QLatin1String("U"))
                m.result = homeOutcome;
            else
                m.result = homeOutcome == QLatin1String("G") ? QStringLiteral("V") : QStringLiteral("G");
        }
        // Matches without a result are kept too, with empty goals and result, so list and print
        // show the whole programme.
        out.push_back(m);
    }
    return out;
}

SeriesRuns ComputeSeriesRuns(const std::vector<SeriesMatch>& matches, int lastDay)
{
    // The lists hold pointers into matches, which stays unchanged during the call, so nothing is
    // copied. Each keeps the order of matches, and the runs depend on that order.
    std::vector<const SeriesMatch*> all, home, away;
    for (const SeriesMatch& m : matches) {
        all.push_back(&m);
        (m.isHome ? home : away).push_back(&m);
    }
    SeriesRuns r;
    r.allUnbeaten = longestRun(all, lastDay, true, &SeriesMatch::unbeaten);
    r.allWinless = longestRun(all, lastDay, true, &SeriesMatch::winless);
    r.homeUnbeaten = longestRun(home, lastDay, false, &SeriesMatch::unbeaten);
    r.homeWinless = longestRun(home, lastDay, false, &SeriesMatch::winless);
    r.awayUnbeaten = longestRun(away, lastDay, false, &SeriesMatch::unbeaten);
    r.awayWinless = longestRun(away, lastDay, false, &SeriesMatch::winless);
    return r;
}

QString SeriesRunText(int n)
{
    return n == 1 ? QStringLiteral("1 Spiel") : QStringLiteral("%1 Spiele").arg(n);
}

void DropSeriesTable()
{
    // Looks for the table first, so a call with no scratch table present does nothing.
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    if (db::tableExists(con, QStringLiteral("Temp")))
        db::dropTable(con, QStringLiteral("Temp"));
}

void FillSeriesTable(const std::vector<SeriesMatch>& matches)
{
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    // The transaction opens before the drop, so the old table goes and the new one is filled as
    // one step.
    db::Transaction t(con);
    // Dropped and created anew rather than emptied: the print of the results service uses a
    // scratch table of the same name with other contents.
    DropSeriesTable();
    db::createTable(con, seriesTableDef());
    for (const SeriesMatch& m : matches)
        db::exec(con,
                 QStringLiteral("INSERT INTO \"Temp\" (\"Datum\", \"Heim\", \"Ausw\", \"T1\", \"T2\", \"GUV\", \"oNied\", \"oSieg\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {m.date.left(10), m.homeName.left(30), m.awayName.left(30), m.goalsHome.left(3), m.goalsAway.left(3), m.result,
                  m.unbeaten() ? QStringLiteral("1") : QString(), m.winless() ? QStringLiteral("1") : QString()});
    t.commit();
}

report::ReportRequest SeriesRequest(const QString& club, const QString& division, const QString& season, const SeriesRuns& runs)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_Serien.RPT")), QStringLiteral("Serien eines Vereins"));
    // The request only names the table; the rows are those of the last FillSeriesTable.
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("VName"), club);
    r.main.setFormula(QStringLiteral("Staffel"), division + QStringLiteral(", Spielzeit ") + season);
    const std::pair<const char*, int> values[] = {{"GesON", runs.allUnbeaten},   {"GesOS", runs.allWinless},
                                                  {"HeimON", runs.homeUnbeaten}, {"HeimOS", runs.homeWinless},
                                                  {"AuswON", runs.awayUnbeaten}, {"AuswOS", runs.awayWinless}};
    for (const auto& [name, n] : values)
        r.main.setFormula(QString::fromLatin1(name), SeriesRunText(n));
    return r;
}

} // namespace vnx
