/*
 * Supplies the export window with its master-data lists, filter choices and address book, and
 * turns a chosen list row into the key and club data of an export. The list functions return rows
 * of plain text cells whose column order is a contract: the page table and exportRowOf pick cells
 * by number, so a changed SELECT list has to be followed there. The value "0" in a choice list
 * means no restriction, and the row queries test for just that value. RepairPage fills missing
 * club numbers and has to run before a page's rows are read, because the joins pass over NULL.
 */
#include "exchange/ExportLists.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QCollator>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <set>

namespace vnx::exchange {

namespace {

// The entries stand in the order of the page numbers, because masterPageInfo uses the page as an
// index. The key is in column 0 throughout. The club name's column follows the SELECT lists below:
// 5 for officials, players and addresses, 4 for referees, 3 for pitches, and -1 where the list has
// no separate one.
const std::array<MasterPageInfo, kMasterPageCount>& pages()
{
    static const std::array<MasterPageInfo, kMasterPageCount> p = {{
        {ExchangeKind::SKR, "markierte Kreise\nexportieren", ", Kreise aus Stammdaten", "Kreise",
         "Es sind keine Kreise markiert.", "Die markierten Kreise wurden exportiert.", 0, -1, 1, 1010},
        {ExchangeKind::SVR, "markierte Vereine\nexportieren", ", Vereine aus Stammdaten", "Vereine",
         "Es sind keine Vereine markiert.", "Die markierten Vereine wurden exportiert.", 0, -1, 2, 1020},
        {ExchangeKind::SVA, "markierte Vereinsanschriften exportieren", ", Vereinsanschriften aus Stammdaten",
         "Vereinsanschriften", "Es sind keine Anschriften markiert.", "Die markierten Anschriften wurden exportiert.", 0, 5, 2,
         1030},
        {ExchangeKind::SSL, "markierte Spieler\nexportieren", ", Spieler aus Stammdaten", "Spieler",
         "Es sind keine Spieler markiert.", "Die markierten Spieler wurden exportiert.", 0, 5, 1, 1040},
        {ExchangeKind::SSR, "markierte Schiedsrichter\nexportieren", ", Schiedsrichter aus Stammdaten", "Schiedsrichter",
         "Es sind keine Schiedsrichter markiert.", "Die markierten Schiedsrichter wurden exportiert.", 0, 4, 2, 1050},
        {ExchangeKind::SPL, "markierte Plätze\nexportieren", ", Plätze aus Stammdaten", "Plätze",
         "Es sind keine Plätze markiert.", "Die markierten Plätze wurden exportiert.", 0, 3, 2, 1060},
        {ExchangeKind::SAD, "markierte Adressen\nexportieren", ", Adressen aus Stammdaten", "Adressen",
         "Es sind keine Adressen markiert.", "Die markierten Adressen wurden exportiert.", 0, 5, 2, 1070},
    }};
    return p;
}

// Takes over the query and reads its first columns as text; columns must not exceed the SELECT
// list. A dateColumn of -1 means that no column is a date.
ListRows rowsOf(QSqlQuery&& q, int columns, int dateColumn = -1)
{
    ListRows out;
    while (q.next()) {
        QStringList cells;
        cells.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            if (i == dateColumn) {
                const QVariant v = q.value(i);
                // A missing date becomes an empty cell instead of a made-up day.
                cells << (db::isNoDate(v) ? QString() : db::dateFromDb(v).toString(QStringLiteral("dd.MM.yyyy")));
            } else
                cells << q.value(i).toString();
        }
        out.push_back(std::move(cells));
    }
    return out;
}

// German order by the given columns, one collation key per value (a collating compare per
// comparison costs far more over a whole district's players).
void sortGerman(ListRows& rows, const std::vector<int>& columns)
{
    const QCollator& collator = db::germanCollator();
    std::vector<std::pair<std::vector<QCollatorSortKey>, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<QCollatorSortKey> k;
        k.reserve(columns.size());
        for (int c : columns)
            k.push_back(collator.sortKey(rows[i].value(c)));
        // The index leads back to the row, so that only keys are moved while sorting.
        keys.emplace_back(std::move(k), i);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        for (size_t c = 0; c < a.first.size(); ++c)
            if (const int r = a.first[c].compare(b.first[c]); r != 0)
                return r < 0;
        return false;
    });
    ListRows sorted;
    sorted.reserve(rows.size());
    // Each index occurs exactly once in keys, so no row is moved from twice.
    for (const auto& k : keys)
        sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
}

