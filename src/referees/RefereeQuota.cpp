/*
 * Manages the referee quota of clubs: target, actual number, amount and shortfall for four
 * quarters of a season. Clubs and referees come from masterDb(), while the quota rows live in
 * SRSollIst on divisionDb(). LoadQuota fills a QuotaValues, the fill and compute functions change
 * it in memory, and SaveQuota writes it back with the results it finds there, so results must be
 * recomputed after a change. Amounts are whole cents in memory and decimal numbers in the tables.
 * For printing, BuildQuotaPrintTables must fill the two scratch tables before a report from
 * QuotaPrintRequest reads them, and DropQuotaPrintTables removes them.
 */
#include "referees/RefereeQuota.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace vnx::referees {

QStringList QuotaSeasons(const QDate& today)
{
    const QStringList stored = TrainingSeasons();
    // Without any stored season the list still has one entry, an empty text, so a caller can take
    // the first one without checking.
    if (stored.isEmpty())
        return {QString()};
    // Only the calendar year counts, not the month: any day of 2025 gives "2025/2026".
    const QString current = QStringLiteral("%1/%2").arg(today.year()).arg(today.year() + 1);
    if (current != stored.first())
        return QStringList{current} + stored;
    return stored;
}

std::vector<KeyedItem> QuotaDistricts()
{
    std::vector<KeyedItem> out;
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT COALESCE(\"Name\",''), \"Nummer\" FROM \"Kreise\" ORDER BY \"Name\" COLLATE DE, \"Nummer\""));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::vector<KeyedItem> QuotaClubs(const QString& districtKey)
{
    std::vector<KeyedItem> out;
    // This flag decides both the WHERE text and the bind list. They must agree, since a bind
    // without its placeholder, or the reverse, breaks the statement.
    const bool all = districtKey.isEmpty();
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT COALESCE(\"VereinName\",''), \"VNr\" FROM \"Vereine\" %1 ORDER BY \"VereinName\" COLLATE DE, \"VNr\"")
                               .arg(all ? QString() : QStringLiteral("WHERE \"VKreis\" = ?")),
                           all ? QVariantList{} : QVariantList{districtKey});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::vector<ClubReferee> QuotaClubReferees(const QString& clubNo, bool activeOnly)
{
    std::vector<ClubReferee> out;
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT COALESCE(\"SRNummer\",''), COALESCE(\"SRName\",''), COALESCE(\"SRVorname\",''), COALESCE(\"SRAktiv\",0) "
                                          "FROM \"Schiri\" WHERE \"SRVerein\" = ? %1 ORDER BY \"SRName\" COLLATE DE, \"SRVorname\" COLLATE DE, \"SRLfdNr\"")
                               .arg(activeOnly ? QStringLiteral("AND \"SRAktiv\" = 1") : QString()),
                           {clubNo});
    while (q.next()) {
        const QString first = q.value(2).toString();
        // The comma is added only when there is a first name, so a referee without one appears
        // with the bare surname.
        out.push_back({q.value(0).toString(), first.isEmpty() ? q.value(1).toString() : q.value(1).toString() + QStringLiteral(", ") + first,
                       q.value(3).toInt() == 1});
    }
    return out;
}

std::optional<Cents> ParseMoney(const QString& text)
{
    const QString t = text.trimmed();
    // An empty field is a valid zero, unlike text that cannot be read, which gives nullopt.
    if (t.isEmpty())
        return 0;
    // At most two decimals are accepted and no sign or thousands separator, so "1.234" and "-5"
    // are refused. The limit of 12 digits keeps the value times 100 well within 64 bits.
    static const QRegularExpression re(QStringLiteral("^([0-9]{0,12})(?:[.,]([0-9]{0,2}))?$"));
    const auto m = re.match(t);
    // Both parts of the pattern may be empty, so a lone "," matches it; this second test refuses
    // it.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return std::nullopt;
    const Cents whole = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong();
    // Padding on the right turns one decimal into tenths: "12,5" gives "50" and 12 * 100 + 50 =
    // 1250. For "12," the empty part becomes "00" and the result is 1200.
    const QString frac = m.captured(2).leftJustified(2, QLatin1Char('0'));
    return whole * 100 + frac.toLongLong();
}

