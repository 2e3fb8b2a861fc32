/*
 * Keeps the rows of one table in memory as a sorted, filtered record set with a cursor, and writes
 * edits back one record at a time. Opening reads only the field list; the rows are read on first
 * use, sorted here rather than by SQL, and held in m_rows with their rowids in m_rowIds at the
 * same positions. Edits go into m_buffer with a changed mark per field until post() stores them,
 * reads the record back and puts it at its sorted place. The moving and searching methods post a
 * pending edit first and stay put when beforePost refuses it. Binary search relies on the rows
 * being in the current order, so sorting, inserting and key comparison have to agree.
 */
#include "platform/db/Dataset.h"

#include "platform/db/RowReader.h"
#include "platform/db/Values.h"

#include <QCollator>
#include <QDir>
#include <QDateTime>
#include <algorithm>
#include <iterator>
#include <numeric>

namespace vnx::db {


Dataset::Dataset(const QString& folder, const QString& table) : Dataset(connection(folder), table) {}

// A known table takes its name from the definition, whatever spelling the caller used. Without a
// definition every field is handled as Alpha and setIndex() refuses each named index.
Dataset::Dataset(const QSqlDatabase& db, const QString& table) : m_db(db), m_table(table)
{
    m_def = findTableDef(table);
    if (m_def)
        m_table = QString::fromLatin1(m_def->name);
}

// The condition is SQL text without the word WHERE, and binds holds one value per question mark in
// it, in order. Rows already loaded are read again at once, which drops a pending edit; otherwise
// the filter takes effect with the first load.
void Dataset::setFilter(const QString& where, const QVariantList& binds)
{
    m_filter = where;
    m_filterBinds = binds;
    if (isOpen() && m_loaded)
        refresh();
}

// An empty name goes back to the primary key order, or to rowid order where the table has none.
// Changing the order only sorts the loaded rows again and does not read the database.
void Dataset::setIndex(const QString& logicalIndex)
{
    m_index = logicalIndex;
    m_orderFields.clear();
    if (!logicalIndex.isEmpty()) {
        const IndexDef* idx = m_def ? m_def->index(logicalIndex) : nullptr;
        if (!idx)
            throw DbError(QStringLiteral("Der Index \"%1\" der Tabelle \"%2\" ist unbekannt.").arg(logicalIndex, m_table));
        for (const char* f : idx->fields)
            m_orderFields << QString::fromLatin1(f);
    }
    if (isOpen() && m_loaded)
        sortRows();
}

void Dataset::setOrderFields(const QStringList& fields)
{
    // A free field list and a named index exclude each other, so the index name is dropped here.
    m_index.clear();
    m_orderFields = fields;
    if (isOpen() && m_loaded)
        sortRows();
}

// The fields that sorting and key searches both use: the chosen ones, else the primary key, else
// none, which leaves the rows in rowid order.
QStringList Dataset::orderFields() const
{
    if (!m_orderFields.isEmpty())
        return m_orderFields;
    if (m_def && m_def->primaryKey[0])
        return {QString::fromLatin1(m_def->primaryKey)};
    return {};
}

void Dataset::open()
{
    openWhenNeeded();
    ensureLoaded();
    first();
}

// Makes the dataset usable without reading any rows: the state becomes Browse while m_loaded stays
// false, and ensureLoaded() does the reading when something first needs a row. The fields come
// from the table as it is in the database, not from the definition.
void Dataset::openWhenNeeded()
{
    if (!tableExists(m_db, m_table))
        throw DbError(QStringLiteral("Die Tabelle \"%1\" fehlt in der Datenbank \"%2\".")
                          .arg(m_table, QDir::toNativeSeparators(m_db.databaseName())));
    m_fieldNames = tableFields(m_db, m_table);
    m_defs.clear();
    m_nameStore.clear();
    m_nameStore.reserve(size_t(m_fieldNames.size()));
    for (const QString& n : m_fieldNames) {
        const FieldDef* d = m_def ? m_def->field(n) : nullptr;
        if (d) {
            m_defs.push_back(*d);
        } else {
            // The field definition is built from a pointer to these bytes, so the name is stored
            // first and m_nameStore has to be kept as long as m_defs.
            m_nameStore.push_back(n.toLatin1());
            m_defs.push_back(FieldDef{m_nameStore.back().constData(), FieldType::Alpha, 0});
        }
    }
    m_state = State::Browse;
    m_loaded = false;
    m_rows.clear();
    m_rowIds.clear();
    m_cur = -1;
    m_bof = m_eof = true;
}

// Reads the rows at the first access and puts the cursor on the first one. It is const so that
// plain reads such as rowId() can trigger it, hence the cast. It does not call afterScroll, unlike
// first().
void Dataset::ensureLoaded() const
{
    if (m_loaded || m_state == State::Inactive)
        return;
    auto* self = const_cast<Dataset*>(this);
    self->load();
    self->m_cur = m_rows.empty() ? -1 : 0;
    self->m_bof = true;
    self->m_eof = m_rows.empty();
}

void Dataset::close()
{
    m_loaded = false;
    m_rows.clear();
    m_rowIds.clear();
    m_buffer.clear();
    m_changed.clear();
    m_cur = -1;
    m_state = State::Inactive;
}

void Dataset::load()
{
    QStringList cols;
    for (const QString& n : m_fieldNames)
        cols << quoteIdent(n);
    // The rowid comes first because every later update, delete and search by record uses it; the
    // table's own fields therefore start at result column 1, which is why the loop reads i + 1.
    QString sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(cols.join(QStringLiteral(", ")), quoteIdent(m_table));
    if (!m_filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_filter;
    sql += QStringLiteral(" ORDER BY rowid");
    RowReader q(m_db, sql, m_filterBinds);
    m_rows.clear();
    m_rowIds.clear();
    // The old position means nothing for the new rows, and -1 also tells sortRows() that there is
    // no record to follow. Callers set the cursor afterwards.
    m_cur = -1;
    const int n = int(m_fieldNames.size());
    while (q.next()) {
        m_rowIds.push_back(q.integer(0));
        std::vector<QVariant> row;
        row.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(q.value(fieldDef(i), i + 1));
        m_rows.push_back(std::move(row));
    }
    m_loaded = true;
    // Goes up whenever rows are loaded, sorted, inserted or erased. A load of two or more rows
    // raises it twice, so only a difference between two readings has a meaning, not its size.
    ++m_rowsVersion;
    sortRows();
}

// Order fields the table does not have are left out, so an index naming a missing field still
// sorts by the others.
std::vector<int> Dataset::orderFieldIndexes() const
{
    std::vector<int> out;
    for (const QString& f : orderFields())
        if (const int fi = fieldIndex(f); fi >= 0)
            out.push_back(fi);
    return out;
}

namespace {

bool isTextField(const FieldDef& f)
{
    return f.type == FieldType::Alpha || f.type == FieldType::Memo;
}

// Non-text values in SQL order: NULL first, then by value.
int compareValues(const QVariant& a, const QVariant& b, FieldType t)
{
    if (a.isNull() != b.isNull())
        return a.isNull() ? -1 : 1;
    if (a.isNull())
        return 0;
    if (t == FieldType::Date) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (t == FieldType::Number || t == FieldType::Money) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (t == FieldType::Time) {
        const QTime x = a.toTime(), y = b.toTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (t == FieldType::Blob)
        return a.toByteArray().compare(b.toByteArray());
    const qint64 x = a.toLongLong(), y = b.toLongLong();
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace

// Full order of two rows: all fields first, with text in German order, then the exact text of the
// text fields, then the rowid. The exact text counts only after every field has tied: "meier",
// "Bonn" comes before "Meier", "Köln" because the town decides first, although "M" precedes "m" as
// a character. sortRows() has the same order in a faster form; change both together, or
// insertSorted() searches rows that are sorted differently.
int Dataset::compareRows(const std::vector<QVariant>& a, qint64 ida, const std::vector<QVariant>& b, qint64 idb) const
{
    const std::vector<int> fields = orderFieldIndexes();
    for (int fi : fields) {
        const FieldDef& d = fieldDef(fi);
        const int c = isTextField(d) ? germanCompare(a[size_t(fi)].toString(), b[size_t(fi)].toString())
                                     : compareValues(a[size_t(fi)], b[size_t(fi)], d.type);
        if (c != 0)
            return c;
    }
    for (int fi : fields) {
        if (!isTextField(fieldDef(fi)))
            continue;
        if (const int c = a[size_t(fi)].toString().compare(b[size_t(fi)].toString()); c != 0)
            return c;
    }
    // Rowids are unique, so two different rows never compare as equal and the order is the same
    // after every sort.
    return ida < idb ? -1 : (idb < ida ? 1 : 0);
}

// Sorts a list of positions with prepared keys, then moves the rows into that order in one pass.
// The cursor follows its record by rowid, and afterScroll is not called since the record stays the
// same.
void Dataset::sortRows()
{
    const std::vector<int> fields = orderFieldIndexes();
    const size_t n = m_rows.size();
    if (n < 2)
        return;
    // 0 stands for no current record, as in rowId().
    const qint64 current = (m_cur >= 0 && size_t(m_cur) < n) ? m_rowIds[size_t(m_cur)] : 0;
    // One sort key per text value, so a sort costs n keys rather than n log n collations.
    std::vector<std::vector<QCollatorSortKey>> keys;
    std::vector<std::vector<QString>> texts; // the texts once, for the keys and the exact tie-break
    keys.reserve(fields.size());
    texts.reserve(fields.size());
    // A column of digits only (pass numbers) needs no collation keys: German order without
    // numeric mode is then the order of the characters.
    std::vector<char> digitsOnly;
    digitsOnly.reserve(fields.size());
    for (int fi : fields) {
        std::vector<QCollatorSortKey> k;
        std::vector<QString> t;
        bool digits = false;
        if (isTextField(fieldDef(fi))) {
            t.reserve(n);
            // Stays true only while each value so far consists of digits; an empty text also
            // passes. One value such as "12a" switches the whole column to collation keys, because
            // keys and plain characters cannot be mixed within one column.
            digits = true;
            for (size_t r = 0; r < n; ++r) {
                t.push_back(m_rows[r][size_t(fi)].toString());
                if (digits)
                    digits = std::all_of(t.back().cbegin(), t.back().cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            }
            if (!digits) {
                k.reserve(n);
                for (size_t r = 0; r < n; ++r)
                    k.push_back(germanCollator().sortKey(t[r]));
            }
        }
        keys.push_back(std::move(k));
        texts.push_back(std::move(t));
        digitsOnly.push_back(digits);
    }
    std::vector<int> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    std::sort(perm.begin(), perm.end(), [&](int x, int y) {
        const auto& a = m_rows[size_t(x)];
        const auto& b = m_rows[size_t(y)];
        for (size_t k = 0; k < fields.size(); ++k) {
            const int fi = fields[k];
            // An empty key list here means a field that is not text, since digit columns are
            // caught before it and other text columns have one key per row.
            const int c = digitsOnly[k]       ? texts[k][size_t(x)].compare(texts[k][size_t(y)])
                          : keys[k].empty() ? compareValues(a[size_t(fi)], b[size_t(fi)], fieldDef(fi).type)
                                            : keys[k][size_t(x)].compare(keys[k][size_t(y)]);
            if (c != 0)
                return c < 0;
        }
        for (size_t k = 0; k < fields.size(); ++k) {
            // With at least two rows a text column always has its texts filled, so an empty list
            // marks a field that is not text.
            if (texts[k].empty())
                continue;
            if (const int c = texts[k][size_t(x)].compare(texts[k][size_t(y)]); c != 0)
                return c < 0;
        }
        return m_rowIds[size_t(x)] < m_rowIds[size_t(y)];
    });
    std::vector<std::vector<QVariant>> rows;
    std::vector<qint64> ids;
    rows.reserve(n);
    ids.reserve(n);
    for (int i : perm) {
        // The comparison above reads m_rows through the positions, so rows may be moved out only
        // once the sort is finished.
        rows.push_back(std::move(m_rows[size_t(i)]));
        ids.push_back(m_rowIds[size_t(i)]);
    }
    m_rows = std::move(rows);
    m_rowIds = std::move(ids);
    ++m_rowsVersion;
    if (current) {
        const auto it = std::find(m_rowIds.begin(), m_rowIds.end(), current);
        m_cur = int(it - m_rowIds.begin());
    }
}

// Reads one record again under the current filter. False means that it no longer exists or that
// the filter excludes it; row is then left untouched.
bool Dataset::readRow(qint64 rowid, std::vector<QVariant>& row)
{
    QStringList cols;
    for (const QString& n : m_fieldNames)
        cols << quoteIdent(n);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QStringLiteral(", ")), quoteIdent(m_table));
    // The brackets keep an OR inside the filter from escaping the rowid test: with "A = 1 OR B =
    // 2" the statement would otherwise return any row where B is 2.
    if (!m_filter.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(m_filter);
    // The rowid's question mark stands before those of the filter, so its value has to be bound
    // first.
    QVariantList binds{rowid};
    binds += m_filterBinds;
    RowReader q(m_db, sql, binds);
    if (!q.next())
        return false;
    row.clear();
    row.reserve(size_t(m_fieldNames.size()));
    for (int i = 0; i < m_fieldNames.size(); ++i)
        row.push_back(q.value(fieldDef(i), i));
    return true;
}

// Needs rows sorted by compareRows() and without an old copy of the same record. With the values
// 10, 20, 20, 30 and a new 20 of the highest rowid, mid 2 gives lo = 3, mid 3 gives hi = 3, and
// the row goes in at position 3, after its equals.
int Dataset::insertSorted(std::vector<QVariant>&& row, qint64 rowid)
{
    // Binary search for the first row after the new one.
    int lo = 0, hi = recordCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compareRows(m_rows[size_t(mid)], m_rowIds[size_t(mid)], row, rowid) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    m_rows.insert(m_rows.begin() + lo, std::move(row));
    m_rowIds.insert(m_rowIds.begin() + lo, rowid);
    ++m_rowsVersion;
    return lo;
}

// Leaves m_cur alone, so the caller has to set the cursor afterwards.
void Dataset::eraseRow(int pos)
{
    m_rows.erase(m_rows.begin() + pos);
    m_rowIds.erase(m_rowIds.begin() + pos);
    ++m_rowsVersion;
}

// Reads all rows again and drops a pending edit without storing it. The cursor returns to the same
// record by rowid; if that is gone it takes the nearest position, so with position 4 of five rows
// and four left it lands on 3.
void Dataset::refresh()
{
    if (!isOpen() || !m_loaded)
        return;
    const qint64 id = (m_cur >= 0 && m_cur < recordCount()) ? m_rowIds[size_t(m_cur)] : 0;
    const int oldRow = m_cur;
    // Editing has to end before the search below, because locateRowId() would otherwise post the
    // old buffer.
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();
    load();
    // locateRowId() reports the scroll itself when it succeeds, so the branch below calls
    // scrolled() only for the other case.
    if (!(id && locateRowId(id))) {
        if (m_rows.empty()) {
            m_cur = -1;
            m_bof = m_eof = true;
        } else {
            m_cur = qBound(0, oldRow, recordCount() - 1);
            m_bof = m_eof = false;
        }
        scrolled();
    }
}

int Dataset::fieldIndex(const QString& field) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Dataset::scrolled()
{
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::first()
{
    ensureLoaded();
    if (isEditing() && !post())
        return;
    m_cur = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    scrolled();
}

void Dataset::last()
{
    ensureLoaded();
    if (isEditing() && !post())
        return;
    m_cur = recordCount() - 1;
    m_eof = true;
    m_bof = m_rows.empty();
    scrolled();
}

// On the last row the cursor stays there and only m_eof is set, without a scroll. With two rows
// the first call goes to position 1 and the second sets m_eof, so a loop has to test for the end
// after each step. A pending edit is posted first and may move the record, so the step starts from
// its new place.
void Dataset::next()
{
    ensureLoaded();
    if (isEditing() && !post())
        return;
    m_bof = false;
    if (m_cur + 1 < recordCount()) {
        ++m_cur;
        scrolled();
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    ensureLoaded();
    if (isEditing() && !post())
        return;
    m_eof = false;
    if (m_cur > 0) {
        --m_cur;
        scrolled();
    } else {
        m_bof = true;
    }
}

// Unlike next() and prior(), a move here clears both end marks, even on the first or last row.
bool Dataset::moveTo(int row)
{
    ensureLoaded();
    if (row < 0 || row >= recordCount())
        return false;
    if (isEditing() && !post())
        return false;
    m_cur = row;
    m_bof = m_eof = false;
    scrolled();
    return true;
}

// 0 means no stored record: an empty set, or a new record that has not been posted.
qint64 Dataset::rowId() const
{
    ensureLoaded();
    if (m_state == State::Insert || m_cur < 0)
        return 0;
    return m_rowIds[size_t(m_cur)];
}

QVariant Dataset::valueAt(int row, const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("Das Feld \"%1\" fehlt in der Tabelle \"%2\".").arg(field, m_table));
    if (row < 0 || row >= recordCount())
        return {};
    return m_rows[size_t(row)][size_t(i)];
}

qint64 Dataset::rowIdAt(int row) const
{
    return row >= 0 && row < recordCount() ? m_rowIds[size_t(row)] : 0;
}

// While editing this is the buffer, so value() and the typed readers show unsaved input. The
// reference points into the dataset's own storage and must not be kept across a move, an edit or a
// reload. An empty vector means there is no record.
const std::vector<QVariant>& Dataset::currentRow() const
{
    static const std::vector<QVariant> empty;
    ensureLoaded();
    if (isEditing())
        return m_buffer;
    if (m_cur < 0 || m_cur >= recordCount())
        return empty;
    return m_rows[size_t(m_cur)];
}

// An unknown field throws, while a missing record gives an empty value: a string for text fields,
// an invalid QVariant for the others.
QVariant Dataset::value(const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("Das Feld \"%1\" fehlt in der Tabelle \"%2\".").arg(field, m_table));
    const auto& row = currentRow();
    if (row.empty()) {
        const FieldType t = fieldDef(i).type;
        return (t == FieldType::Alpha || t == FieldType::Memo) ? QVariant(QString()) : QVariant();
    }
    return row[size_t(i)];
}

// Text for display: a date of 5 March 2024 reads "05.03.2024" and a yes/no value "True" or
// "False"; other types use Qt's own conversion.
QString Dataset::text(const QString& field) const
{
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

qint64 Dataset::integer(const QString& field) const
{
    return value(field).toLongLong();
}

double Dataset::number(const QString& field) const
{
    return value(field).toDouble();
}

bool Dataset::flag(const QString& field) const
{
    return value(field).toBool();
}

QDate Dataset::date(const QString& field) const
{
    return value(field).toDate();
}

// Setting a value while browsing starts an edit, or a new record when the set is empty. The
// database is not touched before post().
void Dataset::setValue(const QString& field, const QVariant& v)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("Das Feld \"%1\" fehlt in der Tabelle \"%2\".").arg(field, m_table));
    if (m_state == State::Browse)
        edit();
    if (!isEditing())
        throw DbError(QStringLiteral("Die Tabelle \"%1\" ist nicht im Bearbeitungsmodus.").arg(m_table));
    // Normalise as a store and read back would, so the record shows what will be stored.
    const QVariant norm = fromDb(fieldDef(i), toDb(fieldDef(i), v));
    // The null test stands beside the comparison so that a step between NULL and a value counts
    // even where Qt finds the two equal.
    if (m_buffer[size_t(i)] != norm || m_buffer[size_t(i)].isNull() != norm.isNull()) {
        m_buffer[size_t(i)] = norm;
        // A value put back as the record held it is no change: the record is not written for it.
        const QVariant was = m_state == State::Edit && m_cur >= 0 && size_t(m_cur) < m_rows.size() ? m_rows[size_t(m_cur)][size_t(i)]
                                                                                                  : fromDb(fieldDef(i), QVariant());
        // The comparison is with the stored row, not with the previous input: 5 changed to 7 sets
        // the mark, and back to 5 clears it. A new record has no stored row and is compared with
        // an empty field.
        m_changed[size_t(i)] = was != norm || was.isNull() != norm.isNull();
    }
}

bool Dataset::isModified() const
{
    for (bool c : m_changed)
        if (c)
            return true;
    return false;
}

void Dataset::edit()
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("Die Tabelle \"%1\" ist nicht geöffnet.").arg(m_table));
    if (isEditing())
        return;
    ensureLoaded();
    if (m_cur < 0) {
        append();
        return;
    }
    // The edit works on a copy; the row in m_rows stays as stored, which lets cancel() simply drop
    // the buffer and setValue() compare with the old value.
    m_buffer = m_rows[size_t(m_cur)];
    m_changed.assign(m_buffer.size(), false);
    m_state = State::Edit;
}

// Only prepares an empty buffer. m_cur stays on the record it was on, so cancel() has a place to
// return to.
void Dataset::append()
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("Die Tabelle \"%1\" ist nicht geöffnet.").arg(m_table));
    ensureLoaded();
    if (isEditing() && !post())
        return;
    m_buffer.assign(size_t(m_fieldNames.size()), QVariant());
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_buffer[size_t(i)] = fromDb(fieldDef(i), QVariant());
    m_changed.assign(m_buffer.size(), false);
    m_state = State::Insert;
}

