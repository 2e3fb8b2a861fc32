#include "platform/ui/ReportRunner.h"

#include "platform/report/ReportDocument.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportPreview.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace vnx::ui {

namespace {
void printDirect(const report::Printable& doc, const report::ShowOptions& req)
{
    QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty())
            throw report::ReportError(QStringLiteral("Es ist kein Drucker eingerichtet."));
        target = all.first();
    }
    QPrinter printer(target, QPrinter::HighResolution);
    printer.setFullPage(doc.pageLayout().mode() == QPageLayout::FullPageMode);
    printer.setPageLayout(doc.pageLayout());
    printer.setDocName(req.title);
    doc.print(printer);
}

void show(const report::Printable& pages, const report::ShowOptions& options, QWidget* opener)
{
    if (options.toPrinter) {
        printDirect(pages, options);
        return;
    }
    // No activation afterwards: printing changes nothing the opener shows.
    showModal(new ReportPreview(pages, options, opener), nullptr);
}
} // namespace

bool runReport(const report::ReportRequest& request, QWidget* opener)
{
    return report::run(request, [opener](const report::ReportDocument& doc, const report::ReportRequest& req) {
        show(doc, report::showOptions(req), opener);
    });
}

bool runPainted(const report::Printable& pages, QWidget* opener, const report::ShowOptions& options)
{
    report::ShowOptions o = options;
    if (o.title.isEmpty())
        o.title = pages.title();
    return report::run(pages, o, [opener](const report::Printable& p, const report::ShowOptions& opt) { show(p, opt, opener); });
}

bool runReports(const std::vector<report::ReportRequest>& requests, QWidget* opener)
{
    return report::runJob(requests, [opener](const report::Printable& p, const report::ShowOptions& opt) { show(p, opt, opener); });
}

} // namespace vnx::ui
