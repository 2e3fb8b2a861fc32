#pragma once
// The results entry: the results of one match day of the loaded division at a time, typed from
// the keyboard, saved by the result rule, and the standings run that follows.
#include "results/ResultsEntry.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

namespace Ui {
class TStartErgTab;
}

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class TqelEdit;

namespace vnx::ui {

class MoneyField;

class TStartErgTab : public QDialog {
    Q_OBJECT
public:
    explicit TStartErgTab(QWidget* parent = nullptr);
    ~TStartErgTab() override;

    static constexpr int VisibleRows = 12;
    static constexpr int RowPitch = 24;

    const EntryState& state() const { return m_state; }
    int rowCount() const { return int(m_rows.size()); }
    int scrollPosition() const { return m_scroll; }
    int markedRow() const { return m_marked; }

    // Saves the shown day when results are to be saved (and runs the pending standings);
    // false when the save failed and the typed rows are kept.
    bool btnSpeichernClick();
    void SpieltagAnzeigen();

    // Closing saves, runs what is pending and keeps the column boxes; it is never refused.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* nr = nullptr;
        QLabel* date = nullptr;
        QLabel* home = nullptr;
        QLabel* away = nullptr;
        TqelEdit* goalsHome = nullptr;
        TqelEdit* goalsAway = nullptr;
        QCheckBox* geprueft = nullptr;
        TqelEdit* halfHome = nullptr;
        TqelEdit* halfAway = nullptr;
        QLineEdit* note = nullptr;
        TqelEdit* attendance = nullptr;
        MoneyField* costs = nullptr;
        int spielNr = 0;
        QString fullDate; // "dd.mm.yyyy"
        QString time;
        bool valued = false;
    };

    void fill();
    // What the rows show (fields, ticks, each row's date and time), and that taken after a load
    // or store: a difference is what was typed since.
    QStringList shownDay() const;
    void takeShown();
    void createRows(int count);
    void freeRows();
    void applyColumns();
    void scrollTo(int position);
    void clearRow(Row& r);
    int rowOf(QObject* control) const;
    void markResults();
    void markBoth(int row);
    void updateReminders();
    void markRow(int row);
    void unmarkRow();
    void paintRowPanels(const Row& r, const QColor& colour);
    void goToDay(int day);
    bool runPending();
    void fillDivisionList();
    void showError(const QString& message);

    bool goalKey(int row, QObject* field, QKeyEvent* key);

    void btnTabelleBerechnenClick();
    void btnAlleTabellenBerechnenClick();
    void btnTabelleAnzeigenClick();
    void btnDatumSpeichernClick();
    void btnDatumLoeschenClick();
    void btnZeitSpeichernClick();
    void btnZeitLoeschenClick();
    void btnKalenderClick();
    void btnWaehlenClick();
    void lstStaffelClick(int index);
    void columnBoxClicked();

    void setupValuationCommands();
    void runStandingsFromFirstDay();
    void btnWertungClick();
    void btnAbzugClick();
    void btnBerichtClick();
    void btnSRKostenClick();
    void mnuUebWertungClick();

    std::unique_ptr<Ui::TStartErgTab> ui;
    std::vector<Row> m_rows;
    std::vector<MatchdayInfo> m_days;
    // The date cells' width, from what the longest date needs in the look's font.
    int m_dateWidth = 0;
    EntryState m_state;
    int m_p = 3;
    int m_marked = 0; // 1-based, 0 = none
    int m_scroll = 0;
    bool m_creating = true;
    bool m_filling = false;
    bool m_closed = false;
    QStringList m_shown;
    bool m_standingsAtShown = false;
    std::vector<QAction*> m_laterActions;
};

} // namespace vnx::ui
