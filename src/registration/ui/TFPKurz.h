#pragma once
// "Fairplay-Tabelle Vereine  Kurzeingabe": each club's cards and incidents of the loaded plan
// entered match day by match day by clicks or typing, and their print over the whole plan.
#include "registration/FairPlay.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TFPKurz;
}

class QTableWidgetItem;

namespace vnx::ui {

class TFPKurz : public QDialog {
    Q_OBJECT

public:
    explicit TFPKurz(QWidget* parent = nullptr);
    ~TFPKurz() override;

    enum Col { ColName = 0, ColYellow = 1, ColTime = 4, ColSpectators = 5, ColAbandoned = 7, ColPoints = 8, ColSlot = 9 };
    static QColor creamColour() { return {251, 253, 187}; }
    static QColor setColour() { return {255, 0, 0}; }
    static QColor pointsColour() { return {255, 255, 128}; }

    int matchday() const { return m_day; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void changeMatchday(int day);
    void SpielpaareLaden();
    void WerteLaden();
    bool btnSpeichernClick();
    void print(bool descending);
    void showRows(const std::vector<registration::QuickEntryRow>& rows);
    std::vector<registration::QuickEntryRow> gridRows() const;
    QStringList countsShown() const;
    void showPoints(int row);
    void cellClicked(int row, int col, bool add);
    void countEdited(QTableWidgetItem* item);
    void updateDayButtons();

    std::unique_ptr<Ui::TFPKurz> ui;
    int m_day = 1;
    int m_lastDay = 1;
    bool m_filling = false;
    // The counts as last shown from or stored to the table (countsShown); the close asks only
    // when they differ.
    QStringList m_countsStored;
    bool m_dropTyped = false;
    registration::FairPlayWeights m_weights;
    QStringList m_names;
};

} // namespace vnx::ui
