/*
 * Builds the text records that export framework plans, referee quota figures and training data,
 * and supplies the lists from which a user picks what to export. A static table of layouts drives
 * both directions of the work: the same field list names the SELECT columns and tells writeRow how
 * to encode each value, so the two stay in step. Plans, figures and training rows come from the
 * division database, while club and district names come from the master database and are joined in
 * memory by number. The selection functions run first; their numbers are then handed to the Write
 * functions, which emit master records before the rows that refer to them.
 */
#include "exchange/EvaluationRecords.h"

#include "core/Connections.h"
#include "exchange/ExchangeRead.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace vnx::exchange {

namespace {

using VK = ValueKind;

// These one-letter helpers pair a column name with the kind that encodeValue later uses for its
// value. The name is kept as a bare pointer, so pass string literals or other storage that lives
// as long as the layouts.
RecordField T(const char* c) { return {c, VK::Text}; }
RecordField X(const char* c) { return {c, VK::Escaped}; }
RecordField FD(const char* c) { return {c, VK::FullDate}; }
RecordField B(const char* c) { return {c, VK::Bool}; }
RecordField N(const char* c) { return {c, VK::Number}; }
RecordField C(const char* c) { return {c, VK::Currency}; }

RecordDef def(const char* tag, const char* table, std::vector<RecordField> fields)
{
    return {tag, table, LineEnd::TwoTabs, std::move(fields)};
}

// The second field has no column: its text is supplied by the caller of writeRow. That gives 21
// fields but only 20 selected columns, 4 fixed ones plus 4 for each quarter.
std::vector<RecordField> quarters()
{
    std::vector<RecordField> f{T("VNr"), {nullptr, VK::ListText}, T("Spielzeit"), C("Betrag"), N("Soll")};
    static const char* const names[4][4] = {{"BetragQ1", "SollQ1", "IstQ1", "ErgebnisQ1"},
                                            {"BetragQ2", "SollQ2", "IstQ2", "ErgebnisQ2"},
                                            {"BetragQ3", "SollQ3", "IstQ3", "ErgebnisQ3"},
                                            {"BetragQ4", "SollQ4", "IstQ4", "ErgebnisQ4"}};
    // Fields are appended quarter by quarter, so BetragQ1, SollQ1, IstQ1 and ErgebnisQ1 all
    // precede BetragQ2. This order is the order in the written record.
    for (const auto& q : names)
        f.insert(f.end(), {C(q[0]), N(q[1]), N(q[2]), C(q[3])});
    return f;
}

std::vector<RecordField> training()
{
    std::vector<RecordField> f{T("SRNummer"), T("SRName"), T("SRKreis"), T("SRVerein"), T("Spielzeit")};
    static const char* const parts[] = {"Teil1", "Teil2", "Teil3", "Teil4", "Teil5", "Teil6",
                                        "Teil7", "Teil8", "Teil9", "Teil10", "Teil11", "Teil12"};
    static const char* const notes[] = {"Txt1", "Txt2", "Txt3", "Txt4", "Txt5", "Txt6",
                                        "Txt7", "Txt8", "Txt9", "Txt10", "Txt11", "Txt12"};
    // All twelve flags come first and all twelve notes after them, not in pairs: Teil1 is field 5
    // counting from 0, Txt1 is field 17.
    for (const char* p : parts)
        f.push_back(B(p));
    for (const char* n : notes)
        f.push_back(T(n));
    return f;
}

// The layouts are looked up by position, so their order must match the values of EvaluationRecord;
// a new entry needs its enumerator at the same place. The vector is const and built once, which
// keeps references and pointers to its elements valid for the rest of the run.
const std::vector<RecordDef>& defs()
{
    static const std::vector<RecordDef> d = {
        def("INI", "RahmenIni",
            {T("Bezeichnung"), T("Spielzeit"), FD("TerminVon"), FD("TerminBis"), FD("WinterVon"), FD("WinterBis"),
             B("WinterPause"), B("Sonntage"), N("PokalTage")}),
        def("T1", "RahmenIni", {X("Text1")}),
        def("T2", "RahmenIni", {X("Text2")}),
        def("T3", "RahmenIni", {X("Text3")}),
        def("T4", "RahmenIni", {X("Text4")}),
        def("T5", "RahmenIni", {X("Text5")}),
        def("P", "Rahmenplan",
            {FD("Datum"), T("Bemerkung"), T("24"), T("22"), T("20"), T("18"), T("16"), T("14"), T("12"), T("10"), T("8"),
             T("6"), T("4"), T("P")}),
        def("SSI", "SRSollIst", quarters()),
        def("SSU", "SRSchulung", training()),
    };
    return d;
}

// Builds the SELECT list in layout order, leaving out fields without a column. Quoting is
// essential for the plan table, whose columns have names such as 24 and 22: unquoted, SELECT 24
// would return the number 24 for every row.
QString columns(const RecordDef& d)
{
    QStringList cols;
    for (const RecordField& f : d.fields)
        if (f.column)
            cols << db::quoteIdent(QString::fromLatin1(f.column));
    return cols.join(QLatin1String(", "));
}

// The layout's fields of the current row, the list text (if any) taken from listText.
void writeRow(PayloadWriter& out, const RecordDef& d, const QSqlQuery& q, const QString& listText = {})
{
    QStringList fields;
    // Counts selected columns, not fields, and advances only when a field has a column. In the
    // quota layout VNr reads value 0, the list text reads none, and Spielzeit reads value 1
    // although it is field 2. The query must therefore begin with exactly the list from columns().
    int col = 0;
    for (const RecordField& f : d.fields)
        fields << (f.column ? encodeValue(f.kind, q.value(col++)) : encodeValue(f.kind, listText));
    out.writeEncoded(d, fields);
}

// A table name can't be bound as a parameter, so it is quoted into the statement. Rows without a
// season are left out, and the latest season comes first in the column's sort order.
QStringList seasonsOf(const char* table)
{
    QStringList out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"Spielzeit\" FROM %1 WHERE \"Spielzeit\" IS NOT NULL "
                                                        "ORDER BY \"Spielzeit\" DESC")
                                             .arg(db::quoteIdent(QString::fromLatin1(table))));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

