#pragma once
// League statistics of any stored division: counts, goals, attendance, ranked lists and the most
// frequent results; prints them through VNX_LStat.RPT. Writes nothing.
#include "results/LeagueStats.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TErgTabLigaStat;
}

namespace vnx::ui {

class TErgTabLigaStat : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabLigaStat(QWidget* parent = nullptr);
    ~TErgTabLigaStat() override;

    void SpielzeitenAnzeigen();
    void StaffelnAnzeigen();
    void cmbStaffelClick();
    void Anzeige();
    void btnDruckClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setHeading();

    std::unique_ptr<Ui::TErgTabLigaStat> ui;
    StatisticsClubNames m_names;
    LeagueStats m_stats; // what the window shows, for the print
};

} // namespace vnx::ui
