#pragma once
// A club's series in one division of a season: its matches as coloured cells over all, home and
// away matches, with the longest unbeaten and winless runs; printed through VNX_Serien.RPT.
// Writes only its scratch table.
#include "results/Series.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TErgTabSerien;
}

class TStringAlignGrid;

namespace vnx::ui {

class TErgTabSerien : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabSerien(QWidget* parent = nullptr);
    ~TErgTabSerien() override;

    void SpielzeitenLaden();
    void StaffelnLaden();
    void VereineLaden();
    void cmbVereineClick();
    void SerienAnzeigen();
    void btnDruckenClick();

    const std::vector<SeriesMatch>& matches() const { return m_matches; }

    // Closing drops the print's scratch table; it is never refused.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setupGrid(TStringAlignGrid* g, const QString& title);
    void resetGrid(TStringAlignGrid* g, int columns);
    void paintColumn(TStringAlignGrid* g, int col, const SeriesMatch& m, bool withSide);

    std::unique_ptr<Ui::TErgTabSerien> ui;
    std::vector<QString> m_names; // by slot
    int m_slot = 0;
    std::vector<SeriesMatch> m_matches;
    SeriesRuns m_runs;
};

} // namespace vnx::ui
