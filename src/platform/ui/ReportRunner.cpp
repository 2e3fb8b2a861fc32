#include "platform/ui/ReportRunner.h"

#include "platform/report/ReportDocument.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportPreview.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>
#include <utility>

namespace vnx::ui {

namespace {
// The dialog of the print that runs since the click (runReport with its preparation), if any.
LayoutProgressDialog* g_running = nullptr;

// The dialog of the print under way, or one of its own for pages made before it (painted pages,
// a job): what the layout tells between its pages reaches it too.
class PrintWait {
public:
    PrintWait(QWidget* opener, const QString& title)
    {
        if (!g_running) {
            m_own.emplace(opener, title, true);
            m_telling.emplace(m_own->progress());
        }
    }
    LayoutProgressDialog& dialog() { return g_running ? *g_running : *m_own; }

private:
    std::optional<LayoutProgressDialog> m_own;
    std::optional<report::PrintProgressScope> m_telling;
};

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
    PrintWait wait(opener, req.title);
    // Cancelled while the pages went out: the printer gets none of them.
    if (doc.layOut(printer.pageLayout(), wait.dialog().progress()) && doc.print(printer) < 0)
        printer.abort();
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
        PrintWait wait(opener, options.title);
        auto* made = new ReportPreview(pages, options, opener, wait.dialog().progress());
        wait.dialog().close();
        return made;
    }();
    if (preview->cancelled()) {
        delete preview;
        return;
    }
    // No activation afterwards: printing changes nothing the opener shows.
    showModal(preview, nullptr);
}

bool runNow(const report::ReportRequest& request, QWidget* opener)
{
    return report::run(request, [opener](const report::ReportDocument& doc, const report::ReportRequest& req) {
        show(doc, report::showOptions(req), opener);
    });
}
} // namespace

bool runReport(const report::ReportRequest& request, QWidget* opener)
{
    // The progress runs from here: the rows are read and the document made before the layout.
    return runReport(request, opener, [] { return true; });
}

bool runReport(const report::ReportRequest& request, QWidget* opener, const std::function<bool()>& prepare)
{
    // A PDF written or a request recorded: nothing waits on the screen.
    if (!report::outputFolder().isEmpty() || report::recording())
        return prepare() && runNow(request, opener);
    // The dialog's clock starts with the click, before the window stores and fills the rows.
    LayoutProgressDialog wait(opener, request.title, true);
    LayoutProgressDialog* const outer = std::exchange(g_running, &wait);
    const report::PrintProgressScope running(wait.progress());
    bool shown = false;
    try {
        shown = prepare() && report::tellPrintPreparing() && runNow(request, opener);
    } catch (...) {
        g_running = outer;
        throw;
    }
    g_running = outer;
    return shown;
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
