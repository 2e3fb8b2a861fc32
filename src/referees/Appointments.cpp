/*
 * Reads the matches of a plan's match day, lists the referees who can take a match, words the
 * questions to ask before one is entered, and writes the chosen numbers back. Matches, plans and
 * seasons come from the division database, referees with their absences and exclusions from the
 * master database, so names are fetched in a second query and joined in memory. The filters of
 * LoadCandidates leave referees out, whereas AssignmentQuestions looks at one picked referee and
 * only reports; storing is a separate call. Nothing is cached between calls, so a list read before
 * a write has to be read again to show it.
 */
#include "referees/Appointments.h"

#include "core/Connections.h"
#include "core/Repairs.h"
#include "plans/edit/CrossDivisionViews.h"
#include "plans/edit/FixtureEditor.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace vnx::referees {

namespace {

// An empty text is bound as a typed SQL NULL, so clearing a role leaves NULL in the field rather
// than ''. The readers here turn it back into '' with COALESCE.
QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// A stored "no date" becomes an invalid QDate, which the callers detect with isValid().
QDate storedDate(const QVariant& v)
{
    return db::isNoDate(v) ? QDate() : db::dateFromDb(v);
}

// Gives "Name, Vorname", or the bare name without a dangling comma when there is no first name.
QString shownName(const QString& name, const QString& firstName)
{
    return firstName.isEmpty() ? name : name + QStringLiteral(", ") + firstName;
}

// Contains an umlaut, so it is decoded with fromUtf8 where it becomes a QString.
const char* const kCheckTitle = "Schiedsrichtereinsätze";

} // namespace

// Numbers are text and compared as text: "" and "0" mean nobody, while "17" is set because '1'
// sorts after '0'. The SQL conditions with > '0' in this code express the same rule and have to
// change together with it.
bool IsSetNumber(const QString& number)
{
    return QString::compare(number, QStringLiteral("0"), Qt::CaseSensitive) > 0;
}

// ---- Seasons, plans, match days ----

QStringList AppointmentSeasons()
{
    QStringList out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"PlanID\" "
                                                      "WHERE \"Spielzeit\" IS NOT NULL ORDER BY \"Spielzeit\" DESC"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::vector<PlanEntry> SeasonPlanList(const QString& season)
{
    std::vector<PlanEntry> out;
    // Plans may share a name, so IDNr settles their order and the list comes out the same on each
    // read.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"IDNr\", COALESCE(\"Bezeichnung\",''), COALESCE(\"Kennung\",'') "
                                                      "FROM \"PlanID\" WHERE \"Spielzeit\" = ? ORDER BY \"Bezeichnung\" COLLATE DE, \"IDNr\""),
                           {season});
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

// For an unknown plan the fields of the first query keep their PlanInfo defaults. A plan without
// matches gets lastDay 0, because MAX over no rows is NULL.
PlanInfo ReadPlanInfo(int planId)
{
    PlanInfo info;
    const QSqlDatabase d = divisionDb();
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT COALESCE(\"Spielklasse\",0), COALESCE(\"Senioren\",0), COALESCE(\"Junioren\",0), "
                                           "COALESCE(\"Frauen\",0) FROM \"PlanID\" WHERE \"IDNr\" = ?"),
                           {planId});
    if (q.next()) {
        info.level = q.value(0).toInt();
        info.seniors = q.value(1).toInt() != 0;
        info.juniors = q.value(2).toInt() != 0;
        info.women = q.value(3).toInt() != 0;
    }
    info.lastDay = db::scalar(d, QStringLiteral("SELECT COALESCE(MAX(\"Spieltag\"),0) FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {planId}).toInt();
    return info;
}

// The position in the table is the StaffNr, which is what Verein1 and Verein2 of a match refer to.
// Gaps stay as empty slots: numbers 1 and 3 give four entries, with 0 and 2 empty.
ClubTable ReadClubTable(int planId)
{
    std::vector<ClubSlot> entries;
    // Negative numbers are excluded because StaffNr is used directly as a vector index below.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"StaffNr\", COALESCE(\"StammNr\",''), COALESCE(\"Name\",'') "
                                                      "FROM \"StVereine\" WHERE \"PlanID\" = ? AND \"StaffNr\" >= 0 ORDER BY \"StaffNr\""),
                           {planId});
    while (q.next()) {
        const int slot = q.value(0).toInt();
        if (slot >= int(entries.size()))
            entries.resize(size_t(slot) + 1);
        entries[size_t(slot)] = {q.value(1).toString(), q.value(2).toString()};
    }
    return ClubTable(std::move(entries));
}

