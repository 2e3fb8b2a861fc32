/*
 * Loads one side of a match report into fixed display lines, applies the eligibility, age and
 * yellow-card rules, and writes the edited lines back. BerichtLaden joins the stored rows with the
 * division's player list and passes the dates through rule functions that touch no database.
 * BerichtSpeichern takes the same ReportSide and finds its rows by the LfdNr kept from the load,
 * so a load normally comes before a store. Nothing is held in memory between calls: the division
 * and master databases are the shared state. The remaining functions serve the surroundings of a
 * report: fair-play rows, the match list, match texts and referees.
 */
#include "reports/MatchReport.h"

#include "core/Connections.h"
#include "core/Repairs.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"
#include "platform/db/Values.h"
#include "results/ResultCodes.h"
#include "results/ResultsSql.h"

#include <QHash>
#include <QSqlQuery>

namespace vnx::reports {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Both look-ups are dereferenced without a test, so the table and the field must exist in the
// table definitions. The store functions use the definition to convert a text for its column.
const db::FieldDef& field(const char* table, const char* name)
{
    return *db::findTableDef(QLatin1String(table))->field(QLatin1String(name));
}

} // namespace

// Turns the stored mark for "no date" into an invalid QDate, so callers need only ask isValid().
QDate StoredDate(const QVariant& v)
{
    const QDate d = db::dateFromDb(v);
    return db::isNoDate(d) ? QDate() : d;
}

// The order is a contract: a name's place here is its index in ReportLine::flags. BerichtLaden
// selects the columns in this order and BerichtSpeichern binds the values in it, so moving a name
// without its enum value would swap two flags in the database.
const std::array<const char*, FlagCount>& FlagFields()
{
    static const std::array<const char*, FlagCount> f = {"Gesperrt", "Eingesetzt", "SpielFuehrer", "Ausgewechselt", "Eingewechselt", "Gelb",
                                                         "GelbRot",  "Rot",        "Zeit",         "PassFehlt",     "BildFehlt",     "NichtGemeldet"};
    return f;
}

// Works on the first four characters of the season as a year. For a season starting with 2023 the
// seniors' limit is 2005; step 2 gives the birth years 2005 to 2006, step 3 gives 2007 to 2008 and
// step 8 gives 2017 to 2018. Any other step sets no window. A season that does not start with a
// number counts as year 0.
AgeClass AgeClassOf(bool seniors, int altersstufe, const QString& season)
{
    AgeClass a;
    const int y = season.left(4).toInt();
    a.seniors = seniors;
    a.seniorsLimit = y - 18;
    if (altersstufe >= 2 && altersstufe <= 8) {
        a.hasWindow = true;
        a.low = y - 18 + 2 * (altersstufe - 2);
        a.high = a.low + 1;
    }
    return a;
}

// An unknown plan is treated as a youth division with step 0, which sets no window, so AgeRule has
// no limits to colour by.
AgeClass AltersklasseLaden(int planId, const QString& season)
{
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"Senioren\", \"Altersstufe\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {planId});
    if (!q.next())
        return AgeClassOf(false, 0, season);
    return AgeClassOf(q.value(0).toBool(), q.value(1).toInt(), season);
}

// The date's text and the mark are decided separately: the text needs a year after 1900, the mark
// needs two real dates. The day itself already counts as eligible: with a date of 15.09.2024 a
// match on 14.09.2024 is marked, one on 15.09.2024 is not.
EligibilityCell EligibilityRule(const QDate& spielBerPflicht, const QDate& matchDate)
{
    EligibilityCell c;
    if (spielBerPflicht.isValid() && spielBerPflicht.year() > 1900)
        c.text = spielBerPflicht.toString(kDateFormat);
    c.notEligible = matchDate.isValid() && spielBerPflicht.isValid() && !db::isNoDate(spielBerPflicht) && matchDate < spielBerPflicht;
    return c;
}

