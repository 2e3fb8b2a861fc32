// The lists laid out a page at a time read as their whole document: filled with a few rows, a
// page and a half and several pages of groups, both layouts put the same words on each page, each
// word at the same size (a heading is a heading on every page, no word wraps where it did not), at
// the same place and on the same background, with the same borders and fills besides the text.
#include "common/PrintSweeps.h"
#include "common/ProgramFolder.h"
#include "platform/PageWords.h"
#include "platform/ShippedTemplates.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <gtest/gtest.h>

using namespace vnx;

namespace {

using Pages = test::Printed;
using test::firstDifference;
using test::lineText;
using test::printed;

// Where the paged layout still stands apart from the whole document, each case with its cause as
// far as it is known. A listed case that reads as the whole document fails, so the list only
// shrinks; every other case must read alike.
const std::map<std::pair<QString, QString>, const char*> kStillDiffers = {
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

// A template filled and laid out both ways.
struct Layouts {
    Pages paged, whole;
    // The first difference of the paged layout from the whole document, empty where none.
    QString diff(double near = test::kHalfPoint) const { return firstDifference(whole, paged, near); }
};

// The template filled with `all` ("any" true unless it says), laid out a page at a time and as
// one document.
Layouts bothLayouts(const report::ReportTemplate& tmpl, report::Data all, const QString& file, const std::vector<bool>& keep = {})
{
    report::Gathered data;
    data.all = std::move(all);
    if (!data.all.get("any"))
        data.all.set("any", report::Data(true));
    return {printed(tmpl, data, keep, file, true), printed(tmpl, data, keep, file, false)};
}

report::Data object(std::initializer_list<std::pair<const char*, report::Data>> fields)
{
    report::Data out{report::Data::type::object};
    for (const auto& [name, value] : fields)
        out.set(name, value);
    return out;
}

// Rows "Zeile 1" .. "Zeile <count>" in A.
report::Data numberedLines(int count)
{
    report::Data list{report::Data::type::list};
    for (int i = 1; i <= count; ++i)
        list.push_back(object({{"A", report::Data("Zeile " + std::to_string(i))}}));
    return list;
}

// Groups "Gruppe 1" .. in Titel, each with rowsOf(its number) rows in sub: A the row's number,
// B "Name <group>.<row>".
report::Data numberedGroups(int count, const std::function<int(int group)>& rowsOf)
{
    report::Data groups{report::Data::type::list};
    for (int g = 1; g <= count; ++g) {
        report::Data rows{report::Data::type::list};
        for (int r = 1; r <= rowsOf(g); ++r)
            rows.push_back(object({{"A", report::Data(std::to_string(r))}, {"B", report::Data("Name " + std::to_string(g) + "." + std::to_string(r))}}));
        groups.push_back(object({{"Titel", report::Data("Gruppe " + std::to_string(g))}, {"sub", rows}}));
    }
    return groups;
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
            const Layouts l = bothLayouts(tmpl, test::filledData(tmpl.body, size).all, file, test::keepTogether(tmpl));
            ASSERT_TRUE(l.paged.paged) << file.toStdString();
            expectAlike(l.diff(), file, QString::fromLatin1(sizeName));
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
    for (bool paged : {true, false}) {
        const Pages pages = printed(tmpl, data, test::keepTogether(tmpl), file, paged);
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

// A bordered table going on overleaf: each layout closes page 1 with the frame's foot right under
// the last row, where the cell borders meet it, not a border's width lower.
TEST_F(ShippedTemplatesSameWords, ABorderedTableGoingOnOverleafClosesUnderItsLastRow)
{
    const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
page: A6 landscape
-->
<table width="100%" cellspacing="0" cellpadding="2" border="1"><thead><tr><th>Nr.</th><th>Name</th></tr></thead>
{{#rows}}<tr><td>{{A}}</td><td>Name {{A}}</td></tr>{{/rows}}</table>
)"),
                                                              QStringLiteral("Rahmen.RPT"));
    report::Gathered data;
    data.all = object({{"rows", numberedLines(40)}, {"any", report::Data(true)}});
    const Pages paged = printed(tmpl, data, {}, tmpl.file, true, true);
    const Pages whole = printed(tmpl, data, {}, tmpl.file, false, true);
    ASSERT_TRUE(paged.paged);
    ASSERT_GT(whole.images.size(), 1u);
    ASSERT_EQ(paged.images.size(), whole.images.size());
    // The lowest row with any ink on page 1 (all but text): the frame's foot.
    auto foot = [](const QImage& image) {
        for (int y = image.height() - 1; y >= 0; --y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 250)
                    return y;
        return -1;
    };
    EXPECT_EQ(foot(paged.images.front()), foot(whole.images.front()));
}

// The program's own prints through their windows' requests: both layouts of each alike.
void expectProgramPrintAlike(const QString& print, int size, const std::function<void(const test::SweepOptions&)>& run)
{
    test::SweepOptions o;
    o.instead = [&](const report::ReportRequest& r) {
        const Layouts l{printed(r, true), printed(r, false)};
        ASSERT_TRUE(l.paged.paged) << print.toStdString();
        ASSERT_FALSE(l.whole.lines.empty());
        expectAlike(l.diff(), print, QString::number(size));
    };
    run(o);
}

// The cup results whose round heading the whole document left at a page foot and again overleaf
// (219 teams), and one of a page of rounds (160).
TEST_F(ShippedTemplatesSameWords, CupResultsAtTheSizesThatBrokeApart)
{
    for (const int teams : {160, 219})
        expectProgramPrintAlike(QStringLiteral("cup"), teams, [teams](const test::SweepOptions& o) { test::sweepCup(teams, o); });
}

// The referee quota: the blank line closing a club made the whole document move a club that fits
// (4 clubs on one page, the last one moved overleaf), the next club's heading overleaf stood a line lower where that
// line went overleaf (40), and a heading moved after a table ending at a page end left a page
// empty (13).
TEST_F(ShippedTemplatesSameWords, RefereeQuotaClubsWhereTheyFit)
{
    for (const int clubs : {4, 13, 40})
        expectProgramPrintAlike(QStringLiteral("quota"), clubs, [clubs](const test::SweepOptions& o) { test::sweepList(QStringLiteral("quota"), clubs, o); });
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
    const Layouts l = bothLayouts(tmpl, object({{"rows", tables}}), QStringLiteral("Breiten.RPT"));
    ASSERT_TRUE(l.paged.paged);
    ASSERT_FALSE(l.whole.lines.empty());
    // The whole document keeps the short table's address on one line.
    bool oneLine = false;
    for (const auto& line : l.whole.lines.front())
        oneLine = oneLine || lineText(line).contains(QStringLiteral("Hauptstraße 12, 12345 Musterstadt am Rhein"));
    EXPECT_TRUE(oneLine);
    expectAlike(l.diff(), QStringLiteral("Breiten.RPT"), QStringLiteral("own widths"));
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
        const Layouts l = bothLayouts(tmpl, fill(wide, QStringLiteral("TSV Musterstadt "), 12).all, QStringLiteral("Breit.RPT"));
        ASSERT_TRUE(l.paged.paged);
        ASSERT_FALSE(l.whole.lines.empty());
        bool beyond = false; // the amounts' column lies past the page: never painted
        for (const auto& page : l.whole.lines)
            for (const auto& line : page)
                beyond = beyond || lineText(line).contains(QStringLiteral("25,00"));
        EXPECT_FALSE(beyond);
        EXPECT_EQ(l.diff().toStdString(), "");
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
        const report::Data tables = numberedGroups(6, [](int g) { return 3 + 11 * (g - 1) % 17; });
        for (int shift = 0; shift < 45; shift += 3) {
            // beyond the bottom margin of the text above
            const Layouts l = bothLayouts(tmpl, object({{"Abstand", report::Data(std::to_string(12 + shift))}, {"rows", tables}}),
                                          QStringLiteral("Umbruch.RPT"));
            ASSERT_TRUE(l.paged.paged) << form;
            ASSERT_GT(l.whole.lines.size(), 1u) << form;
            EXPECT_EQ(l.diff().toStdString(), "") << form << ", shifted by " << shift << " px";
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
        const Layouts l = bothLayouts(tmpl, object({{"rows", tables}}), QStringLiteral("Spalten.RPT"));
        ASSERT_TRUE(l.paged.paged);
        ASSERT_FALSE(l.whole.lines.empty());
        EXPECT_EQ(l.diff(0.1).toStdString(), ""); // to a tenth of a pixel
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
    const std::vector<bool> keep = test::keepTogether(tmpl);
    const std::pair<QString, QString> entry{file, QString::fromLatin1(fill.name)};
    report::Gathered data = test::filledData(tmpl.body, fill.size);
    Pages paged = printed(tmpl, data, keep, file, true, true);
    if (kOneDocument.count(entry)) {
        EXPECT_FALSE(paged.paged) << file.toStdString() << " (" << fill.name << ") is laid out a page at a time now: take it off kOneDocument";
        test::FillSize plain = fill.size;
        plain.longEvery = 0;
        data = test::filledData(tmpl.body, plain);
        paged = printed(tmpl, data, keep, file, true, true);
    }
    ASSERT_TRUE(paged.paged) << file.toStdString() << " (" << fill.name << ") is laid out as one document";
    const Pages whole = printed(tmpl, data, keep, file, false, true);
    expectAlike(firstDifference(whole, paged), file, QString::fromLatin1(fill.name));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTemplateSameWords, ::testing::ValuesIn(pagedTemplates()),
                         [](const ::testing::TestParamInfo<TemplateFill>& info) {
                             return QFileInfo(QString::fromStdString(info.param.first)).completeBaseName().toStdString() + "_" +
                                    kFillNames[info.param.second];
                         });

// A list ending in a text of smaller letters than the body's (a card's closing note, a note
// under each group's table and the last one's, one over a closing rule): the whole document
// lays the blank room at the body's end into that text's line in the body's font, so it stands
// lower than the letters alone would put it. The row count moves it over a page end.
TEST_F(ShippedTemplatesSameWords, ASmallLastTextStandsAsInTheWholeDocument)
{
    const char* bodies[] = {
        R"(<table width="100%" cellspacing="0" cellpadding="1">{{#rows}}<tr><td>{{A}}</td></tr>{{/rows}}</table>
<p style="font-size: 8pt"><b>Bitte Spielberichtsbogen mitbringen</b></p>
<p style="font-size: 7pt">Bitte bestätigen Sie den Spielauftrag mit der Rückseite dieser Karte.</p>
)",
        R"({{#groups}}<p><b>Staffel {{Nr}}</b></p>
<table width="100%" cellspacing="0">{{#rows}}<tr><td>{{A}}</td></tr>{{/rows}}</table>
<p style="font-size: 8pt">ja</p>
{{/groups}}
)",
        R"(<table width="100%" cellspacing="0" cellpadding="2">{{#rows}}<tr><td>{{A}}</td></tr>{{/rows}}</table>
<p style="font-size: 7pt">Ende der Liste</p><hr/>
)",
    };
    for (const char* body : bodies) {
        const report::ReportTemplate tmpl =
            report::parseTemplate(QStringLiteral("<!-- report\npage: A6 landscape\n-->\n") + QString::fromUtf8(body), QStringLiteral("Schluss.RPT"));
        for (int n = 14; n < 26; ++n) {
            report::Data groups{report::Data::type::list};
            for (int g = 1; g <= n - 12; ++g)
                groups.push_back(object({{"Nr", report::Data(std::to_string(g))}, {"rows", numberedLines(3)}}));
            const Layouts l = bothLayouts(tmpl, object({{"rows", numberedLines(n)}, {"groups", groups}}), QStringLiteral("Schluss.RPT"));
            ASSERT_TRUE(l.paged.paged) << body;
            ASSERT_FALSE(l.whole.lines.empty());
            EXPECT_EQ(l.diff().toStdString(), "") << body << "with " << n << " rows";
        }
    }
}

// Cells of few letters: a score without its goals reads ": " (the document keeps a cell's last
// space, so a right-aligned or centred text stands that much further left), and a bordered
// table's column of marks ("-") is as wide as its marks, not as a wider letter.
TEST_F(ShippedTemplatesSameWords, CellsOfFewLettersWhereTheWholeDocumentPutsThem)
{
    const struct {
        const char* name;
        const char* table;
    } cases[] = {
        {"a score without its goals", R"(<table width="100%" cellspacing="0" cellpadding="3">)"},
        {"centred in a bordered table", R"(<table border="1" cellspacing="0" cellpadding="2">)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const report::ReportTemplate tmpl = report::parseTemplate(
            QStringLiteral("<!-- report\n-->\n{{#rows}}<p><b>{{Titel}}</b></p>\n") + QString::fromUtf8(c.table) +
                QStringLiteral("{{#sub}}<tr><td>{{A}}</td><td align=\"center\">{{B}}</td><td align=\"right\">{{C}} : {{D}}</td>"
                               "<td align=\"center\">{{E}} </td></tr>{{/sub}}</table>\n{{/rows}}"),
            QStringLiteral("Wenige.RPT"));
        report::Data list{report::Data::type::list};
        const std::vector<std::vector<const char*>> rows = {
            {"SV Musterstadt", "-", "", "", "a"}, {"FC Beispieldorf", "-", "2", "1", "b"}, {"TSG Ost", "", "", "", "-"}};
        for (const auto& cells : rows) {
            report::Data row{report::Data::type::object};
            for (size_t k = 0; k < cells.size(); ++k)
                row.set(std::string(1, char('A' + k)), report::Data(std::string(cells[k])));
            list.push_back(std::move(row));
        }
        report::Data tables{report::Data::type::list};
        tables.push_back(object({{"Titel", report::Data(std::string("Spieltag 1"))}, {"sub", list}}));
        const Layouts l = bothLayouts(tmpl, object({{"rows", tables}}), QStringLiteral("Wenige.RPT"));
        ASSERT_TRUE(l.paged.paged);
        ASSERT_FALSE(l.whole.lines.empty());
        EXPECT_EQ(l.diff(0.1).toStdString(), ""); // to a tenth of a pixel
    }
}

// Groups whose lists are empty: the document lays out column titles over no rows as a table of
// those titles alone, and no table at all where there are no titles either, so the texts around
// it meet (their margins as between two paragraphs).
TEST_F(ShippedTemplatesSameWords, TablesWithoutRowsAsTheWholeDocumentLaysThemOut)
{
    const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
-->
{{#rows}}<p><b>{{Titel}}</b></p>
<table width="100%" cellspacing="0" cellpadding="2" border="1"><thead><tr><th>Nr.</th><th>Name</th></tr></thead>{{#sub}}<tr><td>{{A}}</td><td>{{B}}</td></tr>{{/sub}}</table>
<p>Weitere:</p>
<table width="100%" cellspacing="0" cellpadding="2">{{#more}}<tr><td>{{A}}</td><td>{{B}}</td></tr>{{/more}}</table>
{{/rows}})"),
                                                              QStringLiteral("Leer.RPT"));
    auto list = [](int n) {
        report::Data rows{report::Data::type::list};
        for (int i = 1; i <= n; ++i) {
            report::Data r{report::Data::type::object};
            r.set("A", report::Data(std::to_string(i)));
            r.set("B", report::Data("Name " + std::to_string(i)));
            rows.push_back(std::move(r));
        }
        return rows;
    };
    report::Data groups{report::Data::type::list};
    const struct {
        const char* title;
        int sub, more;
    } fills[] = {{"Voll", 4, 3}, {"Leer", 0, 0}, {"Halb", 3, 0}, {"Ende", 2, 2}};
    for (const auto& f : fills)
        groups.push_back(object({{"Titel", report::Data(std::string(f.title))}, {"sub", list(f.sub)}, {"more", list(f.more)}}));
    const Layouts l = bothLayouts(tmpl, object({{"rows", groups}}), QStringLiteral("Leer.RPT"));
    ASSERT_TRUE(l.paged.paged);
    ASSERT_FALSE(l.whole.lines.empty());
    EXPECT_EQ(l.diff().toStdString(), "");
}

// A heading at a page's top whose table goes on overleaf all the same was moved for nothing:
// the page before had room for the heading and the table's first rows (lines of the body: the
// heading, then its rows).
void expectNoTablePushedOverleaf(const Pages& pages, const char* layout)
{
    double foot = 0; // the lowest line of any page
    for (const auto& page : pages.lines)
        for (const auto& line : page)
            foot = std::max(foot, line.front().y);
    for (size_t p = 1; p + 1 < pages.lines.size(); ++p) {
        const auto& lines = pages.lines[p];
        if (lines.size() < 5 || !lineText(lines.front()).contains(QStringLiteral("Gruppe")) ||
            !lineText(pages.lines[p + 1].front()).contains(QStringLiteral("Zeile")))
            continue;
        const double pitch = lines[2].front().y - lines[1].front().y;
        const double headingAndThreeRows = lines[4].front().y - lines[0].front().y;
        const double room = foot - pages.lines[p - 1].back().front().y;
        EXPECT_LT(room, headingAndThreeRows + 2 * pitch)
            << layout << ": page " << p + 1 << " starts with " << lineText(lines.front()).toStdString() << ", its table goes on overleaf, and page " << p
            << " ends " << room / test::kPoint << " pt above the foot";
    }
}

// A group's heading over a table that fits on a page alone, but not with the heading: the
// heading moves to the next page only where the heading and the table's kept rows, as the page end
// lays them out, fit there, and a table under its heading never leaves it alone at the foot. Row
// counts around a page's length, the page end shifted through a row's height.
TEST_F(ShippedTemplatesSameWords, AHeadingStaysWithItsTableAsInTheWholeDocument)
{
    const struct {
        const char* page;
        const char* table;
        int rows[2]; // fitting on a page with the heading at the top, and one more
    } cases[] = {
        {"A6 landscape", R"(width="100%" cellspacing="0" cellpadding="1")", {18, 19}},
        {"A6 landscape", R"(cellpadding="1")", {16, 17}},
        {"A5 landscape", R"(width="100%" cellspacing="0" cellpadding="1")", {28, 29}},
        {"A6", R"(width="100%" cellpadding="1")", {25, 26}},
    };
    for (const auto& c : cases) {
        const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
page: %1
-->
<p style="margin-top: {{Abstand}}px">Liste</p>
{{#groups}}<p><b>Gruppe {{Nr}}</b></p>
<table %2>{{#rows}}<tr><td>{{A}}</td></tr>{{/rows}}</table>
<p style="font-size: 8pt">ja</p>
{{/groups}}
)")
                                                                      .arg(QLatin1String(c.page), QLatin1String(c.table)),
                                                                  QStringLiteral("Kopf.RPT"));
        for (const int n : c.rows)
            for (int shift = 0; shift < 20; shift += 4) {
                report::Data groups{report::Data::type::list};
                for (int g = 1; g <= 3; ++g)
                    groups.push_back(object({{"Nr", report::Data(std::to_string(g))}, {"rows", numberedLines(n)}}));
                const report::Data all = object({{"Abstand", report::Data(std::to_string(shift))}, {"groups", groups}});
                for (const bool keep : {false, true}) {
                    const Layouts l = bothLayouts(tmpl, all, QStringLiteral("Kopf.RPT"), {keep});
                    ASSERT_TRUE(l.paged.paged) << c.table;
                    EXPECT_EQ(l.diff().toStdString(), "") << c.page << ", " << c.table << ", " << n << " rows, shifted by " << shift << " px"
                                                          << (keep ? ", groups kept together" : "");
                    expectNoTablePushedOverleaf(l.whole, "whole");
                    expectNoTablePushedOverleaf(l.paged, "paged");
                }
            }
    }
}

// Qt lays a text that starts with a line break right after a table one line higher, the break
// beside the table's foot (where the table's last cell is empty, the text follows the table with
// no empty paragraph between). Where the text goes overleaf with the table it introduces, the
// break stays at the foot of the page before and the text's first written line starts the page.
TEST_F(ShippedTemplatesSameWords, ALineBreakRightAfterATableStaysAtThePageFoot)
{
    const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
page: A6 landscape
-->
<table width="100%" cellspacing="0" cellpadding="3"><thead><tr><th>Verein</th><th>Punkte</th></tr></thead>{{#rows}}<tr><td>{{A}}</td><td></td></tr>{{/rows}}</table>
<p><br/><b>Berücksichtigte Staffeln</b></p>
<table cellspacing="0" cellpadding="2"><thead><tr><th>Liga</th></tr></thead>{{#more}}<tr><td>{{A}}</td></tr>{{/more}}</table>
)"),
                                                              QStringLiteral("Staffeln.RPT"));
    for (int n = 8; n < 36; ++n) {
        const Layouts l = bothLayouts(tmpl, object({{"rows", numberedLines(n)}, {"more", numberedLines(8)}}), QStringLiteral("Staffeln.RPT"));
        ASSERT_TRUE(l.paged.paged);
        EXPECT_EQ(l.diff().toStdString(), "") << n << " rows";
    }
}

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
    const Layouts both = bothLayouts(tmpl, object({{"rows", numberedGroups(40, [](int) { return 3; })}}), QStringLiteral("Seiten.RPT"));
    ASSERT_TRUE(both.paged.paged);
    ASSERT_EQ(both.whole.lines.size(), 40u);
    for (const Pages* layout : {&both.whole, &both.paged})
        for (size_t p = 2; p < layout->lines.size(); ++p)
            for (size_t l = 0; l < 2; ++l) {
                ASSERT_GT(layout->lines[p].size(), l);
                EXPECT_NEAR(layout->lines[p][l].front().y, layout->lines[1][l].front().y, 0.05 * report::kLayoutDpi / 72)
                    << (layout == &both.whole ? "whole" : "paged") << ", page " << p + 1 << ": " << lineText(layout->lines[p][l]).toStdString();
            }
    EXPECT_EQ(both.diff().toStdString(), "");
}

// Each group starts a page of its own (a referee's data sheet): where a group's table ends right
// at a page end, the next group starts the next page, never leaving one empty between.
TEST_F(ShippedTemplatesSameWords, AGroupOnAPageOfItsOwnLeavesNoPageEmpty)
{
    const report::ReportTemplate tmpl = report::parseTemplate(QStringLiteral(R"(<!-- report
page: A6 landscape
-->
{{#rows}}<div style="page-break-before: always"><h3>{{Titel}}</h3>
<table cellspacing="0" cellpadding="2">{{#sub}}<tr><td>{{A}}</td><td>{{B}}</td></tr>{{/sub}}</table>
</div>{{/rows}})"),
                                                              QStringLiteral("Eigene.RPT"));
    for (int n = 10; n < 50; ++n) {
        const Layouts l = bothLayouts(tmpl, object({{"rows", numberedGroups(3, [n](int g) { return g == 2 ? n : 3; })}}), QStringLiteral("Eigene.RPT"));
        for (const Pages* layout : {&l.whole, &l.paged})
            for (size_t p = 0; p < layout->lines.size(); ++p)
                EXPECT_FALSE(layout->lines[p].empty())
                    << (layout == &l.whole ? "whole" : "paged") << ", " << n << " rows: page " << p + 1 << " of " << layout->lines.size() << " is empty";
        ASSERT_TRUE(l.paged.paged);
        EXPECT_EQ(l.diff().toStdString(), "") << n << " rows";
    }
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
    const report::Data tables = numberedGroups(4, [](int) { return 22; }); // more than a third of a page: a table a page end may part
    for (int shift = 0; shift < 100; shift += 4) {
        // beyond the bottom margin of the text above
        const Layouts l = bothLayouts(tmpl, object({{"rows", tables}, {"Abstand", report::Data(std::to_string(12 + shift))}}), QStringLiteral("Titel.RPT"));
        ASSERT_TRUE(l.paged.paged);
        ASSERT_GT(l.whole.lines.size(), 1u);
        for (size_t p = 0; p < l.whole.lines.size(); ++p)
            for (const auto& line : l.whole.lines[p])
                EXPECT_LE(std::count_if(line.begin(), line.end(), [](const test::Word& w) { return w.text == QLatin1String("Nr."); }), 1)
                    << "shifted by " << shift << " px, page " << p + 1 << ": " << lineText(line).toStdString();
        EXPECT_EQ(l.diff().toStdString(), "") << "shifted by " << shift << " px";
    }
}

} // namespace
