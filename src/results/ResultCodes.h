#pragma once
// How a match result is stored: the codes of the goal fields, the three copies of a result
// (played, printed, valued) with the points, and the tests every reader applies.
#include <QChar>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace vnx {

// Values a goal field may hold besides a goal count of 0 or more.
struct ResultCode {
    static constexpr int NoResult = -1;  // also every goal field of a new match
    static constexpr int Postponed = -3; // "verl."
    static constexpr int Abandoned = -4; // "Abbr."
    static constexpr int Cancelled = -5; // "ausg."
    static constexpr int X = -7;         // the "X" side of a valuation X:0, 0:X, X:X
};

// Text of one goal field: the number, "X", a code text, or empty (no result, unknown code).
QString ResultCodeText(int value);
// The code typed in the results entry: v, b, a, x (either case); nullopt for any other key.
std::optional<int> ResultCodeForKey(QChar key);

// The states the results entry writes; Valued is the hand-set copy of the match valuation.
enum class ResultState { NoResult, Score, Cancelled, Postponed, Abandoned, HomeAwarded, AwayAwarded, NeitherAwarded, Valued };

// The result fields of one Spielplan row. An empty optional leaves the stored field as it is.
struct ResultCopies {
    // played copy
    std::optional<int> ToreV1Orig, ToreV2Orig;
    // printed copy
    std::optional<int> ToreV1, ToreV2;
    std::optional<QString> ErgText;
    // valued copy
    std::optional<int> ToreV1Wert, GToreV1Wert, ToreV2Wert, GToreV2Wert;
    std::optional<int> PktV1, PktV2;
    // further fields some states set
    std::optional<int> ToreHzV1, ToreHzV2;
    std::optional<bool> WertOpt, Geprueft, Ausg;
    std::optional<int> Zuschauer;
    std::optional<double> SchiriKosten;
    std::optional<QString> Zusatz;

    // The writing rule of one state. p = points for a win; home/away are the goals of Score;
    // the half-time goals are written only when both are given and not negative.
    static ResultCopies forState(ResultState state, int p, int home = 0, int away = 0,
                                 std::optional<int> halfHome = {}, std::optional<int> halfAway = {});
    // A valuation set by hand: printed goals, both sides' valued goals and the points; the
    // played copy stays as it was.
    static ResultCopies valued(int toreV1, int toreV2, int toreV1Wert, int gToreV1Wert, int toreV2Wert,
                               int gToreV2Wert, int pktV1, int pktV2);
};

// The set fields of copies as Spielplan columns with their stored values, in one order.
std::vector<std::pair<QString, QVariant>> ResultColumns(const ResultCopies& copies);

// Writes the set fields of copies into the match planId/spielNr of the division database.
// Throws db::DbError.
void StoreResult(int planId, int spielNr, const ResultCopies& copies);

// 3 under the three-point rule, else 2.
int PointsForWin(bool threePoints);
// The plan's points for a win, from its Dreipunkte; 3 when the plan row is missing.
int PointsForWin(int planId);

// Points of home and away for a result of the printed or played copy.
std::pair<int, int> PointsOf(int homeGoals, int awayGoals, int p);

// A match counts as played on its printed copy: both sides goals, or an X on either side.
bool CountsAsPlayed(int toreV1, int toreV2);
// The same test in SQL, for a query on Spielplan; alias qualifies the fields ("S" -> "S"."ToreV1").
QString CountsAsPlayedSql(const QString& alias = {});

// Goals count only when both valued fields hold goals.
bool CountsGoals(int toreV1Wert, int toreV2Wert);

// Outcome on the valued copy. X:X is none of the three.
enum class Outcome { None, HomeWin, Draw, AwayWin };
Outcome OutcomeOf(int toreV1Wert, int toreV2Wert);

// After a change of the plan's point rule: every stored PktV1/PktV2 above 1 becomes the new
// win value; draws and losses stay. One transaction; throws db::DbError.
void RewritePoints(int planId, bool threePoints);

} // namespace vnx
