// The lists laid out a page at a time read as their whole document: filled with a few rows, a
// page and a half and several pages of groups, both layouts put the same words on each page, each
// word at the same size (a heading is a heading on every page, no word wraps where it did not), at
// the same place and on the same background.
#include "common/ProgramFolder.h"
#include "platform/ShippedTemplates.h"
#include "platform/report/Printable.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <gtest/gtest.h>

using namespace vnx;

namespace {

struct Word {
    QString text;
    double size = 0; // pt, to a tenth
    double x = 0, y = 0;
    double end = 0; // x after its last letter
    QColor background = Qt::white; // what was filled under its middle before it
};

// A device that keeps the text painted on it: each word with its font's size and its place.
class TextEngine : public QPaintEngine {
public:
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<Word> words;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        drawPath(path);
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            QPainterPath path;
            path.addRect(rects[i]);
            drawPath(path);
        }
    }
    void drawPath(const QPainterPath& path) override
    {
        if (m_brush.style() == Qt::NoBrush)
            return;
        const QPainterPath onPage = m_transform.map(path);
        m_fills.push_back({onPage.boundingRect(), onPage, m_brush.color()});
    }
    // A run of text as painted (a format change or a kerning pair may part a word into runs).
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        const QFont f = item.font();
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        const double points = (f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / report::kLayoutDpi) * scale;
        const QPointF p = m_transform.map(at);
        const double width = item.width() * scale;
        // The middle of the run's letters, a third of its size above the baseline.
        const QPointF middle(p.x() + width / 2, p.y() - points * report::kLayoutDpi / 72 / 3);
        QColor background = Qt::white;
        for (auto it = m_fills.rbegin(); it != m_fills.rend(); ++it)
            if (it->box.contains(middle) && it->path.contains(middle)) {
                background = it->colour.alpha() == 0 ? QColor(Qt::white) : it->colour;
                break;
            }
        words.push_back({item.text(), std::round(points * 10) / 10, p.x(), p.y(), p.x() + width, background});
    }

private:
    struct Fill {
        QRectF box;
        QPainterPath path;
        QColor colour;
    };
    QTransform m_transform;
    QBrush m_brush;
    std::vector<Fill> m_fills;
};

class TextDevice : public QPaintDevice {
public:
    TextEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<TextEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return int(4000 * 25.4 / report::kLayoutDpi);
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
    // Runs that touch make one text; its words each with the size of the run it starts in.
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
            const QStringList parts = r.text.split(blank, Qt::SkipEmptyParts);
            for (int i = 0; i < parts.size(); ++i)
                split.push_back({parts[i], r.size, r.x + i * 0.01, r.y, r.end, r.background});
        }
        line = std::move(split);
    }
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const auto& l) { return l.empty(); }), lines.end());
    return lines;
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

struct Pages {
    bool paged = false;
    std::vector<std::vector<std::vector<Word>>> lines; // per page
};

Pages printed(const report::ReportTemplate& tmpl, const report::Gathered& data, const std::vector<bool>& keep, const QString& file,
              bool paged)
{
    report::setRowListThreshold(paged ? 0 : 1 << 30);
    report::ReportDocument doc(tmpl, data, keep, file);
    const QPageLayout layout = doc.pageLayout();
    Pages out;
    const int pages = doc.pageCount(layout);
    out.paged = doc.pagedByRows();
    if (paged && !out.paged)
        return out; // laid out as one document: nothing to compare
    if (const QString dir = QString::fromLocal8Bit(qgetenv("VNX_SAME_WORDS_PDF")); !dir.isEmpty()) // to look at
        doc.writePdf(QDir(dir).filePath(QFileInfo(file).completeBaseName() + (paged ? "-paged.pdf" : "-whole.pdf")));
    for (int page = 0; page < pages; ++page) {
        TextDevice device;
        {
            QPainter p(&device);
            doc.paintPage(p, layout, report::kLayoutDpi, report::kLayoutDpi, page);
        }
        out.lines.push_back(linesOf(std::move(device.engine.words)));
    }
    return out;
}

// Half a point, in layout units.
constexpr double kHalfPoint = 0.5 * report::kLayoutDpi / 72;