QString MoneyText(Cents cents)
{
    const bool negative = cents < 0;
    // The sign is split off first because division and remainder of a negative number would put a
    // minus into both parts. For -1205 this leaves 1205, then 12 and 5, and the padding to two
    // digits gives "-12,05".
    const quint64 v = negative ? quint64(-cents) : quint64(cents);
    return QStringLiteral("%1%2,%3").arg(negative ? QStringLiteral("-") : QString()).arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0'));
}

Cents Shortfall(int target, int actual, Cents amount)
{
    // The difference is widened to 64 bits before the multiplication. Target 5, actual 3 and 5000
    // cents give 2 * 5000 = 10000; a surplus gives 0, not a credit.
    return actual < target ? Cents(target - actual) * amount : 0;
}

void ComputeResults(QuotaValues& v)
{
    for (QuotaQuarter& q : v.quarters)
        q.result = Shortfall(q.target, q.actual, q.amount);
}

// Zero means "not filled in" here, so a quarter deliberately set to 0 also takes the default. With
// a default of 5000, the amounts 0, 2000, 0, 0 become 5000, 2000, 5000, 5000. Calling it again
// with another default leaves those values alone.
void FillAmountDefault(QuotaValues& v)
{
    for (QuotaQuarter& q : v.quarters)
        if (q.amount == 0)
            q.amount = v.amount;
    ComputeResults(v);
}

// Works like FillAmountDefault for the targets. The results have to follow because a raised target
// changes the shortfall.
void FillTargetDefault(QuotaValues& v)
{
    for (QuotaQuarter& q : v.quarters)
        if (q.target == 0)
            q.target = v.target;
    ComputeResults(v);
}

namespace {

Cents centsOf(const QVariant& stored)
{
    // Rounding is needed because a decimal amount is rarely exact as a double: 0.29 * 100 comes
    // out just below 29 and would be cut to 28.
    return qRound64(stored.toDouble() * 100);
}

// Fixes the order of the 18 value columns: two season defaults, then four per quarter.
// quotaValues, the positions in LoadQuota and the placeholders in SaveQuota depend on it, and
// SaveQuota splits the text at ", ".
QString quotaFields()
{
    QString f = QStringLiteral("\"Betrag\", \"Soll\"");
    for (int i = 1; i <= 4; ++i)
        f += QStringLiteral(", \"BetragQ%1\", \"SollQ%1\", \"IstQ%1\", \"ErgebnisQ%1\"").arg(i);
    return f;
}

// Yields the 18 values in exactly the order of quotaFields, with cents turned back into decimal
// amounts.
QVariantList quotaValues(const QuotaValues& v)
{
    QVariantList out{double(v.amount) / 100.0, v.target};
    for (const QuotaQuarter& q : v.quarters)
        out << double(q.amount) / 100.0 << q.target << q.actual << double(q.result) / 100.0;
    return out;
}

// Expects two binds, the club first and then the season. COALESCE lets an empty season find the
// rows where SaveQuota stored NULL.
QString quotaKey()
{
    return QStringLiteral("\"VNr\" = ? COLLATE NOCASE AND COALESCE(\"Spielzeit\",'') = ? COLLATE NOCASE");
}

} // namespace

std::optional<QuotaValues> LoadQuota(const QString& clubNo, const QString& season)
{
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT %1 FROM \"SRSollIst\" WHERE %2 ORDER BY rowid LIMIT 1").arg(quotaFields(), quotaKey()),
                           {clubNo, season});
    if (!q.next())
        return std::nullopt;
    QuotaValues v;
    v.amount = centsOf(q.value(0));
    v.target = q.value(1).toInt();
    // Quarter i starts at position 2 + 4 * i, so the first one reads 2 to 5 and the last one 14 to
    // 17.
    for (int i = 0; i < 4; ++i) {
        QuotaQuarter& qq = v.quarters[size_t(i)];
        qq.amount = centsOf(q.value(2 + 4 * i));
        qq.target = q.value(3 + 4 * i).toInt();
        qq.actual = q.value(4 + 4 * i).toInt();
        // The stored result is taken over as it is; it is not recalculated from target and actual.
        qq.result = centsOf(q.value(5 + 4 * i));
    }
    return v;
}

