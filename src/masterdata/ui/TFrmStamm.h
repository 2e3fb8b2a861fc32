#pragma once
// Fills the loaded plan's player list of one club slot from the master players ("Spieler aus
// Stammdaten übernehmen"); a small panel records a new player in the master data, the plan or
// both. Moves into the plan list are pending until the club, a filter or the window changes.
#include "masterdata/DivisionPlayers.h"

#include <QDialog>
#include <QPoint>
#include <memory>
#include <vector>

namespace Ui {
class TFrmStamm;
}
class QTableWidget;

namespace vnx::ui {

class TFrmStamm : public QDialog {
    Q_OBJECT

public:
    explicit TFrmStamm(QWidget* parent = nullptr);
    ~TFrmStamm() override;

    static QColor takenColour(); // light red: already in the plan list

    // Stores the panel's player in the master players, and withPlan in the plan's list in the
    // same store; false when refused.
    bool StammSpeichern(bool withPlan = false);

    Ui::TFrmStamm* form() const { return ui.get(); }
    bool hasPendingMoves() const { return m_pending; }

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    int slot() const { return m_slot; }
    QString slotStammNr(int slot) const;
    bool slotIsJoint(int slot) const;
    QString masterClub() const;
    void chooseSlot(int slot);
    void applyAgeClass(int ageClass);
    void filterChanged();
    void loadLists();
    void moveRow(int row);
    void moveAll();
    void storePending();
    void planRowClicked(int row);
    void removeAll();
    void searchName();
    void searchPass();

    void openPanel();
    void fitPanel(QPoint at);
    void clearPanel();
    void clearPlayerFields();
    void lookUpPass();
    void setPassKnown(bool known);
    void saveButton(bool withPlan);
    void btnStaffelClick();
    masterdata::NewPlayer panelPlayer() const;
    int panelSlot() const;
    // Enter moves through these fields in turn.
    std::vector<QWidget*> entryOrder() const;

    std::unique_ptr<Ui::TFrmStamm> ui;
    int m_slot = 1;
    bool m_pending = false;
    bool m_filling = false;
    bool m_locked = false;
    bool m_passKnown = false;
    QString m_lookedUpPass;
    QPoint m_dragOffset;
};

} // namespace vnx::ui
