#pragma once
// What the standings view and the manual final order read and write: the stored standings of a
// day in the order shown, the texts of their cells, the line colours and trend pictures, the
// print's scratch table TempTab and the stored manual order. No widgets, and nothing computed:
// every count comes from the rows CalcStandings stored.
#include <QChar>
#include <QString>
#include <map>
#include <vector>

namespace vnx {

// How a plan ranks: Dreipunkte and Tordifferenz of its plan row (both true when it is missing).
struct PlanRanking {
    bool threePoints = true;
    bool byDifference = true;
};
PlanRanking ReadPlanRanking(int planId);

// One group of counters: total (G), home (H) or away (A).
struct StandingsGroup {
    int Spiele = 0, Gew = 0, Unent = 0, Verl = 0, Tore = 0, Gegen = 0, Plus = 0, Minus = 0;
    double Torquotient = 0.0;
};

// One stored standings row with the club's row of StVereine.
struct StandingsRow {
    int LfdNr = 0;
    int Verein = 0;
    int Platz = 0;
    int PlatzVor = 0;
    StandingsGroup G, H, A;
    QString Name;           // StVereine
    bool AusserKon = false; // StVereine

    // kind 'G', 'H' or 'A'.
    const StandingsGroup& group(QChar kind) const;
};

// The kinds of table: total, home, away.
constexpr QChar kTotalTable = QLatin1Char('G');
constexpr QChar kHomeTable = QLatin1Char('H');
constexpr QChar kAwayTable = QLatin1Char('A');

// Every stored row of the day (also rows without a club), by stored Platz.
std::vector<StandingsRow> TotalStandings(int planId, int day);
// The same for every day of the plan at once (one query), by day; with lastDay >= 0 only the days
// up to it.
std::map<int, std::vector<StandingsRow>> TotalStandingsByDay(int planId, int lastDay = -1);
// Rows of the day ordered for the home or away table: clubs in competition first, then the
// group's plus points, minus points (two-point rule only), difference or stored quotient and
// goals, a tie to the higher slot.
std::vector<StandingsRow> HomeAwayStandings(int planId, int day, QChar kind, const PlanRanking& ranking);
// The order HomeAwayStandings applies, for rows computed in memory (the text module's half-season
// tables): clubs in competition first, plus points descending, minus points ascending (two-point
// rule only), difference or quotient descending, goals descending, the higher slot first.
struct RankKey {
    bool outOfCompetition = false;
    int plus = 0, minus = 0, diff = 0;
    double quotient = 0.0;
    int goals = 0;
    int slot = 0;
};
bool RanksBefore(const RankKey& a, const RankKey& b, const PlanRanking& ranking);
// The rows of a kind in the order the view shows them.
std::vector<StandingsRow> StandingsOfKind(int planId, int day, QChar kind, const PlanRanking& ranking);

// True when the day's rows hold no computed standings yet (its first row has no club).
bool NoStandingsStored(const std::vector<StandingsRow>& rows);

// The difference (whole number) or the quotient with two decimals in the system locale; the
// quotient cell is empty outside -1000 .. 1000.
QString DiffOrQuotText(const StandingsGroup& g, bool byDifference);
// "Diff." or "Quot.".
QString DiffOrQuotHeading(bool byDifference);
// Points cell and minus-points cell: "12" and "" under the three-point rule, "12 :" and "4"
// under the two-point rule.
struct PointsTexts {
    QString Points, Minus;
};
PointsTexts PointsCellTexts(const StandingsGroup& g, bool threePoints);
// One cell of both: "12" or "12 :4".
QString PointsText(const StandingsGroup& g, bool threePoints);

// Background of a line of the total table; a later rule wins over an earlier one.
enum class LineColour { White, PromotionPlayoff, Promotion, Relegation, RelegationPlayoff, OwnClub };
struct TableZones {
    int Clubs = 0, Promoted = 0, PromotionPlayoff = 0, Relegated = 0, RelegationPlayoff = 0;
};
LineColour TotalLineColour(int line, const TableZones& zones, bool ownClub);
// The club of StammNr is the user's own (the setting StandardEigenerVerein; "0" or empty is none).
bool IsOwnClub(const QString& stammNr, const QString& ownClubNo);

// Trend picture of line n of the total table against the stored previous place.
enum class Trend { None, Up, Down };
Trend TrendOf(int shownDay, int line, int platzVor);

// True when every match of the plan counts as played (a plan without matches counts).
bool AllMatchesCountAsPlayed(int planId);

// The print's scratch table TempTab in the scratch folder: re-created and filled with the rows
// of the day in the view's order of the kind (rows without a club left out). One transaction.
void FillStandingsPrintTable(int planId, int day, QChar kind, const PlanRanking& ranking);
void DropStandingsPrintTable();

// The day whose order the manual final order changes: the last day of the stored standings
// (0 when none is stored).
int FinalStandingsDay(int planId);
// Places 1, 2, ... for the standings rows lfdNrs (in that order) of the plan; unknown numbers
// and 0 are passed over. One transaction; throws db::DbError.
void StoreManualOrder(int planId, const std::vector<int>& lfdNrs);

} // namespace vnx
