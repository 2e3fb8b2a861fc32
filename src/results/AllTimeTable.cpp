/*
 * Adds up the final standings of a chosen set of divisions into one table per master club, and
 * keeps the named sets of divisions it can be computed from. AllTimeSums reads slots and standings
 * from the division database and club names from the master database, AllTimeLines ranks one kind
 * of the result, and BuildAllTimeTable runs both and writes the outcome to scratch tables.
 * AllTimeRequest only points a report at those scratch tables, so a build has to come before a
 * print. The sets themselves are rows of Ewig, one per name and plan.
 */
#include "results/AllTimeTable.h"

#include "core/Global.h"
#include "platform/db/Database.h"
#include "results/ResultsSql.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vnx {

namespace {

// The scratch tables live in the temp directory's own database, so a transaction on this
// connection covers neither the division nor the master data.
QSqlDatabase tempDb()
{
    return db::connection(Global().TempFilesDir);
}

const db::TableDef& tempDef()
{
    using db::FieldType;
    // After the number and name come three blocks of seven counters in the order of
    // AllTimeCounters. The unique index on StammNr accepts one row per club, which holds because
    // AllTimeSums merges numbers differing only in ASCII case.
    static const db::TableDef def{
        "Temp",
        {{"LfdNr", FieldType::AutoInc, 0},   {"StammNr", FieldType::Alpha, 10}, {"Verein", FieldType::Alpha, 30},
         {"GSpiele", FieldType::Short, 0},   {"GGew", FieldType::Short, 0},     {"GUnent", FieldType::Short, 0},
         {"GVerl", FieldType::Short, 0},     {"GTore", FieldType::Short, 0},    {"GGegen", FieldType::Short, 0},
         {"GPlus", FieldType::Short, 0},     {"HSpiele", FieldType::Short, 0},  {"HGew", FieldType::Short, 0},
         {"HUnent", FieldType::Short, 0},    {"HVerl", FieldType::Short, 0},    {"HTore", FieldType::Short, 0},
         {"HGegen", FieldType::Short, 0},    {"HPlus", FieldType::Short, 0},    {"ASpiele", FieldType::Short, 0},
         {"AGew", FieldType::Short, 0},      {"AUnent", FieldType::Short, 0},   {"AVerl", FieldType::Short, 0},
         {"ATore", FieldType::Short, 0},     {"AGegen", FieldType::Short, 0},   {"APlus", FieldType::Short, 0}},
        "LfdNr",
        {{"IdxStammNr", {"StammNr"}, true}}};
    return def;
}

const db::TableDef& printDef()
{
    using db::FieldType;
    // There is no key and no rank column: the order of the lines is carried only by the order in
    // which BuildAllTimeTable inserts them.
    static const db::TableDef def{"TempDruck",
                                  {{"Verein", FieldType::Alpha, 30},
                                   {"Spiele", FieldType::Short, 0},
                                   {"Gew", FieldType::Short, 0},
                                   {"Unent", FieldType::Short, 0},
                                   {"Verl", FieldType::Short, 0},
                                   {"Tore", FieldType::Short, 0},
                                   {"Gegen", FieldType::Short, 0},
                                   {"Diff", FieldType::Short, 0},
                                   {"Plus", FieldType::Short, 0}},
                                  "",
                                  {}};
    return def;
}

const db::TableDef& divisionsDef()
{
    using db::FieldType;
    static const db::TableDef def{"TempDruck1", {{"Liga", FieldType::Alpha, 30}, {"Spielzeit", FieldType::Alpha, 10}}, "", {}};
    return def;
}

// The key of a master number as the unique index of Temp compares it (SQLite's NOCASE: ASCII
// letters without regard to case).
QString masterKey(const QString& nr)
{
    // Only A to Z are folded, so "A12Ö" becomes "a12Ö". QString::toLower would also fold the Ö and
    // merge two numbers that the index keeps apart.
    QString k = nr;
    for (QChar& c : k)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return k;
}

// Reads seven neighbouring columns starting at first, so the column order of the SELECT must match
// the order here. A NULL counts as 0.
void add(AllTimeCounters& c, const QSqlQuery& q, int first)
{
    c.Spiele += q.value(first).toInt();
    c.Gew += q.value(first + 1).toInt();
    c.Unent += q.value(first + 2).toInt();
    c.Verl += q.value(first + 3).toInt();
    c.Tore += q.value(first + 4).toInt();
    c.Gegen += q.value(first + 5).toInt();
    c.Plus += q.value(first + 6).toInt();
}

void dropIfExists(const QSqlDatabase& con, const char* table)
{
    if (db::tableExists(con, QString::fromLatin1(table)))
        db::dropTable(con, QString::fromLatin1(table));
}

} // namespace

