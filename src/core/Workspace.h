#pragma once
// Preparing the workspace below the program folder and filling the context from it.
#include <QStringList>

namespace vnx {

// The data folders created when missing, in the order they are created.
QStringList WorkspaceFolders();
// Creates the data folders that are missing, one level each, in their fixed order.
void CreateWorkspaceFolders();

// Folders, tables, upgrades, settings, clubs, match-day names and the result range, then the
// registered start steps.
void InitWorkspace();
// A start step of a later subsystem (the pairing-key stock), run by every InitWorkspace after
// the tables are created. The program and the tests' program folder register theirs; the core
// knows none of them. Registering one twice keeps it once.
using WorkspaceStep = void (*)();
void addWorkspaceStep(WorkspaceStep step);
// Refills PlanClubs for the loaded plan.
void LoadClubs();
// Refills MatchdayNames for the loaded plan.
void LoadMatchdayNames();

} // namespace vnx
