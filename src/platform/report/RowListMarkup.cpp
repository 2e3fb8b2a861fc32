// Reading the body: texts between tables and tables of plain rows, each row with its markup
// shape (its text runs as "X": rows of one shape lay out alike). Anything else (free text in a
// table, nested tables or blocks in cells, cells spanning rows, a comment) is refused with its
// reason, and the body is laid out as a whole document. Text between tables is one unit per
// top-level paragraph, so a page may end between a total and the next group's heading; markup
// without text (a group's anchor, an empty paragraph) goes with the text after it, or right
// before a table with the table, as Qt lays it into the table's first cell.
#include "platform/report/RowListImpl.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace vnx::report {

namespace {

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

} // namespace

namespace rowlist {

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

bool isBlank(QStringView s)
{
    for (QChar c : s)
        if (!c.isSpace())
            return false;
    return true;
}

} // namespace rowlist

namespace {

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

} // namespace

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

} // namespace vnx::report
