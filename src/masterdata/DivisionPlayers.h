#pragma once
// A division's player lists (StSpieler) filled from the master players or from a stored division,
// and the player information sheet. No widgets: the windows TFrmStamm, TSpielerAusStaffel and
// TSpielerinfo show what these routines read and call them to store.
#include "platform/report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::masterdata {

// Birth-date window of an age class (0 "beliebig" .. 8 "G-Junioren") in a season "yyyy/yyyy".
struct BirthWindow {
    bool useFrom = false;
    bool useTo = false;
    QDate from;
    QDate to;
};
BirthWindow AgeClassWindow(int ageClass, const QString& season);
// Altersstufe of a plan, 0 when missing or out of range.
int PlanAgeClass(int planId);

// One row of the player lists: name, first name, pass number (twice in the grid) and the dates.
struct ListPlayer {
    QString name;
    QString firstName;
    QString pass;
    QDate birth;
    QDate competitive;
    QDate friendly;
};

enum class GenderFilter { All = 0, Male = 1, Female = 2 };
struct MasterFilter {
    QString club;
    bool onlyActive = true;
    bool useFrom = false;
    QDate from;
    bool useTo = false;
    QDate to;
    GenderFilter gender = GenderFilter::All;
};
// Master players of one club by the filter, ordered by name and first name.
std::vector<ListPlayer> LoadMasterPlayers(const MasterFilter& f);
// The plan's list of a club slot (StammNr and slot both match), ordered by name and first name.
std::vector<ListPlayer> LoadPlanPlayers(int planId, const QString& stammNr, int slot);
// The plan's list of a club slot whatever club number the rows hold, by name and first name.
std::vector<ListPlayer> LoadPlanPlayers(int planId, int slot);
// The question before a player leaves the division's list (stored at once).
QString PlayerRemovalQuestion(const QString& name, const QString& firstName, const QString& pass, const QString& planName);

struct JointMember {
    QString name;
    QString stammNr;
};
// Member clubs of a joint team (every season's rows).
std::vector<JointMember> JointTeamMembers(const QString& jointNr);

// Stores moved players of a slot in one transaction over both databases: with markActive every
// master player of a listed pass number becomes active; a row is appended for every pass number
// the slot does not hold yet. Empty dates become the date value -1 (no date). Returns rows added.
int StorePlanMoves(const std::vector<ListPlayer>& planList, int planId, const QString& season, int slot,
                   const QString& slotStammNr, bool markActive);
// Deletes the plan's rows of a pass number in one slot; with firstOnly only the first of them.
void RemovePlanPlayer(int planId, const QString& pass, int slot, bool firstOnly = false);
// Deletes every row of the plan in one slot.
void RemoveAllPlanPlayers(int planId, int slot);

// A master player found by exact pass number.
struct PassLookup {
    bool found = false;
    QString club;
    QString clubName;
    QString name;
    QString firstName;
    QDate birth;
    QDate competitive;
    QDate friendly;
    bool active = false;
};
PassLookup LookUpPass(const QString& pass);

// The entry panel's new player.
struct NewPlayer {
    QString pass;
    QString name;
    QString firstName;
    QDate birth;
    QDate competitive;
    QDate friendly;
    bool active = true;
    bool male = true;
};
void StoreMasterPlayer(const NewPlayer& p, const QString& club);
void StoreDivisionPlayer(const NewPlayer& p, int planId, const QString& season, const QString& club, int slot);
// Where a new player goes in a division: the plan, its season, the club's master number and slot.
struct DivisionPlace {
    int planId = 0;
    QString season;
    QString club;
    int slot = 0;
};
// The new player in the master data and the division's list, one store: both rows or neither.
void StoreNewPlayer(const NewPlayer& p, const QString& club, const DivisionPlace& place);

// --- Players from a stored division ---
// Every distinct plan season, newest first.
QStringList PlanSeasonsNewestFirst();
struct SourcePlan {
    int id = 0;
    QString text; // plan name + "  (" + the club's name in that plan + ")"
};
// Plans of a season where the club plays as an ordinary club, by plan name.
std::vector<SourcePlan> SourcePlans(const QString& season, const QString& stammNr);
// A plan's rows of a club (VereinStamm only), ordered by name and first name.
std::vector<ListPlayer> LoadClubPlanPlayers(int planId, const QString& stammNr);

enum class CopyOutcome { NoMaster, ClubChanged, Added, AlreadyInPlan };
struct CopyResult {
    CopyOutcome outcome = CopyOutcome::NoMaster;
    QString masterClub;
    ListPlayer player; // the master data's values
};
// Copies players into the plan's slot from the master data, all in one transaction: a club
// changer or a missing master player is skipped; a pass number the plan already holds (any slot)
// is not stored again.
std::vector<CopyResult> CopyStoredPlayers(const QStringList& passes, int planId, const QString& season,
                                          const QString& stammNr, int slot);

// --- Player information ---
struct Appearance {
    QString division;
    QString date;
    QString home;
    QString away;
    bool yellow = false;
    bool yellowRed = false;
    bool red = false;
    bool time = false;
};
struct PlayerInfo {
    QString heading;
    QString pass;
    QString club;
    QString competitive;
    QString friendly;
    QString senior;
    QString end;
    QStringList suspensions; // one line each
    std::vector<Appearance> appearances;
    QString suspensionText() const; // every line followed by a line break
};
PlayerInfo LoadPlayerInfo(const QString& pass, const QString& currentSeason, const QString& loadedPlanSeason);
// Builds the scratch table Temp (one row per grid row, at least the 29 empty ones) and the
// request of VNX_Spielerinfo.RPT.
report::ReportRequest PlayerInfoPrint(const PlayerInfo& info, const QString& season);
void DropPlayerInfoScratch();
// Empty when the template is there, else the message of the missing file.
QString MissingPlayerInfoTemplate();

} // namespace vnx::masterdata
