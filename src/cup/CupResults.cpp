/*
 * Holds the results of a cup as a grid of text cells: loads it, checks what is entered, moves
 * winners into later rounds, stores it and fills the printout. An entry passes through
 * CheckCupEntry, which corrects both the entry and its row and sets the winner mark; the carry
 * functions then copy the winning club into the matches waiting for it. StoreCupResults writes the
 * grid as it stands, so winners must be carried before it is called. Goals are texts in the grid
 * and numbers in the database, where negative values stand for the codes and for "no result";
 * CupResultOfStored and StoreCupResults translate between the two.
 */
#include "cup/CupResults.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/Routines.h"
#include "cup/CupPlanning.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"

#include <QHash>
#include <algorithm>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace vnx::cup {

namespace {

const QString kAusg = QStringLiteral("ausg.");
const QString kAbbr = QStringLiteral("Abbr.");
const QString kVerl = QStringLiteral("verl.");
const QString kX = QStringLiteral("X");

// Codes must match exactly, case included, while isX also takes a small "x".
bool isCode(const QString& s)
{
    return s == kAusg || s == kAbbr || s == kVerl;
}

bool isX(const QString& s)
{
    return s.compare(kX, Qt::CaseInsensitive) == 0;
}

// Leading zeros drop out ("01" is 1). Text that is no number gives 0, the same as a real 0, so
// test with IstZahl where the difference matters.
int value(const QString& s)
{
    return s.trimmed().toInt();
}

QString placeholderText(int n)
{
    return QStringLiteral("Sieger Spiel ") + QString::number(n);
}

QString moneyText(double v)
{
    // German format with two decimals: 1234.5 becomes "1.234,50", which ReadCupCosts can read
    // again. Negative amounts show as "0,00".
    return QLocale(QLocale::German, QLocale::Germany).toString(v < 0 ? 0.0 : v, 'f', 2);
}

// The later matches waiting for each match number, in grid order.
QHash<int, std::vector<int>> waitingRows(const ResultGrid& grid)
{
    QHash<int, std::vector<int>> w;
    for (int i = 0; i < int(grid.size()); ++i) {
        const int h = grid[size_t(i)][RPokalHeim].toInt();
        const int a = grid[size_t(i)][RPokalAusw].toInt();
        if (h > 0)
            w[h].push_back(i);
        // A match that waits for the same number on both sides is listed once.
        if (a > 0 && a != h)
            w[a].push_back(i);
    }
    return w;
}

// T's sides waiting for S take S's winning club.
void carryInto(const QStringList& s, QStringList& t)
{
    // Anything but "H" counts as an away win, so the caller must make sure a winner is set.
    const bool home = s[RSieger] == QLatin1String("H");
    const QString& name = s[home ? RHeim : RAusw];
    const QString& slot = s[home ? RVerein1 : RVerein2];
    const QString& stamm = s[home ? RVerein1Stamm : RVerein2Stamm];
    const QString nr = s[RNr];
    // The placeholder itself stays, so a corrected result can be carried into the same side again.
    if (t[RPokalHeim] == nr) {
        t[RHeim] = name;
        t[RVerein1] = slot;
        t[RVerein1Stamm] = stamm;
    }
    if (t[RPokalAusw] == nr) {
        t[RAusw] = name;
        t[RVerein2] = slot;
        t[RVerein2Stamm] = stamm;
    }
}

// Walks the grid from top to bottom and passes each winner to the matches waiting for it. The grid
// must be in round order, as LoadCupResults delivers it: a club moved from round 1 into round 2 is
// then already in place when the round 2 match hands its own winner to round 3. With onlyRound 0
// all rounds are handled and winners are also taken back; with a round number only that round's
// winners are filled in.
void carryPass(ResultGrid& grid, int onlyRound)
{
    const QHash<int, std::vector<int>> waiting = waitingRows(grid);
    for (int i = 0; i < int(grid.size()); ++i) {
        const QStringList& s = grid[size_t(i)];
        const int round = s[RRunde].toInt();
        if (onlyRound > 0 && round != onlyRound)
            continue;
        const auto it = waiting.constFind(s[RNr].toInt());
        if (it == waiting.constEnd())
            continue;
        const bool complete = !s[RToreH].isEmpty() && !s[RToreA].isEmpty();
        for (int ti : *it) {
            QStringList& t = grid[size_t(ti)];
            // Only later rounds receive a winner. This also means s and t are never the same row,
            // so changing t cannot disturb the row being read.
            if (t[RRunde].toInt() <= round)
                continue;
            // Without a result the next match loses its own result too, and because it is visited
            // later in the pass, the matches behind it are taken back in turn. A match with a code
            // is not taken back: it has no winner, so neither branch touches the waiting match.
            if (onlyRound == 0 && !complete && !isCode(s[RToreH])) {
                for (int c : {RToreH, RToreA, RSieger, RErg})
                    t[c].clear();
                // Only the side waiting for this match returns to its placeholder; the opponent
                // stays.
                if (t[RPokalHeim] == s[RNr]) {
                    t[RHeim] = placeholderText(t[RPokalHeim].toInt());
                    t[RVerein1] = t[RVerein1Stamm] = QStringLiteral("0");
                }
                if (t[RPokalAusw] == s[RNr]) {
                    t[RAusw] = placeholderText(t[RPokalAusw].toInt());
                    t[RVerein2] = t[RVerein2Stamm] = QStringLiteral("0");
                }
            } else if (!s[RSieger].isEmpty()) {
                carryInto(s, t);
            }
        }
    }
}

std::vector<CupMatchSides> sidesOf(const ResultGrid& grid)
{
    std::vector<CupMatchSides> out;
    out.reserve(grid.size());
    for (const QStringList& r : grid) {
        CupMatchSides m;
        m.nr = r[RNr].toInt();
        m.round = r[RRunde].toInt();
        m.v1 = r[RVerein1].toInt();
        m.v2 = r[RVerein2].toInt();
        m.pokalHeim = r[RPokalHeim].toInt();
        m.pokalAusw = r[RPokalAusw].toInt();
        // A code sets no winner mark, so such a match counts as undecided here.
        m.decided = r[RSieger] == QLatin1String("H") ? 'H' : r[RSieger] == QLatin1String("A") ? 'A' : 0;
        out.push_back(m);
    }
    return out;
}

QString writeRoundByes(int planId, const ResultGrid& grid, const CupRoundTable& rounds, int round, int roundCount, int clubCount)
{
    const std::vector<CupMatchSides> sides = sidesOf(grid);
    // The number of byes comes from the round table; a round beyond it has none.
    const int byes = round < int(rounds.size()) ? rounds[size_t(round)].freilose : 0;
    const std::vector<CupTeam> teams = CupTeamsStillIn(clubCount, sides, round, CupPlannedUpTo(sides, roundCount), byes);
    // Deletes and inserts rows, so it belongs inside a transaction of the caller.
    return WriteCupRoundByes(planId, round, teams).join(QStringLiteral(", "));
}

} // namespace

