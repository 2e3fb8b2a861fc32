#pragma once
// "Übersicht Spielereinsätze": which players a club used on which date, in one plan (one team or
// the club's teams jointly) or in up to four plans chosen in the side panel. Its division choice
// sets the shared registration-list state.
#include "registration/AppearanceOverview.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TMeldeEinsatz;
}

namespace vnx::ui {

class TMeldeEinsatz : public QDialog {
    Q_OBJECT

public:
    explicit TMeldeEinsatz(QWidget* parent = nullptr);
    ~TMeldeEinsatz() override;

private:
    void cmbSpielzeitClick();
    void cmbStaffelClick();
    void cmbVereineClick();
    void cmbAltersklasseClick();
    void btnMehrfachClick();
    void GStaffelClick(int row);
    void GVereineClick(int row);
    void btnAuswert1Click();
    void closePanel();
    void btnDruckenClick();
    void fillPlans(bool withArchived, int select);
    void setLegendLabels(const QStringList& names, bool withBlanks);
    void showMatrix();
    void clearMatrix();
    void setListsEnabled(bool on);

    std::unique_ptr<Ui::TMeldeEinsatz> ui;
    registration::AppearanceMatrix m_matrix;
    std::vector<bool> m_outside; // name drawn red (outside the age class)
    bool m_joint = false;
    QStringList m_legend; // the print's "Staffel1" .. "Staffel4"
    QString m_club;       // the top bar's club name
    registration::PlanSelection m_selection;
    std::vector<registration::CountedClub> m_clubs; // the side panel's club list
};

} // namespace vnx::ui
