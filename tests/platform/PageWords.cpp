/*
 * Paints a report page by page on a recording device and finds the first place where the whole
 * layout and the one paged by rows differ. printed() sets the row list threshold before it makes
 * the document, and read() paints each page on a fresh PageDevice. Its PageEngine keeps text as
 * words with place, size and background, and paints the other shapes into an image. linesOf() then
 * orders the words into lines, and firstDifference() compares two such results. The threshold
 * outlives a call, so read() puts it back on both of its ways out.
 */
#include "platform/PageWords.h"

#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextItem>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace vnx::test {

namespace {

// A device that keeps the words painted on it, each with its font's size, its place and what was
// filled under it, and paints everything else into an image of the page (where it has one),
// clipped as painted.
class PageEngine : public QPaintEngine {
public:
    // AllFeatures makes QPainter hand over transforms, brushes and clips as they are instead of
    // emulating them, so the engine has to apply the transform itself.
    explicit PageEngine(QImage& image) : QPaintEngine(QPaintEngine::AllFeatures), m_image(image) {}
    std::vector<Word> words;

    bool begin(QPaintDevice*) override
    {
        if (!m_image.isNull()) {
            m_painter.begin(&m_image);
            // Without smoothing, edges keep their pure colours, which paintDifference needs
            // because it compares pixels exactly.
            m_painter.setRenderHint(QPainter::Antialiasing, false);
        }
        return true;
    }
    bool end() override
    {
        if (m_painter.isActive())
            m_painter.end();
        return true;
    }
    Type type() const override { return QPaintEngine::User; }
    // Only the changed parts of the state are valid to take over, hence the flags. A clip is
    // merely noted here and read from the painter at the next paint().
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled))
            m_clipDirty = true;
    }
    // Pictures are skipped altogether, so they appear neither in the image nor as a background.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath& path) override
    {
        fill(path);
        paint([&](QPainter& p) { p.drawPath(path); });
    }
    void drawRects(const QRectF* rects, int count) override
    {
        // Each rectangle is kept as a fill of its own, so that a word between two of them is not
        // taken to lie on either.
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            fill(path);
        }
        paint([&](QPainter& p) { p.drawRects(rects, count); });
    }
    void drawLines(const QLineF* lines, int count) override
    {
        paint([&](QPainter& p) { p.drawLines(lines, count); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        fill(path);
        paint([&](QPainter& p) {
            if (mode == PolylineMode)
                p.drawPolyline(points, count);
            else
                p.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        });
    }
    // A run of text as painted (a format change or a kerning pair may part a word into runs).
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QFont f = item.font();
        // The determinant is the factor by which areas grow, so its root is the scale of lengths:
        // doubling both ways gives 4 and thus 2. A rotation leaves it at 1.
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        // A font set in pixels reports no positive point size; its pixels are then turned into
        // points at the layout's resolution.
        const double points = (f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / report::kLayoutDpi) * scale;
        const QPointF p = m_transform.map(at);
        const double width = item.width() * scale;
        // The middle of the run's letters, a third of its size above the baseline.
        const QPointF middle(p.x() + width / 2, p.y() - points * report::kLayoutDpi / 72 / 3);
        QColor background = Qt::white;
        // Searched from the last fill back, since what was painted later lies on top. The box is a
        // cheap test before the exact path. A fully transparent fill counts as white, as does bare
        // paper.
        for (auto it = m_fills.rbegin(); it != m_fills.rend(); ++it)
            if (it->box.contains(middle) && it->path.contains(middle)) {
                background = it->colour.alpha() == 0 ? QColor(Qt::white) : it->colour;
                break;
            }
        // Sizes are rounded to a tenth of a point because lineText compares them exactly and
        // scaling leaves small remainders. The text is not painted into the image, so image
        // differences concern only the rest.
        words.push_back({item.text(), std::round(points * 10) / 10, p.x(), p.y(), p.x() + width, background});
    }

private:
    void fill(const QPainterPath& path)
    {
        if (m_brush.style() == Qt::NoBrush)
            return;
        // Kept in page coordinates, as the transform may be another one by the time text is
        // painted over the shape.
        const QPainterPath onPage = m_transform.map(path);
        m_fills.push_back({onPage.boundingRect(), onPage, m_brush.color()});
    }
    template <typename F> void paint(F draw)
    {
        if (!m_painter.isActive())
            return;
        // The transform has to come before the clip, because clipBoundingRect() gives the clip in
        // the painter's current logical coordinates.
        m_painter.setTransform(m_transform);
        if (m_clipDirty) { // the layouts clip to rectangles; a clip taken as a path is dear
            if (painter() && painter()->hasClipping())
                m_painter.setClipRect(painter()->clipBoundingRect());
            else
                m_painter.setClipping(false);
            m_clipDirty = false;
        }
        m_painter.setPen(m_pen);
        m_painter.setBrush(m_brush);
        draw(m_painter);
    }

    struct Fill {
        QRectF box;
        QPainterPath path;
        QColor colour;
    };
    QImage& m_image;
    QPainter m_painter;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    // Starts as true, so that the first shape picks up a clip set before it.
    bool m_clipDirty = true;
    std::vector<Fill> m_fills;
};

