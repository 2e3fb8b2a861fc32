#pragma once
// The results service: the matches of many divisions and cup rounds of one season in one list,
// their typed results stored in the three copies, and the standings of every touched division
// recomputed. No widgets here; the window TEDienst reads and writes the cells.
#include "results/ResultCodes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace vnx {

// The four sort chips: caption, letter in the settings value EDienstSort, and the field.
struct ServiceSortKey {
    QChar letter;
    const char* caption;
};
const std::vector<ServiceSortKey>& ServiceSortKeys();
// Caption of a letter; empty for a letter that is not one of the four.
QString ServiceSortCaption(QChar letter);
// Letter of a caption; a null QChar for an unknown caption.
QChar ServiceSortLetter(const QString& caption);

struct ServicePlan {
    int IDNr = 0;
    QString Bezeichnung;
    QString PlanTyp;
};
// (The season list is EntrySeasons of the results entry.)
// Every plan of the season, ordered by name.
std::vector<ServicePlan> ServicePlans(const QString& season);

struct ServiceClub {
    QString StammNr;
    QString VereinName;
};
// The master clubs playing in the plans, by name then number; clubs missing in the master
// table are left out.
std::vector<ServiceClub> ServiceClubs(const std::vector<int>& planIds);

struct ServiceFilter {
    std::vector<int> plans;
    QDate from, to;
    bool onlyCancelledOrPostponed = false;
    QString club;             // StammNr; empty or "0" = every club
    QStringList sortCaptions; // chip captions in order of precedence
};

struct ServiceMatch {
    QDate DatumAngesetzt;
    bool WertOpt = false;
    QString Zeit;
    int PlanID = 0, SpielNr = 0, SpielNrAnzeige = 0, Spieltag = 0, Verein1 = 0, Verein2 = 0;
    QString Heim, Ausw;
    int ToreV1 = -1, ToreV2 = -1, ToreHzV1 = -1, ToreHzV2 = -1;
    QString Bezeichnung;
};
// The matches of the filter, one query for all plans. Throws db::DbError.
std::vector<ServiceMatch> ServiceList(const ServiceFilter& f);

// The home and away goal cells of a stored result ("ausg.", "X" ... or the goals).
std::pair<QString, QString> ServiceGoalCells(int toreV1, int toreV2);

// One listed row as typed: the cells of home and away goals and of the half-time goals.
struct ServiceCells {
    QString home, away, halfHome, halfAway;
};
// What storing the cells writes under the point rule p; nothing when the row stays as it is
// (a home number without an away number). An X side sets the other cell to "0" in cells.
std::optional<ResultCopies> ServiceResultCopies(ServiceCells& cells, int p);

// One row of the list for storing.
struct ServiceRow {
    int planId = 0, spielNr = 0, spieltag = 0;
    bool valued = false; // red rows are never written
    ServiceCells cells;
};

// Per plan: the lowest match day stored in this window (0 = never), the last match day with a
// result after the last store, and the plan's kind.
struct ServicePlanRange {
    int min = 0;
    int max = 0;
    QString planTyp;
};
using ServiceBook = std::map<int, ServicePlanRange>;

// Stores every row that is not valued, then recomputes the standings of every division the
// book marks as touched from match day 1 to the larger of its last match day with a result
// before and after the store. Cup rounds are stored, never computed. One transaction: on
// failure it throws db::DbError and neither the rows nor the book have changed.
// X cells that set the other side to "0" are written back into rows.
void StoreServiceRows(std::vector<ServiceRow>& rows, ServiceBook& book);

// The scratch tables of the print in the scratch folder: Temp, and TempPlatzhalter, one row
// with the placeholder "a" that the template joins to print a blank to write on.
void DropServicePrintTable();
// Builds the scratch table from the rows; showCodes keeps "ausg.", "Abbr.", "verl." in the
// print, otherwise they become the blank "a". Dates go in as "yyyy-MM-dd", so the print orders them.
struct ServicePrintRow {
    QDate datum;
    QString zeit, staffel, spielNr, heim, ausw;
    ServiceCells cells;
};
void FillServicePrintTable(const std::vector<ServicePrintRow>& rows, bool showCodes);

} // namespace vnx
