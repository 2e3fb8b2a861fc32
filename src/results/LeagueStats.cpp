/*
 * Turns the matches of one plan into the figures of a league report, then into report formulas.
 * ComputeLeagueStats loads the matches into memory, tallies them in one pass and ranks the same
 * vector three times through rankedList. LeagueStatsRequest then copies the finished texts into
 * numbered formulas. Club names come from a slot-indexed table the caller passes in, such as the
 * one ReadStatisticsClubNames returns. Awarded results, those with an X side, count as played but
 * add no goals.
 */
#include "results/LeagueStats.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "results/ResultCodes.h"
#include "results/ResultsSql.h"

#include <QLocale>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace vnx {

namespace {

// v1 and v2 hold either goals or a negative ResultCode, so goal arithmetic has to be guarded by
// scored().
struct Match {
    int home, away, v1, v2, attendance;
    bool scored() const { return v1 >= 0 && v2 >= 0; }
};

QString clubName(const StatisticsClubNames& names, int slot)
{
    return slot >= 1 && slot < int(names.size()) ? names[slot] : QString();
}

QString resultText(int a, int b)
{
    return QStringLiteral("%1 : %2").arg(a).arg(b);
}

// Distinct (home, away, goals, figure) rows in the list's order; equal keys by home, then away slot.
std::vector<LeagueRankedRow> rankedList(const std::vector<Match>& matches, const StatisticsClubNames& names,
                                        bool (*take)(const Match&), int (*figure)(const Match&), int (*second)(const Match&))
{
    using Key = std::tuple<int, int, int, int, int, int>; // -figure, -second, home, away, -v1, v2
    // The set does both jobs: it drops equal keys and sorts ascending. Figures are stored negated
    // so that large ones come first: a total of 7 becomes -7 and sorts before -6.
    std::set<Key> rows;
    // scored() is tested first, so the callbacks see real goal counts and no code such as -7 gets
    // into a sum or difference.
    for (const Match& m : matches)
        if (m.scored() && take(m))
            rows.insert({-figure(m), -second(m), m.home, m.away, -m.v1, m.v2});
    std::vector<LeagueRankedRow> out;
    out.reserve(rows.size());
    for (const Key& k : rows) {
        // Undoes the negation made for sorting; v2 was stored with its own sign.
        const int v1 = -std::get<4>(k), v2 = std::get<5>(k);
        out.push_back({clubName(names, std::get<2>(k)), clubName(names, std::get<3>(k)), resultText(v1, v2),
                       QString::number(-std::get<0>(k))});
    }
    return out;
}

} // namespace

QString StatisticsName(const QString& name)
{
    QString s = name;
    return s.replace(QLatin1Char('"'), QLatin1Char('\''));
}

StatisticsClubNames ReadStatisticsClubNames(int planId)
{
    StatisticsClubNames names;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"StaffNr\", \"Name\" FROM \"StVereine\" WHERE \"PlanID\" = ?"), {planId});
    while (q.next()) {
        const int slot = q.value(0).toInt();
        // Accepts slots 1..24. A NULL or non-numeric StaffNr converts to 0 and is dropped here,
        // which keeps index 0 empty.
        if (slot >= 1 && slot < int(names.size()))
            names[slot] = StatisticsName(q.value(1).toString());
    }
    return names;
}

// Works in integers throughout, so exact halves are not disturbed by binary fractions. The value
// is scaled by 10^decimals, rounded, then split into whole and fractional digits.
QString FixedRatio(qint64 num, qint64 den, int decimals)
{
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The sign is taken off here and put back at the end, because the rounding below is written
    // for non-negative operands.
    const bool negative = (num < 0) != (den < 0) && num != 0;
    const qint64 n = num < 0 ? -num : num, d = den < 0 ? -den : den;
    // Adding d before dividing by 2d rounds to nearest. For 5/2 with 0 decimals: (2*5*1 + 2) / 4 =
    // 3.
    const qint64 scaled = (2 * n * scale + d) / (2 * d); // half away from zero
    QString text = QString::number(scaled / scale);
    // The fraction is padded with leading zeros: 401/200 with 3 decimals scales to 2005, and the
    // remainder 5 has to print as "005".
    if (decimals > 0)
        text += QLocale().decimalPoint() + QStringLiteral("%1").arg(scaled % scale, decimals, 10, QLatin1Char('0'));
    // A negative value that rounds to zero loses its sign: -1/3 with 0 decimals gives "0", not
    // "-0".
    return negative && scaled != 0 ? QLatin1Char('-') + text : text;
}

