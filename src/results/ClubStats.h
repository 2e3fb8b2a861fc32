#pragma once
// Club statistics: the figures of one club in one division of a season, from the printed result
// copy of its matches, the match-report rows of its players and the stored standings, as the
// texts the window and its print show.
#include "results/LeagueStats.h"

#include <array>
#include <vector>

namespace vnx {

// A club of a division as the statistics list it.
struct StatisticsClub {
    int slot = 0;
    QString name; // double quotes made single
};

// The clubs of a plan ordered by name.
std::vector<StatisticsClub> StatisticsClubs(int planId);

// One entry of a result list: the result with the club's goals first, and the opponent.
struct ClubResultEntry {
    QString result;
    QString opponent;
};
using ClubResultList = std::array<ClubResultEntry, 3>;

struct ClubStats {
    QString SpGes, SpAusgetragen, SpAusgefallen, SpAbgebrochen, SpVerlegt;
    QString HSiege, HUnent, HNied, ASiege, AUnent, ANied, SpSiege, SpUnent, SpNied;
    QString SummeHeimspiele, SummeAuswSpiele, SummeSpiele; // shown, not printed
    QString THeim, TAusw, TGes, TGSchnitt, THSchnitt, TASchnitt;
    QString ZHeim, ZAusw, ZGes, ZGSchnitt, ZHSchnitt, ZASchnitt;
    QString SpEinges, SpGelb, SpGR, SpRot, SpZeit;
    ClubResultList HS, HN, AS, AN; // biggest home wins, home defeats, away wins, away defeats
    std::vector<int> places;        // index i: match days on place i + 1; one entry per club
};

// Computes every figure of club slot `club` in the plan of clubCount clubs: one read of its
// matches, one of its report rows, one of the plan's standings. Throws db::DbError.
ClubStats ComputeClubStats(int planId, int club, int clubCount, const StatisticsClubNames& names);

// The print: template VNX_VSTAT.RPT, formulas only; AnzVereine a number, every other a text.
report::ReportRequest ClubStatsRequest(const ClubStats& s, int clubCount, const QString& club, const QString& division,
                                       const QString& season);

} // namespace vnx
