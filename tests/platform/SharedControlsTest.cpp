// The shared controls of the date and fixture windows: calendar colours, empty date field,
// the kick-off length rule and the grid's row marks.
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/TStringAlignGrid.h"

#include <gtest/gtest.h>

TEST(MonthCalendar, DayColoursFollowTheirOrder)
{
    MonthCalendar c;
    c.setHolidayFunction([](const QDate& d) { return d == QDate(2024, 10, 3) ? QStringLiteral("Tag der Deutschen Einheit") : QString(); });
    c.setCurrentPage(2024, 10);
    c.setSelectedDate(QDate(2024, 10, 15));
    struct Case {
        QDate day;
        QColor bg;
    } cases[] = {
        {QDate(2024, 9, 30), MonthCalendar::otherMonthColor()},
        {QDate(2024, 10, 5), MonthCalendar::weekendColor()},   // Saturday
        {QDate(2024, 10, 3), MonthCalendar::holidayColor()},   // Thursday holiday
        {QDate(2024, 10, 15), MonthCalendar::selectedColor()}, // selected wins
        {QDate(2024, 10, 16), QColor(Qt::white)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.dayColors(k.day).first, k.bg) << k.day.toString().toStdString();
    EXPECT_EQ(c.dayColors(QDate(2024, 10, 15)).second, QColor(Qt::white));
    EXPECT_EQ(MonthCalendar::holidayColor(), QColor("#00ff00"));
    EXPECT_EQ(MonthCalendar::selectedColor(), QColor("#ff0000"));

    c.setSelectedDate(QDate(2024, 1, 31));
    c.stepMonth(-1);
    EXPECT_EQ(c.shownMonth(), QDate(2023, 12, 1));
    c.stepMonth(1);
    c.stepYear(1);
    EXPECT_EQ(c.shownMonth(), QDate(2025, 1, 1));
    EXPECT_EQ(c.monthText(), QStringLiteral("Januar 2025"));
}

TEST(OptionalDateEdit, EmptyIsNoDateAndYearHasFourDigits)
{
    OptionalDateEdit e;
    EXPECT_TRUE(e.isEmpty());
    EXPECT_FALSE(e.date().isValid());
    e.setDate(QDate(2025, 3, 9));
    EXPECT_EQ(e.text(), QStringLiteral("09.03.2025"));
    EXPECT_EQ(e.date(), QDate(2025, 3, 9));
    e.setDate({});
    EXPECT_TRUE(e.isEmpty());
}

TEST(TimeField, SixCharactersOrMoreAreDropped)
{
    const std::pair<const char*, const char*> cases[] = {{"15:00", "15:00"}, {"15:000", ""}, {"", ""}, {"abcdefgh", ""}, {"9", "9"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(TimeFieldRule(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(TStringAlignGrid, RowMarksAreRowColours)
{
    TStringAlignGrid g;
    g.setColumnCount(3);
    g.setRowCount(4);
    EXPECT_FALSE(g.isRowMarked(1));
    EXPECT_EQ(g.rowColor(1), QColor("#ffffff"));
    g.setRowMarked(1, true);
    g.setRowMarked(3, true);
    EXPECT_EQ(g.cellColor(2, 1), QColor("#ffffaa"));
    EXPECT_EQ(g.markedRows(), QList<int>({1, 3}));
    g.unmarkAll();
    EXPECT_TRUE(g.markedRows().isEmpty());
}
