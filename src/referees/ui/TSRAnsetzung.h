#pragma once
// Appointing referees and assistants match by match: season, plan and match day, the match grid
// G, the candidate list GS with its filters, the take and remove buttons, and one referee's
// appointments of the season (pnlSchiriInfo). The logic is referees/Appointments.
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
};

} // namespace vnx::ui
