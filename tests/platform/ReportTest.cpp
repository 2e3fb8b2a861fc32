/*
 * Checks report printing from stored rows to readable page text. The usual path is to store rows,
 * write a template file, fill a ReportRequest with tables, groups, formulas and a selection, call
 * report::run, and read the resulting PDF back as one string per page. Failures are read from the
 * message boxes that box() collects, so a test that provokes several errors clears it between
 * runs. The tests on ReportRequests stop earlier where layout does not matter and compare the
 * rendered HTML text. ui::runReport is tested with a replaced modal runner and depends on whether
 * VNX_REPORT_DIR is set.
 */
#include "platform/ReportFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/ReportRunner.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QScrollBar>
#include <QToolBar>
#include <QPrinterInfo>
#include <QProcess>

using namespace vnx;
using report::Condition;
using report::ReportRequest;
using test::Reports;
using test::pdfPages;
using test::kSpieler;

namespace {

// Shared list template. Its leading comment holds the sort directive, and the header uses the
// formulas Staffel and Stand, so each test that prints it sets both, together with group 0, which
// feeds the groups section and its key.
const char* kListe = R"(<!-- report
sort: Temp.Nr
-->
<header><p>Spielbericht {{formula.Staffel}} vom {{formula.Stand}}</p></header>
{{#groups}}
<h2><a name="group0"></a>Verein {{key}}</h2>
<table width="100%" cellspacing="0"><thead><tr><th>Nr.</th><th>Gegner</th><th>Datum</th><th>Betrag</th></tr></thead>
{{#rows}}<tr><td>{{Nr}}</td><td>{{Gegner}}</td><td>{{Datum}}</td><td>{{Betrag}}</td></tr>
{{/rows}}</table>
{{/groups}}
<p>Zeilen: {{count}}</p>
<footer><p>Seite {{page}} von {{pages}}</p></footer>
)";

// Sends 70 rows through selection, grouping, sorting and page layout in one run, then checks each
// stage by the position of known words in the page text.
TEST_F(Reports, PrintsSelectedRowsGroupedWithValuesOnPagesWithHeaderAndFooter)
{
    writeTemplate("VNX_Liste.RPT", kListe);
    // Comet is stored first and has the lowest numbers, yet must print last. This shows that the
    // group field outranks both the stored order and the template's sort by Nr.
    for (int i = 1; i <= 4; ++i)
        addRow(i, "Comet", QStringLiteral("Team C%1").arg(i));
    for (int i = 60; i >= 1; --i) // stored backwards: the template's sort puts them in order
        addRow(100 + i, "Birke", QStringLiteral("Team B%1").arg(i, 2, 10, QLatin1Char('0')));
    for (int i = 1; i <= 4; ++i)
        addRow(200 + i, "Adler", QStringLiteral("Team A%1").arg(i));
    // This row and the next each break one half of the selection: 300 is inactive, and the second
    // has Nr 1, below the limit of 2. Their shared word lets one search prove that both are gone.
    addRow(300, "Adler", "Ausgeschlossen inaktiv", false);
    addRow(1, "Adler", "Ausgeschlossen Nummer");

    ReportRequest r = tempRequest("VNX_Liste.RPT");
    // The two conditions are joined by AND. One names its field with the table and the other
    // without, so both spellings must resolve to the same table.
    r.main.selection = Condition::eq("Temp.Aktiv", true) && Condition::ge("Nr", 2);
    r.main.setGroup(0, "Temp.Verein");
    // Stand is passed as a QDate and not as text, so the header check on 01.05.2024 also covers
    // how a date formula is formatted.
    r.main.setFormula("Staffel", "Kreisliga A").setFormula("Stand", QDate(2024, 5, 1));
    ASSERT_TRUE(report::run(r, {}));
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("\n").toStdString();

    const QStringList p = pages("VNX_Liste");
    ASSERT_EQ(p.size(), 2) << p.join("\n----\n").toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(p[i].contains("Spielbericht Kreisliga A vom 01.05.2024")) << i;
        EXPECT_TRUE(p[i].contains(QStringLiteral("Seite %1 von 2").arg(i + 1))) << i;
    }
    // Joining the pages gives one running text, in which a smaller index means printed earlier,
    // even across the page break.
    const QString all = p.join(QString());
    EXPECT_FALSE(all.contains("Ausgeschlossen"));
    // Groups in the order of their field, rows in the template's order.
    const qsizetype a = all.indexOf("Verein Adler"), b = all.indexOf("Verein Birke"), c = all.indexOf("Verein Comet");
    EXPECT_TRUE(a >= 0 && a < b && b < c) << a << " " << b << " " << c;
    // B01 has Nr 101 and B60 has Nr 160. They were stored in the opposite order, so this holds
    // only if the sort took effect.
    EXPECT_LT(all.indexOf("Team B01"), all.indexOf("Team B60"));
    // The last Adler row stands before the Birke heading, so rows stay inside their own group.
    EXPECT_LT(all.indexOf("Team A4"), b);
    // Date and amount are expected in German form, with a decimal comma. The gaps are matched as
    // one or more spaces because column spacing in the extracted text is not fixed.
    EXPECT_TRUE(all.contains(QRegularExpression("202 +Team A2 +05\\.03\\.2024 +12,50")));
    // The count covers selected rows, not stored ones: Comet keeps 3 of 4 because its Nr 1 is
    // below 2, Birke keeps 60 and Adler 4, which makes 67.
    EXPECT_TRUE(all.contains("Zeilen: 67"));
    // The Birke table crosses the page break: its header row starts page 2 again.
    const qsizetype head = p[1].indexOf("Gegner");
    EXPECT_GE(head, 0);
    EXPECT_LT(head, p[1].indexOf("Team B"));
    EXPECT_TRUE(p[0].contains("Team B01"));
}

// Passes the same awkward text once as a formula and once as a field value, since both must be
// escaped and neither may be expanded a second time.
TEST_F(Reports, ValuesPrintAsTheirTextAndNeverAsMarkupOrTemplate)
{
    writeTemplate("VNX_Text.RPT", "<p>Wert: {{formula.Titel}}</p>{{#rows}}<p>Zeile: {{Verein}}</p>{{/rows}}");
    // Holds quotes, an ampersand, a tag and two template expressions. If the output were rendered
    // again, {{formula.Titel}} would be replaced by the text itself; if it were not escaped, the b
    // tag would vanish from the PDF text.
    const QString nasty = QStringLiteral("\"FC\" <b>Nord</b> & {{formula.Titel}} {{{Verein}}} 'x'");
    addRow(1, nasty, "x");
    ReportRequest r = tempRequest("VNX_Text.RPT");
    r.main.setFormula("Titel", nasty);
    ASSERT_TRUE(report::run(r, {}));

    const QString text = pages("VNX_Text").join(QString());
    EXPECT_TRUE(text.contains("Wert: " + nasty)) << text.toStdString();
    EXPECT_TRUE(text.contains("Zeile: " + nasty)) << text.toStdString();
}

// No template is written here, so the run has to end before the preview callback. The message must
// show the path with the platform's own separators, hence the conversion before comparing.
TEST_F(Reports, MissingTemplateShowsOneErrorNamingTheFileAndWritesNothing)
{
    ReportRequest r = tempRequest("VNX_Fehlt.RPT");
    EXPECT_FALSE(report::run(r, [](const report::ReportDocument&, const ReportRequest&) { FAIL() << "no preview"; }));
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(box().shown[0].text.contains(QDir::toNativeSeparators(r.templateFile))) << box().shown[0].text.toStdString();
    EXPECT_TRUE(box().shown[0].text.contains("wurde nicht gefunden"));
    EXPECT_FALSE(QFileInfo::exists(pdfFile("VNX_Fehlt")));
}

// Guards against state left over from a first run, such as changed request data or a changed row
// order.
TEST_F(Reports, TheSameRequestPrintsTheSameTextTwice)
{
    writeTemplate("VNX_Liste.RPT", kListe);
    // Multiples of 3 go to Adler, so the groups are interleaved in storage: 10 rows for Adler and
    // 20 for Birke.
    for (int i = 1; i <= 30; ++i)
        addRow(i, i % 3 ? "Birke" : "Adler", QStringLiteral("Team %1").arg(i));
    ReportRequest r = tempRequest("VNX_Liste.RPT");
    r.main.setGroup(0, "Temp.Verein").setFormula("Staffel", "B").setFormula("Stand", "heute");
    ASSERT_TRUE(report::run(r, {}));
    // The text is read before the second run, because both runs are looked up under the same
    // report name.
    const QStringList first = pages("VNX_Liste");
    ASSERT_TRUE(report::run(r, {}));
    EXPECT_EQ(pages("VNX_Liste"), first);
}

// Each faulty input must make run return false, show exactly one message with a telling fragment,
// and leave no PDF behind.
TEST_F(Reports, FaultyTemplatesAndRequestsAreReportedAndNothingIsWritten)
{
    // One row per fault: text is the whole template, and expected is a fragment of the message,
    // not its full wording. In the unclosed section case the fragment is just the template's file
    // name.
    struct Case {
        const char* name;
        const char* text;
        const char* group; // request group 0, or nullptr
        const char* expected;
    };
    const Case cases[] = {
        {"unescaped", "{{#rows}}{{{Verein}}}{{/rows}}", nullptr, "ungeschützte Ausgabe"},
        {"ampersand", "{{& Verein}}", nullptr, "ungeschützte Ausgabe"},
        {"partial", "{{> Verein}}", nullptr, "ungeschützte Ausgabe"},
        {"unknown directive", "<!-- report\ncolumns: 3\n-->x", nullptr, "Unbekannte Angabe \"columns\""},
        {"unclosed section", "{{#rows}}x", nullptr, "VNX_Kaputt.RPT"},
        {"unknown group field", "x", "Temp.Unbekannt", "Temp.Unbekannt"},
        {"filter without value", "<!-- report\nwhere: Temp.Verein = @Saison\n-->x", nullptr, "Formelwert \"Saison\" fehlt"},
        {"join of unknown table", "<!-- report\njoin: Temp.Kreis = Kreise.Nummer\n-->x", nullptr, "\"Kreise\" ist dem Bericht nicht"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, messages from earlier cases would add up and the check for exactly one
        // would fail from the second case on.
        box().clear();
        // The literals hold umlauts as UTF-8 bytes, so they are decoded explicitly here and in the
        // comparison of the message.
        writeTemplate("VNX_Kaputt.RPT", QString::fromUtf8(c.text));
        ReportRequest r = tempRequest("VNX_Kaputt.RPT");
        if (c.group)
            r.main.setGroup(0, c.group);
        EXPECT_FALSE(report::run(r, {}));
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_TRUE(box().shown[0].text.contains(QString::fromUtf8(c.expected))) << box().shown[0].text.toStdString();
        // All cases use the same report name, so a PDF written by any of them would also be
        // noticed by the cases after it.
        EXPECT_FALSE(QFileInfo::exists(pdfFile("VNX_Kaputt")));
    }

    // A table the request names but the folder lacks; one table twice without names.
    writeTemplate("VNX_Kaputt.RPT", "x");
    box().clear();
    ReportRequest missing = tempRequest("VNX_Kaputt.RPT");
    // Replaces the Temp table at position 0. The message names the table as Fehlt, without the .DB
    // ending.
    missing.main.setTable(0, Global().TempFilesDir, "Fehlt.DB");
    EXPECT_FALSE(report::run(missing, {}));
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.contains("Die Tabelle \"Fehlt\" fehlt")) << box().shown[0].text.toStdString();

    box().clear();
    ReportRequest twice = tempRequest("VNX_Kaputt.RPT");
    // Position 0 already holds Temp, so the name now stands for two tables and a field such as
    // Temp.Nr would be ambiguous.
    twice.main.setTable(1, Global().TempFilesDir, "Temp");
    EXPECT_FALSE(report::run(twice, {}));
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.contains("steht für zwei Tabellen")) << box().shown[0].text.toStdString();
}

// While a ScopedReportRecorder is alive, run stores the request and reports success. The template
// named here is not written by the test, which shows that recording comes before the template is
// looked up.
TEST_F(Reports, RecorderKeepsTheRequestAndPrintsNothing)
{
    report::ScopedReportRecorder rec;
    ReportRequest r = tempRequest("VNX_NichtDa.RPT");
    // The empty third condition must drop out: the text form expected below has two parts joined
    // by AND and no trailing one. It also shows text values in quotes and numbers without.
    r.main.selection = Condition::all({Condition::ne("Temp.Kreis", "0"), Condition::in("Temp.Nr", {1, 2}), {}});
    r.main.setFormula("Spielzeit", "alle");
    // sub(1) creates the subreport entry on first use, and the .DB ending is dropped from the
    // stored table name.
    r.sub(1).setTable(0, Global().MasterDataDir, "Kreise.DB");
    EXPECT_TRUE(report::run(r, {}));

    ASSERT_EQ(rec.requests.size(), 1u);
    const ReportRequest& got = rec.requests[0];
    EXPECT_EQ(got.templateFile, Global().ReportDir + "VNX_NichtDa.RPT");
    EXPECT_EQ(got.title, "Testdruck");
    EXPECT_EQ(got.main.tables.at(0).table, "Temp");
    EXPECT_EQ(got.main.tables.at(0).folder, Global().TempFilesDir);
    EXPECT_EQ(got.subreports.at(1).tables.at(0).table, "Kreise");
    EXPECT_EQ(got.main.selection.toString(), "Temp.Kreis <> \"0\" AND Temp.Nr IN [1, 2]");
    EXPECT_EQ(got.main.formula("Spielzeit").toString(), "alle");
    EXPECT_TRUE(box().shown.empty());
    // Not even the output folder may have been created.
    EXPECT_FALSE(QDir(m_out).exists());
}

// Group A with 52 rows leaves too little room on page 1 for group B with its 15 rows. B must
// therefore move to page 2 as a whole, whichever of the two switches is set.
TEST_F(Reports, KeptTogetherAndNewPageGroupsAreNotCutByThePageBreak)
{
    writeTemplate("VNX_Block.RPT", R"({{#groups}}<h2{{#formula.Wechsel}} style="page-break-before: always"{{/formula.Wechsel}}><a name="group0"></a>Gruppe {{key}}</h2>
<table>{{#rows}}<tr><td>{{Gegner}}</td></tr>
{{/rows}}</table>{{/groups}}<footer>Seite {{page}}</footer>)");
    for (int i = 1; i <= 52; ++i)
        addRow(i, "A", QStringLiteral("Zeile A%1").arg(i));
    for (int i = 1; i <= 15; ++i)
        addRow(100 + i, "B", QStringLiteral("Zeile B%1").arg(i));

    // A page break before each group (a template switch) leaves no empty first page. B's table
    // has no column titles: a block that fits on a page is not split even where it is not kept.
    struct Case {
        // keep is the request's keep-together flag for the group, newPage drives the template's
        // Wechsel section, and splitsB tells whether B is expected to start on page 1.
        bool keep;
        bool newPage;
        bool splitsB;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.keep << c.newPage);
        ReportRequest r = tempRequest("VNX_Block.RPT");
        // Wechsel is passed as a bool. When false, the section around the style attribute yields
        // nothing and the heading carries no page break.
        r.main.setGroup(0, "Temp.Verein", c.keep).setFormula("Wechsel", c.newPage);
        ASSERT_TRUE(report::run(r, {}));
        const QStringList p = pages("VNX_Block");
        // Two pages in every case: a forced break before group A as well must not push an empty
        // page in front of it.
        ASSERT_EQ(p.size(), 2);
        EXPECT_TRUE(p[0].contains("Gruppe A"));
        EXPECT_TRUE(p[0].contains("Zeile A52"));
        EXPECT_EQ(p[0].contains("Gruppe B"), c.splitsB);
        // B1 is looked for with a following line end or space, since a bare search would also
        // match B10 to B15.
        EXPECT_EQ(p[0].contains("Zeile B1\n") || p[0].contains("Zeile B1 "), c.splitsB) << p[0].toStdString();
        EXPECT_TRUE(p[1].contains("Zeile B15"));
    }
}

// Rows and paragraphs of several wrapped lines: Qt would part one between its lines at a page
// end (and draw the line before the end unseen atop the next page once more).
TEST_F(Reports, ARowOrParagraphOfWrappedLinesIsNeverCutByThePageBreak)
{
    writeTemplate("VNX_Zeilen.RPT", R"(<table width="100%" cellspacing="0" cellpadding="2">
<thead><tr><th width="10%">Nr.</th><th>Gegner</th></tr></thead>
{{#rows}}<tr><td>{{Nr}}</td><td>{{Gegner}}</td></tr>
{{/rows}}</table><footer>Seite {{page}} von {{pages}}</footer>)");
    writeTemplate("VNX_Absaetze.RPT", R"(<p>Einladung</p>
{{#rows}}<p>{{Nr}} {{Gegner}}</p>
{{/rows}}<footer>Seite {{page}} von {{pages}}</footer>)");
    // Builds a cell text with a unique first and last word and the given number of filler words
    // between them. The two markers later show on which page the text begins and ends.
    auto text = [](int nr, int words) {
        QStringList w{QStringLiteral("Anfang%1").arg(nr)};
        for (int i = 0; i < words; ++i)
            w << QStringLiteral("Spielbericht");
        return (w << QStringLiteral("Ende%1").arg(nr)).join(' ');
    };
    const int rows = 45;
    // Lengths cycle through 30, 47, 64, 81 and 98 words: nr 10 gives 30, nr 14 gives 98. The
    // uneven heights make the page ends fall at different places relative to the rows.
    for (int nr = 10; nr < 10 + rows; ++nr)
        addRow(nr, "X", text(nr, 30 + (nr % 5) * 17));
    // Taller than a page: it cannot move whole, and is split rather than lost.
    addRow(99, "X", text(99, 700));
    // The same rows are printed once as a table and once as paragraphs, because the rule has to
    // hold for both kinds of block.
    for (const char* name : {"VNX_Zeilen", "VNX_Absaetze"}) {
        SCOPED_TRACE(name);
        const bool table = QLatin1String(name) == QLatin1String("VNX_Zeilen");
        ASSERT_TRUE(report::run(tempRequest(QString::fromLatin1(name) + ".RPT"), {})) << box().texts().join("\n").toStdString();

        const QStringList p = pages(name);
        ASSERT_GE(p.size(), 5);
        // Returns the index of the page holding the whole word, or -1 if there is none. It goes on
        // searching after a hit, so that text drawn on two pages is reported as a failure.
        auto pageOf = [&p](const QString& word) {
            const QRegularExpression rx("\\b" + word + "\\b");
            int found = -1;
            for (int i = 0; i < p.size(); ++i)
                if (p[i].contains(rx)) {
                    EXPECT_EQ(found, -1) << word.toStdString() << " twice";
                    found = i;
                }
            return found;
        };
        for (int nr = 10; nr < 10 + rows; ++nr) {
            const int first = pageOf(QStringLiteral("Anfang%1").arg(nr));
            // Needed beside the next check: if both markers were lost, both would give -1 and
            // compare as equal.
            EXPECT_GE(first, 0) << nr;
            EXPECT_EQ(pageOf(QStringLiteral("Ende%1").arg(nr)), first) << "row " << nr << " cut by the page break";
        }
        const int tall = pageOf("Anfang99");
        // The 700-word text has to be split, so its first word stands on an earlier page than its
        // last.
        EXPECT_LT(tall, pageOf("Ende99"));
        // The column titles still head every page up to the tall row, above its first row.
        for (int i = 0; table && i <= tall; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(p[i].contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(p.size())));
            const qsizetype head = p[i].indexOf("Gegner");
            EXPECT_GE(head, 0);
            // Finds the first row text on the page, be it the start of a row or a filler word. If
            // there is none the index is -1 and the next check fails as well.
            const qsizetype row = p[i].indexOf(QRegularExpression("Anfang|Spielbericht"));
            EXPECT_LT(head, row);
        }
    }
}

// The main table sits in the temp folder and Kreise in the master data folder, so the join crosses
// folders. The sub report then picks its own rows for each main row.
TEST_F(Reports, JoinsTablesOfOtherFoldersAndLinksSubReportRows)
{
    db::createTable(temp(), kSpieler);
    db::exec(masterDb(), "INSERT INTO Kreise (Nummer, Name) VALUES ('7', 'Kreis Sieben'), ('8', 'Kreis Acht')");
    // Stored with Zweiter first, so the expected output with Erster in front proves the sort by
    // Verein.
    addRow(1, "Zweiter", "-", true, "8");
    addRow(2, "Erster", "-", true, "7");
    // Zora is stored before Anton, both in Kreis 7. The sub report's own sort has to turn them
    // round, while Bernd belongs to Kreis 8 and must appear under Zweiter.
    for (const auto& [kreis, spieler] : std::vector<std::pair<const char*, const char*>>{
             {"7", "Zora"}, {"8", "Bernd"}, {"7", "Anton"}})
        db::exec(temp(), "INSERT INTO Temp1 (Kreis, Spieler, Seit) VALUES (?, ?, ?)", {kreis, spieler, db::dateToDb(QDate(2020, 7, 1))});

    // The directive for table 1 gives the request's second table the name Bezirk, which the join
    // and the fields then use in place of Kreise. The sub 1 link compares each Temp1 row with the
    // Kreis of the current main row.
    writeTemplate("VNX_Verbund.RPT", R"(<!-- report
table 1: Bezirk
join: Temp.Kreis = Bezirk.Nummer
sort: Temp.Verein
sub 1 link: Temp1.Kreis = Temp.Kreis
sub 1 sort: Temp1.Spieler
-->
{{#rows}}<p>{{Verein}} im {{Bezirk.Name}} ({{formula.Art}}):{{#sub1}}{{#rows}} {{Spieler}} {{Seit}}{{/rows}} [{{formula.Art}}]{{/sub1}}</p>
{{/rows}})");
    ReportRequest r = tempRequest("VNX_Verbund.RPT");
    // Art is set on both the main report and sub report 1. Inside the sub1 section the sub
    // report's value must win, and outside it the main one, hence Haupt and then Unter in the
    // expected text.
    r.main.setTable(1, Global().MasterDataDir, "Kreise.DB").setFormula("Art", "Haupt");
    r.sub(1).setTable(0, Global().TempFilesDir, "Temp1").setFormula("Art", "Unter");
    ASSERT_TRUE(report::run(r, {})) << box().texts().join("\n").toStdString();

    // Collapses line ends and runs of spaces, so that the comparison does not depend on where the
    // PDF text wraps.
    const QString text = pages("VNX_Verbund").join(QString()).simplified();
    EXPECT_TRUE(text.contains("Erster im Kreis Sieben (Haupt): Anton 01.07.2020 Zora 01.07.2020 [Unter] "
                              "Zweiter im Kreis Acht (Haupt): Bernd 01.07.2020 [Unter]"))
        << text.toStdString();
}

// The withdrawn-clubs list as its window hands it over: the table whole, the season as formula.
TEST_F(Reports, WithdrawnClubsListShowsTheChosenSeasonOrAll)
{
    copyShipped("Berichte/VNX_Abmeld.RPT");
    const QVariantList rows[] = {
        {"2022/23", "Kreisliga A", "Altverein 09", "4711", "Insolvenz"},
        {"2023/24", "Kreisliga B", "SV Nord", "1001", "zu wenige Spieler"},
        {"2023/24", "Kreisliga A", "FC Süd", "1002", "Rückzug"},
    };
    // The rows are const, so each is copied before the date is appended as the sixth value,
    // matching the six placeholders.
    for (const QVariantList& v : rows)
        db::exec(divisionDb(),
                 "INSERT INTO VAbgemeldet (Spielzeit, Staffel, Vereinname, StammNr, Grund, ADatum) VALUES (?, ?, ?, ?, ?, ?)",
                 QVariantList(v) << db::dateToDb(QDate(2023, 11, 2)));

    // old says whether the club from 2022/23 is expected: no when 2023/24 is chosen, yes for alle.
    struct Case {
        const char* season;
        const char* heading;
        bool old;
    };
    for (const Case& c : {Case{"2023/24", "Spielzeit: 2023/24", false}, Case{"alle", "Spielzeit: alle Spielzeiten", true}}) {
        SCOPED_TRACE(c.season);
        ReportRequest r(report::reportFile("VNX_Abmeld.RPT"), QStringLiteral("Abgemeldete Vereine"));
        r.main.setTable(0, Global().DivisionDataDir, "VAbgemeldet.DB");
        r.main.setFormula("Spielzeit", c.season);
        ASSERT_TRUE(report::run(r, {})) << box().texts().join("\n").toStdString();

        const QStringList p = pages("VNX_Abmeld");
        ASSERT_EQ(p.size(), 1);
        const QString& t = p[0];
        EXPECT_TRUE(t.contains("Abgemeldete Vereine"));
        // A PDF font may draw ff as a single glyph, which would then come out of the text
        // extraction as something other than two letters.
        EXPECT_TRUE(t.contains("Staffel")) << "no ligature in the PDF text";
        EXPECT_TRUE(t.contains(c.heading)) << t.toStdString();
        EXPECT_TRUE(t.contains("Seite 1 von 1"));
        EXPECT_EQ(t.contains("Altverein 09"), c.old);
        // FC Süd plays in Kreisliga A and SV Nord in Kreisliga B, and they are stored the other
        // way round.
        EXPECT_LT(t.indexOf("FC Süd"), t.indexOf("SV Nord")) << "sorted by division";
        EXPECT_TRUE(t.contains(QRegularExpression("FC Süd +1002 +02\\.11\\.2023 +Rückzug"))) << t.toStdString();
        // With all seasons shown, each has its own heading, written without the colon of the line
        // at the top, and the older season comes first.
        if (c.old)
            EXPECT_LT(t.indexOf("Spielzeit 2022/23"), t.indexOf("Spielzeit 2023/24"));
    }
}

// Goes through ui::runReport with a modal runner that receives the dialog in place of the user,
// operates it and returns a result code. The 70 rows are enough for two pages, which the paging
// checks need.
TEST_F(Reports, PreviewShowsThePagesAndSavesThemAsPdf)
{
    // With this variable unset, runReport takes the way through the preview dialog.
    qunsetenv("VNX_REPORT_DIR");
    writeTemplate("VNX_Liste.RPT", kListe);
    for (int i = 1; i <= 70; ++i)
        addRow(i, "Birke", QStringLiteral("Team %1").arg(i));

    for (bool setupButton : {true, false}) {
        SCOPED_TRACE(setupButton);
        ReportRequest r = tempRequest("VNX_Liste.RPT");
        r.main.setGroup(0, "Temp.Verein").setFormula("Staffel", "Kreisliga A").setFormula("Stand", "heute");
        r.printSetupButton = setupButton;
        bool shown = false;
        ui::setModalRunner([&](QDialog* dlg) {
            auto* preview = qobject_cast<ui::ReportPreview*>(dlg);
            EXPECT_TRUE(preview);
            // A plain return is used because the fatal ASSERT macros of GoogleTest need a function
            // returning void, and this lambda returns int.
            if (!preview)
                return int(QDialog::Rejected);
            shown = true;
            EXPECT_EQ(preview->windowTitle(), "Testdruck");
            EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
            EXPECT_EQ(preview->findChild<QAction*>("actSeiteEinrichten")->isVisible(), setupButton);
            EXPECT_EQ(preview->pageCount(), 2);
            // It opens at the top of page 1, and "Schließen" has a bar of its own (no overflow).
            preview->show();
            QApplication::processEvents();
            preview->showNormal(); // a window manager sizes the window after it is shown
            // Smaller than a page, so that there is something to scroll. Otherwise the check on
            // the top position would hold without proving anything.
            preview->resize(700, 500);
            QApplication::processEvents();
            auto* view = preview->findChild<QGraphicsView*>();
            EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->minimum());
            auto* closeBar = preview->findChild<QToolBar*>("tbSchliessen");
            EXPECT_TRUE(closeBar && closeBar->actions() == QList<QAction*>{preview->findChild<QAction*>("actSchliessen")});
            auto* label = preview->findChild<QLabel*>("lblSeite");
            EXPECT_EQ(label->text().toStdString(), "Seite 1 von 2");
            preview->findChild<QAction*>("actNaechsteSeite")->trigger();
            EXPECT_EQ(label->text().toStdString(), "Seite 2 von 2");
            // A second step forward on the last page must leave the preview on page 2.
            preview->findChild<QAction*>("actNaechsteSeite")->trigger();
            EXPECT_EQ(preview->currentPage(), 2);
            const QString file = programDir() + "vorschau.pdf";
            EXPECT_TRUE(preview->saveAsPdf(file));
            const QStringList p = pdfPages(file);
            EXPECT_EQ(p.size(), 2);
            // value() gives an empty string when the page is absent, so a short PDF fails the
            // check and does not crash the test.
            EXPECT_TRUE(p.value(1).contains("Seite 2 von 2"));
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(ui::runReport(r, nullptr));
        // The lambda refers to locals of this loop pass, so it has to be removed before they go
        // out of scope.
        ui::setModalRunner({});
        EXPECT_TRUE(shown);
        EXPECT_TRUE(box().shown.empty()) << box().texts().join("\n").toStdString();
    }
}

} // namespace

namespace {

// What later printouts hand over: tables from position 1 on, only group 1, only a group's
// keep-together, the direction of a sort field, selections on blank switches.
class ReportRequests : public Reports {
protected:
    // Renders without a PDF; the body's HTML text.
    QString body(const ReportRequest& r)
    {
        // An error becomes part of the returned text, so a test can list an expected failure in
        // the same table as expected output.
        try {
            return report::render(r)->bodyHtml().simplified();
        } catch (const report::ReportError& e) {
            return QStringLiteral("Fehler: ") + e.message();
        }
    }
};

// Position 0 stays empty for both tables and groups, and the report must still find its main table
// and form a single group level. Row 1 joins Kreis 8 (Acht) and row 2 Kreis 7 (Sieben); row 3
// would also fall under Acht but is deselected.
TEST_F(ReportRequests, TablesFromPositionOneAndGroupOneAlone)
{
    db::exec(masterDb(), "INSERT INTO Kreise (Nummer, Name) VALUES ('7', 'Sieben'), ('8', 'Acht')");
    addRow(1, "A", "-", true, "8");
    addRow(2, "B", "-", true, "7");
    addRow(3, "C", "-", true, "8");
    writeTemplate("VNX_Schulung.RPT", "<!-- report\njoin: Temp.Kreis = Kreise.Nummer\n-->"
                                      "{{#groups}}[{{key}}:{{#rows}} {{Nr}}{{/rows}}]{{/groups}}");
    ReportRequest r(report::reportFile("VNX_Schulung.RPT"), "Schulung");
    r.main.setTable(1, Global().TempFilesDir, "Temp.DB").setTable(2, Global().MasterDataDir, "Kreise.DB");
    r.main.setGroup(1, "Kreise.Name");
    r.main.selection = Condition::ne("Temp.Nr", 3);
    EXPECT_EQ(body(r), "[Acht: 1][Sieben: 2]");
}

TEST_F(ReportRequests, KeepTogetherAloneKeepsTheTemplatesGroupField)
{
    report::SectionLayout layout;
    layout.groups = {{"Temp.Verein", false}, {"Temp.Nr", false}};
    report::Section s;
    // An empty field with the flag set changes the keep-together setting of group 0 and nothing
    // else. Group 3 leaves position 2 without a field, and that gap must close up: Temp.Kreis ends
    // at index 2 of three groups.
    s.setGroup(0, {}, true).setGroup(3, "Temp.Kreis");
    const std::vector<report::Group> g = report::effectiveGroups(s, layout);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].field, "Temp.Verein");
    EXPECT_TRUE(g[0].keepTogether);
    EXPECT_EQ(g[1].field, "Temp.Nr");
    EXPECT_EQ(g[2].field, "Temp.Kreis");
}

// All rows share the same Verein, so the first sort field always ties and the direction of field
// 1, Temp.Nr, decides the order.
TEST_F(ReportRequests, CallerSetsTheDirectionOfATemplateSortField)
{
    for (int nr : {2, 1, 3})
        addRow(nr, "X", "-");
    writeTemplate("VNX_Fair.RPT", "<!-- report\nsort: Temp.Verein, Temp.Nr\n-->{{#rows}} {{Nr}}{{/rows}}");
    // Sort fields are counted from 0. A field of -1 means the caller sets no direction; 2 is one
    // past the template's two fields and must be refused by an error naming the main report.
    struct Case {
        int field;
        bool descending;
        const char* expected;
    };
    for (const Case& c : {Case{-1, false, "1 2 3"}, Case{1, true, "3 2 1"}, Case{1, false, "1 2 3"},
                          Case{2, true, "Fehler: Hauptbericht: die Druckdatei hat kein Sortierfeld 2."}}) {
        SCOPED_TRACE(c.field);
        ReportRequest r = tempRequest("VNX_Fair.RPT");
        if (c.field >= 0)
            r.main.setSortDirection(c.field, c.descending);
        EXPECT_EQ(body(r), c.expected);
    }
}

TEST_F(ReportRequests, BlankSwitchIsSelectedAsFalse)
{
    addRow(1, "X", "-", true);
    addRow(2, "X", "-", false);
    // Inserted without Aktiv, so the switch is blank. Selecting false must return rows 2 and 3,
    // and selecting true row 1 alone.
    db::exec(temp(), "INSERT INTO Temp (Nr, Verein) VALUES (3, 'X')");
    writeTemplate("VNX_Aktiv.RPT", "{{#rows}} {{Nr}}{{/rows}}");
    struct Case {
        bool active;
        const char* expected;
    };
    for (const Case& c : {Case{true, "1"}, Case{false, "2 3"}}) {
        ReportRequest r = tempRequest("VNX_Aktiv.RPT");
        r.main.selection = Condition::eq("Temp.Aktiv", c.active);
        EXPECT_EQ(body(r), c.expected) << c.active;
    }
}

// A template tells a filled value from an empty one, and a value passed empty from one not
// passed at all (then its own text stands).
TEST_F(ReportRequests, EmptyValuesAreFalseAndUnsetFormulasAreTold)
{
    addRow(1, "X", "-", true, "7");
    addRow(2, "X", "-", true, "");
    // Three distinctions in one template: formula.Gespann asks whether the value is filled,
    // is.Gespann whether it was passed at all, and Kreis does the former for a field of the row.
    writeTemplate("VNX_Leer.RPT",
                  "{{#formula.Gespann}}G={{formula.Gespann}}{{/formula.Gespann}}{{^formula.Gespann}}G leer{{/formula.Gespann}}"
                  " {{#is.Gespann}}gesetzt{{/is.Gespann}}{{^is.Text1}}Vorgabe{{/is.Text1}}"
                  "{{#rows}} <{{Nr}}{{#Kreis}} Kreis {{Kreis}}{{/Kreis}}>{{/rows}}");
    struct Case {
        const char* gespann;
        const char* expected;
    };
    // With an empty Gespann the output reads G leer and still gesetzt, because it was passed.
    // Text1 is set in neither case, so Vorgabe stands in both. Row 2 has an empty Kreis and prints
    // as <2>.
    for (const Case& c : {Case{"", "G leer gesetztVorgabe <1 Kreis 7> <2>"},
                          Case{"SR: Muster", "G=SR: Muster gesetztVorgabe <1 Kreis 7> <2>"}}) {
        ReportRequest r = tempRequest("VNX_Leer.RPT");
        r.main.setFormula("Gespann", c.gespann);
        EXPECT_EQ(body(r), c.expected);
    }
}

// Covers both ways of a request marked for the printer: with VNX_REPORT_DIR in effect a PDF is
// written, and without it a real printer is needed. The modal runner fails the test if a dialog
// opens on either way.
TEST_F(ReportRequests, StraightToThePrinterOpensNoPreview)
{
    writeTemplate("VNX_Karte.RPT", "<p>Karte</p>");
    ReportRequest r = tempRequest("VNX_Karte.RPT");
    r.toPrinter = true;
    ui::setModalRunner([](QDialog*) {
        ADD_FAILURE() << "no preview";
        return int(QDialog::Rejected);
    });
    // Headless: the PDF stands for the printout.
    EXPECT_TRUE(ui::runReport(r, nullptr));
    EXPECT_TRUE(pages("VNX_Karte").value(0).contains("Karte"));

    qunsetenv("VNX_REPORT_DIR");
    // Run only where no printer is set up. On a machine that has one, this call would print a real
    // page.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        EXPECT_FALSE(ui::runReport(r, nullptr));
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].text, "Es ist kein Drucker eingerichtet.");
    }
    ui::setModalRunner({});
}

} // namespace
