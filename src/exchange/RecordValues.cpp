/*
 * Turns the text of a received field into the value to store, chosen by the type of the target
 * field. A result takes one of three forms: a value made by db::toDb, an empty QVariant for a
 * field that is stored as NULL, and nullopt for a text that does not convert. Callers must keep
 * the last two apart; on nullopt they can build the error text with receivedValueProblem.
 */
#include "exchange/RecordValues.h"

#include "platform/db/Values.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <iterator>

namespace vnx::exchange {

using db::FieldType;

QDate receivedDate(const QString& text)
{
    // Counts ASCII digits only and gives -1 for anything else. It indexes the text unchecked, so
    // it may run only after the length test below.
    const auto digit = [&](int at) { return text[at].unicode() >= '0' && text[at].unicode() <= '9' ? text[at].unicode() - '0' : -1; };
    if (text.size() == 10 && text[2] == QLatin1Char('.') && text[5] == QLatin1Char('.')) {
        // "05.09.2024" gives QDate(2024, 9, 5). An impossible day such as "31.02.2024" comes back
        // as an invalid date from here, without trying the format below.
        const int n[8] = {digit(0), digit(1), digit(3), digit(4), digit(6), digit(7), digit(8), digit(9)};
        if (std::all_of(std::begin(n), std::end(n), [](int v) { return v >= 0; }))
            return QDate(n[4] * 1000 + n[5] * 100 + n[6] * 10 + n[7], n[2] * 10 + n[3], n[0] * 10 + n[1]);
    }
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

std::optional<QVariant> receivedValue(const db::FieldDef& target, ValueKind kind, const QString& raw)
{
    const QString text = kind == ValueKind::Escaped ? unescapeText(raw) : raw;
    switch (target.type) {
    case FieldType::Logical:
        return db::toDb(target, text == QLatin1String("1"));
    case FieldType::Date: {
        // The comparison is by text: "" and "0" give NULL, "05.09.2024" goes on. An empty FullDate
        // skips this test and is rejected as an invalid date.
        if (kind != ValueKind::FullDate && !(text > QLatin1String("0")))
            return QVariant();
        const QDate d = receivedDate(text);
        if (!d.isValid())
            return std::nullopt;
        return db::toDb(target, d);
    }
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc: {
        if (text.isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong v = text.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return db::toDb(target, v);
    }
    case FieldType::Money:
    case FieldType::Number: {
        if (text.isEmpty())
            return QVariant();
        // Grouped digits do not convert: "1.234,50" becomes "1.234.50".
        bool ok = false;
        // QString::toDouble reads the C form whatever the locale: only the separator differs.
        const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return db::toDb(target, v);
    }
    case FieldType::Time: {
        if (text.isEmpty())
            return QVariant();
        QTime t = QTime::fromString(text, QStringLiteral("HH:mm"));
        if (!t.isValid())
            t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            return std::nullopt;
        return db::toDb(target, t);
    }
    case FieldType::Alpha:
    case FieldType::Memo:
    case FieldType::Blob:
        break;
    }
    return db::toDb(target, text);
}

QString receivedValueProblem(int line, int field, const db::FieldDef& target, const QString& text)
{
    return QStringLiteral("Zeile %1, Feld %2 (%3): \"%4\" lässt sich nicht übernehmen.")
        .arg(line)
        .arg(field)
        .arg(QString::fromLatin1(target.name), text);
}

} // namespace vnx::exchange
