#pragma once
// What the candidate filter and the check know about a referee: his weekday and category flags,
// his page (address, club, level, fixed assistants), the clubs and divisions he must not
// officiate, and his absences. Every change is one statement on the master tables; values bound.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vnx::referees {

// The Schiri flag field of a candidate grid column (weekday 8..14, category 16..18); empty else.
QString FlagFieldOfColumn(int column);
// Sets one flag of the referee's rows.
void StoreRefereeFlag(const QString& refereeNo, const QString& field, bool on);

struct RefereePage {
    QString number, name, firstName, street, zip, town;
    QString club;   // SRVerein
    int level = 0;  // SRStufe = item index of the level list
    QString assistant1, assistant2; // Linie1, Linie2 as stored
    // Samstag, Sonntag, Montag, Dienstag, Mittwoch, Donnerstag, Freitag
    bool days[7] = {true, true, true, true, true, true, true};
    bool seniors = true, juniors = true, women = true;
};
// The first row of the number; nothing when there is none.
std::optional<RefereePage> ReadRefereePage(const QString& refereeNo);
// Writes the page into the rows of page.number; the club only when clubChosen. Nothing without a
// number or with a name that is empty after trimming; returns whether it wrote.
bool StoreRefereePage(const RefereePage& page, bool clubChosen);

// ---- Exclusions ----
struct ExcludedClub {
    QString clubNo, clubName;
};
// By club name.
std::vector<ExcludedClub> ExcludedClubs(const QString& refereeNo);
// Appends the row unless the referee already has it; returns whether it was added.
bool AddExcludedClub(const QString& refereeNo, const QString& clubNo);
void DeleteExcludedClub(const QString& refereeNo, const QString& clubNo);

struct ExcludedDivision {
    QString season, planName, code;
};
// Newest season first.
std::vector<ExcludedDivision> ExcludedDivisions(const QString& refereeNo);
bool AddExcludedDivision(const QString& refereeNo, const QString& season, const QString& code, const QString& planName);
void DeleteExcludedDivision(const QString& refereeNo, const QString& season, const QString& code);

struct PlanCode {
    QString name, code;
};
// The plans of a season by name with their code (the division exclusion choice).
std::vector<PlanCode> SeasonPlanCodes(const QString& season);

// ---- Absences ----
enum class AbsenceOrder { Number = 0, Name = 1, From = 2, To = 3 };
struct Absence {
    int id = 0; // LfdNr
    QString refereeNo, name, firstName;
    QDate from, to;
    QString reason;
};
// Every absence whose referee has a row, in the order.
std::vector<Absence> AbsenceList(AbsenceOrder order);
// Ended: today is after its last day.
bool AbsenceEnded(const Absence& a, const QDate& today);
// Appends and returns the new LfdNr.
int AppendAbsence(const QString& refereeNo, const QDate& from, const QDate& to, const QString& reason);
// Writes the row of id; a missing row writes nothing.
void UpdateAbsence(int id, const QString& refereeNo, const QDate& from, const QDate& to, const QString& reason);
void DeleteAbsence(int id);
// Every absence that ended before today; returns how many.
int DeleteEndedAbsences(const QDate& today);

} // namespace vnx::referees
