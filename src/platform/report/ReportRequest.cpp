/*
 * Builds the settings for a report run: filter conditions as a tree that can be printed as text,
 * per-section choices such as tables, groups and sorting, and the folder put in front of report
 * file names. Conditions come from static factories, are joined by combine, and are turned into
 * text by toString, which calls itself for nested parts. The Section setters return the section
 * itself, so calls can be chained. The folder is one value shared by the whole process, so it has
 * to be set before reportFile is called.
 */
#include "platform/report/ReportRequest.h"

#include <QDate>
#include <QFileInfo>

namespace vnx::report {

// The single value is stored as a one-entry list, the same field that IN uses, and toString reads
// it back as entry 0.
Condition Condition::compare(Op op, const QString& field, const QVariant& value)
{
    Condition c;
    c.m_op = op;
    c.m_field = field;
    c.m_values = {value};
    return c;
}

Condition Condition::eq(const QString& field, const QVariant& value) { return compare(Op::Eq, field, value); }
Condition Condition::ne(const QString& field, const QVariant& value) { return compare(Op::Ne, field, value); }
Condition Condition::lt(const QString& field, const QVariant& value) { return compare(Op::Lt, field, value); }
Condition Condition::le(const QString& field, const QVariant& value) { return compare(Op::Le, field, value); }
Condition Condition::gt(const QString& field, const QVariant& value) { return compare(Op::Gt, field, value); }
Condition Condition::ge(const QString& field, const QVariant& value) { return compare(Op::Ge, field, value); }

Condition Condition::in(const QString& field, const QVariantList& values)
{
    Condition c;
    c.m_op = Op::In;
    c.m_field = field;
    c.m_values = values;
    return c;
}

// Empty parts are dropped, so callers may pass optional filters unchecked. Flattening one level is
// enough because the parts were flattened when they were built: all({a, all({b, c})}) holds a, b,
// c, while any({a, all({b, c})}) keeps the AND as one part.
Condition Condition::combine(Op op, const std::vector<Condition>& parts)
{
    std::vector<Condition> kept;
    for (const Condition& p : parts) {
        if (p.isEmpty())
            continue;
        if (p.m_op == op) // flatten, so a AND b AND c reads as one list
            kept.insert(kept.end(), p.m_parts.begin(), p.m_parts.end());
        else
            kept.push_back(p);
    }
    // A lone survivor is returned as it is, so a node built below has at least two parts and
    // toString puts no needless brackets around one condition.
    if (kept.size() <= 1)
        return kept.empty() ? Condition{} : kept.front();
    Condition c;
    c.m_op = op;
    c.m_parts = std::move(kept);
    return c;
}

Condition Condition::all(const std::vector<Condition>& parts)
{
    return combine(Op::And, parts);
}

Condition Condition::any(const std::vector<Condition>& parts)
{
    return combine(Op::Or, parts);
}

namespace {
QString valueText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toString();
    case QMetaType::QDate:
        return QStringLiteral("Date(%1)").arg(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    default:
        break;
    }
    QString s = v.toString();
    // Quotes inside the text are doubled so that they don't end the literal: 5" pipe becomes "5""
    // pipe".
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString opText(Condition::Op op)
{
    switch (op) {
    case Condition::Op::Eq:
        return QStringLiteral("=");
    case Condition::Op::Ne:
        return QStringLiteral("<>");
    case Condition::Op::Lt:
        return QStringLiteral("<");
    case Condition::Op::Le:
        return QStringLiteral("<=");
    case Condition::Op::Gt:
        return QStringLiteral(">");
    case Condition::Op::Ge:
        return QStringLiteral(">=");
    default:
        return {};
    }
}
} // namespace

QString Condition::toString() const
{
    switch (m_op) {
    case Op::None:
        return {};
    case Op::In: {
        QStringList items;
        for (const QVariant& v : m_values)
            items << valueText(v);
        // One arg call with both texts fills the markers in a single pass, so a %1 inside a value
        // stays as it is; chained calls would replace it.
        return QStringLiteral("%1 IN [%2]").arg(m_field, items.join(QStringLiteral(", ")));
    }
    case Op::And:
    case Op::Or: {
        QStringList items;
        for (const Condition& p : m_parts) {
            // Brackets keep the grouping readable: a = 1 AND (b = 2 OR c = 3).
            const bool nested = p.m_op == Op::And || p.m_op == Op::Or;
            items << (nested ? QLatin1Char('(') + p.toString() + QLatin1Char(')') : p.toString());
        }
        return items.join(m_op == Op::And ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    }
    default:
        return QStringLiteral("%1 %2 %3").arg(m_field, opText(m_op), valueText(m_values.value(0)));
    }
}

Section& Section::setTable(int position, const QString& folder, const QString& table)
{
    // This must come before the cast to size_t, which would turn -1 into a huge size.
    if (position < 0)
        return *this;
    // Positions may be set in any order: position 2 on an empty list makes three entries, with 0
    // and 1 left default.
    if (tables.size() <= size_t(position))
        tables.resize(size_t(position) + 1);
    QString name = table;
    if (name.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        name.chop(3);
    tables[size_t(position)] = TableRef{folder, name};
    return *this;
}

Section& Section::setGroup(int index, const QString& field, bool keepTogether)
{
    groups[index] = Group{field, keepTogether};
    return *this;
}

Section& Section::setSortDirection(int index, bool descending)
{
    sortDescending[index] = descending;
    return *this;
}

Section& Section::compute(const QString& name, ComputeFn fn)
{
    // A second function under the same name replaces the first and moves to the end of the list.
    std::erase_if(computed, [&](const Computed& c) { return c.name == name; });
    computed.push_back(Computed{name, std::move(fn)});
    return *this;
}

Section& Section::setHaving(int level, const Condition& condition)
{
    having[level] = condition;
    return *this;
}

Section& Section::setFormula(const QString& name, const QVariant& value)
{
    formulas.insert(name, value);
    return *this;
}

ReportRequest::ReportRequest(const QString& templateFile_, const QString& title_)
    : templateFile(templateFile_), title(title_)
{
}

QString ReportRequest::templateName() const
{
    // Only the last suffix is cut, along with the path: forms/list.v2.html gives list.v2.
    return QFileInfo(templateFile).completeBaseName();
}

namespace {
QString& folder()
{
    static QString f;
    return f;
}
} // namespace

void setReportFolder(const QString& f)
{
    folder() = f;
}

QString reportFolder()
{
    return folder();
}

QString reportFile(const QString& fileName)
{
    // No separator is added, so the folder must end with one. While no folder is set, the file
    // name comes back unchanged.
    return folder() + fileName;
}

} // namespace vnx::report
