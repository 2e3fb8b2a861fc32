// The lists laid out a page at a time as their whole document lays them out, on the same fill:
// as many pages, every word in its place (x and y to half a point) and at its size, and every
// cell's background where the whole document paints it.
#include "common/ProgramFolder.h"
#include "platform/ShippedTemplates.h"
#include "platform/report/Printable.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace vnx;

namespace {

constexpr double kPoint = report::kLayoutDpi / 72; // layout units per point
constexpr double kNear = 0.5 * kPoint;             // how far a word may stand from its place

struct Word {
    QString text;
    double size = 0; // pt, to a tenth
    double x = 0, y = 0;
    double end = 0; // x after its last letter
};

// A device that keeps the words painted on it, each with its size and place, and paints
// everything else (backgrounds, borders, rules) into an image of the page, clipped as painted.
class PageEngine : public QPaintEngine {
public:
    explicit PageEngine(QImage& image) : QPaintEngine(QPaintEngine::AllFeatures), m_image(image) {}
    std::vector<Word> words;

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
    void drawPath(const QPainterPath& path) override
    {
        paint([&](QPainter& p) { p.drawPath(path); });
    }
    void drawRects(const QRectF* rects, int count) override
    {
        paint([&](QPainter& p) { p.drawRects(rects, count); });
    }
    void drawLines(const QLineF* lines, int count) override
    {
        paint([&](QPainter& p) { p.drawLines(lines, count); });
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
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
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        const double points = (f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / report::kLayoutDpi) * scale;
        const QPointF p = m_transform.map(at);
        words.push_back({item.text(), std::round(points * 10) / 10, p.x(), p.y(), p.x() + item.width() * scale});
    }

private:
    template <typename F> void paint(F draw)
    {
        QPainter p(&m_image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setTransform(m_transform);
        if (painter() && painter()->hasClipping())
            p.setClipPath(painter()->clipPath());
        p.setPen(m_pen);
        p.setBrush(m_brush);
        draw(p);
    }
    QImage& m_image;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

class PageDevice : public QPaintDevice {
public:
    explicit PageDevice(QSize size) : image(size, QImage::Format_RGB32), engine(image), m_size(size) { image.fill(Qt::white); }
    QImage image;
    PageEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<PageEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return int(m_size.width() * 25.4 / report::kLayoutDpi);
        case PdmHeightMM:
            return int(m_size.height() * 25.4 / report::kLayoutDpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return int(report::kLayoutDpi);
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
};

// A page's lines top down, each its words left to right.
std::vector<std::vector<Word>> linesOf(std::vector<Word> words)
{
    std::sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.y < b.y; });
    std::vector<std::vector<Word>> lines;
    for (Word& w : words) {
        if (lines.empty() || w.y - lines.back().front().y > 3)
            lines.emplace_back();
        lines.back().push_back(std::move(w));
    }
    // Runs that touch make one text; its words each with the size and place of the run it starts in.
    for (auto& line : lines) {
        std::stable_sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.x < b.x; });
        std::vector<Word> runs;
        for (Word& w : line) {
            if (!runs.empty() && std::abs(w.x - runs.back().end) < 1.5) {
                runs.back().text += w.text;
                runs.back().end = w.end;
                continue;
            }
            runs.push_back(std::move(w));
        }
        std::vector<Word> split;
        for (const Word& r : runs) {
            static const QRegularExpression blank(QStringLiteral("[\\s\\x{00A0}\\x{2028}]+"));
            for (const QString& part : r.text.split(blank, Qt::SkipEmptyParts))
                split.push_back({part, r.size, r.x, r.y, r.end});
        }
        line = std::move(split);
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const auto& l) { return l.empty(); }), lines.end());
    return lines;
}

struct Page {
    std::vector<std::vector<Word>> lines;
    QImage paint; // all but the text
};

struct Printed {
    bool paged = false;
    std::vector<Page> pages;
};

Printed print(const report::ReportTemplate& tmpl, const report::Gathered& data, bool paged)
{
    std::vector<bool> keep;
    for (const report::Group& g : tmpl.main.groups)
        keep.push_back(g.keepTogether);
    report::setRowListThreshold(paged ? 0 : 1 << 30);
    report::ReportDocument doc(tmpl, data, keep, tmpl.file);
    const QPageLayout layout = doc.pageLayout();
    const QSize size = layout.fullRectPixels(int(report::kLayoutDpi)).size();
    Printed out;
    const int pages = doc.pageCount(layout);
    out.paged = doc.pagedByRows();
    if (const QString dir = QString::fromLocal8Bit(qgetenv("VNX_SAME_WORDS_PDF")); !dir.isEmpty()) // to look at
        doc.writePdf(QDir(dir).filePath(QFileInfo(tmpl.file).completeBaseName() + (paged ? "-paged.pdf" : "-whole.pdf")));
    for (int page = 0; page < pages; ++page) {
        PageDevice device(size);
        {
            QPainter p(&device);
            doc.paintPage(p, layout, report::kLayoutDpi, report::kLayoutDpi, page);
        }
        out.pages.push_back({linesOf(std::move(device.engine.words)), std::move(device.image)});
    }
    report::setRowListThreshold(report::kRowListByShape);
    return out;
}

