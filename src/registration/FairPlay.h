#pragma once
// The fair-play table of a plan's clubs and players (also the top scorers) without widgets:
// grouped counts of the match reports and of the clubs' match-day incidents, the points with the
// settings' weights, and the ranking by a value.
#include "platform/report/ReportRequest.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::registration {

struct FairPlayWeights {
    int yellow = 2;
    int yellowRed = 3;
    int red = 5;
    int time = 1;
};
// The weights of the settings row.
FairPlayWeights SettingsWeights();
// The loaded plan's club names by slot (element 0 unused).
QStringList LoadedPlanClubNames();

// The values a table is ranked by.
enum class FairPlayValue { Yellow, YellowRed, Red, Time, Points, Goals };

struct ClubFairPlay {
    int slot = 0;
    QString name;
    int yellow = 0;
    int yellowRed = 0;
    int red = 0;
    int time = 0;
    int spectators = 0; // match days with spectator misconduct
    int noShow = 0;     // failures to appear
    int abandoned = 0;  // abandoned matches
    int points = 0;
};
// One row per slot 1..clubCount (names[slot], element 0 unused): every report row of the plan
// counts, whatever Eingesetzt holds; rows of a slot outside 1..clubCount are skipped; the
// incidents are the Fairverein flags. Points with the weights and 10/20/30.
std::vector<ClubFairPlay> ClubFairPlayTable(int planId, int clubCount, const QStringList& names, const FairPlayWeights& w);

struct PlayerFairPlay {
    QString pass;
    QString name; // "Name, Vorname" or the name alone
    int slot = 0;
    QString club;
    int yellow = 0;
    int yellowRed = 0;
    int red = 0;
    int time = 0;
    int goals = 0;
    int points = 0; // cards only
};
// Per pass number, name, first name and slot of the plan's report rows that stand in the plan's
// list in the same slot, with any card or goal; club 0 = every club, else that slot only.
std::vector<PlayerFairPlay> PlayerFairPlayTable(int planId, int club, const QStringList& names, const FairPlayWeights& w);

int valueOf(const ClubFairPlay& c, FairPlayValue v);
int valueOf(const PlayerFairPlay& p, FairPlayValue v);
// The sort key: value + 100000 as text (six digits, so text order is numeric order).
QString RankKey(int value);
// Ranked by the key (ties by slot); every club stays.
std::vector<ClubFairPlay> RankClubs(std::vector<ClubFairPlay> rows, FairPlayValue v, bool descending);
// Players whose value is not 0, ranked by the key (ties by name); "Tore" always descending.
std::vector<PlayerFairPlay> RankPlayers(const std::vector<PlayerFairPlay>& rows, FairPlayValue v, bool descending);

// --- Print
enum class FairPlayMode { Clubs, Players };
// VNX_FpVerPkt / VNX_FpVereine (clubs), VNX_FpSpPkt / VNX_FpSpieler (players): the points view
// or a single value.
QString FairPlayTemplate(FairPlayMode mode, FairPlayValue v);
struct FairPlayPrintHeader {
    QString plan;
    QString season;
    FairPlayWeights weights;
    QString club; // player mode: empty for "alle Vereine"
};
// The print table Temp (every ranked club; the first `limit` ranked players, the ranked value in
// `Tore`) and the request; the places are the rows' numbers.
report::ReportRequest ClubFairPlayPrint(const std::vector<ClubFairPlay>& ranked, FairPlayValue v, const FairPlayPrintHeader& h);
report::ReportRequest PlayerFairPlayPrint(const std::vector<PlayerFairPlay>& ranked, FairPlayValue v, int limit,
                                          const FairPlayPrintHeader& h);

// --- Quick entry of the clubs' counts per match day (Fairverein)
struct QuickEntryRow {
    int slot = 0; // 0: a row of the opening club list, which has no slot and is never stored
    QString name;
    int yellow = 0;
    int yellowRed = 0;
    int red = 0;
    int time = 0;
    bool spectators = false;
    bool noShow = false;
    bool abandoned = false;
    bool cream = false; // the 2nd, 4th ... match of the day
};
int QuickEntryPoints(const QuickEntryRow& r, const FairPlayWeights& w);
// The opening rows: the clubs by slot, without their slot.
std::vector<QuickEntryRow> QuickEntryClubList(const QStringList& names, int clubCount);
// One pair per match of the day in match-number order, home row first; empty when the day has
// no match.
std::vector<QuickEntryRow> MatchdayPairs(int planId, int matchday, const QStringList& names);
// The stored counts of the day into the rows with a slot; a slot without a stored row reads as
// zeros, so a kept row never shows (and stores) another day's values. False when the day has no
// row at all.
bool LoadMatchdayCounts(int planId, int matchday, std::vector<QuickEntryRow>& rows);
// Every row with a slot in one transaction; a missing row of (plan, day, slot) is created.
void StoreMatchdayCounts(int planId, int matchday, const std::vector<QuickEntryRow>& rows);
// The print table Temp (sums per slot over every match day) and the request of VNX_FpVerMan.RPT,
// sorted by the points in the direction asked.
report::ReportRequest QuickEntryPrint(int planId, const QString& planName, const QStringList& names, const FairPlayWeights& w,
                                      bool descending);

} // namespace vnx::registration
