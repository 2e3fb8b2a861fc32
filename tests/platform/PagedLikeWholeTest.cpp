// The lists laid out a page at a time as their whole document lays them out, on the same fill:
// as many pages, every word in its place (x and y to half a point) and at its size, and every
// cell's background where the whole document paints it.
#include "common/ProgramFolder.h"
#include "platform/PageWords.h"
#include "platform/ShippedTemplates.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vnx;

namespace {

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
        const std::vector<bool> keep = test::keepTogether(tmpl);
        const test::Printed paged = test::printed(tmpl, data, keep, tmpl.file, true, true);
        if (!paged.paged)
            return QStringLiteral("laid out as one document");
        return test::firstDifference(test::printed(tmpl, data, keep, tmpl.file, false, true), paged);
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
