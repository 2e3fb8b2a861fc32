#pragma once
// The month calendar of the program: German names, weeks from Monday, the holidays of a federal
// state marked lime green on the page shown. Every window that offers a calendar uses it.
#include <QCalendarWidget>

class HolidayCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit HolidayCalendar(QWidget* parent = nullptr);

    // The federal state whose holidays are marked; -1 = the program's setting.
    void setFederalState(int state);
    int federalState() const;
    // Holiday name of a date for the state in force.
    QString holidayName(const QDate& d) const;
    static QColor holidayColour() { return QColor(0, 255, 0); }

private:
    void markPage(int year, int month);
    int m_state = -1;
};
