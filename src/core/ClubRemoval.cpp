/*
 * Takes one club out of the current division plan and closes the gap in the slot numbers.
 * RemoveClubFromDivision goes through the tables inside one transaction: the slot's rows are
 * deleted, higher slots move down by one, then bye texts and standings are rebuilt on the new
 * numbers. Plan, club count and matchday count come from the Global() context, which must describe
 * the plan before the call. The other functions read a slot table, sort bye names, and provide the
 * seasons and the print request for the withdrawn clubs.
 */
#include "core/ClubRemoval.h"

#include "core/Connections.h"

#include "core/PlanLoad.h"
#include "core/Settings.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "results/Standings.h"

#include <QCollator>
#include <QDate>
#include <QSqlError>
#include <algorithm>

namespace vnx {

namespace {

// Converts a value by the definition of its target field. Table and field must both exist in the
// table definitions, since the lookups are dereferenced directly.
QVariant stored(const char* table, const char* field, const QVariant& v)
{
    return db::toDb(*db::findTableDef(QString::fromLatin1(table))->field(QString::fromLatin1(field)), v);
}

// Reads by position, so the order has to match kSlotColumns.
Vereine slotFromRow(const QSqlQuery& q)
{
    Vereine v;
    v.StaffNr = q.value(0).toInt();
    v.StammNr = q.value(1).toString();
    v.Name = q.value(2).toString();
    v.SchluesselNr = q.value(3).toInt();
    return v;
}

const QString kSlotColumns = QStringLiteral("\"StaffNr\", \"StammNr\", \"Name\", \"SchluesselNr\"");

// Rows of the removed club go, then the slotTable n+1 .. c of the field move up by one. One
// statement per field, since a row's slot never lies in the vacated place.
void renumber(const QSqlDatabase& d, const QString& table, const QString& field, int planId, int n, int c)
{
    // With n = 3 and c = 12 the slots 4..12 become 3..11, while 0 and anything above 12 stay. It
    // may run only once per field and removal, as a second run would shift again. Names are put
    // into the text because SQL cannot bind identifiers.
    db::exec(d,
             QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%2\" - 1 WHERE \"PlanID\" = ? AND \"%2\" > ? AND \"%2\" <= ?")
                 .arg(table, field),
             {planId, n, c});
}

void deleteSlot(const QSqlDatabase& d, const QString& table, const QString& field, int planId, int n)
{
    db::exec(d, QStringLiteral("DELETE FROM \"%1\" WHERE \"PlanID\" = ? AND \"%2\" = ?").arg(table, field),
             {planId, n});
}

} // namespace

std::vector<Vereine> ReadRemovalSlots(int planId, int clubCount)
{
    // Index equals slot number and entry 0 stays unused: 12 clubs give 25 entries, 30 clubs give
    // 31.
    std::vector<Vereine> slotTable(size_t(std::max(24, clubCount)) + 1);
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT %1 FROM \"StVereine\" WHERE \"PlanID\" = ? ORDER BY \"Zaehler\"")
                               .arg(kSlotColumns),
                           {planId});
    while (q.next()) {
        const Vereine v = slotFromRow(q);
        // Rows with a slot outside the table are skipped; if two rows share a slot, the one with
        // the higher "Zaehler" wins.
        if (v.StaffNr >= 1 && v.StaffNr < int(slotTable.size()))
            slotTable[size_t(v.StaffNr)] = v;
    }
    return slotTable;
}

QString SortedByeText(const QStringList& names, const std::vector<std::pair<int, int>>& matches)
{
    QStringList list = ByeNames(names, matches);
    QCollator coll(QLocale(QLocale::German, QLocale::Germany));
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    // German collation places "Ä" with "A" instead of after "Z"; names that compare equal keep the
    // order ByeNames gave them.
    std::stable_sort(list.begin(), list.end(), [&](const QString& a, const QString& b) { return coll.compare(a, b) < 0; });
    return list.join(QStringLiteral(", "));
}

