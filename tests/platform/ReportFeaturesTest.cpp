// Computed values, head conditions, totals, formats, cross-tabs, pages and painted pages: each
// renders a small template over seeded tables to PDF and reads it back.
#include "platform/ReportFixture.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/ReportRunner.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cmath>
#include <functional>

using namespace vnx;
using report::Condition;
using report::ReportRequest;
using report::RowValues;

namespace {

// Renders small templates to PDF and checks what ends up on the page. render() writes one template
// file, adds the shared computed values, lets the test adjust the request, runs it and returns the
// text of the PDF or the error messages. Where position or size matters, pdfLayout() reads the
// same PDF again and gives words with coordinates, to which kPt converts the mm of the templates.
// Many cases start from the five rows of seed(), so their expected texts can be worked out by
// hand. Painted pages, text documents and serial jobs go through ui::runPainted() and
// ui::runReports() instead.
constexpr double kPt = 72.0 / 25.4; // points per mm

// One word as pdftotext reports it. Pages count from 0 here, while the page numbers printed by the
// templates start at 1. Entities in the text are left undecoded.
struct Word {
    int page;
    double x0, y0, x1, y1; // points from the page's top left
    QString text;
};

struct PdfLayout {
    std::vector<QSizeF> pages; // points
    std::vector<Word> words;
    // Compares whole words, case included, and returns the first in the order of the output; a
    // negative page searches the whole document. The pointer goes into words, so the layout must
    // outlive it: callers keep the layout in a local variable.
    const Word* find(const QString& text, int page = -1) const
    {
        for (const Word& w : words)
            if (w.text == text && (page < 0 || w.page == page))
                return &w;
        return nullptr;
    }
};

// Asks pdftotext for its HTML with bounding boxes on standard output and picks pages and words out
// with two expressions. If the tool gives nothing, the layout is empty.
PdfLayout pdfLayout(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    PdfLayout out;
    static const QRegularExpression pageRx(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordRx(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Cutting at the end tag of a page ties words to their page. What follows the last end tag has
    // no page tag and is skipped.
    for (const QString& chunk : html.split(QStringLiteral("</page>"))) {
        auto pm = pageRx.match(chunk);
        if (!pm.hasMatch())
            continue;
        out.pages.emplace_back(pm.captured(1).toDouble(), pm.captured(2).toDouble());
        for (auto it = wordRx.globalMatch(chunk); it.hasNext();) {
            auto m = it.next();
            out.words.push_back({int(out.pages.size()) - 1, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                 m.captured(4).toDouble(), m.captured(5)});
        }
    }
    return out;
}

// Temp takes the rows of row() and seed(), Temp1 those of pairs(), and Kreise holds the districts
// 7, 8 and 9. Tests that do not want the shared computed values clear them in their setup.
class ReportFeatures : public test::Reports {
protected:
    void SetUp() override
    {
        Reports::SetUp();
        db::createTable(temp(), test::kSpieler);
        // The engine's cases lead with these districts alone, without the "0" of every folder.
        db::exec(masterDb(), "DELETE FROM Kreise");
        db::exec(masterDb(), "INSERT INTO Kreise (Nummer, Name) VALUES ('7', 'Sieben'), ('8', 'Acht'), ('9', 'Neun')");
    }

    // An empty date or amount goes in as NULL, which the blank cells, the totals and the sort
    // order of the cases build on.
    static void row(int nr, const QString& verein, const QString& gegner, const QVariant& datum, const QVariant& betrag, bool aktiv,
                    const QVariant& kreis)
    {
        db::exec(temp(), "INSERT INTO Temp (Nr, Verein, Gegner, Datum, Betrag, Aktiv, Kreis) VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {nr, verein, gegner, datum.isNull() ? QVariant() : db::dateToDb(datum.toDate()), betrag, aktiv ? 1 : 0, kreis});
    }

    // Five rows: two clubs twice, one without date, amount and with a blank district.
    static void seed()
    {
        // Adler and Birke alternate in storage order, so grouping as stored and grouping by value
        // give different results. The amounts add up to 12.25 for Adler, 1239.5 for Birke and
        // 1251.75 together, as Comet has none.
        row(1, "Adler", "Zeile eins\nZeile zwei", QDate(2024, 3, 5), 10.0, true, "7");
        row(2, "Birke", "B", QDate(2024, 3, 6), 1234.5, true, QVariant());
        row(3, "Adler", "C", QDate(2024, 3, 7), 2.25, false, "8");
        row(4, "Comet", "D", QVariant(), QVariant(), true, "7");
        row(5, "Birke", "E", QDate(2024, 4, 1), 5.0, true, "8");
    }

    static void pairs()
    {
        // Both columns hold numbers found in Kreise, so the pairs 7-8 and 8-9 serve as links, as a
        // cross-tab and as a join to the same table twice.
        db::exec(temp(), "INSERT INTO Temp1 (Kreis, Spieler) VALUES ('7', '8'), ('8', '9')");
    }

    // Registers values that read fields, a formula and one another: Klasse needs Hoch, which needs
    // Punkte. They name fields of Temp, so a request that replaces Temp as its main table must
    // clear them.
    static void computeAll(ReportRequest& r)
    {
        // Nr 1 to 5 gives 3, 6, 9, 12, 15; Hoch therefore holds for rows 3 to 5.
        r.compute("Punkte", [](const RowValues& v) { return v["Temp.Nr"].toInt() * 3; });
        r.compute("Hoch", [](const RowValues& v) { return v["Punkte"].toInt() >= 9; });
        r.compute("Heim", [](const RowValues& v) { return v["Verein"] == v.formula("Verein"); });
        r.compute("Klasse", [](const RowValues& v) { return v["Hoch"].toBool() ? QStringLiteral("oben") : QStringLiteral("unten"); });
        r.compute("Anteil", [](const RowValues& v) { return v["Betrag"].toDouble() / 3; });
    }

    // Runs and returns the PDF's text, or the error boxes.
    QString render(const QString& text, const std::function<void(ReportRequest&)>& setup, bool simplified = true)
    {
        // Messages of an earlier run would otherwise turn up in the error text and box count of
        // this one.
        box().clear();
        writeTemplate("VNX_Probe.RPT", text);
        ReportRequest r = tempRequest("VNX_Probe.RPT");
        // Comes before setup, which may then add to these values or clear them.
        computeAll(r);
        if (setup)
            setup(r);
        // The file name is the same each time, so a run that wrote nothing would otherwise be
        // judged by the PDF of the run before.
        QFile::remove(pdfFile("VNX_Probe"));
        if (!report::run(r, {}))
            return QStringLiteral("Fehler: ") + box().texts().join(QStringLiteral(" | "));
        const QString t = pages("VNX_Probe").join(QStringLiteral("\f"));
        return simplified ? t.simplified() : t;
    }
};

struct Case {
    const char* name;
    const char* text;
    std::function<void(ReportRequest&)> setup;
    const char* expected;
};

void runCases(const std::vector<Case>& cases, const std::function<QString(const Case&)>& render)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(render(c).toStdString(), c.expected);
    }
}

TEST_F(ReportFeatures, ComputedValuesSelectSortAndGroupLikeFields)
{
    seed();
    // In the first case rows 3 to 5 pass Hoch and sort as 15, 12, 9. Several where lines must hold
    // together: one takes out row 2, the other row 5. Klasse makes two groups, oben with 3, 4, 5
    // and unten with 1, 2. "as stored" starts a new group whenever the club changes, so Adler and
    // Birke appear twice. The outer join keeps district 9, which no row has, with an empty Nr.
    const std::vector<Case> cases = {
        {"computed sort, where and nr",
         "<!-- report\nsort: Punkte desc\nwhere: Hoch = true\n-->{{#rows}}[{{nr}}. {{Verein}} {{Punkte}}{{#Hoch}} hoch{{/Hoch}}]{{/rows}} {{count}}",
         {}, "[1. Birke 15 hoch][2. Comet 12 hoch][3. Adler 9 hoch] 3"},
        {"request condition on a computed switch; a blank district is '' for <>",
         "{{#rows}}[{{Nr}}]{{/rows}}",
         [](ReportRequest& r) {
             r.main.setFormula("Verein", "Adler");
             // Heim is true for rows 1 and 3, which leaves 2, 4 and 5; district 8 then removes 5.
             // Row 2 has NULL as its district and stays, although a plain SQL comparison with NULL
             // would drop it.
             r.main.selection = Condition::eq("Heim", false) && Condition::ne("Temp.Kreis", "8");
         },
         "[2][4]"},
        {"a formula left out drops its line", "<!-- report\nwhere: Temp.Kreis = @Kreis unless \"\"\n-->{{#rows}}[{{Nr}}]{{/rows}}", {},
         "[1][2][3][4][5]"},
        {"a formula passed empty drops its line", "<!-- report\nwhere: Temp.Kreis = @Kreis unless \"\"\n-->{{#rows}}[{{Nr}}]{{/rows}}",
         [](ReportRequest& r) { r.main.setFormula("Kreis", ""); }, "[1][2][3][4][5]"},
        {"a formula passed selects", "<!-- report\nwhere: Temp.Kreis = @Kreis unless \"\"\n-->{{#rows}}[{{Nr}}]{{/rows}}",
         [](ReportRequest& r) { r.main.setFormula("Kreis", "7"); }, "[1][4]"},
        {"literals", "<!-- report\nwhere: Temp.Gegner <> \"B\"\nwhere: Temp.Nr <= 4\n-->{{#rows}}[{{Nr}}]{{/rows}}", {}, "[1][3][4]"},
        {"group on a computed text", "<!-- report\ngroup: Klasse\n-->{{#groups}}[{{nr}} {{key}}:{{#rows}} {{Nr}}{{/rows}}]{{/groups}}", {},
         "[1 oben: 3 4 5][2 unten: 1 2]"},
        {"groups as stored", "<!-- report\ngroup: Temp.Verein as stored\n-->{{#groups}}[{{key}} {{count}}]{{/groups}}", {},
         "[Adler 1][Birke 1][Adler 1][Comet 1][Birke 1]"},
        {"lead table with outer join",
         "<!-- report\nlead: Kreise\nouter join: Kreise.Nummer = Temp.Kreis\nsort: Kreise.Nummer, Temp.Nr\n-->"
         "{{#rows}}[{{Kreise.Name}} {{Temp.Nr}}]{{/rows}}",
         [](ReportRequest& r) { r.main.setTable(1, Global().MasterDataDir, "Kreise"); }, "[Sieben 1][Sieben 4][Acht 3][Acht 5][Neun ]"},
    };
    runCases(cases, [&](const Case& c) { return render(QString::fromUtf8(c.text), c.setup); });
}

TEST_F(ReportFeatures, TotalsPerGroupAndReportAndGroupsKeptByHaving)
{
    seed();
    // count(Datum) counts the rows that have a date, so Comet shows 1/0; its sum of nothing prints
    // as 0,00 while min and max stay blank. Birke's average of Nr is (2 + 5) / 2 = 3.5.
    // first(Gegner) comes from the group's first row.
    const char* text = R"(<!-- report
group: Temp.Verein desc
total: Summe = sum(Betrag), Zahl = count(), Mit = count(Datum), Erst = min(Datum), Letzt = max(Datum), Schnitt = avg(Nr)
total: Erster = first(Gegner)
having 0: Zahl >= @Mindestens unless ""
format: Schnitt 0.0
-->
{{#groups}}<p>{{key}}: {{total.Zahl}}/{{total.Mit}} {{total.Summe}} {{total.Erst}}-{{total.Letzt}} {{total.Schnitt}} {{total.Erster}}{{#rows}} {{nr}}:{{Nr}}{{/rows}}</p>{{/groups}}
<p>Gesamt {{total.Summe}} {{count}}{{^any}} leer{{/any}}</p>)";
    struct HavingCase {
        const char* minimum;
        const char* expected;
    };
    // Without a minimum the having line drops out and the three groups print. With 2 Comet goes:
    // the count falls from 5 to 4, but the sum stays at 1.251,75 because Comet has no amount. With
    // 9 no group is left, and the totals of the report cover nothing: 0,00, 0 and leer.
    for (const HavingCase& c : {
             HavingCase{nullptr, "Comet: 1/0 0,00 - 4,0 D 1:4 Birke: 2/2 1.239,50 06.03.2024-01.04.2024 3,5 B 1:2 2:5 "
                                 "Adler: 2/2 12,25 05.03.2024-07.03.2024 2,0 Zeile eins Zeile zwei 1:1 2:3 Gesamt 1.251,75 5"},
             HavingCase{"2", "Birke: 2/2 1.239,50 06.03.2024-01.04.2024 3,5 B 1:2 2:5 "
                             "Adler: 2/2 12,25 05.03.2024-07.03.2024 2,0 Zeile eins Zeile zwei 1:1 2:3 Gesamt 1.251,75 4"},
             HavingCase{"9", "Gesamt 0,00 0 leer"},
         }) {
        SCOPED_TRACE(c.minimum ? c.minimum : "none");
        EXPECT_EQ(render(QString::fromUtf8(text),
                         [&](ReportRequest& r) {
                             if (c.minimum)
                                 r.main.setFormula("Mindestens", QString::fromUtf8(c.minimum).toInt());
                         })
                      .toStdString(),
                  c.expected);
    }
    // The request's own condition over a total keeps groups too.
    EXPECT_EQ(render("<!-- report\ngroup: Temp.Verein\ntotal: Summe = sum(Betrag)\n-->{{#groups}}[{{key}}]{{/groups}}",
                     [](ReportRequest& r) { r.main.setHaving(0, Condition::gt("Summe", 100)); })
                  .toStdString(),
              "[Birke]");
}

TEST_F(ReportFeatures, FormatsLineBreaksAndValuesThatLookLikeMarkup)
{
    seed();
    // Quotes, dashes, a tag of the template language and HTML in one value. It has to come back
    // letter for letter; were it expanded once more, the x given to Stand below would show in it.
    const QString nasty = QStringLiteral("O'Neil \"FC\"; --{{formula.Stand}} <b>fett</b>");
    row(6, nasty, "-", QDate(2024, 1, 1), 1.0, true, "9");
    // Row 2 gives 2 * 3 = 6, printed 006, and 1234.5 / 3 = 411,50. Row 4 has no amount: the field
    // itself prints blank, but Anteil computes with 0 and prints 0,00. In the last case Verein and
    // its formula are the same text, so Heim holds.
    const std::vector<Case> cases = {
        {"numbers and dates",
         "<!-- report\nformat: Betrag #,##0.00\nformat: Temp.Datum ddd, dd.MM.yy\nformat: @Stand dddd, d. MMMM yyyy\nformat: Punkte 000\n"
         "format: Anteil 0.00\n-->"
         "<p>{{formula.Stand}}</p>{{#rows}}[{{Nr}}|{{Betrag}}|{{Datum}}|{{Punkte}}|{{Anteil}}]{{/rows}}",
         [](ReportRequest& r) {
             r.main.setFormula("Stand", QDate(2024, 3, 1));
             r.main.selection = Condition::in("Temp.Nr", {2, 4});
         },
         "Freitag, 1. März 2024 [2|1.234,50|Mi, 06.03.24|006|411,50][4|||012|0,00]"},
        {"short date", "<!-- report\nformat: Datum dd.MM.\n-->{{#rows}}[{{Datum}}]{{/rows}}",
         [](ReportRequest& r) { r.main.selection = Condition::le("Temp.Nr", 2); }, "[05.03.][06.03.]"},
        {"a value with quotes, dashes and tags selects and prints as text", "<!-- report\nwhere: Temp.Verein = @Name\n-->{{#rows}}[{{Verein}}{{#Heim}} Heim{{/Heim}}]{{/rows}}",
         [&](ReportRequest& r) { r.main.setFormula("Name", nasty).setFormula("Verein", nasty).setFormula("Stand", "x"); },
         "[O'Neil \"FC\"; --{{formula.Stand}} <b>fett</b> Heim]"},
    };
    runCases(cases, [&](const Case& c) { return render(QString::fromUtf8(c.text), c.setup); });

    // A line break in a value is a line break in print.
    const QString t = render("{{#rows}}<p>[{{Gegner}}]</p>{{/rows}}", [](ReportRequest& r) { r.main.selection = Condition::eq("Temp.Nr", 1); },
                             false);
    // Needs the text with its line breaks, which is why simplified is off for this run.
    const QStringList lines = t.split(QLatin1Char('\n'));
    auto lineOf = [&](const QString& s) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(s))
                return i;
        return -1;
    };
    EXPECT_GE(lineOf("[Zeile eins"), 0) << t.toStdString();
    EXPECT_EQ(lineOf("Zeile zwei]"), lineOf("[Zeile eins") + 1) << t.toStdString();
}

TEST_F(ReportFeatures, CrossTabsHaveAlignedCellsAlsoEmptyOnes)
{
    seed();
    pairs();
    // Row 2 has no district and is selected away. Adler has Nr 1 under 7 and 3 under 8, sum 4.
    // Birke has nothing under 7: the cell is still there, with a dot and an empty Nr, so 5 stays
    // in its column.
    const char* byDistrict = R"(<!-- report
crosstab: rows Temp.Verein, columns Temp.Kreis
total: Summe = sum(Nr)
-->
<table>{{#crosstab}}<tr><td>-</td>{{#columns}}<td>K{{key}}({{count}})</td>{{/columns}}</tr>
{{#rows}}<tr><td>{{key}}</td>{{#cells}}<td>{{#any}}{{Nr}}{{/any}}{{^any}}.{{Nr}}{{/any}}</td>{{/cells}}<td>={{total.Summe}}</td></tr>{{/rows}}{{/crosstab}}</table>)";
    EXPECT_EQ(render(byDistrict, [](ReportRequest& r) { r.main.selection = Condition::ne("Temp.Kreis", ""); }).toStdString(),
              "- K7(2) K8(2) Adler 1 3 =4 Birke . 5 =5 Comet 4 . =4");

    // The rows know 7 and 8, the columns 8 and 9; square gives both sides 7, 8 and 9. The diagonal
    // is marked X, each pair counts 1 in its cell and the rest print 0.
    const char* square = R"(<!-- report
crosstab: rows Temp1.Kreis, columns Temp1.Spieler, square
-->
<table cellpadding="6">{{#crosstab.rows}}<tr><td>{{key}}</td>{{#cells}}<td>{{#same}}X{{/same}}{{^same}}{{count}}{{/same}}</td>{{/cells}}</tr>{{/crosstab.rows}}</table>)";
    EXPECT_EQ(render(square, [](ReportRequest& r) { r.main.computed.clear();
        r.main.setTable(0, Global().TempFilesDir, "Temp1"); }).toStdString(),
              "7 X 1 0 8 0 X 1 9 0 0 X");
}

TEST_F(ReportFeatures, SubReportPerGroupAndTablePassedTwice)
{
    seed();
    pairs();
    // The sub-report runs once for a group, not for each of its rows: district 7 has two rows but
    // prints its partner 8 once.
    const char* perGroup = R"(<!-- report
group: Temp.Kreis
sub 1 link: Temp1.Kreis = Temp.Kreis
sub 1 total: N = count()
-->
{{#groups}}[{{key}}:{{#sub1}}{{#rows}} {{Spieler}}{{/rows}} n={{total.N}}{{/sub1}}]{{/groups}})";
    EXPECT_EQ(render(perGroup,
                     [](ReportRequest& r) {
                         r.main.selection = Condition::ne("Temp.Kreis", "");
                         r.sub(1).setTable(0, Global().TempFilesDir, "Temp1");
                     })
                  .toStdString(),
              "[7: 8 n=1][8: 9 n=1]");

    // Gast is a second name for Kreise, so that each column of a pair finds its own row: 7 and 8
    // become Sieben and Acht.
    const char* twice = R"(<!-- report
alias: Gast = Kreise
join: Temp1.Kreis = Kreise.Nummer
join: Temp1.Spieler = Gast.Nummer
-->
{{#rows}}[{{Kreise.Name}} - {{Gast.Name}}]{{/rows}})";
    EXPECT_EQ(render(twice,
                     [](ReportRequest& r) {
                         r.main.computed.clear();
                         r.main.setTable(0, Global().TempFilesDir, "Temp1").setTable(1, Global().MasterDataDir, "Kreise");
                     })
                  .toStdString(),
              "[Sieben - Acht][Acht - Neun]");
}

// A report reads only the columns it needs: a field that is not printed must still sort,
// group, total, select groups and link sub-reports (no computed values, which may read any).
TEST_F(ReportFeatures, FieldsThatAreNotPrintedStillSortGroupTotalAndLink)
{
    seed();
    pairs();
    // Clears the computed values before the case's own setup; with them present the unprinted
    // column might be read anyway and the case would prove nothing. more is captured by value
    // because the returned function outlives the parameter.
    auto plain = [](const std::function<void(ReportRequest&)>& more) {
        return [more](ReportRequest& r) {
            r.main.computed.clear();
            if (more)
                more(r);
        };
    };
    // Amounts fall as 1234.5, 10, 5, 2.25 and none, hence 2 1 5 3 4. The having line looks at the
    // first row of a group: Adler and Comet begin with district 7 and go, Birke begins with row 2,
    // whose blank district differs from 7. That row also finds no partner in the sub-report. Rows
    // outside the groups keep the order of the groups, 1 3, 2 5, 4, and not that of Nr.
    const std::vector<Case> cases = {
        {"sort", "<!-- report\nsort: Temp.Betrag desc\n-->{{#rows}}[{{Nr}}]{{/rows}}", plain({}), "[2][1][5][3][4]"},
        {"group, total and having on a first row's field",
         "<!-- report\ngroup: Temp.Verein\ntotal: S = sum(Temp.Betrag)\nhaving 0: Temp.Kreis <> \"7\"\n-->"
         "{{#groups}}[{{#rows}}{{Nr}}{{/rows}} {{total.S}}]{{/groups}}",
         plain({}), "[25 1.239,50]"},
        {"sub-report linked by a field not printed",
         "<!-- report\nsub 1 link: Temp1.Kreis = Temp.Kreis\n-->{{#rows}}[{{Nr}}:{{#sub1}}{{#rows}}{{Spieler}}{{/rows}}{{/sub1}}]{{/rows}}",
         plain([](ReportRequest& r) { r.sub(1).setTable(0, Global().TempFilesDir, "Temp1"); }), "[1:8][2:][3:9][4:8][5:9]"},
        {"a field named only with its table, in its table's section and as a switch",
         "<!-- report\nwhere: Temp.Nr <= 3\n-->{{#rows}}[{{Temp.Verein}} {{#Temp}}{{Gegner}}{{/Temp}} {{#Temp.Aktiv}}ja{{/Temp.Aktiv}}"
         "{{^Temp.Aktiv}}nein{{/Temp.Aktiv}} {{Kreis}}]{{/rows}}",
         plain({}), "[Adler Zeile eins Zeile zwei ja 7][Birke B ja ][Adler C nein 8]"},
        {"rows inside and outside the groups",
         "<!-- report\ngroup: Temp.Verein\n-->{{#groups}}[{{#rows}}{{Nr}}{{/rows}}]{{/groups}} {{#rows}}{{Nr}}{{/rows}}", plain({}),
         "[13][25][4] 13254"},
    };
    runCases(cases, [&](const Case& c) { return render(QString::fromUtf8(c.text), c.setup); });
}

// Page 1's top from a field of the first row that is not printed, or from a computed value.
TEST_F(ReportFeatures, FirstPageTopFromAFieldNotPrintedOrAComputedValue)
{
    seed();
    // Returns how far down page 1 the first row's word stands. If the word is missing, the value
    // is so far off that the comparisons below fail.
    auto topOfFirstRow = [&](const char* head, bool computed) {
        render(QStringLiteral("<!-- report\n%1\n-->{{#rows}}<p>{{Verein}}</p>{{/rows}}").arg(QString::fromUtf8(head)),
               [computed](ReportRequest& r) {
                   if (!computed)
                       r.main.computed.clear();
                   else
                       r.compute("Rand", [](const RowValues& v) { return v["Temp.Nr"].toInt() + 11; });
               });
        const PdfLayout l = pdfLayout(pdfFile("VNX_Probe"));
        const Word* w = l.find("Adler", 0);
        return w ? w->y0 : -1000.0;
    };
    // Differences are compared, so margins and font cancel out. Sorted by Nr, row 1 comes first:
    // its amount 10 means 10 mm, and Rand is 1 + 11 = 12 mm.
    const double plain = topOfFirstRow("sort: Temp.Nr", false);
    EXPECT_NEAR(topOfFirstRow("sort: Temp.Nr\nfirst page top: Betrag", false) - plain, 10 * kPt, 0.5 * kPt);
    EXPECT_NEAR(topOfFirstRow("sort: Temp.Nr\nfirst page top: Rand", true) - plain, 12 * kPt, 0.5 * kPt);
}

TEST_F(ReportFeatures, FaultyHeadLinesGiveOneErrorNamingFileAndLine)
{
    seed();
    struct Bad {
        const char* line;
        const char* expected;
    };
    for (const Bad& b : {Bad{"where: Temp.Nr ~ 3", "nicht verstanden"}, Bad{"total: X = median(Nr)", "Summe"},
                         Bad{"group: Temp.Verein upward", "Gruppe"}, Bad{"page: A3", "Seite"}, Bad{"labels: 3 x", "Etiketten"},
                         Bad{"format: Nr", "Format"}, Bad{"crosstab: rows Temp.Nr", "Kreuztabelle"},
                         Bad{"where: Temp.Nr = @X unless", "unless"}, Bad{"where: Temp.Nr = 3 unless 4", "nicht verstanden"},
                         Bad{"first page top: -3", "Millimetern"}, Bad{"where: Temp.Verein = \"offen", "Anführungszeichen"}}) {
        SCOPED_TRACE(b.line);
        const QString t = render(QStringLiteral("<!-- report\n%1\n-->x").arg(QString::fromUtf8(b.line)), {});
        EXPECT_EQ(box().shown.size(), 1u);
        EXPECT_TRUE(t.contains(QDir::toNativeSeparators(report::reportFile("VNX_Probe.RPT")))) << t.toStdString();
        EXPECT_TRUE(t.contains("Zeile 2")) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(b.expected))) << t.toStdString();
    }
    // Errors that a line alone does not show: they come up when the head meets the tables, groups
    // and totals of the request. The one group is level 0, so having 1 has no group, and Zahl is
    // not a declared total. A computed name with a dot is refused.
    struct Late {
        const char* text;
        std::function<void(ReportRequest&)> setup;
        const char* expected;
    };
    for (const Late& l : {Late{"<!-- report\nwhere: Unbekannt = 1\n-->x", {}, "\"Unbekannt\""},
                          Late{"<!-- report\ngroup: Temp.Verein\nhaving 1: Zahl > 1\n-->x", {}, "having 1"},
                          Late{"<!-- report\ngroup: Temp.Verein\nhaving 0: Zahl > 1\n-->x", {}, "\"Zahl\""},
                          Late{"x", [](ReportRequest& r) { r.compute("A.B", [](const RowValues&) { return 1; }); }, "\"A.B\""}}) {
        SCOPED_TRACE(l.text);
        const QString t = render(QString::fromUtf8(l.text), l.setup);
        EXPECT_EQ(box().shown.size(), 1u);
        EXPECT_TRUE(t.contains(QString::fromUtf8(l.expected))) << t.toStdString();
    }
}

// A switch decoded from the tenth of a value colours a cell: 3.1 has the tenth 1 (rounded, not
// cut: 3.1 is 3.0999... in binary).
TEST_F(ReportFeatures, CellColouredByADecodedSwitch)
{
    for (double betrag : {3.1, 3.2}) {
        SCOPED_TRACE(betrag);
        db::exec(temp(), "DELETE FROM Temp");
        row(1, "A", "-", QDate(2024, 1, 1), betrag, true, "7");
        const QString t = render(R"(<table cellspacing="0"><tr>{{#rows}}<td width="300" {{#Rot}}bgcolor="#ff0000"{{/Rot}}>Zelle {{Nr}}</td>{{/rows}}</tr></table>)",
                                 [](ReportRequest& r) {
                                     r.compute("Rot", [](const RowValues& v) {
                                         const double w = v["Betrag"].toDouble();
                                         // For 3.1 this is 31 - 30 = 1, for 3.2 it is 32 - 30 = 2.
                                         return qRound(w * 10) - qRound(std::floor(w)) * 10 == 1;
                                     });
                                 });
        ASSERT_TRUE(t.contains("Zelle 1")) << t.toStdString();
        QProcess p;
        // The extracted text carries no colours, so page 1 is drawn as a picture, coarse enough to
        // keep the pixel loop short.
        p.start("pdftoppm", {"-r", "20", "-png", "-f", "1", "-l", "1", pdfFile("VNX_Probe"), m_out + "/bild"});
        ASSERT_TRUE(p.waitForFinished(60000));
        QImage img(m_out + "/bild-1.png");
        ASSERT_FALSE(img.isNull());
        int red = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        EXPECT_EQ(red > 20, betrag == 3.1) << red;
    }
}

TEST_F(ReportFeatures, PaperSizesPlacedBlocksFirstPageAndHeaderVariants)
{
    for (int i = 1; i <= 60; ++i)
        row(i, QStringLiteral("Verein%1").arg(i), "-", QDate(2024, 1, 1), 1.0, true, "7");
    // A letter: sender line and address window on page 1, the body lower on page 1 only.
    render(R"(<!-- report
margins: 12 15 12 25
first page top: @RandOben
-->
<header>{{#first}}<p>Briefkopf</p>{{/first}}{{^first}}<p>Fortsetzung</p>{{/first}}</header>
<place 45 20 85 40><p>Absender {{formula.Ort}}</p><p>Anschrift</p></place>
<place 280 20 100 8 pages="all"><p>Fusszeile{{page}}</p></place>
{{#rows}}<p>{{Verein}}</p>{{/rows}}
<footer>{{#last}}<p>Ende</p>{{/last}}</footer>)",
           [](ReportRequest& r) { r.main.setFormula("RandOben", 60).setFormula("Ort", "Nordstadt"); });
    const PdfLayout l = pdfLayout(pdfFile("VNX_Probe"));
    ASSERT_GE(l.pages.size(), 2u);
    EXPECT_NEAR(l.pages[0].width(), 210 * kPt, 1);
    const Word* sender = l.find("Absender", 0);
    ASSERT_TRUE(sender);
    EXPECT_NEAR(sender->x0, 20 * kPt, 0.5 * kPt);
    // A place block names the distance from the top first, then from the left: 45 down, 20 across.
    // Neither the margins nor the lowered body shift it.
    EXPECT_NEAR(sender->y0, 45 * kPt, 0.5 * kPt);
    EXPECT_TRUE(l.find("Nordstadt", 0));
    EXPECT_FALSE(l.find("Absender", 1)) << "page 1 only";
    EXPECT_TRUE(l.find("Fusszeile2", 1)) << "on all pages";
    EXPECT_TRUE(l.find("Briefkopf", 0));
    EXPECT_FALSE(l.find("Fortsetzung", 0));
    EXPECT_TRUE(l.find("Fortsetzung", 1));
    EXPECT_TRUE(l.find("Ende", int(l.pages.size()) - 1));
    EXPECT_FALSE(l.find("Ende", 0));
    const Word* first = l.find("Verein1", 0);
    ASSERT_TRUE(first);
    // The header is as tall on every page: the body starts below it, plus 60 mm on page 1.
    const Word* headerOne = l.find("Briefkopf", 0);
    const Word* headerTwo = l.find("Fortsetzung", 1);
    // Finds the topmost row on page 2 by its height, not by the order in which pdftotext lists the
    // words.
    const Word* next = nullptr;
    for (const Word& w : l.words)
        if (w.page == 1 && w.text.startsWith("Verein") && (!next || w.y0 < next->y0))
            next = &w;
    ASSERT_TRUE(headerOne && headerTwo && next);
    // Header to first row on page 1, less the same distance on page 2, leaves the 60 mm of
    // RandOben.
    EXPECT_NEAR((first->y0 - headerOne->y0) - (next->y0 - headerTwo->y0), 60 * kPt, 0.5 * kPt);
    // The left margin is the last of the four numbers in the margins line.
    EXPECT_NEAR(first->x0, 25 * kPt, 0.5 * kPt);

    struct Paper {
        const char* page;
        double w, h; // mm
    };
    // landscape swaps the sides of A6; a free size gives width before height. The single margin of
    // 5 is checked at the left edge.
    for (const Paper& p : {Paper{"A6", 105, 148}, Paper{"A6 landscape", 148, 105}, Paper{"A5", 148, 210}, Paper{"100 x 70", 100, 70}}) {
        SCOPED_TRACE(p.page);
        const QString t = render(QStringLiteral("<!-- report\npage: %1\nmargins: 5\n-->Karte").arg(p.page), {});
        EXPECT_EQ(t, "Karte");
        const PdfLayout k = pdfLayout(pdfFile("VNX_Probe"));
        ASSERT_EQ(k.pages.size(), 1u);
        EXPECT_NEAR(k.pages[0].width(), p.w * kPt, 1);
        EXPECT_NEAR(k.pages[0].height(), p.h * kPt, 1);
        ASSERT_TRUE(k.find("Karte"));
        EXPECT_NEAR(k.find("Karte")->x0, 5 * kPt, 0.5 * kPt);
    }
}

TEST_F(ReportFeatures, LabelSheetFillsCellsFromThePapersCorner)
{
    // 3 x 8 cells take 24 labels, so 26 rows need a second sheet.
    for (int i = 1; i <= 26; ++i)
        row(i, QStringLiteral("Name%1").arg(i), "-", QDate(2024, 1, 1), 1.0, true, "7");
    const QString t = render(R"(<!-- report
labels: 3 x 8, 70 x 37
label left: 0 step 70
label top: 4.5 step 36
-->
<p>{{Verein}}</p><p>{{formula.Zusatz}}</p>
<place 20 30 35 8><p>Nr{{Nr}}</p></place>)",
                             [](ReportRequest& r) { r.main.setFormula("Zusatz", "Zeile"); });
    const PdfLayout l = pdfLayout(pdfFile("VNX_Probe"));
    ASSERT_EQ(l.pages.size(), 2u) << t.toStdString();
    EXPECT_NEAR(l.pages[0].width(), 210 * kPt, 1);
    struct Cell {
        const char* word;
        int page;
        double left, top; // mm of the cell
    };
    // Cells fill row by row. Name5 is the second in the second row: left 70, top 4.5 + 36 = 40.5.
    // Name24 is the last of the sheet: left 140, top 4.5 + 7 * 36 = 256.5. Nr5 sits in a block
    // placed 20 down and 30 across within its cell: 40.5 + 20 = 60.5 and 70 + 30 = 100.
    for (const Cell& c : {Cell{"Name1", 0, 0, 4.5}, Cell{"Name5", 0, 70, 40.5}, Cell{"Name24", 0, 140, 256.5}, Cell{"Name25", 1, 0, 4.5},
                          Cell{"Nr5", 0, 100, 60.5}}) {
        SCOPED_TRACE(c.word);
        const Word* w = l.find(c.word, c.page);
        ASSERT_TRUE(w);
        EXPECT_NEAR(w->x0, c.left * kPt, 0.5 * kPt);
        EXPECT_NEAR(w->y0, c.top * kPt, 0.5 * kPt);
    }
}

// Two pages painted in mm from the paper's corner.
class TwoPages : public report::PaintedReport {
public:
    TwoPages()
        : PaintedReport("Probe", "Gemalt",
                        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter))
    {
    }
    int pageCount() const override { return 2; }
    // page counts from 0, so the texts are Gemalt1 and Gemalt2. The point is the start of the
    // baseline, measured from the corner of the paper and not from the 10 mm margins.
    void paint(QPainter& p, int page) const override
    {
        setFont(p, QFont("DejaVu Sans"), 10);
        p.drawText(QPointF(30, 20), QStringLiteral("Gemalt%1").arg(page + 1));
    }
};

TEST_F(ReportFeatures, PaintedPagesTextDocumentsAndJobsRunLikeReports)
{
    TwoPages painted;
    QTextDocument doc;
    doc.setDefaultFont(QFont("DejaVu Sans", 10));
    QString html;
    for (int i = 1; i <= 150; ++i)
        html += QStringLiteral("<p>Passnummer %1 doppelt</p>").arg(i);
    doc.setHtml(html);
    const report::TextDocumentReport text("Doppelt", "doppelte Passnummern", doc,
                                          QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25.4, 25.4, 25.4, 25.4),
                                                      QPageLayout::Millimeter));
    ASSERT_GE(text.pageCount(), 2);

    // The PDF in VNX_REPORT_DIR, also for "straight to the printer".
    for (bool toPrinter : {false, true}) {
        SCOPED_TRACE(toPrinter);
        report::ShowOptions o;
        o.toPrinter = toPrinter;
        ASSERT_TRUE(ui::runPainted(painted, nullptr, o));
        const PdfLayout l = pdfLayout(pdfFile("Probe"));
        ASSERT_EQ(l.pages.size(), 2u);
        EXPECT_NEAR(l.pages[0].width(), 297 * kPt, 1);
        const Word* w = l.find("Gemalt2", 1);
        ASSERT_TRUE(w);
        EXPECT_NEAR(w->x0, 30 * kPt, 0.5 * kPt);
        // A word box of 11.7 pt is expected, 1.5 either way; a font size taken as mm would miss
        // that by far.
        EXPECT_NEAR(w->y1 - w->y0, 10 * 1.17, 1.5) << "10 pt on paper";
    }
    ASSERT_TRUE(ui::runPainted(text, nullptr));
    const QStringList tp = pages("Doppelt");
    EXPECT_EQ(tp.size(), text.pageCount());
    EXPECT_TRUE(tp.value(0).contains("Passnummer 1 doppelt"));
    EXPECT_TRUE(tp.join("").contains("Passnummer 150 doppelt"));
    // 10 pt stay 10 pt on paper, the text starts at the margins.
    const PdfLayout dl = pdfLayout(pdfFile("Doppelt"));
    const Word* first = dl.find("Passnummer", 0);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->y1 - first->y0, 10 * 1.17, 1.5);
    EXPECT_NEAR(first->x0, 25.4 * kPt, 0.5 * kPt);

    // A serial job: one PDF, pages in order, page numbers per request.
    for (int i = 1; i <= 70; ++i)
        row(i, "Serie", QStringLiteral("Zeile%1").arg(i), QDate(2024, 1, 1), 1.0, true, "7");
    writeTemplate("VNX_Serie.RPT", "<p>Brief an {{formula.An}}</p>{{#formula.Lang}}{{#rows}}<p>{{Gegner}}</p>{{/rows}}{{/formula.Lang}}"
                                   "<footer>Seite {{page}} von {{pages}}</footer>");
    std::vector<ReportRequest> job;
    // Meier gets 70 rows and two pages, Schulz just the heading and footer on one page, which
    // makes three in the PDF.
    for (const auto& [to, longOne] : std::vector<std::pair<QString, bool>>{{"Meier", true}, {"Schulz", false}}) {
        ReportRequest r = tempRequest("VNX_Serie.RPT");
        r.main.setFormula("An", to).setFormula("Lang", longOne);
        job.push_back(r);
    }
    ASSERT_TRUE(ui::runReports(job, nullptr));
    const QStringList sp = pages("VNX_Serie");
    ASSERT_EQ(sp.size(), 3);
    EXPECT_TRUE(sp[0].contains("Brief an Meier") && sp[0].contains("Seite 1 von 2"));
    EXPECT_TRUE(sp[1].contains("Seite 2 von 2"));
    EXPECT_TRUE(sp[2].contains("Brief an Schulz") && sp[2].contains("Seite 1 von 1"));

    // The recorder keeps them; nothing is written.
    {
        // Catches the runs for as long as it lives; the end of the block removes it before the
        // preview is tested.
        report::ScopedReportRecorder rec;
        EXPECT_TRUE(ui::runPainted(painted, nullptr));
        EXPECT_TRUE(ui::runReports(job, nullptr));
        ASSERT_EQ(rec.painted.size(), 1u);
        EXPECT_EQ(rec.painted[0].name, "Probe");
        EXPECT_EQ(rec.painted[0].pages, 2);
        EXPECT_EQ(rec.requests.size(), 2u);
    }

    // The preview shows every page of each.
    qunsetenv("VNX_REPORT_DIR");
    std::vector<int> counts;
    // Stands in for showing the dialog: notes the page count, or -1 for a dialog that is no
    // preview, and accepts. On the third call, the job, it also saves the preview and reads back 2
    // + 1 = 3 pages.
    ui::setModalRunner([&](QDialog* dlg) {
        auto* preview = qobject_cast<ui::ReportPreview*>(dlg);
        counts.push_back(preview ? preview->pageCount() : -1);
        if (preview && counts.size() == 3) {
            const QString file = programDir() + "serie.pdf";
            EXPECT_TRUE(preview->saveAsPdf(file));
            EXPECT_EQ(test::pdfPages(file).size(), 3);
        }
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(ui::runPainted(painted, nullptr));
    EXPECT_TRUE(ui::runPainted(text, nullptr));
    EXPECT_TRUE(ui::runReports(job, nullptr));
    // The runner holds references to locals of this test, so it must be gone before they are.
    ui::setModalRunner({});
    EXPECT_EQ(counts, (std::vector<int>{2, text.pageCount(), 3}));
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("\n").toStdString();
}

// A join or link on a text field that leads a secondary index compares as that index does,
// without regard to case, so each row is found through the index (compared as bytes, SQLite
// scanned the linked table for every row of the report).
TEST_F(ReportFeatures, JoinsAndLinksOnIndexedTextCompareAsTheIndex)
{
    // SR1 and V1 are written in lower case in SR_Verein. Compared as bytes, Adler would find no
    // club, while Birke, spelled alike everywhere, would still print.
    db::exec(masterDb(), "INSERT INTO Schiri (SRNummer, SRName) VALUES ('SR1', 'Adler'), ('SR2', 'Birke')");
    db::exec(masterDb(), "INSERT INTO SR_Verein (SRNummer, Verein) VALUES ('sr1', 'v1'), ('SR2', 'V2')");
    db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName) VALUES ('V1', 'Nord'), ('V2', 'Süd')");
    // Schiri reaches SR_Verein through the link, and SR_Verein reaches Vereine through the outer
    // join, so Nord appears if both ignore case.
    const char* text = R"(<!-- report
sort: Schiri.SRName
sub 1 outer join: SR_Verein.Verein = Vereine.VNr
sub 1 link: SR_Verein.SRNummer = Schiri.SRNummer
-->
{{#rows}}[{{SRName}}:{{#sub1}}{{#rows}}{{VereinName}}{{/rows}}{{/sub1}}]{{/rows}})";
    EXPECT_EQ(render(text,
                     [](ReportRequest& r) {
                         const QString m = Global().MasterDataDir;
                         r.main.computed.clear();
                         r.main.setTable(0, m, "Schiri");
                         r.sub(1).setTable(0, m, "SR_Verein");
                         r.sub(1).setTable(1, m, "Vereine");
                     })
                  .toStdString(),
              "[Adler:Nord][Birke:Süd]");
}

} // namespace