// Sets NULL and empty values to the given text, field by field, within one transaction: if one
// update fails by throwing, commit() is not reached. Table and field names are put into the
// statement as quoted identifiers because only values can be bound.
void repairFields(const char* table, std::initializer_list<const char*> fields, const char* value = "0")
{
    const QSqlDatabase d = masterDb();
    db::Transaction tx(d);
    for (const char* f : fields)
        db::exec(d, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL OR %2 = ''")
                        .arg(db::quoteIdent(QString::fromLatin1(table)), db::quoteIdent(QString::fromLatin1(f))),
                 {QString::fromLatin1(value)});
    tx.commit();
}

} // namespace

// The page is not checked; it has to be from 0 to kMasterPageCount - 1.
const MasterPageInfo& masterPageInfo(int page)
{
    return pages()[size_t(page)];
}

// A count of 3 on the districts page gives "3 Kreise markiert", and 0 gives "keine Kreise
// markiert".
QString markText(int page, int count)
{
    const QString word = QString::fromUtf8(masterPageInfo(page).word);
    return count < 1 ? QStringLiteral("keine ") + word + QStringLiteral(" markiert")
                     : QString::number(count) + QLatin1Char(' ') + word + QStringLiteral(" markiert");
}

QString listedText(int page, int count)
{
    const QString word = QString::fromUtf8(masterPageInfo(page).word);
    return count < 1 ? QStringLiteral("keine ") + word + QStringLiteral(" in der Anzeige")
                     : QString::number(count) + QLatin1Char(' ') + word + QStringLiteral(" in der Anzeige");
}

// Gives records without a club the club number "0". In SQL a NULL equals nothing, so the inner
// joins of the list queries would drop such a record; with "0" it appears as soon as a club with
// that number exists. Pages without a case, such as districts and clubs, need no repair and are
// left alone.
void RepairPage(int page)
{
    switch (page) {
    case PageOfficials:
        repairFields("Vereine2", {"VNr"});
        break;
    case PagePlayers:
        repairFields("Spieler", {"Verein"});
        break;
    case PageReferees: {
        const QSqlDatabase d = masterDb();
        db::Transaction tx(d);
        repairFields("Schiri", {"SRVerein", "SRVerein1", "SRVerein2", "SRVerein3", "SRVerein4", "SRVerein5"});
        // These two get the number 0 and only where they are NULL, unlike the club fields above,
        // which also have empty texts replaced.
        for (const char* f : {"SREhrung", "SRStufe"})
            db::exec(d, QStringLiteral("UPDATE \"Schiri\" SET %1 = 0 WHERE %1 IS NULL").arg(db::quoteIdent(QString::fromLatin1(f))));
        tx.commit();
        break;
    }
    case PagePitches:
        repairFields("Platz", {"PlVerein"});
        break;
    case PageAddresses:
        repairFields("Adressen", {"AdrVerein"});
        break;
    default:
        break;
    }
}

// Touches only NULL, while the repair of the address page also replaces empty texts.
void RepairAddressClubs()
{
    db::exec(masterDb(), QStringLiteral("UPDATE \"Adressen\" SET \"AdrVerein\" = '0' WHERE \"AdrVerein\" IS NULL"));
}

// DISTINCT merges districts that agree in both number and name; the same number under two names
// stays as two rows.
ListRows DistrictRows()
{
    return rowsOf(db::exec(masterDb(), QStringLiteral("SELECT DISTINCT \"Nummer\", \"Name\" FROM \"Kreise\" "
                                                      "ORDER BY \"Name\" COLLATE DE, \"Nummer\"")),
                  2);
}

// The joint-team flag is turned into the texts "1" and "0" because exportRowOf compares cell 1
// with "1". A NULL flag takes the ELSE branch and counts as "0".
ListRows ClubRows(const QString& district)
{
    // The comparison leaves out the club numbered "0", which stands for no club and is not to be
    // exported.
    QString sql = QStringLiteral("SELECT \"VNr\", CASE WHEN \"SpielGem\" THEN '1' ELSE '0' END, \"VereinName\" FROM \"Vereine\" "
                                 "WHERE \"VNr\" IS NOT NULL AND \"VNr\" > '0'");
    QVariantList binds;
    if (district != QLatin1String("0")) {
        sql += QStringLiteral(" AND \"VKreis\" = ?");
        binds << district;
    }
    sql += QStringLiteral(" ORDER BY \"VereinName\" COLLATE DE, \"VNr\"");
    return rowsOf(db::exec(masterDb(), sql, binds), 3);
}

