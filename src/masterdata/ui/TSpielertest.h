#pragma once
// The player master-data check: equal neighbours marked, the error list, and the merge of a
// wrong record into a right one.
#include "masterdata/PlayerCheck.h"

#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TSpielertest;
}

namespace vnx::ui {

class TSpielertest : public QDialog {
    Q_OBJECT

public:
    explicit TSpielertest(QWidget* parent = nullptr);
    ~TSpielertest() override;

    void LoadAndCompare();
    int selectedRow() const { return m_selected; } // grid row, -1 when none

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showCriteria();
    void criteriaReleased(int pressedRow, int releasedRow);
    void GClick(int row);
    void paintRow(int row);
    void btnRichtigClick();
    void btnFalschClick();
    void btnSpeichernClick();
    void btnFehlerlisteClick();
    void clearRecordFields();

    std::unique_ptr<Ui::TSpielertest> ui;
    std::vector<CheckCriterion> m_criteria;
    std::vector<CheckRow> m_rows; // grid row n holds m_rows[n - 1]
    int m_selected = -1;
    bool m_mouseDown = false; // a mouse button is down in the player list
    int m_pressedRow = -1;
    bool m_locked = false;
};

} // namespace vnx::ui
