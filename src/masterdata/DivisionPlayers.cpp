/*
 * Reads and writes player rows in two databases, the master data ("Spieler") and the division data
 * ("StSpieler"), and puts together the player information sheet. The list queries select the same
 * six columns in the same order and share one reader, which turns the database's no-date value
 * into an invalid QDate. Routines that touch one database take its connection directly; stores
 * that need both work through a MasterAndDivisionUnit and end with its commit. The sheet goes from
 * loaded display texts into a scratch table in the temp directory, then into a report request
 * pointing at that table, which a separate call drops.
 */
#include "masterdata/DivisionPlayers.h"

#include "core/Global.h"
#include "core/Repairs.h"
#include "masterdata/Renumbering.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"

#include <QFileInfo>

namespace vnx::masterdata {

namespace {

// Folds the database's no-date value into an invalid QDate, so later code needs only isValid() to
// recognise a missing date.
QDate dateOf(const QVariant& v)
{
    const QDate d = db::dateFromDb(v);
    return db::isNoDate(d) ? QDate() : d;
}

// A missing date gives an empty text; 5 March 2010 gives "05.03.2010", ten characters, which is
// the size of the scratch table's "Datum" field.
QString dateText(const QVariant& v)
{
    const QDate d = dateOf(v);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// An invalid QVariant is bound as NULL by Qt SQL, so an empty text does not reach the column as an
// empty string.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
// Both tests are needed because a missing date can arrive as an invalid QDate or as the database's
// own no-date value.
QVariant dateOrNull(const QDate& d) { return d.isValid() && !db::isNoDate(d) ? QVariant(db::dateToDb(d)) : QVariant(); }
// The moves of the master window store an empty date as the day before the zero date.
QVariant dateOrMinusOne(const QDate& d)
{
    return d.isValid() && !db::isNoDate(d) ? db::dateToDb(d) : db::dateToDb(db::zeroDate().addDays(-1));
}

// Reads by position, so each query passed in must select name, first name, pass number, birth
// date, competitive date and friendly date in exactly this order. A query without rows gives an
// empty vector.
std::vector<ListPlayer> readPlayers(QSqlQuery& q)
{
    std::vector<ListPlayer> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), dateOf(q.value(3)),
                        dateOf(q.value(4)), dateOf(q.value(5))});
    return rows;
}

// Nine column names here and nine zeros in kZeroValues: the inserts paste the first into the
// column list and the second into VALUES, so a counter added to one needs its zero in the other.
const QString kZeroCounters = QStringLiteral("\"WarGesperrt\", \"NochGesperrt\", \"Einsaetze\", \"Tore\", \"Gelb\", "
                                             "\"GelbRot\", \"Rot\", \"Zeit\", \"Note\"");
const QString kZeroValues = QStringLiteral("0, 0, 0, 0, 0, 0, 0, 0, 0");

} // namespace

BirthWindow AgeClassWindow(int ageClass, const QString& season)
{
    // Only the starting year counts: "2023/2024" gives y = 2023.
    const int y = season.left(4).toInt();
    BirthWindow w;
    w.useFrom = w.useTo = true;
    // Without a usable age class both limits are switched off, yet the dates are still filled with
    // a two-year range, for 2023 from 1 January 2003 to 31 December 2004. LoadMasterPlayers
    // ignores a date whose flag is off.
    if (ageClass <= 0 || ageClass > 8) {
        w.useFrom = w.useTo = false;
        w.from = QDate(y - 20, 1, 1);
        w.to = QDate(y - 19, 12, 31);
        return w;
    }
    // The oldest class has no lower limit: "from" stays invalid and only the end applies, for 2023
    // that is 31 December 2004.
    if (ageClass == 1) {
        w.useFrom = false;
        w.to = QDate(y - 19, 12, 31);
        return w;
    }
    // A-Junioren (2) born in Y-18 and Y-17, each younger class two years later.
    const int older = y - 18 + 2 * (ageClass - 2);
    // For 2023, class 2 covers 2005 and 2006 and class 8 covers 2017 and 2018. Each window starts
    // the day after the previous class ends, so no birth date falls into two classes.
    w.from = QDate(older, 1, 1);
    w.to = QDate(older + 1, 12, 31);
    return w;
}

