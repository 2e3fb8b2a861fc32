/*
 * Turns pages into printer output, PDF files or single preview pages. print and writePdf open a
 * painter and hand it to the virtual paintPages; PaintedReport scales to millimetres and calls
 * paint page by page, while PrintJob passes the work on to its parts. Progress runs through one
 * global pointer set by PrintProgressScope, and a cancel during painting travels up as
 * PrintCancelled to print or writePdf. Text is laid out at kLayoutDpi and scaled to the device
 * afterwards.
 */
#include "platform/report/Printable.h"

#include "platform/FileErrors.h"
#include "platform/report/ReportTemplate.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QSaveFile>
#include <QFont>
#include <QFile>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <climits>
#include <cmath>

namespace vnx::report {

// Passes false for ownLayout, so the pages follow the layout the device already has. A cancel
// leaves pages at -1 and still ends the painter.
int Printable::print(QPagedPaintDevice& device) const
{
    QPainter p;
    if (!p.begin(&device))
        throw ReportError(QStringLiteral("Die Druckausgabe kann nicht begonnen werden."));
    int pages = -1;
    try {
        pages = paintPages(device, p, false);
    } catch (const PrintCancelled&) {
    }
    p.end();
    return pages;
}

namespace {
const LayoutProgress* g_printProgress = nullptr;
}

// The global points into this object, so the scope must outlive its use. m_previous takes the old
// pointer before the body replaces it, which lets scopes nest as long as they end in reverse
// order.
PrintProgressScope::PrintProgressScope(LayoutProgress progress)
    : m_progress(std::move(progress)), m_previous(g_printProgress)
{
    g_printProgress = &m_progress;
}

PrintProgressScope::~PrintProgressScope()
{
    g_printProgress = m_previous;
}

const LayoutProgress* PrintProgressScope::current()
{
    return g_printProgress;
}

// Without a scope, or with an empty function in it, there is nobody to cancel and the answer is
// true.
bool tellPrintPreparing()
{
    return !g_printProgress || !*g_printProgress || (*g_printProgress)(0);
}

void tellPrintPainting(int page)
{
    if (!g_printProgress || !*g_printProgress)
        return;
    if (!(*g_printProgress)(page))
        throw PrintCancelled{};
}

// Default for pages without a progress of their own: counting them makes the layout happen, and it
// cannot be cancelled.
bool Printable::layOut(const QPageLayout& layout, const LayoutProgress&) const
{
    pageCount(layout);
    return true;
}

bool Printable::writePdf(const QString& file) const
{
    return writePdf(file, QPageLayout());
}

bool Printable::writePdf(const QString& file, const QPageLayout& layout) const
{
    // Written beside it and renamed when whole: a cancel or a failure leaves no half a PDF.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        const QString why = fileErrorText(out);
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.\n\n%2").arg(QDir::toNativeSeparators(file), why));
    }
    // An invalid layout, as the overload above passes, stands for the pages' own one; own then
    // also lets the parts of a job change the page size.
    const bool own = !layout.isValid();
    QPdfWriter writer(&out);
    writer.setPageLayout(own ? pageLayout() : layout);
    writer.setResolution(300);
    writer.setTitle(title());
    writer.setCreator(QStringLiteral("VORNIX 4 PLUS"));
    QPainter p;
    if (!p.begin(&writer))
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(file)));
    try {
        paintPages(writer, p, own);
    } catch (const PrintCancelled&) {
        // The painter ends before the file is cancelled or committed, since ending it writes the
        // rest of the PDF.
        p.end();
        out.cancelWriting();
        return false;
    }
    p.end();
    if (!out.commit()) {
        const QString why = fileErrorText(out);
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.\n\n%2").arg(QDir::toNativeSeparators(file), why));
    }
    return true;
}

PaintedReport::PaintedReport(const QString& name, const QString& title, const QPageLayout& layout)
    : m_name(name), m_title(title), m_layout(layout)
{
}

int PaintedReport::paintPages(QPagedPaintDevice& device, QPainter& p, bool ownLayout) const
{
    if (ownLayout)
        device.setPageLayout(m_layout);
    const QPageLayout pl = device.pageLayout();
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        // Told before newPage, so a cancel does not start another page. The count told is from 1,
        // the page painted from 0.
        tellPrintPainting(page + 1);
        if (page > 0)
            device.newPage();
        paintPage(p, pl, device.logicalDpiX(), device.logicalDpiY(), page);
    }
    return pages;
}

void PaintedReport::paintPage(QPainter& p, const QPageLayout& pl, double dpiX, double dpiY, int page) const
{
    // Outside full-page mode the device's origin lies at the margins. With margins of 20 mm left
    // and 10 mm top the shift is (-20, -10), so that (0, 0) is the paper's corner again.
    const QPointF paper = pl.mode() == QPageLayout::FullPageMode ? QPointF() : -pl.paintRect(QPageLayout::Millimeter).topLeft();
    p.save();
    p.scale(dpiX / 25.4, dpiY / 25.4);
    p.translate(paper);
    paint(p, page);
    p.restore();
}

// Works from the transform in force at the call, so call it after scaling. At 300 dpi the scale is
// 300 / 25.4 = 11.81, and 10 points are set as about 0.85; the lower bound avoids a division by
// zero.
void PaintedReport::setFont(QPainter& painter, QFont font, double points)
{
    // The device resolves point sizes before the painter's scale applies: undo the scale.
    const double scale = std::max(1e-6, std::sqrt(std::abs(painter.worldTransform().determinant())));
    font.setPointSizeF(points / scale);
    painter.setFont(font);
}