// Stores the pending record, and returns true when there is nothing to store. False comes only
// from beforePost, and editing then goes on. A failed statement throws before the state changes,
// so the input is still in the buffer.
bool Dataset::post()
{
    if (!isEditing())
        return true;
    if (beforePost && !beforePost(*this))
        return false;
    qint64 id = 0;
    if (m_state == State::Insert) {
        QStringList cols, marks;
        QVariantList binds;
        for (int i = 0; i < m_fieldNames.size(); ++i) {
            // A yes/no field shows unticked on a new record: store that, not NULL.
            if (!m_changed[size_t(i)] && fieldDef(i).type != FieldType::Logical)
                continue;
            cols << quoteIdent(m_fieldNames[i]);
            marks << QStringLiteral("?");
            const QVariant& v = m_buffer[size_t(i)];
            binds << toDb(fieldDef(i), fieldDef(i).type == FieldType::Logical && v.isNull() ? QVariant(false) : v);
        }
        // Fields left unset are not named in the statement, so the table's own defaults apply to
        // them; reading the row back afterwards brings those values into memory.
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(m_table))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoteIdent(m_table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        QSqlQuery q = exec(m_db, sql, binds);
        id = q.lastInsertId().toLongLong();
    } else {
        id = m_rowIds[size_t(m_cur)];
        QStringList sets;
        QVariantList binds;
        for (int i = 0; i < m_fieldNames.size(); ++i) {
            if (!m_changed[size_t(i)])
                continue;
            sets << quoteIdent(m_fieldNames[i]) + QStringLiteral(" = ?");
            binds << toDb(fieldDef(i), m_buffer[size_t(i)]);
        }
        // An edit that changed nothing runs no UPDATE, but the record is still read again and the
        // callbacks still run.
        if (!sets.isEmpty()) {
            binds << id;
            exec(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdent(m_table), sets.join(QStringLiteral(", "))), binds);
        }
    }
    const bool inserted = m_state == State::Insert;
    // The state goes back to Browse before scrolled() and afterPost run; a callback that moves the
    // cursor would otherwise post the same record again.
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();
    // Only the stored record is read again; the other rows stay as they are.
    const int old = m_cur;
    std::vector<QVariant> row;
    const bool inSet = readRow(id, row);
    // The old copy has to go before insertSorted(), since its order fields may have changed and
    // the record would otherwise be there twice.
    if (!inserted)
        eraseRow(m_cur);
    if (inSet) {
        m_cur = insertSorted(std::move(row), id);
        m_bof = m_eof = false;
        scrolled();
    } else {
        // The stored row falls outside the filter: stay near where we were.
        m_cur = m_rows.empty() ? -1 : qBound(0, old, recordCount() - 1);
        m_bof = m_eof = m_rows.empty();
        scrolled();
    }
    if (afterPost)
        afterPost(*this);
    return true;
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();
    if (m_cur >= recordCount())
        m_cur = recordCount() - 1;
    scrolled();
}

