/*
 * Builds a grid of one club's players against the match days of a plan and stores new marks in it
 * as report rows. MatrixClubs supplies the names by slot and LastPlayedMatchday the number of
 * columns; LoadPlayerMatrix colours the cells from Bericht and Spielplan. For a new mark,
 * MarkChecks collects the questions to ask, MarkColour picks the colour, and StoreMarks turns
 * colour and flags into a Bericht row, which the next load shows as used. BerichtNullDefaults
 * stands apart and fills empty report fields.
 */
#include "reports/PlayerMatrix.h"

#include "core/Connections.h"
#include "core/Repairs.h"
#include "core/Routines.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "reports/MatchReport.h"
#include "results/ResultCodes.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <array>

namespace vnx::reports {

namespace {

// The question shared by the three ban and eligibility checks; only the reason in the middle
// differs. The name is put in capitals.
QString askMark(const QString& player, const QString& what)
{
    return QStringLiteral("A C H T U N G\n\nDer Spieler  ") + player.toUpper() + QStringLiteral("  ") + what +
           QStringLiteral("\n\nSoll der Spieler in den Bericht übernommen werden ?");
}

} // namespace

// The index in the result is the slot, so callers can look a club up directly. Slots 1, 2 and 4
// give five entries, with 0 and 3 left at their defaults.
std::vector<MatrixClub> MatrixClubs(int planId)
{
    std::vector<MatrixClub> out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"StaffNr\", \"StammNr\", \"Name\" FROM \"StVereine\" WHERE \"PlanID\" = ? ORDER BY \"StaffNr\""),
                           {planId});
    while (q.next()) {
        const int slot = q.value(0).toInt();
        // The upper limit keeps one bad stored number from blowing up the vector, whose size
        // follows the highest slot.
        if (slot < 0 || slot > 1000)
            continue;
        if (size_t(slot) >= out.size())
            out.resize(size_t(slot) + 1);
        out[size_t(slot)] = {slot, q.value(1).toString(), q.value(2).toString()};
    }
    return out;
}

// MAX over no rows is NULL, which becomes 0; LoadPlayerMatrix then returns a grid without day
// columns.
int LastPlayedMatchday(int planId)
{
    return db::scalar(divisionDb(), QStringLiteral("SELECT MAX(\"Spieltag\") FROM \"Spielplan\" WHERE \"PlanID\" = ? AND %1").arg(CountsAsPlayedSql()),
                      {planId})
        .toInt();
}

// The value is 0xRRGGBB, red in the high byte. The return after the switch covers a value outside
// the enum.
unsigned CellRgb(CellState s)
{
    switch (s) {
    case CellState::White: return 0xFFFFFF;
    case CellState::Blue: return 0x0000FF;
    case CellState::Lime: return 0x00FF00;
    case CellState::Red: return 0xFF0000;
    case CellState::Yellow: return 0xFFFF00;
    case CellState::Fuchsia: return 0xFF00FF;
    case CellState::Grey: return 0x808080;
    }
    return 0xFFFFFF;
}

