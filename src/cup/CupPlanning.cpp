/*
 * Loads the matches of a cup as planning rows, resets pairings that are incomplete or belong to
 * later rounds, and stores the result with the byes of one round. The loading, tidying and
 * resetting functions change only memory; StorePlanning writes the rows and WriteCupRoundByes the
 * byes. SidesOf reduces the rows to the plain numbers the team logic works with. An open side is
 * carried through all of this as slot 0, placeholder 0 and master number "0", and the store relies
 * on that "0" to drop a result.
 */
#include "cup/CupPlanning.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "cup/CupPlan.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

#include <utility>
#include <vector>

namespace vnx::cup {

namespace {

// Number and round stay, so the row still names its match when it is stored.
void resetRow(PlanningRow& r)
{
    r.home.clear();
    r.away.clear();
    r.ergText.clear();
    r.decided = 0;
    r.v1 = r.v2 = r.pokalHeim = r.pokalAusw = 0;
    r.stamm1 = r.stamm2 = QStringLiteral("0");
}

int intOf(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

std::vector<PlanningRow> LoadPlanningRows(int planId)
{
    std::vector<PlanningRow> rows;
    const QSqlDatabase d = divisionDb();
    const int count = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {planId}).toInt();
    rows.reserve(size_t(count));
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT \"SpielNr\", \"Spieltag\", \"Verein1\", \"Verein2\", \"Verein1Stamm\", \"Verein2Stamm\", "
                                          "\"ErgText\", \"ToreV1\", \"ToreV2\", \"PokalHeim\", \"PokalAusw\" "
                                          "FROM \"Spielplan\" WHERE \"PlanID\" = ? ORDER BY \"SpielNr\""),
                           {planId});
    while (q.next()) {
        PlanningRow r;
        r.nr = q.value(0).toInt();
        r.round = intOf(q.value(1));
        r.v1 = intOf(q.value(2));
        r.v2 = intOf(q.value(3));
        r.stamm1 = q.value(4).toString().trimmed().isEmpty() ? QStringLiteral("0") : q.value(4).toString();
        r.stamm2 = q.value(5).toString().trimmed().isEmpty() ? QStringLiteral("0") : q.value(5).toString();
        r.ergText = q.value(6).toString();
        // NULL goals are passed as -1, the value StorePlanning writes for a match without a
        // result.
        r.decided = CupDecided(q.value(7).isNull() ? -1 : q.value(7).toInt(), q.value(8).isNull() ? -1 : q.value(8).toInt());
        r.pokalHeim = intOf(q.value(9));
        r.pokalAusw = intOf(q.value(10));
        // A placeholder above the match count shows no text, so TidyPlanningRows sees that side as
        // empty.
        r.home = CupSideText(r.v1, r.pokalHeim, count);
        r.away = CupSideText(r.v2, r.pokalAusw, count);
        rows.push_back(r);
    }
    return rows;
}

void TidyPlanningRows(std::vector<PlanningRow>& rows)
{
    for (PlanningRow& r : rows) {
        // A club against "Sieger Spiel 4" has both texts and stays; a club against an empty side
        // is reset. Two placeholders are enough on their own, even if one shows no text.
        const bool complete = (!r.home.isEmpty() && !r.away.isEmpty()) || (r.pokalHeim != 0 && r.pokalAusw != 0);
        if (!complete)
            resetRow(r);
    }
}

void ResetRoundsAfter(std::vector<PlanningRow>& rows, int round)
{
    for (PlanningRow& r : rows)
        if (r.round > round)
            resetRow(r);
}

std::vector<CupMatchSides> SidesOf(const std::vector<PlanningRow>& rows)
{
    std::vector<CupMatchSides> out;
    out.reserve(rows.size());
    for (const PlanningRow& r : rows)
        out.push_back({r.nr, r.round, r.v1, r.v2, r.pokalHeim, r.pokalAusw, r.decided});
    return out;
}

QString CupTeamName(const CupTeam& t)
{
    // A team without a slot is the still unknown winner of the match in placeholder.
    if (t.slot > 0)
        return CupSideText(t.slot, 0).left(30);
    return QStringLiteral("Sieger Spiel ") + QString::number(t.placeholder);
}

