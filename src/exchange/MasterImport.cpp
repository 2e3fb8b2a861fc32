/*
 * Takes the master-data records of a read exchange file into the database, merging each with the
 * row stored under the same key. Every record kind has an entry in importTable that maps file
 * fields to columns and gives each a rule for when the file may overwrite stored data. importPage
 * first takes in the clubs that the marked records refer to, then the records, which all pass
 * through importRecord. That method works on a Target, a copy of the table that is read once and
 * kept in step with each store. Player dates are only queued on the way and reach the division's
 * player lists in storePlayerDates, which therefore has to run after the last player.
 */
#include "exchange/MasterImport.h"

#include "core/Global.h"
#include "core/MasterLock.h"
#include "exchange/ExportLists.h"
#include "exchange/ImportPages.h"
#include "exchange/MasterRecords.h"
#include "exchange/RecordValues.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"
#include "platform/db/Values.h"

#include <QSet>
#include <QSqlError>
#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

namespace vnx::exchange {

namespace {

using K = FieldKind;
using R = FieldRule;

// One hook for the whole process, shared by all MasterImport objects. It is empty until
// setBeforeStore fills it, so callers test it before the call.
std::function<void(const ExchangeRecord&)>& beforeStore()
{
    static std::function<void(const ExchangeRecord&)> hook;
    return hook;
}

// Makes a group of fields that is written as a whole or not at all. Each field carries the same
// test column, and importRecord looks at the stored value of that column to decide for the group.
std::vector<ImportField> block(std::initializer_list<std::pair<const char*, int>> fields, const char* test)
{
    std::vector<ImportField> out;
    for (const auto& [column, field] : fields)
        out.push_back({column, field, K::Text, R::Block, test});
    return out;
}

// Appends the parts in the given order. target() numbers the columns in this order, after the key
// columns.
std::vector<ImportField> join(std::initializer_list<std::vector<ImportField>> parts)
{
    std::vector<ImportField> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Fields that decide one by one: outside replace mode a filled stored value stays and only gaps
// are filled from the file.
std::vector<ImportField> byField(K kind, std::initializer_list<std::pair<const char*, int>> fields)
{
    std::vector<ImportField> out;
    for (const auto& [column, field] : fields)
        out.push_back({column, field, kind, R::ByField});
    return out;
}

// Fields the file overwrites even with an empty text, as long as the record carries them.
std::vector<ImportField> always(K kind, std::initializer_list<std::pair<const char*, int>> fields)
{
    std::vector<ImportField> out;
    for (const auto& [column, field] : fields)
        out.push_back({column, field, kind, R::Always});
    return out;
}

// A date field is given when its text sorts after "0".
bool dateGiven(const QString& text)
{
    // Plain text comparison: an empty text and "0" give no date, while "01.07.1990" sorts after
    // "0" because it is longer with the same start.
    return text > QLatin1String("0");
}

// Tells whether a stored value is worth keeping. NULL, a no-date value and an empty text are not,
// but a stored number 0 counts as present because its text is "0".
bool storedPresent(const QVariant& v, K kind)
{
    if (v.isNull())
        return false;
    if (kind == K::Date)
        return !db::isNoDate(v);
    return !v.toString().isEmpty();
}

// Stored NULLs come back typed, the rules' NULLs untyped: both are no value.
bool sameRow(const QVariantList& a, const QVariantList& b)
{
    // Expects both rows to have the same column order and length. Values of different type but
    // equal text, such as a number 1 and the text "1", count as equal, so a mere type difference
    // causes no update.
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].isNull() || b[i].isNull()) {
            if (a[i].isNull() != b[i].isNull())
                return false;
        } else if (a[i] != b[i] && a[i].toString() != b[i].toString()) {
            return false;
        }
    }
    return true;
}

} // namespace

// Only address mode 1 turns on replacing; any other value keeps filled data. The values are given
// by position, so their order has to follow the members of ImportOptions.
ImportOptions ImportOptions::fromSettings()
{
    const GlobalContext& g = Global();
    return {g.ImportAddressMode == 1, g.ImportKeepClubNames, g.ImportKeepPitchNames, g.ImportKeepDistrictNames};
}

// Schema and table are quoted separately, since quoting "schema.table" as one name would make it a
// single identifier. Without a schema the bare table name is used.
QString ImportUnit::master(const QString& table) const
{
    return masterSchema.isEmpty() ? db::quoteIdent(table) : db::quoteIdent(masterSchema) + QLatin1Char('.') + db::quoteIdent(table);
}

// The same for tables of the division, which may lie in another schema than the master tables.
QString ImportUnit::division(const QString& table) const
{
    return divisionSchema.isEmpty() ? db::quoteIdent(table) : db::quoteIdent(divisionSchema) + QLatin1Char('.') + db::quoteIdent(table);
}

// Each call adds a line, without the check for repeats that note() makes.
void ImportAccount::passedOver(int line, const QString& what)
{
    m_lines << QStringLiteral("Zeile %1: %2 – übergangen").arg(line).arg(what);
}

// A text already in the list is dropped, so a hint raised again for later records shows once.
// Lines of passedOver share this list and its limit in text().
void ImportAccount::note(const QString& text)
{
    if (!m_lines.contains(text))
        m_lines << text;
}

QString ImportAccount::text() const
{
    QStringList out;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        out << QStringLiteral("%1: %2 neu, %3 geändert").arg(it.key()).arg(it.value().first).arg(it.value().second);
    // Counts are listed in full, the lines below them only up to ten. With 13 lines, ten are shown
    // and "und 3 weitere" follows; with exactly ten nothing is added.
    const int shown = std::min<int>(10, int(m_lines.size()));
    for (int i = 0; i < shown; ++i)
        out << m_lines[i];
    if (m_lines.size() > shown)
        out << QStringLiteral("und %1 weitere").arg(m_lines.size() - shown);
    return out.join(QLatin1Char('\n'));
}