void SaveQuota(const QString& clubNo, const QString& season, const QuotaValues& v)
{
    const QSqlDatabase d = divisionDb();
    db::Transaction tx(d);
    // Picks the row with the lowest rowid, as LoadQuota does, so that with duplicate rows the one
    // updated is the one that is read.
    const QVariant rowId =
        db::scalar(d, QStringLiteral("SELECT rowid FROM \"SRSollIst\" WHERE %1 ORDER BY rowid LIMIT 1").arg(quotaKey()), {clubNo, season});
    // Nine characters hold a season such as "2025/2026".
    const QVariant seasonValue = season.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(season.left(9));
    QVariantList binds{clubNo.left(10), seasonValue};
    binds += quotaValues(v);
    if (rowId.isValid() && !rowId.isNull()) {
        QString sets = QStringLiteral("\"VNr\" = ?, \"Spielzeit\" = ?");
        for (const QString& f : quotaFields().split(QStringLiteral(", ")))
            sets += QStringLiteral(", %1 = ?").arg(f);
        // The rowid is appended last to meet the WHERE placeholder after the 20 SET values.
        binds << rowId;
        db::exec(d, QStringLiteral("UPDATE \"SRSollIst\" SET %1 WHERE rowid = ?").arg(sets), binds);
    } else {
        // The 18 repeated placeholders stand for the columns of quotaFields; together with club
        // and season they match the 20 binds. A new column there needs this number changed as
        // well.
        db::exec(d,
                 QStringLiteral("INSERT INTO \"SRSollIst\" (\"VNr\", \"Spielzeit\", %1) VALUES (?, ?%2)")
                     .arg(quotaFields(), QStringLiteral(", ?").repeated(18)),
                 binds);
    }
    tx.commit();
}

QSet<QString> ClubsWithQuota(const QString& season)
{
    QSet<QString> out;
    // The numbers are returned in lower case, so a caller has to lower its own number before
    // looking it up in the set.
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT LOWER(COALESCE(\"VNr\",'')) FROM \"SRSollIst\" WHERE COALESCE(\"Spielzeit\",'') = ? COLLATE NOCASE"),
                           {season});
    while (q.next())
        out.insert(q.value(0).toString());
    return out;
}

namespace {

using db::FieldType;

const db::TableDef& tempSollIstDef()
{
    // The column order must match the rows built in BuildQuotaPrintTables: running number, club
    // number, club name, season, then the values in the order of quotaFields.
    static const db::TableDef def{"TempSollIst",
                                  {{"LfdNr", FieldType::AutoInc, 0},    {"VNr", FieldType::Alpha, 10},      {"VName", FieldType::Alpha, 30},
                                   {"Spielzeit", FieldType::Alpha, 9},  {"Betrag", FieldType::Money, 0},    {"Soll", FieldType::Short, 0},
                                   {"BetragQ1", FieldType::Money, 0},   {"SollQ1", FieldType::Short, 0},    {"IstQ1", FieldType::Short, 0},
                                   {"ErgebnisQ1", FieldType::Money, 0}, {"BetragQ2", FieldType::Money, 0},  {"SollQ2", FieldType::Short, 0},
                                   {"IstQ2", FieldType::Short, 0},      {"ErgebnisQ2", FieldType::Money, 0}, {"BetragQ3", FieldType::Money, 0},
                                   {"SollQ3", FieldType::Short, 0},     {"IstQ3", FieldType::Short, 0},     {"ErgebnisQ3", FieldType::Money, 0},
                                   {"BetragQ4", FieldType::Money, 0},   {"SollQ4", FieldType::Short, 0},    {"IstQ4", FieldType::Short, 0},
                                   {"ErgebnisQ4", FieldType::Money, 0}},
                                  "LfdNr",
                                  {}};
    return def;
}

const db::TableDef& tempSchiriDef()
{
    static const db::TableDef def{"TempSchiri",
                                  {{"LfdNr", FieldType::AutoInc, 0},
                                   {"VNr", FieldType::Alpha, 10},
                                   {"SRNummer", FieldType::Alpha, 15},
                                   {"Schiri", FieldType::Alpha, 50},
                                   {"Aktiv", FieldType::Alpha, 13}},
                                  "LfdNr",
                                  {}};
    return def;
}

} // namespace

