/*
 * Works out one club's season figures in memory and hands them on as finished texts.
 * ComputeClubStats reads the club's matches once and sorts each into counters, goal and attendance
 * sums and four candidate lists, which topThree then cuts down. Two further queries add player and
 * card counts and the places held on each match day. ClubStatsRequest does no calculation; it
 * copies the texts into the template's formulas, so window and print can't differ in a figure they
 * share.
 */
#include "results/ClubStats.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "results/ResultCodes.h"
#include "results/ResultsSql.h"

#include <algorithm>
#include <tuple>

namespace vnx {

namespace {

// v1 and v2 are the home and away results whichever side the club played on. Negative values stand
// for something other than goals, with -1 put in for NULL, so scored() must be checked before they
// are used as goals.
struct Match {
    int day, home, away, v1, v2, attendance;
    bool scored() const { return v1 >= 0 && v2 >= 0; }
};

// The question mark avoids a division by zero when the club has no match to average over.
QString average(qint64 sum, int divisor, int decimals)
{
    return divisor < 1 ? QStringLiteral("?") : FixedRatio(sum, divisor, decimals);
}

// The sort keys are kept as numbers beside the finished entry, so the order never depends on the
// text of a result.
struct Candidate {
    int margin, goals, day;
    ClubResultEntry entry;
};

// The three biggest by margin, then goals, both descending; equal ones by match day.
ClubResultList topThree(std::vector<Candidate> c)
{
    // Swapping a and b in the first two places makes margin and goals descend while the day
    // ascends. Among wins, 4:1 comes before 3:0, since both have margin 3 but 4 goals beat 3. If
    // all three keys agree, the stable sort keeps the order of the match query.
    std::stable_sort(c.begin(), c.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(b.margin, b.goals, a.day) < std::tie(a.margin, a.goals, b.day);
    });
    ClubResultList out;
    // With fewer than three candidates the remaining entries stay empty texts.
    for (int i = 0; i < int(out.size()) && i < int(c.size()); ++i)
        out[i] = c[i].entry;
    return out;
}

// Names are indexed by slot and start at 1. A slot outside the array gives an empty name instead
// of reading past the end.
QString nameOf(const StatisticsClubNames& names, int slot)
{
    return slot >= 1 && slot < int(names.size()) ? names[slot] : QString();
}

} // namespace

std::vector<StatisticsClub> StatisticsClubs(int planId)
{
    // The slot number settles the order of clubs with the same name, so the list is the same on
    // each call.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"StaffNr\", \"Name\" FROM \"StVereine\" WHERE \"PlanID\" = ? "
                                          "ORDER BY \"Name\" COLLATE DE, \"StaffNr\""),
                           {planId});
    std::vector<StatisticsClub> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), StatisticsName(q.value(1).toString())});
    return out;
}

