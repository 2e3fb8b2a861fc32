#pragma once
// Each club's target and actual number of referees per quarter of a season (SRSollIst), the
// shortfall amounts in exact money, and the print tables. No widgets; the data exchange may call
// these too.
#include "platform/report/ReportRequest.h"
#include "referees/TrainingAttendance.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vnx::referees {

// The stored seasons of PlanID, newest first, led by "y/y+1" of today's year when that differs
// from the newest; one empty entry when there is no plan.
QStringList QuotaSeasons(const QDate& today);
// Every district by name (key Nummer).
std::vector<KeyedItem> QuotaDistricts();
// The clubs of a district by name (every club for an empty key).
std::vector<KeyedItem> QuotaClubs(const QString& districtKey);

struct ClubReferee {
    QString number;
    QString name; // "SRName, SRVorname", or the surname alone
    bool active = false;
};
std::vector<ClubReferee> QuotaClubReferees(const QString& clubNo, bool activeOnly);

// Money in cents: amounts are never a double on their way through the window.
using Cents = qint64;
// "12,50", "12.50", "12,5", "12" -> cents; an empty text is 0; nullopt for anything else.
std::optional<Cents> ParseMoney(const QString& text);
// "1234,56" (decimal comma, no thousands separator), whatever the size.
QString MoneyText(Cents cents);
// (target - actual) x amount when actual < target, else 0.
Cents Shortfall(int target, int actual, Cents amount);

struct QuotaQuarter {
    Cents amount = 0;
    int target = 0;
    int actual = 0;
    Cents result = 0;
};
struct QuotaValues {
    Cents amount = 0; // season default
    int target = 0;   // season default
    std::array<QuotaQuarter, 4> quarters;
};
// Every quarter's result from its own target, actual and amount.
void ComputeResults(QuotaValues& v);
// The season defaults fill the quarters that are still 0, then the results are computed.
void FillAmountDefault(QuotaValues& v);
void FillTargetDefault(QuotaValues& v);

std::optional<QuotaValues> LoadQuota(const QString& clubNo, const QString& season);
// Writes every field of the club's row of the season; creates it when missing.
void SaveQuota(const QString& clubNo, const QString& season, const QuotaValues& v);
// The club numbers that have a row in the season (without regard to case).
QSet<QString> ClubsWithQuota(const QString& season);

// ---- Print ----

struct MarkedClub {
    QString number;
    QString name;
};
// Builds TempSollIst (the marked clubs' rows of the season) and TempSchiri (their referees, all
// or the active ones; "(nicht aktiv)" marks the others) in the temp folder.
void BuildQuotaPrintTables(const std::vector<MarkedClub>& marked, const QString& season, bool activeOnly);
void DropQuotaPrintTables();
report::ReportRequest QuotaPrintRequest(bool newPagePerClub, bool withReferees);

} // namespace vnx::referees
