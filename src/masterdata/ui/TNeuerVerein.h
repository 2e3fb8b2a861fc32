#pragma once
// Quick entry of new clubs, one after the other. Self-contained: any window opens it with
//   vnx::ui::showModal(new vnx::ui::TNeuerVerein(this), this);
// and reloads its club lists afterwards. It reads the clubs lock of the settings itself.
#include "masterdata/ClubExtras.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TNeuerVerein;
}

namespace vnx::ui {

class TNeuerVerein : public QDialog {
    Q_OBJECT

public:
    explicit TNeuerVerein(QWidget* parent = nullptr);
    ~TNeuerVerein() override;

    // The number of clubs stored while the window was open.
    int storedCount() const { return m_stored; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnNeuClick();
    void btnSpeichernClick();
    void districtChosen();
    // Shows an existing club and blocks the inputs; false when the number is free.
    bool blockExisting();
    void setInputsEnabled(bool on);

    std::unique_ptr<Ui::TNeuerVerein> ui;
    std::vector<DistrictPick> m_districts;
    bool m_locked = false;
    int m_stored = 0;
};

} // namespace vnx::ui