// The entries are picked by the numeric value of RecordKind, so their order must match the
// enumeration. Each gives the table, its key columns, the file fields that fill those keys, and
// the rule fields as column and field number. Field -1 stands for no file field: the column gets
// the constant "1", as Aktiv of a club does.
const ImportTable& importTable(RecordKind kind)
{
    // Built on first use and never changed, so a Target can hold a pointer into it. Key columns
    // and key fields pair up by position: Vereine2 finds its row by Name from field 3 and Vorname
    // from field 4, and VNr is no part of that key.
    static const std::vector<ImportTable> tables = {
        {"Kreise", {QStringLiteral("Nummer")}, {1},
         join({{{"Name", 2, K::Text, R::Name}},
               block({{"Strasse", 3}, {"PLZ", 4}, {"Ort", 5}, {"Telefon", 6}, {"Telefax", 7}, {"EMail", 8}, {"Internet", 9}, {"Verband", 10}},
                     "Strasse")})},
        {"Vereine", {QStringLiteral("VNr")}, {1},
         join({{{"VereinName", 2, K::Text, R::Name}, {"Trikot1", 3, K::Text, R::Always}},
               block({{"VAnrede", 4}, {"VName", 5}, {"VVorname", 6}, {"VStrasse", 7}, {"VPLZ", 8}, {"VOrt", 9}, {"VTelClub", 10},
                      {"VTelPriv", 11}, {"VTelGesch", 12}, {"VTelMobil", 13}, {"VTelFax", 14}, {"VEMail", 15}},
                     "VName"),
               block({{"PAnrede", 16}, {"PName", 17}, {"PVorname", 18}, {"PStrasse", 19}, {"PPLZ", 20}, {"POrt", 21}, {"PTelPriv", 22},
                      {"PTelGesch", 23}, {"PTelMobil", 24}, {"PTelFax", 25}, {"PEMail", 26}, {"PFunktion", 27}, {"PFunktionSeit", 28}},
                     "PName"),
               {{"Aktiv", -1, K::Flag, R::Always}},
               always(K::Text, {{"VKreis", 30}, {"VVerband", 31}, {"Sortier", 32}, {"VTelClubHeim", 33}, {"Homepage", 34}}),
               {{"SpielGem", 35, K::Flag, R::Always}, {"VNameKurz", 36, K::Text, R::Always}}})},
        {"Vereine2", {QStringLiteral("Name"), QStringLiteral("Vorname")}, {3, 4},
         join({{{"VNr", 1, K::Text, R::Always}},
               block({{"Anrede", 2}, {"Name", 3}, {"Vorname", 4}, {"Strasse", 5}, {"PLZ", 6}, {"Ort", 7}, {"TelPriv", 8}, {"TelGesch", 9},
                      {"TelMobil", 10}, {"TelFax", 11}, {"EMail", 12}, {"Funktion", 13}, {"FunktionSeit", 14}},
                     "Name")})},
        {"Spieler", {QStringLiteral("Passnummer")}, {1},
         join({always(K::Text, {{"Verein", 2}, {"Name", 3}, {"Vorname", 4}}),
               byField(K::Date, {{"GebDat", 5}, {"SpielBerPflicht", 6}, {"SpielBerFreund", 7}, {"SpBerEnde", 17}, {"SpielBerSenioren", 18},
                                 {"AusstellDatum", 19}, {"VorlageDatum", 20}, {"VertragStart", 25}, {"VertragEnde", 26}}),
               byField(K::Text, {{"Strasse", 9}, {"PLZ", 10}, {"Ort", 11}, {"Telefon1", 12}, {"Telefon2", 13}, {"TelMobil", 14},
                                 {"Telefax", 15}, {"EMail", 16}}),
               byField(K::Flag, {{"Aktiv", 8}, {"PassOK", 21}, {"Geschlecht", 23}, {"Vertrag", 24}, {"VertragSen", 27}, {"VertragJun", 28}})})},
        {"Schiri", {QStringLiteral("SRNummer")}, {1},
         join({always(K::Text, {{"SRAnrede", 2}, {"SRName", 3}, {"SRVorname", 4}}),
               byField(K::Text, {{"SRStrasse", 5},      {"SRPLZ", 6},         {"SROrt", 7},          {"SRTelefon1", 8},
                                 {"SRTelefon2", 9},     {"SRTelefax", 10},    {"SRTelMobil", 11},    {"SREMail", 12},
                                 {"SRVerband", 13},     {"SRKreis", 14},      {"SRVerein", 15},      {"SRVerein1", 16},
                                 {"SRVerein1Von", 17},  {"SRVerein1Bis", 18}, {"SRVerein2", 19},     {"SRVerein2Von", 20},
                                 {"SRVerein2Bis", 21},  {"SRVerein3", 22},    {"SRVerein3Von", 23},  {"SRVerein3Bis", 24},
                                 {"SRVerein4", 25},     {"SRVerein4Von", 26}, {"SRVerein4Bis", 27},  {"SRVerein5", 28},
                                 {"SRVerein5Von", 29},  {"SRVerein5Bis", 30}}),
               byField(K::Number, {{"SREhrung", 32}, {"SRStufe", 35}}),
               byField(K::Date, {{"SRGebDat", 31}, {"SRSchiriSeit", 34}}),
               byField(K::Flag, {{"SRAktiv", 33}})})},
        {"Platz", {QStringLiteral("PlNummer")}, {1},
         join({{{"PlBezeichnung", 2, K::Text, R::Name}},
               always(K::Text, {{"PlVerein", 3}, {"PlStrasse", 4}, {"PlPLZ", 5}, {"PlOrt", 6}}),
               block({{"PlAName", 7}, {"PlAVorname", 8}, {"PlAStrasse", 9}, {"PlAPLZ", 10}, {"PlAOrt", 11}, {"PlATelPriv", 12},
                      {"PlATelGesch", 13}, {"PlATelFax", 14}, {"PlATelMobil", 15}, {"PlEMail", 16}},
                     "PlAName")})},
        {"Adressen", {QStringLiteral("AdrName"), QStringLiteral("AdrVorname")}, {7, 8},
         join({always(K::Text, {{"AdrFirma1", 1}, {"AdrFirma2", 2}, {"AdrAbteilung", 3}, {"AdrVerein", 4}, {"AdrFunktion", 5}}),
               block({{"AdrAnrede", 6}, {"AdrName", 7}, {"AdrVorname", 8}, {"AdrStrasse", 9}, {"AdrPLZ", 10}, {"AdrOrt", 11},
                      {"AdrTelPriv", 12}, {"AdrTelGesch", 13}, {"AdrTelFax", 14}, {"AdrTelMobil", 15}, {"AdrEMail", 16},
                      {"AdrKonto", 17}, {"AdrBankleitzahl", 18}, {"AdrBank", 19}},
                     "AdrName"),
               always(K::Text, {{"AdrKreis", 20}, {"AdrVerband", 21}, {"AdrBemerk", 22}})})},
    };
    return tables[size_t(kind)];
}

