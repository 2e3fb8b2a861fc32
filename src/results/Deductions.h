#pragma once
// Point deductions and goal corrections of the clubs of the loaded division: the working copy a
// window edits, the store of one club, the warning for a club that already has a deduction.
#include <QString>
#include <vector>

namespace vnx {

struct ClubDeduction {
    int Abzug = 0;     // points taken away, a total
    int KorrTore = 0;  // correction of goals scored
    int KorrGegen = 0; // correction of goals conceded
    bool operator==(const ClubDeduction&) const = default;
};

// The values of slots 1..CurrentClubCount of the loaded plan's club array (index 0 unused).
std::vector<ClubDeduction> DeductionWorkingCopy();
// Copies slots 1..CurrentClubCount of the working copy back into the club array.
void ApplyDeductionWorkingCopy(const std::vector<ClubDeduction>& copy);

// Stores the values of slot in the club's StVereine row of the loaded plan (when exactly one row
// has that slot) with the plan's standings from day 1 to LastResultMatchday (one transaction), and
// in the club array. Throws db::DbError.
void StoreDeduction(int slot, const ClubDeduction& values);

// The warning shown when a club with a deduction is chosen; the letters a..z of the name are
// written in capitals.
QString DeductionWarning(const QString& clubName, int abzug);

} // namespace vnx
