#pragma once
// A full district, deterministic from a seed, written into the prepared workspace through the
// data layer: the data set every benchmark runs on, and what the district tool fills a program
// folder with so a window can be looked at with realistic data.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace vnx::bench {

struct DistrictOptions {
    quint32 seed = 1;
    int seasons = 1; // every season holds the divisions and cup rounds; the newest half played
    // Match reports: the division player lists (the master players of each club), a report for
    // both sides of every played match with cards, goals and missing passes, the fair-play rows;
    // also the cancelled and postponed matches re-dated between two match days and every seventh
    // played result marked "geprüft".
    bool reports = false;
    // One cup of 999 participants in the newest season, laid out and stored by the wizard's cup
    // logic, round 1 paired through the planning (its last 25 clubs with byes), some of its
    // matches dated, with pitches and referees.
    bool bigCup = false;
    // Clubs, players and divisions (and so the match reports) times this: a district twice as
    // large shows how a read grows.
    int scale = 1;
};

struct District {
    QString season;               // the newest season, "2026/2027"
    std::vector<int> divisions;   // plan ids of the newest season's divisions
    int cup = 0;                  // plan id of the newest season's cup (50 clubs, 6 rounds, 3 played)
    int clubs = 0;
    int players = 0;
    int referees = 0;
    int pitches = 0;
    int addresses = 0;
    int matches = 0;              // Spielplan rows of every season
    int reportRows = 0;           // Bericht rows (with DistrictOptions::reports)
    int judgments = 0;            // Urteile rows of judgments (with reports)
    int fines = 0;                // Urteile rows of fines (with reports)
    int bigCup = 0;               // plan id of the 999-team cup (DistrictOptions::bigCup)
};

// Fills the master and division databases of the workspace that InitWorkspace prepared for
// Global().ProgramDir (expected empty): 1 association, 8 districts, 1,200 clubs, 25,000
// players, 400 referees, 300 pitches, 200 addresses; per season 60 divisions of 14 to 18 clubs
// (double round robin, dates, the first half played with results, valuations, deductions and
// goal corrections, standings computed by the engine) and one cup of 50 clubs in 6 rounds, built
// by the program's cup logic (wizard store, planning with byes and winner placeholders, results
// with winners carried; the newest season has played 3 rounds); every match scheduled
// (DatumAngesetzt), assistants on a third of the matches, fixed assistants for a quarter of the
// referees, 300 absences, 200 club and 100 division exclusions. Throws db::DbError.
District BuildDistrict(const DistrictOptions& options = {});

// Registration list files of every club: "<VNr>.SML" (kind 1, the full 24-field form of the
// club export), written from the club's master players into folder, which is created.
struct RegistrationFolder {
    int files = 0;
    QString largest; // file name of the club with the most players
    int largestPlayers = 0;
};
RegistrationFolder WriteRegistrationFiles(const QString& folder);

// A temporary program folder, prepared by the start-up path and filled with the district once
// per process; the benchmarks share it. The folder is removed at exit.
// scale: DistrictOptions::scale, each in a folder of its own.
const District& SharedDistrict(int scale = 1);
// The same with match reports (a folder of its own).
const District& SharedReportDistrict(int scale = 1);
// Of SharedReportDistrict(): the newest season's division with the most matches, then the most
// match-report rows.
int LargestReportDivision();
// Twice as large: scale 2 (2,400 clubs, 50,000 players) and two seasons, in a folder of its own.
const District& SharedDoubleDistrict();
// The district with match reports over `seasons` seasons (as `vnx_district <folder> 1 <seasons>`
// makes it), in a folder of its own per figure.
const District& SharedSeasonsDistrict(int seasons);
// The same district with the 999-team cup, in a folder of its own.
const District& SharedCupDistrict();
// SharedCupDistrict() with a cup of `teams` participants as the loaded plan; returns its plan id.
// 999 is the district's own big cup; any other size is stored into the same folder on first use
// in the same way (beyond 1,200 the clubs come round again as second teams: 1,998 teams give a
// first round of 974 matches, twice the 487 of the 999).
int LoadSharedCup(int teams = 999);

} // namespace vnx::bench