// One target table, read once: the stored values of its rule columns by row id, and its keys.
struct MasterImport::Target {
    const ImportTable* def = nullptr;
    QString name;
    QString qualified;
    // Each column once, key columns first. SELECT, INSERT, UPDATE and the cached rows all use this
    // order.
    QStringList columns;
    // Runs parallel to columns and drives the conversion of each value to its stored form.
    std::vector<db::FieldDef> fieldDefs;
    std::vector<int> ruleColumn; // column index of each rule field
    // Column index of each key part, in the order of the entry's key fields.
    std::vector<int> keyColumn;
    QHash<QString, int> columnOf;
    std::vector<int> blockColumn; // column of each rule field's block test, or -1
    // Holds the state after the last store, so a later record with the same key is merged with
    // what an earlier one wrote.
    QHash<qint64, QVariantList> rows;
    // Finds a row id by the key texts; 0 is taken as not found.
    KeyIndex index;
    // Prepared once in target() and bound anew for each record, as is the update.
    QSqlQuery insert;
    QSqlQuery update;
    // Players: the division player lists' dates, kept per record and stored set-wise.
    struct PlayerDates {
        QString pass;
        // In the order GebDat, SpielBerPflicht, SpielBerFreund, SpBerEnde; a date that is not
        // given stays a null value.
        QVariant dates[4];
    };
    std::vector<PlayerDates> pendingDates;
    // Columns of these four dates in the cached row, looked up with the first player.
    std::vector<int> dateColumns;
    // Clubs: the file's SG records by their club number.
    std::optional<QHash<QString, std::vector<const ExchangeRecord*>>> jointTeams;
};

MasterImport::MasterImport(ImportUnit unit, const ExchangeContent& file, ImportOptions options, ImportAccount& account)
    : m_unit(std::move(unit)), m_file(file), m_options(options), m_account(account)
{
}

// Defined here because Target is complete only in this file, and destroying the targets needs the
// complete type.
MasterImport::~MasterImport() = default;

// Replaces the hook for every import in the process; an empty function switches it off.
void MasterImport::setBeforeStore(std::function<void(const ExchangeRecord&)> hook)
{
    beforeStore() = std::move(hook);
}

// Runs the hook for one record, and does nothing while none is set.
void MasterImport::beforeStoring(const ExchangeRecord& r)
{
    if (beforeStore())
        beforeStore()(r);
}

// Builds the Target of a kind at its first use and returns the same one later. It lives behind a
// pointer, so the reference stays valid when targets of other kinds are added. Changes made to the
// table elsewhere after this read are not seen.
MasterImport::Target& MasterImport::target(RecordKind kind)
{
    auto& slot = m_targets[kind];
    if (slot)
        return *slot;
    slot = std::make_unique<Target>();
    Target& t = *slot;
    t.def = &importTable(kind);
    t.name = QString::fromLatin1(t.def->table);
    t.qualified = m_unit.master(t.name);
    const db::TableDef* tableDef = db::findTableDef(t.name);
    // Returns the index of a column and adds it if it is new, so a column that is both key and
    // rule field, such as AdrName, gets one index. Every name must exist in the table definition,
    // as the field pointer is dereferenced without a test.
    const auto addColumn = [&](const QString& c) {
        if (t.columnOf.contains(c))
            return t.columnOf.value(c);
        t.columnOf.insert(c, int(t.columns.size()));
        t.columns << c;
        t.fieldDefs.push_back(*tableDef->field(c));
        return int(t.columns.size()) - 1;
    };
    for (const QString& k : t.def->keyColumns)
        t.keyColumn.push_back(addColumn(k));
    for (const ImportField& f : t.def->fields)
        t.ruleColumn.push_back(addColumn(QString::fromLatin1(f.column)));
    // Needs all columns added first: VAnrede is tested by VName, which stands after it in the
    // rules.
    for (const ImportField& f : t.def->fields)
        t.blockColumn.push_back(f.blockTest ? t.columnOf.value(QString::fromLatin1(f.blockTest)) : -1);

    QStringList quoted;
    for (const QString& c : t.columns)
        quoted << db::quoteIdent(c);
    // The row id comes first, so column i of the cached row is result value i + 1. Sorting by row
    // id enters rows with equal keys into the index in a fixed order.
    QSqlQuery q = db::exec(m_unit.db, QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(quoted.join(QLatin1Char(',')), t.qualified));
    QStringList key;
    while (q.next()) {
        QVariantList row;
        row.reserve(t.columns.size());
        for (int i = 0; i < t.columns.size(); ++i)
            row << q.value(i + 1);
        key.clear();
        for (int c : t.keyColumn)
            key << row[c].toString();
        const qint64 id = q.value(0).toLongLong();
        t.index.add(key, id);
        t.rows.insert(id, std::move(row));
    }
    QStringList sets;
    for (const QString& c : quoted)
        sets << c + QStringLiteral(" = ?");
    t.insert = QSqlQuery(m_unit.db);
    // One placeholder per column: for three columns "?," is repeated to "?,?,?," and the last
    // comma is cut off.
    t.insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.qualified, quoted.join(QLatin1Char(',')), QStringLiteral("?,").repeated(quoted.size()).chopped(1)));
    t.update = QSqlQuery(m_unit.db);
    // The row id is the last placeholder, right after those of the columns.
    t.update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(t.qualified, sets.join(QLatin1Char(','))));
    return t;
}

