#pragma once
// A player of a club's registration list beside his master data: what each side shows, which
// side is marked, which take button is open; and the saves and take-overs into the master data
// and the division's player list. No widgets.
#include "registration/RegistrationFile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace vnx::registration {

// The compared fields, in the order they are filled.
enum class Cmp {
    Name = 0,
    Vorname,
    Passnummer,
    GebDat,
    SpielBerPflicht,
    SpielBerFreund,
    SpielBerSenioren,
    SpBerEnde,
    Strasse,
    PLZ,
    Ort,
    Telefon1,
    Telefon2,
    TelMobil,
    Telefax,
    EMail,
    Geschlecht,
    Aktiv,
    Verein,
};
inline constexpr int kCompared = 19;
bool isDateCmp(Cmp f);
// The player grid's column of a field (1-18); 0 for the club.
int gridColumnOfCmp(Cmp f);

// A date as the comparison shows it: dd.mm.yyyy, or the empty mask for "no date".
QString shownDate(const QDate& d);
// A shown date back: invalid for the mask or an empty text.
QDate dateOfShown(const QString& s);

// The master player of a pass number with his club (Spieler joined with Vereine).
struct MasterRecord {
    bool found = false;
    std::array<QString, kCompared> shown; // texts as the master panels show them (dates shown, gender "m"/"w")
    bool male = false;
    bool active = false;
    bool passOK = false;
    QString club;
};
MasterRecord LoadMasterRecord(const QString& pass);

// One compared field: both texts, the marks and whether its take button is open.
struct FieldView {
    QString registration;
    QString master;
    bool registrationRed = false;
    bool masterRed = false;
    bool takeEnabled = true;
    bool keepTakeState = false; // gender and active of a player the master data lack
};
struct ComparisonView {
    std::array<FieldView, kCompared> fields;
    bool found = false;
    bool registrationActive = false;
    bool masterActive = false;
    bool masterMale = false;
    bool passOK = false;
    QString masterClub; // empty: no club chosen
};
// The registration gender text of a grid value ("männlich", "weiblich", empty).
QString genderText(const QString& gridValue);
// gridRow: the player grid's 23 cells; registrationClub: the file's (confirmed) club number.
ComparisonView Compare(const QStringList& gridRow, const QString& registrationClub);
// The text rule: registrationRed/masterRed/takeEnabled of one text pair (empty registration:
// the registration side is marked; a date's empty registration text is the mask).
void markPair(FieldView& v, bool isDate);

// The master side as the window holds it when a save runs.
struct MasterValues {
    std::array<QString, kCompared> shown; // dates shown, gender "m"/"w"
    bool male = false;
    bool active = false;
    bool passOK = false;
    QString club; // lblStammVNr
};

// SavePlayerToMaster's checks, in order; empty when the save may go on. question says whether
// the window asks (Yes goes on) or shows an error and stops.
struct SaveCheck {
    QString text;
    QString title;
    bool question = false;
};
std::vector<SaveCheck> MasterSaveChecks(const MasterValues& m, const QString& fileClub, const QString& chosenClub,
                                        const QString& fileCode, const QString& chosenCode);
std::optional<SaveCheck> DivisionSaveCheck(const MasterValues& m, int slot, int planId);
// The plan and the club's slot of a division save.
std::optional<SaveCheck> DivisionTargetCheck(int slot, int planId);
// Writes the master side into Spieler (the row of the pass number, or a new one). Contract
// fields from the grid row, only when not empty.
void StoreMasterValues(const MasterValues& m, const QStringList& gridRow);
// Writes the master side into StSpieler of the plan (the row of the pass number, or a new one).
void StoreDivisionValues(const MasterValues& m, int planId, const QString& season, int slot);
// Both in one transaction over both databases.
void StoreMasterAndDivisionValues(const MasterValues& m, const QStringList& gridRow, int planId, const QString& season, int slot);

// The take-alls. Rows are grid rows (23 cells), processed from the last to the first; the result
// says which rows leave the grid. One transaction over both databases.
struct TakeAllResult {
    int master = 0;
    int division = 0;
    std::vector<int> removed; // indexes into rows, last first
};
TakeAllResult TakeAllIntoMaster(const std::vector<QStringList>& rows, const QString& registrationClub);
TakeAllResult TakeAllIntoMasterAndDivision(const std::vector<QStringList>& rows, const QString& registrationClub, int planId,
                                           const QString& season, int slot);
// Test seam: called before each row's store; may throw to break the run half-way.
void setTakeAllRowHook(std::function<void(int)> hook);

} // namespace vnx::registration
