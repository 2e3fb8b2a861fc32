#pragma once
// Address labels: a sheet of labels for the marked addresses of a source, or one address on
// chosen positions of a label sheet.
#include "masterdata/Labels.h"

#include <QDialog>
#include <array>
#include <memory>

class QFrame;

namespace Ui {
class TStammEtikett;
}

namespace vnx::ui {

class TStammEtikett : public QDialog {
    Q_OBJECT

public:
    explicit TStammEtikett(QWidget* parent = nullptr);
    ~TStammEtikett() override;

    // Reads the chosen source's addresses again and clears every mark.
    void LoadList();
    const std::vector<masterdata::LabelAddress>& addresses() const { return m_rows; }
    bool isMarked(int row) const { return m_marked.at(size_t(row)); }
    bool positionChosen(int n) const { return m_chosen.at(size_t(n)); }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rowClicked(int row);
    void setMark(int row, bool on);
    void markAll(bool on);
    void singleModeChanged();
    void setAllPositions(bool chosen);
    void paintPositions();
    // The positions are one Tab stop when they can be chosen: arrows move, Space chooses.
    void positionsByKeys();
    bool positionKey(int key);
    void btnDruckenClick();
    void printSheet();
    void printSingle();

    std::unique_ptr<Ui::TStammEtikett> ui;
    std::vector<masterdata::LabelAddress> m_rows;
    std::vector<bool> m_marked;
    std::array<bool, 24> m_chosen{};
    std::array<QFrame*, 24> m_positions{};
    int m_currentPosition = 0;
    int m_currentRow = -1;
};

} // namespace vnx::ui
