/*
 * Serves the registration list of a division plan, the entry of player dates and two printed
 * reports. ChooseRegistrationPlan loads a plan into the shared state; PlanJudgments and
 * ClubRegistrationList build the rows of one club slot, with the judgments passed in by the
 * caller. StoreRegistrationDates writes dates back to the plan and, on request, to the master
 * table. The season functions lead from plan ids to clubs, players and appearances. Both print
 * functions fill a scratch table and return a request that names it; DropRegistrationScratch
 * removes the table afterwards.
 */
#include "registration/RegistrationList.h"

#include "core/Global.h"
#include "masterdata/DivisionPlayers.h"
#include "masterdata/Renumbering.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/db/Values.h"
#include "results/ResultsSql.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace vnx::registration {

namespace {

using db::FieldType;

// Both print definitions use this table name, and setTable must be given the same one; a single
// drop therefore serves either report.
const QString kTemp = QStringLiteral("Temp");
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QDate kKeyEnd(2099, 12, 31);

QSqlDatabase division()
{
    return db::connection(Global().DivisionDataDir);
}

QString shown(const QDate& d)
{
    return db::isNoDate(d) ? QString() : d.toString(kDateFormat);
}

// A suspension date of a judgment: empty when its year is 1900 or earlier (or none).
QString judgmentDate(const QVariant& v)
{
    const QDate d = db::dateFromDb(v);
    return d.isValid() && d.year() > 1900 ? d.toString(kDateFormat) : QString();
}

QString flag(const QVariant& v)
{
    return v.toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

// Nine columns in the order in which RegistrationListPrint lines up its values; the rows carry no
// names, so a column moved here must be moved there.
const db::TableDef& listPrintDef()
{
    static const db::TableDef def{"Temp",
                                  {{"Spieler", FieldType::Alpha, 52},
                                   {"Passnr", FieldType::Alpha, 12},
                                   {"GebDat", FieldType::Alpha, 10},
                                   {"SpBer", FieldType::Alpha, 10},
                                   {"SpVon", FieldType::Alpha, 10},
                                   {"SpBis", FieldType::Alpha, 10},
                                   {"SpGesp", FieldType::Alpha, 2},
                                   {"SpNoch", FieldType::Alpha, 2},
                                   {"gesperrt", FieldType::Alpha, 1}},
                                  "",
                                  {}};
    return def;
}

// Five text columns followed by nine one-character flags. The flag names are repeated in
// AppearancePrint, and their order has to match the columns "SpielFuehrer" to "BildFehlt" that
// PlayerAppearances reads.
const db::TableDef& appearancePrintDef()
{
    static const db::TableDef def{"Temp",
                                  {{"Snr", FieldType::Alpha, 10},
                                   {"Datum", FieldType::Alpha, 10},
                                   {"Art", FieldType::Alpha, 1},
                                   {"Staffel", FieldType::Alpha, 50},
                                   {"Spiel", FieldType::Alpha, 50},
                                   {"SF", FieldType::Alpha, 1},
                                   {"aus", FieldType::Alpha, 1},
                                   {"ein", FieldType::Alpha, 1},
                                   {"gelb", FieldType::Alpha, 1},
                                   {"gr", FieldType::Alpha, 1},
                                   {"rot", FieldType::Alpha, 1},
                                   {"Zeit", FieldType::Alpha, 1 /* computed */},
                                   {"Pass", FieldType::Alpha, 1},
                                   {"Bild", FieldType::Alpha, 1}},
                                  "",
                                  {}};
    return def;
}

} // namespace

// One object for the whole program, created on the first call and handed out by reference.
// ChooseRegistrationPlan refills its club list, so pointers into that list should not be kept
// across a change of plan.
RegistrationListState& registrationState()
{
    static RegistrationListState state;
    return state;
}

std::vector<PlanEntry> RegistrationPlans(const QString& season, bool withArchived)
{
    // A null "Archiv" counts as 0, so plans without the mark are listed as not archived. The
    // season is the one bound value in either form of the statement.
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("SELECT \"IDNr\", \"Bezeichnung\" FROM \"PlanID\" WHERE \"Spielzeit\" = ? ") +
                               (withArchived ? QString() : QStringLiteral("AND COALESCE(\"Archiv\", 0) = 0 ")) +
                               QStringLiteral("ORDER BY \"Bezeichnung\" COLLATE DE, \"IDNr\""),
                           {season});
    std::vector<PlanEntry> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

// Loads name, club count and clubs of a plan into the shared state and returns its age class. An
// unknown plan id is no error: it leaves the count at 0, the name empty and the club list with
// just the unused entry 0, and returns 0.
int ChooseRegistrationPlan(int planId)
{
    RegistrationListState& s = registrationState();
    s.RegistrationPlanID = planId;
    QSqlQuery p = db::exec(division(), QStringLiteral("SELECT \"Altersstufe\", \"Vereine\", \"Bezeichnung\" FROM \"PlanID\" WHERE \"IDNr\" = ?"),
                           {planId});
    int ageClass = 0;
    s.RegistrationClubCount = 0;
    s.RegistrationPlanName.clear();
    if (p.next()) {
        ageClass = p.value(0).toInt();
        if (ageClass < 0 || ageClass > 8)
            ageClass = 0;
        s.RegistrationClubCount = std::max(0, p.value(1).toInt());
        s.RegistrationPlanName = p.value(2).toString();
    }
    // One entry more than clubs, so that the slot number is the index: 12 clubs give entries 0 to
    // 12, with 0 unused. Slots without a row in "StVereine" keep a default entry.
    s.RegistrationClubs.assign(std::size_t(s.RegistrationClubCount) + 1, MVereine{});
    QSqlQuery c = db::exec(division(), QStringLiteral("SELECT \"StaffNr\", \"Name\", \"StammNr\" FROM \"StVereine\" WHERE \"PlanID\" = ?"),
                           {planId});
    while (c.next()) {
        const int slot = c.value(0).toInt();
        // A row beyond the plan's club count has no place in the list.
        if (slot < 1 || slot > s.RegistrationClubCount)
            continue;
        s.RegistrationClubs[std::size_t(slot)] = {slot, c.value(1).toString(), c.value(2).toString()};
    }
    return ageClass;
}

std::vector<Judgment> PlanJudgments(int planId)
{
    // Rows with another "Urteil" than 1 are left out. The order by "LfdNr" is needed, since
    // ClubRegistrationList lets a later judgment replace an earlier one.
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("SELECT \"Passnummer\", \"SperreVon\", \"SperreBis\", \"SperreSpiele\", \"Erledigt\", "
                                          "\"SpieleNochGesperrt\" FROM \"Urteile\" WHERE \"PlanID\" = ? AND \"Urteil\" = 1 "
                                          "ORDER BY \"LfdNr\""),
                           {planId});
    std::vector<Judgment> out;
    while (q.next())
        out.push_back({q.value(0).toString(), judgmentDate(q.value(1)), judgmentDate(q.value(2)), q.value(3).toInt(),
                       q.value(4).toInt() != 0, q.value(5).toInt()});
    return out;
}

