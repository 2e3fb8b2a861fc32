#pragma once
// The page rules every print with groups (a heading with its column titles and rows) keeps,
// read back from the printed PDF: each page's words (pdftotext -bbox) grouped into lines and
// matched, in order, against what the caller says should be printed.
#include "common/PdfText.h"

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
    ColumnsMove, // the column titles of one print at other x positions from group to group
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
    ExpectedLine heading;
    QString titles;                  // the column-title line; empty: the group has none
    std::vector<ExpectedLine> rows;  // in order; lines after the table (a bye list) are rows too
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
    // Lines of the body that belong to no group (a text above the first group), by key.
    QStringList other;
    BodyFrame frame;
    // A group counts as fitting a page when its height and this are no more than the body's.
    double tolerance = 3;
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

} // namespace vnx::test