ClubStats ComputeClubStats(int planId, int club, int clubCount, const StatisticsClubNames& names)
{
    const QSqlDatabase con = divisionDb();
    std::vector<Match> matches;
    // NULL results become -1, which matches none of the tests below, so an unplayed match counts
    // only in SpGes. Sorting by day and match number also fixes the order of ties in topThree.
    QSqlQuery q = db::exec(con,
                           QStringLiteral("SELECT IFNULL(\"Spieltag\", 0), \"Verein1\", \"Verein2\", IFNULL(\"ToreV1\", -1), "
                                          "IFNULL(\"ToreV2\", -1), IFNULL(\"Zuschauer\", 0) FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND (\"Verein1\" = ? OR \"Verein2\" = ?) ORDER BY \"Spieltag\", \"SpielNr\""),
                           {planId, club, club});
    while (q.next())
        matches.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                           q.value(5).toInt()});

    int played = 0, cancelled = 0, abandoned = 0, postponed = 0;
    int hWin = 0, hDraw = 0, hLoss = 0, aWin = 0, aDraw = 0, aLoss = 0;
    qint64 goalsHome = 0, goalsAway = 0, attHome = 0, attAway = 0;
    std::vector<Candidate> hs, hn, as, an;
    for (const Match& m : matches) {
        const bool home = m.home == club;
        // A match decided by X counts as played although it has no goals.
        if (m.scored() || m.v1 == ResultCode::X || m.v2 == ResultCode::X)
            ++played;
        // Each comparison adds 1 or 0. These states are read from the home value alone.
        cancelled += m.v1 == -5;
        abandoned += m.v1 == -4;
        postponed += m.v1 == -3;
        if (home) {
            // X marks the side that is given the win when the other has 0: X:0 is a home win and
            // 0:X a home defeat. X:X is a defeat for the club whichever side it is on. The test v1
            // >= 0 keeps equal negative codes, such as -1 and -1, from counting as a draw.
            hWin += (m.scored() && m.v1 > m.v2) || (m.v1 == ResultCode::X && m.v2 == 0);
            hDraw += m.v1 >= 0 && m.v1 == m.v2;
            hLoss += (m.scored() && m.v1 < m.v2) || m.v2 == ResultCode::X;
        } else {
            aWin += (m.scored() && m.v2 > m.v1) || (m.v1 == 0 && m.v2 == ResultCode::X);
            aDraw += m.v1 >= 0 && m.v1 == m.v2;
            aLoss += (m.scored() && m.v1 > m.v2) || m.v1 == ResultCode::X;
        }
        // Matches decided by X add no goals but do count in the divisors further down. A 3:1 and
        // an X:0 at home give 3 goals over 2 home matches.
        if (m.scored()) {
            (home ? goalsHome : goalsAway) += home ? m.v1 : m.v2;
            // Draws go into none of the four lists. Away results are turned round so the club's
            // goals come first: a match that ended 1:4 is listed as "4 : 1".
            if (home && m.v1 > m.v2)
                hs.push_back({m.v1 - m.v2, m.v1, m.day, {QStringLiteral("%1 : %2").arg(m.v1).arg(m.v2), nameOf(names, m.away)}});
            else if (home && m.v2 > m.v1)
                hn.push_back({m.v2 - m.v1, m.v2, m.day, {QStringLiteral("%1 : %2").arg(m.v1).arg(m.v2), nameOf(names, m.away)}});
            else if (!home && m.v2 > m.v1)
                as.push_back({m.v2 - m.v1, m.v2, m.day, {QStringLiteral("%1 : %2").arg(m.v2).arg(m.v1), nameOf(names, m.home)}});
            else if (!home && m.v1 > m.v2)
                an.push_back({m.v1 - m.v2, m.v2, m.day, {QStringLiteral("%1 : %2").arg(m.v2).arg(m.v1), nameOf(names, m.home)}});
        }
        // X:0 and X:X bring no attendance; a played match or a 0:X does.
        if (m.v1 >= 0)
            (home ? attHome : attAway) += m.attendance;
    }

    ClubStats s;
    const auto n = [](qint64 v) { return QString::number(v); };
    s.SpGes = n(qint64(matches.size()));
    s.SpAusgetragen = n(played);
    s.SpAusgefallen = n(cancelled);
    s.SpAbgebrochen = n(abandoned);
    s.SpVerlegt = n(postponed);
    s.HSiege = n(hWin);
    s.HUnent = n(hDraw);
    s.HNied = n(hLoss);
    s.ASiege = n(aWin);
    s.AUnent = n(aDraw);
    s.ANied = n(aLoss);
    s.SpSiege = n(hWin + aWin);
    s.SpUnent = n(hDraw + aDraw);
    s.SpNied = n(hLoss + aLoss);
    // Built from wins, draws and defeats, so a match with neither a score nor an X is missing here
    // although SpGes includes it. The home and away averages divide by these sums, the overall
    // ones by played.
    const int homeGames = hWin + hDraw + hLoss, awayGames = aWin + aDraw + aLoss;
    s.SummeHeimspiele = n(homeGames);
    s.SummeAuswSpiele = n(awayGames);
    s.SummeSpiele = n(homeGames + awayGames);
    s.THeim = n(goalsHome);
    s.TAusw = n(goalsAway);
    s.TGes = n(goalsHome + goalsAway);
    s.TGSchnitt = average(goalsHome + goalsAway, played, 2);
    s.THSchnitt = average(goalsHome, homeGames, 2);
    s.TASchnitt = average(goalsAway, awayGames, 2);
    s.ZHeim = n(attHome);
    s.ZAusw = n(attAway);
    s.ZGes = n(attHome + attAway);
    s.ZGSchnitt = average(attHome + attAway, played, 0);
    s.ZHSchnitt = average(attHome, homeGames, 0);
    s.ZASchnitt = average(attAway, awayGames, 0);
    s.HS = topThree(std::move(hs));
    s.HN = topThree(std::move(hn));
    s.AS = topThree(std::move(as));
    s.AN = topThree(std::move(an));

    // Players and cards from the match reports; "?" while the club has no report row.
    QSqlQuery b = db::exec(con,
                           QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CASE WHEN \"Eingesetzt\" = 1 THEN \"Passnummer\" END), "
                                          "SUM(\"Gelb\" = 1), SUM(\"GelbRot\" = 1), SUM(\"Rot\" = 1), SUM(\"Zeit\" = 1) "
                                          "FROM \"Bericht\" WHERE \"PlanID\" = ? AND \"VereinStaff\" = ?"),
                           {planId, club});
    // An aggregate query returns a row even when nothing matches, so the row count in column 0 is
    // what shows whether reports exist. A player used in several matches counts once through
    // DISTINCT, and the CASE yields NULL, which COUNT ignores, for those not used.
    if (b.next() && b.value(0).toInt() > 0) {
        s.SpEinges = n(b.value(1).toInt());
        s.SpGelb = n(b.value(2).toInt());
        s.SpGR = n(b.value(3).toInt());
        s.SpRot = n(b.value(4).toInt());
        s.SpZeit = n(b.value(5).toInt());
    } else {
        s.SpEinges = s.SpGelb = s.SpGR = s.SpRot = s.SpZeit = QStringLiteral("?");
    }

    // Places up to the last match day on which any club had played.
    s.places.assign(std::max(clubCount, 0), 0);
    // Reads the rows of all clubs, because the last day played depends on the whole plan and not
    // only on this club.
    QSqlQuery t = db::exec(con,
                           QStringLiteral("SELECT \"Verein\", IFNULL(\"Spieltag\", 0), IFNULL(\"Platz\", 0), IFNULL(\"GSpiele\", 0) "
                                          "FROM \"Tabellen\" WHERE \"PlanID\" = ?"),
                           {planId});
    int lastDay = 0;
    // The club's rows are held back, since lastDay is final only after the last row has been read.
    std::vector<std::pair<int, int>> own; // (day, place) of the club
    while (t.next()) {
        const int day = t.value(1).toInt();
        if (t.value(3).toInt() > 0)
            lastDay = std::max(lastDay, day);
        if (t.value(0).toInt() == club)
            own.push_back({day, t.value(2).toInt()});
    }
    // Drops days beyond the last one played. With lastDay 5, a place stored for day 6 is ignored,
    // while place 3 on day 2 raises places[2]. Place 0 and places above the club count are
    // skipped, which keeps the index in range.
    for (const auto& [day, place] : own)
        if (day <= lastDay && place > 0 && place <= int(s.places.size()))
            ++s.places[place - 1];
    return s;
}

