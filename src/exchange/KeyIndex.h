#pragma once
// The keys of a target table, read once into a map, so that matching thousands of received
// records asks the database nothing per record.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vnx::exchange {

class KeyIndex {
public:
    KeyIndex() = default;
    // Reads the key fields of every row of table (a quoted, possibly schema-qualified name, as
    // MasterAndDivisionUnit::divisionTable gives it) once. Keys compare without regard to case the
    // Unicode way (a capital umlaut finds its small one); among equal keys the lowest row id wins,
    // the first row of the table's key index.
    KeyIndex(const QSqlDatabase& db, const QString& table, const QStringList& keyFields);

    // The row id of the first row with that key, or 0 when there is none.
    qint64 find(const QStringList& key) const;
    qint64 find(const QString& key) const { return find(QStringList{key}); }
    bool contains(const QStringList& key) const { return find(key) != 0; }
    // A row just stored enters at once, so a repeated record of the same file finds it. A key
    // already present keeps its earlier row.
    void add(const QStringList& key, qint64 rowId);
    void add(const QString& key, qint64 rowId) { add(QStringList{key}, rowId); }
    int size() const { return int(m_rows.size()); }

    // The map key of one key value; empty stands for NULL.
    static QString fold(const QStringList& key);

private:
    QHash<QString, qint64> m_rows;
};

} // namespace vnx::exchange
