#pragma once
// The lists of the export window's master-data pages: their queries (filters bound), the repairs
// that run before a page is filled, the choices, the address book, and the page texts.
#include "exchange/MasterRecords.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::exchange {

enum MasterPage { PageDistricts = 0, PageClubs, PageOfficials, PagePlayers, PageReferees, PagePitches, PageAddresses };
inline constexpr int kMasterPageCount = 7;

struct MasterPageInfo {
    ExchangeKind kind;
    const char* buttonCaption;
    const char* descriptionSuffix; // after today's date
    const char* word;              // "Kreise" in "3 Kreise markiert"
    const char* noMarksWarning;
    const char* successText;
    int keyColumn;                 // grid column of the row's key
    int clubNameColumn;            // -1: none
    int firstCellColumn;           // tested by "alles markieren"
    int helpContext;
};
const MasterPageInfo& masterPageInfo(int page);
QString markText(int page, int count);    // "keine Kreise markiert", "3 Kreise markiert"
QString listedText(int page, int count);  // "keine Kreise in der Anzeige", "3 Kreise in der Anzeige"

// Every row of a page's table whose club-number field(s) are empty gets "0" (the referee page
// also 0 for NULL SREhrung and SRStufe); one statement per field, one transaction.
void RepairPage(int page);
// The window's start: NULL AdrVerein becomes "0".
void RepairAddressClubs();

// Grid rows below the header, columns as the page's grid has them.
using ListRows = std::vector<QStringList>;
ListRows DistrictRows();
ListRows ClubRows(const QString& district); // "0": every district
ListRows OfficialRows();
struct PlayerFilter {
    bool fromRegistrationList = false;
    QString club = QStringLiteral("0"); // master source: club number, "0" all
    int gender = 0;                     // 0 all, 1 male, 2 female
    bool useBirthDates = false;
    QDate from, to;
    int planId = 0;    // registration-list source
    int clubSlot = 0;  // its club slot, 0 all
};
ListRows PlayerRows(const PlayerFilter& filter);
ListRows RefereeRows(const QString& district, const QString& club); // "0": all
ListRows PitchRows();
ListRows AddressRows();

// The marked rows of a page as the record sequence takes them.
ExportRow exportRowOf(int page, const QStringList& cells);

struct Choice {
    QString text;
    QString key;
};
// "*** alle Kreise ***" (key "0"), then every district by name.
std::vector<Choice> DistrictChoices();
// "*** alle Vereine ***" (key "0"), then the clubs (of a district unless "0"; without "0" when
// withoutZero) by name.
std::vector<Choice> ClubChoices(const QString& district, bool withoutZero);
// Seasons of the stored plans, newest first; the plans of a season by name (key IDNr); the clubs
// of a plan by name (key StaffNr), "*** alle Vereine ***" first. withoutKindF: only seasons
// with a plan whose kind is not "F".
QStringList PlanSeasons(bool withoutKindF = false);
std::vector<Choice> PlansOfSeason(const QString& season);
std::vector<Choice> ClubsOfPlan(int planId);

struct AddressBookEntry {
    QString email, club, name;
};
// Correspondents, chairmen, further officials and address-book entries with an e-mail, distinct,
// sorted by club.
std::vector<AddressBookEntry> AddressBook();

} // namespace vnx::exchange
