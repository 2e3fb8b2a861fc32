#pragma once
// Prints with groups, made at many sizes through the windows' own print paths and checked
// against the page rules: the sweep tests take a few sizes, the sweep tool (bench) all.
#include "common/PageRules.h"

#include <QString>
#include <functional>
#include <vector>

namespace vnx::test {

struct SweepOutcome {
    QString print;      // "cup whole", "cup paged", "players whole", ...
    int size = 0;       // teams, players of the one club, matches
    int pages = 0;
    bool pagedByRows = false;
    PageRulesResult result;
    QString pdf;        // the PDF when kept
};

// Every run makes its own program folder (a temporary one, removed after); keepPdfIn keeps the PDF
// there as "<print>-<size>.pdf".
struct SweepOptions {
    QString keepPdfIn;
};

// The cup results of `teams` teams as the results window prints them, at the default row-list
// threshold: byes, most matches decided, the last two rounds open, some names that wrap.
SweepOutcome sweepCup(int teams, const SweepOptions& o = {});

// The player list by club (kept together) with a club "Sportverein D" of `clubPlayers` players
// between clubs of 37, 52 and 45 players before and 30 and 14 after it.
SweepOutcome sweepPlayers(int clubPlayers, const SweepOptions& o = {});

// The fixture list by match day through the print dialog: `perDay` matches on every match day,
// `total` matches in all, with referees (and pitches) or without.
SweepOutcome sweepFixtures(int perDay, int total, bool referees, const SweepOptions& o = {});

// Test: no finding of any rule (each rule's count, then the findings).
void expectKeepsPageRules(const SweepOutcome& o);

// Sizes of each sweep: the known bad ones and a spread (the tests), or every size (the tool).
std::vector<int> cupSweepSizes(bool wide);
std::vector<int> playerSweepSizes(bool wide);
// perDay * 1000 + total.
std::vector<int> fixtureSweepSizes(bool wide);

} // namespace vnx::test
