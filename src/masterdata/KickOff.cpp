/*
 * Limits, checks, reads and stores eight date ranges with a kick-off time each. Ranges are
 * compared in season order, July to June, so one that crosses New Year is valid. Storing blanks
 * incomplete or reversed rows without reporting them, so firstReversedRow has to be asked
 * beforehand if the user is to be told.
 */
#include "masterdata/KickOff.h"

namespace vnx {

int maxDayOfMonth(int month)
{
    // The rows hold no year, so 29 February is always accepted.
    if (month == 2)
        return 29;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

KickOffRow normaliseKickOffRow(KickOffRow r)
{
    for (int* v : {&r.dayFrom, &r.monthFrom, &r.dayTo, &r.monthTo})
        if (*v < 0)
            *v = 0;
    r.dayFrom = qMin(r.dayFrom, 31);
    r.dayTo = qMin(r.dayTo, 31);
    r.monthFrom = qMin(r.monthFrom, 12);
    r.monthTo = qMin(r.monthTo, 12);
    // Runs after the general limits, so 31.4. becomes 30.4.; a day whose month is still 0 keeps
    // its value.
    if (r.dayFrom > 0 && r.monthFrom > 0)
        r.dayFrom = qMin(r.dayFrom, maxDayOfMonth(r.monthFrom));
    if (r.dayTo > 0 && r.monthTo > 0)
        r.dayTo = qMin(r.dayTo, maxDayOfMonth(r.monthTo));
    return r;
}

namespace {
// Months in season order: July first.
int seasonMonth(int month) { return month >= 7 ? month - 7 : month + 5; }
} // namespace

bool kickOffRowReversed(const KickOffRow& r)
{
    if (!r.complete())
        return false;
    // The factor 100 leaves room for the day: 15 December gives 515 and 10 January 610, so that
    // range runs forward, while 30 June (1130) to 1 July (1) is reversed.
    const int from = seasonMonth(r.monthFrom) * 100 + r.dayFrom;
    const int to = seasonMonth(r.monthTo) * 100 + r.dayTo;
    return from > to;
}

int firstReversedRow(const KickOffRows& rows)
{
    for (int n = 0; n < 8; ++n)
        if (kickOffRowReversed(rows[size_t(n)]))
            return n + 1;
    return 0;
}

QString reversedRowMessage(int n)
{
    return QStringLiteral("Überprüfen Sie die Daten in Zeile %1.\nDas \"Datum von\" ist größer als das \"Datum bis\".\n"
                          "Die neuen Anstosszeiten können nicht gespeichert werden !")
        .arg(n);
}

KickOffRows readKickOffRows(const db::Dataset& ds)
{
    KickOffRows rows;
    for (int n = 1; n <= 8; ++n) {
        KickOffRow& r = rows[size_t(n - 1)];
        const QString s = QString::number(n);
        r.dayFrom = ds.value(QStringLiteral("TagVon") + s).toInt();
        r.monthFrom = ds.value(QStringLiteral("MonatVon") + s).toInt();
        r.dayTo = ds.value(QStringLiteral("TagBis") + s).toInt();
        r.monthTo = ds.value(QStringLiteral("MonatBis") + s).toInt();
        const QString time = ds.text(QStringLiteral("Zeit") + s).trimmed();
        // A time is kept only for a complete row and with exactly five characters, as in "15:00".
        r.time = r.complete() && time.size() == 5 ? time : QString();
    }
    return rows;
}

bool storeKickOffRows(db::Dataset& ds, const KickOffRows& rows)
{
    // A dataset already being edited or inserted keeps its state and pending values.
    if (ds.state() == db::Dataset::State::Browse)
        ds.edit();
    for (int n = 1; n <= 8; ++n) {
        const KickOffRow& r = rows[size_t(n - 1)];
        const bool use = r.complete() && !kickOffRowReversed(r);
        const QString s = QString::number(n);
        ds.setValue(QStringLiteral("TagVon") + s, use ? r.dayFrom : 0);
        ds.setValue(QStringLiteral("MonatVon") + s, use ? r.monthFrom : 0);
        ds.setValue(QStringLiteral("TagBis") + s, use ? r.dayTo : 0);
        ds.setValue(QStringLiteral("MonatBis") + s, use ? r.monthTo : 0);
        ds.setValue(QStringLiteral("Zeit") + s, use ? r.time.trimmed() : QString());
    }
    return ds.post();
}

} // namespace vnx
