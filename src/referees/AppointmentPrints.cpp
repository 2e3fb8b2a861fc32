/*
 * Prepares the referee appointment prints in two halves. The Fill functions collect matches or
 * absences into scratch tables in the temp folder and return the number of rows; the Request
 * functions build a report that reads those tables by folder and name. The overview, division,
 * club and absence list prints share the table name Temp with different columns, so a request
 * belongs directly after its own fill, before another fill takes the name. The month print uses
 * Test instead, and the data sheet reads the master data with no fill at all.
 */
#include "referees/AppointmentPrints.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/Routines.h"
#include "plans/edit/CrossDivisionViews.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"
#include "referees/Appointments.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace vnx::referees {

namespace {

using db::FieldType;

// Schiri takes name, space and first name, hence 30 + 1 + 20 = 51 characters. Art holds the role
// code of the row, while SRNr, A1Nr and A2Nr repeat the whole team of the match whatever that role
// is.
const db::TableDef kOverviewTemp{"Temp",
                                 {{"SpielNr", FieldType::Long, 0},
                                  {"PlanID", FieldType::Long, 0},
                                  {"DatumAngesetzt", FieldType::Date, 0},
                                  {"Zeit", FieldType::Alpha, 5},
                                  {"Bezeichnung", FieldType::Alpha, 50},
                                  {"Heim", FieldType::Alpha, 30},
                                  {"Ausw", FieldType::Alpha, 30},
                                  {"PlBezeichnung", FieldType::Alpha, 50},
                                  {"SRNummer", FieldType::Alpha, 15},
                                  {"SRName", FieldType::Alpha, 30},
                                  {"SRVorname", FieldType::Alpha, 20},
                                  {"Vereinname", FieldType::Alpha, 30},
                                  {"Schiri", FieldType::Alpha, 51},
                                  {"SRVerein", FieldType::Alpha, 10},
                                  {"Art", FieldType::Alpha, 2},
                                  {"SRNr", FieldType::Alpha, 15},
                                  {"A1Nr", FieldType::Alpha, 15},
                                  {"A2Nr", FieldType::Alpha, 15},
                                  {"Kreis", FieldType::Alpha, 6},
                                  {"Text", FieldType::Alpha, 200}},
                                 "",
                                 {}};

// FillDivisionTable pushes its values in exactly this column order; a column added or moved here
// has to change there too. There is no role column, so rows of referees and assistants look alike.
const db::TableDef kDivisionTemp{"Temp",
                                 {{"SpielNr", FieldType::Long, 0},
                                  {"Bezeichnung", FieldType::Alpha, 50},
                                  {"SRNummer", FieldType::Alpha, 15},
                                  {"SRName", FieldType::Alpha, 30},
                                  {"SRVorname", FieldType::Alpha, 20}},
                                 "",
                                 {}};

// SchiriNr receives the number of whichever role the pass reads, so it can also be an assistant
// from Linie1 or Linie2. The column order is the one FillClubTable pushes.
const db::TableDef kClubTemp{"Temp",
                             {{"SchiriNr", FieldType::Alpha, 15},
                              {"DatumAngesetzt", FieldType::Date, 0},
                              {"Vereinname", FieldType::Alpha, 30},
                              {"SRName", FieldType::Alpha, 30},
                              {"SRVorname", FieldType::Alpha, 30}},
                             "",
                             {}};

// One row per referee and day of the month. Einsatz is 1 on a day the referee is available and 0
// on a day of absence; LfdNr is left null by the fill because it counts by itself.
const db::TableDef kMonthTest{"Test",
                              {{"LfdNr", FieldType::AutoInc, 0},
                               {"SRNummer", FieldType::Alpha, 15},
                               {"Schiri", FieldType::Alpha, 40},
                               {"Tag", FieldType::Long, 0},
                               {"Einsatz", FieldType::Long, 0}},
                              "LfdNr",
                              {{"IdxSRNummerTag", {"SRNummer", "Tag"}, false}}};

// DatVon and DatBis are text, not dates: eight characters fit the form dd.MM.yy that
// FillAbsenceListTable writes. Text of that form sorts by day first, so the order of the rows has
// to be settled before they are written.
const db::TableDef kAbsenceTemp{"Temp",
                                {{"SRNummer", FieldType::Alpha, 15},
                                 {"Schiri", FieldType::Alpha, 50},
                                 {"Verein", FieldType::Alpha, 30},
                                 {"DatVon", FieldType::Alpha, 8},
                                 {"DatBis", FieldType::Alpha, 8},
                                 {"Grund", FieldType::Alpha, 80}},
                                "",
                                {}};

// One role in a match: the Spielplan field with the person's number, and the code the overview
// stores for it in Art. The field name is pasted into the SQL, so it must remain a fixed column
// name and not come from input.
struct Pass {
    const char* field;
    const char* art;
};
const Pass kPasses[] = {{"SchiriNr", "SR"}, {"Linie1", "A1"}, {"Linie2", "A2"}};

// Decides whether a role is read for the chosen kind of service. Assistant leaves out SchiriNr,
// Referee leaves out Linie1 and Linie2, and any other value lets the three passes run.
bool runs(ServedAs as, const Pass& p)
{
    const bool referee = QLatin1String(p.field) == QLatin1String("SchiriNr");
    return referee ? as != ServedAs::Assistant : as != ServedAs::Referee;
}

// Turns the database's mark for "no date" into an invalid QDate. Callers rely on that: an invalid
// date formats as an empty string, and isValid() can filter it out.
QDate storedDate(const QVariant& v)
{
    return db::isNoDate(v) ? QDate() : db::dateFromDb(v);
}

DateRange rangeOf(const PrintPeriod& p)
{
    return {p.from, p.to};
}

QString tempDir()
{
    return Global().TempFilesDir;
}

// Indexed by int(ServedAs), so the order here must follow the enum: both roles, referee,
// assistant.
const char* const kServedAsText[] = {"als Schiedsrichter / Assistent", "als Schiedsrichter", "als Assistent"};

} // namespace