// Gives for example "Sa., 05.08.", and an empty text for an invalid date.
QString MatchDayText(const QDate& date)
{
    if (!date.isValid())
        return {};
    QString day = QLocale(QLocale::German).dayName(date.dayOfWeek(), QLocale::ShortFormat);
    // Locale data may supply the short day name with or without a dot. Removing it first means the
    // text below ends up with exactly one.
    if (day.endsWith(QLatin1Char('.')))
        day.chop(1);
    return day + QStringLiteral("., ") + date.toString(QStringLiteral("dd.MM."));
}

// Qt counts Monday 1 to Sunday 7; the result counts Sunday 1 to Saturday 7. Sunday gives 7 % 7 + 1
// = 1, Monday 1 % 7 + 1 = 2, Saturday 6 % 7 + 1 = 7. An invalid date gives 0, which callers take
// as "no weekday".
int WeekdayNumber(const QDate& date)
{
    return date.isValid() ? date.dayOfWeek() % 7 + 1 : 0;
}

// Keeps the four date cells and noDate in step, so a date should be changed through here and not
// cell by cell. An invalid date empties all four.
void SetMatchDate(MatchRow& row, const QDate& date)
{
    const bool has = date.isValid();
    row.cells[MDatum] = MatchDayText(date);
    row.cells[MWochentag] = has ? QString::number(WeekdayNumber(date)) : QString();
    row.cells[MDatumUS] = has ? date.toString(QStringLiteral("MM.dd.yyyy")) : QString();
    row.cells[MDatumDE] = has ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    row.noDate = !has;
}

// Relies on the name column standing directly after its number column. A number that is not set
// clears number, name and hint together, even if a name was passed.
void SetMatchRole(MatchRow& row, int roleColumn, const QString& number, const QString& name)
{
    const bool set = IsSetNumber(number);
    row.cells[roleColumn] = set ? number : QString();
    row.cells[roleColumn + 1] = set ? name : QString();
    // The referee's hint is just the name, while an assistant's hint also carries the number, as
    // in "123 - Name".
    if (roleColumn == MSRNr)
        row.hints[roleColumn + 1] = row.cells[roleColumn + 1];
    else
        row.hints[roleColumn + 1] = set ? number + QStringLiteral(" - ") + name : QString();
}

