/*
 * Keeps the working state of one dialog: string rows for matches, addresses, referees and pitches,
 * the index of the current match, the sender, and pointers to the controls that show and edit
 * them. The single and the serial print share these members, so letterFields() reflects what the
 * controls hold at the moment of the call. SpieleLaden, GPlanClick and setAdditionalTexts are
 * public because callers outside the class drive them.
 */
#pragma once
// "Spielauftrag": the assignment letter or card of a referee or assistant for one match of the
// loaded plan, its sender and report recipient, and the serial print. Controls are built in code.
#include "referees/AssignmentLetters.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class OptionalDateEdit;
class TimeField;
class TStringAlignGrid;

namespace vnx::ui {

class TfrmSRAuftrag : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSRAuftrag(QWidget* parent = nullptr);
    ~TfrmSRAuftrag() override;

    // Used by the serial print, and by the additional-texts window's hand-back.
    void SpieleLaden();
    void GPlanClick();
    void setAdditionalTexts(const QStringList& texts);

    // One address grid has two possible destinations, so the mode has to be remembered between
    // opening the list and picking a row; m_addressTarget holds it and starts as Sender.
    enum class AddressTarget { Sender, Recipient };
    // Returns a reference into the dialog: it ends with the dialog and shows later changes of
    // m_sender, so copy it to keep a fixed state.
    const referees::Sender& sender() const { return m_sender; }
    // The fields as the prints read them now.
    referees::LetterFields letterFields() const;

protected:
    // Qt calls this only for objects on which the dialog was installed as filter; returning true
    // keeps the event from the watched control.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void fillGrid(TStringAlignGrid* g, const std::vector<QStringList>& rows);
    void selectMatchRow(int index); // -1: none
    void showPerson(const referees::PersonFields& p);
    void setSender(const referees::Sender& s);
    void setRecipient(const referees::Recipient& r);
    void placeOverlays();
    void toggleOverlay(QWidget* overlay, QWidget* other);
    void numberLeft();
    void chooseAddress(int row);
    void takeReferee();
    void takePitch();
    void clearReferee();
    void searchList(TStringAlignGrid* g, const std::vector<QStringList>& rows, QLineEdit* box);
    void openAdditionalTexts();
    void print(bool blank);
    bool printTemplateMissing() const; // the letter's own check with its box
    void serialPrint();
    void printBack();
    int currentMatchNo() const; // SpielNr of the chosen row, 0 for none
    void guarded(const std::function<void()>& work);

    std::vector<QStringList> m_matches, m_addresses, m_referees, m_pitches;
    // An index into a vector that counts from 0, so 0 is a valid row and only -1 means none.
    // currentMatchNo() differs: there 0 stands for none.
    int m_current = -1;
    referees::Sender m_sender;
    QString m_homeName, m_awayName;
    bool m_cardMode = false;
    AddressTarget m_addressTarget = AddressTarget::Sender;
    bool m_numberTyped = false;
    bool m_blankForm = false, m_serialPrint = false, m_withReportRecipient = true;

    // The control pointers from here on start as null, so code that can run before the controls
    // are created must not follow them.
    QWidget* m_left = nullptr;
    QWidget* m_right = nullptr;
    TStringAlignGrid* GPlan = nullptr;
    TStringAlignGrid* GAdressen = nullptr;
    TStringAlignGrid* LstSchiri = nullptr;
    TStringAlignGrid* GPlatz = nullptr;
    QLineEdit* edSchiri = nullptr;
    QLineEdit* edPlatzSuchen = nullptr;
    QPushButton* btnPlatz = nullptr;
    QLabel* lblStaffel = nullptr;
    QLabel* lblSpNr = nullptr;
    QLabel* lblSpiel = nullptr;
    QLabel* PnlAbsender = nullptr;
    QLineEdit* edSpNr = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* cmbAnrede = nullptr;
    QLineEdit* edSchiriName = nullptr;
    QLineEdit* edSchiriStrasse = nullptr;
    QLineEdit* edSchiriOrt = nullptr;
    QComboBox* cmbSpielart = nullptr;
    OptionalDateEdit* edDatum = nullptr;
    TimeField* edZeit = nullptr;
    QLineEdit* edPlatz = nullptr;
    QLineEdit* EdBerichtAn = nullptr;
    QComboBox* ZusatzCombo = nullptr;
    QRadioButton* chkSR = nullptr;
    QRadioButton* chkA1 = nullptr;
    QRadioButton* chkA2 = nullptr;
    QCheckBox* chkBestaetigung = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* LblSchiriTelPriv = nullptr;
    QLabel* LblSchiriTelGesch = nullptr;
    QLabel* LblAnName = nullptr;
    QLabel* LblAnStrasse = nullptr;
    QLabel* LblAnOrt = nullptr;
    QLabel* LblAnTel = nullptr;
    QLabel* lblAnFax = nullptr;
    QFrame* SerienPanel = nullptr;
    QComboBox* cmbSerieVon = nullptr;
    QComboBox* cmbSerieBis = nullptr;
    QFrame* pnlRueck = nullptr;
    QGroupBox* chkAnschriftSchiri = nullptr;
    QGroupBox* chkSpieldaten = nullptr;
};

} // namespace vnx::ui
