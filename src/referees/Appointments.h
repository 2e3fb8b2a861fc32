#pragma once
// Appointing referees and assistants match by match: the plans and match days of a season, the
// match rows of a day, the candidate list of a match with its colours, the questions asked before
// a referee is written into a match, and the writes. No widgets; every value is bound.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>
#include <vector>

namespace vnx::referees {

// A referee number held in a match or in a referee's row counts as set when it sorts after "0"
// in a plain comparison: empty and "0" are unset, "00" is set.
bool IsSetNumber(const QString& number);

// ---- Seasons, plans, match days ----

// Every season of PlanID, newest first.
QStringList AppointmentSeasons();

struct PlanEntry {
    int id = 0;
    QString name; // Bezeichnung
    QString code; // Kennung
};
// Every plan of the season (divisions and cup rounds) by name.
std::vector<PlanEntry> SeasonPlanList(const QString& season);

struct PlanInfo {
    int level = 0; // Spielklasse
    bool seniors = false, juniors = false, women = false;
    int lastDay = 0; // highest Spieltag of its matches
};
PlanInfo ReadPlanInfo(int planId);

struct ClubSlot {
    QString masterNo; // StammNr
    QString name;
};
// The clubs of a plan by slot. A slot above the highest StaffNr or without a row is empty.
class ClubTable {
public:
    explicit ClubTable(std::vector<ClubSlot> entries = {}) : m_slots(std::move(entries)) {}
    ClubSlot at(int slot) const { return slot >= 0 && slot < int(m_slots.size()) ? m_slots[size_t(slot)] : ClubSlot{}; }
    int size() const { return int(m_slots.size()); }

private:
    std::vector<ClubSlot> m_slots;
};
ClubTable ReadClubTable(int planId);

// Columns of the match grid G.
enum MatchCol {
    MSpielNr = 0, MNr, MDatum, MZeit, MHeim, MGast, MSRNr, MSRName, MWochentag, MHeimStamm, MGastStamm, MDatumUS,
    MA1Nr, MA1Name, MA2Nr, MA2Name, MDatumDE, MatchColCount
};

struct MatchRow {
    QStringList cells; // MatchColCount texts
    QStringList hints; // MatchColCount hints, empty where none
    bool noDate = false;
    bool noTime = false;
};
// "Sa., 12.10." as the date column shows it.
QString MatchDayText(const QDate& date);
// 1 Sunday .. 7 Saturday; 0 for an invalid date.
int WeekdayNumber(const QDate& date);
// Puts the date into the row's date columns (empty for an invalid date).
void SetMatchDate(MatchRow& row, const QDate& date);
// Sets a role's two cells and hint (roleColumn MSRNr, MA1Nr or MA2Nr).
void SetMatchRole(MatchRow& row, int roleColumn, const QString& number, const QString& name);
// The matches of a plan's match day, by displayed number or by date and time. Referee names are
// read once per listing.
std::vector<MatchRow> ReadMatchRows(int planId, int day, bool byDate, const ClubTable& clubs);

// The referee numbers set in any role of any match on the date (duplicates kept).
QStringList NumbersUsedOn(const QDate& date);

// ---- Candidates ----

struct CandidateFilter {
    QString homeNo, awayNo; // master numbers of the match's clubs
    QDate date;             // invalid: the match has no date
    QString season, planCode;
    bool clubs = true, absences = true, divisions = true, weekday = true, categories = true;
    bool seniors = false, juniors = false, women = false;
    QString district;                // the club district; empty or "0": every district
    int levelFrom = 0, levelTo = 0;  // item indexes; 0 sets no bound
    QStringList usedNumbers;         // NumbersUsedOn the match's date
};

enum CandidateCol {
    CNr = 0, CName, CStufe, CVerein, CKreis, CStufeNr, CVereinNr, CKreisNr, CSa, CSo, CMo, CDi, CMi, CDo, CFr, CSpacer,
    CSen, CJun, CFrauen, CandidateColCount
};

struct CandidateRow {
    QStringList cells;                                 // CandidateColCount texts
    std::array<QColor, CandidateColCount> colours;     // cell colours
    QColor font;                                       // black, or blue when already used that day
};

struct CandidateList {
    std::vector<CandidateRow> rows; // in the grid's order (by name)
    QString countText;              // "n Schiedsrichter in der Auswahl" or empty
};

namespace colours {
QColor red();
QColor yellow();
QColor skyBlue();
QColor lightYellow(); // the marked row's first five cells
QColor white();
QColor blue();
QColor black();
} // namespace colours

// The grid column of a weekday number (Saturday 8 .. Friday 14); -1 for none.
int WeekdayColumn(int weekdayNumber);
// The candidates of a match under the filters, coloured, with the first row marked.
CandidateList LoadCandidates(const CandidateFilter& filter);
// Moves the mark: the first five cells of row index light yellow, of every other row white.
void MarkCandidate(CandidateList& list, int index);
// The first row whose name is >= the key (its first character upper-cased), ordinal; -1 when none.
int FindCandidate(const CandidateList& list, const QString& typed);

// ---- The check before a referee is written ----

enum class RecentScope { None, Plan, All };

struct CheckContext {
    int kind = 0; // 0 referee, 1 assistant
    QString number, name;
    int planId = 0;
    QString planName, planCode, season;
    QString homeNo, awayNo, homeName, awayName;
    QDate date; // invalid: no date
    int recentDays = 28;
    RecentScope recent = RecentScope::Plan;
    bool seniors = false, juniors = false, women = false;
};

struct Question {
    QString title;
    QString text;
};
// The questions to ask in order (each Yes/No, default No); the first No means "do not write him".
std::vector<Question> AssignmentQuestions(const CheckContext& c);

// ---- Writes ----

// The referee and both assistants of one match in one statement; a missing match writes nothing.
void StoreAppointment(int planId, int matchNo, const QString& referee, const QString& assistant1, const QString& assistant2);
enum class Role { Referee, Assistant1, Assistant2 };
// One role of one match ("0" removes him).
void StoreRole(int planId, int matchNo, Role role, const QString& number);
// A referee's fixed assistants (Linie1, Linie2 of his row), empty texts when none.
std::pair<QString, QString> FixedAssistants(const QString& refereeNo);
void StorePlanLevel(int planId, int level);
// The opening repairs: matches without pitch get "0", and the pitch "0" exists.
void RepairAppointmentData();
// Referees whose SRVerein sorts at or before "0".
int RefereesWithoutClub();
// "In den Stammdaten wurden n Schiedsrichter ..." or empty for none.
QString RefereesWithoutClubText(int count);

// ---- One referee's appointments of a season ----

struct AppointmentEntry {
    QStringList cells; // Staffel, Datum, Zeit, Spielnr., Heim, Gast, eingesetzt als
    bool sameDay = false; // shares its date with a neighbouring row
};
std::vector<AppointmentEntry> RefereeAppointments(const QString& season, const QString& refereeNo, bool newestFirst);

} // namespace vnx::referees