QStringList AllTimeTableNames()
{
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"EwigeTabelle\" FROM \"Ewig\" WHERE \"EwigeTabelle\" IS NOT NULL "
                                                        "ORDER BY \"EwigeTabelle\" COLLATE DE"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

std::vector<AllTimeDivision> AllTimeDivisions(const QString& table)
{
    // The inner join leaves out rows whose plan is gone, and DISTINCT folds repeated rows, which
    // StoreAllTimeTable can create by adding a division to a name that already has it.
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT DISTINCT P.\"IDNr\", P.\"Bezeichnung\", P.\"Spielzeit\" FROM \"Ewig\" E "
                                          "JOIN \"PlanID\" P ON P.\"IDNr\" = E.\"PlanID\" WHERE E.\"EwigeTabelle\" = ? "
                                          "ORDER BY P.\"Spielzeit\" DESC, P.\"Bezeichnung\" COLLATE DE, P.\"IDNr\""),
                           {table});
    std::vector<AllTimeDivision> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

void StoreAllTimeTable(const QString& name, const std::vector<int>& planIds, const QString& replaceName)
{
    const QSqlDatabase con = divisionDb();
    // Delete and inserts share one transaction, so an edit does not leave the old set removed with
    // the new one half written. An exception on the way skips the commit.
    db::Transaction t(con);
    if (!replaceName.isEmpty())
        db::exec(con, QStringLiteral("DELETE FROM \"Ewig\" WHERE \"EwigeTabelle\" = ?"), {replaceName});
    for (int id : planIds)
        db::exec(con, QStringLiteral("INSERT INTO \"Ewig\" (\"EwigeTabelle\", \"PlanID\") VALUES (?, ?)"), {name.left(30), id});
    t.commit();
}

void DeleteAllTimeTable(const QString& name)
{
    db::exec(divisionDb(), QStringLiteral("DELETE FROM \"Ewig\" WHERE \"EwigeTabelle\" = ?"), {name});
}

const AllTimeCounters& AllTimeClub::of(QChar kind) const
{
    if (kind == QLatin1Char('H'))
        return H;
    if (kind == QLatin1Char('A'))
        return A;
    // Any kind other than H or A, not just G, gets the total.
    return G;
}

