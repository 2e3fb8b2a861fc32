/*
 * Changes one side's report in memory and keeps the database rows behind it in step. The functions
 * on ReportSide touch only the model: ToggleFlag reports through FlagEffects which card or pass
 * rows are affected, and the caller passes that on to the card functions. To add a player,
 * SelectionList offers candidates, GesperrteAnzeigen loads the open bans, AddChecks turns both
 * into questions, and AddPlayer then fills a row and stores it without asking again. Judgments are
 * served through CountMatch and undone through DeleteCountedMatch, which keep the log in Sperren
 * and the remaining count in Urteile together. Bericht and the two card tables are keyed by
 * spielNr, whereas Sperren holds the printed number, anzeige.
 */
#include "reports/ReportEditing.h"

#include "core/Connections.h"
#include "core/Repairs.h"
#include "core/Routines.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QSqlQuery>

namespace vnx::reports {

namespace {

// SelectionList formats the eligibility date with this pattern and AddChecks parses it back with
// the same one. If the two differed, the parse would fail and the eligibility question would
// silently never come up.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// An invalid date becomes a null QVariant, so the column is stored as NULL. CountMatch does it
// differently and writes the zero date.
QVariant dateValue(const QDate& d)
{
    return d.isValid() ? QVariant(db::dateToDb(d)) : QVariant();
}

QString ask(const QString& first)
{
    return first + QStringLiteral("\n\nSoll der Spieler in den Bericht übernommen werden ?");
}

} // namespace

// ---- model

FlagEffects ToggleFlag(ReportSide& side, int row, Flag f)
{
    // The effects start all false, so an out-of-range or empty row changes nothing and gives the
    // caller nothing to write.
    FlagEffects e;
    if (row < 0 || row >= kReportRows || !side.lines[size_t(row)].holdsPlayer())
        return e;
    ReportLine& l = side.lines[size_t(row)];
    // The new value is taken before the captain loop, because that loop also clears this row's own
    // flag.
    const bool now = !l.flags[size_t(f)];
    // Only setting the captain clears the other rows; taking the flag away leaves the side without
    // a captain.
    if (f == SpielFuehrer && now)
        for (ReportLine& other : side.lines)
            other.flags[SpielFuehrer] = false;
    l.flags[size_t(f)] = now;
    if (f == Eingesetzt) {
        // Setting "used" has no effects to report. Clearing it must read the three flags before
        // the loop wipes them. The Set members stay false, so a player with a yellow card yields
        // yellowChanged true and yellowSet false, which means the card was taken away.
        if (!now) {
            // Clearing "used" clears each flag, with what clearing it means.
            e.yellowChanged = l.flags[Gelb];
            e.yellowRedChanged = l.flags[GelbRot];
            e.passCleared = l.flags[PassFehlt];
            // Relies on the order of the Flag enum: the flags to be cleared run from SpielFuehrer
            // up to FlagCount.
            for (int g = SpielFuehrer; g < FlagCount; ++g)
                l.flags[size_t(g)] = false;
        }
        return e;
    }
    // Gesperrt is the exception, since a suspension does not mean the player took part. For the
    // other flags "used" is set even when the click cleared the flag.
    if (f != Gesperrt)
        l.flags[Eingesetzt] = true;
    e.yellowChanged = f == Gelb;
    e.yellowSet = f == Gelb && now;
    e.yellowRedChanged = f == GelbRot;
    e.yellowRedSet = f == GelbRot && now;
    e.passCleared = f == PassFehlt && !now;
    return e;
}

void ToggleEligibility(ReportLine& line)
{
    line.notEligible = !line.notEligible;
}

// Takes whole lines along, with flags and lfdNr, and writes nothing to the database. Equal or
// out-of-range positions leave the side as it is.
void MoveRow(ReportSide& side, int s, int t)
{
    if (s == t || s < 0 || t < 0 || s >= kReportRows || t >= kReportRows)
        return;
    // The copy is needed because the first shift overwrites row s. Each loop starts at s and walks
    // towards t, so a line is read before it is overwritten. With s = 4 and t = 1, rows 3, 2 and 1
    // go to 4, 3 and 2, and the copy lands in row 1.
    ReportLine moved = side.lines[size_t(s)];
    if (t < s)
        for (int i = s; i > t; --i)
            side.lines[size_t(i)] = side.lines[size_t(i - 1)];
    else
        for (int i = s; i < t; ++i)
            side.lines[size_t(i)] = side.lines[size_t(i + 1)];
    side.lines[size_t(t)] = moved;
}

void RenumberShirts(ReportSide& side)
{
    int n = 0;
    // An empty row uses up no number: player, empty, player gives 1, blank, 2.
    for (ReportLine& l : side.lines)
        l.shirt = l.holdsPlayer() ? QString::number(++n) : QString();
}

int NeighbourRow(const ReportSide& side, int row, bool down)
{
    // The last step comes back to the starting row, so a side with a single player returns that
    // player's own row rather than -1.
    for (int step = 1; step <= kReportRows; ++step) {
        // In C++ the remainder of a negative number is negative, hence the added kReportRows.
        // Going up from row 0 with 18 rows: -1 % 18 is -1, plus 18 is 17, the last row.
        const int r = ((row + (down ? step : -step)) % kReportRows + kReportRows) % kReportRows;
        if (side.lines[size_t(r)].holdsPlayer())
            return r;
    }
    return -1;
}

// The count is also the index of the first empty row, which AddPlayer uses as its target. Players
// below a gap are not counted: with rows 0, 1 and 3 filled the result is 2.
int RowsBeforeFirstEmpty(const ReportSide& side)
{
    for (int i = 0; i < kReportRows; ++i)
        if (!side.lines[size_t(i)].holdsPlayer())
            return i;
    return kReportRows;
}

YellowStep YellowCountStep(const QString& cellText, bool nowSet, int banAfter)
{
    YellowStep s;
    // Blank or non-numeric text converts to 0, so a first card gives 1.
    s.count = cellText.trimmed().toInt();
    if (nowSet)
        ++s.count;
    else if (s.count > 0)
        --s.count;
    // With banAfter 5, setting a card on "4" gives 5 and offers a ban, and setting one on "5"
    // gives 6 and offers none. Going back from 6 to 5 offers none either, because nowSet is false.
    // The banAfter > 0 test must come before the remainder, which would otherwise divide by zero.
    s.offerBan = nowSet && banAfter > 0 && s.count > 0 && s.count % banAfter == 0;
    return s;
}

// ---- selection list and checks

std::vector<SelectablePlayer> SelectionList(const MatchShown& m)
{
    std::vector<SelectablePlayer> out;
    // The NOT EXISTS test covers the whole match, not just this side, so a pass number already
    // entered for the opponent is left out too.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT S.\"Name\", S.\"Vorname\", S.\"Passnummer\", S.\"SpielBerPflicht\" FROM \"StSpieler\" S "
                                          "WHERE S.\"PlanID\" = ? AND S.\"VereinStaff\" = ? AND NOT EXISTS (SELECT 1 FROM \"Bericht\" B "
                                          "WHERE B.\"PlanID\" = ? AND B.\"SpielNr\" = ? AND B.\"Passnummer\" = S.\"Passnummer\") "
                                          "ORDER BY S.\"Name\" COLLATE DE, S.\"Vorname\" COLLATE DE"),
                           {m.planId, m.slot, m.planId, m.spielNr});
    while (q.next()) {
        // A missing eligibility date is shown as the zero date. AddChecks recognises that date
        // through isNoDate and asks nothing.
        const QDate d = db::dateFromDb(q.value(3));
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       (d.isValid() ? d : db::zeroDate()).toString(kDateFormat)});
    }
    return out;
}

