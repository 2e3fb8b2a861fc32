#pragma once
// Prints made at many sizes through the windows' own print paths and checked against the page
// rules: the sweep tests take a few sizes, the sweep tool (bench) all. The prints with groups
// have their own descriptions; every other print that can run past a page is a list print,
// described from its rendered body (expectedFromBody) with its running lines read from the same
// request on its template without a body.
#include "common/PageRules.h"
#include "platform/report/ReportRequest.h"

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
    // Where set, the print's request goes to it (while its folder lives) instead of being
    // printed and checked: the outcome is then the print's name and size alone.
    std::function<void(const report::ReportRequest&)> instead;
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

// The list prints by name ("clubs", "training by club", ...), in the order of the sweep.
QStringList listPrints();
// A list print of the given size (what counts as size is the print's: clubs, referees, dates,
// matches), through the request the window builds after the store and fill it makes.
SweepOutcome sweepList(const QString& print, int size, const SweepOptions& o = {});
// Its known bad sizes and a spread (the tests), or every size up to a few pages past its known
// ones (the tool).
std::vector<int> listSweepSizes(const QString& print, bool wide);

// Test: no finding of any rule (each rule's count, then the findings).
void expectKeepsPageRules(const SweepOutcome& o);

// Sizes of each sweep: the known bad ones and a spread (the tests), or every size (the tool).
std::vector<int> cupSweepSizes(bool wide);
std::vector<int> playerSweepSizes(bool wide);
// perDay * 1000 + total.
std::vector<int> fixtureSweepSizes(bool wide);

} // namespace vnx::test
