#pragma once
// The text of a written PDF, as the print tests read it back.
#include <QString>
#include <QStringList>

namespace vnx::report {
class ReportRequest;
}

namespace vnx::test {

// pdftotext -layout; on failure a text that says so (and no expected line matches it).
QString pdfText(const QString& file);

// Each page's text of a request rendered into a PDF in the folder on the whole-document layout,
// groups and rows kept together in one pass, and the former way (the whole document laid out
// again after each fix). Both must give the same pages.
struct PagesBothWays {
    QStringList onePass;
    QStringList relayout;
};
PagesBothWays printBothWays(const report::ReportRequest& request, const QString& folder);
// Every page's text equal (and at least minPages pages).
void expectSamePages(const PagesBothWays& pages, int minPages);

} // namespace vnx::test
