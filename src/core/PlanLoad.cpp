/*
 * Lists the stored plans, makes one of them the loaded plan and works out which clubs have no
 * match on a matchday. LoadPlan copies the plan's row into the shared Global() fields, then saves
 * the settings and sets up the workspace. CalcLoadedPlanByes relies on those fields: for each
 * matchday it reads the pairings, derives the names left over and stores them as text.
 */
#include "core/PlanLoad.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/Repairs.h"
#include "core/Settings.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

namespace vnx {

QStringList PlanSeasons(const QString& planKind)
{
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"PlanID\" WHERE \"PlanTyp\" = ? "
                                          "ORDER BY \"Spielzeit\" DESC"),
                           {planKind});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::vector<PlanListRow> PlanList(const QString& season, const QString& planKind)
{
    // A plan whose archive flag was never set counts as not archived.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"IDNr\", \"Bezeichnung\", \"Vereine\", \"Spieltage\" FROM \"PlanID\" "
                                          "WHERE IFNULL(\"Archiv\", 0) = 0 AND \"Spielzeit\" = ? AND \"PlanTyp\" = ? "
                                          "ORDER BY \"Bezeichnung\" COLLATE DE, \"IDNr\""),
                           {season, planKind});
    std::vector<PlanListRow> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
    return out;
}

std::optional<LoadedPlanLabels> LoadPlan(int planId)
{
    GlobalContext& g = Global();
    // A plan that is gone leaves the loaded plan as it was.
    if (!db::scalar(divisionDb(), QStringLiteral("SELECT 1 FROM \"PlanID\" WHERE \"IDNr\" = ?"), {planId}).isValid())
        return std::nullopt;
    g.CurrentPlanID = planId;
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"Spielzeit\", \"PlanTyp\", \"Bezeichnung\", \"Vereine\", \"Spieltage\", "
                                          "\"StaffelTyp\", \"Dreipunkte\", \"Kontrolle\", \"ErsteSpielNr\", \"Aufsteiger\", "
                                          "\"Absteiger\", \"Relegation\", \"RelegationAbstieg\", \"Lizenz\" "
                                          "FROM \"PlanID\" WHERE \"IDNr\" = ?"),
                           {planId});
    if (!q.next())
        return std::nullopt;
    const QString season = q.value(0).toString();
    // Everything except "S" is treated as "P", so the rest of the program meets just these two
    // values.
    g.CurrentPlanType = q.value(1).toString() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("P");
    g.CurrentPlanName = q.value(2).toString().replace(QLatin1Char('"'), QLatin1Char('\''));
    g.LoadedPlanSeason = season;
    g.CurrentSeason = season;
    g.CurrentClubCount = q.value(3).toInt();
    g.CurrentMatchdayCount = q.value(4).toInt();
    g.CurrentLeagueType = q.value(5).toString().left(1);
    g.CurrentThreePoints = q.value(6).toBool();
    g.CurrentPlanControlled = q.value(7).toBool();
    g.CurrentFirstMatchNo = q.value(8).toInt();
    g.PromotedCount = q.value(9).toInt();
    g.RelegatedCount = q.value(10).toInt();
    g.PromotionPlayoffCount = q.value(11).toInt();
    g.RelegationPlayoffCount = q.value(12).toInt();
    g.CurrentDivisionLeader = q.value(13).toString();
    // Ends the read before the calls below. Those take no arguments, so the global fields have to
    // be filled by now.
    q.finish();
    const LoadedPlanLabels labels{QStringLiteral("Spielzeit ") + season, g.CurrentPlanName};
    SaveSettings();
    InitWorkspace();
    return labels;
}

QStringList ByeNames(const QStringList& names, const std::vector<std::pair<int, int>>& matches)
{
    // Names are blanked in a copy, while slots are looked up in the untouched original, so
    // positions stay valid throughout. With A, B, C and the match 1 against 3, A and C are blanked
    // and B remains.
    QStringList list = names;
    const auto clear = [&](int slot) {
        // Slots count from 1; 0 or a number beyond the list names no club and is ignored.
        if (slot < 1 || slot > names.size())
            return;
        const QString playing = names[slot - 1];
        // Compares names, not positions, so a club entered in two slots is not listed as free when
        // one of them plays.
        for (QString& entry : list)
            if (entry == playing)
                entry.clear();
    };
    for (const auto& [home, away] : matches) {
        clear(home);
        clear(away);
    }
    // Also drops slots that had no name from the start.
    list.removeAll(QString());
    return list;
}

QString ByeText(const QStringList& names, const std::vector<std::pair<int, int>>& matches)
{
    return ByeNames(names, matches).join(QStringLiteral(", "));
}

// The rows come in no set order, which does not matter to ByeNames.
std::vector<std::pair<int, int>> MatchPairsOfDay(const QSqlDatabase& d, int planId, int day)
{
    std::vector<std::pair<int, int>> matches;
    QSqlQuery q = db::exec(d,
                           QStringLiteral("SELECT \"Verein1\", \"Verein2\" FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND \"Spieltag\" = ?"),
                           {planId, day});
    while (q.next())
        matches.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    return matches;
}

void StoreByeText(const QSqlDatabase& d, int planId, int day, const QString& text)
{
    // The field definition is looked up on the first call only; toDb uses it to convert the text
    // for this column.
    static const db::FieldDef& field = *db::findTableDef(QStringLiteral("Termine"))->field(QStringLiteral("spielfrei"));
    // The inner query picks the lowest "LfdNr", so one row at most is changed even if the day has
    // several of type S. Without such a row nothing is written.
    db::exec(d,
             QStringLiteral("UPDATE \"Termine\" SET \"spielfrei\" = ? WHERE \"LfdNr\" = "
                            "(SELECT \"LfdNr\" FROM \"Termine\" WHERE \"PlanID\" = ? AND \"Spieltag\" = ? "
                            "AND \"Typ\" = 'S' ORDER BY \"LfdNr\" LIMIT 1)"),
             {db::toDb(field, text), planId, day});
}

void CalcLoadedPlanByes()
{
    const GlobalContext& g = Global();
    QSqlDatabase d = divisionDb();
    QStringList names;
    // PlanClubs is read from index 1, matching the slot numbers in the matches. A club missing
    // from it still adds an empty name, so later clubs keep their slots.
    for (int k = 1; k <= g.CurrentClubCount; ++k)
        names << (k < int(g.PlanClubs.size()) ? g.PlanClubs[size_t(k)].Name : QString());

    // One transaction covers all matchdays, so the bye texts are committed together.
    db::Transaction tx(d);
    for (int day = 1; day <= g.CurrentMatchdayCount; ++day)
        StoreByeText(d, g.CurrentPlanID, day, ByeText(names, MatchPairsOfDay(d, g.CurrentPlanID, day)));
    tx.commit();
}

} // namespace vnx
