// Lists laid out a page at a time give the pages of the whole-document layout: the same page
// count, the same first and last row on each page, group headings, totals and page numbers.
#include "platform/ReportFixture.h"
#include "platform/report/ReportDocument.h"

#include <QRegularExpression>

using namespace vnx;
using report::ReportRequest;

namespace {

class ReportPaged : public test::Reports {
protected:
    void TearDown() override
    {
        report::setRowListThreshold(report::kRowListByShape);
        Reports::TearDown();
    }

    // Writes the PDF with the page-at-a-time layout (or the whole document) and reads its pages.
    QStringList print(const QString& tmpl, bool paged, const std::function<void(ReportRequest&)>& setUp = {})
    {
        writeTemplate("VNX_Liste.RPT", tmpl);
        report::setRowListThreshold(paged ? 0 : 1 << 30);
        ReportRequest r = tempRequest("VNX_Liste.RPT");
        if (setUp)
            setUp(r);
        auto doc = report::render(r);
        EXPECT_GT(doc->pageCount(doc->pageLayout()), 0);
        EXPECT_EQ(doc->pagedByRows(), paged);
        const QString file = m_out + (paged ? "/paged.pdf" : "/whole.pdf");
        QDir().mkpath(m_out);
        doc->writePdf(file);
        return test::pdfPages(file);
    }

    // The row marks ("R007"), headings ("Gruppe x"), totals and page numbers of a page, in order.
    static QStringList marks(const QString& page)
    {
        static const QRegularExpression rx(QStringLiteral("R\\d{3}|Gruppe \\w+|Summe \\d+|aus:|Seite \\d+ von \\d+|Ende der Liste"));
        QStringList out;
        for (auto it = rx.globalMatch(page); it.hasNext();)
            out << it.next().captured(0);
        return out;
    }

