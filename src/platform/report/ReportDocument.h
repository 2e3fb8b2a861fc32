#pragma once
// A rendered report: the template's body filled with the data, laid out on pages of the
// device it is printed on, with the page header and footer painted on every page.
#include "platform/report/ReportData.h"

#include <QPageLayout>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace vnx::report {

class ReportDocument {
public:
    // keepLevels[n]: groups of level n are kept together on one page where they fit.
    // Throws ReportError when the template's Mustache text is faulty.
    ReportDocument(const ReportTemplate& tmpl, const Data& data, std::vector<bool> keepLevels, const QString& title);
    ~ReportDocument();
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    const QString& title() const;
    // A4 in the template's orientation and margins.
    QPageLayout pageLayout() const;
    // The body as rendered HTML (before layout).
    const QString& bodyHtml() const;

    // Pages of the body on the given page layout.
    int pageCount(const QPageLayout& layout) const;
    // Paints every page onto the device in its current page layout; returns the page count.
    // Throws ReportError when the device cannot be painted on.
    int print(QPagedPaintDevice& device) const;
    // Writes a PDF file in the template's page layout, or in the one given; throws ReportError.
    void writePdf(const QString& file) const;
    void writePdf(const QString& file, const QPageLayout& layout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace vnx::report
