#pragma once
// Writes small Paradox tables for the takeover tests and the benchmark, with pxlib's own
// writing calls. The program itself never writes Paradox files.
#include <QList>
#include <QString>
#include <QVariant>

namespace vnx::test {

// Field types as the table definitions write them: 'A' alpha (with its length), 'S' short,
// 'I' long, '+' auto-increment, '$' money, 'L' logical, 'D' date.
struct PxColumn {
    QString name;
    char type = 'A';
    int length = 0;
};

// One table from rows of values in column order; an invalid QVariant (or an empty text) is NULL.
// Text is encoded in the code page, which the header carries. False when pxlib refuses.
bool writeParadoxTable(const QString& path, const QList<PxColumn>& columns, const QList<QVariantList>& rows,
                       int codePage = 1252);

} // namespace vnx::test