int PlanAgeClass(int planId)
{
    const int a = db::scalar(db::connection(Global().DivisionDataDir),
                             QStringLiteral("SELECT \"Altersstufe\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {planId})
                      .toInt();
    // Class 0 makes AgeClassWindow switch its limits off, so an out-of-range value widens the
    // selection instead of producing a window for a class that does not exist.
    return a >= 0 && a <= 8 ? a : 0;
}

std::vector<ListPlayer> LoadMasterPlayers(const MasterFilter& f)
{
    // The conditions are appended step by step, and each placeholder gets its bind in the same
    // branch. That keeps the question marks and the values in the same order whichever filters are
    // set.
    QString where = QStringLiteral("\"Verein\" = ?");
    QVariantList binds{f.club};
    // A NULL in "Aktiv" counts as inactive here.
    if (f.onlyActive)
        where += QStringLiteral(" AND COALESCE(\"Aktiv\", 0) <> 0");
    // The limit needs both the flag and a valid date; a flag without a date does not restrict the
    // list. As soon as either limit applies, players whose "GebDat" is NULL drop out, because a
    // comparison with NULL is not true in SQL.
    if (f.useFrom && f.from.isValid()) {
        where += QStringLiteral(" AND \"GebDat\" >= ?");
        binds << db::dateToDb(f.from);
    }
    if (f.useTo && f.to.isValid()) {
        where += QStringLiteral(" AND \"GebDat\" <= ?");
        binds << db::dateToDb(f.to);
    }
    // Any non-zero value counts as male, 0 and NULL as female, which fits the 1 or 0 written by
    // insertMasterPlayer. GenderFilter::All adds no condition.
    if (f.gender == GenderFilter::Male)
        where += QStringLiteral(" AND COALESCE(\"Geschlecht\", 0) <> 0");
    else if (f.gender == GenderFilter::Female)
        where += QStringLiteral(" AND COALESCE(\"Geschlecht\", 0) = 0");
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT \"Name\", \"Vorname\", \"Passnummer\", \"GebDat\", \"SpielBerPflicht\", "
                                          "\"SpielBerFreund\" FROM \"Spieler\" WHERE %1 "
                                          "ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE")
                               .arg(where),
                           binds);
    return readPlayers(q);
}

// Rows in the slot that carry another club number are left out; the overload without stammNr
// returns those as well.
std::vector<ListPlayer> LoadPlanPlayers(int planId, const QString& stammNr, int slot)
{
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT \"Name\", \"Vorname\", \"Passnummer\", \"GebDat\", \"SpielBerPflicht\", "
                                          "\"SpielBerFreund\" FROM \"StSpieler\" WHERE \"PlanID\" = ? AND \"VereinStamm\" = ? "
                                          "AND \"VereinStaff\" = ? ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE"),
                           {planId, stammNr, slot});
    return readPlayers(q);
}

std::vector<ListPlayer> LoadPlanPlayers(int planId, int slot)
{
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT \"Name\", \"Vorname\", \"Passnummer\", \"GebDat\", \"SpielBerPflicht\", "
                                          "\"SpielBerFreund\" FROM \"StSpieler\" WHERE \"PlanID\" = ? AND \"VereinStaff\" = ? "
                                          "ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE"),
                           {planId, slot});
    return readPlayers(q);
}