PrintPeriod SeasonPeriod(const QString& season)
{
    const auto [from, to] = SeasonDateRange(season);
    return {from, to, QStringLiteral("Spielzeit ") + season};
}

// The text is built from the same two dates that later limit the query, so the printed period and
// the selected matches agree. Both ends are named in the text.
PrintPeriod GivenPeriod(const QDate& from, const QDate& to)
{
    const QString f = QStringLiteral("dd.MM.yyyy");
    return {from, to, from.toString(f) + QStringLiteral(" bis ") + to.toString(f)};
}

// Writes one row per person and role, so a match with a referee and two assistants can give three
// rows. The result is the sum over the passes that ran. The scratch table is created first because
// the INSERT statements need it on the connection.
int FillOverviewTable(const PrintPeriod& period, ServedAs as)
{
    // Filled by statements inside the temp database, with both data folders attached: the
    // rows never travel through the program.
    db::createScratchTable(tempDir(), kOverviewTemp);
    const QSqlDatabase t = db::connection(tempDir());
    const QString d = QStringLiteral("vnxSpiel"), m = DivisionWithMaster::alias();
    db::attach(t, Global().DivisionDataDir, d);
    int rows = 0;
    // Two nested try blocks, one per attached database: if the second attach fails, just the first
    // is detached. Without this the aliases would stay on the connection and a later attach under
    // the same name would fail.
    try {
        db::attach(t, Global().MasterDataDir, m);
        try {
            // "Name Vorname" of the referee whose number a field of the match holds, when set.
            const auto name = [&](const char* field) {
                // Yields NULL when the field is empty, '0' or NULL, and also when no referee has
                // that number; team() depends on this. Should a number occur twice, the entry with
                // the lowest rowid is taken, so the subquery returns one value.
                return QStringLiteral("(CASE WHEN s.\"%1\" > '0' THEN (SELECT COALESCE(x.\"SRName\",'') || ' ' || COALESCE(x.\"SRVorname\",'') "
                                      "FROM %2.\"Schiri\" x WHERE x.\"SRNummer\" = s.\"%1\" COLLATE NOCASE ORDER BY x.rowid LIMIT 1) END)")
                    .arg(QLatin1String(field), m);
            };
            // The other two of the team: "label: name", joined by ", " when both are there.
            const auto team = [&](const char* label1, const char* field1, const char* label2, const char* field2) {
                // Joining a label to a NULL name gives NULL, which COALESCE turns into an empty
                // string, so the label disappears with the name. With names A and B the result is
                // "Assistent 1: A, Assistent 2: B"; with B missing it is "Assistent 1: A", without
                // a comma.
                const QString a = name(field1), b = name(field2);
                return QStringLiteral("COALESCE('%1' || %2, '') || CASE WHEN %2 IS NOT NULL AND %4 IS NOT NULL THEN ', ' ELSE '' END || "
                                      "COALESCE('%3' || %4, '')")
                    .arg(QLatin1String(label1), a, QLatin1String(label2), b);
            };
            // The transaction lives inside the inner try block, so it has ended before either
            // detach runs, on success as well as on an exception. SQLite does not detach a
            // database that an open transaction is still using.
            db::Transaction tx(t);
            for (const Pass& p : kPasses) {
                if (!runs(as, p))
                    continue;
                const QString art = QLatin1String(p.art);
                // Text names the two colleagues, not the person of the row: an A1 row lists the
                // referee and assistant 2.
                const QString text = art == QLatin1String("SR")   ? team("Assistent 1: ", "Linie1", "Assistent 2: ", "Linie2")
                                     : art == QLatin1String("A1") ? team("Schiedsrichter: ", "SchiriNr", "Assistent 2: ", "Linie2")
                                                                  : team("Schiedsrichter: ", "SchiriNr", "Assistent 1: ", "Linie1");
                // The role code must be the first bind, because its placeholder stands in the
                // SELECT list, ahead of those the date condition brings in the WHERE part.
                QVariantList binds{art};
                // These are inner joins, so a match without a matching ground, home or away team,
                // or a referee without a club record, gives no row. Referee, ground and club
                // numbers are compared without regard to case. DISTINCT removes rows that are
                // equal in every column.
                const QString sql =
                    QStringLiteral("INSERT INTO \"Temp\" (\"SpielNr\", \"PlanID\", \"DatumAngesetzt\", \"Zeit\", \"Bezeichnung\", \"Heim\", \"Ausw\", "
                                   "\"PlBezeichnung\", \"SRNummer\", \"SRName\", \"SRVorname\", \"Vereinname\", \"Schiri\", \"SRVerein\", \"Art\", "
                                   "\"SRNr\", \"A1Nr\", \"A2Nr\", \"Kreis\", \"Text\") "
                                   "SELECT DISTINCT s.\"SpielNr\", s.\"PlanID\", s.\"DatumAngesetzt\", s.\"Zeit\", p.\"Bezeichnung\", h.\"Name\", "
                                   "a.\"Name\", pl.\"PlBezeichnung\", r.\"SRNummer\", r.\"SRName\", r.\"SRVorname\", v.\"VereinName\", "
                                   "COALESCE(r.\"SRName\",'') || ' ' || COALESCE(r.\"SRVorname\",''), r.\"SRVerein\", ?, "
                                   "s.\"SchiriNr\", s.\"Linie1\", s.\"Linie2\", r.\"SRKreis\", %4 "
                                   "FROM %1.\"Spielplan\" s JOIN %1.\"PlanID\" p ON p.\"IDNr\" = s.\"PlanID\" "
                                   "JOIN %2.\"Schiri\" r ON r.\"SRNummer\" = s.\"%3\" COLLATE NOCASE "
                                   "JOIN %2.\"Platz\" pl ON pl.\"PlNummer\" = s.\"PlatzNr\" COLLATE NOCASE "
                                   "JOIN %2.\"Vereine\" v ON v.\"VNr\" = r.\"SRVerein\" COLLATE NOCASE "
                                   "JOIN %1.\"StVereine\" h ON h.\"PlanID\" = s.\"PlanID\" AND h.\"StaffNr\" = s.\"Verein1\" "
                                   "JOIN %1.\"StVereine\" a ON a.\"PlanID\" = s.\"PlanID\" AND a.\"StaffNr\" = s.\"Verein2\" "
                                   "WHERE s.\"%3\" > '0'")
                        .arg(d, m, QLatin1String(p.field), text) +
                    MatchDateCondition(rangeOf(period), binds);
                rows += db::exec(t, sql, binds).numRowsAffected();
            }
            tx.commit();
        } catch (...) {
            db::detach(t, m);
            throw;
        }
        db::detach(t, m);
    } catch (...) {
        db::detach(t, d);
        throw;
    }
    db::detach(t, d);
    return rows;
}

