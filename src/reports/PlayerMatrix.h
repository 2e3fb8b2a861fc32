#pragma once
// The players of one club by match day without widgets: which player was used in which match
// (blue), what cannot be marked (grey: no match that day, or no result), the checks of marking a
// player (the report's same-day, eligibility and suspension look-ups), storing the marks as
// report rows and deleting a used player's row.
#include "reports/ReportEditing.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vnx::reports {

// A club of the plan; the list is indexed by slot (0 .. highest slot), gaps have slot 0.
struct MatrixClub {
    int staffNr = 0;
    QString stammNr = QStringLiteral("0");
    QString name;
};
std::vector<MatrixClub> MatrixClubs(int planId);

// The greatest match day with a played result (0: none).
int LastPlayedMatchday(int planId);

enum class CellState { White, Blue, Lime, Red, Yellow, Fuchsia, Grey };
// The cell's colour: #FFFFFF, #0000FF, #00FF00, #FF0000, #FFFF00, #FF00FF, #808080.
unsigned CellRgb(CellState s);
// A new mark, not stored yet.
inline bool IsNewMark(CellState s)
{
    return s == CellState::Lime || s == CellState::Red || s == CellState::Yellow || s == CellState::Fuchsia;
}

struct MatrixCell {
    CellState state = CellState::White;
    QString hint;
    bool notEligible = false; // answered "not eligible" when marked; kept beside the colour
};
struct MatrixPlayer {
    QString name; // "Name Vorname"
    QString pass;
};
struct PlayerMatrix {
    int planId = 0;
    int slot = 0;
    int days = 0;
    std::vector<int> spielNr;    // per day (index day - 1): the club's match, 0 for none
    std::vector<MatrixPlayer> players;
    std::vector<std::vector<MatrixCell>> cells; // [player][day - 1]
};
// The club's players by name, match days 1 .. lastDay; clubs from MatrixClubs. Throws db::DbError.
PlayerMatrix LoadPlayerMatrix(int planId, int slot, const std::vector<MatrixClub>& clubs, int lastDay);

// The match of a column, for the fields above the matrix.
struct MatrixMatch {
    int spielNr = 0;
    int anzeige = 0;
    QDate date;
    int verein1 = 0, verein2 = 0;
    QString home, away, result; // result "ToreV1 : ToreV2"
};
std::optional<MatrixMatch> MatrixMatchOf(int planId, int spielNr, const std::vector<MatrixClub>& clubs);

// The questions of marking a player, in the order they are asked: same day, not eligible,
// suspended, yellow ban (the lists of the club).
struct MarkQuestion {
    enum Kind { SameDay, NotEligible, Suspended, YellowBan } kind;
    QString text;
    QString title;
};
std::vector<MarkQuestion> MarkChecks(int planId, const MatrixMatch& match, const MatrixPlayer& player, const std::vector<JudgmentRow>& judgments,
                                     const std::vector<YellowBanRow>& yellow);
// Red when suspended, else yellow for a yellow ban, else fuchsia when not eligible, else lime.
CellState MarkColour(bool suspended, bool yellowBan, bool notEligible);

// One new mark to store.
struct NewMark {
    int spielNr = 0;
    QString pass;
    CellState state = CellState::Lime;
    bool notEligible = false;
};
// Appends a report row for each mark whose match has none of the pass number yet, at the first
// free position 1..18 of the club's side; one transaction. Returns the match numbers (printed)
// of the marks left out because that side already holds 18 rows, and sets stored[i] for each
// mark that has its row now.
std::vector<int> StoreMarks(int planId, int slot, const QString& stammNr, const QString& season, const std::vector<NewMark>& marks,
                            std::vector<bool>* stored = nullptr);

// Every NULL field of the report rows gets its default, in one statement.
void BerichtNullDefaults();

} // namespace vnx::reports
