/*
 * Reads a plan's clubs, matches, dates and standings from the division database and turns them
 * into fixed-width text lines for a rich-text document. A caller loads the plan state and computes
 * the line lengths first; both go with the options into a context that the block functions read.
 * The context also shares a cache, filled by the first block that needs it and reused by later
 * blocks of that context. A block holds lines tagged with a format, or a message when there is
 * nothing to print. Fonts and colours are applied only on appending, and the columns line up only
 * in a fixed-pitch font.
 */
#include "publishing/TextModule.h"

#include "core/Connections.h"
#include "core/Routines.h"
#include "platform/db/Database.h"
#include "platform/db/RowReader.h"
#include "platform/db/Values.h"
#include "platform/report/Printable.h"
#include "results/StandingsView.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <map>
#include <optional>

namespace vnx {

using db::exec;

namespace {

// Padding supply for AlignLeft and AlignRight. They add at most these 50 blanks, so a width of
// more than 50 plus the text's length gives a shorter string than asked for.
const QString kBlanks(50, QLatin1Char(' '));
const QString kNoTable = QStringLiteral("Keine Tabelle gefunden !");
const QString kNoTableTitle = QStringLiteral("Tabelle einfügen");

TextLine heading(const QString& text)
{
    return {text, TextFormat::Heading};
}

TextLine body(const QString& text)
{
    return {text, TextFormat::Body};
}

QString dayHeading(int day, const QString& date)
{
    QString h = QString::number(day) + QStringLiteral(". Spieltag");
    if (!date.isEmpty())
        h += QStringLiteral(", ") + date;
    return h;
}

// The difference column of every standings block.
QString diffColumn(const StandingsGroup& g, bool byDifference)
{
    // The difference takes 4 + 2 = 6 characters, the quotient 7.
    if (byDifference)
        return AlignRight(DiffOrQuotText(g, true), 4) + QStringLiteral("  ");
    return AlignRight(DiffOrQuotText(g, false), 7);
}

QString matchDate(const QVariant& stored)
{
    // Ten characters of date plus two blanks make 12, so a match without a date gets 12 blanks and
    // the columns after it stay in place. ComputeLineLengths counts the same 12 for the date
    // option.
    if (db::isNoDate(stored))
        return QString(12, QLatin1Char(' '));
    return db::dateFromDb(stored).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ");
}

// Standings rows of the day with a club, clubs in competition first, then by stored place.
std::vector<StandingsRow> printedStandings(std::vector<StandingsRow> rows)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const StandingsRow& r) { return r.Verein <= 0; }), rows.end());
    // The sort is stable, so clubs that share a place keep the order in which the standings were
    // read.
    std::stable_sort(rows.begin(), rows.end(), [](const StandingsRow& a, const StandingsRow& b) {
        if (a.AusserKon != b.AusserKon)
            return !a.AusserKon;
        return a.Platz < b.Platz;
    });
    return rows;
}

// Title and Heading are bold blue, Body is normal black; only Title is 10 points, the others 8.
// The pitch must stay fixed in all three, because columns are built from blanks.
QTextCharFormat charFormat(TextFormat f)
{
    QTextCharFormat fmt;
    fmt.setFontFamilies({report::reportFixedFont(8).family()});
    fmt.setFontStyleHint(QFont::TypeWriter);
    fmt.setFontFixedPitch(true);
    fmt.setFontPointSize(f == TextFormat::Title ? 10 : 8);
    fmt.setFontWeight(f == TextFormat::Body ? QFont::Normal : QFont::Bold);
    fmt.setForeground(f == TextFormat::Body ? QColor(0, 0, 0) : QColor(0, 0, 255));
    return fmt;
}

} // namespace

// One match as the match-day lines print it.
struct TextMatch {
    int no = 0;
    QVariant date;
    QString time;
    // The clubs are slots of the plan, 0 for none. Goals below zero are codes that TextResult
    // turns into words or blanks; -1 is also what a NULL goal field is read as.
    int home = 0, away = 0, goalsHome = -1, goalsAway = -1;
    bool checked = false;
    QString referee;
    // Numbers of the matches whose winners take the two places; MatchdayBlock prints them only in
    // a cup plan while the club slot is still unfilled.
    int cupHome = 0, cupAway = 0;
};

// The cache behind TextContext::reads. Copies of a context share it through the shared_ptr, and it
// holds one plan at a time: planReads empties it when the context's plan has another id.
struct TextPlanReads {
    int planId = -1; // the plan the rows below belong to
    // The plan's matches by day in number order, the width of the greatest displayed number,
    // the greatest day with a played result, the name and bye text of each day's first date row.
    std::map<int, std::vector<TextMatch>> matches;
    int numberWidth = 0;
    int lastPlayed = 0;
    std::map<int, std::pair<QString, QString>> days;
    // Names by referee number, filled one by one by refereeNameOf.
    QHash<QString, QString> referees;
    // The printed standings of the days up to standingsUpTo (read at once), then any other day.
    bool standingsRead = false;
    int standingsUpTo = 0;
    std::map<int, std::vector<StandingsRow>> standings;
};

