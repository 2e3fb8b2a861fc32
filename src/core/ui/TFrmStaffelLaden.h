#pragma once
// Choosing a stored division or cup round (Global().PlanKindToLoad "S" or "P") and making it
// the loaded plan.
#include "core/PlanLoad.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmStaffelLaden;
}

namespace vnx::ui {

class TFrmStaffelLaden : public QDialog {
    Q_OBJECT
public:
    // Lists the seasons and plans of the kind to load; the opener is the main window, whose
    // labels SaisonLabel and StaffelLabel and button btnM12 follow a load.
    explicit TFrmStaffelLaden(QWidget* parent = nullptr);
    ~TFrmStaffelLaden() override;

    // Identifier of the plan the selected row names; 0 when none is selected.
    int planToLoad() const { return m_planToLoad; }

    // Loads the plan to load and closes the window; false when nothing was loaded.
    bool StaffelLaden();
    // The bye texts of the loaded plan.
    void SpielfreiBerechnen();

private:
    void fillPlans();
    void rowChanged();
    void btnLadenClick();
    void updateOpener(const LoadedPlanLabels& labels);

    std::unique_ptr<Ui::TFrmStaffelLaden> ui;
    int m_planToLoad = 0;
};

} // namespace vnx::ui