QString DayKey(const QDate& d)
{
    if (db::isNoDate(d))
        return {};
    // 01.01.2000 gives "36524" and 02.01.2000 "36523", so ascending keys run from the latest day
    // to the earliest. The number is not padded; dates from 1900 to 2071 have five digits and so
    // compare correctly as text too.
    return QString::number(d.daysTo(kKeyEnd));
}

// Joins the players of a slot with the judgments by pass number, compared exactly. The judgments
// should come from PlanJudgments for the same plan; a player without one keeps the defaults of
// RegistrationRow for the suspension.
std::vector<RegistrationRow> ClubRegistrationList(int planId, int slot, const std::vector<Judgment>& judgments)
{
    std::vector<RegistrationRow> out;
    for (const masterdata::ListPlayer& p : masterdata::LoadPlanPlayers(planId, slot)) {
        RegistrationRow r;
        r.pass = p.pass;
        r.name = p.name;
        r.firstName = p.firstName;
        r.birth = shown(p.birth);
        r.competitive = shown(p.competitive);
        r.birthKey = DayKey(p.birth);
        r.competitiveKey = DayKey(p.competitive);
        // The last judgment of the player in table order decides.
        for (const Judgment& j : judgments) {
            if (j.pass != r.pass)
                continue;
            if (j.done) {
                // A judgment that is done wipes what an earlier open one set: after an open one
                // with 3 matches and then a done one, the row shows no dates or counts, just the
                // mark Was.
                r.from.clear();
                r.to.clear();
                r.matches.clear();
                r.remaining.clear();
                r.mark = SuspensionMark::Was;
            } else {
                // Sets both dates, both counts and the mark again, so nothing of an earlier
                // judgment is mixed in. A count of 0 or less appears as empty text.
                r.from = j.from;
                r.to = j.to;
                r.matches = j.matches > 0 ? QString::number(j.matches) : QString();
                r.remaining = j.remaining > 0 ? QString::number(j.remaining) : QString();
                r.mark = SuspensionMark::Is;
            }
        }
        out.push_back(r);
    }
    return out;
}