QStringList SameDayMatches(const QString& pass, const QDate& date, int exceptPlan, int exceptMatch)
{
    QStringList out;
    if (!date.isValid())
        return out;
    // DISTINCT folds several rows of the player in one match into one line. The left joins keep a
    // match whose plan or club entry is missing, with that name left empty. The exclusion needs
    // plan and match number to agree, so the same number in another plan still counts as another
    // match.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT DISTINCT D1.\"SpielNrAnzeige\", D2.\"Bezeichnung\", IFNULL(D3.\"Name\", ''), IFNULL(D4.\"Name\", '') "
                                          "FROM \"Bericht\" D JOIN \"Spielplan\" D1 ON D1.\"PlanID\" = D.\"PlanID\" AND D1.\"SpielNr\" = D.\"SpielNr\" "
                                          "LEFT JOIN \"PlanID\" D2 ON D2.\"IDNr\" = D.\"PlanID\" "
                                          "LEFT JOIN \"StVereine\" D3 ON D3.\"PlanID\" = D.\"PlanID\" AND D3.\"StaffNr\" = D1.\"Verein1\" "
                                          "LEFT JOIN \"StVereine\" D4 ON D4.\"PlanID\" = D.\"PlanID\" AND D4.\"StaffNr\" = D1.\"Verein2\" "
                                          "WHERE D.\"Passnummer\" = ? AND D1.\"DatumAngesetzt\" = ? AND NOT (D.\"PlanID\" = ? AND D.\"SpielNr\" = ?)"),
                           {pass, db::dateToDb(date), exceptPlan, exceptMatch});
    while (q.next())
        out << date.toString(kDateFormat) + QStringLiteral(",  ") + q.value(1).toString() + QStringLiteral(",  ") + q.value(0).toString() +
                   QStringLiteral(",  ") + q.value(2).toString() + QStringLiteral(" - ") + q.value(3).toString();
    return out;
}

