#include "platform/ui/ReportRunner.h"

#include "platform/report/ReportDocument.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportPreview.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace vnx::ui {

namespace {
void printDirect(const report::ReportDocument& doc, const report::ReportRequest& req)
{
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty())
            throw report::ReportError(QStringLiteral("Es ist kein Drucker eingerichtet."));
        target = all.first();
    }
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setPageLayout(doc.pageLayout());
    printer.setDocName(req.title);
    doc.print(printer);
}
} // namespace

bool runReport(const report::ReportRequest& request, QWidget* opener)
{
    return report::run(request, [opener](const report::ReportDocument& doc, const report::ReportRequest& req) {
        if (req.toPrinter) {
            printDirect(doc, req);
            return;
        }
        // No activation afterwards: printing changes nothing the opener shows.
        showModal(new ReportPreview(doc, req, opener), nullptr);
    });
}

} // namespace vnx::ui