// Collects the rows in memory and writes them once the inner block has closed the division
// connection. DISTINCT works within one pass, so somebody entered in two roles of the same match
// appears twice.
int FillDivisionTable(const PrintPeriod& period, ServedAs as)
{
    std::vector<QVariantList> rows;
    {
        DivisionWithMaster dm;
        for (const Pass& p : kPasses) {
            if (!runs(as, p))
                continue;
            QVariantList binds;
            // WHERE 1 = 1 gives the date condition a complete clause to continue, as there is no
            // other filter in this query.
            const QString sql = QStringLiteral("SELECT DISTINCT s.\"SpielNr\", p.\"Bezeichnung\", r.\"SRNummer\", r.\"SRName\", r.\"SRVorname\" "
                                               "FROM \"Spielplan\" s JOIN \"PlanID\" p ON p.\"IDNr\" = s.\"PlanID\" "
                                               "JOIN %1.\"Schiri\" r ON r.\"SRNummer\" = s.\"%2\" COLLATE NOCASE WHERE 1 = 1")
                                    .arg(DivisionWithMaster::alias(), QLatin1String(p.field)) +
                                MatchDateCondition(rangeOf(period), binds);
            QSqlQuery q = db::exec(dm.db(), sql, binds);
            while (q.next())
                rows.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
        }
    }
    db::fillScratchTable(tempDir(), kDivisionTemp, rows);
    return int(rows.size());
}

