/*
 * Turns the stored matches and rounds of a cup into text cells and a round table, and writes the
 * edited cells and round dates back. LoadCupMatches fills the grid with the display texts and also
 * the raw slots, master numbers and placeholders behind them; StoreCupMatches reads only the raw
 * cells, so a changed display text alone is not saved. LoadCupRounds counts the matches first,
 * then derives teams and byes from round to round. Club names come from Global().PlanClubs, which
 * must hold the clubs of the same cup before the grid is loaded.
 */
#include "cup/CupPlan.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "plans/edit/FixtureEditor.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QSqlQuery>
#include <algorithm>

namespace vnx::cup {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// NULL reads as 0, which slots and placeholders use for "not set".
int intOf(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}

// The master number as stored; an empty one counts as "0" (no club).
QString stammOf(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? QStringLiteral("0") : s;
}

} // namespace

// The slot wins over the placeholder, and a slot beyond PlanClubs ends in an empty text instead of
// falling back to the placeholder. With matchCount 12, placeholder 5 gives "Sieger Spiel 5" and
// placeholder 13 gives nothing.
QString CupSideText(int slot, int placeholder, int matchCount)
{
    const auto& clubs = Global().PlanClubs;
    if (slot > 0)
        return slot < int(clubs.size()) ? clubs[size_t(slot)].Name : QString();
    if (placeholder > 0 && (matchCount <= 0 || placeholder <= matchCount))
        return QStringLiteral("Sieger Spiel ") + QString::number(placeholder);
    return {};
}

// A placeholder stays set once its winner has moved in, so both numbers are needed to tell the
// cases apart: slot 4 with placeholder 7 is Winner, slot 0 with placeholder 7 is Waiting, slot 4
// alone is Club.
CupSide CupSideState(int slot, int placeholder)
{
    if (slot > 0)
        return placeholder > 0 ? CupSide::Winner : CupSide::Club;
    return placeholder > 0 ? CupSide::Waiting : CupSide::Open;
}

QHash<QString, QString> CupPitchNames(const std::vector<plans::Pitch>& pitches)
{
    // When a number occurs twice, the first entry keeps its name.
    QHash<QString, QString> m;
    m.reserve(qsizetype(pitches.size()));
    for (const plans::Pitch& p : pitches)
        if (!m.contains(p.nr))
            m.insert(p.nr, p.name);
    return m;
}

QHash<QString, QString> CupRefereeNames(const std::vector<plans::Referee>& referees)
{
    QHash<QString, QString> m;
    m.reserve(qsizetype(referees.size()));
    for (const plans::Referee& r : referees)
        if (!m.contains(r.nr))
            m.insert(r.nr, r.name + QLatin1Char(' ') + r.firstName);
    return m;
}

std::vector<QStringList> LoadCupMatches(int planId, const QHash<QString, QString>& pitchNames,
                                        const QHash<QString, QString>& refereeNames)
{
    std::vector<QStringList> rows;
    const QSqlDatabase d = divisionDb();
    // The count reserves the rows and also serves as the upper bound for placeholders in
    // CupSideText.
    const int matchCount = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {planId}).toInt();
    rows.reserve(size_t(matchCount));
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT \"SpielNr\", \"DatumAngesetzt\", \"Zeit\", \"Verein1Stamm\", \"PlatzNr\", \"SchiriNr\", "
                                          "\"ErgText\", \"Verein1\", \"Verein2\", \"Verein2Stamm\", \"PokalHeim\", \"PokalAusw\", \"Spieltag\" "
                                          "FROM \"Spielplan\" WHERE \"PlanID\" = ? ORDER BY \"Spieltag\", \"SpielNr\""),
                           {planId});
    while (q.next()) {
        // All cells exist from the start, so a cell that is not filled below is an empty text and
        // indexing by CupCol is valid.
        QStringList r(CupColCount);
        r[CNr] = q.value(0).toString();
        if (!db::isNoDate(q.value(1)))
            r[CDatum] = db::dateFromDb(q.value(1)).toString(kDateFormat);
        r[CZeit] = q.value(2).toString();
        const int v1 = intOf(q.value(7)), v2 = intOf(q.value(8));
        const int ph = intOf(q.value(10)), pa = intOf(q.value(11));
        r[CHeimStamm] = stammOf(q.value(3));
        r[CHeim] = CupSideText(v1, ph, matchCount);
        r[CAusw] = CupSideText(v2, pa, matchCount);
        r[CPlatzNr] = q.value(4).toString();
        r[CPlatz] = r[CPlatzNr].isEmpty() ? QString() : pitchNames.value(r[CPlatzNr]);
        r[CSchiriNr] = q.value(5).toString();
        r[CSchiri] = r[CSchiriNr].isEmpty() ? QString() : refereeNames.value(r[CSchiriNr]);
        r[CErg] = q.value(6).toString();
        r[CVerein1] = QString::number(v1);
        r[CVerein2] = QString::number(v2);
        // The home master number sits in two cells. Code that changes one must change the other,
        // as SwapCupHomeRight does.
        r[CVerein1Stamm] = r[CHeimStamm];
        r[CVerein2Stamm] = stammOf(q.value(9));
        r[CPokalHeim] = QString::number(ph);
        r[CPokalAusw] = QString::number(pa);
        r[CRunde] = QString::number(intOf(q.value(12)));
        rows.push_back(std::move(r));
    }
    return rows;
}