bool CupGoalTextAllowed(const QString& text, CupGoalField field)
{
    const QString t = text.trimmed();
    // An empty text passes as well, because all_of is true for an empty range. That lets a field
    // be cleared.
    if (std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return true;
    if (field == CupGoalField::Partial)
        return false;
    // "X" may stand on either side of the final result, a code only on the home side. Partial
    // results take digits alone.
    return isX(t) || (field == CupGoalField::FinalHome && isCode(t));
}

bool IstZahl(const QString& text)
{
    const QString t = text.trimmed();
    // Only the first character is looked at: "12" counts as a number, while "", "X" and "-5" do
    // not.
    return !t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

QString CupGoalText(int goals)
{
    if (goals >= 0 && goals <= 1000)
        return QString::number(goals);
    // These numbers must match the ones StoreCupResults writes. -1, its mark for no result, ends
    // in the default and gives an empty text, as does a number above 1000.
    switch (goals) {
    case -7: return kX;
    case -5: return kAusg;
    case -4: return kAbbr;
    case -3: return kVerl;
    default: return {};
    }
}

CupStoredResult CupResultOfStored(int t1, int t2)
{
    CupStoredResult out;
    const QString h = CupGoalText(t1), a = CupGoalText(t2);
    // A code found on either side is shown on the home side alone, with the away side and the
    // winner empty. The rest of the code expects it in that place.
    if (isCode(h) || isCode(a)) {
        out.home = isCode(h) ? h : a;
        return out;
    }
    out.home = h;
    out.away = a;
    // The numbers decide: 3 and 1 give "H", 2 and 2 give no winner.
    if (IstZahl(h) && IstZahl(a) && t1 != t2)
        out.winner = t1 > t2 ? QStringLiteral("H") : QStringLiteral("A");
    // An "X" marks the winning side whatever the other side holds: -7 and 0 load as "X" against
    // "0" with winner "H".
    if (t1 == -7)
        out.winner = QStringLiteral("H");
    if (t2 == -7)
        out.winner = QStringLiteral("A");
    return out;
}

ResultGrid LoadCupResults(int planId)
{
    const QSqlDatabase d = divisionDb();
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT \"SpielNr\", \"DatumAngesetzt\", \"Zeit\", \"Verein1Stamm\", \"Verein2Stamm\", \"Verein1\", "
                                          "\"Verein2\", \"PokalHeim\", \"PokalAusw\", \"ToreV1\", \"ToreV2\", \"Spieltag\", \"Zusatz\", "
                                          "\"Tore90V1\", \"Tore90V2\", \"ToreHzV1\", \"ToreHzV2\", \"Zuschauer\", \"Geprueft\", "
                                          "\"SchiriKosten\" FROM \"Spielplan\" WHERE \"PlanID\" = ? ORDER BY \"Spieltag\", \"SpielNr\""),
                           {planId});
    ResultGrid grid;
    while (q.next()) {
        QStringList r(ResColCount);
        // The fallback depends on the column: 0 for numbers where it means "not set", -1 for
        // goals, where 0 is a real score.
        auto num = [&](int i, int fallback) { return q.value(i).isNull() ? fallback : q.value(i).toInt(); };
        r[RNr] = QString::number(num(0, 0));
        const QVariant date = q.value(1);
        r[RDatum] = db::isNoDate(date) ? QString() : db::dateFromDb(date).toString(QStringLiteral("dd.MM.yyyy"));
        r[RZeit] = q.value(2).toString();
        const QString stamm1 = q.value(3).toString().isEmpty() ? QStringLiteral("0") : q.value(3).toString();
        const QString stamm2 = q.value(4).toString().isEmpty() ? QStringLiteral("0") : q.value(4).toString();
        const int v1 = num(5, 0), v2 = num(6, 0), ph = num(7, 0), pa = num(8, 0);
        r[RStamm] = stamm1;
        // The slot comes first and the placeholder only when no slot is set, so an already carried
        // winner shows its club name.
        r[RHeim] = v1 > 0 ? CupSideText(v1, 0) : ph > 0 ? placeholderText(ph) : QString();
        r[RAusw] = v2 > 0 ? CupSideText(v2, 0) : pa > 0 ? placeholderText(pa) : QString();
        const CupStoredResult result = CupResultOfStored(num(9, -1), num(10, -1));
        r[RToreH] = result.home;
        r[RToreA] = result.away;
        r[RSieger] = result.winner;
        // A result text only for a complete result; a code has none.
        if (!r[RToreH].isEmpty() && !r[RToreA].isEmpty())
            r[RErg] = r[RToreH] + QStringLiteral(" : ") + r[RToreA];
        r[RVerein1] = QString::number(v1 > 0 ? v1 : 0);
        r[RVerein2] = QString::number(v2 > 0 ? v2 : 0);
        r[RVerein1Stamm] = stamm1;
        r[RVerein2Stamm] = stamm2;
        r[RPokalHeim] = QString::number(ph);
        r[RPokalAusw] = QString::number(pa);
        r[RRunde] = QString::number(num(11, 0));
        r[RZusatz] = q.value(12).toString();
        const int g90h = num(13, -1), g90a = num(14, -1), ghzh = num(15, -1), ghza = num(16, -1);
        // An unset partial result becomes an empty text, while 0 goals stay "0".
        r[R90H] = g90h < 0 ? QString() : QString::number(g90h);
        r[R90A] = g90a < 0 ? QString() : QString::number(g90a);
        r[RHzH] = ghzh < 0 ? QString() : QString::number(ghzh);
        r[RHzA] = ghza < 0 ? QString() : QString::number(ghza);
        const int zuschauer = num(17, 0);
        r[RZuschauer] = QString::number(zuschauer < 0 ? 0 : zuschauer);
        r[RGeprueft] = q.value(18).toBool() ? QStringLiteral("1") : QStringLiteral("0");
        r[RKosten] = moneyText(q.value(19).toDouble());
        grid.push_back(r);
    }
    return grid;
}

