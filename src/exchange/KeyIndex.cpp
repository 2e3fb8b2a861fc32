/*
 * Maps the key values of table rows to row ids in memory. The constructor and later add calls
 * store through the same fold as find, so all sides agree on what counts as equal.
 */
#include "exchange/KeyIndex.h"

#include "platform/db/Database.h"
#include "platform/db/TableDefs.h"

#include <QSqlQuery>

namespace vnx::exchange {

QString KeyIndex::fold(const QStringList& key)
{
    // Each part carries its length, so no separator character can make two keys one.
    QString out;
    // {"12", "3"} gives "2:121:3" and {"1", "23"} gives "1:12:23", though both join to "123".
    for (const QString& part : key) {
        const QString f = part.toCaseFolded();
        out += QString::number(f.size());
        out += QLatin1Char(':');
        out += f;
    }
    return out;
}

KeyIndex::KeyIndex(const QSqlDatabase& db, const QString& table, const QStringList& keyFields)
{
    QStringList cols;
    for (const QString& f : keyFields)
        cols << db::quoteIdent(f);
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(cols.join(QLatin1Char(',')), table));
    QStringList key;
    while (q.next()) {
        key.clear();
        for (int i = 0; i < keyFields.size(); ++i)
            key << q.value(i + 1).toString();
        add(key, q.value(0).toLongLong()); // rows come by rising id: the first stays
    }
}

qint64 KeyIndex::find(const QStringList& key) const
{
    return m_rows.value(fold(key), 0);
}

void KeyIndex::add(const QStringList& key, qint64 rowId)
{
    const QString k = fold(key);
    // QHash::insert would replace an existing value, so the test is what keeps the earlier row.
    if (!m_rows.contains(k))
        m_rows.insert(k, rowId);
}

} // namespace vnx::exchange