// Writes whichever of the two dates is valid and leaves the column of an invalid one alone; with
// neither valid, no statement runs. An invalid date therefore does not clear a stored one.
void StoreRegistrationDates(int planId, int slot, const QString& pass, const QDate& birth, const QDate& competitive,
                            bool master)
{
    QStringList sets;
    QVariantList values;
    if (birth.isValid()) {
        sets << QStringLiteral("\"GebDat\" = ?");
        values << db::dateToDb(birth);
    }
    if (competitive.isValid()) {
        sets << QStringLiteral("\"SpielBerPflicht\" = ?");
        values << db::dateToDb(competitive);
    }
    if (sets.isEmpty())
        return;
    // One SET text and one value list serve both updates. The date values must precede the key
    // values, as the placeholders of SET come before those of WHERE.
    const QString set = sets.join(QStringLiteral(", "));
    const QVariantList planBinds = values + QVariantList{planId, slot, pass};
    if (!master) {
        const QSqlDatabase d = division();
        db::Transaction tx(d);
        db::exec(d, QStringLiteral("UPDATE \"StSpieler\" SET ") + set +
                        QStringLiteral(" WHERE \"PlanID\" = ? AND \"VereinStaff\" = ? AND \"Passnummer\" = ?"),
                 planBinds);
        tx.commit();
        return;
    }
    // One unit reaches both tables over a single connection, so one commit after the second update
    // covers the plan and the master row.
    MasterAndDivisionUnit unit;
    db::exec(unit.db(), QStringLiteral("UPDATE ") + MasterAndDivisionUnit::divisionTable(QStringLiteral("StSpieler")) +
                            QStringLiteral(" SET ") + set +
                            QStringLiteral(" WHERE \"PlanID\" = ? AND \"VereinStaff\" = ? AND \"Passnummer\" = ?"),
             planBinds);
    // Where a pass number occurs more than once, the row with the lowest "LfdNr" is changed, the
    // same row that MasterPlayerOf reads.
    db::exec(unit.db(), QStringLiteral("UPDATE \"Spieler\" SET ") + set +
                            QStringLiteral(" WHERE \"LfdNr\" = (SELECT \"LfdNr\" FROM \"Spieler\" WHERE \"Passnummer\" = ? "
                                           "ORDER BY \"LfdNr\" LIMIT 1)"),
             values + QVariantList{pass});
    unit.commit();
}

QString AgeLimitText(int ageClass, const QString& season)
{
    // The same years as in AgeClassBounds: "2005/2006" with class 2 gives 2005 - 18, so
    // "01.01.1987". Classes 0 and 1 share 20, and clamp keeps a class outside 0 to 8 within the
    // array.
    static const int years[9] = {20, 20, 18, 16, 14, 12, 10, 8, 6};
    if (season.isEmpty())
        return {};
    const int y = season.left(4).toInt();
    const int n = years[std::clamp(ageClass, 0, 8)];
    return QStringLiteral("01.01.") + QString::number(y - n);
}

