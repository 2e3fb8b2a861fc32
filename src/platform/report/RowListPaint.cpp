// A page paints its rows as text lines at the measured places, in the document's fonts, and a
// text block of one plain line the same way, from a probe of its shape: no document ever holds
// every row. Only other text blocks and cells whose fonts change are painted as small documents
// of their markup. A table's borders and backgrounds are the outlines kept per row shape, a taller
// row's stretched at their middle, with the table's foot under its last row on the page.
#include "platform/report/RowListImpl.h"

#include "platform/report/Printable.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <functional>

namespace vnx::report {

namespace {

// The outline as the rectangles it is made of, none overlapping (where they would, the outline's
// fill leaves the overlap out): a PDF holds a rectangle in a fifth of a path's bytes, and a long
// list's time goes mostly into compressing its pages.
bool asRects(const QPainterPath& path, QVarLengthArray<QRectF, 16>& rects)
{
    rects.clear();
    const int n = path.elementCount();
    for (int i = 0; i < n;) {
        if (!path.elementAt(i).isMoveTo())
            return false;
        // Four corners, the outline closed by a fifth point back at the first or by the fill.
        QPointF q[5];
        int k = 0;
        for (; i + k < n && (k == 0 || path.elementAt(i + k).isLineTo()); ++k) {
            if (k == 5)
                return false;
            q[k] = path.elementAt(i + k);
        }
        i += k;
        if (k < 4 || (k == 5 && QLineF(q[4], q[0]).length() > 1e-6))
            return false;
        auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };
        const bool across = same(q[0].y(), q[1].y()) && same(q[1].x(), q[2].x()) && same(q[2].y(), q[3].y()) && same(q[3].x(), q[0].x());
        const bool down = same(q[0].x(), q[1].x()) && same(q[1].y(), q[2].y()) && same(q[2].x(), q[3].x()) && same(q[3].y(), q[0].y());
        const QRectF r = QRectF(q[0], q[2]).normalized();
        if (!(across || down) || r.isEmpty())
            return false;
        for (const QRectF& o : rects)
            if (const QRectF both = o.intersected(r); both.width() > 1e-6 && both.height() > 1e-6)
                return false;
        rects.push_back(r);
    }
    return !rects.isEmpty();
}

// Paints a band `extra` taller than measured: the part above its middle as it is, the part below
// moved down, the unit at the middle stretched over the gap (a taller row's column rules).
void paintBand(QPainter& p, const Band& b, double y, double extra)
{
    if (b.empty())
        return;
    QVarLengthArray<QRectF, 16> rects;
    auto draw = [&](const std::vector<std::pair<QBrush, QPainterPath>>& ops, const QTransform& t) {
        const QTransform old = p.worldTransform();
        p.setWorldTransform(t * old);
        for (const auto& [brush, path] : ops) {
            if (!asRects(path, rects)) {
                p.fillPath(path, brush);
                continue;
            }
            const QPen pen = p.pen();
            const QBrush was = p.brush();
            p.setPen(Qt::NoPen);
            p.setBrush(brush);
            p.drawRects(rects.constData(), int(rects.size()));
            p.setPen(pen);
            p.setBrush(was);
        }
        p.setWorldTransform(old);
    };
    if (extra <= 0.01) {
        draw(b.top, QTransform::fromTranslate(0, y));
        draw(b.bottom, QTransform::fromTranslate(0, y + b.mid));
        return;
    }
    draw(b.top, QTransform::fromTranslate(0, y));
    draw(b.middle, QTransform::fromScale(1, extra) * QTransform::fromTranslate(0, y + b.mid));
    draw(b.bottom, QTransform::fromTranslate(0, y + b.mid + extra));
}

// The painter's font and pen as the last cell set them: setting them per cell is slow.
struct PaintState {
    const CellInfo* font = nullptr;
    QColor colour;
    double scale = 1; // point sizes for the painter's device
};

using RichCell = std::function<void(size_t cell, const CellInfo& ci, double top)>;

// `right`: the page's right edge. A table wider than the page (its cells' narrowest widths do not
// fit) leaves the cells beyond it unpainted, as the document's own painting does.
void paintRow(QPainter& p, PaintState& state, const RowShape& shape, const std::vector<QString>& cells, double top, double right,
              quint64 fits = 0, const RichCell& rich = {})
{
    for (size_t c = 0; c < cells.size() && c < shape.cells.size(); ++c) {
        const QString& text = cells[c];
        const CellInfo& ci = shape.cells[c];
        if (text.isEmpty() || !ci.present || ci.x + ci.edge >= right)
            continue;
        if (ci.rich && rich) {
            rich(c, ci, top + ci.top);
            state = {nullptr, {}, state.scale};
            continue;
        }
        if (state.colour != ci.colour || !state.font) {
            p.setPen(ci.colour);
            state.colour = ci.colour;
        }
        if (!state.font || (state.font != &ci && state.font->font != ci.font)) {
            // The painter resolves point sizes at its device's resolution, the layout at its own.
            QFont f = ci.font;
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() * state.scale);
            p.setFont(f);
        }
        state.font = &ci;
        if (c < 64 && (fits >> c & 1) && !(ci.align & (Qt::AlignRight | Qt::AlignHCenter))) {
            p.drawText(QPointF(ci.x, top + ci.top + ci.ascent), text);
            continue;
        }
        const double advance = text.contains(QLatin1Char('\n')) ? ci.width + 1 : ci.metrics->horizontalAdvance(text);
        if (advance <= ci.width) {
            double x = ci.x;
            if (ci.align & Qt::AlignRight)
                x += ci.width - advance;
            else if (ci.align & Qt::AlignHCenter)
                x += (ci.width - advance) / 2;
            p.drawText(QPointF(x, top + ci.top + ci.ascent), text);
            continue;
        }
        wrapped(text, ci)->draw(&p, QPointF(ci.x, top + ci.top));
        state = {nullptr, {}, state.scale}; // the layout may leave another font or pen behind
    }
}

} // namespace