// The lines come from SameDayMatches; the player's name is looked up here from the pass number.
QString SameDayQuestion(const QString& pass, const QStringList& lines)
{
    QString t = QStringLiteral("Der Spieler mit der Passnummer ") + pass + QStringLiteral(" (") + PlayerName(pass) +
                QStringLiteral(") wurde an diesem Tag bereits eingesetzt\n\n");
    for (const QString& l : lines)
        t += l + QLatin1Char('\n');
    return t + QStringLiteral("\nSoll der Spieler in den Bericht übernommen werden ?\n");
}

std::vector<JudgmentRow> OpenJudgments(const QString& clubStamm, int onlyPlan)
{
    std::vector<JudgmentRow> out;
    // A NULL in "Erledigt" counts as open. Only fixed text is appended to the statement; the
    // values are bound, so each added placeholder needs its value appended to binds in the same
    // order.
    QString sql = QStringLiteral("SELECT \"Passnummer\", \"UNummer\", \"SpielerName\", \"SperreVon\", \"SperreBis\", \"SpieleNochGesperrt\" FROM \"Urteile\" "
                                 "WHERE \"Urteil\" = 1 AND IFNULL(\"Erledigt\", 0) = 0 AND \"VereinStamm\" = ?");
    QVariantList binds{clubStamm};
    if (onlyPlan > 0) {
        sql += QStringLiteral(" AND \"PlanID\" = ?");
        binds << onlyPlan;
    }
    QSqlQuery q = db::exec(divisionDb(), sql + QStringLiteral(" ORDER BY \"LfdNr\""), binds);
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), StoredDate(q.value(3)), StoredDate(q.value(4)),
                       q.value(5).toInt()});
    return out;
}

std::vector<YellowBanRow> OpenYellowBans(const QString& clubStamm)
{
    std::vector<YellowBanRow> out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"LfdNr\", \"SpielerName\", \"Verein\", \"Passnummer\" FROM \"GelbSperren\" "
                                                        "WHERE IFNULL(\"Erledigt\", 0) = 0 AND \"VereinStamm\" = ? ORDER BY \"LfdNr\""),
                           {clubStamm});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return out;
}

