#pragma once
// The season change: which master players are active, for all at once or from the division
// player lists or match reports of a season.
#include <QDialog>
#include <memory>

namespace Ui {
class TSaisonwechsel;
}

namespace vnx::ui {

class TSaisonwechsel : public QDialog {
    Q_OBJECT

public:
    explicit TSaisonwechsel(QWidget* parent = nullptr);
    ~TSaisonwechsel() override;

    void ShowDivisionCounts();
    void ShowMasterCounts();

private:
    QString chosenSeason() const; // empty: every season
    void seasonChanged();
    void setAll(bool active);
    void SetActiveFromDivisions(bool reports);

    std::unique_ptr<Ui::TSaisonwechsel> ui;
    bool m_locked = false;
};

} // namespace vnx::ui
