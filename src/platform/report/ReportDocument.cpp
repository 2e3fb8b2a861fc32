#include "platform/report/ReportDocument.h"

#include "platform/report/ColumnAlign.h"
#include "platform/report/RowList.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

Q_GUI_EXPORT int qt_defaultDpiY(); // the resolution the document layout scales CSS pixels from

namespace vnx::report {

namespace km = kainjow::mustache;

Q_LOGGING_CATEGORY(lcReportLayout, "vnx.report.layout")

namespace {

// Layout at kLayoutDpi; painting scales to the device.
double mm(double v)
{
    return v * kLayoutDpi / 25.4;
}

QString renderText(const QString& text, const Data& data, const QString& file)
{
    km::mustache m(text.toStdString());
    // Escaped as always; a line break of a value prints as one.
    m.set_custom_escape([](const std::string& v) {
        std::string out = km::html_escape<std::string>(v);
        std::string lines;
        lines.reserve(out.size());
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] == '\r') {
                if (i + 1 < out.size() && out[i + 1] == '\n')
                    continue;
                lines += "<br/>";
            } else if (out[i] == '\n')
                lines += "<br/>";
            else
                lines += out[i];
        }
        return lines;
    });
    if (!m.is_valid())
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" ist fehlerhaft: %2")
                              .arg(QDir::toNativeSeparators(file), QString::fromStdString(m.error_message())));
    const std::string out = m.render(data);
    if (!m.is_valid())
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" ist fehlerhaft: %2")
                              .arg(QDir::toNativeSeparators(file), QString::fromStdString(m.error_message())));
    return QString::fromStdString(out);
}

struct GroupMark {
    int level;
    QTextBlock block;
};

int& rowListThreshold()
{
    static int rows = kRowListByShape;
    return rows;
}

// A body with group headings takes the page-at-a-time layout at any length: it keeps every
// page rule (a heading with its first rows, kept groups whole, no empty page) where Qt's own
// page breaks after a table move a heading a page too far. A plain list does from 200 rows on.
int rowListMinimum(const QString& body)
{
    if (rowListThreshold() != kRowListByShape)
        return rowListThreshold();
    return body.contains(QLatin1String("<a name=\"group")) ? 1 : 200;
}

// The padding a cell got to push the row below it overleaf.
constexpr int kPushedBy = QTextFormat::UserProperty + 1;
// A table's introducing text that a page break would not help: it stays where it stands.
constexpr int kStaysWithTable = QTextFormat::UserProperty + 2;
// Marks a blank line left behind on the page before a heading the keeping moved: it takes no room.
constexpr int kLeftBehind = QTextFormat::UserProperty + 3;

// Thrown out of the layout when its progress says cancel.
struct LayoutCancelled {};

// Qt's layout of a long document tells nothing while it runs: a layout with a progress tells the
// print under way before and after each such stretch, so that its progress shows early.
void tellPreparing(const LayoutProgress& progress)
{
    if (progress && !tellPrintPreparing())
        throw LayoutCancelled{};
}

// Tells the progress the page reached at most every 100 ms, so that a cancel is seen at once
// while no step is told in vain; throws LayoutCancelled when it says cancel.
class Teller {
public:
    explicit Teller(const LayoutProgress& progress) : m_progress(progress) { m_clock.start(); }
    bool due() const { return m_progress && m_clock.elapsed() >= 100; }
    void tell(int page)
    {
        m_clock.start();
        if (!m_progress(page))
            throw LayoutCancelled{};
    }

private:
    const LayoutProgress& m_progress;
    QElapsedTimer m_clock;
};

bool& keepByRelayout()
{
    static bool on = false;
    return on;
}

} // namespace

struct ReportDocument::Impl {
    QString file;
    QString name;
    QString title;
    QPageLayout pageLayout;
    QString styles;
    QString headerTemplate;
    QString footerTemplate;
    QString body;
    Data pageData;
    std::vector<bool> keepLevels;
    double firstPageTopMm = 0;
    std::vector<PlacedBlock> placed;
    LabelSheet labels;
    std::vector<QString> labelBodies;               // one rendered body per label
    std::vector<std::vector<QString>> labelPlaced;  // its placed blocks
    mutable std::unique_ptr<RowList> rows;          // a list laid out a page at a time, or null
    mutable QString wholeWhy;                       // why not, where the body is long enough to be

    // The last pagination of the row list: the same page layout is not paginated twice.
    mutable QRectF rowsPaginatedFor;
    mutable int rowsPages = 0;

    // Qt puts a rule that follows a table into the table's last cell when that cell is empty (a
    // club without a club-house phone): drawn there as a dot, and the line between two clubs or
    // under a header is gone. A space in that cell leaves the rule its own line.
    static QString ruleAfterEmptyCell(const QString& html)
    {
        if (!html.contains(QLatin1String("<hr"), Qt::CaseInsensitive))
            return html;
        static const QRegularExpression emptyLastCell(QStringLiteral("(<td\\b[^>]*>)\\s*(</td>\\s*</tr>\\s*</table>\\s*<hr\\b)"),
                                                      QRegularExpression::CaseInsensitiveOption);
        QString out = html;
        out.replace(emptyLastCell, QStringLiteral("\\1&nbsp;\\2"));
        return out;
    }

    std::unique_ptr<QTextDocument> makeDoc(const QString& html, double width) const
    {
        auto doc = std::make_unique<QTextDocument>();
        doc->setUndoRedoEnabled(false);
        doc->documentLayout()->setPaintDevice(layoutDevice());
        doc->setUseDesignMetrics(true);
        doc->setDocumentMargin(0);
        QFont font = reportFont(9);
        // No ligatures: "Staffel" must stay searchable and copyable as typed in the PDF.
        font.setStyleStrategy(QFont::PreferNoShaping);
        doc->setDefaultFont(font);
        doc->setDefaultStyleSheet(styles);
        // Width before content: the HTML is laid out once.
        doc->setTextWidth(width);
        doc->setHtml(ruleAfterEmptyCell(html));
        return doc;
    }

    // A page's header or footer. Pages differ in a few words at most ("Seite 3 von 12"): one
    // document per markup shape is kept and only its changed texts are replaced, instead of
    // parsing the HTML again per page. A returned document is valid until the next call.
    struct PageDoc {
        std::shared_ptr<QTextDocument> doc;
        std::vector<QString> runs; // the text runs it shows, as in its HTML
    };
    mutable std::map<std::pair<QString, double>, PageDoc> pageDocs;
    std::shared_ptr<QTextDocument> pageDoc(const QString& tmpl, int page, int pages, double width) const
    {
        if (tmpl.trimmed().isEmpty())
            return nullptr;
        Data data = pageData;
        data.set("page", Data(std::to_string(page)));
        data.set("pages", Data(std::to_string(pages)));
        data.set("first", Data(page == 1));
        data.set("last", Data(page == pages));
        const QString html = renderText(tmpl, data, file);
        std::vector<QStringView> views;
        std::pair<QString, double> key{markupShape(html, &views), width};
        std::vector<QString> runs;
        runs.reserve(views.size());
        for (QStringView v : views)
            runs.push_back(v.toString());
        auto it = pageDocs.find(key);
        if (it != pageDocs.end() && retext(it->second, runs))
            return it->second.doc;
        if (pageDocs.size() >= 8)
            pageDocs.clear();
        PageDoc& made = pageDocs[key];
        made.doc = makeDoc(html, width);
        made.runs = std::move(runs);
        return made.doc;
    }

    // Replaces the texts that differ in place, each found once in one format; false where that is
    // not certain (the caller then lays the HTML out anew).
    static bool retext(PageDoc& kept, const std::vector<QString>& runs)
    {
        if (runs.size() != kept.runs.size())
            return false;
        auto edges = [](const QString& s) {
            return std::pair{!s.isEmpty() && s.front().isSpace(), !s.isEmpty() && s.back().isSpace()};
        };
        for (size_t i = 0; i < runs.size(); ++i) {
            if (runs[i] == kept.runs[i])
                continue;
            const QString from = runText(kept.runs[i]);
            const QString to = runText(runs[i]);
            if (from.isEmpty() || to.isEmpty() || edges(runs[i]) != edges(kept.runs[i]))
                return false;
            QTextCursor c = kept.doc->find(from, 0, QTextDocument::FindCaseSensitively);
            if (c.isNull() || !kept.doc->find(from, c.selectionStart() + 1, QTextDocument::FindCaseSensitively).isNull())
                return false;
            QTextCursor start(kept.doc.get());
            start.setPosition(c.selectionStart() + 1);
            const QTextCharFormat format = c.charFormat();
            if (start.charFormat() != format || start.block() != c.block())
                return false;
            c.insertText(to, format);
            kept.runs[i] = runs[i];
        }
        return true;
    }

    // The tallest of the first, last, only and middle page's variant: one body height for all.
    double pageDocHeight(const QString& tmpl, double width) const
    {
        double h = 0;
        for (auto [page, pages] : {std::pair{1, 1}, std::pair{1, 3}, std::pair{2, 3}, std::pair{3, 3}})
            if (auto d = pageDoc(tmpl, page, pages, width))
                h = std::max(h, d->size().height());
        return h;
    }

