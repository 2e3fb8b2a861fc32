/*
 * Turns card, goal and incident counts from the division database into fair-play tables, ranks
 * them and hands them to report templates. The table functions sum in SQL and add the weighted
 * points, the rank functions sort the rows, and the print functions write the ranked rows into the
 * scratch table Temp before building a request that reads it. A second path edits one match day of
 * Fairverein: rows come from the match pairs, are filled with the stored counts, and are written
 * back by slot. Club slots start at 1 throughout and index directly into the name list, whose
 * element 0 stays unused.
 */
#include "registration/FairPlay.h"
#include "core/Repairs.h"
#include "core/Routines.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "reports/MatchReport.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace vnx::registration {

namespace {

// The directory is read from Global() at every call, so each query goes to the division that is
// set at that moment.
QSqlDatabase division()
{
    return db::connection(Global().DivisionDataDir);
}

using db::FieldType;

// Rows for this table are positional: both print functions must supply eleven values in exactly
// this column order, with an empty text where a column does not apply. The counts are Alpha
// columns, so they go in as text.
const db::TableDef& printDef()
{
    static const db::TableDef def{"Temp",
                                  {{"Verein", FieldType::Alpha, 30},
                                   {"Spieler", FieldType::Alpha, 52},
                                   {"gelb", FieldType::Alpha, 3},
                                   {"gelbrot", FieldType::Alpha, 3},
                                   {"rot", FieldType::Alpha, 3},
                                   {"Zeit", FieldType::Alpha, 3 /* computed */},
                                   {"Punkte", FieldType::Alpha, 3},
                                   {"Tore", FieldType::Alpha, 4},
                                   {"Zuschauer", FieldType::Alpha, 3},
                                   {"NichtAntreten", FieldType::Alpha, 3},
                                   {"Abbruch", FieldType::Alpha, 3}},
                                  "",
                                  {}};
    return def;
}

// Used for the count cells of the Alpha print table and for the weight formulas of the points
// templates, both of which get text here.
QString n(int v)
{
    return QString::number(v);
}

// "Anzeige": 0 gelb, 1 gelb-rot, 2 rot, 3 Zeitstrafen, 4 Tore.
int shownValue(FairPlayValue v)
{
    switch (v) {
    case FairPlayValue::Yellow: return 0;
    case FairPlayValue::YellowRed: return 1;
    case FairPlayValue::Red: return 2;
    case FairPlayValue::Time: return 3;
    // Goals lands here. Points would too, but request() sets the four weights instead of "Anzeige"
    // for it and never asks.
    default: return 4;
    }
}

// Builds the request shared by the club and the player print. It only points main table 0 at Temp,
// so the caller has to fill that table first. The template and the formulas depend on the same
// test for Points and must change together.
report::ReportRequest request(FairPlayMode mode, FairPlayValue v, const FairPlayPrintHeader& h)
{
    const bool scorers = mode == FairPlayMode::Players && v == FairPlayValue::Goals;
    report::ReportRequest r(report::reportFile(FairPlayTemplate(mode, v)),
                            scorers ? QStringLiteral("Torschützenliste") : QStringLiteral("Fairplay-Tabelle Vereine"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    r.main.setFormula(QStringLiteral("Staffel"), h.plan);
    r.main.setFormula(QStringLiteral("Saison"), QStringLiteral("Spielzeit ") + h.season);
    // The points templates get the weights, while the single-value templates get a selector:
    // ranking by Red, for example, sets "Anzeige" to 2.
    if (v == FairPlayValue::Points) {
        r.main.setFormula(QStringLiteral("PktGelb"), n(h.weights.yellow));
        r.main.setFormula(QStringLiteral("PktGR"), n(h.weights.yellowRed));
        r.main.setFormula(QStringLiteral("PktRot"), n(h.weights.red));
        r.main.setFormula(QStringLiteral("PktZeit"), n(h.weights.time));
    } else {
        r.main.setFormula(QStringLiteral("Anzeige"), shownValue(v));
    }
    // Set for the player templates only; an empty text is passed on as it is and stands for all
    // clubs.
    if (mode == FairPlayMode::Players)
        r.main.setFormula(QStringLiteral("Verein"), h.club);
    return r;
}

// Also named Temp, but with a different layout from printDef(): the counts are numbers because the
// computed points column multiplies them. Rows are positional here too, with the club name last.
const db::TableDef& quickPrintDef()
{
    static const db::TableDef def{"Temp",
                                  {{"G", FieldType::Long, 0},
                                   {"GRO", FieldType::Long, 0},
                                   {"R", FieldType::Long, 0},
                                   {"Z", FieldType::Long, 0},
                                   {"ZU", FieldType::Long, 0},
                                   {"NA", FieldType::Long, 0},
                                   {"AB", FieldType::Long, 0},
                                   {"Verein", FieldType::Alpha, 30}},
                                  "",
                                  {}};
    return def;
}

// Card part of the points, shared by clubs, players and quick entry so that all three weigh cards
// alike. With weights 2/3/5/1, two yellow cards, one yellow-red and one time penalty give 4 + 3 +
// 0 + 1 = 8.
int cardPoints(int yellow, int yellowRed, int red, int time, const FairPlayWeights& w)
{
    return yellow * w.yellow + yellowRed * w.yellowRed + red * w.red + time * w.time;
}

} // namespace

FairPlayWeights SettingsWeights()
{
    const GlobalContext& g = Global();
    // The braces fill FairPlayWeights by position, so this order must follow the field order of
    // the struct: yellow, yellow-red, red, time.
    return {g.FairPlayYellowPoints, g.FairPlayYellowRedPoints, g.FairPlayRedPoints, g.FairPlayTimePenaltyPoints};
}

QStringList LoadedPlanClubNames()
{
    QStringList names = PlanClubNames();
    // Keeps element 0 present even without any names, so the list always has the shape the slot
    // lookups expect. Slot 1 is then past the end and value() yields an empty name.
    if (names.isEmpty())
        names << QString();
    return names;
}

// Creates all rows first and then fills them from two grouped queries, so a club without reports
// or incidents still appears with zeros. Cards come from Bericht alone; the card columns of
// Fairverein are not read here, only its three incident flags.
std::vector<ClubFairPlay> ClubFairPlayTable(int planId, int clubCount, const QStringList& names, const FairPlayWeights& w)
{
    // A negative clubCount gives an empty table instead of a huge size after the cast to size_t.
    std::vector<ClubFairPlay> rows(std::size_t(std::max(0, clubCount)));
    for (int slot = 1; slot <= clubCount; ++slot) {
        rows[std::size_t(slot - 1)].slot = slot;
        rows[std::size_t(slot - 1)].name = names.value(slot);
    }
    // Maps a slot to its row, slot 1 to index 0. The null result for a slot outside 1..clubCount
    // is what makes both loops below drop such groups instead of writing past the vector.
    auto at = [&](int slot) -> ClubFairPlay* { return slot >= 1 && slot <= clubCount ? &rows[std::size_t(slot - 1)] : nullptr; };
    // Flags are summed as the integers 0/1 they are stored as.
    QSqlQuery cards = db::exec(division(),
                               QStringLiteral("SELECT \"VereinStaff\", SUM(COALESCE(\"Gelb\", 0)), SUM(COALESCE(\"GelbRot\", 0)), "
                                              "SUM(COALESCE(\"Rot\", 0)), SUM(COALESCE(\"Zeit\", 0)) FROM \"Bericht\" WHERE \"PlanID\" = ? "
                                              "GROUP BY \"VereinStaff\""),
                               {planId});
    while (cards.next()) {
        if (ClubFairPlay* c = at(cards.value(0).toInt())) {
            c->yellow = cards.value(1).toInt();
            c->yellowRed = cards.value(2).toInt();
            c->red = cards.value(3).toInt();
            c->time = cards.value(4).toInt();
        }
    }
    QSqlQuery incidents = db::exec(division(),
                                   QStringLiteral("SELECT \"VStaff\", SUM(COALESCE(\"Zuschauer\", 0)), SUM(COALESCE(\"NichtAntreten\", 0)), "
                                                  "SUM(COALESCE(\"Abbruch\", 0)) FROM \"Fairverein\" WHERE \"PlanID\" = ? GROUP BY \"VStaff\""),
                                   {planId});
    while (incidents.next()) {
        if (ClubFairPlay* c = at(incidents.value(0).toInt())) {
            c->spectators = incidents.value(1).toInt();
            c->noShow = incidents.value(2).toInt();
            c->abandoned = incidents.value(3).toInt();
        }
    }
    // Needs both queries finished, since it mixes cards and incidents. With weights 2/3/5/1, three
    // yellow cards, one red and one no-show give 6 + 5 + 20 = 31.
    for (ClubFairPlay& c : rows)
        c.points = cardPoints(c.yellow, c.yellowRed, c.red, c.time, w) + c.spectators * 10 + c.noShow * 20 + c.abandoned * 30;
    return rows;
}

// Joins the match reports to the plan's player list, so names come from the list and a report row
// without a matching list entry drops out. The slot is part of the grouping: a pass number with
// counts in two slots gives two rows.
std::vector<PlayerFairPlay> PlayerFairPlayTable(int planId, int club, const QStringList& names, const FairPlayWeights& w)
{
    // The list's index on plan and pass is case-blind: the case-blind equality lets each report
    // row find its list row through it, the exact one decides.
    QVariantList binds{planId};
    // With no club chosen the two tables must agree on the slot; with a club, both are pinned to
    // the same number, which demands the same agreement.
    QString slotCondition = QStringLiteral("D1.\"VereinStaff\" = D.\"VereinStaff\"");
    if (club > 0) {
        slotCondition = QStringLiteral("D.\"VereinStaff\" = ? AND D1.\"VereinStaff\" = ?");
        // Placeholders are positional: the plan comes first in the WHERE clause, then the club
        // twice. Any new condition with a placeholder must keep this order in step.
        binds << club << club;
    }
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("SELECT D.\"Passnummer\", D1.\"Name\", D1.\"Vorname\", D.\"VereinStaff\", SUM(COALESCE(D.\"Gelb\", 0)), "
                                          "SUM(COALESCE(D.\"GelbRot\", 0)), SUM(COALESCE(D.\"Rot\", 0)), SUM(COALESCE(D.\"Zeit\", 0)), "
                                          "SUM(COALESCE(D.\"Tore\", 0)) FROM \"Bericht\" D JOIN \"StSpieler\" D1 ON D1.\"PlanID\" = D.\"PlanID\" "
                                          "AND D1.\"Passnummer\" = D.\"Passnummer\" COLLATE NOCASE AND D1.\"Passnummer\" = D.\"Passnummer\" "
                                          "WHERE D.\"PlanID\" = ? AND ") +
                               slotCondition +
                               QStringLiteral(" AND (D.\"Gelb\" = 1 OR D.\"GelbRot\" = 1 OR D.\"Rot\" = 1 OR D.\"Zeit\" = 1 OR D.\"Tore\" > 0) "
                                              "GROUP BY D.\"Passnummer\", D1.\"Name\", D1.\"Vorname\", D.\"VereinStaff\""),
                           binds);
    std::vector<PlayerFairPlay> rows;
    while (q.next()) {
        PlayerFairPlay p;
        p.pass = q.value(0).toString();
        const QString first = q.value(2).toString();
        p.name = first.isEmpty() ? q.value(1).toString() : q.value(1).toString() + QStringLiteral(", ") + first;
        p.slot = q.value(3).toInt();
        p.club = names.value(p.slot);
        p.yellow = q.value(4).toInt();
        p.yellowRed = q.value(5).toInt();
        p.red = q.value(6).toInt();
        p.time = q.value(7).toInt();
        p.goals = q.value(8).toInt();
        p.points = cardPoints(p.yellow, p.yellowRed, p.red, p.time, w);
        if (p.yellow + p.yellowRed + p.red + p.time + p.goals > 0)
            rows.push_back(p);
    }
    return rows;
}

int valueOf(const ClubFairPlay& c, FairPlayValue v)
{
    switch (v) {
    case FairPlayValue::Yellow: return c.yellow;
    case FairPlayValue::YellowRed: return c.yellowRed;
    case FairPlayValue::Red: return c.red;
    case FairPlayValue::Time: return c.time;
    case FairPlayValue::Points: return c.points;
    // Clubs carry no goal count, so ranking them by goals gives equal keys and leaves them in slot
    // order.
    case FairPlayValue::Goals: return 0;
    }
    return 0;
}

int valueOf(const PlayerFairPlay& p, FairPlayValue v)
{
    switch (v) {
    case FairPlayValue::Yellow: return p.yellow;
    case FairPlayValue::YellowRed: return p.yellowRed;
    case FairPlayValue::Red: return p.red;
    case FairPlayValue::Time: return p.time;
    case FairPlayValue::Points: return p.points;
    case FairPlayValue::Goals: return p.goals;
    }
    return 0;
}

// Padding by addition makes text comparison work: 7 and 12 become "100007" and "100012", while
// plain "7" would sort after "12". The text order holds for values from 0 to 899999, where the key
// keeps six digits.
QString RankKey(int value)
{
    return QString::number(value + 100000);
}

std::vector<ClubFairPlay> RankClubs(std::vector<ClubFairPlay> rows, FairPlayValue v, bool descending)
{
    // Equal keys stay in slot order, so the ranking and its print are reproducible.
    std::stable_sort(rows.begin(), rows.end(), [&](const ClubFairPlay& a, const ClubFairPlay& b) {
        const QString ka = RankKey(valueOf(a, v));
        const QString kb = RankKey(valueOf(b, v));
        // The direction applies to the value only; clubs with equal values stand in ascending slot
        // order either way.
        if (ka != kb)
            return descending ? ka > kb : ka < kb;
        return a.slot < b.slot;
    });
    return rows;
}

// Filters before sorting, so a player without the ranked value takes no place in the list. A
// player with goals but no cards, for instance, is missing from the ranking by yellow cards.
std::vector<PlayerFairPlay> RankPlayers(const std::vector<PlayerFairPlay>& rows, FairPlayValue v, bool descending)
{
    if (v == FairPlayValue::Goals)
        descending = true;
    std::vector<PlayerFairPlay> out;
    for (const PlayerFairPlay& p : rows)
        if (valueOf(p, v) != 0)
            out.push_back(p);
    std::stable_sort(out.begin(), out.end(), [&](const PlayerFairPlay& a, const PlayerFairPlay& b) {
        const QString ka = RankKey(valueOf(a, v));
        const QString kb = RankKey(valueOf(b, v));
        if (ka != kb)
            return descending ? ka > kb : ka < kb;
        // Equal values are ordered by name under the locale's rules, in ascending order even when
        // the ranking descends. Players with the same name as well keep their incoming order,
        // because the sort is stable.
        return a.name.localeAwareCompare(b.name) < 0;
    });
    return out;
}

QString FairPlayTemplate(FairPlayMode mode, FairPlayValue v)
{
    const bool points = v == FairPlayValue::Points;
    if (mode == FairPlayMode::Clubs)
        return points ? QStringLiteral("VNX_FpVerPkt.RPT") : QStringLiteral("VNX_FpVereine.RPT");
    return points ? QStringLiteral("VNX_FpSpPkt.RPT") : QStringLiteral("VNX_FpSpieler.RPT");
}

report::ReportRequest ClubFairPlayPrint(const std::vector<ClubFairPlay>& ranked, FairPlayValue v, const FairPlayPrintHeader& h)
{
    std::vector<QVariantList> rows;
    // The order of ranked becomes the order of the rows, so the caller ranks first. The two empty
    // texts fill the player and "Tore" columns, which a club row does not use.
    for (const ClubFairPlay& c : ranked)
        rows.push_back({c.name, QString(), n(c.yellow), n(c.yellowRed), n(c.red), n(c.time), n(c.points), QString(), n(c.spectators),
                        n(c.noShow), n(c.abandoned)});
    db::fillScratchTable(Global().TempFilesDir, printDef(), rows);
    return request(FairPlayMode::Clubs, v, h);
}

report::ReportRequest PlayerFairPlayPrint(const std::vector<PlayerFairPlay>& ranked, FairPlayValue v, int limit,
                                          const FairPlayPrintHeader& h)
{
    std::vector<QVariantList> rows;
    for (const PlayerFairPlay& p : ranked) {
        // Tested before a row is added, so a limit of 10 writes at most ten rows, and a limit of 0
        // or less writes none.
        if (int(rows.size()) >= limit)
            break;
        // The eighth value, column "Tore", holds whatever is ranked: in a ranking by red cards it
        // repeats the red count, and it holds goals only in the scorers' list.
        rows.push_back({p.club, p.name, n(p.yellow), n(p.yellowRed), n(p.red), n(p.time), n(p.points), n(valueOf(p, v)), QString(),
                        QString(), QString()});
    }
    db::fillScratchTable(Global().TempFilesDir, printDef(), rows);
    return request(FairPlayMode::Players, v, h);
}

// Points of one club on one match day. An incident is a flag here and counts once; its 10/20/30
// must stay equal to the values in ClubFairPlayTable and QuickEntryPrint. One yellow card at
// weight 2 plus an abandoned match gives 32.
int QuickEntryPoints(const QuickEntryRow& r, const FairPlayWeights& w)
{
    return cardPoints(r.yellow, r.yellowRed, r.red, r.time, w) + (r.spectators ? 10 : 0) + (r.noShow ? 20 : 0) + (r.abandoned ? 30 : 0);
}

std::vector<QuickEntryRow> QuickEntryClubList(const QStringList& names, int clubCount)
{
    std::vector<QuickEntryRow> rows;
    for (int slot = 1; slot <= clubCount; ++slot) {
        // The slot is left at 0 on purpose of the rule for opening rows: both the loading and the
        // storing of counts pass over rows without a slot.
        QuickEntryRow r;
        r.name = names.value(slot);
        rows.push_back(r);
    }
    return rows;
}

std::vector<QuickEntryRow> MatchdayPairs(int planId, int matchday, const QStringList& names)
{
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("SELECT \"Verein1\", \"Verein2\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"Spieltag\" = ? "
                                          "ORDER BY \"SpielNr\""),
                           {planId, matchday});
    std::vector<QuickEntryRow> rows;
    bool cream = false;
    while (q.next()) {
        // Both rows of a match share one shade, and the flag flips only after the pair: rows 0 and
        // 1 are plain, rows 2 and 3 cream, rows 4 and 5 plain again.
        for (int side = 0; side < 2; ++side) {
            QuickEntryRow r;
            r.slot = q.value(side).toInt();
            r.name = names.value(r.slot);
            r.cream = cream;
            rows.push_back(r);
        }
        cream = !cream;
    }
    return rows;
}