// Nothing merges repeated clubs, so a club stored in several rows of the joint team comes back
// several times, in "LfdNr" order.
std::vector<JointMember> JointTeamMembers(const QString& jointNr)
{
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT \"Vereinname\", \"VereinStamm\" FROM \"SpielGem\" WHERE \"VNr\" = ? "
                                          "ORDER BY \"LfdNr\""),
                           {jointNr});
    std::vector<JointMember> rows;
    while (q.next())
        rows.push_back({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

int StorePlanMoves(const std::vector<ListPlayer>& planList, int planId, const QString& season, int slot,
                   const QString& slotStammNr, bool markActive)
{
    MasterAndDivisionUnit unit;
    const QSqlDatabase db = unit.db();
    const QString st = MasterAndDivisionUnit::divisionTable(QStringLiteral("StSpieler"));
    int added = 0;
    for (const ListPlayer& p : planList) {
        // This runs before the check for an existing row, so a player the slot already holds is
        // activated too. If several master rows share the pass number, only the one with the
        // lowest "LfdNr" changes.
        if (markActive && !p.pass.isEmpty())
            db::exec(db,
                     QStringLiteral("UPDATE \"Spieler\" SET \"Aktiv\" = 1 WHERE \"LfdNr\" = (SELECT \"LfdNr\" FROM \"Spieler\" "
                                    "WHERE \"Passnummer\" = ? ORDER BY \"Passnummer\", \"LfdNr\" LIMIT 1)"),
                     {p.pass});
        // Without a pass number the player cannot be matched to a stored row, so nothing is
        // inserted and the entry does not count as added.
        if (p.pass.isEmpty())
            continue;
        // The check covers this slot only: the same pass number in another slot of the plan does
        // not prevent the insert. It uses the connection that also inserts, so a pass number
        // listed twice is found the second time and stored once.
        const bool present = db::scalar(db,
                                        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"PlanID\" = ? AND \"Passnummer\" = ? "
                                                       "AND \"VereinStaff\" = ?")
                                            .arg(st),
                                        {planId, p.pass, slot})
                                 .toInt() > 0;
        if (present)
            continue;
        // Name and first name are cut to 30 and 20 characters, and "Aktiv" is 1 whatever
        // markActive says. The binds follow this statement's own column order, with the pass
        // number before club and slot; insertDivisionPlayer orders them differently, so the lists
        // cannot be swapped.
        InsertWholeRow(db, QStringLiteral("StSpieler"),
                       QStringLiteral("INSERT INTO %1 (\"PlanID\", \"Spielzeit\", \"Passnummer\", \"VereinStamm\", \"VereinStaff\", "
                                      "\"Name\", \"Vorname\", \"GebDat\", \"SpielBerPflicht\", \"SpielBerFreund\", \"Aktiv\", %2) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, %3)")
                           .arg(st, kZeroCounters, kZeroValues),
                       {planId, season, p.pass, slotStammNr, slot, textOrNull(p.name.left(30)), textOrNull(p.firstName.left(20)),
                        dateOrMinusOne(p.birth), dateOrMinusOne(p.competitive), dateOrMinusOne(p.friendly)},
                       MasterAndDivisionUnit::divisionSchema());
        ++added;
    }
    unit.commit();
    return added;
}

void RemovePlanPlayer(int planId, const QString& pass, int slot, bool firstOnly)
{
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    // Duplicates with a higher "LfdNr" stay in the list. If no row matches, the subquery yields
    // NULL, the comparison is never true and nothing is deleted.
    if (firstOnly) {
        db::exec(d,
                 QStringLiteral("DELETE FROM \"StSpieler\" WHERE \"LfdNr\" = (SELECT \"LfdNr\" FROM \"StSpieler\" "
                                "WHERE \"PlanID\" = ? AND \"Passnummer\" = ? AND \"VereinStaff\" = ? ORDER BY \"LfdNr\" LIMIT 1)"),
                 {planId, pass, slot});
        return;
    }
    db::exec(d, QStringLiteral("DELETE FROM \"StSpieler\" WHERE \"PlanID\" = ? AND \"Passnummer\" = ? AND \"VereinStaff\" = ?"),
             {planId, pass, slot});
}

void RemoveAllPlanPlayers(int planId, int slot)
{
    const QSqlDatabase db = db::connection(Global().DivisionDataDir);
    db::Transaction tx(db);
    db::exec(db, QStringLiteral("DELETE FROM \"StSpieler\" WHERE \"PlanID\" = ? AND \"VereinStaff\" = ?"), {planId, slot});
    tx.commit();
}

// The LEFT JOIN keeps a player whose club number has no row in "Vereine": found is then true and
// clubName empty. When several players share the pass number, the lowest "LfdNr" wins.
PassLookup LookUpPass(const QString& pass)
{
    const QSqlDatabase db = db::connection(Global().MasterDataDir);
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT s.\"Verein\", v.\"VereinName\", s.\"Name\", s.\"Vorname\", s.\"GebDat\", "
                                          "s.\"SpielBerPflicht\", s.\"SpielBerFreund\", s.\"Aktiv\" FROM \"Spieler\" s "
                                          "LEFT JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\" WHERE s.\"Passnummer\" = ? "
                                          "ORDER BY s.\"LfdNr\" LIMIT 1"),
                           {pass});
    PassLookup r;
    // The default result, with found false, tells the caller that no master player has this pass
    // number.
    if (!q.next())
        return r;
    r.found = true;
    r.club = q.value(0).toString();
    r.clubName = q.value(1).toString();
    r.name = q.value(2).toString();
    r.firstName = q.value(3).toString();
    r.birth = dateOf(q.value(4));
    r.competitive = dateOf(q.value(5));
    r.friendly = dateOf(q.value(6));
    r.active = q.value(7).toInt() != 0;
    return r;
}