// Works in two steps because matches and referees are in different databases: it first reads the
// raw rows and gathers their referee numbers, then fetches the names once and builds the finished
// rows. The order of the query is kept.
std::vector<MatchRow> ReadMatchRows(int planId, int day, bool byDate, const ClubTable& clubs)
{
    struct Raw {
        QString nr, shownNr, time, referee, a1, a2;
        QDate date;
        int home = 0, away = 0;
    };
    std::vector<Raw> raw;
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"SpielNr\", \"SpielNrAnzeige\", \"DatumAngesetzt\", COALESCE(\"Zeit\",''), \"Verein1\", \"Verein2\", "
                                          "COALESCE(\"SchiriNr\",''), COALESCE(\"Linie1\",''), COALESCE(\"Linie2\",'') FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND \"Spieltag\" = ? ORDER BY ") +
                               (byDate ? QStringLiteral("\"DatumAngesetzt\", \"Zeit\", \"SpielNrAnzeige\"") : QStringLiteral("\"SpielNrAnzeige\"")),
                           {planId, day});
    // A set, so a referee with several matches on this day is bound only once in the look-up.
    QSet<QString> numbers;
    while (q.next()) {
        Raw r{q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(6).toString(), q.value(7).toString(),
              q.value(8).toString(), storedDate(q.value(2)), q.value(4).toInt(), q.value(5).toInt()};
        for (const QString& n : {r.referee, r.a1, r.a2})
            if (IsSetNumber(n))
                numbers.insert(n);
        raw.push_back(r);
    }
    // The names of the day's referees in one look-up.
    QHash<QString, QString> names;
    // One placeholder is needed per number; with no numbers there is nothing to look up and the
    // query is skipped.
    if (!numbers.isEmpty()) {
        QStringList marks;
        QVariantList binds;
        for (const QString& n : numbers) {
            marks << QStringLiteral("?");
            binds << n;
        }
        // QHash::insert replaces an earlier value, so reading from the highest rowid down leaves
        // the name of the lowest rowid in place.
        QSqlQuery n = db::exec(masterDb(), QStringLiteral("SELECT \"SRNummer\", COALESCE(\"SRName\",''), COALESCE(\"SRVorname\",'') FROM \"Schiri\" "
                                                        "WHERE \"SRNummer\" IN (%1) ORDER BY rowid DESC")
                                             .arg(marks.join(QLatin1Char(','))),
                               binds);
        while (n.next()) // the first row of a number wins
            names.insert(n.value(0).toString(), shownName(n.value(1).toString(), n.value(2).toString()));
    }
    std::vector<MatchRow> rows;
    rows.reserve(raw.size());
    for (const Raw& r : raw) {
        MatchRow m;
        m.cells = QStringList(MatchColCount);
        m.hints = QStringList(MatchColCount);
        m.cells[MSpielNr] = r.nr;
        m.cells[MNr] = r.shownNr;
        SetMatchDate(m, r.date);
        m.cells[MZeit] = r.time;
        m.noTime = r.time.isEmpty();
        const ClubSlot home = clubs.at(r.home), away = clubs.at(r.away);
        m.cells[MHeim] = m.hints[MHeim] = home.name;
        m.cells[MGast] = m.hints[MGast] = away.name;
        m.cells[MHeimStamm] = home.masterNo;
        m.cells[MGastStamm] = away.masterNo;
        // A number without a row in Schiri yields an empty name here, but the number itself still
        // appears in the row.
        SetMatchRole(m, MSRNr, r.referee, names.value(r.referee));
        SetMatchRole(m, MA1Nr, r.a1, names.value(r.a1));
        SetMatchRole(m, MA2Nr, r.a2, names.value(r.a2));
        rows.push_back(std::move(m));
    }
    return rows;
}

// Collects across every plan, not only the one being edited. A number is listed once per role it
// fills, so it can occur repeatedly; an invalid date gives an empty list.
QStringList NumbersUsedOn(const QDate& date)
{
    QStringList out;
    if (!date.isValid())
        return out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT COALESCE(\"SchiriNr\",''), COALESCE(\"Linie1\",''), COALESCE(\"Linie2\",'') "
                                                      "FROM \"Spielplan\" WHERE \"DatumAngesetzt\" = ? AND "
                                                      "(\"SchiriNr\" > '0' OR \"Linie1\" > '0' OR \"Linie2\" > '0')"),
                           {db::dateToDb(date)});
    // The query accepts a match as soon as one of its three roles is filled, so each field is
    // tested again and the vacant ones are dropped.
    while (q.next())
        for (int i = 0; i < 3; ++i)
            if (IsSetNumber(q.value(i).toString()))
                out << q.value(i).toString();
    return out;
}

// ---- Candidates ----

namespace colours {
QColor red() { return QColor(0xFF, 0x00, 0x00); }
QColor yellow() { return QColor(0xFF, 0xFF, 0x00); }
QColor skyBlue() { return QColor(0xA6, 0xCA, 0xF0); }
QColor lightYellow() { return QColor(0xFF, 0xFF, 0xAA); }
QColor white() { return QColor(0xFF, 0xFF, 0xFF); }
QColor blue() { return QColor(0x00, 0x00, 0xFF); }
QColor black() { return QColor(0x00, 0x00, 0x00); }
} // namespace colours

// The grid's week starts on Saturday: number 7 maps to CSa itself, Sunday (1) to CSa + 1 and
// Friday (6) to CSa + 6. This needs the seven day columns to be consecutive. Numbers outside 1 to
// 7, such as the 0 of an invalid date, give -1.
int WeekdayColumn(int weekdayNumber)
{
    if (weekdayNumber < 1 || weekdayNumber > 7)
        return -1;
    return weekdayNumber == 7 ? CSa : CSa + weekdayNumber;
}