// Returns an empty cell for a missing birth date or a year up to 1900. masterSeniorsDate is
// nullopt when no master row was found for the pass, and then cannot lead to NotEligible.
YearCell AgeRule(const AgeClass& age, const QDate& gebDat, const QDate& matchDate, const std::optional<QDate>& masterSeniorsDate)
{
    YearCell c;
    const int year = gebDat.isValid() ? gebDat.year() : 0;
    if (year <= 1900)
        return c;
    c.text = QString::number(year);
    // The assignments below run from weak to strong, so a later one replaces an earlier one and
    // their order matters. With a limit of 2005, a player born in 2004 stays plain. One born in
    // 2006 turns yellow in September but not in May. One born in 2005 is first yellow in June and
    // then set to white, and white also wins over NotEligible in May and June.
    if (age.seniors) {
        if (year < age.seniorsLimit || !matchDate.isValid())
            return c;
        // A youth player in a seniors' division.
        const int month = matchDate.month();
        if (month != 5)
            c.colour = YearColour::Yellow;
        if (masterSeniorsDate && db::isNoDate(*masterSeniorsDate))
            c.colour = YearColour::NotEligible;
        if (year == age.seniorsLimit && (month == 5 || month == 6))
            c.colour = YearColour::White;
        return c;
    }
    // Both ends of the window belong to it: with 2005 to 2006, the years 2004 and 2007 turn
    // yellow.
    if (age.hasWindow && (year < age.low || year > age.high))
        c.colour = YearColour::Yellow;
    return c;
}

// The opposite of the mark in EligibilityRule for two real dates: true from the eligibility day
// on. BerichtLaden asks it only for rows stored as not eligible, to find marks that the date no
// longer supports.
bool AskRemoveNotEligible(const QDate& spielBerPflicht, const QDate& matchDate)
{
    return matchDate.isValid() && spielBerPflicht.isValid() && !db::isNoDate(spielBerPflicht) && matchDate >= spielBerPflicht;
}

// The result runs parallel to passes: entry i is the count for passes[i], and a pass without a
// yellow card gets 0.
std::vector<int> YellowCounts(const QStringList& passes, const QString& season, int planId, bool perPlan)
{
    std::vector<int> out(size_t(passes.size()), 0);
    // Leaves before the statement is built, since an IN list needs at least one pass.
    if (passes.isEmpty())
        return out;
    // Through the index on pass number and season (text without regard to case), not a scan of
    // every season's rows.
    QString sql = QStringLiteral("SELECT \"Passnummer\", COUNT(*) FROM \"Bericht\" WHERE \"Passnummer\" COLLATE NOCASE IN (%1) "
                                 "AND \"Spielzeit\" = ? COLLATE NOCASE AND \"Gelb\" = 1")
                      .arg(SqlPlaceholders(size_t(passes.size())));
    // The binds must follow the placeholders in the text: the passes, then the season, then the
    // plan if it is asked for.
    QVariantList binds = SqlBinds(passes);
    binds << season;
    if (perPlan) {
        sql += QStringLiteral(" AND \"PlanID\" = ?");
        binds << planId;
    }
    sql += QStringLiteral(" GROUP BY \"Passnummer\"");
    QHash<QString, int> counts;
    QSqlQuery q = db::exec(divisionDb(), sql, binds);
    while (q.next())
        counts.insert(q.value(0).toString(), q.value(1).toInt());
    for (int i = 0; i < passes.size(); ++i)
        out[size_t(i)] = counts.value(passes[i]);
    return out;
}