namespace {

// Takes the connection as a parameter so that the same insert serves a single store and the shared
// transaction of StoreNewPlayer. It does not look for an existing row with the pass number;
// LookUpPass can answer that beforehand. In the binds the friendly date comes before the
// competitive one, the reverse of the division inserts.
void insertMasterPlayer(const QSqlDatabase& db, const NewPlayer& p, const QString& club)
{
    InsertWholeRow(db, QStringLiteral("Spieler"),
                   QStringLiteral("INSERT INTO \"Spieler\" (\"Passnummer\", \"Name\", \"Vorname\", \"Verein\", \"GebDat\", "
                                  "\"SpielBerFreund\", \"SpielBerPflicht\", \"Aktiv\", \"Geschlecht\", \"Vertrag\", \"VertragSen\", "
                                  "\"VertragJun\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                   {textOrNull(p.pass.left(12)), textOrNull(p.name.left(30)), textOrNull(p.firstName.left(20)), textOrNull(club),
                    dateOrNull(p.birth), dateOrNull(p.friendly), dateOrNull(p.competitive), p.active ? 1 : 0, p.male ? 1 : 0});
}

// table: the division's StSpieler as the connection names it; schema: its schema there.
void insertDivisionPlayer(const QSqlDatabase& db, const QString& table, const QString& schema, const NewPlayer& p,
                          const DivisionPlace& place)
{
    // Missing dates become NULL here, whereas StorePlanMoves writes a date value for them, and
    // "Aktiv" follows p.active instead of being fixed at 1. Club and slot are bound before the
    // pass number.
    InsertWholeRow(db, QStringLiteral("StSpieler"),
                   QStringLiteral("INSERT INTO %1 (\"PlanID\", \"Spielzeit\", \"VereinStamm\", \"VereinStaff\", \"Passnummer\", "
                                  "\"Name\", \"Vorname\", \"GebDat\", \"SpielBerPflicht\", \"SpielBerFreund\", \"Aktiv\", %2) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %3)")
                       .arg(table, kZeroCounters, kZeroValues),
                   {place.planId, place.season, textOrNull(place.club), place.slot, textOrNull(p.pass.left(12)), textOrNull(p.name.left(30)),
                    textOrNull(p.firstName.left(20)), dateOrNull(p.birth), dateOrNull(p.competitive), dateOrNull(p.friendly),
                    p.active ? 1 : 0},
                   schema);
}

} // namespace