// Finds the stored row by key, lets the rules decide field by field, and writes only if something
// differs. Returns the row id, or 0 for a record passed over because its key is empty. Fields
// numbered above lastField are left alone, whatever the record holds.
qint64 MasterImport::importRecord(RecordKind kind, const ExchangeRecord& r, int lastField)
{
    Target& t = target(kind);
    QStringList key;
    // A key counts as empty only if all its parts are: an address with just a first name is still
    // taken in.
    bool emptyKey = true;
    for (int f : t.def->keyFields) {
        key << r.field(f);
        if (!r.field(f).isEmpty())
            emptyKey = false;
    }
    if (emptyKey) {
        // Indexed by kind like the entries of importTable, so the three lists in this method and
        // there must keep one order.
        static const char* const words[] = {"Kreis ohne Nummer", "Verein ohne Nummer", "Vereinsanschrift ohne Namen",
                                            "Spieler ohne Passnummer", "Schiedsrichter ohne Nummer", "Platz ohne Nummer",
                                            "Adresse ohne Namen"};
        m_account.passedOver(r.line, QString::fromUtf8(words[int(kind)]));
        return 0;
    }
    const qint64 found = t.index.find(key);
    const bool isNew = found == 0;
    // The stored row stays unchanged beside the new one, because the rules test it and the final
    // comparison needs it.
    const QVariantList stored = isNew ? QVariantList() : t.rows.value(found);
    QVariantList row = isNew ? QVariantList(t.columns.size()) : stored;
    // A new row needs its key set here, since some keys, such as Passnummer, are no rule field. A
    // row that was found keeps the spelling of its stored key.
    if (isNew)
        for (size_t i = 0; i < t.keyColumn.size(); ++i)
            row[t.keyColumn[i]] = db::toDb(t.fieldDefs[size_t(t.keyColumn[i])], key[qsizetype(i)]);

    // A short record (a club, referee or pitch as other kinds of file carry it: number and name)
    // writes only the fields it carries; the empty rest would wipe the stored row.
    static const MasterRecord types[] = {MasterRecord::K, MasterRecord::V, MasterRecord::V2, MasterRecord::S,
                                         MasterRecord::SR, MasterRecord::P, MasterRecord::A};
    const RecordDef& layout = masterRecordDef(types[int(kind)]);
    // The highest field number this record may write. If a layout with short records has 36
    // fields, a record of 3 cells carries 2, as cell 0 is no field. One of 36 cells, a single
    // field short, still counts as full and gives 36. A smaller lastField lowers the result
    // further.
    const int carried = std::min(lastField, layout.shortFields > 0 && r.cells.size() - 1 < layout.fieldCount() - 1
                                                ? int(r.cells.size()) - 1
                                                : layout.fieldCount());
    const bool keepName = kind == RecordKind::Club ? m_options.keepClubNames
                          : kind == RecordKind::Pitch ? m_options.keepPitchNames
                          : kind == RecordKind::District ? m_options.keepDistrictNames
                                                         : false;
    // Converts a file text to the column's stored form. Only the exact text "1" makes a flag true;
    // a date not given and an empty number become NULL.
    const auto value = [&](const ImportField& f, int col) -> QVariant {
        const db::FieldDef& def = t.fieldDefs[size_t(col)];
        const QString text = f.field < 0 ? QStringLiteral("1") : r.field(f.field);
        switch (f.kind) {
        case K::Flag:
            return db::toDb(def, text == QLatin1String("1"));
        case K::Date:
            return dateGiven(text) ? db::toDb(def, receivedDate(text)) : QVariant();
        case K::Number:
            return text.isEmpty() ? QVariant() : db::toDb(def, text.toLongLong());
        case K::Text:
            break;
        }
        return db::toDb(def, text);
    };
    for (size_t i = 0; i < t.def->fields.size(); ++i) {
        const ImportField& f = t.def->fields[i];
        const int col = t.ruleColumn[i];
        const QString text = f.field < 0 ? QString() : r.field(f.field);
        // Besides the fields the record does not carry, this skips a constant field when a partial
        // record meets an existing row. A short club record therefore sets Aktiv on a new club but
        // leaves that of a stored one as it is.
        if (f.field > carried || (f.field < 0 && carried < layout.fieldCount() && !isNew))
            continue;
        bool write = false;
        switch (f.rule) {
        case R::Always:
            write = true;
            break;
        case R::Name:
            // The option to keep names protects only a name that is there; an empty stored name is
            // filled from the file.
            write = isNew || !keepName || !storedPresent(stored[col], K::Text);
            break;
        case R::Block:
            // Tests the stored row, not the one being built. VName is written in the middle of its
            // own block, so a test on the new row would find it filled and leave out the fields
            // after it. When the block is written, its empty cells overwrite too, so no old street
            // remains beside a new name.
            write = isNew || m_options.replace || !storedPresent(stored[t.blockColumn[i]], K::Text);
            break;
        case R::ByField:
            if (f.kind == K::Date) {
                // A date that is not given is never written, so the file cannot clear a stored
                // date, even in replace mode.
                write = dateGiven(text) && (isNew || m_options.replace || !storedPresent(stored[col], K::Date));
            } else if (f.kind == K::Flag) {
                // A stored flag of 0 is a value and stays; outside replace mode only NULL is
                // filled.
                write = isNew || m_options.replace || stored[col].isNull();
            } else if (isNew) {
                write = true;
            } else if (m_options.replace) {
                // In replace mode an empty field leaves the stored value standing.
                write = !text.isEmpty();
            } else {
                // Only a gap is filled, with whatever the file has.
                write = !storedPresent(stored[col], f.kind);
            }
            break;
        }
        if (write)
            row[col] = value(f, col);
    }
    // A new referee gets the zero date in these two columns where the file gives none. Existing
    // rows are not touched by this.
    if (isNew && kind == RecordKind::Referee)
        for (const char* c : {"SRGebDat", "SRSchiriSeit"}) {
            const int col = t.columnOf.value(QString::fromLatin1(c));
            if (row[col].isNull())
                row[col] = db::dateToDb(db::zeroDate());
        }

    // Runs once the row is complete and before anything is written. It stands outside the try
    // block, so an exception from the hook reaches the caller as it is and not as an ImportError.
    if (beforeStore())
        beforeStore()(r);
    qint64 id = found;
    try {
        if (isNew) {
            for (int i = 0; i < row.size(); ++i)
                t.insert.bindValue(i, row[i]);
            // exec only reports failure by its result; throwing here leads to the handler below,
            // which adds the line and table.
            if (!t.insert.exec())
                throw db::DbError(t.insert.lastError().text());
            id = t.insert.lastInsertId().toLongLong();
            // Entered at once, so that the same key further down in the file updates this row and
            // does not insert a second one.
            t.index.add(key, id);
            m_account.added(t.name);
        } else if (!sameRow(row, stored)) {
            // Reached only if a value differs: importing the same file again neither writes nor
            // counts an unchanged row.
            for (int i = 0; i < row.size(); ++i)
                t.update.bindValue(i, row[i]);
            t.update.bindValue(int(row.size()), found);
            if (!t.update.exec())
                throw db::DbError(t.update.lastError().text());
            m_account.changed(t.name);
        }
    } catch (const db::DbError& e) {
        throw ImportError(QStringLiteral("Zeile %1, Tabelle %2: %3").arg(r.line).arg(t.name, e.message()));
    }
    // Keeps the cache equal to the table for the next record with this key.
    t.rows.insert(id, row);
    // Passes on the merged row and not the record, so a stored date the file lacks also reaches
    // the player lists. This happens for unchanged players as well.
    if (kind == RecordKind::Player)
        propagatePlayerDates(key.first(), t, row);
    return id;
}

