#include "platform/report/RowList.h"

#include "platform/report/ColumnAlign.h"
#include "platform/report/Printable.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

Q_GUI_EXPORT int qt_defaultDpiY(); // the resolution the document layout scales CSS pixels from

namespace vnx::report {

namespace {

struct Tag {
    qsizetype begin = -1;
    qsizetype end = -1; // after '>'
    QString name;       // lower case
    bool closing = false;
};

Tag nextTag(const QString& s, qsizetype from)
{
    Tag t;
    const qsizetype b = s.indexOf(QLatin1Char('<'), from);
    if (b < 0)
        return t;
    const qsizetype e = s.indexOf(QLatin1Char('>'), b);
    if (e < 0)
        return t;
    t.begin = b;
    t.end = e + 1;
    qsizetype i = b + 1;
    if (i < e && s[i] == QLatin1Char('/')) {
        t.closing = true;
        ++i;
    }
    qsizetype n = i;
    while (n < e && s[n].isLetterOrNumber())
        ++n;
    t.name = s.mid(i, n - i).toLower();
    return t;
}

// The value of an attribute of a tag (without quotes); null when the tag does not have it.
QString attribute(QStringView tag, const char* name)
{
    const QLatin1StringView want(name);
    qsizetype i = 1;
    while (i < tag.size() && tag[i].isLetterOrNumber())
        ++i; // the tag's own name
    while (i < tag.size()) {
        while (i < tag.size() && !tag[i].isLetterOrNumber())
            ++i;
        const qsizetype b = i;
        while (i < tag.size() && (tag[i].isLetterOrNumber() || tag[i] == QLatin1Char('-')))
            ++i;
        const QStringView key = tag.mid(b, i - b);
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        QStringView value;
        if (i < tag.size() && tag[i] == QLatin1Char('=')) {
            ++i;
            while (i < tag.size() && tag[i].isSpace())
                ++i;
            if (i < tag.size() && (tag[i] == QLatin1Char('"') || tag[i] == QLatin1Char('\''))) {
                const QChar quote = tag[i];
                const qsizetype e = tag.indexOf(quote, i + 1);
                value = tag.mid(i + 1, (e < 0 ? tag.size() : e) - i - 1);
                i = e < 0 ? tag.size() : e + 1;
            } else {
                const qsizetype v = i;
                while (i < tag.size() && !tag[i].isSpace() && tag[i] != QLatin1Char('>'))
                    ++i;
                value = tag.mid(v, i - v);
            }
        }
        if (!key.isEmpty() && key.compare(want, Qt::CaseInsensitive) == 0)
            return value.isEmpty() ? QString(QLatin1String("")) : value.toString();
    }
    return {};
}

bool hasAttribute(QStringView tag, const char* name)
{
    return !attribute(tag, name).isNull();
}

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

bool isBlank(QStringView s)
{
    for (QChar c : s)
        if (!c.isSpace())
            return false;
    return true;
}

void appendDecoded(QStringView run, QString& out)
{
    for (qsizetype i = 0; i < run.size(); ++i) {
        const QChar c = run[i];
        if (c == QLatin1Char('&')) {
            const qsizetype semi = run.indexOf(QLatin1Char(';'), i);
            if (semi > i && semi - i <= 10) {
                const QStringView name = run.mid(i + 1, semi - i - 1);
                char32_t code = 0;
                if (name == u"amp")
                    code = '&';
                else if (name == u"lt")
                    code = '<';
                else if (name == u"gt")
                    code = '>';
                else if (name == u"quot")
                    code = '"';
                else if (name == u"apos")
                    code = '\'';
                else if (name == u"nbsp")
                    code = 0xA0;
                else if (name.startsWith(u'#')) {
                    bool ok = false;
                    const uint v = name.size() > 1 && (name[1] == u'x' || name[1] == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                                             : name.mid(1).toUInt(&ok, 10);
                    if (ok)
                        code = v;
                }
                if (code != 0) {
                    out += QString::fromUcs4(&code, 1);
                    i = semi;
                    continue;
                }
            }
        }
        if (c.isSpace()) {
            if (!out.isEmpty() && out.back() != QLatin1Char(' ') && out.back() != QLatin1Char('\n'))
                out += QLatin1Char(' ');
            continue;
        }
        out += c;
    }
}

QString trimmedLines(QString s)
{
    s.replace(QStringLiteral(" \n"), QStringLiteral("\n"));
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// What a row needs to be painted: its cells' text and where its shape is measured.
struct RowSrc {
    qsizetype begin = 0; // <tr ...> .. </tr> in the body
    qsizetype end = 0;
    int shape = -1;
    std::vector<QString> cells;
    std::vector<int> spans; // columns each cell spans; empty: one each
    std::vector<std::pair<qsizetype, qsizetype>> inner; // each cell's markup in the body
    quint64 fits = 0; // cells measured to fit on one line (bit per cell): painted without measuring again
};

struct OwnWidths;

struct TableSrc {
    QString open;
    int sig = -1;
    bool breakBefore = false;
    int groupLevel = -1; // a group's mark in its first cell
    std::vector<RowSrc> head;
    std::vector<RowSrc> rows;
    std::shared_ptr<const OwnWidths> own; // none: the signature's widths
    bool plain = true; // no cell spans columns
};

struct TextSrc {
    QString html;
    QString shape; // the markup with each text run as "X": equal shapes measure alike
    QString plain;
    int groupLevel = -1;
    bool breakBefore = false;
    bool blank = false; // nothing to read: only the room it takes between tables
    bool rule = false;  // a rule alone
};

struct CellInfo {
    bool present = false;
    double x = 0, width = 0, top = 0; // content box, top from the row's top
    double ascent = 0, lineHeight = 0;
    QFont font;
    QColor colour = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
    std::shared_ptr<QFontMetricsF> metrics;
    bool rich = false; // fonts change within the cell: painted from its markup
    double edge = 0;   // from the content box's left to the cell's left edge, border included
    bool nowrap = false; // its lines never wrap: the column is at least as wide as its widest
};

// What a table paints besides text (borders, backgrounds) within a band of its height, as
// filled outlines, from the band's top; `mid` is where a taller row of the band's shape stretches.
struct Band {
    std::vector<std::pair<QBrush, QPainterPath>> top, middle, bottom; // above mid, a unit at mid, below it
    double height = 0;
    double mid = 0;
    bool empty() const { return top.empty() && middle.empty() && bottom.empty(); }
};

struct RowShape {
    std::vector<CellInfo> cells;
    double pitch = 0;    // from this row's top to the next row's
    double textHeight = 0; // from the row's top to its text's bottom
    double foot = 0;       // the room a page end leaves below the text for the row to stay on its page
    std::shared_ptr<Band> band; // its borders and backgrounds, if the table has any
    double bandTop = 0;         // the band's top from the row's top
    // How much lower its text starts in its row than the first row shape's of its table (cells
    // of other paddings): a row after one of another shape stands that much more or less lower.
    double inset = 0;
};

// A table's rows measured at the column widths its own texts give, where they differ from the
// widths its signature was measured at; its borders and backgrounds moved with its columns.
struct OwnWidths {
    std::vector<RowShape> shapes;
    std::vector<RowShape> head;
    std::shared_ptr<Band> headBand;
    std::shared_ptr<Band> tailBand;
};

struct Signature {
    QString key;
    QString open;
    QString headHtml;
    std::vector<RowSrc> head;
    std::vector<int> tables;
    std::vector<QString> shapeHtml;
    std::vector<QString> sampleHtml; // each shape's markup with a letter of its first row's texts
    QHash<QString, int> shapes;
    // measured
    std::vector<RowShape> shapeInfo;
    std::vector<RowShape> headInfo; // one per header row, with its own texts
    std::vector<double> headTop;
    double lead = 0; // from the table's start to the top of a first body row of the first shape
    double tail = 0; // after the last row's pitch to what follows
    double frameTop = 0; // the top of the box Qt reports for the table, from the table's start
    std::shared_ptr<Band> headBand; // from the table's start to its first body row's band
    std::shared_ptr<Band> tailBand; // from its last row's band's end: the table's foot
    // A bordered table going on overleaf: Qt draws the frame's foot at a page end a border's width
    // lower than under its last row, the frame's sides reaching down to it (the foot band's middle).
    double footGap = 0;
    int align = -1; // its tables' group of one shape, laid out at the group's widths; none: their own
};

enum class Kind { Text, Head, Row };

struct Placed {
    Kind kind;
    int a = 0; // text or table
    int b = 0; // row
    double y = 0;
    double extra = 0; // a row's height beyond its shape's
};

struct Unit {
    bool text = true;
    int a = 0, b = 0;
    double height = 0; // text: its height; row: its text's bottom from its top
    double pitch = 0;  // to the next unit's top (row: the next row's top)
    double margin = 0; // a text's top margin after a page break
    double first = 0;  // a text's first line's bottom
};

// A value laid out in its cell's width, as the table would wrap it; height: its lines' height.
std::unique_ptr<QTextLayout> wrapped(const QString& text, const CellInfo& ci, double* height = nullptr)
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

// A text block of one plain line: font, colour and place from a probe of its shape, so that
// each instance is painted as a text run instead of a document of its own.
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

// Whether a text prints on the probed line as it would in its own document: one line, and
// glyphs the font has (a fallback font may change the line's height).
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

// Paints a band `extra` taller than measured: the part above its middle as it is, the part below
// moved down, the unit at the middle stretched over the gap (a taller row's column rules).
void paintBand(QPainter& p, const Band& b, double y, double extra)
{
    if (b.empty())
        return;
    auto draw = [&](const std::vector<std::pair<QBrush, QPainterPath>>& ops, const QTransform& t) {
        const QTransform old = p.worldTransform();
        p.setWorldTransform(t * old);
        for (const auto& [brush, path] : ops)
            p.fillPath(path, brush);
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

} // namespace

struct RowList::Impl {
    QString body;
    std::vector<TextSrc> texts;
    std::vector<TableSrc> tables;
    std::vector<std::pair<bool, int>> order; // table?, index
    std::vector<Signature> sigs;
    QHash<QString, int> sigIndex;
    std::vector<std::vector<int>> aligned;          // tables of one shape, as the whole document aligns them
    std::vector<QList<QTextLength>> alignedWidths; // each group's column widths
    std::vector<std::vector<Placed>> pages;
    MakeDoc makeDoc;
    double width = 0;
    mutable QHash<QString, std::optional<RowShape>> lines; // one-line text shapes, probed when first painted
    mutable QString why;     // why the body is not laid out a page at a time
    QString pendingInline;   // text-less inline markup (a group's anchor) that goes with the next block

    std::optional<qsizetype> parseRow(qsizetype pos, const Tag& tr, RowSrc& row, QString& shape) const;
    // A cell whose fonts change, as a small document of its markup in the cell's width.
    std::unique_ptr<QTextDocument> richDoc(const RowSrc& row, size_t c, const CellInfo& ci) const
    {
        const auto [b, e] = row.inner[c];
        auto doc = makeDoc(body.mid(b, e - b), ci.width);
        QTextOption o = doc->defaultTextOption();
        o.setAlignment(ci.align);
        doc->setDefaultTextOption(o);
        return doc;
    }
    // The height of a rich cell whose every line fits its width: cells of one markup shape (the
    // same tags, texts only as there or blank) then lay out the same height, so one cell of each
    // shape is laid out. nullopt where a line may wrap or fall to another font.
    mutable QHash<QString, double> richHeights;
    std::optional<double> richHeight(const RowSrc& row, size_t c, const CellInfo& ci, const QFont& bold) const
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
    // Painting lays each rich cell out in a document kept for its width: only its markup is set anew.
    mutable std::map<double, std::unique_ptr<QTextDocument>> paintDocs; // by width
    mutable std::unique_ptr<QTextDocument> textDoc; // the text between tables painted last
    mutable QString textDocHtml;
    void paintRich(QPainter& p, const RowSrc& row, size_t c, const CellInfo& ci, double top) const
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
    std::optional<qsizetype> parseTable(const Tag& open, TableSrc& table);
    void addText(const QString& html);
    void addBlock(const QString& html, bool inlineRun = false);
    void joinBlankTexts(size_t from);
    template <typename T> T refuse(T none, const QString& reason) const
    {
        if (why.isEmpty())
            why = reason;
        return none;
    }
    bool measure(Signature& s);
    // A new signature for tables like t: its index.
    int addSignature(const QString& key, const TableSrc& t, const QString& headHtml)
    {
        Signature s;
        s.key = key;
        s.open = t.open;
        s.headHtml = headHtml;
        s.head = t.head;
        sigs.push_back(std::move(s));
        return int(sigs.size()) - 1;
    }
    void ownWidths(Signature& s, QTextDocument& doc, QTextTable& t, int shapeStart);
    // A rich cell's narrowest and widest width, its markup [b, e) laid out in its cell.
    QHash<QString, std::pair<qint64, qint64>> richWidths;
    std::optional<std::pair<qint64, qint64>> richMinMax(qsizetype b, qsizetype e);
    void alignShapes();
    QList<QTextLength> alignedWidthsOf(const std::vector<int>& group) const;
    const std::vector<RowShape>& shapesOf(const TableSrc& t) const { return t.own ? t.own->shapes : sigs[size_t(t.sig)].shapeInfo; }
    const std::vector<RowShape>& headOf(const TableSrc& t) const { return t.own ? t.own->head : sigs[size_t(t.sig)].headInfo; }
    std::optional<RowShape> measureRow(QTextDocument& doc, QTextTable& t, int r, int nextRow) const;
};

RowList::RowList() : d(std::make_unique<Impl>()) {}
RowList::~RowList() = default;

std::optional<qsizetype> RowList::Impl::parseRow(qsizetype pos, const Tag& tr, RowSrc& row, QString& shape) const
{
    static const QStringList inline_ = {QStringLiteral("b"), QStringLiteral("strong"), QStringLiteral("i"), QStringLiteral("em"),
                                        QStringLiteral("u"), QStringLiteral("span"), QStringLiteral("font"), QStringLiteral("a"),
                                        QStringLiteral("br"), QStringLiteral("small"), QStringLiteral("big"), QStringLiteral("sub"),
                                        QStringLiteral("sup"), QStringLiteral("s"), QStringLiteral("strike"), QStringLiteral("tt"),
                                        QStringLiteral("code"), QStringLiteral("nobr")};
    const QStringView trTag = QStringView(body).mid(tr.begin, tr.end - tr.begin);
    row.begin = tr.begin;
    shape += trTag;
    pos = tr.end;
    for (;;) {
        const Tag t = nextTag(body, pos);
        if (t.begin < 0 || !isBlank(QStringView(body).mid(pos, t.begin - pos)))
            return refuse(std::optional<qsizetype>(), QStringLiteral("text between the cells of a row"));
        if (t.name == QLatin1String("tr") && t.closing) {
            shape += QStringLiteral("</tr>");
            row.end = t.end;
            return t.end;
        }
        if ((t.name != QLatin1String("td") && t.name != QLatin1String("th")) || t.closing)
            return refuse(std::optional<qsizetype>(), QStringLiteral("a tag in a row outside its cells: <%1>").arg(t.name));
        const QStringView cellTag = QStringView(body).mid(t.begin, t.end - t.begin);
        // A cell spanning rows changes the next rows' columns: those rows have no shape of their own.
        if (cellTag.contains(QLatin1Char('=')) && hasAttribute(cellTag, "rowspan") && attribute(cellTag, "rowspan").toInt() > 1)
            return refuse(std::optional<qsizetype>(), QStringLiteral("a cell spanning rows"));
        const int span = cellTag.contains(QLatin1Char('=')) ? std::max(1, attribute(cellTag, "colspan").toInt()) : 1;
        if (span > 1 && row.spans.empty())
            row.spans.assign(row.cells.size(), 1);
        if (!row.spans.empty())
            row.spans.push_back(span);
        shape += cellTag;
        QString text;
        pos = t.end;
        const qsizetype innerBegin = pos;
        for (;;) {
            const Tag in = nextTag(body, pos);
            if (in.begin < 0)
                return refuse(std::optional<qsizetype>(), QStringLiteral("a cell not closed"));
            const QStringView run = QStringView(body).mid(pos, in.begin - pos);
            appendDecoded(run, text);
            shape += isBlank(run) ? QString() : QStringLiteral("X");
            pos = in.end;
            if (in.name == t.name && in.closing) {
                row.inner.emplace_back(innerBegin, in.begin);
                shape += QStringView(body).mid(in.begin, in.end - in.begin);
                break;
            }
            if (!inline_.contains(in.name))
                return refuse(std::optional<qsizetype>(), QStringLiteral("a block or table in a cell: <%1>").arg(in.name));
            if (in.name == QLatin1String("br")) {
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                text += QLatin1Char('\n');
            }
            shape += QStringView(body).mid(in.begin, in.end - in.begin);
        }
        if (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        QString cell = trimmedLines(text);
        // The document keeps a cell's last space ("{{Tore}} : {{Gegen}}" without values reads ": "):
        // a right-aligned or centred text stands that much further left.
        if (text.endsWith(QLatin1Char(' ')) && !cell.isEmpty() && !cell.endsWith(QLatin1Char('\n')))
            cell += QLatin1Char(' ');
        row.cells.push_back(std::move(cell));
    }
}

// A row's markup with each text run cut to one of its letters: a row of its shape to measure that
// widens no column beyond what the row itself needs (a wider letter would: a column's narrowest
// width is its widest letter where words may break anywhere). A letter the body font may lack
// would change the line's height: "X" stands for such a run.
static QString rowSample(const QString& html)
{
    QString out;
    for (qsizetype pos = 0;;) {
        const Tag tag = nextTag(html, pos);
        const QStringView run = QStringView(html).mid(pos, (tag.begin < 0 ? html.size() : tag.begin) - pos);
        if (!isBlank(run)) {
            QString text;
            appendDecoded(run, text);
            auto plainLetter = [](QChar c) { return c.unicode() < 0x250 || (c.unicode() >= 0x2000 && c.unicode() < 0x2070); };
            const auto it = std::find_if(text.begin(), text.end(), [&](QChar c) { return !c.isSpace() && plainLetter(c); });
            const auto any = std::find_if(text.begin(), text.end(), [&](QChar c) { return c != QLatin1Char(' ') && plainLetter(c); });
            const QChar letter = it != text.end() ? *it : any != text.end() ? *any : QChar(QLatin1Char('X'));
            out += QStringLiteral("&#%1;").arg(letter.unicode());
        }
        if (tag.begin < 0)
            break;
        out += QStringView(html).mid(tag.begin, tag.end - tag.begin);
        pos = tag.end;
    }
    return out;
}

std::optional<qsizetype> RowList::Impl::parseTable(const Tag& open, TableSrc& table)
{
    const QStringView tag = QStringView(body).mid(open.begin, open.end - open.begin);
    table.open = tag.toString();
    table.breakBefore = attribute(tag, "style").contains(QLatin1String("page-break-before"), Qt::CaseInsensitive) &&
                        attribute(tag, "style").contains(QLatin1String("always"), Qt::CaseInsensitive);
    bool inHead = false;
    QString headHtml;
    std::vector<QString> shapes, headShapes;
    qsizetype pos = open.end;
    for (;;) {
        const Tag t = nextTag(body, pos);
        if (t.begin < 0 || !isBlank(QStringView(body).mid(pos, t.begin - pos)))
            return refuse(std::optional<qsizetype>(), QStringLiteral("text in a table outside its cells"));
        if (t.name == QLatin1String("thead")) {
            inHead = !t.closing;
            pos = t.end;
        } else if (t.name == QLatin1String("tbody")) {
            pos = t.end;
        } else if (t.name == QLatin1String("tr") && !t.closing) {
            RowSrc row;
            QString shape;
            const auto end = parseRow(pos, t, row, shape);
            if (!end)
                return std::nullopt;
            pos = *end;
            if (inHead) {
                headHtml += QStringView(body).mid(row.begin, row.end - row.begin);
                table.head.push_back(std::move(row));
                headShapes.push_back(std::move(shape));
            } else {
                shapes.push_back(std::move(shape));
                table.rows.push_back(std::move(row));
            }
        } else if (t.name == QLatin1String("table") && t.closing) {
            pos = t.end;
            break;
        } else {
            return refuse(std::optional<qsizetype>(), QStringLiteral("a tag in a table outside its rows: <%1%2>").arg(t.closing ? "/" : "", t.name));
        }
    }
    // Column titles over no rows are the table's rows, as the document lays them out.
    if (table.rows.empty() && !table.head.empty()) {
        table.rows = std::move(table.head);
        table.head.clear();
        shapes = std::move(headShapes);
        headHtml.clear();
    }
    if (table.rows.empty())
        return pos; // no table: the document lays out none
    // Tables share a measurement only where their columns can: as many columns, and the same
    // rows that set a column's width.
    int columns = 0;
    for (const auto* rows : {&table.head, &table.rows})
        for (const RowSrc& row : *rows) {
            int n = 0;
            for (size_t c = 0; c < row.cells.size(); ++c)
                n += c < row.spans.size() ? row.spans[c] : 1;
            columns = std::max(columns, n);
        }
    auto spansColumns = [&](const RowSrc& row) {
        for (qsizetype at = row.begin;;) {
            const Tag t = nextTag(body, at);
            if (t.begin < 0 || t.begin >= row.end)
                return false;
            at = t.end;
            if (!t.closing && (t.name == QLatin1String("td") || t.name == QLatin1String("th")) &&
                attribute(QStringView(body).mid(t.begin, t.end - t.begin), "colspan").toInt() > 1)
                return true;
        }
    };
    for (const auto* rows : {&table.head, &table.rows})
        for (const RowSrc& row : *rows)
            table.plain = table.plain && !spansColumns(row);
    QStringList sized;
    for (const QString& shape : shapes)
        if (shape.contains(QLatin1String("width"), Qt::CaseInsensitive) && !sized.contains(shape))
            sized << shape;
    sized.sort();
    const QString key = table.open + QChar(0x1f) + headHtml + QChar(0x1f) + QString::number(columns) + QChar(0x1f) + sized.join(QChar(0x1e)) +
                        (table.plain ? QString() : QStringLiteral("\x1fspans"));
    auto it = sigIndex.find(key);
    if (it == sigIndex.end())
        it = sigIndex.insert(key, addSignature(key, table, headHtml));
    table.sig = *it;
    Signature& s = sigs[size_t(*it)];
    s.tables.push_back(int(tables.size()));
    for (size_t r = 0; r < table.rows.size(); ++r) {
        auto sh = s.shapes.find(shapes[r]);
        if (sh == s.shapes.end()) {
            s.shapeHtml.push_back(shapes[r]);
            s.sampleHtml.push_back(rowSample(body.mid(table.rows[r].begin, table.rows[r].end - table.rows[r].begin)));
            sh = s.shapes.insert(shapes[r], int(s.shapeHtml.size()) - 1);
        }
        table.rows[r].shape = *sh;
    }
    return pos;
}

// Text between tables, one unit per top-level paragraph: a page may end between a total and
// the next group's heading.
void RowList::Impl::addText(const QString& html)
{
    const size_t first = texts.size();
    static const QStringList blocks = {QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("h1"), QStringLiteral("h2"),
                                       QStringLiteral("h3"), QStringLiteral("h4"),  QStringLiteral("h5"), QStringLiteral("h6"),
                                       QStringLiteral("hr"), QStringLiteral("ul"),  QStringLiteral("ol"), QStringLiteral("pre"),
                                       QStringLiteral("blockquote"), QStringLiteral("center")};
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype pos = 0;;) {
        const Tag t = nextTag(html, pos);
        if (t.begin < 0)
            break;
        pos = t.end;
        if (!blocks.contains(t.name))
            continue;
        const bool empty = t.name == QLatin1String("hr") || html.at(t.end - 2) == QLatin1Char('/');
        if (t.closing && depth == 0)
            continue; // closes what holds the table before it: no paragraph of its own
        if (!t.closing && depth == 0) {
            addBlock(html.mid(start, t.begin - start), true);
            start = t.begin;
        }
        if (t.name == QLatin1String("hr") && depth == 0) {
            // A rule is a unit of its own: it closes what stands above it.
            addBlock(html.mid(t.begin, t.end - t.begin));
            texts.back().rule = true;
            start = t.end;
            continue;
        }
        if (empty)
            continue;
        depth = std::max(0, depth + (t.closing ? -1 : 1));
        if (t.closing && depth == 0) {
            addBlock(html.mid(start, t.end - start));
            start = t.end;
        }
    }
    addBlock(html.mid(start));
    joinBlankTexts(first);
}

// A text without anything to read (an empty paragraph, a line break, a group's anchor alone) has
// no line of its own to be measured by: it goes with the text after it, or the last before it;
// texts between two tables that are all blank make one unit, the gap between the tables.
void RowList::Impl::joinBlankTexts(size_t from)
{
    auto blank = [](const TextSrc& t) {
        for (QChar c : t.plain)
            if (!c.isSpace() && c != QChar(0xA0))
                return false;
        return true;
    };
    std::vector<TextSrc> kept;
    QString before;
    TextSrc pending;
    bool any = false;
    for (size_t k = from; k < texts.size(); ++k) {
        TextSrc& t = texts[k];
        if (blank(t) && !t.rule) {
            // A rule within other markup: the whole document draws it at the foot of the page it closes.
            if (t.html.contains(QLatin1String("<hr"), Qt::CaseInsensitive))
                refuse(false, QStringLiteral("a rule within a block between tables"));
            pending.html += t.html;
            if (t.groupLevel >= 0 && (pending.groupLevel < 0 || t.groupLevel < pending.groupLevel))
                pending.groupLevel = t.groupLevel;
            pending.breakBefore = pending.breakBefore || (!any && t.breakBefore);
            any = true;
            continue;
        }
        if (any && t.rule) {
            // What comes before a rule stays before it.
            pending.shape = markupShape(pending.html);
            pending.blank = true;
            kept.push_back(std::move(pending));
            pending = TextSrc();
            any = false;
        } else if (any) {
            t.html = pending.html + t.html;
            if (pending.groupLevel >= 0 && (t.groupLevel < 0 || pending.groupLevel < t.groupLevel))
                t.groupLevel = pending.groupLevel;
            t.breakBefore = t.breakBefore || pending.breakBefore;
            t.shape = markupShape(t.html);
            pending = TextSrc();
            any = false;
        }
        kept.push_back(std::move(t));
    }
    if (any) {
        if (!kept.empty() && !kept.back().rule && !kept.back().blank) {
            TextSrc& last = kept.back();
            last.html += pending.html;
            if (last.groupLevel < 0)
                last.groupLevel = pending.groupLevel;
            last.shape = markupShape(last.html);
        } else {
            pending.shape = markupShape(pending.html);
            pending.blank = true;
            kept.push_back(std::move(pending));
        }
    }
    // Among texts to read, a rule goes with the next of them (a rule over a total), or the last.
    bool readable = false, marks = false;
    for (const TextSrc& t : kept) {
        readable = readable || (!t.rule && !t.blank);
        marks = marks || ((t.rule || t.blank) && (t.groupLevel >= 0 || t.breakBefore));
    }
    if (readable && !marks) {
        std::vector<TextSrc> joined;
        QString rules;
        for (TextSrc& t : kept) {
            if (t.rule || t.blank) {
                rules += t.html;
                continue;
            }
            t.html = std::exchange(rules, QString()) + t.html;
            t.shape = markupShape(t.html);
            joined.push_back(std::move(t));
        }
        if (!rules.isEmpty()) {
            joined.back().html += rules;
            joined.back().shape = markupShape(joined.back().html);
        }
        kept = std::move(joined);
    }
    texts.resize(from);
    for (TextSrc& t : kept)
        texts.push_back(std::move(t));
    while (!order.empty() && !order.back().first && size_t(order.back().second) >= from)
        order.pop_back();
    for (size_t k = from; k < texts.size(); ++k)
        order.emplace_back(false, int(k));
}

void RowList::Impl::addBlock(const QString& block, bool inlineRun)
{
    if (isBlank(block) && (inlineRun || pendingInline.isEmpty()))
        return;
    // Markup without text before a block (a group's anchor before its heading) is laid out with
    // that block, as in the whole document: no paragraph of its own.
    if (inlineRun) {
        std::vector<QStringView> runs;
        markupShape(block, &runs);
        bool text = false;
        for (QStringView run : runs)
            text = text || !isBlank(run);
        if (!text && !block.contains(QLatin1String("<br"), Qt::CaseInsensitive) && !block.contains(QLatin1String("<img"), Qt::CaseInsensitive)) {
            pendingInline += block;
            return;
        }
    }
    const QString html = std::exchange(pendingInline, QString()) + block;
    TextSrc t;
    t.html = html;
    static const QRegularExpression mark(QStringLiteral("name\\s*=\\s*\"?group(\\d+)"));
    if (auto m = mark.match(html); m.hasMatch())
        t.groupLevel = m.captured(1).toInt();
    static const QRegularExpression brk(QStringLiteral("^(\\s*</[^>]*>|\\s*<a\\b[^>]*>\\s*</a>)*\\s*<[^>]*page-break-before\\s*:\\s*always"),
                                        QRegularExpression::CaseInsensitiveOption);
    t.breakBefore = brk.match(html).hasMatch();
    std::vector<QStringView> runs;
    t.shape = markupShape(html, &runs);
    for (QStringView run : runs)
        appendDecoded(run, t.plain);
    texts.push_back(std::move(t));
    order.emplace_back(false, int(texts.size()) - 1);
}

QString markupShape(const QString& html, std::vector<QStringView>* runs)
{
    QString shape;
    for (qsizetype pos = 0;;) {
        const Tag tag = nextTag(html, pos);
        const QStringView run = QStringView(html).mid(pos, (tag.begin < 0 ? html.size() : tag.begin) - pos);
        if (runs)
            runs->push_back(run);
        shape += isBlank(run) ? QString() : QStringLiteral("X");
        if (tag.begin < 0)
            break;
        shape += QStringView(html).mid(tag.begin, tag.end - tag.begin);
        pos = tag.end;
    }
    return shape;
}

QString runText(QStringView run)
{
    QString out;
    appendDecoded(run, out);
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

bool introducesNextRow(QStringView lastText)
{
    const QStringView text = lastText.trimmed();
    return text.size() >= 2 && text.back() == QLatin1Char(':') && text[text.size() - 2].isLetter();
}

std::unique_ptr<RowList> RowList::parse(const QString& body, int minRows, QString* why)
{
    std::unique_ptr<RowList> list(new RowList);
    Impl& d = *list->d;
    d.body = body;
    auto refused = [&](const QString& reason) -> std::unique_ptr<RowList> {
        if (why)
            *why = d.why.isEmpty() ? reason : d.why;
        return nullptr;
    };
    if (body.contains(QLatin1String("<!--")))
        return refused(QStringLiteral("a comment in the body"));
    QString text;
    size_t rows = 0;
    for (qsizetype pos = 0;;) {
        const Tag t = nextTag(body, pos);
        if (t.begin < 0) {
            text += QStringView(body).mid(pos);
            break;
        }
        if (t.name != QLatin1String("table")) {
            text += QStringView(body).mid(pos, t.end - pos);
            pos = t.end;
            continue;
        }
        if (t.closing)
            return refused(QStringLiteral("a table closed that was not opened"));
        text += QStringView(body).mid(pos, t.begin - pos);
        d.addText(text);
        text.clear();
        TableSrc table;
        const auto end = d.parseTable(t, table);
        if (!end)
            return refused(QStringLiteral("a table of another shape"));
        pos = *end;
        if (table.rows.empty())
            continue; // the document lays out no table of no rows: the texts around it meet
        rows += table.rows.size();
        d.tables.push_back(std::move(table));
        d.order.emplace_back(true, int(d.tables.size()) - 1);
    }
    d.addText(text);
    // Qt lays blank room at the body's end into its last paragraph, a space in the body's font:
    // a last line of smaller letters stands as low as the body's would. The last text keeps that
    // room, and a shape of its own (ending in a space, as no other shape does).
    if (!d.order.empty() && !d.order.back().first && !text.isEmpty() && text.back().isSpace()) {
        TextSrc& last = d.texts[size_t(d.order.back().second)];
        if (!last.html.isEmpty() && !last.html.back().isSpace())
            last.html += QLatin1Char(' ');
        last.shape += QLatin1Char(' ');
    }
    // Markup without text right before a table (a group's anchor) is laid out in the table's
    // first cell: the group starts with the table, and a page break for it goes before the table,
    // not before the room above it.
    static const QRegularExpression trailingMark(QStringLiteral("<a\\s[^>]*name\\s*=\\s*\"?group(\\d+)[^>]*>\\s*</a>\\s*$"));
    for (size_t k = 0; k + 1 < d.order.size(); ++k) {
        if (d.order[k].first || !d.order[k + 1].first)
            continue;
        TextSrc& t = d.texts[size_t(d.order[k].second)];
        const auto mark = trailingMark.match(t.html);
        if (!mark.hasMatch())
            continue;
        d.tables[size_t(d.order[k + 1].second)].groupLevel = mark.captured(1).toInt();
        t.html.truncate(mark.capturedStart());
        t.shape = markupShape(t.html);
        static const QRegularExpression anyMark(QStringLiteral("name\\s*=\\s*\"?group(\\d+)"));
        const auto left = anyMark.match(t.html);
        t.groupLevel = left.hasMatch() ? left.captured(1).toInt() : -1;
    }
    d.alignShapes();
    if (!d.why.isEmpty())
        return refused(d.why);
    if (rows < size_t(std::max(1, minRows)))
        return refused(QStringLiteral("%1 table rows, fewer than %2").arg(rows).arg(std::max(1, minRows)));
    return list;
}

namespace {
// The top of a row's text: its highest cell's first line.
double rowTop(QTextDocument& doc, QTextTable& t, int row)
{
    double top = std::numeric_limits<double>::infinity();
    for (int c = 0; c < t.columns(); ++c)
        top = std::min(top, doc.documentLayout()->blockBoundingRect(doc.findBlock(t.cellAt(row, c).firstPosition())).top());
    return top;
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
        bottomPadding = std::max(bottomPadding, cf.hasProperty(QTextFormat::TableCellBottomPadding) ? cf.bottomPadding() : tf.cellPadding());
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

int RowList::paginate(const MakeDoc& makeDoc, double width, double height, double firstTop, const std::vector<bool>& keepLevels,
                      const std::function<void(int page)>& tick)
{
    auto tell = [&](int page) {
        if (tick)
            tick(page);
    };
    Impl& m = *d;
    m.makeDoc = makeDoc;
    m.width = width;
    m.paintDocs.clear();
    m.textDoc.reset();
    m.pages.clear();
    m.lines.clear();
    m.why.clear();
    m.alignedWidths.clear();
    for (const std::vector<int>& group : m.aligned)
        m.alignedWidths.push_back(m.alignedWidthsOf(group));
    for (Signature& s : m.sigs)
        if (tell(0), !s.shapeHtml.empty() && !m.measure(s))
            return m.refuse(0, QStringLiteral("a row shape not measured"));

    // A text between two tables (a group's heading, a total) and the gaps around it are measured
    // once per shape of the text and its neighbours, in one small document like the whole body.
    // The table before a gap ends with the shape of its own last row (a table's rows need not be
    // of one shape: a heading row over an address row).
    int prevShape = -1;
    auto mini = [&](int sig, int shape = -1) {
        const Signature& s = m.sigs[size_t(sig)];
        QString html = s.open;
        if (!s.headHtml.isEmpty())
            html += QStringLiteral("<thead>") + s.headHtml + QStringLiteral("</thead>");
        const QString row = s.shapeHtml.empty() ? QString() : shape >= 0 && size_t(shape) < s.shapeHtml.size() ? s.shapeHtml[size_t(shape)] : s.shapeHtml.front();
        return html + row + QStringLiteral("</table>");
    };
    auto tableStart = [&](QTextDocument& doc, QTextTable& t, int sig) {
        const Signature& s = m.sigs[size_t(sig)];
        return rowTop(doc, t, 0) - (s.head.empty() ? s.lead : s.headTop.front());
    };
    auto firstTextTop = [](QTextDocument& doc, int from, int to) {
        for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next())
            if (!isBlank(b.text()))
                return doc.documentLayout()->blockBoundingRect(b).top();
        return doc.documentLayout()->blockBoundingRect(doc.findBlock(from)).top();
    };
    auto tablesOf = [](QTextDocument& doc) {
        std::vector<QTextTable*> out;
        for (QTextFrame* f : doc.rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f))
                out.push_back(t);
        return out;
    };
    struct Gap {
        double afterRow = 0; // from the previous table's last row top to the first text's top
        std::vector<double> height; // each text to its last line (a page end may cut its margin)
        std::vector<double> pitch;  // each text's top to the next one's, the last to the next table's start
        std::vector<double> margin; // each text's top margin, kept when a page break puts it at a page's top
        std::vector<double> first;  // each text's first line's bottom: Qt moves the text overleaf when that does not fit
    };
    QHash<QString, Gap> gaps;
    // The texts [from, to) of the order between the tables prev and next (-1: none), laid out
    // together with those tables' first rows as in the whole body.
    auto measureGap = [&](size_t from, size_t to, int prev, int next) -> std::optional<Gap> {
        Gap g;
        bool rules = false, readable = false;
        for (size_t i = from; i < to; ++i) {
            const TextSrc& t = m.texts[size_t(m.order[i].second)];
            rules = rules || t.rule;
            readable = readable || (!t.rule && !t.blank);
        }
        if (rules && !readable) {
            // Rules and blank room only: each rule where its line stands in the flow, the room
            // after it up to the next rule or table; blank units start where the next one does.
            QString html = prev >= 0 ? mini(prev, prevShape) : QString();
            for (size_t i = from; i < to; ++i)
                html += m.texts[size_t(m.order[i].second)].html;
            auto doc = makeDoc(html + (next >= 0 ? mini(next) : QString()), width);
            const auto t = tablesOf(*doc);
            if (t.size() != size_t((prev >= 0) + (next >= 0)))
                return m.refuse(std::optional<Gap>(), QStringLiteral("a gap between tables that holds a table"));
            const double rowA = prev >= 0 ? rowTop(*doc, *t.front(), int(m.sigs[size_t(prev)].head.size())) : 0;
            std::vector<double> lines;
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                if (b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) && QTextCursor(b).currentFrame() == doc->rootFrame())
                    lines.push_back(doc->documentLayout()->blockBoundingRect(b).top());
            const double end = next >= 0 ? tableStart(*doc, *t.back(), next) : doc->size().height();
            std::vector<double> origin(to - from, -1);
            size_t line = 0;
            for (size_t i = from; i < to; ++i) {
                const TextSrc& src = m.texts[size_t(m.order[i].second)];
                if (!src.rule)
                    continue;
                if (line >= lines.size())
                    return m.refuse(std::optional<Gap>(), QStringLiteral("a rule between tables not laid out as written"));
                auto alone = makeDoc(src.html, width);
                origin[i - from] = lines[line++] - alone->documentLayout()->blockBoundingRect(alone->lastBlock()).top();
            }
            if (line != lines.size())
                return m.refuse(std::optional<Gap>(), QStringLiteral("a rule between tables not laid out as written"));
            // Blank units stand where what follows them starts.
            double after = end;
            for (size_t k = origin.size(); k-- > 0;) {
                if (origin[k] < 0)
                    origin[k] = after;
                after = origin[k];
            }
            g.height.clear();
            g.pitch.clear();
            g.margin.clear();
            for (size_t k = 0; k < origin.size(); ++k) {
                const TextSrc& src = m.texts[size_t(m.order[from + k].second)];
                double h = 0;
                if (src.rule) {
                    auto alone = makeDoc(src.html, width);
                    h = alone->documentLayout()->blockBoundingRect(alone->lastBlock()).bottom();
                }
                g.height.push_back(h);
                g.pitch.push_back((k + 1 < origin.size() ? origin[k + 1] : end) - origin[k]);
                g.margin.push_back(0);
            }
            g.afterRow = origin.front() - rowA;
            return g;
        }
        if (to - from == 1 && m.texts[size_t(m.order[from].second)].blank) {
            // Only room between the tables: from where the row before would end to the next table.
            auto doc = makeDoc((prev >= 0 ? mini(prev, prevShape) : QString()) + m.texts[size_t(m.order[from].second)].html + (next >= 0 ? mini(next) : QString()),
                               width);
            const auto t = tablesOf(*doc);
            if (t.size() != size_t((prev >= 0) + (next >= 0)))
                return m.refuse(std::optional<Gap>(), QStringLiteral("a gap between tables that holds a table"));
            const double rowA = prev >= 0 ? rowTop(*doc, *t.front(), int(m.sigs[size_t(prev)].head.size())) : 0;
            g.afterRow = prev >= 0 ? m.sigs[size_t(prev)].shapeInfo[size_t(std::max(0, prevShape))].pitch : 0;
            const double end = next >= 0 ? tableStart(*doc, *t.back(), next) : rowA + g.afterRow;
            g.height.push_back(0);
            g.pitch.push_back(std::max(0.0, end - rowA - g.afterRow));
            g.margin.push_back(0);
            return g;
        }
        QString html = prev >= 0 ? mini(prev, prevShape) : QString();
        std::vector<double> ownTop;
        double lastHeight = 0;
        for (size_t i = from; i < to; ++i) {
            const QString& text = m.texts[size_t(m.order[i].second)].html;
            html += text;
            auto alone = makeDoc(text, width);
            ownTop.push_back(firstTextTop(*alone, 0, alone->characterCount()));
            QTextBlock last = alone->lastBlock();
            while (last.isValid() && isBlank(last.text()) && last != alone->firstBlock())
                last = last.previous();
            g.height.push_back(alone->documentLayout()->blockBoundingRect(last).bottom());
            QTextBlock firstText = alone->firstBlock();
            while (firstText.isValid() && isBlank(firstText.text()) && firstText != last)
                firstText = firstText.next();
            const QTextLayout* l = firstText.layout();
            g.first.push_back(l && l->lineCount() > 0 ? alone->documentLayout()->blockBoundingRect(firstText).top() + l->lineAt(0).y() + l->lineAt(0).height()
                                                      : g.height.back());
            lastHeight = alone->size().height();
        }
        html += next >= 0 ? mini(next) : QString();
        auto doc = makeDoc(html, width);
        const auto t = tablesOf(*doc);
        if (t.size() != size_t((prev >= 0) + (next >= 0)))
            return m.refuse(std::optional<Gap>(), QStringLiteral("a text between tables that holds a table"));
        QTextTable* a = prev >= 0 ? t.front() : nullptr;
        QTextTable* b = next >= 0 ? t.back() : nullptr;
        // Each text is one paragraph with text: its top is that paragraph's, less its own margin.
        std::vector<double> tops;
        std::vector<QTextBlock> blocks;
        const int begin = a ? a->lastPosition() + 1 : 0;
        const int end = b ? b->firstPosition() - 1 : doc->characterCount();
        for (QTextBlock blk = doc->findBlock(begin); blk.isValid() && blk.position() <= end; blk = blk.next())
            if (!isBlank(blk.text())) {
                tops.push_back(doc->documentLayout()->blockBoundingRect(blk).top());
                blocks.push_back(blk);
            }
        if (tops.size() != ownTop.size())
            return m.refuse(std::optional<Gap>(), QStringLiteral("texts between tables laid out as %1 paragraphs, not %2").arg(tops.size()).arg(ownTop.size()));
        for (size_t i = 0; i < tops.size(); ++i)
            tops[i] -= ownTop[i];
        const double rowA = a ? rowTop(*doc, *a, int(m.sigs[size_t(prev)].head.size())) : 0;
        g.afterRow = tops.front() - rowA;
        for (size_t i = 0; i + 1 < tops.size(); ++i)
            g.pitch.push_back(tops[i + 1] - tops[i]);
        g.pitch.push_back(b ? tableStart(*doc, *b, next) - tops.back() : lastHeight);
        // Where a page break before a text puts it on the new page, as Qt lays it out after a
        // break the document's keeping makes: below the larger of its top margin and the bottom
        // margin of the block before (none after a table). A text's own break stands where its
        // markup puts it (an empty paragraph before its heading starts the page). Blank lines
        // before the break stay on the page before: the text's top then lies above the page's.
        {
            constexpr double tall = 1 << 20;
            doc->setPageSize(QSizeF(width, tall));
            for (size_t i = 0; i < blocks.size(); ++i) {
                const bool own = m.texts[size_t(m.order[from + i].second)].breakBefore;
                QTextCursor c(blocks[i]);
                const QTextBlockFormat was = blocks[i].blockFormat();
                QTextBlockFormat f = was;
                f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
                if (!own)
                    c.setBlockFormat(f);
                const double top = doc->documentLayout()->blockBoundingRect(blocks[i]).top();
                // Qt lays a block that starts with a line break right after a table one line
                // higher, the break beside the table's foot: after a page break too, the blank
                // line then stands above the page's top.
                g.margin.push_back(top - std::round(top / tall) * tall - ownTop[i]);
                if (!own)
                    c.setBlockFormat(was);
            }
        }
        return g;
    };
    auto tableToTable = [&](int prev, int next) -> std::optional<double> {
        auto doc = makeDoc(mini(prev, prevShape) + mini(next), width);
        const auto t = tablesOf(*doc);
        if (t.size() != 2)
            return m.refuse(std::optional<double>(), QStringLiteral("two tables not laid out as written"));
        return tableStart(*doc, *t.back(), next) - rowTop(*doc, *t.front(), int(m.sigs[size_t(prev)].head.size()));
    };
    static const QFont wide = [] {
        QFont f = reportFont(9);
        f.setBold(true);
        return QFont(f, layoutDevice());
    }();
    const QFontMetricsF wideMetrics(wide, layoutDevice());

    std::vector<Unit> units;
    auto sigOf = [&](size_t orderIndex) {
        return orderIndex < m.order.size() && m.order[orderIndex].first ? m.tables[size_t(m.order[orderIndex].second)].sig : -1;
    };
    for (size_t i = 0; i < m.order.size(); ++i) {
        if (i % 64 == 0)
            tell(0);
        const auto [isTable, index] = m.order[i];
        if (!isTable) {
            size_t j = i;
            while (j < m.order.size() && !m.order[j].first)
                ++j;
            const int prev = i > 0 ? sigOf(i - 1) : -1;
            const int next = sigOf(j);
            prevShape = prev >= 0 && !m.tables[size_t(m.order[i - 1].second)].rows.empty() ? m.tables[size_t(m.order[i - 1].second)].rows.back().shape : -1;
            // Texts of one shape measure alike while they stay on one line.
            QString key = QString::number(prev) + QLatin1Char('.') + QString::number(prevShape) + QChar(0x1f) + QString::number(next);
            for (size_t k = i; k < j; ++k) {
                const TextSrc& t = m.texts[size_t(m.order[k].second)];
                const bool oneLine = !t.plain.contains(QLatin1Char('\n')) && t.plain.size() < 200 &&
                                     wideMetrics.horizontalAdvance(t.plain) < width * 0.8;
                key += QChar(0x1f) + (oneLine ? t.shape : t.html);
            }
            auto it = gaps.find(key);
            if (it == gaps.end()) {
                const auto g = measureGap(i, j, prev, next);
                if (!g)
                    return m.refuse(0, QStringLiteral("the gap around a text not measured"));
                it = gaps.insert(key, *g);
            }
            if (!units.empty() && !units.back().text && prev >= 0)
                units.back().pitch += it->afterRow - m.sigs[size_t(prev)].shapeInfo[size_t(m.tables[size_t(units.back().a)].rows[size_t(units.back().b)].shape)].pitch;
            for (size_t k = i; k < j; ++k) {
                const double h = it->height[k - i];
                if (h > height - firstTop && h > 1)
                    return m.refuse(0, QStringLiteral("a text taller than a page")); // a text taller than a page: the document splits it
                units.push_back({true, m.order[k].second, 0, h, it->pitch[k - i], it->margin[k - i], k - i < it->first.size() ? it->first[k - i] : h});
            }
            i = j - 1;
            continue;
        }
        const TableSrc& t = m.tables[size_t(index)];
        const Signature& s = m.sigs[size_t(t.sig)];
        if (!units.empty() && !units.back().text && !t.rows.empty()) {
            // A table right after a table.
            const int prev = m.tables[size_t(units.back().a)].sig;
            prevShape = m.tables[size_t(units.back().a)].rows[size_t(units.back().b)].shape;
            const QString key = QStringLiteral("\x1f%1.%3\x1f%2").arg(prev).arg(t.sig).arg(prevShape);
            auto it = gaps.find(key);
            if (it == gaps.end()) {
                const auto gap = tableToTable(prev, t.sig);
                if (!gap)
                    return m.refuse(0, QStringLiteral("the gap between two tables not measured"));
                it = gaps.insert(key, Gap{*gap, {}, {}});
            }
            units.back().pitch += it->afterRow - m.sigs[size_t(prev)].shapeInfo[size_t(m.tables[size_t(units.back().a)].rows[size_t(units.back().b)].shape)].pitch;
        }
        for (size_t r = 0; r < t.rows.size(); ++r) {
            if (r % 256 == 255)
                tell(0);
            const RowShape& shape = m.shapesOf(t)[size_t(t.rows[r].shape)];
            double textHeight = shape.textHeight;
            RowSrc& row = m.tables[size_t(index)].rows[r];
            row.fits = 0;
            for (size_t c = 0; c < row.cells.size() && c < shape.cells.size(); ++c) {
                const QString& text = row.cells[c];
                const CellInfo& ci = shape.cells[c];
                if (text.isEmpty())
                    continue;
                if (ci.rich) {
                    // Bold letters are the widest it may hold: such a line fits as measured.
                    static thread_local QFont bold;
                    bold = ci.font;
                    bold.setBold(true);
                    if (!text.contains(QLatin1Char('\n')) && QFontMetricsF(bold, layoutDevice()).horizontalAdvance(text) <= ci.width)
                        continue;
                    const std::optional<double> h = m.richHeight(row, c, ci, bold);
                    textHeight = std::max(textHeight, ci.top + (h ? *h : m.richDoc(row, c, ci)->size().height()));
                    continue;
                }
                if (!text.contains(QLatin1Char('\n')) && ci.metrics->horizontalAdvance(text) <= ci.width) {
                    if (c < 64)
                        row.fits |= quint64(1) << c;
                    continue;
                }
                double h = 0;
                wrapped(text, ci, &h);
                textHeight = std::max(textHeight, ci.top + h);
            }
            // A row taller than a page under its column titles: the document parts it between its lines.
            if (s.lead + textHeight + std::max(0.0, (shape.pitch - shape.textHeight) / 2) > height)
                return m.refuse(0, QStringLiteral("a table row taller than a page"));
            if (r > 0)
                units.back().pitch += shape.inset - m.shapesOf(t)[size_t(t.rows[r - 1].shape)].inset;
            units.push_back({false, index, int(r), textHeight, shape.pitch + (textHeight - shape.textHeight)});
        }
    }

    // Where each unit would stand without pages, for the extent of kept groups.
    // From a table's start (or a page's top, under its column titles) to the row's text.
    auto leadOf = [&](const Unit& u) {
        const TableSrc& t = m.tables[size_t(u.a)];
        return m.sigs[size_t(t.sig)].lead + m.shapesOf(t)[size_t(t.rows[size_t(u.b)].shape)].inset;
    };
    std::vector<double> flowTop(units.size() + 1);
    {
        double y = 0;
        for (size_t i = 0; i < units.size(); ++i) {
            const Unit& u = units[i];
            if (u.text) {
                flowTop[i] = y;
                y += u.pitch;
            } else {
                if (u.b == 0)
                    y += leadOf(u);
                flowTop[i] = y;
                y += u.pitch;
            }
        }
        flowTop[units.size()] = y;
    }
    // A row stays on its page while its text and the room below it the table's own rule asks fit.
    auto below = [&](const Unit& u) {
        if (u.text)
            return 0.0;
        const TableSrc& t = m.tables[size_t(u.a)];
        return m.sigs[size_t(t.sig)].shapeInfo[size_t(t.rows[size_t(u.b)].shape)].foot;
    };
    auto markOf = [&](const Unit& u) {
        return u.text ? m.texts[size_t(u.a)].groupLevel : u.b == 0 ? m.tables[size_t(u.a)].groupLevel : -1;
    };
    auto kept = [&](int level) { return level >= 0 && size_t(level) < keepLevels.size() && keepLevels[size_t(level)]; };
    auto groupExtent = [&](size_t i, int level) {
        size_t j = i + 1;
        for (; j < units.size(); ++j)
            if (const int mark = markOf(units[j]); mark >= 0 && mark <= level)
                break;
        const Unit& last = units[j - 1];
        return flowTop[j - 1] + last.height + below(last) - flowTop[i];
    };
    // The rows of the table starting at unit j that go together with its start: a small table
    // (a block without column titles, or one that takes no more than a third of a page) whole,
    // another one's first three rows. The table is measured from its start to its last text as
    // it stands with its first row at rowTop and the page ending at limit: rows going on
    // overleaf make it longer by the room they leave at the page's foot. Its last unit, and that
    // unit's text bottom as it stands so (infinite past a page below the table's box): as in the
    // whole document, nothing is kept with a table start that reaches further than a page so.
    struct Kept {
        size_t last;
        double end;
    };
    auto keptRows = [&](size_t j, double rowTop, double limit) {
        const TableSrc& t = m.tables[size_t(units[j].a)];
        const size_t last = j + t.rows.size() - 1;
        const size_t three = j + std::min<size_t>(3, t.rows.size()) - 1;
        const double lead = leadOf(units[j]);
        // From the box Qt reports for the table: below its start by the cell spacing, borders and padding.
        const double start = rowTop - lead + m.sigs[size_t(t.sig)].frameTop;
        double whole = 0, y = rowTop, end = limit, threeEnd = std::numeric_limits<double>::infinity();
        for (size_t k = j; k <= last; ++k) {
            if (k > j && y + units[k].height + below(units[k]) > end) {
                y = end + lead;
                end += height;
            }
            whole = y + units[k].height - start;
            if (k == three)
                threeEnd = y + units[k].height;
            if (whole > height)
                break;
            y += units[k].pitch;
        }
        if (whole <= height && (t.head.empty() || whole <= height / 3))
            return Kept{last, start + whole};
        return Kept{three, threeEnd};
    };
    // A group's heading (and any text up to its table), or a text right before a table, down to
    // the table's kept rows: never a heading or column titles alone at a page end. 0: no table.
    // With it, how far below the text's top the kept rows end as they stand from y, and the
    // extent down to the table's first three rows.
    struct HeadingExtent {
        double kept = 0, laid = 0, three = 0;
    };
    auto headingExtent = [&](size_t i, double y, double limit) -> HeadingExtent {
        const TextSrc& text = m.texts[size_t(units[i].a)];
        const bool heading = text.groupLevel >= 0;
        if (!heading && (text.blank || text.rule))
            return {}; // room or a rule before a table introduces nothing
        size_t j = i + 1;
        while (heading && j < units.size() && units[j].text)
            ++j;
        if (j >= units.size() || units[j].text || units[j].b != 0)
            return {};
        const Kept kept = keptRows(j, y + flowTop[j] - flowTop[i], limit);
        const size_t three = j + std::min<size_t>(3, m.tables[size_t(units[j].a)].rows.size()) - 1;
        auto extent = [&](size_t last) { return flowTop[last] + units[last].height + below(units[last]) - flowTop[i]; };
        return {extent(kept.last), kept.end - y, extent(three)};
    };

    // A row whose text ends in a colon ("Spielgemeinschaft aus:") goes over a page end with the
    // row below it, as in the whole document.
    auto introducesNext = [&](size_t i) {
        if (i + 1 >= units.size() || units[i + 1].text || units[i + 1].a != units[i].a)
            return false;
        const std::vector<QString>& cells = m.tables[size_t(units[i].a)].rows[size_t(units[i].b)].cells;
        for (auto c = cells.rbegin(); c != cells.rend(); ++c)
            if (!isBlank(*c))
                return introducesNextRow(*c);
        return false;
    };

    double y = 0;
    double limit = height - firstTop;
    double offset = firstTop;
    bool empty = true;
    m.pages.emplace_back();
    auto newPage = [&] {
        m.pages.emplace_back();
        y = 0;
        limit = height;
        offset = 0;
        empty = true;
    };
    for (size_t i = 0; i < units.size(); ++i) {
        if (i % 256 == 0)
            tell(int(m.pages.size()));
        const Unit& u = units[i];
        if (u.text) {
            const TextSrc& t = m.texts[size_t(u.a)];
            if (t.rule && !empty) {
                // A rule closes what stands above it: on that page, its line (in the middle of
                // its block) at the page's last unit at most, where the whole document draws a
                // rule the page end would move overleaf.
                m.pages.back().push_back({Kind::Text, u.a, 0, std::min(y, limit - 1 - u.height / 2) + offset});
                y += u.pitch;
                continue;
            }
            // A break before the text (its own or to keep its group) keeps its top margin.
            if (t.breakBefore && !empty) {
                newPage();
                y = u.margin;
            }
            // A top margin that reaches over the page end starts the text on the next page, below
            // what of the margin is left. Not at that page's very top, it may still move for its
            // group: a break before it then puts it below its whole margin on that same page.
            bool carried = false;
            if (!empty && y >= limit) {
                const double over = y - limit;
                newPage();
                y = over;
                carried = over >= 1;
            }
            auto keepFrom = [&] {
                if (!carried)
                    newPage();
                carried = false;
                y = u.margin;
            };
            if ((!empty || carried) && t.groupLevel >= 0 && size_t(t.groupLevel) < keepLevels.size() && keepLevels[size_t(t.groupLevel)]) {
                const double extent = groupExtent(i, t.groupLevel);
                if (y + extent > limit && extent <= height)
                    keepFrom();
            }
            if (!empty || carried) {
                // Not where its top margin on the next page leaves the same rows cut there too and
                // the table's first rows fit here: that would only push the table off a page it
                // starts on.
                const HeadingExtent e = headingExtent(i, y, limit);
                if (y + e.kept > limit && e.laid <= height && (u.margin + e.kept <= height || y + e.three > limit))
                    keepFrom();
            }
            if (!empty && y + u.height > limit) {
                // Qt moves a first line that does not fit overleaf, with what of its top margin
                // reaches over the page end; a text parted after its first line the keeping moves
                // with a page break before it.
                const double over = y + u.first > limit ? std::max(0.0, y - limit) : u.margin;
                newPage();
                y = over;
            }
            m.pages.back().push_back({Kind::Text, u.a, 0, y + offset});
            y += u.pitch;
            empty = false;
            continue;
        }
        const TableSrc& t = m.tables[size_t(u.a)];
        const double lead = leadOf(u);
        const double under = below(u);
        double rowTop = y;
        if (u.b == 0) {
            // A kept group that starts with the table: the table starts the next page where the
            // group would be cut and fits on one.
            if (!empty && kept(t.groupLevel)) {
                const double extent = lead + groupExtent(i, t.groupLevel);
                if (y + extent > limit && extent <= height)
                    newPage();
            }
            if (t.breakBefore && !empty)
                newPage();
            rowTop = y + lead;
            const Kept rows = keptRows(i, rowTop, limit);
            const double kept = flowTop[rows.last] + units[rows.last].height + below(units[rows.last]) - flowTop[i];
            const double laid = rows.end - (rowTop - lead + m.sigs[size_t(t.sig)].frameTop);
            // A table its heading or text introduces went with it above, or stays under it (the two
            // do not fit on a page): moved on, it would leave the heading alone at the foot.
            const bool introduced = i > 0 && units[i - 1].text && !m.texts[size_t(units[i - 1].a)].blank && !m.texts[size_t(units[i - 1].a)].rule;
            if (!empty && (rowTop + u.height + under > limit || (!introduced && rowTop + kept > limit && laid <= height))) {
                newPage();
                rowTop = lead;
            }
            m.pages.back().push_back({Kind::Head, u.a, 0, rowTop - lead + offset});
        } else if (!empty && (rowTop + u.height + under > limit || (introducesNext(i) && rowTop + u.pitch + units[i + 1].height + below(units[i + 1]) > limit))) {
            newPage();
            m.pages.back().push_back({Kind::Head, u.a, 0, offset});
            rowTop = lead;
        }
        const RowShape& shape = m.sigs[size_t(t.sig)].shapeInfo[size_t(t.rows[size_t(u.b)].shape)];
        m.pages.back().push_back({Kind::Row, u.a, u.b, rowTop + offset, u.height - shape.textHeight});
        empty = false;
        y = rowTop + u.pitch;
    }
    return int(m.pages.size());
}

int RowList::pageCount() const
{
    return int(d->pages.size());
}

QString RowList::whyNot() const
{
    return d->why;
}

namespace {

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
                    paintBand(p, *tail, pl.y + shape.bandTop + shape.pitch + pl.extra, overleaf ? s.footGap : 0);
                }
            }
            paintRow(p, state, shape, row.cells, pl.y, d->width, row.fits,
                     [&](size_t c, const CellInfo& ci, double top) { d->paintRich(p, row, c, ci, top); });
            break;
        }
        }
    }
}

std::vector<QString> RowList::pageRows(int page) const
{
    std::vector<QString> out;
    if (page < 0 || size_t(page) >= d->pages.size())
        return out;
    for (const Placed& pl : d->pages[size_t(page)])
        if (pl.kind == Kind::Row) {
            QStringList cells;
            for (const QString& c : d->tables[size_t(pl.a)].rows[size_t(pl.b)].cells)
                cells << c;
            out.push_back(cells.join(QLatin1Char(' ')));
        } else if (pl.kind == Kind::Text) {
            out.push_back(d->texts[size_t(pl.a)].plain.trimmed());
        }
    return out;
}

} // namespace vnx::report