// The header only forward-declares TextPlanReads, so the default value of TextContext::reads has
// to be made here, where the type is complete.
std::shared_ptr<TextPlanReads> NewTextPlanReads()
{
    return std::make_shared<TextPlanReads>();
}

namespace {

// The matches and date rows of the plan, one query each, at the first block that needs them
// (straight from SQLite: every division's matches pass through here).
TextPlanReads& planReads(const TextContext& c)
{
    // The context is const but the cache it points to is not, so blocks can fill it. The pointer
    // must not be null.
    TextPlanReads& r = *c.reads;
    if (r.planId == c.plan.planId)
        return r;
    // Resetting the whole struct also clears standingsRead, so the standings are loaded again for
    // the new plan. References handed out earlier by standingsOf end here.
    r = TextPlanReads{};
    r.planId = c.plan.planId;
    const QSqlDatabase d = divisionDb();
    db::RowReader m(d, QStringLiteral("SELECT \"Spieltag\", \"SpielNrAnzeige\", \"DatumAngesetzt\", COALESCE(\"Zeit\", ''), "
                                         "COALESCE(\"Verein1\", 0), COALESCE(\"Verein2\", 0), COALESCE(\"ToreV1\", -1), COALESCE(\"ToreV2\", -1), "
                                         "COALESCE(\"Geprueft\", 0), COALESCE(\"SchiriNr\", ''), COALESCE(\"PokalHeim\", 0), COALESCE(\"PokalAusw\", 0) "
                                         "FROM \"Spielplan\" WHERE \"PlanID\" = ? ORDER BY \"Spieltag\", \"SpielNr\""),
                       {r.planId});
    bool any = false;
    // Stays empty while no match has a displayed number, which keeps "no number at all" apart from
    // a real number.
    std::optional<int> maxNo;
    while (m.next()) {
        any = true;
        const int no = m.toInt(1);
        // Counted before the day check below, so a match on no day can still widen the number
        // column.
        if (!m.isNull(1))
            maxNo = std::max(maxNo.value_or(no), no);
        if (m.isNull(0))
            continue; // on no day
        const int day = m.toInt(0);
        TextMatch t;
        t.no = no;
        t.date = m.value(2);
        t.time = m.text(3);
        t.home = m.toInt(4);
        t.away = m.toInt(5);
        t.goalsHome = m.toInt(6);
        t.goalsAway = m.toInt(7);
        t.checked = m.integer(8) != 0;
        t.referee = m.text(9);
        t.cupHome = m.toInt(10);
        t.cupAway = m.toInt(11);
        // Only real goals count as played: a match with code -3 on day 9 does not raise lastPlayed
        // to 9.
        if (t.goalsHome >= 0)
            r.lastPlayed = std::max(r.lastPlayed, day);
        r.matches[day].push_back(std::move(t));
    }
    // The width is a count of digits: a greatest number of 120 gives 3. Matches without any number
    // give 1, from the text "0", and a plan without matches gives 0, for which AlignRight returns
    // an empty text.
    r.numberWidth = any ? int(QString::number(maxNo.value_or(0)).size()) : 0;
    db::RowReader t(d, QStringLiteral("SELECT \"Spieltag\", COALESCE(\"Bezeichnung\", ''), COALESCE(\"Spielfrei\", '') FROM \"Termine\" "
                                         "WHERE \"PlanID\" = ? AND COALESCE(\"Typ\", '') <> 'N' ORDER BY \"Spieltag\", \"LfdNr\""),
                       {r.planId});
    // try_emplace leaves an existing entry alone, so together with the ORDER BY the row with the
    // lowest LfdNr supplies a day's name and bye text.
    while (t.next())
        if (!t.isNull(0))
            r.days.try_emplace(t.toInt(0), t.text(1), t.text(2));
    return r;
}

// The printed standings of a day: the played days' all in one query at the first use.
const std::vector<StandingsRow>& standingsOf(const TextContext& c, int day)
{
    TextPlanReads& r = planReads(c);
    // A flag, not a test for an empty map: a plan without stored standings would otherwise be
    // queried again on every call.
    if (!r.standingsRead) {
        r.standingsRead = true;
        r.standingsUpTo = r.lastPlayed;
        for (auto& [d, rows] : TotalStandingsByDay(r.planId, r.standingsUpTo))
            r.standings[d] = printedStandings(std::move(rows));
    }
    auto it = r.standings.find(day);
    // A day inside the range already read but missing from it has no standings, so an empty list
    // is stored without a query. With standingsUpTo at 12, day 7 is answered that way, while day
    // 13 gets its own query. Either result is kept for the next call.
    if (it == r.standings.end())
        it = r.standings.emplace(day, day <= r.standingsUpTo ? std::vector<StandingsRow>{} : printedStandings(TotalStandings(r.planId, day))).first;
    // Inserting into a std::map does not move other entries, so the reference survives later calls
    // for other days, until planReads resets the cache.
    return it->second;
}

// Looks a number up once per cache and keeps the answer even if it is empty, so a referee with
// many matches costs one lookup.
QString refereeNameOf(TextPlanReads& r, const QString& number)
{
    auto it = r.referees.constFind(number);
    if (it == r.referees.constEnd())
        it = r.referees.insert(number, RefereeName(number));
    return *it;
}

} // namespace