// The inner join leaves out officials whose club number is not found among the clubs.
ListRows OfficialRows()
{
    return rowsOf(db::exec(masterDb(), QStringLiteral("SELECT o.\"LfdNr\", o.\"VNr\", o.\"Name\", o.\"Vorname\", o.\"Ort\", v.\"VereinName\" "
                                                      "FROM \"Vereine2\" o JOIN \"Vereine\" v ON v.\"VNr\" = o.\"VNr\" "
                                                      "ORDER BY o.\"Name\" COLLATE DE, o.\"Vorname\" COLLATE DE, o.\"LfdNr\"")),
                  6);
}

// Reads players either from the master data or from the registration list of one plan. Both
// statements deliver the same six columns in the same order, so exportRowOf finds the club number
// in cell 4 whichever source was used. The values in binds have to be added in the order of the
// question marks.
ListRows PlayerRows(const PlayerFilter& f)
{
    QString sql;
    QVariantList binds;
    if (!f.fromRegistrationList) {
        sql = QStringLiteral("SELECT DISTINCT s.\"Passnummer\", s.\"Name\", s.\"Vorname\", s.\"GebDat\", v.\"VNr\", v.\"VereinName\" "
                             "FROM \"Spieler\" s JOIN \"Vereine\" v ON v.\"VNr\" = s.\"Verein\" WHERE 1");
        if (f.club != QLatin1String("0")) {
            sql += QStringLiteral(" AND v.\"VNr\" = ?");
            binds << f.club;
        }
        // Filter value 1 looks for a stored 1, filter value 2 for a stored 0; a missing entry
        // counts as 0. Other filter values do not restrict the list.
        if (f.gender == 1 || f.gender == 2) {
            sql += QStringLiteral(" AND COALESCE(s.\"Geschlecht\", 0) = ?");
            binds << (f.gender == 1 ? 1 : 0);
        }
    } else {
        // The club is matched by plan and slot together: slot numbers are counted within a plan,
        // and the slot alone would also bring in clubs of other plans.
        sql = QStringLiteral("SELECT DISTINCT s.\"Passnummer\", s.\"Name\", s.\"Vorname\", s.\"GebDat\", c.\"StammNr\", c.\"Name\" "
                             "FROM \"StSpieler\" s JOIN \"StVereine\" c ON c.\"PlanID\" = s.\"PlanID\" AND c.\"StaffNr\" = s.\"VereinStaff\" "
                             "WHERE s.\"PlanID\" = ?");
        binds << f.planId;
        // Slot 0 is the "alle Vereine" entry of ClubsOfPlan and takes the whole plan.
        if (f.clubSlot != 0) {
            sql += QStringLiteral(" AND s.\"VereinStaff\" = ?");
            binds << f.clubSlot;
        }
    }
    // Both ends belong to the range. A player whose birth date is NULL drops out as soon as this
    // filter is on, since a comparison with NULL is not true.
    if (f.useBirthDates) {
        sql += QStringLiteral(" AND s.\"GebDat\" >= ? AND s.\"GebDat\" <= ?");
        binds << db::dateToDb(f.from) << db::dateToDb(f.to);
    }
    // The two sources are in different databases, so the connection has to be chosen by the same
    // flag as the statement.
    const QSqlDatabase d = f.fromRegistrationList ? divisionDb() : masterDb();
    ListRows rows = rowsOf(db::exec(d, sql, binds), 6, 3);
    // Surname, first name, then pass number, which settles the order of players with the same
    // name.
    sortGerman(rows, {1, 2, 0});
    return rows;
}

// Columns 5 to 9 are the further clubs SRVerein1 to SRVerein5, read by exportRowOf. The club
// filter looks only at SRVerein, so a referee who has the club merely as a further one is not
// listed.
ListRows RefereeRows(const QString& district, const QString& club)
{
    QString sql = QStringLiteral("SELECT r.\"SRNummer\", r.\"SRVerein\", r.\"SRName\", r.\"SRVorname\", v.\"VereinName\", "
                                 "r.\"SRVerein1\", r.\"SRVerein2\", r.\"SRVerein3\", r.\"SRVerein4\", r.\"SRVerein5\" "
                                 "FROM \"Schiri\" r JOIN \"Vereine\" v ON v.\"VNr\" = r.\"SRVerein\" WHERE 1");
    QVariantList binds;
    if (club != QLatin1String("0")) {
        sql += QStringLiteral(" AND r.\"SRVerein\" = ?");
        binds << club;
    }
    if (district != QLatin1String("0")) {
        sql += QStringLiteral(" AND r.\"SRKreis\" = ?");
        binds << district;
    }
    sql += QStringLiteral(" ORDER BY r.\"SRName\" COLLATE DE, r.\"SRVorname\" COLLATE DE, r.\"SRLfdNr\"");
    return rowsOf(db::exec(masterDb(), sql, binds), 10);
}

