/*
 * Moves the results of one match day between the Spielplan table and the editable text rows of the
 * entry window. MatchdayRows decodes stored goals and codes into texts. On a save, each row passes
 * through ZeileKomplett, which tidies it, then copiesOf, which turns the texts into result fields,
 * and then StoreResult; the standings run follows in the same transaction. Club names, deductions
 * and the first and last result day come from the shared global context, so that context must hold
 * the plan being edited. The remaining functions supply seasons, divisions, day lists and date
 * clashes by query.
 */
#include "results/ResultsEntry.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/ResultCodes.h"
#include "results/ResultsSql.h"
#include "results/Standings.h"

#include <algorithm>

namespace vnx {

namespace {

// codeOf recognises a stored code only if ResultCodeText spells it exactly as here, because
// MatchdayRows fills the home field with that function's text and the save reads it back.
const QString kCancelled = QStringLiteral("ausg.");
const QString kPostponed = QStringLiteral("verl.");
const QString kAbandoned = QStringLiteral("Abbr.");
const QString kValuedText = QStringLiteral("Wert.");
const QString kValuationNote = QStringLiteral("Wertung");

// Spaces and case do not matter, so " x " counts as X. ZeileKomplett later replaces it with a
// plain "X".
bool isX(const QString& text)
{
    return text.trimmed().compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

// The code of a code text in the home field; 0 for any other text.
int codeOf(const QString& text)
{
    const QString t = text.trimmed();
    // Unlike isX, this comparison is case-sensitive: "Ausg." gives 0, and ZeileKomplett then finds
    // no number either and calls the row incomplete.
    if (t == kCancelled)
        return ResultCode::Cancelled;
    if (t == kPostponed)
        return ResultCode::Postponed;
    if (t == kAbandoned)
        return ResultCode::Abandoned;
    return 0;
}

// The leading digits of a text that passes Zahl (the fields take digits only).
int numberOf(const QString& text)
{
    const QString t = text.trimmed();
    int n = 0;
    for (QChar c : t) {
        // The size test comes before the next digit is added, so the result stays at or below
        // 999999 and cannot overflow: "1234567" gives 123456. A non-digit ends the number, so
        // "12a" gives 12, and a text without leading digits gives 0.
        if (!c.isDigit() || n > 99999)
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// Slots start at 1. Slot 0 or a slot beyond the loaded array gives an empty name instead of an
// access out of range.
QString clubName(int slot)
{
    const auto& clubs = Global().PlanClubs;
    return slot >= 1 && slot < int(clubs.size()) ? clubs[slot].Name : QString();
}

bool anyDeduction()
{
    const GlobalContext& g = Global();
    // Bounded by both the club count and the array. The size is cast to int before 1 is
    // subtracted, so an empty array gives -1 and the loop does not run, where an unsigned size
    // would wrap around.
    const int last = std::min<int>(g.CurrentClubCount, int(g.PlanClubs.size()) - 1);
    for (int slot = 1; slot <= last; ++slot)
        if (g.PlanClubs[slot].Abzug > 0)
            return true;
    return false;
}

// The result fields of one complete or incomplete row, by the result rule.
ResultCopies copiesOf(const EntryRow& r, bool complete, int p)
{
    ResultCopies c;
    // An incomplete row is stored as having no result. Only its note is kept; the early return
    // skips the lines at the end that take over the check mark, attendance and costs.
    if (!complete) {
        c = ResultCopies::forState(ResultState::NoResult, p);
        c.ErgText = QString();
        c.Zusatz = r.Note;
        return c;
    }
    // One half-time count alone is ignored. Valued rows leave ZeileKomplett before its half-time
    // checks, so the pair has to be tested here as well.
    const bool halfGiven = Zahl(r.HalfHome) && Zahl(r.HalfAway);
    if (r.Valued) {
        // A valuation keeps its copies and points; the rest comes from the row.
        if (r.Home.trimmed() == kValuedText)
            c.ErgText = kValuedText;
        else if (codeOf(r.Home) != 0)
            c.ErgText = r.Home.trimmed();
        else if (!r.Home.trimmed().isEmpty() && !r.Away.trimmed().isEmpty())
            c.ErgText = r.Home.trimmed() + QStringLiteral(" : ") + r.Away.trimmed();
        else
            c.ErgText = QString();
        if (halfGiven) {
            c.ToreHzV1 = numberOf(r.HalfHome);
            c.ToreHzV2 = numberOf(r.HalfAway);
        }
    } else if (const int code = codeOf(r.Home)) {
        // codeOf returns just three codes besides 0, so whatever is neither cancelled nor
        // postponed is abandoned.
        const ResultState state = code == ResultCode::Cancelled ? ResultState::Cancelled
                                  : code == ResultCode::Postponed ? ResultState::Postponed
                                                                  : ResultState::Abandoned;
        c = ResultCopies::forState(state, p);
    } else if (isX(r.Home) || isX(r.Away)) {
        // Both sides X means neither club is awarded the match; otherwise the side holding the X
        // is the one awarded.
        const ResultState state = isX(r.Home) && isX(r.Away) ? ResultState::NeitherAwarded
                                  : isX(r.Home)              ? ResultState::HomeAwarded
                                                             : ResultState::AwayAwarded;
        c = ResultCopies::forState(state, p);
        c.ErgText = r.Home.trimmed().toUpper() + QStringLiteral(" : ") + r.Away.trimmed().toUpper();
    } else {
        // Left unset when no half-time score was typed, so that a missing half-time stays distinct
        // from a real 0 : 0.
        std::optional<int> hh, ha;
        if (halfGiven) {
            hh = numberOf(r.HalfHome);
            ha = numberOf(r.HalfAway);
        }
        c = ResultCopies::forState(ResultState::Score, p, numberOf(r.Home), numberOf(r.Away), hh, ha);
        c.ErgText = r.Home.trimmed() + QStringLiteral(" : ") + r.Away.trimmed();
    }
    c.Geprueft = r.Geprueft;
    c.WertOpt = r.Valued;
    c.Zuschauer = r.Attendance.trimmed().isEmpty() ? 0 : numberOf(r.Attendance);
    c.SchiriKosten = r.Costs;
    c.Zusatz = r.Note;
    return c;
}

} // namespace

StandingsRun DefaultStandingsRun()
{
    return [](int planId, int fromDay, int toDay) { CalcStandings(planId, fromDay, toDay); };
}

// Only the first character is checked, and only for ASCII digits: "3x" passes and numberOf then
// reads 3, while "-1" and "x3" fail.
bool Zahl(const QString& text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

bool ZeileKomplett(EntryRow& r)
{
    // This comes before any tidying, so the locked fields of a valued row, "Wert." included, reach
    // copiesOf unchanged.
    if (r.Valued)
        return true;
    if (isX(r.Home) || isX(r.Away)) {
        // Overwriting Home first is harmless, because the test of Away below reads only Away. "x"
        // and "2" become "X" and "0"; "x" and "x" become "X" and "X".
        if (isX(r.Home))
            r.Home = QStringLiteral("X");
        else
            r.Home = QStringLiteral("0");
        if (isX(r.Away))
            r.Away = QStringLiteral("X");
        else
            r.Away = QStringLiteral("0");
        r.HalfHome.clear();
        r.HalfAway.clear();
        r.Note = kValuationNote;
        return true;
    }
    if (codeOf(r.Home) != 0) {
        r.Away.clear();
        r.HalfHome.clear();
        r.HalfAway.clear();
        return true;
    }
    if (!Zahl(r.Home) || !Zahl(r.Away))
        return false;
    // A half-time score is optional, but only as a pair. If just one side is filled, the next test
    // makes the whole row incomplete, and the save then stores it without a result even though the
    // final score is there.
    if (r.HalfHome.trimmed().isEmpty() && r.HalfAway.trimmed().isEmpty())
        return true;
    if (!Zahl(r.HalfHome) || !Zahl(r.HalfAway))
        return false;
    // Each side is limited on its own: a final score of 2 : 1 with a half-time of 3 : 0 becomes a
    // half-time of 2 : 0.
    if (numberOf(r.HalfHome) > numberOf(r.Home))
        r.HalfHome = QString::number(numberOf(r.Home));
    if (numberOf(r.HalfAway) > numberOf(r.Away))
        r.HalfAway = QString::number(numberOf(r.Away));
    return true;
}

QDate EntryDate(const QString& text)
{
    return ReadTypedDate(text);
}

QString EntryDateText(const QDate& date)
{
    return db::isNoDate(date) ? QString() : date.toString(QStringLiteral("dd.MM.yyyy"));
}

EntryColumns EntryColumnsFromBits(int bits)
{
    EntryColumns c;
    c.HalfTime = bits & 1;
    c.Note = bits & 2;
    c.Attendance = bits & 4;
    // Tests the size rather than a single bit, so every value above 7 switches the costs on: 10
    // gives note and costs, 16 gives costs alone.
    c.Costs = bits > 7;
    return c;
}

int EntryColumnsBits(const EntryColumns& c)
{
    return (c.HalfTime ? 1 : 0) + (c.Note ? 2 : 0) + (c.Attendance ? 4 : 0) + (c.Costs ? 8 : 0);
}

QStringList EntrySeasons()
{
    // Without IFNULL a plan whose PlanTyp is NULL would be dropped, since NULL <> 'F' is not true
    // in SQL. EntryDivisions accepts 'S' only, so a season listed here can still have no
    // divisions.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"PlanID\" WHERE IFNULL(\"PlanTyp\", '') <> 'F' "
                                                        "ORDER BY \"Spielzeit\" DESC"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::vector<PlanListRow> EntryDivisions(const QString& season)
{
    // The DE collation must be registered on the connection for this query to run. IDNr settles
    // the order of plans with the same name.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"IDNr\", \"Bezeichnung\", \"Vereine\", \"Spieltage\" FROM \"PlanID\" "
                                          "WHERE \"Spielzeit\" = ? AND \"PlanTyp\" = 'S' ORDER BY \"Bezeichnung\" COLLATE DE, \"IDNr\""),
                           {season});
    std::vector<PlanListRow> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
    return out;
}

std::pair<int, int> ResultMatchdayRange(int planId)
{
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT MIN(\"Spieltag\"), MAX(\"Spieltag\") FROM \"Spielplan\" WHERE \"PlanID\" = ? AND ")
                               + CountsAsPlayedSql(),
                           {planId});
    // MIN and MAX without GROUP BY return one row even when no match qualifies, with NULL in both
    // columns. The null test is therefore what detects a plan without results.
    if (q.next() && !q.value(0).isNull())
        return {q.value(0).toInt(), q.value(1).toInt()};
    return {1, 1};
}

int EntryStartMatchday(int planId, int dayCount)
{
    // The inner max keeps the upper limit at 1 or more, as std::clamp is undefined when it lies
    // below the lower one. With a last played day of 34, a dayCount of 30 gives 30 and a dayCount
    // of 0 gives 1.
    return std::clamp(ResultMatchdayRange(planId).second, 1, std::max(1, dayCount));
}

int LastPlayedMatchday(int planId)
{
    // MAX over no matches is NULL, which toInt turns into 0. Callers can so tell a plan without
    // results from one played on day 1, which ResultMatchdayRange does not allow.
    return db::scalar(divisionDb(),
                      QStringLiteral("SELECT MAX(\"Spieltag\") FROM \"Spielplan\" WHERE \"PlanID\" = ? AND ") + CountsAsPlayedSql(),
                      {planId})
        .toInt();
}

std::vector<MatchdayInfo> MatchdayTable(int planId, int dayCount)
{
    // One element more than there are days, so that a day number is its own index. A negative
    // dayCount still leaves element 0.
    std::vector<MatchdayInfo> days(std::max(dayCount, 0) + 1);
    const QSqlDatabase con = divisionDb();
    QSqlQuery q = db::exec(con,
                           QStringLiteral("SELECT \"Spieltag\", COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ? "
                                          "GROUP BY \"Spieltag\""),
                           {planId});
    while (q.next()) {
        const int day = q.value(0).toInt();
        if (day >= 1 && day <= dayCount)
            days[day].Matches = q.value(1).toInt();
    }
    // The first date row of a day (rows of one day are not unique) holds its date and byes.
    q = db::exec(con,
                 QStringLiteral("SELECT \"Spieltag\", \"Datum\", \"spielfrei\" FROM \"Termine\" WHERE \"PlanID\" = ? AND \"Typ\" = 'S' "
                                "ORDER BY \"Spieltag\", \"LfdNr\" DESC"),
                 {planId});
    while (q.next()) {
        const int day = q.value(0).toInt();
        if (day < 1 || day > dayCount)
            continue;
        // The rows of one day arrive with falling LfdNr and each overwrites the one before, so the
        // lowest stays: of LfdNr 7 and 3, the values of 3 remain.
        days[day].Date = EntryDateText(db::dateFromDb(q.value(1)));
        days[day].Byes = q.value(2).toString();
    }
    return days;
}

std::vector<EntryRow> MatchdayRows(int planId, int day)
{
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"SpielNr\", \"SpielNrAnzeige\", \"Verein1\", \"Verein2\", \"ToreV1\", \"ToreV2\", "
                                          "\"ToreHzV1\", \"ToreHzV2\", \"WertOpt\", \"PktV1\", \"PktV2\", \"Zusatz\", \"Zuschauer\", "
                                          "\"SchiriKosten\", \"Geprueft\", \"DatumAngesetzt\", \"Zeit\" "
                                          "FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"Spieltag\" = ? "
                                          "ORDER BY \"SpielNrAnzeige\", \"SpielNr\""),
                           {planId, day});
    std::vector<EntryRow> rows;
    while (q.next()) {
        EntryRow r;
        r.SpielNr = q.value(0).toInt();
        r.SpielNrAnzeige = q.value(1).toInt();
        r.HomeName = clubName(q.value(2).toInt());
        r.AwayName = clubName(q.value(3).toInt());
        // NULL has to become NoResult here, because toInt would turn it into 0 and the match would
        // show as a goalless score.
        const int v1 = q.value(4).isNull() ? ResultCode::NoResult : q.value(4).toInt();
        const int v2 = q.value(5).isNull() ? ResultCode::NoResult : q.value(5).toInt();
        // Tested before the goal branch, because a stored 0 : X has a home value of 0 and would
        // otherwise be taken for a score.
        if (v1 == ResultCode::X || v2 == ResultCode::X) {
            r.Home = v1 == ResultCode::X ? QStringLiteral("X") : QStringLiteral("0");
            r.Away = v2 == ResultCode::X ? QStringLiteral("X") : QStringLiteral("0");
        } else if (v1 >= 0) {
            r.Home = QString::number(v1);
            r.Away = ResultCodeText(v2);
            if (!q.value(6).isNull() && q.value(6).toInt() >= 0) {
                r.HalfHome = QString::number(q.value(6).toInt());
                r.HalfAway = q.value(7).isNull() ? QString() : ResultCodeText(q.value(7).toInt());
            }
        } else if (v1 == ResultCode::Cancelled || v1 == ResultCode::Abandoned || v1 == ResultCode::Postponed) {
            r.Home = ResultCodeText(v1);
        }
        r.Valued = q.value(8).toBool();
        // A valuation without points for either club shows "Wert." in place of whatever was
        // decoded above; NULL points count as 0. copiesOf recognises the same text when the row is
        // saved.
        if (r.Valued && q.value(9).toInt() == 0 && q.value(10).toInt() == 0) {
            r.Home = kValuedText;
            r.Away.clear();
        }
        r.Note = q.value(11).toString();
        r.Attendance = QString::number(q.value(12).toInt());
        r.Costs = q.value(13).toDouble();
        r.Geprueft = q.value(14).toBool();
        r.Date = EntryDateText(db::dateFromDb(q.value(15)));
        r.Time = q.value(16).toString();
        rows.push_back(r);
    }
    return rows;
}

void SaveMatchday(int planId, int p, std::vector<EntryRow>& rows, EntryState& st, const StandingsRun& run)
{
    GlobalContext& g = Global();
    // Even without changes: a save on a later day raises the last day of the standings run.
    if (g.LastResultMatchday < st.CurrentDay) {
        g.LastResultMatchday = st.CurrentDay;
        st.LastDay = st.CurrentDay;
    }
    if (!st.ResultsToSave)
        return;

    // The first changed day as it will be once stored; the context moves only after the commit.
    int firstDay = std::min(g.FirstResultMatchday, st.CurrentDay);
    if (g.LastResultMatchday < firstDay)
        firstDay = g.LastResultMatchday;

    // Tidying works on a copy, so the caller's rows keep the typed texts if anything below throws.
    std::vector<EntryRow> tidied = rows;
    {
        const QSqlDatabase con = divisionDb();
        // Both fields must exist in the definition of Spielplan, since the pointers are
        // dereferenced at once.
        const db::TableDef* def = db::findTableDef(QStringLiteral("Spielplan"));
        const db::FieldDef& dateField = *def->field(QStringLiteral("DatumAngesetzt"));
        const db::FieldDef& timeField = *def->field(QStringLiteral("Zeit"));
        db::Transaction t(con);
        for (EntryRow& r : tidied) {
            // Date and time are stored for every row, whether or not it holds a complete result.
            db::exec(con,
                     QStringLiteral("UPDATE \"Spielplan\" SET \"DatumAngesetzt\" = ?, \"Zeit\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
                     {db::toDb(dateField, EntryDate(r.Date)), db::toDb(timeField, r.Time), planId, r.SpielNr});
            // Must run before copiesOf, which reads the texts as tidied here and relies on its
            // verdict.
            const bool complete = ZeileKomplett(r);
            StoreResult(planId, r.SpielNr, copiesOf(r, complete, p));
        }
        // The standings go with the results: a crash never leaves a table of other results.
        run(planId, anyDeduction() ? 1 : firstDay, st.LastDay);
        t.commit();
    }
    // Reached only after the commit. A throw above skips all of these assignments, so the day
    // still counts as unsaved and can be saved again.
    rows = std::move(tidied);
    st.ResultsToSave = false;
    st.StandingsPending = false;
    g.FirstResultMatchday = firstDay;
    st.FirstChangedDay = firstDay;
}

void RunPendingStandings(int planId, EntryState& st, const StandingsRun& run)
{
    if (!st.StandingsPending)
        return;
    // A deduction widens the range to the start of the season: with FirstChangedDay 12 and LastDay
    // 20 the run covers 1 to 20 instead of 12 to 20.
    run(planId, anyDeduction() ? 1 : st.FirstChangedDay, st.LastDay);
    st.StandingsPending = false;
}

QString DateClashLines(int planId, int spielNr, const QDate& date)
{
    const QSqlDatabase con = divisionDb();
    QSqlQuery q = db::exec(con, QStringLiteral("SELECT \"Verein1\", \"Verein2\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
                           {planId, spielNr});
    if (!q.next())
        return {};
    const int clubs[2] = {q.value(0).toInt(), q.value(1).toInt()};
    QString lines;
    for (int i = 0; i < 2; ++i) {
        // substr cuts a time part off the stored value, so only the day is compared. Each club is
        // sought on both sides, home and away; if the two clubs meet again on that date, the same
        // match can appear twice.
        QSqlQuery m = db::exec(con,
                               QStringLiteral("SELECT \"SpielNrAnzeige\", \"Verein1\", \"Verein2\" FROM \"Spielplan\" "
                                              "WHERE \"PlanID\" = ? AND \"SpielNr\" <> ? AND substr(\"DatumAngesetzt\", 1, 10) = ? "
                                              "AND (\"Verein1\" = ? OR \"Verein2\" = ?) ORDER BY \"SpielNr\" LIMIT 1"),
                               {planId, spielNr, db::dateToDb(date), clubs[i], clubs[i]});
        if (!m.next())
            continue;
        lines += QString::number(m.value(0).toInt()) + QStringLiteral(",  ") + clubName(m.value(1).toInt()) + QStringLiteral(" - ")
                 + clubName(m.value(2).toInt()) + QLatin1Char('\n');
        // The blank line follows only a hit for the second club; a clash of the first club alone
        // ends with a single line break.
        if (i == 1)
            lines += QLatin1Char('\n');
    }
    return lines;
}

QString DateClashQuestion(const QString& home, const QString& away, const QString& dateText, const QString& lines)
{
    return QStringLiteral("SPIELTERMIN BEREITS VERGEBEN:\nSpiel:  ") + home + QStringLiteral(" - ") + away + QStringLiteral("\n\n")
           + QStringLiteral("angesetzt am ") + dateText + QStringLiteral(":") + QStringLiteral("\n") + lines + QStringLiteral("\n")
           + QStringLiteral("Soll der Termin trotzdem gespeichert werden ?") + QStringLiteral("\n");
}

} // namespace vnx