// The cells are filled in layers and the order matters: blue for used players first, then match
// hints with grey for matches without a result, and last grey for days without a match. Each later
// layer may replace the state set before.
PlayerMatrix LoadPlayerMatrix(int planId, int slot, const std::vector<MatrixClub>& clubs, int lastDay)
{
    PlayerMatrix m;
    m.planId = planId;
    m.slot = slot;
    // A negative day count would turn into a huge size in the size_t casts below.
    m.days = std::max(0, lastDay);
    m.spielNr.assign(size_t(m.days), 0);
    const QSqlDatabase d = divisionDb();
    // One pass number can stand for several grid rows when the list holds a player twice; all of
    // them are then coloured alike.
    QHash<QString, QList<int>> rowsOfPass;
    QSqlQuery p = db::exec(d,
                           QStringLiteral("SELECT \"Name\", \"Vorname\", \"Passnummer\" FROM \"StSpieler\" WHERE \"PlanID\" = ? AND \"VereinStaff\" = ? "
                                          "ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE, \"LfdNr\""),
                           {planId, slot});
    while (p.next()) {
        const QString pass = p.value(2).toString();
        rowsOfPass[pass].append(int(m.players.size()));
        // Trimming removes the space left over when the first name or the name is empty.
        m.players.push_back({(p.value(0).toString() + QLatin1Char(' ') + p.value(1).toString()).trimmed(), pass});
    }
    p.finish();
    m.cells.assign(m.players.size(), std::vector<MatrixCell>(size_t(m.days)));
    // The player rows are still returned, so the caller can show the names even without a day
    // column.
    if (m.days == 0 || m.players.empty())
        return m;

    // Blue: the club's used players of the plan, by the day of their match.
    QSqlQuery b = db::exec(d,
                           QStringLiteral("SELECT DISTINCT D.\"Passnummer\", M.\"Spieltag\" FROM \"Bericht\" D "
                                          "JOIN \"Spielplan\" M ON M.\"PlanID\" = D.\"PlanID\" AND M.\"SpielNr\" = D.\"SpielNr\" "
                                          "WHERE D.\"PlanID\" = ? AND D.\"VereinStaff\" = ? AND D.\"Eingesetzt\" = 1 AND M.\"Spieltag\" BETWEEN 1 AND ?"),
                           {planId, slot, m.days});
    while (b.next()) {
        const int day = b.value(1).toInt();
        // Day 1 is column 0; the BETWEEN in the query keeps day - 1 inside the row. A pass number
        // missing from the player list yields an empty list and is skipped.
        for (int r : rowsOfPass.value(b.value(0).toString()))
            m.cells[size_t(r)][size_t(day - 1)].state = CellState::Blue;
    }
    b.finish();

    const auto nameOf = [&](int s) { return s >= 0 && s < int(clubs.size()) ? clubs[size_t(s)].name : QString(); };
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT \"Spieltag\", \"SpielNr\", \"SpielNrAnzeige\", \"Verein1\", \"Verein2\", \"ToreV1\", \"ToreV2\" FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND \"Spieltag\" BETWEEN 1 AND ? AND (\"Verein1\" = ? OR \"Verein2\" = ?) "
                                          "ORDER BY \"Spieltag\", \"SpielNr\""),
                           {planId, m.days, slot, slot});
    while (q.next()) {
        const size_t day = size_t(q.value(0).toInt() - 1);
        // A nonzero entry also tells the last loop that the club plays on this day. The hint is
        // set for each player, whether used or not.
        m.spielNr[day] = q.value(1).toInt();
        const QString match = QString::number(q.value(2).toInt()) + QStringLiteral(", ") + nameOf(q.value(3).toInt()) + QStringLiteral(" - ") +
                              nameOf(q.value(4).toInt());
        // Both sides below 0: postponed or not entered (X : X too); X : 0 counts.
        const bool noResult = q.value(5).toInt() < 0 && q.value(6).toInt() < 0;
        for (size_t r = 0; r < m.players.size(); ++r) {
            MatrixCell& c = m.cells[r][day];
            c.hint = m.players[r].name + QStringLiteral(" - ") + match;
            // Grey replaces a blue set above, so a match without a result shows grey even for
            // players already in its report.
            if (noResult) {
                c.state = CellState::Grey;
                c.hint += QStringLiteral(", kein Ergebnis erfasst");
            }
        }
    }
    // Days still at 0 had no match of this club in the query. This must run after the schedule
    // loop, which fills spielNr.
    for (size_t day = 0; day < size_t(m.days); ++day)
        if (m.spielNr[day] == 0)
            for (auto& row : m.cells)
                row[day] = {CellState::Grey, QStringLiteral("spielfrei"), false};
    return m;
}

// Returns nullopt when the plan has no such match. A match without a date gets an invalid one,
// which makes MarkChecks leave out its date-based checks.
std::optional<MatrixMatch> MatrixMatchOf(int planId, int spielNr, const std::vector<MatrixClub>& clubs)
{
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"SpielNrAnzeige\", \"DatumAngesetzt\", \"Verein1\", \"Verein2\", \"ToreV1\", \"ToreV2\" FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
                           {planId, spielNr});
    if (!q.next())
        return std::nullopt;
    const auto nameOf = [&](int s) { return s >= 0 && s < int(clubs.size()) ? clubs[size_t(s)].name : QString(); };
    MatrixMatch m;
    m.spielNr = spielNr;
    m.anzeige = q.value(0).toInt();
    m.date = StoredDate(q.value(1));
    m.verein1 = q.value(2).toInt();
    m.verein2 = q.value(3).toInt();
    m.home = nameOf(m.verein1);
    m.away = nameOf(m.verein2);
    m.result = QString::number(q.value(4).toInt()) + QStringLiteral(" : ") + QString::number(q.value(5).toInt());
    return m;
}

