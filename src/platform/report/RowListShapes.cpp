// Every distinct row shape is measured once by Qt's own table layout: a probe table of the rows
// with each column's longest and widest text and word, and of each shape a row that holds one
// letter of each text run, so that it widens no column. Tables of one tag, column titles, column
// count and width-setting rows share that measurement. Each table's own column widths are then
// worked out from its cells as Qt's layout chooses them (in 1/64 of a pixel, each column's width
// rounded after taking off the rounding error of the column before), where that reproduces the
// measured table; else the shared widths stand. What Qt paints of the probe besides text (borders,
// backgrounds) is kept per row shape as filled outlines between the edges of its rows.
#include "platform/report/RowListImpl.h"

#include "platform/report/ColumnAlign.h"
#include "platform/report/Printable.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>

Q_GUI_EXPORT int qt_defaultDpiY(); // the resolution the document layout scales CSS pixels from

namespace vnx::report {

namespace {

// A style that paints more than text (backgrounds, borders, padding) needs the table layout.
bool paintsBox(QStringView tag)
{
    if (!tag.contains(QLatin1Char('=')))
        return false; // <td>, <tr>: most cells
    if (hasAttribute(tag, "bgcolor") || hasAttribute(tag, "background"))
        return true;
    const QString style = attribute(tag, "style").toLower();
    return style.contains(QLatin1String("background")) || style.contains(QLatin1String("border")) ||
           style.contains(QLatin1String("padding"));
}

// The one font and colour of a block's text; none where they change within it. Other
// properties may differ: an anchor's name marks only its first letter.
std::optional<QTextCharFormat> textFormat(const QTextBlock& block)
{
    QTextCharFormat format = block.charFormat();
    bool first = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.text().isEmpty())
            continue;
        if (first)
            format = f.charFormat();
        else if (f.charFormat().font() != format.font() || f.charFormat().foreground() != format.foreground())
            return std::nullopt;
        first = false;
    }
    return format;
}

void takeFormat(CellInfo& ci, const QTextCharFormat& format, const QTextDocument& doc)
{
    QFont font = format.font().resolve(doc.defaultFont());
    // A heading's or <big>'s size is relative to the document's font: the document works it out
    // but leaves it unmarked as set, so resolving alone would give the body's size.
    if (format.hasProperty(QTextFormat::FontSizeAdjustment)) {
        const QFont sized = format.font();
        if (sized.pointSizeF() > 0)
            font.setPointSizeF(sized.pointSizeF());
        else if (sized.pixelSize() > 0)
            font.setPixelSize(sized.pixelSize());
    }
    // Marked as set: the painter would otherwise take its device's strategy and join "fi" into
    // one glyph where the document prints two letters.
    font.setStyleStrategy(font.styleStrategy());
    ci.font = QFont(font, layoutDevice());
    if (format.foreground().style() != Qt::NoBrush)
        ci.colour = format.foreground().color();
}

} // namespace

namespace rowlist {

std::unique_ptr<QTextLayout> wrapped(const QString& text, const CellInfo& ci, double* height)
{
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto l = std::make_unique<QTextLayout>(laid, ci.font, layoutDevice());
    QTextOption o(ci.align);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    o.setUseDesignMetrics(true);
    l->setTextOption(o);
    l->beginLayout();
    double y = 0;
    for (QTextLine line = l->createLine(); line.isValid(); line = l->createLine()) {
        line.setLineWidth(ci.width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    l->endLayout();
    if (height)
        *height = y;
    return l;
}

std::optional<RowShape> probeLine(const QTextDocument& doc, const QString& shape, const QString& plain)
{
    for (const char* no : {"href", "<img", "<hr", "<pre", "white-space", "background", "border", "<table"})
        if (shape.contains(QLatin1String(no), Qt::CaseInsensitive))
            return std::nullopt;
    if (doc.blockCount() != 1 || !doc.rootFrame()->childFrames().isEmpty())
        return std::nullopt;
    const QTextBlock block = doc.firstBlock();
    QTextLayout* l = block.layout();
    if (!l || l->lineCount() != 1 || block.text() != plain || block.blockFormat().background().style() != Qt::NoBrush)
        return std::nullopt;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().background().style() != Qt::NoBrush || !it.fragment().charFormat().anchorHref().isEmpty())
            return std::nullopt;
    const auto format = textFormat(block);
    if (!format)
        return std::nullopt;
    const QTextLine line = l->lineAt(0);
    CellInfo ci;
    ci.present = true;
    ci.x = l->position().x() + line.x();
    ci.width = line.width();
    ci.top = l->position().y() + line.y();
    ci.ascent = line.ascent();
    ci.lineHeight = line.height();
    ci.align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (ci.align & Qt::AlignJustify)
        ci.align = Qt::AlignLeft; // a single line is not justified
    takeFormat(ci, *format, doc);
    ci.metrics = std::make_shared<QFontMetricsF>(ci.font, layoutDevice());
    RowShape s;
    s.textHeight = doc.size().height();
    s.cells.push_back(std::move(ci));
    return s;
}

bool fitsLine(const RowShape& s, const QString& text)
{
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
        return false;
    const CellInfo& ci = s.cells.front();
    for (QChar c : text)
        if (c.unicode() >= 0x80 && !ci.metrics->inFont(c))
            return false;
    return ci.metrics->horizontalAdvance(text) <= ci.width;
}

double rowTop(QTextDocument& doc, QTextTable& t, int row)
{
    double top = std::numeric_limits<double>::infinity();
    for (int c = 0; c < t.columns(); ++c)
        top = std::min(top, doc.documentLayout()->blockBoundingRect(doc.findBlock(t.cellAt(row, c).firstPosition())).top());
    return top;
}

} // namespace rowlist

namespace {

// A device that keeps what a document paints besides text: the borders and backgrounds of its
// tables, each as an outline filled with its brush, in the layout's units.
class DecorationEngine : public QPaintEngine {
public:
    DecorationEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<std::pair<QBrush, QPainterPath>> ops;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawPath(const QPainterPath& path) override
    {
        fill(path);
        stroke(path);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            drawPath(path);
        }
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path(lines[i].p1());
            path.lineTo(lines[i].p2());
            stroke(path);
        }
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode) {
            path.closeSubpath();
            path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            fill(path);
        }
        stroke(path);
    }

private:
    void fill(const QPainterPath& path)
    {
        if (m_brush.style() != Qt::NoBrush)
            ops.emplace_back(m_brush, m_transform.map(path));
    }
    void stroke(const QPainterPath& path)
    {
        if (m_pen.style() == Qt::NoPen || m_pen.brush().style() == Qt::NoBrush)
            return;
        QPainterPathStroker stroker(m_pen);
        if (m_pen.widthF() <= 0)
            stroker.setWidth(1); // a cosmetic pen: one unit of the layout
        ops.emplace_back(m_pen.brush(), m_transform.map(stroker.createStroke(path)));
    }
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