void StoreMasterPlayer(const NewPlayer& p, const QString& club)
{
    insertMasterPlayer(db::connection(Global().MasterDataDir), p, club);
}

void StoreDivisionPlayer(const NewPlayer& p, int planId, const QString& season, const QString& club, int slot)
{
    // On the division's own connection the table goes by its plain name and the schema stays
    // empty; StoreNewPlayer has to pass the names that are valid on the unit's connection.
    insertDivisionPlayer(db::connection(Global().DivisionDataDir), QStringLiteral("\"StSpieler\""), {}, p, {planId, season, club, slot});
}

// Both inserts use unit.db(), so the single commit covers them together. The master row gets club
// while the division row gets place.club, and the two arguments may differ.
void StoreNewPlayer(const NewPlayer& p, const QString& club, const DivisionPlace& place)
{
    MasterAndDivisionUnit unit;
    insertMasterPlayer(unit.db(), p, club);
    insertDivisionPlayer(unit.db(), MasterAndDivisionUnit::divisionTable(QStringLiteral("StSpieler")), MasterAndDivisionUnit::divisionSchema(),
                         p, place);
    unit.commit();
}

// Sorting as text is enough because a season starts with its four-digit year: "2024/2025" comes
// before "2023/2024".
QStringList PlanSeasonsNewestFirst()
{
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"PlanID\" WHERE \"Spielzeit\" > '' "
                                          "ORDER BY \"Spielzeit\" DESC"));
    QStringList seasons;
    while (q.next())
        seasons << q.value(0).toString();
    return seasons;
}

// A club can have several entries in one plan. Grouping by plan reduces them to one line, and MIN
// picks the name that sorts first, so a plan appears once even if two teams of the club play in
// it. A NULL in "SpielGem" counts as an ordinary club.
std::vector<SourcePlan> SourcePlans(const QString& season, const QString& stammNr)
{
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT p.\"IDNr\", p.\"Bezeichnung\", MIN(v.\"Name\") FROM \"PlanID\" p "
                                          "JOIN \"StVereine\" v ON v.\"PlanID\" = p.\"IDNr\" AND v.\"StammNr\" = ? "
                                          "AND COALESCE(v.\"SpielGem\", 0) = 0 WHERE p.\"Spielzeit\" = ? "
                                          "GROUP BY p.\"IDNr\", p.\"Bezeichnung\" ORDER BY p.\"Bezeichnung\" COLLATE DE, p.\"IDNr\""),
                           {stammNr, season});
    std::vector<SourcePlan> rows;
    while (q.next())
        rows.push_back({q.value(0).toInt(), q.value(1).toString() + QStringLiteral("  (") + q.value(2).toString() + QLatin1Char(')')});
    return rows;
}

// The slot is not looked at, so a club with two teams in the plan gets the players of both, and a
// pass number held in both slots appears twice.
std::vector<ListPlayer> LoadClubPlanPlayers(int planId, const QString& stammNr)
{
    QSqlQuery q = db::exec(db::connection(Global().DivisionDataDir),
                           QStringLiteral("SELECT \"Name\", \"Vorname\", \"Passnummer\", \"GebDat\", \"SpielBerPflicht\", "
                                          "\"SpielBerFreund\" FROM \"StSpieler\" WHERE \"PlanID\" = ? AND \"VereinStamm\" = ? "
                                          "ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE"),
                           {planId, stammNr});
    return readPlayers(q);
}

