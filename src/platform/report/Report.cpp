#include "platform/report/Report.h"

#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/report/ReportDocument.h"

#include <QDir>

namespace vnx::report {

namespace {
ScopedReportRecorder*& recorder()
{
    static ScopedReportRecorder* r = nullptr;
    return r;
}

std::vector<bool> keepLevels(const ReportRequest& request, const ReportTemplate& tmpl)
{
    std::vector<bool> keep;
    for (const Group& g : effectiveGroups(request.main, tmpl.main))
        keep.push_back(g.keepTogether);
    return keep;
}
} // namespace

ScopedReportRecorder::ScopedReportRecorder() : m_previous(recorder())
{
    recorder() = this;
}

ScopedReportRecorder::~ScopedReportRecorder()
{
    recorder() = m_previous;
}

std::unique_ptr<ReportDocument> render(const ReportRequest& request)
{
    const ReportTemplate tmpl = loadTemplate(request.templateFile);
    const Data data = gatherData(request, tmpl);
    return std::make_unique<ReportDocument>(tmpl, data, keepLevels(request, tmpl), request.title);
}

QString outputFolder()
{
    return qEnvironmentVariable("VNX_REPORT_DIR");
}

bool run(const ReportRequest& request, const Preview& preview)
{
    if (ScopedReportRecorder* r = recorder()) {
        r->requests.push_back(request);
        return true;
    }
    try {
        std::unique_ptr<ReportDocument> doc = render(request);
        const QString folder = outputFolder();
        if (!folder.isEmpty()) {
            if (!QDir().mkpath(folder))
                throw ReportError(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(folder)));
            doc->writePdf(QDir(folder).filePath(request.templateName() + QStringLiteral(".pdf")));
            return true;
        }
        if (!preview)
            throw ReportError(QStringLiteral("Für \"%1\" steht keine Druckvorschau zur Verfügung.").arg(request.title));
        preview(*doc, request);
        return true;
    } catch (const ReportError& e) {
        dialogs().error(e.message());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    return false;
}

} // namespace vnx::report
