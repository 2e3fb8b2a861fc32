#pragma once
// The judgment and fine editor: one Urteile record at a time, judgments or fines, with the pick
// lists of division, club, player, match and catalogue entry and the club's red cards. The
// record's rules are reports/Judgments; the window holds the shown context.
#include "reports/Judgments.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class OptionalDateEdit;
class TStringAlignGrid;
class TVLComboBox;

namespace vnx::ui {

class MoneyField;


class TUrteilStart : public QDialog {
    Q_OBJECT

public:
    explicit TUrteilStart(QWidget* parent = nullptr);
    ~TUrteilStart() override;

    // Loads the record whose number stands in the number field (the overview writes it first).
    void UrteilLaden();
    void setNumberText(const QString& nr);
    bool JudgmentMode() const { return m_judgment; }
    bool DataChanged() const { return m_changed; }
    int ChosenKatalogNr() const { return m_katalogNr; }

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Match {
        int spielNr = 0;
        int anzeige = 0;
        QString date;
        QString text;
    };

    void buildControls();
    void FormCreate();
    void changed();
    bool askStore(); // false: the user wanted it stored and the store failed
    bool btnSpeichernClick();
    void btnNeuClick();
    void MaskeLeeren();
    void btnOrdnungClick();
    void applyKindTexts();
    void btnLoeschenClick();
    void btnNummerSpeichernClick();
    void EdUNummerExit();
    void openOverview();
    void btnKatalogStammClick();
    bool checkDates();

    // Pick lists and steps.
    void fillDivisionList(const QString& season);
    void cmbStaffelClick();
    void cmbVereineClick();
    void kindOfMatch(int index);
    void applyKindEnabling(int index);
    void friendlyClubChosen();
    void setMatch(const Match& m);
    void setPlayer(const QString& pass, const QString& name);
    void FruehereSperrenZeigen(const QString& pass);
    void hidePickLists(QWidget* except = nullptr);
    void showDivisionPlayers();
    void showMasterPlayers();
    void showMatches(bool playedOnly);
    void fillMatchList(bool playedOnly);
    void playerPicked(int row);
    void matchPicked(int row);
    void katalogPicked(int row);
    void fillKatalogList();
    void fillRedCards();
    void btnAnzeigenClick();
    void setSelectedByValue(TVLComboBox* box, const QString& value);
    int kindIndex() const;
    QString clubNameShown() const;

    template <typename F>
    void loading(F&& f);

    // Controls.
    QLabel* lblTitel;
    QLabel* lblNummer;
    QLabel* lblKosten;
    QLineEdit* EdUNummer;
    OptionalDateEdit* EdUDatum;
    QComboBox* cmbSpielzeit;
    TVLComboBox* cmbStaffel;
    TVLComboBox* cmbVereine;
    QGroupBox* chkStaffelPokal;
    OptionalDateEdit* edDatumFreund;
    TVLComboBox* cmbVerein1;
    TVLComboBox* cmbVerein2;
    QGroupBox* chkHeimGast;
    TVLComboBox* cmbVereineStamm;
    QLineEdit* edPassnummer;
    QLineEdit* edSpieler;
    QLineEdit* edSpielNr;
    QLineEdit* edSpieldatum;
    QLineEdit* edSpiel;
    OptionalDateEdit* cmbSperreVon;
    OptionalDateEdit* cmbSperreBis;
    QComboBox* cmbSperreSpiele;
    MoneyField* KostenEuro;
    QLineEdit* edKatalogNummer;
    QLineEdit* edKatalogText;
    QPlainTextEdit* Memo1;
    QCheckBox* chkErledigt;
    QPushButton* btnSpielerStaffel;
    QPushButton* btnSpielerStamm;
    QPushButton* btnSpielerLoesch;
    QPushButton* btnSpiel;
    QPushButton* btnAlleSpiele;
    QPushButton* btnSpielLoesch;
    QPushButton* btnKatalog;
    QPushButton* btnKatalogLoesch;
    QPushButton* btnKatalogStamm;
    QPushButton* btnUebersichtRot;
    QPushButton* btnNeu;
    QPushButton* btnOeffnen;
    QFrame* PnlNummer;
    QLineEdit* edNeueNummer;
    TStringAlignGrid* lstSpieler;
    TStringAlignGrid* lstSpiele;
    TStringAlignGrid* LstKatalog;
    QFrame* PnlRot;
    QLabel* lblRot;
    TStringAlignGrid* LstRot;

    // State.
    bool m_judgment = true;
    bool m_changed = false;
    int m_katalogNr = 0;
    int m_loading = 0;
    int m_planId = 0;
    int m_slot = 0;
    QString m_stamm = QStringLiteral("0");
    QString m_pass, m_playerName;
    Match m_match;
    QString m_loadedNumber; // the number of the record shown, empty for a new one
    bool m_playedListFilled = false;
    bool m_listPlayed = false;
    std::vector<int> m_clubSlots; // parallel to cmbVereine
    std::vector<reports::PlayerPick> m_divisionPlayers;
    std::vector<reports::PlayerPick> m_listedPlayers;
    std::vector<reports::MatchPick> m_matches;
    std::vector<reports::CatalogRow> m_katalog;
    std::vector<reports::RedCard> m_redCards;
};

} // namespace vnx::ui