    // Paints the placed blocks of a page; origin: the paper's corner, or the label cell's.
    void drawPlaced(QPainter& p, const std::vector<PlacedBlock>& blocks, const std::vector<QString>& html, QPointF originMm) const
    {
        for (size_t i = 0; i < blocks.size(); ++i) {
            const QRectF r = blocks[i].rectMm.translated(originMm);
            auto doc = makeDoc(html[i], mm(r.width()));
            p.save();
            p.translate(mm(r.left()), mm(r.top()));
            drawDoc(p, *doc, QRectF(0, 0, mm(r.width()), mm(r.height())));
            p.restore();
        }
    }

    // The foot of a bordered table at a page end: Qt stretches the last row on the page down to
    // the page end (to push the next row overleaf), which would draw it as a tall empty row. The
    // page draws the row as laid out up to `top`, then the stretched row's bottom edge `stretch`
    // higher, right under its text. A row Qt leaves at its height has its frame's foot drawn at the
    // page end: `top` is then under the row's bottom edge, and the foot comes up to it.
    struct TableFoot {
        double top = 0;
        double stretch = 0;
    };

    // A rule drawn at a page's foot: its line's place in the body and its block's format.
    struct FootRule {
        double y = 0;
        QTextBlockFormat format;
    };

    struct Laid {
        std::unique_ptr<QTextDocument> body;
        QSizeF area;
        double bodyTop = 0;
        double bodyHeight = 0;
        int pages = 1;
        std::map<int, TableFoot> feet; // by page (from 0)
        std::map<int, FootRule> footRules;
    };

    // The layout of the last page layout asked for: counting pages and painting them, or the
    // preview painting one page after another, lay the body out once.
    mutable std::unique_ptr<Laid> laid;
    mutable QRectF laidFor;
    const Laid& laidOut(const QPageLayout& pl, const LayoutProgress& progress = {}) const
    {
        const QRectF key = pl.paintRect(QPageLayout::Millimeter);
        if (!laid || key != laidFor) {
            laid.reset();
            laid = std::make_unique<Laid>(layout(pl, progress));
            laidFor = key;
        }
        return *laid;
    }

    Laid layout(const QPageLayout& pl, const LayoutProgress& progress) const
    {
        Laid l;
        const QRectF paint = pl.paintRect(QPageLayout::Millimeter);
        l.area = QSizeF(mm(paint.width()), mm(paint.height()));
        const double gap = mm(3);
        double top = 0;
        double bottom = 0;
        if (!headerTemplate.trimmed().isEmpty())
            top = pageDocHeight(headerTemplate, l.area.width()) + gap;
        if (!footerTemplate.trimmed().isEmpty())
            bottom = pageDocHeight(footerTemplate, l.area.width()) + gap;
        l.bodyTop = top;
        // Whole units: Qt paints each table at its place in the document rounded to a whole unit,
        // so pages that start at whole units have every table at the same place on each page.
        l.bodyHeight = std::floor(l.area.height() - top - bottom);
        if (l.bodyHeight < mm(20))
            throw ReportError(QStringLiteral("Kopf und Fuß der Druckdatei \"%1\" lassen auf der Seite keinen Platz.")
                                  .arg(QDir::toNativeSeparators(file)));
        if (labels.present) {
            const int perPage = labels.columns * labels.rows;
            l.pages = std::max<int>(1, int((labelBodies.size() + size_t(perPage) - 1) / size_t(perPage)));
            return l;
        }
        tellPreparing(progress);
        if (rows) {
            const double firstTop = firstPageTopMm > 0 ? std::min(mm(firstPageTopMm), l.bodyHeight - mm(10)) : 0;
            const QRectF key(l.area.width(), l.bodyHeight, firstTop, 0);
            if (key != rowsPaginatedFor) {
                Teller teller(progress);
                rowsPages = rows->paginate([this](const QString& html, double w) { return makeDoc(html, w); }, l.area.width(),
                                           l.bodyHeight, firstTop, keepLevels, [&teller](int page) {
                                               if (teller.due())
                                                   teller.tell(page);
                                           });
                rowsPaginatedFor = key;
            }
            if (rowsPages > 0) {
                l.pages = rowsPages;
                return l;
            }
            // A shape the row list cannot paint: the whole document does, at a cost growing faster.
            wholeWhy = rows->whyNot();
            qCWarning(lcReportLayout).noquote() << "whole-document layout for" << QFileInfo(file).fileName() << "-" << wholeWhy;
            rows.reset();
        }
        l.body = makeDoc(body, l.area.width());
        tellPreparing(progress);
        dropLeadingPageBreak(*l.body);
        if (firstPageTopMm > 0)
            insertSpacer(*l.body, std::min(mm(firstPageTopMm), l.bodyHeight - mm(10)));
        alignColumns(*l.body, l.area.width());
        l.body->setPageSize(QSizeF(l.area.width(), l.bodyHeight));
        if (keepByRelayout())
            keepTogetherByRelayout(*l.body, l.bodyHeight);
        else
            keepTogether(*l.body, l.bodyHeight, progress, l.footRules);
        startTablesWithTheirRows(*l.body, l.bodyHeight);
        moveRulesOffPageTops(*l.body, l.bodyHeight, l.footRules);
        l.pages = shownPages(*l.body, l.bodyHeight);
        l.feet = tableFeet(*l.body, l.bodyHeight);
        return l;
    }

    // Where a table with borders or cell backgrounds goes on overleaf, the last row before the
    // page end and how far Qt stretched it: to the page's bottom edge for the table (Qt's own move
    // of the next row), or by the padding a page end's fix gave it, whichever Qt kept.
    static std::map<int, TableFoot> tableFeet(QTextDocument& doc, double bodyHeight)
    {
        auto filled = [](QTextTable& t) {
            for (int r = 0; r < t.rows(); ++r)
                for (int c = 0; c < t.columns(); ++c)
                    if (t.cellAt(r, c).format().background().style() != Qt::NoBrush)
                        return true;
            return false;
        };
        const double pageHeight = onGrid(bodyHeight);
        auto pageOf = [pageHeight](double y) { return int(std::floor(y / pageHeight)); };
        std::map<int, TableFoot> feet;
        std::vector<QTextTable*> tables;
        collectTables(doc.rootFrame(), tables);
        auto* layout = doc.documentLayout();
        for (QTextTable* t : tables) {
            const QTextTableFormat tf = t->format();
            if (t->parentFrame() != doc.rootFrame() || (tf.border() <= 0 && !filled(*t)))
                continue;
            const std::vector<std::pair<int, int>> groups = tableRowGroups(*t);
            const int headerRows = std::max(0, tf.headerRowCount());
            // The last row Qt moves down stops this far above the page end.
            const double edge = tf.bottomMargin() + tf.padding() + 2 * tf.border() + tf.cellSpacing();
            double prevBottom = -1;
            double prevNatural = 0;
            double prevPushed = 0;
            for (const auto& [s, e] : groups) {
                const auto [top, bottom] = textExtent(doc, *t, s, e);
                if (!(top < bottom))
                    continue;
                if (s > headerRows && prevBottom >= 0 && pageOf(top) > pageOf(prevBottom - 0.5)) {
                    const int page = pageOf(prevBottom - 0.5);
                    const double pageBottom = (page + 1) * pageHeight - edge;
                    const double padded = prevNatural + prevPushed;
                    const double drawn = padded + 2 * tf.border() + tf.cellSpacing() > pageBottom ? padded : pageBottom;
                    if (drawn - prevNatural > 0.5 && !feet.count(page)) {
                        // Where Qt draws the row's bottom edge: stretched (short of the page end, maybe),
                        // or right under the row with the frame's foot lower at the page end.
                        const QRectF frame = layout->frameBoundingRect(t);
                        const double end = (page + 1) * pageHeight;
                        TableFoot foot{prevNatural, drawn - prevNatural};
                        // A row padded to go overleaf is stretched by its padding (its fill, maybe).
                        if (const auto edge = drawn == padded ? std::nullopt : lineAcross(doc, frame, prevNatural - 0.25, end)) {
                            foot.stretch = edge->first - prevNatural;
                            if (foot.stretch <= 0.5) {
                                const auto below = lineAcross(doc, frame, edge->second, end);
                                foot = {edge->second, below ? below->first - edge->second : 0};
                            }
                        }
                        if (foot.stretch > 0.5)
                            feet[page] = foot;
                    }
                }
                if (s >= headerRows) {
                    prevBottom = bottom;
                    prevNatural = 0;
                    prevPushed = 0;
                    for (int r = s; r <= e; ++r)
                        for (int c = 0; c < t->columns(); ++c) {
                            const QTextTableCell cell = t->cellAt(r, c);
                            if (cell.row() != r || cell.column() != c)
                                continue;
                            const QTextTableCellFormat f = cell.format().toTableCellFormat();
                            const double pushed = f.property(kPushedBy).toDouble();
                            const double pad = (f.hasProperty(QTextFormat::TableCellBottomPadding) ? f.bottomPadding() : tf.cellPadding()) - pushed;
                            const QTextBlock last = doc.findBlock(cell.lastPosition());
                            const double textBottom = layout->blockBoundingRect(last).bottom() + last.blockFormat().bottomMargin();
                            prevNatural = std::max(prevNatural, textBottom + pad);
                            prevPushed = std::max(prevPushed, pushed);
                        }
                }
            }
        }
        return feet;
    }

