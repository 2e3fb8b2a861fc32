#pragma once
// The records of a framework date plan (.RTP: INI, T1-T5, P) and of the referee evaluations
// (.SSI: SSI; .SSU: SSU), one place for the writers and the reader; the lists of the pages that
// write them and the record sequences of the three kinds.
#include "exchange/ExportLists.h"
#include "exchange/MasterRecords.h"

namespace vnx::exchange {

enum class EvaluationRecord { INI, T1, T2, T3, T4, T5, DateRow, SSI, SSU };
inline constexpr int kEvaluationRecordCount = 9;

// Every line ends with two TABs. INI and P dates are always "dd.mm.yyyy" ("30.12.1899" for none);
// P is the framework plan's date row (tag "P", not a pitch); SSI field 2 is the club's name.
const RecordDef& evaluationRecordDef(EvaluationRecord type);
// Makes the reader know these layouts for their kinds (once).
void registerEvaluationRecordDefs();

// Key of "alle" in the district choices of the referee pages ("0" is a real district there).
inline const char* const kAllDistrictsKey = "-1";

// Framework date plans.
bool FrameworkPlanTableExists();
// Text the name, key the season; season descending, then name.
std::vector<Choice> FrameworkPlans();
// The header rows of the plan: only exactly one can be exported.
int FrameworkHeaderCount(const QString& name, const QString& season);
QString frameworkHeaderRefusal();
// INI, T1-T5 of the one header row, then P per date row ordered by date.
void WriteFrameworkPlan(PayloadWriter& out, const QString& name, const QString& season);

// Referee target and actual figures (page 10).
QStringList QuotaSeasons(); // descending
// "alle" ("-1"), then the districts of the clubs with figures in the season, by name.
std::vector<Choice> QuotaDistricts(const QString& season);
// Club number and name of the clubs with figures in the season (of the district unless "-1"),
// by name, then number.
ListRows QuotaClubs(const QString& season, const QString& district);
// V per club, K per district, then SSI per club (clubs in list order).
void WriteQuotaKind(MasterRecordWriter& w, const QString& season, const QStringList& clubs, const QStringList& districts);

// Referee training (page 11).
QStringList TrainingSeasons(); // descending
// "alle" ("-1"), then the districts that occur as SRKreis in the season's rows, by name, number.
std::vector<Choice> TrainingDistricts(const QString& season);
struct TrainingSelection {
    QStringList clubs;    // distinct SRVerein above "0", sorted
    QStringList referees; // SRNummer of the rows, sorted
};
TrainingSelection TrainingRows(const QString& season, const QString& district);
// V per club, K per district, SR with SRA per referee (full, without a list row), then SSU.
void WriteTrainingKind(MasterRecordWriter& w, const QString& season, const TrainingSelection& rows, const QStringList& districts);

} // namespace vnx::exchange