// Each pass number yields exactly one result whatever its outcome, so results[i] belongs to
// passes[i].
std::vector<CopyResult> CopyStoredPlayers(const QStringList& passes, int planId, const QString& season,
                                          const QString& stammNr, int slot)
{
    MasterAndDivisionUnit unit;
    const QSqlDatabase db = unit.db();
    const QString st = MasterAndDivisionUnit::divisionTable(QStringLiteral("StSpieler"));
    std::vector<CopyResult> results;
    for (const QString& pass : passes) {
        CopyResult r;
        QSqlQuery q = db::exec(db,
                               QStringLiteral("SELECT \"Verein\", \"Name\", \"Vorname\", \"GebDat\", \"SpielBerPflicht\", "
                                              "\"SpielBerFreund\", \"SpBerEnde\" FROM \"Spieler\" WHERE \"Passnummer\" = ? "
                                              "ORDER BY \"Passnummer\", \"LfdNr\" LIMIT 1"),
                               {pass});
        // The result keeps its default outcome NoMaster and an empty player, without even the pass
        // number, so the caller has to identify it by its position.
        if (!q.next()) {
            results.push_back(r);
            continue;
        }
        r.masterClub = q.value(0).toString();
        r.player = {q.value(1).toString(), q.value(2).toString(), pass, dateOf(q.value(3)), dateOf(q.value(4)), dateOf(q.value(5))};
        // The raw database values are kept next to the converted ones in r.player. Binding these
        // copies the master dates as they are stored, including NULL, instead of sending them
        // through QDate and back.
        const QVariant birth = q.value(3), competitive = q.value(4), friendly = q.value(5), end = q.value(6);
        // This test comes before the plan lookup, so a player who changed clubs is reported as
        // ClubChanged even if the plan already holds the pass number.
        if (r.masterClub != stammNr) {
            r.outcome = CopyOutcome::ClubChanged;
            results.push_back(r);
            continue;
        }
        // Unlike StorePlanMoves, the check spans the whole plan. A pass number given twice is
        // Added the first time and AlreadyInPlan the second, because the first insert is visible
        // on the same connection.
        const bool inPlan =
            db::scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"PlanID\" = ? AND \"Passnummer\" = ?").arg(st), {planId, pass})
                .toInt() > 0;
        if (inPlan) {
            r.outcome = CopyOutcome::AlreadyInPlan;
            results.push_back(r);
            continue;
        }
        // Besides the dates that StorePlanMoves stores, this insert carries "SpBerEnde" over from
        // the master row. The stored club is the master's, which at this point equals stammNr.
        InsertWholeRow(db, QStringLiteral("StSpieler"),
                       QStringLiteral("INSERT INTO %1 (\"PlanID\", \"Spielzeit\", \"Passnummer\", \"VereinStamm\", \"VereinStaff\", "
                                      "\"Name\", \"Vorname\", \"GebDat\", \"SpielBerPflicht\", \"SpielBerFreund\", \"SpBerEnde\", "
                                      "\"Aktiv\", %2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, %3)")
                           .arg(st, kZeroCounters, kZeroValues),
                       {planId, season, pass, r.masterClub, slot, textOrNull(r.player.name), textOrNull(r.player.firstName), birth,
                        competitive, friendly, end},
                       MasterAndDivisionUnit::divisionSchema());
        r.outcome = CopyOutcome::Added;
        results.push_back(r);
    }
    unit.commit();
    return results;
}

QString PlayerInfo::suspensionText() const
{
    QString t;
    for (const QString& line : suspensions)
        t += line + QLatin1Char('\n');
    return t;
}