// Works in two passes: the first places the rows and collects their passes, the second applies the
// rules once the master dates and yellow counts have been fetched for all passes together. The
// inner join leaves out report rows whose pass is not in the division's player list. Loading also
// writes: it sets Aktiv in the master rows of the players shown.
ReportSide BerichtLaden(const SideKey& key, const LoadContext& ctx)
{
    ReportSide side;
    side.key = key;
    // The flag columns are appended after ten fixed ones, so flag f is read from column 10 + f. A
    // new fixed column would shift that offset.
    QString cols;
    for (const char* f : FlagFields())
        cols += QStringLiteral(", D.\"%1\"").arg(QLatin1String(f));
    // One list row per report row, even when the list holds the player twice.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT D.\"LfdNr\", D.\"BerichtLfdNr\", D.\"Passnummer\", D.\"Rueckennummer\", D.\"Tore\", "
                                          "D.\"Spielberechtigt\", S.\"Name\", S.\"Vorname\", S.\"GebDat\", S.\"SpielBerPflicht\"%1 "
                                          "FROM \"Bericht\" D JOIN \"StSpieler\" S ON S.\"LfdNr\" = (SELECT MIN(\"LfdNr\") FROM \"StSpieler\" "
                                          "WHERE \"PlanID\" = D.\"PlanID\" AND \"VereinStaff\" = D.\"VereinStaff\" AND \"Passnummer\" = D.\"Passnummer\" COLLATE NOCASE) "
                                          "WHERE D.\"PlanID\" = ? AND D.\"SpielNr\" = ? AND D.\"VereinStaff\" = ? "
                                          "ORDER BY IFNULL(D.\"BerichtLfdNr\", 0) < 1, D.\"BerichtLfdNr\", D.\"LfdNr\"")
                               .arg(cols),
                           {key.planId, key.spielNr, key.slot});
    // Holds what the second pass needs and the line does not keep. loaded, passes and the yellow
    // counts share one index, while pos leads back to the line.
    struct Loaded {
        int pos;
        QDate gebDat, pflicht;
        bool storedEligible;
    };
    std::vector<Loaded> loaded;
    QStringList passes;
    while (q.next()) {
        // A taken position moves down; rows without a position (0 or below, read last) take the
        // first free row, so they never push a row out of its own place.
        int pos = std::max(1, q.value(1).toInt());
        // Stored positions 3, 3 and 4 end up in rows 3, 4 and 5: the second 3 moves to 4, and the
        // row stored at 4 then moves on to 5.
        while (pos <= kReportRows && side.lines[size_t(pos - 1)].holdsPlayer())
            ++pos;
        // With no free row from its position to the end, the row is not shown and not counted in
        // rowsInUse.
        if (pos > kReportRows)
            continue;
        ReportLine& l = side.lines[size_t(pos - 1)];
        l.lfdNr = q.value(0).toLongLong();
        l.pass = q.value(2).toString();
        const QString name = q.value(6).toString();
        const QString first = q.value(7).toString();
        l.name = first.isEmpty() ? name : name + QStringLiteral(", ") + first;
        if (l.name.isEmpty())
            l.name = l.pass; // a list row without a name still holds the player
        // Numbers outside 1 to 99 leave the shirt unset. This includes the 100 that
        // BerichtSpeichern writes for an empty shirt field, so an empty field survives a store and
        // a load.
        const int shirt = q.value(3).toInt();
        if (shirt >= 1 && shirt <= 99)
            l.shirt = QString::number(shirt);
        const int goals = q.value(4).toInt();
        l.goals = goals > 0 ? QString::number(goals) : QStringLiteral("0");
        for (int f = 0; f < FlagCount; ++f)
            l.flags[size_t(f)] = q.value(10 + f).toBool();
        // A NULL Spielberechtigt is a row nobody marked.
        loaded.push_back({pos, StoredDate(q.value(8)), StoredDate(q.value(9)), q.value(5).isNull() || q.value(5).toBool()});
        passes << l.pass;
    }
    q.finish();
    side.rowsInUse = int(loaded.size());
    // Without players there are no passes, and the IN lists below would be empty.
    if (loaded.empty())
        return side;

    // Seniors' eligibility dates of the master rows, only where the age rule reads them. The
    // look-up takes the pass-number index's collation (a plain IN scans every player); a row that
    // differs in case is read but never looked up, so the exact number still decides.
    QHash<QString, QDate> seniorsDates;
    if (ctx.age.seniors && ctx.matchDate.isValid()) {
        QSqlQuery m = db::exec(masterDb(),
                               QStringLiteral("SELECT \"Passnummer\", \"SpielBerSenioren\" FROM \"Spieler\" WHERE \"Passnummer\" COLLATE NOCASE IN (%1) "
                                              "ORDER BY \"LfdNr\" DESC")
                                   .arg(SqlPlaceholders(size_t(passes.size()))),
                               SqlBinds(passes));
        // Rows come with the highest LfdNr first and insert replaces an earlier value, so for
        // LfdNr 9 and then 4 the date of row 4 remains. Turning the sort order round would change
        // which row decides.
        while (m.next())
            seniorsDates.insert(m.value(0).toString(), StoredDate(m.value(1))); // the first row by number wins
    }
    // Without the check the vector is still filled with zeros, one for each loaded row, to keep
    // the shared index valid.
    const std::vector<int> yellow =
        ctx.yellow.check ? YellowCounts(passes, ctx.season, key.planId, ctx.yellow.perPlan) : std::vector<int>(loaded.size(), 0);

    for (size_t i = 0; i < loaded.size(); ++i) {
        const Loaded& r = loaded[i];
        ReportLine& l = side.lines[size_t(r.pos - 1)];
        const EligibilityCell e = EligibilityRule(r.pflicht, ctx.matchDate);
        l.eligibilityText = e.text;
        l.notEligible = e.notEligible;
        // A pass without a master row is passed on as nullopt, which AgeRule keeps apart from a
        // row that was found.
        const auto it = seniorsDates.constFind(l.pass);
        const YearCell y = AgeRule(ctx.age, r.gebDat, ctx.matchDate, it == seniorsDates.cend() ? std::nullopt : std::optional<QDate>(*it));
        l.yearText = y.text;
        l.yearColour = y.colour;
        // A stored mark wins over the date rule, so the line stays not eligible even when the date
        // allows the player. In just that case askRemoveMark is set: with a date of 01.09.2024 and
        // a match on 14.09.2024 the line is marked and the question is due.
        if (!r.storedEligible) {
            l.notEligible = true;
            l.askRemoveMark = AskRemoveNotEligible(r.pflicht, ctx.matchDate);
        }
        if (ctx.yellow.check && yellow[i] > 0)
            l.yellowCount = QString::number(yellow[i]);
    }

    // A player used in a report is active.
    db::exec(masterDb(), QStringLiteral("UPDATE \"Spieler\" SET \"Aktiv\" = 1 WHERE \"Passnummer\" COLLATE NOCASE IN (%1) AND IFNULL(\"Aktiv\", 0) = 0")
                             .arg(SqlPlaceholders(size_t(passes.size()))),
             SqlBinds(passes));
    return side;
}

