#pragma once
// "Spielermeldeliste": one club's registration list in one plan of a season, with its dates,
// suspension marks, the birth-date check, search, delete and the prints. The plan shown is the
// shared registration-list state (registration/RegistrationList.h).
#include "registration/RegistrationList.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TMeldeStart;
}

namespace vnx::ui {

class TMeldeStart : public QDialog {
    Q_OBJECT

public:
    explicit TMeldeStart(QWidget* parent = nullptr);
    ~TMeldeStart() override;

    // Grid columns.
    enum Col { ColNr = 0, ColKey, ColName, ColFirst, ColPass, ColBirth, ColComp, ColFrom, ColTo, ColMatches, ColRemaining, ColMark, ColBirthKey, ColCompKey, ColCount };
    static QColor suspendedColour() { return QColor(255, 0, 0); }
    static QColor wasSuspendedColour() { return QColor(0, 0, 255); }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmbSpielzeitClick();
    void cmbStaffelClick();
    // Loads the chosen club's list; the keys on currentRow (within the list).
    void cmbVereineClick(int currentRow = 1);
    void cmbAltersklasseClick();
    void GSelectCell(int newRow);
    void GClick(int row);
    void storePending();
    QStringList datesShown() const;
    void dateEditLeft(bool birth);
    void limitLeft();
    void btnDatKontrolleClick();
    void search();
    void btnLoeschClick();
    void btnSpielerClick();
    void ListeDrucken(bool blank);
    void sortBy(int section);
    void fillPlans();
    void renumber();
    int chosenSlot();
    void updateSpielerButton();
    registration::RegistrationRow rowOf(int row) const;

    std::unique_ptr<Ui::TMeldeStart> ui;
    std::vector<registration::Judgment> m_judgments;
    bool m_pending = false;
    QStringList m_datesTaken; // the date fields as the row showed them or as last stored
    int m_editRow = 0; // the row the date edits belong to; 0 = none
    QString m_limitTaken; // "geboren vor" as last taken
    int m_shownPlan = 0;
    bool m_filling = false;
};

} // namespace vnx::ui
