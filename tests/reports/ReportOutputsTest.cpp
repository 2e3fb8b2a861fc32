// The printed match report and the players-used text without their windows.
#include "ReportSeed.h"
#include "common/PdfText.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "reports/ReportOutputs.h"

#include <QDir>
#include <gtest/gtest.h>

namespace vnx::test {
namespace {

using namespace vnx::reports;

// Positions in one print row of 28 values. Unnumbered names count on from the one before, so
// CPassnr is 13, CGelb 16, CLfdNr 26 and CHeimAusw 27, the last. A column inserted into the row
// shifts everything behind it, and the explicit starts 8, 12 and 25 must move along.
enum PrintCol { CDatum = 8, CSpieler = 12, CPassnr, CRueckennr, CSpielfuehrer, CGelb, CSpielber = 25, CLfdNr, CHeimAusw };

class ReportOutputs : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        plan = seedReportPlan();
        seedReportMatch(plan, 1, 1, 11, 1, 2, 2, 1); // no date
        for (int slot = 1; slot <= 2; ++slot)
            for (int i = 1; i <= 6; ++i)
                seedListPlayer(plan, slot, QStringLiteral("S%1P%2").arg(slot).arg(i), QStringLiteral("Name%1%2").arg(slot).arg(i));
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it would still steer tests run later.
        // Clearing it here also covers a test that a failed ASSERT ended early.
        qunsetenv("VNX_REPORT_DIR");
        ProgramFolderTest::TearDown();
    }
    // Puts player i of a club into the report of match 1 at position pos. The side follows from
    // the slot, 1 for home and anything else for away, and replaces a "HeimAusw" given in extra.
    void row(int slot, int i, int pos, QVariantMap extra = {})
    {
        extra.insert("HeimAusw", slot == 1 ? "H" : "A");
        seedBericht(plan, 1, slot, QStringLiteral("S%1P%2").arg(slot).arg(i), pos, extra);
    }
    // Each line as "side:pass" ("side:" for a blank line).
    static QStringList walk(const std::vector<QVariantList>& rows)
    {
        QStringList out;
        for (const QVariantList& r : rows)
            out << r[CHeimAusw].toString() + ":" + r[CPassnr].toString();
        return out;
    }
    // The heading values are handed over as finished texts; they repeat in the first columns of
    // the rows, from the league at 0 to the ground at 11.
    PrintHeader header()
    {
        PrintHeader h;
        h.staffel = "Kreisliga A";
        h.spielNr = "11";
        h.heim = "Verein 1";
        h.ausw = "Verein 2";
        h.erg = "2 : 1";
        h.spielzeit = "2008/2009";
        h.spielArt = "Meisterschaftsspiel";
        h.spieltag = "1. Spieltag";
        h.schiri = "Pfiff, Paul";
        h.platz = "Sportplatz Nord";
        return h;
    }
    int plan = 0;
};

TEST_F(ReportOutputs, PrintFillsGapsHomeFirstWithZeroDateAndBlankLines)
{
    // The away side is seeded first, so the expected order shows that home comes first whatever
    // the order of insertion. Home position 3 stays free and must come out as a blank line.
    row(2, 1, 1);
    row(2, 2, 2);
    row(2, 3, 3);
    row(1, 1, 1, {{"SpielFuehrer", 1}, {"Rueckennummer", 7}});
    row(1, 2, 2, {{"Gelb", 1}});
    row(1, 4, 4, {{"Spielberechtigt", 0}});
    const std::vector<QVariantList> rows = ReportPrintRows(plan, 1, header());
    EXPECT_EQ(walk(rows), QStringList({"H:S1P1", "H:S1P2", "H:", "H:S1P4", "A:S2P1", "A:S2P2", "A:S2P3"}));
    ASSERT_EQ(rows[0].size(), 28);
    EXPECT_EQ(rows[0][0], "Kreisliga A");
    EXPECT_EQ(rows[0][11], "Sportplatz Nord");
    EXPECT_EQ(rows[0][CDatum], "1899-12-30"); // the match has no date
    EXPECT_EQ(rows[0][CSpieler], "Name11, Max");
    EXPECT_EQ(rows[0][CRueckennr], "7");
    EXPECT_EQ(rows[1][CRueckennr], "100"); // no shirt number
    EXPECT_TRUE(rows[0][CSpielfuehrer].toBool());
    EXPECT_TRUE(rows[1][CGelb].toBool());
    EXPECT_FALSE(rows[3][CSpielber].toBool());
    // The blank line: empty texts, flags off but "eligible".
    EXPECT_EQ(rows[2][CSpieler], "");
    EXPECT_FALSE(rows[2][CGelb].toBool());
    EXPECT_TRUE(rows[2][CSpielber].toBool());
    // The position is a null value here, not 0, while the side is still filled in: walk() shows
    // this line as "H:".
    EXPECT_FALSE(rows[2][CLfdNr].isValid());
}

TEST_F(ReportOutputs, PrintWalkEndsOnDamagedPositions)
{
    row(1, 1, 0);  // no position
    row(1, 2, 2);
    row(1, 3, 2);  // repeated
    row(1, 4, 19); // above 18
    row(2, 1, 3);
    const QStringList lines = walk(ReportPrintRows(plan, 1, header()));
    EXPECT_EQ(lines, QStringList({"H:", "H:S1P2", "H:S1P1", "H:S1P3", "H:S1P4", "A:", "A:", "A:S2P1"}));
}

