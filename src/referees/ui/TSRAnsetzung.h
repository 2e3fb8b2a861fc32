#pragma once
// Appointing referees and assistants match by match: season, plan and match day, the match grid
// G, the candidate list GS with its filters, the take and remove buttons, and one referee's
// appointments of the season (pnlSchiriInfo). The logic is referees/Appointments.
#include "referees/AppointmentPrints.h"
#include "referees/Appointments.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TSRAnsetzung;
}

class QCheckBox;
class TStringAlignGrid;

namespace vnx::ui {

class TSRAnsetzung : public QDialog {
    Q_OBJECT
public:
    explicit TSRAnsetzung(QWidget* parent = nullptr);
    ~TSRAnsetzung() override;

    // The operations the other pages and the tests use.
    void StaffelnLaden();
    void cmbStaffelClick();
    void SpieltagLaden();
    void GClick();
    void SchiriAuswahlLaden();
    bool SchiriEinsatzPruefen(int kind, const QString& number, const QString& name);

    // Marks a row of G (1-based) as a click does, without running GClick.
    void markMatch(int row);
    int markedMatch() const { return m_matchRow; }
    // Marks a row of GS (1-based).
    void markCandidate(int row);
    // A click in GS: a flag cell toggles and stores its flag, then the row is marked.
    void GSClick(int row, int col);
    void showCandidateMark(int row);
    int markedCandidate() const { return m_candRow; }
    const std::vector<referees::MatchRow>& matchRows() const { return m_rows; }
    int selectedPlan() const { return m_planId; }

    void btnSchiriUebernehmenClick();
    void btnAssiUebernehmenClick(int which); // 1 or 2
    void btnSchiriLoeschenClick();
    void btnAssiLoeschenClick(int which);
    void btnStufeSpeichernClick();
    void btnTageSpeichernClick();
    void btnSchiriInfoClick();
    void btnEinsatzSchliessenClick();
    void btnTerminClick();
    void btnAnsetzungenClick();
    void SchiriEinsaetzeLaden();
    void edSRSuchenEnter();
    int helpTopic() const;

    // The referee page.
    void btnSchiriDatenClick();
    void openRefereePage(const QString& number);
    void btnSchiriSpeichernClick();
    void btnSRBeendenClick();
    void btnTeamUebernehmenClick(int which); // 1 or 2
    void btnEinsatzUebernehmenClick();
    void btnEinsatzLoeschClick();
    void EinsatzStaffelnLaden();
    void btnStaffelUebernehmenClick();
    void btnStaffelLoeschenClick();

    // The absence page.
    void btnAusfallClick();
    void AusfaelleLaden();
    void AusfallSpeichern();
    void btnAusfallNeuClick();
    void btnAusfallLoeschClick();
    void btnAusfallAlleLoeschenClick();
    void showAbsence(int row); // a row of GA (1-based) into the editor, as a click does
    void btnSRUebernehmenClick();
    void edSuchenNameEnter();
    void edSuchenNummerEnter();
    bool absenceChanged() const { return m_absChanged; }

    // The prints.
    void btnEinsatzDruckenClick();
    void btnDruckEinsatzStaffelClick();
    void btnDruckEinsatzVereinClick();
    void btnDruckDatenblattClick();
    void btnAusfallUebDruckenClick();
    void btnAusfallListeDruckenClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void formCreate();
    void chooseDay(int index);
    void stufeChosen(bool fromBis);
    void showMatchRow(int row);
    void applyCandidateMarks();
    void setFiltersEnabled(bool on);
    void setToolbarEnabled(bool on);
    void placeInfoPanel();
    referees::CheckContext checkContext(int kind, const QString& number, const QString& name) const;
    QDate matchDate() const;
    bool guarded(const std::function<void()>& work);
    void setUpPages();
    void absenceEdited();
    // The absence editor's referee, dates and reason as shown.
    QStringList absenceShown() const;
    void moveBisUp();
    void showPage(QWidget* page, bool filters);
    // Stores the absence in work before the page is left (or asks when it cannot be stored);
    // false keeps the page.
    bool leaveAbsencePage();
    void markShownPage();
    void setUpPrintPage();
    void fillPageLists();
    void fillPrintLists();
    void druckAuswahl(int choice); // 0 all, 1 district, 2 club, 3 referee
    void cmbAuswahlKreisClick();
    void cmbMonat1Click();
    void fillClubPanel(bool ofDistrict);
    void toggleClubPanel(bool ofDistrict);
    void hideClubPanel();
    referees::PrintPeriod printPeriod() const;

    std::unique_ptr<Ui::TSRAnsetzung> ui;
    int m_planId = 0;
    int m_day = 1;
    QStringList m_codes; // Kennung of each plan of cmbStaffel (lstKennung)
    QStringList m_used;  // numbers used on the marked match's date (ListBox1)
    referees::ClubTable m_clubs;
    std::vector<referees::MatchRow> m_rows;
    referees::CandidateList m_candidates;
    int m_matchRow = 0;
    int m_candRow = 0;
    bool m_activated = false;
    bool m_inTermin = false;
    bool m_filling = false;
    // The absence editor: a new absence, a listed one shown, something changed; its LfdNr.
    bool m_absNew = false;
    bool m_absEdited = false;
    bool m_absChanged = false;
    int m_absId = 0;
    QStringList m_absTaken; // the editor as last shown from or stored to the table
    bool m_pagesFilled = false;
    std::vector<referees::Absence> m_absences;
    bool m_absPressed = false; // a mouse press in GA stored the pending change
};

} // namespace vnx::ui