QStringList WriteCupRoundByes(int planId, int round, const std::vector<CupTeam>& byes)
{
    const QSqlDatabase d = divisionDb();
    const auto& clubs = Global().PlanClubs;
    QStringList names;
    std::vector<std::pair<int, QString>> rows;
    for (const CupTeam& b : byes) {
        const bool club = b.slot > 0;
        // A slot beyond PlanClubs gets "0" instead of being used as an index.
        const QString stamm = club && b.slot < int(clubs.size()) ? clubs[size_t(b.slot)].StammNr : QStringLiteral("0");
        // Clubs and unknown winners share one column: slot 5 is stored as 5, the winner of match 7
        // as 1000007. LoadCupByes uses the 1000000 limit to tell them apart.
        rows.emplace_back(club ? b.slot : 1000000 + b.placeholder, stamm.left(10));
        names << CupTeamName(b);
    }
    // Showing a round rewrites its byes: rows that already read so are left as they are, and a
    // round shown again writes nothing.
    std::vector<std::pair<int, QString>> stored;
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"VereinStaff\", \"VereinStamm\" FROM \"PSpielFrei\" WHERE \"PlanID\" = ? AND \"Runde\" = ? "
                                             "ORDER BY \"LfdNr\""),
                           {planId, round});
    while (q.next())
        stored.emplace_back(q.value(0).toInt(), q.value(1).toString());
    // Order counts in this comparison. It works because the stored rows are read in LfdNr order
    // and the new master numbers were already cut to the same 10 characters.
    if (stored == rows)
        return names;
    // The number of byes may have changed, so the round is emptied and filled again. Without a
    // transaction around it, a failed insert would leave the round with part of its byes.
    db::exec(d, QStringLiteral("DELETE FROM \"PSpielFrei\" WHERE \"PlanID\" = ? AND \"Runde\" = ?"), {planId, round});
    for (const auto& [staff, stamm] : rows)
        db::exec(d, QStringLiteral("INSERT INTO \"PSpielFrei\" (\"PlanID\", \"Runde\", \"VereinStaff\", \"VereinStamm\") VALUES (?, ?, ?, ?)"),
                 {planId, round, staff, stamm});
    return names;
}

void StorePlanning(int planId, const std::vector<PlanningRow>& rows, int round, const std::vector<CupTeam>& byes)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction t(d);
    // Reset rows are written too. Their master number "0" must be in the table before the next
    // statement, which picks the matches that lose their result by it.
    for (const PlanningRow& r : rows) {
        db::exec(d,
                 QStringLiteral("UPDATE \"Spielplan\" SET \"Verein1\" = ?, \"Verein2\" = ?, \"Verein1Stamm\" = ?, \"Verein2Stamm\" = ?, "
                                "\"PokalHeim\" = ?, \"PokalAusw\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
                 {r.v1, r.v2, r.stamm1.left(10), r.stamm2.left(10), r.pokalHeim, r.pokalAusw, planId, r.nr});
    }
    // A match whose home side is no club has no result (one statement after the sides).
    db::exec(d,
             QStringLiteral("UPDATE \"Spielplan\" SET \"ToreV1\" = -1, \"ToreV2\" = -1, \"ErgText\" = NULL, \"Zusatz\" = NULL, "
                            "\"Tore90V1\" = -1, \"Tore90V2\" = -1, \"ToreHzV1\" = -1, \"ToreHzV2\" = -1, \"SchiriKosten\" = 0 "
                            "WHERE \"PlanID\" = ? AND IFNULL(\"Verein1Stamm\", '0') IN ('0', '')"),
             {planId});
    // The same names feed the bye text below, so the PSpielFrei rows and the "P" row agree. No
    // byes are stored as NULL, not as an empty text.
    const QStringList names = WriteCupRoundByes(planId, round, byes);
    db::exec(d,
             QStringLiteral("UPDATE \"Termine\" SET \"spielfrei\" = ? WHERE \"LfdNr\" = (SELECT \"LfdNr\" FROM \"Termine\" "
                            "WHERE \"PlanID\" = ? AND \"Spieltag\" = ? AND \"Typ\" = 'P' ORDER BY \"LfdNr\" LIMIT 1)"),
             {names.isEmpty() ? QVariant() : QVariant(names.join(QStringLiteral(", ")).left(255)), planId, round});
    t.commit();
}

} // namespace vnx::cup
