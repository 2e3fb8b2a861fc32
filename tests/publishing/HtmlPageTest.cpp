/*
 * Pins the HTML that HtmlPageWriter and its text helpers produce for match days, catch-up matches,
 * standings and top scorers. A PageKit holds plan state, options, settings and data; a test
 * changes them, passes a callback that writes blocks, and gets back raw lines or a parsed page.
 * Parsed pages serve for cell texts, row positions and attributes, raw lines for spelling that
 * parsing loses, such as &nbsp against an empty cell. Row indexes count from the page title, so a
 * new row in the page frame shifts them. Changes to the kit last between renderings, so their
 * order within a test matters.
 */
#include "publishing/PublishingKit.h"

#include <gtest/gtest.h>

namespace vnx::test {
namespace {

// Looks at direct children only, so cells of a nested table are not found. The result points into
// the parsed tree, so the ParsedHtml must outlive it; a row without a td gives nullptr.
const HtmlNode* firstCell(const HtmlNode* tr)
{
    for (const HtmlNode& c : tr->children)
        if (c.tag == QLatin1String("td"))
            return &c;
    return nullptr;
}

// The tr whose cells read exactly texts.
const HtmlNode* rowWith(const ParsedHtml& page, const QStringList& texts)
{
    // The whole list is compared, so a row with one cell more or fewer does not match even if the
    // other texts agree. The first hit in page order wins, and nullptr means no such row.
    for (const HtmlNode* tr : rowsOf(page)) {
        QStringList cells;
        for (const HtmlNode& td : tr->children)
            if (td.tag == QLatin1String("td"))
                cells << td.textContent();
        if (cells == texts)
            return tr;
    }
    return nullptr;
}

// The tr holding a cell with exactly this text.
const HtmlNode* rowHolding(const ParsedHtml& page, const QString& text)
{
    // A cell that wraps a nested table is skipped, because its text is the joined text of
    // everything inside and it could pass for the inner cell. With several hits the first row
    // counts.
    for (const HtmlNode* tr : rowsOf(page))
        for (const HtmlNode& td : tr->children)
            if (td.tag == QLatin1String("td") && td.textContent() == text && td.all(QStringLiteral("table")).empty())
                return tr;
    return nullptr;
}

// The colour a row shows: the tr's own or its first cell's.
QString rowColour(const HtmlNode* tr)
{
    // The tr's own colour wins over that of its first cell. A row with neither gives an empty
    // string, which is how the transparency test recognises a row without colour.
    if (tr->has(QStringLiteral("bgcolor")))
        return tr->attr(QStringLiteral("bgcolor"));
    const HtmlNode* td = firstCell(tr);
    return td ? td->attr(QStringLiteral("bgcolor")) : QString();
}

TEST(HtmlTexts, ColourSizeDateAndResultTexts)
{
    // The lowest of three bytes comes first in the text: 0x00D5D500 splits into D5 D5 00 and reads
    // #00D5D5. The seven-digit 0x1234567 shows that the leading six hex digits count: 12 34 56
    // turns into #563412 and the last 7 drops out, whereas masking the low 24 bits would give
    // #674523.
    struct {
        qint64 value;
        const char* text;
    } colours[] = {{0x00FF0000, "#0000FF"}, {0, "#000000"}, {0x0080FF80, "#80FF80"}, {0x00D5D500, "#00D5D5"}, {0x1234567, "#563412"}};
    for (const auto& c : colours)
        EXPECT_EQ(HtmlFarbe(c.value), QString::fromLatin1(c.text)) << c.value;

    // Both ends of the accepted range and their outer neighbours: 8 and 16 pass through, while 7
    // and 17 fall back to 10.
    struct {
        int size;
        const char* text;
    } sizes[] = {{3, "10"}, {7, "10"}, {8, "8"}, {16, "16"}, {17, "10"}};
    for (const auto& s : sizes)
        EXPECT_EQ(HtmlSizeText(s.size), QString::fromLatin1(s.text)) << s.size;

    // A fixed Saturday, so the weekday prefix can be compared too. The second argument picks the
    // year form: 0 leaves it out, 1 gives two digits, 2 gives four.
    const QDate saturday(2024, 9, 7);
    EXPECT_EQ(HtmlDateText(saturday, 0), QStringLiteral("Sa., 07.09."));
    EXPECT_EQ(HtmlDateText(saturday, 1), QStringLiteral("Sa., 07.09.24"));
    EXPECT_EQ(HtmlDateText(saturday, 2), QStringLiteral("Sa., 07.09.2024"));

    // Negative goals are codes, not scores. -1 on both sides gives &nbsp so that the cell is not
    // empty, and -7 prints X for its side, but only beside 0 or another -7: -7 with 3 gives an
    // empty text, like the pairs with -2, -6 and -8. The addition n.E. is appended in cup plans
    // only, so the same 1 : 1 stays bare with cup set to false.
    struct {
        int v1, v2;
        bool cup;
        const char* zusatz;
        const char* text;
    } results[] = {
        {2, 1, false, "", "2 : 1"},    {0, 0, false, "", "0 : 0"},     {-1, -1, false, "", "&nbsp"}, {-5, -5, false, "", "ausg."},
        {-4, 3, false, "", "Abbr."},   {-3, -3, false, "", "verl."},   {-7, 0, false, "", "X : 0"},  {0, -7, false, "", "0 : X"},
        {-7, -7, false, "", "X : X"},  {-7, 3, false, "", ""},         {-2, -2, false, "", ""},      {-6, 0, false, "", ""},
        {-8, 1, false, "", ""},        {1, -8, false, "", ""},         {1, 1, true, "n.E.", "1 : 1 n.E."},
        {1, 1, false, "n.E.", "1 : 1"}, {-3, -3, true, "", "verl."},
    };
    for (const auto& r : results)
        EXPECT_EQ(HtmlResultText(r.v1, r.v2, r.cup, QString::fromLatin1(r.zusatz)), QString::fromLatin1(r.text)) << r.v1 << ":" << r.v2;
}

// The empty callback writes no block, which leaves just the page frame, from the head and its
// style sheet to the closing table tag.
TEST(HtmlPage, HeadStyleSheetAndBodyLine)
{
    PageKit k = PageKit::league(2, 1);
    // With no first name the author must be the bare surname, without a leading or trailing blank.
    k.settings.OwnFirstName.clear();
    // One size below the accepted range and one on its upper end: 3 must come out as 10pt in P.T,
    // and 16 must stay 16pt in P.SpDr.
    k.settings.HtmlTitle1Size = 3;
    k.settings.HtmlDataSize = 16;
    const QStringList plain = k.lines([](HtmlPageWriter&) {});
    EXPECT_TRUE(plain.contains(QStringLiteral("  <META NAME=\"AUTHOR\" CONTENT=\"Meier\">")));
    EXPECT_TRUE(plain.contains(QStringLiteral("  <META NAME=\"CHANGEDBY\" CONTENT=\"Meier\">")));
    // The stamp is compared literally, so the kit has to supply a fixed day instead of the real
    // clock.
    EXPECT_TRUE(plain.contains(QStringLiteral("  <META NAME=\"CREATED\" CONTENT=\"20240907;12000000\">")));
    EXPECT_TRUE(plain.contains(QStringLiteral("    P.T {text-align: center; font-size: 10pt; font-weight: bold; font-family: Verdana, Arial; color: #FFFFFF}")));
    EXPECT_TRUE(plain.contains(QStringLiteral("    P.SpDr {text-align: right; font-size: 16pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}")));
    // The fallback to 10 applies to the output alone; writing the page must not correct the stored
    // setting.
    EXPECT_EQ(k.settings.HtmlTitle1Size, 3);
    // Counts the paragraph classes by their indented "    P." prefix. A class added to or removed
    // from the style sheet has to change this number.
    EXPECT_EQ(plain.filter(QStringLiteral("    P.")).size(), 30);
    EXPECT_TRUE(plain.contains(QStringLiteral("<body bgcolor=\"#FFFFFF\" link=\"#0000ee\" vlink=\"#ff0000\" alink=\"#0000ee\">")));
    EXPECT_EQ(plain.last(), QStringLiteral("</table>"));

    // Without a picture the background attribute is missing altogether, as the exact body line
    // above shows; with one it stands before bgcolor. Parsing the same lines then proves that the
    // attribute is still read despite the blanks around its equals sign.
    k.settings.HtmlBgPicture = QStringLiteral("rasen.gif");
    const QStringList withPicture = k.lines([](HtmlPageWriter&) {});
    EXPECT_TRUE(withPicture.contains(
        QStringLiteral("<body background = \"rasen.gif\" bgcolor=\"#FFFFFF\" link=\"#0000ee\" vlink=\"#ff0000\" alink=\"#0000ee\">")));
    const ParsedHtml page = ParseHtml(HtmlFileBytes(withPicture));
    ASSERT_NE(page.body(), nullptr);
    EXPECT_EQ(page.body()->attr(QStringLiteral("background")), QStringLiteral("rasen.gif"));
    EXPECT_EQ(page.root.all(QStringLiteral("title")).front()->textContent(), QStringLiteral("Ergebnisse / Tabellen"));
}

// Which rows carry a colour under each transparency flag.
TEST(HtmlPage, TransparencyFlagsDecideWhichRowsCarryAColour)
{
    PageKit k = PageKit::league(2, 2);
    // One promoted place makes row 1. green while row 2. keeps the plain data colour, so both
    // kinds of standings row are checked under each flag set.
    k.state.AnzahlAufsteiger = 1;
    k.addMatch(1, 1, 1, 2, 2, 1);
    k.addMatch(2, 2, 2, 1, -3, -3, QDate(2024, 8, 10));
    k.addMatch(1, 3, 1, 2, -5, -5, QDate(2024, 8, 7)); // re-dated between day 1 and 2
    k.addRow(1, 1, 1).G.Plus = 3;
    k.addRow(1, 2, 2);
    // The three blocks share one page. The catch-up block leaves out its boundary dates, so of the
    // two coded matches only the one moved to 7 August is listed, not the one on 10 August.
    auto blocks = [](HtmlPageWriter& w) {
        w.SpieltagSchreiben(1);
        w.NachholspieleSchreiben(QDate(2024, 8, 3), QDate(2024, 8, 10));
        w.TabelleSchreiben(1);
    };
    // No flag, each flag alone, then all four. The single-flag cases show that a flag clears its
    // own group of rows and leaves the others coloured.
    struct Case {
        bool title, title2, column, data;
    } cases[] = {{false, false, false, false}, {true, false, false, false}, {false, true, false, false},
                 {false, false, true, false},  {false, false, false, true}, {true, true, true, true}};
    for (const Case& c : cases) {
        k.settings.HtmlTitleTransparent = c.title;
        k.settings.HtmlTitle2Transparent = c.title2;
        k.settings.HtmlColumnTransparent = c.column;
        k.settings.HtmlDataTransparent = c.data;
        const ParsedHtml page = k.results(blocks);
        // The flags become digits for the failure message, so 0100 means that only the second
        // title is transparent.
        const QString flags = QStringLiteral("%1%2%3%4").arg(c.title).arg(c.title2).arg(c.column).arg(c.data);
        // ASSERT_NE leaves just this lambda when a row is missing, so the remaining rows are still
        // checked. A transparent row must give an empty colour, not white.
        auto expect = [&](const HtmlNode* tr, bool transparent, const QString& colour, const char* what) {
            ASSERT_NE(tr, nullptr) << what << " " << flags.toStdString();
            EXPECT_EQ(rowColour(tr), transparent ? QString() : colour) << what << " " << flags.toStdString();
        };
        expect(rowHolding(page, QStringLiteral("Kreisliga A  -  Spielzeit 2024/2025")), c.title, QStringLiteral("#0000FF"), "title");
        expect(rowHolding(page, QStringLiteral("erstellt mit VORNIX 4 PLUS")), c.title, QStringLiteral("#0000FF"), "footer");
        expect(rowHolding(page, QStringLiteral("1.Spieltag")), c.title2, QStringLiteral("#00D5D5"), "match-day title");
        expect(rowHolding(page, QStringLiteral("Nachholspiele")), c.title2, QStringLiteral("#00D5D5"), "catch-up title");
        // The flag for the second title changes the text too: the match day is named only when
        // that title is coloured, so the search text has to follow the flag.
        const QString standingsTitle = c.title2 ? QStringLiteral("Tabelle") : QStringLiteral("Tabelle  -  1. Spieltag");
        expect(rowHolding(page, standingsTitle), c.title2, QStringLiteral("#00D5D5"), "standings title");
        expect(rowHolding(page, QStringLiteral("Heim")), c.column, QStringLiteral("#00FFFF"), "column heads");
        expect(rowHolding(page, QStringLiteral("Platz")), c.column, QStringLiteral("#00FFFF"), "standings heads");
        expect(rowHolding(page, QStringLiteral("2 : 1")), c.data, QStringLiteral("#FFFFFF"), "match row");
        // The blank after the dot matters: "1. Spieltag" stands in the catch-up row, while
        // "1.Spieltag" is the match-day title.
        expect(rowHolding(page, QStringLiteral("1. Spieltag")), c.data, QStringLiteral("#FFFFFF"), "catch-up row");
        expect(rowHolding(page, QStringLiteral("1.")), c.data, QStringLiteral("#80FF80"), "promoted row");
        expect(rowHolding(page, QStringLiteral("2.")), c.data, QStringLiteral("#FFFFFF"), "standings row");
        // The spacer under the title is white unless transparent.
        const auto rows = rowsOf(page);
        EXPECT_EQ(rowColour(rows[1]), c.title ? QString() : QStringLiteral("#FFFFFF")) << flags.toStdString();
        // No flag touches the page background, so this holds in each case.
        EXPECT_EQ(page.body()->attr(QStringLiteral("bgcolor")), QStringLiteral("#FFFFFF"));
    }
}

// Settings such as 60 or 120 are written as percent, without a cap at 100, while 10800 means 800
// pixels, that is the setting less 10000. In percent mode the inner table fills its parent with
// 100%; in pixel mode both tables carry the same number.
TEST(HtmlPage, WidthsInPercentAndPixels)
{
    PageKit k = PageKit::league(2, 1);
    k.addRow(1, 1, 1);
    k.addRow(1, 2, 2);
    struct {
        int setting;
        const char* outer;
        const char* inner;
    } cases[] = {{90, "90%", "100%"}, {60, "60%", "100%"}, {10800, "800", "800"}, {11200, "1200", "1200"}, {120, "120%", "100%"}};
    for (const auto& c : cases) {
        k.settings.HtmlTableWidth = c.setting;
        const ParsedHtml page = k.results([](HtmlPageWriter& w) { w.TabelleSchreiben(1); });
        const auto tables = page.root.all(QStringLiteral("table"));
        // The outer page table and the standings table inside it, in page order.
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_EQ(tables[0]->attr(QStringLiteral("width")), QString::fromLatin1(c.outer)) << c.setting;
        EXPECT_FALSE(tables[0]->has(QStringLiteral("style")));
        EXPECT_EQ(tables[1]->attr(QStringLiteral("width")), QString::fromLatin1(c.inner)) << c.setting;
        const ParsedHtml scorers = k.scorers({});
        EXPECT_EQ(scorers.root.all(QStringLiteral("table")).front()->attr(QStringLiteral("width")), QString::fromLatin1(c.outer));
        // Only the scorer page asks for a page break before its table; the results page above must
        // have no style attribute.
        EXPECT_EQ(scorers.root.all(QStringLiteral("table")).front()->attr(QStringLiteral("style")), QStringLiteral("page-break-before: always"));
    }
}

// Checks the match block for the number and time options, in league and cup plans. A cup plan
// shows its number column as "Nr." even with the option off, so only the time option changes its
// layout. With both columns on, a league page has seven columns but six col elements, hence
// separate counts for columns and widths.
TEST(HtmlPage, SixColumnLayouts)
{
    struct {
        bool cup, number, time;
        int columns, widths;
        QStringList heads;
    } cases[] = {
        {false, true, true, 7, 6, {"Spielnr.", "Datum", "Zeit", "Heim", "Gast", "Ergebnis", ""}},
        {false, true, false, 6, 6, {"Spielnr.", "Datum", "Heim", "Gast", "Ergebnis", ""}},
        {false, false, true, 6, 6, {"Datum", "Zeit", "Heim", "Gast", "Ergebnis", ""}},
        {false, false, false, 5, 5, {"Datum", "Heim", "Gast", "Ergebnis", ""}},
        {true, false, true, 7, 7, {"Nr.", "Datum", "Zeit", "Heim", "Gast", "Ergebnis", ""}},
        {true, true, false, 6, 6, {"Nr.", "Datum", "Heim", "Gast", "Ergebnis", ""}},
    };
    for (const auto& c : cases) {
        PageKit k = c.cup ? PageKit::cup(4, 1) : PageKit::league(4, 1);
        k.options.SpielNr = c.number;
        k.options.Zeit = c.time;
        k.addMatch(1, 1, 1, 2, 1, 0);
        // A writer made by hand, because the column count is read from the writer itself and the
        // kit returns only the finished page. The frame is written before the count is read.
        HtmlPageWriter w(k.state, k.options, k.settings, k.data, k.today);
        w.SeitenrahmenSchreiben();
        EXPECT_EQ(w.Spaltenzahl(), c.columns);
        const ParsedHtml page = k.results([](HtmlPageWriter& w) { w.SpieltagSchreiben(1); });
        EXPECT_EQ(page.root.all(QStringLiteral("col")).size(), static_cast<size_t>(c.widths));
        EXPECT_EQ(firstCell(rowsOf(page)[0])->attr(QStringLiteral("colspan")), QString::number(c.columns));
        // Rows 0 to 2 are page title, spacer and match-day title, so the heads are row 3 and the
        // first match is row 4. Both must have the same number of cells, or the columns drift
        // apart.
        EXPECT_EQ(page.rowTexts()[3], c.heads) << c.cup << c.number << c.time;
        EXPECT_EQ(page.rowTexts()[4].size(), c.heads.size());
    }
}

TEST(HtmlPage, LeagueAndCupMatchDayBlocks)
{
    PageKit league = PageKit::league(3, 3);
    league.options.SpielNr = true;
    league.options.Geprueft = true;
    league.state.Vereinsliste[3].Name.clear();
    // League numbers are shown with 1000 added, so match 7 appears as 1007. The checked flag puts
    // the star in the last cell.
    league.addMatch(3, 7, 1, 3, 2, 0).Geprueft = true;
    // 30 December 1899 stands for no date and must leave the cell blank. The time is not printed
    // either, since the row has no time column here.
    league.addMatch(3, 8, 2, 1, -1, -1, QDate(1899, 12, 30)).Zeit = QStringLiteral("15:00");
    const ParsedHtml l = league.results([](HtmlPageWriter& w) { w.SpieltagSchreiben(3); });
    EXPECT_EQ(l.rowTexts()[2], QStringList{"3.Spieltag"});
    EXPECT_EQ(dataRows(l)[3], (QStringList{"1007", "Sa., 17.08.24", "Verein 1", "", "2 : 0", "*"}));
    EXPECT_EQ(dataRows(l)[4], (QStringList{"1008", "", "Verein 2", "Verein 1", "", ""}));
    const QStringList lines = league.lines([](HtmlPageWriter& w) { w.SpieltagSchreiben(3); });
    // The parsed rows show an empty text either way, so the raw lines are needed to see that a
    // league block fills blank cells with &nbsp.
    EXPECT_TRUE(lines.contains(QStringLiteral("<td><p class=SpDl>&nbsp</td>"))); // empty league name
    EXPECT_TRUE(lines.contains(QStringLiteral("<td><p class=SpDc>&nbsp</td>"))); // no date

    PageKit cup = PageKit::cup(4, 2);
    cup.options.SpielNr = false;
    cup.state.Vereinsliste[4].Name.clear();
    cup.data.roundNames[1] = QStringLiteral("Achtelfinale");
    HtmlMatch& open = cup.addMatch(2, 12, 0, 0, -1, -1);
    // An open cup pairing names the match its club will come from: 12 gives "Sieger Spiel 12", and
    // 0 leaves the side empty. Cup numbers are printed as they are, without the 1000 of league
    // plans.
    open.PokalHeim = 12;
    open.PokalAusw = 0;
    HtmlMatch& decided = cup.addMatch(1, 3, 4, 2, 1, 1, QDate(2024, 8, 3));
    // Slot 4 has no name and the score has an addition, so one row checks both the blank home cell
    // and "1 : 1 n.E.".
    decided.Zusatz = QStringLiteral("n.E.");
    const ParsedHtml c = cup.results([](HtmlPageWriter& w) {
        w.SpieltagSchreiben(1);
        w.SpieltagSchreiben(2);
    });
    const auto rows = c.rowTexts();
    EXPECT_EQ(rows[2], QStringList{"Achtelfinale"});
    EXPECT_EQ(rows[3].front(), QStringLiteral("Nr."));
    const HtmlNode* played = rowWith(c, {"3", "Sa., 03.08.24", "", "Verein 2", "1 : 1 n.E.", ""});
    ASSERT_NE(played, nullptr);
    const QStringList cupLines = cup.lines([](HtmlPageWriter& w) { w.SpieltagSchreiben(1); });
    // Unlike the league block, the cup block leaves a nameless cell really empty, with no &nbsp.
    EXPECT_TRUE(cupLines.contains(QStringLiteral("<td><p class=SpDl></td>"))); // empty cup name
    EXPECT_NE(rowWith(c, {"12", "", "Sieger Spiel 12", "", "", ""}), nullptr);
    // Round 2 has no single date row: an empty title.
    EXPECT_TRUE(cupLines.contains(QStringLiteral("<tr><td colspan=6 bgcolor = \"#00D5D5\"><P class=\"SpT\">Achtelfinale</td></tr>")));
    const QStringList round2 = cup.lines([](HtmlPageWriter& w) { w.SpieltagSchreiben(2); });
    EXPECT_TRUE(round2.contains(QStringLiteral("<tr><td colspan=6 bgcolor = \"#00D5D5\"><P class=\"SpT\"></td></tr>")));
    // A day without matches keeps title, heads and closing row.
    const QStringList empty = league.lines([](HtmlPageWriter& w) { w.SpieltagSchreiben(2); });
    EXPECT_TRUE(empty.contains(QStringLiteral("<tr><td colspan=6 bgcolor = \"#00D5D5\"><P class=\"SpT\">2.Spieltag</td></tr>")));
    // The closing row spans 7 although this page has six columns, and its colour is unquoted, so
    // the raw line is compared.
    EXPECT_TRUE(empty.contains(QStringLiteral("<tr><td colspan=7 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>")));
}

// By date and time the three matches run 1003 (3 August, 14:00), 1002 (3 August, 17:00), 1001 (4
// August), the exact reverse of their numbers, so the two sort modes cannot be mixed up.
TEST(HtmlPage, OwnClubSortOrdersAndBlankRows)
{
    PageKit k = PageKit::league(6, 1);
    k.options.SpielNr = true;
    k.options.Zeit = true;
    k.settings.HighlightClubNo = QStringLiteral("105");
    k.addMatch(1, 1, 1, 2, -1, -1, QDate(2024, 8, 4)).Zeit = QStringLiteral("15:00");
    k.addMatch(1, 2, 3, 4, -1, -1, QDate(2024, 8, 3)).Zeit = QStringLiteral("17:00");
    k.addMatch(1, 3, 6, 5, -1, -1, QDate(2024, 8, 3)).Zeit = QStringLiteral("14:00");
    // Match rows are recognised by their seven cells; the heads have seven as well and are dropped
    // by their text. Blank rows are one wide cell and fall out by size.
    auto numbers = [](const ParsedHtml& page) {
        QStringList out;
        for (const QStringList& r : dataRows(page))
            if (r.size() == 7 && r[0] != QLatin1String("Spielnr."))
                out << r[0];
        return out;
    };
    // Blank rows are the only ones here with a span of 16, which makes it their mark.
    auto blanks = [](const QStringList& lines) { return lines.filter(QStringLiteral("colspan=16")).size(); };
    // Blank rows need date order: with sort 0 the option has no effect. With sort 1 there is one,
    // for the single change of date.
    struct {
        int sort;
        bool blank;
        QStringList order;
        int blankRows;
    } cases[] = {{0, false, {"1001", "1002", "1003"}, 0}, {0, true, {"1001", "1002", "1003"}, 0},
                 {1, false, {"1003", "1002", "1001"}, 0}, {1, true, {"1003", "1002", "1001"}, 1}};
    for (const auto& c : cases) {
        k.options.Sort = c.sort;
        k.options.Leerzeile = c.blank;
        EXPECT_EQ(numbers(k.results([](HtmlPageWriter& w) { w.SpieltagSchreiben(1); })), c.order) << c.sort << c.blank;
        const QStringList lines = k.lines([](HtmlPageWriter& w) { w.SpieltagSchreiben(1); });
        EXPECT_EQ(blanks(lines), c.blankRows) << c.sort << c.blank;
    }
    // The blank row stands between 03.08. and 04.08., not before the first match.
    const ParsedHtml page = k.results([](HtmlPageWriter& w) { w.SpieltagSchreiben(1); });
    const auto rows = rowsOf(page);
    // Club 105 is slot 5 and plays away here, so an away match is highlighted as well, by row
    // colour and by a cell class of its own.
    const HtmlNode* own = rowWith(page, {"1003", "Sa., 03.08.24", "14:00", "Verein 6", "Verein 5", "", ""});
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->attr(QStringLiteral("bgcolor")), QStringLiteral("#FFFFA4"));
    EXPECT_EQ(cellClass(*firstCell(own)), QStringLiteral("TEVDc"));
    const HtmlNode* other = rowWith(page, {"1002", "Sa., 03.08.24", "17:00", "Verein 3", "Verein 4", "", ""});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(cellClass(*firstCell(other)), QStringLiteral("SpDc"));
    // Row 0 is the page title and cannot be a blank row, so 0 can mean "not found". The check
    // below also keeps blankAt - 1 within range.
    size_t blankAt = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (firstCell(rows[i]) && firstCell(rows[i])->attr(QStringLiteral("colspan")) == QLatin1String("16"))
            blankAt = i;
    ASSERT_GT(blankAt, 0u);
    EXPECT_EQ(firstCell(rows[blankAt - 1])->textContent(), QStringLiteral("1002"));
    EXPECT_EQ(firstCell(rows[blankAt + 1])->textContent(), QStringLiteral("1001"));

