#pragma once
// The "?,?,?" of an IN list with its bound values, for the results queries over several plans or
// clubs; the division database is core's divisionDb().
#include "core/Connections.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <cstddef>

namespace vnx {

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
