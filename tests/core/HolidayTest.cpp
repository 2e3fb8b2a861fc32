/*
 * Checks the Easter calculation and the German holiday names built on it. EasterSunday() is
 * compared with known dates, and HolidayName() is asked for single days in given federal states,
 * then for state-bound days across all sixteen codes. The form without a state argument takes the
 * state from Global(), which its test changes and puts back. The state constants also serve as
 * indexes into the list of state names, so codes and list order must stay in step.
 */
#include "core/Global.h"
#include "core/Routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

using namespace vnx;

namespace {
// The expected names contain umlauts, so the literals are decoded explicitly as UTF-8.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

TEST(Easter, GaussRuleWithItsTwoExceptions)
{
    const struct {
        int year;
        QDate expected;
    } cases[] = {
        {2008, {2008, 3, 23}}, {2009, {2009, 4, 12}}, {2011, {2011, 4, 24}},
        {1981, {1981, 4, 19}}, {2076, {2076, 4, 19}}, // 26 April becomes 19 April
        {1954, {1954, 4, 18}}, {2049, {2049, 4, 18}}, // 25 April becomes 18 April
        {2000, {2000, 4, 23}}, {2024, {2024, 3, 31}}, {2025, {2025, 4, 20}}, {1913, {1913, 3, 23}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EasterSunday(c.year), c.expected) << c.year;
    // Years outside the supported range give an invalid QDate instead of a computed one.
    for (int year : {0, -5, 10000})
        EXPECT_FALSE(EasterSunday(year).isValid()) << year;
}

// Movable days count from Easter or back from Christmas. Easter 2008 is 23 March, so Ascension, 39
// days later, is 1 May and displaces Maifeiertag, while Whit Sunday, 49 days later, is 11 May. In
// 2011 the fourth Advent is 18 December, the last Sunday before Christmas Day; three weeks earlier
// gives the first on 27 November, and Buß- und Bettag falls eleven days before that.
TEST(Holidays, DatesPerFederalState)
{
    const struct {
        int state;
        QDate date;
        // An empty name means no holiday. The last row expects it for a default-constructed, and
        // therefore invalid, date as well.
        const char* name;
    } cases[] = {
        // Overlaps: the later rule wins.
        {NordrheinWestfalen, {2008, 5, 1}, "Christi Himmelfahrt"}, // also Maifeiertag
        {NordrheinWestfalen, {2008, 5, 11}, "Pfingstsonntag"},     // Whit Sunday on the second Sunday of May
        {NordrheinWestfalen, {2008, 5, 4}, "Muttertag"},           // so Mother's Day moves a week ahead
        {NordrheinWestfalen, {2009, 5, 10}, "Muttertag"},
        {NordrheinWestfalen, {2010, 10, 3}, "Tag der deutschen Einheit"}, // also the first Sunday of October
        {NordrheinWestfalen, {2017, 12, 24}, "Heiligabend"},              // Christmas on a Monday: fourth Advent
        {NordrheinWestfalen, {2017, 12, 3}, "1. Advent"},
        // Christmas on a Sunday (2011).
        {NordrheinWestfalen, {2011, 12, 18}, "4. Advent"},
        {NordrheinWestfalen, {2011, 12, 11}, "3. Advent"},
        {NordrheinWestfalen, {2011, 12, 4}, "2. Advent"},
        {NordrheinWestfalen, {2011, 11, 27}, "1. Advent"},
        {NordrheinWestfalen, {2011, 11, 20}, "Totensonntag"},
        {NordrheinWestfalen, {2011, 11, 13}, "Volkstrauertag"},
        {Sachsen, {2011, 11, 16}, "Buß- und Bettag"},
        {NordrheinWestfalen, {2011, 11, 16}, ""},
        {Bayern, {2011, 11, 16}, ""},
        // Easter-based days of 2009 (Easter 12 April).
        {Hamburg, {2009, 2, 23}, "Rosenmontag"},
        {Hamburg, {2009, 2, 24}, "Fastnacht"},
        {Hamburg, {2009, 2, 25}, "Aschermittwoch"},
        {Hamburg, {2009, 4, 5}, "Palmsonntag"},
        {Hamburg, {2009, 4, 9}, "Gründonnerstag"},
        {Hamburg, {2009, 4, 10}, "Karfreitag"},
        {Hamburg, {2009, 4, 12}, "Ostersonntag"},
        {Hamburg, {2009, 4, 13}, "Ostermontag"},
        {Hamburg, {2009, 5, 21}, "Christi Himmelfahrt"},
        {Hamburg, {2009, 5, 31}, "Pfingstsonntag"},
        {Hamburg, {2009, 6, 1}, "Pfingstmontag"},
        // Fronleichnam where it is kept, and not elsewhere.
        {BadenWuerttemberg, {2009, 6, 11}, "Fronleichnam"},
        {Bayern, {2009, 6, 11}, "Fronleichnam"},
        {Hessen, {2009, 6, 11}, "Fronleichnam"},
        {NordrheinWestfalen, {2009, 6, 11}, "Fronleichnam"},
        {RheinlandPfalz, {2009, 6, 11}, "Fronleichnam"},
        {Saarland, {2009, 6, 11}, "Fronleichnam"},
        {Sachsen, {2009, 6, 11}, "Fronleichnam"},
        {Thueringen, {2009, 6, 11}, "Fronleichnam"},
        {Berlin, {2009, 6, 11}, ""},
        {Brandenburg, {2009, 6, 11}, ""},
        {SchleswigHolstein, {2009, 6, 11}, ""},
        // Fixed days, some only in some states.
        {Bayern, {2009, 1, 6}, "Heilige 3 Könige"},
        {SachsenAnhalt, {2009, 1, 6}, "Heilige 3 Könige"},
        {NordrheinWestfalen, {2009, 1, 6}, ""},
        {Saarland, {2009, 8, 15}, "Mariä Himmelfahrt"},
        {Hessen, {2009, 8, 15}, ""},
        {Brandenburg, {2009, 10, 31}, "Reformationstag"},
        {Thueringen, {2009, 10, 31}, "Reformationstag"},
        {NordrheinWestfalen, {2009, 10, 31}, ""},
        {Berlin, {2009, 11, 1}, "Allerheiligen"},
        {Bremen, {2009, 1, 1}, "Neujahr"},
        {Bremen, {2009, 5, 1}, "Maifeiertag"},
        {Bremen, {2009, 10, 4}, "Erntedankfest"},
        {Bremen, {2006, 10, 1}, "Erntedankfest"}, // 1 October itself a Sunday
        {Bremen, {2009, 12, 25}, "1. Weihnachtstag"},
        {Bremen, {2009, 12, 26}, "2. Weihnachtstag"},
        {Bremen, {2009, 12, 31}, "Silvester"},
        {Bremen, {2009, 3, 3}, ""},
        {Bremen, {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HolidayName(c.date, c.state), u(c.name)) << c.state << " " << c.date.toString(Qt::ISODate).toStdString();
}

// Each rule is tried in all sixteen states, so a holiday granted to one state too many fails just
// like a missing one. For Mariä Himmelfahrt two states expect the name and the other fourteen an
// empty string. A new rule needs a date with no other holiday on it, because unlisted states must
// get no name at all.
TEST(Holidays, StateBoundDaysInEveryState)
{
    const struct {
        QDate date;
        const char* name;
        std::initializer_list<int> states;
    } rules[] = {
        {{2011, 11, 16}, "Buß- und Bettag", {Sachsen}},
        {{2009, 6, 11}, "Fronleichnam",
         {BadenWuerttemberg, Bayern, Hessen, NordrheinWestfalen, RheinlandPfalz, Saarland, Sachsen, Thueringen}},
        {{2009, 1, 6}, "Heilige 3 Könige", {BadenWuerttemberg, Bayern, SachsenAnhalt}},
        {{2009, 8, 15}, "Mariä Himmelfahrt", {Bayern, Saarland}},
        {{2009, 10, 31}, "Reformationstag", {Brandenburg, MecklenburgVorpommern, Sachsen, SachsenAnhalt, Thueringen}},
        {{2009, 11, 1}, "Allerheiligen",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const auto& r : rules)
        for (int state = 0; state < 16; ++state) {
            const bool kept = std::find(r.states.begin(), r.states.end(), state) != r.states.end();
            // QString() is null while an empty result may not be, but Qt compares the two as
            // equal.
            EXPECT_EQ(HolidayName(r.date, state), kept ? u(r.name) : QString()) << r.name << " " << state;
        }
}

// The configured state is looked up at each call, so the same date changes its answer from none in
// Berlin to Fronleichnam in Thuringia. Only EXPECT checks are used, so a failure still reaches the
// line that restores the setting.
TEST(Holidays, UseTheConfiguredState)
{
    const int saved = Global().HolidayState;
    Global().HolidayState = Berlin;
    EXPECT_EQ(HolidayName(QDate(2009, 6, 11)), QString());
    Global().HolidayState = Thueringen;
    EXPECT_EQ(HolidayName(QDate(2009, 6, 11)), u("Fronleichnam"));
    Global().HolidayState = saved;
}

TEST(Holidays, StateNamesInCodeOrder)
{
    const QStringList names = FederalStateNames();
    // The size is asserted first because the checks below index the list directly with the state
    // codes, which run from 0 to 15.
    ASSERT_EQ(names.size(), 16);
    EXPECT_EQ(names[NordrheinWestfalen], u("Nordrhein-Westfalen"));
    EXPECT_EQ(names[Thueringen], u("Thüringen"));
    EXPECT_EQ(names[BadenWuerttemberg], u("Baden-Württemberg"));
}
