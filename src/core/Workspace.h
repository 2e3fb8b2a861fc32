#pragma once
// Preparing the workspace below the program folder and filling the context from it.
#include <QStringList>

namespace vnx {

// The data folders created when missing, in the order they are created.
QStringList WorkspaceFolders();
// Creates the data folders that are missing, one level each, in their fixed order.
void CreateWorkspaceFolders();

// Folders, tables, upgrades, settings, clubs, match-day names and the result range.
void InitWorkspace();
// Refills PlanClubs for the loaded plan.
void LoadClubs();
// Refills MatchdayNames for the loaded plan.
void LoadMatchdayNames();

} // namespace vnx