struct MasterClub {
    QString name, district;
};

// The master clubs by number (the figures lie in the division folder, the clubs in the master's).
std::map<QString, MasterClub> masterClubs()
{
    std::map<QString, MasterClub> out;
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"VNr\", \"VereinName\", \"VKreis\" FROM \"Vereine\" ORDER BY rowid"));
    // try_emplace keeps the entry already there, so when a club number occurs twice the row with
    // the lowest rowid wins.
    while (q.next())
        out.try_emplace(q.value(0).toString(), MasterClub{q.value(1).toString(), q.value(2).toString()});
    return out;
}

QStringList quotaClubNumbers(const QString& season)
{
    QStringList out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"VNr\" FROM \"SRSollIst\" WHERE \"Spielzeit\" = ?"), {season});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Sorts from the given index onward, which lets callers keep a leading "alle" entry in place by
// passing 1. Equal texts are ordered by key, compared as strings, so key "10" comes before "9".
void sortByText(std::vector<Choice>& c, size_t from)
{
    std::stable_sort(c.begin() + qsizetype(from), c.end(), [](const Choice& a, const Choice& b) {
        const int t = db::germanCompare(a.text, b.text);
        return t != 0 ? t < 0 : a.key < b.key;
    });
}

} // namespace

const RecordDef& evaluationRecordDef(EvaluationRecord type)
{
    return defs()[size_t(type)];
}

void registerEvaluationRecordDefs()
{
    // The static initialiser runs once however often the function is called, so no layout is
    // registered twice. The registry receives pointers into the static table.
    static const bool once = [] {
        // Relies on the header, the five texts and the date row being the first seven layouts,
        // indexes 0 to 6. Something inserted among them would also be registered for the RTP kind.
        for (int t = 0; t <= int(EvaluationRecord::DateRow); ++t)
            addExchangeRecordDef({ExchangeKind::RTP}, &evaluationRecordDef(EvaluationRecord(t)));
        addExchangeRecordDef({ExchangeKind::SSI}, &evaluationRecordDef(EvaluationRecord::SSI));
        addExchangeRecordDef({ExchangeKind::SSU}, &evaluationRecordDef(EvaluationRecord::SSU));
        return true;
    }();
    (void)once;
}

bool FrameworkPlanTableExists()
{
    return db::tableExists(divisionDb(), QStringLiteral("RahmenIni"));
}

// The choice shows the plan's name and carries the season as its key. The key alone doesn't
// identify a plan, since several plans can share a season; the other plan functions need both
// values.
std::vector<Choice> FrameworkPlans()
{
    std::vector<Choice> out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT \"Bezeichnung\", \"Spielzeit\" FROM \"RahmenIni\" "
                                                        "ORDER BY \"Spielzeit\" DESC, \"Bezeichnung\" COLLATE DE, rowid"));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// A plan is exportable only with a count of 1; 0 and anything above 1 are the two cases that
// frameworkHeaderRefusal words for the user.
int FrameworkHeaderCount(const QString& name, const QString& season)
{
    return db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM \"RahmenIni\" WHERE \"Bezeichnung\" = ? AND \"Spielzeit\" = ?"),
                      {name, season})
        .toInt();
}