// Empties everything that hangs on the result except the home goals and the winner mark. Entry and
// row are cleared together so that the entry fields and the grid do not drift apart. Attendance,
// the checked mark and the costs are kept.
void ClearCupEntryRest(CupEntry& e, QStringList& row)
{
    e.away.clear();
    e.zusatz.clear();
    e.h90.clear();
    e.a90.clear();
    e.hHz.clear();
    e.aHz.clear();
    for (int c : {RToreA, RZusatz, R90H, R90A, RHzH, RHzA, RErg})
        row[c].clear();
}

bool CupRowHasResult(const QStringList& row)
{
    const QString& h = row[RToreH];
    const QString& a = row[RToreA];
    // A code is looked for on the home side only, where loading and entry place it.
    return (IstZahl(h) && IstZahl(a)) || isX(h) || isX(a) || isCode(h);
}

// True for an entry that cannot stand as it is: "2" against an empty side, or "1" against "01",
// which are equal as numbers. An empty entry, a code, an "X" and "2" against "1" give false.
bool CupEntryUndecided(const CupEntry& e)
{
    const QString h = e.home.trimmed(), a = e.away.trimmed();
    if (isX(h) || isX(a) || isCode(h))
        return false;
    if (IstZahl(h) != IstZahl(a))
        return !h.isEmpty() || !a.isEmpty();
    return IstZahl(h) && value(h) == value(a);
}

