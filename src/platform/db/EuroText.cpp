/*
 * The amount is rounded to cents first, then German group dots go: 1234.5 gives "1234,50".
 */
#include "platform/db/EuroText.h"

#include "platform/db/Values.h"

#include <QLocale>

namespace vnx::db {

QString euroText(double amount)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(roundMoney(amount), 'f', 2).remove(QLatin1Char('.'));
}

} // namespace vnx::db
