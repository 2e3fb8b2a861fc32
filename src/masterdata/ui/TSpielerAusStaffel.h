#pragma once
// Copies players from the player list of any stored plan into the loaded plan's list; the
// player data come from the master data, a club changer is refused.
#include "masterdata/DivisionPlayers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TSpielerAusStaffel;
}
class QTableWidget;

namespace vnx::ui {

class TSpielerAusStaffel : public QDialog {
    Q_OBJECT

public:
    explicit TSpielerAusStaffel(QWidget* parent = nullptr);
    ~TSpielerAusStaffel() override;

    static QColor takenColour();   // light red: already in the loaded plan
    static QColor changerColour(); // yellow: refused as a club changer

    Ui::TSpielerAusStaffel* form() const { return ui.get(); }

private:
    QString clubNr() const;
    int slot() const;
    void applyClub();
    void fillSources();
    void loadSource();
    void markSource();
    // Copies the rows and shows each club changer's error; returns false on a database error.
    void copyRows(const std::vector<int>& rows);
    void sourceClicked(int row);
    void targetClicked(int row);
    void removeAll();
    void sortTarget();

    std::unique_ptr<Ui::TSpielerAusStaffel> ui;
    bool m_filling = false;
};

} // namespace vnx::ui
