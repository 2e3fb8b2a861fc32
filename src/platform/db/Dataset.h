#pragma once
// The record layer in place of the old engine's table datasets: a table of one folder, read in
// table or index order with an optional filter, one current record with browse/edit/insert
// states, a before-post check whose refusal leaves the record in editing, post and cancel.
// SQL failures throw DbError and leave the record as it was.
#include "platform/db/Database.h"

#include <QDate>
#include <QVariant>
#include <functional>
#include <vector>

namespace vnx::db {

class Dataset {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(const QString& folder, const QString& table);
    Dataset(const QSqlDatabase& db, const QString& table);

    const QString& tableName() const { return m_table; }
    QSqlDatabase database() const { return m_db; }

    // WHERE text written in code, with every outside value bound; empty = no filter.
    void setFilter(const QString& where, const QVariantList& binds = {});
    // Orders by a logical index of the table (its fields; text in German order without regard
    // to case); empty = table order.
    void setIndex(const QString& logicalIndex);
    // Orders by the given fields (text in German order without regard to case).
    void setOrderFields(const QStringList& fields);
    QString indexName() const { return m_index; }

    void open();
    void close();
    // Re-reads the rows and stays on the same record when it still exists.
    void refresh();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int recNo() const { return m_cur; } // 0-based; -1 when empty
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int row);
    qint64 rowId() const; // SQLite rowid of the current record, 0 for a new one

    QStringList fieldNames() const { return m_fieldNames; }
    bool hasField(const QString& field) const { return fieldIndex(field) >= 0; }
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    qint64 integer(const QString& field) const;
    double number(const QString& field) const;
    bool flag(const QString& field) const;
    QDate date(const QString& field) const;
    // Sets a field of the current record; a browsed record is put into editing first.
    void setValue(const QString& field, const QVariant& v);
    bool isModified() const;

    void edit();
    void append();
    // Stores the record. Returns false when the before-post check refused: the record stays in
    // editing and nothing is written. An unchanged record is not written.
    bool post();
    void cancel();
    void remove();

    // Exact match on the current index's leading fields (text compared without regard to case).
    bool findKey(const QVariantList& values);
    // First record at or after the values in index order; the last record when none is.
    void findNearest(const QVariantList& values);
    // Moves to the record with this rowid; false when it is not in the set.
    bool locateRowId(qint64 rowid);

    std::function<bool(Dataset&)> beforePost; // false: silent abort
    std::function<void(Dataset&)> afterPost;
    std::function<void(Dataset&)> afterScroll;

private:
    int fieldIndex(const QString& field) const;
    const FieldDef& fieldDef(int i) const { return m_defs[size_t(i)]; }
    void load();
    void scrolled();
    QStringList orderFields() const;
    int compareKey(const std::vector<QVariant>& row, const QVariantList& key, bool exact) const;
    const std::vector<QVariant>& currentRow() const;

    QSqlDatabase m_db;
    QString m_table;
    const TableDef* m_def = nullptr;
    QStringList m_fieldNames;
    std::vector<FieldDef> m_defs;
    std::vector<QByteArray> m_nameStore;
    QString m_filter;
    QVariantList m_filterBinds;
    QString m_index;
    QStringList m_orderFields;

    std::vector<std::vector<QVariant>> m_rows;
    std::vector<qint64> m_rowIds;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Inactive;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_changed;
};

} // namespace vnx::db