// Writes the lines, the requests for missing passes or photos and the side's fair-play flags in
// one transaction. Rows of Bericht are only updated here, never added or deleted. When the side
// has no stored rows, the lines are skipped, but requests and fair-play flags are still written.
void BerichtSpeichern(const ReportSide& side, const SaveContext& ctx)
{
    const SideKey& k = side.key;
    if (k.planId <= 0 || k.spielNr <= 0 || k.slot <= 0)
        return;
    QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    const bool hasRows = db::scalar(d,
                                    QStringLiteral("SELECT 1 FROM \"Bericht\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"VereinStaff\" = ? LIMIT 1"),
                                    {k.planId, k.spielNr, k.slot})
                             .isValid();
    // A row is written only when a value differs: a store of an unchanged side (every change of
    // match or side stores) then writes nothing and the commit waits for no disk.
    QStringList fields{QStringLiteral("BerichtLfdNr"), QStringLiteral("Spielberechtigt"), QStringLiteral("Rueckennummer"), QStringLiteral("Tore")};
    // The names must stand in the same order as values below: four fixed columns, then the flags.
    for (const char* f : FlagFields())
        fields << QLatin1String(f);
    QStringList setList, sameList;
    // IS is used for the comparison because it also gives an answer for NULL: a column still NULL
    // counts as different and gets written, where = would yield NULL.
    for (const QString& f : fields) {
        setList << db::quoteIdent(f) + QStringLiteral(" = ?");
        sameList << db::quoteIdent(f) + QStringLiteral(" IS ?");
    }
    const QString update = QStringLiteral("UPDATE \"Bericht\" SET %1, \"Eigentore\" = 0 WHERE \"LfdNr\" = ? AND NOT (%2 AND \"Eigentore\" IS 0)")
                               .arg(setList.join(QStringLiteral(", ")), sameList.join(QStringLiteral(" AND ")));
    // Date of a new request; its Frist is five days later, so a match on 14.09.2024 gives
    // 19.09.2024.
    const QDate requestDate = ctx.matchDate.isValid() ? ctx.matchDate : ctx.today;
    for (int r = 0; r < kReportRows; ++r) {
        const ReportLine& l = side.lines[size_t(r)];
        if (!l.holdsPlayer())
            continue;
        if (hasRows) {
            const QString shirt = l.shirt.trimmed();
            const QString goals = l.goals.trimmed();
            // The line's place becomes the stored position, so moving a player on screen renumbers
            // the row. Line index 4 with an eligible player, no shirt number and 2 goals gives 5,
            // 1, 100, 2.
            QVariantList values{r + 1, int(!l.notEligible), shirt.isEmpty() ? 100 : shirt.toInt(), goals.isEmpty() ? 0 : goals.toInt()};
            for (bool f : l.flags)
                values << int(f);
            // The row shown here; a row added since its load is found by its pass number.
            qint64 lfd = l.lfdNr;
            if (lfd <= 0)
                lfd = db::scalar(d,
                                 QStringLiteral("SELECT \"LfdNr\" FROM \"Bericht\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"Passnummer\" = ? "
                                                "ORDER BY \"LfdNr\" LIMIT 1"),
                                 {k.planId, k.spielNr, l.pass})
                          .toLongLong();
            // The values are bound twice, first for SET and after the row number for the
            // comparison. A pass without a row yields 0 above and is passed over.
            if (lfd > 0)
                db::exec(d, update, values + QVariantList{lfd} + values);
        }
        // One of the three flags is enough for a request; NichtGemeldet alone gives one with Pass
        // and Bild both 0. With none set, an existing request is left as it is.
        const bool pass = l.flags[PassFehlt], photo = l.flags[BildFehlt];
        if (!pass && !photo && !l.flags[NichtGemeldet])
            continue;
        const QVariant req = db::scalar(d,
                                        QStringLiteral("SELECT \"LfdNr\" FROM \"Anforderung\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ? AND \"Passnummer\" = ? "
                                                       "ORDER BY \"LfdNr\" LIMIT 1"),
                                        {k.planId, k.spielNr, l.pass});
        // An existing request only has Pass and Bild brought up to date; its Datum, Frist and
        // Erledigt stay as stored.
        if (req.isValid())
            db::exec(d, QStringLiteral("UPDATE \"Anforderung\" SET \"Pass\" = ?, \"Bild\" = ? WHERE \"LfdNr\" = ? AND NOT (\"Pass\" IS ? AND \"Bild\" IS ?)"),
                     {int(pass), int(photo), req, int(pass), int(photo)});
        else
            InsertWholeRow(d, QStringLiteral("Anforderung"),
                           QStringLiteral("INSERT INTO \"Anforderung\" (\"Passnummer\", \"VereinStaff\", \"PlanID\", \"SpielNr\", \"Datum\", \"Frist\", "
                                          "\"Pass\", \"Bild\", \"Erledigt\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                           {db::toDb(field("Anforderung", "Passnummer"), l.pass), k.slot, k.planId, k.spielNr,
                            db::dateToDb(requestDate), db::dateToDb(requestDate.addDays(5)), pass, photo});
    }
    const FairplayFlags& f = ctx.fairplay;
    const QVariant fair = db::scalar(d,
                                     QStringLiteral("SELECT \"LfdNr\" FROM \"Fairverein\" WHERE \"PlanID\" = ? AND \"Spieltag\" = ? AND \"VStaff\" = ? "
                                                    "ORDER BY \"LfdNr\" LIMIT 1"),
                                     {k.planId, ctx.matchday, k.slot});
    // An existing row is updated even when no flag is set, so that flags can be cleared again. A
    // new row is added only when at least one is set.
    if (fair.isValid()) {
        const QVariantList v{int(f.zuschauer), int(f.nichtAntreten), int(f.abbruch)};
        db::exec(d,
                 QStringLiteral("UPDATE \"Fairverein\" SET \"Zuschauer\" = ?, \"NichtAntreten\" = ?, \"Abbruch\" = ? WHERE \"LfdNr\" = ? "
                                "AND NOT (\"Zuschauer\" IS ? AND \"NichtAntreten\" IS ? AND \"Abbruch\" IS ?)"),
                 v + QVariantList{fair} + v);
    }
    else if (f.any())
        InsertWholeRow(d, QStringLiteral("Fairverein"),
                       QStringLiteral("INSERT INTO \"Fairverein\" (\"PlanID\", \"Spieltag\", \"VStaff\", \"Gelb\", \"GR\", \"Rot\", \"Zeit\", "
                                      "\"Zuschauer\", \"NichtAntreten\", \"Abbruch\") VALUES (?, ?, ?, 0, 0, 0, 0, ?, ?, ?)"),
                       {k.planId, ctx.matchday, k.slot, f.zuschauer, f.nichtAntreten, f.abbruch});
    tx.commit();
}