class DecorationDevice : public QPaintDevice {
public:
    DecorationEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<DecorationEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override { return layoutMetric(m, QSize(1 << 20, 1 << 20)); }
};

// Everything but the text of a document, in its units.
std::vector<std::pair<QBrush, QPainterPath>> decorationsOf(QTextDocument& doc)
{
    DecorationDevice device;
    {
        QPainter p(&device);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, ctx);
    }
    return std::move(device.engine.ops);
}

// The part of the decorations within [from, to), from `from` on, same brushes in one outline.
std::vector<std::pair<QBrush, QPainterPath>> cut(const std::vector<std::pair<QBrush, QPainterPath>>& ops, double from, double to)
{
    std::vector<std::pair<QBrush, QPainterPath>> out;
    if (!(to > from))
        return out;
    QPainterPath clip;
    clip.addRect(QRectF(-1e5, from, 2e5, to - from));
    for (const auto& [brush, path] : ops) {
        const QRectF r = path.boundingRect();
        if (r.bottom() <= from || r.top() >= to)
            continue;
        QPainterPath part = clip.contains(r) ? path : path.intersected(clip);
        if (part.isEmpty())
            continue;
        part.translate(0, -from);
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& o) { return o.first == brush; });
        if (same == out.end()) {
            out.emplace_back(brush, part);
            out.back().second.setFillRule(Qt::WindingFill);
        } else {
            same->second.addPath(part);
        }
    }
    return out;
}

std::shared_ptr<Band> bandOf(const std::vector<std::pair<QBrush, QPainterPath>>& ops, double from, double to, double mid)
{
    auto b = std::make_shared<Band>();
    b->height = to - from;
    b->mid = std::clamp(mid - from, 0.0, b->height);
    b->top = cut(ops, from, from + b->mid);
    b->middle = cut(ops, from + b->mid - 0.5, from + b->mid + 0.5);
    b->bottom = cut(ops, from + b->mid, to);
    return b;
}

// The top of the first decoration that starts within (above, below]: the edge between two rows.
std::optional<double> edgeWithin(const std::vector<std::pair<QBrush, QPainterPath>>& ops, double above, double below)
{
    std::optional<double> edge;
    for (const auto& op : ops) {
        const double top = op.second.boundingRect().top();
        if (top > above && top <= below && (!edge || top < *edge))
            edge = top;
    }
    return edge;
}

// Column widths as the document's table layout chooses them. It counts in 1/64 of a pixel and
// takes each column's narrowest width (its widest word) and widest line over the table's own
// cells, besides fixed and percentage widths: tables of one signature may get other widths each.
using Fx = qint64;
constexpr Fx kFxMax = INT_MAX;

Fx toFx(double v)
{
    return Fx(v * 64);
}

double fromFx(Fx v)
{
    return double(v) / 64;
}

// Up to whole pixels: a column's narrowest and widest width, so that rounding the widths later
// takes nothing from them.
Fx ceilFx(Fx v)
{
    return (v + 63) & ~Fx(63);
}

struct CellPlace {
    int column = 0;
    int span = 1;
    Fx left = 0;    // padding
    Fx padding = 0; // left and right
};

struct CellWidth {
    CellPlace place;
    Fx min = 0;
    Fx max = kFxMax; // none: an empty cell
};

// Narrowest and widest width of a laid out text, as the table layout asks for them: laid out
// at a width nothing fills.
std::pair<Fx, Fx> minMaxOf(QTextLayout& l)
{
    l.beginLayout();
    for (QTextLine line = l.createLine(); line.isValid(); line = l.createLine())
        line.setLineWidth(fromFx(kFxMax));
    l.endLayout();
    const Fx max = toFx(l.maximumWidth());
    return {toFx(l.minimumWidth()), max > 0 ? max : kFxMax};
}

std::pair<Fx, Fx> minMaxOf(const QString& text, const QFont& font)
{
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout l(laid, font, layoutDevice());
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    o.setUseDesignMetrics(true);
    l.setTextOption(o);
    return minMaxOf(l);
}

struct TableFrame {
    int columns = 0;
    std::vector<QTextLength> constraints;
    Fx available = 0; // the table's content width before its columns are chosen
    Fx spacing = 0;
    Fx border = 0;  // each cell's, on either side of it (a bordered table's)
    Fx padding = 0; // the table's own, inside its border
    double scale = 1; // the layout device's pixels per CSS pixel
    bool grows = true; // a table of a given width: the columns share what is left over
};

// nullopt where the narrowest widths do not fit: the layout then breaks words anywhere.
std::optional<std::vector<Fx>> columnWidths(const TableFrame& f, const std::vector<CellWidth>& cells)
{
    const int n = f.columns;
    std::vector<Fx> minW(size_t(n), 64), maxW(size_t(n), kFxMax), widths(size_t(n), 0);
    for (const CellWidth& c : cells) {
        const int i = c.place.column, span = c.place.span;
        if (i + span > n)
            return std::nullopt;
        Fx spread = c.min + c.place.padding;
        for (int k = 0; k < span; ++k) {
            const size_t col = size_t(i + k);
            minW[col] = ceilFx(std::max(minW[col], spread / (span - k)));
            spread -= minW[col];
            if (spread <= 0)
                break;
        }
        Fx most = maxW[size_t(i)];
        if (c.max != kFxMax)
            most = most == kFxMax ? c.max + c.place.padding : std::max(most, c.max + c.place.padding);
        if (most == kFxMax)
            continue;
        spread = ceilFx(most);
        for (int k = 0; k < span; ++k) {
            const size_t col = size_t(i + k);
            // a column keeps the widest line it had: a cell spanning it takes no width from it
            const Fx share = spread / (span - k);
            maxW[col] = std::max(minW[col], maxW[col] == kFxMax ? share : std::max(maxW[col], share));
            spread -= maxW[col];
            if (spread <= 0)
                break;
        }
    }
    Fx remaining = f.available - Fx(n + 1) * f.spacing - Fx(2 * n) * f.border;
    const Fx total = remaining;
    Fx percentages = 0, minSum = 0;
    int variable = 0;
    for (size_t i = 0; i < size_t(n); ++i) {
        const QTextLength& l = f.constraints[i];
        if (l.type() == QTextLength::FixedLength) {
            minW[i] = widths[i] = std::max(toFx(l.rawValue() * f.scale), minW[i]);
            remaining -= widths[i];
        } else if (l.type() == QTextLength::PercentageLength) {
            percentages += toFx(l.rawValue());
        } else {
            ++variable;
            widths[i] = minW[i];
            remaining -= minW[i];
        }
        minSum += minW[i];
    }
    const Fx percentWidth = ((total * percentages + 32) >> 6) / 100;
    for (size_t i = 0; i < size_t(n); ++i) {
        minSum -= minW[i];
        if (f.constraints[i].type() != QTextLength::PercentageLength)
            continue;
        const Fx share = (((percentWidth * toFx(f.constraints[i].rawValue()) + 32) >> 6) * 64 + percentages / 2) / percentages;
        widths[i] = share >= minW[i] ? std::max(minW[i], std::min(remaining - minSum, share)) : minW[i];
        remaining -= widths[i];
    }
    if (variable > 0 && remaining > 0) {
        std::vector<size_t> bounded;
        for (size_t i = 0; i < size_t(n); ++i)
            if (f.constraints[i].type() == QTextLength::VariableLength && maxW[i] != kFxMax)
                bounded.push_back(i);
        for (Fx last = remaining; remaining > 0; last = remaining) {
            for (size_t k = 0; k < bounded.size(); ++k) {
                const size_t col = bounded[k];
                const Fx w = std::min(maxW[col] - widths[col], remaining / Fx(bounded.size() - k));
                widths[col] += w;
                remaining -= w;
            }
            if (remaining == last)
                break;
        }
        if (remaining > 0 && f.grows) {
            const Fx each = remaining / variable;
            for (size_t i = 0; i < size_t(n); ++i)
                if (f.constraints[i].type() == QTextLength::VariableLength)
                    widths[i] += each;
        }
    }
    Fx used = Fx(n + 1) * f.spacing + Fx(2 * n) * f.border + f.padding;
    for (Fx w : widths)
        used += w;
    if (used > f.available)
        return std::nullopt;
    return widths;
}