// A new record is only discarded, as nothing is stored yet. On an existing record pending input is
// dropped and the stored row deleted. The DELETE runs first, so if it throws, the rows in memory
// stay as they were.
void Dataset::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    ensureLoaded();
    if (m_cur < 0)
        return;
    const qint64 id = m_rowIds[size_t(m_cur)];
    exec(m_db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(m_table)), {id});
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();
    const int old = m_cur;
    eraseRow(m_cur);
    // The next record moves up into the same position; after deleting the last one the cursor
    // steps back to the new last row.
    m_cur = m_rows.empty() ? -1 : qMin(old, recordCount() - 1);
    m_bof = m_eof = m_rows.empty();
    scrolled();
}

// Compares a row with a search key over as many order fields as the key has values, so a short key
// matches on the leading fields and an empty key matches every row. exact affects only text: it
// compares the letters without regard to case instead of using the German order.
int Dataset::compareKey(const std::vector<QVariant>& row, const QVariantList& key, bool exact) const
{
    const QStringList fields = orderFields();
    const int n = qMin(int(fields.size()), int(key.size()));
    for (int k = 0; k < n; ++k) {
        const int fi = fieldIndex(fields[k]);
        if (fi < 0)
            continue;
        const QVariant& a = row[size_t(fi)];
        const QVariant& b = key[k];
        const FieldType t = fieldDef(fi).type;
        int c = 0;
        if (t == FieldType::Alpha || t == FieldType::Memo) {
            c = exact ? a.toString().compare(b.toString(), Qt::CaseInsensitive) : germanCompare(a.toString(), b.toString());
        } else if (t == FieldType::Date) {
            // A QDate in the key is first turned into its database form, so both kinds of key
            // value take the same way through dateFromDb().
            const QDate da = a.toDate(), db = dateFromDb(b.typeId() == QMetaType::QDate ? QVariant(dateToDb(b.toDate())) : b);
            c = da < db ? -1 : (db < da ? 1 : 0);
        } else if (t == FieldType::Number || t == FieldType::Money) {
            const double x = a.toDouble(), y = b.toDouble();
            c = x < y ? -1 : (y < x ? 1 : 0);
        } else {
            if (a.isNull() != b.isNull())
                c = a.isNull() ? -1 : 1;
            else {
                const qint64 x = a.toLongLong(), y = b.toLongLong();
                c = x < y ? -1 : (y < x ? 1 : 0);
            }
        }
        if (c != 0)
            return c;
    }
    return 0;
}