// Only queues the dates; nothing is written to StSpieler before storePlayerDates runs.
void MasterImport::propagatePlayerDates(const QString& pass, Target& t, const QVariantList& row)
{
    // The order must match the list in storePlayerDates, where position i is written to column Di
    // and from there to field i.
    static const char* const fields[] = {"GebDat", "SpielBerPflicht", "SpielBerFreund", "SpBerEnde"};
    if (t.dateColumns.empty())
        for (const char* f : fields)
            t.dateColumns.push_back(t.columnOf.value(QString::fromLatin1(f)));
    Target::PlayerDates d{pass, {}};
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        const QVariant& v = row[t.dateColumns[size_t(i)]];
        if (db::isNoDate(v))
            continue;
        d.dates[i] = v;
        any = true;
    }
    // A player without any of the four dates would change nothing and is not queued.
    if (any)
        t.pendingDates.push_back(std::move(d));
}

// Writes the queued dates to the division's player lists and empties the queue. Without queued
// players it returns at once, so it may be called for any page and more than once.
void MasterImport::storePlayerDates()
{
    const auto it = m_targets.find(RecordKind::Player);
    if (it == m_targets.end() || it->second->pendingDates.empty())
        return;
    Target& t = *it->second;
    static const char* const fields[] = {"GebDat", "SpielBerPflicht", "SpielBerFreund", "SpBerEnde"};
    // Per field, the last record that gives a date wins for the rows of its pass, as if each
    // record had updated them in turn: one statement per field rather than four per player.
    try {
        // The date columns have no type, so SQLite applies no conversion to the bound values. IF
        // NOT EXISTS with the DELETE after it also copes with a table left behind by a run that
        // failed before the DROP.
        db::exec(m_unit.db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS \"vnxImportDates\" (\"Seq\" INTEGER PRIMARY KEY, "
                                           "\"Passnummer\" TEXT, \"D0\", \"D1\", \"D2\", \"D3\")"));
        db::exec(m_unit.db, QStringLiteral("DELETE FROM temp.\"vnxImportDates\""));
        QSqlQuery insert(m_unit.db);
        insert.prepare(QStringLiteral("INSERT INTO temp.\"vnxImportDates\" VALUES (?,?,?,?,?,?)"));
        qint64 seq = 0;
        for (const Target::PlayerDates& d : t.pendingDates) {
            // The rising number keeps the order of the records, which decides between several
            // dates for one pass.
            insert.bindValue(0, ++seq);
            insert.bindValue(1, d.pass);
            for (int i = 0; i < 4; ++i)
                insert.bindValue(2 + i, d.dates[i]);
            if (!insert.exec())
                throw db::DbError(insert.lastError().text());
        }
        const QString table = m_unit.division(QStringLiteral("StSpieler"));
        // In SQLite, plain columns beside max() come from the row that holds the maximum, so V is
        // the date with the highest Seq of its pass. If a pass has D0 set in Seq 1 and 3 and NULL
        // in Seq 5, the date of Seq 3 wins, because the WHERE drops the NULL first. Pass numbers
        // are grouped and joined without regard to ASCII case.
        for (int i = 0; i < 4; ++i)
            db::exec(m_unit.db, QStringLiteral("UPDATE %1 AS s SET %2 = d.\"V\" FROM (SELECT \"Passnummer\" AS \"P\", \"D%3\" AS \"V\", "
                                               "max(\"Seq\") FROM temp.\"vnxImportDates\" WHERE \"D%3\" IS NOT NULL "
                                               "GROUP BY \"Passnummer\" COLLATE NOCASE) AS d "
                                               "WHERE s.\"Passnummer\" = d.\"P\" COLLATE NOCASE")
                                    .arg(table, db::quoteIdent(QString::fromLatin1(fields[i])))
                                    .arg(i));
        db::exec(m_unit.db, QStringLiteral("DROP TABLE temp.\"vnxImportDates\""));
    } catch (const db::DbError& e) {
        throw ImportError(QStringLiteral("Tabelle StSpieler: %1").arg(e.message()));
    }
    // Reached only after all four updates, so a failure leaves the queue filled.
    t.pendingDates.clear();
}

