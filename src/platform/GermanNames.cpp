/*
 * Looks up German day and month names in fixed tables, short or full by a flag. Numbers count from
 * 1 and are range-checked before they index the arrays.
 */
#include "platform/GermanNames.h"

namespace vnx {

QString GermanDayName(int dayOfWeek, bool full)
{
    static const char* const shortNames[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    static const char* const names[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    // Day 7 in full reads index 6, "Sonntag". Latin-1 suffices because the day names are pure
    // ASCII.
    return QString::fromLatin1((full ? names : shortNames)[dayOfWeek - 1]);
}

QString GermanMonthName(int month, bool full)
{
    static const char* const shortNames[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    static const char* const names[] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                                        "Juli", "August", "September", "Oktober", "November", "Dezember"};
    if (month < 1 || month > 12)
        return {};
    // "Mär" and "März" hold an umlaut, so this table is decoded as UTF-8.
    return QString::fromUtf8((full ? names : shortNames)[month - 1]);
}

QString GermanShortDayName(const QDate& d)
{
    return d.isValid() ? GermanDayName(d.dayOfWeek()) : QString();
}

} // namespace vnx