// nullopt means no row exists, which differs from a row with all three flags off. With several
// rows the lowest LfdNr counts, the same one BerichtSpeichern updates.
std::optional<FairplayFlags> ReadFairplayFlags(int planId, int matchday, int slot)
{
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"Zuschauer\", \"NichtAntreten\", \"Abbruch\" FROM \"Fairverein\" "
                                          "WHERE \"PlanID\" = ? AND \"Spieltag\" = ? AND \"VStaff\" = ? ORDER BY \"LfdNr\" LIMIT 1"),
                           {planId, matchday, slot});
    if (!q.next())
        return std::nullopt;
    return FairplayFlags{q.value(0).toBool(), q.value(1).toBool(), q.value(2).toBool()};
}

// Adds a zeroed row for each match day and slot. A plan that already has a row for match day 1
// counts as set up and is left alone, so repeated calls add nothing.
void FairplayZeilenAnlegen(int planId, int matchdays, int clubs)
{
    QSqlDatabase d = divisionDb();
    if (db::scalar(d, QStringLiteral("SELECT 1 FROM \"Fairverein\" WHERE \"PlanID\" = ? AND \"Spieltag\" = 1 LIMIT 1"), {planId}).isValid())
        return;
    // The recursive counters below start with 1 before they test the limit, so a count of 0 would
    // still produce a row.
    if (matchdays < 1 || clubs < 1)
        return;
    // Match day by match day, every slot, completed in the same unit of work.
    db::Transaction tx(d);
    // Must be read before the insert: CompleteNewRows gets this mark to tell the new rows from the
    // older ones.
    const qint64 before = LastRowid(d, QStringLiteral("Fairverein"));
    // 30 match days and 16 clubs give 480 rows, in the order day 1 slot 1, day 1 slot 2 and so on.
    // The binds are the two limits first, then the plan.
    db::exec(d,
             QStringLiteral("WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < ?), "
                            "s(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM s WHERE m < ?) "
                            "INSERT INTO \"Fairverein\" (\"PlanID\", \"Spieltag\", \"VStaff\", \"Gelb\", \"GR\", \"Rot\", \"Zeit\", "
                            "\"Zuschauer\", \"NichtAntreten\", \"Abbruch\") SELECT ?, d.n, s.m, 0, 0, 0, 0, 0, 0, 0 FROM d, s ORDER BY d.n, s.m"),
             {matchdays, clubs, planId});
    CompleteNewRows(d, QStringLiteral("Fairverein"), before);
    tx.commit();
}

