// The pages are counted from the measured heights, each page end put where the whole document
// would put it. A row stays on its page while its text and the room Qt's table layout asks below
// it (its cells' bottom padding, the table's spacing, both borders, its padding and top margin)
// fit. A group's heading or a text right before a table moves to the next page unless the table's
// titles and first three rows (a small table: all of it) fit below it, and only where the two fit
// on a page: never a heading or column titles alone at a page end. A small table that fits on a
// page starts the next one rather than split, unless a heading or text introduces it (it stays
// under that). A kept group starts the next page where it would be cut and fits on one; a row
// whose text ends in a colon goes over a page end with the row below it.
#include "platform/report/RowListImpl.h"

#include "platform/report/Printable.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vnx::report {

namespace {

struct Unit {
    bool text = true;
    int a = 0, b = 0;
    double height = 0; // text: its height; row: its text's bottom from its top
    double pitch = 0;  // to the next unit's top (row: the next row's top)
    double margin = 0; // a text's top margin after a page break
    double first = 0;  // a text's first line's bottom
};

} // namespace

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
    m.pageHeight = height;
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
            // Qt moves a row whose first lines do not fit; one it would part between its lines, or
            // that the keeping moves, the whole document moves by padding the row above.
            double firstLines = 0;
            for (const CellInfo& ci : m.sigs[size_t(t.sig)].shapeInfo[size_t(t.rows[size_t(u.b)].shape)].cells)
                firstLines = std::max(firstLines, ci.top + ci.lineHeight);
            if (rowTop + std::min(u.height, firstLines) + under <= limit && !m.pages.back().empty() && m.pages.back().back().kind == Kind::Row)
                m.pages.back().back().padded = true;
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

} // namespace vnx::report
