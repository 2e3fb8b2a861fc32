#pragma once
// The print panel of the master-data window: four pages of choices for clubs, players,
// referees and pitches, turned into the choices of masterdata/MasterPrints.
#include "masterdata/MasterPrints.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TVLComboBox;

namespace vnx::ui {

class DruckPanel : public QFrame {
    Q_OBJECT

public:
    explicit DruckPanel(QWidget* parent = nullptr);

    // Refills the lists (every club and district by name, first entry chosen) and shows the
    // page of the kind (1..4).
    void open(int pageKind);
    int MasterPrintPage = 1;

    masterdata::ClubPrintChoice clubChoice() const;
    masterdata::PlayerPrintChoice playerChoice() const;
    masterdata::RefereePrintChoice refereeChoice() const;
    masterdata::PitchPrintChoice pitchChoice() const;

signals:
    void printRequested(int pageKind);

private:
    void pageChanged(int index);
    void playerRules();
    void yearRule();
    void refereeRules();

    QLabel* m_heading = nullptr;
    QTabWidget* m_pages = nullptr;
    // clubs
    TVLComboBox* cmbKreise = nullptr;
    QCheckBox *chkVAnschrift, *chkPAnschrift, *chkZusatz, *chkWechsel;
    QRadioButton *rbVAlle, *rbVAktiv, *rbVNichtAktiv, *rbVName, *rbVSortier;
    // players
    TVLComboBox* VAuswahlCombo = nullptr;
    QComboBox *cmbJahrVon, *cmbJahrBis;
    QRadioButton *rbAlphabetisch, *rbGruppiert;
    QCheckBox* chkEinVerein;
    QRadioButton *rbNeueSeite, *rbZusammen, *rbNichtZusammen;
    QRadioButton *rbSAlle, *rbSAktiv, *rbSNichtAktiv;
    QRadioButton *rbPassAlle, *rbPassOK, *rbPassNichtOK;
    QRadioButton *rbGAlle, *rbMaennlich, *rbWeiblich;
    QRadioButton *rbVertragAlle, *rbVertrag;
    // referees
    QRadioButton *rbSRAlle, *rbSRKreis, *rbSRVerein;
    TVLComboBox *cmbKreisAuswahl = nullptr, *V1AuswahlCombo = nullptr;
    QCheckBox *chkGruppieren, *chkSRWechsel;
    QRadioButton *rbSRAktivAlle, *rbSRAktiv, *rbSRNichtAktiv;
    // pitches
    QCheckBox *chkAnschriftPlatz, *chkAnsprech;
};

} // namespace vnx::ui