CupRoundTable LoadCupRounds(int planId, int roundCount, int clubCount)
{
    // One element more than there are rounds, so that round r is found at index r. A negative
    // count still gives the unused element 0.
    CupRoundTable t(size_t(std::max(0, roundCount)) + 1);
    const QSqlDatabase d = divisionDb();
    // The first "P" row of each round names and dates it; catch-up rows ("N") never do.
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT s.\"Spieltag\", COUNT(*), "
                                          "(SELECT t.\"Bezeichnung\" FROM \"Termine\" t WHERE t.\"PlanID\" = s.\"PlanID\" AND "
                                          " t.\"Spieltag\" = s.\"Spieltag\" AND t.\"Typ\" = 'P' ORDER BY t.\"LfdNr\" LIMIT 1), "
                                          "(SELECT t.\"Datum\" FROM \"Termine\" t WHERE t.\"PlanID\" = s.\"PlanID\" AND "
                                          " t.\"Spieltag\" = s.\"Spieltag\" AND t.\"Typ\" = 'P' ORDER BY t.\"LfdNr\" LIMIT 1) "
                                          "FROM \"Spielplan\" s WHERE s.\"PlanID\" = ? AND EXISTS (SELECT 1 FROM \"Termine\" t "
                                          " WHERE t.\"PlanID\" = s.\"PlanID\" AND t.\"Spieltag\" = s.\"Spieltag\" AND t.\"Typ\" = 'P') "
                                          "GROUP BY s.\"Spieltag\" ORDER BY s.\"Spieltag\""),
                           {planId});
    while (q.next()) {
        const int r = q.value(0).toInt();
        // Stored rounds outside the table are skipped, because r is used as an index.
        if (r < 1 || r > roundCount)
            continue;
        CupRoundRow& row = t[size_t(r)];
        row.spiele = q.value(1).toInt();
        row.bezeichnung = q.value(2).toString();
        if (!db::isNoDate(q.value(3)))
            row.datum = db::dateFromDb(q.value(3));
    }
    // Needs the match counts of the loop above. Each match removes one team: 12 clubs with 4
    // matches in round 1 leave 12 - 2 * 4 = 4 byes, and round 2 starts with 12 - 4 = 8 teams. A
    // round missing from the query has 0 matches and passes its teams on unchanged.
    for (int r = 1; r <= roundCount; ++r) {
        CupRoundRow& row = t[size_t(r)];
        row.runde = r;
        row.teams = r == 1 ? clubCount : t[size_t(r - 1)].teams - t[size_t(r - 1)].spiele;
        row.freilose = row.teams - 2 * row.spiele;
    }
    LoadCupByes(planId, t);
    return t;
}

void LoadCupByes(int planId, CupRoundTable& rounds)
{
    // The names are appended below, so loading into a filled table would otherwise double them.
    for (CupRoundRow& r : rounds)
        r.spielfrei.clear();
    // WriteCupRoundByes stores a team that is not known yet as 1000000 + match number, and the
    // limit keeps those rows out. Sorting by round and then name gives the order in which the
    // names are joined.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT DISTINCT f.\"Runde\", c.\"Name\" FROM \"PSpielFrei\" f JOIN \"StVereine\" c "
                                          "ON c.\"PlanID\" = f.\"PlanID\" AND c.\"StaffNr\" = f.\"VereinStaff\" "
                                          "WHERE f.\"PlanID\" = ? AND f.\"VereinStaff\" < 1000000 ORDER BY 1, 2 COLLATE DE"),
                           {planId});
    while (q.next()) {
        const int r = q.value(0).toInt();
        if (r < 1 || r >= int(rounds.size()))
            continue;
        QString& s = rounds[size_t(r)].spielfrei;
        if (!s.isEmpty())
            s += QStringLiteral(", ");
        s += q.value(1).toString();
    }
}

