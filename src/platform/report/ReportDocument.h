#pragma once
// A rendered report: the template's body filled with the data, laid out on pages of the
// device it is printed on, with the page header and footer painted on every page.
#include "platform/report/Printable.h"
#include "platform/report/ReportData.h"

#include <QPageLayout>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace vnx::report {

class ReportDocument : public Printable {
public:
    // keepLevels[n]: groups of level n are kept together on one page where they fit.
    // Throws ReportError when the template's Mustache text is faulty.
    ReportDocument(const ReportTemplate& tmpl, const Gathered& data, std::vector<bool> keepLevels, const QString& title,
                   const QString& name = QString());
    ~ReportDocument() override;
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    QString name() const override;
    QString title() const override;
    // The template's paper, orientation and margins.
    QPageLayout pageLayout() const override;
    // The body as rendered HTML (before layout; a label sheet: every label).
    const QString& bodyHtml() const;

    // Whether the body is a list laid out a page at a time (after a pageCount or paint: a shape
    // it cannot paint falls back to the whole document), and the rows placed on a page (tests).
    bool pagedByRows() const;
    // Why a body long enough to be laid out a page at a time is laid out whole (also logged);
    // empty where it is not.
    QString wholeDocumentReason() const;
    std::vector<QString> pageRows(int page) const;

    // Pages of the body on the given page layout.
    int pageCount(const QPageLayout& layout) const override;
    // The whole-document layout tells the page it has reached while it keeps groups and rows
    // together.
    bool layOut(const QPageLayout& layout, const LayoutProgress& progress) const override;
    int paintPages(QPagedPaintDevice& device, QPainter& painter, bool ownLayout) const override;
    void paintPage(QPainter& painter, const QPageLayout& layout, double dpiX, double dpiY, int page) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Bodies with at least this many table rows are laid out a page at a time (RowList); returns
// the previous value. Tests set 0 (always where possible) or a huge value (never); by default
// (kRowListByShape) a body with group headings always is, another from 200 rows on.
constexpr int kRowListByShape = -1;
int setRowListThreshold(int rows);

// Tests: keep groups and rows together the former way, laying the whole document out again after
// each fix, to compare pages with; returns the previous setting.
bool setKeepTogetherByRelayout(bool on);

} // namespace vnx::report
