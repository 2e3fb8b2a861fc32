#pragma once
// Pages the preview, the printer and the PDF writer take: a rendered template, a painted page
// set, or several of them as one job.
#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QSize>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QTextDocument;

namespace vnx::report {

// Reports lay out text at this fixed resolution, whatever the device, so the preview, the
// printer and the PDF break pages alike and font sizes keep their size in mm.
constexpr double kLayoutDpi = 96.0;
// A device of that resolution for text layout.
QPaintDevice* layoutDevice();
// A paint device's metric at that resolution, `size` pixels large: for the devices that record
// what a document paints.
int layoutMetric(int metric, QSize size);
// The templates' font at a size in points: what a layout measures must be what it draws.
QFont reportFont(double points);
// The fixed-pitch face of the text prints and the windows they print from, named so that a
// text has the same lines and pages on every machine the program is installed on.
QFont reportFixedFont(double points);

// Told the pages laid out so far while a long layout runs; false cancels it.
using LayoutProgress = std::function<bool(int pages)>;

// The progress of the print under way, from the click on: whoever shows it sets it for the
// print's length; the steps before the layout (the rows, the document) tell it with 0 pages.
class PrintProgressScope {
public:
    explicit PrintProgressScope(LayoutProgress progress);
    ~PrintProgressScope();
    PrintProgressScope(const PrintProgressScope&) = delete;
    PrintProgressScope& operator=(const PrintProgressScope&) = delete;
    static const LayoutProgress* current();

private:
    LayoutProgress m_progress;
    const LayoutProgress* m_previous;
};

// Tells the print under way that it is still being prepared; false when it was cancelled.
bool tellPrintPreparing();

// Thrown out of painting pages when the print under way was cancelled.
struct PrintCancelled {};
// Tells the print under way the page being painted (a page takes milliseconds); throws
// PrintCancelled when it was cancelled.
void tellPrintPainting(int page);

class Printable {
public:
    virtual ~Printable() = default;

    // The PDF file's name without ".pdf".
    virtual QString name() const = 0;
    virtual QString title() const = 0;
    // The layout the pages are made for; the preview and the PDF start from it.
    virtual QPageLayout pageLayout() const = 0;
    // Pages on the given layout.
    virtual int pageCount(const QPageLayout& layout) const = 0;
    // Lays the pages out on the given layout before they are counted or painted, telling the
    // progress; false when it was cancelled (then nothing of it is kept).
    virtual bool layOut(const QPageLayout& layout, const LayoutProgress& progress) const;
    // Paints every page on the device, which the painter paints on and which shows the first
    // of them already; ownLayout: each part may set its own page layout (PDF of a job).
    // Returns the page count.
    virtual int paintPages(QPagedPaintDevice& device, QPainter& painter, bool ownLayout) const = 0;
    // Paints one page (from 0) of the given layout, the painter's units being pixels of the
    // given resolution with the origin at the paper's corner (a full page) or at the margins.
    // What a preview shows: only the pages in view are painted.
    virtual void paintPage(QPainter& painter, const QPageLayout& layout, double dpiX, double dpiY, int page) const = 0;

    // Paints onto the device in its current page layout; throws ReportError. -1: cancelled.
    int print(QPagedPaintDevice& device) const;
    // A PDF in the own page layout, or the one given; throws ReportError. False: cancelled, and
    // the file is as it was (it is written under another name and renamed when whole).
    bool writePdf(const QString& file) const;
    bool writePdf(const QString& file, const QPageLayout& layout) const;
};

// Pages painted by the caller, in mm from the paper's corner.
class PaintedReport : public Printable {
public:
    PaintedReport(const QString& name, const QString& title, const QPageLayout& layout);

    QString name() const override { return m_name; }
    QString title() const override { return m_title; }
    QPageLayout pageLayout() const override { return m_layout; }
    int pageCount(const QPageLayout&) const override { return pageCount(); }
    int paintPages(QPagedPaintDevice& device, QPainter& painter, bool ownLayout) const override;
    void paintPage(QPainter& painter, const QPageLayout& layout, double dpiX, double dpiY, int page) const override;

    virtual int pageCount() const = 0;
    // Page from 0; 1 unit = 1 mm, (0, 0) = the paper's top left corner. Set fonts with setFont
    // below: a plain QPainter::setFont would be scaled with the millimetres.
    virtual void paint(QPainter& painter, int page) const = 0;

    // Sets the font at the given size in points on the scaled painter.
    static void setFont(QPainter& painter, QFont font, double points);

private:
    QString m_name;
    QString m_title;
    QPageLayout m_layout;
};

// A rich-text document (a list, a text) on pages of the given size within the margins.
class TextDocumentReport : public PaintedReport {
public:
    // The document is copied; its layout is left as it is.
    TextDocumentReport(const QString& name, const QString& title, const QTextDocument& doc,
                       const QPageLayout& layout);
    ~TextDocumentReport() override;

    int pageCount() const override;
    void paint(QPainter& painter, int page) const override;

private:
    std::unique_ptr<QTextDocument> m_doc;
    QRectF m_bodyMm;
};

// Several reports as one job: their pages in order, each with its own page numbers.
class PrintJob : public Printable {
public:
    PrintJob(const QString& name, const QString& title, std::vector<std::unique_ptr<Printable>> parts);

    QString name() const override { return m_name; }
    QString title() const override { return m_title; }
    QPageLayout pageLayout() const override;
    int pageCount(const QPageLayout& layout) const override;
    bool layOut(const QPageLayout& layout, const LayoutProgress& progress) const override;
    int paintPages(QPagedPaintDevice& device, QPainter& painter, bool ownLayout) const override;
    void paintPage(QPainter& painter, const QPageLayout& layout, double dpiX, double dpiY, int page) const override;

private:
    QString m_name;
    QString m_title;
    std::vector<std::unique_ptr<Printable>> m_parts;
};

} // namespace vnx::report