std::vector<AllTimeClub> AllTimeSums(const std::vector<int>& planIdsInOrder)
{
    // Repeated ids are dropped and the first position is kept: 7, 3, 7 becomes 7, 3. With the
    // repeat left in, the order map below would hold the last position of 7 instead of its first.
    std::vector<int> planIds;
    QSet<int> seen;
    for (int id : planIdsInOrder)
        if (!seen.contains(id)) {
            seen.insert(id);
            planIds.push_back(id);
        }
    std::vector<AllTimeClub> clubs;
    // Without this return the queries below would be built with an empty IN list.
    if (planIds.empty())
        return clubs;
    QVariantList binds;
    for (int id : planIds)
        binds << id;
    // The same placeholder text and binds serve both the slot query and the standings query, so
    // the two must stay in step.
    const QString in = SqlPlaceholders(size_t(binds.size()));
    const QSqlDatabase division = divisionDb();

    // The clubSlots of every division: (plan, slot) -> master key.
    struct Slot {
        int plan;
        int slot;
        QString stammNr;
    };
    std::vector<Slot> clubSlots;
    // Limits the master lookup to clubs that occur in these divisions, so the hash does not take
    // in the whole master table.
    QSet<QString> wanted;
    {
        QSqlQuery q = db::exec(division,
                               QStringLiteral("SELECT \"PlanID\", \"StaffNr\", \"StammNr\" FROM \"StVereine\" WHERE \"PlanID\" IN (%1) "
                                              "AND \"StammNr\" IS NOT NULL ORDER BY \"PlanID\", \"StaffNr\"")
                                   .arg(in),
                               binds);
        while (q.next()) {
            clubSlots.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
            wanted.insert(masterKey(q.value(2).toString()));
        }
    }
    // Master names: the first master row of a key names it.
    QHash<QString, std::pair<QString, QString>> master; // key -> (number, name)
    {
        QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" WHERE \"VNr\" IS NOT NULL "
                                                         "ORDER BY \"VLfdNr\""));
        while (q.next()) {
            const QString key = masterKey(q.value(0).toString());
            if (wanted.contains(key) && !master.contains(key))
                master.insert(key, {q.value(0).toString(), q.value(1).toString()});
        }
    }
    // The working list in division list order.
    QHash<QString, int> index;             // master key -> clubs position
    QHash<qint64, int> slotClub;           // plan << 16 | slot -> clubs position
    QHash<int, int> order;
    for (int i = 0; i < int(planIds.size()); ++i)
        order.insert(planIds[i], i);
    // SQL returned the slots by plan id; this puts them in list order. For the list 7, 3 the slots
    // of plan 7 move ahead of those of plan 3. Being stable, the sort keeps the slot order inside
    // each plan.
    std::stable_sort(clubSlots.begin(), clubSlots.end(), [&order](const Slot& a, const Slot& b) { return order.value(a.plan) < order.value(b.plan); });
    for (const Slot& s : clubSlots) {
        const QString key = masterKey(s.stammNr);
        const auto m = master.constFind(key);
        // Such a slot gets no entry in slotClub either, so its standings row is passed over in the
        // last loop.
        if (m == master.cend())
            continue; // not in the master data: takes no part
        auto it = index.constFind(key);
        // A position rather than a pointer is kept, because clubs still grows and may move its
        // elements.
        int pos;
        if (it == index.cend()) {
            pos = int(clubs.size());
            index.insert(key, pos);
            AllTimeClub c;
            c.stammNr = m->first;
            c.name = m->second;
            clubs.push_back(c);
        } else {
            pos = *it;
        }
        // Plan and slot are packed into one key: plan 5, slot 3 gives 5 * 65536 + 3 = 327683. The
        // cast comes before the shift because plan 32768 would already overflow a 32-bit int. The
        // mask keeps the slot out of the plan's bits, and the lookup below must build its key the
        // same way.
        slotClub.insert((qint64(s.plan) << 16) | (s.slot & 0xFFFF), pos);
    }

    // Every division's final day (its highest day with a played game) in one read.
    QSqlQuery q = db::exec(division,
                           QStringLiteral("SELECT T.\"PlanID\", T.\"Verein\", "
                                          "T.\"GSpiele\", T.\"GGew\", T.\"GUnent\", T.\"GVerl\", T.\"GTore\", T.\"GGegen\", T.\"GPlus\", "
                                          "T.\"HSpiele\", T.\"HGew\", T.\"HUnent\", T.\"HVerl\", T.\"HTore\", T.\"HGegen\", T.\"HPlus\", "
                                          "T.\"ASpiele\", T.\"AGew\", T.\"AUnent\", T.\"AVerl\", T.\"ATore\", T.\"AGegen\", T.\"APlus\" "
                                          "FROM (SELECT \"PlanID\" AS P, MAX(\"Spieltag\") AS D FROM \"Tabellen\" "
                                          "WHERE \"PlanID\" IN (%1) AND \"GSpiele\" > 0 GROUP BY \"PlanID\") F "
                                          "JOIN \"Tabellen\" T ON T.\"PlanID\" = F.P AND T.\"Spieltag\" = F.D")
                               .arg(in),
                           binds);
    while (q.next()) {
        const auto it = slotClub.constFind((qint64(q.value(0).toInt()) << 16) | (q.value(1).toInt() & 0xFFFF));
        if (it == slotClub.cend())
            continue;
        AllTimeClub& c = clubs[*it];
        // Columns 0 and 1 are plan and slot, so the blocks of seven start at 2, 9 and 16.
        add(c.G, q, 2);
        add(c.H, q, 9);
        add(c.A, q, 16);
    }
    return clubs;
}

std::vector<AllTimeLine> AllTimeLines(const std::vector<AllTimeClub>& clubs, QChar kind)
{
    std::vector<AllTimeLine> out;
    out.reserve(clubs.size());
    for (const AllTimeClub& c : clubs) {
        const AllTimeCounters& k = c.of(kind);
        // The difference is not summed but derived here: 12 goals against 15 give -3.
        out.push_back({c.name, k.Spiele, k.Gew, k.Unent, k.Verl, k.Tore, k.Gegen, k.Tore - k.Gegen, k.Plus});
    }
    // With 40 points each, a difference of 12 ranks above one of 10; goals and then the name
    // decide only when both are equal. Lines equal in everything keep the order of clubs.
    std::stable_sort(out.begin(), out.end(), [](const AllTimeLine& a, const AllTimeLine& b) {
        if (a.Plus != b.Plus)
            return a.Plus > b.Plus;
        if (a.Diff != b.Diff)
            return a.Diff > b.Diff;
        if (a.Tore != b.Tore)
            return a.Tore > b.Tore;
        return db::germanCompare(a.Verein, b.Verein) < 0;
    });
    return out;
}