// A list that is switched off stays empty, and an empty list raises no question in AddChecks.
// Judgments need a valid match date because their periods are compared with it; the two card lists
// depend only on the rules.
SuspensionLists GesperrteAnzeigen(const MatchShown& m, const SuspensionRules& rules)
{
    SuspensionLists out;
    const QSqlDatabase d = divisionDb();
    out.judgmentsShown = m.date.isValid();
    if (out.judgmentsShown)
        out.judgments = OpenJudgments(m.clubStamm, rules.onlyThisPlan ? m.planId : 0);
    if (rules.yellowBanCheck)
        out.yellow = OpenYellowBans(m.clubStamm);
    if (rules.yellowRedBanCheck) {
        QString sql = QStringLiteral("SELECT \"LfdNr\", \"PassNr\" FROM \"GRSperren\" WHERE IFNULL(\"erledigt\", 0) = 0 AND \"VereinNr\" = ?");
        QVariantList binds{m.clubStamm};
        // Without the per-plan rule, yellow-red bans from the club's other plans are listed as
        // well.
        if (rules.yellowRedPerPlan) {
            sql += QStringLiteral(" AND \"PlanID\" = ?");
            binds << m.planId;
        }
        QSqlQuery q = db::exec(d, sql + QStringLiteral(" ORDER BY \"LfdNr\""), binds);
        while (q.next())
            out.yellowRed.push_back({q.value(0).toLongLong(), q.value(1).toString(), PlayerName(q.value(1).toString())});
    }
    return out;
}

// Only collects questions and changes nothing. The lists should come from GesperrteAnzeigen with
// the same match and rules. Each matching judgment or ban adds its own question, so one player can
// raise several of the same kind.
std::vector<AddQuestion> AddChecks(const MatchShown& m, const SelectablePlayer& p, const SuspensionLists& lists, const SuspensionRules& rules)
{
    std::vector<AddQuestion> out;
    const QStringList same = SameDayMatches(p.pass, m.date, m.planId, m.spielNr);
    if (!same.isEmpty())
        out.push_back({AddQuestion::SameDay, SameDayQuestion(p.pass, same), QStringLiteral("Spieler wurde bereits eingesetzt")});
    if (m.date.isValid()) {
        for (const JudgmentRow& j : lists.judgments) {
            if (j.pass != p.pass)
                continue;
            // Both ends of the period count: a ban from 01.03. to 15.03. still warns for a match
            // on 15.03. and no longer on 16.03.
            const bool byDates = j.von.isValid() && j.bis.isValid() && m.date >= j.von && m.date <= j.bis;
            // A judgment by matches alone warns as well while matches are left to serve.
            const bool byMatches = !j.von.isValid() && !j.bis.isValid() && j.noch > 0;
            if (byDates || byMatches)
                out.push_back({AddQuestion::Suspended, ask(QStringLiteral("Dieser Spieler ist gesperrt !")), QStringLiteral("Spieler gesperrt")});
        }
    }
    if (rules.yellowBanCheck)
        for (const YellowBanRow& y : lists.yellow)
            if (y.pass == p.pass)
                out.push_back({AddQuestion::Suspended, ask(QStringLiteral("Dieser Spieler ist gelb-gesperrt !")), QStringLiteral("Spieler gelb-gesperrt")});
    if (rules.yellowRedBanCheck)
        for (const YellowRedRow& y : lists.yellowRed)
            if (y.pass == p.pass)
                out.push_back({AddQuestion::Suspended, ask(QStringLiteral("Dieser Spieler ist gelb-rot-gesperrt !")), QStringLiteral("Spieler gelb-rot-gesperrt")});
    // The date is parsed back from the text SelectionList produced. A match on the very day
    // eligibility begins raises no question.
    const QDate from = QDate::fromString(p.eligibleFrom, kDateFormat);
    if (m.date.isValid() && from.isValid() && !db::isNoDate(from) && m.date < from)
        out.push_back({AddQuestion::NotEligible,
                       ask(QStringLiteral("Dieser Spieler ist nicht spielberechtigt (Spielberechtigung ab ") + p.eligibleFrom + QLatin1Char(')')),
                       QStringLiteral("Spieler nicht spielberechtigt")});
    if (m.date.isValid()) {
        // Contracts are kept in the master database, so they are read through a separate
        // connection; the player's entry with the lowest LfdNr decides.
        QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"Vertrag\", \"VertragEnde\" FROM \"Spieler\" WHERE \"Passnummer\" = ? ORDER BY \"LfdNr\" LIMIT 1"),
                               {p.pass});
        if (q.next()) {
            const QDate end = StoredDate(q.value(1));
            // The last contract day is still covered; the warning starts the day after.
            if (q.value(0).toBool() && end.isValid() && m.date > end)
                out.push_back({AddQuestion::Contract,
                               QStringLiteral("Spieler  ") + p.name + QLatin1Char(' ') + p.first + QStringLiteral("\n\nVertragsende: ") + end.toString(kDateFormat) +
                                   QLatin1Char('\n'),
                               QStringLiteral("Vertragsspieler")});
        }
    }
    return out;
}

