/*
 * Checks the numbers a takeover brings along, lists their duplicates and stores the rows in this
 * installation's master data. runTakeover wraps one store callback in a transaction; inside it a
 * TargetTable looks a row up by its key, edits or appends it and adds the key to its index, so
 * later lookups can meet rows stored earlier in the run. Failed statements travel as db::DbError
 * and end as the outcome's error text.
 */
#include "exchange/takeover/TakeoverTarget.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "core/Repairs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QSqlError>
#include <algorithm>

namespace vnx::takeover {

QString allowedPart(const QString& number, bool allowBlank)
{
    QString out;
    for (const QChar c : number) {
        // The ranges cover ASCII letters only, so umlauts drop out, which a test with
        // QChar::isLetter would let through: "Ä-12/b" becomes "-12b".
        const ushort u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.'
            || (allowBlank && u == ' '))
            out += c;
    }
    return out;
}

bool numberIsRed(const QString& number, bool allowBlank, int maxLength)
{
    return allowedPart(number, allowBlank) != number || number.size() > maxLength;
}

QString lockRefusal(MasterDataLockBit category)
{
    if (!MasterDataLockBits::isLocked(Global().LockedMasterPages, category))
        return {};
    // Captions are looked up by index, so the bit is turned back into one. The loop ends only on a
    // match: category must be a bit that MasterDataLockBits::bit yields.
    int index = 0;
    while (MasterDataLockBits::bit(index) != int(category))
        ++index;
    return QStringLiteral("Die Stammdaten sind gesperrt: %1.\n\nHeben Sie die Sperre im Fenster \"Passwort\" auf, um zu übernehmen.")
        .arg(MasterDataLockBits::caption(index));
}

namespace {

QString failure(const QSqlQuery& q, const QString& sql)
{
    return db::statementErrorText(db::databaseFile(Global().MasterDataDir), q.lastError().nativeErrorCode().toInt(),
                                  q.lastError().databaseText(), sql);
}

} // namespace

TakeoverOutcome runTakeover(const std::function<QString(const QSqlDatabase&, TakeoverOutcome&)>& store)
{
    TakeoverOutcome out;
    try {
        const QSqlDatabase d = masterDb();
        db::Transaction t(d);
        const QString error = store(d, out);
        // Leaving before the commit keeps the callback's rows out of the database; the fresh
        // outcome also drops whatever it had already counted in out.
        if (!error.isEmpty())
            return {0, error, {}};
        // Rows of an older installation are whole once stored, as every store leaves its rows;
        // the next preparation still repairs the database once (rows left without a name).
        for (const char* table : {"Vereine", "Schiri", "Spieler", "Adressen", "Platz", "Vereine2"})
            CompleteNewRows(d, QString::fromLatin1(table), 0);
        AddNoDistrictRow(d);
        MarkForRepair(d);
        t.commit();
    } catch (const db::DbError& e) {
        return {0, e.message(), {}};
    }
    return out;
}

void sortRows(QList<QStringList>& rows, std::initializer_list<int> cols)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        for (int c : cols) {
            const int r = db::germanCompare(a[c], b[c]);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
}

namespace {

QString numberKey(const QString& number)
{
    // The one definition of equal numbers for the duplicate list and for laterRepeats: "ab-1" and
    // "AB-1" share a key.
    return number.toCaseFolded();
}

} // namespace

QString duplicateLine(const QString& number, const QString& name, const QString& club, int width)
{
    return QStringLiteral("   ") + number.leftJustified(width, QLatin1Char(' '), true) + QLatin1Char('\t')
           + name.leftJustified(30, QLatin1Char(' '), true) + QLatin1Char('\t') + club;
}

QStringList duplicatePairs(QList<QStringList> rows, int numberCol, int positionCol,
                           const std::function<QString(const QStringList&)>& line)
{
    // Sorting by key puts equal numbers side by side, so the pass below compares neighbours only.
    // Positions compare as numbers, since as text "10" would come before "9".
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        const QString ka = numberKey(a[numberCol]), kb = numberKey(b[numberCol]);
        return ka != kb ? ka < kb : a[positionCol].toInt() < b[positionCol].toInt();
    });
    QStringList out;
    for (qsizetype i = 1; i < rows.size(); ++i)
        if (!rows[i][numberCol].isEmpty() && numberKey(rows[i][numberCol]) == numberKey(rows[i - 1][numberCol]))
            out << line(rows[i - 1]) << line(rows[i]);
    return out;
}

