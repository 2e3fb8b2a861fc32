#pragma once
// The round planning without widgets: every match of the cup as the planning's rows, the tidy
// that resets half-placed pairings, the reset of later rounds, the teams still available and the
// store of the pairings with the round's byes, in one transaction.
#include "cup/CupTeams.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::cup {

struct PlanningRow {
    int nr = 0, round = 0;
    QString home, away;                                   // sides as shown
    int v1 = 0, v2 = 0;
    QString stamm1 = QStringLiteral("0"), stamm2 = QStringLiteral("0");
    QString ergText;
    char decided = 0;                                     // 'H', 'A' or 0
    int pokalHeim = 0, pokalAusw = 0;
};

// Every match of the cup in number order, sides shown as every cup window shows them.
std::vector<PlanningRow> LoadPlanningRows(int planId);

// Resets every row that is not complete (both sides shown, or both placeholders set) to open.
void TidyPlanningRows(std::vector<PlanningRow>& rows);
// Resets every row of a round after round to open, its result mark included.
void ResetRoundsAfter(std::vector<PlanningRow>& rows, int round);
std::vector<CupMatchSides> SidesOf(const std::vector<PlanningRow>& rows);

// The name of a team of the planning's list: the club's name (30 characters) or "Sieger Spiel " + n.
QString CupTeamName(const CupTeam& t);

// Rewrites one round's PSpielFrei rows (a placeholder as 1000000 + n, a club with its master
// number); returns the teams' names. Runs inside the caller's transaction when there is one.
QStringList WriteCupRoundByes(int planId, int round, const std::vector<CupTeam>& byes);

// Writes every row's sides (a match whose home side is no club loses its result: goals -1, texts
// empty, costs 0), then round's byes in PSpielFrei and its "P" row's bye text: one transaction.
void StorePlanning(int planId, const std::vector<PlanningRow>& rows, int round, const std::vector<CupTeam>& byes);

} // namespace vnx::cup
