#pragma once
// Joint teams, the quick entry of clubs, club-official functions, further club addresses and
// salutations: the table work of their windows (no widgets). Every value is bound; every store
// of several rows runs in one transaction.
#include "masterdata/TStammDatMod.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vnx {

// ---- joint teams ------------------------------------------------------------------------

// Active ordinary clubs (no joint teams, not "0"), by name: key number, text name.
std::vector<PickEntry> JointTeamMasterClubs();
// The eight seasons year/year+1 from year-2 to year+5.
QStringList JointTeamSeasons(int currentYear);

struct JointTeamMember {
    QString nr;
    QString name;
    bool main = false;
};

// The member rows stored under a joint-team number (every season), in stored order.
std::vector<JointTeamMember> JointTeamMembers(const QString& teamNr);

// The name of the club holding this number (compared without regard to case); none when free.
std::optional<QString> ClubNameOfNumber(const QString& nr);
// The stored spelling of a number (without regard to case); empty when no club has it.
QString StoredClubNumber(const QString& nr);

struct JointTeam {
    QString number;       // trimmed
    QString storedNumber; // empty for a new joint team or a copy
    QString designation;  // trimmed
    QString season;
    std::vector<JointTeamMember> members;
};

// Stores a joint team: its club row (new when storedNumber is empty, else the stored row),
// then all member rows of the number replaced by the given ones. An opened team under a new
// number is first renumbered in every table, so its plan and member rows follow. One transaction.
void StoreJointTeam(const JointTeam& team);

// A club row with this number that is a joint team.
bool IsJointTeam(const QString& nr);
// A division has used the club (StVereine.StammNr).
bool ClubUsedInPlan(const QString& nr);
// Deletes the joint team's club row and every member row (one transaction).
void DeleteJointTeam(const QString& nr);

// Seasons that have member rows, newest first, as year/year+1 from the greatest down to the smallest.
QStringList StoredJointTeamSeasons();
// The joint teams with member rows in the season, by name.
std::vector<PickEntry> JointTeamsOfSeason(const QString& season);

// ---- quick entry of clubs ---------------------------------------------------------------

struct DistrictPick {
    QString nr;
    QString name;
    QString association;
};
// Every district by name.
std::vector<DistrictPick> QuickEntryDistricts();
// Every association in entry order: key number, text name.
std::vector<PickEntry> QuickEntryAssociations();
struct ExistingClub {
    QString name;
    QString district;
    QString association;
};
std::optional<ExistingClub> FindClub(const QString& nr);
// Appends an active ordinary club.
void AppendClub(const QString& nr, const QString& name, const QString& district, const QString& association);

// ---- functions --------------------------------------------------------------------------

// Every function name in name order.
QStringList FunctionNames();
void AddFunction(const QString& name);
// Renames the function in the list, the officials and the chairmen (one transaction).
void RenameFunction(const QString& oldName, const QString& newName);
// Deletes the function; officials and chairmen keep an empty function (one transaction).
void DeleteFunction(const QString& name);

// ---- further club addresses -------------------------------------------------------------

// Every club but "0", by name (the club field of a further address).
std::vector<PickEntry> AddressClubs();
// Clubs that have further addresses, by name.
std::vector<PickEntry> ClubsWithAddresses();
// The first further address (by LfdNr) of the club with the function; 0 when none.
qint64 FirstAddressOf(const QString& function, const QString& clubNr);

// ---- salutations ------------------------------------------------------------------------

struct Salutation {
    QString text;
    bool person = false;
};
// Every salutation in table order.
std::vector<Salutation> Salutations();
void AppendSalutation(const QString& text, bool person);
// Changes / deletes the first row with the text.
void ChangeSalutation(const QString& oldText, const QString& text, bool person);
void DeleteSalutation(const QString& text);

} // namespace vnx
