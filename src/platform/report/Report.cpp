/*
 * Takes a report request, or finished pages, to its destination. A live recorder takes it first;
 * otherwise render loads the template, gathers the data and builds the document, and writeOrShow
 * picks between a PDF in the output folder and the caller's show function. guarded wraps that work
 * and turns report and database errors into an error box and a false result.
 */
#include "platform/report/Report.h"

#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"

#include <QDir>

namespace vnx::report {

namespace {
// Returns a reference, so the recorder's constructor and destructor can assign through it.
ScopedReportRecorder*& recorder()
{
    static ScopedReportRecorder* r = nullptr;
    return r;
}

// One flag for each effective group, in the groups' order; the document takes them by position.
std::vector<bool> keepLevels(const ReportRequest& request, const ReportTemplate& tmpl)
{
    std::vector<bool> keep;
    for (const Group& g : effectiveGroups(request.main, tmpl.main))
        keep.push_back(g.keepTogether);
    return keep;
}
} // namespace

bool recording()
{
    return recorder() != nullptr;
}

ScopedReportRecorder::ScopedReportRecorder() : m_previous(recorder())
{
    recorder() = this;
}

// Puts the outer recorder back, so nested recorders must end in reverse order.
ScopedReportRecorder::~ScopedReportRecorder()
{
    recorder() = m_previous;
}

std::unique_ptr<ReportDocument> render(const ReportRequest& request)
{
    const ReportTemplate tmpl = loadTemplate(request.templateFile);
    tellPrintPreparing();
    const Gathered data = gatherData(request, tmpl);
    tellPrintPreparing();
    auto doc = std::make_unique<ReportDocument>(tmpl, data, keepLevels(request, tmpl), request.title, request.templateName());
    tellPrintPreparing();
    return doc;
}

ShowOptions showOptions(const ReportRequest& request)
{
    return ShowOptions{request.title, request.maximised, request.printSetupButton, request.toPrinter};
}

QString outputFolder()
{
    return qEnvironmentVariable("VNX_REPORT_DIR");
}

namespace {
// The folder wins over both preview and printer: with VNX_REPORT_DIR set, show is not called and
// may be empty. An unset variable reads as empty.
void writeOrShow(const Printable& pages, const ShowOptions& options, const Show& show)
{
    const QString folder = outputFolder();
    if (!folder.isEmpty()) {
        if (!QDir().mkpath(folder))
            throw ReportError(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(folder)));
        pages.writePdf(QDir(folder).filePath(pages.name() + QStringLiteral(".pdf")));
        return;
    }
    if (!show)
        throw ReportError(QStringLiteral("Für \"%1\" steht keine Druckvorschau zur Verfügung.").arg(options.title));
    show(pages, options);
}

// Catches these two kinds of error; other exceptions pass through to the caller.
template<typename F>
bool guarded(F&& f)
{
    try {
        f();
        return true;
    } catch (const ReportError& e) {
        dialogs().error(e.message());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    return false;
}
} // namespace

bool run(const ReportRequest& request, const Preview& preview)
{
    // Checked before rendering, so a recorded request needs neither its template nor the database.
    if (ScopedReportRecorder* r = recorder()) {
        r->requests.push_back(request);
        return true;
    }
    return guarded([&] {
        std::unique_ptr<ReportDocument> doc = render(request);
        // Wraps the preview because it wants the ReportDocument and the request, not a bare
        // Printable. The wrapper itself is never empty, so an empty preview has to be tested
        // inside it.
        writeOrShow(*doc, showOptions(request), [&](const Printable&, const ShowOptions&) {
            if (!preview)
                throw ReportError(QStringLiteral("Für \"%1\" steht keine Druckvorschau zur Verfügung.").arg(request.title));
            preview(*doc, request);
        });
    });
}

bool run(const Printable& pages, const ShowOptions& options, const Show& show)
{
    if (ScopedReportRecorder* r = recorder()) {
        r->painted.push_back({pages.name(), pages.title(), pages.pageCount(pages.pageLayout()), options.toPrinter});
        return true;
    }
    return guarded([&] { writeOrShow(pages, options, show); });
}

bool runJob(const std::vector<ReportRequest>& requests, const Show& show)
{
    // Nothing to do counts as success, and front() below needs at least one request.
    if (requests.empty())
        return true;
    if (ScopedReportRecorder* r = recorder()) {
        r->requests.insert(r->requests.end(), requests.begin(), requests.end());
        return true;
    }
    return guarded([&] {
        std::vector<std::unique_ptr<Printable>> parts;
        // The parts are all rendered before anything is written or shown, so an error in the third
        // request means no output for the first two either.
        for (const ReportRequest& request : requests)
            parts.push_back(render(request));
        const PrintJob job(requests.front().templateName(), requests.front().title, std::move(parts));
        writeOrShow(job, showOptions(requests.front()), show);
    });
}

} // namespace vnx::report