// Lists the players of a plan born before the limit, that day itself not included. Dates up to
// 01.01.1900 are left out, and a null date fails both comparisons. The left join keeps a player
// whose slot has no club row, with an empty club name.
std::vector<BirthCheckRow> BirthDateCheck(int planId, const QDate& limit)
{
    // The club of a player is the plan's slot he stands in.
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("SELECT DISTINCT D.\"Passnummer\", D.\"Name\", D.\"Vorname\", D.\"GebDat\", D1.\"Name\" "
                                          "FROM \"StSpieler\" D LEFT JOIN \"StVereine\" D1 ON D1.\"PlanID\" = D.\"PlanID\" "
                                          "AND D1.\"StaffNr\" = D.\"VereinStaff\" WHERE D.\"PlanID\" = ? AND D.\"GebDat\" < ? "
                                          "AND D.\"GebDat\" > '1900-01-01' ORDER BY D.\"Name\" COLLATE DE, D.\"Vorname\" COLLATE DE"),
                           {planId, db::dateToDb(limit)});
    std::vector<BirthCheckRow> out;
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       shown(db::dateFromDb(q.value(3))), q.value(4).toString()});
    return out;
}

int FindPlanPlayerSlot(int planId, const QString& pass)
{
    // Ignores case and outer blanks of the pass number, unlike the exact comparison in
    // ClubRegistrationList. Among several rows the lowest "LfdNr" decides. The result 0 can stand
    // for not found because ChooseRegistrationPlan accepts slots from 1 up.
    const QVariant v = db::scalar(division(),
                                  QStringLiteral("SELECT \"VereinStaff\" FROM \"StSpieler\" WHERE \"PlanID\" = ? "
                                                 "AND \"Passnummer\" = ? COLLATE NOCASE ORDER BY \"LfdNr\" LIMIT 1"),
                                  {planId, pass.trimmed()});
    return v.isValid() ? v.toInt() : 0;
}

report::ReportRequest RegistrationListPrint(const std::vector<PrintRow>& rows, const QString& club, const QString& plan,
                                            const QString& season, bool blank)
{
    std::vector<QVariantList> data;
    for (const PrintRow& p : rows) {
        const RegistrationRow& r = p.row;
        const QString player = r.firstName.isEmpty() ? r.name : r.name + QStringLiteral(", ") + r.firstName;
        data.push_back({player, r.pass, r.birth, r.competitive, r.from, r.to, r.matches, r.remaining,
                        p.suspended ? QStringLiteral("1") : QStringLiteral("0")});
    }
    // Short lists are filled with empty rows up to 24: 20 players get 4 more, and no players give
    // 24 empty rows. Longer lists stay as they are.
    while (data.size() < 24)
        data.push_back({QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()});
    // The table has to be filled before the report runs and stay until it has, since the request
    // is given the folder and table name and not the rows.
    db::fillScratchTable(Global().TempFilesDir, listPrintDef(), data);
    report::ReportRequest r(report::reportFile(blank ? QStringLiteral("VNX_MeldeLeer.RPT") : QStringLiteral("VNX_MeldeListe.RPT")),
                            QStringLiteral("Spielermeldeliste"));
    r.main.setTable(0, Global().TempFilesDir, kTemp);
    r.main.setFormula(QStringLiteral("Titel"), club);
    r.main.setFormula(QStringLiteral("Staffel"), plan + QStringLiteral(",  Spielzeit ") + season);
    // Named apart from the stored "gesperrt": field names are looked up without regard to case.
    r.compute(QStringLiteral("SperreAktiv"), [](const report::RowValues& v) { return v[QStringLiteral("gesperrt")].toString() == QLatin1String("1"); });
    return r;
}

void DropRegistrationScratch()
{
    db::dropScratchTable(Global().TempFilesDir, kTemp);
}

QString MissingTemplate(const QString& file)
{
    const QString path = report::reportFile(file);
    if (QFileInfo::exists(path))
        return {};
    return QStringLiteral("Die Druckdatei \"") + path + QStringLiteral("\" wurde nicht gefunden !");
}