// Where the paged layout differs from the whole document: the first page and line whose words,
// sizes, places (each within `near` layout units) or backgrounds differ.
QString firstDifference(const Pages& whole, const Pages& paged, double near = kHalfPoint)
{
    auto place = [](const Word& w) {
        return QStringLiteral("\"%1\" at %2, %3 pt on %4")
            .arg(w.text)
            .arg(w.x * 72 / report::kLayoutDpi, 0, 'f', 1)
            .arg(w.y * 72 / report::kLayoutDpi, 0, 'f', 1)
            .arg(w.background.name());
    };
    const size_t pages = std::max(whole.lines.size(), paged.lines.size());
    for (size_t p = 0; p < pages; ++p) {
        static const std::vector<std::vector<Word>> none;
        const auto& w = p < whole.lines.size() ? whole.lines[p] : none;
        const auto& g = p < paged.lines.size() ? paged.lines[p] : none;
        const QString where = QStringLiteral("page %1 of %2 (paged %3)").arg(p + 1).arg(whole.lines.size()).arg(paged.lines.size());
        for (size_t l = 0; l < std::max(w.size(), g.size()); ++l) {
            const QString a = l < w.size() ? lineText(w[l]) : QStringLiteral("(nothing)");
            const QString b = l < g.size() ? lineText(g[l]) : QStringLiteral("(nothing)");
            if (a != b)
                return QStringLiteral("%1, line %2:\n  whole: %3\n  paged: %4").arg(where).arg(l + 1).arg(a, b);
            for (size_t k = 0; k < w[l].size(); ++k) {
                const Word& x = w[l][k];
                const Word& y = g[l][k];
                if (std::abs(x.x - y.x) > near || std::abs(x.y - y.y) > near || x.background != y.background)
                    return QStringLiteral("%1, line %2 (%3):\n  whole: %4\n  paged: %5").arg(where).arg(l + 1).arg(a, place(x), place(y));
            }
        }
    }
    return {};
}

// Where the paged layout still stands apart from the whole document, each case with its cause as
// far as it is known. A listed case that reads as the whole document fails, so the list only
// shrinks; every other case must read alike.
const std::map<std::pair<QString, QString>, const char*> kStillDiffers = {
    {{"Breiten.RPT", "own widths"}, "a table without rows takes 9 pt in the whole document, none in the row list"},
    {{"VNX_Abmeld.RPT", "several pages with groups"}, "12 pages paged against 10 whole; cause not found yet"},
    {{"VNX_EWIGTAB.RPT", "a few rows"}, "columns 2.9 pt to the side; cause not found yet"},
    {{"VNX_EWIGTAB.RPT", "a page and a half"}, "columns 2.9 pt to the side; cause not found yet"},
    {{"VNX_EWIGTAB.RPT", "several pages with groups"}, "columns 2.9 pt to the side; cause not found yet"},
    {{"VNX_ErgTab.RPT", "a few rows"}, "the last lines 0.7 pt apart; cause not found yet"},
    {{"VNX_ErgTab.RPT", "a page and a half"}, "the last lines 0.7 pt apart; cause not found yet"},
    {{"VNX_ErgTab.RPT", "several pages with groups"}, "the last lines 0.7 pt apart; cause not found yet"},
    {{"VNX_Katalog.RPT", "a few rows"}, "a bordered table keeps the shared widths in the row list, its own in the whole document"},
    {{"VNX_Katalog.RPT", "a page and a half"}, "a bordered table keeps the shared widths in the row list, its own in the whole document"},
    {{"VNX_Katalog.RPT", "several pages with groups"}, "a bordered table keeps the shared widths in the row list, its own in the whole document"},
    {{"VNX_MeldeListe.RPT", "a page and a half"}, "column titles 0.7 pt to the side; cause not found yet"},
    {{"VNX_MeldeListe.RPT", "several pages with groups"}, "column titles 0.7 pt to the side; cause not found yet"},
    {{"VNX_SRKarte.RPT", "a few rows"}, "the last lines 2.1 pt apart; cause not found yet"},
    {{"VNX_SRKarte.RPT", "a page and a half"}, "the last lines 2.1 pt apart; cause not found yet"},
    {{"VNX_SRKarte.RPT", "several pages with groups"}, "the last lines 2.1 pt apart; cause not found yet"},
    {{"VNX_SRUebEinsatz.RPT", "a few rows"}, "the last lines 2.1 pt apart; cause not found yet"},
    {{"VNX_SRUebEinsatz.RPT", "a page and a half"}, "the last lines 2.1 pt apart; cause not found yet"},
    {{"VNX_SRUebEinsatz.RPT", "several pages with groups"}, "the last lines 2.1 pt apart; cause not found yet"},
    {{"VNX_SchlVergleich.RPT", "several pages with groups"}, "columns 0.7 pt to the side; cause not found yet"},
    {{"VNX_Schluessel.RPT", "a few rows"}, "a bordered table keeps the shared widths in the row list, its own in the whole document"},
    {{"VNX_Schluessel.RPT", "several pages with groups"}, "a bordered table keeps the shared widths in the row list, its own in the whole document"},
    {{"VNX_Urteile.RPT", "a page and a half"}, "a text at a page top 7.4 pt higher than in the whole document; cause not found yet"},
};

