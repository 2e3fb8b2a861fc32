/*
 * Works out which clubs and pending winners can still be placed in a cup round, from plain match
 * rows without any database access. CupDecided supplies the mark that each row carries, and
 * CupPlannedUpTo the limit that CupTeamsStillIn takes as plannedUpTo. The latter starts with
 * everyone available and strikes out whoever lost, is already placed or still waits for a result.
 */
#include "cup/CupTeams.h"

#include <algorithm>

namespace vnx::cup {

char CupDecided(int t1, int t2)
{
    // Tested before the home side, so -7 on both sides yields 'A'; equal goals fall through to 0.
    if ((t1 >= 0 && t1 < t2) || t2 == -7)
        return 'A';
    if ((t1 >= 0 && t1 > t2) || t1 == -7)
        return 'H';
    return 0;
}

int CupPlannedUpTo(const std::vector<CupMatchSides>& matches, int roundCount)
{
    const int n = int(matches.size());
    const auto placed = [n](int slot, int placeholder) { return slot > 0 || (placeholder > 0 && placeholder <= n); };
    // The first open side ends the search, so rows must come ordered by round; an open side in
    // round 1 gives 0.
    for (const CupMatchSides& m : matches)
        if (!placed(m.v1, m.pokalHeim) || !placed(m.v2, m.pokalAusw))
            return m.round - 1;
    return roundCount;
}

std::vector<CupTeam> CupTeamsStillIn(int clubCount, const std::vector<CupMatchSides>& matches, int round, int plannedUpTo, int byes)
{
    std::vector<CupTeam> out;
    const int n = int(matches.size());
    std::vector<char> club(size_t(std::max(0, clubCount)) + 1, 0);
    const auto setClub = [&](int slot, char v) {
        if (slot >= 1 && slot <= clubCount)
            club[size_t(slot)] = v;
    };
    if (round == 1) {
        std::fill(club.begin() + 1, club.end(), 1);
        for (const CupMatchSides& m : matches)
            if (m.round == 1) {
                setClub(m.v1, 0);
                setClub(m.v2, 0);
            }
        for (int s = 1; s <= clubCount; ++s)
            if (club[size_t(s)])
                out.push_back({s, 0});
        return out;
    }
    if (round < 1 || !(round == plannedUpTo + 1 || (round <= plannedUpTo && byes > 0)))
        return out;
    std::vector<char> winner(size_t(n) + 1, 0);
    std::fill(club.begin() + 1, club.end(), 1);
    int lastBefore = 0, lastOfRound = 0;
    for (const CupMatchSides& m : matches) {
        if (m.round < round)
            lastBefore = std::max(lastBefore, m.nr);
        if (m.round <= round)
            lastOfRound = std::max(lastOfRound, m.nr);
    }
    for (int k = 1; k <= std::min(lastBefore, n); ++k)
        winner[size_t(k)] = 1;
    for (const CupMatchSides& m : matches) {
        if (m.round < 1 || m.round > round)
            continue;
        // Clubs of an undecided earlier match go too: the match's placeholder stands for them.
        if (m.round == round || !m.decided) {
            setClub(m.v1, 0);
            setClub(m.v2, 0);
        } else if (m.decided == 'H') {
            setClub(m.v2, 0);
        } else {
            setClub(m.v1, 0);
        }
    }
    const auto clearWinner = [&](int k) {
        if (k >= 1 && k <= n)
            winner[size_t(k)] = 0;
    };
    for (const CupMatchSides& m : matches) {
        if (m.nr < 1 || m.nr > lastOfRound)
            continue;
        // A decided match needs no placeholder, its winner is still marked as a club. With five
        // clubs, 1 beating 2 and 3 against 4 open, round 2 gets clubs 1 and 5 and placeholder 2.
        if (m.decided)
            clearWinner(m.nr);
        clearWinner(m.pokalHeim);
        clearWinner(m.pokalAusw);
    }
    for (int s = 1; s <= clubCount; ++s)
        if (club[size_t(s)])
            out.push_back({s, 0});
    for (int k = 1; k <= n; ++k)
        if (winner[size_t(k)])
            out.push_back({0, k});
    return out;
}

} // namespace vnx::cup
