#pragma once
// "Spielereinsätze": every match of a season in which one player stands in a match report,
// over every plan of the season; prints the list and opens the report of a match of the loaded plan.
#include "registration/RegistrationList.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TMeldeSpEinsatz;
}

namespace vnx::ui {

class TMeldeSpEinsatz : public QDialog {
    Q_OBJECT

public:
    explicit TMeldeSpEinsatz(QWidget* parent = nullptr);
    ~TMeldeSpEinsatz() override;

    // Grid columns: 0 plan, 1..5 shown, 6..14 the report's flags, 15/16 sort keys, 17 internal number.
    enum Col { ColPlan = 0, ColNr, ColDate, ColKind, ColPlanName, ColMatch, ColFlags, ColDateKey = 15, ColNrKey, ColMatchNo, ColCount };

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void seasonChoice();
    void clubChoice();
    void EinsatzAnzeige();
    void sortBy(int section);
    void btnBerichtClick();
    void btnDruckenClick();
    registration::AppearanceRow rowOf(int row) const;

    std::unique_ptr<Ui::TMeldeSpEinsatz> ui;
    std::vector<int> m_plans;
};

} // namespace vnx::ui
