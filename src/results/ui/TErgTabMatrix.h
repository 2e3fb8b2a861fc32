#pragma once
// The results matrix of the loaded division: home club by row, away club by column, with one of
// five contents, the detail line of a clicked cell and the prints.
#include "results/ResultsMatrix.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TErgTabMatrix;
}

namespace vnx::ui {

class TErgTabMatrix : public QDialog {
    Q_OBJECT
public:
    // staffel: the text of the results window's division label, handed to the prints.
    explicit TErgTabMatrix(const QString& staffel, QWidget* parent = nullptr);
    ~TErgTabMatrix() override;

    MatrixContent content() const { return m_content; }
    void MatrixAnzeigen(MatrixContent content);
    void GridClick(int row, int col);
    void btnDruckClick();

private:
    std::unique_ptr<Ui::TErgTabMatrix> ui;
    std::vector<MatrixMatch> m_matches;
    MatrixCells m_cells;
    MatrixContent m_content = MatrixContent::Results;
    QString m_staffel;
};

} // namespace vnx::ui