    // The first line Qt draws across the table between from and to, if any: its top and bottom.
    static std::optional<std::pair<double, double>> lineAcross(QTextDocument& doc, const QRectF& table, double from, double to)
    {
        constexpr int kScale = 4;
        const QRectF strip(table.left(), from, table.width(), to - from);
        if (!(strip.height() > 0) || !(strip.width() >= 1))
            return std::nullopt;
        QImage img(int(strip.width()), int(std::ceil(strip.height() * kScale)), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.scale(1, kScale);
            p.translate(-strip.left(), -strip.top());
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = strip;
            p.setClipRect(strip);
            doc.documentLayout()->draw(&p, ctx);
        }
        auto across = [&img](int y) {
            int inked = 0;
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            // A border's grey, not a cell's fill.
            for (int x = 0; x < img.width(); ++x) {
                const QColor c(line[x]);
                inked += c.value() < 208 && c.hsvSaturation() < 16 ? 1 : 0;
            }
            return 2 * inked > img.width();
        };
        for (int y = 0; y < img.height(); ++y)
            if (across(y)) {
                int bottom = y + 1;
                while (bottom < img.height() && across(bottom))
                    ++bottom;
                return std::pair(from + double(y) / kScale, from + double(bottom) / kScale);
            }
        return std::nullopt;
    }

    static QString cellText(QTextDocument& doc, const QTextTableCell& cell)
    {
        QTextCursor c(&doc);
        c.setPosition(cell.firstPosition());
        c.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
        return c.selectedText();
    }

    // Tables of one shape take the same column widths (align::shapes): each is laid out with the
    // widths of one probe table that holds, for every column, the row with its longest text and
    // the row with its longest word.
    void alignColumns(QTextDocument& doc, double width) const
    {
        std::vector<QTextTable*> tables;
        collectTables(doc.rootFrame(), tables);
        std::vector<align::TableText> texts;
        for (QTextTable* t : tables) {
            align::TableText& a = texts.emplace_back();
            a.columns = t->columns();
            a.width = t->format().width().rawValue();
            a.headRows = std::max(0, t->format().headerRowCount());
            a.bodyRows = std::max(0, t->rows() - a.headRows);
            a.plain = t->parentFrame() == doc.rootFrame();
            for (int r = 0; r < t->rows() && a.plain; ++r)
                for (int c = 0; c < t->columns() && a.plain; ++c) {
                    const QTextTableCell cell = t->cellAt(r, c);
                    a.plain = cell.rowSpan() == 1 && cell.columnSpan() == 1;
                    if (r < a.headRows)
                        a.head << cellText(doc, cell);
                }
        }
        for (const std::vector<int>& same : align::shapes(texts)) {
            QTextTable* first = tables[size_t(same.front())];
            const int head = first->format().headerRowCount();
            const int columns = first->columns();
            std::vector<std::pair<QTextTable*, int>> rows;
            for (int r = 0; r < head; ++r)
                rows.emplace_back(first, r);
            const auto picked = align::standIns(
                same, columns, [&](int t) { return texts[size_t(t)].bodyRows; },
                [&](int t, int r, int c) { return cellText(doc, tables[size_t(t)]->cellAt(head + r, c)); });
            for (const auto& [t, r] : picked)
                rows.emplace_back(tables[size_t(t)], head + r);
            auto probe = makeDoc(QString(), width);
            QTextCursor pc(probe.get());
            // The template's column widths, where it gives them, hold for the probe too: a long
            // word (a mail address) keeps the room the template gave its column.
            pc.beginEditBlock(); // laid out once, when filled
            QTextTable* pt = pc.insertTable(int(rows.size()), columns, first->format());
            for (size_t r = 0; r < rows.size(); ++r)
                for (int c = 0; c < columns; ++c) {
                    const QTextTableCell from = rows[r].first->cellAt(rows[r].second, c);
                    QTextCursor sel(&doc);
                    sel.setPosition(from.firstPosition());
                    sel.setPosition(from.lastPosition(), QTextCursor::KeepAnchor);
                    QTextTableCell to = pt->cellAt(int(r), c);
                    to.setFormat(from.format());
                    to.firstCursorPosition().insertFragment(sel.selection());
                }
            pc.endEditBlock();
            const QList<QTextLength> fixed = align::fixedWidths(*probe, *pt, head);
            QTextCursor edit(&doc);
            edit.beginEditBlock();
            for (const int i : same) {
                QTextTable* t = tables[size_t(i)];
                QTextTableFormat f = t->format();
                f.setColumnWidthConstraints(fixed);
                t->setFormat(f);
            }
            edit.endEditBlock();
        }
    }

    // An empty frame of the given height before the body: page 1 starts lower. Its height is
    // set so that the first content starts exactly that far down.
    static void insertSpacer(QTextDocument& doc, double height)
    {
        QTextCursor c(&doc);
        c.movePosition(QTextCursor::Start);
        QTextFrameFormat f;
        f.setBorder(0);
        f.setMargin(0);
        f.setPadding(0);
        f.setHeight(QTextLength(QTextLength::FixedLength, height));
        QTextFrame* frame = c.insertFrame(f);
        auto contentTop = [&] {
            const QTextBlock after = doc.findBlock(frame->lastPosition() + 1);
            return after.isValid() ? doc.documentLayout()->blockBoundingRect(after).top() : height;
        };
        const double extra = contentTop() - height;
        if (extra > 0 && extra < height) {
            f.setHeight(QTextLength(QTextLength::FixedLength, height - extra));
            frame->setFrameFormat(f);
        }
    }

