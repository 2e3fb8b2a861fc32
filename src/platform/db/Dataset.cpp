#include "platform/db/Dataset.h"

#include "platform/db/Values.h"

#include <QDir>
#include <QSqlRecord>

namespace vnx::db {

Dataset::Dataset(const QString& folder, const QString& table) : Dataset(connection(folder), table) {}

Dataset::Dataset(const QSqlDatabase& db, const QString& table) : m_db(db), m_table(table)
{
    m_def = findTableDef(table);
    if (m_def)
        m_table = QString::fromLatin1(m_def->name);
}

void Dataset::setFilter(const QString& where, const QVariantList& binds)
{
    m_filter = where;
    m_filterBinds = binds;
    if (isOpen())
        refresh();
}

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
    if (isOpen())
        refresh();
}

void Dataset::setOrderFields(const QStringList& fields)
{
    m_index.clear();
    m_orderFields = fields;
    if (isOpen())
        refresh();
}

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
            m_nameStore.push_back(n.toLatin1());
            m_defs.push_back(FieldDef{m_nameStore.back().constData(), FieldType::Alpha, 0});
        }
    }
    m_state = State::Browse;
    load();
    first();
}

void Dataset::close()
{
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
    QString sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(cols.join(QStringLiteral(", ")), quoteIdent(m_table));
    if (!m_filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_filter;
    QStringList order;
    for (const QString& f : orderFields()) {
        const int fi = fieldIndex(f);
        const bool isText = fi >= 0 && (fieldDef(fi).type == FieldType::Alpha || fieldDef(fi).type == FieldType::Memo);
        order << quoteIdent(f) + (isText ? QStringLiteral(" COLLATE DE") : QString());
    }
    order << QStringLiteral("rowid");
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    QSqlQuery q = exec(m_db, sql, m_filterBinds);
    m_rows.clear();
    m_rowIds.clear();
    const int n = int(m_fieldNames.size());
    while (q.next()) {
        m_rowIds.push_back(q.value(0).toLongLong());
        std::vector<QVariant> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            row[size_t(i)] = fromDb(fieldDef(i), q.value(i + 1));
        m_rows.push_back(std::move(row));
    }
}

void Dataset::refresh()
{
    if (!isOpen())
        return;
    const qint64 id = (m_cur >= 0 && m_cur < recordCount()) ? m_rowIds[size_t(m_cur)] : 0;
    const int oldRow = m_cur;
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();
    load();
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
    if (isEditing() && !post())
        return;
    m_cur = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    scrolled();
}

void Dataset::last()
{
    if (isEditing() && !post())
        return;
    m_cur = recordCount() - 1;
    m_eof = true;
    m_bof = m_rows.empty();
    scrolled();
}

void Dataset::next()
{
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

bool Dataset::moveTo(int row)
{
    if (row < 0 || row >= recordCount())
        return false;
    if (isEditing() && !post())
        return false;
    m_cur = row;
    m_bof = m_eof = false;
    scrolled();
    return true;
}

qint64 Dataset::rowId() const
{
    if (m_state == State::Insert || m_cur < 0)
        return 0;
    return m_rowIds[size_t(m_cur)];
}

const std::vector<QVariant>& Dataset::currentRow() const
{
    static const std::vector<QVariant> empty;
    if (isEditing())
        return m_buffer;
    if (m_cur < 0 || m_cur >= recordCount())
        return empty;
    return m_rows[size_t(m_cur)];
}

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
    if (m_buffer[size_t(i)] != norm || m_buffer[size_t(i)].isNull() != norm.isNull()) {
        m_buffer[size_t(i)] = norm;
        m_changed[size_t(i)] = true;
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
    if (m_cur < 0) {
        append();
        return;
    }
    m_buffer = m_rows[size_t(m_cur)];
    m_changed.assign(m_buffer.size(), false);
    m_state = State::Edit;
}

void Dataset::append()
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("Die Tabelle \"%1\" ist nicht geöffnet.").arg(m_table));
    if (isEditing() && !post())
        return;
    m_buffer.assign(size_t(m_fieldNames.size()), QVariant());
    for (int i = 0; i < m_fieldNames.size(); ++i)
        m_buffer[size_t(i)] = fromDb(fieldDef(i), QVariant());
    m_changed.assign(m_buffer.size(), false);
    m_state = State::Insert;
}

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
        if (!sets.isEmpty()) {
            binds << id;
            exec(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdent(m_table), sets.join(QStringLiteral(", "))), binds);
        }
    }
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();
    load();
    if (!locateRowId(id)) {
        // The stored row falls outside the filter: stay near where we were.
        m_cur = m_rows.empty() ? -1 : qBound(0, m_cur, recordCount() - 1);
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

void Dataset::remove()
{
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_cur < 0)
        return;
    const qint64 id = m_rowIds[size_t(m_cur)];
    exec(m_db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(m_table)), {id});
    m_state = State::Browse;
    m_buffer.clear();
    m_changed.clear();
    const int old = m_cur;
    load();
    m_cur = m_rows.empty() ? -1 : qMin(old, recordCount() - 1);
    m_bof = m_eof = m_rows.empty();
    scrolled();
}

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

bool Dataset::findKey(const QVariantList& values)
{
    if (isEditing() && !post())
        return false;
    for (int i = 0; i < recordCount(); ++i) {
        if (compareKey(m_rows[size_t(i)], values, true) == 0) {
            m_cur = i;
            m_bof = m_eof = false;
            scrolled();
            return true;
        }
    }
    return false;
}

void Dataset::findNearest(const QVariantList& values)
{
    if (isEditing() && !post())
        return;
    if (m_rows.empty())
        return;
    int found = recordCount() - 1;
    for (int i = 0; i < recordCount(); ++i) {
        if (compareKey(m_rows[size_t(i)], values, false) >= 0) {
            found = i;
            break;
        }
    }
    m_cur = found;
    m_bof = m_eof = false;
    scrolled();
}

bool Dataset::locateRowId(qint64 rowid)
{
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