// Text that is too long loses its beginning: 1234 in width 3 becomes "234". The check for n <= 0
// is needed because QString::right returns the whole string for a negative length.
QString AlignRight(const QString& text, int n)
{
    if (n <= 0)
        return {};
    return (kBlanks + text).right(n);
}

// Text that is too long loses its end, which is how long club names are cut to the name length.
// The check for n <= 0 has the same reason as in AlignRight.
QString AlignLeft(const QString& text, int n)
{
    if (n <= 0)
        return {};
    return (text + kBlanks).left(n);
}

TextLineLengths ComputeLineLengths(const TextOptions& o)
{
    TextLineLengths l;
    // With the default options this is 2 * 20 + 15 + 12 + 8 = 75, and the table length below is 20
    // + 26 + 6 + 11 + 6 = 69. The optional parts stand for columns the blocks add, such as 6
    // characters of kick-off time plus 2 blanks.
    l.results = 2 * o.nameLength + 15 + (o.matchNo ? 14 : 0) + (o.date ? 12 : 0) + (o.kickOff ? 8 : 0);
    l.table = o.nameLength + 26 + (o.prevPlace ? 6 : 0) + (o.winDrawLoss ? 11 : 0) + (o.goalDiff ? 6 : 0);
    if (l.table < l.results)
        l.tableFiller = QString(std::min(50, l.results - l.table), QLatin1Char(' '));
    else if (l.results < l.table)
        l.resultsFiller = QString(std::min(50, l.table - l.results), QLatin1Char(' '));
    return l;
}

// The tests run one after another and a later match overwrites an earlier result, so their order
// matters. For 0 and -7 the first test builds "  0 : -7" and a later one replaces it with "  0 :
// X". A pair that no test covers, such as -2 and 0, gives an empty text.
QString TextResult(int t1, int t2)
{
    QString r;
    if (t1 >= 0)
        r = AlignRight(t1, 3) + QStringLiteral(" :") + AlignRight(t2, 3);
    if (t1 == -1)
        r = QString(7, QLatin1Char(' '));
    if (t1 == -3)
        r = QStringLiteral("  verl.");
    if (t1 == -4)
        r = QStringLiteral("  Abbr.");
    if (t1 == -5)
        r = QStringLiteral("  ausg.");
    if (t1 == -7 && t2 == 0)
        r = QStringLiteral("  X :  0");
    if (t1 == 0 && t2 == -7)
        r = QStringLiteral("  0 :  X");
    if (t1 == -7 && t2 == -7)
        r = QStringLiteral("  X :  X");
    return r;
}

// Slot 0 and slots outside the list give an empty name, so callers can pass an unassigned club
// without checking first.
QString TextPlanState::clubName(int slot) const
{
    return slot >= 0 && slot < int(clubs.size()) ? clubs[std::size_t(slot)].Name : QString();
}

TextPlanState ReadTextPlan(int planId)
{
    TextPlanState s;
    s.planId = planId;
    const QSqlDatabase d = divisionDb();
    QSqlQuery q = exec(d, QStringLiteral("SELECT COALESCE(\"PlanTyp\", ''), COALESCE(\"Vereine\", 0), COALESCE(\"Spieltage\", 0), "
                                         "COALESCE(\"Tordifferenz\", 0), COALESCE(\"Dreipunkte\", 0) FROM \"PlanID\" WHERE \"IDNr\" = ?"),
                       {planId});
    if (q.next()) {
        s.planTyp = q.value(0).toString();
        // A negative count would turn into a huge size in the assign below, so it is raised to 0.
        s.clubCount = std::max(0, q.value(1).toInt());
        s.matchdayCount = q.value(2).toInt();
        s.byDifference = q.value(3).toBool();
        s.threePoints = q.value(4).toBool();
        // A second row discards what was read, which leaves a club count of 0 and so no clubs
        // either.
        if (q.next()) { // only a plan row that is unique counts
            s = TextPlanState{};
            s.planId = planId;
        }
    }
    // One entry more than there are clubs, because slots count from 1; entry 0 stays an empty
    // club. halfSeasonRows indexes this list up to clubCount without a check and relies on this
    // size.
    s.clubs.assign(std::size_t(s.clubCount) + 1, TextClub{});
    QSqlQuery c = exec(d, QStringLiteral("SELECT \"StaffNr\", COALESCE(\"StammNr\", ''), COALESCE(\"Name\", '') FROM \"StVereine\" "
                                         "WHERE \"PlanID\" = ? ORDER BY \"Zaehler\""),
                       {planId});
    while (c.next()) {
        const int slot = c.value(0).toInt();
        if (slot < 1 || slot > s.clubCount)
            continue;
        // If several rows name the same slot, the one with the highest Zaehler wins, because it is
        // read last. The name comes from column 2 and StammNr from column 1, the reverse of the
        // field order in the query.
        s.clubs[std::size_t(slot)] = {slot, c.value(2).toString(), c.value(1).toString()};
    }
    return s;
}