// Each cell's content box from the table's first column: its left edge and its width. The layout
// rounds each column's width to whole pixels after taking off the rounding error of the column
// before (that one's alone, not the sum's), so an edge may move more than half a pixel. A table
// as wide as its texts ends where its widest line still fits.
// Each column's left and right edge from the first column's left (padding within, borders and
// spacing without).
std::vector<std::pair<double, double>> columnEdges(const std::vector<Fx>& widths, const TableFrame& f)
{
    const Fx gap = f.spacing + 2 * f.border;
    std::vector<Fx> edge(widths.size() + 1, 0);
    Fx error = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        const Fx w = (widths[c] - error + 32) & ~Fx(63);
        error = w - widths[c];
        edge[c + 1] = edge[c] + w + gap;
    }
    auto pixel = [&](size_t c) {
        const Fx v = edge[c] - (c > 0 ? gap : 0);
        if (c + 1 == edge.size() && !f.grows)
            return double(std::min((v + 63) >> 6, (f.available + 32) >> 6));
        return fromFx(v);
    };
    std::vector<std::pair<double, double>> out;
    for (size_t c = 0; c < widths.size(); ++c)
        out.emplace_back(pixel(c) + (c > 0 ? fromFx(gap) : 0), pixel(c + 1));
    return out;
}

std::vector<std::pair<double, double>> cellBoxes(const std::vector<CellPlace>& places, const std::vector<Fx>& widths, const TableFrame& f)
{
    const auto edges = columnEdges(widths, f);
    std::vector<std::pair<double, double>> out;
    for (const CellPlace& p : places) {
        if (p.column + p.span > int(edges.size()))
            break;
        const double left = edges[size_t(p.column)].first;
        out.emplace_back(left + fromFx(p.left), edges[size_t(p.column + p.span - 1)].second - left - fromFx(p.padding));
    }
    return out;
}

// A band's outlines with the table's columns at other widths: each point moves as the edge
// between two columns (or the table's outer edge) nearest to it, as a cell's background and
// borders lie along its column's edges. An outline that one of the same brush around it fills
// anyway (a column title's text background within its cell's) is left out. None where a point
// lies farther than `reach` from every edge (a text's own background).
std::shared_ptr<Band> movedBand(const Band& b, const std::vector<double>& from, const std::vector<double>& to, double reach)
{
    auto area = [](const QPolygonF& poly) {
        double a = 0;
        for (qsizetype i = 0; i < poly.size(); ++i)
            a += poly[i].x() * poly[(i + 1) % poly.size()].y() - poly[(i + 1) % poly.size()].x() * poly[i].y();
        return a;
    };
    auto isRect = [](const QPolygonF& poly) {
        const QRectF r = poly.boundingRect();
        return std::all_of(poly.begin(), poly.end(), [&](const QPointF& p) {
            return (p.x() == r.left() || p.x() == r.right()) && (p.y() == r.top() || p.y() == r.bottom());
        });
    };
    auto moved = std::make_shared<Band>(b);
    for (auto* part : {&moved->top, &moved->middle, &moved->bottom})
        for (auto& [brush, path] : *part) {
            const QList<QPolygonF> polys = path.toSubpathPolygons();
            std::vector<double> areas;
            std::vector<QRectF> boxes;
            std::vector<bool> rects;
            for (const QPolygonF& poly : polys) {
                areas.push_back(area(poly));
                boxes.push_back(poly.boundingRect());
                rects.push_back(isRect(poly));
            }
            auto covered = [&](size_t i) {
                bool within = false;
                for (size_t k = 0; k < polys.size(); ++k) {
                    if (k == i || !boxes[k].intersects(boxes[i]))
                        continue;
                    if ((areas[k] > 0) != (areas[i] > 0))
                        return false; // a hole it may fill
                    within = within || (rects[k] && boxes[k].contains(boxes[i]) && (boxes[k] != boxes[i] || k < i));
                }
                return within;
            };
            QPainterPath out;
            out.setFillRule(path.fillRule());
            for (size_t i = 0; i < size_t(polys.size()); ++i) {
                if (covered(i))
                    continue;
                QPolygonF poly = polys[qsizetype(i)];
                for (QPointF& p : poly) {
                    size_t near = 0;
                    for (size_t k = 1; k < from.size(); ++k)
                        if (std::abs(p.x() - from[k]) < std::abs(p.x() - from[near]))
                            near = k;
                    if (std::abs(p.x() - from[near]) > reach)
                        return nullptr;
                    p.rx() += to[near] - from[near];
                }
                out.addPolygon(poly);
                out.closeSubpath();
            }
            path = out;
        }
    return moved;
}

