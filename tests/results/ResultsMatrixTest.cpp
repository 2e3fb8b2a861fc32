/*
 * Covers the matrix of clubs against clubs from the loaded matches to the window and the printed
 * page. LoadMatrixMatches supplies the list, FillMatrix turns it into cells for the chosen
 * content, and MatrixDetailFor looks up a single pairing. Cells are addressed by column and then
 * row, with the home club in the row, so at(2, 1) is club 1 at home to club 2. When a pairing
 * occurs twice, the cell shows the later match but the detail line the first. The window tests
 * seed the division before they create the window.
 */
#include "StatsDivision.h"
#include "platform/report/Report.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/ResultsMatrix.h"
#include "results/ui/TErgTabMatrix.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vnx;
using namespace vnx::test;

// Postponed, abandoned and cancelled print one word for the pair, while -7 is replaced side by
// side, so -7:0 becomes "X : 0". The values -1 and -2 leave the cell empty.
TEST(ResultsMatrix, CellTextOfEveryPrintedCopy)
{
    struct Case {
        int v1, v2;
        const char* cell;
    } cases[] = {{3, 1, "3 : 1"}, {0, 0, "0 : 0"}, {-5, -5, "ausg."}, {-3, -3, "verl."}, {-4, -4, "Abbr."},
                 {-7, 0, "X : 0"},  {0, -7, "0 : X"}, {-7, -7, "X : X"}, {-1, -1, ""},        {-2, -2, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(MatrixResultText(c.v1, c.v2), QString::fromUtf8(c.cell)) << c.v1 << ":" << c.v2;
}

TEST(ResultsMatrix, DatesShortAndLong)
{
    EXPECT_EQ(MatrixDateText(QDate(2026, 3, 7)), "07.03.");
    // The zero date of the database is a valid QDate, so a check with isValid() alone would print
    // it as 30.12.
    EXPECT_EQ(MatrixDateText(QDate(1899, 12, 30)), "");
    EXPECT_EQ(MatrixDateText(QDate()), "");
    EXPECT_EQ(MatrixLongDate(QDate(2026, 10, 3)), "Sa, 03. Okt. 2026");
    EXPECT_EQ(MatrixLongDate(QDate()), "");
    // Some short month names end in a dot of their own and some do not. Each month must end up
    // with exactly one dot before the year.
    for (int month = 1; month <= 12; ++month) {
        const QString text = MatrixLongDate(QDate(2026, month, 1));
        EXPECT_FALSE(text.contains("..")) << text.toStdString();
        EXPECT_TRUE(text.endsWith(". 2026")) << text.toStdString();
    }
}

// The print's bands of away clubs: every club side by side where the cells' words fit, else
// bands of even width, fewer clubs a band the longer a word, the larger the font or the wider a
// row head; a word breaks after its hyphen, never inside.
TEST(ResultsMatrix, BandsKeepTheCellsWordsWhole)
{
    const QStringList heads{"1 - TSV Musterstadt", "2 - Sportfreunde Oberwiesental 002"};
    // Fills a square of clubs times clubs with one text and returns how many away clubs go side by
    // side in a band.
    const auto columns = [&](const QString& cell, int clubs, double points, const QStringList& h) {
        return MatrixBandsFor(std::vector<QString>(size_t(clubs * clubs), cell), h, clubs, points).columns;
    };
    EXPECT_EQ(columns("3 : 1", 18, 8, heads), 18);
    // Even without clubs the result is 1, so a caller can divide by it.
    EXPECT_EQ(columns("", 0, 8, {}), 1);
    const int names = columns("Muster001, Max", 30, 6, heads);
    EXPECT_LT(names, 30);
    // An even split leaves no narrow last band, for example 15, 10 or 6 clubs each.
    EXPECT_EQ(30 % names, 0) << names; // even bands of 30
    // Only the longest unbreakable piece counts. The name may break after its hyphen, so the full
    // name needs no more room than "Schiedsrichterin-" alone.
    EXPECT_EQ(columns("Schiedsrichterin-Oberhuber003, Anna-Maria", 30, 6, heads), columns("Schiedsrichterin-", 30, 6, heads));
    EXPECT_LT(columns("Schiedsrichterin-", 30, 6, heads), names);
    EXPECT_LT(columns("Muster001, Max", 30, 9, heads), names);
    // A wider head leaves less room for the cells, but not necessarily a whole column less, so
    // equal is allowed here. The head width itself is compared at the end.
    EXPECT_LE(columns("Muster001, Max", 30, 6, heads + QStringList{"30 - Spielgemeinschaft Oberwiesental-Unterhausen 1920"}), names);
    EXPECT_EQ(columns(QString(200, QLatin1Char('W')), 30, 9, heads), 1); // wider than the page: one a band, broken
    const MatrixBands wide = MatrixBandsFor({}, heads + QStringList{"30 - Spielgemeinschaft Oberwiesental-Unterhausen 1920"}, 1, 6);
    EXPECT_GT(wide.headWidth, MatrixBandsFor({}, heads, 1, 6).headWidth);
}

class ResultsMatrixTest : public StatsDivisionTest {
protected:
    // A small season with one match per special case: a normal score, a postponed match, an award
    // with the unknown referee 999, and an open match. Clubs 1 and 2 meet a second time on day 4,
    // without a referee, so tests can tell the first match from the later one. Pairings such as 1
    // - 3 are never played.
    void seedSeason()
    {
        seedDivision(4, 6);
        addReferee("1234", "Schulz", "Anna");
        addReferee("77", "Meier", "");
        first12 = addMatch({1, 1, 2, score(2, 1), QDate(2026, 9, 5), "15:00", "1234"});
        addMatch({1, 3, 4, ResultCopies::forState(ResultState::Postponed, 2), QDate(2026, 9, 6), "", "0"});
        addMatch({2, 2, 1, ResultCopies::forState(ResultState::HomeAwarded, 2), QDate(2026, 9, 12), "11:00", "999"});
        addMatch({2, 4, 3, {}, QDate(2026, 9, 13), "", "77"});
        addMatch({4, 1, 2, score(0, 4), QDate(2026, 10, 3), "", ""}); // second match of 1 - 2
    }
    // Number of the first match 1 - 2, which the detail line must name although the cell shows the
    // later one.
    int first12 = 0;
};

TEST_F(ResultsMatrixTest, CellsOfEachContent)
{
    seedSeason();
    const auto matches = LoadMatrixMatches(plan);
    ASSERT_EQ(matches.size(), 5u);
    // The names give home and away club: c12 is club 1 at home to club 2, read as at(2, 1).
    struct Case {
        MatrixContent content;
        const char *c12, *c34, *c21, *c43;
    } cases[] = {
        {MatrixContent::Results, "0 : 4", "verl.", "X : 0", ""},
        {MatrixContent::Matchdays, "4", "1", "2", "2"},
        {MatrixContent::Dates, "03.10.", "06.09.", "12.09.", "13.09."},
        {MatrixContent::Referees, "", "", "", "Meier, "},
        {MatrixContent::ResultOrDate, "0 : 4", "verl.", "X : 0", "13.09."},
    };
    for (const Case& c : cases) {
        // Fresh cells for each content, so neither texts nor hints can come from the previous one.
        MatrixCells cells(4);
        FillMatrix(cells, matches, c.content);
        const int n = int(c.content);
        EXPECT_EQ(cells.at(2, 1), c.c12) << n;
        EXPECT_EQ(cells.at(4, 3), c.c34) << n;
        EXPECT_EQ(cells.at(1, 2), c.c21) << n;
        EXPECT_EQ(cells.at(3, 4), c.c43) << n;
        // The diagonal, where a club would meet itself, stays empty, and so does the corner.
        for (int k = 0; k <= 4; ++k)
            EXPECT_EQ(cells.at(k, k), "") << n;
        EXPECT_EQ(cells.at(3, 1), "") << n; // a pairing without a match
        // Only the two contents that show results set a hint with the club names.
        const bool hints = c.content == MatrixContent::Results || c.content == MatrixContent::ResultOrDate;
        EXPECT_EQ(cells.hintAt(2, 1), hints ? "Verein 1 - Verein 2" : "") << n;
    }
}

TEST_F(ResultsMatrixTest, RefereeCellByNumber)
{
    // The names are looked up by number among the seeded referees, so the season has to be there
    // first.
    seedSeason();
    struct Case {
        // A referee without a first name keeps the comma and blank, as in "Meier, ". Unknown,
        // zero, negative and empty numbers give an empty cell.
        const char *number, *cell;
    } cases[] = {{"1234", "Schulz, Anna"}, {"77", "Meier, "}, {"0", ""}, {"", ""}, {"999", ""}, {"-1", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(MatrixRefereeText(c.number), c.cell) << c.number;
    // The first match 1 - 2 has a referee, the later one none: the later one decides.
    MatrixCells cells(4);
    FillMatrix(cells, LoadMatrixMatches(plan), MatrixContent::Referees);
    EXPECT_EQ(cells.at(2, 1), "");
}

TEST_F(ResultsMatrixTest, SwitchingContentsKeepsOrEmptiesCells)
{
    seedSeason();
    const auto matches = LoadMatrixMatches(plan);
    // The same cells are filled three times without being cleared in between, as opposed to the
    // test of each content.
    MatrixCells cells(4);
    FillMatrix(cells, matches, MatrixContent::Results);
    FillMatrix(cells, matches, MatrixContent::Matchdays);
    EXPECT_EQ(cells.hintAt(4, 3), "Verein 3 - Verein 4"); // hints of the results stay
    FillMatrix(cells, matches, MatrixContent::Referees);
    EXPECT_EQ(cells.at(4, 3), ""); // no referee: the match day is gone
    // The same fill that empties one cell writes the referee into another.
    EXPECT_EQ(cells.at(3, 4), "Meier, ");
}

TEST_F(ResultsMatrixTest, DetailLineShowsTheFirstMatchOfThePairing)
{
    seedSeason();
    const auto matches = LoadMatrixMatches(plan);
    // Takes home and away club, not column and row. It finds the 2:1 of day 1, while the matrix
    // shows the 0:4 of day 4.
    const MatrixDetail d = MatrixDetailFor(matches, 1, 2);
    ASSERT_TRUE(d.found);
    EXPECT_EQ(d.spielNr, first12);
    EXPECT_EQ(d.datum, "Sa, 05. Sept. 2026");
    EXPECT_EQ(d.zeit, "15:00 Uhr");
    EXPECT_EQ(d.ergebnis, "2 : 1");
    const MatrixDetail valued = MatrixDetailFor(matches, 2, 1);
    EXPECT_EQ(valued.zeit, "11:00 Uhr");
    EXPECT_EQ(valued.ergebnis, ""); // X : 0 shows no result here
    EXPECT_EQ(MatrixDetailFor(matches, 3, 4).ergebnis, "verl.");
    // No time is stored for this match, so the text stays empty instead of showing a lone "Uhr".
    EXPECT_EQ(MatrixDetailFor(matches, 4, 3).zeit, "");
    EXPECT_FALSE(MatrixDetailFor(matches, 1, 3).found);
}

TEST_F(ResultsMatrixTest, WindowShowsTheContentsAndTheClickedPairing)
{
    seedSeason();
    ui::TErgTabMatrix w("Kreisliga  -  2026/2027");
    auto* grid = w.findChild<TStringAlignGrid*>("Grid");
    // One row and one column more than the four clubs, for the heads.
    ASSERT_EQ(grid->columnCount(), 5);
    ASSERT_EQ(grid->rowCount(), 5);
    // Row heads carry number and name, column heads only the number, which keeps the columns
    // narrow.
    EXPECT_EQ(grid->cell(0, 3), "3 - Verein 3");
    EXPECT_EQ(grid->cell(3, 0), "3");
    EXPECT_EQ(grid->cellColor(2, 2), QColor(192, 192, 192));
    EXPECT_EQ(grid->cell(2, 1), "0 : 4");
    EXPECT_GE(grid->columnWidth(1), 30);
    // The 4 pixels stand for the room lost inside the cell; the text has to fit into what is left.
    EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance("0 : 4"), grid->columnWidth(1) - 4); // not cut

    w.findChild<QToolButton*>("btnErgDat")->click();
    EXPECT_EQ(w.content(), MatrixContent::ResultOrDate);
    EXPECT_EQ(grid->cell(3, 4), "13.09.");
    // The least column width depends on the content: 30 for results, 40 once dates may appear.
    EXPECT_GE(grid->columnWidth(1), 40);
    w.findChild<QToolButton*>("btnSchiri")->click();
    EXPECT_EQ(grid->cell(3, 4), "Meier, ");
    EXPECT_EQ(grid->colAlignment(1), Qt::AlignLeft);

    // GridClick takes the row first, so (1, 2) is the same pairing that grid->cell(2, 1) shows.
    w.GridClick(1, 2);
    EXPECT_EQ(w.findChild<QLabel*>("lblSpiel")->text(), "Verein 1 - Verein 2");
    EXPECT_EQ(w.findChild<QLabel*>("lbldatum")->text(), "Sa, 05. Sept. 2026");
    EXPECT_EQ(w.findChild<QLabel*>("lblZeit")->text(), "15:00 Uhr");
    EXPECT_EQ(w.findChild<QLabel*>("lblErgebnis")->text(), "2 : 1");
    EXPECT_EQ(w.findChild<QLabel*>("lblSpielNr")->text(), QString::number(first12));
    // A pairing without a match must clear the labels, or the details of the previous click would
    // remain.
    w.GridClick(1, 3);
    EXPECT_EQ(w.findChild<QLabel*>("lblSpiel")->text(), "");
    EXPECT_EQ(w.findChild<QLabel*>("lbldatum")->text(), "");
    EXPECT_EQ(w.findChild<QLabel*>("lblSpielNr")->text(), "");
}

// The detail line follows the current cell, however the keys or a click moved it.
TEST_F(ResultsMatrixTest, DetailLineFollowsTheCurrentCell)
{
    seedSeason();
    ui::TErgTabMatrix w("Kreisliga  -  2026/2027");
    // The window has to be shown for the grid to take the focus and for cell positions to be laid
    // out for the click.
    w.show();
    auto* grid = w.findChild<TStringAlignGrid*>("Grid");
    const auto shown = [&] { return w.findChild<QLabel*>("lblSpiel")->text() + " / " + w.findChild<QLabel*>("lbldatum")->text(); };
    grid->setFocus();
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(grid, k, m); };
    // Ctrl+Home lands on the first club cell (1, 1), not on a head, so one step to the right gives
    // row 1, column 2.
    key(Qt::Key_Home, Qt::ControlModifier);
    key(Qt::Key_Right);
    ASSERT_EQ(std::pair(grid->currentRow(), grid->currentColumn()), std::pair(1, 2));
    EXPECT_EQ(shown(), "Verein 1 - Verein 2 / Sa, 05. Sept. 2026");
    // Ctrl+End goes to (4, 4); the step left reaches 4 - 3 and the step up after it the diagonal
    // at (3, 3).
    key(Qt::Key_End, Qt::ControlModifier);
    key(Qt::Key_Left);
    ASSERT_EQ(std::pair(grid->currentRow(), grid->currentColumn()), std::pair(4, 3));
    EXPECT_EQ(shown(), "Verein 4 - Verein 3 / So, 13. Sept. 2026");
    key(Qt::Key_Up);
    EXPECT_EQ(shown(), " / "); // no match of a club against itself

    // A click, then the keys.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2, 1)).center());
    // The item is addressed by row and then column, so the click hits club 2 at home to club 1.
    EXPECT_EQ(shown(), "Verein 2 - Verein 1 / Sa, 12. Sept. 2026");
    // The keys continue from the clicked cell: up to (1, 1), then right to (1, 2).
    key(Qt::Key_Up);
    key(Qt::Key_Right);
    EXPECT_EQ(shown(), "Verein 1 - Verein 2 / Sa, 05. Sept. 2026");
}

TEST_F(ResultsMatrixTest, WindowWithoutMatchesShowsHeadsOnly)
{
    seedDivision(3, 4);
    ui::TErgTabMatrix w("Kreisliga");
    auto* grid = w.findChild<TStringAlignGrid*>("Grid");
    for (const char* b : {"btnErgeb", "btnSpieltag", "btnDatum", "btnSchiri", "btnErgDat"}) {
        // Each content is selected in turn, since each fills the cells by its own rule and must
        // cope with an empty match list.
        w.findChild<QToolButton*>(b)->click();
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(grid->cell(c, r), "") << b;
    }
    EXPECT_EQ(grid->cell(0, 2), "2 - Verein 2");
    EXPECT_EQ(grid->cellColor(3, 3), QColor(192, 192, 192));
}

TEST_F(ResultsMatrixTest, PrintsByContent)
{
    seedSeason();
    ui::TErgTabMatrix w("Kreisliga  -  2026/2027");
    struct Case {
        const char* button;
        const char* file;
        const char* title;
        // Results, match days and dates share one template, so a number from 0 to 2 tells it what
        // to print. The other two contents have templates of their own and must not pass the
        // formula.
        int anzeige; // -1: not passed
        int tables;
    } cases[] = {{"btnErgeb", "VNX_Matrix", "Ergebnismatrix", 0, 2},
                 {"btnSpieltag", "VNX_Matrix", "Ergebnismatrix", 1, 2},
                 {"btnDatum", "VNX_Matrix", "Ergebnismatrix", 2, 2},
                 {"btnSchiri", "VNX_SchiriMatrix", "Schiedsrichter-Matrix", -1, 3},
                 {"btnErgDat", "VNX_ErgDatumMatrix", "Ergebnismatrix", -1, 2}};
    // Has to exist before the first print, because it collects the report requests made while it
    // is in scope.
    report::ScopedReportRecorder rec;
    for (const Case& c : cases) {
        w.findChild<QToolButton*>(c.button)->click();
        w.btnDruckClick();
        ASSERT_FALSE(rec.requests.empty());
        // The recorder keeps the requests of all passes, so the last one belongs to the button
        // just clicked.
        const report::ReportRequest& r = rec.requests.back();
        EXPECT_EQ(r.templateName(), c.file) << c.button;
        EXPECT_EQ(r.title, c.title) << c.button;
        EXPECT_EQ(r.main.formula("PlanID").toInt(), plan);
        EXPECT_EQ(r.main.formula("Staffel").toString(), "Kreisliga  -  2026/2027");
        EXPECT_EQ(r.main.formulas.contains("AnzeigeNummer"), c.anzeige >= 0) << c.button;
        if (c.anzeige >= 0)
            EXPECT_EQ(r.main.formula("AnzeigeNummer").toInt(), c.anzeige) << c.button;
        EXPECT_EQ(int(r.main.tables.size()), c.tables) << c.button;
    }
}

TEST_F(ResultsMatrixTest, TemplatesDrawTheSquareTable)
{
    seedSeason();
    // The test folder does not start with the shipped templates this test draws with, so they are
    // copied in before printing.
    for (const char* f : {"Berichte/VNX_Matrix.RPT", "Berichte/VNX_SchiriMatrix.RPT", "Berichte/VNX_ErgDatumMatrix.RPT"})
        copyShipped(f);
    QTemporaryDir out;
    // Sends the PDFs to the temporary folder, where pdfText picks them up. The variable holds for
    // the whole process and is unset again so that later tests are not affected.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out.path()));
    ui::TErgTabMatrix w("Kreisliga  -  2026/2027");
    // Printed without choosing a content first, so this also checks that the window opens with the
    // results.
    w.btnDruckClick();
    const QString results = pdfText(out.path(), "VNX_Matrix");
    w.findChild<QToolButton*>("btnSchiri")->click();
    w.btnDruckClick();
    const QString referees = pdfText(out.path(), "VNX_SchiriMatrix");
    w.findChild<QToolButton*>("btnErgDat")->click();
    w.btnDruckClick();
    const QString resultOrDate = pdfText(out.path(), "VNX_ErgDatumMatrix");
    qunsetenv("VNX_REPORT_DIR");
    // A problem while printing would appear as a message box; its texts are printed if the check
    // fails.
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("\n").toStdString();

    // Narrow cells may print "0 : 4" as "0:4".
    const auto has = [](QString text, QString part) { return text.remove(' ').contains(part.remove(' ')); };
    EXPECT_TRUE(results.contains("Kreisliga - 2026/2027")) << results.toStdString();
    EXPECT_TRUE(has(results, "1 - Verein 1")) << results.toStdString();
    EXPECT_TRUE(has(results, "0 : 4")) << results.toStdString(); // the later match of 1 - 2
    EXPECT_FALSE(has(results, "2 : 1")) << results.toStdString();
    EXPECT_TRUE(has(results, "X : 0")) << results.toStdString();
    EXPECT_TRUE(has(results, "verl.")) << results.toStdString();
    EXPECT_TRUE(has(referees, "Meier,")) << referees.toStdString();
    // Schulz led only the first match 1 - 2. The later one has no referee and empties the cell, so
    // the name must not reach the page.
    EXPECT_FALSE(has(referees, "Schulz")) << referees.toStdString();
    EXPECT_TRUE(has(resultOrDate, "13.09.")) << resultOrDate.toStdString();
    EXPECT_FALSE(has(resultOrDate, "06.09.")) << resultOrDate.toStdString(); // replaced by "verl."
}