std::vector<TextPlanItem> TextPlans(const QString& season)
{
    std::vector<TextPlanItem> out;
    // DE is not one of SQLite's built-in collations, so the connection must have it registered or
    // the query fails. Plans of equal name are ordered by their id.
    QSqlQuery q = exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"IDNr\", COALESCE(\"Bezeichnung\", '') FROM \"PlanID\" "
                                                    "WHERE \"Spielzeit\" = ? ORDER BY 2 COLLATE DE, 1"),
                       {season});
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

std::vector<TextMatchday> TextMatchdays(int planId)
{
    std::vector<TextMatchday> out;
    // The join leaves out days without a matching date row, and a day with two different dates
    // appears twice. CompositeBlocks takes neighbouring rows of this list as the start and end of
    // a period, so the order by day and date matters.
    QSqlQuery q = exec(divisionDb(), QStringLiteral("SELECT DISTINCT S.\"Spieltag\", T.\"Datum\" FROM \"Spielplan\" S "
                                                    "JOIN \"Termine\" T ON T.\"PlanID\" = S.\"PlanID\" AND T.\"Spieltag\" = S.\"Spieltag\" "
                                                    "AND COALESCE(T.\"Typ\", '') <> 'N' "
                                                    "WHERE S.\"PlanID\" = ? ORDER BY S.\"Spieltag\", T.\"Datum\""),
                       {planId});
    while (q.next()) {
        TextMatchday m;
        m.day = q.value(0).toInt();
        if (!db::isNoDate(q.value(1)))
            m.date = db::dateFromDb(q.value(1)).toString(QStringLiteral("dd.MM.yyyy"));
        out.push_back(m);
    }
    return out;
}

// Applies the same test for a played match as planReads does for lastPlayed, but asks the database
// directly and needs no context.
int TextCurrentMatchday(int planId)
{
    return db::scalar(divisionDb(), QStringLiteral("SELECT COALESCE(MAX(\"Spieltag\"), 0) FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"ToreV1\" >= 0"),
                      {planId})
        .toInt();
}

TextBlock MatchdayBlock(const TextContext& c, const TextMatchday& row, bool resultMode)
{
    TextPlanReads& reads = planReads(c);
    const int L = c.options.nameLength;
    TextBlock b;
    QString title;
    QString spielfrei;
    if (const auto t = reads.days.find(row.day); t != reads.days.end()) {
        title = t->second.first;
        spielfrei = t->second.second;
    }
    // Used both when the day has no date row and when its name is empty.
    if (title.isEmpty())
        title = QString::number(row.day) + QStringLiteral(". Spieltag");
    if (!row.date.isEmpty())
        title += QStringLiteral(", ") + row.date;
    b.lines.push_back(heading(title));

    const int w = reads.numberWidth;
    // An empty list to loop over when the day has no matches. Being a named object, it lets the
    // conditional below yield a reference instead of copying the day's matches.
    static const std::vector<TextMatch> none;
    const auto day = reads.matches.find(row.day);
    for (const TextMatch& m : day == reads.matches.end() ? none : day->second) {
        QString line;
        if (c.options.matchNo)
            line += AlignRight(m.no, w) + QStringLiteral("  ");
        if (c.options.date)
            line += matchDate(m.date);
        if (c.options.kickOff)
            line += AlignRight(m.time, 6) + QStringLiteral("  ");
        QString home = c.plan.clubName(m.home);
        QString away = c.plan.clubName(m.away);
        if (c.plan.isCup()) {
            // A club already entered takes precedence. With home slot 0 and cupHome 12 the line
            // shows "Sieger Spiel 12", which AlignLeft then pads or cuts like a club name.
            if (m.home <= 0 && m.cupHome > 0)
                home = QStringLiteral("Sieger Spiel ") + QString::number(m.cupHome);
            if (m.away <= 0 && m.cupAway > 0)
                away = QStringLiteral("Sieger Spiel ") + QString::number(m.cupAway);
        }
        line += AlignLeft(home, L) + QStringLiteral(" - ") + AlignLeft(away, L) + QStringLiteral("    ");
        // The filler stands before the result, so it moves the results to the right when table
        // lines are longer. Fixtures have no result and get no filler.
        if (resultMode)
            line += c.lengths.resultsFiller + TextResult(m.goalsHome, m.goalsAway);
        // Both texts are three characters wide, so the referee starts in the same column whether
        // or not the match is checked.
        line += m.checked ? QStringLiteral(" * ") : QStringLiteral("   ");
        if (c.options.referee)
            line += QStringLiteral("  ") + refereeNameOf(reads, m.referee);
        b.lines.push_back(body(line));
    }
    if (!spielfrei.isEmpty())
        b.lines.push_back(body(QStringLiteral("spielfrei: ") + spielfrei));
    b.lines.push_back(body({}));
    return b;
}

