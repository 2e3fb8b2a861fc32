/*
 * Joins n question marks with commas for an IN list; zero gives an empty string.
 */
#include "results/ResultsSql.h"


#include <QStringList>

namespace vnx {

QString SqlPlaceholders(std::size_t n)
{
    QStringList q;
    q.reserve(qsizetype(n));
    for (std::size_t i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QLatin1Char(','));
}

} // namespace vnx
