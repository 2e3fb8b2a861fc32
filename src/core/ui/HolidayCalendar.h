#pragma once
// The program's month calendar bound to a federal state: the holidays of that state (or of the
// program's setting) are marked. The painting is the shared MonthCalendar's.
#include "platform/ui/MonthCalendar.h"

class HolidayCalendar : public MonthCalendar {
    Q_OBJECT
public:
    explicit HolidayCalendar(QWidget* parent = nullptr);

    // The federal state whose holidays are marked; -1 = the program's setting.
    void setFederalState(int state);
    int federalState() const;
    static QColor holidayColour() { return holidayColor(); }

private:
    int m_state = -1;
};