QPaintDevice* layoutDevice()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // Dots per metre are whole numbers: 96 / 0.0254 = 3779.5 becomes 3780. The image is made
        // once and shared, so the pointer stays valid between calls.
        const int dpm = qRound(kLayoutDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &image;
}

int layoutMetric(int metric, QSize size)
{
    switch (QPaintDevice::PaintDeviceMetric(metric)) {
    case QPaintDevice::PdmWidth:
        return size.width();
    case QPaintDevice::PdmHeight:
        return size.height();
    case QPaintDevice::PdmWidthMM:
        // Whole millimetres, cut off: 960 pixels give 254 mm.
        return int(size.width() * 25.4 / kLayoutDpi);
    case QPaintDevice::PdmHeightMM:
        return int(size.height() * 25.4 / kLayoutDpi);
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY:
        return int(kLayoutDpi);
    case QPaintDevice::PdmDepth:
        return 32;
    case QPaintDevice::PdmNumColors:
        return INT_MAX;
    case QPaintDevice::PdmDevicePixelRatio:
        return 1;
    // This metric carries the ratio times a fixed factor, so a ratio of 1 is the factor itself.
    case QPaintDevice::PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

QFont reportFont(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

QFont reportFixedFont(double points)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

namespace {
constexpr double kUnitsPerMm = kLayoutDpi / 25.4; // layout units per mm
} // namespace

// Works on a clone, so the caller's document keeps its layout. The page size is the area within
// the margins in layout units (170 mm are about 642.5), which is why the document's own margin is
// 0.
TextDocumentReport::TextDocumentReport(const QString& name, const QString& title, const QTextDocument& doc,
                                       const QPageLayout& layout)
    : PaintedReport(name, title, layout), m_doc(doc.clone())
{
    m_bodyMm = layout.paintRect(QPageLayout::Millimeter);
    m_doc->setUndoRedoEnabled(false);
    m_doc->documentLayout()->setPaintDevice(layoutDevice());
    m_doc->setDocumentMargin(0);
    m_doc->setPageSize(QSizeF(m_bodyMm.width() * kUnitsPerMm, m_bodyMm.height() * kUnitsPerMm));
}

// Defined here because the header only forward-declares QTextDocument, and deleting m_doc needs
// the full type.
TextDocumentReport::~TextDocumentReport() = default;

int TextDocumentReport::pageCount() const
{
    return std::max(1, m_doc->pageCount());
}

void TextDocumentReport::paint(QPainter& p, int page) const
{
    const double h = m_bodyMm.height() * kUnitsPerMm;
    p.save();
    p.translate(m_bodyMm.topLeft());
    p.scale(1 / kUnitsPerMm, 1 / kUnitsPerMm);
    // The clip is set before the shift by whole pages, so it stays on the visible body while the
    // document moves up beneath it.
    p.setClipRect(QRectF(0, 0, m_bodyMm.width() * kUnitsPerMm, h));
    p.translate(0, -page * h);
    p.setPen(Qt::black);
    // Line by line, each on the page that holds its foot: Qt may leave a line across a page's
    // end, and a block's painting puts the lines near an end on both pages (clipped, unseen, yet
    // twice in the PDF's text).
    const auto pageOf = [h](double y) { return int(std::floor(y / h)); };
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        if (!l)
            continue;
        const QPointF at = m_doc->documentLayout()->blockBoundingRect(b).topLeft();
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine line = l->lineAt(i);
            // The half unit keeps a line that ends exactly at a page's end on that page: with h =
            // 1000 a foot at 1000 counts as 999.5, page 0, and a foot at 1010 as page 1.
            if (pageOf(at.y() + line.y() + line.height() - 0.5) == page)
                line.draw(&p, at);
        }
    }
    p.restore();
}

PrintJob::PrintJob(const QString& name, const QString& title, std::vector<std::unique_ptr<Printable>> parts)
    : m_name(name), m_title(title), m_parts(std::move(parts))
{
}

QPageLayout PrintJob::pageLayout() const
{
    return m_parts.empty() ? QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()) : m_parts.front()->pageLayout();
}

int PrintJob::pageCount(const QPageLayout& layout) const
{
    int pages = 0;
    for (const auto& part : m_parts)
        pages += part->pageCount(layout);
    return pages;
}

// Adds the pages of the finished parts to what the current part tells: after a part of 3 pages, 2
// are passed on as 5. The first cancelled part stops the job.
bool PrintJob::layOut(const QPageLayout& layout, const LayoutProgress& progress) const
{
    int before = 0;
    for (const auto& part : m_parts) {
        if (!part->layOut(layout, progress ? LayoutProgress([&](int pages) { return progress(before + pages); }) : LayoutProgress()))
            return false;
        before += part->pageCount(layout);
    }
    return true;
}

// Finds the part by subtracting page counts: with parts of 3 and 2 pages, page 4 is page 1 of the
// second part. A page past the end paints nothing.
void PrintJob::paintPage(QPainter& p, const QPageLayout& layout, double dpiX, double dpiY, int page) const
{
    for (const auto& part : m_parts) {
        const int n = part->pageCount(layout);
        if (page < n) {
            part->paintPage(p, layout, dpiX, dpiY, page);
            return;
        }
        page -= n;
    }
}

// The first part's layout must already be on the device. Later parts get theirs set here before
// newPage, so each is called with ownLayout false and leaves the layout alone.
int PrintJob::paintPages(QPagedPaintDevice& device, QPainter& p, bool ownLayout) const
{
    int pages = 0;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (i > 0) {
            // The next part's page size counts from its first page on.
            if (ownLayout)
                device.setPageLayout(m_parts[i]->pageLayout());
            device.newPage();
        }
        pages += m_parts[i]->paintPages(device, p, false);
    }
    return pages;
}

} // namespace vnx::report
