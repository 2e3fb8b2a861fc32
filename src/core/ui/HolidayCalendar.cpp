/*
 * Marks the holidays of one federal state; the lookup asks federalState() per date, so a changed
 * program setting needs no new function.
 */
#include "core/ui/HolidayCalendar.h"

#include "core/Global.h"
#include "core/Routines.h"

HolidayCalendar::HolidayCalendar(QWidget* parent) : MonthCalendar(parent)
{
    setHolidayFunction([this](const QDate& d) { return vnx::HolidayName(d, federalState()); });
}

void HolidayCalendar::setFederalState(int state)
{
    m_state = state;
    repaintDays();
}

int HolidayCalendar::federalState() const
{
    return m_state >= 0 ? m_state : vnx::Global().HolidayState;
}