TextBlock StandingsBlock(const TextContext& c, const TextMatchday& row, bool withoutTitle)
{
    TextBlock b;
    const std::vector<StandingsRow>& rows = standingsOf(c, row.day);
    // The message takes the place of the lines; a caller must look at it before treating the block
    // as text.
    if (rows.empty()) {
        b.message = kNoTable;
        b.messageTitle = kNoTableTitle;
        return b;
    }
    if (!withoutTitle)
        b.lines.push_back(heading(dayHeading(row.day, row.date)));
    const TextOptions& o = c.options;
    for (const StandingsRow& r : rows) {
        // AlignRight cuts from the left, so the width grows with the number: in a fixed width of
        // 2, place 104 would print as "04".
        QString line = AlignRight(r.Platz, std::max<int>(2, int(QString::number(r.Platz).size()))) + QStringLiteral(". ");
        if (o.prevPlace)
            line += QStringLiteral("(") + AlignRight(r.PlatzVor, 2) + QStringLiteral(".) ");
        line += AlignLeft(r.Name, o.nameLength) + QStringLiteral("  ") + c.lengths.tableFiller;
        line += AlignRight(r.G.Spiele, 2) + QStringLiteral("  ");
        if (o.winDrawLoss)
            line += AlignRight(r.G.Gew, 2) + QLatin1Char(' ') + AlignRight(r.G.Unent, 2) + QLatin1Char(' ') + AlignRight(r.G.Verl, 2) +
                    QStringLiteral("   ");
        line += AlignRight(r.G.Tore, 4) + QStringLiteral(" :") + AlignRight(r.G.Gegen, 3) + QStringLiteral("   ");
        if (o.goalDiff)
            line += diffColumn(r.G, c.plan.byDifference);
        line += AlignRight(r.G.Plus, 4);
        // Under the three-point rule only the points won are printed; otherwise the minus points
        // follow, as in "  20 :  8".
        if (!c.plan.threePoints)
            line += QStringLiteral(" :") + AlignRight(r.G.Minus, 3);
        if (r.AusserKon)
            line += QStringLiteral(" AK");
        b.lines.push_back(body(line));
    }
    b.lines.push_back(body({}));
    return b;
}

namespace {

// A numbered line of the home, away and half-season tables; goals joined by goalsSep.
QString numberedLine(const TextContext& c, int n, const QString& name, const StandingsGroup& g, bool outOfCompetition,
                     const QString& goalsSep)
{
    const TextOptions& o = c.options;
    QString line = AlignRight(n, 2) + QStringLiteral(". ") + AlignLeft(name, o.nameLength) + QStringLiteral("  ") + c.lengths.tableFiller;
    line += AlignRight(g.Spiele, 2) + QStringLiteral("  ");
    if (o.winDrawLoss)
        line += AlignRight(g.Gew, 2) + QLatin1Char(' ') + AlignRight(g.Unent, 2) + QLatin1Char(' ') + AlignRight(g.Verl, 2) + QStringLiteral("   ");
    // The separator is the caller's, because the home and away tables print ":" and the
    // half-season tables " :".
    line += AlignRight(g.Tore, 4) + goalsSep + AlignRight(g.Gegen, 3) + QStringLiteral("   ");
    if (o.goalDiff)
        line += diffColumn(g, c.plan.byDifference);
    line += AlignRight(g.Plus, 4);
    if (!c.plan.threePoints)
        line += QStringLiteral(":") + AlignRight(g.Minus, 3);
    if (outOfCompetition)
        line += QStringLiteral(" AK");
    return line;
}

} // namespace

