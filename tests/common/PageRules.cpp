#include "common/PageRules.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>

namespace vnx::test {

QString pageRuleName(PageRule rule)
{
    static const char* names[] = {"GroupSplit", "LoneHeading", "EmptyPage", "RowTwice", "RowMissing", "PageNumbers", "BrokenWord", "ColumnsMove"};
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

// The running lines: as the caller wrote them, or made of their words only (a header whose
// cells stand a little apart may read as two lines).
class Running {
public:
    explicit Running(const QStringList& texts)
    {
        for (const QString& t : texts) {
            const QString n = normalisedRunning(t);
            m_lines.insert(wordsOf(n).join(QLatin1Char(' ')));
            for (const QString& w : wordsOf(n))
                m_words.insert(w);
        }
    }
    bool is(const PrintedLine& line) const
    {
        const QStringList ws = wordsOf(normalisedRunning(line.text()));
        if (m_lines.contains(ws.join(QLatin1Char(' '))))
            return true;
        return !ws.isEmpty() && std::all_of(ws.begin(), ws.end(), [this](const QString& w) { return m_words.contains(w); });
    }

private:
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

bool matches(const QStringList& line, const Item& item)
{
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
    const std::vector<BodyLine> body = bodyLines(printed, Running(expected.running));
    std::vector<std::vector<const PrintedLine*>> pages(printed.pages.size());
    for (const BodyLine& b : body)
        pages[size_t(b.line->page)].push_back(b.line);
    auto copied = [&](const PrintedLine* l, size_t otherPage, bool atTop) {
        if (otherPage >= pages.size())
            return false;
        const auto& o = pages[otherPage];
        const size_t n = std::min<size_t>(3, o.size());
        for (size_t i = 0; i < n; ++i)
            if ((atTop ? o[i] : o[o.size() - 1 - i])->text() == l->text())
                return true;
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

PageRulesResult checkPageRules(const PrintedPdf& printed, const ExpectedPrint& expected)
{
    PageRulesResult result;
    auto find = [&](PageRule r, int page, const QString& text) { result.findings.push_back({r, page + 1, text}); };
    const Running running(expected.running);
    const BodyFrame frame = expected.frame.valid() ? expected.frame : observedBodyFrame(printed, expected);
    auto inFrame = [&](const PrintedLine* l) { return !frame.valid() || (l->top >= frame.top - 1 && l->bottom <= frame.bottom + 1); };

    // What should be printed, in order.
    std::vector<Item> items;
    std::vector<int> titlesOf(expected.groups.size(), -1), headingOf(expected.groups.size(), -1);
    QSet<QString> vocabulary;
    auto addWords = [&](const QString& t) {
        for (const QString& w : wordsOf(t))
            vocabulary.insert(w);
    };
    for (size_t g = 0; g < expected.groups.size(); ++g) {
        const ExpectedGroup& eg = expected.groups[g];
        headingOf[g] = int(items.size());
        items.push_back({Kind::Heading, int(g), wordsOf(eg.heading.key), eg.heading.text.isEmpty() ? -1 : letters(wordsOf(eg.heading.text)),
                         eg.heading.key, true, {}});
        addWords(eg.heading.key);
        addWords(eg.heading.text);
        if (!eg.titles.isEmpty()) {
            titlesOf[g] = int(items.size());
            items.push_back({Kind::Titles, int(g), wordsOf(eg.titles), letters(wordsOf(eg.titles)), eg.titles, true, {}});
            addWords(eg.titles);
        }
        for (const ExpectedLine& r : eg.rows) {
            items.push_back({Kind::Row, int(g), wordsOf(r.key), r.text.isEmpty() ? -1 : letters(wordsOf(r.text)), r.key,
                             wordsOf(r.text).size() <= wordsOf(r.key).size(), {}});
            addWords(r.key);
            addWords(r.text);
        }
    }
    for (const QString& t : expected.other)
        addWords(t);
    for (const QString& t : expected.running)
        addWords(t);

    // Each printed body line: the next expected line, a column-title line repeated at a page top,
    // a later expected line (those between are missing), a line of no group, a line printed
    // before (twice), or the continuation of the line above it.
    const std::vector<BodyLine> body = bodyLines(printed, running);
    size_t cursor = 0;
    Occurrence* current = nullptr;
    Occurrence otherLine;
    for (const BodyLine& b : body) {
        const QStringList ws = b.line->texts();
        auto take = [&](size_t i, bool repeat) {
            items[i].occ.push_back({repeat, letters(ws), {b.line}});
            current = &items[i].occ.back();
        };
        const int group = cursor > 0 ? items[cursor - 1].group : -1;
        const bool repeatsTitles = group >= 0 && titlesOf[size_t(group)] >= 0 && size_t(titlesOf[size_t(group)]) < cursor &&
                                   lineMatches(ws, items[size_t(titlesOf[size_t(group)])].key);
        if (cursor < items.size() && matches(ws, items[cursor])) {
            take(cursor++, false);
            continue;
        }
        if (repeatsTitles && b.firstOnPage) {
            take(size_t(titlesOf[size_t(group)]), true);
            continue;
        }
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
    for (const Item& it : items) {
        int once = 0;
        for (const Occurrence& o : it.occ)
            once += o.repeat ? 0 : 1;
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

    // Groups: pieces per page (lines inside the body's frame, a repeated title line left out).
    for (size_t g = 0; g < expected.groups.size(); ++g) {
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
        const QString& heading = expected.groups[g].heading.key;
        if (pieces.size() > 1 && fits)
            find(PageRule::GroupSplit, pieces.begin()->first,
                 QStringLiteral("%1: %2 pt over pages %3-%4, the body %5 pt")
                     .arg(heading)
                     .arg(height, 0, 'f', 1)
                     .arg(pieces.begin()->first + 1)
                     .arg(pieces.rbegin()->first + 1)
                     .arg(frame.height(), 0, 'f', 1));
        const Item& h = items[size_t(headingOf[g])];
        if (h.firstOcc() < 0 || expected.groups[g].rows.empty())
            continue;
        const PrintedLine* hl = h.occ[size_t(h.firstShown(inFrame))].lines.front();
        if (!inFrame(hl))
            continue;
        const int rows = rowsOnPage[hl->page];
        const int wanted = std::min<int>(3, int(expected.groups[g].rows.size()));
        if (rows == 0)
            find(PageRule::LoneHeading, hl->page, QStringLiteral("%1: no row under it on its page").arg(heading));
        else if (!fits && rows < wanted)
            find(PageRule::LoneHeading, hl->page, QStringLiteral("%1: %2 of %3 rows under it on its page").arg(heading).arg(rows).arg(wanted));
    }

    // Pages with no body line inside the frame.
    for (int p = 0; p < printed.pageCount(); ++p) {
        const bool any = std::any_of(body.begin(), body.end(), [&](const BodyLine& b) { return b.line->page == p && inFrame(b.line); });
        if (!any)
            find(PageRule::EmptyPage, p, QStringLiteral("nothing between header and footer"));
    }

    // "Seite n von m" on every page.
    static const QRegularExpression pageNo(QStringLiteral("Seite (\\d+) von (\\d+)"));
    for (int p = 0; p < printed.pageCount(); ++p) {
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

    // The column titles of every group at the first group's positions.
    const PrintedLine* first = nullptr;
    for (size_t g = 0; g < expected.groups.size(); ++g) {
        if (titlesOf[g] < 0)
            continue;
        const Item& t = items[size_t(titlesOf[g])];
        if (t.firstOcc() < 0)
            continue;
        const PrintedLine* l = t.occ[size_t(t.firstShown(inFrame))].lines.front();
        if (!first) {
            first = l;
            continue;
        }
        double worst = 0;
        QString word;
        for (size_t k = 0; k < std::min(l->words.size(), first->words.size()); ++k) {
            const double dx = std::abs(l->words[k].x - first->words[k].x);
            if (dx > worst) {
                worst = dx;
                word = l->words[k].text;
            }
        }
        if (worst > 0.5)
            find(PageRule::ColumnsMove, l->page, QStringLiteral("%1: \"%2\" %3 pt aside").arg(expected.groups[g].heading.key, word).arg(worst, 0, 'f', 1));
    }
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const PageFinding& a, const PageFinding& b) { return a.rule != b.rule ? a.rule < b.rule : a.page < b.page; });
    return result;
}

} // namespace vnx::test