report::ReportRequest ClubStatsRequest(const ClubStats& s, int clubCount, const QString& club, const QString& division,
                                       const QString& season)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_VSTAT.RPT")), QStringLiteral("Vereinstatistik"));
    report::Section& f = r.main;
    f.setFormula(QStringLiteral("AnzVereine"), clubCount);
    f.setFormula(QStringLiteral("Verein"), StatisticsName(club));
    f.setFormula(QStringLiteral("Liga"), StatisticsName(division));
    f.setFormula(QStringLiteral("Saison"), StatisticsName(QStringLiteral("Spielzeit ") + season));
    // Pairs each formula name with its text, so a new printed figure needs one entry here. The
    // pointers refer to s and are used only within this call.
    const std::pair<const char*, const QString*> texts[] = {
        {"SpGes", &s.SpGes},         {"SpAusgetragen", &s.SpAusgetragen}, {"SpAusgefallen", &s.SpAusgefallen},
        {"SpAbgebrochen", &s.SpAbgebrochen}, {"SpVerlegt", &s.SpVerlegt}, {"SpSiege", &s.SpSiege},
        {"SpUnent", &s.SpUnent},     {"SpNied", &s.SpNied},   {"HSiege", &s.HSiege},
        {"HUnent", &s.HUnent},       {"HNied", &s.HNied},     {"ASiege", &s.ASiege},
        {"AUnent", &s.AUnent},       {"ANied", &s.ANied},     {"TGes", &s.TGes},
        {"THeim", &s.THeim},         {"TAusw", &s.TAusw},     {"TGSchnitt", &s.TGSchnitt},
        {"THSchnitt", &s.THSchnitt}, {"TASchnitt", &s.TASchnitt}, {"ZGes", &s.ZGes},
        {"ZHeim", &s.ZHeim},         {"ZAusw", &s.ZAusw},     {"ZGSchnitt", &s.ZGSchnitt},
        {"ZHSchnitt", &s.ZHSchnitt}, {"ZASchnitt", &s.ZASchnitt}, {"SpEinges", &s.SpEinges},
        {"SpGelb", &s.SpGelb},       {"SpGR", &s.SpGR},       {"SpRot", &s.SpRot},
        {"SpZeit", &s.SpZeit}};
    for (const auto& [name, value] : texts)
        f.setFormula(QString::fromLatin1(name), *value);
    // All 24 place formulas are set each time. With 16 clubs, Pl17 to Pl24 get an empty text,
    // while a place never held shows 0.
    for (int i = 0; i < 24; ++i)
        f.setFormula(QStringLiteral("Pl%1").arg(i + 1), i < clubCount && i < int(s.places.size()) ? QString::number(s.places[i]) : QString());
    // Each list has a name stem for its results and one for its opponents; adding 1 to 3 gives
    // names such as HSMax1 and HSV1.
    const std::tuple<const ClubResultList*, const char*, const char*> lists[] = {
        {&s.HS, "HSMax", "HSV"}, {&s.AS, "ASMax", "ASV"}, {&s.HN, "HNMax", "HNV"}, {&s.AN, "ANMax", "ANV"}};
    for (const auto& [list, result, opponent] : lists) {
        for (int i = 0; i < 3; ++i) {
            f.setFormula(QString::fromLatin1(result) + QString::number(i + 1), (*list)[i].result);
            f.setFormula(QString::fromLatin1(opponent) + QString::number(i + 1), (*list)[i].opponent);
        }
    }
    return r;
}

} // namespace vnx
