#include "core/ui/HolidayCalendar.h"

#include "core/Global.h"
#include "core/Routines.h"

#include <QLocale>
#include <QTextCharFormat>

HolidayCalendar::HolidayCalendar(QWidget* parent) : QCalendarWidget(parent)
{
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setFirstDayOfWeek(Qt::Monday);
    connect(this, &QCalendarWidget::currentPageChanged, this, &HolidayCalendar::markPage);
    markPage(yearShown(), monthShown());
}

void HolidayCalendar::setFederalState(int state)
{
    m_state = state;
    markPage(yearShown(), monthShown());
}

int HolidayCalendar::federalState() const
{
    return m_state >= 0 ? m_state : vnx::Global().HolidayState;
}

QString HolidayCalendar::holidayName(const QDate& d) const
{
    return vnx::HolidayName(d, federalState());
}

void HolidayCalendar::markPage(int year, int month)
{
    QTextCharFormat holiday;
    holiday.setBackground(holidayColour());
    // The days of the neighbouring months shown on the page too.
    const QDate first = QDate(year, month, 1).addDays(-7);
    for (QDate day = first; day < QDate(year, month, 1).addMonths(1).addDays(14); day = day.addDays(1))
        setDateTextFormat(day, holidayName(day).isEmpty() ? QTextCharFormat() : holiday);
}