    // Both layouts agree on every page's first and last row and on everything else marked.
    void expectSamePages(const QString& tmpl, const std::function<void(ReportRequest&)>& setUp = {}, int minPages = 2)
    {
        const QStringList whole = print(tmpl, false, setUp);
        const QStringList paged = print(tmpl, true, setUp);
        ASSERT_GE(whole.size(), minPages);
        ASSERT_EQ(paged.size(), whole.size());
        for (int p = 0; p < whole.size(); ++p) {
            SCOPED_TRACE(p + 1);
            const QStringList w = marks(whole[p]), g = marks(paged[p]);
            EXPECT_EQ(g.join(", ").toStdString(), w.join(", ").toStdString());
            EXPECT_TRUE(g.contains(QStringLiteral("Seite %1 von %2").arg(p + 1).arg(whole.size())));
        }
    }
};

const char* kFooter = R"(<footer><hr/><table width="100%"><tr><td>gedruckt</td><td align="right">Seite {{page}} von {{pages}}</td></tr></table></footer>)";

// Groups of rows under a heading with column titles, kept together; a total under each group.
QString groupsTemplate(bool total)
{
    return QStringLiteral(R"(<!-- report
group: Temp.Verein keep
sort: Temp.Nr
total: Summe = count()
-->
{{#groups}}
<p><a name="group0"></a><b>Gruppe {{key}}</b></p>
<table width="100%" cellspacing="0" cellpadding="1">
<thead><tr><th align="left">Gegner</th><th align="left">Nr.</th></tr></thead>
{{#rows}}<tr><td>{{Gegner}}</td><td>{{Nr}}</td></tr>
{{/rows}}</table>
)") + (total ? QStringLiteral("<p>Summe {{total.Summe}}</p>\n") : QString()) +
           QStringLiteral("{{/groups}}\n") + kFooter;
}

TEST_F(ReportPaged, PlainListWithColumnTitlesWrappedValuesAndTotal)
{
    for (int i = 1; i <= 140; ++i) {
        QString gegner = QStringLiteral("Gegner %1").arg(i);
        if (i % 17 == 0) // a value that wraps in its column, and one of several lines
            gegner = QStringLiteral("ein sehr langer Vereinsname, der in seiner Spalte umbrechen muss und dann zwei Zeilen braucht %1").arg(i);
        if (i % 23 == 0)
            gegner = QStringLiteral("erste Zeile\nzweite Zeile\ndritte Zeile");
        addRow(i, QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), gegner);
    }
    expectSamePages(QStringLiteral(R"(<!-- report
sort: Temp.Nr
total: Summe = count()
-->
<header><p><b>Liste</b></p><hr/></header>
<p><b>Alle Vereine</b></p>
<table width="100%" cellspacing="0" cellpadding="1">
<thead><tr><th align="left">Verein</th><th align="left" width="40%">Gegner</th><th align="right">Betrag</th></tr></thead>
{{#rows}}<tr><td>{{Verein}}</td><td>{{Gegner}}</td><td align="right">{{Betrag}}</td></tr>
{{/rows}}</table>
<p>Summe {{total.Summe}}</p>
)") + kFooter);
}

TEST_F(ReportPaged, GroupsKeptTogetherLongerThanAPageAndTotalsPerGroup)
{
    // Groups of 3 to 20 rows, one of 90 (longer than a page), kept together where they fit.
    int nr = 0;
    for (int g = 0; g < 14; ++g) {
        const int size = g == 6 ? 90 : 3 + (g * 7) % 18;
        for (int i = 0; i < size; ++i) {
            ++nr;
            addRow(nr, QStringLiteral("%1").arg(QChar('A' + g)), QStringLiteral("R%1").arg(nr, 3, 10, QLatin1Char('0')));
        }
    }
    const QString tmpl = groupsTemplate(true);
    expectSamePages(tmpl);
    // Without keep-together the groups run on over page ends.
    expectSamePages(tmpl, [](ReportRequest& r) { r.main.setGroup(0, {}, false); });
}

TEST_F(ReportPaged, HeadingGoesOverAPageEndWithItsFirstThreeRows)
{
    // A first group of n rows puts the heading of a group taller than a page at every place
    // near page 1's end; kept together or not, the heading never ends a page.
    const QString tmpl = groupsTemplate(false);
    for (bool keep : {true, false})
        for (int n = 54; n <= 59; ++n) {
            SCOPED_TRACE(QStringLiteral("%1 rows before, kept %2").arg(n).arg(keep).toStdString());
            db::exec(temp(), "DELETE FROM Temp");
            int nr = 0;
            for (int i = 0; i < n; ++i, ++nr)
                addRow(nr, "A", QStringLiteral("R%1").arg(nr, 3, 10, QLatin1Char('0')));
            for (int i = 0; i < 90; ++i, ++nr)
                addRow(nr, "B", QStringLiteral("R%1").arg(nr, 3, 10, QLatin1Char('0')));
            const QStringList pages = print(tmpl, true, [keep](ReportRequest& r) { r.main.setGroup(0, {}, keep); });
            int printed = 0;
            for (int p = 0; p < pages.size(); ++p) {
                const QStringList m = marks(pages[p]).filter(QRegularExpression("^(R|Gruppe)"));
                ASSERT_FALSE(m.isEmpty()) << "Seite " << p + 1 << " ist leer";
                printed += int(m.filter(QRegularExpression("^R")).size());
                const int at = int(m.indexOf(QStringLiteral("Gruppe B")));
                if (at >= 0)
                    EXPECT_GE(m.size() - at - 1, 3) << "Seite " << p + 1 << ": " << m.join(", ").toStdString();
            }
            EXPECT_EQ(printed, nr);
        }
}

TEST_F(ReportPaged, ListEndingExactlyAtAPageEndHasNoEmptyPage)
{
    const QString tmpl = QStringLiteral(R"(<!-- report
sort: Temp.Nr
-->
<table width="100%" cellspacing="0" cellpadding="1">
<thead><tr><th align="left">Verein</th></tr></thead>
{{#rows}}<tr><td>{{Verein}}</td></tr>
{{/rows}}</table>
)") + kFooter;
    for (int i = 1; i <= 200; ++i)
        addRow(i, QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), "-");
    const QStringList full = print(tmpl, true);
    ASSERT_GE(full.size(), 2);
    const int perPage = int(marks(full[0]).filter(QRegularExpression("^R")).size());
    ASSERT_GT(perPage, 10);
    db::exec(temp(), "DELETE FROM Temp WHERE Nr > ?", {2 * perPage});
    expectSamePages(tmpl);
    const QStringList exact = print(tmpl, true);
    ASSERT_EQ(exact.size(), 2);
    EXPECT_EQ(marks(exact[1]).filter(QRegularExpression("^R")).size(), perPage);
}

TEST_F(ReportPaged, GroupsWithACountRowOverTheTableAndBordersGiveTheSamePages)
{
    // A count row spanning the table under each group, as the appointment overview prints it;
    // plain, then bordered with a shaded count row, then with the group's anchor before a heading.
    int nr = 0;
    for (int g = 0; g < 16; ++g)
        for (int i = 0; i < 4 + (g * 5) % 13; ++i, ++nr)
            addRow(nr, QStringLiteral("%1").arg(QChar('A' + g)), QStringLiteral("R%1").arg(nr, 3, 10, QLatin1Char('0')));
    const QString rows = QStringLiteral(R"(<thead><tr><th align="left">Gegner</th><th align="left">Nr.</th><th>x</th></tr></thead>
{{#rows}}<tr><td>{{Gegner}}</td><td>{{Nr}}</td><td>-</td></tr>
{{/rows}}<tr><td colspan="3"%1>Summe {{count}}</td></tr></table>
{{/groups}}
)");
    const QString head = QStringLiteral(R"(<!-- report
group: Temp.Verein keep
sort: Temp.Nr
-->
{{#groups}}
)");
    for (const QString& tmpl : {head + QStringLiteral(R"(<p><a name="group0"></a><b>Gruppe {{key}}</b></p>
<table width="100%" cellspacing="0" cellpadding="1">)") + rows.arg(QString()),
                                head + QStringLiteral(R"(<p><a name="group0"></a><b>Gruppe {{key}}</b></p>
<table width="100%" cellspacing="0" cellpadding="2" border="1">)") + rows.arg(QStringLiteral(" bgcolor=\"#dddddd\"")),
                                head + QStringLiteral(R"(<a name="group0"></a><h3>Gruppe {{key}}</h3>
<table width="100%" cellspacing="0" cellpadding="1">)") + rows.arg(QString())}) {
        SCOPED_TRACE(tmpl.toStdString());
        expectSamePages(tmpl + kFooter);
    }
}

TEST_F(ReportPaged, HeadingsAndTotalsOverleafStandWhereTheWholeDocumentPutsThem)
{
    // Headings with a margin above them right after a table, and totals: a first group of n rows
    // puts them at every place near page 1's end, moved overleaf by a page break or by Qt's own
    // flow (a margin reaching over the page end goes with them); where each stands on its new page
    // decides where that page ends.
    const QString tmpl = QStringLiteral(R"(<!-- report
group: Temp.Verein keep
sort: Temp.Nr
total: Summe = count()
-->
{{#groups}}
<h2><a name="group0"></a>Gruppe {{key}}</h2>
<table width="100%" cellspacing="0" cellpadding="1">
<thead><tr><th align="left">Gegner</th><th align="left">Nr.</th></tr></thead>
{{#rows}}<tr><td>{{Gegner}}</td><td>{{Nr}}</td></tr>
{{/rows}}</table>
{{/groups}}
<p>Summe {{total.Summe}}</p>
)") + kFooter;
    for (bool keep : {true, false})
        for (int n : {53, 54, 55, 56, 57}) {
            SCOPED_TRACE(QStringLiteral("%1 rows first, kept %2").arg(n).arg(keep).toStdString());
            db::exec(temp(), "DELETE FROM Temp");
            int nr = 0;
            for (int g = 0; g < 4; ++g)
                for (int i = 0; i < (g == 0 ? n : 30 + 7 * g); ++i, ++nr)
                    addRow(nr, QStringLiteral("%1").arg(QChar('A' + g)), QStringLiteral("R%1").arg(nr, 3, 10, QLatin1Char('0')));
            expectSamePages(tmpl, [keep](ReportRequest& r) { r.main.setGroup(0, {}, keep); });
        }
}

TEST_F(ReportPaged, ARowEndingInAColonGoesOverAPageEndWithTheRowBelow)
{
    // Every third row introduces the next ("aus:"); the three phases put a page end after each kind.
    const QString tmpl = QStringLiteral(R"(<!-- report
sort: Temp.Nr
-->
<table width="100%" cellspacing="0" cellpadding="1">
<thead><tr><th align="left">Verein</th><th align="left">Gegner</th></tr></thead>
{{#rows}}<tr><td>{{Verein}}</td><td>{{Gegner}}</td></tr>
{{/rows}}</table>
)") + kFooter;
    for (int phase : {0, 1, 2}) {
        SCOPED_TRACE(phase);
        db::exec(temp(), "DELETE FROM Temp");
        for (int i = 0; i < 150; ++i)
            addRow(i, QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), i % 3 == phase ? QStringLiteral("Spielgemeinschaft aus:") : QStringLiteral("-"));
        expectSamePages(tmpl);
        const QStringList pages = print(tmpl, true);
        for (int p = 0; p + 1 < pages.size(); ++p) {
            const QStringList m = marks(pages[p]);
            ASSERT_GE(m.size(), 2);
            EXPECT_NE(m[m.size() - 2], QStringLiteral("aus:")) << "Seite " << p + 1 << ": " << m.join(", ").toStdString();
        }
    }
}

TEST_F(ReportPaged, PdfCancelledWhilePaintingLeavesWhatStoodUnderItsName)
{
    for (int i = 1; i <= 300; ++i)
        addRow(i, QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), "-");
    writeTemplate("VNX_Liste.RPT", QStringLiteral("<table>{{#rows}}<tr><td>{{Verein}}</td></tr>{{/rows}}</table>") + kFooter);
    auto doc = report::render(tempRequest("VNX_Liste.RPT"));
    ASSERT_GT(doc->pageCount(doc->pageLayout()), 3);
    QDir().mkpath(m_out);
    const QString kept = m_out + "/kept.pdf", none = m_out + "/none.pdf";
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("before");
    }
    std::vector<int> told;
    {
        const report::PrintProgressScope cancelAtPage3([&](int page) {
            told.push_back(page);
            return page < 3;
        });
        EXPECT_FALSE(doc->writePdf(kept));
        EXPECT_FALSE(doc->writePdf(none));
    }
    EXPECT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 3);
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("before"));
    EXPECT_FALSE(QFile::exists(none));
    EXPECT_EQ(QDir(m_out).entryList(QDir::Files).size(), 1) << QDir(m_out).entryList(QDir::Files).join(", ").toStdString();
    // Not cancelled: the whole PDF under its name.
    EXPECT_TRUE(doc->writePdf(none));
    EXPECT_EQ(test::pdfPages(none).size(), doc->pageCount(doc->pageLayout()));
}

TEST_F(ReportPaged, ShapesTheRowListCannotPaintKeepTheWholeDocumentAndSayWhy)
{
    for (int i = 1; i <= 5; ++i)
        addRow(i, QStringLiteral("R%1").arg(i, 3, 10, QLatin1Char('0')), "-");
    struct Case {
        const char* body;
        bool paged;
    };
    for (const Case& c : {Case{"{{#rows}}<p>{{Verein}}</p>{{/rows}}", false},
                          Case{"<table>{{#rows}}<tr><td><p>{{Verein}}</p><p>x</p></td></tr>{{/rows}}</table>", false},
                          Case{"<table>{{#rows}}<tr><td rowspan=\"2\">{{Verein}}</td><td>a</td></tr><tr><td>b</td></tr>{{/rows}}</table>", false},
                          Case{"<table border=\"1\">{{#rows}}<tr><td>{{Verein}}</td></tr>{{/rows}}</table>", true},
                          Case{"<table>{{#rows}}<tr><td bgcolor=\"#ff0000\">{{Verein}}</td></tr>{{/rows}}</table>", true},
                          Case{"<table>{{#rows}}<tr><td colspan=\"2\">{{Verein}}</td></tr><tr><td>a</td><td>b</td></tr>{{/rows}}</table>", true}}) {
        SCOPED_TRACE(c.body);
        writeTemplate("VNX_Liste.RPT", c.body);
        report::setRowListThreshold(0);
        QStringList logged;
        static QStringList* sink = nullptr;
        sink = &logged;
        const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
            if (QLatin1String(ctx.category) == QLatin1String("vnx.report.layout"))
                sink->push_back(msg);
        });
        auto doc = report::render(tempRequest("VNX_Liste.RPT"));
        doc->pageCount(doc->pageLayout());
        qInstallMessageHandler(before);
        EXPECT_EQ(doc->pagedByRows(), c.paged);
        // A body with rows laid out whole says why, in the log too; a letter is no fall-back.
        const bool rows = QString::fromLatin1(c.body).contains(QLatin1String("<tr"));
        EXPECT_EQ(!doc->wholeDocumentReason().isEmpty(), rows && !c.paged) << doc->wholeDocumentReason().toStdString();
        EXPECT_EQ(logged.size(), rows && !c.paged ? 1 : 0) << logged.join("\n").toStdString();
    }
}

} // namespace
