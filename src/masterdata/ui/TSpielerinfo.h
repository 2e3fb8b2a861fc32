#pragma once
// One player at a glance ("Spieler-Information"): master data, the season's suspensions and
// every match-report line with its cards. Reads SelectedPassNo; stores nothing.
#include "masterdata/DivisionPlayers.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TSpielerinfo;
}

namespace vnx::ui {

class TSpielerinfo : public QDialog {
    Q_OBJECT

public:
    explicit TSpielerinfo(QWidget* parent = nullptr);
    ~TSpielerinfo() override;

    // Card cell colours of the grid.
    static QColor yellowColour();
    static QColor yellowRedColour();
    static QColor redColour();
    static QColor timeColour();

private:
    void fill();
    void print();

    std::unique_ptr<Ui::TSpielerinfo> ui;
    masterdata::PlayerInfo m_info;
};

} // namespace vnx::ui