QString LeagueFrequentResult::text() const
{
    return resultText(high, low);
}

LeagueStats ComputeLeagueStats(int planId, const StatisticsClubNames& names)
{
    std::vector<Match> matches;
    // A missing goal value becomes -1, which is neither a score nor one of the codes counted
    // below; a missing attendance becomes 0 and is left out of the average.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"Verein1\", \"Verein2\", IFNULL(\"ToreV1\", -1), IFNULL(\"ToreV2\", -1), "
                                          "IFNULL(\"Zuschauer\", 0) FROM \"Spielplan\" WHERE \"PlanID\" = ?"),
                           {planId});
    while (q.next())
        matches.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()});

    int played = 0, cancelled = 0, postponed = 0, abandoned = 0, homeWins = 0, draws = 0, awayWins = 0;
    qint64 goalsHome = 0, goalsAway = 0, attendance = 0;
    int attendanceMatches = 0;
    std::map<std::pair<int, int>, int> frequent; // (f, e) -> count
    for (const Match& m : matches) {
        // An X on either side makes the match played. Such a match is in the divisor of the goal
        // average without adding goals: 3:1 and X:0 give 4 goals over 2 matches, so 2 per match.
        if (m.v1 >= 0 || m.v1 == ResultCode::X || m.v2 == ResultCode::X)
            ++played;
        // The comparison adds 0 or 1. Testing the home side is enough for these three codes, since
        // forState in ResultCodes.cpp writes the same code to both sides.
        cancelled += m.v1 == -5;
        postponed += m.v1 == -3;
        abandoned += m.v1 == -4;
        // X:0 counts as a home win and 0:X as an away win. X:X meets none of the three tests, so
        // wins and draws together can be fewer than the matches played.
        if ((m.scored() && m.v1 > m.v2) || (m.v1 == ResultCode::X && m.v2 == 0))
            ++homeWins;
        // The v1 >= 0 test is essential: unplayed (-1, -1) and postponed (-3, -3) matches also
        // have equal sides.
        if (m.v1 >= 0 && m.v1 == m.v2)
            ++draws;
        if ((m.scored() && m.v1 < m.v2) || (m.v1 == 0 && m.v2 == ResultCode::X))
            ++awayWins;
        if (m.scored()) {
            goalsHome += m.v1;
            goalsAway += m.v2;
            // The larger count goes first, so 1:2 and 2:1 share the entry {2, 1}.
            ++frequent[{std::max(m.v1, m.v2), std::min(m.v1, m.v2)}];
        }
        // Matches without a figure stay out of the divisor: 300, 0 and 500 average to 800 / 2 =
        // 400.
        if (m.attendance > 0) {
            attendance += m.attendance;
            ++attendanceMatches;
        }
    }

    LeagueStats s;
    s.SpGes = QString::number(matches.size());
    s.SpAusgetragen = QString::number(played);
    s.SpAusgefallen = QString::number(cancelled);
    s.SpVerlegt = QString::number(postponed);
    s.SpAbgebrochen = QString::number(abandoned);
    s.HSiege = QString::number(homeWins);
    s.Unentschieden = QString::number(draws);
    s.ASiege = QString::number(awayWins);
    s.THeim = QString::number(goalsHome);
    s.TAusw = QString::number(goalsAway);
    s.TGes = QString::number(goalsHome + goalsAway);
    // FixedRatio divides by its second argument, so an empty season takes the fixed text instead.
    s.TGSchnitt = played > 0 ? FixedRatio(goalsHome + goalsAway, played, 3) : QStringLiteral("0");
    if (attendanceMatches > 0) {
        s.ZGes = QString::number(attendance);
        s.ZGSchnitt = FixedRatio(attendance, attendanceMatches, 0);
        s.ZuschText = QStringLiteral("Zuschauerzahlen in %1 Spielen erfasst.").arg(attendanceMatches);
    } else {
        s.ZGes = s.ZGSchnitt = QStringLiteral("0");
        s.ZuschText = QStringLiteral("keine Zuschauerzahlen erfasst.");
    }

    // The constant second key leaves matches with equal totals to be ordered by home slot, then
    // away slot.
    s.GMax = rankedList(
        matches, names, [](const Match&) { return true; }, [](const Match& m) { return m.v1 + m.v2; }, [](const Match&) { return 0; });
    // Equal margins are ordered by the winner's goals: 5:1 comes before 4:0, both with margin 4.
    s.GHMax = rankedList(
        matches, names, [](const Match& m) { return m.v1 > m.v2; }, [](const Match& m) { return m.v1 - m.v2; },
        [](const Match& m) { return m.v1; });
    s.GAMax = rankedList(
        matches, names, [](const Match& m) { return m.v1 < m.v2; }, [](const Match& m) { return m.v2 - m.v1; },
        [](const Match& m) { return m.v2; });

    for (const auto& [pair, count] : frequent)
        s.G.push_back({pair.first, pair.second, count});
    // Most frequent first; equal counts by the larger, then the smaller goal count.
    std::stable_sort(s.G.begin(), s.G.end(), [](const LeagueFrequentResult& a, const LeagueFrequentResult& b) {
        // The counts are swapped between the two sides to sort them descending while the goals
        // ascend. With 2:1 five times, 1:0 five times and 3:1 six times, the order is 3:1, 1:0,
        // 2:1.
        return std::tie(b.count, a.high, a.low) < std::tie(a.count, b.high, b.low);
    });
    return s;
}

