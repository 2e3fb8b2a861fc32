#pragma once
// The month calendar of the old forms: other-month days, weekends, holidays ($00FF00, green) and
// the selected day ($0000FF, red, white text) painted per cell, German names ("Mo." over the
// Mondays). Week numbers only where a window asks for them (verticalHeaderFormat
// ISOWeekNumbers), and then "KW" over them.
// The holiday names come from a function the caller hands in (the platform knows no holidays).
// Windows step months and years with their own buttons (stepMonth/stepYear) and show the month
// with monthText().
#include <QCalendarWidget>
#include <QDialog>
#include "platform/ui/ValueField.h"
#include <optional>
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
    // The text over a column of the month grid: "KW" over the week numbers, else the day's name.
    QString headerText(int column) const;

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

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

    // A field that refuses a typed text that is no date when it is left, as check() does.
    void setCheckedWhenLeft(bool on) { m_checkWhenLeft = on; }
    // Empty or a date gives true. Anything else: the message naming the field (told once per
    // text, so leaving and storing do not tell it twice), the focus back in the field, false.
    // A command calls it before it stores the field.
    bool check();
    // The field holds a typed text that is no date.
    bool holdsRefused() const { return !isEmpty() && !date().isValid(); }
    // Tells again why the text is refused (a told text included), the focus in the field.
    void sayWhyRefused() { refuseCommand(false); }
    // A command is about to run: false where the field holds no refused text; else why is told
    // (once, where the field's own check has its message on the way already; after the event
    // being handled when later), the focus back in the field, its text marked, and true.
    bool refuseCommand(bool later);
    // The field's name in the message: the property "fieldCaption", else the text of the label
    // whose buddy is the field.
    QString caption() const;
    // The message of every date field for a typed text that is no date.
    static void tellWrongDate(const QString& text, const QString& caption);

Q_SIGNALS:
    void dateChanged(const QDate& d);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
    bool m_checkWhenLeft = false;
    bool m_tellLater = false;
    bool m_tellPending = false; // a message waits for the event being handled
    QString m_refused;
};

// A kick-off time as it may be stored: an empty text, or "hh:mm" from 00:00 to 23:59 (blanks
// around it dropped). Anything else gives nullopt and is never stored.
std::optional<QString> TimeFieldRule(const QString& text);

// Every field that takes a kick-off time. A text the rule refuses is told once with a message
// naming the field, the focus stays in the field, and the caller stores nothing.
class TimeField : public vnx::ui::ValueField {
    Q_OBJECT

public:
    explicit TimeField(QWidget* parent = nullptr);

    // The field's name in the message: the text of the label whose buddy it is, the property
    // "fieldCaption", or "Anstoßzeit".
    QString caption() const;
    // A time the rule takes is put back tidied and gives true; anything else is refused as said
    // above and gives false. A command calls it before it stores the field's text.
    bool check();
    // The field holds a text the rule refuses.
    bool holdsRefused() const { return !TimeFieldRule(text()); }
    // Tells again why the text is refused (a told text included), the focus in the field.
    void sayWhyRefused() { refuseCommand(false); }
    // As OptionalDateEdit::refuseCommand.
    bool refuseCommand(bool later);

Q_SIGNALS:
    void left(); // when the field loses the focus with a time the rule takes

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool m_tellLater = false;
    bool m_tellPending = false;
    QString m_refused; // the text told last, so leaving and storing do not tell it twice
};
