#pragma once
// What the results queries share: the division database and the "?,?,?" of an IN list with its
// bound values, for the queries over several plans or clubs.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <cstddef>

namespace vnx {

// The division data folder's database of the workspace.
QSqlDatabase DivisionDb();

QString SqlPlaceholders(std::size_t n);

template <class C>
QVariantList SqlBinds(const C& values)
{
    QVariantList v;
    for (const auto& x : values)
        v << x;
    return v;
}

} // namespace vnx