QString lineText(const std::vector<Word>& line)
{
    QStringList out;
    double size = -1;
    for (const Word& w : line) {
        if (w.size != size)
            out << QStringLiteral("[%1 pt]").arg(w.size);
        size = w.size;
        out << w.text;
    }
    return out.join(QLatin1Char(' '));
}

// Whether the image has the colour at the point or a pixel next to it (a place half a point off).
bool colourNear(const QImage& image, int x, int y, QRgb colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && image.pixel(px, py) == colour)
                return true;
        }
    return false;
}

// The first place where what is painted besides text differs by more than a pixel.
QString paintDifference(const QImage& whole, const QImage& paged)
{
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const QRgb a = whole.pixel(x, y), b = paged.pixel(x, y);
            if (a == b)
                continue;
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
    return {};
}

// Where the paged layout differs from the whole document: pages, words (text, size, place) and
// what is painted besides text; empty when alike.
QString firstDifference(const Printed& whole, const Printed& paged)
{
    if (whole.pages.size() != paged.pages.size())
        return QStringLiteral("%1 pages in the whole document, %2 paged").arg(whole.pages.size()).arg(paged.pages.size());
    for (size_t p = 0; p < whole.pages.size(); ++p) {
        const auto& w = whole.pages[p].lines;
        const auto& g = paged.pages[p].lines;
        const QString where = QStringLiteral("page %1 of %2, ").arg(p + 1).arg(whole.pages.size());
        for (size_t l = 0; l < std::max(w.size(), g.size()); ++l) {
            const QString a = l < w.size() ? lineText(w[l]) : QStringLiteral("(nothing)");
            const QString b = l < g.size() ? lineText(g[l]) : QStringLiteral("(nothing)");
            if (a != b)
                return where + QStringLiteral("line %1:\n  whole: %2\n  paged: %3").arg(l + 1).arg(a, b);
            for (size_t k = 0; k < w[l].size(); ++k) {
                const Word& ww = w[l][k];
                const Word& gw = g[l][k];
                if (std::abs(ww.x - gw.x) > kNear || std::abs(ww.y - gw.y) > kNear)
                    return where + QStringLiteral("line %1: \"%2\" at (%3, %4) pt in the whole document, (%5, %6) paged")
                                       .arg(l + 1)
                                       .arg(ww.text)
                                       .arg(ww.x / kPoint, 0, 'f', 1)
                                       .arg(ww.y / kPoint, 0, 'f', 1)
                                       .arg(gw.x / kPoint, 0, 'f', 1)
                                       .arg(gw.y / kPoint, 0, 'f', 1);
            }
        }
        if (const QString paint = paintDifference(whole.pages[p].paint, paged.pages[p].paint); !paint.isEmpty())
            return where + QStringLiteral("painted besides text ") + paint;
    }
    return {};
}

report::Data text(const QString& s)
{
    return report::Data(s.toStdString());
}

report::Data object(std::initializer_list<std::pair<const char*, report::Data>> fields)
{
    report::Data o{report::Data::type::object};
    for (const auto& [name, value] : fields)
        o.set(name, value);
    return o;
}

// A division overview: divisions of `clubs` clubs each, every third club's name a long one.
report::Gathered divisions(std::vector<int> clubs)
{
    report::Data groups{report::Data::type::list};
    int n = 0;
    for (size_t g = 0; g < clubs.size(); ++g) {
        report::Data rows{report::Data::type::list};
        for (int i = 1; i <= clubs[g]; ++i, ++n)
        {
            auto v = [&](const char* f) { return text(QStringLiteral("%1 %2%3").arg(QLatin1String(f)).arg(i).arg(i % 3 == 0 ? QStringLiteral(" Musterstadt-Süd an der Weinstraße") : QString())); };
            rows.push_back(object({{"StVereine", object({{"StaffNr", text(QString::number(i))}, {"Name", v("Name")}, {"StammNr", v("StammNr")}})}}));
        }
        const QString id = QString::number(g + 1);
        groups.push_back(object({{"PlanID", object({{"Bezeichnung", text(QStringLiteral("Kreisliga ") + id)},
                                                    {"Spielzeit", text(QStringLiteral("2026/27"))},
                                                    {"Vereine", text(QString::number(clubs[g]))},
                                                    {"Spieltage", text(QString::number(2 * clubs[g] - 2))},
                                                    {"Spieldauer", text(QStringLiteral("90"))},
                                                    {"Aufsteiger", text(QStringLiteral("1"))},
                                                    {"Absteiger", text(QStringLiteral("2"))},
                                                    {"Relegation", text(QStringLiteral("0"))},
                                                    {"RelegationAbstieg", text(QStringLiteral("0"))}})},
                                 {"rows", rows}}));
    }
    report::Gathered data;
    data.all = object({{"groups", groups}, {"rows", text(QStringLiteral("ja"))}, {"any", report::Data(true)}});
    return data;
}