// Only collects the questions, in the order they are to be asked, and stores nothing. An empty
// result means there is nothing to ask. One player can raise several, for example both not
// eligible and suspended.
std::vector<MarkQuestion> MarkChecks(int planId, const MatrixMatch& match, const MatrixPlayer& player, const std::vector<JudgmentRow>& judgments,
                                     const std::vector<YellowBanRow>& yellow)
{
    std::vector<MarkQuestion> out;
    const QString title = QStringLiteral("Spieler gesperrt !!");
    // The same-day and eligibility checks compare against the match date and mean nothing without
    // one; the two ban checks below run in either case.
    if (match.date.isValid()) {
        const QStringList same = SameDayMatches(player.pass, match.date, planId, match.spielNr);
        if (!same.isEmpty())
            out.push_back({MarkQuestion::SameDay, SameDayQuestion(player.pass, same), QStringLiteral("Spieler wurde bereits eingesetzt")});
        // If the list holds the player twice, the entry with the lowest LfdNr decides.
        const QVariant pflicht = db::scalar(divisionDb(),
                                            QStringLiteral("SELECT \"SpielBerPflicht\" FROM \"StSpieler\" WHERE \"PlanID\" = ? AND \"Passnummer\" = ? "
                                                           "ORDER BY \"LfdNr\" LIMIT 1"),
                                            {planId, player.pass});
        if (EligibilityRule(StoredDate(pflicht), match.date).notEligible)
            out.push_back({MarkQuestion::NotEligible, askMark(player.name, QStringLiteral("ist nicht spielberechtigt !!")), title});
    }
    // Only the pass number is compared, here and for the yellow bans, neither date nor match. The
    // caller must therefore pass lists that already fit this match.
    if (std::any_of(judgments.begin(), judgments.end(), [&](const JudgmentRow& j) { return j.pass == player.pass; }))
        out.push_back({MarkQuestion::Suspended, askMark(player.name, QStringLiteral("ist gesperrt !!")), title});
    if (std::any_of(yellow.begin(), yellow.end(), [&](const YellowBanRow& y) { return y.pass == player.pass; }))
        out.push_back({MarkQuestion::YellowBan, askMark(player.name, QStringLiteral("ist gelb - gesperrt !!")), title});
    return out;
}

// The first reason that holds wins: a player both suspended and not eligible turns red, not
// fuchsia. The colour alone then no longer tells that he is not eligible, so StoreMarks also looks
// at the mark's own notEligible flag.
CellState MarkColour(bool suspended, bool yellowBan, bool notEligible)
{
    if (suspended)
        return CellState::Red;
    if (yellowBan)
        return CellState::Yellow;
    if (notEligible)
        return CellState::Fuchsia;
    return CellState::Lime;
}

