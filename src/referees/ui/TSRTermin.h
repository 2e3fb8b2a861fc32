#pragma once
// Dating one match of the referee appointments: date and kick-off, stored at once.
#include <QDate>
#include <QDialog>
#include <memory>

namespace Ui {
class TSRTermin;
}

namespace vnx::ui {

struct TerminMatch {
    int planId = 0;
    int matchNo = 0;      // SpielNr
    QString planName;     // the division's name
    QString shownNo;      // SpielNrAnzeige
    QString match;        // "home - away"
    QDate date;           // the match's date, invalid when none
    QString time;         // the match's time
    QDate otherDate;      // the first date of the listed matches, invalid when none
    QString otherTime;    // the first time of the listed matches
};

class TSRTermin : public QDialog {
    Q_OBJECT
public:
    explicit TSRTermin(const TerminMatch& match, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    ~TSRTermin() override;

    // What was stored (valid after "Termin speichern").
    QDate storedDate() const { return m_date; }
    QString storedTime() const { return m_time; }

    void btnSpeichernClick();
    void btnEndeClick();
    void reject() override;

private:
    std::unique_ptr<Ui::TSRTermin> ui;
    TerminMatch m_match;
    QDate m_date;
    QString m_time;
};

} // namespace vnx::ui
