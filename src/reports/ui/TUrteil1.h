#pragma once
// The overview of judgments or fines (the editor's kind, handed over): filters, five orders,
// opening a record in the editor and the three prints. Each filter change rebuilds the list and
// its scratch copy, which the judgment and fine prints read.
#include "reports/Judgments.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;

class TStringAlignGrid;

namespace vnx::ui {


class TUrteil1 : public QDialog {
    Q_OBJECT

public:
    using OpenFn = std::function<void(const QString& number)>;
    TUrteil1(bool judgmentMode, OpenFn openInEditor, QWidget* parent = nullptr);
    ~TUrteil1() override;
    void done(int r) override;

    reports::OverviewFilter filter() const;

private:
    void cmbSpielzeitClick();
    void cmbStaffelClick();
    void Anzeige();
    void btnUrteilOeffnenClick();
    void btnUrteilDruckenClick();
    void btnDruckenClick();

    bool m_judgment;
    OpenFn m_open;
    TStringAlignGrid* LstUrteile;
    QComboBox* cmbSpielzeit;
    QComboBox* cmbStaffel;
    QComboBox* cmbVerein;
    QGroupBox* chkAnzeige;
    QGroupBox* chkSort;
    std::vector<reports::OverviewRow> m_rows;
};

} // namespace vnx::ui
