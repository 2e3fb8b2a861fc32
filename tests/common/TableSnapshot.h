#pragma once
// Every table of every database of a program folder, read for a before/after comparison: a test
// that works a window by keys sees what they stored anywhere.
#include <QMap>
#include <QString>
#include <QStringList>

namespace vnx::test {

// "<database>/<table>" -> "#" and its column names, then its rows as text, sorted (the order
// rows come in is no change).
using TableSnapshot = QMap<QString, QStringList>;

TableSnapshot snapshotTables(const QString& programDir);
// The tables that differ, each with a row that came or went: "Stammdaten/Spieler: -P1|..."
QStringList changedTables(const TableSnapshot& before, const TableSnapshot& after);

} // namespace vnx::test
