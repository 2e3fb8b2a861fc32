#pragma once
// A club's registration list in one plan and one player's appearances over a season, without
// widgets: the shared registration-list state, the lists, the suspension marks, the date store,
// the age-class limit, the birth-date check, search, delete and the prints.
#include "platform/report/ReportRequest.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::registration {

// --- The shared registration-list state (outlives the windows; the appearance overview sets it too)
struct MVereine {
    int slot = 0;
    QString name;
    QString stammNr = QStringLiteral("0");
};
struct RegistrationListState {
    int RegistrationPlanID = 0;
    QString RegistrationPlanName;
    int RegistrationClubCount = 0;
    std::vector<MVereine> RegistrationClubs; // by slot 1..count; element 0 stays empty
};
RegistrationListState& registrationState();

struct PlanEntry {
    int id = 0;
    QString name;
};
// Plans of a season by name; archived ones only when asked.
std::vector<PlanEntry> RegistrationPlans(const QString& season, bool withArchived = true);

// Division choice: sets the state from the plan's PlanID and StVereine rows; returns the plan's
// Altersstufe (0 when missing or out of 0..8). An unknown plan leaves an empty club list.
int ChooseRegistrationPlan(int planId);

// A judgment of the plan (Urteil true, table order) as the hidden judgment list keeps it.
struct Judgment {
    QString pass;
    QString from; // "dd.MM.yyyy", empty when its year is 1900 or earlier
    QString to;
    int matches = 0;
    bool done = false;
    int remaining = 0;
};
std::vector<Judgment> PlanJudgments(int planId);

enum class SuspensionMark { None, Was, Is };
struct RegistrationRow {
    QString pass;
    QString name;
    QString firstName;
    QString birth;       // "dd.MM.yyyy" or empty
    QString competitive;
    QString birthKey;    // days to 31.12.2099 as text, empty without a date
    QString competitiveKey;
    QString from;        // columns 7..10 of an open suspension
    QString to;
    QString matches;
    QString remaining;
    SuspensionMark mark = SuspensionMark::None;
};
// Whole days from the date to 31.12.2099 as text; empty for no date.
QString DayKey(const QDate& d);
// The plan's players of one slot by name and first name, with the marks of the judgments (the
// last judgment of a player in table order decides).
std::vector<RegistrationRow> ClubRegistrationList(int planId, int slot, const std::vector<Judgment>& judgments);

// Stores a row's dates into the plan's rows of that slot and pass number and, with master, into
// the master player; an invalid date leaves its field unchanged. One transaction over both.
void StoreRegistrationDates(int planId, int slot, const QString& pass, const QDate& birth, const QDate& competitive,
                            bool master);

// "01.01." + (first year of the season - N) by the window's own age-class table (0..8); empty
// when the season is empty.
QString AgeLimitText(int ageClass, const QString& season);

struct BirthCheckRow {
    QString pass;
    QString name;
    QString firstName;
    QString birth;
    QString club;
};
// Players of the plan born before the limit (and after 01.01.1900), with their slot's club name.
std::vector<BirthCheckRow> BirthDateCheck(int planId, const QDate& limit);

// The slot of the plan's player with that pass number (trimmed); 0 when not found.
int FindPlanPlayerSlot(int planId, const QString& pass);

// The print table of the list (padded to 24 rows) and its request; blank picks the empty form.
struct PrintRow {
    RegistrationRow row;
    bool suspended = false; // the mark cell is red
};
report::ReportRequest RegistrationListPrint(const std::vector<PrintRow>& rows, const QString& club, const QString& plan,
                                            const QString& season, bool blank);
void DropRegistrationScratch();
// Empty when the template is there, else the message of the missing file.
QString MissingTemplate(const QString& file);

// --- One player's appearances over a season
std::vector<int> SeasonPlanIds(const QString& season);
struct SeasonClub {
    QString stammNr;
    QString name;
};
std::vector<SeasonClub> SeasonClubs(const std::vector<int>& plans);
struct SeasonPlayer {
    QString pass;
    QString text; // "Name, Vorname" or the name alone
};
std::vector<SeasonPlayer> SeasonClubPlayers(const std::vector<int>& plans, const QString& stammNr);

struct MasterPlayerInfo {
    bool found = false;
    QString name; // "Name, Vorname" or the name alone
    QString pass;
    QString birth;
    QString competitive;
};
MasterPlayerInfo MasterPlayerOf(const QString& pass);

struct AppearanceRow {
    int planId = 0;
    int matchNo = 0; // internal SpielNr
    QString number;  // SpielNrAnzeige
    QString date;
    QString kind;    // "Meisterschaft" / "Pokal"
    QString plan;
    QString pairing;
    QStringList flags; // SpielFuehrer .. BildFehlt as "1"/"0"
    QString dateKey;
    QString numberKey;
};
std::vector<AppearanceRow> PlayerAppearances(const std::vector<int>& plans, const QString& pass);

struct AppearancePrintHeader {
    QString season;
    QString player;
    QString club;
    QString birth;
    QString pass;
    QString competitive;
};
report::ReportRequest AppearancePrint(const std::vector<AppearanceRow>& rows, const AppearancePrintHeader& h);

} // namespace vnx::registration
