/*
 * Reads master data rows from the database by key and writes them as exchange records, with the
 * fields in the order of a fixed layout per record type. WriteMasterKind drives an export: it
 * writes the records of the rows themselves, then the clubs they name, then the districts. Writing
 * a club in full collects its district and counts joint teams in the writer, so the clubs have to
 * come before the districts. Rows come from a prepared look-up per record type or, for large
 * player exports, from tables read whole beforehand; both ways find the same row for a key.
 */
#include "exchange/MasterRecords.h"

#include "platform/db/Database.h"

#include <QSqlError>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <cctype>

namespace vnx::exchange {

namespace {

using VK = ValueKind;

RecordField T(const char* c) { return {c, VK::Text}; }
RecordField E(const char* c) { return {c, VK::Key}; }
RecordField D(const char* c) { return {c, VK::Date}; }
RecordField B(const char* c) { return {c, VK::Bool}; }
RecordField N(const char* c) { return {c, VK::Number}; }
// A field without a table column: selectList leaves it out and the writing method supplies its
// text, so behind such a field the position in the record and the position in the query differ by
// one.
RecordField L() { return {nullptr, VK::ListText}; }

// masterRecordDef indexes this list by MasterRecord, so the entries must stand in the order of the
// enumerators. Code below also relies on fixed positions, counted from 0: 29 (VKreis) and 34
// (SpielGem) of the club, 0 (VereinStamm) of SG and 21 (the list text) of the player. A field
// inserted before one of them shifts it. The number after some field lists is how many leading
// fields the short form writes, for a club 2: VNr and VereinName.
const std::vector<RecordDef>& defs()
{
    static const std::vector<RecordDef> d = {
        {"K", "Kreise", LineEnd::OneTab,
         {E("Nummer"), T("Name"), T("Strasse"), T("PLZ"), T("Ort"), T("Telefon"), T("Telefax"), T("EMail"),
          T("Internet"), E("Verband")}},
        {"V", "Vereine", LineEnd::NoTab,
         {E("VNr"), T("VereinName"), T("Trikot1"), T("VAnrede"), T("VName"), T("VVorname"), T("VStrasse"),
          T("VPLZ"), T("VOrt"), T("VTelClub"), T("VTelPriv"), T("VTelGesch"), T("VTelMobil"), T("VTelFax"),
          T("VEMail"), T("PAnrede"), T("PName"), T("PVorname"), T("PStrasse"), T("PPLZ"), T("POrt"),
          T("PTelPriv"), T("PTelGesch"), T("PTelMobil"), T("PTelFax"), T("PEMail"), T("PFunktion"),
          T("PFunktionSeit"), B("Aktiv"), E("VKreis"), E("VVerband"), T("Sortier"), T("VTelClubHeim"),
          T("Homepage"), B("SpielGem"), T("VNameKurz")},
         2},
        {"SG", "SpielGem", LineEnd::OneTab,
         {E("VereinStamm"), T("Spielzeit"), B("Hauptverein"), T("Vereinname"), E("VNr")}},
        {"V2", "Vereine2", LineEnd::OneTab,
         {E("VNr"), T("Anrede"), T("Name"), T("Vorname"), T("Strasse"), T("PLZ"), T("Ort"), T("TelPriv"),
          T("TelGesch"), T("TelMobil"), T("TelFax"), T("EMail"), T("Funktion"), T("FunktionSeit"), L()}},
        {"S", "Spieler", LineEnd::OneTab,
         {E("Passnummer"), E("Verein"), T("Name"), T("Vorname"), D("GebDat"), D("SpielBerPflicht"),
          D("SpielBerFreund"), B("Aktiv"), T("Strasse"), T("PLZ"), T("Ort"), T("Telefon1"), T("Telefon2"),
          T("TelMobil"), T("Telefax"), T("EMail"), D("SpBerEnde"), D("SpielBerSenioren"), D("AusstellDatum"),
          D("VorlageDatum"), B("PassOK"), L(), B("Geschlecht"), B("Vertrag"), D("VertragStart"),
          D("VertragEnde"), B("VertragSen"), B("VertragJun")}},
        {"SR", "Schiri", LineEnd::OneTab,
         {E("SRNummer"), T("SRAnrede"), T("SRName"), T("SRVorname"), T("SRStrasse"), T("SRPLZ"), T("SROrt"),
          T("SRTelefon1"), T("SRTelefon2"), T("SRTelefax"), T("SRTelMobil"), T("SREMail"), E("SRVerband"),
          E("SRKreis"), E("SRVerein"), E("SRVerein1"), T("SRVerein1Von"), T("SRVerein1Bis"), E("SRVerein2"),
          T("SRVerein2Von"), T("SRVerein2Bis"), E("SRVerein3"), T("SRVerein3Von"), T("SRVerein3Bis"),
          E("SRVerein4"), T("SRVerein4Von"), T("SRVerein4Bis"), E("SRVerein5"), T("SRVerein5Von"),
          T("SRVerein5Bis"), D("SRGebDat"), N("SREhrung"), B("SRAktiv"), D("SRSchiriSeit"), N("SRStufe"), L()},
         4},
        {"SRA", "SR_Ausfall", LineEnd::OneTab, {E("SRNummer"), D("DatumVon"), D("DatumBis"), T("Grund")}},
        {"P", "Platz", LineEnd::OneTab,
         {E("PlNummer"), T("PlBezeichnung"), E("PlVerein"), T("PlStrasse"), T("PlPLZ"), T("PlOrt"), T("PlAName"),
          T("PlAVorname"), T("PlAStrasse"), T("PlAPLZ"), T("PlAOrt"), T("PlATelPriv"), T("PlATelGesch"),
          T("PlATelFax"), T("PlATelMobil"), T("PlEMail"), L()},
         3},
        {"A", "Adressen", LineEnd::OneTab,
         {T("AdrFirma1"), T("AdrFirma2"), T("AdrAbteilung"), E("AdrVerein"), T("AdrFunktion"), T("AdrAnrede"),
          T("AdrName"), T("AdrVorname"), T("AdrStrasse"), T("AdrPLZ"), T("AdrOrt"), T("AdrTelPriv"),
          T("AdrTelGesch"), T("AdrTelFax"), T("AdrTelMobil"), T("AdrEMail"), T("AdrKonto"), T("AdrBankleitzahl"),
          T("AdrBank"), E("AdrKreis"), E("AdrVerband"), T("AdrBemerk"), L()}},
    };
    return d;
}

// The table columns of a layout, in field order (ListText fields left out).
QString selectList(const RecordDef& def)
{
    QStringList cols;
    for (const RecordField& f : def.fields)
        if (f.column)
            cols << db::quoteIdent(QString::fromLatin1(f.column));
    return cols.join(QLatin1String(", "));
}

} // namespace

const RecordDef& masterRecordDef(MasterRecord type)
{
    return defs()[size_t(type)];
}

// Sorts as text, not by value: "9", "10", "9" becomes "10", "9". An empty list stays empty.
QStringList distinctNumbers(QStringList numbers)
{
    // Without ASCII letters and beyond ASCII, folding changes nothing: equal strings are the same
    // string, so dropping repeats first and sorting plainly gives the same list, at less cost.
    const bool caseless = std::all_of(numbers.cbegin(), numbers.cend(), [](const QString& n) {
        // The range test has to come first, because std::isalpha is only defined for values that
        // fit an unsigned char. One letter in one number is enough to send the whole list to the
        // slower sort below.
        return std::all_of(n.cbegin(), n.cend(), [](QChar c) { return c.unicode() < 0x80 && !std::isalpha(c.unicode()); });
    });
    if (caseless) {
        // Many rows name few numbers: repeats dropped before the sort.
        QSet<QString> seen;
        seen.reserve(numbers.size());
        QStringList out;
        for (const QString& n : std::as_const(numbers))
            if (!seen.contains(n)) {
                seen.insert(n);
                out << n;
            }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Stable, so numbers that differ only in case keep the order in which they came in.
    std::stable_sort(numbers.begin(), numbers.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList out;
    // Neighbours are compared exactly, unlike in the sort: "ab1" and "AB1" rank as equal there,
    // but both stay in the list.
    for (const QString& n : numbers)
        if (out.isEmpty() || out.last() != n)
            out << n;
    return out;
}

MasterRecordWriter::MasterRecordWriter(PayloadWriter& out, RecordForm form, const QSqlDatabase& masterDb)
    : m_out(out), m_form(form), m_db(masterDb)
{
}

MasterRecordWriter::~MasterRecordWriter() = default;

namespace {
// A key as COLLATE NOCASE compares it: only the ASCII letters folded.
QString nocaseKey(const QString& key)
{
    // The copy shares its data with the key until a capital is replaced, so a key of digits costs
    // no allocation. "ÄB1" becomes "Äb1"; toLower() would fold the Ä as well and merge keys that
    // NOCASE keeps apart.
    QString out = key;
    for (qsizetype i = 0; i < key.size(); ++i)
        if (key[i].unicode() >= 'A' && key[i].unicode() <= 'Z')
            out[i] = QChar(key[i].unicode() + ('a' - 'A'));
    return out;
}
} // namespace

namespace {
// The whole table's key and layout columns, in rowid order; calls row(folded key) for the first
// row of each key as COLLATE NOCASE finds it (a NULL key is never equal), with the query on it.
template<class Rows, class Row>
void readTableWhole(const QSqlDatabase& db, const RecordDef& def, const char* keyField, Rows& rows, Row row)
{
    // The key is selected in front as column 0, so the layout's columns start at 1 here, while in
    // lookUp they start at 0.
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY rowid")
                            .arg(db::quoteIdent(QString::fromLatin1(keyField)), selectList(def), db::quoteIdent(QString::fromLatin1(def.table)));
    QSqlQuery q(db);
    // Keeps Qt from caching the rows already passed, which matters when a whole table is read.
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw db::DbError(db::statementErrorText(db.databaseName(), 0, q.lastError().text(), sql));
    while (q.next()) {
        const QVariant key = q.value(0);
        if (key.isNull())
            continue;
        QString folded = nocaseKey(key.toString());
        // Rowid order together with keeping the first row per key gives the row that lookUp's
        // ORDER BY rowid LIMIT 1 would return.
        if (!rows.contains(folded))
            rows.insert(std::move(folded), row(q));
    }
}

// The number of values in a row read through selectList. For a player these are 27, against 28
// fields in the record.
int tableColumns(const RecordDef& def)
{
    int n = 0;
    for (const RecordField& f : def.fields)
        n += f.column ? 1 : 0;
    return n;
}
} // namespace

// Once the type has its entry in m_wholeTables, lookUp answers from memory alone: a key missing
// here counts as missing, and later changes to the table are not seen. keyField must be the one
// the callers pass to lookUp, which no longer looks at its own.
void MasterRecordWriter::readWhole(MasterRecord type, const char* keyField)
{
    const RecordDef& def = masterRecordDef(type);
    const int n = tableColumns(def);
    readTableWhole(m_db, def, keyField, m_wholeTables[int(type)], [n](const QSqlQuery& q) {
        QVariantList values;
        values.reserve(n + 1);
        for (int i = 0; i < n; ++i)
            values << q.value(i + 1);
        return values;
    });
}

// Keeps each player as prepared record text rather than as values, so that WritePlayerRecord only
// has to splice in the club name. Filling m_wholePlayers also switches that method over to memory.
void MasterRecordWriter::readPlayersWhole()
{
    const RecordDef& def = masterRecordDef(MasterRecord::S);
    const qsizetype fields = def.fieldCount();
    m_wholePlayers.emplace();
    readTableWhole(m_db, def, "Passnummer", *m_wholePlayers, [&](const QSqlQuery& q) {
        EncodedRecord r;
        r.text.reserve(256);
        r.text += QLatin1String(def.tag);
        r.text += QLatin1Char('\t');
        int column = 1;
        for (qsizetype i = 0; i < fields; ++i) {
            // The club name depends on the export row and is not known yet, so only its place in
            // the text is noted. The column counter must not advance, as the query has no value
            // for this field: field 20 comes from column 21, field 22 from column 22.
            if (!def.fields[size_t(i)].column) {
                r.listAt = r.text.size();
                continue;
            }
            PayloadWriter::appendField(r.text, def, i, fields, q.value(column++));
        }
        if (def.end == LineEnd::TwoTabs)
            r.text += QLatin1Char('\t');
        // Gives back what is left of the 256 reserved characters, since the texts of the whole
        // table stay in memory.
        r.text.squeeze();
        return r;
    });
}

// Returns the layout's table columns of the first row with this key, or nullopt if there is none.
// keyField enters the SQL only when the type's statement is first prepared, so a type has to be
// looked up by the same field throughout.
std::optional<QVariantList> MasterRecordWriter::lookUp(MasterRecord type, const char* keyField, const QVariant& key)
{
    if (const auto whole = m_wholeTables.find(int(type)); whole != m_wholeTables.end()) {
        const auto row = whole->second.constFind(nocaseKey(key.toString()));
        if (row == whole->second.constEnd())
            return std::nullopt;
        return *row;
    }
    auto& q = m_queries[int(type)];
    const RecordDef& def = masterRecordDef(type);
    if (!q) {
        // Text keys are found without regard to case, as their index finds them.
        const bool counter = type == MasterRecord::V2 || type == MasterRecord::A;
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4 ORDER BY rowid LIMIT 1")
                                .arg(selectList(def), db::quoteIdent(QString::fromLatin1(def.table)),
                                     db::quoteIdent(QString::fromLatin1(keyField)),
                                     counter ? QString() : QStringLiteral(" COLLATE NOCASE"));
        q = std::make_unique<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        if (!q->prepare(sql))
            throw db::DbError(db::statementErrorText(m_db.databaseName(), 0, q->lastError().text(), sql));
    }
    q->bindValue(0, key);
    if (!q->exec())
        throw db::DbError(db::statementErrorText(m_db.databaseName(), 0, q->lastError().text(), q->lastQuery()));
    std::optional<QVariantList> row;
    if (q->next()) {
        QVariantList values;
        // The layout's table columns; record() would build a field list per row.
        int n = 0;
        for (const RecordField& f : def.fields)
            n += f.column ? 1 : 0;
        // One place more than needed, for the club name that several callers add to the row.
        values.reserve(n + 1);
        for (int i = 0; i < n; ++i)
            values << q->value(i);
        row = std::move(values);
    }
    // The statement stays in m_queries for the next key; finishing it leaves no open cursor in
    // between. The values have been copied out by then.
    q->finish();
    return row;
}

// fieldCount may be smaller than the row: the short forms pass the full row and have only its
// leading fields written.
void MasterRecordWriter::write(MasterRecord type, QVariantList values, int fieldCount)
{
    m_out.writeValues(masterRecordDef(type), values, fieldCount);
}

// A number without a row writes nothing and raises no error; the other methods that go through
// lookUp treat a missing row the same way.
void MasterRecordWriter::WriteDistrictRecord(const QString& districtNo)
{
    if (auto row = lookUp(MasterRecord::K, "Nummer", districtNo))
        write(MasterRecord::K, *row, masterRecordDef(MasterRecord::K).fieldCount());
}

void MasterRecordWriter::writeClub(const QString& clubNo)
{
    auto row = lookUp(MasterRecord::V, "VNr", clubNo);
    if (!row)
        return;
    const RecordDef& def = masterRecordDef(MasterRecord::V);
    // Returns before the counting and collecting below, so in the short form clubs bring no
    // district records with them and do not raise the joint-team count.
    if (m_form == RecordForm::Short) {
        write(MasterRecord::V, *row, def.shortFields);
        return;
    }
    // Field 34 is SpielGem. WriteMasterKind uses the count to decide whether to look for joint
    // teams at all.
    if (row->at(34).toBool())
        ++m_jointTeams;
    const QString district = row->at(29).toString();
    // Field 29 is VKreis. NULL arrives as an empty string, and both it and "0" mean that there is
    // no district to write. Repeats are allowed here, as collectedDistricts removes them.
    if (!district.isEmpty() && district != QLatin1String("0"))
        m_districts << district;
    write(MasterRecord::V, *row, def.fieldCount());
}

void MasterRecordWriter::WriteClubRecord(const QString& clubNo)
{
    writeClub(clubNo);
}

// Writes the club's SG rows in LfdNr order, each followed by the club record of its VereinStamm.
// That club goes through writeClub, so in the full form its district is collected too, but its own
// joint teams are not followed: the expansion ends after one level.
void MasterRecordWriter::WriteJointTeamRecords(const QString& clubNo)
{
    const RecordDef& def = masterRecordDef(MasterRecord::SG);
    QSqlQuery q = db::exec(m_db,
                           QStringLiteral("SELECT %1 FROM \"SpielGem\" WHERE \"VNr\" = ? ORDER BY \"LfdNr\"").arg(selectList(def)),
                           {clubNo});
    // All rows are fetched before the first is written, so this query is not half read while
    // writeClub runs its own look-ups.
    std::vector<QVariantList> members;
    while (q.next()) {
        QVariantList v;
        // The field number can serve as the column number because this layout has no list text;
        // the same holds for the absences of a referee.
        for (int i = 0; i < def.fieldCount(); ++i)
            v << q.value(i);
        members.push_back(std::move(v));
    }
    for (const QVariantList& m : members) {
        write(MasterRecord::SG, m, def.fieldCount());
        writeClub(m.at(0).toString());
    }
}

void MasterRecordWriter::WriteClubOfficialRecord(qint64 rowCounter, const QString& listClubName)
{
    if (auto row = lookUp(MasterRecord::V2, "LfdNr", rowCounter)) {
        // The list text is the last field of this layout, so appending puts it in its place;
        // referees, pitches and addresses work alike.
        row->append(listClubName);
        write(MasterRecord::V2, *row, masterRecordDef(MasterRecord::V2).fieldCount());
    }
}

namespace {
// Counted from 0; it must match the place of L() in the player layout, both for the insertion and
// for the split of the prepared text.
constexpr qsizetype kListField = 21; // of the player's record
} // namespace

void MasterRecordWriter::WritePlayerRecord(const QString& passNo, const QString& listClubName)
{
    // With the table in memory a pass that is not found is passed over without asking the
    // database.
    if (m_wholePlayers) {
        const auto found = m_wholePlayers->constFind(nocaseKey(passNo));
        if (found != m_wholePlayers->constEnd()) {
            const RecordDef& def = masterRecordDef(MasterRecord::S);
            const QStringView text(found->text);
            // The prepared text is cut at listAt: the part up to PassOK, then the club name, then
            // the part from Geschlecht on.
            m_out.writeSpliced(text.first(found->listAt), def, kListField, def.fieldCount(), listClubName,
                               text.sliced(found->listAt));
        }
        return;
    }
    if (auto row = lookUp(MasterRecord::S, "Passnummer", passNo)) {
        // selectList left this field out; without the insertion Geschlecht and the fields behind
        // it would each be written one place too early.
        row->insert(kListField, listClubName); // field 22, between PassOK and Geschlecht
        write(MasterRecord::S, *row, masterRecordDef(MasterRecord::S).fieldCount());
    }
}

// Short writes the first four fields. Otherwise the presence of listClubName decides: an empty
// string still fills the last field, while nullopt ends the record one field earlier.
void MasterRecordWriter::WriteRefereeRecords(const QString& refereeNo, const std::optional<QString>& listClubName)
{
    const RecordDef& def = masterRecordDef(MasterRecord::SR);
    if (auto row = lookUp(MasterRecord::SR, "SRNummer", refereeNo)) {
        if (m_form == RecordForm::Short)
            write(MasterRecord::SR, *row, def.shortFields);
        else if (listClubName) {
            row->append(*listClubName);
            write(MasterRecord::SR, *row, def.fieldCount());
        } else
            write(MasterRecord::SR, *row, def.fieldCount() - 1);
    }
    // The absences follow in both forms and do not depend on the referee's row having been found.
    const RecordDef& absence = masterRecordDef(MasterRecord::SRA);
    QSqlQuery q = db::exec(m_db,
                           QStringLiteral("SELECT %1 FROM \"SR_Ausfall\" WHERE \"SRNummer\" = ? ORDER BY \"LfdNr\"").arg(selectList(absence)),
                           {refereeNo});
    while (q.next()) {
        QVariantList v;
        for (int i = 0; i < absence.fieldCount(); ++i)
            v << q.value(i);
        write(MasterRecord::SRA, v, absence.fieldCount());
    }
}

void MasterRecordWriter::WritePitchRecord(const QString& pitchNo, const QString& listClubName)
{
    const RecordDef& def = masterRecordDef(MasterRecord::P);
    if (auto row = lookUp(MasterRecord::P, "PlNummer", pitchNo)) {
        // The short form ends with PlVerein, the third field, and so carries no club name.
        if (m_form == RecordForm::Short) {
            write(MasterRecord::P, *row, def.shortFields);
            return;
        }
        row->append(listClubName);
        write(MasterRecord::P, *row, def.fieldCount());
    }
}

void MasterRecordWriter::WriteAddressRecord(qint64 rowCounter, const QString& listClubName)
{
    if (auto row = lookUp(MasterRecord::A, "AdrLfdNr", rowCounter)) {
        row->append(listClubName);
        write(MasterRecord::A, *row, masterRecordDef(MasterRecord::A).fieldCount());
    }
}

QStringList MasterRecordWriter::collectedDistricts() const
{
    return distinctNumbers(m_districts);
}

// To be called after the last club, since writeClub is what fills the list. The list is not
// emptied, so a second call would write the same districts again.
void MasterRecordWriter::writeCollectedDistricts()
{
    for (const QString& d : collectedDistricts())
        WriteDistrictRecord(d);
}

// Writes the records of one master-data kind. Districts and clubs finish inside their own cases;
// the other handled kinds leave the switch with break and share the ending, which adds the clubs
// named by the rows and then the districts of those clubs.
void WriteMasterKind(ExchangeKind kind, MasterRecordWriter& w, const std::vector<ExportRow>& rows)
{
    QStringList clubs;
    for (const ExportRow& r : rows)
        clubs << r.clubNos;
    switch (kind) {
    case ExchangeKind::SKR:
        for (const ExportRow& r : rows)
            w.WriteDistrictRecord(r.key);
        return;
    case ExchangeKind::SVR:
        for (const ExportRow& r : rows)
            w.WriteClubRecord(r.key);
        // The count is only known once all clubs have been written, so this needs a second pass
        // over the rows. It also places the SG records behind the whole club list, and the member
        // clubs add their districts before these are written below.
        if (w.jointTeamCount() > 0)
            for (const ExportRow& r : rows)
                if (r.jointTeam)
                    w.WriteJointTeamRecords(r.key);
        w.writeCollectedDistricts();
        return;
    case ExchangeKind::SVA:
        // The key of these rows is the row counter as text; toLongLong() turns a text that is no
        // number into 0.
        for (const ExportRow& r : rows)
            w.WriteClubOfficialRecord(r.key.toLongLong(), r.clubName);
        break;
    case ExchangeKind::SSL:
        // Thousands of players: one read of the table instead of a look-up per pass, and of the
        // clubs, which they mostly all name, instead of one per club.
        if (rows.size() >= kWholeTableRows) {
            // Both reads must come before the first record: from then on the passes, and the clubs
            // at the end, are found in memory.
            w.readPlayersWhole();
            w.readWhole(MasterRecord::V, "VNr");
        }
        for (const ExportRow& r : rows)
            w.WritePlayerRecord(r.key, r.clubName);
        break;
    case ExchangeKind::SSR:
        for (const ExportRow& r : rows)
            w.WriteRefereeRecords(r.key, r.clubName);
        break;
    case ExchangeKind::SPL:
        for (const ExportRow& r : rows)
            w.WritePitchRecord(r.key, r.clubName);
        break;
    case ExchangeKind::SAD:
        for (const ExportRow& r : rows)
            w.WriteAddressRecord(r.key.toLongLong(), r.clubName);
        break;
    default:
        return; // the plan and evaluation kinds write their own sequences
    }
    // Many rows may name the same club, and each is written once here: players of "200", "100" and
    // "200" lead to the clubs "100" and "200".
    for (const QString& c : distinctNumbers(clubs))
        w.WriteClubRecord(c);
    w.writeCollectedDistricts();
}

} // namespace vnx::exchange
