#pragma once
// The results entry of one match day: what its rows show, how a typed row is tidied and
// stored by the result rule, the first and last match day with a result, and the standings run
// that follows a save. No widgets: the window hands in its rows and shows what comes back.
#include "core/PlanLoad.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vnx {

// One editor row: the texts as the window shows them.
struct EntryRow {
    int SpielNr = 0;
    int SpielNrAnzeige = 0;
    QString HomeName, AwayName;
    QString Home, Away;         // goals, a code text ("ausg.", "verl.", "Abbr."), "X" or "Wert."
    QString HalfHome, HalfAway; // half-time goals
    QString Note;               // Zusatz
    QString Attendance;         // digits
    double Costs = 0.0;         // referee costs
    bool Geprueft = false;
    QString Date; // "dd.mm.yyyy", empty when none
    QString Time; // "hh:mm"
    bool Valued = false; // WertOpt: the goal fields are locked
};

// One match day of the day table.
struct MatchdayInfo {
    int Matches = 0;
    QString Date;  // "dd.mm.yyyy", empty when none
    QString Byes;  // the clubs without a match
};

// The state of one open entry window that the save reads and keeps.
struct EntryState {
    int CurrentDay = 1;
    bool ResultsToSave = false;
    bool StandingsPending = false;
    int FirstChangedDay = 1;
    int LastDay = 1;
};

// The standings engine, replaceable so that tests see the range it is given.
using StandingsRun = std::function<void(int planId, int fromDay, int toDay)>;
StandingsRun DefaultStandingsRun();

// True when the trimmed text is not empty and begins with a digit.
bool Zahl(const QString& text);
// True when the row holds something to store as a result; tidies the row's fields on the way
// (an X side makes the other "0" and the note "Wertung", a code empties the away side, a
// half-time count above the final one is lowered).
bool ZeileKomplett(EntryRow& row);

// A typed date in any form the program reads (ReadTypedDate); invalid when the text is no date.
QDate EntryDate(const QString& text);
QString EntryDateText(const QDate& date);

// The column boxes of the window as kept in the settings (1 half-time, 2 note, 4 attendance,
// 8 referee costs).
struct EntryColumns {
    bool HalfTime = false, Note = false, Attendance = false, Costs = false;
};
EntryColumns EntryColumnsFromBits(int bits);
int EntryColumnsBits(const EntryColumns& c);

// Seasons of the plans that are not framework plans ("F"), newest first.
QStringList EntrySeasons();
// The divisions ("S") of a season, ordered by name.
std::vector<PlanListRow> EntryDivisions(const QString& season);

// First and last match day of the plan with a match that counts as played; 1 and 1 when none.
std::pair<int, int> ResultMatchdayRange(int planId);
// The match day the entry opens on, which other windows start on too: the last with a played
// match, 1 when none, within 1..dayCount.
int EntryStartMatchday(int planId, int dayCount);
// The highest match day with a played match, 0 when none.
int LastPlayedMatchday(int planId);

// Match days 1..dayCount (index 0 unused): number of matches, the date and bye list of the day's
// date row; a day without a date row has neither.
std::vector<MatchdayInfo> MatchdayTable(int planId, int dayCount);

// The matches of a day in the order of their displayed numbers, as the rows show them; club
// names come from the loaded plan's club array.
std::vector<EntryRow> MatchdayRows(int planId, int day);

// Stores the rows of the shown day (every one, changed or not) and the standings of the days
// that may have changed (from the first changed day, or from 1 when any club of the loaded plan
// has a deduction, to the last day) in one transaction, then keeps the first and last match day
// with a result in the context and state; nothing is left pending. rows get their tidied texts.
// p = points for a win. Throws db::DbError: a failure, of the standings too, leaves the day, the
// standings and the flags as they were.
void SaveMatchday(int planId, int p, std::vector<EntryRow>& rows, EntryState& state, const StandingsRun& run = DefaultStandingsRun());

// The pending standings run of the state (from 1 when any club of the loaded plan has a
// deduction), then the flag cleared. Throws db::DbError and keeps the flag.
void RunPendingStandings(int planId, EntryState& state, const StandingsRun& run = DefaultStandingsRun());

// Per club of match spielNr, the first other match of the plan (lowest SpielNr) set on date in
// which the club plays, one line each: "<number>,  <home> - <away>". Empty when the date is free
// for both clubs.
QString DateClashLines(int planId, int spielNr, const QDate& date);
// The question asked before a clashing date is stored.
QString DateClashQuestion(const QString& home, const QString& away, const QString& dateText, const QString& lines);

} // namespace vnx