// Runs one query per pair of role and club side, between one and six. Referee with home matches is
// a single pass; both roles with both sides make two referee and four assistant passes. With both
// sides chosen, a match can therefore be listed under its home club and again under its away club.
int FillClubTable(const PrintPeriod& period, ServedAs as, HomeAway which)
{
    std::vector<QVariantList> rows;
    {
        DivisionWithMaster dm;
        const bool refereePasses = as != ServedAs::Assistant, assistantPasses = as != ServedAs::Referee;
        const bool home = which != HomeAway::Away, away = which != HomeAway::Home;
        // The match number is not selected, so DISTINCT merges two matches of one club on the same
        // date with the same person in the same role into one row.
        auto pass = [&](const char* role, const char* clubField) {
            QVariantList binds;
            const QString sql = QStringLiteral("SELECT DISTINCT s.\"%2\", s.\"DatumAngesetzt\", v.\"VereinName\", r.\"SRName\", r.\"SRVorname\" "
                                               "FROM \"Spielplan\" s JOIN %1.\"Vereine\" v ON v.\"VNr\" = s.\"%3\" COLLATE NOCASE "
                                               "JOIN %1.\"Schiri\" r ON r.\"SRNummer\" = s.\"%2\" COLLATE NOCASE WHERE 1 = 1")
                                    .arg(DivisionWithMaster::alias(), QLatin1String(role), QLatin1String(clubField)) +
                                MatchDateCondition(rangeOf(period), binds);
            QSqlQuery q = db::exec(dm.db(), sql, binds);
            while (q.next())
                rows.push_back({q.value(0), storedDate(q.value(1)), q.value(2), q.value(3), q.value(4)});
        };
        if (refereePasses && home)
            pass("SchiriNr", "Verein1Stamm");
        if (refereePasses && away)
            pass("SchiriNr", "Verein2Stamm");
        // Assistants take the home club first, then the away club, with Linie1 before Linie2. The
        // test below skips a side that was not asked for, or both when assistants are left out.
        for (const char* clubField : {"Verein1Stamm", "Verein2Stamm"}) {
            const bool homePass = QLatin1String(clubField) == QLatin1String("Verein1Stamm");
            if (!assistantPasses || (homePass ? !home : !away))
                continue;
            pass("Linie1", clubField);
            pass("Linie2", clubField);
        }
    }
    db::fillScratchTable(tempDir(), kClubTemp, rows);
    return int(rows.size());
}