class PageDevice : public QPaintDevice {
public:
    // An image of `size` pixels, or words only where it is empty.
    explicit PageDevice(QSize size) : image(size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32)), engine(image)
    {
        // A new QImage has undefined pixels; white is also the background assumed for words on no
        // fill.
        if (!image.isNull())
            image.fill(Qt::white);
    }
    // Declared before the engine, which holds a reference to it, so it is built first and
    // destroyed last.
    QImage image;
    PageEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<PageEngine*>(&engine); }

protected:
    // A device for words only still has to report a size to the layout, so it claims 4000 x 4000
    // pixels.
    int metric(PaintDeviceMetric m) const override { return report::layoutMetric(m, image.isNull() ? QSize(4000, 4000) : image.size()); }
};

// Whether the image has the colour at the point or a pixel next to it (a place half a point off).
bool colourNear(const QImage& image, int x, int y, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            // Neighbours beyond the edge of the page are left out, so a corner pixel is compared
            // with four places instead of nine.
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && image.pixel(px, py) == colour)
                return true;
        }
    return false;
}

// The first place where what is painted besides text differs by more than a pixel.
QString paintDifference(const QImage& whole, const QImage& paged)
{
    if (whole.size() != paged.size())
        return QStringLiteral("on pages of other sizes");
    const size_t rowBytes = size_t(whole.width()) * sizeof(QRgb);
    for (int y = 0; y < whole.height(); ++y) {
        if (std::memcmp(whole.constScanLine(y), paged.constScanLine(y), rowBytes) == 0)
            continue; // most rows: alike
        for (int x = 0; x < whole.width(); ++x) {
            const QRgb a = whole.pixel(x, y), b = paged.pixel(x, y);
            if (a == b)
                continue;
            // Both directions are needed: this test finds what the paged layout lacks, the next
            // what it adds. A black line at x 10 in one image and 11 in the other passes, since
            // each colour is found one pixel away; at 12 it is reported.
            if (!colourNear(paged, x, y, a))
                return QStringLiteral("at (%1, %2) pt %3 in the whole document, %4 paged")
                    .arg(x / kPoint, 0, 'f', 1)
                    .arg(y / kPoint, 0, 'f', 1)
                    .arg(QColor(a).name(), QColor(b).name());
            if (!colourNear(whole, x, y, b))
                return QStringLiteral("at (%1, %2) pt %3 paged, %4 in the whole document")
                    .arg(x / kPoint, 0, 'f', 1)
                    .arg(y / kPoint, 0, 'f', 1)
                    .arg(QColor(b).name(), QColor(a).name());
        }
    }
    return {};
}

} // namespace

namespace {

Printed read(const report::ReportDocument& doc, const QString& file, bool paged, bool images)
{
    const QPageLayout layout = doc.pageLayout();
    Printed out;
    const int pages = doc.pageCount(layout);
    out.paged = doc.pagedByRows();
    // Callers must look at `paged` before comparing: here it is false and there are no lines,
    // which firstDifference would tell as a difference.
    if (paged && !out.paged) {
        report::setRowListThreshold(report::kRowListByShape);
        return out; // laid out as one document: nothing to compare
    }
    if (const QString dir = QString::fromLocal8Bit(qgetenv("VNX_SAME_WORDS_PDF")); !dir.isEmpty()) // to look at
        doc.writePdf(QDir(dir).filePath(QFileInfo(file).completeBaseName() + (paged ? "-paged.pdf" : "-whole.pdf")));
    // An empty size makes each PageDevice record words only, which spares painting the images.
    const QSize size = images ? layout.fullRectPixels(int(report::kLayoutDpi)).size() : QSize();
    for (int page = 0; page < pages; ++page) {
        PageDevice device(size);
        {
            // The painter ends with this block, and with it the engine's own painter on the image,
            // before words and image are moved out.
            QPainter p(&device);
            doc.paintPage(p, layout, report::kLayoutDpi, report::kLayoutDpi, page);
        }
        out.lines.push_back(linesOf(std::move(device.engine.words)));
        if (images) {
            if (const QString dir = QString::fromLocal8Bit(qgetenv("VNX_SAME_WORDS_PNG")); !dir.isEmpty()) // to look at
                device.image.save(QDir(dir).filePath(QStringLiteral("%1-%2-%3.png").arg(QFileInfo(file).completeBaseName(), paged ? "paged" : "whole").arg(page + 1)));
            out.images.push_back(std::move(device.image));
        }
    }
    report::setRowListThreshold(report::kRowListByShape);
    return out;
}

} // namespace

Printed printed(const report::ReportTemplate& tmpl, const report::Gathered& data, const std::vector<bool>& keep, const QString& file,
                bool paged, bool images)
{
    // Set before the document is made: 0 asks for paging by rows however few there are, 1 << 30 is
    // more rows than any report here has. read() then reports whether paging really took place.
    report::setRowListThreshold(paged ? 0 : 1 << 30);
    const report::ReportDocument doc(tmpl, data, keep, file);
    return read(doc, file, paged, images);
}

