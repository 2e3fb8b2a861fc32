// Groups and rows kept together in one pass, top down, give the pages of the former way that
// laid the whole document out again after each fix: every page's text compared.
#include "common/PdfText.h"
#include "platform/ReportFixture.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/ReportRunner.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>

#include <algorithm>

using namespace vnx;
using report::ReportRequest;

namespace {

class ReportKeepTogether : public test::Reports {};

// A value of several wrapped lines: its row is moved whole to the next page where a page ends in it.
QString longText(int nr, int words)
{
    QStringList w{QStringLiteral("Anfang%1").arg(nr)};
    for (int i = 0; i < words; ++i)
        w << QStringLiteral("Spielbericht");
    return (w << QStringLiteral("Ende%1").arg(nr)).join(' ');
}

TEST_F(ReportKeepTogether, OnePassKeepsThePagesOfTheFormerWay)
{
    // Groups A..P of 2 to 30 rows, one of 80 (longer than a page); every seventh value wraps.
    int nr = 0;
    for (int g = 0; g < 16; ++g) {
        const int size = g == 5 ? 80 : 2 + (g * 11) % 29;
        for (int i = 0; i < size; ++i, ++nr)
            addRow(nr, QStringLiteral("%1").arg(QChar('A' + g)), nr % 7 == 3 ? longText(nr, 10 + nr % 40) : QStringLiteral("R%1").arg(nr),
                   true, QStringLiteral("K%1").arg((nr / 5) % 3));
    }
    const QString footer = QStringLiteral(R"(<footer><hr/><table width="100%"><tr><td>gedruckt</td><td align="right">Seite {{page}} von {{pages}}</td></tr></table></footer>)");
    const QString groups = QStringLiteral(R"({{#groups}}
<p><a name="group0"></a><b>Gruppe {{key}}</b></p>
<table width="100%" cellspacing="0" cellpadding="2">
<thead><tr><th align="left" width="15%">Nr.</th><th align="left">Gegner</th></tr></thead>
{{#rows}}<tr><td>{{Nr}}</td><td>{{Gegner}}</td></tr>
{{/rows}}</table>
<p>Summe {{total.Summe}}</p>
{{/groups}})");
    struct Case {
        const char* name;
        QString tmpl;
        bool keep;
    };
    const Case cases[] = {
        {"kept groups with column titles and wrapped rows", "<!-- report\ngroup: Temp.Verein keep\nsort: Temp.Nr\ntotal: Summe = count()\n-->\n" + groups + footer, true},
        {"the same groups not kept: only rows are moved", "<!-- report\ngroup: Temp.Verein\nsort: Temp.Nr\ntotal: Summe = count()\n-->\n" + groups + footer, false},
        {"page 1 starting lower", "<!-- report\ngroup: Temp.Verein keep\nsort: Temp.Nr\ntotal: Summe = count()\nfirst page top: 70\n-->\n" + groups + footer, true},
        {"two kept levels",
         QStringLiteral(R"(<!-- report
group: Temp.Kreis keep
group: Temp.Verein keep
sort: Temp.Nr
-->
{{#groups}}<h3><a name="group0"></a>Kreis {{key}}</h3>
{{#groups}}<p><a name="group1"></a><b>Gruppe {{key}}</b></p>
<table width="100%" cellspacing="0" cellpadding="1">
{{#rows}}<tr><td width="15%">{{Nr}}</td><td>{{Gegner}}</td></tr>
{{/rows}}</table>{{/groups}}{{/groups}}
)") + footer,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTemplate("VNX_Gruppen.RPT", c.tmpl);
        ReportRequest r = tempRequest("VNX_Gruppen.RPT");
        if (!c.keep)
            r.main.setGroup(0, {}, false);
        test::expectSamePages(test::printBothWays(r, m_out), 5);
    }
}

// A text ending in ":" introduces the lines under it (a joint team's members under its club): a
// page does not end with it while they start the next page, as a table row or as a paragraph,
// wherever the page end falls (the lead rows shift the list by one line at a time).
TEST_F(ReportKeepTogether, AnIntroducingTextGoesWithItsFirstLine)
{
    const QString table = QStringLiteral(R"(<!-- report
sort: Temp.Nr
-->
<table width="100%" cellspacing="0" cellpadding="2">
<thead><tr><th align="left" width="15%">Nr.</th><th align="left">Verein</th></tr></thead>
{{#rows}}<tr><td>{{Nr}}</td><td>{{Gegner}}</td></tr>
{{/rows}}</table>)");
    const QString paragraphs = QStringLiteral("<!-- report\nsort: Temp.Nr\n-->\n{{#rows}}<p>{{Nr}} {{Gegner}}</p>\n{{/rows}}");
    for (const auto& [name, tmpl] : {std::pair{"table rows", table}, std::pair{"paragraphs", paragraphs}})
        for (int lead = 0; lead < 5; ++lead) {
            SCOPED_TRACE(QStringLiteral("%1, %2 lead rows").arg(QString::fromLatin1(name)).arg(lead).toStdString());
            db::exec(temp(), QStringLiteral("DELETE FROM Temp"));
            int nr = 0;
            for (int i = 0; i < lead; ++i, ++nr)
                addRow(nr, {}, QStringLiteral("Vorab %1").arg(nr));
            // Clubs of five lines: the club, "Spielgemeinschaft aus:", three members.
            for (int club = 0; nr < 200; ++club)
                for (const QString& text : {QStringLiteral("SG Verein %1").arg(club), QStringLiteral("Spielgemeinschaft aus:"),
                                            QStringLiteral("Mitglied %1a").arg(club), QStringLiteral("Mitglied %1b").arg(club),
                                            QStringLiteral("Mitglied %1c").arg(club)})
                    addRow(nr++, {}, text);
            writeTemplate("VNX_Gemeinschaft.RPT", tmpl);
            // The rows also laid out a page at a time: the same pages.
            const bool rows = QLatin1String(name) == QLatin1String("table rows");
            const test::PagesBothWays both = test::printBothWays(tempRequest("VNX_Gemeinschaft.RPT"), m_out, rows);
            if (rows)
                EXPECT_TRUE(both.pagedByRows);
            // Each page's first and last line, both ways, to tell where they part.
            const auto ends = [](const QStringList& pages) {
                QStringList out;
                for (const QString& page : pages) {
                    QStringList lines = page.split(QLatin1Char('\n'));
                    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
                    out << (lines.isEmpty() ? QStringLiteral("(leer)") : lines.front().trimmed() + QStringLiteral(" .. ") + lines.back().trimmed());
                }
                return out.join(QStringLiteral(" | ")).toStdString();
            };
            SCOPED_TRACE("one pass: " + ends(both.onePass) + "\nrelayout: " + ends(both.relayout));
            test::expectSamePages(both, 3);
            for (int p = 0; p + 1 < both.onePass.size(); ++p) {
                QStringList lines = both.onePass[p].split(QLatin1Char('\n'));
                lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
                ASSERT_FALSE(lines.isEmpty());
                EXPECT_FALSE(lines.back().trimmed().endsWith(QLatin1Char(':'))) << "page " << p + 1 << " ends with: " << lines.back().toStdString();
            }
        }
}

// A layout told to stop keeps nothing: the preview made with it has no pages and is not shown;
// counted again, the pages are all there.
TEST_F(ReportKeepTogether, CancelledLayoutLeavesNoPreviewAndNothingHalfDone)
{
    for (int nr = 0; nr < 400; ++nr)
        addRow(nr, QStringLiteral("G%1").arg(nr / 7), QStringLiteral("R%1").arg(nr));
    writeTemplate("VNX_Gruppen.RPT", R"(<!-- report
group: Temp.Verein keep
sort: Temp.Nr
-->
{{#groups}}<p><a name="group0"></a><b>Gruppe {{key}}</b></p>
<table width="100%">{{#rows}}<tr><td>{{Gegner}}</td></tr>
{{/rows}}</table>{{/groups}}<footer>Seite {{page}} von {{pages}}</footer>)");
    report::setRowListThreshold(1 << 30);
    auto doc = report::render(tempRequest("VNX_Gruppen.RPT"));
    std::vector<int> told;
    const report::LayoutProgress stop = [&](int page) {
        told.push_back(page);
        return page < 3;
    };
    EXPECT_FALSE(doc->layOut(doc->pageLayout(), stop));
    EXPECT_EQ(told.back(), 3);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    ui::ReportPreview cancelled(*doc, report::ShowOptions{}, nullptr, stop);
    EXPECT_TRUE(cancelled.cancelled());
    EXPECT_EQ(cancelled.pageCount(), 0);

    int last = 0;
    ui::ReportPreview shown(*doc, report::ShowOptions{}, nullptr, [&](int page) { return (last = page) > 0; });
    EXPECT_FALSE(shown.cancelled());
    EXPECT_GE(shown.pageCount(), 8);
    EXPECT_LE(last, shown.pageCount());
    EXPECT_EQ(doc->pageCount(doc->pageLayout()), shown.pageCount());
    report::setRowListThreshold(report::kRowListByShape);
}

TEST_F(ReportKeepTogether, PrintFromTheClickShowsItsProgressBeforeThePagesAndCancelsAfterThePreparation)
{
    for (int nr = 0; nr < 60; ++nr)
        addRow(nr, QStringLiteral("G%1").arg(nr / 7), QStringLiteral("R%1").arg(nr));
    writeTemplate("VNX_Gruppen.RPT", R"(<!-- report
group: Temp.Verein keep
sort: Temp.Nr
-->
{{#groups}}<p><b>Gruppe {{key}}</b></p>{{#rows}}<p>{{Gegner}}</p>{{/rows}}{{/groups}})");
    auto progressShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->objectName() == QStringLiteral("DruckFortschritt") && d->isVisible())
                return d;
        return static_cast<QProgressDialog*>(nullptr);
    };
    qunsetenv("VNX_REPORT_DIR"); // the preview, as on the screen
    int previews = 0;
    QString label;
    ui::setModalRunner([&](QDialog*) {
        ++previews;
        EXPECT_EQ(progressShown(), nullptr); // gone before the preview shows
        return 0;
    });
    // A slow preparation: the dialog is up, saying so, before a page is counted.
    bool prepared = false;
    EXPECT_TRUE(ui::runReport(tempRequest("VNX_Gruppen.RPT"), nullptr, [&] {
        QThread::msleep(1100);
        prepared = report::tellPrintPreparing();
        if (QProgressDialog* d = progressShown())
            label = d->labelText();
        return true;
    }));
    EXPECT_TRUE(prepared);
    EXPECT_EQ(label, QStringLiteral("Der Druck wird vorbereitet …"));
    EXPECT_EQ(previews, 1);

    // Cancelled during the preparation: it runs to its end (the save), then nothing is shown.
    bool ranToEnd = false;
    ui::runReport(tempRequest("VNX_Gruppen.RPT"), nullptr, [&] {
        QThread::msleep(1100);
        report::tellPrintPreparing();
        if (QProgressDialog* d = progressShown())
            Q_EMIT d->canceled();
        ranToEnd = true;
        return true;
    });
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(report::tellPrintPreparing()); // no print runs now
    ui::setModalRunner({});
}

} // namespace