report::ReportRequest LeagueStatsRequest(const LeagueStats& s, const QString& division, const QString& season)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_LStat.RPT")), QStringLiteral("Vereinstatistik"));
    report::Section& f = r.main;
    f.setFormula(QStringLiteral("Liga"), StatisticsName(division));
    f.setFormula(QStringLiteral("Saison"), StatisticsName(QStringLiteral("Spielzeit ") + season));
    // The table points at the strings inside s instead of copying them; that holds because it is
    // used up within this function.
    const std::pair<const char*, const QString*> texts[] = {
        {"SpGes", &s.SpGes},   {"SpAusgetragen", &s.SpAusgetragen}, {"SpAusgefallen", &s.SpAusgefallen}, {"SpVerlegt", &s.SpVerlegt},
        {"SpAbgebrochen", &s.SpAbgebrochen}, {"HSiege", &s.HSiege}, {"Unentschieden", &s.Unentschieden}, {"ASiege", &s.ASiege},
        {"TGes", &s.TGes},     {"THeim", &s.THeim},   {"TAusw", &s.TAusw}, {"TGSchnitt", &s.TGSchnitt},
        {"ZGes", &s.ZGes},     {"ZGSchnitt", &s.ZGSchnitt}, {"ZuschText", &s.ZuschText}};
    for (const auto& [name, value] : texts)
        f.setFormula(QString::fromLatin1(name), *value);

    struct ListNames {
        const std::vector<LeagueRankedRow>* rows;
        const char* home;
        const char* away;
        const char* result;
        const char* figure;
    };
    // Each text is a formula name without its number; the loop below appends 1 to 5, as in HTMax1.
    // The names have to match those in the report template.
    const ListNames lists[] = {{&s.GMax, "HTMax", "ATMax", "ERGTMax", "TMax"},
                               {&s.GHMax, "HSMax", "HSAMax", "ERGHMax", "THMax"},
                               {&s.GAMax, "HASMax", "AASMax", "ERGAMax", "TAMax"}};
    for (const ListNames& l : lists) {
        // The lists in s are not cut to length, so the limit of five is applied here. Missing rows
        // are still set, with empty texts, so all numbered formulas receive a value.
        for (int i = 0; i < 5; ++i) {
            const bool has = i < int(l.rows->size());
            const LeagueRankedRow row = has ? (*l.rows)[i] : LeagueRankedRow{};
            const QString n = QString::number(i + 1);
            f.setFormula(QString::fromLatin1(l.home) + n, row.home);
            f.setFormula(QString::fromLatin1(l.away) + n, row.away);
            f.setFormula(QString::fromLatin1(l.result) + n, row.result);
            f.setFormula(QString::fromLatin1(l.figure) + n, row.figure);
        }
    }
    // Same scheme for the ten most frequent results: HE1 to HE10 take the result and HET1 to HET10
    // its count, blank past the end of the list.
    for (int i = 0; i < 10; ++i) {
        const bool has = i < int(s.G.size());
        f.setFormula(QStringLiteral("HE%1").arg(i + 1), has ? s.G[i].text() : QString());
        f.setFormula(QStringLiteral("HET%1").arg(i + 1), has ? QString::number(s.G[i].count) : QString());
    }
    return r;
}

} // namespace vnx