// The sort columns are given by position, 3 being the name of the pitch and 1 its number;
// inserting a column into the SELECT list would change the order.
ListRows PitchRows()
{
    return rowsOf(db::exec(masterDb(), QStringLiteral("SELECT DISTINCT p.\"PlNummer\", p.\"PlVerein\", p.\"PlBezeichnung\", v.\"VereinName\" "
                                                      "FROM \"Platz\" p JOIN \"Vereine\" v ON v.\"VNr\" = p.\"PlVerein\" "
                                                      "ORDER BY 3 COLLATE DE, 1")),
                  4);
}

// Sorted by surname, first name and serial number, again by position in the SELECT list. An
// address whose club number is not found among the clubs is left out.
ListRows AddressRows()
{
    return rowsOf(db::exec(masterDb(), QStringLiteral("SELECT DISTINCT a.\"AdrLfdNr\", a.\"AdrVerein\", a.\"AdrName\", a.\"AdrVorname\", "
                                                      "a.\"AdrOrt\", v.\"VereinName\" "
                                                      "FROM \"Adressen\" a JOIN \"Vereine\" v ON v.\"VNr\" = a.\"AdrVerein\" "
                                                      "ORDER BY 3 COLLATE DE, 4 COLLATE DE, 1")),
                  6);
}

// The cells must come from the list function of the same page, since the same column means
// different things on different pages. value() gives an empty text where a row is too short, so a
// short row yields empty entries rather than an access out of range.
ExportRow exportRowOf(int page, const QStringList& cells)
{
    ExportRow r;
    r.key = cells.value(masterPageInfo(page).keyColumn);
    const int nameCol = masterPageInfo(page).clubNameColumn;
    if (nameCol >= 0)
        r.clubName = cells.value(nameCol);
    switch (page) {
    case PageClubs:
        // Compares with the text that ClubRows builds; anything but "1" is no joint team.
        r.jointTeam = cells.value(1) == QLatin1String("1");
        break;
    case PageOfficials:
    case PageAddresses:
        r.clubNos << cells.value(1);
        break;
    case PagePlayers:
        r.clubNos << cells.value(4);
        break;
    case PageReferees:
        // A referee brings six numbers, the own club first and then the five further ones. Unused
        // places are passed on as they stand, so "0" and repeated numbers can occur in clubNos.
        r.clubNos << cells.value(1);
        for (int c = 5; c <= 9; ++c)
            r.clubNos << cells.value(c);
        break;
    case PagePitches:
        r.clubNos << cells.value(1);
        break;
    default:
        break;
    }
    return r;
}

// The leading entry carries "0", which ClubRows, RefereeRows and ClubChoices take as all
// districts.
std::vector<Choice> DistrictChoices()
{
    std::vector<Choice> out{{QStringLiteral("*** alle Kreise ***"), QStringLiteral("0")}};
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"Name\", \"Nummer\" FROM \"Kreise\" ORDER BY \"Name\" COLLATE DE, \"Nummer\""));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::vector<Choice> ClubChoices(const QString& district, bool withoutZero)
{
    std::vector<Choice> out{{QStringLiteral("*** alle Vereine ***"), QStringLiteral("0")}};
    QString sql = QStringLiteral("SELECT \"VereinName\", \"VNr\" FROM \"Vereine\" WHERE 1");
    QVariantList binds;
    // COALESCE keeps clubs without a number: NULL <> '0' would not be true and would drop them
    // along with club "0".
    if (withoutZero)
        sql += QStringLiteral(" AND COALESCE(\"VNr\", '') <> '0'");
    if (district != QLatin1String("0")) {
        sql += QStringLiteral(" AND \"VKreis\" = ?");
        binds << district;
    }
    sql += QStringLiteral(" ORDER BY \"VereinName\" COLLATE DE, \"VNr\"");
    QSqlQuery q = db::exec(masterDb(), sql, binds);
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// Seasons in descending order, so the latest comes first as long as they are written alike.
QStringList PlanSeasons(bool withoutKindF)
{
    QStringList out;
    // IS NOT also keeps plans whose PlanTyp is NULL; with <> they would be lost, and a season
    // having only such plans with them.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM \"PlanID\" WHERE \"Spielzeit\" IS NOT NULL%1 "
                                                        "ORDER BY \"Spielzeit\" DESC")
                                             .arg(withoutKindF ? QStringLiteral(" AND \"PlanTyp\" IS NOT 'F'") : QString()));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Has no entry for all plans, so the result is empty when the season has none.