bool LoadMatchdayCounts(int planId, int matchday, std::vector<QuickEntryRow>& rows)
{
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("SELECT \"VStaff\", \"Gelb\", \"GR\", \"Rot\", \"Zeit\", \"Zuschauer\", \"NichtAntreten\", \"Abbruch\" "
                                          "FROM \"Fairverein\" WHERE \"PlanID\" = ? AND \"Spieltag\" = ? ORDER BY \"LfdNr\" DESC"),
                           {planId, matchday});
    QHash<int, QuickEntryRow> stored; // the first row of a slot wins, as the look-up finds it
    while (q.next()) {
        QuickEntryRow r;
        r.yellow = q.value(1).toInt();
        r.yellowRed = q.value(2).toInt();
        r.red = q.value(3).toInt();
        r.time = q.value(4).toInt();
        r.spectators = q.value(5).toBool();
        r.noShow = q.value(6).toBool();
        r.abandoned = q.value(7).toBool();
        // insert() replaces an earlier entry, and the query runs from the highest LfdNr down, so
        // the lowest one remains. With rows 12 and 5 for the same slot, 12 is read first and 5
        // overwrites it. StoreMatchdayCounts updates that same lowest row, so the two orders must
        // stay matched.
        stored.insert(q.value(0).toInt(), r);
    }
    for (QuickEntryRow& row : rows) {
        if (row.slot <= 0)
            continue;
        // A slot without a stored row yields a default entry with zero counts. The stored entry
        // knows nothing of slot, name and shade, so these are carried over from the row before it
        // is replaced.
        QuickEntryRow s = stored.value(row.slot);
        s.slot = row.slot;
        s.name = row.name;
        s.cream = row.cream;
        row = s;
    }
    // Tells whether the day has any stored row, not whether one matched the given rows. The rows
    // are reset to zeros even when this is false.
    return !stored.isEmpty();
}

