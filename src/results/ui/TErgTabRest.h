#pragma once
// Remaining fixtures: chosen clubs of the loaded division and a range of match days, printed
// one group per club.
#include "results/RemainingFixtures.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TErgTabRest;
}

namespace vnx::ui {

class TErgTabRest : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabRest(QWidget* parent = nullptr);
    ~TErgTabRest() override;

    const RestSelection& selection() const { return m_selection; }
    void VListeClick(int row);
    void lstAuswahlClick(int row);
    void btnAlleUebernehmenClick();
    void btnAlleLoeschenClick();
    void btnDruckClick();

    void done(int result) override;

private:
    void showSelection();
    void rangeChanged();
    void dropTable();

    std::unique_ptr<Ui::TErgTabRest> ui;
    RestSelection m_selection;
};

} // namespace vnx::ui