void RowList::Impl::paintRich(QPainter& p, const RowSrc& row, size_t c, const CellInfo& ci, double top) const
{
    if (c >= row.inner.size())
        return;
    std::unique_ptr<QTextDocument>& kept = paintDocs[ci.width];
    if (!kept)
        kept = makeDoc(QString(), ci.width);
    QTextDocument* doc = kept.get();
    const auto [b, e] = row.inner[c];
    QTextOption o = doc->defaultTextOption();
    o.setAlignment(ci.align);
    doc->setDefaultTextOption(o);
    doc->setHtml(body.mid(b, e - b));
    p.save();
    p.translate(ci.x, top);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    doc->documentLayout()->draw(&p, ctx);
    p.restore();
}

void RowList::paintPage(QPainter& p, int page) const
{
    if (page < 0 || size_t(page) >= d->pages.size())
        return;
    PaintState state;
    state.scale = kLayoutDpi / std::max(1, p.device() ? p.device()->logicalDpiY() : int(kLayoutDpi));
    const std::vector<Placed>& placed = d->pages[size_t(page)];
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& pl = placed[i];
        switch (pl.kind) {
        case Kind::Text: {
            const TextSrc& t = d->texts[size_t(pl.a)];
            if (t.blank)
                break;
            QString text = t.plain;
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            auto line = d->lines.find(t.shape);
            if (line != d->lines.end() && *line && fitsLine(**line, text)) {
                paintRow(p, state, **line, {text}, pl.y, d->width, 1);
                break;
            }
            // The same markup again (a rule closing each group) draws from the document kept last.
            if (!d->textDoc || d->textDocHtml != t.html) {
                d->textDoc = d->makeDoc(t.html, d->width);
                d->textDocHtml = t.html;
            }
            const QTextDocument* doc = d->textDoc.get();
            if (line == d->lines.end())
                d->lines.insert(t.shape, probeLine(*doc, t.shape, text));
            p.save();
            p.translate(0, pl.y);
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            doc->documentLayout()->draw(&p, ctx);
            p.restore();
            state = {nullptr, {}, state.scale};
            break;
        }
        case Kind::Head: {
            const TableSrc& t = d->tables[size_t(pl.a)];
            const Signature& s = d->sigs[size_t(t.sig)];
            if (const Band* band = t.own ? t.own->headBand.get() : s.headBand.get())
                paintBand(p, *band, pl.y, 0);
            const std::vector<RowShape>& head = d->headOf(t);
            for (size_t r = 0; r < t.head.size() && r < head.size(); ++r)
                paintRow(p, state, head[r], t.head[r].cells, pl.y + s.headTop[r], d->width, 0,
                         [&](size_t c, const CellInfo& ci, double top) { d->paintRich(p, t.head[r], c, ci, top); });
            break;
        }
        case Kind::Row: {
            const TableSrc& t = d->tables[size_t(pl.a)];
            const RowSrc& row = t.rows[size_t(pl.b)];
            const Signature& s = d->sigs[size_t(t.sig)];
            const RowShape& shape = d->shapesOf(t)[size_t(row.shape)];
            if (shape.band) {
                paintBand(p, *shape.band, pl.y + shape.bandTop, pl.extra);
                // The table's foot under its last row on the page.
                const bool last = i + 1 == placed.size() || placed[i + 1].kind != Kind::Row || placed[i + 1].a != pl.a;
                const Band* tail = t.own ? t.own->tailBand.get() : s.tailBand.get();
                if (last && tail) {
                    const bool overleaf = size_t(pl.b) + 1 < t.rows.size();
                    const double natural = pl.y + shape.natural + pl.extra;
                    const double stretchedTo = d->pageHeight - s.stretchTo;
                    const bool stretched = !pl.padded && natural + s.stretchRoom <= stretchedTo && stretchedTo - natural > 0.5;
                    paintBand(p, *tail, pl.y + shape.bandTop + shape.pitch + pl.extra, overleaf && !stretched ? s.footGap : 0);
                }
            }
            paintRow(p, state, shape, row.cells, pl.y, d->width, row.fits,
                     [&](size_t c, const CellInfo& ci, double top) { d->paintRich(p, row, c, ci, top); });
            break;
        }
        }
    }
}

} // namespace vnx::report
