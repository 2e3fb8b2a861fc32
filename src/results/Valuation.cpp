/*
 * Moves a match's valuation between its edits and the database: goals and points in Spielplan, the
 * explaining text in WertText. ReadValuation fills the edits, from the played result when nothing
 * is valued yet. StoreValuation and RemoveValuation each build a ResultCopies, write it with
 * StoreResult and recompute the standings before committing. A match without a played score
 * travels as a state code, which ReadValuation reports and the caller hands back when storing or
 * removing.
 */
#include "results/Valuation.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "results/ResultCodes.h"
#include "results/ResultsSql.h"
#include "results/Standings.h"

#include <QSqlQuery>
#include <algorithm>

namespace vnx {

namespace {

// A match without a played score is either without a result or holds one of the codes.
int stateCode(int value)
{
    switch (value) {
    case ResultCode::Postponed:
    case ResultCode::Abandoned:
    case ResultCode::Cancelled:
        return value;
    default:
        return ResultCode::NoResult;
    }
}

ResultState stateOf(int code)
{
    switch (code) {
    case ResultCode::Postponed:
        return ResultState::Postponed;
    case ResultCode::Abandoned:
        return ResultState::Abandoned;
    case ResultCode::Cancelled:
        return ResultState::Cancelled;
    default:
        return ResultState::NoResult;
    }
}

ResultCopies copiesOf(const ValuationValues& v)
{
    // Leaves out the played goals, so StoreValuation and RemoveValuation set ToreV1Orig and
    // ToreV2Orig on the copies afterwards.
    return ResultCopies::valued(v.ToreV1, v.ToreV2, v.ToreV1Wert, v.GToreV1Wert, v.ToreV2Wert, v.GToreV2Wert, v.PktV1, v.PktV2);
}

// The standings of the plan from day 1 to the last day with a result (at least the match's own
// day), run inside the caller's transaction so that the table never lags behind the valuation.
void runStandingsWith(const QSqlDatabase& con, int planId, int spielNr)
{
    // With results up to day 12 and the match on day 14 the range is 1 to 14, so the match's own
    // day is covered even beyond the last result day.
    const int day =
        db::scalar(con, QStringLiteral("SELECT \"Spieltag\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"), {planId, spielNr})
            .toInt();
    CalcStandings(planId, 1, std::max(Global().LastResultMatchday, day));
}

} // namespace

// Sets valued goals and points only; printed and played goals stay as they are. With 3 : 1 and w =
// 3 the home side gets 3 : 1 and 3 points, the away side 1 : 3 and 0.
void ValuationFromResult(ValuationValues& v, int home, int away, int w)
{
    v.ToreV1Wert = home;
    v.GToreV1Wert = away;
    v.ToreV2Wert = away;
    v.GToreV2Wert = home;
    const auto [p1, p2] = PointsOf(home, away, w);
    v.PktV1 = p1;
    v.PktV2 = p2;
}

ValuationMatch ReadValuation(int planId, int spielNr, int w)
{
    ValuationMatch m;
    const QSqlDatabase con = divisionDb();
    QSqlQuery q = db::exec(con,
                           QStringLiteral("SELECT \"ToreV1\", \"ToreV2\", \"ToreV1Orig\", \"ToreV2Orig\", \"ToreV1Wert\", \"GToreV1Wert\", "
                                          "\"ToreV2Wert\", \"GToreV2Wert\", \"PktV1\", \"PktV2\", \"WertOpt\" FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
                           {planId, spielNr});
    if (!q.next())
        return m;
    // A NULL goal becomes NoResult, because toInt alone would make it look like a played 0.
    const auto val = [&q](int i) { return q.value(i).isNull() ? ResultCode::NoResult : q.value(i).toInt(); };
    if (val(0) < 0) {
        m.playedState = stateCode(val(0));
        return m;
    }
    ValuationValues& v = m.values;
    v.ToreV1 = val(0);
    v.ToreV2 = val(1);
    // StoreValuation leaves a printed score without a played one when it is given a playedState.
    // It writes the same code to both sides, so ToreV1Orig is enough to recover it.
    if (val(2) < 0 || val(3) < 0)
        m.playedState = stateCode(val(2));
    else {
        v.ToreV1Orig = val(2);
        v.ToreV2Orig = val(3);
    }
    m.valued = q.value(10).toBool();
    if (m.valued) {
        v.ToreV1Wert = val(4);
        v.GToreV1Wert = val(5);
        v.ToreV2Wert = val(6);
        v.GToreV2Wert = val(7);
        v.PktV1 = q.value(8).toInt();
        v.PktV2 = q.value(9).toInt();
        QSqlQuery t = db::exec(con, QStringLiteral("SELECT \"WText\" FROM \"WertText\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
                               {planId, spielNr});
        int rows = 0;
        QString text;
        while (t.next()) {
            ++rows;
            text = t.value(0).toString();
        }
        // The text is taken only when exactly one row exists; with two or more it stays empty.
        if (rows == 1)
            m.text = text;
    } else {
        ValuationFromResult(v, v.ToreV1Orig, v.ToreV2Orig, w);
    }
    return m;
}

ValuationValues StoreValuation(int planId, int spielNr, ValuationValues v, const QString& text, std::optional<int> playedState)
{
    if (v.PktV1 == 0 && v.PktV2 == 0)
        v.ToreV1 = v.ToreV2 = 0;
    ResultCopies c = copiesOf(v);
    c.ToreV1Orig = playedState ? *playedState : v.ToreV1Orig;
    c.ToreV2Orig = playedState ? *playedState : v.ToreV2Orig;
    const QSqlDatabase con = divisionDb();
    db::Transaction t(con);
    StoreResult(planId, spielNr, c);
    // NULL means the match has no text row yet and leads to an insert. Otherwise only the row with
    // the lowest number is updated.
    const QVariant first =
        db::scalar(con, QStringLiteral("SELECT MIN(\"LfdNr\") FROM \"WertText\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"), {planId, spielNr});
    const QString stored = text.left(250);
    if (first.isNull())
        db::exec(con, QStringLiteral("INSERT INTO \"WertText\" (\"PlanID\", \"SpielNr\", \"WText\") VALUES (?, ?, ?)"),
                 {planId, spielNr, stored});
    else
        db::exec(con, QStringLiteral("UPDATE \"WertText\" SET \"WText\" = ? WHERE \"LfdNr\" = ?"), {stored, first});
    // Runs after StoreResult, so the standings follow the new values, and before commit, so a
    // failure here leaves result and text unsaved too.
    runStandingsWith(con, planId, spielNr);
    t.commit();
    return v;
}

ValuationValues RemoveValuation(int planId, int spielNr, const ValuationValues& edits, int w, std::optional<int> playedState)
{
    ValuationValues v;
    ResultCopies c;
    if (playedState) {
        // Back to the state the match had: its copies and points, the rest of the row untouched.
        c = ResultCopies::forState(stateOf(*playedState), w);
        c.ToreHzV1.reset();
        c.ToreHzV2.reset();
        c.Geprueft.reset();
        c.Zuschauer.reset();
        c.SchiriKosten.reset();
    } else {
        // Only the played goals of the edits are used. A played 2 : 1 that was valued 0 : 3
        // becomes 2 : 1 again, with 3 points to 0 for w = 3.
        v.ToreV1Orig = v.ToreV1 = edits.ToreV1Orig;
        v.ToreV2Orig = v.ToreV2 = edits.ToreV2Orig;
        ValuationFromResult(v, v.ToreV1, v.ToreV2, w);
        c = copiesOf(v);
        c.ToreV1Orig = v.ToreV1Orig;
        c.ToreV2Orig = v.ToreV2Orig;
        c.ErgText = QString::number(v.ToreV1) + QStringLiteral(" : ") + QString::number(v.ToreV2);
    }
    // With the flag off, ReadValuation derives the valued fields from the played goals and no
    // longer looks for a text.
    c.WertOpt = false;
    c.Zusatz.reset();
    const QSqlDatabase con = divisionDb();
    db::Transaction t(con);
    StoreResult(planId, spielNr, c);
    db::exec(con, QStringLiteral("DELETE FROM \"WertText\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"), {planId, spielNr});
    runStandingsWith(con, planId, spielNr);
    t.commit();
    return v;
}

QString ValuationSentence(const QString& home, const QString& away, const ValuationValues& v)
{
    // Each club's goals are given from its own side: valued 3 : 0 for the home club normally reads
    // 0 : 3 for the away club. Joining with + keeps a percent sign in a club name as plain text.
    const auto n = [](int i) { return QString::number(i); };
    return QStringLiteral("Das Spiel ") + home + QStringLiteral(" - ") + away + QStringLiteral(" wurde ") + QStringLiteral("für ") + home +
           QStringLiteral(" mit ") + n(v.PktV1) + QStringLiteral(" Punkten ") + QStringLiteral("und ") + n(v.ToreV1Wert) +
           QStringLiteral(" : ") + n(v.GToreV1Wert) + QStringLiteral(" Toren, ") + QStringLiteral("für ") + away + QStringLiteral(" mit ") +
           n(v.PktV2) + QStringLiteral(" Punkten und ") + n(v.ToreV2Wert) + QStringLiteral(" : ") + n(v.GToreV2Wert) +
           QStringLiteral(" Toren ") + QStringLiteral("gewertet.");
}

} // namespace vnx