TextBlock HomeAwayBlock(const TextContext& c, const TextMatchday& row, bool home)
{
    TextBlock b;
    const QChar kind = home ? kHomeTable : kAwayTable;
    // Queried on every call; this result is not kept in the context's cache.
    std::vector<StandingsRow> rows = HomeAwayStandings(c.plan.planId, row.day, kind, PlanRanking{c.plan.threePoints, c.plan.byDifference});
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const StandingsRow& r) { return r.Verein <= 0; }), rows.end());
    if (rows.empty()) {
        b.message = kNoTable;
        b.messageTitle = kNoTableTitle;
        return b;
    }
    b.lines.push_back(heading((home ? QStringLiteral("Heimtabelle - ") : QStringLiteral("Auswärtstabelle - ")) + dayHeading(row.day, row.date)));
    int n = 0;
    // Rows keep the order HomeAwayStandings returned and are simply counted, so no two clubs share
    // a number. The group for the chosen kind supplies the figures instead of the overall group G.
    for (const StandingsRow& r : rows)
        b.lines.push_back(body(numberedLine(c, ++n, r.Name, r.group(kind), r.AusserKon, QStringLiteral(":"))));
    b.lines.push_back(body({}));
    return b;
}

namespace {

// The first half is the standings after the middle day. The second half is the standings after the
// last played day minus those after the middle day, club by club, and is then ranked anew.
std::vector<HalfSeasonRow> halfSeasonRows(const TextContext& c, bool secondHalf, bool* noSecondHalf)
{
    const TextPlanState& plan = c.plan;
    if (noSecondHalf)
        *noSecondHalf = false;
    const int last = planReads(c).lastPlayed;
    // Integer division: 34 match days give 17, an odd count such as 15 gives 7.
    const int half = plan.matchdayCount / 2;
    std::vector<HalfSeasonRow> values(std::size_t(plan.clubCount) + 1);
    // Every slot gets a name first, so a club without a standings row still appears in the table,
    // with zeros.
    for (int s = 0; s <= plan.clubCount; ++s) {
        values[std::size_t(s)].name = plan.clubName(s);
        values[std::size_t(s)].slot = plan.clubs[std::size_t(s)].StaffNr;
    }
    auto take = [&](const StandingsRow& r, HalfSeasonRow& v) {
        v.name = r.Name;
        v.slot = r.Verein;
        v.games = r.G.Spiele;
        v.won = r.G.Gew;
        v.drawn = r.G.Unent;
        v.lost = r.G.Verl;
        v.goals = r.G.Tore;
        v.against = r.G.Gegen;
        v.diff = r.G.Tore - r.G.Gegen;
        v.quotient = r.G.Torquotient;
        v.points = r.G.Plus;
        v.minus = r.G.Minus;
        v.outOfCompetition = r.AusserKon;
    };
    // Standings may name a slot beyond the plan's club count; this test must come before values is
    // indexed.
    auto inRange = [&](int slot) { return slot >= 1 && slot <= plan.clubCount; };
    if (secondHalf) {
        // Without a played day after the middle there is nothing to subtract. The flag lets the
        // caller tell this apart from a table that is merely empty.
        if (last <= half) {
            if (noSecondHalf)
                *noSecondHalf = true;
            return {};
        }
        // Starts with the totals of the whole season so far; the loop further down takes the first
        // half away again.
        for (const StandingsRow& r : standingsOf(c, last))
            if (inRange(r.Verein))
                take(r, values[std::size_t(r.Verein)]);
    }
    // Before the middle day is reached, the latest played day is used: with 17 as the middle and
    // 10 days played, the first-half table shows day 10.
    const int h = std::min(half, last);
    for (const StandingsRow& r : standingsOf(c, h)) {
        if (!inRange(r.Verein))
            continue;
        HalfSeasonRow& v = values[std::size_t(r.Verein)];
        if (!secondHalf) {
            take(r, v);
            continue;
        }
        v.name = r.Name;
        v.slot = r.Verein;
        // For example, 60 goals after the last day and 28 after the middle day leave 32 for the
        // second half.
        v.games -= r.G.Spiele;
        v.won -= r.G.Gew;
        v.drawn -= r.G.Unent;
        v.lost -= r.G.Verl;
        v.goals -= r.G.Tore;
        v.against -= r.G.Gegen;
        v.points -= r.G.Plus;
        v.minus -= r.G.Minus;
        v.diff -= r.G.Tore - r.G.Gegen;
        v.outOfCompetition = r.AusserKon;
        // A quotient cannot be subtracted like the sums, so it is worked out again from the
        // remaining goals. 6:4 gives 1.5, 5:0 gives 5 and 0:0 gives 0. 0:3 gives -3000, which
        // avoids a plain 0 and falls further with each goal conceded.
        const int g = v.goals;
        const int a = v.against;
        if (a == 0 && g > 0)
            v.quotient = g;
        else if (a > 0 && g == 0)
            v.quotient = -1000.0 * a;
        else if (a == 0 && g == 0)
            v.quotient = 0.0;
        else if (a > 0 && g > 0)
            v.quotient = double(g) / double(a);
    }
    // Leaves out entry 0, which belongs to no club.
    std::vector<HalfSeasonRow> rows(values.begin() + (values.empty() ? 0 : 1), values.end());
    const PlanRanking ranking{plan.threePoints, plan.byDifference};
    // The goal difference is computed here from the two goal counts, so the order does not depend
    // on the diff field.
    auto key = [](const HalfSeasonRow& r) {
        return RankKey{r.outOfCompetition, r.points, r.minus, r.goals - r.against, r.quotient, r.goals, r.slot};
    };
    // Rows enter in slot order and the sort is stable, so rows that rank equal stay in slot order.
    std::stable_sort(rows.begin(), rows.end(), [&](const HalfSeasonRow& a, const HalfSeasonRow& b) { return RanksBefore(key(a), key(b), ranking); });
    return rows;
}

} // namespace

