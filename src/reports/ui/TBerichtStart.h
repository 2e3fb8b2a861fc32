#pragma once
// The match-report window: the report of every played match of the loaded plan, one side at a
// time, with the match list, the plan choice, the referee, the match text, "geprüft" and the
// side's fair-play flags. The rows are the model of reports/MatchReport; the window shows it.
#include "reports/MatchReport.h"
#include "reports/ReportEditing.h"

#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <array>
#include <memory>
#include <vector>

class TStringAlignGrid;

namespace Ui {
class TBerichtStart;
}

namespace vnx::ui {

class ReportRows;

// What other windows may do with the side shown (the pass-request overview stores it before
// listing and reloads it afterwards).
class ReportSideHost {
public:
    virtual ~ReportSideHost() = default;
    virtual void BerichtSpeichern() = 0;
    virtual void BerichtLaden() = 0;
    // The side shown differs from what was last loaded or stored.
    virtual bool sideChanged() const = 0;
    // The plan, match and club slot shown (match 0: none).
    virtual reports::SideKey shownSide() const = 0;
};

class TBerichtStart : public QDialog, public ReportSideHost {
    Q_OBJECT

public:
    explicit TBerichtStart(QWidget* parent = nullptr);
    ~TBerichtStart() override;

    void BerichtSpeichern() override;
    void BerichtLaden() override;
    bool sideChanged() const override { return reportShown() != m_reportStored; }
    reports::SideKey shownSide() const override { return m_side.key; }

    // What is shown (tests read it beside the controls).
    int currentMatch() const { return m_currentMatch; }
    int sideSlot() const { return m_side.key.slot; }
    const reports::ReportSide& side() const { return m_side; }

    void done(int r) override;

    // Row editing (tests call the drop directly): the player of row from moves to row to.
    void moveRow(int from, int to);
    bool isMarked(int row) const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormCreate();
    void FormActivate();
    void buildRows();
    void loadPictures();
    void SpiellisteLaden();
    void StaffellisteLaden();
    void selectPlanInList();
    void PlanListeClick();
    void showSide(bool home);
    void selectMatchRow(int row);
    void lstStaffelClick();
    void showFairplayFlags();
    void openJudgments();
    void showLines();
    void readLines();
    void cellClicked(int row, int col);
    void clearHeader();
    void setSideLabels(bool home);
    void toggleChecked();
    void toggleRefereePanel();
    void refereeChosen(int row);
    void toggleTextPanel();
    void storeText();
    void toggleLeaguePanel();
    void runSafely(const std::function<void()>& f);
    void printReport();
    void fitToolBar();
    void openMatrix();

    // Row editing and the suspension lists (TBerichtStartEdit.cpp).
    struct EditControls;
    void buildEditing();
    void afterLoad();
    bool editingEvent(QObject* o, QEvent* e);
    reports::MatchShown matchShown() const;
    reports::SuspensionRules suspensionRules() const;
    bool askError(const QString& text, const QString& title);
    void paintMarks();
    void markClicked(int row);
    void setAllMarks(bool marked);
    void flagClicked(int row, int flag);
    void eligibilityClicked(int row);
    void deleteMarked();
    void showSelectionList();
    void buildSelectionList();
    void fillSelectionList();
    void selectionClicked(int row);
    void copyLastReport();
    void GesperrteAnzeigen();
    void buildCountedPanel();
    void fillCounted();
    void judgmentClicked(int row);
    int selectedJudgmentRow() const;
    void countMatch();
    void settleJudgment();
    void deleteCountedMatch();
    void serveYellow();
    void serveYellowRed();
    void yellowRedInfo();

    std::unique_ptr<Ui::TBerichtStart> ui;
    ReportRows* m_cells = nullptr;
    TStringAlignGrid* m_refereeList = nullptr; // made on first showing the referees
    std::array<QPixmap, reports::FlagCount> m_pictures;
    std::vector<reports::MatchListRow> m_matches;
    std::vector<int> m_planIds; // of the plans listed in lstStaffel
    std::vector<reports::RefereeEntry> m_referees;
    reports::ReportSide m_side;
    reports::AgeClass m_age;
    int m_currentMatch = 0;
    int m_currentDay = 0;
    int m_currentRow = -1; // index into m_matches
    int m_homeSlot = 0, m_awaySlot = 0;
    QString m_homeStamm = QStringLiteral("0"), m_awayStamm = QStringLiteral("0");
    QString m_dateText, m_timeText, m_resultText;
    bool m_activated = false;
    bool m_closing = false;
    // The side as last loaded or stored; the close and a move store it only when it differs.
    QStringList reportShown() const;
    QStringList m_reportStored;
    // Before a move away from the side shown: asks about a changed side, then stores it; false
    // when the user stays.
    bool leaveReport();
    std::unique_ptr<EditControls> m_ed;
};

} // namespace vnx::ui
