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
};

struct District {
    QString season;               // the newest season, "2026/2027"
    std::vector<int> divisions;   // plan ids of the newest season's divisions
    std::vector<int> cupRounds;   // plan ids of the newest season's cup rounds
    int clubs = 0;
    int players = 0;
    int referees = 0;
    int pitches = 0;
    int addresses = 0;
    int matches = 0;              // Spielplan rows of every season
};

// Fills the master and division databases of the workspace that InitWorkspace prepared for
// Global().ProgramDir (expected empty): 1 association, 8 districts, 1,200 clubs, 25,000
// players, 400 referees, 300 pitches, 200 addresses; per season 60 divisions of 14 to 18 clubs
// (double round robin, dates, the first half played with results, valuations, deductions and
// goal corrections, standings computed by the engine) and 6 cup rounds; every match scheduled
// (DatumAngesetzt), assistants on a third of the matches, fixed assistants for a quarter of the
// referees, 300 absences, 200 club and 100 division exclusions. Throws db::DbError.
District BuildDistrict(const DistrictOptions& options = {});

// A temporary program folder, prepared by the start-up path and filled with the district once
// per process; the benchmarks share it. The folder is removed at exit.
const District& SharedDistrict();

} // namespace vnx::bench
