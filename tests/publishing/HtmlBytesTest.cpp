// Whole pages against bytes written out by hand, and the escaping of every data value.
#include "publishing/PublishingKit.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace vnx::test {
namespace {

// The 30 class lines of seeded settings (title size 3 printed as 10).
QStringList seededStyleLines()
{
    // The list is compared line by line, so the order and the four leading blanks count as much as
    // the values. Only the first class, T, is 10pt and white; the other 29 are 8pt and black and
    // differ just in alignment and weight. The text is pure ASCII, so reading it as Latin-1 loses
    // nothing.
    const char* const lines[] = {
        "    P.T {text-align: center; font-size: 10pt; font-weight: bold; font-family: Verdana, Arial; color: #FFFFFF}",
        "    P.SpT {text-align: center; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; color: #000000}",
        "    P.SpSpc {text-align: center; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; color: #000000}",
        "    P.SpSpl {text-align: left; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; color: #000000}",
        "    P.SpSpr {text-align: right; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; color: #000000}",
        "    P.SpDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.SpDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.SpDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TT {text-align: center; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; color: #000000}",
        "    P.TSpl {text-align: left; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; color: #000000}",
        "    P.TSpc {text-align: center; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; color: #000000}",
        "    P.TSpr {text-align: right; font-size: 8pt; font-weight: bold; font-family: Verdana, Arial; color: #000000}",
        "    P.TDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TAufDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TAufDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TAufDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TAbDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TAbDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TAbDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TRAufDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TRAufDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TRAufDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TRAbDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TRAbDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TRAbDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TEVDl {text-align: left; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TEVDc {text-align: center; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
        "    P.TEVDr {text-align: right; font-size: 8pt; font-weight: normal; font-family: Verdana, Arial; color: #000000}",
    };
    QStringList out;
    for (const char* l : lines)
        out << QString::fromLatin1(l);
    return out;
}

// Gives the lines from the doctype to the blank line after </HEAD>; only the title varies. The
// title is read as UTF-8 because "Torschützenliste" holds an umlaut that Latin-1 would split into
// two characters. Author and both dates are constants, so a page compared with this head has to be
// written with the name Hans Meier and the day 20240907.
QStringList head(const char* title)
{
    return QStringList{"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
                       "<HTML>",
                       "<HEAD>",
                       "  <META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=windows-1252\">",
                       QStringLiteral("  <TITLE>") + QString::fromUtf8(title) + QStringLiteral("</TITLE>"),
                       "  <META NAME=\"GENERATOR\" CONTENT=\"VORNIX 4 PLUS\">",
                       "  <META NAME=\"AUTHOR\" CONTENT=\"Hans Meier\">",
                       "  <META NAME=\"CREATED\" CONTENT=\"20240907;12000000\">",
                       "  <META NAME=\"CHANGEDBY\" CONTENT=\"Hans Meier\">",
                       "  <META NAME=\"CHANGED\" CONTENT=\"20240907;12000000\">",
                       "  <META HTTP-EQUIV=\"EXPIRES\" CONTENT=\"0\">",
                       "  <STYLE>"} +
           seededStyleLines() + QStringList{"  </STYLE>", "</HEAD>", ""};
}

// Turns expected lines into file bytes without using HtmlFileBytes, so the two can be held against
// each other. The last line gets its CR LF too, and a character such as ß becomes the single byte
// DF instead of the two bytes of UTF-8.
QByteArray bytesOf(const QStringList& lines)
{
    QStringEncoder enc("windows-1252");
    QByteArray out;
    for (const QString& l : lines)
        out += enc.encode(l) + "\r\n";
    return out;
}

// Builds a league of two clubs and one matchday with the smallest data that fills both blocks: one
// match and two standings rows. The whole page is then compared, so a change of a blank, a quote
// or the case of a tag fails here even if a browser would show the same.
TEST(HtmlBytes, ResultsPageByteForByte)
{
    // Clubs are numbered from 1, and the same slot numbers are used in the match and the standings
    // rows below. The names set here must therefore turn up in both tables.
    PageKit k = PageKit::league(2, 1);
    k.state.Vereinsliste[1].Name = QStringLiteral("Blau Weiß");
    k.state.Vereinsliste[2].Name = QStringLiteral("Rot Gelb");
    // One promotion place makes the first row differ from the second: place 1 is expected in the
    // TAuf classes on #80FF80, place 2 in the plain TD classes on #FFFFFF.
    k.state.AnzahlAufsteiger = 1;
    // The arguments after the two leading numbers are home club 1, away club 2 and the goals 2 and
    // 1, printed as "2 : 1". The date is a Saturday, which is why the row starts with "Sa.,
    // 07.09.24".
    k.addMatch(1, 1, 1, 2, 2, 1, QDate(2024, 9, 7));
    StandingsRow& a = k.addRow(1, 1, 1);
    // In the order of the printed columns: 1 played, 1 won, 0 drawn, 0 lost, goals 2 and 1, points
    // 3. The last two values, 0 and 2.0, do not appear in the row. The difference isn't stored
    // here: the page has to show 2 - 1 = 1, and for the second club 1 - 2 = -1.
    a.G = {1, 1, 0, 0, 2, 1, 3, 0, 2.0};
    StandingsRow& b = k.addRow(1, 2, 2);
    b.G = {1, 0, 0, 1, 1, 2, 0, 3, 0.5};
    // The callback writes just the two blocks, matchday first. The body tag, the outer table and
    // the closing line in the expected list are not asked for here and have to come from around
    // it. The standings are expected as a table nested in a cell of the outer one, so they rely on
    // being written after its opening lines.
    const QStringList lines = k.lines([](HtmlPageWriter& w) {
        w.SpieltagSchreiben(1);
        w.TabelleSchreiben(1);
    });

    // The markup is pinned as it is written, with its mixed case, unquoted attributes and open
    // paragraphs. The blank line that ends the head is followed by one that starts this list, so
    // two stand before the body tag. In the standings the 14 column widths add up to 100%, and a
    // club's row fills them with 11 single cells and one of three columns.
    const QStringList expected = head("Ergebnisse / Tabellen") + QStringList{
        "",
        "<body bgcolor=\"#FFFFFF\" link=\"#0000ee\" vlink=\"#ff0000\" alink=\"#0000ee\">",
        "",
        "<table align=CENTER width=\"90%\" cellpadding=2 cellspacing=0 border=0>",
        "<colgroup>",
        "<col width=\"20%\"><col width=\"34%\"><col width=\"34%\"><col width=\"10%\"><col width=\"2%\">",
        "</colgroup>",
        "<tr><td colspan=5 bgcolor = \"#0000FF\"><P class=\"T\">Kreisliga A  -  Spielzeit 2024/2025</p></td></tr>",
        "<tr><td colspan=5 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>",
        "",
        "<tr><td colspan=5 bgcolor = \"#00D5D5\"><P class=\"SpT\">1.Spieltag</td></tr>",
        "<tr bgcolor =\"#00FFFF\">",
        "<td><P class=SpSpc>Datum</td>",
        "<td><P class=SpSpl>Heim</td>",
        "<td><P class=SpSpl>Gast</td>",
        "<td><P class=SpSpc>Ergebnis</td>",
        "<td><P class=SpSpc>&nbsp</td>",
        "</tr>",
        "",
        "<tr bgcolor =\"#FFFFFF\">",
        "<td><p class=SpDc>Sa., 07.09.24</td>",
        QStringLiteral("<td><p class=SpDl>Blau Weiß</td>"),
        "<td><p class=SpDl>Rot Gelb</td>",
        "<td><p class=SpDc>2 : 1</td>",
        "<td><p class=SpDl>&nbsp</td>",
        "</tr>",
        "<tr><td colspan=7 bgcolor = #FFFFFF><p>&nbsp</p></td></tr>",
        "<tr><td colspan=7 bgcolor=#FFFFFF>",
        "<table align=center width=\"100%\" cellpadding=\"2\" cellspacing=0 border=0>",
        "<colgroup>",
        "  <col width=\"4%\"><col width=\"1%\"><col width=\"38%\"><col width=\"6%\"><col width=\"9%\"><col width=\"6%\">",
        "  <col width=\"6%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\"><col width=\"8%\"><col width=\"7%\"><col width=\"2%\"><col width=\"2%\">",
        "</colgroup>",
        "<tr>",
        "<tr><td colspan=14 bgcolor = \"#00D5D5\"><P class=TT>Tabelle  -  1. Spieltag</td></tr>",
        "<tr valign=\"Top\" bgcolor=\"#00FFFF\">",
        "  <td><p class=TSpr>Platz</td>",
        "  <td><p class=TSpc>&nbsp</td>",
        "  <td><p class=TSpl>Verein</td>",
        "  <td><p class=TSpr>Spiele</td>",
        "  <td><p class=TSpr>Gew</td>",
        "  <td><p class=TSpr>Unent</td>",
        "  <td><p class=TSpr>Verl</td>",
        "  <td colspan=3><p class=TSpr>Tore</td>",
        "  <td><p class=TSpr>Diff</td>",
        "  <td colspan=3><p class=TSpr>Punkte</td>",
        "</tr>",
        "",
        "<tr bgcolor=#80FF80>",
        "<td><p class=TAufDr>1.</td>",
        "<td><p class=TDr>&nbsp</p></td>",
        QStringLiteral("<td><p class=TAufDl>Blau Weiß</td>"),
        "<td><p class=TAufDr>1</td>",
        "<td><p class=TAufDr>1</td>",
        "<td><p class=TAufDr>0</td>",
        "<td><p class=TAufDr>0</td>",
        "<td><p class=TAufDr>2</td>",
        "<td><p class=TAufDc>:</td>",
        "<td><p class=TAufDr>1</td>",
        "<td><p class=TAufDr>1</td>",
        "<td colspan=3><p class=TAufDr>3</td>",
        "</tr>",
        "<tr bgcolor=#FFFFFF>",
        "<td><p class=TDr>2.</td>",
        "<td><p class=TDr>&nbsp</p></td>",
        "<td><p class=TDl>Rot Gelb</td>",
        "<td><p class=TDr>1</td>",
        "<td><p class=TDr>0</td>",
        "<td><p class=TDr>0</td>",
        "<td><p class=TDr>1</td>",
        "<td><p class=TDr>1</td>",
        "<td><p class=TDc>:</td>",
        "<td><p class=TDr>2</td>",
        "<td><p class=TDr>-1</td>",
        "<td colspan=3><p class=TDr>0</td>",
        "</tr>",
        "<tr><td colspan=14 bgcolor = #FFFFFF><p class=SpDc>&nbsp</td></tr>",
        "</table>",
        "<tr bgcolor=\"#0000FF\">",
        "<TD colspan=5><p class=SpT>erstellt mit VORNIX 4 PLUS</td>",
        "</tr>",
        "</table>",
    };
    // The lines are compared before the bytes so that a failure tells its cause: both fail when
    // the text is wrong, only the bytes when the encoding or the line ends are.
    const QByteArray bytes = HtmlFileBytes(lines);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(bytes, bytesOf(expected));
    // These two checks use literal bytes and not bytesOf, so an error that the helper shared with
    // the writer would still show: ß must be the one byte DF, and the file must end with a line
    // end.
    EXPECT_TRUE(bytes.contains("Blau Wei\xDF"));
    EXPECT_TRUE(bytes.endsWith("</table>\r\n"));
}

// Covers the settings that the results page leaves at their seeded values, all on one page: no
// fill colours, a width without percent, a background picture, wider cell padding, a grid and the
// restriction to one club.
TEST(HtmlBytes, TopScorerPageByteForByte)
{
    PageKit k = PageKit::league(2, 1);
    k.state.Vereinsliste[1].Name = QStringLiteral("Blau Weiß");
    // With both flags set, the title, blank, data and closing rows are expected without a bgcolor,
    // while the column header keeps its #00FFFF.
    k.settings.HtmlTitleTransparent = true;
    k.settings.HtmlDataTransparent = true;
    // This value has to come out as width="800" with no percent sign, whereas the seeded width on
    // the results page is "90%".
    k.settings.HtmlTableWidth = 10800;
    k.settings.HtmlBgPicture = QStringLiteral("bild.gif");
    // Goes straight into cellpadding=3, and the grid below into border=1; the results page has 2
    // and 0 there.
    k.options.Zeilenabstand = 3;
    k.options.Gitter = true;
    // Choosing a club puts its name into the title between the list's name and the plan's name.
    k.options.TorVerein = true;
    k.options.TorVereinSlot = 1;
    k.options.TorVereinName = QStringLiteral("Blau Weiß");
    HtmlPageWriter w(k.state, k.options, k.settings, k.data, k.today);
    // Both players have 7 goals, yet they are expected as 1. and 2., so equal scores don't share a
    // rank. The empty first name must leave "Schulz" alone, without the comma of "Müller, Thomas".
    // The 1 is the club's slot, printed as its name; the numbers 11 and 12 are not printed.
    w.TorschuetzenlisteSchreiben({{"11", QStringLiteral("Müller"), "Thomas", 1, 7}, {"12", "Schulz", "", 1, 7}});

    // The title has two blanks before the season where the results page has one, and its paragraph
    // isn't closed. Both belong to the expected text.
    const QStringList expected = head("Torschützenliste") + QStringList{
        "",
        "<body background = \"bild.gif\" bgcolor=\"#FFFFFF\" link=\"#0000ee\" vlink=\"#ff0000\" alink=\"#0000ee\">",
        "",
        "<table align=CENTER width=\"800\" cellpadding=3 cellspacing=0 border=1 STYLE=\"page-break-before: always\">",
        "<colgroup>",
        "<col width=\"6%\"><col width=\"40%\"><col width=\"40%\"><col width=\"14%\">",
        "</colgroup>",
        QStringLiteral("<tr><td colspan=\"4\"><P class=\"T\">Torschützenliste  -  Blau Weiß  -  Kreisliga A  -  Spielzeit  2024/2025</td></tr>"),
        "<tr><td colspan=4 ><p>&nbsp</p></td></tr>",
        "",
        "<tr bgcolor =\"#00FFFF\">",
        "<td><P class=SpSpc>&nbsp</td>",
        "<td><P class=SpSpl>Spieler</td>",
        "<td><P class=SpSpl>Verein</td>",
        "<td><P class=SpSpr>Tore&nbsp&nbsp&nbsp</td>",
        "</tr>",
        "",
        "<tr>",
        "<td><p class=SpDr>1.&nbsp&nbsp&nbsp</td>",
        QStringLiteral("<td><p class=SpDl>Müller, Thomas</td>"),
        QStringLiteral("<td><p class=SpDl>Blau Weiß</td>"),
        "<td><p class=SpDr>7&nbsp&nbsp&nbsp</td>",
        "</tr>",
        "<tr>",
        "<td><p class=SpDr>2.&nbsp&nbsp&nbsp</td>",
        "<td><p class=SpDl>Schulz</td>",
        QStringLiteral("<td><p class=SpDl>Blau Weiß</td>"),
        "<td><p class=SpDr>7&nbsp&nbsp&nbsp</td>",
        "</tr>",
        "<tr><td colspan=4 ><p>&nbsp</p></td></tr>",
        "<tr>",
        "<TD colspan=\"4\"><p class=SpT>erstellt mit VORNIX 4 PLUS</td>",
        "</tr>",
        "</table>",
    };
    EXPECT_EQ(w.lines(), expected);
    EXPECT_EQ(HtmlFileBytes(w.lines()), bytesOf(expected));
}

// Every value from data or settings comes back from the parser as the same text, and no element
// or attribute appears from it.
TEST(HtmlBytes, DataValuesAreEscapedOnce)
{
    // Holds the characters that could end a text or an attribute value, and two that test the
    // encoding: windows-1252 has a byte for the euro sign but none for the omega, which can
    // therefore survive only as a character reference.
    const QString hostile = QStringLiteral("<b>Nord & \"Süd\"</b> 'X' Ωmega €");
    // Makes both pages from the same plan and differs only in the strings passed, so any
    // difference in structure between two calls comes from those strings. Returns the parsed
    // results page first and the parsed scorers page second.
    auto build = [](const QString& club, const QString& plan, const QString& round, const QString& player, const QString& season,
                    const QString& time, const QString& author, const QString& picture) {
        PageKit k = PageKit::cup(2, 1);
        // Adds the time column; without it the time passed in would not reach the page.
        k.options.Zeit = true;
        k.state.Vereinsliste[1].Name = club;
        k.state.PlanName = plan;
        k.state.Season = season;
        k.data.roundNames[1] = round;
        k.settings.OwnFirstName = author;
        k.settings.HtmlBgPicture = picture;
        HtmlMatch& m = k.addMatch(1, 1, 1, 2, 1, 1, QDate(2024, 9, 7));
        m.Zeit = time;
        // The club's name doubles as the note of the match, so it is tested in a second place,
        // behind the score.
        m.Zusatz = club;
        k.addRow(1, 1, 1);
        k.addRow(1, 2, 2);
        const QStringList results = k.lines([](HtmlPageWriter& w) {
            w.SpieltagSchreiben(1);
            w.TabelleSchreiben(1);
        });
        // Set after the results page has been turned into lines, so only the scorers page is made
        // with them.
        k.options.TorVerein = true;
        k.options.TorVereinName = club;
        HtmlPageWriter w(k.state, k.options, k.settings, k.data, k.today);
        w.TorschuetzenlisteSchreiben({{"1", player, player, 1, 3}});
        return std::pair{ParseHtml(HtmlFileBytes(results)), ParseHtml(HtmlFileBytes(w.lines()))};
    };
    // The reference page. Its strings are as non-empty as those of the second call, so optional
    // parts such as the background attribute of the body are there in both and the shapes can
    // match.
    const auto plain = build("Nord", "Liga", "Runde", "Spieler", "2024/2025", "15:00", "Hans", "bild.gif");
    const auto [results, scorers] = build(hostile, hostile, hostile, hostile, hostile, QStringLiteral("<15:00"),
                                          QStringLiteral("Hans \"Ede\""), QStringLiteral("mein \"bild\".gif"));

    // The same elements and attributes as the page with harmless names.
    auto shape = [](const ParsedHtml& p) {
        // Lists tags with their attribute names and leaves the values out, since those differ on
        // purpose. An unescaped <b> would add an entry, and an unescaped quote would end its value
        // early and leave extra attribute names behind.
        QStringList out;
        for (const HtmlNode* e : p.root.elements()) {
            QString s = e->tag;
            for (const auto& [name, value] : e->attrs)
                s += QLatin1Char(' ') + name;
            out << s;
        }
        return out;
    };
    EXPECT_EQ(shape(results), shape(plain.first));
    EXPECT_EQ(shape(scorers), shape(plain.second));
    // The number of parser errors is held against the plain page and not against zero, because the
    // page's own loose markup may cause some; the data must not add to them.
    EXPECT_EQ(results.errors.size(), plain.first.errors.size());
    EXPECT_EQ(scorers.errors.size(), plain.second.errors.size());

    // Rows are title, blank, round name, column heads and the match, hence the fixed indexes 0, 2
    // and 4. Comparing with the raw string also catches double escaping, which would come back as
    // a visible &amp;.
    const std::vector<QStringList> rows = results.rowTexts();
    EXPECT_EQ(rows[0].front(), hostile + QStringLiteral("  -  Spielzeit ") + hostile);
    EXPECT_EQ(rows[2].front(), hostile); // round name
    EXPECT_EQ(rows[4], (QStringList{"1", "Sa., 07.09.24", "<15:00", hostile, "Verein 2", QStringLiteral("1 : 1 ") + hostile, ""}));
    // The standings row is searched for by content and not by index. Its place reads "1." with a
    // dot, which tells it from the match row starting with "1", and the name is in the third cell,
    // after the narrow empty one.
    bool standingsName = false;
    for (const QStringList& r : rows)
        standingsName = standingsName || (r.size() > 2 && r[0] == QLatin1String("1.") && r[2] == hostile);
    EXPECT_TRUE(standingsName);
    EXPECT_EQ(results.body()->attr(QStringLiteral("background")), QStringLiteral("mein \"bild\".gif"));
    // Stays empty if no AUTHOR tag is found, so the check below then fails too. The surname Meier
    // comes from the kit, since only the first name was replaced.
    QString author;
    for (const HtmlNode* meta : results.root.all(QStringLiteral("meta")))
        if (meta->attr(QStringLiteral("name")) == QLatin1String("AUTHOR"))
            author = meta->attr(QStringLiteral("content"));
    EXPECT_EQ(author, QStringLiteral("Hans \"Ede\" Meier"));

    const std::vector<QStringList> scorerRows = scorers.rowTexts();
    EXPECT_EQ(scorerRows[0].front(), QStringLiteral("Torschützenliste  -  ") + hostile + QStringLiteral("  -  ") + hostile +
                                         QStringLiteral("  -  Spielzeit  ") + hostile);
    // Four cells mark a player's row: rank, name, club, goals. The player's string was given as
    // both surname and first name, so it appears twice around the comma.
    bool player = false;
    for (const QStringList& r : scorerRows)
        player = player || (r.size() == 4 && r[1] == hostile + QStringLiteral(", ") + hostile && r[2] == hostile);
    EXPECT_TRUE(player);
}

} // namespace
} // namespace vnx::test