void BuildQuotaPrintTables(const std::vector<MarkedClub>& marked, const QString& season, bool activeOnly)
{
    std::vector<QVariantList> quota, referees;
    for (const MarkedClub& c : marked) {
        if (const auto v = LoadQuota(c.number, season)) {
            // The running number counts the rows collected so far, so it has no gaps. A marked
            // club without a quota row gets no entry here, although its referees are still listed
            // below.
            QVariantList row{qint64(quota.size() + 1), c.number, c.name, season};
            row += quotaValues(*v);
            quota.push_back(std::move(row));
        }
    }
    // Every club's referees in one read, by club and name.
    QHash<QString, std::vector<QVariantList>> byClub;
    {
        // The rows come sorted by name across all clubs; since they are appended to their club's
        // list in that order, each list is sorted as well.
        QSqlQuery q = db::exec(masterDb(),
                               QStringLiteral("SELECT DISTINCT COALESCE(\"SRVerein\",''), COALESCE(\"SRNummer\",''), "
                                              "COALESCE(\"SRName\",'') || ' ' || COALESCE(\"SRVorname\",'') AS n, COALESCE(\"SRAktiv\",0) "
                                              "FROM \"Schiri\" %1 ORDER BY n COLLATE DE, 2")
                                   .arg(activeOnly ? QStringLiteral("WHERE \"SRAktiv\" = 1") : QString()));
        while (q.next())
            byClub[q.value(0).toString()].push_back(
                {q.value(1).toString(), q.value(2).toString(), !activeOnly && q.value(3).toInt() != 1 ? QStringLiteral("(nicht aktiv)") : QString()});
    }
    for (const MarkedClub& c : marked)
        for (const QVariantList& r : byClub.value(c.number))
            referees.push_back({qint64(referees.size() + 1), c.number, r[0], r[1], r[2]});
    const QString folder = Global().TempFilesDir;
    db::fillScratchTable(folder, tempSollIstDef(), quota);
    db::fillScratchTable(folder, tempSchiriDef(), referees);
}

void DropQuotaPrintTables()
{
    // These names must stay the same as those in tempSollIstDef, tempSchiriDef and
    // QuotaPrintRequest.
    db::dropScratchTable(Global().TempFilesDir, QStringLiteral("TempSollIst"));
    db::dropScratchTable(Global().TempFilesDir, QStringLiteral("TempSchiri"));
}

report::ReportRequest QuotaPrintRequest(bool newPagePerClub, bool withReferees)
{
    report::ReportRequest r(report::reportFile(QStringLiteral("VNX_SRSollIst.RPT")), QStringLiteral("Schiedsrichter Soll - Ist"));
    r.main.setTable(0, Global().TempFilesDir, QStringLiteral("TempSollIst"));
    // The referee list belongs to the subreport, while the quota rows feed the main report;
    // MitSchiri passes on whether referees are wanted.
    r.sub(1).setTable(0, Global().TempFilesDir, QStringLiteral("TempSchiri"));
    r.main.setFormula(QStringLiteral("Umbruch"), newPagePerClub);
    r.main.setFormula(QStringLiteral("MitSchiri"), withReferees);
    return r;
}

} // namespace vnx::referees