class PagedLikeWhole : public test::ProgramFolderTest {
protected:
    static report::ReportTemplate shipped(const char* file)
    {
        return report::loadTemplate(QDir(test::shippedBinDir() + QStringLiteral("/Berichte")).filePath(QString::fromLatin1(file)));
    }
    // Both layouts of the fill; the paged one must be laid out a page at a time.
    static QString compare(const report::ReportTemplate& tmpl, const report::Gathered& data)
    {
        const Printed paged = print(tmpl, data, true);
        if (!paged.paged)
            return QStringLiteral("laid out as one document");
        return firstDifference(print(tmpl, data, false), paged);
    }
};

// A division overview of a few clubs and one of 333 (long enough to be laid out a page at a
// time): each division's "Vereine" stays with its table, the column titles (a row of the table,
// not its head) keep their grey background, the club rows under them stand where their own cells'
// padding puts them, and no page of the table going on shows the title row's background again.
TEST_F(PagedLikeWhole, ADivisionsClubsUnderTheirTitleRowAsInTheWholeDocument)
{
    const report::ReportTemplate tmpl = shipped("VNX_Staffel.RPT");
    for (const std::vector<int>& clubs : {std::vector<int>{333}, std::vector<int>{5, 333}}) {
        SCOPED_TRACE(testing::Message() << clubs.size() << " divisions");
        EXPECT_EQ(compare(tmpl, divisions(clubs)).toStdString(), "");
    }
}

// A text a page break moves to a page's top stands where the whole document puts it: a group's
// anchor right before its table is laid out in the table's first cell (the table starts the
// page, the room above it stays behind), an empty paragraph that breaks the page before a club's
// heading starts the page, a blank line before a paragraph with its own break stays behind, and
// a text before a table whose first rows, as the page end parts them, span more than a page
// stays with the rows above it.
TEST_F(PagedLikeWhole, ATextAtAPageTopStandsWhereTheWholeDocumentPutsIt)
{
    const struct {
        const char* file;
        test::FillSize size;
    } cases[] = {
        {"VNX_RestProg.RPT", {90, 12, 3, 4, 4, 5}},   // remaining fixtures: an anchor, the table
        {"VNX_UebWert.RPT", {28, 6, 2, 2, 3, 0}},     // valuations: an empty paragraph, an anchor, the table
        {"VNX_EDienst.RPT", {3, 2, 2, 2, 3, 2}},      // the results service, of the same form
        {"VNX_VereineFkt.RPT", {28, 6, 2, 2, 3, 4}},  // club functions: a break of its own before the heading
        {"VNX_SRSollIst.RPT", {28, 6, 2, 2, 3, 4}},   // referee quota: a blank line, then a club with its break
        {"VNX_Abmeld.RPT", {90, 12, 3, 4, 4, 3, true}},  // deregistered: a count before a table whose first rows span over a page as cut
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const report::ReportTemplate tmpl = shipped(c.file);
        EXPECT_EQ(compare(tmpl, test::filledData(tmpl.body, c.size)).toStdString(), "");
    }
}

// Tables of one shape, each at the widths its own rows give, as the whole document lays them
// out: the catalogue's grey column titles (a nowrap amount of another group widens its column)
// and the fixture key's bordered cells (a small number over the match) move with their columns.
TEST_F(PagedLikeWhole, BordersAndBackgroundsOfTablesAtTheirOwnWidths)
{
    for (const char* file : {"VNX_Katalog.RPT", "VNX_Schluessel.RPT"})
        for (const test::FillSize& size : {test::FillSize{3, 2, 2, 2, 3, 2, true}, test::FillSize{90, 12, 3, 4, 4, 3, true}}) {
            SCOPED_TRACE(testing::Message() << file << ", " << size.topRows << " rows");
            const report::ReportTemplate tmpl = shipped(file);
            EXPECT_EQ(compare(tmpl, test::filledData(tmpl.body, size)).toStdString(), "");
        }
}

} // namespace
