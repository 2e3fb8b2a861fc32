#pragma once
// The cup results entry without widgets: the working grid of every match (26 text cells), the
// check of one entry row, carrying winners into the later rounds, the byes of a round and the
// save. A cup stores only the printed copy of a result; the standings are never touched.
#include "cup/CupPlan.h"
#include "cup/CupTeams.h"
#include "platform/report/ReportRequest.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::cup {

// Columns of the results grid G.
enum ResCol {
    RNr = 0, RDatum, RZeit, RStamm, RHeim, RAusw, RToreH, RToreA, RSieger, RLeer, RErg,
    RVerein1, RVerein2, RVerein1Stamm, RVerein2Stamm, RPokalHeim, RPokalAusw, RRunde, RZusatz,
    R90H, R90A, RHzH, RHzA, RZuschauer, RGeprueft, RKosten, ResColCount
};

using ResultGrid = std::vector<QStringList>;

// "Begins with a digit" (trimmed), not "is a number".
bool IstZahl(const QString& text);
// The goal text of a stored value: the number, "X", "ausg.", "Abbr.", "verl." or empty.
QString CupGoalText(int goals);
// The final result of a stored match as the entry shows it. A code ("ausg.", "Abbr.", "verl.")
// stands in the home column with the away column empty, as it was typed, whichever stored column
// holds it (the save writes it into both): a code is no goal count and decides no winner.
struct CupStoredResult {
    QString home, away;
    QString winner; // "H", "A" or empty
};
CupStoredResult CupResultOfStored(int toreV1, int toreV2);

// What a goal field of the entry may hold when it is left: nothing or digits (the keys take three,
// a stored value may have more); the final result also "X", and its home side the codes "ausg.",
// "Abbr.", "verl." (the keys and the load put them there). Anything else, "X7" say, is refused.
enum class CupGoalField { FinalHome, FinalAway, Partial };
bool CupGoalTextAllowed(const QString& text, CupGoalField field);

// Every match of the cup ordered by round and number (one query).
ResultGrid LoadCupResults(int planId);

// The fields of one entry row as the user left them.
struct CupEntry {
    QString home, away, zusatz, h90, a90, hHz, aHz, attendance, costs;
    bool checked = false;
};
struct CupEntryCheck {
    QString winner;    // "H", "A" or empty
    QString drawText;  // set when a draw was refused
};
// Takes one entry row into its grid row under the entry rules (in their order); the entry is
// changed as the fields must show it afterwards.
CupEntryCheck CheckCupEntry(CupEntry& entry, QStringList& row);
// ZeileLeeren: away goals, addition, 90-minute and half-time goals and the result text emptied.
void ClearCupEntryRest(CupEntry& entry, QStringList& row);
// A grid row that holds a result: both goals, an X or a code.
bool CupRowHasResult(const QStringList& row);
// The entry reads as a draw or has one goal field empty (no X, no code): a correction under way,
// not a result. Both fields empty is no such entry: that takes the result away.
bool CupEntryUndecided(const CupEntry& entry);
// The result of a grid row taken away, as the check leaves a row without one.
void ClearCupResult(QStringList& row);

// The tidy of the shown round's rows: a one-sided or empty final result is removed from the grid.
void TidyCupRows(ResultGrid& grid, const std::vector<int>& rows);
// Carries every winner into the later matches waiting for it and resets the waiting sides of a
// match without a result (not for "ausg.", "verl.", "Abbr."); one pass in grid order.
void CarryCupWinners(ResultGrid& grid);
// Carries the winners of one round only; never resets.
void CarryCupRoundWinners(ResultGrid& grid, int round);

// The teams still in the competition without a match in round r (the shared rule of the
// planning), as names joined by ", ", and round r's PSpielFrei rows rewritten (one transaction).
QString CupByesOfRound(int planId, const ResultGrid& grid, const CupRoundTable& rounds, int round, int roundCount, int clubCount);

// The byes of every round into PSpielFrei and the "P" rows' texts, then every match's sides and
// printed result (with addition, 90-minute and half-time goals, attendance, checked mark and
// costs; a match without a result gets the no-result values and keeps attendance and mark): one
// transaction. rounds[r].spielfrei is updated. Attendance and costs must have been validated.
void StoreCupResults(int planId, ResultGrid& grid, CupRoundTable& rounds, int roundCount, int clubCount);

// Reads a cost text with the German decimal comma ("12,5" -> 12.5; empty -> 0); false when it
// is no amount.
bool ReadCupCosts(const QString& text, double* value);

// The most matches of one round (the editor rows the window needs); rounds outside
// 1..roundCount are not counted.
int CupMaxRoundMatches(const ResultGrid& grid, int roundCount);
// Grid indices of round r's matches, in grid order.
std::vector<int> CupResultRoundRows(const ResultGrid& grid, int round);
// A match takes a result once both sides are clubs, not winners still to come.
bool CupMatchTakesResult(const QStringList& row);

// The print: the scratch table "Temp" with one row per match of rounds from..to (grid order);
// the "checked" marks only when checkedMarks.
void FillCupResultsPrint(const ResultGrid& grid, const CupRoundTable& rounds, int from, int to, bool checkedMarks);
// The template's file name.
QString CupResultsTemplate();
// The request over "Temp" with the seven formula values of the plan row planId.
report::ReportRequest CupResultsPrintRequest(int planId);

} // namespace vnx::cup
