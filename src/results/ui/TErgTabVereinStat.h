#pragma once
// Club statistics of any club of a stored division: outcomes at home and away, goals, attendance,
// players and cards, biggest wins and defeats, places; prints them through VNX_VSTAT.RPT.
// Writes nothing.
#include "results/ClubStats.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TErgTabVereinStat;
}

namespace vnx::ui {

class TErgTabVereinStat : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabVereinStat(QWidget* parent = nullptr);
    ~TErgTabVereinStat() override;

    void SpielzeitenAnzeigen();
    void StaffelnAnzeigen();
    void VereineAnzeigen();
    void cmbVereineClick();
    void StatistikAnzeigen();
    void btnDruckClick();

    int clubCount() const { return m_clubCount; }

private:
    std::unique_ptr<Ui::TErgTabVereinStat> ui;
    StatisticsClubNames m_names;
    int m_club = 0;
    int m_clubCount = 0;
    ClubStats m_stats; // what the window shows, for the print
};

} // namespace vnx::ui
