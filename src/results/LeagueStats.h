#pragma once
// League statistics: the figures of one division of a season, read from the printed result copy
// (ToreV1/ToreV2) of its matches, as the texts the window and its print show. Also the helpers
// that the club statistics share: season list, club names, fixed-point ratios.
#include "platform/report/ReportRequest.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vnx {

// A name as the statistics show and print it: every double quote made a single one.
QString StatisticsName(const QString& name);

// The club name table of a plan: index = division club number 1..24 (index 0 unused and empty).
using StatisticsClubNames = std::array<QString, 25>;
StatisticsClubNames ReadStatisticsClubNames(int planId);

// num / den in fixed-point notation with the given decimals, rounded half away from zero, with
// the decimal separator of the default locale; den must not be 0.
QString FixedRatio(qint64 num, qint64 den, int decimals);

// One row of a ranked list: home club, away club, result "h : a", figure.
struct LeagueRankedRow {
    QString home;
    QString away;
    QString result;
    QString figure;
};

// One distinct result of the most frequent results: the higher and the lower goal count.
struct LeagueFrequentResult {
    int high = 0;
    int low = 0;
    int count = 0;
    QString text() const; // "f : e"
};

struct LeagueStats {
    QString SpGes, SpAusgetragen, SpAusgefallen, SpVerlegt, SpAbgebrochen, HSiege, Unentschieden, ASiege;
    QString THeim, TAusw, TGes, TGSchnitt;
    QString ZGes, ZGSchnitt, ZuschText;
    std::vector<LeagueRankedRow> GMax;  // most goals in a match
    std::vector<LeagueRankedRow> GHMax; // biggest home wins
    std::vector<LeagueRankedRow> GAMax; // biggest away wins
    std::vector<LeagueFrequentResult> G; // most frequent first
};

// Reads the plan's matches once and computes every figure. Throws db::DbError.
LeagueStats ComputeLeagueStats(int planId, const StatisticsClubNames& names);

// The print: template VNX_LStat.RPT, formulas only (every value plain text).
report::ReportRequest LeagueStatsRequest(const LeagueStats& s, const QString& division, const QString& season);

} // namespace vnx
