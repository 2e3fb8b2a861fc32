#include "common/PageRules.h"

#include "common/HtmlTree.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringEncoder>

#include <algorithm>
#include <map>

namespace vnx::test {

QString pageRuleName(PageRule rule)
{
    static const char* names[] = {"GroupSplit", "LoneHeading", "EmptyPage", "RowTwice", "RowMissing", "PageNumbers", "BrokenWord", "ColumnsMove", "LineCut", "LoneIntro"};
    return QString::fromLatin1(names[int(rule)]);
}

QStringList PrintedLine::texts() const
{
    QStringList out;
    for (const PdfWord& w : words)
        out << w.text;
    return out;
}

PrintedPdf printedFromWords(const std::vector<PdfWord>& words, const std::vector<QSizeF>& pageSizes)
{
    PrintedPdf out;
    out.pageSizes = pageSizes;
    int pages = int(pageSizes.size());
    for (const PdfWord& w : words)
        pages = std::max(pages, w.page + 1);
    out.pages.resize(size_t(pages));
    std::vector<std::vector<PdfWord>> on(static_cast<size_t>(pages));
    for (const PdfWord& w : words)
        on[size_t(w.page)].push_back(w);
    for (int p = 0; p < pages; ++p) {
        auto& ws = on[size_t(p)];
        std::stable_sort(ws.begin(), ws.end(), [](const PdfWord& a, const PdfWord& b) { return a.y < b.y; });
        auto& lines = out.pages[size_t(p)];
        for (const PdfWord& w : ws) {
            if (lines.empty() || w.y - lines.back().top > 2)
                lines.push_back({p, w.y, w.yMax, {}});
            PrintedLine& l = lines.back();
            l.words.push_back(w);
            l.bottom = std::max(l.bottom, w.yMax);
        }
        for (PrintedLine& l : lines)
            std::stable_sort(l.words.begin(), l.words.end(), [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
    }
    return out;
}

PrintedPdf readPrinted(const QString& pdfFile)
{
    std::vector<QSizeF> sizes;
    const auto words = pdfWordBoxes(pdfFile, &sizes);
    return printedFromWords(words, sizes);
}

int PageRulesResult::count(PageRule rule) const
{
    return int(std::count_if(findings.begin(), findings.end(), [rule](const PageFinding& f) { return f.rule == rule; }));
}

std::array<int, size_t(PageRule::Count)> PageRulesResult::counts() const
{
    std::array<int, size_t(PageRule::Count)> out{};
    for (const PageFinding& f : findings)
        ++out[size_t(f.rule)];
    return out;
}

QString PageRulesResult::report() const
{
    QStringList out;
    for (const PageFinding& f : findings)
        out << QStringLiteral("%1, page %2: %3").arg(pageRuleName(f.rule)).arg(f.page).arg(f.text);
    return out.join(QLatin1Char('\n'));
}

namespace {

QStringList wordsOf(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

int letters(const QStringList& words)
{
    int n = 0;
    for (const QString& w : words)
        n += int(w.size());
    return n;
}

QString normalisedRunning(const QString& text)
{
    static const QRegularExpression rx(QStringLiteral("Seite \\d+ von \\d+"));
    QString t = text;
    return t.replace(rx, QStringLiteral("Seite # von #"));
}

// A letter: its running lines on one page hold no page label; from page 2 on it reads "Seite n".
bool numbersPagesAsLetter(const ExpectedPrint& expected)
{
    return !expected.runningLines.empty() && std::none_of(expected.runningLines.begin(), expected.runningLines.end(), [](const RunningLine& r) {
        return r.text.contains(QLatin1String("Seite"));
    });
}

// The running lines: as the caller wrote them, or made of their words only (a header whose
// cells stand a little apart may read as two lines); a letter's page label too.
class Running {
public:
    explicit Running(const ExpectedPrint& expected) : m_at(expected.runningLines), m_letter(numbersPagesAsLetter(expected))
    {
        for (RunningLine& l : m_at)
            l.text = wordsOf(normalisedRunning(l.text)).join(QLatin1Char(' '));
        for (const QString& t : expected.running) {
            const QString n = normalisedRunning(t);
            m_lines.insert(wordsOf(n).join(QLatin1Char(' ')));
            for (const QString& w : wordsOf(n))
                m_words.insert(w);
        }
    }
    bool is(const PrintedLine& line) const
    {
        const QStringList ws = wordsOf(normalisedRunning(line.text()));
        static const QRegularExpression letterLabel(QStringLiteral("^Seite \\d+$"));
        if (m_letter && letterLabel.match(ws.join(QLatin1Char(' '))).hasMatch())
            return true;
        if (!m_at.empty()) {
            const QString t = ws.join(QLatin1Char(' '));
            return std::any_of(m_at.begin(), m_at.end(), [&](const RunningLine& r) { return std::abs(r.top - line.top) <= 2 && r.text == t; });
        }
        if (m_lines.contains(ws.join(QLatin1Char(' '))))
            return true;
        return !ws.isEmpty() && std::all_of(ws.begin(), ws.end(), [this](const QString& w) { return m_words.contains(w); });
    }

private:
    std::vector<RunningLine> m_at;
    bool m_letter;
    QSet<QString> m_lines, m_words;
};

// A printed word stands for a key word when equal, or when it is the start of a longer one (the
// upper part of a word broken inside; the BrokenWord rule tells it).
bool wordMatches(const QString& printed, const QString& key)
{
    return printed == key || (printed.size() >= 4 && key.size() > printed.size() && key.startsWith(printed));
}

// A line starts with the key: all the key's words, or (a wrapped line) at least two of them and
// the whole line.
bool lineMatches(const QStringList& line, const QStringList& key)
{
    if (key.isEmpty() || line.isEmpty())
        return false;
    const qsizetype n = std::min(line.size(), key.size());
    if (n < std::min<qsizetype>(key.size(), 2))
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (!wordMatches(line[i], key[i]))
            return false;
    return true;
}

enum class Kind { Heading, Titles, Row };
struct Item;
bool matches(const QStringList& line, const Item& item);

struct Occurrence {
    bool repeat = false; // a column-title line repeated at the top of a continuation page
    int chars = 0;
    std::vector<const PrintedLine*> lines;
};

struct Item {
    Kind kind;
    int group;
    QStringList key;
    int expectChars = -1;
    QString label;
    // A line of the key's words alone is no such row when the row holds more (a wrapped list's
    // last line "130" is no match 130).
    bool keyAlone = true;
    // Set when cells wrap apart: the row's words, which a line starting the row picks from.
    QStringList all;
    std::vector<Occurrence> occ;
    int firstOcc() const
    {
        for (size_t i = 0; i < occ.size(); ++i)
            if (!occ[i].repeat)
                return int(i);
        return -1;
    }
    // The first printing a reader sees (inside the body's frame), else the first.
    template<typename InFrame>
    int firstShown(const InFrame& inFrame) const
    {
        for (size_t i = 0; i < occ.size(); ++i)
            if (!occ[i].repeat && inFrame(occ[i].lines.front()))
                return int(i);
        return firstOcc();
    }
};

// The first line of a row whose cells wrap apart: the first word first, then words of the row in
// order; at least two (the whole row when it has one).
bool cellsMatch(const QStringList& line, const QStringList& all)
{
    if (line.isEmpty() || all.isEmpty() || !wordMatches(line[0], all[0]) || line.size() < std::min<qsizetype>(2, all.size()))
        return false;
    qsizetype k = 1;
    for (qsizetype i = 1; i < line.size(); ++i, ++k) {
        while (k < all.size() && !wordMatches(line[i], all[k]))
            ++k;
        if (k == all.size())
            return false;
    }
    return true;
}

bool matches(const QStringList& line, const Item& item)
{
    if (!item.all.isEmpty())
        return cellsMatch(line, item.all);
    return lineMatches(line, item.key) && (item.keyAlone || line.size() > item.key.size());
}

struct BodyLine {
    const PrintedLine* line;
    bool firstOnPage;
};

std::vector<BodyLine> bodyLines(const PrintedPdf& printed, const Running& running)
{
    std::vector<BodyLine> out;
    for (const auto& page : printed.pages) {
        bool first = true;
        for (const PrintedLine& l : page)
            if (!running.is(l)) {
                out.push_back({&l, first});
                first = false;
            }
    }
    return out;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

BodyFrame observedBodyFrame(const PrintedPdf& printed, const ExpectedPrint& expected)
{
    // Each page's first and last body line, where a line that stands again at the other side of
    // the page end (a copy Qt lays across it, clipped on one page) gives way to its neighbour.
    const std::vector<BodyLine> body = bodyLines(printed, Running(expected));
    QSet<QString> headWords;
    for (const ExpectedGroup& g : expected.groups)
        for (const QString& t : {g.heading.key, g.titles})
            for (const QString& w : wordsOf(t))
                headWords.insert(w);
    auto headLine = [&](const PrintedLine& l) {
        const QStringList ws = l.texts();
        return !ws.isEmpty() && std::all_of(ws.begin(), ws.end(), [&](const QString& w) { return headWords.contains(w); });
    };
    std::vector<std::vector<const PrintedLine*>> pages(printed.pages.size());
    for (const BodyLine& b : body)
        pages[size_t(b.line->page)].push_back(b.line);
    auto copied = [&](const PrintedLine* l, size_t otherPage, bool atTop) {
        if (otherPage >= pages.size())
            return false;
        // A line that stands more than once on its own page (the same birth date under every
        // name) is no copy of one cut at the page end.
        const auto& own = pages[size_t(l->page)];
        if (std::count_if(own.begin(), own.end(), [&](const PrintedLine* o) { return o->text() == l->text(); }) > 1)
            return false;
        // The copy stands right at the other side of the end: the next page's first line, or one
        // of its repeated head (a row's line of the same text further down is another row's).
        const auto& o = pages[otherPage];
        if (o.empty())
            return false;
        if (!atTop)
            return o.back()->text() == l->text();
        for (size_t i = 0; i < std::min<size_t>(3, o.size()); ++i) {
            if (o[i]->text() == l->text())
                return true;
            if (!headLine(*o[i]))
                break;
        }
        return false;
    };
    BodyFrame f;
    bool any = false;
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto& ls = pages[p];
        if (ls.empty())
            continue;
        size_t first = 0, last = ls.size() - 1;
        if (ls.size() > 1 && p > 0 && copied(ls[first], p - 1, false))
            ++first;
        if (last > first && copied(ls[last], p + 1, true))
            --last;
        f.top = any ? std::min(f.top, ls[first]->top) : ls[first]->top;
        f.bottom = any ? std::max(f.bottom, ls[last]->bottom) : ls[last]->bottom;
        any = true;
    }
    return f;
}

PageRulesResult checkPageRules(const QString& pdfFile, const ExpectedPrint& expected)
{
    return checkPageRules(readPrinted(pdfFile), expected);
}

namespace {
// The words of each page cell by cell (row by row), each cell's words in lines of their own.
PrintedPdf inCells(const PrintedPdf& printed, const ExpectedPrint::Cells& cells)
{
    PrintedPdf out;
    out.pageSizes = printed.pageSizes;
    out.pages.resize(printed.pages.size());
    for (size_t p = 0; p < printed.pages.size(); ++p) {
        std::vector<std::pair<int, PdfWord>> words;
        for (const PrintedLine& l : printed.pages[p])
            for (const PdfWord& w : l.words) {
                const int col = std::clamp(int((w.x - cells.origin.x()) / cells.step.width()), 0, cells.columns - 1);
                const int row = std::max(0, int((w.y - cells.origin.y()) / cells.step.height()));
                words.push_back({row * cells.columns + col, w});
            }
        std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second.y < b.second.y; });
        auto& lines = out.pages[p];
        int cell = -1;
        for (const auto& [c, w] : words) {
            if (c != cell || w.y - lines.back().top > 2)
                lines.push_back({int(p), w.y, w.yMax, {}});
            cell = c;
            lines.back().words.push_back(w);
            lines.back().bottom = std::max(lines.back().bottom, w.yMax);
        }
        for (PrintedLine& l : lines)
            std::stable_sort(l.words.begin(), l.words.end(), [](const PdfWord& a, const PdfWord& b) { return a.x < b.x; });
    }
    return out;
}
} // namespace

PageRulesResult checkPageRules(const PrintedPdf& pages, const ExpectedPrint& expected)
{
    const PrintedPdf printed = expected.cells.valid() ? inCells(pages, expected.cells) : pages;
    PageRulesResult result;
    auto find = [&](PageRule r, int page, const QString& text) { result.findings.push_back({r, page + 1, text}); };
    const Running running(expected);
    const BodyFrame frame = expected.frame.valid() ? expected.frame : observedBodyFrame(printed, expected);
    auto inFrame = [&](const PrintedLine* l) { return !frame.valid() || (l->top >= frame.top - 1 && l->bottom <= frame.bottom + 1); };

    // What should be printed, in order.
    std::vector<Item> items;
    const size_t groupCount = expected.groups.size();
    std::vector<int> titlesOf(groupCount, -1), headingOf(groupCount, -1);
    std::vector<std::vector<int>> leadsOf(groupCount); // intro, heading, else titles: each keeps the first rows
    QSet<QString> vocabulary;
    // A word and the parts a line may end after its hyphens ("Anna-" and "Maria"), so a part
    // broken inside is told too.
    static const QRegularExpression afterHyphen(QStringLiteral("(?<=-)(?=.)"));
    auto addWords = [&](const QString& t) {
        for (const QString& w : wordsOf(t)) {
            vocabulary.insert(w);
            if (w.contains(QLatin1Char('-')))
                for (const QString& part : w.split(afterHyphen))
                    vocabulary.insert(part);
        }
    };
    auto add = [&](Kind kind, size_t g, const ExpectedLine& l) {
        Item it{kind, int(g), wordsOf(l.key), l.text.isEmpty() ? -1 : letters(wordsOf(l.text)), l.key,
                kind != Kind::Row || wordsOf(l.text).size() <= wordsOf(l.key).size(), {}, {}};
        if (expected.cellsWrap)
            it.all = wordsOf(l.text.isEmpty() ? l.key : l.text);
        items.push_back(it);
        addWords(l.key);
        addWords(l.text);
        return int(items.size()) - 1;
    };
    for (size_t g = 0; g < groupCount; ++g) {
        const ExpectedGroup& eg = expected.groups[g];
        for (const ExpectedLine& l : eg.intro)
            leadsOf[g].push_back(add(Kind::Heading, g, l));
        if (!eg.heading.key.isEmpty())
            leadsOf[g].push_back(headingOf[g] = add(Kind::Heading, g, eg.heading));
        if (!eg.titles.isEmpty()) {
            titlesOf[g] = add(Kind::Titles, g, {eg.titles, eg.titles});
            if (leadsOf[g].empty())
                leadsOf[g].push_back(titlesOf[g]);
        }
        for (const ExpectedLine& r : eg.rows)
            add(Kind::Row, g, r);
    }
    for (const QString& t : expected.other)
        addWords(t);
    for (const QString& t : expected.running)
        addWords(t);

    // Each printed body line: the next expected line, the table's head (a repeated heading row,
    // the column titles) repeated at a page top, a later expected line (those between are
    // missing), a line of no group, a line printed before (twice), or the continuation of the
    // line above it.
    const std::vector<BodyLine> body = bodyLines(printed, running);
    std::map<const PrintedLine*, size_t> itemOfLine; // the lines that start an occurrence
    size_t cursor = 0;
    Occurrence* current = nullptr;
    Occurrence otherLine;
    bool atTop = false; // the lines so far on this page repeat the table's head
    for (const BodyLine& b : body) {
        const QStringList ws = b.line->texts();
        atTop = b.firstOnPage || atTop;
        auto take = [&](size_t i, bool repeat) {
            items[i].occ.push_back({repeat, letters(ws), {b.line}});
            current = &items[i].occ.back();
            itemOfLine[b.line] = i;
            atTop = atTop && repeat;
        };
        const int group = cursor > 0 ? items[cursor - 1].group : -1;
        auto repeatOf = [&](int i) { return group >= 0 && i >= 0 && size_t(i) < cursor && matches(ws, items[size_t(i)]); };
        const int titles = group >= 0 ? titlesOf[size_t(group)] : -1;
        const int heading = group >= 0 && expected.groups[size_t(group)].headingRepeats ? headingOf[size_t(group)] : -1;
        const bool repeatsTitles = repeatOf(titles);
        if (cursor < items.size() && matches(ws, items[cursor])) {
            take(cursor++, false);
            continue;
        }
        if (atTop && (repeatsTitles || repeatOf(heading))) {
            take(size_t(repeatsTitles ? titles : heading), true);
            continue;
        }
        atTop = false;
        size_t later = cursor + 1;
        while (later < items.size() && !matches(ws, items[later]))
            ++later;
        if (later < items.size() && !(repeatsTitles && items[later].kind == Kind::Titles)) {
            take(later, false);
            cursor = later + 1;
            continue;
        }
        if (std::any_of(expected.other.begin(), expected.other.end(), [&](const QString& k) { return lineMatches(ws, wordsOf(k)); })) {
            otherLine = {};
            current = &otherLine;
            continue;
        }
        size_t before = std::min(cursor, items.size());
        while (before > 0 && !matches(ws, items[before - 1]))
            --before;
        if (before > 0) {
            take(before - 1, false);
            continue;
        }
        if (current) {
            current->chars += letters(ws);
            current->lines.push_back(b.line);
        }
    }

    // Every expected line printed once, with all of its text.
    int lastPage = 0; // a missing line is told on the page of the line before it
    std::vector<int> printings(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        int once = 0;
        for (const Occurrence& o : it.occ)
            once += o.repeat ? 0 : 1;
        printings[i] = once;
        const int page = it.occ.empty() ? lastPage : it.occ.front().lines.front()->page;
        lastPage = page;
        if (once == 0) {
            find(PageRule::RowMissing, page, it.label);
            continue;
        }
        if (once > 1) {
            std::vector<int> pages;
            for (const Occurrence& o : it.occ)
                if (!o.repeat)
                    pages.push_back(o.lines.front()->page + 1);
            QStringList ps;
            for (int p : pages)
                ps << QString::number(p);
            find(PageRule::RowTwice, pages[1] - 1, QStringLiteral("%1 (pages %2)").arg(it.label, ps.join(QLatin1Char(','))));
            continue;
        }
        const Occurrence& o = it.occ[size_t(it.firstOcc())];
        if (it.expectChars >= 0 && o.chars > it.expectChars)
            find(PageRule::RowTwice, o.lines.back()->page, QStringLiteral("%1 (%2 letters more)").arg(it.label).arg(o.chars - it.expectChars));
        else if (it.expectChars >= 0 && o.chars < it.expectChars)
            find(PageRule::RowMissing, page, QStringLiteral("%1 (%2 letters less)").arg(it.label).arg(it.expectChars - o.chars));
    }

    // Groups: pieces per page (lines inside the body's frame, a repeated head left out).
    for (size_t g = 0; g < groupCount; ++g) {
        const ExpectedGroup& eg = expected.groups[g];
        std::map<int, std::pair<double, double>> pieces;
        std::map<int, int> rowsOnPage;
        std::vector<const PrintedLine*> lines;
        for (const Item& it : items) {
            if (it.group != int(g) || it.firstOcc() < 0)
                continue;
            const Occurrence& o = it.occ[size_t(it.firstShown(inFrame))];
            for (const PrintedLine* l : o.lines) {
                if (!inFrame(l))
                    continue;
                lines.push_back(l);
                auto [p, fresh] = pieces.try_emplace(l->page, l->top, l->bottom);
                if (!fresh)
                    p->second = {std::min(p->second.first, l->top), std::max(p->second.second, l->bottom)};
            }
            if (it.kind == Kind::Row && inFrame(o.lines.front()))
                ++rowsOnPage[o.lines.front()->page];
        }
        if (pieces.empty())
            continue;
        std::sort(lines.begin(), lines.end(), [](auto a, auto b) { return a->page != b->page ? a->page < b->page : a->top < b->top; });
        std::vector<double> gaps;
        for (size_t i = 1; i < lines.size(); ++i)
            if (lines[i]->page == lines[i - 1]->page)
                gaps.push_back(lines[i]->top - lines[i - 1]->bottom);
        double height = 0;
        for (const auto& [p, span] : pieces)
            height += span.second - span.first;
        height += double(pieces.size() - 1) * std::max(0.0, median(gaps));
        const bool fits = height + expected.tolerance <= frame.height();
        const QString& name = leadsOf[g].empty() ? (eg.rows.empty() ? QString() : eg.rows.front().key) : items[size_t(leadsOf[g].front())].label;
        if (pieces.size() > 1 && fits && eg.keepWhole && !eg.rows.empty())
            find(PageRule::GroupSplit, pieces.begin()->first,
                 QStringLiteral("%1: %2 pt over pages %3-%4, the body %5 pt")
                     .arg(name)
                     .arg(height, 0, 'f', 1)
                     .arg(pieces.begin()->first + 1)
                     .arg(pieces.rbegin()->first + 1)
                     .arg(frame.height(), 0, 'f', 1));
        if (eg.rows.empty())
            continue;
        const int wanted = std::min<int>(3, int(eg.rows.size()));
        for (int lead : leadsOf[g]) {
            const Item& h = items[size_t(lead)];
            if (h.firstOcc() < 0)
                continue;
            const PrintedLine* hl = h.occ[size_t(h.firstShown(inFrame))].lines.front();
            if (!inFrame(hl))
                continue;
            const int rows = rowsOnPage[hl->page];
            if (rows == 0)
                find(PageRule::LoneHeading, hl->page, QStringLiteral("%1: no row under it on its page").arg(h.label));
            else if ((!fits || !eg.keepWhole) && rows < wanted)
                find(PageRule::LoneHeading, hl->page, QStringLiteral("%1: %2 of %3 rows under it on its page").arg(h.label).arg(rows).arg(wanted));
        }
    }

    // Pages with no body line inside the frame.
    for (int p = 0; p < printed.pageCount(); ++p) {
        const bool any = std::any_of(body.begin(), body.end(), [&](const BodyLine& b) { return b.line->page == p && inFrame(b.line); });
        if (!any)
            find(PageRule::EmptyPage, p, QStringLiteral("nothing between header and footer"));
    }

    // "Seite n von m" on every page; a letter's "Seite n" from page 2 on; a label sheet has none.
    static const QRegularExpression pageNo(QStringLiteral("Seite (\\d+) von (\\d+)"));
    static const QRegularExpression letterPageNo(QStringLiteral("Seite (\\d+)(?! von)\\b"));
    const bool letter = numbersPagesAsLetter(expected);
    const bool labels = expected.cells.valid();
    for (int p = 0; letter && !labels && p < printed.pageCount(); ++p) {
        int seen = 0;
        for (const PrintedLine& l : printed.pages[size_t(p)])
            for (auto it = letterPageNo.globalMatch(l.text()); it.hasNext();) {
                const auto m = it.next();
                ++seen;
                if (m.captured(1).toInt() != p + 1 || p == 0)
                    find(PageRule::PageNumbers, p, QStringLiteral("\"%1\" on page %2").arg(m.captured(0)).arg(p + 1));
            }
        if (seen == 0 && p > 0)
            find(PageRule::PageNumbers, p, QStringLiteral("no \"Seite n\""));
    }
    for (int p = 0; !letter && !labels && p < printed.pageCount(); ++p) {
        int seen = 0;
        for (const PrintedLine& l : printed.pages[size_t(p)]) {
            for (auto it = pageNo.globalMatch(l.text()); it.hasNext();) {
                const auto m = it.next();
                ++seen;
                if (m.captured(1).toInt() != p + 1 || m.captured(2).toInt() != printed.pageCount())
                    find(PageRule::PageNumbers, p, QStringLiteral("\"%1\" on page %2 of %3").arg(m.captured(0)).arg(p + 1).arg(printed.pageCount()));
            }
        }
        if (seen == 0)
            find(PageRule::PageNumbers, p, QStringLiteral("no \"Seite n von m\""));
    }

    // A word that is no expected word but is one joined with the word below it in its column.
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        const PrintedLine* l = body[i].line;
        const PrintedLine* below = body[i + 1].line;
        if (below->page != l->page)
            continue;
        for (const PdfWord& w : l->words) {
            if (vocabulary.contains(w.text) || w.text.endsWith(QLatin1Char('-')))
                continue;
            for (const PdfWord& b : below->words)
                if (std::abs(b.x - w.x) <= 2 && vocabulary.contains(w.text + b.text))
                    find(PageRule::BrokenWord, l->page, QStringLiteral("%1 / %2").arg(w.text, b.text));
        }
    }

    // A line that introduces the next ("Spielgemeinschaft aus:") ends its page while the next
    // line starts the next page. A group's heading, intro and titles are LoneHeading's.
    auto leadLine = [&](const PrintedLine* l) {
        const auto it = itemOfLine.find(l);
        return it != itemOfLine.end() && items[it->second].kind != Kind::Row;
    };
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        const PrintedLine* foot = body[i].line;
        const PrintedLine* next = body[i + 1].line;
        if (!body[i + 1].firstOnPage || next->page != foot->page + 1 || !inFrame(foot) || !inFrame(next) || leadLine(foot))
            continue;
        if (foot->text().endsWith(QLatin1Char(':')))
            find(PageRule::LoneIntro, foot->page, QStringLiteral("\"%1\" at the foot of page %2, \"%3\" atop page %4")
                                                      .arg(foot->text())
                                                      .arg(foot->page + 1)
                                                      .arg(next->text())
                                                      .arg(next->page + 1));
    }

    // The column titles of every group at the positions of the first group of the same titles.
    std::map<QString, const PrintedLine*> firstOfShape;
    for (size_t g = 0; g < groupCount; ++g) {
        if (titlesOf[g] < 0)
            continue;
        const Item& t = items[size_t(titlesOf[g])];
        if (t.firstOcc() < 0)
            continue;
        const PrintedLine* l = t.occ[size_t(t.firstShown(inFrame))].lines.front();
        const auto [it, fresh] = firstOfShape.try_emplace(t.label, l);
        if (fresh)
            continue;
        const PrintedLine* first = it->second;
        double worst = 0;
        QString word;
        for (size_t k = 0; k < std::min(l->words.size(), first->words.size()); ++k) {
            const double dx = std::abs(l->words[k].x - first->words[k].x);
            if (dx > worst) {
                worst = dx;
                word = l->words[k].text;
            }
        }
        if (worst > 0.5) {
            const int lead = leadsOf[g].empty() ? titlesOf[g] : leadsOf[g].back();
            find(PageRule::ColumnsMove, l->page, QStringLiteral("%1: \"%2\" %3 pt aside").arg(items[size_t(lead)].label, word).arg(worst, 0, 'f', 1));
        }
    }

    // Lines drawn where the body is not, or on both sides of a page end, that no row printed
    // twice tells.
    auto toldTwice = [&](const PrintedLine* l) {
        const auto it = itemOfLine.find(l);
        return it != itemOfLine.end() && printings[it->second] > 1;
    };
    auto repeatedHead = [&](const PrintedLine* l) {
        const auto it = itemOfLine.find(l);
        if (it == itemOfLine.end())
            return false;
        for (const Occurrence& o : items[it->second].occ)
            if (o.repeat && o.lines.front() == l)
                return true;
        return false;
    };
    for (const BodyLine& b : body)
        if (!inFrame(b.line) && !toldTwice(b.line))
            find(PageRule::LineCut, b.line->page, QStringLiteral("\"%1\" outside the body (%2-%3 pt, the body %4-%5 pt)")
                                                      .arg(b.line->text())
                                                      .arg(b.line->top, 0, 'f', 1)
                                                      .arg(b.line->bottom, 0, 'f', 1)
                                                      .arg(frame.top, 0, 'f', 1)
                                                      .arg(frame.bottom, 0, 'f', 1));
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        const PrintedLine* foot = body[i].line;
        const PrintedLine* top = body[i + 1].line;
        if (!body[i + 1].firstOnPage || top->page != foot->page + 1 || top->text() != foot->text())
            continue;
        if (!toldTwice(foot) && !toldTwice(top) && !repeatedHead(top) && inFrame(foot) && inFrame(top))
            find(PageRule::LineCut, foot->page, QStringLiteral("\"%1\" at the foot of page %2 and the top of page %3").arg(foot->text()).arg(foot->page + 1).arg(top->page + 1));
    }

    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const PageFinding& a, const PageFinding& b) { return a.rule != b.rule ? a.rule < b.rule : a.page < b.page; });
    return result;
}

