#pragma once
// The results service window: the matches of the marked plans of one season in a date range,
// results typed in one pass, stored with the standings of every touched division recomputed.
#include "results/ResultsService.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TEDienst;
}
class QLabel;
class QLineEdit;

namespace vnx::ui {

class TEDienst : public QDialog {
    Q_OBJECT
public:
    explicit TEDienst(QWidget* parent = nullptr);
    ~TEDienst() override;

    void StaffelListeFuellen();
    void VereinListeFuellen();
    void Auswerten();
    void edDatumBisChange();
    void Lst1Click(int row);
    void btnMarkierenClick();
    void btnMarkLoeschClick();
    void btnSpeichernClick();
    void btnDruckClick();
    // Swaps the captions of two chips and re-evaluates (the drop of a dragged chip).
    void swapChips(QLabel* dragged, QLabel* target);

    bool changed() const { return m_changed; }
    // The marked plans.
    std::vector<int> markedPlans() const;
    const ServiceBook& book() const { return m_book; }

    void reject() override;
    // Keys of the grid; press, drag and drop of the sort chips.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool GridKeyPress(class QKeyEvent* e);
    void GridClick(int row, int col);
    void GridSelectCell(int row, int col, int previousRow);
    void moveToNextCell();
    bool editable(int col) const;
    void setChanged(bool on);
    void paintRow(int row, bool current);
    void markRow(int row, bool marked);
    void popupCalendar(QLineEdit* edit);
    void edDatumVonChange();
    bool FormCloseQuery();

    std::unique_ptr<Ui::TEDienst> ui;
    std::vector<ServicePlan> m_plans; // the rows of Lst1 below its header
    std::vector<bool> m_marked;
    ServiceBook m_book;
    bool m_half = false;
    bool m_changed = false;
    bool m_typing = false; // the current cell has been typed into since it became current
    bool m_evaluating = false;
    // The texts of the date fields last acted on: leaving a field acts only on a new one.
    QString m_vonTaken;
    QString m_bisTaken;
    bool m_closed = false;
    int m_row = 0;
};

} // namespace vnx::ui