QString frameworkHeaderRefusal()
{
    return QStringLiteral("Der Rahmenterminplan kann nicht exportiert werden: seine Kopfdaten fehlen oder sind mehrfach gespeichert.");
}

// Writes the header, the five texts and then the date rows by date. Only the first matching header
// row is read, so the count should be checked beforehand; with no header row the date rows are
// still written.
void WriteFrameworkPlan(PayloadWriter& out, const QString& name, const QString& season)
{
    const QSqlDatabase d = divisionDb();
    const RecordDef& ini = evaluationRecordDef(EvaluationRecord::INI);
    {
        // The five texts are selected behind the header's nine columns, so Text1 is value 9 and
        // Text5 value 13. writeRow reads only values 0 to 8, which lets one query serve all six
        // records.
        QSqlQuery q = db::exec(d, QStringLiteral("SELECT %1, \"Text1\", \"Text2\", \"Text3\", \"Text4\", \"Text5\" FROM \"RahmenIni\" "
                                                 "WHERE \"Bezeichnung\" = ? AND \"Spielzeit\" = ?")
                                      .arg(columns(ini)),
                               {name, season});
        if (q.next()) {
            writeRow(out, ini, q);
            for (int t = 0; t < 5; ++t)
                out.writeEncoded(evaluationRecordDef(EvaluationRecord(int(EvaluationRecord::T1) + t)),
                                 {escapeText(q.value(ini.fieldCount() + t).toString())});
        }
    }
    const RecordDef& row = evaluationRecordDef(EvaluationRecord::DateRow);
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT %1 FROM \"Rahmenplan\" WHERE \"Bezeichnung\" = ? AND \"Spielzeit\" = ? "
                                             "ORDER BY \"Datum\", rowid")
                                  .arg(columns(row)),
                           {name, season});
    while (q.next())
        writeRow(out, row, q);
}

QStringList QuotaSeasons()
{
    return seasonsOf("SRSollIst");
}

// Lists the districts of clubs that have figures in the season. The figures hold only club
// numbers, so the district is taken from the master club; clubs unknown there contribute none, and
// a district number without a master row is left out.
std::vector<Choice> QuotaDistricts(const QString& season)
{
    const std::map<QString, MasterClub> clubs = masterClubs();
    QStringList districts;
    for (const QString& c : quotaClubNumbers(season))
        if (const auto it = clubs.find(c); it != clubs.end())
            districts << it->second.district;
    std::vector<Choice> out{{QStringLiteral("alle"), QString::fromLatin1(kAllDistrictsKey)}};
    QSqlQuery q(masterDb());
    q.prepare(QStringLiteral("SELECT \"Name\" FROM \"Kreise\" WHERE \"Nummer\" = ? ORDER BY rowid LIMIT 1"));
    // Many clubs share a district, so without this the district would be listed once per club.
    districts.removeDuplicates();
    for (const QString& k : districts) {
        q.bindValue(0, k);
        if (q.exec() && q.next())
            out.push_back({q.value(0).toString(), k});
        q.finish();
    }
    sortByText(out, 1);
    return out;
}

// Returns number and name for each club, in that order, sorted by name. Clubs missing from the
// master data don't appear, even when all districts are chosen.
ListRows QuotaClubs(const QString& season, const QString& district)
{
    const std::map<QString, MasterClub> clubs = masterClubs();
    const bool all = district == QLatin1String(kAllDistrictsKey);
    std::vector<Choice> rows;
    for (const QString& c : quotaClubNumbers(season))
        if (const auto it = clubs.find(c); it != clubs.end() && (all || it->second.district == district))
            rows.push_back({it->second.name, c});
    sortByText(rows, 0);
    ListRows out;
    for (const Choice& r : rows)
        out.push_back({r.key, r.text});
    return out;
}

void WriteQuotaKind(MasterRecordWriter& w, const QString& season, const QStringList& clubs, const QStringList& districts)
{
    // One snapshot of the figures, the file lock taken once rather than per club.
    db::Transaction snapshot(divisionDb());
    // Club and district records go out before the figures, in the order the caller passed them.
    for (const QString& c : clubs)
        w.WriteClubRecord(c);
    for (const QString& k : districts)
        w.WriteDistrictRecord(k);
    const RecordDef& ssi = evaluationRecordDef(EvaluationRecord::SSI);
    QSqlQuery q(divisionDb());
    // Forward-only mode has to be set before the query is prepared; each result is read once, so
    // nothing needs caching.
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT %1 FROM \"SRSollIst\" WHERE \"VNr\" = ? AND \"Spielzeit\" = ? ORDER BY rowid LIMIT 1").arg(columns(ssi));
    if (!q.prepare(sql))
        throw db::DbError(QStringLiteral("Die SR-Soll-Ist-Daten können nicht gelesen werden."));
    const std::map<QString, MasterClub> master = masterClubs();
    for (const QString& c : clubs) {
        q.bindValue(0, c);
        q.bindValue(1, season);
        if (!q.exec())
            throw db::DbError(QStringLiteral("Die SR-Soll-Ist-Daten können nicht gelesen werden."));
        // A club without figures for the season gets no figures row, though its club record is
        // already written. With several rows, LIMIT 1 takes the lowest rowid. A club missing from
        // the master data is written with an empty name.
        if (q.next()) {
            const auto it = master.find(c);
            writeRow(w.out(), ssi, q, it == master.end() ? QString() : it->second.name);
        }
        q.finish();
    }
    // Reached only when every club was read; a DbError leaves the function before the commit.
    snapshot.commit();
}

