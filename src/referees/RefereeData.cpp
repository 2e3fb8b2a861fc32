/*
 * Reads and writes a referee's record in Schiri together with his excluded clubs (SR_Verein),
 * excluded divisions (SR_Staffel) and absences (SR_Ausfall), tied together by the referee number.
 * No state is kept between calls; the statements run on masterDb(). The arrays of weekday and
 * category column names serve the grid flag lookup, the page read and the page write, so their
 * order fixes both the SQL text and the result positions. Optional texts are mostly written as
 * NULL when empty and come back as '' through COALESCE.
 */
#include "referees/RefereeData.h"

#include "core/Connections.h"
#include "core/Repairs.h"
#include "core/Routines.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "referees/Appointments.h"

#include <QSqlQuery>

namespace vnx::referees {

namespace {

// Gives a typed null for an empty text, so the column holds NULL instead of ''. Readers wrap such
// columns in COALESCE to get the empty text back.
QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// A stored value that counts as no date becomes an invalid QDate, which AbsenceEnded relies on to
// recognise an open end.
QDate storedDate(const QVariant& v)
{
    return db::isNoDate(v) ? QDate() : db::dateFromDb(v);
}

// The page's day boxes in their order Sa .. Fr.
const char* const kPageDays[] = {"Samstag", "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"};
// The order must match the columns CSen to CFrauen, the array kinds in StoreRefereePage and result
// positions 17 to 19 in ReadRefereePage.
const char* const kKinds[] = {"Senioren", "Junioren", "Frauen"};

} // namespace

QString FlagFieldOfColumn(int column)
{
    // The offset from the first day column is the array index: CSa gives "Samstag", CSa + 1 gives
    // "Sonntag".
    if (column >= CSa && column <= CFr)
        return QLatin1String(kPageDays[column - CSa]);
    if (column >= CSen && column <= CFrauen)
        return QLatin1String(kKinds[column - CSen]);
    // Any column outside the two ranges ends here with an empty name, which StoreRefereeFlag takes
    // as nothing to store.
    return {};
}

void StoreRefereeFlag(const QString& refereeNo, const QString& field, bool on)
{
    if (field.isEmpty())
        return;
    // A column name cannot be bound as a parameter, so it goes into the text; field must therefore
    // be one of the names FlagFieldOfColumn returns. If several rows carry the number, all of them
    // get the flag.
    db::exec(masterDb(), QStringLiteral("UPDATE \"Schiri\" SET \"%1\" = ? WHERE \"SRNummer\" = ?").arg(field), {on ? 1 : 0, refereeNo});
}

std::optional<RefereePage> ReadRefereePage(const QString& refereeNo)
{
    // The flag columns are appended after the ten fixed ones (0 to 9): the seven days land at 10
    // to 16 and the three categories at 17 to 19. Adding a fixed column shifts every position read
    // below.
    QString flags;
    for (const char* f : kPageDays)
        flags += QStringLiteral(", COALESCE(\"%1\",0)").arg(QLatin1String(f));
    for (const char* f : kKinds)
        flags += QStringLiteral(", COALESCE(\"%1\",0)").arg(QLatin1String(f));
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT COALESCE(\"SRNummer\",''), COALESCE(\"SRName\",''), COALESCE(\"SRVorname\",''), "
                                          "COALESCE(\"SRStrasse\",''), COALESCE(\"SRPLZ\",''), COALESCE(\"SROrt\",''), COALESCE(\"SRVerein\",''), "
                                          "COALESCE(\"SRStufe\",0), COALESCE(\"Linie1\",''), COALESCE(\"Linie2\",'')%1 FROM \"Schiri\" "
                                          "WHERE \"SRNummer\" = ? ORDER BY rowid LIMIT 1")
                               .arg(flags),
                           {refereeNo});
    // An empty number is refused even if the query found something, because COALESCE is not
    // applied in the WHERE and a row storing '' would match it.
    if (refereeNo.isEmpty() || !q.next())
        return std::nullopt;
    RefereePage p;
    p.number = q.value(0).toString();
    p.name = q.value(1).toString();
    p.firstName = q.value(2).toString();
    p.street = q.value(3).toString();
    p.zip = q.value(4).toString();
    p.town = q.value(5).toString();
    p.club = q.value(6).toString();
    p.level = q.value(7).toInt();
    p.assistant1 = q.value(8).toString();
    p.assistant2 = q.value(9).toString();
    // Only the value 1 counts as set. A NULL flag reads as 0 and so overrides the default true of
    // RefereePage.
    for (int i = 0; i < 7; ++i)
        p.days[i] = q.value(10 + i).toInt() == 1;
    p.seniors = q.value(17).toInt() == 1;
    p.juniors = q.value(18).toInt() == 1;
    p.women = q.value(19).toInt() == 1;
    return p;
}

