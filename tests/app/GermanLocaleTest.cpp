// The start makes dates in Qt's own widgets and dialogs German whatever the machine's language.
#include "core/ui/UiRoutines.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <gtest/gtest.h>

TEST(ApplicationStart, GermanMonthNamesUnderAnEnglishSystem)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // as under LANG=en_US
    vnx::ui::PrepareApplication();
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().monthName(12), "Dezember");
    EXPECT_EQ(calendar.locale().standaloneMonthName(3), QString::fromUtf8("März"));
    QDateEdit edit(QDate(2026, 12, 14));
    edit.setDisplayFormat("d. MMM yyyy");
    EXPECT_EQ(edit.text(), "14. Dez. 2026");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
    // Read-only fields keep black text.
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
}
