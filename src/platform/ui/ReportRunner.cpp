#include "platform/ui/ReportRunner.h"

#include "platform/ui/Modal.h"
#include "platform/ui/ReportPreview.h"

namespace vnx::ui {

bool runReport(const report::ReportRequest& request, QWidget* opener)
{
    return report::run(request, [opener](const report::ReportDocument& doc, const report::ReportRequest& req) {
        // No activation afterwards: printing changes nothing the opener shows.
        showModal(new ReportPreview(doc, req, opener), nullptr);
    });
}

} // namespace vnx::ui
