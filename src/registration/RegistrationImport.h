#pragma once
// What the registration-list import window decides, without widgets: the kind table, the
// season/division/club choices and their matching, the player selection and the age classes.
#include "registration/RegistrationFile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::registration {

// What a list kind shows and allows once a file is read.
struct KindView {
    QString caption;         // lblMeldart
    QString question;        // the question beside "JA"
    bool divisionSaves = false; // "Staffeldaten", "Stamm- und Staffeldaten", "in Stamm- und Staffeldaten"
    bool divisionList = false;  // the division list keeps its choice and stays enabled
    bool clubList = true;       // the club list is enabled
};
// jahrgangVon/-Bis: header lines 15 and 16 (kind 2).
KindView kindView(int kind, const QString& jahrgangVon, const QString& jahrgangBis);

struct DivisionChoice {
    int id = 0;
    QString name;
    QString code;
};
// The plans of a season by name.
std::vector<DivisionChoice> DivisionsOfSeason(const QString& season);
// Plans of the season with that code.
int CountDivisions(const QString& season, const QString& code);

struct ClubChoice {
    QString number;
    QString text; // name + "  (" + number + ")"
    int slot = 0; // the division slot; 0 for a master club
};
// Kind 3: the plan's clubs by name with their slots; otherwise every master club by name.
std::vector<ClubChoice> ClubChoicesOfPlan(int planId);
std::vector<ClubChoice> MasterClubChoices();
// The last entry whose number (or whole text) equals the given one; -1 when none or it is empty.
int LastClubByNumber(const std::vector<ClubChoice>& clubs, const QString& number);
int LastClubByText(const std::vector<ClubChoice>& clubs, const QString& text);
int LastDivisionByCode(const std::vector<DivisionChoice>& divisions, const QString& code);

// The player selection of the import window.
enum class GenderChoice { All = 0, Male = 1, Female = 2 };
struct PlayerSelection {
    GenderChoice gender = GenderChoice::All;
    QDate from; // invalid = no bound
    QDate to;
};
// Whether a player line (24 fields, RegistrationList::player) passes the selection. The
// birth date filters only when its text sorts after "0"; a lower bound alone filters from it on.
bool PassesSelection(const QStringList& player, const PlayerSelection& sel);
// The player lines (0-based) that the grid shows, in file order: repeated headers skipped.
std::vector<int> SelectPlayers(const RegistrationList& list, const PlayerSelection& sel);

// Grid columns of the player list and the file field of each (0 = the running number).
inline constexpr int kGridColumns = 23;
int gridColumnField(int column); // file field (1-based) of a grid column; 0 for column 0
inline const QString kEmptyDateMask = QStringLiteral("  .  .    ");
// The grid's texts of a player line, columns 1-22 (index 0 unused); dates empty -> the mask.
QStringList GridRowOf(const QStringList& player);

// The age classes of the window: 0 "beliebig", 1 "Senioren", 2 "A-Junioren" .. 8 "G-Junioren".
const QStringList& ageClassNames();
struct AgeBounds {
    QDate from; // invalid = empty
    QDate to;
};
// The bounds a class fills for a season "yyyy/yyyy"; both empty for "beliebig" or no season.
AgeBounds AgeClassBounds(int ageClass, const QString& season);

} // namespace vnx::registration