bool StoreRefereePage(const RefereePage& p, bool clubChosen)
{
    if (p.number.isEmpty() || p.name.trimmed().isEmpty())
        return false;
    QString sets = QStringLiteral("\"SRName\" = ?, \"SRVorname\" = ?, \"SRStrasse\" = ?, \"SRPLZ\" = ?, \"SROrt\" = ?, "
                                  "\"Linie1\" = ?, \"Linie2\" = ?, \"SRStufe\" = ?");
    // The binds are positional, so each value must stand in the same place as its column in sets;
    // every later addition extends both together.
    QVariantList binds{textOrNull(p.name), textOrNull(p.firstName), textOrNull(p.street), textOrNull(p.zip), textOrNull(p.town),
                       textOrNull(p.assistant1), textOrNull(p.assistant2), p.level};
    for (int i = 0; i < 7; ++i) {
        sets += QStringLiteral(", \"%1\" = ?").arg(QLatin1String(kPageDays[i]));
        binds << (p.days[i] ? 1 : 0);
    }
    // Same order as kKinds, since both are walked with one index below.
    const bool kinds[3] = {p.seniors, p.juniors, p.women};
    for (int i = 0; i < 3; ++i) {
        sets += QStringLiteral(", \"%1\" = ?").arg(QLatin1String(kKinds[i]));
        binds << (kinds[i] ? 1 : 0);
    }
    // Without a chosen club the column is left out of the statement, so the stored club stays as
    // it is instead of being overwritten by p.club.
    if (clubChosen) {
        sets += QStringLiteral(", \"SRVerein\" = ?");
        binds << textOrNull(p.club);
    }
    // The number comes last because the WHERE placeholder follows all the SET placeholders,
    // including the optional club.
    binds << p.number;
    const QSqlDatabase m = masterDb();
    // The update and the completion of the rows share one transaction, so a page is not left
    // stored without its completed values if a later step throws.
    db::Transaction t(m);
    db::exec(m, QStringLiteral("UPDATE \"Schiri\" SET %1 WHERE \"SRNummer\" = ?").arg(sets), binds);
    // No club or level chosen is stored as the repair would give it.
    QSqlQuery rows = db::exec(m, QStringLiteral("SELECT rowid FROM \"Schiri\" WHERE \"SRNummer\" = ?"), {p.number});
    // The row ids are collected and the query is finished first, so that no read on Schiri is
    // still open while CompleteRow works on the same table.
    QVariantList ids;
    while (rows.next())
        ids << rows.value(0);
    rows.finish();
    for (const QVariant& id : ids)
        CompleteRow(m, QStringLiteral("Schiri"), id);
    t.commit();
    return true;
}

// ---- Exclusions ----

