#include "platform/ui/ReportRunner.h"

#include "platform/report/ReportDocument.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportPreview.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace vnx::ui {

namespace {
void printDirect(const report::Printable& doc, const report::ShowOptions& req, QWidget* opener)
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
    LayoutProgressDialog wait(opener, req.title, true);
    if (doc.layOut(printer.pageLayout(), wait.progress()))
        doc.print(printer);
}

void show(const report::Printable& pages, const report::ShowOptions& options, QWidget* opener)
{
    if (options.toPrinter) {
        printDirect(pages, options, opener);
        return;
    }
    // A long layout shows its progress; cancelled, no preview. The preview paints only the pages
    // in view, so it opens on page 1 as soon as the pages are laid out.
    auto* preview = [&] {
        LayoutProgressDialog wait(opener, options.title, true);
        return new ReportPreview(pages, options, opener, wait.progress());
    }();
    if (preview->cancelled()) {
        delete preview;
        return;
    }
    // No activation afterwards: printing changes nothing the opener shows.
    showModal(preview, nullptr);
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