// Position of the first row not below the key, or the row count when all are below it. With 10,
// 20, 20, 30 and the key 20, mid 2 gives hi = 2, mid 1 gives hi = 1, mid 0 gives lo = 1: the first
// of the two equal rows.
int Dataset::lowerBound(const QVariantList& values) const
{
    // The rows are sorted by the order fields in German order, so the key's German
    // comparison is monotone over them.
    int lo = 0, hi = recordCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compareKey(m_rows[size_t(mid)], values, false) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool Dataset::findKey(const QVariantList& values)
{
    ensureLoaded();
    if (isEditing() && !post())
        return false;
    // The German order may treat texts as equal that differ in more than case. The loop therefore
    // walks through the whole run of such rows and takes the first whose letters match; without
    // one the cursor stays where it is.
    for (int i = lowerBound(values); i < recordCount() && compareKey(m_rows[size_t(i)], values, false) == 0; ++i) {
        if (compareKey(m_rows[size_t(i)], values, true) == 0) {
            m_cur = i;
            m_bof = m_eof = false;
            scrolled();
            return true;
        }
    }
    return false;
}

// Goes to the first row at or after the key; a key beyond all rows lands on the last one. An empty
// set is left as it is.
void Dataset::findNearest(const QVariantList& values)
{
    ensureLoaded();
    if (isEditing() && !post())
        return;
    if (m_rows.empty())
        return;
    m_cur = qMin(lowerBound(values), recordCount() - 1);
    m_bof = m_eof = false;
    scrolled();
}

// Searches from the start, because the rows are sorted by the order fields and not by rowid.
// Posting a pending edit comes first, as it can move rows. Not finding the record leaves the
// cursor alone.
bool Dataset::locateRowId(qint64 rowid)
{
    ensureLoaded();
    if (isEditing() && !post())
        return false;
    for (int i = 0; i < recordCount(); ++i) {
        if (m_rowIds[size_t(i)] == rowid) {
            m_cur = i;
            m_bof = m_eof = false;
            scrolled();
            return true;
        }
    }
    return false;
}

} // namespace vnx::db
