#pragma once
// Printing. A window builds a ReportRequest and runs it through ui::runReport
// (platform/ui/ReportRunner.h), which shows the preview; this is the part without widgets.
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

// Runs a request. While a ScopedReportRecorder lives the request is only recorded. Otherwise the
// template is loaded and the data read (a failure is shown as an error box naming the file, and
// nothing else happens); then the PDF "<template name>.pdf" is written into VNX_REPORT_DIR when
// that is set, else the preview shows the report and this returns when it is closed.
// Returns true when the report was recorded, written or shown.
bool run(const ReportRequest& request, const Preview& preview);

// Test seam: records every request instead of running it, for its lifetime.
class ScopedReportRecorder {
public:
    ScopedReportRecorder();
    ~ScopedReportRecorder();
    ScopedReportRecorder(const ScopedReportRecorder&) = delete;
    ScopedReportRecorder& operator=(const ScopedReportRecorder&) = delete;

    std::vector<ReportRequest> requests;

private:
    ScopedReportRecorder* m_previous;
};

} // namespace vnx::report
