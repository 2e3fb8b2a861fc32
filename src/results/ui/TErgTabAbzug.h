#pragma once
// Point deductions and goal corrections of the clubs of the loaded division, one club at a time.
#include "results/Deductions.h"

#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class TErgTabAbzug;
}

class QComboBox;

namespace vnx::ui {

class TErgTabAbzug : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabAbzug(QWidget* parent = nullptr);
    ~TErgTabAbzug() override;

    bool changed() const { return m_changed; }
    int shownSlot() const { return m_slot; }

    void AbzugComboClick();
    bool btnAbzugSpeichernClick();
    // Asks about unsaved values, then hands the working copy back; never refused.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSlot(int slot);
    ClubDeduction shownValues() const;
    void askToStore();

    std::unique_ptr<Ui::TErgTabAbzug> ui;
    std::vector<ClubDeduction> m_copy;
    int m_slot = 0; // the club whose values the combos show
    bool m_changed = false;
    bool m_showing = false;
    bool m_activated = false;
    bool m_closed = false;
};

} // namespace vnx::ui