void ClearCupResult(QStringList& row)
{
    for (int c : {RToreH, RToreA, RSieger, RErg, RZusatz, R90H, R90A, RHzH, RHzA})
        row[c].clear();
}

// Corrects an entry in fixed steps and writes the outcome to its row. The order matters: partial
// results are completed or dropped before they are compared, and the winner is worked out from the
// goals that remain after that. The caller must show e again afterwards, because its fields may
// have changed, and must report drawText when it is set.
CupEntryCheck CheckCupEntry(CupEntry& e, QStringList& row)
{
    // In step 1, "2" against an empty side is cleared, while a code with an empty away side
    // passes, since neither side is a number.
    CupEntryCheck out;
    // 1. A one-sided result goes.
    if (!isX(e.home) && !isX(e.away) && IstZahl(e.home) != IstZahl(e.away)) {
        e.home.clear();
        ClearCupEntryRest(e, row);
    }
    // 2.
    row[RToreH] = e.home;
    row[RToreA] = e.away;
    // Attendance, checked mark and costs are taken over before any early return, so they are kept
    // even when there is no result.
    row[RZuschauer] = e.attendance;
    row[RGeprueft] = e.checked ? QStringLiteral("1") : QStringLiteral("0");
    row[RKosten] = e.costs;
    // 3. A code empties the rest of the row.
    if (isCode(e.home))
        ClearCupEntryRest(e, row);
    // 4. One-sided 90-minute and half-time results go.
    if (e.h90.isEmpty() != e.a90.isEmpty()) {
        e.h90.clear();
        e.a90.clear();
        row[R90H].clear();
        row[R90A].clear();
    }
    if (e.hHz.isEmpty() != e.aHz.isEmpty()) {
        e.hHz.clear();
        e.aHz.clear();
        row[RHzH].clear();
        row[RHzA].clear();
    }
    // 5. A decided 90-minute result is the final result.
    if (e.h90 != e.a90) {
        // Step 4 left the 90-minute pair either filled or empty on both sides, so an empty pair
        // compares equal and cannot overwrite the final result. With 2 and 1 after 90 minutes, an
        // entered 3 and 2 becomes 2 and 1, and the extra text goes.
        e.home = e.h90;
        e.away = e.a90;
        row[RToreH] = e.home;
        row[RToreA] = e.away;
        e.zusatz.clear();
        row[RZusatz].clear();
    }
    // 6. No side scores more at 90 minutes than at the end, nor more at half-time than at 90.
    auto cap = [](QString& lower, const QString& upper) {
        if (IstZahl(lower) && IstZahl(upper) && value(lower) > value(upper))
            lower = upper;
    };
    // The 90-minute goals are capped first, because half-time is measured against them. With a
    // final 2 : 1, 2 : 2 after 90 minutes becomes 2 : 1, and a half-time of 1 : 2 then becomes 1 :
    // 1. An "X" as the final result caps nothing.
    cap(e.h90, e.home);
    cap(e.a90, e.away);
    cap(e.hHz, e.h90);
    cap(e.aHz, e.a90);
    // 7. Without a complete result the row is done.
    const bool numbers = IstZahl(e.home) && IstZahl(e.away);
    if (!numbers && !isX(e.home) && !isX(e.away)) {
        // The goal cells are not in this list: a code entered on the home side has to stay in the
        // row.
        for (int c : {RSieger, RErg, RZusatz, R90H, R90A, RHzH, RHzA})
            row[c].clear();
        return out;
    }
    // 8.
    row[RErg] = e.home + QStringLiteral(" : ") + e.away;
    // 9. A cup match cannot end in a draw ("1" and "01" are one number).
    const bool draw = numbers ? value(e.home) == value(e.away) : e.home.compare(e.away, Qt::CaseInsensitive) == 0;
    // "X" against "X" is a draw too. The goals are emptied in entry and row, so step 10 finds no
    // winner; 90-minute and half-time goals remain and are still written by step 11.
    if (draw) {
        out.drawText = QStringLiteral("Ein Pokalspiel kann nicht unentschieden enden. Ändern Sie Ihre Eingabe bei Spiel Nr. ") + row[RNr];
        e.home.clear();
        e.away.clear();
        for (int c : {RToreH, RToreA, RErg})
            row[c].clear();
    }
    // 10. The winner.
    if (IstZahl(e.home) && IstZahl(e.away))
        out.winner = value(e.home) > value(e.away) ? QStringLiteral("H") : QStringLiteral("A");
    else if (isX(e.home))
        out.winner = QStringLiteral("H");
    else if (isX(e.away))
        out.winner = QStringLiteral("A");
    // Written even when empty, so that a former winner mark does not outlive a result that was
    // withdrawn.
    row[RSieger] = out.winner;
    // 11.
    row[RZusatz] = e.zusatz;
    // The row takes the partial results only now, after the steps above have corrected them.
    row[R90H] = e.h90;
    row[R90A] = e.a90;
    row[RHzH] = e.hHz;
    row[RHzA] = e.aHz;
    return out;
}