std::vector<ExcludedClub> ExcludedClubs(const QString& refereeNo)
{
    std::vector<ExcludedClub> out;
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT COALESCE(\"Verein\",'') FROM \"SR_Verein\" WHERE \"SRNummer\" = ? ORDER BY rowid"),
                           {refereeNo});
    while (q.next()) {
        const QString no = q.value(0).toString();
        // The name is looked up per number rather than joined, so the rows arrive in rowid order
        // and have to be sorted afterwards.
        out.push_back({no, ClubName(no)});
    }
    // The sort follows the user's locale. Being stable, it keeps clubs with equal names in the
    // order in which they were added.
    std::stable_sort(out.begin(), out.end(),
                     [](const ExcludedClub& a, const ExcludedClub& b) { return QString::localeAwareCompare(a.clubName, b.clubName) < 0; });
    return out;
}

bool AddExcludedClub(const QString& refereeNo, const QString& clubNo)
{
    if (refereeNo.isEmpty() || clubNo.isEmpty())
        return false;
    const QSqlDatabase m = masterDb();
    // The pair of referee and club acts as the key; an existing pair returns false and leaves the
    // table unchanged.
    if (db::scalar(m, QStringLiteral("SELECT COUNT(*) FROM \"SR_Verein\" WHERE \"SRNummer\" = ? AND \"Verein\" = ?"), {refereeNo, clubNo}).toInt() > 0)
        return false;
    db::exec(m, QStringLiteral("INSERT INTO \"SR_Verein\" (\"SRNummer\", \"Verein\") VALUES (?, ?)"), {refereeNo, clubNo});
    return true;
}

void DeleteExcludedClub(const QString& refereeNo, const QString& clubNo)
{
    if (refereeNo.isEmpty() || clubNo.isEmpty())
        return;
    db::exec(masterDb(), QStringLiteral("DELETE FROM \"SR_Verein\" WHERE \"SRNummer\" = ? AND \"Verein\" = ?"), {refereeNo, clubNo});
}

std::vector<ExcludedDivision> ExcludedDivisions(const QString& refereeNo)
{
    std::vector<ExcludedDivision> out;
    // Seasons are compared as text, which puts "2025/2026" before "2024/2025". Within one season
    // the order of entry decides.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT COALESCE(\"Spielzeit\",''), COALESCE(\"Staffelname\",''), COALESCE(\"Kennung\",'') "
                                                    "FROM \"SR_Staffel\" WHERE \"SRNummer\" = ? ORDER BY \"Spielzeit\" DESC, rowid"),
                           {refereeNo});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

bool AddExcludedDivision(const QString& refereeNo, const QString& season, const QString& code, const QString& planName)
{
    if (refereeNo.isEmpty() || season.isEmpty())
        return false;
    const QSqlDatabase m = masterDb();
    // Season and code identify an exclusion; the plan name does not, so the same code under
    // another name is refused as a duplicate. COALESCE is needed because an empty code is stored
    // as NULL, which an equals sign would not match.
    if (db::scalar(m, QStringLiteral("SELECT COUNT(*) FROM \"SR_Staffel\" WHERE \"SRNummer\" = ? AND \"Spielzeit\" = ? AND "
                                     "COALESCE(\"Kennung\",'') = ?"),
                   {refereeNo, season, code})
            .toInt() > 0)
        return false;
    db::exec(m, QStringLiteral("INSERT INTO \"SR_Staffel\" (\"SRNummer\", \"Spielzeit\", \"Kennung\", \"Staffelname\") VALUES (?, ?, ?, ?)"),
             {refereeNo, season, textOrNull(code), textOrNull(planName)});
    return true;
}

void DeleteExcludedDivision(const QString& refereeNo, const QString& season, const QString& code)
{
    if (refereeNo.isEmpty() || season.isEmpty())
        return;
    // Uses the same key as AddExcludedDivision, including the COALESCE, so a row found as a
    // duplicate there is the row removed here.
    db::exec(masterDb(), QStringLiteral("DELETE FROM \"SR_Staffel\" WHERE \"SRNummer\" = ? AND \"Spielzeit\" = ? AND COALESCE(\"Kennung\",'') = ?"),
             {refereeNo, season, code});
}

