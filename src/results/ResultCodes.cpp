/*
 * Translates match states into the goal, point and text fields of a Spielplan row, stores them,
 * and interprets them again. ResultCopies::forState or valued fills a set of optionals,
 * ResultColumns turns the filled ones into column and value pairs, and StoreResult builds one
 * UPDATE from these pairs. PointsOf, CountsAsPlayed and OutcomeOf classify goal pairs, including
 * the X codes. Because points are stored with each match, a change of the plan's point rule needs
 * RewritePoints to bring them into line.
 */
#include "results/ResultCodes.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

namespace vnx {

QString ResultCodeText(int value)
{
    if (value >= 0)
        return QString::number(value);
    switch (value) {
    case ResultCode::Postponed:
        return QStringLiteral("verl.");
    case ResultCode::Abandoned:
        return QStringLiteral("Abbr.");
    case ResultCode::Cancelled:
        return QStringLiteral("ausg.");
    case ResultCode::X:
        return QStringLiteral("X");
    default:
        // NoResult (-1) also lands here and shows as an empty text.
        return {};
    }
}

std::optional<int> ResultCodeForKey(QChar key)
{
    // Mind the letters: 'a' stands for Cancelled ("ausg.") and 'b' for Abandoned ("Abbr.").
    switch (key.toLower().unicode()) {
    case 'v':
        return ResultCode::Postponed;
    case 'b':
        return ResultCode::Abandoned;
    case 'a':
        return ResultCode::Cancelled;
    case 'x':
        return ResultCode::X;
    default:
        return std::nullopt;
    }
}

namespace {

// One code on both sides of every copy, no points, no half-time result.
ResultCopies codeOnBothSides(int code, const QString& text)
{
    ResultCopies r;
    r.ToreV1Orig = r.ToreV2Orig = code;
    r.ToreV1 = r.ToreV2 = code;
    r.ToreV1Wert = r.ToreV2Wert = r.GToreV1Wert = r.GToreV2Wert = code;
    // Zero is written explicitly instead of leaving the optionals empty, so points from an earlier
    // score are overwritten. The half-time fields below are reset for the same reason.
    r.PktV1 = r.PktV2 = 0;
    r.ToreHzV1 = r.ToreHzV2 = ResultCode::NoResult;
    r.ErgText = text;
    return r;
}

// Home and away as stored in the played, printed and valued copies; the conceded goals mirror.
ResultCopies fromPlayed(int home, int away, int p)
{
    ResultCopies r;
    // For 3:1 the home side gets ToreV1Wert 3 and GToreV1Wert 1, the away side ToreV2Wert 1 and
    // GToreV2Wert 3. Awarded results pass through here too, with X in place of a goal count.
    r.ToreV1Orig = r.ToreV1 = r.ToreV1Wert = r.GToreV2Wert = home;
    r.ToreV2Orig = r.ToreV2 = r.ToreV2Wert = r.GToreV1Wert = away;
    const auto [p1, p2] = PointsOf(home, away, p);
    r.PktV1 = p1;
    r.PktV2 = p2;
    r.ErgText = ResultCodeText(home) + QStringLiteral(" : ") + ResultCodeText(away);
    return r;
}

} // namespace

ResultCopies ResultCopies::forState(ResultState state, int p, int home, int away, std::optional<int> halfHome,
                                    std::optional<int> halfAway)
{
    ResultCopies r;
    switch (state) {
    case ResultState::NoResult:
        r = codeOnBothSides(ResultCode::NoResult, QString());
        // These are set to false and 0, not left empty, because an empty optional would keep the
        // old values in the row.
        r.WertOpt = false;
        r.Geprueft = false;
        r.Zuschauer = 0;
        r.SchiriKosten = 0.0;
        break;
    case ResultState::Score:
        r = fromPlayed(home, away, p);
        // If either half is missing or negative, both optionals stay empty and the stored
        // half-time result is kept.
        if (halfHome && halfAway && *halfHome >= 0 && *halfAway >= 0) {
            r.ToreHzV1 = *halfHome;
            r.ToreHzV2 = *halfAway;
        }
        break;
    case ResultState::Cancelled:
        r = codeOnBothSides(ResultCode::Cancelled, QStringLiteral("ausg."));
        r.Ausg = true;
        break;
    case ResultState::Postponed:
        r = codeOnBothSides(ResultCode::Postponed, QStringLiteral("verl."));
        break;
    case ResultState::Abandoned:
        r = codeOnBothSides(ResultCode::Abandoned, QStringLiteral("Abbr."));
        break;
    case ResultState::HomeAwarded:
        // X : 0 takes the same path as a score: PointsOf gives the home side p points and the text
        // becomes "X : 0".
        r = fromPlayed(ResultCode::X, 0, p);
        r.Zusatz = QStringLiteral("Wertung");
        break;
    case ResultState::AwayAwarded:
        r = fromPlayed(0, ResultCode::X, p);
        r.Zusatz = QStringLiteral("Wertung");
        break;
    case ResultState::NeitherAwarded:
        // X : X gives neither side points, since PointsOf has no winning case for it.
        r = fromPlayed(ResultCode::X, ResultCode::X, p);
        r.Zusatz = QStringLiteral("Wertung");
        break;
    case ResultState::Valued:
        // Without typed values a valuation has nothing to write but its marks.
        r.ErgText = QStringLiteral("Wert.");
        r.Zusatz = QStringLiteral("Wertung");
        r.WertOpt = true;
        break;
    }
    return r;
}

ResultCopies ResultCopies::valued(int toreV1, int toreV2, int toreV1Wert, int gToreV1Wert, int toreV2Wert,
                                  int gToreV2Wert, int pktV1, int pktV2)
{
    // The win value 0 has no effect, as the Valued branch does not use p; the points come from the
    // arguments. ErgText stays "Wert." whatever goals are passed in.
    ResultCopies r = forState(ResultState::Valued, 0);
    r.ToreV1 = toreV1;
    r.ToreV2 = toreV2;
    r.ToreV1Wert = toreV1Wert;
    r.GToreV1Wert = gToreV1Wert;
    r.ToreV2Wert = toreV2Wert;
    r.GToreV2Wert = gToreV2Wert;
    r.PktV1 = pktV1;
    r.PktV2 = pktV2;
    return r;
}

std::vector<std::pair<QString, QVariant>> ResultColumns(const ResultCopies& c)
{
    const db::TableDef* def = db::findTableDef(QStringLiteral("Spielplan"));
    std::vector<std::pair<QString, QVariant>> out;
    auto put = [&](const char* field, const auto& value) {
        // Tests whether the optional is filled, not what it holds: a WertOpt of false or a
        // Zuschauer of 0 is still written.
        if (!value)
            return;
        const QString name = QString::fromLatin1(field);
        // The table definition decides how the value is stored, so each name passed to put must be
        // a field of Spielplan; the pointer from field() is dereferenced without a check.
        out.emplace_back(name, db::toDb(*def->field(name), QVariant::fromValue(*value)));
    };
    put("ToreV1Orig", c.ToreV1Orig);
    put("ToreV2Orig", c.ToreV2Orig);
    put("ToreV1", c.ToreV1);
    put("ToreV2", c.ToreV2);
    put("ErgText", c.ErgText);
    put("ToreV1Wert", c.ToreV1Wert);
    put("GToreV1Wert", c.GToreV1Wert);
    put("ToreV2Wert", c.ToreV2Wert);
    put("GToreV2Wert", c.GToreV2Wert);
    put("PktV1", c.PktV1);
    put("PktV2", c.PktV2);
    put("ToreHzV1", c.ToreHzV1);
    put("ToreHzV2", c.ToreHzV2);
    put("WertOpt", c.WertOpt);
    put("Geprueft", c.Geprueft);
    put("Ausg", c.Ausg);
    put("Zuschauer", c.Zuschauer);
    put("SchiriKosten", c.SchiriKosten);
    put("Zusatz", c.Zusatz);
    return out;
}

void StoreResult(int planId, int spielNr, const ResultCopies& c)
{
    QStringList sets;
    QVariantList binds;
    // Column texts and values grow in step, so each placeholder meets its own value.
    for (const auto& [field, value] : ResultColumns(c)) {
        sets << db::quoteIdent(field) + QStringLiteral(" = ?");
        binds << value;
    }
    // With no field set, the statement would have an empty SET list, which is invalid SQL.
    if (sets.isEmpty())
        return;
    // These two belong to the WHERE clause and must follow the SET values, as the placeholders are
    // filled by position.
    binds << planId << spielNr;
    db::exec(db::connection(Global().DivisionDataDir),
             QStringLiteral("UPDATE \"Spielplan\" SET %1 WHERE \"PlanID\" = ? AND \"SpielNr\" = ?").arg(sets.join(QStringLiteral(", "))),
             binds);
}

int PointsForWin(bool threePoints)
{
    return threePoints ? 3 : 2;
}

int PointsForWin(int planId)
{
    const QVariant v = db::scalar(db::connection(Global().DivisionDataDir),
                                  QStringLiteral("SELECT \"Dreipunkte\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {planId});
    if (!v.isValid())
        return 3;
    // toBool() picks the bool overload. Passing an int would call this function again with the
    // value taken as a plan number.
    return PointsForWin(v.toBool());
}

// A draw gives 1 point each whatever p is. With p = 3, 2:1 gives {3, 0}, 0:X gives {0, 3}, and X:X
// or any pair with another code gives {0, 0}.
std::pair<int, int> PointsOf(int homeGoals, int awayGoals, int p)
{
    if (homeGoals >= 0 && awayGoals >= 0) {
        if (homeGoals > awayGoals)
            return {p, 0};
        if (homeGoals == awayGoals)
            return {1, 1};
        return {0, p};
    }
    if (homeGoals == ResultCode::X && awayGoals == 0)
        return {p, 0};
    if (homeGoals == 0 && awayGoals == ResultCode::X)
        return {0, p};
    return {0, 0};
}

bool CountsAsPlayed(int toreV1, int toreV2)
{
    return (toreV1 >= 0 && toreV2 >= 0) || toreV1 == ResultCode::X || toreV2 == ResultCode::X;
}

QString CountsAsPlayedSql(const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : db::quoteIdent(alias) + QLatin1Char('.');
    // A single arg() call replaces all three %1 markers with the prefix. The literal -7 is
    // ResultCode::X and has to change along with it.
    return QStringLiteral("(%1\"ToreV1\" >= 0 OR %1\"ToreV1\" = -7 OR %1\"ToreV2\" = -7)").arg(prefix);
}

bool CountsGoals(int toreV1Wert, int toreV2Wert)
{
    return toreV1Wert >= 0 && toreV2Wert >= 0;
}

Outcome OutcomeOf(int h, int y)
{
    // Goals are compared only after this test; otherwise two equal codes, such as -3 and -3, would
    // pass for a draw.
    if (CountsGoals(h, y)) {
        if (h > y)
            return Outcome::HomeWin;
        if (h == y)
            return Outcome::Draw;
        return Outcome::AwayWin;
    }
    if (h == ResultCode::X && y == 0)
        return Outcome::HomeWin;
    if (h == 0 && y == ResultCode::X)
        return Outcome::AwayWin;
    return Outcome::None;
}

void RewritePoints(int planId, bool threePoints)
{
    const QSqlDatabase con = db::connection(Global().DivisionDataDir);
    const int p = PointsForWin(threePoints);
    db::Transaction t(con);
    // A win is stored as 2 or 3, a draw as 1 and a loss as 0, so "> 1" picks out the wins under
    // either rule. Running this again with the same rule changes nothing.
    db::exec(con, QStringLiteral("UPDATE \"Spielplan\" SET \"PktV1\" = ? WHERE \"PlanID\" = ? AND \"PktV1\" > 1"), {p, planId});
    db::exec(con, QStringLiteral("UPDATE \"Spielplan\" SET \"PktV2\" = ? WHERE \"PlanID\" = ? AND \"PktV2\" > 1"), {p, planId});
    // Both columns are committed together, so home and away wins do not end up on different rules.
    t.commit();
}

} // namespace vnx
