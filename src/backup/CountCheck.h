#pragma once
// The count check: for every controlled home-and-away division, its rows of matches, stored
// standings and dates against what its size implies.
#include <QString>
#include <vector>

namespace vnx {

struct CountRow {
    int id = 0;           // column 0
    QString name;         // 1
    QString season;       // 2
    int clubs = 0;        // 3
    int days = 0;         // 4
    int expectedMatches = 0;   // 5: n x (n - 1)
    int matches = 0;           // 6
    int expectedStandings = 0; // 7: n x d
    int standings = 0;         // 8
    int dates = 0;             // 9: every date row, catch-up slots included

    // Columns compared as texts, as the grid shows them.
    bool matchesWrong() const { return QString::number(matches) != QString::number(expectedMatches); }
    bool standingsWrong() const { return QString::number(standings) != QString::number(expectedStandings); }
    bool datesWrong() const { return QString::number(dates) != QString::number(days); }
    bool ok() const { return !matchesWrong() && !standingsWrong() && !datesWrong(); }
};

// The plans of kind "S", league type "S" and under control, by season, then name; counts
// still zero.
std::vector<CountRow> ListCountPlans();
// Fills the three counts of every row: one grouped query per table.
void CountPlanRows(std::vector<CountRow>& rows);

} // namespace vnx