QSet<int> laterRepeats(const QList<QPair<QString, int>>& numbers)
{
    // The first pass finds the lowest position of each number, whatever order the pairs come in;
    // the second collects the others. ("a1", 4), ("A1", 2) and ("b", 3) give {4}.
    QHash<QString, int> first;
    for (const auto& [number, position] : numbers) {
        auto it = first.find(numberKey(number));
        if (it == first.end())
            first.insert(numberKey(number), position);
        else if (position < *it)
            *it = position;
    }
    QSet<int> out;
    for (const auto& [number, position] : numbers)
        if (first.value(numberKey(number)) != position)
            out.insert(position);
    return out;
}

TargetTable::TargetTable(const QSqlDatabase& db, const char* table, const QStringList& keyFields, exchange::ImportAccount* account)
    : m_db(db), m_def(db::findTableDef(QString::fromLatin1(table))), m_keyFields(keyFields), m_account(account),
      m_keys(db, db::quoteIdent(QString::fromLatin1(table)), keyFields)
{
}

qint64 TargetTable::find(const QStringList& key) const
{
    const qint64 id = m_keys.find(key);
    return id > 0 ? id : -1;
}

QVariant TargetTable::value(qint64 rowId, const QString& field) const
{
    const db::FieldDef* f = m_def->field(field);
    return db::fromDb(*f, db::scalar(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                               .arg(db::quoteIdent(field), db::quoteIdent(QString::fromLatin1(m_def->name))),
                                     {rowId}));
}

qint64 TargetTable::store(qint64 rowId, const QVariantMap& values)
{
    QStringList names;
    QVariantList binds;
    // QVariantMap iterates in key order, so the same set of fields yields the same SQL text and
    // finds its prepared statement again. values needs at least one field.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const db::FieldDef*& f = m_fields[it.key()];
        if (!f)
            f = m_def->field(it.key());
        names << db::quoteIdent(QString::fromLatin1(f->name));
        binds << db::toDb(*f, it.value());
    }
    const QString table = db::quoteIdent(QString::fromLatin1(m_def->name));
    QString sql;
    if (rowId >= 0) {
        // Two fields A and B give "SET A = ?, B = ? WHERE rowid = ?", which is why the row id is
        // bound last.
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, names.join(QStringLiteral(" = ?, ")));
        binds << rowId;
    } else {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                  .arg(table, names.join(QLatin1Char(',')), QStringLiteral(",?").repeated(names.size() - 1));
    }
    // One prepared statement per shape: thousands of rows go through the same few.
    auto q = m_statements.find(sql);
    if (q == m_statements.end()) {
        QSqlQuery prepared(m_db);
        if (!prepared.prepare(sql))
            throw db::DbError(failure(prepared, sql));
        q = m_statements.insert(sql, prepared);
    }
    for (int i = 0; i < binds.size(); ++i)
        q->bindValue(i, binds[i]);
    if (!q->exec())
        throw db::DbError(failure(*q, sql));
    if (m_account)
        rowId >= 0 ? m_account->changed(QString::fromLatin1(m_def->name)) : m_account->added(QString::fromLatin1(m_def->name));
    if (rowId < 0)
        rowId = q->lastInsertId().toLongLong();
    // The key takes the way through toDb and fromDb to be indexed in the form the database gives
    // back, not as the caller wrote it. It is built from values and not from the stored row, so
    // the key fields belong in values on an edit too.
    QStringList key;
    for (const QString& k : m_keyFields)
        key << db::fromDb(*m_def->field(k), db::toDb(*m_def->field(k), values.value(k))).toString();
    m_keys.add(key, rowId);
    return rowId;
}

} // namespace vnx::takeover
