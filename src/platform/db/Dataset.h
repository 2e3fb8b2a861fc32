#pragma once
// The record layer in place of the old engine's table datasets: a table of one folder, read in
// table or index order with an optional filter, one current record with browse/edit/insert
// states, a before-post check whose refusal leaves the record in editing, post and cancel.
// SQL failures throw DbError and leave the record as it was.
//
// Cost (n rows in the set): a load reads the filtered rows once and sorts them in memory
// (German order: one sort key per text value); a post, cancel or remove touches only its own
// record (post re-reads that one row and moves it to its place: O(log n) compares plus the
// vector move); a change of index order sorts the loaded rows in memory, no query; findKey and
// findNearest are binary searches; a change of filter and refresh() read the set again.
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
    // Opens without reading rows: they are read when the set is first used (a page or pick list
    // shown). A set never used holds no record and nothing to store.
    void openWhenNeeded();
    bool isLoaded() const { return m_loaded; }
    void close();
    // Re-reads the rows and stays on the same record when it still exists.
    void refresh();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    int recordCount() const { return ensureLoaded(), int(m_rows.size()); }
    bool isEmpty() const { return ensureLoaded(), m_rows.empty(); }
    int recNo() const { return ensureLoaded(), m_cur; } // 0-based; -1 when empty
    bool bof() const { return ensureLoaded(), m_bof; }
    bool eof() const { return ensureLoaded(), m_eof; }
    void first();
    void last();
    void next();
    void prior();
    bool moveTo(int row);
    qint64 rowId() const; // SQLite rowid of the current record, 0 for a new one
    // A stored row by position, without moving the current record (lists and grids).
    QVariant valueAt(int row, const QString& field) const;
    qint64 rowIdAt(int row) const;
    // Changes whenever the rows or their order change (load, sort, post, remove), so a grid
    // over the set is filled again only then.
    quint64 rowsVersion() const { return m_rowsVersion; }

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
    void ensureLoaded() const;
    void scrolled();
    void sortRows();
    // Order of two loaded rows: the order fields in German order without regard to case, then
    // the text fields exactly, then the rowid.
    int compareRows(const std::vector<QVariant>& a, qint64 ida, const std::vector<QVariant>& b, qint64 idb) const;
    std::vector<int> orderFieldIndexes() const;
    // Reads one row of the set again; false when it is gone or outside the filter.
    bool readRow(qint64 rowid, std::vector<QVariant>& row);
    // Puts a row at its place in the order; returns its position.
    int insertSorted(std::vector<QVariant>&& row, qint64 rowid);
    void eraseRow(int pos);
    QStringList orderFields() const;
    int compareKey(const std::vector<QVariant>& row, const QVariantList& key, bool exact) const;
    // First row whose order fields are at or after the key (German order).
    int lowerBound(const QVariantList& values) const;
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
    bool m_loaded = false;
    quint64 m_rowsVersion = 0;
    std::vector<QVariant> m_buffer;
    std::vector<bool> m_changed;
};

} // namespace vnx::db
