// The teams still in the cup, on the plain rows of a twelve-club cup: round 1 with four matches
// and four byes, round 2 with four matches, then the semi-finals and the final.
#include "cup/CupTeams.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace vnx::cup {

namespace {

// Checks which teams a cup round can still be filled with, starting from eleven matches in which
// only round 1 has clubs. Each case changes its own copy of these rows. CupPlannedUpTo then finds
// P, the last round planned without a gap, and CupTeamsStillIn uses P and the number of byes to
// pick clubs and winner placeholders. The result is turned into short texts, so whole lists can be
// compared at once, order included.
std::vector<CupMatchSides> twelveClubCup()
{
    std::vector<CupMatchSides> m;
    // Indexed by nr - 1: matches 1 to 4 are round 1, 5 to 8 round 2, 9 and 10 the semi-finals, 11
    // the final.
    const int rounds[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4};
    for (int nr = 1; nr <= 11; ++nr) {
        CupMatchSides s;
        s.nr = nr;
        s.round = rounds[nr - 1];
        if (nr <= 4) {
            // Match 3 gets slots 5 and 6. The four matches use up slots 1 to 8, which leaves 9 to
            // 12 for the byes.
            s.v1 = 2 * nr - 1;
            s.v2 = 2 * nr;
        }
        m.push_back(s);
    }
    return m;
}

// "9" for slot 9, "S3" for the winner of match 3.
QStringList names(const std::vector<CupTeam>& teams)
{
    QStringList out;
    // A slot of 0 means the club is not known yet, so the match number of the placeholder is shown
    // instead.
    for (const CupTeam& t : teams)
        out << (t.slot ? QString::number(t.slot) : QStringLiteral("S%1").arg(t.placeholder));
    return out;
}

// Round 2 fully planned: byes 9..12 against the four winners of round 1.
void planRoundTwo(std::vector<CupMatchSides>& m)
{
    for (int i = 0; i < 4; ++i) {
        // The vector counts from 0, so index 4 + i is match 5 + i: match 5 gets slot 9 against the
        // winner of match 1, match 8 slot 12 against the winner of match 4.
        m[size_t(4 + i)].v1 = 9 + i;
        m[size_t(4 + i)].pokalAusw = 1 + i;
    }
}

} // namespace

TEST(CupTeams, DecidedMarkAndPlannedRound)
{
    const struct {
        int t1, t2;
        char want;
    } marks[] = {{2, 1, 'H'}, {1, 2, 'A'}, {1, 1, 0}, {-1, -1, 0}, {-3, -3, 0}, {-5, -5, 0},
                 {-7, 0, 'H'}, {0, -7, 'A'}, {-7, -7, 'A'}, {0, 0, 0}};
    // Equal values leave a match undecided, except -7:-7, which goes to the away side. A single -7
    // wins for its own side against 0.
    for (const auto& c : marks)
        EXPECT_EQ(CupDecided(c.t1, c.t2), c.want) << c.t1 << ":" << c.t2;

    std::vector<CupMatchSides> m = twelveClubCup();
    EXPECT_EQ(CupPlannedUpTo(m, 4), 1);
    planRoundTwo(m);
    EXPECT_EQ(CupPlannedUpTo(m, 4), 2);
    m[9].v1 = 3;
    m[9].pokalAusw = 99; // beyond the cup's matches: not placed
    EXPECT_EQ(CupPlannedUpTo(m, 4), 2);
    // One empty side in round 1 brings the result down to 0 although round 2 is still full,
    // because rounds count only without a gap from round 1 on.
    m[0].v2 = 0;
    EXPECT_EQ(CupPlannedUpTo(m, 4), 0);
}

TEST(CupTeams, AvailableTeamsByRound)
{
    const auto base = twelveClubCup();
    const struct {
        const char* what;
        std::function<void(std::vector<CupMatchSides>&)> change;
        int round, byes;
        QStringList want;
    } cases[] = {
        {"round 1 with byes", {}, 1, 4, {"9", "10", "11", "12"}},
        {"round 1, a match half placed", [](auto& m) { m[3].v2 = 0; }, 1, 4, {"8", "9", "10", "11", "12"}},
        {"round P + 1 offers byes, then placeholders", {}, 2, 0, {"9", "10", "11", "12", "S1", "S2", "S3", "S4"}},
        {"a decided match offers its winner as a club", [](auto& m) { m[1].decided = 'H'; }, 2, 0,
         {"3", "9", "10", "11", "12", "S1", "S3", "S4"}},
        {"X:X counts as an away win", [](auto& m) { m[0].decided = CupDecided(-7, -7); }, 2, 0,
         {"2", "9", "10", "11", "12", "S2", "S3", "S4"}},
        {"a placeholder already placed is not offered", [](auto& m) { m[4].pokalHeim = 1; }, 2, 0,
         {"9", "10", "11", "12", "S2", "S3", "S4"}},
        {"a club placed in the round is not offered", [](auto& m) { m[4].v1 = 10; }, 2, 0, {"9", "11", "12", "S1", "S2", "S3", "S4"}},
        {"a round beyond P + 1 offers nothing", {}, 3, 0, {}},
        {"a complete round without byes offers nothing", planRoundTwo, 2, 0, {}},
        {"a team taken out of it is offered again",
         [](auto& m) {
             // Match 8 loses its away side again, so the winner of match 4 is the one team of
             // round 2 without a place.
             planRoundTwo(m);
             m[7].pokalAusw = 0;
         },
         2, 0, {"S4"}},
        {"a planned round with byes still offers", planRoundTwo, 1, 4, {"9", "10", "11", "12"}},
        {"slots and placeholders out of range are ignored",
         [](auto& m) {
             // Slot 40 lies beyond the 12 clubs and placeholder 77 beyond the 11 matches, so
             // neither takes a team off the list.
             m[4].v1 = 40;
             m[4].pokalAusw = 77;
         },
         2, 0, {"9", "10", "11", "12", "S1", "S2", "S3", "S4"}},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the changes of one case out of the next.
        std::vector<CupMatchSides> m = base;
        // Cases without a change hold an empty std::function, and calling that would throw.
        if (c.change)
            c.change(m);
        // P is worked out from the changed rows, so a change can also move the planned round: the
        // half placed match in round 1 makes it 0.
        EXPECT_EQ(names(CupTeamsStillIn(12, m, c.round, CupPlannedUpTo(m, 4), c.byes)), c.want) << c.what;
    }
}

} // namespace vnx::cup
