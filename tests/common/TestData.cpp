/*
 * Builds an INSERT with bound values from a map of columns, and prints Qt texts for GoogleTest
 * messages.
 */
#include "common/TestData.h"

#include "platform/db/Database.h"

namespace vnx::test {

void insertRow(const QSqlDatabase& d, const QString& table, const QVariantMap& values)
{
    QStringList fields;
    QStringList marks;
    QVariantList binds;
    for (auto it = values.begin(); it != values.end(); ++it) {
        fields << db::quoteIdent(it.key());
        marks << QStringLiteral("?");
        binds << it.value();
    }
    db::exec(d, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(db::quoteIdent(table), fields.join(','), marks.join(',')),
             binds);
}

} // namespace vnx::test

// Declared in the global namespace like QString itself, since GoogleTest finds PrintTo by
// argument-dependent lookup.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