int AddPlayer(ReportSide& side, const MatchShown& m, const SelectablePlayer& p, bool suspended, bool notEligible)
{
    // A gap left higher up is filled first, so the new player does not always come last.
    const int row = RowsBeforeFirstEmpty(side);
    if (row >= kReportRows)
        return -1;
    ReportLine& l = side.lines[size_t(row)];
    // Resets the row, so nothing of an earlier occupant, such as flags or a shirt number, carries
    // over to the new player.
    l = ReportLine{};
    l.pass = p.pass;
    // Gives "Name, Vorname", the surname alone when there is no first name, or the pass number
    // when both are empty, so the row always shows something.
    l.name = p.first.isEmpty() ? p.name : p.name + QStringLiteral(", ") + p.first;
    if (l.name.isEmpty())
        l.name = p.pass;
    l.flags[Eingesetzt] = true;
    l.flags[Gesperrt] = suspended;
    l.notEligible = notEligible;
    if (notEligible)
        l.eligibilityText = p.eligibleFrom;
    const QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    // Lookup and insert share one transaction. When the side already has a row for this pass
    // number, its key is taken over and no second row is added.
    const QVariant existing = db::scalar(d, QStringLiteral("SELECT \"LfdNr\" FROM \"Bericht\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"VereinStaff\" = ? "
                                                           "AND \"Passnummer\" = ? LIMIT 1"),
                                         {m.planId, m.spielNr, m.slot, p.pass});
    if (existing.isValid() && !existing.isNull()) {
        l.lfdNr = existing.toLongLong();
    } else {
        // Three values differ from the model: eligibility is stored the other way round
        // (notEligible becomes 0), a missing shirt number becomes 100, and the position counts
        // from 1, so row 0 is stored as 1.
        l.lfdNr = InsertWholeRow(d, QStringLiteral("Bericht"),
                                 QStringLiteral("INSERT INTO \"Bericht\" (\"PlanID\", \"SpielNr\", \"Passnummer\", \"VereinStamm\", \"VereinStaff\", \"Spielzeit\", "
                                                "\"Eingewechselt\", \"Ausgewechselt\", \"SpielFuehrer\", \"Gelb\", \"GelbRot\", \"Rot\", \"Zeit\", \"PassFehlt\", "
                                                "\"BildFehlt\", \"PassAnforderung\", \"Tore\", \"Spielberechtigt\", \"Gesperrt\", \"HeimAusw\", \"Rueckennummer\", "
                                                "\"Eingesetzt\", \"BerichtLfdNr\", \"Eigentore\") VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, 1, ?, 0)"),
                                 {m.planId, m.spielNr, p.pass, m.clubStamm, m.slot, m.season, notEligible ? 0 : 1, suspended ? 1 : 0,
                                  m.homeSide ? QStringLiteral("H") : QStringLiteral("A"), l.shirt.isEmpty() ? 100 : l.shirt.toInt(), row + 1})
                      .toLongLong();
    }
    tx.commit();
    // Filling a gap must not lower the count: with 11 rows in use and the player placed in row 3,
    // it stays 11.
    side.rowsInUse = std::max(side.rowsInUse, row + 1);
    return row;
}

