/*
 * Writes seed rows straight into the division and master databases with SQL, so a test can set a
 * standing without entering any match. The plan comes first, because its generated id ties the
 * club rows and the standings rows to it. Club rows refer to the master data by number alone, and
 * that number is not checked here.
 */
#include "results/AllTimeSeed.h"

#include "core/Global.h"
#include "platform/db/Database.h"

namespace vnx::test {

int seedAllTimePlan(const QString& season, const QString& name, const std::vector<SeedClub>& clubs)
{
    const QSqlDatabase con = db::connection(Global().DivisionDataDir);
    // Spieltage is 2 * (n - 1), so four clubs give 6. The size is cast to int before the
    // subtraction: an empty list gives -2, which max lifts to 1, where unsigned arithmetic would
    // wrap.
    const int plan = db::exec(con,
                              QStringLiteral("INSERT INTO \"PlanID\" (\"Bezeichnung\", \"PlanTyp\", \"StaffelTyp\", \"Spielzeit\", \"Vereine\", "
                                             "\"Spieltage\", \"Dreipunkte\") VALUES (?, 'S', 'S', ?, ?, ?, 1)"),
                              {name, season, int(clubs.size()), std::max(1, 2 * (int(clubs.size()) - 1))})
                         .lastInsertId()
                         .toInt();
    for (const SeedClub& c : clubs)
        db::exec(con, QStringLiteral("INSERT INTO \"StVereine\" (\"PlanID\", \"StaffNr\", \"StammNr\", \"Name\") VALUES (?, ?, ?, ?)"),
                 {plan, c.slot, c.stammNr, c.name});
    return plan;
}

void seedMasterClub(const QString& vnr, const QString& name)
{
    db::exec(db::connection(Global().MasterDataDir), QStringLiteral("INSERT INTO \"Vereine\" (\"VNr\", \"VereinName\") VALUES (?, ?)"),
             {vnr, name});
}

void seedStandingsRow(int planId, int day, int slot, const SeedCounters& h, const SeedCounters& a)
{
    // The slot is also stored as Platz, so the place need not agree with the points. The totals
    // are summed here: 3 home points and 1 away point give GPlus 4.
    db::exec(db::connection(Global().DivisionDataDir),
             QStringLiteral("INSERT INTO \"Tabellen\" (\"PlanID\", \"Spieltag\", \"Verein\", \"Platz\", "
                            "\"GSpiele\", \"GGew\", \"GUnent\", \"GVerl\", \"GTore\", \"GGegen\", \"GPlus\", "
                            "\"HSpiele\", \"HGew\", \"HUnent\", \"HVerl\", \"HTore\", \"HGegen\", \"HPlus\", "
                            "\"ASpiele\", \"AGew\", \"AUnent\", \"AVerl\", \"ATore\", \"AGegen\", \"APlus\") "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {planId, day, slot, slot, h.s + a.s, h.g + a.g, h.u + a.u, h.v + a.v, h.t + a.t, h.gg + a.gg, h.p + a.p, h.s, h.g, h.u, h.v,
              h.t, h.gg, h.p, a.s, a.g, a.u, a.v, a.t, a.gg, a.p});
}

} // namespace vnx::test
