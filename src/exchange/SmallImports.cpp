/*
 * Stores three small kinds of received files in the division tables, through prepared statements
 * that turn a database failure into an ImportError. The framework plan is replaced as a whole: old
 * rows out, header in, texts written onto that header, date rows appended. Referee figures and
 * training attendance first bring the file's master data in through MasterImport, then go through
 * Upsert, which edits a row or appends one. Field texts are converted by storedValue before they
 * are bound, and the ImportAccount collects the rows added and changed.
 */
#include "exchange/SmallImports.h"

#include "exchange/EvaluationRecords.h"
#include "exchange/RecordValues.h"
#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"
#include "platform/db/Values.h"

#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace vnx::exchange {

namespace {

// Takes only names that have a table definition, since the result of the lookup is dereferenced at
// once.
const db::TableDef& tableOf(const char* name)
{
    return *db::findTableDef(QString::fromLatin1(name));
}

// The stored value of field n of a record, converted by its layout.
QVariant storedValue(const RecordDef& def, const db::TableDef& table, const ExchangeRecord& r, int n)
{
    // Field numbers count from 1 as in the file, the layout's array from 0: field 5 is fields[4].
    // The field must have a column. A NULL result passes through as a value; only a text that does
    // not convert throws.
    const RecordField& f = def.fields[size_t(n - 1)];
    const db::FieldDef& target = *table.field(QString::fromLatin1(f.column));
    const std::optional<QVariant> v = receivedValue(target, f.kind, r.field(n));
    if (!v)
        throw ImportError(receivedValueProblem(r.line, n, target, r.field(n)));
    return *v;
}

// One prepared statement of an import; a failure names the record's line and the table.
class Statement {
public:
    Statement(const ImportUnit& unit, const char* table, const QString& sql) : m_query(unit.db), m_table(QString::fromLatin1(table))
    {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            throw ImportError(QStringLiteral("Tabelle %1: %2").arg(m_table, m_query.lastError().text()));
    }
    // Binds by position, so the list must follow the order of the question marks in the SQL. The
    // returned query belongs to this object and stands before its first row; the next run discards
    // its result.
    QSqlQuery& run(const ExchangeRecord& r, const QVariantList& binds)
    {
        // Ends the previous result, so that the same prepared statement can be bound and run again
        // for the next record.
        m_query.finish();
        for (int i = 0; i < binds.size(); ++i)
            m_query.bindValue(i, binds[i]);
        if (!m_query.exec())
            throw ImportError(QStringLiteral("Zeile %1, Tabelle %2: %3").arg(r.line).arg(m_table, m_query.lastError().text()));
        return m_query;
    }

private:
    QSqlQuery m_query;
    QString m_table;
};

// 3 gives "?,?,?", 0 gives an empty text.
QString placeholders(qsizetype n)
{
    QStringList q;
    for (qsizetype i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QLatin1Char(','));
}

// NULL equals only NULL, so a stored 0 against an empty field counts as a change. Other values are
// compared as text, because the database may return a different number type than the conversion
// made: an int 12 and a qlonglong 12 are both "12".
bool sameValue(const QVariant& stored, const QVariant& value)
{
    if (stored.isNull() || value.isNull())
        return stored.isNull() == value.isNull();
    return stored.toString() == value.toString();
}

// Rows of a division table found by a text key and the season, edited when found, else appended.
// The values are the layout's fields other than the key fields; a found row whose values are the
// same is left alone and not counted as changed.
class Upsert {
public:
    // Builds the three statements once for all records. m_fields and m_columns are filled side by
    // side and keep the same order; the selected columns, the binds and the comparison in store
    // depend on that.
    Upsert(const ImportUnit& unit, const RecordDef& def, const char* keyColumn)
        : m_def(def), m_table(tableOf(def.table)), m_name(QString::fromLatin1(def.table))
    {
        const QString key = QString::fromLatin1(keyColumn);
        for (int n = 1; n <= def.fieldCount(); ++n) {
            const char* c = def.fields[size_t(n - 1)].column;
            // Fields without a column are not stored. Key and season are left out too, so an
            // edited row keeps the spelling of both that it already has.
            if (c && key != QLatin1String(c) && QLatin1String(c) != QLatin1String("Spielzeit")) {
                m_fields.push_back(n);
                m_columns << db::quoteIdent(QString::fromLatin1(c));
            }
        }
        const QString qualified = unit.division(m_name);
        // The rowid comes first, so value i stands in result column i + 1. If several rows match,
        // the one with the lowest rowid is edited and the others stay as they are.
        m_find.emplace(unit, def.table,
                       QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 = ? COLLATE NOCASE AND \"Spielzeit\" = ? COLLATE NOCASE "
                                      "ORDER BY rowid LIMIT 1")
                           .arg(m_columns.join(QLatin1String(", ")), qualified, db::quoteIdent(key)));
        // The separator carries the " = ?" of each column but the last: A and B give "A" = ?, "B"
        // = ? and then the rowid as the final bind.
        m_update.emplace(unit, def.table,
                         QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(qualified, m_columns.join(QLatin1String(" = ?, "))));
        m_insert.emplace(unit, def.table,
                         QStringLiteral("INSERT INTO %1 (%2, \"Spielzeit\", %3) VALUES (%4)")
                             .arg(qualified, db::quoteIdent(key), m_columns.join(QLatin1String(", ")), placeholders(m_columns.size() + 2)));
        m_keyField = *m_table.field(key);
        m_seasonField = *m_table.field(QStringLiteral("Spielzeit"));
    }

