#pragma once
// How a window prints: build a report::ReportRequest and run it here. The preview opens modally
// over the opener and this returns when it is closed (with VNX_REPORT_DIR set a PDF is written
// instead and nothing waits). Failures are shown as error boxes.
#include "platform/report/Report.h"

#include <functional>

class QWidget;

namespace vnx::ui {

// True when the report was shown, written or recorded; false after an error box.
bool runReport(const report::ReportRequest& request, QWidget* opener);

// The same from the click on: prepare (the window's save and the rows it fills for the print)
// runs first, under the progress that a print of more than about a second shows until the
// preview; false from prepare ends the print (prepare has told the user why).
bool runReport(const report::ReportRequest& request, QWidget* opener, const std::function<bool()>& prepare);

// Painted pages or a text document (report::PaintedReport, report::TextDocumentReport) the same
// way: preview, printer, PDF "<name>.pdf" in VNX_REPORT_DIR, recorder.
bool runPainted(const report::Printable& pages, QWidget* opener, const report::ShowOptions& options = {});

// A serial print: the requests as one job (one preview or printer job, one PDF), pages in
// order, page numbers per request; the first request's settings count.
bool runReports(const std::vector<report::ReportRequest>& requests, QWidget* opener);

} // namespace vnx::ui