Printed printed(const report::ReportRequest& request, bool paged, bool images)
{
    report::setRowListThreshold(paged ? 0 : 1 << 30);
    const std::unique_ptr<report::ReportDocument> doc = report::render(request);
    return read(*doc, request.templateFile, paged, images);
}

std::vector<bool> keepTogether(const report::ReportTemplate& tmpl)
{
    // One flag for each group, in the order of the template.
    std::vector<bool> keep;
    for (const report::Group& g : tmpl.main.groups)
        keep.push_back(g.keepTogether);
    return keep;
}

std::vector<Line> linesOf(std::vector<Word> words)
{
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.y < b.y; });
    std::vector<Line> lines;
    for (Word& w : words) {
        // Measured from the first word of the line, not the last, so small steps cannot add up:
        // heights 100, 102 and 104 give two lines, as 104 is more than 3 from 100.
        if (lines.empty() || w.y - lines.back().front().y > 3)
            lines.emplace_back();
        lines.back().push_back(std::move(w));
    }
    // Runs that touch make one text; its words each with the size of the run it starts in.
    for (auto& line : lines) {
        std::stable_sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.x < b.x; });
        Line runs;
        for (Word& w : line) {
            // A run ending at 50 and one starting at 50.8 are joined, so a word parted by kerning
            // is whole again. The joined text keeps the start, size and background of its first
            // run.
            if (!runs.empty() && std::abs(w.x - runs.back().end) < 1.5) {
                runs.back().text += w.text;
                runs.back().end = w.end;
                continue;
            }
            runs.push_back(std::move(w));
        }
        Line split;
        for (const Word& r : runs) {
            static const QRegularExpression blank(QStringLiteral("[\\s\\x{00A0}\\x{2028}]+"));
            const QStringList parts = r.text.split(blank, Qt::SkipEmptyParts);
            for (int i = 0; i < parts.size(); ++i)
                split.push_back({parts[i], r.size, r.x + i * 0.01, r.y, r.end, r.background});
        }
        // A line of nothing but blanks becomes empty here and is dropped below; otherwise it would
        // shift the line numbers.
        line = std::move(split);
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const auto& l) { return l.empty(); }), lines.end());
    return lines;
}

QString lineText(const Line& line)
{
    QStringList out;
    double size = -1;
    for (const Word& w : line) {
        // A size is written only where it changes, and -1 makes the first word always show its
        // own. Comparing these texts thus compares sizes too.
        if (w.size != size)
            out << QStringLiteral("[%1 pt]").arg(w.size);
        size = w.size;
        out << w.text;
    }
    return out.join(QLatin1Char(' '));
}

QString firstDifference(const Printed& whole, const Printed& paged, double near)
{
    auto place = [](const Word& w) {
        return QStringLiteral("\"%1\" at %2, %3 pt on %4")
            .arg(w.text)
            .arg(w.x / kPoint, 0, 'f', 1)
            .arg(w.y / kPoint, 0, 'f', 1)
            .arg(w.background.name());
    };
    // Runs to the longer of the two, so a line on a surplus page is shown against "(nothing)".
    const size_t pages = std::max(whole.lines.size(), paged.lines.size());
    for (size_t p = 0; p < pages; ++p) {
        static const std::vector<Line> none;
        const auto& w = p < whole.lines.size() ? whole.lines[p] : none;
        const auto& g = p < paged.lines.size() ? paged.lines[p] : none;
        const QString where = QStringLiteral("page %1 of %2 (paged %3)").arg(p + 1).arg(whole.lines.size()).arg(paged.lines.size());
        for (size_t l = 0; l < std::max(w.size(), g.size()); ++l) {
            const QString a = l < w.size() ? lineText(w[l]) : QStringLiteral("(nothing)");
            const QString b = l < g.size() ? lineText(g[l]) : QStringLiteral("(nothing)");
            // Past this test both lines exist, because the text of a real line starts with a size
            // and cannot equal "(nothing)". Since words hold no blanks, equal texts also have
            // equally many words, and k fits both.
            if (a != b)
                return QStringLiteral("%1, line %2:\n  whole: %3\n  paged: %4").arg(where).arg(l + 1).arg(a, b);
            for (size_t k = 0; k < w[l].size(); ++k) {
                const Word& x = w[l][k];
                const Word& y = g[l][k];
                if (std::abs(x.x - y.x) > near || std::abs(x.y - y.y) > near || x.background != y.background)
                    return QStringLiteral("%1, line %2 (%3):\n  whole: %4\n  paged: %5").arg(where).arg(l + 1).arg(a, place(x), place(y));
            }
        }
        // Without images both lists are empty and only the text is compared.
        if (p < whole.images.size() && p < paged.images.size())
            if (const QString paint = paintDifference(whole.images[p], paged.images[p]); !paint.isEmpty())
                return where + QStringLiteral(", painted besides text ") + paint;
    }
    // Reached with unequal counts only if the surplus pages have no words, as any line on them
    // would have been told above.
    if (whole.lines.size() != paged.lines.size())
        return QStringLiteral("%1 pages in the whole document, %2 paged").arg(whole.lines.size()).arg(paged.lines.size());
    return {};
}

} // namespace vnx::test