// Lists just those referees who have an absence touching the month, but with a row for every day
// of it: 3 referees in a month of 30 days give 90 rows. The month counts from 1.
int FillMonthTable(int year, int month)
{
    const QDate first(year, month, 1);
    const QDate last(year, month, first.daysInMonth());
    const int days = first.daysInMonth();
    const QString f = db::dateToDb(first), l = db::dateToDb(last);
    // The three overlap cases: covering the first day, inside the month, covering the last day.
    const QString overlap = QStringLiteral("((a.\"DatumVon\" <= ? AND a.\"DatumBis\" >= ?) OR (a.\"DatumVon\" >= ? AND a.\"DatumBis\" <= ?) "
                                           "OR (a.\"DatumVon\" <= ? AND a.\"DatumBis\" >= ?))");
    // The order follows the six placeholders of the overlap text: first day three times, then last
    // day three times. Both queries below use the same text and binds, so the list of referees and
    // the list of absences cover the same period.
    const QVariantList binds{f, f, f, l, l, l};
    const QSqlDatabase m = masterDb();

    std::vector<std::pair<QString, QString>> referees;
    {
        // GROUP BY leaves one entry per number even if the referee table holds it twice, which
        // would otherwise double the rows of the month. The German sort order by name set here
        // carries over to the rows written.
        QSqlQuery q = db::exec(m, QStringLiteral("SELECT s.\"SRNummer\", TRIM(COALESCE(s.\"SRName\",'') || ' ' || COALESCE(s.\"SRVorname\",'')) "
                                               "FROM \"Schiri\" s WHERE EXISTS (SELECT 1 FROM \"SR_Ausfall\" a WHERE a.\"SRNummer\" = s.\"SRNummer\" AND %1) "
                                               "GROUP BY s.\"SRNummer\" ORDER BY MIN(s.\"SRName\") COLLATE DE, MIN(s.\"SRVorname\") COLLATE DE")
                                    .arg(overlap),
                               binds);
        while (q.next())
            referees.emplace_back(q.value(0).toString(), q.value(1).toString());
    }
    QHash<QString, std::vector<bool>> absent;
    {
        QSqlQuery q = db::exec(m, QStringLiteral("SELECT a.\"SRNummer\", a.\"DatumVon\", a.\"DatumBis\" FROM \"SR_Ausfall\" a WHERE %1").arg(overlap),
                               binds);
        while (q.next()) {
            // Clips the absence to the month: one that began the month before and ends on the 3rd
            // marks days 1 to 3. A missing start becomes the first day, since an invalid QDate
            // sorts before valid ones; a missing end stays invalid and the absence is skipped.
            const QDate from = std::max(storedDate(q.value(1)), first), to = std::min(storedDate(q.value(2)), last);
            if (!from.isValid() || !to.isValid())
                continue;
            std::vector<bool>& marks = absent[q.value(0).toString()];
            // One slot more than there are days, so that the day number is the index and slot 0
            // stays unused. For a referee's second absence the size already fits and the earlier
            // marks are kept.
            marks.resize(size_t(days) + 1, false);
            for (QDate d = from; d <= to; d = d.addDays(1))
                marks[size_t(d.day())] = true;
        }
    }
    std::vector<QVariantList> rows;
    rows.reserve(referees.size() * size_t(days));
    for (const auto& [nr, name] : referees) {
        // A referee whose absences were all skipped above has no entry and gets an empty vector;
        // the size check below then makes each day count as available instead of reading past the
        // end.
        const std::vector<bool> marks = absent.value(nr);
        for (int day = 1; day <= days; ++day)
            rows.push_back({QVariant(), nr, name, day, size_t(day) < marks.size() && marks[size_t(day)] ? 0 : 1});
    }
    db::fillScratchTable(tempDir(), kMonthTest, rows);
    return int(rows.size());
}