// The X code is tested before the numbers, so it is not printed as a count. With X on one side the
// other shows 0, whatever is stored for it. 3 and 1 give "3 : 1"; a negative count without an X
// gives an empty text.
QString ReportResultText(int t1, int t2)
{
    const int x = ResultCode::X;
    if (t1 == x && t2 == x)
        return QStringLiteral("X : X");
    if (t1 == x)
        return QStringLiteral("X : 0");
    if (t2 == x)
        return QStringLiteral("0 : X");
    if (t1 >= 0 && t2 >= 0)
        return QStringLiteral("%1 : %2").arg(t1).arg(t2);
    return {};
}

// clubNames is indexed by the slot itself, so slot 1 takes entry 1 and entry 0 must be present in
// the list. A slot outside the list gives an empty name, and the match is still listed.
std::vector<MatchListRow> SpiellisteLaden(int planId, const QStringList& clubNames)
{
    std::vector<MatchListRow> out;
    const auto nameOf = [&](int slot) { return slot >= 0 && slot < clubNames.size() ? clubNames[slot] : QString(); };
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"SpielNrAnzeige\", \"Spieltag\", \"Verein1\", \"Verein2\", \"ToreV1\", \"ToreV2\", \"SchiriNr\", "
                                          "\"PlatzNr\", \"DatumAngesetzt\", \"Zeit\", \"SpielNr\", \"Geprueft\" FROM \"Spielplan\" "
                                          "WHERE \"PlanID\" = ? AND %1 ORDER BY \"Spieltag\", \"SpielNr\"")
                               .arg(CountsAsPlayedSql()),
                           {planId});
    while (q.next()) {
        MatchListRow r;
        r.spielNrAnzeige = q.value(0).toInt();
        r.spieltag = q.value(1).toInt();
        r.verein1 = q.value(2).toInt();
        r.verein2 = q.value(3).toInt();
        r.home = nameOf(r.verein1);
        r.away = nameOf(r.verein2);
        r.result = ReportResultText(q.value(4).toInt(), q.value(5).toInt());
        r.schiriNr = q.value(6).toString();
        r.platzNr = q.value(7).toString();
        const QDate date = StoredDate(q.value(8));
        if (date.isValid())
            r.dateText = date.toString(kDateFormat);
        r.zeit = q.value(9).toString();
        r.spielNr = q.value(10).toInt();
        r.geprueft = q.value(11).toBool();
        out.push_back(r);
    }
    return out;
}

