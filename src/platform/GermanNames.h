#pragma once
// German weekday and month names, fixed texts rather than the system locale's (whose short
// weekday names carry their own dot and change with the user's language).
#include <QDate>
#include <QString>

namespace vnx {

// dayOfWeek 1 (Monday) .. 7: "Mo" .. "So" or "Montag" .. "Sonntag"; empty outside.
QString GermanDayName(int dayOfWeek, bool full = false);
// month 1 .. 12: "Jan" .. "Dez" or "Januar" .. "Dezember"; empty outside.
QString GermanMonthName(int month, bool full = false);
// "Mo" .. "So" of a date; empty for an invalid date.
QString GermanShortDayName(const QDate& d);

} // namespace vnx