// With currentOnly set, absences ending today or later remain, including those that have not begun
// yet. Without it, today is not used.
int FillAbsenceListTable(AbsenceOrder order, bool currentOnly, const QDate& today)
{
    // Indexed by int(AbsenceOrder): number, name, start, end. LfdNr comes last as a tie-break, so
    // absences that are otherwise equal in order keep a fixed sequence.
    static const char* const kOrders[] = {"a.\"SRNummer\", a.\"LfdNr\"", "s.\"SRName\" COLLATE DE, s.\"SRVorname\" COLLATE DE, a.\"LfdNr\"",
                                          "a.\"DatumVon\", a.\"LfdNr\"", "a.\"DatumBis\", a.\"LfdNr\""};
    QVariantList binds;
    QString where;
    if (currentOnly) {
        where = QStringLiteral(" WHERE a.\"DatumBis\" >= ?");
        binds << db::dateToDb(today);
    }
    // Joining on the lowest rowid picks one referee and one club per number, so duplicate master
    // records do not multiply an absence. An absence whose referee or club has no record is not
    // listed. LfdNr is selected so that DISTINCT keeps separate entries with the same content.
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT DISTINCT a.\"LfdNr\", a.\"SRNummer\", a.\"DatumVon\", a.\"DatumBis\", COALESCE(a.\"Grund\",''), "
                                          "COALESCE(s.\"SRVerein\",''), COALESCE(s.\"SRName\",''), COALESCE(s.\"SRVorname\",''), "
                                          "COALESCE(v.\"VereinName\",'') FROM \"SR_Ausfall\" a "
                                          "JOIN \"Schiri\" s ON s.rowid = (SELECT MIN(x.rowid) FROM \"Schiri\" x WHERE x.\"SRNummer\" = a.\"SRNummer\") "
                                          "JOIN \"Vereine\" v ON v.rowid = (SELECT MIN(y.rowid) FROM \"Vereine\" y WHERE y.\"VNr\" = s.\"SRVerein\")%1 "
                                          "ORDER BY %2")
                               .arg(where, QLatin1String(kOrders[int(order)])),
                           binds);
    std::vector<QVariantList> rows;
    const QString f = QStringLiteral("dd.MM.yy");
    while (q.next()) {
        // Club number 0 leaves the club column empty, whatever name the join found for it.
        const QString club = q.value(5).toString() == QLatin1String("0") ? QString() : q.value(8).toString();
        rows.push_back({q.value(1), q.value(6).toString() + QLatin1Char(' ') + q.value(7).toString(), club,
                        storedDate(q.value(2)).toString(f), storedDate(q.value(3)).toString(f), q.value(4)});
    }
    db::fillScratchTable(tempDir(), kAbsenceTemp, rows);
    return int(rows.size());
}

// The requests refer to the tables by name and do not copy rows, so this belongs after the report
// has finished with them. Dropping Temp covers the four prints that share it.
void DropAppointmentPrintTables()
{
    db::dropScratchTable(tempDir(), QStringLiteral("Temp"));
    db::dropScratchTable(tempDir(), QStringLiteral("Test"));
}

// Drops blank lines and carriage returns, then cuts to 250 characters, line breaks included.
// "A\r\n\r\nB" becomes "A\nB". The cut comes last, so blank lines do not use up the length.
QString OverviewEndText(const QString& memo)
{
    QStringList lines;
    for (const QString& l : memo.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << QString(l).remove(QLatin1Char('\r'));
    return lines.join(QLatin1Char('\n')).left(250);
}

// Returns one entry per report to print, each meant as the club argument of OverviewRequest. With
// the club panel open and nothing marked, the list is empty and there is no run.
QStringList OverviewRuns(const OverviewSettings& s, const QStringList& markedClubs)
{
    const bool perClub = s.choice == OverviewChoice::Club || s.choice == OverviewChoice::District;
    if (perClub && s.clubPanelOpen)
        return markedClubs;
    if (s.choice == OverviewChoice::Club)
        return {s.clubKey};
    // A list with one empty string, not an empty list: the report still runs once, and
    // OverviewRequest does not use the club in these cases.
    return {QString()};
}

// Fills the three selection formulas according to the choice, with "0" in those that do not apply.
// A district with the panel open sets both Kreis and Verein; with the panel closed it sets Kreis
// alone.
report::ReportRequest OverviewRequest(const OverviewSettings& s, const QString& club)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SRUebEinsatz.RPT")), QStringLiteral("Schiedsrichtereinsätze"));
    r.main.setTable(0, tempDir(), QStringLiteral("Temp"));
    const QString none = QStringLiteral("0");
    const bool district = s.choice == OverviewChoice::District;
    r.main.setFormula(QStringLiteral("Wechsel"), s.newPage);
    r.main.setFormula(QStringLiteral("Zeitraum"), s.periodText);
    r.main.setFormula(QStringLiteral("Verein"), s.choice == OverviewChoice::Club || (district && s.clubPanelOpen) ? club : none);
    r.main.setFormula(QStringLiteral("Schiri"), s.choice == OverviewChoice::Referee ? s.refereeKey : none);
    r.main.setFormula(QStringLiteral("Kreis"), district ? s.districtKey : none);
    r.main.setFormula(QStringLiteral("EndeText"), s.endText);
    return r;
}

