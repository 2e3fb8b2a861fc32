/*
 * Moves point deductions and goal corrections between the loaded plan's club array, an editable
 * copy and the database. DeductionWorkingCopy and ApplyDeductionWorkingCopy touch only memory;
 * StoreDeduction also writes to the database and has the standings recalculated. All of them rely
 * on the plan currently loaded in Global().
 */
#include "results/Deductions.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "results/Standings.h"

#include <algorithm>

namespace vnx {

namespace {

// Limits the club count to the last valid index of the array, whose element 0 is unused, so loops
// from 1 to this value stay inside it.
int slotCount()
{
    const GlobalContext& g = Global();
    return std::clamp(g.CurrentClubCount, 0, int(g.PlanClubs.size()) - 1);
}

} // namespace

std::vector<ClubDeduction> DeductionWorkingCopy()
{
    const GlobalContext& g = Global();
    std::vector<ClubDeduction> copy(slotCount() + 1);
    for (int s = 1; s < int(copy.size()); ++s)
        copy[s] = {g.PlanClubs[s].Abzug, g.PlanClubs[s].KorrTore, g.PlanClubs[s].KorrGegen};
    return copy;
}

void ApplyDeductionWorkingCopy(const std::vector<ClubDeduction>& copy)
{
    GlobalContext& g = Global();
    // The copy may be shorter than the current plan; only slots present in both are written. An
    // empty copy gives -1 and the loop does nothing.
    const int n = std::min(slotCount(), int(copy.size()) - 1);
    for (int s = 1; s <= n; ++s) {
        g.PlanClubs[s].Abzug = copy[s].Abzug;
        g.PlanClubs[s].KorrTore = copy[s].KorrTore;
        g.PlanClubs[s].KorrGegen = copy[s].KorrGegen;
    }
}

void StoreDeduction(int slot, const ClubDeduction& v)
{
    GlobalContext& g = Global();
    const QSqlDatabase con = db::connection(g.DivisionDataDir);
    db::Transaction t(con);
    const int rows = db::scalar(con, QStringLiteral("SELECT COUNT(*) FROM \"StVereine\" WHERE \"PlanID\" = ? AND \"StaffNr\" = ?"),
                                {g.CurrentPlanID, slot})
                         .toInt();
    if (rows == 1) {
        db::exec(con,
                 QStringLiteral("UPDATE \"StVereine\" SET \"Abzug\" = ?, \"KorrTore\" = ?, \"KorrGegen\" = ? "
                                "WHERE \"PlanID\" = ? AND \"StaffNr\" = ?"),
                 {v.Abzug, v.KorrTore, v.KorrGegen, g.CurrentPlanID, slot});
        // The table that applies the deduction is stored with it.
        CalcStandings(g.CurrentPlanID, 1, g.LastResultMatchday);
    }
    t.commit();
    // Comes after the commit, so if a database call throws, the array keeps its old values.
    if (slot >= 1 && slot < int(g.PlanClubs.size())) {
        g.PlanClubs[slot].Abzug = v.Abzug;
        g.PlanClubs[slot].KorrTore = v.KorrTore;
        g.PlanClubs[slot].KorrGegen = v.KorrGegen;
    }
}

QString DeductionWarning(const QString& clubName, int abzug)
{
    QString name = clubName;
    // Letters outside a to z stay as they are, so "Grün" becomes "GRüN".
    for (QChar& c : name)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return QStringLiteral("Der Verein ") + name + QStringLiteral(" wurde bereits mit einem Abzug von ") + QString::number(abzug) +
           QStringLiteral(" Punkten belegt.\n\nWenn Sie einen weiteren Punktabzug erfassen möchten, addieren Sie die neue Zahl zum "
                          "bereits gespeicherten Abzug.\n\nZum Löschen des Punktabzugs geben Sie eine '0' ein.");
}

} // namespace vnx
