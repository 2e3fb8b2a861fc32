#pragma once
// A report body that is a list: text blocks (headings, totals) between tables of plain rows.
// Laid out a page at a time: every distinct row shape is measured once by Qt's own table layout,
// the pages are counted from those heights, and a page paints its rows as text lines at the
// measured places. No document ever holds every row; a text block of one plain line is painted
// the same way (probed once per markup shape), only other text blocks are small documents.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace vnx::report {

// The markup of some HTML with each text run as "X" (texts of one shape lay out alike), and the
// text runs as they were, in order.
QString markupShape(const QString& html, std::vector<QStringView>* runs = nullptr);
// A text run as a document shows it: entities decoded, white space collapsed and trimmed.
QString runText(QStringView run);
// A row's last text that introduces the row below it ("Spielgemeinschaft aus:"): it ends in a
// colon right after a word. A colon after a figure or alone ("3 :" of a score not yet known) does not.
bool introducesNextRow(QStringView lastText);

class RowList {
public:
    ~RowList();
    RowList(const RowList&) = delete;
    RowList& operator=(const RowList&) = delete;

    // Null when the body is not such a list: fewer than minRows table rows, free text in a table,
    // nested tables or blocks in cells, cells spanning rows, borders or backgrounds (those keep the
    // whole-document layout). Cells may span columns.
    // `why`: the reason when null.
    static std::unique_ptr<RowList> parse(const QString& body, int minRows, QString* why = nullptr);

    using MakeDoc = std::function<std::unique_ptr<QTextDocument>(const QString& html, double width)>;

    // Lays out the pages: text width, body height of every page, page 1 starting firstTop lower;
    // keepLevels[n]: groups of level n are kept together where they fit. Returns the page count,
    // or 0 when a row shape is one this layout cannot paint (the caller then uses the document).
    // `tick` is called with the page reached as the layout goes on (it may throw to stop it).
    int paginate(const MakeDoc& makeDoc, double width, double height, double firstTop, const std::vector<bool>& keepLevels,
                 const std::function<void(int page)>& tick = {});
    int pageCount() const;
    // Why the last paginate returned 0.
    QString whyNot() const;
    // Paints page `page` (from 0) with the painter's origin at the body's top left, in layout units.
    void paintPage(QPainter& p, int page) const;

    // The plain text of each row placed on a page, in order (tests: where the pages break).
    std::vector<QString> pageRows(int page) const;

    struct Impl;

private:
    RowList();
    std::unique_ptr<Impl> d;
};

} // namespace vnx::report