// The two seasons serve different parts: currentSeason selects the suspensions, loadedPlanSeason
// the appearances. The pass number is set first, so it is present even when no master player is
// found.
PlayerInfo LoadPlayerInfo(const QString& pass, const QString& currentSeason, const QString& loadedPlanSeason)
{
    PlayerInfo info;
    info.pass = pass;
    {
        // The inner join means a player whose club is not in "Vereine" leaves heading, club and
        // dates empty; suspensions and appearances are still loaded. LookUpPass does find such a
        // player.
        QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                               QStringLiteral("SELECT s.\"Name\", s.\"Vorname\", v.\"VereinName\", s.\"SpielBerPflicht\", "
                                              "s.\"SpielBerFreund\", s.\"SpielBerSenioren\", s.\"SpBerEnde\" FROM \"Spieler\" s "
                                              "JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\" WHERE s.\"Passnummer\" = ? "
                                              "ORDER BY s.\"LfdNr\" LIMIT 1"),
                               {pass});
        if (q.next()) {
            info.heading = q.value(0).toString();
            if (!q.value(1).toString().isEmpty())
                info.heading += QStringLiteral(", ") + q.value(1).toString();
            info.club = q.value(2).toString();
            info.competitive = dateText(q.value(3));
            info.friendly = dateText(q.value(4));
            info.senior = dateText(q.value(5));
            info.end = dateText(q.value(6));
        }
    }
    const QSqlDatabase div = db::connection(Global().DivisionDataDir);
    // Rows whose "Urteil" is 0 or NULL are not listed as suspensions.
    QSqlQuery u = db::exec(div,
                           QStringLiteral("SELECT \"SperreVon\", \"SperreBis\", \"SperreSpiele\", \"SpielNrAnzeige\", \"Spiel\", "
                                          "\"Staffel\" FROM \"Urteile\" WHERE \"Passnummer\" = ? AND COALESCE(\"Urteil\", 0) <> 0 "
                                          "AND \"Spielzeit\" = ? ORDER BY \"SperreVon\", \"LfdNr\""),
                           {pass, currentSeason});
    while (u.next()) {
        const QString from = dateText(u.value(0));
        // The start date is used twice, once in the period and again after the match number. A ban
        // from 05.03.2024 to 19.03.2024 or 2 matches for match 4711 begins "Sperre von 05.03.2024
        // bis 19.03.2024 oder 2 Spiele, Spielnummer: 4711, 05.03.2024".
        info.suspensions << QStringLiteral("Sperre von ") + from + QStringLiteral(" bis ") + dateText(u.value(1)) +
                                QStringLiteral(" oder ") + QString::number(u.value(2).toInt()) +
                                QStringLiteral(" Spiele, Spielnummer: ") + QString::number(u.value(3).toLongLong()) +
                                QStringLiteral(", ") + from + QStringLiteral(", ") + u.value(4).toString() + QStringLiteral(", ") +
                                u.value(5).toString();
    }
    // "StVereine" is joined twice, as h for the home and g for the away team. The LEFT JOINs keep
    // an appearance whose match or team is not found, with those texts empty, while a missing plan
    // removes it. DISTINCT merges rows that agree in all selected columns.
    QSqlQuery a = db::exec(
        div,
        QStringLiteral("SELECT DISTINCT COALESCE(b.\"Gelb\", 0), COALESCE(b.\"GelbRot\", 0), COALESCE(b.\"Rot\", 0), "
                       "COALESCE(b.\"Zeit\", 0), p.\"Bezeichnung\", s.\"DatumAngesetzt\", h.\"Name\", g.\"Name\" "
                       "FROM \"Bericht\" b JOIN \"PlanID\" p ON p.\"IDNr\" = b.\"PlanID\" "
                       "LEFT JOIN \"Spielplan\" s ON s.\"PlanID\" = b.\"PlanID\" AND s.\"SpielNr\" = b.\"SpielNr\" "
                       "LEFT JOIN \"StVereine\" h ON h.\"PlanID\" = b.\"PlanID\" AND h.\"StaffNr\" = s.\"Verein1\" "
                       "LEFT JOIN \"StVereine\" g ON g.\"PlanID\" = b.\"PlanID\" AND g.\"StaffNr\" = s.\"Verein2\" "
                       "WHERE b.\"Passnummer\" = ? AND b.\"Spielzeit\" = ? ORDER BY s.\"DatumAngesetzt\""),
        {pass, loadedPlanSeason});
    // The query returns the four counters first, but Appearance ends with them, hence the jump
    // from column 7 back to 0. Counts shrink to flags, so 2 in "Gelb" becomes true.
    while (a.next())
        info.appearances.push_back({a.value(4).toString(), dateText(a.value(5)), a.value(6).toString(), a.value(7).toString(),
                                    a.value(0).toInt() != 0, a.value(1).toInt() != 0, a.value(2).toInt() != 0,
                                    a.value(3).toInt() != 0});
    return info;
}