// A row's cells moved and sized for other column widths.
void reflow(std::vector<CellInfo>& cells, const std::vector<CellPlace>& places, const std::vector<Fx>& from, const std::vector<Fx>& to,
            const TableFrame& f)
{
    const auto was = cellBoxes(places, from, f), is = cellBoxes(places, to, f);
    if (cells.empty() || was.empty())
        return;
    const double origin = cells[0].x - was[0].first;
    for (size_t k = 0; k < cells.size() && k < is.size(); ++k) {
        cells[k].x = origin + is[k].first;
        cells[k].width = is[k].second;
    }
}

// The layout device's pixels per CSS pixel, as the document layout scales borders and padding.
double cssPixel()
{
    return layoutDevice()->logicalDpiY() / double(qt_defaultDpiY());
}

// Each letter's advance up to U+024F (the Latin letters the lists print).
std::vector<double> letterAdvances(const QFontMetricsF& fm)
{
    std::vector<double> w(0x250);
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = fm.horizontalAdvance(QChar(char16_t(i)));
    return w;
}

// Whether a laid out table paints besides text: the template's style sheet may give its cells a
// background or a border their markup does not name (th { background-color: ... }).
bool paintsBesidesText(QTextDocument& doc, QTextTable& t)
{
    const QTextTableFormat tf = t.format();
    if (tf.border() > 0 || tf.background().style() != Qt::NoBrush)
        return true;
    static const QTextFormat::Property borders[] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellBottomBorder,
                                                    QTextFormat::TableCellLeftBorder, QTextFormat::TableCellRightBorder};
    for (int r = 0; r < t.rows(); ++r)
        for (int c = 0; c < t.columns(); ++c) {
            const QTextTableCell cell = t.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextFormat cf = cell.format();
            if (cf.background().style() != Qt::NoBrush)
                return true;
            for (const QTextFormat::Property b : borders)
                if (cf.doubleProperty(b) > 0)
                    return true;
            for (QTextBlock b = doc.findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition(); b = b.next()) {
                if (b.blockFormat().background().style() != Qt::NoBrush)
                    return true;
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().background().style() != Qt::NoBrush)
                        return true;
            }
        }
    return false;
}

} // namespace

std::optional<RowShape> RowList::Impl::measureRow(QTextDocument& doc, QTextTable& t, int r, int nextRow) const
{
    auto* layout = doc.documentLayout();
    auto rowTop = [&](int row) { return report::rowTop(doc, t, row); };
    RowShape s;
    const double top = rowTop(r);
    s.pitch = nextRow >= 0 ? rowTop(nextRow) - top : 0;
    // Qt moves a cell's line overleaf unless the cell's bottom padding, the table's spacing, both
    // borders, its padding and its top margin (not the bottom one) still fit below it: more than
    // the room to the next row.
    const QTextTableFormat tf = t.format();
    const double scale = cssPixel();
    const double border = tf.border() * scale;
    double bottomPadding = 0;
    for (int c = 0; c < t.columns(); ++c) {
        const QTextTableCell cell = t.cellAt(r, c);
        if (cell.column() != c)
            continue; // within a cell spanning columns: one cell of the row's
        if (cell.row() != r)
            return refuse(std::optional<RowShape>(), QStringLiteral("a cell spanning rows"));
        CellInfo ci;
        const QTextBlock block = doc.findBlock(cell.firstPosition());
        if (block.position() + block.length() - 1 < cell.lastPosition())
            return refuse(std::optional<RowShape>(), QStringLiteral("several paragraphs in a cell"));
        const QRectF rect = layout->blockBoundingRect(block);
        ci.present = true;
        ci.x = rect.left();
        ci.width = rect.width();
        const QVariant padding = cell.format().property(QTextFormat::TableCellLeftPadding);
        ci.edge = -(padding.isNull() ? tf.cellPadding() : padding.toReal()) * scale + std::min(0.0, 1 - border);
        ci.top = rect.top() - top;
        ci.align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        ci.nowrap = block.blockFormat().nonBreakableLines();
        const auto format = textFormat(block);
        ci.rich = !format;
        takeFormat(ci, format ? *format : block.charFormat(), doc);
        if (QTextLayout* l = block.layout(); l && l->lineCount() > 0) {
            ci.ascent = l->lineAt(0).ascent();
            ci.lineHeight = l->lineAt(0).height();
        } else {
            const QFontMetricsF fm(ci.font, layoutDevice());
            ci.ascent = fm.ascent();
            ci.lineHeight = fm.height();
        }
        ci.metrics = std::make_shared<QFontMetricsF>(ci.font, layoutDevice());
        s.textHeight = std::max(s.textHeight, ci.top + rect.height()); // the probe's own lines (a <br/> gives several)
        s.cells.push_back(std::move(ci));
        const QTextTableCellFormat cf = cell.format().toTableCellFormat();
        const double pad = cf.hasProperty(QTextFormat::TableCellBottomPadding) ? cf.bottomPadding() : tf.cellPadding();
        bottomPadding = std::max(bottomPadding, pad);
        const QTextBlock last = doc.findBlock(cell.lastPosition());
        s.natural = std::max(s.natural, layout->blockBoundingRect(last).bottom() + last.blockFormat().bottomMargin() + pad - top);
    }
    s.foot = tf.topMargin() + tf.padding() + 2 * tf.border() + tf.cellSpacing() + bottomPadding;
    return s;
}

namespace {
// A letter's advance in the body font: the widest of a column's texts by their letters' widths,
// as the layout sees them ("Termin:" is wider than "Staffel:", if shorter).
double letterWidth(QChar c)
{
    static const std::vector<double> widths = letterAdvances(QFontMetricsF(QFont(reportFont(9), layoutDevice()), layoutDevice()));
    return c.unicode() < widths.size() ? widths[c.unicode()] : widths[size_t('M')];
}
} // namespace

