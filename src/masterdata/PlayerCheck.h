#pragma once
// The player master-data check: rows that may stand for one person entered twice, their
// marks, the error list, and the merge of a wrong record into a right one.
#include "platform/db/TableDefs.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx {

// One criterion of the check: a column of the fixed list (Name, Vorname, GebDat) and its caption.
struct CheckCriterion {
    QString column;
    QString caption;
    bool on = false;
};

// Nachname and Vorname on, Geburtsdatum off, in that order.
std::vector<CheckCriterion> startCriteria();
// The sort columns of the criteria that are on, in their order ("Name, Vorname"); only
// columns of the fixed list are taken.
QStringList checkSortColumns(const std::vector<CheckCriterion>& c);
// The joined captions of the criteria that are on ("Nachname, Vorname").
QString checkSortLabel(const std::vector<CheckCriterion>& c);
// Three digits, one per criterion on (1 name, 2 first name, 3 birth date), filled with 0.
int checkCode(const std::vector<CheckCriterion>& c);

struct CheckRow {
    QString pass, name, firstName, birth, eligibility, clubName, clubNo;
    bool marked = false;
    bool redPass = false;
};

// Distinct players whose club exists, ordered by the sort columns (German order, the exact text
// as tie-break so that equal rows are neighbours); dates as "dd.MM.yyyy", empty for no date.
std::vector<CheckRow> loadCheckRows(const QStringList& sortColumns);
// Marks each row equal to a neighbour in the compared columns of the code (exact text); red
// pass numbers where the pass numbers of two equal rows differ. Returns the marked count.
int markEqualRows(std::vector<CheckRow>& rows, int code);

// The error list's scratch table and its rows (the marked rows in list order).
const db::TableDef& CheckListScratchDef();
void FillCheckListScratch(const std::vector<CheckRow>& rows);

struct MergeInput {
    QString rightPass, name, firstName, clubNo;
    QDate birth; // invalid: no date
    QString wrongPass;
};
enum class MergeResult { Done, EmptyNumber, RightMissing };

// Moves the wrong record onto the right one in one transaction over both databases: the right
// master rows get the corrected values, the division player lists the master's dates, every
// reference of the wrong pass number (the pass renumbering) the right one, and the wrong
// master rows are deleted. With right = wrong (without regard to case) the master rows of that
// number are reduced to the one with the lowest LfdNr.
MergeResult MergePlayers(const MergeInput& in);

} // namespace vnx