// Returns the printed numbers of matches whose side has no free position; a match appears once for
// each mark that found no room. If given, stored runs parallel to marks and tells which players
// now have a report row.
std::vector<int> StoreMarks(int planId, int slot, const QString& stammNr, const QString& season, const std::vector<NewMark>& marks,
                            std::vector<bool>* stored)
{
    std::vector<int> full;
    // Sized before the early return, so the caller gets a fitting vector even for no marks.
    if (stored)
        stored->assign(marks.size(), false);
    if (marks.empty())
        return full;
    QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    for (size_t i = 0; i < marks.size(); ++i) {
        const NewMark& k = marks[i];
        // A player already in the report of this match, on either side, counts as stored and his
        // row is not touched. This also catches the same mark given twice in one call, as the
        // second finds the row inserted by the first.
        if (db::scalar(d, QStringLiteral("SELECT 1 FROM \"Bericht\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"Passnummer\" = ? LIMIT 1"),
                       {planId, k.spielNr, k.pass})
                .isValid()) {
            if (stored)
                (*stored)[i] = true;
            continue;
        }
        QSqlQuery m = db::exec(d, QStringLiteral("SELECT \"Verein1\", \"SpielNrAnzeige\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
                               {planId, k.spielNr});
        // A match the plan does not hold is passed over: its mark stays false in stored and is not
        // reported as full.
        if (!m.next())
            continue;
        const bool home = m.value(0).toInt() == slot;
        const int anzeige = m.value(1).toInt();
        m.finish();
        // The first position 1..18 the side does not use.
        std::array<bool, kReportRows + 1> taken{};
        QSqlQuery t = db::exec(d, QStringLiteral("SELECT \"BerichtLfdNr\" FROM \"Bericht\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"VereinStaff\" = ?"),
                               {planId, k.spielNr, slot});
        while (t.next()) {
            const int pos = t.value(0).toInt();
            // Stored positions outside 1 to 18 take up no place and would index outside the array.
            if (pos >= 1 && pos <= kReportRows)
                taken[size_t(pos)] = true;
        }
        // With 1, 2 and 4 taken this stops at 3. With all 18 taken it ends at 19, which the next
        // test reads as full.
        int pos = 1;
        while (pos <= kReportRows && taken[size_t(pos)])
            ++pos;
        if (pos > kReportRows) {
            full.push_back(anzeige);
            // A full side does not stop the rest; the remaining marks are still stored and
            // committed.
            continue;
        }
        // Red and yellow both become Gesperrt, so the row no longer tells which kind of ban it
        // was.
        const bool banned = k.state == CellState::Red || k.state == CellState::Yellow;
        const bool notEligible = k.notEligible || k.state == CellState::Fuchsia;
        // Eingesetzt is the fixed 1 in the statement; it is what LoadPlayerMatrix looks for when
        // it colours a cell blue. The bound values skip it and Eigentore, so the last one belongs
        // to Spielberechtigt.
        InsertWholeRow(
            d, QStringLiteral("Bericht"),
            QStringLiteral("INSERT INTO \"Bericht\" (\"BerichtLfdNr\", \"PlanID\", \"SpielNr\", \"Passnummer\", \"VereinStamm\", \"VereinStaff\", "
                           "\"Spielzeit\", \"Gesperrt\", \"HeimAusw\", \"Eingesetzt\", \"Spielberechtigt\", \"Eigentore\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0)"),
            {pos, planId, k.spielNr, k.pass, stammNr, slot, season, banned, home ? QStringLiteral("H") : QStringLiteral("A"), !notEligible});
        if (stored)
            (*stored)[i] = true;
    }
    tx.commit();
    return full;
}

// Replaces NULL in the listed fields of Bericht for all plans, in a single statement. Values
// already set are kept.
void BerichtNullDefaults()
{
    struct Default {
        const char* field;
        int value;
    };
    // A row without a value counts as eligible and used, hence the 1 for Spielberechtigt and
    // Eingesetzt.
    static const Default defaults[] = {{"Spielberechtigt", 1}, {"Rueckennummer", 100}, {"Eingesetzt", 1},      {"SpielFuehrer", 0},    {"Ausgewechselt", 0},
                                       {"Eingewechselt", 0},   {"Gelb", 0},            {"GelbRot", 0},         {"Rot", 0},             {"Zeit", 0},
                                       {"PassFehlt", 0},       {"BildFehlt", 0},       {"PassAnforderung", 0}, {"Tore", 0},            {"MinAus", 0},
                                       {"MinEin", 0},          {"MinRot", 0},          {"MinGR", 0},           {"MinVerletzt", 0},     {"MinutenGespielt", 0},
                                       {"Vorarbeit", 0}};
    QStringList sets, anyNull;
    for (const Default& f : defaults) {
        const QString q = db::quoteIdent(QLatin1String(f.field));
        // For Gelb this gives "Gelb" = IFNULL("Gelb", 0): the first arg fills both places of the
        // name, the second the default.
        sets << QStringLiteral("%1 = IFNULL(%1, %2)").arg(q).arg(f.value);
        anyNull << q + QStringLiteral(" IS NULL");
    }
    // The OR of all NULL tests limits the update to rows with at least one gap, so a repeated run
    // touches none.
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Bericht\" SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), anyNull.join(QStringLiteral(" OR "))));
}

} // namespace vnx::reports
