#pragma once
// "Spieler für Bericht auswählen": a club's players by match day; a click marks a player as used
// (after the report's checks) or removes a used one, and the marks become report rows. Beside the
// matrix the club's open suspensions and yellow bans.
#include "reports/PlayerMatrix.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class TStringAlignGrid;

namespace vnx::ui {

class TBerichtAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit TBerichtAuswahl(QWidget* parent = nullptr);

    // The toggle on a cell of the matrix (grid column and row).
    void GClick(int col, int row);
    // Stores the new marks of the club shown as report rows.
    void btnSpeichernClick();
    const reports::PlayerMatrix& matrix() const { return m_matrix; }

    void done(int r) override;

private:
    void seasonStep();
    void divisionStep();
    void clubStep();
    void SperrenAnzeigen();
    void showCell(int player, int day);
    void showMatch(const reports::MatrixMatch* m);
    bool clubShown() const { return m_plan > 0 && m_slot > 0 && m_stamm != QLatin1String("0"); }

    QComboBox* cmbSpielzeit = nullptr;
    QComboBox* cmbStaffel = nullptr;
    QComboBox* cmbVereine = nullptr;
    TStringAlignGrid* G = nullptr;
    TStringAlignGrid* LstGesperrteSpieler = nullptr;
    TStringAlignGrid* LstGelb = nullptr;
    QLabel* lblSperren = nullptr;
    QLabel* lblGelb = nullptr;
    QLabel* SpNrLabel = nullptr;
    QLabel* DatumLabel = nullptr;
    QLabel* HeimLabel = nullptr;
    QLabel* GastLabel = nullptr;
    QLabel* ErgLabel = nullptr;

    QString m_season;
    int m_plan = 0;
    int m_slot = 0;
    QString m_stamm = QStringLiteral("0");
    std::vector<reports::MatrixClub> m_clubs;
    reports::PlayerMatrix m_matrix;
    std::vector<reports::JudgmentRow> m_judgments;
    std::vector<reports::YellowBanRow> m_yellow;
    bool m_closing = false;
};

} // namespace vnx::ui
