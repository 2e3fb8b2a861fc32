#pragma once
// The page rules every print keeps, read back from the printed PDF: each page's words
// (pdftotext -bbox) grouped into lines and matched, in order, against what the caller says
// should be printed (groups of a heading, column titles and rows; for a list, blocks and tables
// read from the rendered body by expectedFromBody).
#include "common/PdfText.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vnx::test {

enum class PageRule {
    GroupSplit,  // a group that fits in a page's body printed over two pages
    LoneHeading, // a heading or column-title line ends a page; a group taller than a page starts
                 // with fewer than min(3, its rows) rows under its heading
    EmptyPage,   // nothing between header and footer
    RowTwice,    // a line printed twice (a row found twice, or more of its text than it has)
    RowMissing,  // a row not printed (or less of its text than it has)
    PageNumbers, // "Seite n von m" missing or wrong
    BrokenWord,  // a word broken inside, its rest in the line below in the same column
    ColumnsMove, // the column titles of one shape at other x positions from group to group
    LineCut,     // a line drawn (clipped) outside the body, or a page's last line again first on
                 // the next page, not told as a row printed twice
    LoneIntro,   // a line ending in ":" (it introduces what follows) ends a page, and what it
                 // introduces starts the next (a group's lead line is LoneHeading's)
    Count
};
QString pageRuleName(PageRule rule);

// One printed line: the words of one page at one height, left to right.
struct PrintedLine {
    int page = 0;
    double top = 0, bottom = 0;
    std::vector<PdfWord> words;
    QStringList texts() const;
    QString text() const { return texts().join(QLatin1Char(' ')); }
};

// A printed PDF: its pages' sizes and each page's lines top down.
struct PrintedPdf {
    std::vector<QSizeF> pageSizes;
    std::vector<std::vector<PrintedLine>> pages;
    int pageCount() const { return int(pages.size()); }
};
PrintedPdf readPrinted(const QString& pdfFile);
// Words (pdfWordBoxes) grouped into lines: a word within 2 pt of a line's top joins it.
PrintedPdf printedFromWords(const std::vector<PdfWord>& words, const std::vector<QSizeF>& pageSizes);

// A line the caller expects. key: the words a printed line starts with (the whole line's text,
// or a distinctive run of its first words, e.g. a match number); a word of the printed line may
// be the start of a key word (so a broken word is told as such, not as a missing line). text:
// every word of the row however it wraps (empty: not checked); a row is printed exactly once
// when its key line and the lines after it up to the next key line hold just its text's letters.
struct ExpectedLine {
    QString key;
    QString text;
};
struct ExpectedGroup {
    ExpectedLine heading;            // empty key: none (a table that starts with its titles or rows)
    QString titles;                  // the column-title line; empty: the group has none
    std::vector<ExpectedLine> rows;  // in order; lines after the table (a bye list) are rows too
    // Texts before the heading that introduce the table too (a club's line above its quota's
    // heading): each goes with the titles and first rows like the heading.
    std::vector<ExpectedLine> intro;
    // The heading is a head row of the table, repeated with the titles atop a continuation page.
    bool headingRepeats = false;
    // Kept on one page where it fits (GroupSplit); else only the heading keeps its first rows.
    bool keepWhole = true;
};

// A running line as the template paints it: its text (page numbers as printed on a one-page
// print) and its top in points.
struct RunningLine {
    QString text;
    double top = 0;
};

// The body's frame on a page: from its top to its bottom in points from the page's top.
struct BodyFrame {
    double top = 0, bottom = 0;
    double height() const { return bottom - top; }
    bool valid() const { return bottom > top; }
};

struct ExpectedPrint {
    std::vector<ExpectedGroup> groups;
    // The running header and footer lines as they read; page numbers read as "Seite # von #".
    QStringList running;
    // When given, a line is running only where one of these has its text at its height (a body
    // line of the same words stays a body line). When none of them holds "Seite", the print is a
    // letter: no page label on page 1, "Seite n" from page 2 on.
    std::vector<RunningLine> runningLines;
    // Lines of the body that belong to no group (a text above the first group), by key.
    QStringList other;
    // Rows are table rows whose cells wrap apart: a printed line starts a row (or heading, or
    // titles) when it holds at least two of its words (one of a one-word row), in order, the first
    // word first; its other lines follow.
    bool cellsWrap = false;
    BodyFrame frame;
    // A group counts as fitting a page when its height and this are no more than the body's.
    double tolerance = 3;
    // A sheet of labels: each page a grid of cells (pt from the page's corner), read cell by cell,
    // row by row, each cell's words its own lines; no page numbers.
    struct Cells {
        QPointF origin;
        QSizeF step;
        int columns = 0;
        bool valid() const { return columns > 0 && step.width() > 0 && step.height() > 0; }
    } cells;
};

// The frame the body's lines fill: from the highest top to the lowest bottom of the lines
// between the running lines, over every page (a print of full pages gives the body's frame;
// a short print a smaller one, so no group reads as fitting that does not).
BodyFrame observedBodyFrame(const PrintedPdf& printed, const ExpectedPrint& expected);

struct PageFinding {
    PageRule rule;
    int page = 0; // from 1
    QString text;
};

struct PageRulesResult {
    std::vector<PageFinding> findings;
    int count(PageRule rule) const;
    std::array<int, size_t(PageRule::Count)> counts() const;
    // One line per finding: "rule, page n: text".
    QString report() const;
};

// Every break of every rule. Without a frame given, the observed body frame.
PageRulesResult checkPageRules(const PrintedPdf& printed, const ExpectedPrint& expected);
PageRulesResult checkPageRules(const QString& pdfFile, const ExpectedPrint& expected);

// What a list print should print, read from its rendered body (HTML): each table a group with
// the text blocks since the last table or rule as heading and intro, its head rows (the column
// titles; a head row of other cells is the heading, repeated), every other row a row in order;
// text blocks after the last table groups of their own. A table without column titles is a
// block (an address, a card) kept whole where it fits; cellsWrap is set.
ExpectedPrint expectedFromBody(const QString& bodyHtml);

} // namespace vnx::test
