#pragma once
// Tab-separated text as the old grid's load read it, the one rule for every file of rows and
// cells (exchange payloads, registration lists, pairing-key texts, the grid's own load).
#include <QList>
#include <QString>
#include <QStringList>

namespace vnx {

// One line cut into cells: a separator appended, then a cell up to each separator while more
// than one character remains. A final separator adds no cell, two give an empty one, an empty
// line gives none.
QStringList cutTabLine(const QString& line, QChar separator = QLatin1Char('\t'));
// Lines at CR LF, CR or LF; a line break at the very end starts no line.
QStringList splitTextLines(const QString& text);
// Both: the rows and cells of a whole text.
QList<QStringList> splitTabText(const QString& text, QChar separator = QLatin1Char('\t'));

} // namespace vnx
