/*
 * A reader lives for one pass over one statement: the constructor prepares it and binds the
 * values, each next() steps to a row, and the column getters read that row until the next step.
 * They may be called only after next() returned true. A getter for a field first tries a direct
 * read when SQLite's storage class fits the field type, and otherwise takes the generic value
 * through fromDb. SQLite errors end in fail(), which throws with the statement text.
 */
#include "platform/db/RowReader.h"

#include "platform/db/TableDefs.h"
#include "platform/db/Values.h"

#include <QDateTime>
#include <algorithm>
#include <iterator>
#include <sqlite3.h>

namespace vnx::db {

RowReader::RowReader(const QSqlDatabase& db, const QString& sql, const QVariantList& binds) : m_db(db), m_sql(sql)
{
    m_handle = sqliteHandle(db);
    if (!m_handle)
        throw DbError(QStringLiteral("Kein SQLite-Datenbanktreiber verfügbar."));
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        fail(sqlite3_errcode(m_handle));
    // Compared before binding because SQLite treats an unbound parameter as NULL and would run the
    // statement without an error.
    if (sqlite3_bind_parameter_count(m_stmt) != binds.size())
        throw DbError(statementErrorText(m_db.databaseName(), 0, QStringLiteral("Parameter count mismatch"), m_sql));
    // SQLite counts parameters from 1, the list from 0.
    for (int i = 0; i < binds.size(); ++i)
        if (const int rc = bind(i + 1, binds.at(i)); rc != SQLITE_OK)
            fail(rc);
}

RowReader::~RowReader()
{
    sqlite3_finalize(m_stmt);
}

bool RowReader::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // Anything but a row or the regular end is an error, so a read that breaks off is not taken
    // for a complete result.
    if (rc != SQLITE_DONE)
        fail(rc);
    return false;
}

bool RowReader::isNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

qint64 RowReader::integer(int col) const
{
    return sqlite3_column_int64(m_stmt, col);
}

double RowReader::real(int col) const
{
    return sqlite3_column_double(m_stmt, col);
}

QString RowReader::text(int col) const
{
    // The text is fetched before its length: sqlite3_column_text may convert the value to UTF-8,
    // and sqlite3_column_bytes then counts the converted bytes. NULL gives a null pointer with
    // length 0, hence an empty text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col));
}

QVariant RowReader::value(int col) const
{
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, col));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, col)), sqlite3_column_bytes(m_stmt, col)));
    default:
        return QVariant(text(col));
    }
}

QVariant RowReader::value(const FieldDef& f, int col) const
{
    // Asked before any access to the value, since SQLite leaves the type undefined once a column
    // was converted. A column's declared type does not bind its content: the text "abc" in an
    // INTEGER column stays text, so a Long field leaves the switch here and fromDb turns it into
    // 0.
    const int ct = sqlite3_column_type(m_stmt, col);
    switch (f.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        if (ct == SQLITE_NULL)
            return QVariant(QString());
        if (ct == SQLITE_TEXT)
            return QVariant(text(col));
        break;
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        if (ct == SQLITE_NULL)
            return {};
        if (ct == SQLITE_INTEGER)
            return QVariant(qint64(sqlite3_column_int64(m_stmt, col)));
        break;
    case FieldType::Logical:
        if (ct == SQLITE_NULL)
            return {};
        if (ct == SQLITE_INTEGER)
            return QVariant(sqlite3_column_int64(m_stmt, col) != 0);
        break;
    case FieldType::Number:
    case FieldType::Money:
        if (ct == SQLITE_NULL)
            return {};
        if (ct == SQLITE_FLOAT)
            return QVariant(sqlite3_column_double(m_stmt, col));
        break;
    case FieldType::Date:
        if (ct == SQLITE_NULL)
            return {};
        if (ct == SQLITE_TEXT)
            return QVariant(date(col));
        break;
    // Time and Blob have no direct read and go through fromDb.
    default:
        break;
    }
    return fromDb(f, value(col));
}

// "yyyy-MM-dd" straight from the bytes; anything else as dateFromDb reads it.
QDate RowReader::date(int col) const
{
    const auto* p = sqlite3_column_text(m_stmt, col);
    const int n = sqlite3_column_bytes(m_stmt, col);
    // Does no bounds check of its own; it may run only after the length test below.
    auto digit = [&](int i) { return p[i] >= '0' && p[i] <= '9' ? p[i] - '0' : -1; };
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        // "2024-03-07" gives 2,0,2,4,0,3,0,7 and so the date 2024, 3, 7. Bytes after the tenth are
        // ignored, so a time part does no harm.
        const int d[] = {digit(0), digit(1), digit(2), digit(3), digit(5), digit(6), digit(8), digit(9)};
        if (std::all_of(std::begin(d), std::end(d), [](int x) { return x >= 0; }))
            return QDate(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], d[4] * 10 + d[5], d[6] * 10 + d[7]);
    }
    return dateFromDb(QVariant(text(col)));
}

// Bound as Qt's SQLite driver binds: null values (also null text) as NULL.
int RowReader::bind(int i, const QVariant& v)
{
    const int t = v.typeId();
    // In Qt 6 a QVariant holding a null QString or QDate is not null itself, so the contained
    // value is asked as well. An empty text that is not null is still bound as empty text.
    const bool isNull = v.isNull() || (t == QMetaType::QString && v.toString().isNull())
                        || (t == QMetaType::QByteArray && v.toByteArray().isNull())
                        || (t == QMetaType::QDate && v.toDate().isNull()) || (t == QMetaType::QDateTime && v.toDateTime().isNull())
                        || (t == QMetaType::QTime && v.toTime().isNull());
    if (isNull)
        return sqlite3_bind_null(m_stmt, i);
    switch (t) {
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // The byte array ends with this block while the statement runs later, so SQLite has to
        // take its own copy (SQLITE_TRANSIENT).
        return sqlite3_bind_blob(m_stmt, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(m_stmt, i, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(m_stmt, i, v.toDouble());
    // Unsigned 32-bit values take the 64-bit call so that those above 2147483647 stay positive.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(m_stmt, i, v.toLongLong());
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(m_stmt, i, qint64(v.toULongLong()));
    case QMetaType::QDateTime:
        return bindText(i, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(i, v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    // A QDate also comes here; its text form is "yyyy-MM-dd", the same as the stored one, so date
    // comparisons in SQL work.
    default:
        return bindText(i, v.toString());
    }
}

int RowReader::bindText(int i, const QString& s)
{
    // The length is in bytes, two for each UTF-16 unit, not in characters.
    return sqlite3_bind_text16(m_stmt, i, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

// The message is the connection's latest one, so this has to be called before another SQLite call
// on the same handle replaces it.
void RowReader::fail(int rc) const
{
    throw DbError(statementErrorText(m_db.databaseName(), rc, QString::fromUtf8(sqlite3_errmsg(m_handle)), m_sql));
}

} // namespace vnx::db
