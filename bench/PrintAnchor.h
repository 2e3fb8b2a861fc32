#pragma once
// The floor Qt itself sets for a printed list: the same rows and fields, read by SQL, painted as
// text lines onto A4 pages of QPdfWriter (the templates' margins and font), pages counted
// arithmetically. A report's benchmark figure is compared with this one.
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::bench {

struct AnchorList {
    QString sql;
    QString title;
    QStringList headings;
    std::vector<double> columnsMm; // left edge of each column within the text width
    int groupColumn = -1;          // the query's column that starts a new heading, -1: none
    QString groupHeading = QStringLiteral("%1 – %2 Spieler"); // %1 the group's value, %2 its rows
    QString folder;                // the database folder; empty: the master data
    std::vector<QStringList> rows; // without sql: these rows, read before the timing; a cell's
                                   // lines are parted by '\n' (the row as tall as its most lines)
    std::vector<bool> newPage;     // with rows: the row starts a new page (the print's page breaks)
};


int paintAnchor(const AnchorList& list, const QString& file);

} // namespace vnx::bench