void TidyCupRows(ResultGrid& grid, const std::vector<int>& rows)
{
    for (int i : rows) {
        QStringList& r = grid[size_t(i)];
        const bool bothEmpty = r[RToreH].isEmpty() && r[RToreA].isEmpty();
        // "3" against an empty side is cleared. A code also has an empty away side but is no
        // number, so it stays.
        const bool oneSided = (IstZahl(r[RToreH]) && r[RToreA].isEmpty()) || (IstZahl(r[RToreA]) && r[RToreH].isEmpty());
        if (bothEmpty || oneSided)
            for (int c : {RToreH, RToreA, RSieger, RErg})
                r[c].clear();
    }
}

// Runs over all rounds and also takes back clubs whose earlier match no longer has a result.
void CarryCupWinners(ResultGrid& grid)
{
    carryPass(grid, 0);
}

// Only fills in winners and never takes one back. The round must be 1 or more, because 0 would
// start the pass over all rounds.
void CarryCupRoundWinners(ResultGrid& grid, int round)
{
    carryPass(grid, round);
}

// Returns the bye text and also brings the round's PSpielFrei rows up to date, so calling it for
// display can write to the database.
QString CupByesOfRound(int planId, const ResultGrid& grid, const CupRoundTable& rounds, int round, int roundCount, int clubCount)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction t(d);
    const QString text = writeRoundByes(planId, grid, rounds, round, roundCount, clubCount);
    t.commit();
    return text;
}