    // A page break before the first content would leave page 1 empty: a template that starts
    // every group on a new page marks the first group too.
    static void dropLeadingPageBreak(QTextDocument& doc)
    {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            QTextCursor c(b);
            if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
                QTextBlockFormat f = b.blockFormat();
                f.setPageBreakPolicy(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
                c.setBlockFormat(f);
            }
            if (QTextTable* t = c.currentTable()) {
                QTextTableFormat f = t->format();
                if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
                    f.setPageBreakPolicy(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
                    t->setFormat(f);
                }
            }
            if (!b.text().trimmed().isEmpty())
                return;
        }
    }

    struct Cut {
        double y = std::numeric_limits<double>::infinity();
        std::function<void()> fix;
        bool stuck = false; // cut, but its fix is made already and changes nothing
        std::function<void()> undo;
        QTextBlock breaks; // the block the fix puts a page break before, if any
    };

    // Fixes what a page break would cut, from the top down: a kept group that fits on a page,
    // and a table row whose wrapped lines Qt would split between two pages. Each fix moves
    // content further down only, so what lies above the place looked at is final: every group
    // and row is looked at once, in document order, and looked at again only after its own fix.
    // Qt lays a fixed document out again from the fix on, never from the top. The walk runs on
    // the finished layout: Qt's lazy layout, continued part by part, breaks pages elsewhere.
    // Rules it moves off a page's top go into footRules.
    void keepTogether(QTextDocument& doc, double bodyHeight, const LayoutProgress& progress, std::map<int, FootRule>& footRules) const
    {
        // Qt starts page n at n times the page height cut to its 1/64 grid: measured against the
        // exact height, a heading moved to a page top would read as cut a hair above it.
        const double pageHeight = onGrid(bodyHeight);
        const std::vector<GroupMark> marks = groupMarks(doc);
        std::vector<QTextTable*> tables;
        collectTables(doc.rootFrame(), tables);
        struct Spot {
            int position;
            int mark = -1;               // a kept group's mark, or
            QTextTable* table = nullptr; // a table's row group rows[row] (-1: the table's start with what introduces it), or
            int row = 0;                 // with neither: a text block's first line, or
            bool rule = false;           // a rule of the body
        };
        std::vector<Spot> spots;
        std::map<QTextTable*, std::vector<std::pair<int, int>>> rowGroups;
        std::map<QTextTable*, std::vector<std::pair<int, int>>> joinedGroups; // rows that go over a page end together
        // One fix per group, row and text block at most (an intro that goes with its next line).
        size_t guard = marks.size() + size_t(doc.blockCount()) + 10;
        for (size_t i = 0; i < marks.size(); ++i)
            if (keptMark(marks[i]))
                spots.push_back({marks[i].block.position(), int(i)});
        for (QTextTable* t : tables) {
            guard += size_t(t->rows());
            std::vector<std::pair<int, int>>& groups = rowGroups[t];
            groups = tableRowGroups(*t);
            std::vector<std::pair<int, int>>& joined = joinedGroups[t];
            const int headerRows = std::max(0, t->format().headerRowCount());
            joined = withIntroRows(*t, groups, headerRows);
            if (t->parentFrame() == doc.rootFrame()) {
                const QTextBlock intro = introOf(doc, *t);
                spots.push_back({intro.isValid() ? intro.position() : t->firstPosition(), -1, t, -1});
            }
            for (size_t g = 0; g < joined.size(); ++g)
                if (joined[g].first >= headerRows)
                    spots.push_back({t->cellAt(joined[g].first, 0).firstPosition(), -1, t, int(g)});
        }
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (QTextCursor(b).currentFrame() == doc.rootFrame() && !noText(b))
                spots.push_back({b.position(), -1, nullptr, 0});
            else if (ruleOfBody(doc, b))
                spots.push_back({b.position(), -1, nullptr, 0, true});
        std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.position < b.position; });
        auto* layout = doc.documentLayout();
        tellPreparing(progress);
        layout->documentSize();
        auto spotTop = [&](const Spot& s) { return layout->blockBoundingRect(doc.findBlock(s.position)).top(); };
        Teller teller(progress);
        int told = 0;
        for (size_t i = 0; i < spots.size();) {
            const Spot& spot = spots[i];
            if (spot.rule) {
                moveRuleOffPageTop(doc, doc.findBlock(spot.position), pageHeight, footRules);
                ++i;
                continue;
            }
            if (!spot.table && spot.mark < 0)
                closeEmptyPageBefore(doc, doc.findBlock(spot.position), pageHeight);
            const Cut cut = spot.mark >= 0 ? cutGroupAt(doc, marks, size_t(spot.mark), pageHeight)
                            : !spot.table  ? cutTextAt(doc, doc.findBlock(spot.position), pageHeight)
                            : spot.row < 0 ? cutTableStart(doc, *spot.table, rowGroups[spot.table], pageHeight)
                                           : cutRowAt(doc, *spot.table, joinedGroups[spot.table], size_t(spot.row), pageHeight);
            // A cut whose fix is made already can move no further: it stays, and the walk goes on.
            if (cut.fix && !cut.stuck && guard > 0) {
                --guard;
                const double before = std::min(spotTop(spot), cut.y); // blank lines left behind start above the spot
                cut.fix();
                // Qt counts a table that ends just above a page end as ending on the next page:
                // a break before what follows it then leaves a whole page empty. The text then
                // starts the page it was meant for by its margin; where Qt will not lay it there,
                // it stays where it was.
                if (int(std::floor(spotTop(spot) / pageHeight)) > int(std::floor(before / pageHeight)) + 1 &&
                    !(cut.breaks.isValid() && closeEmptyPageBefore(doc, cut.breaks, pageHeight))) {
                    cut.undo();
                    ++i;
                }
                continue; // the same place once more: the fix may leave it cut
            }
            ++i;
            // Each new page, and at least every 100 ms on a long page.
            if (progress) {
                const int page = int(std::floor(spotTop(spot) / pageHeight)) + 1;
                if (page != told || teller.due())
                    teller.tell(told = page);
            }
        }
    }

    bool keptMark(const GroupMark& g) const
    {
        if (g.level < 0 || size_t(g.level) >= keepLevels.size() || !keepLevels[size_t(g.level)])
            return false;
        // Page breaks apply to blocks outside tables, and to a table of the body that the mark opens.
        return !QTextCursor(g.block).currentTable() || markedTable(g);
    }

    // The table of the body whose first cell holds the mark: a group that starts with a table.
    static QTextTable* markedTable(const GroupMark& g)
    {
        QTextTable* t = QTextCursor(g.block).currentTable();
        if (!t || !t->parentFrame() || t->parentFrame()->parentFrame() || t->cellAt(0, 0).firstPosition() != g.block.position())
            return nullptr;
        return t;
    }

    // Rows joined by a cell spanning them, as [first, last] from the top.
    static std::vector<std::pair<int, int>> tableRowGroups(QTextTable& t)
    {
        std::vector<std::pair<int, int>> out;
        for (int s = 0, e = 0; s < t.rows(); s = e + 1) {
            e = s;
            for (int r = s; r <= e; ++r)
                for (int c = 0; c < t.columns(); ++c) {
                    const QTextTableCell cell = t.cellAt(r, c);
                    e = std::max(e, cell.row() + cell.rowSpan() - 1);
                }
            out.emplace_back(s, e);
        }
        return out;
    }

    // A row whose text ends in a colon ("Spielgemeinschaft aus:") introduces the row below it:
    // the two go over a page end together, as rows joined by a cell spanning them do.
    static std::vector<std::pair<int, int>> withIntroRows(QTextTable& t, const std::vector<std::pair<int, int>>& groups, int headerRows)
    {
        auto introduces = [&t](int row) {
            QString last;
            for (int c = 0; c < t.columns(); ++c) {
                const QTextTableCell cell = t.cellAt(row, c);
                if (cell.row() != row || cell.column() != c)
                    continue;
                if (const QString s = cellText(*t.document(), cell).trimmed(); !s.isEmpty())
                    last = s;
            }
            return introducesNextRow(last);
        };
        std::vector<std::pair<int, int>> out;
        for (const auto& g : groups)
            if (!out.empty() && out.back().first >= headerRows && introduces(out.back().second))
                out.back().second = g.second;
            else
                out.push_back(g);
        return out;
    }

    // Where the kept group of marks[i] ends: the last text before the next mark of its level or
    // above (that mark may already start a new page, and the gap before it, blank lines and
    // rules, is no part of this group), or before the document's end. Past `enough` below the
    // group's top the exact end does not matter: the layout is not finished just to find it.
    static double groupEnd(QTextDocument& doc, const std::vector<GroupMark>& marks, size_t i, double enough)
    {
        auto* layout = doc.documentLayout();
        for (size_t j = i + 1; j < marks.size(); ++j)
            if (marks[j].level <= marks[i].level)
                return lastTextBottom(doc, marks[i].block, marks[j].block);
        double last = -1;
        for (QTextBlock b = marks[i].block; b.isValid(); b = b.next()) {
            if (b != marks[i].block && QTextCursor(b).currentFrame() == doc.rootFrame() && noText(b))
                continue;
            last = layout->blockBoundingRect(b).bottom();
            if (last > enough)
                return last;
        }
        return last >= 0 ? last : layout->documentSize().height();
    }

    // The bottom of the last block from `first` up to `end` (not counted) that is no blank line or
    // rule of the body; the top of `end` where there is none.
    static double lastTextBottom(QTextDocument& doc, const QTextBlock& first, const QTextBlock& end)
    {
        auto* layout = doc.documentLayout();
        for (QTextBlock b = end.previous(); b.isValid() && b.position() >= first.position(); b = b.previous())
            if (b == first || QTextCursor(b).currentFrame() != doc.rootFrame() || !noText(b))
                return layout->blockBoundingRect(b).bottom();
        return layout->blockBoundingRect(end).top();
    }

    // The kept group of marks[i] when a page break cuts it and it fits on a page.
    // Blank lines right before a group's heading belong to neither group: where they start on the
    // page before, the heading that follows them starts the next page, and they stay behind.
    Cut cutGroupAt(QTextDocument& doc, const std::vector<GroupMark>& marks, size_t i, double pageHeight) const
    {
        const GroupMark& g = marks[i];
        QTextTable* table = markedTable(g);
        std::vector<QTextBlock> blanks = table ? std::vector<QTextBlock>() : blankLinesBefore(doc, g.block);
        if (std::any_of(blanks.begin(), blanks.end(), [](const QTextBlock& b) { return b.blockFormat().hasProperty(kLeftBehind); }))
            blanks.clear(); // left behind already: the group starts with its heading
        const double y0 = table            ? doc.documentLayout()->frameBoundingRect(table).top()
                          : blanks.empty() ? doc.documentLayout()->blockBoundingRect(g.block).top()
                                           : doc.documentLayout()->blockBoundingRect(blanks.front()).top();
        const double y1 = groupEnd(doc, marks, i, y0 + pageHeight);
        const int firstPage = int(std::floor(y0 / pageHeight));
        const int lastPage = int(std::floor((y1 - 1) / pageHeight));
        const bool atTop = y0 - firstPage * pageHeight < 1;
        if (lastPage > firstPage && y1 - y0 <= pageHeight && !atTop) {
            // A group that starts after its page break already (below its heading's top margin)
            // can move no further.
            if (table) {
                if (table->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    return {y0, {}, true};
                return {y0, tableOnNextPage(table), false, tableOnNextPage(table, false)};
            }
            if (g.block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                return {y0, {}, true};
            if (!blanks.empty()) {
                std::vector<QTextBlockFormat> were;
                for (const QTextBlock& b : blanks)
                    were.push_back(b.blockFormat());
                // One edit each: Qt lays the document out again once.
                return {y0,
                        [blanks, b = g.block] {
                            QTextCursor edit(b);
                            edit.beginEditBlock();
                            leaveBehind(blanks);
                            breakBefore(b)();
                            edit.endEditBlock();
                        },
                        false,
                        [blanks, were, b = g.block] {
                            QTextCursor edit(b);
                            edit.beginEditBlock();
                            for (size_t k = 0; k < blanks.size(); ++k)
                                QTextCursor(blanks[k]).setBlockFormat(were[k]);
                            breakBefore(b, false)();
                            edit.endEditBlock();
                        },
                        g.block};
            }
            return {y0, breakBefore(g.block), false, breakBefore(g.block, false), g.block};
        }
        return {};
    }

    // The blank lines of the body right before a block (no rule among them), top down.
    static std::vector<QTextBlock> blankLinesBefore(QTextDocument& doc, const QTextBlock& b)
    {
        std::vector<QTextBlock> out;
        for (QTextBlock p = b.previous(); p.isValid() && QTextCursor(p).currentFrame() == doc.rootFrame() && noText(p) &&
                                          !p.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
             p = p.previous())
            out.insert(out.begin(), p);
        return out;
    }

    // Blank lines that take no room, so that a page end never carries them overleaf.
    static void leaveBehind(const std::vector<QTextBlock>& blanks)
    {
        for (const QTextBlock& b : blanks) {
            QTextBlockFormat f = b.blockFormat();
            f.setLineHeight(0, QTextBlockFormat::FixedHeight);
            f.setProperty(kLeftBehind, true);
            QTextCursor(b).setBlockFormat(f);
        }
    }

    // A page break before the block, or (on false) the break taken back.
    static std::function<void()> breakBefore(const QTextBlock& block, bool on = true)
    {
        return [block, on] {
            QTextBlockFormat f = block.blockFormat();
            f.setPageBreakPolicy(on ? f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore
                                    : f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(f);
        };
    }

    // Row group groups[g] of the table when a page break cuts its text and it is not already the
    // first row on its page.
    static Cut cutRowAt(QTextDocument& doc, QTextTable& t, const std::vector<std::pair<int, int>>& groups, size_t g, double pageHeight)
    {
        auto pageOf = [pageHeight](double y) { return int(std::floor(y / pageHeight)); };
        const auto [s, e] = groups[g];
        const auto [top, bottom] = textExtent(doc, t, s, e);
        if (!(top < bottom))
            return {};
        const int page = pageOf(top);
        if (pageOf(bottom - 0.5) <= page)
            return {};
        const int headerRows = std::max(0, t.format().headerRowCount());
        if (s > headerRows) {
            // The page of the last text before it, in the rows above that have text.
            int prevBottomPage = -1;
            for (size_t k = g; k-- > 0;) {
                const auto [pt, pb] = textExtent(doc, t, groups[k].first, groups[k].second);
                if (pt < pb) {
                    prevBottomPage = pageOf(pb - 0.5);
                    break;
                }
            }
            if (prevBottomPage == page)
                return {top, pushRow(&t, s, (page + 1) * pageHeight - top + 0.25), false, pushRow(&t, s, -((page + 1) * pageHeight - top + 0.25))};
        } else if (s == headerRows && t.parentFrame() == doc.rootFrame()) {
            const double tableTop = tableTopOf(doc, t);
            if (pageOf(tableTop) == page && tableTop - page * pageHeight >= 1) {
                if (t.format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    return {top, {}, true};
                return {top, tableOnNextPage(&t), false, tableOnNextPage(&t, false)};
            }
        }
        return {};
    }

    // A block without text: spaces, &nbsp; and <br/> only, or a rule.
    static bool noText(const QTextBlock& b)
    {
        for (QChar c : b.text())
            if (!c.isSpace())
                return false;
        return true;
    }

    // The pages up to the last that shows text or a table: the blank blocks and rules that close
    // a body give no page of head and foot only where Qt moves them past the last page's end.
    static int shownPages(QTextDocument& doc, double bodyHeight)
    {
        const double pageHeight = onGrid(bodyHeight);
        const int pages = std::max(1, doc.pageCount());
        for (QTextBlock b = doc.lastBlock(); b.isValid(); b = b.previous()) {
            if (QTextCursor(b).currentFrame() == doc.rootFrame() && noText(b))
                continue;
            double top = doc.documentLayout()->blockBoundingRect(b).top();
            if (const QTextLayout* l = b.layout(); l && l->lineCount() > 0)
                top = lineTop(b, l->lineAt(l->lineCount() - 1));
            return std::clamp(int(std::floor((top + 0.5) / pageHeight)) + 1, 1, pages);
        }
        return 1;
    }

    static bool groupHeading(const QTextBlock& b)
    {
        static const QRegularExpression rx(QStringLiteral("^group\\d+$"));
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                if (rx.match(name).hasMatch())
                    return true;
        return false;
    }

    // The text that introduces a table, as in the row list: a group's heading with the text
    // between it and the table, else the one text block right before the table, each with the
    // headings right above it; null when none (a blank line, a rule or another table right before it).
    static QTextBlock introOf(QTextDocument& doc, QTextTable& t)
    {
        QTextBlock b = doc.findBlock(t.firstPosition() - 1);
        if (b.isValid() && b.text().isEmpty() && b.position() + b.length() >= t.firstPosition())
            b = b.previous(); // the table's own frame mark
        const QTextBlock last = b;
        for (; b.isValid(); b = b.previous()) {
            if (QTextCursor(b).currentFrame() != doc.rootFrame() || noText(b))
                break;
            if (groupHeading(b))
                return withHeadingsAbove(doc, b);
        }
        return last.isValid() && QTextCursor(last).currentFrame() == doc.rootFrame() && !noText(last) ? withHeadingsAbove(doc, last) : QTextBlock();
    }

    // The headings (h1-h6) right above a table's introducing text go with it: a match day's
    // heading over its division's name.
    static QTextBlock withHeadingsAbove(QTextDocument& doc, QTextBlock b)
    {
        for (QTextBlock p = b.previous();
             p.isValid() && QTextCursor(p).currentFrame() == doc.rootFrame() && !noText(p) && p.blockFormat().headingLevel() > 0; p = p.previous())
            b = p;
        return b;
    }

    // A table with what introduces it: when a page end cuts it from its column titles and first
    // min(3, rows) rows, or cuts a small table (a block without column titles, or one that takes
    // no more than a third of a page) anywhere, they all start the next page.
    static Cut cutTableStart(QTextDocument& doc, QTextTable& t, const std::vector<std::pair<int, int>>& groups, double pageHeight)
    {
        auto pageOf = [pageHeight](double y) { return int(std::floor(y / pageHeight)); };
        if (groups.empty())
            return {};
        const QTextBlock intro = introOf(doc, t);
        const double top = intro.isValid() ? doc.documentLayout()->blockBoundingRect(intro).top() : tableTopOf(doc, t);
        const size_t kept = keptRows(doc, t, groups, pageHeight);
        const auto [first, last] = groups[kept];
        const double bottom = textExtent(doc, t, first, last).second;
        const int page = pageOf(top);
        if (!(bottom > top) || pageOf(bottom - 0.5) <= page || bottom - top > pageHeight || top - page * pageHeight < 1)
            return {};
        if (intro.isValid()) {
            if (intro.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore || intro.blockFormat().hasProperty(kStaysWithTable))
                return {top, {}, true};
            // Where the text's top margin on the next page leaves the rows cut there too and the
            // table's first rows fit under the text here, moving them would only push the table
            // off a page it starts on: the text stays.
            const auto [s3, e3] = groups[std::min({kept, groups.size() - 1, firstBodyGroup(t, groups) + 2})];
            const bool threeFit = pageOf(textExtent(doc, t, s3, e3).second - 0.5) <= page;
            auto move = [&doc, &t, intro, first, last, page, pageOf, threeFit] {
                breakBefore(intro)();
                if (threeFit && pageOf(textExtent(doc, t, first, last).second - 0.5) > page + 1) {
                    QTextBlockFormat f = intro.blockFormat();
                    f.setPageBreakPolicy(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
                    f.setProperty(kStaysWithTable, true);
                    QTextCursor(intro).setBlockFormat(f);
                }
            };
            return {top, move, false, breakBefore(intro, false), intro};
        }
        if (t.format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            return {top, {}, true};
        return {top, tableOnNextPage(&t), false, tableOnNextPage(&t, false)};
    }

    // The last of the row groups that go with a table's start as the document lays it out now: a
    // small table's (one without column titles, or one that takes no more than a third of a page)
    // last, another one's third.
    static size_t keptRows(QTextDocument& doc, QTextTable& t, const std::vector<std::pair<int, int>>& groups, double pageHeight)
    {
        const double whole = textExtent(doc, t, groups.back().first, groups.back().second).second - tableTopOf(doc, t);
        const bool small = whole <= pageHeight && (t.format().headerRowCount() <= 0 || whole <= pageHeight / 3);
        return small ? groups.size() - 1 : std::min(groups.size() - 1, firstBodyGroup(t, groups) + 2);
    }

    // The first row group below the column titles.
    static size_t firstBodyGroup(QTextTable& t, const std::vector<std::pair<int, int>>& groups)
    {
        const int headerRows = std::max(0, t.format().headerRowCount());
        size_t first = 0;
        while (first < groups.size() && groups[first].first < headerRows)
            ++first;
        return first;
    }

    // A rule that closes a club's block but that a page end moved overleaf would be drawn as a
    // second line right under the header's: it is not drawn there but at the foot of the page
    // before, under what it closes. Its block stays, yet a table after it may then start at the
    // page's top: the keeping walk moves each rule as it meets it, so what follows is kept as it
    // then stands; this pass finds those a walk did not meet.
    static void moveRulesOffPageTops(QTextDocument& doc, double bodyHeight, std::map<int, FootRule>& moved)
    {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            moveRuleOffPageTop(doc, b, onGrid(bodyHeight), moved);
    }

    // The frame of the body a block stands in: the root frame, or the table (or other frame) of
    // the body that holds it.
    static QTextFrame* bodyFrameOf(QTextDocument& doc, const QTextBlock& b)
    {
        QTextFrame* frame = QTextCursor(b).currentFrame();
        while (frame && frame->parentFrame() && frame->parentFrame() != doc.rootFrame())
            frame = frame->parentFrame();
        return frame;
    }

    static bool ruleOfBody(QTextDocument& doc, const QTextBlock& b)
    {
        return b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) && QTextCursor(b).currentFrame() == doc.rootFrame();
    }

    static void moveRuleOffPageTop(QTextDocument& doc, const QTextBlock& b, double pageHeight, std::map<int, FootRule>& moved)
    {
        if (!ruleOfBody(doc, b))
            return;
        QAbstractTextDocumentLayout* layout = doc.documentLayout();
        const QTextBlock before = b.previous();
        if (!before.isValid())
            return;
        layout->blockBoundingRect(b); // laid out up to the rule (Qt lays a document out lazily)
        const QTextLayout* l = b.layout();
        if (!l || l->lineCount() == 0)
            return;
        // Qt moves the rule's line over the page end, not its block's box; it draws the rule in
        // the middle of the line, which may lie overleaf while the line's top does not.
        const int page = int(std::floor((l->position().y() + l->boundingRect().center().y()) / pageHeight));
        // What stands right before it: a text of the body, or the table (or other frame) it closes.
        QTextFrame* frame = bodyFrameOf(doc, before);
        const double beforeBottom = frame && frame != doc.rootFrame() ? layout->frameBoundingRect(frame).bottom()
                                                                      : layout->blockBoundingRect(before).bottom();
        if (page == 0 || beforeBottom > page * pageHeight + 0.5)
            return;
        QTextBlockFormat f = b.blockFormat();
        // Where the line would stand had it fit: the middle of its line below the block's margin.
        moved[page - 1] = {std::min(beforeBottom + f.topMargin() + l->lineAt(0).height() / 2, page * pageHeight - 1), f};
        f.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        QTextCursor(b).setBlockFormat(f);
    }

    // Qt counts a table whose cells' padding reaches a little over a page end as ending on the next
    // page: a page break right after it (a group that starts a page of its own) then leaves that
    // page empty. The break goes, and the text stands where the break would have put it on that
    // page: its top margin less what the table reaches over. Where Qt will not lay it there (a
    // margin that would have to be less than none), the break stays. True where the break went.
    static bool closeEmptyPageBefore(QTextDocument& doc, const QTextBlock& b, double pageHeight)
    {
        if (!(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) || QTextCursor(b).currentFrame() != doc.rootFrame())
            return false;
        auto* layout = doc.documentLayout();
        const double top = layout->blockBoundingRect(b).top();
        const int page = int(std::floor(top / pageHeight));
        // The lowest text before it: a table's last row, else a text block's.
        double above = -1;
        for (QTextBlock p = b.previous(); p.isValid() && above < 0; p = p.previous()) {
            if (noText(p))
                continue;
            QTextFrame* frame = bodyFrameOf(doc, p);
            if (auto* t = qobject_cast<QTextTable*>(frame))
                above = textExtent(doc, *t, t->rows() - 1, t->rows() - 1).second;
            else if (frame == doc.rootFrame())
                above = layout->blockBoundingRect(p).bottom();
            else
                return false;
        }
        if (above < 0 || int(std::floor((above - 0.5) / pageHeight)) >= page - 1)
            return false;
        const QTextBlockFormat was = b.blockFormat();
        QTextBlockFormat f = was;
        f.setPageBreakPolicy(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(f);
        const double want = top - pageHeight;
        const double scale = double(layoutDevice()->logicalDpiY()) / qt_defaultDpiY(); // as Qt scales a margin
        const double from = layout->blockBoundingRect(b).top();
        // Right after a table Qt gives a text no top margin: the table's bottom margin takes it.
        QTextTable* table = qobject_cast<QTextTable*>(bodyFrameOf(doc, b.previous()));
        const QTextTableFormat tableWas = table ? table->format() : QTextTableFormat();
        if (table) {
            QTextTableFormat tf = tableWas;
            tf.setBottomMargin(std::max(0.0, tf.bottomMargin() + (want - from) / scale));
            table->setFormat(tf);
        } else {
            f.setTopMargin(std::max(0.0, f.topMargin() + (want - from) / scale));
            QTextCursor(b).setBlockFormat(f);
        }
        const double now = layout->blockBoundingRect(b).top();
        if (std::abs(now - want) <= 0.25 && int(std::floor(now / pageHeight)) == page - 1)
            return true;
        if (table)
            table->setFormat(tableWas);
        QTextCursor(b).setBlockFormat(was);
        return false;
    }

    // A page's height on Qt's 1/64 grid, where the layout counts its pages.
    static double onGrid(double height) { return std::floor(height * 64) / 64; }

    // A line's top in the document (its block's box starts at the layout's place).
    static double lineTop(const QTextBlock& b, const QTextLine& line)
    {
        return b.document()->documentLayout()->blockBoundingRect(b).top() + line.y();
    }

    // A text block's own cut (cutLineAt), else the block as an intro cut from the text block
    // right after it: it starts the next page, with the headings right above it. (Before a table
    // it is the table's intro: cutTableStart.) A text that ends in "word:" introduces what follows
    // it ("Spielgemeinschaft aus:" over a joint team's members).
    static Cut cutTextAt(QTextDocument& doc, const QTextBlock& b, double pageHeight)
    {
        if (Cut own = cutLineAt(b, pageHeight); own.fix || own.stuck)
            return own;
        const QTextBlock next = b.next();
        if (!introducesNextRow(b.text()) || !next.isValid() || QTextCursor(next).currentFrame() != doc.rootFrame() || noText(next))
            return {};
        // Laid out up to the next block (Qt lays a document out lazily).
        doc.documentLayout()->blockBoundingRect(next);
        const QTextLayout* l = b.layout();
        const QTextLayout* nl = next.layout();
        if (!l || l->lineCount() == 0 || !nl || nl->lineCount() == 0)
            return {};
        const QTextLine last = l->lineAt(l->lineCount() - 1), first = nl->lineAt(0);
        auto pageOf = [pageHeight](double y) { return int(std::floor(y / pageHeight)); };
        const int page = pageOf(lineTop(b, last) + last.ascent() + last.descent() - 0.5);
        if (pageOf(lineTop(next, first) + first.ascent() + first.descent() - 0.5) <= page)
            return {};
        const QTextBlock from = withHeadingsAbove(doc, b);
        const double top = doc.documentLayout()->blockBoundingRect(from).top();
        if (top - pageOf(top) * pageHeight < 1 || pageOf(top) != page)
            return {};
        if (from.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            return {top, {}, true};
        return {top, breakBefore(from), false, breakBefore(from, false), from};
    }

    // A text block whose first line's letters a page end cuts (Qt may leave one there after a
    // table): the page would draw it clipped at its foot and the next page again at its top. It
    // starts the next page. (A line whose leading alone reaches over the end stays: the next page
    // does not draw it, see paintPage.) So does a block that fits on a page and that a page end
    // parts between its lines: Qt draws a block's line just above the clip as well, so the next
    // page would hold an unseen copy of the line before the end.
    static Cut cutLineAt(const QTextBlock& b, double pageHeight)
    {
        const QTextLayout* l = b.layout();
        if (!l || l->lineCount() == 0)
            return {};
        const QTextLine line = l->lineAt(0);
        const double top = lineTop(b, line);
        const int page = int(std::floor(top / pageHeight));
        double lines = 0;
        for (int i = 0; i < l->lineCount(); ++i)
            lines += l->lineAt(i).height();
        const QTextLine last = l->lineAt(l->lineCount() - 1);
        const bool parted = lines <= pageHeight && int(std::floor((lineTop(b, last) + last.ascent() + last.descent() - 0.5) / pageHeight)) > page;
        if ((!parted && int(std::floor((top + line.ascent() + line.descent() - 0.5) / pageHeight)) <= page) || top - page * pageHeight < 1)
            return {};
        if (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            return {top, {}, true};
        return {top, breakBefore(b), false, breakBefore(b, false), b};
    }

    // The table's top.
    static double tableTopOf(QTextDocument& doc, QTextTable& t)
    {
        return doc.documentLayout()->frameBoundingRect(&t).top();
    }

    // Padding below the row before pushes this row's text to the next page's top, where Qt
    // starts the row anew below the repeated header rows.
    static std::function<void()> pushRow(QTextTable* t, int s, double push)
    {
        return [t, s, push] {
            for (int c = 0; c < t->columns(); ++c) {
                QTextTableCell cell = t->cellAt(s - 1, c);
                if (cell.column() != c || cell.row() + cell.rowSpan() != s)
                    continue;
                QTextTableCellFormat f = cell.format().toTableCellFormat();
                const double base = f.hasProperty(QTextFormat::TableCellBottomPadding) ? f.bottomPadding() : t->format().cellPadding();
                f.setBottomPadding(base + push);
                f.setProperty(kPushedBy, f.property(kPushedBy).toDouble() + push);
                cell.setFormat(f);
            }
        };
    }

    // The first row goes with the column titles: the table starts on the next page.
    static std::function<void()> tableOnNextPage(QTextTable* t, bool on = true)
    {
        return [t, on] {
            QTextTableFormat f = t->format();
            f.setPageBreakPolicy(on ? f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore
                                    : f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
            t->setFormat(f);
        };
    }

    // Qt moves a table's column titles and first row overleaf where they do not fit, and the
    // table with them, but leaves the table on the page before where nothing (margin, border,
    // spacing) stands above its first row: the titles then start the next page twice, once as
    // the table's own and once repeated as for a table going on. Such a table starts the next
    // page itself; its rows stay where they are.
    static void startTablesWithTheirRows(QTextDocument& doc, double bodyHeight)
    {
        const double pageHeight = onGrid(bodyHeight);
        std::vector<QTextTable*> tables;
        collectTables(doc.rootFrame(), tables);
        for (QTextTable* t : tables) {
            const QTextTableFormat f = t->format();
            if (t->parentFrame() != doc.rootFrame() || f.headerRowCount() <= 0 || (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ||
                f.topMargin() + f.border() + f.padding() + f.cellSpacing() > 0)
                continue;
            const double first = tableTopOf(doc, *t);
            const int page = int(std::floor(first / pageHeight));
            QTextBlock before = doc.findBlock(t->firstPosition() - 1);
            if (before.isValid() && before.text().isEmpty() && before.position() + before.length() >= t->firstPosition())
                before = before.previous(); // the table's own frame mark
            if (page == 0 || !before.isValid() || doc.documentLayout()->blockBoundingRect(before).bottom() >= page * pageHeight)
                continue;
            tableOnNextPage(t)();
            // A table that stood at the page's top already would go a page further.
            if (std::abs(tableTopOf(doc, *t) - first) > 0.01)
                tableOnNextPage(t, false)();
        }
    }

    // The former way, kept for the tests to compare pages with: the first cut of the whole
    // document is fixed and the whole document laid out again before the next is looked for.
    void keepTogetherByRelayout(QTextDocument& doc, double pageHeight) const
    {
        const std::vector<GroupMark> marks = groupMarks(doc);
        std::vector<QTextTable*> tables;
        collectTables(doc.rootFrame(), tables);
        size_t guard = marks.size() + 10;
        for (QTextTable* t : tables)
            guard += size_t(t->rows());
        // One fix per introducing text block too; no more, as a walk that finds no end stops there.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (introducesNextRow(b.text()))
                ++guard;
        // A table's row groups stay as they are while the walk moves rows: read once.
        std::map<QTextTable*, std::vector<std::pair<int, int>>> groupsOf, joinedOf;
        for (QTextTable* t : tables) {
            groupsOf[t] = tableRowGroups(*t);
            joinedOf[t] = withIntroRows(*t, groupsOf[t], std::max(0, t->format().headerRowCount()));
        }
        // A break that Qt puts a page too far (after a table that ends at a page end) leaves a page
        // empty: it is taken back and the text stays where it was, as in the one pass.
        std::set<size_t> refused;     // kept groups' marks
        std::vector<double> refusedAt; // tops of texts and tables
        auto isRefused = [&refusedAt](const Cut& c) {
            return std::any_of(refusedAt.begin(), refusedAt.end(), [&c](double y) { return std::abs(y - c.y) < 0.01; });
        };
        auto* layout = doc.documentLayout();
        while (guard-- > 0) {
            layout->documentSize(); // the finished layout, as the one pass walks it
            size_t mark = 0;
            Cut group = cutGroup(doc, marks, pageHeight, refused, mark);
            Cut row = cutRow(doc, tables, joinedOf, pageHeight);
            const double grid = onGrid(pageHeight);
            for (QTextTable* t : tables)
                if (t->parentFrame() == doc.rootFrame())
                    if (Cut start = cutTableStart(doc, *t, groupsOf[t], grid); start.fix && start.y < row.y && !isRefused(start))
                        row = start;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                if (QTextCursor(b).currentFrame() == doc.rootFrame() && !noText(b))
                    if (Cut line = cutTextAt(doc, b, grid); line.fix && line.y < row.y && !isRefused(line)) {
                        row = line;
                        break;
                    }
            Cut& first = group.y <= row.y ? group : row;
            if (!first.fix)
                break;
            // What the fix moves: the group's mark, else the text or table that starts at the cut.
            QTextBlock moved = &first == &group ? marks[mark].block : QTextBlock();
            for (QTextBlock b = doc.begin(); !moved.isValid() && first.undo && b.isValid(); b = b.next())
                if (std::abs(layout->blockBoundingRect(b).top() - first.y) < 0.01)
                    moved = b;
            first.fix();
            if (moved.isValid() && int(std::floor(layout->blockBoundingRect(moved).top() / grid)) > int(std::floor(first.y / grid)) + 1 &&
                !(first.breaks.isValid() && closeEmptyPageBefore(doc, first.breaks, grid))) {
                if (&first == &group) {
                    first.undo();
                    refused.insert(mark);
                } else {
                    first.undo();
                    refusedAt.push_back(first.y);
                }
            }
        }
        // Each closed page moves what follows up by a whole page: the fixes below stay as made.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            closeEmptyPageBefore(doc, b, onGrid(pageHeight));
    }

    std::vector<GroupMark> groupMarks(QTextDocument& doc) const
    {
        std::vector<GroupMark> marks;
        bool any = false;
        for (bool k : keepLevels)
            any = any || k;
        if (!any)
            return marks;
        static const QRegularExpression rx(QStringLiteral("^group(\\d+)$"));
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                for (const QString& name : it.fragment().charFormat().anchorNames()) {
                    auto m = rx.match(name);
                    if (m.hasMatch())
                        marks.push_back({m.captured(1).toInt(), b});
                }
            }
        }
        return marks;
    }

    // The first kept group that a page break cuts and that fits on a page.
    Cut cutGroup(QTextDocument& doc, const std::vector<GroupMark>& marks, double pageHeight, const std::set<size_t>& refused, size_t& mark) const
    {
        for (size_t i = 0; i < marks.size(); ++i) {
            const GroupMark& g = marks[i];
            if (g.level < 0 || size_t(g.level) >= keepLevels.size() || !keepLevels[size_t(g.level)] || refused.count(i))
                continue;
            if (QTextCursor(g.block).currentTable())
                continue; // page breaks apply to blocks outside tables only
            if (Cut cut = cutGroupAt(doc, marks, i, pageHeight); cut.fix && !cut.stuck) {
                mark = i;
                return cut;
            }
        }
        return {};
    }

    static void collectTables(QTextFrame* frame, std::vector<QTextTable*>& out)
    {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                out.push_back(t);
            collectTables(child, out);
        }
    }

    // Top and bottom of the text in the cells that start in rows [first, last].
    static std::pair<double, double> textExtent(QTextDocument& doc, QTextTable& t, int first, int last)
    {
        auto* layout = doc.documentLayout();
        double top = std::numeric_limits<double>::infinity();
        double bottom = -top;
        for (int r = first; r <= last; ++r)
            for (int c = 0; c < t.columns(); ++c) {
                const QTextTableCell cell = t.cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                for (QTextBlock b = doc.findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition(); b = b.next()) {
                    const QRectF rect = layout->blockBoundingRect(b);
                    top = std::min(top, rect.top());
                    bottom = std::max(bottom, rect.bottom());
                }
            }
        return {top, bottom};
    }

    // The first table row (rows joined by a cell spanning them count as one) whose text a page
    // break cuts and that is not already the first row on its page. Qt splits a cell between
    // its lines; the row moves whole to the next page instead.
    static Cut cutRow(QTextDocument& doc, const std::vector<QTextTable*>& tables, std::map<QTextTable*, std::vector<std::pair<int, int>>>& joined,
                      double pageHeight)
    {
        auto pageOf = [pageHeight](double y) { return int(std::floor(y / pageHeight)); };
        Cut first;
        for (QTextTable* t : tables) {
            const int headerRows = std::max(0, t->format().headerRowCount());
            int prevBottomPage = -1;
            for (const auto& [s, e] : joined[t]) {
                const auto [top, bottom] = textExtent(doc, *t, s, e);
                if (!(top < bottom))
                    continue;
                const int page = pageOf(top);
                const bool cut = s >= headerRows && pageOf(bottom - 0.5) > page && top < first.y;
                if (cut && s > headerRows && prevBottomPage == page) {
                    first = {top, pushRow(t, s, (page + 1) * pageHeight - top + 0.25)};
                } else if (cut && s == headerRows && t->parentFrame() == doc.rootFrame()) {
                    const double tableTop = doc.documentLayout()->frameBoundingRect(t).top();
                    if (pageOf(tableTop) == page && tableTop - page * pageHeight >= 1)
                        first = {top, tableOnNextPage(t)};
                }
                prevBottomPage = pageOf(bottom - 0.5);
            }
        }
        return first;
    }

    void drawDoc(QPainter& p, QTextDocument& doc, const QRectF& clip, const QRectF& layoutClip = {}) const
    {
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        ctx.clip = layoutClip.isNull() ? clip : layoutClip;
        p.setClipRect(clip, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        doc.documentLayout()->draw(&p, ctx);
    }
};

ReportDocument::ReportDocument(const ReportTemplate& tmpl, const Gathered& data, std::vector<bool> keepLevels, const QString& title,
                               const QString& name)
    : d(std::make_unique<Impl>())
{
    d->file = tmpl.file;
    d->name = name;
    d->title = title;
    d->pageLayout = tmpl.pageLayout();
    d->styles = tmpl.styles;
    d->headerTemplate = tmpl.header;
    d->footerTemplate = tmpl.footer;
    d->pageData = pageData(data.all);
    d->keepLevels = std::move(keepLevels);
    d->firstPageTopMm = data.firstPageTopMm;
    d->placed = tmpl.placed;
    d->labels = tmpl.labels;
    if (tmpl.labels.present) {
        // Each main row is one label: the body and its placed blocks see the row's fields.
        const Data* rows = data.all.get("rows");
        if (rows && rows->is_list()) {
            for (const Data& row : rows->list_value()) {
                Data ctx = row;
                for (const char* n : {"title", "today", "formula", "is"})
                    if (const Data* v = d->pageData.get(n))
                        ctx.set(n, *v);
                d->labelBodies.push_back(renderText(tmpl.body, ctx, tmpl.file));
                std::vector<QString> placed;
                for (const PlacedBlock& b : tmpl.placed)
                    placed.push_back(renderText(b.html, ctx, tmpl.file));
                d->labelPlaced.push_back(std::move(placed));
            }
        }
        d->body = d->labelBodies.empty() ? QString() : d->labelBodies.front();
        for (size_t i = 1; i < d->labelBodies.size(); ++i)
            d->body += QLatin1Char('\n') + d->labelBodies[i];
    } else {
        d->body = renderText(tmpl.body, data.all, tmpl.file);
        const int minimum = rowListMinimum(d->body);
        QString why;
        d->rows = RowList::parse(d->body, minimum, &why);
        // A short body is laid out whole by choice; a long one only where its shape asks for it.
        if (!d->rows && d->body.count(QLatin1String("<tr")) >= std::max(1, minimum)) {
            d->wholeWhy = why;
            qCWarning(lcReportLayout).noquote() << "whole-document layout for" << QFileInfo(tmpl.file).fileName() << "-" << why;
        }
    }
    // Header, footer and placed blocks are rendered per page; check their text now rather than mid-print.
    d->pageDoc(d->headerTemplate, 1, 1, 100);
    d->pageDoc(d->footerTemplate, 1, 1, 100);
    if (!tmpl.labels.present)
        for (const PlacedBlock& b : tmpl.placed)
            d->pageDoc(b.html, 1, 1, 100);
}

ReportDocument::~ReportDocument() = default;

QString ReportDocument::name() const
{
    return d->name;
}

QString ReportDocument::title() const
{
    return d->title;
}

QPageLayout ReportDocument::pageLayout() const
{
    return d->pageLayout;
}

const QString& ReportDocument::bodyHtml() const
{
    return d->body;
}

bool ReportDocument::pagedByRows() const
{
    return d->rows != nullptr;
}

QString ReportDocument::wholeDocumentReason() const
{
    return d->wholeWhy;
}

std::vector<QString> ReportDocument::pageRows(int page) const
{
    return d->rows ? d->rows->pageRows(page) : std::vector<QString>();
}

int setRowListThreshold(int rows)
{
    return std::exchange(rowListThreshold(), rows);
}

bool setKeepTogetherByRelayout(bool on)
{
    return std::exchange(keepByRelayout(), on);
}

int ReportDocument::pageCount(const QPageLayout& layout) const
{
    return d->laidOut(layout).pages;
}

bool ReportDocument::layOut(const QPageLayout& layout, const LayoutProgress& progress) const
{
    try {
        d->laidOut(layout, progress);
        return true;
    } catch (const LayoutCancelled&) {
        return false;
    }
}

int ReportDocument::paintPages(QPagedPaintDevice& device, QPainter& p, bool ownLayout) const
{
    if (ownLayout)
        device.setPageLayout(d->pageLayout);
    const QPageLayout pl = device.pageLayout();
    const int pages = d->laidOut(pl).pages;
    for (int page = 0; page < pages; ++page) {
        tellPrintPainting(page + 1);
        if (page > 0)
            device.newPage();
        paintPage(p, pl, device.logicalDpiX(), device.logicalDpiY(), page);
    }
    return pages;
}

void ReportDocument::paintPage(QPainter& p, const QPageLayout& pl, double dpiX, double dpiY, int page) const
{
    const Impl::Laid& l = d->laidOut(pl);
    if (page < 0 || page >= l.pages)
        return;
    const double sx = dpiX / kLayoutDpi;
    const double sy = dpiY / kLayoutDpi;
    const double width = l.area.width();
    // Placed blocks and labels count from the paper's corner; the painter starts at the margins.
    const QPointF paperMm = pl.mode() == QPageLayout::FullPageMode ? QPointF() : -pl.paintRect(QPageLayout::Millimeter).topLeft();
    const int perPage = d->labels.columns * d->labels.rows;
    p.save();
    p.scale(sx, sy);
    if (d->labels.present) {
        for (int i = page * perPage; i < std::min<int>((page + 1) * perPage, int(d->labelBodies.size())); ++i) {
            const int cell = i - page * perPage;
            const QPointF cellMm = paperMm + QPointF(d->labels.left + (cell % d->labels.columns) * d->labels.leftStep,
                                                     d->labels.top + (cell / d->labels.columns) * d->labels.topStep);
            auto doc = d->makeDoc(d->labelBodies[size_t(i)], mm(d->labels.cellMm.width()));
            p.save();
            p.translate(mm(cellMm.x()), mm(cellMm.y()));
            d->drawDoc(p, *doc, QRectF(0, 0, mm(d->labels.cellMm.width()), mm(d->labels.cellMm.height())));
            p.restore();
            p.save();
            p.setClipRect(QRectF(mm(cellMm.x()), mm(cellMm.y()), mm(d->labels.cellMm.width()), mm(d->labels.cellMm.height())));
            d->drawPlaced(p, d->placed, d->labelPlaced[size_t(i)], cellMm);
            p.restore();
        }
        p.restore();
        return;
    }
    if (auto h = d->pageDoc(d->headerTemplate, page + 1, l.pages, width)) {
        p.save();
        d->drawDoc(p, *h, QRectF(0, 0, width, l.bodyTop));
        p.restore();
    }
    if (d->rows) {
        p.save();
        p.translate(0, l.bodyTop);
        p.setClipRect(QRectF(0, 0, width, l.bodyHeight), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        d->rows->paintPage(p, page);
        p.restore();
    } else {
        p.save();
        p.translate(0, l.bodyTop - page * l.bodyHeight);
        // The layout's clip stops short of the page's last half unit: otherwise the repeated
        // header row of the next page, which starts on the boundary, is drawn (unseen) here too.
        // It starts two units below the page's top: a line of the page before whose leading
        // reaches over the boundary is not drawn (unseen) here again.
        const QRectF clip(0, page * l.bodyHeight, width, l.bodyHeight);
        const QRectF layoutClip(0, page * l.bodyHeight + 2, width, l.bodyHeight - 2.5);
        const auto foot = l.feet.find(page);
        if (foot == l.feet.end()) {
            d->drawDoc(p, *l.body, clip, layoutClip);
        } else {
            // A table's stretched last row: the page is drawn down to the row's natural bottom, then
            // the rest of the stretched row (its bottom edge) right under it, across the body: Qt
            // draws the table's frame a little left of the box it reports.
            const Impl::TableFoot& f = foot->second;
            p.save();
            d->drawDoc(p, *l.body, QRectF(clip.left(), clip.top(), clip.width(), f.top - clip.top()), layoutClip);
            p.restore();
            const QRectF edge = QRectF(clip.left(), f.top + f.stretch, clip.width(), clip.bottom() - f.top - f.stretch).intersected(layoutClip);
            if (edge.height() > 0) {
                p.save();
                p.translate(0, -f.stretch);
                d->drawDoc(p, *l.body, edge, edge);
                p.restore();
            }
        }
        if (const auto rule = l.footRules.find(page); rule != l.footRules.end()) {
            // The rule alone, as Qt draws it: its line in the middle of its block.
            auto doc = d->makeDoc(QString(), width);
            QTextCursor(doc.get()).setBlockFormat(rule->second.format);
            const double middle = doc->documentLayout()->blockBoundingRect(doc->begin()).center().y();
            p.save();
            p.translate(0, rule->second.y - middle);
            d->drawDoc(p, *doc, QRectF(0, middle - 1, width, 2));
            p.restore();
        }
        p.restore();
    }
    if (auto f = d->pageDoc(d->footerTemplate, page + 1, l.pages, width)) {
        const double h = f->size().height();
        p.save();
        p.translate(0, l.area.height() - h);
        d->drawDoc(p, *f, QRectF(0, 0, width, h));
        p.restore();
    }
    std::vector<PlacedBlock> blocks;
    std::vector<QString> html;
    for (const PlacedBlock& b : d->placed)
        if (page == 0 || b.allPages) {
            blocks.push_back(b);
            Data data = d->pageData;
            data.set("page", Data(std::to_string(page + 1)));
            data.set("pages", Data(std::to_string(l.pages)));
            data.set("first", Data(page == 0));
            data.set("last", Data(page + 1 == l.pages));
            html.push_back(renderText(b.html, data, d->file));
        }
    p.save();
    p.setClipping(false);
    d->drawPlaced(p, blocks, html, paperMm);
    p.restore();
    p.restore();
}

} // namespace vnx::report
