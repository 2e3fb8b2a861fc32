#pragma once
// "Schulungen": the referees' monthly training attendance of a season. A press on a month cell
// switches it and stores at once; the cleanup panel removes rows of referees the master data no
// longer hold; the print panel prints the attendance lists. Controls are built in code.
#include "referees/TrainingAttendance.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TStringAlignGrid;
class TVLComboBox;

namespace vnx::ui {

class TSRSchulung : public QDialog {
    Q_OBJECT

public:
    explicit TSRSchulung(QWidget* parent = nullptr);

    // The rows shown (grid row = index + 1).
    const std::vector<referees::TrainingRow>& rows() const { return m_rows; }
    // A press on the grid's cell (what the mouse press does).
    void GMouseDown(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void cmbKreiseClick();
    void btnAnzeigeClick();
    void storeCell(int row, int column);
    void setCellText(const QString& text);
    void search();
    void openCleanup();
    void BereinigungsListeLaden();
    void btnBereinigenClick();
    void cmbSpielzeitDruckClick();
    void updatePrintChoices();
    void print();
    referees::CleanupChoice cleanupChoice() const;
    void guarded(const std::function<void()>& work);

    std::vector<referees::TrainingRow> m_rows;
    bool m_filling = false;

    QComboBox* cmbSpielzeit = nullptr;
    TVLComboBox* cmbKreise = nullptr;
    TVLComboBox* cmbVereine = nullptr;
    QCheckBox* chkAktiv = nullptr;
    QLineEdit* edSRSuchen = nullptr;
    QLineEdit* edTxt = nullptr;
    TStringAlignGrid* G = nullptr;
    QFrame* PnlBereinigen = nullptr;
    TStringAlignGrid* GS = nullptr;
    QComboBox* cmbSpielzeitLoesch = nullptr;
    QLabel* lblAnzahl = nullptr;
    QPushButton* btnBereinigen = nullptr;
    QFrame* PnlDruck = nullptr;
    QComboBox* cmbSpielzeitDruck = nullptr;
    QRadioButton* chkKomplett = nullptr;
    QRadioButton* chkKreis = nullptr;
    QRadioButton* chkVerein = nullptr;
    TVLComboBox* cmbDruckKreise = nullptr;
    TVLComboBox* cmbDruckVerein = nullptr;
    QRadioButton* chkSRAlle = nullptr;
    QRadioButton* chkSRGruppVerein = nullptr;
    QCheckBox* chkNeueSeite = nullptr;
};

} // namespace vnx::ui
