/*
 * Sums the attendance stored with a plan's matches and turns the figures into a printable report.
 * The queries read the division database and return plain rows, keeping no state between calls.
 * For a print, the caller passes rows to WriteZuschTable, which rebuilds the scratch table, and
 * then asks for a division or club request that points the template at that table. The totals in
 * the report's formulas come from the AttendanceFigures passed in, not from the scratch table, so
 * both must be taken from the same selection.
 */
#include "results/Attendance.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "results/ResultsSql.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace vnx {

namespace {

// Built once on first use. The width of 30 for Verein goes together with the cut to 30 characters
// in WriteZuschTable; change both together.
const db::TableDef& zuschTableDef()
{
    using db::FieldType;
    static const db::TableDef def{"Zusch",
                                  {{"Verein", FieldType::Alpha, 30},
                                   {"ZG", FieldType::Long, 0},
                                   {"Spiele", FieldType::Short, 0},
                                   {"Schnitt", FieldType::Long, 0}},
                                  "",
                                  {}};
    return def;
}

QString figureText(qint64 v)
{
    return QString::number(v);
}

} // namespace

qint64 AttendanceClubRow::shownAverage() const
{
    // This rounds, while AttendanceFigures::average() cuts off: 2501 spectators in 2 matches give
    // 1250.5, shown as 1251 here but as 1250 there.
    return std::llround(average);
}

AttendanceFigures DivisionAttendance(int planId)
{
    // SUM over no rows is NULL, so COALESCE makes a plan without attendance come out as 0
    // spectators in 0 matches. A NULL attendance fails the > 0 test and isn't counted as a match.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT COALESCE(SUM(\"Zuschauer\"), 0), COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"Zuschauer\" > 0"),
                           {planId});
    AttendanceFigures f;
    if (q.next()) {
        f.total = q.value(0).toLongLong();
        f.matches = q.value(1).toInt();
    }
    return f;
}

std::vector<AttendanceClubRow> ClubAttendance(int planId, AttendanceMode mode)
{
    // Each match joined with the plan's club rows of its home and/or away slot, grouped by name.
    QString side;
    // The mode only changes the join condition. With All, one match joins two club rows, so the
    // totals of the returned rows can add up to twice the figure of DivisionAttendance. Only these
    // fixed texts go into the SQL through arg(); the plan number is bound.
    switch (mode) {
    case AttendanceMode::All: side = QStringLiteral("(V.\"StaffNr\" = S.\"Verein1\" OR V.\"StaffNr\" = S.\"Verein2\")"); break;
    case AttendanceMode::Home: side = QStringLiteral("V.\"StaffNr\" = S.\"Verein1\""); break;
    case AttendanceMode::Away: side = QStringLiteral("V.\"StaffNr\" = S.\"Verein2\""); break;
    }
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT V.\"Name\", SUM(S.\"Zuschauer\"), COUNT(*) FROM \"Spielplan\" S "
                                          "JOIN \"StVereine\" V ON V.\"PlanID\" = S.\"PlanID\" AND %1 "
                                          "WHERE S.\"PlanID\" = ? AND S.\"Zuschauer\" > 0 GROUP BY V.\"Name\"")
                               .arg(side),
                           {planId});
    std::vector<AttendanceClubRow> rows;
    while (q.next()) {
        AttendanceClubRow r;
        r.name = q.value(0).toString();
        r.total = q.value(1).toLongLong();
        r.matches = q.value(2).toInt();
        // The cast keeps the fraction, which both the sort below and shownAverage() need.
        r.average = r.matches > 0 ? double(r.total) / r.matches : 0;
        rows.push_back(r);
    }
    // Sorts by the unrounded average, so a club with 1250.9 comes before one with 1250.6 although
    // both are shown as 1251. The name decides only when the quotients are exactly equal.
    std::sort(rows.begin(), rows.end(), [](const AttendanceClubRow& a, const AttendanceClubRow& b) {
        if (a.average != b.average)
            return a.average > b.average;
        return db::germanCompare(a.name, b.name) < 0;
    });
    return rows;
}