std::vector<HalfSeasonRow> HalfSeasonRows(const TextPlanState& plan, bool secondHalf, bool* noSecondHalf)
{
    // The rows do not depend on options or line lengths; default values only serve to build a
    // context. That context brings a fresh cache, so each call reads the database again.
    const TextOptions options;
    const TextLineLengths lengths;
    return halfSeasonRows(TextContext{plan, options, lengths}, secondHalf, noSecondHalf);
}

TextBlock HalfSeasonBlock(const TextContext& c, bool secondHalf)
{
    TextBlock b;
    bool noSecondHalf = false;
    const std::vector<HalfSeasonRow> rows = halfSeasonRows(c, secondHalf, &noSecondHalf);
    // Must be tested before the empty check, because the rows are empty in this case too and the
    // wrong message would appear.
    if (noSecondHalf) {
        b.message = QStringLiteral("Es wurden noch keine Rückrundenspiele ausgetragen !");
        b.messageTitle = QStringLiteral("Rückrundentabelle");
        return b;
    }
    if (rows.empty()) {
        b.message = kNoTable;
        b.messageTitle = kNoTableTitle;
        return b;
    }
    b.lines.push_back(heading(secondHalf ? QStringLiteral("Rückrundentabelle") : QStringLiteral("Vorrundentabelle")));
    int n = 0;
    for (const HalfSeasonRow& r : rows) {
        // Copies the row into a StandingsGroup so that numberedLine can print it like a home or
        // away row.
        StandingsGroup g;
        g.Spiele = r.games;
        g.Gew = r.won;
        g.Unent = r.drawn;
        g.Verl = r.lost;
        g.Tore = r.goals;
        g.Gegen = r.against;
        g.Plus = r.points;
        g.Minus = r.minus;
        g.Torquotient = r.quotient;
        b.lines.push_back(body(numberedLine(c, ++n, r.name, g, r.outOfCompetition, QStringLiteral(" :"))));
    }
    b.lines.push_back(body({}));
    b.lines.push_back(body({}));
    return b;
}