namespace {

// The flag fields of Schiri by weekday number 1 Sunday .. 7 Saturday.
const char* const kDayFields[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
// The flag fields of the grid's columns Sa .. Fr.
const char* const kColumnDayFields[] = {"Samstag", "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag"};

} // namespace

// Builds one query from the filters that are switched on, then colours the rows found. Colours
// still matter for filters that are off: a referee who does not want the match's weekday is listed
// then, but with that day in red.
CandidateList LoadCandidates(const CandidateFilter& f)
{
    // Placeholders are positional, so binds must grow in the same order as the conditions are
    // added to where. Each block below appends its text and its values together; moving one
    // without the other shifts every later value.
    QVariantList binds{f.homeNo, f.awayNo};
    // A referee without a club ("0") is not appointed, as the window tells; one whose club, club
    // district or level has no row is left out by the joins below.
    QString where = QStringLiteral("COALESCE(D.\"SRVerein\",'') <> ? AND COALESCE(D.\"SRVerein\",'') <> ? AND D.\"SRVerein\" > '0'");
    // A referee's rows of the exclusion and absence tables through their number index (its
    // collation finds them; the exact number still decides), not a scan per referee.
    const QString sameReferee = QStringLiteral("x.\"SRNummer\" = D.\"SRNummer\" COLLATE NOCASE AND x.\"SRNummer\" = D.\"SRNummer\"");
    if (f.clubs) {
        where += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM \"SR_Verein\" x WHERE %1 AND (x.\"Verein\" = ? OR x.\"Verein\" = ?))").arg(sameReferee);
        binds << f.homeNo << f.awayNo;
    }
    // Both ends of an absence count: one from the 3rd to the 5th blocks a match on the 3rd, 4th
    // and 5th. Without a match date there is nothing to compare and the filter has no effect.
    if (f.absences && f.date.isValid()) {
        where += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM \"SR_Ausfall\" x WHERE %1 AND x.\"DatumVon\" <= ? AND x.\"DatumBis\" >= ?)")
                     .arg(sameReferee);
        binds << db::dateToDb(f.date) << db::dateToDb(f.date);
    }
    // Both an empty district and "0" stand for no restriction.
    if (!f.district.isEmpty() && f.district != QLatin1String("0")) {
        where += QStringLiteral(" AND D2.\"Nummer\" = ?");
        binds << f.district;
    }
    // A bound of 0 leaves that end of the level range open; set bounds are inclusive.
    if (f.levelFrom > 0) {
        where += QStringLiteral(" AND D.\"SRStufe\" >= ?");
        binds << f.levelFrom;
    }
    if (f.levelTo > 0) {
        where += QStringLiteral(" AND D.\"SRStufe\" <= ?");
        binds << f.levelTo;
    }
    // The ticked categories add up: with women and juniors both ticked, a referee needs both flags
    // to stay in the list.
    if (f.categories) {
        if (f.women)
            where += QStringLiteral(" AND D.\"Frauen\" = 1");
        if (f.juniors)
            where += QStringLiteral(" AND D.\"Junioren\" = 1");
        if (f.seniors)
            where += QStringLiteral(" AND D.\"Senioren\" = 1");
    }
    const int weekday = WeekdayNumber(f.date);
    // Column names cannot be bound as values, so the field is inserted from the fixed table. The
    // check for weekday > 0 also keeps the index from becoming -1.
    if (f.weekday && weekday > 0)
        where += QStringLiteral(" AND D.\"%1\" = 1").arg(QLatin1String(kDayFields[weekday - 1]));
    if (f.divisions) {
        where += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM \"SR_Staffel\" x WHERE %1 AND x.\"Spielzeit\" = ? AND x.\"Kennung\" = ?)")
                     .arg(sameReferee);
        binds << f.season << f.planCode;
    }
    where += QStringLiteral(" AND D.\"SRAktiv\" = 1");

    // Uses the table in grid order, Saturday first, so that the flags can be matched to the
    // columns from CSa onwards by a simple offset.
    QString flags;
    for (const char* field : kColumnDayFields)
        flags += QStringLiteral(", COALESCE(D.\"%1\",0)").arg(QLatin1String(field));
    // The result is read by position: 1 to 9 are texts and numbers, 10 to 16 the day flags
    // Saturday to Friday, 17 to 19 the categories. An additional column in front of the flags
    // would shift the offsets used in the loops below.
    const QString sql =
        QStringLiteral("SELECT DISTINCT D.\"SRLfdNr\", COALESCE(D.\"SRNummer\",''), COALESCE(D.\"SRName\",''), COALESCE(D.\"SRVorname\",''), "
                       "COALESCE(D3.\"Bezeichnung\",''), COALESCE(D1.\"VereinName\",''), COALESCE(D2.\"Name\",''), COALESCE(D.\"SRStufe\",0), "
                       "COALESCE(D.\"SRVerein\",''), COALESCE(D2.\"Nummer\",'')%1, "
                       "COALESCE(D.\"Senioren\",0), COALESCE(D.\"Junioren\",0), COALESCE(D.\"Frauen\",0) "
                       "FROM \"Schiri\" D JOIN \"Vereine\" D1 ON D1.\"VNr\" = D.\"SRVerein\" COLLATE NOCASE "
                       "JOIN \"Kreise\" D2 ON D2.\"Nummer\" = D1.\"VKreis\" COLLATE NOCASE "
                       "JOIN \"Spielklassen\" D3 ON D3.\"Stufe\" = D.\"SRStufe\" "
                       "WHERE %2 ORDER BY D.\"SRName\", D.\"SRVorname\"")
            .arg(flags, where);

    const QSet<QString> used(f.usedNumbers.begin(), f.usedNumbers.end());
    const bool markUsed = !used.isEmpty() && f.date.isValid();
    const int dayColumn = WeekdayColumn(weekday);
    // Same order as the columns from CSen and the last three query fields: Senioren, Junioren,
    // Frauen.
    const bool ticked[3] = {f.seniors, f.juniors, f.women};

    CandidateList list;
    QSqlQuery q = db::exec(masterDb(), sql, binds);
    while (q.next()) {
        CandidateRow r;
        r.cells = QStringList(CandidateColCount);
        r.cells[CNr] = q.value(1).toString();
        r.cells[CName] = shownName(q.value(2).toString(), q.value(3).toString());
        r.cells[CStufe] = q.value(4).toString();
        r.cells[CVerein] = q.value(5).toString();
        r.cells[CKreis] = q.value(6).toString();
        r.cells[CStufeNr] = QString::number(q.value(7).toInt());
        r.cells[CVereinNr] = q.value(8).toString();
        r.cells[CKreisNr] = q.value(9).toString();
        r.colours.fill(colours::white());
        // Red means the referee does not take matches on that day, and it takes precedence; yellow
        // marks the match's weekday when it is allowed. With dayColumn -1 no cell turns yellow.
        for (int i = 0; i < 7; ++i) {
            const int col = CSa + i;
            if (q.value(10 + i).toInt() != 1)
                r.colours[size_t(col)] = colours::red();
            else if (col == dayColumn)
                r.colours[size_t(col)] = colours::yellow();
        }
        // The same scheme for the categories: red when the flag is missing, sky blue when it is
        // present and the category is ticked.
        for (int i = 0; i < 3; ++i) {
            const int col = CSen + i;
            if (q.value(17 + i).toInt() != 1)
                r.colours[size_t(col)] = colours::red();
            else if (ticked[i])
                r.colours[size_t(col)] = colours::skyBlue();
        }
        // Blue lettering points out someone whose number is among usedNumbers. It is a hint only;
        // the referee remains in the list.
        r.font = markUsed && used.contains(r.cells[CNr]) ? colours::blue() : colours::black();
        list.rows.push_back(std::move(r));
    }
    // Sorts again by the displayed name under the rules of the current locale, which can differ
    // from the database's order. Being stable, it leaves equal names in the order of the query.
    std::stable_sort(list.rows.begin(), list.rows.end(), [](const CandidateRow& a, const CandidateRow& b) {
        return QString::localeAwareCompare(a.cells[CName], b.cells[CName]) < 0;
    });
    // An empty result leaves countText untouched instead of announcing zero referees.
    if (!list.rows.empty())
        list.countText = QString::number(list.rows.size()) + QStringLiteral(" Schiedsrichter in der Auswahl");
    MarkCandidate(list, 0);
    return list;
}