std::vector<int> CupRoundRows(const std::vector<QStringList>& rows, int round)
{
    std::vector<int> out;
    // The comparison is on text, which fits because the loader writes CRunde with QString::number
    // too. A row too short to have the cell yields an empty text and never matches.
    const QString key = QString::number(round);
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].value(CRunde) == key)
            out.push_back(i);
    return out;
}

void SwapCupHomeRight(QStringList& row)
{
    // An incomplete row is left as it is, since the swaps index up to the last columns.
    if (row.size() < CupColCount)
        return;
    row.swapItemsAt(CHeim, CAusw);
    row.swapItemsAt(CVerein1, CVerein2);
    row.swapItemsAt(CVerein1Stamm, CVerein2Stamm);
    row.swapItemsAt(CPokalHeim, CPokalAusw);
    row[CHeimStamm] = row[CVerein1Stamm];
    // "0" is the stored form of "no pitch". Date, time and referee stay with the match.
    row[CPlatzNr] = QStringLiteral("0");
    row[CPlatz].clear();
}

void StoreCupMatches(int planId, const std::vector<QStringList>& rows, const CupRoundTable& rounds)
{
    std::vector<int> every;
    // Starts at 1 because element 0 of the table is no round.
    for (int r = 1; r < int(rounds.size()); ++r)
        every.push_back(r);
    StoreCupMatches(planId, rows, rounds, every);
}

void StoreCupMatches(int planId, const std::vector<QStringList>& rows, const CupRoundTable& rounds, const std::vector<int>& roundsToStore)
{
    const QSqlDatabase d = divisionDb();
    // Matches and rounds mark a missing date differently: a match gets this value, while a round's
    // "P" row gets the zero date further down.
    const QString noDate = db::dateToDb(db::zeroDate().addDays(-1)); // -1.0: no date
    const QString sql = QStringLiteral("UPDATE \"Spielplan\" SET \"DatumAngesetzt\" = ?, \"Zeit\" = ?, \"Verein1\" = ?, \"Verein2\" = ?, "
                                       "\"Verein1Stamm\" = ?, \"Verein2Stamm\" = ?, \"PlatzNr\" = ?, \"SchiriNr\" = ?, "
                                       "\"PokalHeim\" = ?, \"PokalAusw\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?");
    const auto orZero = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed(); };
    db::Transaction t(d);
    for (const QStringList& r : rows) {
        bool ok = false;
        // The match number is the key of the update, so a row without a readable one is skipped.
        const int nr = r.value(CNr).trimmed().toInt(&ok);
        if (!ok)
            continue;
        const QDate date = QDate::fromString(r.value(CDatum).trimmed(), kDateFormat);
        // Seconds are cut off ("15:30:00" becomes "15:30"), and an empty time is stored as NULL.
        const QString z = r.value(CZeit).left(5);
        db::exec(d, sql,
                 {date.isValid() ? db::dateToDb(date) : noDate, z.isEmpty() ? QVariant() : QVariant(z), r.value(CVerein1).toInt(),
                  r.value(CVerein2).toInt(), orZero(r.value(CVerein1Stamm)).left(10), orZero(r.value(CVerein2Stamm)).left(10),
                  orZero(r.value(CPlatzNr)).left(10), orZero(r.value(CSchiriNr)).left(15), r.value(CPokalHeim).toInt(),
                  r.value(CPokalAusw).toInt(), planId, nr});
    }
    const QString zero = db::dateToDb(db::zeroDate());
    for (int r : roundsToStore) {
        if (r < 1 || r >= int(rounds.size()))
            continue;
        const QDate& dt = rounds[size_t(r)].datum;
        // Picks the "P" row with the lowest LfdNr, the same one LoadCupRounds takes the round's
        // date from, so a stored date is read back.
        db::exec(d,
                 QStringLiteral("UPDATE \"Termine\" SET \"Datum\" = ? WHERE \"LfdNr\" = (SELECT \"LfdNr\" FROM \"Termine\" "
                                "WHERE \"PlanID\" = ? AND \"Spieltag\" = ? AND \"Typ\" = 'P' ORDER BY \"LfdNr\" LIMIT 1)"),
                 {dt.isValid() && !db::isNoDate(dt) ? db::dateToDb(dt) : zero, planId, r});
    }
    t.commit();
}

} // namespace vnx::cup