std::vector<int> SeasonPlanIds(const QString& season)
{
    // Archived plans are included, unlike in RegistrationPlans when withArchived is false.
    QSqlQuery q = db::exec(division(), QStringLiteral("SELECT \"IDNr\" FROM \"PlanID\" WHERE \"Spielzeit\" = ? ORDER BY \"IDNr\""), {season});
    std::vector<int> out;
    while (q.next())
        out.push_back(q.value(0).toInt());
    return out;
}

std::vector<SeasonClub> SeasonClubs(const std::vector<int>& plans)
{
    std::vector<SeasonClub> out;
    // Without plans the IN list would have no placeholder, so the query is skipped.
    if (plans.empty())
        return out;
    // DISTINCT covers number and name together: a club written in two ways in two plans appears
    // twice. Placeholders and binds come from the same vector, so their counts agree.
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("SELECT DISTINCT \"StammNr\", \"Name\" FROM \"StVereine\" WHERE \"PlanID\" IN (") +
                               SqlPlaceholders(plans.size()) + QStringLiteral(") ORDER BY \"Name\" COLLATE DE, \"StammNr\""),
                           SqlBinds(plans));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::vector<SeasonPlayer> SeasonClubPlayers(const std::vector<int>& plans, const QString& stammNr)
{
    std::vector<SeasonPlayer> out;
    if (plans.empty())
        return out;
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("SELECT DISTINCT \"Passnummer\", \"Name\", \"Vorname\" FROM \"StSpieler\" WHERE \"PlanID\" IN (") +
                               SqlPlaceholders(plans.size()) +
                               QStringLiteral(") AND \"VereinStamm\" = ? ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE, \"Passnummer\""),
                           SqlBinds(plans) << stammNr);
    while (q.next()) {
        const QString first = q.value(2).toString();
        const QString name = q.value(1).toString();
        out.push_back({q.value(0).toString(), first.isEmpty() ? name : name + QStringLiteral(", ") + first});
    }
    return out;
}

MasterPlayerInfo MasterPlayerOf(const QString& pass)
{
    MasterPlayerInfo m;
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                           QStringLiteral("SELECT \"Name\", \"Vorname\", \"GebDat\", \"SpielBerPflicht\" FROM \"Spieler\" "
                                          "WHERE \"Passnummer\" = ? ORDER BY \"LfdNr\" LIMIT 1"),
                           {pass});
    if (!q.next())
        return m;
    m.found = true;
    const QString first = q.value(1).toString();
    m.name = first.isEmpty() ? q.value(0).toString() : q.value(0).toString() + QStringLiteral(", ") + first;
    m.pass = pass;
    m.birth = shown(db::dateFromDb(q.value(2)));
    m.competitive = shown(db::dateFromDb(q.value(3)));
    return m;
}

