// The order of a page's blocks and what the first page shows for a plan, without the window.
#include "publishing/HtmlGenerator.h"
#include "publishing/PublishingKit.h"

#include <gtest/gtest.h>

namespace vnx::test {
namespace {

using B = HtmlBlock;
// Short forms for the expected lists: a matchday, the catch-up matches between days a and b, and
// the standings after a day. The unused second number is 0.
B M(int n) { return {B::Matchday, n, 0}; }
B N(int a, int b) { return {B::CatchUp, a, b}; }
B T(int n) { return {B::Standings, n, 0}; }

// Makes lists comparable as text, so a failure shows both orders at a glance: M(3), N(3, 4), T(4)
// becomes "M3 N3-4 T4 ". The second number of an M or T block isn't printed and so isn't compared.
std::string show(const std::vector<HtmlBlock>& blocks)
{
    std::string out;
    for (const B& b : blocks)
        out += b.kind == B::Matchday ? "M" + std::to_string(b.a) + " "
               : b.kind == B::Standings ? "T" + std::to_string(b.a) + " "
                                         : "N" + std::to_string(b.a) + "-" + std::to_string(b.b) + " ";
    return out;
}

TEST(HtmlComposition, BlockOrderOfEveryOutputAndTableMode)
{
    // With 34 days and results up to day 20, the three possible ends differ: the range's last day,
    // the current day 20 and the plan's last day.
    const PageKit k = PageKit::league(18, 34);
    HtmlPlanState s = k.state;
    s.LetzterSpieltag = 20;
    // The choices are given by position: output (0 results, 1 fixtures, 2 scorers), first and last
    // day, standings (0 after the last day, 1 current, 2 after each, 3 none, 4 only), whether a
    // following part is enabled, its kind (0 next day, 1 days a to b, 2 nothing), a and b as text,
    // catch-ups. The fixture lists ask for standings and a next day too, yet get neither.
    struct Case {
        const char* what;
        HtmlChoices c;
        std::vector<HtmlBlock> blocks;
    } cases[] = {
        {"after each day, catch-ups", {0, 3, 5, 2, true, 2, "", "", true}, {M(3), T(3), N(3, 4), M(4), N(4, 5), T(4), M(5), T(5)}},
        {"after the last day, catch-ups, following day", {0, 3, 5, 0, true, 0, "", "", true}, {M(3), N(3, 4), M(4), N(4, 5), M(5), T(5), N(5, 6), M(6)}},
        {"after the last day, no catch-ups", {0, 3, 5, 0, true, 2, "", "", false}, {M(3), M(4), M(5), T(5)}},
        {"current standings whatever the range", {0, 3, 5, 1, false, 0, "", "", false}, {M(3), M(4), M(5), T(20)}},
        {"no standings", {0, 3, 5, 3, false, 0, "", "", true}, {M(3), N(3, 4), M(4), N(4, 5), M(5)}},
        {"only standings", {0, 1, 3, 4, true, 1, "7", "8", true}, {T(1), T(2), T(3)}},
        {"days a..b with their catch-ups, also without the box", {0, 5, 5, 3, true, 1, "7", "8", false}, {M(5), N(6, 7), M(7), N(7, 8), M(8)}},
        {"days b < a", {0, 5, 5, 3, true, 1, "8", "7", false}, {M(5)}},
        {"days without a choice", {0, 5, 5, 3, true, 1, "", "", false}, {M(5)}},
        {"following day beyond the last", {0, 34, 34, 3, true, 0, "", "", false}, {M(34)}},
        {"the following part disabled at loading", {0, 3, 3, 3, false, 0, "", "", false}, {M(3)}},
        {"fixture list", {1, 33, 34, 0, true, 0, "", "", true}, {M(33), N(33, 34), M(34)}},
        {"fixture list without catch-ups", {1, 2, 3, 0, true, 0, "", "", false}, {M(2), M(3)}},
    };
    for (const Case& c : cases) {
        const HtmlComposition out = ComposeHtmlPage(c.c, s);
        EXPECT_TRUE(out.errorTitle.isEmpty()) << c.what;
        EXPECT_FALSE(out.scorers);
        EXPECT_EQ(show(out.blocks), show(c.blocks)) << c.what;
    }

    // The range 5 to 3 is reversed on purpose: the scorers have no use for it and must not
    // complain, while both other outputs must refuse it and return no blocks.
    const HtmlComposition scorers = ComposeHtmlPage({2, 5, 3, 0, true, 0, "", "", true}, s);
    EXPECT_TRUE(scorers.scorers);
    EXPECT_TRUE(scorers.errorTitle.isEmpty());
    for (int output : {0, 1}) {
        const HtmlComposition wrong = ComposeHtmlPage({output, 5, 3, 0, true, 0, "", "", true}, s);
        EXPECT_EQ(wrong.errorTitle, output == 0 ? QStringLiteral("Ergebnisse") : QStringLiteral("Spielplan"));
        EXPECT_EQ(wrong.errorText, QStringLiteral("Der Spieltag \"bis\" muss größer oder gleich dem Spieltag \"von\" sein !"));
        EXPECT_TRUE(wrong.blocks.empty());
    }
}

TEST(HtmlComposition, WhatTheFirstPageShowsForAPlan)
{
    // The view's choices are list indexes from 0, while days and clubs count from 1: with 4 of 6
    // days played, "bis" 3 is day 4 and "nachVon" 4 is day 5, the first one open.
    PageKit k = PageKit::league(4, 6);
    k.state.LetzterSpieltag = 4;
    k.state.AnzahlAufsteiger = 1;
    k.state.AnzahlAbsteiger = 9; // more than the clubs: nothing chosen
    k.state.Vereinsliste[2].StammNr = QStringLiteral("7");
    k.state.Vereinsliste[3].StammNr = QStringLiteral("7");
    HtmlPlanView v = PlanViewOf(k.state, QStringLiteral("7"));
    EXPECT_EQ(v.dayItems, (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(v.von, 0);
    EXPECT_EQ(v.bis, 3);
    EXPECT_EQ(v.nachVon, 4);
    EXPECT_EQ(v.nachBis, 4);
    EXPECT_TRUE(v.endeEnabled);
    EXPECT_EQ(*v.tableCaption0, QStringLiteral("Tabelle nach dem letzten Spieltag (4)"));
    EXPECT_EQ(*v.tableCaption1, QStringLiteral("Tabelle aktuell (4)"));
    EXPECT_EQ(*v.countItems, (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(v.counts[0], 1);
    EXPECT_EQ(v.counts[1], -1);
    EXPECT_EQ(v.clubItems, (QStringList{"Verein 1", "Verein 2", "Verein 3", "Verein 4"}));
    // Slots 2 and 3 share the number 7; slot 3 wins and is index 2.
    EXPECT_EQ(v.club, 2); // the last slot of the own club

    // Without results: "bis" on the last day, empty brackets, nothing follows.
    k.state.LetzterSpieltag = 0;
    v = PlanViewOf(k.state, QStringLiteral("0"));
    EXPECT_EQ(v.bis, 5);
    EXPECT_EQ(v.nachVon, 5);
    EXPECT_FALSE(v.endeEnabled);
    EXPECT_EQ(*v.tableCaption1, QStringLiteral("Tabelle aktuell ()"));
    // The first caption names the day chosen as "bis", here 6, and the second the last day with
    // results, so only the second has nothing to show.
    EXPECT_EQ(*v.tableCaption0, QStringLiteral("Tabelle nach dem letzten Spieltag (6)"));
    EXPECT_EQ(v.club, 0);

    // All played: no following day to choose.
    k.state.LetzterSpieltag = 6;
    v = PlanViewOf(k.state, QStringLiteral("0"));
    // Day 7 would follow, but the list ends at 6, so no entry is chosen.
    EXPECT_EQ(v.nachVon, -1);
    EXPECT_FALSE(v.endeEnabled);

    // A cup: no count choices, no new table captions; a plan without days: nothing to choose.
    PageKit cup = PageKit::cup(4, 0);
    // The optional fields stay unset for a cup, so they have to be tested before use; with no
    // days, "bis" is -1 because there is no entry to point at.
    v = PlanViewOf(cup.state, QStringLiteral("0"));
    EXPECT_FALSE(v.league);
    EXPECT_FALSE(v.countItems.has_value());
    EXPECT_FALSE(v.tableCaption0 || v.tableCaption1);
    EXPECT_TRUE(v.dayItems.isEmpty());
    EXPECT_FALSE(v.rangeEnabled);
    EXPECT_FALSE(v.endeEnabled);
    EXPECT_EQ(v.bis, -1);
}

} // namespace
} // namespace vnx::test