std::vector<Vereine> RemoveClubFromDivision(int n, const QString& reason, const std::vector<Vereine>& slotTable,
                                            const std::function<void(int)>& progress)
{
    GlobalContext& g = Global();
    const int c = g.CurrentClubCount;
    const int id = g.CurrentPlanID;
    // The callback may be empty. Steps 1 to 13 are reported while the transaction is still open,
    // step 14 only after the commit.
    const auto step = [&](int s) {
        if (progress)
            progress(s);
    };
    // The club's data comes from the caller's table, which must therefore show the slots as they
    // were before the removal. A number outside the table gives an empty club.
    const Vereine removed = (n >= 1 && n < int(slotTable.size())) ? slotTable[size_t(n)] : Vereine{};
    QSqlDatabase d = divisionDb();
    std::vector<Vereine> reread;

    db::Transaction tx(d);

    db::exec(d,
             QStringLiteral("INSERT INTO \"VAbgemeldet\" (\"Spielzeit\", \"PlanID\", \"SchluesselNr\", \"StaffNr\", "
                            "\"StammNr\", \"Vereinname\", \"Staffel\", \"Grund\", \"ADatum\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {stored("VAbgemeldet", "Spielzeit", g.CurrentSeason), id, removed.SchluesselNr, removed.StaffNr,
              stored("VAbgemeldet", "StammNr", removed.StammNr), stored("VAbgemeldet", "Vereinname", removed.Name),
              stored("VAbgemeldet", "Staffel", g.CurrentPlanName), stored("VAbgemeldet", "Grund", reason.trimmed()),
              db::dateToDb(QDate::currentDate())});

    // The club's matches, taken before they are deleted.
    std::vector<qint64> matchNos;
    {
        QSqlQuery q = db::exec(d,
                               QStringLiteral("SELECT \"SpielNr\" FROM \"Spielplan\" WHERE \"PlanID\" = ? "
                                              "AND (\"Verein1\" = ? OR \"Verein2\" = ?) ORDER BY \"Zaehler\""),
                               {id, n, n});
        while (q.next())
            matchNos.push_back(q.value(0).toLongLong());
    }

    // The plan no longer follows its pairing key.
    db::exec(d, QStringLiteral("UPDATE \"PlanID\" SET \"Vereine\" = ?, \"Kontrolle\" = 0 WHERE \"IDNr\" = ?"), {c - 1, id});
    step(1);

    // Delete before shift: otherwise the club moving from n+1 to n would share the slot with the
    // removed one.
    deleteSlot(d, QStringLiteral("StVereine"), QStringLiteral("StaffNr"), id, n);
    renumber(d, QStringLiteral("StVereine"), QStringLiteral("StaffNr"), id, n, c);
    {
        // Filled in slot order from index 1, not by the stored number; the two agree as long as
        // the slots have no gaps.
        reread.assign(size_t(std::max(24, c)) + 1, Vereine{});
        QSqlQuery q = db::exec(d,
                               QStringLiteral("SELECT %1 FROM \"StVereine\" WHERE \"PlanID\" = ? ORDER BY \"StaffNr\", \"Zaehler\"")
                                   .arg(kSlotColumns),
                               {id});
        size_t k = 1;
        while (q.next() && k < reread.size())
            reread[k++] = slotFromRow(q);
    }
    step(2);

    // Everything that hangs on the club's matches, in this plan only.
    for (const char* table : {"Verlegungen", "Bericht", "Torschuetzen", "Auswechslungen", "Anforderung", "WertText"}) {
        // Deleting by match number also takes the opponent's entries for these matches.
        for (qint64 m : matchNos)
            db::exec(d, QStringLiteral("DELETE FROM \"%1\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ?").arg(QLatin1String(table)),
                     {id, m});
        if (qstrcmp(table, "Verlegungen") == 0)
            step(3);
    }

    db::exec(d, QStringLiteral("DELETE FROM \"Spielplan\" WHERE \"PlanID\" = ? AND (\"Verein1\" = ? OR \"Verein2\" = ?)"),
             {id, n, n});
    // Each side is shifted on its own: with n = 3 the match 5 against 9 becomes 4 against 8, and 2
    // against 9 becomes 2 against 8.
    renumber(d, QStringLiteral("Spielplan"), QStringLiteral("Verein1"), id, n, c);
    renumber(d, QStringLiteral("Spielplan"), QStringLiteral("Verein2"), id, n, c);
    step(4);

    deleteSlot(d, QStringLiteral("StSpieler"), QStringLiteral("VereinStaff"), id, n);
    step(5);
    renumber(d, QStringLiteral("StSpieler"), QStringLiteral("VereinStaff"), id, n, c);
    step(6);

    // No deleteSlot here, because the entries of the club's matches already went by match number
    // above; only the shift is left.
    for (const char* table : {"Bericht", "Torschuetzen", "Auswechslungen", "Anforderung"})
        renumber(d, QLatin1String(table), QStringLiteral("VereinStaff"), id, n, c);
    step(7);

    deleteSlot(d, QStringLiteral("GelbSperren"), QStringLiteral("VereinStaff"), id, n);
    renumber(d, QStringLiteral("GelbSperren"), QStringLiteral("VereinStaff"), id, n, c);
    step(8);

    // These rows are keyed by master number instead of slot, so they need no renumbering.
    db::exec(d, QStringLiteral("DELETE FROM \"GRSperren\" WHERE \"PlanID\" = ? AND \"VereinNr\" = ?"),
             {id, stored("GRSperren", "VereinNr", removed.StammNr)});
    // Must run before the slot in "Urteile" is cleared below, since the subquery finds the
    // judgments through it.
    db::exec(d,
             QStringLiteral("DELETE FROM \"Sperren\" WHERE \"ULfdNr\" IN (SELECT \"ULfdNr\" FROM \"Urteile\" "
                            "WHERE \"PlanID\" = ? AND \"VereinStaff\" = ?)"),
             {id, n});
    step(9);

    // The removed club's judgments and fines stay on record under its master number; their slot
    // is cleared so that they never count for the club that moves into slot n.
    db::exec(d, QStringLiteral("UPDATE \"Urteile\" SET \"VereinStaff\" = 0 WHERE \"PlanID\" = ? AND \"VereinStaff\" = ?"),
             {id, n});
    // The cleared rows hold 0, which is not above n, so the shift leaves them alone.
    renumber(d, QStringLiteral("Urteile"), QStringLiteral("VereinStaff"), id, n, c);
    step(10);

    {
        // Name k-1 in the list belongs to slot k. The bye texts need both the reread clubs and the
        // renumbered matches, so this cannot move further up.
        QStringList names;
        for (int k = 1; k <= c - 1; ++k)
            names << reread[size_t(k)].Name;
        for (int day = 1; day <= g.CurrentMatchdayCount; ++day) {
            StoreByeText(d, id, day, SortedByeText(names, MatchPairsOfDay(d, id, day)));
            if (day == g.CurrentMatchdayCount / 2)
                step(11);
        }
    }
    step(12);

    deleteSlot(d, QStringLiteral("Fairverein"), QStringLiteral("VStaff"), id, n);
    renumber(d, QStringLiteral("Fairverein"), QStringLiteral("VStaff"), id, n, c);
    step(13);

    // The plan's whole table is replaced by zero rows, one per matchday and remaining club: 11
    // clubs and 22 matchdays give 242.
    db::exec(d, QStringLiteral("DELETE FROM \"Tabellen\" WHERE \"PlanID\" = ?"), {id});
    {
        QSqlQuery ins(d);
        ins.prepare(QStringLiteral(
            "INSERT INTO \"Tabellen\" (\"PlanID\", \"Verein\", \"Spieltag\", \"Platz\", \"PlatzVor\", "
            "\"GSpiele\", \"GGew\", \"GUnent\", \"GVerl\", \"GTore\", \"GGegen\", \"GPlus\", \"GMinus\", "
            "\"HSpiele\", \"HGew\", \"HUnent\", \"HVerl\", \"HTore\", \"HGegen\", \"HPlus\", \"HMinus\", "
            "\"ASpiele\", \"AGew\", \"AUnent\", \"AVerl\", \"ATore\", \"AGegen\", \"APlus\", \"AMinus\") "
            "VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
        for (int day = 1; day <= g.CurrentMatchdayCount; ++day)
            for (int k = 1; k <= c - 1; ++k) {
                ins.addBindValue(id);
                ins.addBindValue(k);
                ins.addBindValue(day);
                // The slot number is bound a second time as the starting place.
                ins.addBindValue(k);
                if (!ins.exec())
                    throw db::DbError(db::statementErrorText(d.databaseName(), ins.lastError().nativeErrorCode().toInt(),
                                                             ins.lastError().text(), ins.lastQuery()));
            }
    }

    // A valuation mark on either side counts as a result.
    const int lastDay = db::scalar(d,
                                   QStringLiteral("SELECT MAX(\"Spieltag\") FROM \"Spielplan\" WHERE \"PlanID\" = ? "
                                                  "AND (\"ToreV1\" >= 0 OR \"ToreV1\" = -7 OR \"ToreV2\" = -7)"),
                                   {id})
                            .toInt();
    // CalcStandings is not handed a club count, so the context gets the new one first. If the
    // calculation or the commit throws, the old count is put back to match the uncommitted plan.
    g.CurrentClubCount = c - 1;
    try {
        // Without any result MAX is null and toInt gives 0, so the zero rows stay as they are.
        if (lastDay > 0)
            CalcStandings(id, 1, lastDay);
        tx.commit();
    } catch (...) {
        g.CurrentClubCount = c;
        throw;
    }
    step(14);

    // Runs after the commit, so an exception from here on no longer undoes the removal.
    SaveSettings();
    InitWorkspace();
    return reread;
}

// The seasons come from the plans, not from "VAbgemeldet", so a season without withdrawals is
// listed too.
QStringList WithdrawnListSeasons()
{
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"PlanID\" ORDER BY \"Spielzeit\" DESC"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

report::ReportRequest WithdrawnClubsPrintRequest(const QString& season)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_Abmeld.RPT")), QStringLiteral("Abgemeldete Vereine"));
    r.maximised = true;
    r.main.setTable(0, Global().DivisionDataDir, QStringLiteral("VAbgemeldet"));
    // An empty season is passed to the report as "alle".
    r.main.setFormula(QStringLiteral("Spielzeit"), season.isEmpty() ? QStringLiteral("alle") : season);
    return r;
}

} // namespace vnx