// ---- cards

void StoreYellowBan(const MatchShown& m, const QString& pass, const QString& name, int count)
{
    db::exec(divisionDb(),
             QStringLiteral("INSERT INTO \"GelbSperren\" (\"PlanID\", \"SpielNr\", \"Passnummer\", \"SpielerName\", \"VereinStamm\", \"VereinStaff\", \"Verein\", "
                            "\"AnzahlGelb\", \"Erledigt\", \"AusgesetztSpielNr\", \"Saison\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
             {m.planId, m.spielNr, pass, name.left(40), m.clubStamm, m.slot, m.clubName.left(30), count, m.season});
}

// Undoes StoreYellowBan when the card is taken back. Only a ban that arose in this match goes; one
// already served stays on record.
void DeleteUnservedYellowBan(const MatchShown& m, const QString& pass)
{
    db::exec(divisionDb(),
             QStringLiteral("DELETE FROM \"GelbSperren\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"Passnummer\" = ? AND IFNULL(\"Erledigt\", 0) = 0"),
             {m.planId, m.spielNr, pass});
}

void SetYellowRedRow(const MatchShown& m, const QString& pass, bool set)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    // Counting first makes repeated calls harmless: setting twice leaves one row, and clearing
    // without a row does nothing.
    const int n = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM \"GRSperren\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"PassNr\" = ?"),
                             {m.planId, m.spielNr, pass})
                      .toInt();
    if (set && n == 0)
        db::exec(d,
                 QStringLiteral("INSERT INTO \"GRSperren\" (\"PlanID\", \"SpielNr\", \"SpielNrAnzeige\", \"PassNr\", \"VereinNr\", \"Staffelname\", \"Spielzeit\", "
                                "\"Spiel\", \"Verein\", \"Datum\", \"erledigt\", \"PlanIDAusgesetzt\", \"SpielNrAusgesetzt\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                 {m.planId, m.spielNr, m.anzeige, pass, m.clubStamm, m.planName.left(50), m.season, m.matchText().left(60), m.clubName.left(30),
                  dateValue(m.date)});
    else if (!set && n > 0)
        db::exec(d, QStringLiteral("DELETE FROM \"GRSperren\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"PassNr\" = ?"), {m.planId, m.spielNr, pass});
    tx.commit();
}

void DeletePassRequest(const MatchShown& m, const QString& pass)
{
    db::exec(divisionDb(), QStringLiteral("DELETE FROM \"Anforderung\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"Passnummer\" = ?"), {m.planId, m.spielNr, pass});
}

// ---- served matches

std::vector<CountedMatch> CountedMatches(const QString& uNummer)
{
    std::vector<CountedMatch> out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"SpielNr\", \"Datum\", \"Spiel\" FROM \"Sperren\" WHERE \"UNummer\" = ? ORDER BY \"Datum\", \"LfdNr\""),
                           {uNummer});
    while (q.next())
        out.push_back({q.value(0).toInt(), StoredDate(q.value(1)), q.value(2).toString()});
    return out;
}

// The column "SpielNr" in Sperren holds the printed number, as CountMatch writes it, so it is
// compared with anzeige. Printed numbers can recur in other plans, hence the plan in the
// condition.
bool MatchCountedFor(const QString& uNummer, int planId, int anzeige)
{
    return db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"Sperren\" WHERE \"UNummer\" = ? AND \"PlanID\" = ? AND \"SpielNr\" = ?"),
                      {uNummer, planId, anzeige})
               .toInt() > 0;
}