bool RowList::Impl::measure(Signature& s)
{
    // Column widths depend on every row's texts: the rows with the longest and the widest text
    // and word of each column stand for all of them.
    // A cell spanning columns stands for its columns together.
    std::map<std::pair<int, int>, std::pair<int, int>> longest, longestWord; // (column, span): length, (table, row) packed
    std::map<std::pair<int, int>, std::pair<double, int>> widest, widestWord;
    std::vector<std::pair<int, int>> where;
    for (int ti : s.tables) {
        const TableSrc& t = tables[size_t(ti)];
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const auto& cells = t.rows[r].cells;
            const auto& spans = t.rows[r].spans;
            int column = 0;
            for (size_t c = 0; c < cells.size(); ++c) {
                const int span = c < spans.size() ? spans[c] : 1;
                const std::pair key{column, span};
                column += span;
                const int len = int(cells[c].size());
                auto& l = longest.try_emplace(key, -1, -1).first->second;
                if (len > l.first) {
                    l = {len, int(where.size())};
                    where.emplace_back(ti, int(r));
                }
                int word = 0, run = 0;
                for (QChar ch : cells[c]) {
                    run = ch.isSpace() ? 0 : run + 1;
                    word = std::max(word, run);
                }
                auto& w = longestWord.try_emplace(key, -1, -1).first->second;
                if (word > w.first) {
                    w = {word, int(where.size())};
                    where.emplace_back(ti, int(r));
                }
                double wide = 0, wideWord = 0, wideRun = 0;
                for (QChar ch : cells[c]) {
                    const double cw = letterWidth(ch);
                    wide += cw;
                    wideRun = ch.isSpace() ? 0 : wideRun + cw;
                    wideWord = std::max(wideWord, wideRun);
                }
                for (auto [list, value] : {std::pair{&widest, wide}, std::pair{&widestWord, wideWord}}) {
                    auto& x = list->try_emplace(key, -1.0, -1).first->second;
                    if (value > x.first) {
                        x = {value, int(where.size())};
                        where.emplace_back(ti, int(r));
                    }
                }
            }
        }
    }
    QString html = s.open;
    if (!s.headHtml.isEmpty())
        html += QStringLiteral("<thead>") + s.headHtml + QStringLiteral("</thead>");
    std::vector<int> picked;
    for (const auto* list : {&longest, &longestWord})
        for (const auto& [key, best] : *list)
            picked.push_back(best.second);
    for (const auto* list : {&widest, &widestWord})
        for (const auto& [key, best] : *list)
            picked.push_back(best.second);
    int rowsIn = 0;
    std::vector<std::pair<int, int>> taken;
    for (const int at : picked)
        if (at >= 0 && std::find(taken.begin(), taken.end(), where[size_t(at)]) == taken.end()) {
            taken.push_back(where[size_t(at)]);
            const RowSrc& row = tables[size_t(where[size_t(at)].first)].rows[size_t(where[size_t(at)].second)];
            html += QStringView(body).mid(row.begin, row.end - row.begin);
            ++rowsIn;
        }
    const int shapeStart = int(s.head.size()) + rowsIn;
    for (const QString& sample : s.sampleHtml)
        html += sample + sample;
    html += QStringLiteral("</table>");
    auto doc = makeDoc(html, width);
    QTextTable* t = nullptr;
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if ((t = qobject_cast<QTextTable*>(f)))
            break;
    const int headRows = int(s.head.size());
    if (!t || t->rows() != shapeStart + 2 * int(s.shapeHtml.size()))
        return refuse(false, QStringLiteral("the rows of a table not laid out as written"));
    if (s.align >= 0 && !alignedWidths[size_t(s.align)].isEmpty()) {
        QTextTableFormat f = t->format();
        f.setColumnWidthConstraints(alignedWidths[size_t(s.align)]);
        t->setFormat(f);
    }
    s.frameTop = doc->documentLayout()->frameBoundingRect(t).top();
    s.headInfo.clear();
    s.headTop.clear();
    for (int r = 0; r < headRows; ++r) {
        auto info = measureRow(*doc, *t, r, -1);
        if (!info)
            return refuse(false, QStringLiteral("a head row of another shape"));
        s.headTop.push_back(0);
        s.headInfo.push_back(std::move(*info));
    }
    auto topOf = [&](int r) { return rowTop(*doc, *t, r); };
    for (int r = 0; r < headRows; ++r)
        s.headTop[size_t(r)] = topOf(r);
    s.shapeInfo.clear();
    for (size_t k = 0; k < s.shapeHtml.size(); ++k) {
        const int r = shapeStart + 2 * int(k);
        auto info = measureRow(*doc, *t, r, r + 1);
        if (!info)
            return refuse(false, QStringLiteral("a row of another shape"));
        // From the second row of the shape before to this one's first: its pitch, and what this
        // shape's text stands lower in its row.
        if (k > 0)
            info->inset = s.shapeInfo.back().inset + topOf(r) - topOf(r - 1) - s.shapeInfo.back().pitch;
        s.shapeInfo.push_back(std::move(*info));
    }
    // The first body row of the probe is the first row picked, else one of the first shape.
    const size_t firstShape = std::min(s.shapeInfo.size() - 1,
                                       size_t(taken.empty() ? 0 : tables[size_t(taken.front().first)].rows[size_t(taken.front().second)].shape));
    s.lead = topOf(headRows < t->rows() ? headRows : 0) - (headRows < t->rows() ? s.shapeInfo[firstShape].inset : 0);
    const int last = t->rows() - 1;
    s.tail = doc->size().height() - (topOf(last) + s.shapeInfo.back().pitch);

    // Borders and backgrounds: each row shape's band from the edge above its row to the edge
    // above the next, the column titles' band down to the first row's, and the table's foot.
    s.headBand.reset();
    s.tailBand.reset();
    s.footGap = 0;
    s.stretchTo = 0;
    s.stretchRoom = 0;
    bool boxes = paintsBox(s.open) || !attribute(s.open, "border").isNull();
    for (const QString& shape : s.shapeHtml)
        boxes = boxes || shape.contains(QLatin1String("bgcolor"), Qt::CaseInsensitive) || shape.contains(QLatin1String("background"), Qt::CaseInsensitive) ||
                shape.contains(QLatin1String("style"), Qt::CaseInsensitive);
    boxes = boxes || s.headHtml.contains(QLatin1String("bgcolor"), Qt::CaseInsensitive) || s.headHtml.contains(QLatin1String("style"), Qt::CaseInsensitive) ||
            s.headHtml.contains(QLatin1String("background"), Qt::CaseInsensitive);
    boxes = boxes || paintsBesidesText(*doc, *t);
    const auto ops = boxes ? decorationsOf(*doc) : std::vector<std::pair<QBrush, QPainterPath>>();
    if (ops.empty()) {
        ownWidths(s, *doc, *t, shapeStart);
        return true;
    }
    double bandEnd = 0;
    for (size_t k = 0; k < s.shapeHtml.size(); ++k) {
        RowShape& shape = s.shapeInfo[k];
        const int r = shapeStart + 2 * int(k);
        const double top = topOf(r);
        const double next = topOf(r + 1);
        const double edge = edgeWithin(ops, top + shape.textHeight - 0.01, next + 0.01).value_or(next - (shape.pitch - shape.textHeight) / 2);
        shape.band = bandOf(ops, edge - shape.pitch, edge, top + shape.textHeight / 2);
        shape.bandTop = edge - shape.pitch - top;
        bandEnd = edge + shape.pitch;
    }
    const double first = topOf(headRows);
    const double above = headRows > 0 ? s.headTop.back() + s.headInfo.back().textHeight : doc->documentLayout()->frameBoundingRect(t).top() + 0.01;
    const RowShape& firstRow = s.shapeInfo[firstShape];
    double headEdge = edgeWithin(ops, above - 0.01, first + 0.01).value_or(first - (firstRow.pitch - firstRow.textHeight) / 2);
    // What the first row paints (a title row's background) is its own, not the table's top: a
    // page it goes on overleaf shows none of it.
    if (firstRow.band)
        headEdge = std::min(headEdge, first + firstRow.bandTop);
    s.headBand = bandOf(ops, 0, headEdge, headEdge);
    s.tailBand = bandOf(ops, bandEnd, doc->size().height() + 10, bandEnd);
    if (const double border = t->format().border(); border > 0) {
        // The frame's foot: the lowest line across; its sides: what reaches from above the first
        // row down to it.
        double foot = bandEnd;
        std::vector<std::pair<QBrush, QPainterPath>> frame;
        for (const auto& op : ops) {
            const QRectF r = op.second.boundingRect();
            if (r.width() > r.height() && r.top() > foot)
                foot = r.top();
            if (r.top() < first && r.bottom() >= bandEnd && r.width() < r.height())
                frame.push_back(op);
        }
        s.tailBand = bandOf(ops, bandEnd, doc->size().height() + 10, foot);
        s.tailBand->middle = cut(frame, foot - 0.5, foot + 0.5);
        s.footGap = border * cssPixel();
        const QTextTableFormat tf = t->format();
        s.stretchRoom = 2 * tf.border() + tf.cellSpacing();
        s.stretchTo = tf.bottomMargin() + tf.padding() + s.stretchRoom;
    }
    ownWidths(s, *doc, *t, shapeStart); // after the bands: a table at its own widths moves them
    return true;
}

