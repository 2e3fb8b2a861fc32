#pragma once
// Loading a stored division or cup round into the program context, and the bye texts of the
// loaded plan's match days.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vnx {

struct PlanListRow {
    int IDNr = 0;
    QString Bezeichnung;
    int Vereine = 0;
    int Spieltage = 0;
};

// Seasons holding plans of the kind ("S" or "P"), archived ones included, newest first.
QStringList PlanSeasons(const QString& planKind);
// The plans of the kind in a season that are not archived, ordered by name.
std::vector<PlanListRow> PlanList(const QString& season, const QString& planKind);

// What the main window shows of a plan just loaded.
struct LoadedPlanLabels {
    QString season; // "Spielzeit " + season
    QString name;   // double quotes turned into single quotes
};

// Makes plan planId the loaded plan: repairs unset fields, takes the plan values into the
// context, saves the settings row and prepares the workspace. Returns nothing when no plan row
// has this identifier (nothing is then saved). Throws db::DbError.
std::optional<LoadedPlanLabels> LoadPlan(int planId);

// Clubs of one match day without a match (names[k] is the name of slot k + 1; a match is a pair
// of slots): the names in slot order, less every name equal to that of a slot playing. Clubs
// are told apart by name only; slots outside 1 .. names.size() name nobody.
QStringList ByeNames(const QStringList& names, const std::vector<std::pair<int, int>>& matches);
// ByeNames joined by ", ".
QString ByeText(const QStringList& names, const std::vector<std::pair<int, int>>& matches);

// The bye texts of the loaded plan in slot order, written to its match-day date rows (kind "S")
// in one transaction. Throws db::DbError.
void CalcLoadedPlanByes();

} // namespace vnx