// Records one served match for a judgment and lowers its remaining count. Every call counts again,
// so ask MatchCountedFor first. When no judgment has this number, nothing is written.
void CountMatch(const QString& uNummer, const MatchShown& m)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"LfdNr\", \"Passnummer\", IFNULL(\"SpieleNochGesperrt\", 0), \"ULfdNr\" FROM \"Urteile\" WHERE \"UNummer\" = ? "
                                             "AND \"Urteil\" = 1 ORDER BY \"LfdNr\" LIMIT 1"),
                           {uNummer});
    if (!q.next())
        return;
    const qint64 id = q.value(0).toLongLong();
    const QString pass = q.value(1).toString();
    const int left = q.value(2).toInt();
    const QVariant uLfdNr = q.value(3);
    // The values are copied out above because a finished query no longer gives any. Finishing it
    // closes the open read before the same connection writes and commits.
    q.finish();
    // The last match also settles the judgment: 2 left becomes 1 and stays open, 1 left becomes 0
    // with "Erledigt" 1. A judgment with no matches left, such as one by dates, keeps its count
    // and only gains the log row below.
    if (left > 0)
        db::exec(d, QStringLiteral("UPDATE \"Urteile\" SET \"SpieleNochGesperrt\" = ?, \"Erledigt\" = ? WHERE \"LfdNr\" = ?"), {left - 1, left - 1 == 0 ? 1 : 0, id});
    db::exec(d, QStringLiteral("INSERT INTO \"Sperren\" (\"ULfdNr\", \"UNummer\", \"Passnummer\", \"PlanID\", \"SpielNr\", \"Datum\", \"Spiel\") VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {uLfdNr, uNummer, pass, m.planId, m.anzeige, db::dateToDb(m.date.isValid() ? m.date : db::zeroDate()), m.matchText().left(50)});
    tx.commit();
}

// Closes the judgment whatever matches are left and keeps the remaining count. DeleteCountedMatch
// opens it again if that count is above 0.
void SettleJudgment(const QString& uNummer, const QString& pass)
{
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Urteile\" SET \"Erledigt\" = 1 WHERE \"UNummer\" = ? AND \"Passnummer\" = ?"), {uNummer, pass});
}

// Gives the match back to the judgment; spielNr is the printed number, as stored in Sperren. With
// 1 match left the count returns to 2 and the judgment is open.
void DeleteCountedMatch(const QString& uNummer, int spielNr)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("DELETE FROM \"Sperren\" WHERE \"UNummer\" = ? AND \"SpielNr\" = ?"), {uNummer, spielNr});
    // A judgment whose count reached 0 is not reopened (one by dates only would gain a match).
    db::exec(d, QStringLiteral("UPDATE \"Urteile\" SET \"SpieleNochGesperrt\" = \"SpieleNochGesperrt\" + 1, \"Erledigt\" = 0 "
                               "WHERE \"UNummer\" = ? AND \"SpieleNochGesperrt\" > 0"),
             {uNummer});
    tx.commit();
}

// From here on DeleteUnservedYellowBan leaves the ban alone.
void ServeYellowBan(qint64 lfdNr, int spielNr)
{
    db::exec(divisionDb(), QStringLiteral("UPDATE \"GelbSperren\" SET \"Erledigt\" = 1, \"AusgesetztSpielNr\" = ? WHERE \"LfdNr\" = ?"), {spielNr, lfdNr});
}

// Here m is the match the player sat out, not the one in which he was sent off; that one stays in
// the row's other columns. The match is noted by its printed number.
void ServeYellowRedBan(qint64 lfdNr, const MatchShown& m)
{
    const QSqlDatabase d = divisionDb();
    db::exec(d, QStringLiteral("UPDATE \"GRSperren\" SET \"erledigt\" = 1, \"PlanIDAusgesetzt\" = ?, \"SpielNrAusgesetzt\" = ?, \"SpielAusgesetzt\" = ?, "
                               "\"StaffelAusgesetzt\" = ? WHERE \"LfdNr\" = ?"),
             {m.planId, m.anzeige, m.matchText().left(60), m.planName.left(50), lfdNr});
    // A separate statement, so that without a match date the column keeps what it holds.
    if (m.date.isValid())
        db::exec(d, QStringLiteral("UPDATE \"GRSperren\" SET \"DatumAusgesetzt\" = ? WHERE \"LfdNr\" = ?"), {db::dateToDb(m.date), lfdNr});
}

