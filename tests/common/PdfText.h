#pragma once
// The text of a written PDF, as the print tests read it back.
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::report {
class ReportRequest;
}

namespace vnx::test {

// pdftotext -layout; on failure a text that says so (and no expected line matches it).
QString pdfText(const QString& file);

// Every word of a PDF with its page (from 0) and its box in points from the page's top left
// corner (pdftotext -bbox): x, y the top left, xMax, yMax the bottom right.
struct PdfWord {
    int page = 0;
    double x = 0, y = 0;
    QString text;
    double xMax = 0, yMax = 0;
};
// The page sizes in points go to pageSizes when given (one per page, also for pages without words).
std::vector<PdfWord> pdfWordBoxes(const QString& file, std::vector<QSizeF>* pageSizes = nullptr);

// Each page's text of a request rendered into a PDF in the folder on the whole-document layout,
// groups and rows kept together in one pass, and the former way (the whole document laid out
// again after each fix). Both must give the same pages. With byRows also laid out a page at a
// time (the body must be such a list).
struct PagesBothWays {
    QStringList onePass;
    QStringList relayout;
    QStringList byRows;
    bool pagedByRows = false;
    std::vector<PdfWord> onePassWords, byRowsWords;
};
PagesBothWays printBothWays(const report::ReportRequest& request, const QString& folder, bool byRows = false);
// Every page's text equal (and at least minPages pages). The page-at-a-time layout measures the
// columns apart, so its words may stand a little to the side: its pages must hold the same lines
// with the same words at the same height (within a few points).
void expectSamePages(const PagesBothWays& pages, int minPages);

} // namespace vnx::test
