#pragma once
// The match report of one side of one played match, without widgets: the 18 positions as a
// plain model, its load with the row rules (eligibility, age, stored "not eligible", yellow
// count) and its store with the side's pass requests and fair-play flags. The registration
// lists and the fair-play ranking read the same rows (Bericht, Anforderung, Fairverein).
#include <QDate>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vnx::reports {

// A date as stored: invalid for NULL, bad text and the old engine's "no date".
QDate StoredDate(const QVariant& v);

constexpr int kReportRows = 18;

// The twelve pictures of a report row, in the order of its cells.
enum Flag {
    Gesperrt,
    Eingesetzt,
    SpielFuehrer,
    Ausgewechselt,
    Eingewechselt,
    Gelb,
    GelbRot,
    Rot,
    Zeit,
    PassFehlt,
    BildFehlt,
    NichtGemeldet,
    FlagCount
};
// The Bericht field of each flag, in Flag order.
const std::array<const char*, FlagCount>& FlagFields();

// Colour of a birth-year cell (the age rule).
enum class YearColour { White, Yellow, NotEligible };

// One position of a side's report.
struct ReportLine {
    qint64 lfdNr = 0; // the Bericht row shown here; 0 for a row not stored yet
    QString pass;
    QString name;    // "Name, Vorname" or Name alone; empty: the row holds no player
    QString shirt;   // the shirt-number edit: "" or 1..99
    QString goals;   // the goals edit
    std::array<bool, FlagCount> flags{};
    bool notEligible = false;   // eligibility cell in the not-eligible colour
    QString eligibilityText;    // text and hint of the eligibility cell
    QString yearText;
    YearColour yearColour = YearColour::White;
    QString yellowCount;        // text of the yellow cell
    bool askRemoveMark = false; // stored "not eligible" though the eligibility date now allows him
    bool holdsPlayer() const { return !name.isEmpty(); }
};

// Age class of a plan: the seniors' limit and the youth birth-year window.
struct AgeClass {
    bool seniors = false;
    int seniorsLimit = 0;
    bool hasWindow = false;
    int low = 0;
    int high = 0;
};
// From the plan's Senioren and Altersstufe and the first year of the season text.
AgeClass AgeClassOf(bool seniors, int altersstufe, const QString& season);
// The loaded plan's age class. Throws db::DbError.
AgeClass AltersklasseLaden(int planId, const QString& season);

// The row rules at load. matchDate invalid: the match has no date.
struct EligibilityCell {
    QString text;
    bool notEligible = false;
};
EligibilityCell EligibilityRule(const QDate& spielBerPflicht, const QDate& matchDate);
// masterSeniorsDate: nullopt when the master has no row of the pass number, else its
// SpielBerSenioren (invalid for none).
struct YearCell {
    QString text;
    YearColour colour = YearColour::White;
};
YearCell AgeRule(const AgeClass& age, const QDate& gebDat, const QDate& matchDate, const std::optional<QDate>& masterSeniorsDate);
// A stored "not eligible" whose eligibility date the match date has reached: ask to remove it.
bool AskRemoveNotEligible(const QDate& spielBerPflicht, const QDate& matchDate);

struct YellowRule {
    bool check = false;   // YellowBanCheck
    bool perPlan = true;  // YellowCountPerPlan
};

// What a side of a match is and how its rows are judged.
struct SideKey {
    int planId = 0;
    int spielNr = 0;
    int slot = 0;
};
struct LoadContext {
    QDate matchDate; // invalid: no date
    AgeClass age;
    YellowRule yellow;
    QString season;
};

struct ReportSide {
    SideKey key;
    std::array<ReportLine, kReportRows> lines{};
    int rowsInUse = 0; // rows shown
};

// Loads the side: its Bericht rows with the player list of the side (players not in the list
// are not shown), by position, a taken position moving down, positions above 18 not shown; the
// row rules; the shown players marked active in the master data (one statement). Throws db::DbError.
ReportSide BerichtLaden(const SideKey& key, const LoadContext& ctx);

// Yellow cards of each pass number in the season (and plan when perPlan), one grouped query.
std::vector<int> YellowCounts(const QStringList& passes, const QString& season, int planId, bool perPlan);

struct FairplayFlags {
    bool zuschauer = false;
    bool nichtAntreten = false;
    bool abbruch = false;
    bool any() const { return zuschauer || nichtAntreten || abbruch; }
    bool operator==(const FairplayFlags&) const = default;
};

struct SaveContext {
    QDate matchDate;  // invalid: requests dated today
    int matchday = 0;
    FairplayFlags fairplay;
    QDate today = QDate::currentDate();
};

// Stores the side in one transaction: its existing Bericht rows (never appends), the pass
// requests of its rows with pass or photo missing or not registered, and its fair-play flags
// (a missing fair-play row is created when there are flags to store). Throws db::DbError.
void BerichtSpeichern(const ReportSide& side, const SaveContext& ctx);

// The fair-play flags of a side's match day; nullopt when the plan has no row for it.
std::optional<FairplayFlags> ReadFairplayFlags(int planId, int matchday, int slot);
// The zero fair-play rows of a plan (every match day and slot) when match day 1 has none; one
// transaction. Throws db::DbError.
void FairplayZeilenAnlegen(int planId, int matchdays, int clubs);

// One row of the match list.
struct MatchListRow {
    int spielNrAnzeige = 0;
    int spieltag = 0;
    QString home, away, result;
    int verein1 = 0, verein2 = 0;
    QString schiriNr, platzNr;
    QString dateText; // "dd.mm.yyyy", empty without a date
    QString zeit;
    int spielNr = 0;
    bool geprueft = false;
};
// "a : b", "X : 0", "0 : X", "X : X"; empty for a match without a result.
QString ReportResultText(int toreV1, int toreV2);
// The plan's matches that count as played on the printed copy, by match day and number; names
// from clubNames (index = slot). Throws db::DbError.
std::vector<MatchListRow> SpiellisteLaden(int planId, const QStringList& clubNames);

// The plans of a season (any kind), by name.
struct SeasonPlan {
    int id = 0;
    QString name;
};
std::vector<SeasonPlan> PlansOfSeason(const QString& season);

// The match's referee, "geprüft" mark and text, addressed by plan and internal number.
void StoreMatchReferee(int planId, int spielNr, const QString& srNummer);
void StoreMatchChecked(int planId, int spielNr, bool checked);
QString MatchText(int planId, int spielNr);
void StoreMatchText(int planId, int spielNr, const QString& text);

// The referee list: number and "Name, Vorname", in name order.
struct RefereeEntry {
    QString nr;
    QString name;
};
std::vector<RefereeEntry> RefereeList();
// Index of the first entry whose name does not sort before text (ordinal); -1 when none.
int RefereeSearchRow(const std::vector<RefereeEntry>& list, const QString& text);

} // namespace vnx::reports
