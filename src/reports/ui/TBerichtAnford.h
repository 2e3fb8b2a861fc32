#pragma once
// "Übersicht Passanforderungen": the pass requests of the loaded plan with their dates and flags;
// every box the user changes writes the list back into the requests and their report rows (a row
// shown sets the boxes and writes nothing). The report window's side, when changed, is stored
// before listing; it is reloaded when a request of it goes.
#include "reports/PassRequests.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class OptionalDateEdit;
class TStringAlignGrid;

namespace vnx::ui {

class ReportSideHost;

class TBerichtAnford : public QDialog {
    Q_OBJECT
public:
    TBerichtAnford(ReportSideHost* host, QWidget* parent = nullptr);

    void AnforderungenLaden();
    void AnforderungenSpeichern();
    const std::vector<reports::PassRequestRow>& rows() const { return m_rows; }

    void done(int r) override;

private:
    void showRow(int index);
    void boxChanged(QCheckBox* box);
    void dateChanged(bool deadline);
    void btnLoeschenClick();
    void btnDruckClick();
    void setCells(int index);

    ReportSideHost* m_host;
    TStringAlignGrid* Grid = nullptr;
    QGroupBox* chkAuswahl = nullptr;
    QLineEdit* edSpieler = nullptr;
    QLineEdit* edPassnummer = nullptr;
    QLineEdit* edVerein = nullptr;
    QLineEdit* edStaffel = nullptr;
    OptionalDateEdit* edDatum = nullptr;
    OptionalDateEdit* edFrist = nullptr;
    QCheckBox* chkPass = nullptr;
    QCheckBox* chkBild = nullptr;
    QCheckBox* chkErledigt = nullptr;
    QPushButton* btnLoeschen = nullptr;
    std::vector<reports::PassRequestRow> m_rows;
    int m_current = -1;
    bool m_inBoxChange = false;
    bool m_showing = false; // the boxes are set to the row shown
    bool m_hostStored = false;
    bool m_closing = false;
    // The grid as last read or stored; the close stores it only when it differs, unless dropped.
    QStringList m_shownStored;
    bool m_dropTyped = false;
};

} // namespace vnx::ui