TEST_F(ReportOutputs, PrintRendersTheTemplate)
{
    copyShipped("Berichte/VNX_SpBericht.RPT");
    row(1, 1, 1, {{"Rueckennummer", 9}, {"Gelb", 1}});
    row(1, 2, 3);
    row(2, 1, 1);
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    // Must be set before the report runs: the PDF is then written to this folder under the
    // template's name, where the test reads it.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    const report::ReportRequest r = ReportPrint(Global().TempFilesDir, plan, 1, header());
    EXPECT_EQ(r.title, "Spielberichte");
    EXPECT_TRUE(r.main.formulas.isEmpty());
    ASSERT_TRUE(report::run(r, {}));
    const QString text = pdfText(out + "/VNX_SpBericht.pdf");
    EXPECT_TRUE(text.contains("Spiel Nr. 11: Verein 1 - Verein 2")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pfiff, Paul"));
    EXPECT_LT(text.indexOf("Name11, Max"), text.indexOf("Name12, Max"));
    EXPECT_LT(text.indexOf("Name12, Max"), text.indexOf("Name21, Max"));
    EXPECT_FALSE(text.contains("100"));
    EXPECT_FALSE(text.contains("1899"));
}

TEST_F(ReportOutputs, PlayersUsedTextHasFixedColumns)
{
    EXPECT_EQ(FixedColumn("Abc", 5), "Abc  ");
    EXPECT_EQ(FixedColumn("Abcdefgh", 5), "Abcde");

    seedReportMatch(plan, 1, 2, 9, 3, 4, 0, 0, QDate(2008, 9, 14)); // printed first
    seedListPlayer(plan, 1, "LONG", "Fürstenberg-Hohenlohe-Langenburg", "Maximilian");
    seedBericht(plan, 1, 1, "LONG", 1);
    seedBericht(plan, 1, 1, "S1P2", 2);
    seedBericht(plan, 1, 1, "S1P3", 3, {{"Eingesetzt", 0}}); // not used: not listed
    seedBericht(plan, 1, 2, "S2P1", 1);
    seedBericht(plan, 1, 2, "S2P2", 2);
    seedBericht(plan, 1, 2, "S2P3", 3);
    // Indexed by club number, which starts at 1, so entry 0 is only a filler.
    const QStringList clubs{"", "Verein 1", "Verein 2", "Verein 3", "Verein 4"};
    const std::vector<TextLine> lines = EinsatzText(plan, "Kreisliga A", "2008/2009", 1, clubs);
    const QString dashes(80, '-');
    // Each match takes a blank line, its number with five spaces and the date if there is one, the
    // clubs, the dashes, the players and two blank lines. A side is 40 characters wide, 10 for the
    // pass and 30 for the name, which cuts the long name after "Langenbu". The side with more
    // players sets the number of lines, here three with the last home half blank; a match without
    // players still gets one line of 80 spaces.
    const std::vector<TextLine> expected{
        {"Kreisliga A, 2008/2009, 1. Spieltag", 10, true},
        {dashes, 8, false},
        {"", 8, false},
        {"9     14.09.2008", 8, false},
        {FixedColumn("Verein 3", 40) + FixedColumn("Verein 4", 40), 9, true},
        {dashes, 8, false},
        {QString(80, ' '), 8, false},
        {"", 8, false},
        {"", 8, false},
        {"", 8, false},
        {"11     ", 8, false},
        {FixedColumn("Verein 1", 40) + FixedColumn("Verein 2", 40), 9, true},
        {dashes, 8, false},
        {"LONG      Fürstenberg-Hohenlohe-Langenbu" + FixedColumn("S2P1", 10) + FixedColumn("Name21, Max", 30), 8, false},
        {"S1P2      Name12, Max                   " + FixedColumn("S2P2", 10) + FixedColumn("Name22, Max", 30), 8, false},
        {QString(40, ' ') + FixedColumn("S2P3", 10) + FixedColumn("Name23, Max", 30), 8, false},
        {"", 8, false},
        {"", 8, false},
    };
    // Stops the test on a different count, since the loop below reads expected by the index of
    // lines.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i << ": '" << lines[i].text.toStdString() << "'";

    // A match day without matches: the heading and its line only.
    EXPECT_EQ(EinsatzText(plan, "Kreisliga A", "2008/2009", 5, clubs).size(), 2u);
}

// The bytes are Windows-1252: "ä" becomes E4, "€" becomes 80, and a character the code page lacks
// becomes "?". Each line ends in CR LF, including the last one, which had no line break, but an
// empty text stays empty.
TEST_F(ReportOutputs, SavedTextIsWindowsText)
{
    EXPECT_EQ(WindowsTextBytes("Spielereinsätze\nZ€ile ☺"), QByteArray("Spielereins\xE4tze\r\nZ\x80ile ?\r\n"));
    EXPECT_EQ(WindowsTextBytes(""), QByteArray());
}

} // namespace
} // namespace vnx::test