namespace {

// A node's text as printed: a line break or a block between words is a blank.
void printedText(const HtmlNode& n, QString& out)
{
    static const QSet<QString> breaking{QStringLiteral("br"), QStringLiteral("p"), QStringLiteral("div"), QStringLiteral("td"),
                                        QStringLiteral("th"), QStringLiteral("tr"), QStringLiteral("li"), QStringLiteral("table")};
    if (n.tag.isEmpty())
        out += n.text;
    if (breaking.contains(n.tag))
        out += QLatin1Char(' ');
    for (const HtmlNode& c : n.children)
        printedText(c, out);
    if (breaking.contains(n.tag))
        out += QLatin1Char(' ');
}

QString printedText(const HtmlNode& n)
{
    QString out;
    printedText(n, out);
    return wordsOf(out.replace(QChar(0xA0), QLatin1Char(' '))).join(QLatin1Char(' '));
}

bool holdsTable(const HtmlNode& n)
{
    return std::any_of(n.children.begin(), n.children.end(), [](const HtmlNode& c) { return c.tag == QLatin1String("table") || holdsTable(c); });
}

// The body in order: text blocks, tables and rules.
struct BodyPart {
    enum Kind { Text, Table, Rule } kind;
    const HtmlNode* node = nullptr;
    QString text;
};

void bodyParts(const HtmlNode& n, std::vector<BodyPart>& out)
{
    static const QSet<QString> blocks{QStringLiteral("p"),  QStringLiteral("div"), QStringLiteral("h1"), QStringLiteral("h2"),
                                      QStringLiteral("h3"), QStringLiteral("h4"),  QStringLiteral("h5"), QStringLiteral("h6"),
                                      QStringLiteral("li"), QStringLiteral("ul"),  QStringLiteral("ol"), QStringLiteral("center"),
                                      QStringLiteral("blockquote"), QStringLiteral("pre"), QStringLiteral("body")};
    QString inlineText;
    auto flush = [&] {
        const QString t = wordsOf(QString(inlineText).replace(QChar(0xA0), QLatin1Char(' '))).join(QLatin1Char(' '));
        if (!t.isEmpty())
            out.push_back({BodyPart::Text, nullptr, t});
        inlineText.clear();
    };
    for (const HtmlNode& c : n.children) {
        if (c.tag == QLatin1String("table")) {
            flush();
            out.push_back({BodyPart::Table, &c, {}});
        } else if (c.tag == QLatin1String("hr")) {
            flush();
            out.push_back({BodyPart::Rule, &c, {}});
        } else if (c.tag == QLatin1String("head") || c.tag == QLatin1String("style")) {
            continue;
        } else if (blocks.contains(c.tag) || holdsTable(c)) {
            flush();
            if (holdsTable(c) || std::any_of(c.children.begin(), c.children.end(), [](const HtmlNode& k) { return k.tag == QLatin1String("hr"); })) {
                bodyParts(c, out);
            } else if (const QString t = printedText(c); !t.isEmpty()) {
                out.push_back({BodyPart::Text, nullptr, t});
            }
        } else {
            printedText(c, inlineText);
        }
    }
    flush();
}

// A table's own rows (not those of a table in a cell), head rows marked.
void tableRows(const HtmlNode& n, bool inHead, std::vector<std::pair<const HtmlNode*, bool>>& out)
{
    for (const HtmlNode& c : n.children) {
        if (c.tag == QLatin1String("tr"))
            out.push_back({&c, inHead});
        else if (c.tag == QLatin1String("thead") || c.tag == QLatin1String("tbody") || c.tag == QLatin1String("tfoot"))
            tableRows(c, c.tag == QLatin1String("thead"), out);
    }
}

} // namespace