void MasterImport::ImportDistrictRecord(const ExchangeRecord& r)
{
    importRecord(RecordKind::District, r);
}

void MasterImport::ImportClubRecord(const ExchangeRecord& r)
{
    importRecord(RecordKind::Club, r);
}

void MasterImport::ImportClubAddressRecord(const ExchangeRecord& r)
{
    importRecord(RecordKind::ClubAddress, r);
}

void MasterImport::ImportPlayerRecord(const ExchangeRecord& r)
{
    importRecord(RecordKind::Player, r);
}

void MasterImport::ImportPlanPlayerRecord(const ExchangeRecord& r)
{
    // Stops after Geschlecht in field 23: the contract fields 24 to 28 of a stored player stay as
    // they are, and remain NULL for a new one.
    importRecord(RecordKind::Player, r, 23);
}

void MasterImport::ImportRefereeRecord(const ExchangeRecord& r)
{
    importRecord(RecordKind::Referee, r);
}

void MasterImport::ImportPitchRecord(const ExchangeRecord& r)
{
    importRecord(RecordKind::Pitch, r);
}

void MasterImport::ImportAddressRecord(const ExchangeRecord& r)
{
    importRecord(RecordKind::Address, r);
}

// Replaces the stored joint-team rows of one club by those of the file, and first brings in the
// clubs that form the team. clubList is searched for these clubs whether they are marked or not.
void MasterImport::ImportJointTeams(const QString& clubNo, const std::vector<const ExchangeRecord*>& clubList)
{
    // The SG records are grouped on the first call and kept, so the file is not searched again for
    // each club. The pointers refer to the file's records, which must not move while the import
    // runs.
    auto& byClub = target(RecordKind::Club).jointTeams;
    if (!byClub) {
        byClub.emplace();
        for (const ExchangeRecord& r : m_file.records)
            if (r.tag == QLatin1String("SG"))
                (*byClub)[r.field(5)].push_back(&r);
    }
    const std::vector<const ExchangeRecord*> teams = byClub->value(clubNo);
    if (teams.empty())
        return; // a flagged club without SG records keeps its stored rows
    const QString table = m_unit.master(QStringLiteral("SpielGem"));
    try {
        // All rows of the club go first, so teams the file no longer names disappear and repeated
        // imports add no duplicates.
        db::exec(m_unit.db, QStringLiteral("DELETE FROM %1 WHERE \"VNr\" = ?").arg(table), {clubNo});
    } catch (const db::DbError& e) {
        throw ImportError(QStringLiteral("Zeile %1, Tabelle SpielGem: %2").arg(teams.front()->line).arg(e.message()));
    }
    const db::TableDef* def = db::findTableDef(QStringLiteral("SpielGem"));
    for (const ExchangeRecord* sg : teams) {
        // The member club is stored before the row that names it in VereinStamm.
        for (const ExchangeRecord* club : clubList)
            if (club->tag == QLatin1String("V") && club->field(1) == sg->field(1))
                ImportClubRecord(*club);
        if (beforeStore())
            beforeStore()(*sg);
        try {
            db::exec(m_unit.db,
                     QStringLiteral("INSERT INTO %1 (\"VereinStamm\", \"Spielzeit\", \"Hauptverein\", \"Vereinname\", \"VNr\") VALUES (?,?,?,?,?)")
                         .arg(table),
                     {db::toDb(*def->field(QStringLiteral("VereinStamm")), sg->field(1)),
                      db::toDb(*def->field(QStringLiteral("Spielzeit")), sg->field(2)), sg->field(3) == QLatin1String("1") ? 1 : 0,
                      db::toDb(*def->field(QStringLiteral("Vereinname")), sg->field(4)),
                      db::toDb(*def->field(QStringLiteral("VNr")), sg->field(5))});
        } catch (const db::DbError& e) {
            throw ImportError(QStringLiteral("Zeile %1, Tabelle SpielGem: %2").arg(sg->line).arg(e.message()));
        }
        // Each row counts as new, even if it takes the place of one deleted above.
        m_account.added(QStringLiteral("SpielGem"));
    }
}