// The pass number is bound twice, before and after the plan ids, in the order of the placeholders.
// A report row without its match in "Spielplan" is dropped by the inner join, while a missing club
// leaves its side of the pairing empty.
std::vector<AppearanceRow> PlayerAppearances(const std::vector<int>& plans, const QString& pass)
{
    std::vector<AppearanceRow> out;
    if (plans.empty())
        return out;
    // Every report row of the player counts, whatever Eingesetzt holds; the player must stand in
    // the plan's list. The plans come from his list rows, so the report rows are read by plan.
    QSqlQuery q = db::exec(
        division(),
        QStringLiteral("SELECT D.\"PlanID\", D.\"SpielNr\", D2.\"SpielNrAnzeige\", D2.\"DatumAngesetzt\", P.\"PlanTyp\", "
                       "P.\"Bezeichnung\", V1.\"Name\", V2.\"Name\", D.\"SpielFuehrer\", D.\"Ausgewechselt\", D.\"Eingewechselt\", "
                       "D.\"Gelb\", D.\"GelbRot\", D.\"Rot\", D.\"Zeit\", D.\"PassFehlt\", D.\"BildFehlt\" "
                       "FROM \"Bericht\" D JOIN \"Spielplan\" D2 ON D2.\"PlanID\" = D.\"PlanID\" AND D2.\"SpielNr\" = D.\"SpielNr\" "
                       "LEFT JOIN \"PlanID\" P ON P.\"IDNr\" = D.\"PlanID\" "
                       "LEFT JOIN \"StVereine\" V1 ON V1.\"PlanID\" = D.\"PlanID\" AND V1.\"StaffNr\" = D2.\"Verein1\" "
                       "LEFT JOIN \"StVereine\" V2 ON V2.\"PlanID\" = D.\"PlanID\" AND V2.\"StaffNr\" = D2.\"Verein2\" "
                       "WHERE D.\"Passnummer\" = ? AND D.\"PlanID\" IN (SELECT D1.\"PlanID\" FROM \"StSpieler\" D1 "
                       "WHERE D1.\"PlanID\" IN (") +
            SqlPlaceholders(plans.size()) +
            QStringLiteral(") AND D1.\"Passnummer\" = ?) ORDER BY D2.\"DatumAngesetzt\", D.\"PlanID\", D.\"SpielNr\", D.\"LfdNr\""),
        QVariantList{pass} + SqlBinds(plans) << pass);
    while (q.next()) {
        AppearanceRow r;
        r.planId = q.value(0).toInt();
        r.matchNo = q.value(1).toInt();
        r.number = q.value(2).toString();
        const QDate date = db::dateFromDb(q.value(3));
        r.date = shown(date);
        // A plan type other than "S" counts as "Pokal", and so does a plan without a row in
        // "PlanID".
        r.kind = q.value(4).toString() == QLatin1String("S") ? QStringLiteral("Meisterschaft") : QStringLiteral("Pokal");
        r.plan = q.value(5).toString();
        r.pairing = q.value(6).toString() + QStringLiteral(" - ") + q.value(7).toString();
        for (int c = 8; c <= 16; ++c)
            r.flags << flag(q.value(c));
        // Unlike in DayKey, a missing date gets a key as well, counted from db::zeroDate(), so
        // that the row can be ordered among the others.
        r.dateKey = QString::number((db::isNoDate(date) ? db::zeroDate() : date).daysTo(kKeyEnd));
        // Filled with zeros to ten characters so that text order follows the number: "9" becomes
        // "0000000009" and sorts before "0000000012".
        r.numberKey = r.number.rightJustified(10, QLatin1Char('0'));
        out.push_back(r);
    }
    return out;
}

report::ReportRequest AppearancePrint(const std::vector<AppearanceRow>& rows, const AppearancePrintHeader& h)
{
    std::vector<QVariantList> data;
    for (const AppearanceRow& r : rows) {
        QVariantList row{r.number, r.date, r.kind.left(1), r.plan, r.pairing};
        // Writes nine flags whatever the list holds; a missing one becomes "0", so the row fits
        // the fourteen columns.
        for (int i = 0; i < 9; ++i)
            row << r.flags.value(i, QStringLiteral("0"));
        data.push_back(row);
    }
    db::fillScratchTable(Global().TempFilesDir, appearancePrintDef(), data);
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SpEinsatz.RPT")), QStringLiteral("Spielereinsätze"));
    r.main.setTable(0, Global().TempFilesDir, kTemp);
    r.main.setFormula(QStringLiteral("Titel"), QStringLiteral("Spielereinsätze  ") + h.season);
    r.main.setFormula(QStringLiteral("Spieler"), h.player);
    r.main.setFormula(QStringLiteral("Verein"), h.club);
    r.main.setFormula(QStringLiteral("SpielerGebDat"), h.birth);
    r.main.setFormula(QStringLiteral("SpielerPassNr"), h.pass);
    r.main.setFormula(QStringLiteral("SpielerSpBer"), h.competitive);
    // The "1"/"0" flags become switches the template marks.
    static const char* const flags[9] = {"SF", "aus", "ein", "gelb", "gr", "rot", "Zeit", "Pass", "Bild"};
    for (const char* f : flags) {
        // The name is copied into the function object, which may run after this turn of the loop
        // has ended. The "m" in front, as in "mSF", keeps the computed field apart from the stored
        // one.
        const QString field = QString::fromLatin1(f);
        r.compute(QStringLiteral("m") + field, [field](const report::RowValues& v) { return v[field].toString() == QLatin1String("1"); });
    }
    return r;
}

} // namespace vnx::registration