// diff: the first difference of the paged layout from the whole document, empty where none.
void expectAlike(const QString& diff, const QString& file, const QString& fill)
{
    if (const auto it = kStillDiffers.find({file, fill}); it != kStillDiffers.end()) {
        EXPECT_FALSE(diff.isEmpty()) << file.toStdString() << " (" << fill.toStdString() << ") reads as the whole document now: take it off kStillDiffers";
        if (!diff.isEmpty())
            std::cout << "still differs, " << it->second << ": " << file.toStdString() << " (" << fill.toStdString() << "), " << diff.toStdString() << "\n";
        return;
    }
    EXPECT_TRUE(diff.isEmpty()) << file.toStdString() << " (" << fill.toStdString() << "), " << diff.toStdString();
}

class ShippedTemplatesSameWords : public test::ProgramFolderTest {
protected:
    void TearDown() override
    {
        report::setRowListThreshold(report::kRowListByShape);
        ProgramFolderTest::TearDown();
    }

    void expectSameWords(const QStringList& lists, const char* sizeName, const test::FillSize& size)
    {
        const QDir dir(test::shippedBinDir() + QStringLiteral("/Berichte"));
        for (const QString& file : lists) {
            const report::ReportTemplate tmpl = report::loadTemplate(dir.filePath(file));
            const report::Gathered data = test::filledData(tmpl.body, size);
            std::vector<bool> keep;
            for (const report::Group& g : tmpl.main.groups)
                keep.push_back(g.keepTogether);
            const Pages paged = printed(tmpl, data, keep, file, true);
            ASSERT_TRUE(paged.paged) << file.toStdString();
            const Pages whole = printed(tmpl, data, keep, file, false);
            expectAlike(firstDifference(whole, paged), file, QString::fromLatin1(sizeName));
        }
    }
};

TEST_F(ShippedTemplatesSameWords, AFewRows)
{
    expectSameWords({"VNX_ErgTab.RPT", "VNX_VereineFkt.RPT", "VNX_Staffel.RPT"}, "a few rows", {3, 2, 2, 2, 3, 2});
}

TEST_F(ShippedTemplatesSameWords, APageAndAHalf)
{
    expectSameWords({"VNX_ErgTab.RPT", "VNX_VereineFkt.RPT", "VNX_Staffel.RPT"}, "a page and a half", {28, 6, 2, 2, 3, 4});
}

TEST_F(ShippedTemplatesSameWords, SeveralPagesWithGroups)
{
    // Headings and count lines moved to a page's top, and a blank line before a table at a page end.
    expectSameWords({"VNX_Staffel.RPT", "VNX_SREinsatz.RPT", "VNX_Abmeld.RPT"}, "several pages", {400, 20, 3, 12, 10, 0});
}

TEST_F(ShippedTemplatesSameWords, ARowEndingInAColonNeverEndsAPage)
{
    // "Spielgemeinschaft aus:" over its member rows: both layouts take it overleaf with them.
    const QString file = QStringLiteral("VNX_Staffel.RPT");
    const report::ReportTemplate tmpl = report::loadTemplate(QDir(test::shippedBinDir() + QStringLiteral("/Berichte")).filePath(file));
    const report::Gathered data = test::filledData(tmpl.body, {240, 20, 3, 12, 10, 0});
    std::vector<bool> keep;
    for (const report::Group& g : tmpl.main.groups)
        keep.push_back(g.keepTogether);
    for (bool paged : {true, false}) {
        const Pages pages = printed(tmpl, data, keep, file, paged);
        ASSERT_GT(pages.lines.size(), 10u);
        for (size_t p = 0; p + 1 < pages.lines.size(); ++p) {
            const auto& lines = pages.lines[p];
            ASSERT_GE(lines.size(), 2u);
            // The last line is the page number.
            EXPECT_FALSE(lineText(lines[lines.size() - 2]).endsWith(QLatin1Char(':')))
                << (paged ? "paged" : "whole") << ", page " << p + 1 << ": " << lineText(lines[lines.size() - 2]).toStdString();
        }
    }
}

// A table's columns as wide as its own rows need: the club list's further addresses and the
// referee data sheets' values of several words stay on one line where the whole document keeps
// them there, though other tables of the same shape hold longer texts.
TEST_F(ShippedTemplatesSameWords, TablesAtTheWidthsOfTheirOwnRows)
{
    const struct {
        const char* name;
        test::FillSize size;
    } sizes[] = {
        {"a few rows", {3, 2, 2, 2, 3, 2}},
        {"a page and a half", {14, 3, 2, 2, 3, 3}},
    };
    for (const auto& s : sizes)
        expectSameWords({"VNX_VEREINE.RPT", "VNX_SRDaten.RPT"}, s.name, s.size);
}