// Repaints only CNr to CKreis, so the day and category colours set by LoadCandidates survive. Any
// index outside the list, such as the -1 of FindCandidate, simply removes the marking.
void MarkCandidate(CandidateList& list, int index)
{
    for (int i = 0; i < int(list.rows.size()); ++i)
        for (int c = CNr; c <= CKreis; ++c)
            list.rows[size_t(i)].colours[size_t(c)] = i == index ? colours::lightYellow() : colours::white();
}

// Finds the first row whose name is not before the typed text, so a beginning is enough: "me"
// becomes "Me", passes "Maier" and stops at "Meyer". Only the first letter is raised; the rest is
// compared with case. Empty input gives the first row, and -1 means that no name reaches the text
// or the list is empty.
int FindCandidate(const CandidateList& list, const QString& typed)
{
    QString key = typed;
    if (!key.isEmpty())
        key[0] = key[0].toUpper();
    for (int i = 0; i < int(list.rows.size()); ++i)
        if (QString::compare(list.rows[size_t(i)].cells[CName], key, Qt::CaseSensitive) >= 0)
            return i;
    return -1;
}

// ---- The check ----

std::vector<Question> AssignmentQuestions(const CheckContext& c)
{
    // Up to three questions come out in a fixed order: already appointed on this date, recently
    // appointed with one of the clubs, and the collected findings. Each ends with the same request
    // for confirmation, and an empty result means there is nothing to ask.
    const QString title = QString::fromUtf8(kCheckTitle);
    const QString role = (c.kind == 0 ? QStringLiteral("Schiedsrichter ") : QStringLiteral("Assistent ")) + c.name;
    const QString ask = QStringLiteral("Soll der ") + role + QStringLiteral(" in den Spielplan übernommen werden ?");
    std::vector<Question> out;

    if (c.date.isValid()) {
        const QStringList lines = plans::RefereeSameDateLines(c.number, c.date, true);
        if (!lines.isEmpty()) {
            QString text = QStringLiteral("Der ") + role + QStringLiteral(" wurde an diesem Datum bereits eingesetzt !\n\n");
            for (const QString& l : lines)
                text += l + QLatin1Char('\n');
            out.push_back({title, text + QStringLiteral("\n\n") + ask});
        }
        if (c.recent != RecentScope::None) {
            // The period includes its first day but not the match day, which the same-date
            // question covers. With 7 days and a match on the 15th it runs from the 8th to the
            // 14th.
            const QDate start = c.date.addDays(-c.recentDays);
            // Follows the placeholders: the number for three roles, the two clubs for the home
            // side and again for the away side, then the period. The plan comes last because its
            // condition is inserted after the dates.
            QVariantList binds{c.number, c.number, c.number, c.homeNo, c.awayNo, c.homeNo, c.awayNo, db::dateToDb(start),
                               db::dateToDb(c.date)};
            QString plan;
            if (c.recent == RecentScope::Plan) {
                plan = QStringLiteral(" AND s.\"PlanID\" = ?");
                binds << c.planId;
            }
            // The clubs are joined with LEFT JOIN so that a match whose club entry is missing is
            // still reported, with an empty name. Either club counts, whether it played at home or
            // away at that time.
            QSqlQuery q = db::exec(divisionDb(),
                                   QStringLiteral("SELECT DISTINCT s.\"Spieltag\", s.\"DatumAngesetzt\", COALESCE(h.\"Name\",''), COALESCE(a.\"Name\",''), "
                                                  "COALESCE(p.\"Bezeichnung\",'') FROM \"Spielplan\" s JOIN \"PlanID\" p ON p.\"IDNr\" = s.\"PlanID\" "
                                                  "LEFT JOIN \"StVereine\" h ON h.\"PlanID\" = s.\"PlanID\" AND h.\"StaffNr\" = s.\"Verein1\" "
                                                  "LEFT JOIN \"StVereine\" a ON a.\"PlanID\" = s.\"PlanID\" AND a.\"StaffNr\" = s.\"Verein2\" "
                                                  "WHERE (s.\"SchiriNr\" = ? OR s.\"Linie1\" = ? OR s.\"Linie2\" = ?) "
                                                  "AND (s.\"Verein1Stamm\" IN (?, ?) OR s.\"Verein2Stamm\" IN (?, ?)) "
                                                  "AND s.\"DatumAngesetzt\" >= ? AND s.\"DatumAngesetzt\" < ?%1 "
                                                  "ORDER BY s.\"DatumAngesetzt\" DESC")
                                       .arg(plan),
                                   binds);
            QString lines;
            while (q.next())
                lines += q.value(4).toString() + QStringLiteral(", ") + storedDate(q.value(1)).toString(QStringLiteral("dd.MM.yyyy")) +
                         QStringLiteral(", ") + q.value(2).toString() + QStringLiteral(" - ") + q.value(3).toString() + QLatin1Char('\n');
            if (!lines.isEmpty())
                out.push_back({title, QStringLiteral("Der ") + role + QStringLiteral(" wurde im angegebenen Zeitraum (") +
                                          QString::number(c.recentDays) +
                                          QStringLiteral(" Tage) bereits bei einem der am Spiel beteiligten Vereine eingesetzt !\n\n") + lines +
                                          QStringLiteral("\n\n") + ask});
        }
    }

    // Findings, whatever the filters.
    QStringList findings;
    const QSqlDatabase m = masterDb();
    // Puts the day flags at positions 0 to 6, Sunday first, so weekday - 1 is the index. The club
    // follows at 7 and the categories at 8 to 10.
    QString dayFields;
    for (const char* field : kDayFields)
        dayFields += QStringLiteral("COALESCE(\"%1\",0), ").arg(QLatin1String(field));
    QSqlQuery r = db::exec(m, QStringLiteral("SELECT %1COALESCE(\"SRVerein\",''), COALESCE(\"Senioren\",0), COALESCE(\"Junioren\",0), "
                                           "COALESCE(\"Frauen\",0) FROM \"Schiri\" WHERE \"SRNummer\" = ? ORDER BY rowid LIMIT 1")
                               .arg(dayFields),
                           {c.number});
    // Without a row in Schiri the checks on weekday, club and category are skipped, as their
    // values would be missing. Absences and exclusions are looked up by number alone and still
    // apply.
    const bool found = r.next();
    const int weekday = WeekdayNumber(c.date);
    static const char* const kDayNames[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    if (found && weekday > 0 && r.value(weekday - 1).toInt() != 1)
        findings << QStringLiteral("soll an einem %1 nicht eingesetzt werden !").arg(QLatin1String(kDayNames[weekday - 1]));
    if (c.date.isValid() &&
        db::scalar(m, QStringLiteral("SELECT COUNT(*) FROM \"SR_Ausfall\" WHERE \"SRNummer\" = ? AND \"DatumVon\" <= ? AND \"DatumBis\" >= ?"),
                   {c.number, db::dateToDb(c.date), db::dateToDb(c.date)})
                .toInt() > 0)
        findings << QStringLiteral("Ausfallzeit am ") + c.date.toString(QStringLiteral("dd.MM.yyyy"));
    const QString club = found ? r.value(7).toString() : QString();
    // The test for an empty club keeps a referee without one from matching a team whose own number
    // is empty.
    if (!club.isEmpty() && club == c.homeNo)
        findings << QStringLiteral("gehört dem Verein ") + c.homeName + QStringLiteral(" an !");
    if (!club.isEmpty() && club == c.awayNo)
        findings << QStringLiteral("gehört dem Verein ") + c.awayName + QStringLiteral(" an !");
    auto excludedFor = [&](const QString& clubNo) {
        return db::scalar(m, QStringLiteral("SELECT COUNT(*) FROM \"SR_Verein\" WHERE \"SRNummer\" = ? AND \"Verein\" = ?"), {c.number, clubNo})
                   .toInt() > 0;
    };
    if (excludedFor(c.homeNo))
        findings << QStringLiteral("soll bei Spielen des Vereins ") + c.homeName + QStringLiteral(" nicht eingesetzt werden !");
    if (excludedFor(c.awayNo))
        findings << QStringLiteral("soll bei Spielen des Vereins ") + c.awayName + QStringLiteral(" nicht eingesetzt werden !");
    if (db::scalar(m, QStringLiteral("SELECT COUNT(*) FROM \"SR_Staffel\" WHERE \"SRNummer\" = ? AND \"Spielzeit\" = ? AND \"Kennung\" = ?"),
                   {c.number, c.season, c.planCode})
            .toInt() > 0)
        findings << QStringLiteral("soll in der Staffel ") + c.planName + QStringLiteral(" nicht eingesetzt werden !");
    const bool flags[3] = {found && r.value(8).toInt() == 1, found && r.value(9).toInt() == 1, found && r.value(10).toInt() == 1};
    const bool ticked[3] = {c.seniors, c.juniors, c.women};
    static const char* const kKinds[] = {"Senioren", "Junioren", "Frauen"};
    // Only categories ticked for this match can produce a finding; a missing flag for another
    // category is irrelevant.
    for (int i = 0; i < 3; ++i)
        if (found && ticked[i] && !flags[i])
            findings << QStringLiteral("soll in einer %1-Staffeln nicht eingesetzt werden !").arg(QLatin1String(kKinds[i]));
    // Findings are gathered into a single question, so the user confirms once however many there
    // are.
    if (!findings.isEmpty()) {
        QString text = role + QStringLiteral(" (") + c.number + QStringLiteral(")\n\n");
        for (const QString& f : findings)
            text += f + QStringLiteral("\n\n");
        out.push_back({title, text + QLatin1Char('\n') + ask});
    }
    return out;
}

// ---- Writes ----

void StoreAppointment(int planId, int matchNo, const QString& referee, const QString& assistant1, const QString& assistant2)
{
    // Replaces all three roles at once, so an empty argument removes an existing appointment. To
    // change one role and keep the others, StoreRole is the call to use.
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"SchiriNr\" = ?, \"Linie1\" = ?, \"Linie2\" = ? "
                                        "WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
             {textOrNull(referee), textOrNull(assistant1), textOrNull(assistant2), planId, matchNo});
}