// Gives three lines: the plan, the date (blank when there is none), then the printed number and
// the match in which the card was shown. The result is empty when the row no longer exists.
QString YellowRedInfo(qint64 lfdNr)
{
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"Staffelname\", \"Datum\", \"SpielNrAnzeige\", \"Spiel\" FROM \"GRSperren\" WHERE \"LfdNr\" = ?"), {lfdNr});
    if (!q.next())
        return {};
    const QDate d = StoredDate(q.value(1));
    return q.value(0).toString() + QLatin1Char('\n') + (d.isValid() ? d.toString(kDateFormat) : QString()) + QLatin1Char('\n') + q.value(2).toString() +
           QStringLiteral(" - ") + q.value(3).toString();
}

// ---- deleting and copying

void DeletePlayers(const MatchShown& m, const QStringList& passes)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    // Both deletes belong together, so that no yellow-red ban outlives the report row it came
    // from. Rows in GelbSperren are not touched.
    for (const QString& p : passes) {
        db::exec(d, QStringLiteral("DELETE FROM \"GRSperren\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"PassNr\" = ?"), {m.planId, m.spielNr, p});
        db::exec(d, QStringLiteral("DELETE FROM \"Bericht\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"VereinStaff\" = ? AND \"Passnummer\" = ?"),
                 {m.planId, m.spielNr, m.slot, p});
    }
    tx.commit();
}

int PreviousMatch(const MatchShown& m)
{
    // A goal value of 0 or more marks a match as played, and the club may be on either side. Among
    // the matches with a lower number the highest "Zaehler" wins, so the result need not be the
    // highest match number. No row converts to 0.
    return db::scalar(divisionDb(),
                      QStringLiteral("SELECT \"SpielNr\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"SpielNr\" < ? AND \"ToreV1\" >= 0 "
                                     "AND (\"Verein1\" = ? OR \"Verein2\" = ?) ORDER BY \"Zaehler\" DESC LIMIT 1"),
                      {m.planId, m.spielNr, m.slot, m.slot})
        .toInt();
}

// The rows come in the order they were stored, which can differ from their positions in the
// report. The caller can blank entries before handing the list to CopyPlayers.
QStringList PreviousRows(int planId, int spielNr, int slot)
{
    QStringList out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"Passnummer\" FROM \"Bericht\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"VereinStaff\" = ? ORDER BY \"LfdNr\""),
                           {planId, spielNr, slot});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The index in the list sets the position: a pass, an empty entry and another pass are stored at
// positions 1 and 3. Nothing is carried over from the earlier report but the pass number: cards,
// goals and times start at 0, and the shirt number is 100, the value AddPlayer uses for none.
// Existing rows are not looked up, so the passes must not be in this match yet.
void CopyPlayers(const MatchShown& m, const QStringList& passes)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    for (int c = 0; c < passes.size(); ++c) {
        if (passes[c].isEmpty())
            continue; // refused: its position stays empty
        InsertWholeRow(
            d, QStringLiteral("Bericht"),
            QStringLiteral("INSERT INTO \"Bericht\" (\"PlanID\", \"SpielNr\", \"Passnummer\", \"VereinStamm\", \"VereinStaff\", \"Spielzeit\", "
                           "\"Eingewechselt\", \"Ausgewechselt\", \"SpielFuehrer\", \"Gelb\", \"GelbRot\", \"Rot\", \"Zeit\", \"PassFehlt\", \"BildFehlt\", "
                           "\"PassAnforderung\", \"Tore\", \"Spielberechtigt\", \"HeimAusw\", \"Rueckennummer\", \"Eingesetzt\", \"BerichtLfdNr\", \"Eigentore\") "
                           "VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, ?, 100, 1, ?, 0)"),
            {m.planId, m.spielNr, passes[c], m.clubStamm, m.slot, m.season, m.homeSide ? QStringLiteral("H") : QStringLiteral("A"), c + 1});
    }
    tx.commit();
}

} // namespace vnx::reports
