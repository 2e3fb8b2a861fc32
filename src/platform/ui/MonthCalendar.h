#pragma once
// The month calendar of the old forms: other-month days, weekends, holidays ($00FF00, green) and
// the selected day ($0000FF, red, white text) painted per cell, German names, week numbers "KW".
// The holiday names come from a function the caller hands in (the platform knows no holidays).
// Windows step months and years with their own buttons (stepMonth/stepYear) and show the month
// with monthText().
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <functional>

class QToolButton;

class MonthCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    using HolidayFn = std::function<QString(const QDate&)>;
    explicit MonthCalendar(QWidget* parent = nullptr);

    static QColor holidayColor() { return QColor(0x00, 0xFF, 0x00); }
    static QColor selectedColor() { return QColor(0xFF, 0x00, 0x00); }
    static QColor otherMonthColor() { return QColor(0xE8, 0xE8, 0xE8); }
    static QColor weekendColor() { return QColor(0xFF, 0xF0, 0xD8); }

    void setHolidayFunction(HolidayFn fn);
    QString holidayName(const QDate& d) const { return m_holiday ? m_holiday(d) : QString(); }
    // Background and text colour a day cell gets in the shown month (later rule wins).
    std::pair<QColor, QColor> dayColors(const QDate& d) const;

    void stepMonth(int months); // also moves the selected date
    void stepYear(int years);
    void repaintDays() { updateCells(); }
    QDate shownMonth() const { return QDate(yearShown(), monthShown(), 1); }
    QString monthText() const; // "MMMM yyyy" of the shown month, German

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HolidayFn m_holiday;
};

// A date field that may stay empty: a text "dd.MM.yyyy" (four-digit year) or nothing, with a
// button that opens the calendar dialog "Datum auswählen". date() is invalid when empty or wrong.
class OptionalDateEdit : public QWidget {
    Q_OBJECT

public:
    using ReaderFn = std::function<QDate(const QString&)>;
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    QDate date() const;
    void setDate(const QDate& d); // an invalid date empties the field
    QString text() const;
    bool isEmpty() const { return text().trimmed().isEmpty(); }
    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* button() const { return m_button; }
    // The reading of typed dates for every such field (the program sets its one routine).
    static void setDateReader(ReaderFn fn);
    // The holidays every calendar shows unless told otherwise.
    static void setHolidayFunction(MonthCalendar::HolidayFn fn);
    // Opens the dialog; returns the chosen date or an invalid one when cancelled.
    static QDate pickDate(QWidget* parent, const QDate& start);

Q_SIGNALS:
    void dateChanged(const QDate& d);

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
};

// The kick-off field rule of the old forms: a text of 6 or more characters is dropped when the
// field is left (the field becomes empty); anything shorter is kept as typed.
QString TimeFieldRule(const QString& text);

class TimeField : public QLineEdit {
    Q_OBJECT

public:
    explicit TimeField(QWidget* parent = nullptr);

Q_SIGNALS:
    void left(); // after the rule, when the field loses the focus

protected:
    void focusOutEvent(QFocusEvent* e) override;
};