void RowList::Impl::ownWidths(Signature& s, QTextDocument& doc, QTextTable& t, int shapeStart)
{
    for (int ti : s.tables)
        tables[size_t(ti)].own.reset();
    const QTextTableFormat fmt = t.format();
    TableFrame f;
    f.columns = t.columns();
    f.scale = cssPixel();
    f.spacing = (toFx(fmt.cellSpacing() * f.scale) + 32) & ~Fx(63); // whole pixels, as the layout takes it
    f.grows = fmt.width().type() != QTextLength::VariableLength;
    if (fmt.borderCollapse() || (!f.grows && (fmt.alignment() & (Qt::AlignHCenter | Qt::AlignRight))))
        return; // widths the signature's measurement stands for
    // Border and padding in whole pixels, as the layout takes them, on both sides of the table.
    f.border = (toFx(fmt.border() * f.scale) + 32) & ~Fx(63);
    f.padding = (toFx(fmt.padding() * f.scale) + 32) & ~Fx(63);
    const QList<QTextLength> constraints = fmt.columnWidthConstraints();
    f.constraints.assign(constraints.begin(), constraints.end());
    f.constraints.resize(size_t(f.columns));
    f.available = toFx((f.grows ? fmt.width().value(width) : width) - (fmt.leftMargin() + fmt.rightMargin()) * f.scale) - 2 * (f.border + f.padding);

    const Fx cellPadding = toFx(fmt.cellPadding() * f.scale);
    auto placeOf = [&](const QTextTableCell& cell) {
        const QTextFormat cf = cell.format();
        // A cell's own border (a style sheet's) widens its padding.
        auto pad = [&](QTextFormat::Property p, QTextFormat::Property style, QTextFormat::Property border) {
            const QVariant v = cf.property(p);
            const Fx edge = cf.hasProperty(style) ? toFx((cf.hasProperty(border) ? cf.doubleProperty(border) : 3) * f.scale) : 0;
            return (v.isNull() ? cellPadding : toFx(v.toReal() * f.scale)) + edge;
        };
        const Fx left = pad(QTextFormat::TableCellLeftPadding, QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellLeftBorder);
        return CellPlace{cell.column(), cell.columnSpan(), left,
                         left + pad(QTextFormat::TableCellRightPadding, QTextFormat::TableCellRightBorderStyle, QTextFormat::TableCellRightBorder)};
    };
    auto placesOf = [&](int r) {
        std::vector<CellPlace> out;
        for (int c = 0; c < f.columns; ++c)
            if (const QTextTableCell cell = t.cellAt(r, c); cell.column() == c)
                out.push_back(placeOf(cell));
        return out;
    };
    const int headRows = int(s.head.size());
    std::vector<std::vector<CellPlace>> headPlaces, shapePlaces;
    for (int r = 0; r < headRows; ++r)
        headPlaces.push_back(placesOf(r));
    for (size_t k = 0; k < s.shapeHtml.size(); ++k)
        shapePlaces.push_back(placesOf(shapeStart + 2 * int(k)));

    // The measured table's widths worked out from its own cells, column by column as the layout
    // takes them, must be the widths it was given: else the signature's widths stand.
    std::vector<CellWidth> measured, head;
    for (int c = 0; c < f.columns; ++c)
        for (int r = 0; r < t.rows(); ++r) {
            const QTextTableCell cell = t.cellAt(r, c);
            if (cell.column() != c || cell.row() != r)
                continue;
            QTextLayout* l = doc.findBlock(cell.firstPosition()).layout();
            if (!l)
                return;
            const auto [min, max] = minMaxOf(*l);
            measured.push_back({placeOf(cell), min, max});
            if (r < headRows)
                head.push_back(measured.back());
        }
    std::optional<std::vector<Fx>> given = columnWidths(f, measured);
    if (s.align >= 0 && !s.headInfo.empty() && headPlaces.front().size() == size_t(f.columns)) {
        // Set widths, widened where a cell's narrowest width (of the measured rows' stand-in
        // texts too) needs more: the widths as the probe shows them, in whole pixels.
        given.emplace();
        for (size_t c = 0; c < size_t(f.columns); ++c)
            given->push_back((toFx(s.headInfo.front().cells[c].width) + headPlaces.front()[c].padding + 32) & ~Fx(63));
    }
    // Set widths all: a table wider than the page stays as wide, its words unbroken.
    TableFrame sizing = f;
    if (s.align >= 0)
        sizing.available = kFxMax;
    if (!given)
        return;
    auto laidAsGiven = [&](const std::vector<CellInfo>& cells, const std::vector<CellPlace>& places) {
        const auto boxes = cellBoxes(places, *given, f);
        for (size_t k = 0; k < cells.size() && k < boxes.size(); ++k)
            if (std::abs(cells[k].x - cells[0].x - (boxes[k].first - boxes[0].first)) > 0.02 || std::abs(cells[k].width - boxes[k].second) > 0.02)
                return false;
        return true;
    };
    for (size_t k = 0; k < s.shapeInfo.size(); ++k)
        if (!laidAsGiven(s.shapeInfo[k].cells, shapePlaces[k]))
            return;
    for (size_t r = 0; r < s.headInfo.size(); ++r)
        if (!laidAsGiven(s.headInfo[r].cells, headPlaces[r]))
            return;

    // Columns of set widths, but for at most one that takes what is left of a table of a given
    // width: no column's width hangs on its widest line. A table's own widths are then the measured
    // ones while no cell of it comes near its column's width. Its letters' advances summed bound a
    // cell's narrowest and widest width from above: most tables need no text laid out for their
    // widths then.
    std::vector<Fx> cap;
    const auto free = std::count_if(f.constraints.begin(), f.constraints.end(), [](const QTextLength& l) { return l.type() == QTextLength::VariableLength; });
    bool capped = free == 0 || (free == 1 && f.grows);
    if (capped) {
        std::vector<CellWidth> atCap = head;
        for (int c = 0; c < f.columns; ++c) {
            cap.push_back(((*given)[size_t(c)] & ~Fx(63)) - 64);
            atCap.push_back({CellPlace{c, 1, 0, 0}, cap.back(), cap.back()});
        }
        capped = columnWidths(sizing, atCap) == given;
    }
    std::map<const QFontMetricsF*, std::vector<double>> advances;
    auto bound = [&](const QString& text, const QFontMetricsF& fm) {
        std::vector<double>& a = advances[&fm];
        if (a.empty())
            a = letterAdvances(fm);
        double sum = 0;
        for (QChar ch : text)
            sum += ch.unicode() < a.size() ? a[ch.unicode()] : fm.maxWidth();
        return toFx(sum * 1.1 + 2);
    };
    auto withinCaps = [&](const TableSrc& table) {
        for (const RowSrc& row : table.rows) {
            const RowShape& shape = s.shapeInfo[size_t(row.shape)];
            const auto& places = shapePlaces[size_t(row.shape)];
            for (size_t c = 0; c < row.cells.size() && c < shape.cells.size() && c < places.size(); ++c) {
                const CellInfo& ci = shape.cells[c];
                const CellPlace& place = places[c];
                if (ci.rich || !ci.metrics || place.column + place.span > f.columns)
                    return false;
                // A cell spanning columns shares its width out evenly first.
                const Fx narrowest = *std::min_element(cap.begin() + place.column, cap.begin() + place.column + place.span);
                if (bound(row.cells[c], *ci.metrics) + place.padding > narrowest * place.span)
                    return false;
            }
        }
        return true;
    };

    // Borders and backgrounds go with the edges between the columns, as the measured table's
    // first cell places them.
    const bool banded = s.headBand || s.tailBand || std::any_of(s.shapeInfo.begin(), s.shapeInfo.end(), [](const RowShape& r) { return bool(r.band); });
    auto moveBands = [&](OwnWidths& w, const std::vector<Fx>& to) {
        if (!banded)
            return true;
        const auto box = cellBoxes(shapePlaces.front(), *given, f);
        if (box.empty() || s.shapeInfo.front().cells.empty())
            return false;
        const double origin = s.shapeInfo.front().cells.front().x - box.front().first;
        auto edgesAt = [&](const std::vector<Fx>& widths) {
            const auto columns = columnEdges(widths, f);
            std::vector<double> out{origin + columns.front().first};
            for (size_t c = 1; c < columns.size(); ++c)
                out.push_back(origin + (columns[c - 1].second + columns[c].first) / 2);
            out.push_back(origin + columns.back().second);
            return out;
        };
        const std::vector<double> was = edgesAt(*given), is = edgesAt(to);
        // A cell's background reaches to its edges, its text's block's to its padding.
        Fx padding = 0;
        for (const auto* rows : {&headPlaces, &shapePlaces})
            for (const auto& places : *rows)
                for (const CellPlace& p : places)
                    padding = std::max({padding, p.left, p.padding - p.left});
        const double reach = fromFx(f.spacing + 2 * f.border + f.padding + padding) + 1.5;
        auto move = [&](std::shared_ptr<Band>& b) {
            if (b)
                b = movedBand(*b, was, is, reach);
            return bool(b);
        };
        w.headBand = s.headBand;
        w.tailBand = s.tailBand;
        for (RowShape& shape : w.shapes)
            if (shape.band && !move(shape.band))
                return false;
        return (!w.headBand || move(w.headBand)) && (!w.tailBand || move(w.tailBand));
    };

    QHash<QString, std::pair<Fx, Fx>> known;
    std::map<std::vector<Fx>, std::shared_ptr<const OwnWidths>> made;
    std::vector<CellWidth> low, high;
    for (int ti : s.tables) {
        TableSrc& table = tables[size_t(ti)];
        if (capped && withinCaps(table))
            continue;
        low = head;
        high = head;
        bool unknown = false;
        for (const RowSrc& row : table.rows) {
            const RowShape& shape = s.shapeInfo[size_t(row.shape)];
            const auto& places = shapePlaces[size_t(row.shape)];
            for (size_t c = 0; c < row.cells.size() && c < shape.cells.size() && c < places.size(); ++c) {
                const CellInfo& ci = shape.cells[c];
                if (!ci.rich) {
                    const QString key = row.cells[c] + QChar(0x1f) + QString::number(row.shape) + QLatin1Char('.') + QString::number(c);
                    auto it = known.constFind(key);
                    if (it == known.constEnd())
                        it = known.insert(key, minMaxOf(row.cells[c], ci.font));
                    low.push_back({places[c], ci.nowrap ? it->second : it->first, it->second});
                    high.push_back(low.back());
                    continue;
                }
                // Fonts change within the cell: its widths lie between its text's in the plain
                // font and in bold, unless it holds letters of another size; those the cell's
                // markup laid out tells.
                const auto [b, e] = row.inner[c];
                const QStringView markup = QStringView(body).mid(b, e - b);
                if (markup.contains(QLatin1String("big"), Qt::CaseInsensitive) || markup.contains(QLatin1String("size"), Qt::CaseInsensitive) ||
                    markup.contains(QLatin1String("font"), Qt::CaseInsensitive) || markup.contains(QLatin1String("small"), Qt::CaseInsensitive) ||
                    markup.contains(QLatin1String("<sub"), Qt::CaseInsensitive) || markup.contains(QLatin1String("<sup"), Qt::CaseInsensitive)) {
                    const auto widths = richMinMax(b, e);
                    if (!widths) {
                        unknown = true;
                        break;
                    }
                    low.push_back({places[c], ci.nowrap ? widths->second : widths->first, widths->second});
                    high.push_back(low.back());
                    continue;
                }
                QFont plain = ci.font, bold = ci.font;
                plain.setBold(false);
                bold.setBold(true);
                const auto [lowMin, lowMax] = minMaxOf(row.cells[c], plain);
                const auto [highMin, highMax] = minMaxOf(row.cells[c], bold);
                low.push_back({places[c], ci.nowrap ? lowMax : lowMin, lowMax});
                high.push_back({places[c], ci.nowrap ? highMax : highMin, highMax});
            }
            if (unknown)
                break;
        }
        if (unknown)
            continue;
        auto byColumn = [](const CellWidth& a, const CellWidth& b) { return a.place.column < b.place.column; };
        std::stable_sort(low.begin(), low.end(), byColumn);
        std::stable_sort(high.begin(), high.end(), byColumn);
        const auto own = columnWidths(sizing, low);
        if (!own || *own == *given || columnWidths(sizing, high) != own)
            continue;
        auto& widths = made[*own];
        if (!widths) {
            auto w = std::make_shared<OwnWidths>();
            w->shapes = s.shapeInfo;
            w->head = s.headInfo;
            for (size_t k = 0; k < w->shapes.size(); ++k)
                reflow(w->shapes[k].cells, shapePlaces[k], *given, *own, f);
            for (size_t r = 0; r < w->head.size(); ++r)
                reflow(w->head[r].cells, headPlaces[r], *given, *own, f);
            if (!moveBands(*w, *own))
                continue;
            widths = std::move(w);
        }
        table.own = widths;
    }
}