// The marks belong to clubList by position; entries beyond the end of the marks count as unmarked.
void MasterImport::ImportMarkedClubs(const std::vector<const ExchangeRecord*>& clubList, const std::vector<bool>& marks)
{
    // Without a single mark nothing is written, not even joint teams.
    if (std::find(marks.begin(), marks.end(), true) == marks.end())
        return;
    for (size_t i = 0; i < clubList.size(); ++i) {
        const ExchangeRecord& club = *clubList[i];
        if (club.tag == QLatin1String("V") && i < marks.size() && marks[i])
            ImportClubRecord(club);
        // Tested apart from the mark: once any club is marked, each listed club with SpielGem set
        // has its joint teams taken in.
        if (club.field(35) == QLatin1String("1"))
            ImportJointTeams(club.field(1), clubList);
    }
}

// Adds the SRA records of the file that are not stored yet; existing absences are noted and never
// changed.
void MasterImport::ImportAbsences()
{
    // Writes dates still queued from players that were imported one by one and not through
    // importPage.
    storePlayerDates();
    const QString table = m_unit.master(QStringLiteral("SR_Ausfall"));
    const db::TableDef* def = db::findTableDef(QStringLiteral("SR_Ausfall"));
    const auto dateOf = [](const QString& text) {
        return dateGiven(text) ? QVariant(db::dateToDb(receivedDate(text))) : QVariant();
    };
    QSqlQuery find(m_unit.db);
    // IS in place of = because an open start or end is NULL: "= NULL" is never true in SQL, and
    // such an absence would be stored again with each import.
    find.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE \"SRNummer\" = ? COLLATE NOCASE AND \"DatumVon\" IS ? AND \"DatumBis\" IS ? LIMIT 1").arg(table));
    // An absence the file repeats (older files write a referee once per role) is one row of the
    // file: stored or noted once, never "bereits vorhanden" against itself.
    std::set<std::tuple<QString, QString, QString>> inFile;
    for (const ExchangeRecord& r : m_file.records) {
        if (r.tag != QLatin1String("SRA"))
            continue;
        const QVariant from = dateOf(r.field(2)), to = dateOf(r.field(3));
        // The number is lowered to match the NOCASE search in the table. The reason is no part of
        // the comparison, so of two records that differ only there the first one counts.
        if (!inFile.insert({r.field(1).toLower(), from.toString(), to.toString()}).second)
            continue;
        find.bindValue(0, r.field(1));
        find.bindValue(1, from);
        find.bindValue(2, to);
        if (!find.exec())
            throw ImportError(QStringLiteral("Zeile %1, Tabelle SR_Ausfall: %2").arg(r.line).arg(find.lastError().text()));
        if (find.next()) {
            m_account.note(QStringLiteral("Zeile %1: Ausfallzeit bereits vorhanden").arg(r.line));
            continue;
        }
        // Ends the SELECT before the table it reads is written on the same connection.
        find.finish();
        if (beforeStore())
            beforeStore()(r);
        try {
            db::exec(m_unit.db, QStringLiteral("INSERT INTO %1 (\"SRNummer\", \"DatumVon\", \"DatumBis\", \"Grund\") VALUES (?,?,?,?)").arg(table),
                     {db::toDb(*def->field(QStringLiteral("SRNummer")), r.field(1)), from, to,
                      db::toDb(*def->field(QStringLiteral("Grund")), r.field(4))});
        } catch (const db::DbError& e) {
            throw ImportError(QStringLiteral("Zeile %1, Tabelle SR_Ausfall: %2").arg(r.line).arg(e.message()));
        }
        m_account.added(QStringLiteral("SR_Ausfall"));
    }
}

// The marks of districts and clubs are handled by their own branches, without progress calls. For
// the other pages the clubs come first, then the marked records. A false from the progress
// function ends the import by ImportCancelled; what was written until then is not undone here.
void MasterImport::importPage(int page, const std::vector<const ExchangeRecord*>& marked, const std::vector<const ExchangeRecord*>& clubList,
                              const std::vector<bool>& clubMarks)
{
    if (page == ImpDistricts) {
        for (const ExchangeRecord* r : marked)
            ImportDistrictRecord(*r);
        return;
    }
    if (page == ImpClubs) {
        ImportMarkedClubs(clubList, clubMarks);
        return;
    }
    // The clubs the marked records refer to.
    static const std::vector<std::vector<int>> clubFields = {{}, {}, {1}, {2}, {15, 16, 19, 22, 25, 28}, {3}, {4}};
    // Each club number once, however many records name it. A referee can add up to six, from
    // SRVerein and SRVerein1 to SRVerein5.
    std::set<QString> numbers;
    for (const ExchangeRecord* r : marked)
        for (int f : clubFields[size_t(page)])
            numbers.insert(r->field(f));
    std::vector<bool> marks(clubList.size(), false);
    QSet<QString> inFile;
    for (size_t i = 0; i < clubList.size(); ++i) {
        inFile.insert(clubList[i]->field(1));
        if (numbers.count(clubList[i]->field(1)))
            marks[i] = true;
    }
    // An empty number and "0" mean no club and give no note. A number missing from the file is
    // only reported, and the record that names it is still imported.
    for (const QString& n : numbers)
        if (!n.isEmpty() && n != QLatin1String("0") && !inFile.contains(n))
            m_account.note(QStringLiteral("Verein %1 ist nicht in der Datei").arg(n));
    ImportMarkedClubs(clubList, marks);
    const int total = int(marked.size());
    // The progress function is asked before the records 0, 250, 500 and so on; with 600 records it
    // hears 0, 250, 500 and at the end 600.
    int done = 0;
    for (const ExchangeRecord* r : marked) {
        // Often enough for a bar that moves, rare enough to cost nothing beside the storing.
        if (m_progress && done % 250 == 0 && !m_progress(done, total))
            throw ImportCancelled();
        ++done;
        switch (page) {
        case ImpOfficials:
            ImportClubAddressRecord(*r);
            break;
        case ImpPlayers:
            ImportPlayerRecord(*r);
            break;
        case ImpReferees:
            ImportRefereeRecord(*r);
            break;
        case ImpPitches:
            ImportPitchRecord(*r);
            break;
        default:
            ImportAddressRecord(*r);
            break;
        }
    }
    // One flush for the whole page; on pages without players it finds nothing to do.
    storePlayerDates();
    // Reports the full count after the last store. A cancel is still accepted here, although all
    // records are written by then.
    if (m_progress && !m_progress(total, total))
        throw ImportCancelled();
}