    // newSeason: the season of an appended row (the looked-up one unless given).
    void store(const ExchangeRecord& r, const QString& key, const QString& season, ImportAccount& account, const QString& newSeason)
    {
        // All fields are converted before the row is looked up, so a bad field throws without this
        // record having written anything.
        QVariantList values;
        for (int n : m_fields)
            values << storedValue(m_def, m_table, r, n);
        MasterImport::beforeStoring(r);
        QSqlQuery& found = m_find->run(r, {key, season});
        if (found.next()) {
            const qint64 row = found.value(0).toLongLong();
            bool same = true;
            for (qsizetype i = 0; i < values.size() && same; ++i)
                same = sameValue(found.value(int(i) + 1), values[i]);
            // The row's values have been compared by now. Ending the SELECT here keeps no open
            // cursor on the table while the UPDATE changes it.
            found.finish();
            if (same)
                return;
            m_update->run(r, values + QVariantList{row});
            account.changed(m_name);
            return;
        }
        found.finish();
        // The binds follow the INSERT's column list: key, season, then the values in layout order.
        // That is why the statement has two placeholders more than m_columns has entries.
        m_insert->run(r, QVariantList{db::toDb(m_keyField, key), db::toDb(m_seasonField, newSeason)} + values);
        account.added(m_name);
    }

private:
    // Both are references, so the layout and the table definition must outlive this object.
    const RecordDef& m_def;
    const db::TableDef& m_table;
    QString m_name;
    std::vector<int> m_fields;
    QStringList m_columns;
    db::FieldDef m_keyField{}, m_seasonField{};
    // Optional because their SQL needs the column list, which exists only in the constructor's
    // body.
    std::optional<Statement> m_find, m_update, m_insert;
};

// Returns the matching records in file order as pointers into file.records. They hold only as long
// as the file content lives and its list is unchanged.
std::vector<const ExchangeRecord*> recordsOf(const ExchangeContent& file, const char* tag)
{
    std::vector<const ExchangeRecord*> out;
    for (const ExchangeRecord& r : file.records)
        if (r.tag == QLatin1String(tag))
            out.push_back(&r);
    return out;
}

// The club list (every club, with the joint teams of the flagged ones) and the districts that
// have a number.
void importClubsAndDistricts(MasterImport& master, const ExchangeContent& file)
{
    const std::vector<const ExchangeRecord*> clubs = recordsOf(file, "V");
    // One true per club marks every club as chosen, whatever the user marked elsewhere.
    master.ImportMarkedClubs(clubs, std::vector<bool>(clubs.size(), true));
    for (const ExchangeRecord* k : recordsOf(file, "K"))
        if (!k->field(1).isEmpty())
            master.ImportDistrictRecord(*k);
}

} // namespace