// An empty text is a valid 0, and "1.234,50" gives 1234.5. For "abc" or "-5" it returns false and
// leaves *v as it was.
bool ReadCupCosts(const QString& text, double* v)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *v = 0;
        return true;
    }
    bool ok = false;
    const double d = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    if (!ok || d < 0)
        return false;
    *v = db::roundMoney(d);
    return true;
}

// Writes the byes of all rounds and then each match of the grid, in one transaction. It also
// changes its arguments: the rounds receive the new bye texts, and an empty attendance becomes
// "0".
void StoreCupResults(int planId, ResultGrid& grid, CupRoundTable& rounds, int roundCount, int clubCount)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction t(d);
    for (int r = 1; r <= roundCount; ++r) {
        const QString text = writeRoundByes(planId, grid, rounds, r, roundCount, clubCount);
        // The table keeps the full text; the database column gets the first 255 characters.
        if (r < int(rounds.size()))
            rounds[size_t(r)].spielfrei = text;
        db::exec(d,
                 QStringLiteral("UPDATE \"Termine\" SET \"spielfrei\" = ? WHERE \"LfdNr\" = (SELECT \"LfdNr\" FROM \"Termine\" "
                                "WHERE \"PlanID\" = ? AND \"Spieltag\" = ? AND \"Typ\" = 'P' ORDER BY \"LfdNr\" LIMIT 1)"),
                 {text.isEmpty() ? QVariant() : QVariant(text.left(255)), planId, r});
    }
    QSqlQuery withResult(d);
    withResult.prepare(QStringLiteral(
        "UPDATE \"Spielplan\" SET \"Verein1\" = ?, \"Verein2\" = ?, \"Verein1Stamm\" = ?, \"Verein2Stamm\" = ?, \"ToreV1\" = ?, "
        "\"ToreV2\" = ?, \"ErgText\" = ?, \"Zusatz\" = ?, \"Tore90V1\" = ?, \"Tore90V2\" = ?, \"ToreHzV1\" = ?, \"ToreHzV2\" = ?, "
        "\"Zuschauer\" = ?, \"Geprueft\" = ?, \"SchiriKosten\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"));
    // Attendance and the checked mark are missing from this statement on purpose of the data: a
    // match without a result keeps the values already stored for them.
    QSqlQuery noResult(d);
    noResult.prepare(QStringLiteral(
        "UPDATE \"Spielplan\" SET \"Verein1\" = ?, \"Verein2\" = ?, \"Verein1Stamm\" = ?, \"Verein2Stamm\" = ?, \"ToreV1\" = -1, "
        "\"ToreV2\" = -1, \"ErgText\" = NULL, \"Zusatz\" = NULL, \"Tore90V1\" = -1, \"Tore90V2\" = -1, \"ToreHzV1\" = -1, "
        "\"ToreHzV2\" = -1, \"SchiriKosten\" = 0 WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"));
    // Values are bound by position, so each list must follow the order of the question marks. Both
    // statements begin with the same four side values, which is why they can share one list.
    auto run = [&](QSqlQuery& q, const QVariantList& binds) {
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        if (!q.exec())
            throw db::DbError(db::statementErrorText(d.databaseName(), q.lastError().nativeErrorCode().toInt(), q.lastError().text(),
                                                     q.lastQuery()));
    };
    auto text = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    for (QStringList& r : grid) {
        if (r[RZuschauer].isEmpty())
            r[RZuschauer] = QStringLiteral("0");
        const QVariantList sides{r[RVerein1].toInt(), r[RVerein2].toInt(), text(r[RVerein1Stamm].left(10)), text(r[RVerein2Stamm].left(10))};
        const QString& h = r[RToreH];
        const QString& a = r[RToreA];
        // A code counts as a result with its away side empty; a lone number does not, and takes
        // the statement that clears the goals.
        const bool result = (!h.isEmpty() && !a.isEmpty()) || (isCode(h) && a.isEmpty());
        if (!result) {
            run(noResult, sides + QVariantList{planId, r[RNr].toInt()});
            continue;
        }
        int t1 = -1, t2 = -1;
        QString erg = r[RErg];
        // "X" has to be tested before numbers: "0" against "X" would otherwise be taken for a
        // number result and stored as 0 and 0. Here it becomes 0 and -7.
        if (isX(h) || isX(a)) {
            t1 = isX(h) ? -7 : 0;
            t2 = isX(h) ? 0 : -7;
        } else if (IstZahl(h)) {
            t1 = value(h);
            t2 = value(a);
        } else if (isCode(h)) {
            // A code is stored on both sides and loaded back from either of them. Its row has no
            // result text, so the code itself becomes the text.
            t1 = t2 = h == kAusg ? -5 : h == kAbbr ? -4 : -3;
            erg = h;
        }
        // Partial results are stored in pairs; if one side is no number, both become -1.
        const bool g90 = IstZahl(r[R90H]) && IstZahl(r[R90A]);
        const bool gHz = IstZahl(r[RHzH]) && IstZahl(r[RHzA]);
        // ReadCupCosts writes only on success, so an unreadable amount is stored as 0.
        double costs = 0;
        ReadCupCosts(r[RKosten], &costs);
        // Nine characters hold a result with three digits on each side, such as "100 : 100".
        run(withResult, sides + QVariantList{t1, t2, text(erg.left(9)), text(r[RZusatz].left(10)), g90 ? value(r[R90H]) : -1,
                                             g90 ? value(r[R90A]) : -1, gHz ? value(r[RHzH]) : -1, gHz ? value(r[RHzA]) : -1,
                                             r[RZuschauer].toInt(), r[RGeprueft] == QLatin1String("1") ? 1 : 0, costs, planId,
                                             r[RNr].toInt()});
    }
    t.commit();
}