void StoreRole(int planId, int matchNo, Role role, const QString& number)
{
    // The column name is chosen from three fixed names because it cannot be bound; the number is
    // bound as usual.
    const char* field = role == Role::Referee ? "SchiriNr" : role == Role::Assistant1 ? "Linie1" : "Linie2";
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"%1\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?").arg(QLatin1String(field)),
             {textOrNull(number), planId, matchNo});
}

// An unknown referee gives two empty texts, the same result as a referee with no fixed assistants,
// so callers cannot tell the two apart. The lowest rowid decides if a number occurs twice.
std::pair<QString, QString> FixedAssistants(const QString& refereeNo)
{
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT COALESCE(\"Linie1\",''), COALESCE(\"Linie2\",'') FROM \"Schiri\" "
                                                    "WHERE \"SRNummer\" = ? ORDER BY rowid LIMIT 1"),
                           {refereeNo});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

// Writes the field that ReadPlanInfo returns as level; a PlanInfo read earlier keeps the old
// value.
void StorePlanLevel(int planId, int level)
{
    db::exec(divisionDb(), QStringLiteral("UPDATE \"PlanID\" SET \"Spielklasse\" = ? WHERE \"IDNr\" = ?"), {level, planId});
}

void RepairAppointmentData()
{
    plans::RepairEmptyReferences();
    AddNoPitchRow();
}