namespace {
// The nine fields must keep the order in which PlayerInfoPrint lists the values of a row, since
// those rows carry no field names.
const db::TableDef& infoScratchDef()
{
    static const db::TableDef def{"Temp",
                                  {
                                      {"Staffel", db::FieldType::Alpha, 50},
                                      {"Datum", db::FieldType::Alpha, 10},
                                      {"Heim", db::FieldType::Alpha, 30},
                                      {"Gast", db::FieldType::Alpha, 30},
                                      {"gelb", db::FieldType::Logical, 0},
                                      {"gr", db::FieldType::Logical, 0},
                                      {"rot", db::FieldType::Logical, 0},
                                      {"Zeit", db::FieldType::Logical, 0},
                                      {"Sperren", db::FieldType::Memo, 1},
                                  },
                                  "",
                                  {}};
    return def;
}
} // namespace

// PlayerInfoPrint uses the same file without testing for it, so this check belongs before the
// print.
QString MissingPlayerInfoTemplate()
{
    const QString file = report::reportFile(QStringLiteral("VNX_Spielerinfo.RPT"));
    if (QFileInfo::exists(file))
        return {};
    return QStringLiteral("Die Druckdatei \"") + file + QStringLiteral("\" wurde nicht gefunden !");
}

report::ReportRequest PlayerInfoPrint(const PlayerInfo& info, const QString& season)
{
    // The whole suspension text goes into every row, filler rows included, so it is available to
    // the report even for a player without appearances.
    const QString text = info.suspensionText();
    std::vector<QVariantList> rows;
    for (const Appearance& a : info.appearances)
        rows.push_back({a.division, a.date, a.home, a.away, a.yellow, a.yellowRed, a.red, a.time, text});
    // Three appearances get 26 filler rows; 35 appearances stay 35, since nothing is cut off.
    while (rows.size() < 29)
        rows.push_back({QString(), QString(), QString(), QString(), false, false, false, false, text});
    // The table is filled before the request is built, because the request only refers to it by
    // directory and name and does not carry the rows.
    db::fillScratchTable(Global().TempFilesDir, infoScratchDef(), rows);
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_Spielerinfo.RPT")), QStringLiteral("Spielerinformation"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Spieler"), info.heading)
        .setFormula(QStringLiteral("Spielzeit"), season)
        .setFormula(QStringLiteral("Passnummer"), info.pass)
        .setFormula(QStringLiteral("Verein"), info.club)
        .setFormula(QStringLiteral("Pflicht"), info.competitive)
        .setFormula(QStringLiteral("Freund"), info.friendly)
        .setFormula(QStringLiteral("Sen"), info.senior)
        .setFormula(QStringLiteral("Ende"), info.end);
    return r;
}

// Belongs after the report has finished reading, as the request from PlayerInfoPrint depends on
// this table.
void DropPlayerInfoScratch() { db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp")); }

QString PlayerRemovalQuestion(const QString& name, const QString& firstName, const QString& pass, const QString& planName)
{
    const QString who = firstName.isEmpty() ? name : name + QStringLiteral(", ") + firstName;
    // The three-argument form of arg() replaces all markers in one pass, so a "%1" inside a name
    // or plan title is not substituted again.
    return QStringLiteral("Soll der Spieler %1 (%2) aus den Staffeldaten (%3) entfernt werden ?").arg(who, pass, planName);
}

} // namespace vnx::masterdata