int CupMaxRoundMatches(const ResultGrid& grid, int roundCount)
{
    // Element 0 is never counted up and is always there, so an empty grid gives 0.
    std::vector<int> counts(size_t(std::max(0, roundCount)) + 1, 0);
    for (const QStringList& r : grid) {
        const int round = r[RRunde].toInt();
        if (round >= 1 && round <= roundCount)
            ++counts[size_t(round)];
    }
    return counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
}

std::vector<int> CupResultRoundRows(const ResultGrid& grid, int round)
{
    std::vector<int> out;
    for (int i = 0; i < int(grid.size()); ++i)
        if (grid[size_t(i)][RRunde].toInt() == round)
            out.push_back(i);
    return out;
}

bool CupMatchTakesResult(const QStringList& row)
{
    const QString waiting = QStringLiteral("Sieger Spiel");
    // Judged by the texts shown: an open side and a side still showing its placeholder take no
    // result.
    return !row[RHeim].isEmpty() && !row[RAusw].isEmpty() && !row[RHeim].startsWith(waiting) && !row[RAusw].startsWith(waiting);
}

namespace {

const db::TableDef& printDef()
{
    using db::FieldType;
    // The field order is a contract with FillCupResultsPrint, which supplies its values by
    // position.
    static const db::TableDef def{"Temp",
                                  {{"Runde", FieldType::Long, 0},
                                   {"SpNr", FieldType::Alpha, 10},
                                   {"RundenDatum", FieldType::Alpha, 10},
                                   {"SpielDatum", FieldType::Alpha, 10},
                                   {"Zeit", FieldType::Alpha, 6},
                                   {"Heim", FieldType::Alpha, 30},
                                   {"Ausw", FieldType::Alpha, 30},
                                   {"ToreHeim", FieldType::Alpha, 5},
                                   {"ToreAusw", FieldType::Alpha, 3},
                                   {"Zusatz", FieldType::Alpha, 10},
                                   {"RundenBez", FieldType::Alpha, 30},
                                   {"Spielfrei", FieldType::Memo, 0},
                                   {"SpAnzeige", FieldType::Long, 0},
                                   {"SRNummer", FieldType::Alpha, 15},
                                   {"Schiri", FieldType::Alpha, 40},
                                   {"geprueft", FieldType::Logical, 0}},
                                  "",
                                  {}};
    return def;
}

} // namespace

