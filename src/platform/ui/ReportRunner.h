#pragma once
// How a window prints: build a report::ReportRequest and run it here. The preview opens modally
// over the opener and this returns when it is closed (with VNX_REPORT_DIR set a PDF is written
// instead and nothing waits). Failures are shown as error boxes.
#include "platform/report/Report.h"

class QWidget;

namespace vnx::ui {

// True when the report was shown, written or recorded; false after an error box.
bool runReport(const report::ReportRequest& request, QWidget* opener);

} // namespace vnx::ui