std::vector<TextBlock> CompositeBlocks(const TextContext& c, const std::vector<TextMatchday>& list, int b)
{
    std::vector<TextBlock> out;
    if (b < 0 || b >= int(list.size()))
        return out;
    const TextMatchday& row = list[std::size_t(b)];
    out.push_back(MatchdayBlock(c, row, true));
    out.push_back(StandingsBlock(c, row, true));
    const bool hasNext = b + 1 < int(list.size());
    const QString first = row.date;
    const QString second = hasNext ? list[std::size_t(b) + 1].date : QString();
    // The period needs a date at both ends, so it is skipped for the last row of the list or when
    // either date is missing. A second date also proves that a next row exists, which the access
    // to its day relies on.
    if (!first.isEmpty() && !second.isEmpty()) {
        // The pattern must stay the one TextMatchdays writes; with another one the dates would not
        // parse.
        const QDate d1 = QDate::fromString(first, QStringLiteral("dd.MM.yyyy"));
        const QDate d2 = QDate::fromString(second, QStringLiteral("dd.MM.yyyy"));
        const int nextDay = list[std::size_t(b) + 1].day;
        // Both limits are exclusive, so matches set for either of the two dates are not found. The
        // joins also drop matches that lack one of their clubs.
        QSqlQuery q = exec(divisionDb(),
                           QStringLiteral("SELECT S.\"Spieltag\", COALESCE(S.\"ToreV1\", -1), COALESCE(S.\"SpielNrAnzeige\", 0), S.\"DatumAngesetzt\", "
                                          "COALESCE(S.\"Zeit\", ''), COALESCE(V1.\"Name\", ''), COALESCE(V2.\"Name\", '') "
                                          "FROM \"Spielplan\" S "
                                          "JOIN \"StVereine\" V1 ON V1.\"PlanID\" = S.\"PlanID\" AND V1.\"StaffNr\" = S.\"Verein1\" "
                                          "JOIN \"StVereine\" V2 ON V2.\"PlanID\" = S.\"PlanID\" AND V2.\"StaffNr\" = S.\"Verein2\" "
                                          "WHERE S.\"PlanID\" = ? AND S.\"DatumAngesetzt\" > ? AND S.\"DatumAngesetzt\" < ? "
                                          "ORDER BY S.\"PlanID\", S.\"SpielNr\", S.\"Spieltag\", S.\"Verein1\", S.\"Verein2\", S.\"ToreV1\", "
                                          "S.\"ToreV2\", S.\"ToreHzV1\", S.\"ToreHzV2\", 6, 7"),
                           {c.plan.planId, db::dateToDb(d1), db::dateToDb(d2)});
        TextBlock between;
        const TextOptions& o = c.options;
        while (q.next()) {
            const int day = q.value(0).toInt();
            // Matches of these two days are already printed by the match-day blocks before and
            // after.
            if (day == row.day || day == nextDay)
                continue;
            const int code = q.value(1).toInt();
            const QString dayText = QString::number(day) + QStringLiteral(". Spieltag");
            QString h;
            // The goal field doubles as the code for the kind of match. Other values leave the
            // heading text empty, but its line is still added.
            if (code == -3)
                h = QStringLiteral("verlegtes Spiel vom ") + dayText;
            else if (code == -4)
                h = QStringLiteral("abgebrochenes Spiel vom ") + dayText;
            else if (code == -5)
                h = QStringLiteral("Nachholspiel vom ") + dayText;
            between.lines.push_back(heading(h));
            between.lines.push_back(heading({}));
            between.lines.push_back(heading({}));
            QString line;
            if (o.matchNo)
                line += AlignRight(q.value(2).toInt(), 6) + QStringLiteral("  ");
            if (o.date)
                line += matchDate(q.value(3));
            if (o.kickOff)
                line += AlignRight(q.value(4).toString(), 6) + QStringLiteral("  ");
            line += AlignLeft(q.value(5).toString(), o.nameLength) + QStringLiteral(" - ") + AlignLeft(q.value(6).toString(), o.nameLength) +
                    QStringLiteral("    ");
            between.lines.push_back(body(line));
            between.lines.push_back(body({}));
        }
        // Nothing found means no block at all, so the list can have two, three or four entries and
        // callers cannot rely on positions.
        if (!between.lines.empty())
            out.push_back(std::move(between));
    }
    if (hasNext)
        out.push_back(MatchdayBlock(c, list[std::size_t(b) + 1], false));
    return out;
}

// With the default options this is max(75, 69) = 75 characters.
TextLine SeparatorLine(const TextLineLengths& lengths)
{
    return {QString(std::max(lengths.results, lengths.table), QLatin1Char('-')), TextFormat::Heading};
}

QTextCharFormat TextCharFormat(TextFormat f)
{
    return charFormat(f);
}

void PrepareTextDocument(QTextDocument& doc)
{
    // The same fixed font and size as the Body format, so text without a format of its own keeps
    // the column widths.
    doc.setDefaultFont(report::reportFixedFont(8));
}

void AppendTextLines(QTextDocument& doc, const std::vector<TextLine>& lines)
{
    if (lines.empty())
        return;
    QTextCursor cur(&doc);
    cur.movePosition(QTextCursor::End);
    // An empty document already has one paragraph, and the first line goes into it; otherwise an
    // empty line would stand at the top. This must be read before anything is inserted.
    bool first = doc.isEmpty();
    // Groups all the lines into a single undo step.
    cur.beginEditBlock();
    for (const TextLine& l : lines) {
        if (!first)
            cur.insertBlock();
        first = false;
        cur.setCharFormat(charFormat(l.format));
        // The format is passed with the text, so the look of a line does not depend on what stood
        // before the cursor.
        cur.insertText(l.text, charFormat(l.format));
    }
    cur.setCharFormat(charFormat(TextFormat::Body));
    cur.endEditBlock();
}

void InsertTextPicture(QTextCursor& cursor, const QImage& image, const QString& name)
{
    QTextDocument* doc = cursor.document();
    const QUrl url(name);
    // The document finds the image by this URL, so the image format below must carry the same one.
    // Adding another picture under the same name replaces the earlier data.
    doc->addResource(QTextDocument::ImageResource, url, image);
    QTextImageFormat f;
    f.setName(url.toString());
    // Sets the display size to the image's own pixel size.
    f.setWidth(image.width());
    f.setHeight(image.height());
    cursor.beginEditBlock();
    cursor.insertImage(f);
    cursor.insertBlock(); // the picture's line ends
    cursor.insertBlock(); // one empty line
    cursor.setCharFormat(charFormat(TextFormat::Body));
    cursor.endEditBlock();
}

} // namespace vnx
