#pragma once
// Filling a side's report without widgets: the flag rules, marks, moves and shirt numbers on the
// side model; the player-selection list and the checks of adding a player; the yellow and
// yellow-red cards with their bans; the three suspension lists of the side's club and the
// served-match operations; deleting marked players and copying the club's previous report.
#include "reports/MatchReport.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vnx::reports {

// ---- the side model

// What a flag click changed beyond the model (the window writes these at once).
struct FlagEffects {
    bool yellowChanged = false;    // the yellow flag was toggled (set: yellowSet)
    bool yellowSet = false;
    bool yellowRedChanged = false; // the yellow-red flag was toggled (set: yellowRedSet)
    bool yellowRedSet = false;
    bool passCleared = false;      // the pass-missing flag was cleared
};
// Toggles flag f of a row that holds a player: every flag but "used" also sets "used"; clearing
// "used" clears the others; one captain per side. The eligibility cell is not a flag: see
// ToggleEligibility.
FlagEffects ToggleFlag(ReportSide& side, int row, Flag f);
void ToggleEligibility(ReportLine& line);
// Moves the player of row s to position t (rows from 0); the rows between shift by one.
void MoveRow(ReportSide& side, int s, int t);
// Shirt numbers 1, 2, 3 ... down the rows that hold a player; the others empty.
void RenumberShirts(ReportSide& side);
// The next row (down) or previous row (up) that holds a player, wrapping; -1 when none does.
int NeighbourRow(const ReportSide& side, int row, bool down);
// Rows before the first empty one (18 when none is empty).
int RowsBeforeFirstEmpty(const ReportSide& side);
// The yellow count after a toggle, and whether a ban is to be offered: only when the count
// rises to a multiple of banAfter (0: never).
struct YellowStep {
    int count = 0;
    bool offerBan = false;
};
YellowStep YellowCountStep(const QString& cellText, bool nowSet, int banAfter);

// ---- what the checks and writes need of the match shown

struct MatchShown {
    int planId = 0;
    int spielNr = 0;
    int anzeige = 0;
    QDate date; // invalid: none
    QString planName;
    QString season;
    QString home, away; // names
    int slot = 0;
    QString clubStamm;
    QString clubName;
    bool homeSide = true;
    QString matchText() const { return home + QStringLiteral(" - ") + away; }
};

// ---- selection list and adding

struct SelectablePlayer {
    QString name, first, pass;
    QString eligibleFrom; // dd.mm.yyyy; "30.12.1899" when none
};
// The side's list players without a report row in this match, by name.
std::vector<SelectablePlayer> SelectionList(const MatchShown& m);

// The other matches of that day in which the player has a report row (any plan, used or not);
// empty without a match date. Each line "date,  plan,  number,  home - away".
QStringList SameDayMatches(const QString& pass, const QDate& date, int exceptPlan = 0, int exceptMatch = 0);
QString SameDayQuestion(const QString& pass, const QStringList& lines);

struct JudgmentRow {
    QString pass, uNummer, spielerName;
    QDate von, bis;
    int noch = 0;
};
struct YellowBanRow {
    qint64 lfdNr = 0;
    QString spielerName, verein, pass;
};
struct YellowRedRow {
    qint64 lfdNr = 0;
    QString pass, name;
};
struct SuspensionLists {
    bool judgmentsShown = false; // false without a match date
    std::vector<JudgmentRow> judgments;
    std::vector<YellowBanRow> yellow;
    std::vector<YellowRedRow> yellowRed;
};
struct SuspensionRules {
    bool yellowBanCheck = false;
    bool yellowRedBanCheck = true;
    bool yellowRedPerPlan = true;
    bool onlyThisPlan = false; // chkStaffel
};
SuspensionLists GesperrteAnzeigen(const MatchShown& m, const SuspensionRules& rules);
// The club's open judgments (of one plan when onlyPlan > 0) and open yellow bans, any season.
std::vector<JudgmentRow> OpenJudgments(const QString& clubStamm, int onlyPlan = 0);
std::vector<YellowBanRow> OpenYellowBans(const QString& clubStamm);

// One question of the add step, in the order the window asks them.
struct AddQuestion {
    enum Kind { SameDay, Suspended, NotEligible, Contract } kind;
    QString text;
    QString title;
};
// The questions of adding a player (the same-day check first). Contract is a warning with OK.
std::vector<AddQuestion> AddChecks(const MatchShown& m, const SelectablePlayer& p, const SuspensionLists& lists, const SuspensionRules& rules);
// Puts the player into the first empty row and appends his report row unless the side has one
// of his pass number (one transaction). Returns the row, -1 when 18 rows are in use.
int AddPlayer(ReportSide& side, const MatchShown& m, const SelectablePlayer& p, bool suspended, bool notEligible);

// ---- cards

void StoreYellowBan(const MatchShown& m, const QString& pass, const QString& name, int count);
// The unserved ban of this plan, match and pass number, when there is one.
void DeleteUnservedYellowBan(const MatchShown& m, const QString& pass);
// Writes or deletes the yellow-red row of the match.
void SetYellowRedRow(const MatchShown& m, const QString& pass, bool set);
void DeletePassRequest(const MatchShown& m, const QString& pass);

// ---- served matches

struct CountedMatch {
    int spielNr = 0; // printed number
    QDate datum;
    QString spiel;
};
std::vector<CountedMatch> CountedMatches(const QString& uNummer);
// "Spiel anrechnen" is blocked only by this match (plan and printed number).
bool MatchCountedFor(const QString& uNummer, int planId, int anzeige);
void CountMatch(const QString& uNummer, const MatchShown& m);
void SettleJudgment(const QString& uNummer, const QString& pass);
void DeleteCountedMatch(const QString& uNummer, int spielNr);
void ServeYellowBan(qint64 lfdNr, int spielNr);
void ServeYellowRedBan(qint64 lfdNr, const MatchShown& m);
QString YellowRedInfo(qint64 lfdNr);

// ---- deleting and copying

// Deletes the report rows and yellow-red rows of the passes in this match; one transaction.
void DeletePlayers(const MatchShown& m, const QStringList& passes);
// The club's previous played match in the plan (by Zaehler); 0 when none.
int PreviousMatch(const MatchShown& m);
// The pass numbers of that match's side rows, in LfdNr order.
QStringList PreviousRows(int planId, int spielNr, int slot);
// Appends the players (empty entries are skipped positions); one transaction.
void CopyPlayers(const MatchShown& m, const QStringList& passes);

} // namespace vnx::reports