// Lists the locked categories that an import of this page would write; an empty result means the
// lock does not stand in the way.
QStringList lockedCategories(int page, int lockValue, bool absences)
{
    using B = MasterDataLockBit;
    std::vector<std::pair<B, const char*>> writes;
    switch (page) {
    case ImpDistricts:
        writes = {{B::Kreise, "Kreise"}};
        break;
    case ImpOfficials:
        writes = {{B::Vereinsadressen, "Vereinsanschriften"}};
        break;
    case ImpPlayers:
        writes = {{B::Spieler, "Spieler"}};
        break;
    case ImpReferees:
        writes = {{B::Schiedsrichter, "Schiedsrichter"}};
        break;
    case ImpPitches:
        writes = {{B::Plaetze, "Plätze"}};
        break;
    case ImpAddresses:
        writes = {{B::Adressen, "Adressen"}};
        break;
    case ImpRefereeEval:
        writes = {{B::Kreise, "Kreise"}};
        break;
    case ImpTraining:
        writes = {{B::Kreise, "Kreise"}, {B::Schiedsrichter, "Schiedsrichter"}};
        break;
    default:
        break;
    }
    // These pages bring in the clubs their records refer to, and with them joint teams, so both
    // locks count too. For the clubs page, which has no case above, they are the only entries. The
    // comparison relies on the districts page having the lowest number.
    if (page > ImpDistricts && page != ImpFramework) {
        writes.push_back({B::Vereine, "Vereine"});
        writes.push_back({B::Spielgemeinschaften, "Spielgemeinschaften"});
    }
    // Absences fall under the referees' lock. The two pages left out have that category already,
    // and it would otherwise be named twice.
    if (absences && page != ImpReferees && page != ImpTraining)
        writes.push_back({B::Schiedsrichter, "Schiedsrichter"});
    QStringList out;
    for (const auto& [bit, word] : writes)
        if (MasterDataLockBits::isLocked(lockValue, bit))
            out << QString::fromUtf8(word);
    return out;
}

// Meant for a list that is not empty; the categories are joined as in "Spieler, Vereine".
QString lockedText(const QStringList& categories)
{
    return QStringLiteral("Die Stammdaten sind gesperrt: ") + categories.join(QStringLiteral(", "))
        + QStringLiteral(".\n\nHeben Sie die Sperre im Fenster \"Passwort\" auf, um zu importieren.");
}

// Picked by page number without a range check, so only the seven pages from districts to addresses
// may ask for texts.
const ImportPageTexts& importPageTexts(int page)
{
    static const ImportPageTexts texts[] = {
        {"Es sind keine Kreise markiert.", "Die markierten Kreise wurden importiert.", "Kreise importieren", "Kreise werden importiert …"},
        {"Es sind keine Vereine markiert.", "Die markierten Vereine wurden importiert.", "Vereine importieren", "Vereine werden importiert …"},
        {"Es sind keine Anschriften markiert.", "Die markierten Anschriften wurden importiert.", "Vereinsanschriften importieren", "Anschriften werden importiert …"},
        {"Es sind keine Spieler markiert.", "Die markierten Spieler wurden importiert.", "Spieler importieren", "Spieler werden importiert …"},
        {"Es sind keine Schiedsrichter markiert.", "Die markierten Schiedsrichter wurden importiert.", "Schiedsrichter importieren", "Schiedsrichter werden importiert …"},
        {"Es sind keine Plätze markiert.", "Die markierten Plätze wurden importiert.", "Plätze importieren", "Plätze werden importiert …"},
        {"Es sind keine Adressen markiert.", "Die markierten Adressen wurden importiert.", "Adressen importieren", "Adressen werden importiert …"},
    };
    return texts[page];
}

// Takes the closing sentence from the page's texts and leaves the rest to the version below.
QString importedMessage(int page, const QString& newName, const QString& archiveDir, const QString& moveFailure,
                        const ImportAccount& account)
{
    return importedMessage(QString::fromUtf8(importPageTexts(page).done), newName, archiveDir, moveFailure, account);
}

// Builds the closing message in a fixed order: the result, what became of the file, the account,
// and a remark if nothing was counted. A failed move takes precedence over the new name, so the
// user is not told of a move that did not happen.
QString importedMessage(const QString& done, const QString& newName, const QString& archiveDir, const QString& moveFailure,
                        const ImportAccount& account)
{
    QString text = done;
    if (!moveFailure.isEmpty())
        text += QStringLiteral("\n\n\n") + moveFailure;
    else if (!newName.isEmpty())
        text += QStringLiteral("\n\n\n") + importMovedText(newName, archiveDir);
    if (const QString a = account.text(); !a.isEmpty())
        text += QStringLiteral("\n\n") + a;
    // Asked apart from the account's text, because notes or passed-over lines can exist without a
    // single stored row.
    if (!account.countedAny())
        text += QStringLiteral("\n\nEs wurden keine Daten neu aufgenommen oder geändert.");
    return text;
}

} // namespace vnx::exchange
