#pragma once
// Tables of one shape (the same columns under the same titles) take the same column widths, so
// that a column stands in one place through a print. The whole document and the row list both
// align their tables by this rule, so that both layouts put each column in the same place.
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextLength>
#include <functional>
#include <utility>
#include <vector>

class QTextDocument;
class QTextTable;

namespace vnx::report::align {

// A table as the rule sees it.
struct TableText {
    int columns = 0;
    double width = 0;  // as written: percent or pixels
    QStringList head;  // the column titles' texts, row by row
    int headRows = 0;
    int bodyRows = 0;
    bool plain = true; // no cell spans rows or columns, and the table stands in the body itself
};

// Tables of one shape, two or more of them, each group in the tables' order; tables without
// column titles or rows keep their own widths.
std::vector<std::vector<int>> shapes(const std::vector<TableText>& tables);

// The rows that stand for a group, as (table, body row): per column the first row with its
// longest text and the first with its longest word, each once.
std::vector<std::pair<int, int>> standIns(const std::vector<int>& group, int columns, const std::function<int(int table)>& bodyRows,
                                          const std::function<QString(int table, int row, int column)>& text);

// The widths for the group, from a probe table holding the first table's column titles followed
// by the stand-in rows: each column fixed at the width its contents take there. Lays the probe
// out again.
QList<QTextLength> fixedWidths(QTextDocument& probe, QTextTable& table, int headRows);

} // namespace vnx::report::align
