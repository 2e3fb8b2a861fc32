#pragma once
// "Fairplay - Tabelle": the clubs and players of the loaded plan ranked by cards and incidents,
// the top scorers, their prints, and the opener of the clubs' quick entry.
#include "registration/FairPlay.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFairplayStart;
}

class QAbstractButton;

namespace vnx::ui {

class TFairplayStart : public QDialog {
    Q_OBJECT

public:
    explicit TFairplayStart(QWidget* parent = nullptr);
    ~TFairplayStart() override;

    // Columns of the club and the player layout.
    enum ClubCol { CPlace = 0, CName = 1, CYellow = 2, CPoints = 9, CKey = 10 };
    enum PlayerCol { PPlace = 0, PName = 1, PClub = 2, PYellow = 3, PPoints = 7, PValue = 8, PKey = 9 };

    // False after the box that names the missing template.
    static bool templatePresent(const QString& file);

protected:
    void done(int result) override;

private:
    void btnVereinClick();
    void btnSpielerClick();
    void valueClick(registration::FairPlayValue v);
    void btnToreClick();
    void btnAbClick();
    void btnDruckenClick();
    void openQuickEntry();
    // The club table read again from the stored counts.
    void reloadClubs();
    void VereineSortieren(registration::FairPlayValue v);
    void SpielerAnzeigen(registration::FairPlayValue v);
    void GridEinrichten();
    void setRankedColumn(int col, int first, int last);
    registration::FairPlayValue checkedValue() const;
    bool descending() const;

    std::unique_ptr<Ui::TFairplayStart> ui;
    bool m_players = false;
    bool m_pointsView = true;
    QStringList m_names;
    registration::FairPlayWeights m_weights;
    std::vector<registration::ClubFairPlay> m_clubs;   // the club table in slot order
    std::vector<registration::PlayerFairPlay> m_g2;    // every player of the last query
    std::vector<registration::ClubFairPlay> m_shownClubs;
    std::vector<registration::PlayerFairPlay> m_shownPlayers;
};

} // namespace vnx::ui
