/*
 * Splits text into lines and then each line into cells; blank lines stay as empty rows, so row
 * numbers match line numbers.
 */
#include "platform/TabText.h"

#include <QRegularExpression>

namespace vnx {

QStringList cutTabLine(const QString& line, QChar separator)
{
    QStringList cells;
    const QString rest = line + separator;
    qsizetype pos = 0;
    // "a", tab, tab, "b" gives "a", "" and "b"; a lone tab gives one empty cell.
    while (rest.size() - pos > 1) {
        const qsizetype sep = rest.indexOf(separator, pos);
        cells << rest.mid(pos, sep - pos);
        pos = sep + 1;
    }
    return cells;
}

QStringList splitTextLines(const QString& text)
{
    // CR LF stands first, or a Windows line end would count as two breaks.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QList<QStringList> splitTabText(const QString& text, QChar separator)
{
    const QStringList lines = splitTextLines(text);
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString& l : lines)
        rows << cutTabLine(l, separator);
    return rows;
}

} // namespace vnx
