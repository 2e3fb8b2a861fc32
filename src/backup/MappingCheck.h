#pragma once
// The mapping check: for one division, the master number of each club as the club list, the
// master clubs and the plan's home matches hold it, and the store of corrected numbers.
#include <QString>
#include <vector>

namespace vnx {

struct MappingPlan {
    int id = 0;
    QString text; // "Bezeichnung  Spielzeit"
};
// Divisions of kind "S", newest season first, then by name.
std::vector<MappingPlan> MappingPlans();

struct MappingMasterClub {
    QString vnr;
    QString name;
};
// Every master club by name.
std::vector<MappingMasterClub> MappingMasterClubs();

// One grid row; the column numbers are those of the check's grid.
struct MappingRow {
    QString name;       // 0
    int slot = 0;       // 1
    QString stammNr;    // 2
    QString masterName; // 3
    QString masterNr;   // 4
    QString planName;   // 5
    QString planNr;     // 6
    bool masterFound = false;
    bool hasHomeMatch = false;
};

// The plan's clubs by slot with their master row and first home match; column 5 filled from
// the last row whose number equals column 6.
std::vector<MappingRow> LoadMapping(int planId);

// Column 6 = column 2, column 6 = column 4 and column 4 = column 2, compared as texts.
bool MappingConsistent(const QString& col2, const QString& col4, const QString& col6);
// Name of the last row whose column 2 equals nr; empty when none does.
QString MappingPlanName(const std::vector<MappingRow>& rows, const QString& nr);

struct SlotNumber {
    int slot = 0;
    QString stammNr;
};
// Writes each slot's number into the club row of that slot and into the home and away numbers
// of every match of the plan where the slot plays; slots without an entry stay as they are.
// One transaction.
void SaveMapping(int planId, const std::vector<SlotNumber>& numbers);

} // namespace vnx