void StoreMatchdayCounts(int planId, int matchday, const std::vector<QuickEntryRow>& rows)
{
    QSqlDatabase d = division();
    db::Transaction tx(d);
    for (const QuickEntryRow& r : rows) {
        if (r.slot <= 0)
            continue;
        // Looks up the row to update; an invalid result is taken as "none yet" and leads to the
        // insert.
        const QVariant id = db::scalar(d,
                                       QStringLiteral("SELECT \"LfdNr\" FROM \"Fairverein\" WHERE \"PlanID\" = ? AND \"Spieltag\" = ? "
                                                      "AND \"VStaff\" = ? ORDER BY \"LfdNr\" LIMIT 1"),
                                       {planId, matchday, r.slot});
        // Shared by both statements, so this order must match the column lists of each: the update
        // appends the LfdNr for its WHERE, the insert puts plan, match day and slot in front.
        const QVariantList values{r.yellow, r.yellowRed, r.red, r.time, r.spectators, r.noShow, r.abandoned};
        if (id.isValid())
            db::exec(d,
                     QStringLiteral("UPDATE \"Fairverein\" SET \"Gelb\" = ?, \"GR\" = ?, \"Rot\" = ?, \"Zeit\" = ?, \"Zuschauer\" = ?, "
                                    "\"NichtAntreten\" = ?, \"Abbruch\" = ? WHERE \"LfdNr\" = ?"),
                     values + QVariantList{id});
        else
            InsertWholeRow(d, QStringLiteral("Fairverein"),
                           QStringLiteral("INSERT INTO \"Fairverein\" (\"PlanID\", \"Spieltag\", \"VStaff\", \"Gelb\", \"GR\", \"Rot\", \"Zeit\", "
                                          "\"Zuschauer\", \"NichtAntreten\", \"Abbruch\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           QVariantList{planId, matchday, r.slot} + values);
    }
    // Reached only after every row has been written; an exception in the loop skips the commit for
    // the whole match day.
    tx.commit();
}

// Unlike ClubFairPlayTable, this takes cards as well as incidents from Fairverein, so it reflects
// the quick entry and not the match reports. Clubs without any row there are not printed.
report::ReportRequest QuickEntryPrint(int planId, const QString& planName, const QStringList& names, const FairPlayWeights& w,
                                      bool descending)
{
    QSqlQuery q = db::exec(division(),
                           QStringLiteral("SELECT \"VStaff\", SUM(COALESCE(\"Gelb\", 0)), SUM(COALESCE(\"GR\", 0)), SUM(COALESCE(\"Rot\", 0)), "
                                          "SUM(COALESCE(\"Zeit\", 0)), SUM(COALESCE(\"Zuschauer\", 0)), SUM(COALESCE(\"NichtAntreten\", 0)), "
                                          "SUM(COALESCE(\"Abbruch\", 0)) FROM \"Fairverein\" WHERE \"PlanID\" = ? GROUP BY \"VStaff\" "
                                          "ORDER BY \"VStaff\""),
                           {planId});
    std::vector<QVariantList> rows;
    while (q.next()) {
        const int slot = q.value(0).toInt();
        // Slots without an entry in the name list are left out; a list holding only element 0
        // therefore prints no rows.
        if (slot < 1 || slot >= names.size())
            continue;
        rows.push_back({q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt(),
                        q.value(6).toInt(), q.value(7).toInt(), names.value(slot)});
    }
    db::fillScratchTable(Global().TempFilesDir, quickPrintDef(), rows);

    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_FpVerMan.RPT")), QStringLiteral("Fairplay-Tabelle"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp"));
    // The points column below reads these formulas back by name, so a renamed formula has to be
    // changed in both places.
    r.main.setFormula(QStringLiteral("Gelb"), w.yellow);
    r.main.setFormula(QStringLiteral("GelbRot"), w.yellowRed);
    r.main.setFormula(QStringLiteral("Rot"), w.red);
    r.main.setFormula(QStringLiteral("Zeit"), w.time);
    r.main.setFormula(QStringLiteral("Zusch"), 10);
    r.main.setFormula(QStringLiteral("NichtAntr"), 20);
    r.main.setFormula(QStringLiteral("Abbruch"), 30);
    r.main.setFormula(QStringLiteral("Staffel"), planName);
    // Points are worked out from the sums and formulas of each row, not stored in Temp. The
    // function captures nothing, so it does not depend on w or the query still existing when it is
    // called.
    r.compute(QStringLiteral("Punkte"), [](const report::RowValues& v) {
        const auto f = [&](const char* name) { return v.formula(QString::fromLatin1(name)).toInt(); };
        return v["G"].toInt() * f("Gelb") + v["GRO"].toInt() * f("GelbRot") + v["R"].toInt() * f("Rot") + v["Z"].toInt() * f("Zeit") +
               v["ZU"].toInt() * f("Zusch") + v["NA"].toInt() * f("NichtAntr") + v["AB"].toInt() * f("Abbruch");
    });
    r.main.setSortDirection(0, descending);
    return r;
}

} // namespace vnx::registration
