// The player list by club keeps the page rules with one club of 1..60 players (about a page)
// among others, on both layout paths (202-238 players in all are laid out a page at a time).
#include "common/PrintSweeps.h"

#include <gtest/gtest.h>

namespace vnx::test {

TEST(PageRulesSweep, PlayersByClub)
{
    for (int players : playerSweepSizes(false)) {
        SCOPED_TRACE(players);
        expectKeepsPageRules(sweepPlayers(players));
    }
}

} // namespace vnx::test