std::vector<PlanCode> SeasonPlanCodes(const QString& season)
{
    std::vector<PlanCode> out;
    for (const PlanEntry& p : SeasonPlanList(season))
        out.push_back({p.name, p.code});
    return out;
}

// ---- Absences ----

std::vector<Absence> AbsenceList(AbsenceOrder order)
{
    // Indexed by the value of AbsenceOrder, so the entries must follow the enum from 0 to 3. LfdNr
    // comes last in each to give equal entries a fixed order.
    static const char* const kOrders[] = {"a.\"SRNummer\", a.\"LfdNr\"", "s.\"SRName\" COLLATE DE, s.\"SRVorname\" COLLATE DE, a.\"LfdNr\"",
                                          "a.\"DatumVon\", a.\"LfdNr\"", "a.\"DatumBis\", a.\"LfdNr\""};
    std::vector<Absence> out;
    // One row per absence even when a number has two referee rows: the first row's names.
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT a.\"LfdNr\", COALESCE(a.\"SRNummer\",''), a.\"DatumVon\", a.\"DatumBis\", COALESCE(a.\"Grund\",''), "
                                          "COALESCE(s.\"SRName\",''), COALESCE(s.\"SRVorname\",'') FROM \"SR_Ausfall\" a "
                                          "JOIN \"Schiri\" s ON s.rowid = (SELECT MIN(x.rowid) FROM \"Schiri\" x WHERE x.\"SRNummer\" = a.\"SRNummer\") "
                                          "ORDER BY %1")
                               .arg(QLatin1String(kOrders[int(order)])));
    while (q.next()) {
        Absence a;
        a.id = q.value(0).toInt();
        a.refereeNo = q.value(1).toString();
        a.from = storedDate(q.value(2));
        a.to = storedDate(q.value(3));
        a.reason = q.value(4).toString();
        a.name = q.value(5).toString();
        a.firstName = q.value(6).toString();
        out.push_back(a);
    }
    return out;
}

bool AbsenceEnded(const Absence& a, const QDate& today)
{
    // The last day still counts as absent: with an end on 10 March the result is false on 10 March
    // and true on 11 March. An absence without an end date is not regarded as ended.
    return a.to.isValid() && today > a.to;
}

int AppendAbsence(const QString& refereeNo, const QDate& from, const QDate& to, const QString& reason)
{
    // The reason is cut to 80 characters here and in UpdateAbsence, and an empty date text is
    // stored as NULL.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("INSERT INTO \"SR_Ausfall\" (\"SRNummer\", \"DatumVon\", \"DatumBis\", \"Grund\") "
                                                    "VALUES (?, ?, ?, ?)"),
                           {textOrNull(refereeNo), textOrNull(db::dateToDb(from)), textOrNull(db::dateToDb(to)), textOrNull(reason.left(80))});
    return q.lastInsertId().toInt();
}

void UpdateAbsence(int id, const QString& refereeNo, const QDate& from, const QDate& to, const QString& reason)
{
    db::exec(masterDb(), QStringLiteral("UPDATE \"SR_Ausfall\" SET \"SRNummer\" = ?, \"DatumVon\" = ?, \"DatumBis\" = ?, \"Grund\" = ? "
                                      "WHERE \"LfdNr\" = ?"),
             {textOrNull(refereeNo), textOrNull(db::dateToDb(from)), textOrNull(db::dateToDb(to)), textOrNull(reason.left(80)), id});
}

void DeleteAbsence(int id)
{
    db::exec(masterDb(), QStringLiteral("DELETE FROM \"SR_Ausfall\" WHERE \"LfdNr\" = ?"), {id});
}

int DeleteEndedAbsences(const QDate& today)
{
    // The strict comparison mirrors AbsenceEnded, so an absence ending today stays. A NULL end
    // date fails the comparison in SQL and stays too.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("DELETE FROM \"SR_Ausfall\" WHERE \"DatumBis\" < ?"), {db::dateToDb(today)});
    return q.numRowsAffected();
}

} // namespace vnx::referees