std::unique_ptr<QTextDocument> RowList::Impl::richDoc(const RowSrc& row, size_t c, const CellInfo& ci) const
{
    const auto [b, e] = row.inner[c];
    auto doc = makeDoc(body.mid(b, e - b), ci.width);
    QTextOption o = doc->defaultTextOption();
    o.setAlignment(ci.align);
    doc->setDefaultTextOption(o);
    return doc;
}

std::optional<double> RowList::Impl::richHeight(const RowSrc& row, size_t c, const CellInfo& ci, const QFont& bold) const
{
    const QString& text = row.cells[c];
    for (const QChar ch : text)
        if (ch.unicode() >= 0x250 && (ch.unicode() < 0x2000 || ch.unicode() >= 0x2070))
            return std::nullopt;
    const QFontMetricsF fm(bold, layoutDevice());
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        if (fm.horizontalAdvance(line.toString()) > ci.width)
            return std::nullopt;
    const auto [b, e] = row.inner[c];
    const QString markup = body.mid(b, e - b);
    if (markup.contains(QLatin1String("<big"), Qt::CaseInsensitive) || markup.contains(QLatin1String("size"), Qt::CaseInsensitive))
        return std::nullopt; // letters larger than bold ones
    const QString key = markupShape(markup) + QLatin1Char('\0') + QString::number(ci.width, 'g', 10) + QLatin1Char('\0') +
                        QString::number(int(ci.align));
    auto it = richHeights.constFind(key);
    if (it == richHeights.constEnd())
        it = richHeights.insert(key, richDoc(row, c, ci)->size().height());
    return *it;
}