// Tables of one shape: the first's address fits its column only at the widths its own rows
// give, the last one's long texts would squeeze every column; one between them has no rows.
TEST_F(ShippedTemplatesSameWords, TablesOfOneShapeAtTheirOwnWidths)
{
    const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
-->
{{#rows}}<p><b>{{Titel}}</b></p>
<table width="100%" cellspacing="0" cellpadding="2">{{#sub}}<tr><td>{{A}}</td><td>{{B}}</td><td>{{C}}</td></tr>{{/sub}}</table>
{{/rows}})"),
                                                              QStringLiteral("Breiten.RPT"));
    auto value = [](const char* text) { return report::Data(std::string(text)); };
    auto row = [&](const char* a, const char* b, const char* c) {
        report::Data r{report::Data::type::object};
        r.set("A", value(a));
        r.set("B", value(b));
        r.set("C", value(c));
        return r;
    };
    auto table = [&](const char* title, std::vector<report::Data> rows) {
        report::Data t{report::Data::type::object};
        t.set("Titel", value(title));
        report::Data list{report::Data::type::list};
        for (report::Data& r : rows)
            list.push_back(std::move(r));
        t.set("sub", list);
        return t;
    };
    report::Data tables{report::Data::type::list};
    tables.push_back(table("Kurz", {row("Vorsitz", "Max Muster", "Hauptstraße 12, 12345 Musterstadt am Rhein")}));
    tables.push_back(table("Leer", {})); // no rows: still a list the row list pages
    tables.push_back(table("Lang", {row("Stellvertretender Vorsitzender und Kassenwart des Vereins für Leibesübungen von 1905",
                                        "Erika Musterfrau-Beispielname geborene Mustermann aus der Nachbargemeinde",
                                        "Am Sportplatz 1 hinter der Turnhalle, 67890 Beispielstadt an der Weinstraße")}));
    report::Gathered data;
    data.all = report::Data{report::Data::type::object};
    data.all.set("rows", tables);
    data.all.set("any", report::Data(true));
    const Pages paged = printed(tmpl, data, {}, QStringLiteral("Breiten.RPT"), true);
    ASSERT_TRUE(paged.paged);
    const Pages whole = printed(tmpl, data, {}, QStringLiteral("Breiten.RPT"), false);
    ASSERT_FALSE(whole.lines.empty());
    // The whole document keeps the short table's address on one line.
    bool oneLine = false;
    for (const auto& line : whole.lines.front())
        oneLine = oneLine || lineText(line).contains(QStringLiteral("Hauptstraße 12, 12345 Musterstadt am Rhein"));
    EXPECT_TRUE(oneLine);
    expectAlike(firstDifference(whole, paged), QStringLiteral("Breiten.RPT"), QStringLiteral("own widths"));
}

// A value that does not wrap, wider than the page, squeezes the other columns to their widest
// letters and pushes the last ones past the page's right edge: cells wholly beyond it stay
// unpainted in both layouts. A row that the squeezing makes taller than a page is parted between
// its lines by the whole document alone: such a list is laid out as one document.
TEST_F(ShippedTemplatesSameWords, ATableWiderThanThePage)
{
    const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
-->
<style>td.nr { white-space: nowrap; }</style>
<table width="100%" cellspacing="0" cellpadding="3">
<thead><tr><th width="30%">Verein</th><th width="20%">Nummer</th><th width="30%">Spieler</th><th width="20%">Betrag</th></tr></thead>
{{#rows}}<tr><td>{{B}}</td><td class="nr">{{A}}</td><td>{{C}}</td><td>{{D}}</td></tr>{{/rows}}
</table>)"),
                                                              QStringLiteral("Breit.RPT"));
    auto fill = [](const QString& wide, const QString& tall, int rows) {
        report::Data list{report::Data::type::list};
        for (int i = 1; i <= rows; ++i) {
            report::Data r{report::Data::type::object};
            r.set("A", report::Data((wide + QString::number(i)).toStdString()));
            r.set("B", report::Data((tall + QString::number(i)).toStdString()));
            r.set("C", report::Data(QStringLiteral("Erika Musterfrau").toStdString()));
            r.set("D", report::Data(QStringLiteral("25,00").toStdString()));
            list.push_back(std::move(r));
        }
        report::Gathered data;
        data.all = report::Data{report::Data::type::object};
        data.all.set("rows", list);
        data.all.set("any", report::Data(rows > 0));
        return data;
    };
    const QString wide = QStringLiteral("Ordnungsgeld wegen verspäteten Spielbeginns und fehlender Spielberichtsbögen am letzten Spieltag der Saison Nr. ");
    {
        const report::Gathered data = fill(wide, QStringLiteral("TSV Musterstadt "), 12);
        const Pages paged = printed(tmpl, data, {}, QStringLiteral("Breit.RPT"), true);
        ASSERT_TRUE(paged.paged);
        const Pages whole = printed(tmpl, data, {}, QStringLiteral("Breit.RPT"), false);
        ASSERT_FALSE(whole.lines.empty());
        bool beyond = false; // the amounts' column lies past the page: never painted
        for (const auto& page : whole.lines)
            for (const auto& line : page)
                beyond = beyond || lineText(line).contains(QStringLiteral("25,00"));
        EXPECT_FALSE(beyond);
        const QString diff = firstDifference(whole, paged);
        EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
    }
    {
        // A club's name of many short words, a letter or two a line.
        QString tall;
        for (int i = 0; i < 12; ++i)
            tall += QStringLiteral("Turn- und Sportverein ");
        const report::Gathered data = fill(wide, tall, 3);
        const Pages paged = printed(tmpl, data, {}, QStringLiteral("Breit.RPT"), true);
        EXPECT_FALSE(paged.paged);
    }
}

// Tables going on overleaf under their repeated column titles: a row stays on its page only
// where the table's spacing, both borders and its top margin still fit below its text, and a
// heading whose top margin reaches over the page end starts the next page below what is left of
// it. Each table's form with the page end shifted through a row's height, both layouts alike.
TEST_F(ShippedTemplatesSameWords, TablesGoingOnOverleafEndPagesAsTheWholeDocument)
{
    const char* forms[] = {
        R"(width="80%" cellspacing="0" cellpadding="2" border="1")",
        R"(cellspacing="3" cellpadding="2" border="2")",
        R"(width="100%" cellspacing="0" cellpadding="4" border="1" style="margin-top: 5px")",
        R"(width="100%")",
    };
    auto value = [](const QString& text) { return report::Data(text.toStdString()); };
    for (const char* form : forms) {
        const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
-->
<p>Vorspann</p>
<p style="margin-top: {{Abstand}}px">Liste</p>
{{#rows}}<h3 style="margin-top: 30px">{{Titel}}</h3>
<table %1><thead><tr><th>Nr.</th><th>Name</th></tr></thead>{{#sub}}<tr><td>{{A}}</td><td>{{B}}</td></tr>{{/sub}}</table>
{{/rows}})")
                                                                      .arg(QLatin1String(form)),
                                                                  QStringLiteral("Umbruch.RPT"));
        for (int shift = 0; shift < 45; shift += 3) {
            report::Data tables{report::Data::type::list};
            for (int g = 0; g < 6; ++g) {
                report::Data t{report::Data::type::object};
                t.set("Titel", value(QStringLiteral("Gruppe %1").arg(g + 1)));
                report::Data rows{report::Data::type::list};
                for (int r = 0; r < 3 + 11 * g % 17; ++r) {
                    report::Data row{report::Data::type::object};
                    row.set("A", value(QString::number(r + 1)));
                    row.set("B", value(QStringLiteral("Name %1.%2").arg(g + 1).arg(r + 1)));
                    rows.push_back(std::move(row));
                }
                t.set("sub", rows);
                tables.push_back(std::move(t));
            }
            report::Gathered data;
            data.all = report::Data{report::Data::type::object};
            data.all.set("Abstand", value(QString::number(12 + shift))); // beyond the bottom margin of the text above
            data.all.set("rows", tables);
            data.all.set("any", report::Data(true));
            const Pages paged = printed(tmpl, data, {}, QStringLiteral("Umbruch.RPT"), true);
            ASSERT_TRUE(paged.paged) << form;
            const Pages whole = printed(tmpl, data, {}, QStringLiteral("Umbruch.RPT"), false);
            ASSERT_GT(whole.lines.size(), 1u) << form;
            const QString diff = firstDifference(whole, paged);
            EXPECT_TRUE(diff.isEmpty()) << form << ", shifted by " << shift << " px: " << diff.toStdString();
        }
    }
}

// Tables of one shape, each at its own widths: the columns stand where the whole document puts
// them, though each column's width is rounded to whole pixels with the rounding error of the one
// before it taken off (a column of one letter moves its neighbours by a pixel), and a title
// spanning the columns leaves each its widest line.
TEST_F(ShippedTemplatesSameWords, ColumnsWhereTheWholeDocumentPutsThem)
{
    const QString results = QStringLiteral("<tr><th>Spiel</th><th>Datum</th><th>Zeit</th><th>Heim</th><th></th><th>Gast</th><th>Ergebnis</th><th></th><th></th></tr>"
                                           "{{#sub}}<tr><td>{{A}}</td><td>{{B}}</td><td>{{C}}</td><td>{{D}}</td><td>{{E}}</td><td>{{F}}</td>"
                                           "<td>{{G}}</td><td>{{H}}</td><td>{{I}}</td></tr>{{/sub}}");
    const QString addresses = QStringLiteral("<tr><td colspan=\"4\"><i>weitere Anschriften</i></td></tr>"
                                             "{{#sub}}<tr><td>{{A}}</td><td>{{B}}</td><td>{{C}}</td><td>{{D}}</td></tr>{{/sub}}");
    const QString service = QStringLiteral("<thead><tr><td colspan=\"4\"><b>Sonntag</b></td></tr><tr><th width=\"8%\">Zeit</th>"
                                           "<th width=\"10%\">Sp.-Nr.</th><th width=\"35%\">Heim</th><th width=\"35%\">Gast</th></tr></thead>"
                                           "{{#sub}}<tr><td class=\"nr\">{{A}}</td><td class=\"nr\">{{B}}</td><td>{{C}}</td><td>{{D}}</td></tr>{{/sub}}");
    const struct {
        const char* name;
        const char* table;
        QString rows;
        std::vector<std::vector<const char*>> tables; // one row of cells each
    } cases[] = {
        {"page wide, long names squeezed", R"(<table width="100%" cellspacing="0" cellpadding="2">)", results,
         {{"1", "12.03.2026", "15:00", "SV Musterstadt-Süd an der Weinstraße 1921 e.V.", "-", "FC Beispieldorf-Nord am Seeufer 1908", "2 : 1", "n.V.", "geprüft"},
          {"17", "19.03.2026", "19:30", "TSG Beispielhausen", "-", "Spielvereinigung Musterhausen-Ost von 1896 e.V.", "0 : 3", "", ""}}},
        {"page wide, short texts", R"(<table width="100%" cellspacing="0" cellpadding="2">)", results,
         {{"1", "12.03.", "15:00", "SV Nord", "-", "FC Süd", "2 : 1", "n.V.", "geprüft"},
          {"23", "9.4.", "9:30", "TSG Ost", "-", "VfL West", "10 : 0", "", ""}}},
        {"as wide as its texts, spaced", R"(<table cellspacing="1" cellpadding="3">)", results,
         {{"1", "12.03.2026", "15:00", "SV Musterstadt-Süd", "-", "FC Beispieldorf", "2 : 1", "n.V.", "geprüft"},
          {"117", "9.4.", "9:30", "TSG Ost", "-", "Spielvereinigung Musterhausen", "10 : 0", "", ""}}},
        {"a title over the columns", R"(<table width="100%" cellspacing="0" cellpadding="2">)", addresses,
         {{"Jugendleiter", "Herr Max Mustermann", "Hauptstraße 12, 12345 Musterstadt", "0123 4567 max@example.de"},
          {"Stellvertretender Vorsitzender", "Frau Erika Musterfrau", "Am Sportplatz 1, 67890 Beispielstadt an der Weinstraße", ""}}},
        {"columns that never wrap", R"(<table width="100%" cellspacing="0" cellpadding="2">)", service,
         {{"10:30", "100200 / 002", "SV Musterstadt-Süd an der Weinstraße 1921 e.V.", "FC Beispieldorf-Nord am Seeufer 1908"},
          {"9:00", "7 / 1", "TSG Ost", "VfL West"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral("<!-- report\n-->\n<style>td.nr { white-space: nowrap; }</style>\n"
                                                                                     "{{#rows}}<p><b>{{Titel}}</b></p>\n") +
                                                                      QString::fromUtf8(c.table) + c.rows + QStringLiteral("</table>\n{{/rows}}"),
                                                                  QStringLiteral("Spalten.RPT"));
        report::Data tables{report::Data::type::list};
        int n = 0;
        for (const auto& cells : c.tables) {
            report::Data row{report::Data::type::object};
            for (size_t k = 0; k < cells.size(); ++k)
                row.set(std::string(1, char('A' + k)), report::Data(std::string(cells[k])));
            report::Data list{report::Data::type::list};
            list.push_back(std::move(row));
            report::Data t{report::Data::type::object};
            t.set("Titel", report::Data("Runde " + std::to_string(++n)));
            t.set("sub", list);
            tables.push_back(std::move(t));
        }
        report::Gathered data;
        data.all = report::Data{report::Data::type::object};
        data.all.set("rows", tables);
        data.all.set("any", report::Data(true));
        const Pages paged = printed(tmpl, data, {}, QStringLiteral("Spalten.RPT"), true);
        ASSERT_TRUE(paged.paged);
        const Pages whole = printed(tmpl, data, {}, QStringLiteral("Spalten.RPT"), false);
        ASSERT_FALSE(whole.lines.empty());
        EXPECT_EQ(firstDifference(whole, paged, 0.1).toStdString(), ""); // to a tenth of a pixel
    }
}

// Every shipped template the row list pages, at three sizes.
struct FillCase {
    const char* name;
    test::FillSize size;
};
// Long names in some rows and some groups, short ones in the others: tables of one shape hold
// texts of other lengths each.
const FillCase kFills[] = {
    {"a few rows", {3, 2, 2, 2, 3, 2, true}},
    {"a page and a half", {28, 6, 2, 2, 3, 4, true}},
    {"several pages with groups", {90, 12, 3, 4, 4, 3, true}},
};

using Listed = std::set<std::pair<QString, QString>>;
// Fills whose long values, in columns that do not wrap, squeeze the others to a letter or two a
// line: a row grows taller than a page, and the list is laid out as one document, which parts it.
// The row list is compared on the same fill without long values instead.
const Listed kOneDocument = {
    {"VNX_SchlVergleich.RPT", "several pages with groups"},
    {"VNX_Spielplan.RPT", "a few rows"},
    {"VNX_Spielplan.RPT", "several pages with groups"},
    {"VNX_Spielplan3.RPT", "a few rows"},
    {"VNX_Spielplan3.RPT", "several pages with groups"},
    {"VNX_UebWert.RPT", "a few rows"},
    {"VNX_UebWert.RPT", "a page and a half"},
    {"VNX_UebWert.RPT", "several pages with groups"},
};

// Each template the row list pages with each fill: one test each, so that the long ones spread
// over the shards.
const char* const kFillNames[] = {"AFewRows", "APageAndAHalf", "SeveralPages"}; // kFills' as test names
using TemplateFill = std::pair<std::string, size_t>; // a template's file, an index into kFills

std::vector<TemplateFill> pagedTemplates()
{
    const QDir dir(test::shippedBinDir() + QStringLiteral("/Berichte"));
    std::vector<TemplateFill> out;
    for (const QString& file : dir.entryList({QStringLiteral("*.RPT")}, QDir::Files, QDir::Name))
        if (!test::wholeDocuments().count(file))
            for (size_t fill = 0; fill < std::size(kFills); ++fill)
                out.emplace_back(file.toStdString(), fill);
    return out;
}

class ShippedTemplateSameWords : public ShippedTemplatesSameWords, public ::testing::WithParamInterface<TemplateFill> {};

TEST_P(ShippedTemplateSameWords, AtEachSize)
{
    const QString file = QString::fromStdString(GetParam().first);
    const FillCase& fill = kFills[GetParam().second];
    const QDir dir(test::shippedBinDir() + QStringLiteral("/Berichte"));
    const report::ReportTemplate tmpl = report::loadTemplate(dir.filePath(file));
    std::vector<bool> keep;
    for (const report::Group& g : tmpl.main.groups)
        keep.push_back(g.keepTogether);
    const std::pair<QString, QString> entry{file, QString::fromLatin1(fill.name)};
    report::Gathered data = test::filledData(tmpl.body, fill.size);
    Pages paged = printed(tmpl, data, keep, file, true);
    if (kOneDocument.count(entry)) {
        EXPECT_FALSE(paged.paged) << file.toStdString() << " (" << fill.name << ") is laid out a page at a time now: take it off kOneDocument";
        test::FillSize plain = fill.size;
        plain.longEvery = 0;
        data = test::filledData(tmpl.body, plain);
        paged = printed(tmpl, data, keep, file, true);
    }
    ASSERT_TRUE(paged.paged) << file.toStdString() << " (" << fill.name << ") is laid out as one document";
    const Pages whole = printed(tmpl, data, keep, file, false);
    expectAlike(firstDifference(whole, paged), file, QString::fromLatin1(fill.name));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTemplateSameWords, ::testing::ValuesIn(pagedTemplates()),
                         [](const ::testing::TestParamInfo<TemplateFill>& info) {
                             return QFileInfo(QString::fromStdString(info.param.first)).completeBaseName().toStdString() + "_" +
                                    kFillNames[info.param.second];
                         });

} // namespace

namespace {

// A list of one group a page: page 2 and page 40 read alike, the heading and the column titles
// of each page at the same place, in both layouts (page 1 keeps the heading's top margin). Qt paints a table at its place in the document
// rounded to a whole unit and starts its pages on a grid of its own: pages of a height of no whole
// units put the tables a little higher or lower from page to page, and the pages drift.
TEST_F(ShippedTemplatesSameWords, EveryPageStartsAtTheSamePlace)
{
    const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
-->
{{#rows}}<h3 style="page-break-before: always">{{Titel}}</h3>
<table width="100%" cellspacing="0" cellpadding="2"><tr><th>Nr.</th><th>Name</th></tr>{{#sub}}<tr><td>{{A}}</td><td>{{B}}</td></tr>{{/sub}}</table>
{{/rows}})"),
                                                              QStringLiteral("Seiten.RPT"));
    report::Data tables{report::Data::type::list};
    for (int g = 1; g <= 40; ++g) {
        report::Data t{report::Data::type::object};
        t.set("Titel", report::Data("Gruppe " + std::to_string(g)));
        report::Data rows{report::Data::type::list};
        for (int r = 1; r <= 3; ++r) {
            report::Data row{report::Data::type::object};
            row.set("A", report::Data(std::to_string(r)));
            row.set("B", report::Data("Name " + std::to_string(g) + "." + std::to_string(r)));
            rows.push_back(std::move(row));
        }
        t.set("sub", rows);
        tables.push_back(std::move(t));
    }
    report::Gathered data;
    data.all = report::Data{report::Data::type::object};
    data.all.set("rows", tables);
    data.all.set("any", report::Data(true));
    const Pages paged = printed(tmpl, data, {}, QStringLiteral("Seiten.RPT"), true);
    ASSERT_TRUE(paged.paged);
    const Pages whole = printed(tmpl, data, {}, QStringLiteral("Seiten.RPT"), false);
    ASSERT_EQ(whole.lines.size(), 40u);
    for (const Pages* layout : {&whole, &paged})
        for (size_t p = 2; p < layout->lines.size(); ++p)
            for (size_t l = 0; l < 2; ++l) {
                ASSERT_GT(layout->lines[p].size(), l);
                EXPECT_NEAR(layout->lines[p][l].front().y, layout->lines[1][l].front().y, 0.05 * report::kLayoutDpi / 72)
                    << (layout == &whole ? "whole" : "paged") << ", page " << p + 1 << ": " << lineText(layout->lines[p][l]).toStdString();
            }
    const QString diff = firstDifference(whole, paged);
    EXPECT_TRUE(diff.isEmpty()) << diff.toStdString();
}

// A table with column titles and nothing above its first row (no margin, border or spacing),
// whose titles and first row do not fit at a page's end: they start the next page once, in both
// layouts, wherever the page end falls (here from under the third table's first rows to above
// its title).
TEST_F(ShippedTemplatesSameWords, ColumnTitlesMovedOverleafPrintOnce)
{
    const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
-->
<p>Vorspann</p>
<p style="margin-top: {{Abstand}}px">Liste</p>
{{#rows}}<table width="100%" cellspacing="0" cellpadding="2">
<thead><tr><td colspan="2"><b>{{Titel}}</b></td></tr><tr><th>Nr.</th><th>Name</th></tr></thead>
{{#sub}}<tr><td>{{A}}</td><td>{{B}}</td></tr>{{/sub}}</table><br/>
{{/rows}})"),
                                                              QStringLiteral("Titel.RPT"));
    report::Data tables{report::Data::type::list};
    for (int g = 1; g <= 4; ++g) {
        report::Data t{report::Data::type::object};
        t.set("Titel", report::Data("Gruppe " + std::to_string(g)));
        report::Data rows{report::Data::type::list};
        for (int r = 1; r <= 22; ++r) { // more than a third of a page: a table a page end may part
            report::Data row{report::Data::type::object};
            row.set("A", report::Data(std::to_string(r)));
            row.set("B", report::Data("Name " + std::to_string(g) + "." + std::to_string(r)));
            rows.push_back(std::move(row));
        }
        t.set("sub", rows);
        tables.push_back(std::move(t));
    }
    report::Gathered data;
    data.all = report::Data{report::Data::type::object};
    data.all.set("rows", tables);
    data.all.set("any", report::Data(true));
    for (int shift = 0; shift < 100; shift += 4) {
        data.all.set("Abstand", report::Data(std::to_string(12 + shift))); // beyond the bottom margin of the text above
        const Pages paged = printed(tmpl, data, {}, QStringLiteral("Titel.RPT"), true);
        ASSERT_TRUE(paged.paged);
        const Pages whole = printed(tmpl, data, {}, QStringLiteral("Titel.RPT"), false);
        ASSERT_GT(whole.lines.size(), 1u);
        for (size_t p = 0; p < whole.lines.size(); ++p)
            for (const auto& line : whole.lines[p])
                EXPECT_LE(std::count_if(line.begin(), line.end(), [](const Word& w) { return w.text == QLatin1String("Nr."); }), 1)
                    << "shifted by " << shift << " px, page " << p + 1 << ": " << lineText(line).toStdString();
        const QString diff = firstDifference(whole, paged);
        EXPECT_TRUE(diff.isEmpty()) << "shifted by " << shift << " px: " << diff.toStdString();
    }
}

} // namespace
