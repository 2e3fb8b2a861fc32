#pragma once
// Which players a club used on which date, without widgets: the matrix of one plan (one team or
// the club's teams jointly) or of up to four plans, the age marks of the overview's own classes,
// the several-plans selection and the print.
#include "platform/report/ReportRequest.h"
#include "registration/RegistrationList.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::registration {

// Every plan whose Altersstufe is empty gets 0.
void RepairEmptyAgeClasses();
void StoreAgeClass(int planId, int ageClass);

// The overview's age classes: 0 none, 1 "Senioren", 2 "A - Junioren" .. 8 "G - Junioren".
const QStringList& overviewAgeClassNames();
struct OverviewAgeWindow {
    int ageClass = 0;
    int reference = 0; // "Senioren": born in this year or later is marked
    int lowest = 0;
    int highest = 0;
};
OverviewAgeWindow OverviewAgeWindowOf(int ageClass, const QString& season);
// Whether a player born then is outside the class; never without a birth date or a class.
bool OutsideAgeClass(const OverviewAgeWindow& w, const QDate& birth);

struct MatrixCell {
    QString text;
    QColor colour = QColor(Qt::white);
    bool whiteText = false;
    QString hint;
};
struct MatrixPlayer {
    QString pass;
    QString name; // "Name, Vorname" or the name alone
    QDate birth;
    bool yellowName = false; // used twice on one date in several plans
};
struct AppearanceMatrix {
    std::vector<MatrixPlayer> players;
    std::vector<QDate> dates;
    std::vector<std::vector<MatrixCell>> cells; // [player][date]
    bool doubleUse = false;
};

// Colours of the cells.
QColor planColour(int number); // 1..4: lime, aqua, fuchsia, silver
QColor yellowCard();
QColor redCard();
QColor yellowRedCard();
QColor doubleUseColour();

// The teams of the club of the chosen slot (every slot of the registration-list state with its
// master number), in slot order.
std::vector<int> ClubSlots(int chosenSlot);
// One plan: the players any report row of the plan names (joint: by master number, else by the
// slot list), the dates of the slot list's matches and the cells; rows without appearance removed.
AppearanceMatrix OnePlanMatrix(int planId, const std::vector<int>& teams, bool joint, const QString& stammNr);

// The several-plans selection: at most four plans in the order of selection.
class PlanSelection {
public:
    // Adds a plan not chosen yet (false when four are chosen) or removes a chosen one.
    bool toggle(int planId, const QString& name);
    bool contains(int planId) const;
    const std::vector<int>& ids() const { return m_ids; }
    const QStringList& names() const { return m_names; }
    void clear();

private:
    std::vector<int> m_ids;
    QStringList m_names;
};
struct CountedClub {
    QString stammNr;
    QString name;
    int plans = 0; // distinct plans it plays in, as itself or through a joint team
};
// The clubs of the plans (given in list order), each counted once per plan.
std::vector<CountedClub> CountClubs(const std::vector<int>& plans);
// Those that play in every one of them.
std::vector<CountedClub> ClubsInAllPlans(const std::vector<int>& plans);
AppearanceMatrix SeveralPlansMatrix(const std::vector<int>& plans, const QStringList& names, const QString& stammNr);

struct OverviewPrintHeader {
    QString club;
    QStringList legend; // the four legend names
    QString remark;     // "Bemerk"
    QString season;     // "Saison"
};
// "rot gekennzeichnete Spieler gehören nicht der Altersklasse ... an." or empty without a class.
QString AgeRemark(int ageClass);
// The print table: one row per date and player, names padded with the age flag.
report::ReportRequest OverviewPrint(const AppearanceMatrix& m, const std::vector<bool>& outsideAge, const OverviewPrintHeader& h);

} // namespace vnx::registration