void ImportFrameworkPlan(const ImportUnit& unit, const ExchangeContent& file, ImportAccount& account)
{
    const std::vector<const ExchangeRecord*> heads = recordsOf(file, "INI");
    if (heads.size() != 1)
        throw ImportError(heads.empty() ? QStringLiteral("Der Kopfsatz (INI) des Rahmenterminplans fehlt.")
                                        : QStringLiteral("Die Datei enthält mehr als einen Kopfsatz (INI)."));
    const ExchangeRecord& ini = *heads.front();
    // These texts find the old rows and, converted, are also written into each new date row, which
    // ties the date rows to the header.
    const QString name = ini.field(1), season = ini.field(2);
    const RecordDef& iniDef = evaluationRecordDef(EvaluationRecord::INI);
    const RecordDef& rowDef = evaluationRecordDef(EvaluationRecord::DateRow);
    const db::TableDef& iniTable = tableOf("RahmenIni");
    const db::TableDef& rowTable = tableOf("Rahmenplan");

    // Date rows without a header go too: appended to, they would double the plan's dates.
    for (const char* t : {"RahmenIni", "Rahmenplan"})
        Statement(unit, t,
                  QStringLiteral("DELETE FROM %1 WHERE \"Bezeichnung\" = ? COLLATE NOCASE AND \"Spielzeit\" = ? COLLATE NOCASE")
                      .arg(unit.division(QString::fromLatin1(t))))
            .run(ini, {name, season});

    QStringList columns;
    QVariantList values;
    for (int n = 1; n <= iniDef.fieldCount(); ++n) {
        columns << db::quoteIdent(QString::fromLatin1(iniDef.fields[size_t(n - 1)].column));
        values << storedValue(iniDef, iniTable, ini, n);
    }
    MasterImport::beforeStoring(ini);
    Statement(unit, "RahmenIni",
              QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(unit.division(QStringLiteral("RahmenIni")), columns.join(QLatin1String(", ")), placeholders(columns.size())))
        .run(ini, values);
    // Must follow the INSERT directly: SQLite reports the last insert of the connection, so
    // another insert in between would send the texts to a wrong row.
    const QVariant header = db::scalar(unit.db, QStringLiteral("SELECT last_insert_rowid()"));
    account.added(QStringLiteral("RahmenIni"));

    // T1 .. T5 in file order: a repeated tag's later text wins.
    std::optional<Statement> texts[5];
    for (const ExchangeRecord& r : file.records) {
        // Lets only the two-character tags T1 to T5 through; "T6" or "T10" is skipped without an
        // error.
        if (r.tag.size() != 2 || r.tag[0] != QLatin1Char('T') || r.tag[1] < QLatin1Char('1') || r.tag[1] > QLatin1Char('5'))
            continue;
        // "T3" gives t = 2 and the layout T1 + 2, so T1 to T5 must stay consecutive in
        // EvaluationRecord.
        const int t = r.tag[1].unicode() - '1';
        const RecordDef& def = evaluationRecordDef(EvaluationRecord(int(EvaluationRecord::T1) + t));
        // Each tag writes another column, so each has its own statement, prepared at the first
        // record that needs it.
        if (!texts[t])
            texts[t].emplace(unit, "RahmenIni",
                             QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                 .arg(unit.division(QStringLiteral("RahmenIni")), db::quoteIdent(QString::fromLatin1(def.fields[0].column))));
        const QVariant text = storedValue(def, iniTable, r, 1);
        MasterImport::beforeStoring(r);
        texts[t]->run(r, {text, header});
    }

    // Name and season come from the header, not from the P record. The values below must keep this
    // order: these two first, then the fields of the layout.
    QStringList rowColumns{QStringLiteral("\"Bezeichnung\""), QStringLiteral("\"Spielzeit\"")};
    for (const RecordField& f : rowDef.fields)
        rowColumns << db::quoteIdent(QString::fromLatin1(f.column));
    Statement insertRow(unit, "Rahmenplan",
                        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(unit.division(QStringLiteral("Rahmenplan")), rowColumns.join(QLatin1String(", ")),
                                 placeholders(rowColumns.size())));
    const QVariant storedName = db::toDb(*rowTable.field(QStringLiteral("Bezeichnung")), name);
    const QVariant storedSeason = db::toDb(*rowTable.field(QStringLiteral("Spielzeit")), season);
    for (const ExchangeRecord* r : recordsOf(file, "P")) {
        QVariantList row{storedName, storedSeason};
        for (int n = 1; n <= rowDef.fieldCount(); ++n)
            row << storedValue(rowDef, rowTable, *r, n);
        MasterImport::beforeStoring(*r);
        insertRow.run(*r, row);
        account.added(QStringLiteral("Rahmenplan"));
    }
}

void ImportRefereeFigures(MasterImport& master, const ImportUnit& unit, const ExchangeContent& file,
                          const std::vector<const ExchangeRecord*>& marked, const QString& season, ImportAccount& account)
{
    importClubsAndDistricts(master, file);
    // The key is read from field 1 of each record, so field 1 of the SSI layout must be the VNr
    // column. The same holds for SRNummer in the SSU layout further down.
    Upsert figures(unit, evaluationRecordDef(EvaluationRecord::SSI), "VNr");
    // Looked up and appended under the same season, so a repeated record with the same club finds
    // the row stored by the first one.
    for (const ExchangeRecord* r : marked)
        figures.store(*r, r->field(1), season, account, season);
}

bool ImportTraining(MasterImport& master, const ImportUnit& unit, const ExchangeContent& file, const QString& season,
                    ImportAccount& account)
{
    const std::vector<const ExchangeRecord*> rows = recordsOf(file, "SSU");
    // Tested before the master data is imported, so a file without attendance leaves clubs,
    // districts and referees untouched as well.
    if (rows.empty())
        return false;
    importClubsAndDistricts(master, file);
    for (const ExchangeRecord* sr : recordsOf(file, "SR"))
        if (!sr->field(1).isEmpty())
            master.ImportRefereeRecord(*sr);
    Upsert training(unit, evaluationRecordDef(EvaluationRecord::SSU), "SRNummer");
    for (const ExchangeRecord* r : rows)
        training.store(*r, r->field(1), season, account, r->field(5));
    return true;
}

} // namespace vnx::exchange