std::vector<AllTimeLine> BuildAllTimeTable(const std::vector<AllTimeDivision>& divisions, QChar kind)
{
    std::vector<int> ids;
    for (const AllTimeDivision& d : divisions)
        ids.push_back(d.planId);
    // All reading and summing is done before the scratch transaction opens, so a failed read
    // leaves the previous scratch tables as they were.
    const std::vector<AllTimeClub> clubs = AllTimeSums(ids);
    std::vector<AllTimeLine> lines = AllTimeLines(clubs, kind);

    const QSqlDatabase con = tempDb();
    db::Transaction t(con);
    // The old tables must go before the new ones are created under the same names. With no
    // divisions the three tables are still created, just empty.
    DropAllTimeTables();
    db::createTable(con, tempDef());
    db::createTable(con, printDef());
    db::createTable(con, divisionsDef());
    for (const AllTimeDivision& d : divisions)
        db::exec(con, QStringLiteral("INSERT INTO \"TempDruck1\" (\"Liga\", \"Spielzeit\") VALUES (?, ?)"), {d.name.left(30), d.season.left(10)});
    for (const AllTimeClub& c : clubs) {
        // LfdNr is left to the database, so 2 texts and 3 times 7 counters make the 23 bound
        // values. All three kinds are written whichever kind was asked for; only TempDruck depends
        // on it.
        QVariantList v{c.stammNr.left(10), c.name.left(30)};
        for (const AllTimeCounters* k : {&c.G, &c.H, &c.A})
            v << k->Spiele << k->Gew << k->Unent << k->Verl << k->Tore << k->Gegen << k->Plus;
        db::exec(con,
                 QStringLiteral("INSERT INTO \"Temp\" (\"StammNr\", \"Verein\", \"GSpiele\", \"GGew\", \"GUnent\", \"GVerl\", \"GTore\", "
                                "\"GGegen\", \"GPlus\", \"HSpiele\", \"HGew\", \"HUnent\", \"HVerl\", \"HTore\", \"HGegen\", \"HPlus\", "
                                "\"ASpiele\", \"AGew\", \"AUnent\", \"AVerl\", \"ATore\", \"AGegen\", \"APlus\") "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 v);
    }
    // Inserted in ranked order. Names are cut to the 30 characters of the field here, while the
    // returned lines keep them whole.
    for (const AllTimeLine& l : lines)
        db::exec(con,
                 QStringLiteral("INSERT INTO \"TempDruck\" (\"Verein\", \"Spiele\", \"Gew\", \"Unent\", \"Verl\", \"Tore\", \"Gegen\", "
                                "\"Diff\", \"Plus\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {l.Verein.left(30), l.Spiele, l.Gew, l.Unent, l.Verl, l.Tore, l.Gegen, l.Diff, l.Plus});
    t.commit();
    return lines;
}

void DropAllTimeTables()
{
    const QSqlDatabase con = tempDb();
    for (const char* t : {"Temp", "TempDruck", "TempDruck1"})
        dropIfExists(con, t);
}

bool AllTimeTableBuilt()
{
    // TempDruck can stand for all three tables, since a build creates them in one transaction and
    // DropAllTimeTables removes them together.
    return db::tableExists(tempDb(), QStringLiteral("TempDruck"));
}

report::ReportRequest AllTimeRequest(const QString& title, QChar kind, bool withDivisions)
{
    // The request carries table names, not lines, so it prints whatever the last build left. The
    // kind is passed on only as a formula and selects no data; it has to be the one the table was
    // built with. TempDruck1 is bound even when withDivisions is false.
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_EWIGTAB.RPT")), QStringLiteral("Vereinstatistik"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("TempDruck"));
    r.sub(1).setTable(0, Global().TempFilesDir, QStringLiteral("TempDruck1"));
    r.main.setFormula(QStringLiteral("Titel"), title);
    r.main.setFormula(QStringLiteral("Kenn"), QString(kind));
    r.main.setFormula(QStringLiteral("MitLigen"), withDivisions);
    return r;
}

} // namespace vnx