std::vector<AttendanceMatchRow> ClubMatchesAttendance(int planId, int slot, bool away)
{
    // The slot is looked up in the club's own column, while the name is joined through the other
    // one. For away matches the club is in Verein2 and the opponent in Verein1.
    const QString own = away ? QStringLiteral("Verein2") : QStringLiteral("Verein1");
    const QString other = away ? QStringLiteral("Verein1") : QStringLiteral("Verein2");
    // DISTINCT merges rows that agree in opponent, day and attendance. The numbers in ORDER BY are
    // column positions: day, then opponent name, then attendance. A missing attendance is returned
    // as 0, so the match stays in the list.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT DISTINCT V.\"Name\", S.\"Spieltag\", COALESCE(S.\"Zuschauer\", 0) FROM \"Spielplan\" S "
                                          "JOIN \"StVereine\" V ON V.\"PlanID\" = S.\"PlanID\" AND V.\"StaffNr\" = S.\"%1\" "
                                          "WHERE S.\"PlanID\" = ? AND S.\"%2\" = ? ORDER BY 2, 1 COLLATE DE, 3")
                               .arg(other, own),
                           {planId, slot});
    std::vector<AttendanceMatchRow> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt()});
    return rows;
}

AttendanceFigures FiguresOf(const std::vector<AttendanceMatchRow>& rows)
{
    // Matches without attendance don't lower the average: 300, 0 and 500 give a total of 800 in 2
    // matches, so 400.
    AttendanceFigures f;
    for (const AttendanceMatchRow& r : rows)
        if (r.zuschauer != 0) {
            f.total += r.zuschauer;
            ++f.matches;
        }
    return f;
}

void DropZuschTable()
{
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    if (db::tableExists(con, QStringLiteral("Zusch")))
        db::dropTable(con, QStringLiteral("Zusch"));
}

void WriteZuschTable(const std::vector<ZuschRow>& rows)
{
    // The old table is dropped and the new one filled before the single commit, so the replacement
    // belongs to one transaction.
    const QSqlDatabase con = db::connection(Global().TempFilesDir);
    db::Transaction t(con);
    DropZuschTable();
    db::createTable(con, zuschTableDef());
    for (const ZuschRow& r : rows)
        db::exec(con, QStringLiteral("INSERT INTO \"Zusch\" (\"Verein\", \"ZG\", \"Spiele\", \"Schnitt\") VALUES (?, ?, ?, ?)"),
                 {r.verein.left(30), r.zg, r.spiele, r.schnitt ? QVariant(*r.schnitt) : QVariant()});
    t.commit();
}

QString ZuschTemplateFile()
{
    return report::reportFile(QStringLiteral("VNX_ZuschStat.RPT"));
}

QString ZuschMissingTemplateText()
{
    // Empty text means the template is there, so callers can test the result directly. ReportDir
    // has to end with a separator, because the file name is appended to it as it is.
    if (QFile::exists(ZuschTemplateFile()))
        return {};
    return QStringLiteral("Die Berichtdatei \"") + Global().ReportDir + QStringLiteral("VNX_ZUSCHSTAT.RPT\" konnte nicht gefunden werden !");
}

namespace {

// The part both prints share. The formula names must match those in the template, and liga tells
// it which of the two layouts is wanted.
report::ReportRequest zuschRequest(const QString& planName, const QString& season, const AttendanceFigures& f, bool liga)
{
    report::ReportRequest r(ZuschTemplateFile(), QStringLiteral("Zuschauer - Statistik"));
    // Only names the table; WriteZuschTable must have filled it before the report runs.
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Zusch"));
    r.main.setFormula(QStringLiteral("Staffel"), planName + QStringLiteral(" - Spielzeit ") + season);
    r.main.setFormula(QStringLiteral("Liga"), liga);
    r.main.setFormula(QStringLiteral("ZuschG"), QStringLiteral("Zuschauer: ") + figureText(f.total));
    r.main.setFormula(QStringLiteral("SpieleG"), QStringLiteral("Spiele: ") + figureText(f.matches));
    r.main.setFormula(QStringLiteral("SchnittG"), QStringLiteral("Schnitt: ") + figureText(f.average()));
    return r;
}

} // namespace

report::ReportRequest ZuschDivisionRequest(const QString& planName, const QString& season, const QString& titel2,
                                           const AttendanceFigures& figures)
{
    report::ReportRequest r = zuschRequest(planName, season, figures, true);
    // Without a second title the formula isn't set at all, rather than set to an empty text.
    if (!titel2.isEmpty())
        r.main.setFormula(QStringLiteral("Titel2"), titel2);
    return r;
}

report::ReportRequest ZuschClubRequest(const QString& planName, const QString& season, const QString& clubName, bool away,
                                       const AttendanceFigures& figures)
{
    report::ReportRequest r = zuschRequest(planName, season, figures, false);
    // Only the club print sets Titel here; the division print leaves it alone.
    r.main.setFormula(QStringLiteral("Titel"), QStringLiteral("Zuschauerstatistik - ") + clubName);
    r.main.setFormula(QStringLiteral("Titel2"), away ? QStringLiteral("Auswärtsspiele") : QStringLiteral("Heimspiele"));
    return r;
}

} // namespace vnx
