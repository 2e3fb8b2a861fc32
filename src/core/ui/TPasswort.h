#pragma once
// The master-data password and the lock bits of the master-data pages.
#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class TPasswort;
}

namespace vnx::ui {

class TPasswort : public QDialog {
    Q_OBJECT
public:
    // Shows the stored lock bits (Global().LockedMasterPages); everything stays disabled until
    // the password (or, with none set, the same text twice) is confirmed in the second box.
    explicit TPasswort(QWidget* parent = nullptr);
    ~TPasswort() override;

    void btnSpeichernClick();
    void btnLoeschenClick();
    // Closing saves the settings row (which leaves the password and the lock bits alone).
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void evaluate(const QString& password, const QString& confirmation);
    void setUnlocked(bool on);
    void boxClicked();

    std::unique_ptr<Ui::TPasswort> ui;
    std::array<QCheckBox*, 9> m_boxes{};
};

} // namespace vnx::ui