    // "0" is nobody's club, even where a master number is "0".
    k.settings.HighlightClubNo = QStringLiteral("0");
    // Gives the first match a master number equal to the setting, so that a plain comparison would
    // highlight it.
    k.data.matches[0].Verein1Stamm = QStringLiteral("0");
    const QStringList lines = k.lines([](HtmlPageWriter& w) { w.SpieltagSchreiben(1); });
    // The style sheet names the TEVD classes on each page, so the second filter keeps only lines
    // with a cell.
    EXPECT_TRUE(lines.filter(QStringLiteral("TEVD")).filter(QStringLiteral("<td>")).isEmpty());
}

// A match is listed when it carries one of the codes used here and its date lies strictly between
// the two bounds. That leaves 1, 2 and 7; the others sit on a bound, have no code or were played.
TEST(HtmlPage, CatchUpBlockBoundsCodesAndOrder)
{
    PageKit k = PageKit::league(4, 3);
    k.options.Sort = 1;
    k.options.Zeit = true;
    const QDate day1(2024, 8, 3), day2(2024, 8, 10);
    k.addMatch(1, 1, 1, 2, -5, -5, QDate(2024, 8, 7)).Zeit = QStringLiteral("19:30");
    k.addMatch(1, 2, 3, 4, -4, 1, QDate(2024, 8, 6));
    k.addMatch(1, 3, 2, 3, -3, -3, day2);               // on the boundary: not listed
    k.addMatch(1, 4, 4, 1, -3, -3, day1);               // on the boundary: not listed
    k.addMatch(1, 5, 1, 3, -1, -1, QDate(2024, 8, 8));  // no code
    k.addMatch(1, 6, 2, 4, 2, 2, QDate(2024, 8, 8));    // played
    k.addMatch(2, 7, 2, 1, -3, -3, QDate(2024, 8, 9));
    const ParsedHtml page = k.results([&](HtmlPageWriter& w) { w.NachholspieleSchreiben(day1, day2); });
    EXPECT_EQ(dataRows(page)[2], (QStringList{"Datum", "Zeit", "Heim", "Gast", "Ergebnis", ""}));
    const std::vector<QStringList> all = dataRows(page);
    // Cuts off page title, block title and heads in front and the footer at the end, which leaves
    // the matches.
    const std::vector<QStringList> rows(all.begin() + 3, all.end() - 1);
    // Five cells, because the original match day takes the place of the result. Match 7 belongs to
    // day 2 but is listed too, as its date decides and not its day.
    const std::vector<QStringList> expected{{"Di., 06.08.24", "", "Verein 3", "Verein 4", "1. Spieltag"},
                                            {"Mi., 07.08.24", "19:30", "Verein 1", "Verein 2", "1. Spieltag"},
                                            {"Fr., 09.08.24", "", "Verein 2", "Verein 1", "2. Spieltag"}};
    EXPECT_EQ(rows, expected);

    k.options.Sort = 0;
    k.options.SpielNr = true;
    const ParsedHtml byNumber = k.results([&](HtmlPageWriter& w) { w.NachholspieleSchreiben(day1, day2); });
    QStringList numbers;
    // With number and time shown a match row has six cells and the heads have seven.
    for (const QStringList& r : dataRows(byNumber))
        if (r.size() == 6 && r[0].startsWith(QLatin1String("100")))
            numbers << r[0];
    EXPECT_EQ(numbers, (QStringList{"1001", "1002", "1007"}));

    // Nothing without a qualifying match or without one of the dates.
    for (const auto& bounds : {std::pair{day2, QDate(2024, 8, 17)}, std::pair{day1, QDate()}, std::pair{QDate(), day2}}) {
        // A bare writer without the page frame, so an empty list proves that not even the block
        // title is written. The first pair has no match inside, the other two lack one bound.
        HtmlPageWriter w(k.state, k.options, k.settings, k.data, k.today);
        w.NachholspieleSchreiben(bounds.first, bounds.second);
        EXPECT_TRUE(w.lines().isEmpty());
    }
}

// With 16 clubs, places 1 and 2 go up, 3 is the play-off for promotion, 13 the one against
// relegation and 14 to 16 go down. Own club 109 stands ninth, in the plain middle, so its class
// cannot hide one of the others.
TEST(HtmlPage, PlaceClassesTrendsAndCells)
{
    PageKit k = PageKit::league(16, 2);
    k.state.AnzahlAufsteiger = 2;
    k.state.AnzahlRelegationAuf = 1;
    k.state.AnzahlAbsteiger = 3;
    k.state.AnzahlRelegationAb = 1;
    k.settings.HighlightClubNo = QStringLiteral("109"); // slot 9
    for (int place = 1; place <= 16; ++place) {
        // The last argument is the previous place. Places 1 and 2 swap theirs, and the others keep
        // their own, so exactly two arrows are due.
        StandingsRow& r = k.addRow(2, place, place, place == 1 ? 2 : place == 2 ? 1 : place);
        r.G.Tore = 20 - place;
        r.G.Gegen = 10;
        r.G.Plus = 40 - place;
        // On day 1 each row claims previous place 5, which would give arrows nearly everywhere if
        // the first day did not suppress them.
        k.addRow(1, place, place, 5);
    }
    auto classes = [](const ParsedHtml& page) {
        QStringList out;
        // Standings rows are those whose first cell has no nested table and ends in a dot, like
        // "1."; titles and heads fall out.
        for (const HtmlNode* tr : rowsOf(page))
            if (const HtmlNode* td = firstCell(tr); td && td->all(QStringLiteral("table")).empty() && td->textContent().endsWith(QLatin1Char('.')))
                out << cellClass(*td);
        return out;
    };
    const ParsedHtml day2 = k.results([](HtmlPageWriter& w) { w.TabelleSchreiben(2); });
    const QStringList expected{"TAufDr", "TAufDr", "TRAufDr", "TDr", "TDr", "TDr", "TDr", "TDr", "TEVDr", "TDr", "TDr", "TDr", "TRAbDr", "TAbDr", "TAbDr", "TAbDr"};
    EXPECT_EQ(classes(day2), expected);
    const HtmlNode* first = rowsOf(day2)[6]; // title, spacer, outer cell, lone row, standings title, heads
    EXPECT_EQ(first->attr(QStringLiteral("bgcolor")), QStringLiteral("#80FF80"));
    // Trend: 1 came from 2 (up), 2 from 1 (down), the rest stayed.
    const auto imgs = day2.root.all(QStringLiteral("img"));
    ASSERT_EQ(imgs.size(), 2u);
    EXPECT_EQ(imgs[0]->attr(QStringLiteral("src")), QStringLiteral("up.gif"));
    EXPECT_EQ(imgs[1]->attr(QStringLiteral("src")), QStringLiteral("down.gif"));
    const QStringList lines = k.lines([](HtmlPageWriter& w) { w.TabelleSchreiben(2); });
    // Sixteen places less the two with arrows leaves 14 cells, each with a filler.
    EXPECT_EQ(lines.filter(QStringLiteral("<td><p class=TDr>&nbsp</p></td>")).size(), 14);
    // Place 1 has 20 - 1 = 19 goals against 10, so the difference is 9, and 40 - 1 = 39 points in
    // a single cell.
    EXPECT_EQ(dataRows(day2)[3], (QStringList{"1.", "", "Verein 1", "0", "0", "0", "0", "19", ":", "10", "9", "39"}));
    // Match day 1: no arrows whatever PlatzVor holds.
    EXPECT_TRUE(k.results([](HtmlPageWriter& w) { w.TabelleSchreiben(1); }).root.all(QStringLiteral("img")).empty());

    // B = 0: no relegation play-off colour whatever RA says; "0" is nobody's club.
    k.state.AnzahlAbsteiger = 0;
    k.state.AnzahlRelegationAb = 2;
    k.settings.HighlightClubNo = QStringLiteral("0");
    // Slot 9 now has the same number as the setting, so only the special meaning of "0" keeps it
    // from being highlighted.
    k.state.Vereinsliste[9].StammNr = QStringLiteral("0");
    const QStringList noRelegation = classes(k.results([](HtmlPageWriter& w) { w.TabelleSchreiben(2); }));
    EXPECT_EQ(noRelegation.filter(QStringLiteral("TRAb")).size(), 0);
    EXPECT_EQ(noRelegation.filter(QStringLiteral("TAbD")).size(), 0);
    EXPECT_EQ(noRelegation.filter(QStringLiteral("TEVD")).size(), 0);
}

TEST(HtmlPage, DifferenceQuotientAndPointCells)
{
    PageKit k = PageKit::league(5, 1);
    // The quotient is shown below 1000 in size and left blank from there on, in both directions:
    // 999.99 still prints, 1000 and -1000 do not.
    const double quotients[] = {1.5, 999.99, 1000.0, -1000.0, 1500.0};
    for (int i = 0; i < 5; ++i) {
        StandingsRow& r = k.addRow(1, i + 1, i + 1);
        r.G.Tore = 3;
        r.G.Gegen = 5;
        r.G.Plus = 7;
        r.G.Minus = 3;
        r.G.Torquotient = quotients[i];
    }
    k.state.MitTordifferenz = true;
    k.state.MitDreiPunkten = true;
    ParsedHtml page = k.results([](HtmlPageWriter& w) { w.TabelleSchreiben(1); });
    EXPECT_EQ(dataRows(page)[2].back(), QStringLiteral("Punkte"));
    EXPECT_EQ(dataRows(page)[2][8], QStringLiteral("Diff"));
    // The first ten cells run up to the goals against. Then come 3 - 5 = -2 and the points; with
    // three-point scoring a single cell spanning 3 replaces plus, colon and minus.
    EXPECT_EQ(dataRows(page)[3].mid(10), (QStringList{"-2", "7"}));
    EXPECT_EQ(rowsOf(page)[6]->all(QStringLiteral("td")).back()->attr(QStringLiteral("colspan")), QStringLiteral("3"));

    k.state.MitTordifferenz = false;
    k.state.MitDreiPunkten = false;
    page = k.results([](HtmlPageWriter& w) { w.TabelleSchreiben(1); });
    EXPECT_EQ(dataRows(page)[2][8], QStringLiteral("Quot"));
    // The quotient has two decimals and a decimal comma, and the points show both sides, 7 : 3.
    const QStringList expected[] = {{"1,50", "7", ":", "3"}, {"999,99", "7", ":", "3"}, {"", "7", ":", "3"}, {"", "7", ":", "3"}, {"", "7", ":", "3"}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dataRows(page)[3 + i].mid(10), expected[i]) << i;
}

TEST(HtmlPage, NoStoredStandingsGiveTheBareBlock)
{
    PageKit k = PageKit::league(2, 1);
    // Slot 0 means that the row holds no club, so day 1 counts as having no standings although
    // rows exist. Day 0 has no rows at all and must give the same block.
    k.addRow(1, 1, 0);
    k.addRow(1, 2, 0);
    for (int day : {0, 1}) {
        HtmlPageWriter w(k.state, k.options, k.settings, k.data, k.today);
        w.TabelleSchreiben(day);
        // Six and eight col elements make fourteen columns, which the filler row spans, and their
        // widths add up to 100%. There is no title and there are no heads.
        const QStringList expected{"<tr><td colspan=7 bgcolor=#FFFFFF>",
                                   "<table align=center width=\"100%\" cellpadding=\"2\" cellspacing=0 border=0>",
                                   "<colgroup>",
                                   "  <col width=\"4%\"><col width=\"1%\"><col width=\"38%\"><col width=\"6%\"><col width=\"9%\"><col width=\"6%\">",
                                   "  <col width=\"6%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\"><col width=\"8%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\">",
                                   "</colgroup>",
                                   "<tr><td colspan=14 bgcolor = #FFFFFF><p class=SpDc>&nbsp</td></tr>",
                                   "</table>"};
        EXPECT_EQ(w.lines(), expected) << day;
    }
}

TEST(HtmlPage, TopScorers)
{
    PageKit k = PageKit::league(3, 1);
    k.settings.HtmlDataTransparent = false;
    // The list comes ready sorted, and places follow position: two players with 7 goals get 1. and
    // 2., not a shared place. Becker appears once per club, and Adler shows no comma, as there is
    // no first name.
    const std::vector<HtmlScorer> list{{"1", "Becker", "Uwe", 1, 7}, {"2", "Adler", "", 2, 7}, {"1", "Becker", "Uwe", 2, 2}};
    const ParsedHtml page = k.scorers(list);
    EXPECT_EQ(page.root.all(QStringLiteral("title")).front()->textContent(), QStringLiteral("Torschützenliste"));
    const std::vector<QStringList> expected{{"Spieler", "Verein", "Tore"},
                                            {"1.", "Becker, Uwe", "Verein 1", "7"},
                                            {"2.", "Adler", "Verein 2", "7"},
                                            {"3.", "Becker, Uwe", "Verein 2", "2"}};
    std::vector<QStringList> rows;
    // Heads and players have four cells. The first head is empty and is cut off before comparing,
    // so the expected heads have three texts.
    for (const QStringList& r : page.rowTexts())
        if (r.size() == 4)
            rows.push_back(r.front().isEmpty() ? r.mid(1) : r);
    EXPECT_EQ(rows, expected);
    EXPECT_NE(rowHolding(page, QStringLiteral("Torschützenliste  -  Kreisliga A  -  Spielzeit  2024/2025")), nullptr);

    // With the club option on, the club name stands between the list title and the division.
    k.options.TorVerein = true;
    k.options.TorVereinName = QStringLiteral("Verein 3");
    const ParsedHtml none = k.scorers({});
    EXPECT_NE(rowHolding(none, QStringLiteral("Torschützenliste  -  Verein 3  -  Kreisliga A  -  Spielzeit  2024/2025")), nullptr);
    EXPECT_NE(rowHolding(none, QStringLiteral("erstellt mit VORNIX 4 PLUS")), nullptr);
    EXPECT_EQ(rowsOf(none).size(), 5u); // title, spacer, heads, spacer, footer
}

} // namespace
} // namespace vnx::test