ExpectedPrint expectedFromBody(const QString& bodyHtml)
{
    QStringEncoder toLatin("windows-1252");
    const ParsedHtml html = ParseHtml(toLatin.encode(bodyHtml));
    ExpectedPrint out;
    out.cellsWrap = true;
    const HtmlNode* body = html.body();
    if (!body)
        return out;
    std::vector<BodyPart> parts;
    bodyParts(*body, parts);
    std::vector<ExpectedLine> texts; // since the last table or rule
    auto textGroups = [&] {
        // Texts that introduce no table stand alone.
        for (const ExpectedLine& t : texts)
            out.groups.push_back({t, {}, {}, {}, false, false});
        texts.clear();
    };
    for (const BodyPart& part : parts) {
        if (part.kind == BodyPart::Text) {
            texts.push_back({part.text, part.text});
            continue;
        }
        if (part.kind == BodyPart::Rule) {
            textGroups();
            continue;
        }
        ExpectedGroup g;
        std::vector<std::pair<const HtmlNode*, bool>> rows;
        tableRows(*part.node, false, rows);
        for (const auto& [tr, inHead] : rows) {
            QStringList cells;
            bool allTitles = true;
            for (const HtmlNode& c : tr->children) {
                if (c.tag != QLatin1String("td") && c.tag != QLatin1String("th"))
                    continue;
                allTitles = allTitles && c.tag == QLatin1String("th");
                if (const QString t = printedText(c); !t.isEmpty())
                    cells << t;
            }
            const QString text = cells.join(QLatin1Char(' '));
            if (text.isEmpty())
                continue;
            if (allTitles && g.titles.isEmpty() && g.rows.empty())
                g.titles = text;
            else if (inHead && g.heading.key.isEmpty() && g.titles.isEmpty()) {
                g.heading = {text, text};
                g.headingRepeats = true;
            } else
                g.rows.push_back({text, text});
        }
        if (g.titles.isEmpty() && g.heading.key.isEmpty() && g.rows.empty())
            continue;
        if (g.heading.key.isEmpty() && !texts.empty()) {
            g.heading = texts.back();
            texts.pop_back();
        }
        // Every text since the last table or rule introduces it.
        g.intro = texts;
        texts.clear();
        g.keepWhole = g.titles.isEmpty();
        out.groups.push_back(g);
    }
    textGroups();
    return out;
}

} // namespace vnx::test
