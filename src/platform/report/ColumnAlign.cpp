/*
 * Finds tables that share a shape and works out one set of column widths for them. The steps build
 * on one another: shapes gives groups of table indices, standIns picks from a group the rows
 * likely to need the most width, and fixedWidths measures a probe table made of them. Nothing is
 * kept between calls.
 */
#include "platform/report/ColumnAlign.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <map>
#include <tuple>

namespace vnx::report::align {

// Groups by a text key in a map; order remembers the keys as they first appear, since the map
// sorts them. With tables 0 and 2 alike and 1 different the result is {{0, 2}}.
std::vector<std::vector<int>> shapes(const std::vector<TableText>& tables)
{
    std::map<QString, std::vector<int>> byKey;
    std::vector<QString> order;
    for (size_t i = 0; i < tables.size(); ++i) {
        const TableText& t = tables[i];
        if (!t.plain || t.headRows <= 0 || t.bodyRows <= 0)
            continue;
        const QString key = QString::number(t.columns) + QChar(0x1f) + QString::number(t.width) + QChar(0x1f) + t.head.join(QChar(0x1f));
        auto& same = byKey[key];
        if (same.empty())
            order.push_back(key);
        same.push_back(int(i));
    }
    std::vector<std::vector<int>> out;
    for (const QString& key : order)
        if (byKey[key].size() >= 2)
            out.push_back(std::move(byKey[key]));
    return out;
}

std::vector<std::pair<int, int>> standIns(const std::vector<int>& group, int columns, const std::function<int(int table)>& bodyRows,
                                          const std::function<QString(int table, int row, int column)>& text)
{
    // Per column: (length, table, row) of the longest text and of the longest word.
    std::vector<std::tuple<int, int, int>> pick(size_t(2 * columns), {-1, -1, 0});
    for (const int t : group)
        for (int r = 0, rows = bodyRows(t); r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                const QString cell = text(t, r, c);
                int word = 0;
                for (int i = 0, run = 0; i < cell.size(); ++i) {
                    // White space ends a run: "Rot Blaugrau" counts 12 characters as a text and 8
                    // as its longest word.
                    run = cell[i].isSpace() ? 0 : run + 1;
                    word = std::max(word, run);
                }
                // Strictly greater keeps the first of equally long rows. The start value -1 lets
                // even an empty cell (length 0) be picked, so a column of empty cells still names
                // a row.
                if (int(cell.size()) > std::get<0>(pick[size_t(2 * c)]))
                    pick[size_t(2 * c)] = {int(cell.size()), t, r};
                if (word > std::get<0>(pick[size_t(2 * c + 1)]))
                    pick[size_t(2 * c + 1)] = {word, t, r};
            }
    std::vector<std::pair<int, int>> rows;
    for (const auto& [len, t, r] : pick)
        if (t >= 0 && std::find(rows.begin(), rows.end(), std::pair{t, r}) == rows.end())
            rows.emplace_back(t, r);
    return rows;
}

// Needs a row at index headRows, because the widths are read from the first block of its cells.
// The probe table keeps the uncorrected widths; the correction is in the returned list.
QList<QTextLength> fixedWidths(QTextDocument& probe, QTextTable& table, int headRows)
{
    const int columns = table.columns();
    auto contentWidths = [&] {
        std::vector<double> w;
        for (int c = 0; c < columns; ++c)
            w.push_back(probe.documentLayout()->blockBoundingRect(probe.findBlock(table.cellAt(headRows, c).firstPosition())).width());
        return w;
    };
    const std::vector<double> natural = contentWidths();
    QList<QTextLength> fixed;
    for (double w : natural)
        fixed.push_back(QTextLength(QTextLength::FixedLength, w));
    QTextTableFormat f = table.format();
    f.setColumnWidthConstraints(fixed);
    table.setFormat(f);
    // A fixed width may count the cell's padding and border: the probe tells by how much.
    const std::vector<double> got = contentWidths();
    // Adds what the first attempt lost: natural 100 and got 92 give 108, which leaves 100 for the
    // contents.
    for (int c = 0; c < columns; ++c)
        fixed[c] = QTextLength(QTextLength::FixedLength, natural[size_t(c)] + (natural[size_t(c)] - got[size_t(c)]));
    return fixed;
}

} // namespace vnx::report::align
