/*
 * Values cross between program and database here: toDb gives what is stored, fromDb gives the
 * typed value back, each choosing by field type. Dates and times are stored as text through their
 * own helper pairs, money is rounded to cents, and a missing value becomes NULL. Empty text is
 * stored as NULL too and is read back as empty text.
 */
#include "platform/db/Values.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vnx::db {

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

bool isNoDate(const QDate& d)
{
    // The zero date and all days before it count as no date: 1899-12-30 does, 1899-12-31 does not.
    return !d.isValid() || d <= zeroDate();
}

bool isNoDate(const QVariant& stored)
{
    return isNoDate(dateFromDb(stored));
}

QString dateToDb(const QDate& d)
{
    // An invalid date gives a null text, which toDb turns into NULL. The year-first form makes
    // text order equal date order.
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate dateFromDb(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString();
    // The stored form "yyyy-MM-dd" by hand: QDate::fromString is slow on a whole table.
    auto digit = [&](int i) { return s.size() > i && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9') ? s[i].unicode() - '0' : -1; };
    // Filled before the length is known; digit() answers -1 beyond the end, so short text is no
    // problem. "2024-03-07 10:15" gives 2024, 3, 7, and the time part is ignored.
    const int d[] = {digit(0), digit(1), digit(2), digit(3), digit(5), digit(6), digit(8), digit(9)};
    if (s.size() >= 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-') && std::all_of(std::begin(d), std::end(d), [](int x) { return x >= 0; }))
        return QDate(d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], d[4] * 10 + d[5], d[6] * 10 + d[7]);
    // Text in another form, such as "07.03.2024", ends here as an invalid date.
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString timeToDb(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QTime timeFromDb(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    const QString s = v.toString();
    QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    // Accepts a time without seconds: "08:30" becomes 08:30:00. If this fails too, the result is
    // an invalid time.
    if (!t.isValid())
        t = QTime::fromString(s, QStringLiteral("HH:mm"));
    return t;
}

double roundMoney(double v)
{
    // Halves go away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. The binary value decides,
    // so 1.005, which is stored slightly lower, gives 1.00.
    return std::round(v * 100.0) / 100.0;
}

QColor colorFromNumber(qint64 n)
{
    // Red is the lowest byte, then green, then blue: 33023 is 255 + 256 * 128, so red 255, green
    // 128, blue 0. Higher bits are ignored.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

qint64 numberFromColor(const QColor& c)
{
    // The reverse of colorFromNumber; the alpha value is not kept.
    return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue());
}

QVariant toDb(const FieldDef& f, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    switch (f.type) {
    case FieldType::Alpha: {
        QString s = v.toString();
        // A size of 0 means no limit. The cut counts UTF-16 units, as QString does.
        if (f.size > 0 && s.size() > f.size)
            s.truncate(f.size);
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Memo: {
        const QString s = v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        // Blank text means no number and is stored as NULL; toLongLong would make it 0.
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            return QVariant();
        return QVariant(v.toLongLong());
    case FieldType::Logical:
        // Text is judged here because QVariant::toBool takes nearly any non-empty text as true.
        // "True" in any case and "1" give 1, other text gives 0, and empty text stays NULL.
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (s.isEmpty())
                return QVariant();
            return QVariant(s.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || s == QStringLiteral("1") ? 1 : 0);
        }
        return QVariant(v.toBool() ? 1 : 0);
    case FieldType::Number:
        return QVariant(v.toDouble());
    case FieldType::Money:
        return QVariant(roundMoney(v.toDouble()));
    case FieldType::Date: {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            const QString s = dateToDb(dateFromDb(v));
            return s.isEmpty() ? QVariant() : QVariant(s);
        }
        // Text is stored unchanged, so the caller has to pass it as "yyyy-MM-dd" for dateFromDb to
        // read it again.
        const QString s = v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Time: {
        if (v.typeId() == QMetaType::QTime) {
            const QString s = timeToDb(v.toTime());
            return s.isEmpty() ? QVariant() : QVariant(s);
        }
        const QString s = v.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case FieldType::Blob:
        return v.toByteArray();
    }
    return v;
}

QVariant fromDb(const FieldDef& f, const QVariant& v)
{
    switch (f.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        // NULL becomes a null text here, while the number, Logical, Date and Time fields return an
        // invalid QVariant, which keeps NULL distinct from 0 or false.
        return v.isNull() ? QVariant(QString()) : QVariant(v.toString());
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
        return v.isNull() ? QVariant() : QVariant(v.toLongLong());
    case FieldType::Logical:
        return v.isNull() ? QVariant() : QVariant(v.toLongLong() != 0);
    case FieldType::Number:
    case FieldType::Money:
        return v.isNull() ? QVariant() : QVariant(v.toDouble());
    case FieldType::Date:
        return v.isNull() ? QVariant() : QVariant(dateFromDb(v));
    case FieldType::Time:
        return v.isNull() ? QVariant() : QVariant(timeFromDb(v));
    case FieldType::Blob:
        return v;
    }
    return v;
}

} // namespace vnx::db
