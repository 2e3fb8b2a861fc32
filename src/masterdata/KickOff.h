#pragma once
// Kick-off schemes: the periods of a scheme (day and month from/to, time) as the page edits
// them, their tidying, their order inside a season (July to June) and the store of a scheme.
#include "platform/db/Dataset.h"

#include <QString>
#include <array>

namespace vnx {

// One period as typed: day and month from/to (0 = empty) and the time text.
struct KickOffRow {
    int dayFrom = 0;
    int monthFrom = 0;
    int dayTo = 0;
    int monthTo = 0;
    QString time;

    bool complete() const { return dayFrom > 0 && monthFrom > 0 && dayTo > 0 && monthTo > 0; }
};
using KickOffRows = std::array<KickOffRow, 8>;

// The highest day of a month (29 for February).
int maxDayOfMonth(int month);
// Leaving a row: days above 31 and months above 12 are capped, a day to its month's length.
KickOffRow normaliseKickOffRow(KickOffRow row);
// A complete row whose start lies after its end in season order.
bool kickOffRowReversed(const KickOffRow& row);
// The first reversed complete row (1..8), 0 when every row is valid.
int firstReversedRow(const KickOffRows& rows);
// The message of a reversed row n.
QString reversedRowMessage(int n);

// The periods of the current scheme row as shown: a number 0 is empty, a time only when the
// period is complete and the trimmed time has five characters.
KickOffRows readKickOffRows(const db::Dataset& ds);
// Writes the eight periods into the current row (in editing or insert) and stores it once:
// an incomplete period is stored empty. False when the dataset refused the store.
bool storeKickOffRows(db::Dataset& ds, const KickOffRows& rows);

} // namespace vnx