QStringList TrainingSeasons()
{
    return seasonsOf("SRSchulung");
}

// Unlike the quota figures, training rows carry their own district number, so no detour through
// the clubs is needed. Each master row with that number becomes an entry.
std::vector<Choice> TrainingDistricts(const QString& season)
{
    QStringList numbers;
    QSqlQuery s = db::exec(divisionDb(), QStringLiteral("SELECT DISTINCT \"SRKreis\" FROM \"SRSchulung\" WHERE \"Spielzeit\" = ?"), {season});
    while (s.next())
        numbers << s.value(0).toString();
    std::vector<Choice> out{{QStringLiteral("alle"), QString::fromLatin1(kAllDistrictsKey)}};
    QSqlQuery q(masterDb());
    q.prepare(QStringLiteral("SELECT \"Name\", \"Nummer\" FROM \"Kreise\" WHERE \"Nummer\" = ?"));
    for (const QString& k : numbers) {
        q.bindValue(0, k);
        if (q.exec())
            while (q.next())
                out.push_back({q.value(0).toString(), q.value(1).toString()});
        q.finish();
    }
    sortByText(out, 1);
    return out;
}

TrainingSelection TrainingRows(const QString& season, const QString& district)
{
    const bool all = district == QLatin1String(kAllDistrictsKey);
    // The shared tail of both queries; its placeholders are filled in order, season first and then
    // the district if one is chosen.
    QString where = QStringLiteral(" FROM \"SRSchulung\" WHERE \"Spielzeit\" = ?");
    QVariantList binds{season};
    if (!all) {
        where += QStringLiteral(" AND \"SRKreis\" = ?");
        binds << district;
    }
    TrainingSelection out;
    // The extra condition drops rows whose club is NULL or "0", so they yield no club record. Its
    // value is appended last because its placeholder comes last. The referee query omits the
    // condition, so a referee without a club is still selected.
    QSqlQuery c = db::exec(divisionDb(), QStringLiteral("SELECT \"SRVerein\"") + where + QStringLiteral(" AND \"SRVerein\" > ?"),
                           binds + QVariantList{QStringLiteral("0")});
    while (c.next())
        out.clubs << c.value(0).toString();
    QSqlQuery r = db::exec(divisionDb(), QStringLiteral("SELECT \"SRNummer\"") + where, binds);
    while (r.next())
        out.referees << r.value(0).toString();
    out.clubs = distinctNumbers(out.clubs);
    out.referees = distinctNumbers(out.referees);
    return out;
}

// Writes clubs, districts and referees first, then one training row per referee. rows should come
// from TrainingRows for the same season, as the season is matched again here and a referee without
// a row in it gets no training record.
void WriteTrainingKind(MasterRecordWriter& w, const QString& season, const TrainingSelection& rows, const QStringList& districts)
{
    db::Transaction snapshot(divisionDb());
    for (const QString& c : rows.clubs)
        w.WriteClubRecord(c);
    for (const QString& k : districts)
        w.WriteDistrictRecord(k);
    for (const QString& r : rows.referees)
        w.WriteRefereeRecords(r, std::nullopt);
    const RecordDef& ssu = evaluationRecordDef(EvaluationRecord::SSU);
    const QString sql = QStringLiteral("SELECT %1 FROM \"SRSchulung\" WHERE \"SRNummer\" = ? AND \"Spielzeit\" = ? ORDER BY rowid LIMIT 1").arg(columns(ssu));
    QSqlQuery q(divisionDb());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw db::DbError(QStringLiteral("Die SR-Schulungsdaten können nicht gelesen werden."));
    for (const QString& r : rows.referees) {
        q.bindValue(0, r);
        q.bindValue(1, season);
        if (!q.exec())
            throw db::DbError(QStringLiteral("Die SR-Schulungsdaten können nicht gelesen werden."));
        if (q.next())
            writeRow(w.out(), ssu, q);
        q.finish();
    }
    snapshot.commit();
}

} // namespace vnx::exchange