// The caller must pass the same period text and role that FillDivisionTable worked with, as
// nothing here checks the printed heading values against the rows.
report::ReportRequest DivisionRequest(const QString& periodText, ServedAs as)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SREinsatzStaffel.RPT")), QStringLiteral("Schiedsrichtereinsätze"));
    r.main.setTable(0, tempDir(), QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Zeitraum"), periodText);
    r.main.setFormula(QStringLiteral("EinsatzAls"), QString::fromUtf8(kServedAsText[int(as)]));
    return r;
}

report::ReportRequest ClubRequest(const QString& periodText, ServedAs as, HomeAway which)
{
    // These texts end in a space because a text from kWhich follows directly: index 1 of both
    // gives "Einsätze als Schiedsrichter bei Heimspielen eines Vereins". Both arrays must keep the
    // order of their enums.
    static const char* const kAs[] = {"Einsätze als Schiedsrichter oder Assistent ", "Einsätze als Schiedsrichter ", "Einsätze als Assistent "};
    static const char* const kWhich[] = {"bei allen Spielen eines Vereins", "bei Heimspielen eines Vereins", "bei Auswärtsspielen eines Vereins"};
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SREinsatzVerein.RPT")), QStringLiteral("Schiedsrichtereinsätze"));
    r.main.setTable(0, tempDir(), QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Zeitraum"), periodText);
    r.main.setFormula(QStringLiteral("EinsatzAls"), QString::fromUtf8(kAs[int(as)]) + QString::fromUtf8(kWhich[int(which)]));
    return r;
}

// Binds the main report and three subreports straight to the master data folder, so no Fill
// function has to run first. The table numbers are positions in the report, which is why the same
// folder is set table by table.
report::ReportRequest DataSheetRequest(const QString& refereeNo)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SRDaten.RPT")), QStringLiteral("Schiedsrichter - Datenblatt"));
    const QString m = Global().MasterDataDir;
    r.main.setTable(0, m, QStringLiteral("Schiri"));
    r.main.setTable(1, m, QStringLiteral("Vereine"));
    r.main.setTable(2, m, QStringLiteral("Kreise"));
    r.main.setTable(3, m, QStringLiteral("Verband"));
    r.sub(1).setTable(0, m, QStringLiteral("SR_Verein"));
    r.sub(1).setTable(1, m, QStringLiteral("Vereine"));
    r.sub(2).setTable(0, m, QStringLiteral("SR_Staffel"));
    r.sub(3).setTable(0, m, QStringLiteral("SR_Ausfall"));
    // With no number given, the formula stays as the report file defines it instead of being
    // overwritten with an empty value.
    if (!refereeNo.isEmpty())
        r.main.setFormula(QStringLiteral("SRNummer"), refereeNo);
    return r;
}

// Needs FillMonthTable to have run for the same year and month; the heading is built from the
// arguments, not from the rows.
report::ReportRequest MonthRequest(int year, int month)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SRAusfall.RPT")), QStringLiteral("Schiedsrichter - Ausfallzeiten"));
    r.main.setTable(0, tempDir(), QStringLiteral("Test"));
    r.main.setFormula(QStringLiteral("Termin"), GermanMonthName(month) + QLatin1Char(' ') + QString::number(year));
    return r;
}

// Sets no formula: the rows already carry the chosen order and the formatted dates.
report::ReportRequest AbsenceListRequest()
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SRAusfallListe.RPT")), QStringLiteral("Schiedsrichter - Ausfallzeiten"));
    r.main.setTable(0, tempDir(), QStringLiteral("Temp"));
    return r;
}

// Counts months from 1, so 3 reads index 2, "März". Outside 1 to 12 the result is an empty string,
// and the array is not touched.
QString GermanMonthName(int month)
{
    static const char* const kMonths[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                          "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

} // namespace vnx::referees