// Replaces the scratch table the printout reads, so it has to run before the report of
// CupResultsPrintRequest is produced.
void FillCupResultsPrint(const ResultGrid& grid, const CupRoundTable& rounds, int from, int to, bool checkedMarks)
{
    std::vector<QVariantList> rows;
    for (const QStringList& g : grid) {
        const int r = g[RRunde].toInt();
        if (r < from || r > to)
            continue;
        // A match whose round is outside the table is still printed, with empty round name, date
        // and byes.
        const CupRoundRow round = r >= 1 && r < int(rounds.size()) ? rounds[size_t(r)] : CupRoundRow{};
        const QDate day = QDate::fromString(g[RDatum], QStringLiteral("dd.MM.yyyy"));
        // Sixteen values in the order of printDef. The 0 or 1 after the bye text tells the
        // template whether to show that section, and the two referee fields are left empty.
        rows.push_back({r, g[RNr], round.datum.isValid() ? round.datum.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                        day.isValid() ? day.toString(QStringLiteral("dd.MM.")) : QString(), g[RZeit], g[RHeim], g[RAusw], g[RToreH],
                        g[RToreA], g[RZusatz], round.bezeichnung, round.spielfrei, round.spielfrei.isEmpty() ? 0 : 1, QString(),
                        QString(), checkedMarks && g[RGeprueft] == QLatin1String("1")});
    }
    db::fillScratchTable(Global().TempFilesDir, printDef(), rows);
}

QString CupResultsTemplate()
{
    return QStringLiteral("VNX_PErgebnisse.RPT");
}

report::ReportRequest CupResultsPrintRequest(int planId)
{
    const GlobalContext& g = Global();
    QString verband, kreis, kennung;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"VerbandNr\", \"KreisNr\", \"Kennung\" FROM \"PlanID\" WHERE \"IDNr\" = ?"),
                           {planId});
    // Without a plan row, or with an empty number, the matching heading stays empty and no name is
    // looked up.
    if (q.next()) {
        if (!q.value(0).toString().isEmpty())
            verband = AssociationName(q.value(0).toString());
        if (!q.value(1).toString().isEmpty())
            kreis = DistrictName(q.value(1).toString());
        kennung = q.value(2).toString();
    }
    report::ReportRequest r(report::reportFile(CupResultsTemplate()), QStringLiteral("Pokal-Ergebnisse"));
    // Must name the same folder and table that FillCupResultsPrint fills.
    r.main.setTable(0, g.TempFilesDir, QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Pokalname"), g.CurrentPlanName);
    r.main.setFormula(QStringLiteral("Titel"), QStringLiteral("Ergebnisse"));
    r.main.setFormula(QStringLiteral("Spielzeit"), QStringLiteral("Spielzeit ") + g.CurrentSeason);
    r.main.setFormula(QStringLiteral("Staffelleiter"), g.CurrentDivisionLeader);
    r.main.setFormula(QStringLiteral("Verband"), verband);
    r.main.setFormula(QStringLiteral("Kreis"), kreis);
    r.main.setFormula(QStringLiteral("Kennung"), kennung);
    // A section on 0 would still show: the template asks a switch.
    r.compute(QStringLiteral("MitSpielfrei"), [](const report::RowValues& v) { return v[QStringLiteral("SpAnzeige")].toInt() == 1; });
    return r;
}

} // namespace vnx::cup