std::optional<std::pair<Fx, Fx>> RowList::Impl::richMinMax(qsizetype b, qsizetype e)
{
    const qsizetype open = body.lastIndexOf(QLatin1Char('<'), b - 1);
    if (open < 0)
        return std::nullopt;
    const QString cell = body.mid(open, e - open);
    if (const auto it = richWidths.constFind(cell); it != richWidths.constEnd())
        return *it;
    auto doc = makeDoc(QStringLiteral("<table><tr>") + cell + QStringLiteral("</tr></table>"), width);
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f); t && t->rows() == 1) {
            doc->documentLayout()->documentSize(); // laid out
            const QTextTableCell c = t->cellAt(0, 0);
            QTextLayout* l = doc->findBlock(c.firstPosition()).layout();
            if (!l || doc->findBlock(c.lastPosition()) != doc->findBlock(c.firstPosition()))
                return std::nullopt;
            return *richWidths.insert(cell, minMaxOf(*l));
        }
    return std::nullopt;
}

// Tables of one shape take the widths the whole document gives them (align::shapes); a signature
// holds tables of one such group at most, as its key holds their shape.
void RowList::Impl::alignShapes()
{
    std::vector<align::TableText> texts;
    for (const TableSrc& t : tables) {
        align::TableText& a = texts.emplace_back();
        for (const auto* rows : {&t.head, &t.rows})
            for (const RowSrc& row : *rows)
                a.columns = std::max(a.columns, int(row.cells.size()));
        QString width = attribute(t.open, "width");
        width.remove(QLatin1Char('%'));
        a.width = width.trimmed().toDouble();
        for (const RowSrc& row : t.head)
            for (const QString& cell : row.cells)
                a.head << cell;
        a.headRows = int(t.head.size());
        a.bodyRows = int(t.rows.size());
        a.plain = t.plain;
    }
    aligned = align::shapes(texts);
    for (size_t g = 0; g < aligned.size(); ++g)
        for (const int ti : aligned[g])
            if (const int sig = tables[size_t(ti)].sig; sig >= 0)
                sigs[size_t(sig)].align = int(g);
}

// A group's widths, from the probe the whole document lays out: the first table's column titles
// over the rows that stand for the group.
QList<QTextLength> RowList::Impl::alignedWidthsOf(const std::vector<int>& group) const
{
    const TableSrc& first = tables[size_t(group.front())];
    int columns = 0;
    for (const RowSrc& row : first.head)
        columns = std::max(columns, int(row.cells.size()));
    for (const RowSrc& row : first.rows)
        columns = std::max(columns, int(row.cells.size()));
    QString html = first.open + QStringLiteral("<thead>");
    for (const RowSrc& row : first.head)
        html += QStringView(body).mid(row.begin, row.end - row.begin);
    html += QStringLiteral("</thead>");
    const auto rows = align::standIns(
        group, columns, [&](int t) { return int(tables[size_t(t)].rows.size()); },
        [&](int t, int r, int c) {
            const auto& cells = tables[size_t(t)].rows[size_t(r)].cells;
            return size_t(c) < cells.size() ? cells[size_t(c)] : QString();
        });
    for (const auto& [t, r] : rows) {
        const RowSrc& row = tables[size_t(t)].rows[size_t(r)];
        html += QStringView(body).mid(row.begin, row.end - row.begin);
    }
    html += QStringLiteral("</table>");
    auto doc = makeDoc(html, width);
    for (QTextFrame* f : doc->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f))
            return align::fixedWidths(*doc, *t, int(first.head.size()));
    return {};
}

} // namespace vnx::report