// Counts NULL, '' and '0' alike, the counterpart of the SRVerein > '0' condition in
// LoadCandidates. It includes inactive referees, since SRAktiv is not tested.
int RefereesWithoutClub()
{
    return db::scalar(masterDb(), QStringLiteral("SELECT COUNT(*) FROM \"Schiri\" WHERE COALESCE(\"SRVerein\",'') <= '0'")).toInt();
}

// An empty text for a count below 1 signals that there is nothing to report.
QString RefereesWithoutClubText(int count)
{
    if (count < 1)
        return {};
    return QStringLiteral("In den Stammdaten wurden ") + QString::number(count) +
           QStringLiteral(" Schiedsrichter OHNE Vereinszuordnung erfasst. Diese können bei den Schiedsrichteransetzungen NICHT berücksichtigt werden !!");
}

std::vector<AppointmentEntry> RefereeAppointments(const QString& season, const QString& refereeNo, bool newestFirst)
{
    std::vector<AppointmentEntry> out;
    if (refereeNo.isEmpty())
        return out;
    RefereeMatchOptions options;
    options.allRoles = true;
    options.withUndated = true;
    options.newestFirst = newestFirst;
    // The order of the cells matters: the date is put at index 1, where the loop below looks for
    // it.
    for (const RefereeMatchRow& r : RefereeSeasonMatches(season, refereeNo, DateRange{}, options))
        out.push_back({{r.plan, r.date, r.time, r.number, r.home, r.away, r.role}, false});
    // Compares neighbours only, so it depends on matches of one day standing next to each other.
    // Both rows of a pair are marked, so three matches on one day are all flagged. Undated matches
    // have an empty cell and are not treated as sharing a day.
    for (size_t i = 1; i < out.size(); ++i)
        if (!out[i].cells[1].isEmpty() && out[i].cells[1] == out[i - 1].cells[1])
            out[i].sameDay = out[i - 1].sameDay = true;
    return out;
}

} // namespace vnx::referees
