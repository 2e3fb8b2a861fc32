#pragma once
// The season change: counts of players in the division data and the master data, and the
// setting of the master players' active flag.
#include <QString>
#include <QStringList>
#include <functional>

namespace vnx {

// Every distinct season of the plans, newest first.
QStringList planSeasons();

enum class ActiveSource { DivisionLists, MatchReports };

// Distinct pass numbers of the source in plans of the season (every plan when season is empty).
int countSeasonPlayers(ActiveSource src, const QString& season);

struct MasterActiveCounts {
    int total = 0, active = 0, inactive = 0; // distinct pass numbers; an empty flag counts in neither of the last two
};
MasterActiveCounts masterActiveCounts();

// Every master player active (or not), one statement.
void SetAllPlayersActive(bool active);

// The first master row (pass-number order without regard to case, then row order) of every
// pass number of the source becomes active, in one transaction; progress(done, total) after
// each pass number. Returns the rows set.
int SetActiveFromDivisions(ActiveSource src, const QString& season,
                           const std::function<void(int, int)>& progress = {});

} // namespace vnx
