#pragma once
// Printing. A window builds a ReportRequest and runs it through ui::runReport
// (platform/ui/ReportRunner.h), which shows the preview; this is the part without widgets.
#include "platform/report/Printable.h"
#include "platform/report/ReportRequest.h"

#include <functional>
#include <memory>
#include <vector>

namespace vnx::report {

class ReportDocument;

// Loads the template, reads the data and renders the document.
// Throws ReportError or db::DbError.
std::unique_ptr<ReportDocument> render(const ReportRequest& request);

// The folder named by VNX_REPORT_DIR; empty when reports go to the preview.
QString outputFolder();

// Shows a rendered report and returns when it has been closed, or prints it at once when the
// request says so. Throws ReportError when that fails.
using Preview = std::function<void(const ReportDocument&, const ReportRequest&)>;

// How pages are shown: the preview's settings, or straight to the printer.
struct ShowOptions {
    QString title;
    bool maximised = true;
    bool printSetupButton = true;
    bool toPrinter = false;
};
ShowOptions showOptions(const ReportRequest& request);
using Show = std::function<void(const Printable&, const ShowOptions&)>;

// Runs a request. While a ScopedReportRecorder lives the request is only recorded. Otherwise the
// template is loaded and the data read (a failure is shown as an error box naming the file, and
// nothing else happens); then the PDF "<template name>.pdf" is written into VNX_REPORT_DIR when
// that is set, else the preview shows the report and this returns when it is closed.
// Returns true when the report was recorded, written or shown.
bool run(const ReportRequest& request, const Preview& preview);

// Runs pages of any kind like a report: recorded, written as "<name>.pdf" into VNX_REPORT_DIR,
// or shown. Returns false after an error box.
bool run(const Printable& pages, const ShowOptions& options, const Show& show);

// Several requests as one job: one preview or printer job, their pages in order, each with its
// own page numbers; the PDF is named after the first. The first request's settings count.
bool runJob(const std::vector<ReportRequest>& requests, const Show& show);

// True while a ScopedReportRecorder lives.
bool recording();

// What the recorder keeps of painted pages.
struct PaintedRecord {
    QString name;
    QString title;
    int pages = 0;
    bool toPrinter = false;
};

// Test seam: records every request instead of running it, for its lifetime.
class ScopedReportRecorder {
public:
    ScopedReportRecorder();
    ~ScopedReportRecorder();
    ScopedReportRecorder(const ScopedReportRecorder&) = delete;
    ScopedReportRecorder& operator=(const ScopedReportRecorder&) = delete;

    std::vector<ReportRequest> requests;
    std::vector<PaintedRecord> painted;

private:
    ScopedReportRecorder* m_previous;
};

} // namespace vnx::report