// DE is not one of SQLite's built-in collations, so the connection must have it registered or the
// statement fails.
std::vector<SeasonPlan> PlansOfSeason(const QString& season)
{
    std::vector<SeasonPlan> out;
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT DISTINCT \"IDNr\", \"Bezeichnung\" FROM \"PlanID\" WHERE \"Spielzeit\" = ? "
                                          "ORDER BY \"Bezeichnung\" COLLATE DE, \"IDNr\""),
                           {season});
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

void StoreMatchReferee(int planId, int spielNr, const QString& srNummer)
{
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"SchiriNr\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
             {db::toDb(field("Spielplan", "SchiriNr"), srNummer), planId, spielNr});
}

void StoreMatchChecked(int planId, int spielNr, bool checked)
{
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"Geprueft\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
             {checked, planId, spielNr});
}

// A match that does not exist and one without a text both give an empty string.
QString MatchText(int planId, int spielNr)
{
    return db::scalar(divisionDb(), QStringLiteral("SELECT \"BText\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"), {planId, spielNr})
        .toString();
}

void StoreMatchText(int planId, int spielNr, const QString& text)
{
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"BText\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?"),
             {db::toDb(field("Spielplan", "BText"), text), planId, spielNr});
}

// The pass through SRLfdNr at the end of the sort keeps referees of the same name in a fixed
// order. A missing first name leaves out the comma.
std::vector<RefereeEntry> RefereeList()
{
    std::vector<RefereeEntry> out;
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"SRNummer\", \"SRName\", \"SRVorname\" FROM \"Schiri\" "
                                                      "ORDER BY \"SRName\" COLLATE NOCASE, \"SRVorname\" COLLATE NOCASE, \"SRLfdNr\""));
    while (q.next()) {
        const QString name = q.value(1).toString(), first = q.value(2).toString();
        out.push_back({q.value(0).toString(), first.isEmpty() ? name : name + QStringLiteral(", ") + first});
    }
    return out;
}

// Finds the first row whose name is not below the text: "Me" in "Maier, Karl", "Meyer, Ute" gives
// 1. An empty text gives 0 for a filled list, and a text above all names gives -1. The comparison
// respects case, unlike the sort in RefereeList, so the scan goes from the top instead of halving
// the list.
int RefereeSearchRow(const std::vector<RefereeEntry>& list, const QString& text)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (!(list[i].name < text))
            return int(i);
    return -1;
}

} // namespace vnx::reports