std::vector<Choice> PlansOfSeason(const QString& season)
{
    std::vector<Choice> out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"Bezeichnung\", \"IDNr\" FROM \"PlanID\" WHERE \"Spielzeit\" = ? "
                                                        "ORDER BY \"Bezeichnung\" COLLATE DE, \"IDNr\""),
                           {season});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// The value of each entry is the club's slot within the plan, not its club number; it serves as
// the clubSlot of PlayerRows, where 0 takes all.
std::vector<Choice> ClubsOfPlan(int planId)
{
    std::vector<Choice> out{{QStringLiteral("*** alle Vereine ***"), QStringLiteral("0")}};
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"Name\", \"StaffNr\" FROM \"StVereine\" WHERE \"PlanID\" = ? "
                                                        "ORDER BY \"Name\" COLLATE DE, \"StaffNr\""),
                           {planId});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// Collects mail addresses from four queries: the two addresses kept with each club, the officials
// and the address list. An entry is dropped only if mail, club and name all agree with an earlier
// one, so one mail address can appear under several names or clubs.
std::vector<AddressBookEntry> AddressBook()
{
    const auto joinName = [](const QString& surname, const QString& first) {
        return surname.isEmpty() ? QString() : surname + QLatin1Char(' ') + first;
    };
    std::vector<AddressBookEntry> out;
    // Remembers what was added across all four queries; DISTINCT in a single query could not
    // recognise a repetition from another one.
    std::set<std::tuple<QString, QString, QString>> seen;
    const auto add = [&](const QString& mail, const QString& club, const QString& name) {
        if (seen.insert({mail, club, name}).second)
            out.push_back({mail, club, name});
    };
    const QSqlDatabase d = masterDb();
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"VEMail\", \"VereinName\", \"VName\", \"VVorname\" FROM \"Vereine\" "
                                             "WHERE COALESCE(\"VEMail\", '') <> '' ORDER BY \"VLfdNr\""));
    while (q.next())
        add(q.value(0).toString(), q.value(1).toString(), joinName(q.value(2).toString(), q.value(3).toString()));
    q = db::exec(d, QStringLiteral("SELECT \"PEMail\", \"VereinName\", \"PName\", \"PVorname\" FROM \"Vereine\" "
                                   "WHERE COALESCE(\"PEMail\", '') <> '' ORDER BY \"VLfdNr\""));
    while (q.next())
        add(q.value(0).toString(), q.value(1).toString(), joinName(q.value(2).toString(), q.value(3).toString()));
    q = db::exec(d, QStringLiteral("SELECT DISTINCT o.\"EMail\", v.\"VereinName\", o.\"Name\", o.\"Vorname\" FROM \"Vereine2\" o "
                                   "JOIN \"Vereine\" v ON v.\"VNr\" = o.\"VNr\" WHERE COALESCE(o.\"EMail\", '') <> ''"));
    while (q.next())
        add(q.value(0).toString(), q.value(1).toString(), q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString());
    // An address belonging to club "0" gets an empty club name instead of that club's name. The
    // join still requires a club with this number to exist.
    q = db::exec(d, QStringLiteral("SELECT DISTINCT a.\"AdrEMail\", CASE WHEN a.\"AdrVerein\" > '0' THEN v.\"VereinName\" ELSE '' END, "
                                   "a.\"AdrName\", a.\"AdrVorname\" FROM \"Adressen\" a JOIN \"Vereine\" v ON v.\"VNr\" = a.\"AdrVerein\" "
                                   "WHERE COALESCE(a.\"AdrEMail\", '') <> ''"));
    while (q.next())
        add(q.value(0).toString(), q.value(1).toString(), q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString());
    // Stable, so that within one club the order of the queries remains: the club's own addresses,
    // then its officials, then the address list. Entries with an empty club name are equal to each
    // other here and stay together.
    std::stable_sort(out.begin(), out.end(), [](const AddressBookEntry& a, const AddressBookEntry& b) {
        return db::germanCompare(a.club, b.club) < 0;
    });
    return out;
}

} // namespace vnx::exchange
