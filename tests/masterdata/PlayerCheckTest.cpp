/*
 * Checks the search for players entered twice in the master data and the merging of two such
 * players into one. The first tests need no database: they turn a list of criteria into a code, a
 * label and sort columns, and let that code decide which neighbouring rows count as equal. The
 * next tests load and merge rows in the master database, with references to the players kept in a
 * separate division database. The window tests then run the same chain through the controls, from
 * loading and marking over row selection and the take-over buttons to saving and the printed error
 * list.
 */
#include "MasterDataFixture.h"

#include "common/RowKeys.h"
#include "masterdata/PlayerCheck.h"
#include "masterdata/ui/TSpielertest.h"
#include "platform/db/Database.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vnx;

namespace {

// Each digit is a 1-based index into the start criteria, so it must lie between 1 and 3; nothing
// here checks that. For {2, 3} the result is Vorname on, GebDat on, Name off, which checkCode
// turns into 230.
std::vector<CheckCriterion> criteria(std::initializer_list<int> onInOrder)
{
    // digits: 1 Name, 2 Vorname, 3 GebDat; those not listed follow, off
    const std::vector<CheckCriterion> all = startCriteria();
    std::vector<CheckCriterion> out;
    for (int d : onInOrder) {
        CheckCriterion c = all[size_t(d - 1)];
        c.on = true;
        out.push_back(c);
    }
    // The criteria not asked for are appended in their fixed order and switched off, so the list
    // has its three entries again as long as no digit is passed twice.
    for (int d = 1; d <= 3; ++d)
        if (std::find(onInOrder.begin(), onInOrder.end(), d) == onInOrder.end()) {
            CheckCriterion c = all[size_t(d - 1)];
            c.on = false;
            out.push_back(c);
        }
    return out;
}

// Fills just the fields that the comparison reads. Without a birth date the field stays empty, and
// two empty dates count as equal.
CheckRow row(const QString& pass, const QString& name, const QString& first, const QString& birth = {})
{
    CheckRow r;
    r.pass = pass;
    r.name = name;
    r.firstName = first;
    r.birth = birth;
    return r;
}

class PlayerCheck : public test::MasterDataTest {
protected:
    // Writes the row directly so that a test can choose the birth date. An empty QVariant stands
    // for a player without one.
    void addPlayerBorn(const QString& pass, const QString& name, const QString& first, const QString& club, const QVariant& born)
    {
        exec("INSERT INTO Spieler (Passnummer, Name, Vorname, Verein, GebDat, Aktiv) VALUES (?, ?, ?, ?, ?, 1)",
             {pass, name, first, club, born});
    }
    QStringList passes(const std::vector<CheckRow>& rows)
    {
        QStringList out;
        for (const CheckRow& r : rows)
            out << r.pass;
        return out;
    }
    // Runs on the division database, whereas exec and scalar work on the master data. A merge has
    // to change both, so the tests look into both.
    void divExec(const QString& sql, const QVariantList& b = {}) { db::exec(divisionDb(), sql, b); }
    QVariant divScalar(const QString& sql, const QVariantList& b = {}) { return db::scalar(divisionDb(), sql, b); }
};

} // namespace

// The code has one decimal place per criterion, filled from the left in list order, and criteria
// that are off leave zeros at the end. Vorname and GebDat on with Name off therefore give 230, not
// 23. Label and columns follow the same order.
TEST(PlayerCheckCodes, CriteriaGiveCodeLabelAndSortColumns)
{
    struct Case {
        std::vector<CheckCriterion> c;
        int code;
        QString label;
        QString columns;
    };
    const Case cases[] = {
        {startCriteria(), 120, "Nachname, Vorname", "Name, Vorname"},
        {criteria({1}), 100, "Nachname", "Name"},
        {criteria({3, 2, 1}), 321, "Geburtsdatum, Vorname, Nachname", "GebDat, Vorname, Name"},
        {criteria({2, 3}), 230, "Vorname, Geburtsdatum", "Vorname, GebDat"},
        {criteria({}), 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkCode(c.c), c.code);
        EXPECT_EQ(checkSortLabel(c.c), c.label);
        EXPECT_EQ(checkSortColumns(c.c).join(", "), c.columns);
    }
    // a column outside the fixed list never reaches the ORDER BY
    std::vector<CheckCriterion> bad = startCriteria();
    // The first criterion stays on and just its column text changes. GebDat is off from the start,
    // so Vorname is the one column left.
    bad[0].column = "Name; DROP TABLE Spieler";
    EXPECT_EQ(checkSortColumns(bad).join(", "), "Vorname");
}

// Rows are compared with their neighbours on the fields named by the digits of the code. Red is
// the stronger sign: it asks for equal fields and, on top of that, different pass numbers.
TEST(PlayerCheckCodes, MarksFollowTheCodeAndExactText)
{
    struct Case {
        int code;
        std::vector<CheckRow> rows;
        std::vector<bool> marked;
        std::vector<bool> red;
    };
    // The two birth dates "x" and "y" show which fields a code reads: 210 compares Vorname and
    // Name and marks both rows, while 123 also compares the date and marks none.
    const Case cases[] = {
        // three equal in a row, the first of the list included
        {120, {row("1", "A", "B"), row("2", "A", "B"), row("3", "A", "B"), row("4", "C", "D")}, {1, 1, 1, 0}, {1, 1, 1, 0}},
        // same pass number: marked, not red
        {120, {row("1", "A", "B"), row("1", "A", "B")}, {1, 1}, {0, 0}},
        // case and blanks count
        {120, {row("1", "Müller", "B"), row("2", "müller", "B"), row("3", "Müller ", "B")}, {0, 0, 0}, {0, 0, 0}},
        // birth date alone: every neighbour without a date
        {300, {row("1", "A", "B"), row("2", "C", "D"), row("3", "E", "F", "01.01.2000")}, {1, 1, 0}, {1, 1, 0}},
        // the order of the criteria does not change the test
        {210, {row("1", "A", "B", "x"), row("2", "A", "B", "y")}, {1, 1}, {1, 1}},
        {123, {row("1", "A", "B", "x"), row("2", "A", "B", "y")}, {0, 0}, {0, 0}},
        // no criterion, or a code outside the table, marks nothing
        {0, {row("1", "A", "B"), row("2", "A", "B")}, {0, 0}, {0, 0}},
        {111, {row("1", "A", "B"), row("2", "A", "B")}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Works on a copy, because markEqualRows writes its marks into the rows it is given.
        std::vector<CheckRow> rows = c.rows;
        int n = 0;
        // The return value must be the number of marked rows, so the expected marks are added up;
        // for {1, 1, 1, 0} that is 3.
        for (bool m : c.marked)
            n += m;
        EXPECT_EQ(markEqualRows(rows, c.code), n) << c.code;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].marked, c.marked[i]) << c.code << " row " << i;
            EXPECT_EQ(rows[i].redPass, c.red[i]) << c.code << " row " << i;
        }
    }
}

// Six rows go in and four come out: the second P3 is identical to the first, and the club of P4
// does not exist. The order matters as much as the number, because marking looks at neighbours. If
// "müller" came to lie between the two "Müller" rows, that pair would go unnoticed.
TEST_F(PlayerCheck, LoadDropsMissingClubsAndKeepsEqualRowsTogether)
{
    addClub("10", "SV Nord");
    addPlayer("P1", "Müller", "Hans", "10");
    addPlayer("P2", "müller", "Hans", "10");
    addPlayer("P3", "Müller", "Hans", "10");
    addPlayer("P3", "Müller", "Hans", "10"); // identical: listed once
    addPlayer("P4", "Meier", "Eva", "99");   // club missing: not listed
    addPlayerBorn("P5", "Zander", "Udo", "10", "1899-12-30");
    const std::vector<CheckRow> rows = loadCheckRows({"Name", "Vorname"});
    ASSERT_EQ(rows.size(), 4u);
    // the exact text breaks ties, so the two "Müller" rows are neighbours
    EXPECT_EQ(passes(rows), QStringList({"P1", "P3", "P2", "P5"}));
    EXPECT_EQ(rows[3].birth, ""); // the zero date shows empty
    EXPECT_EQ(rows[0].clubName, "SV Nord");
}

// R1 is the right player and W1 the wrong one. After the merge W1 is gone from the master data, R1
// holds the values passed in, and four division tables point to R1.
TEST_F(PlayerCheck, MergeMovesEveryReferenceInOneUnit)
{
    addClub("10", "SV Nord");
    addClub("20", "TuS Süd");
    addPlayer("R1", "Schmidt", "Jan", "10");
    // Gives R1 one of the two eligibility dates. It must replace 2019-01-01 in the division row,
    // while 2019-02-02 stays, because R1 has no second date.
    exec("UPDATE Spieler SET SpielBerPflicht = '2020-08-01' WHERE Passnummer = 'R1'");
    addPlayer("W1", "Schmitt", "Jan", "20");
    divExec("INSERT INTO StSpieler (PlanID, Passnummer, SpielBerPflicht, SpielBerFreund) VALUES (1, 'W1', '2019-01-01', '2019-02-02')");
    // The lower-case number checks that references are found regardless of case.
    divExec("INSERT INTO GRSperren (PlanID, PassNr) VALUES (1, 'w1')");
    divExec("INSERT INTO Vereinswechsel (Passnummer, Spielzeit) VALUES ('W1', '2023/2024')");
    // Both number columns of this table name W1, so both have to be rewritten in the same row.
    divExec("INSERT INTO Torschuetzen (PlanID, SpielNr, Passnummer, Vorarbeit) VALUES (1, 1, 'W1', 'W1')");

    // The blanks around the number and after the name must be cut off: R1 is found, and "Schmidt"
    // is stored without its trailing blank.
    MergeInput in{" R1 ", "Schmidt ", "Jan", "10", QDate(2001, 5, 6), "W1"};
    EXPECT_EQ(MergePlayers(in), MergeResult::Done);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Spieler WHERE Passnummer = 'W1'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT Name || '/' || Verein || '/' || GebDat FROM Spieler WHERE Passnummer = 'R1'").toString(),
              "Schmidt/10/2001-05-06");
    EXPECT_EQ(divScalar("SELECT Passnummer || '/' || SpielBerPflicht || '/' || SpielBerFreund FROM StSpieler").toString(),
              "R1/2020-08-01/2019-02-02"); // an empty master date keeps the division copy
    EXPECT_EQ(divScalar("SELECT PassNr FROM GRSperren").toString(), "R1");
    EXPECT_EQ(divScalar("SELECT Passnummer FROM Vereinswechsel").toString(), "R1");
    EXPECT_EQ(divScalar("SELECT Passnummer || Vorarbeit FROM Torschuetzen").toString(), "R1R1");
}

// Covers inputs where replacing and deleting blindly would lose a player: an empty number on
// either side, a right number that nobody holds, and two numbers that are the same apart from
// case.
TEST_F(PlayerCheck, MergeGuardsKeepThePlayer)
{
    addClub("10", "SV Nord");
    addPlayer("A1", "Alt", "Eins", "10");
    // Differs from A1 in case alone, so both rows answer to the same number in the last part of
    // the test.
    addPlayer("a1", "Alt", "Zwei", "10");
    addPlayer("B1", "Bee", "Drei", "10");
    divExec("INSERT INTO StSpieler (PlanID, Passnummer) VALUES (1, 'B1')");
    EXPECT_EQ(MergePlayers({"", "x", "y", "10", {}, "B1"}), MergeResult::EmptyNumber);
    // Two blanks count as empty, since the number is trimmed before it is checked.
    EXPECT_EQ(MergePlayers({"A1", "x", "y", "10", {}, "  "}), MergeResult::EmptyNumber);
    // a right number nobody holds: nothing changes
    EXPECT_EQ(MergePlayers({"ZZ", "x", "y", "10", {}, "B1"}), MergeResult::RightMissing);
    EXPECT_EQ(count("Spieler"), 3);
    EXPECT_EQ(divScalar("SELECT Passnummer FROM StSpieler").toString(), "B1");
    // right = wrong: one row is kept, the lowest LfdNr, with the right values
    const qint64 first = scalar("SELECT MIN(LfdNr) FROM Spieler").toLongLong();
    // "a1 " becomes the same number as A1 once trimmed and compared without case. Deleting the
    // wrong number afterwards would take the kept row along, so the result has to be exactly one
    // row with the first LfdNr and the new Vorname.
    EXPECT_EQ(MergePlayers({"A1", "Alt", "Neu", "10", {}, "a1 "}), MergeResult::Done);
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || MIN(LfdNr) || '/' || MIN(Vorname) FROM Spieler WHERE Passnummer = 'A1' COLLATE NOCASE")
                  .toString(),
              QString("1/%1/Neu").arg(first));
}

// ---- the window ----------------------------------------------------------------------------

class PlayerCheckWindow : public PlayerCheck {
protected:
    // The players go in before the window is built, because the tests expect its list to be filled
    // without a further call. Under the start criteria P1 and P2 are equal; the two Bauer rows
    // share a birth date but not a Vorname.
    void SetUp() override
    {
        PlayerCheck::SetUp();
        addClub("10", "SV Nord");
        addClub("20", "TuS Süd");
        addPlayerBorn("P1", "Abel", "Karl", "10", "2000-01-02");
        addPlayerBorn("P2", "Abel", "Karl", "20", QVariant());
        addPlayerBorn("P3", "Bauer", "Lena", "10", "2001-03-04");
        addPlayerBorn("P4", "Bauer", "Tom", "10", "2001-03-04");
        addPlayerBorn("P5", "Zeh", "Ina", "10", QVariant());
        w = std::make_unique<ui::TSpielertest>();
        g = w->findChild<TStringAlignGrid*>("G");
    }
    QString label(const char* n) { return w->findChild<QLabel*>(n)->text(); }
    void click(const char* n) { w->findChild<QPushButton*>(n)->click(); }
    QLineEdit* edit(const char* n) { return w->findChild<QLineEdit*>(n); }
    // Sends the grid's signal directly, so it also works while the window is not shown. The signal
    // takes the row first, whereas cell and cellColor take the column first.
    void clickRow(int r) { emit g->cellClicked(r, 1); }
    // Pressing and releasing on the same row switches that criterion on or off; releasing on
    // another row moves it there. Rows count from 0 here, without a header. The positions come
    // from the laid-out view, so the window should be shown first.
    void mouseOnCriteria(int pressRow, int releaseRow)
    {
        auto* gt = w->findChild<TStringAlignGrid*>("GT");
        const QPoint a = gt->visualRect(gt->model()->index(pressRow, 1)).center();
        const QPoint b = gt->visualRect(gt->model()->index(releaseRow, 1)).center();
        QTest::mousePress(gt->viewport(), Qt::LeftButton, {}, a);
        QTest::mouseRelease(gt->viewport(), Qt::LeftButton, {}, b);
    }
    // Starts at 1 because row 0 is the header, and leaves out hidden rows, so the result is what
    // the user sees.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r)
            if (!g->isRowHidden(r))
                out << g->cell(c, r);
        return out;
    }
    std::unique_ptr<ui::TSpielertest> w;
    // Belongs to the window in w. Whoever replaces w must fetch this pointer again, or it dangles.
    TStringAlignGrid* g = nullptr;
};

TEST_F(PlayerCheckWindow, CountsMarksAndCriteria)
{
    w->resize(1000, 700);
    w->show();
    EXPECT_EQ(label("lblAnzahl"), "5 Spieler in den Stammdaten gespeichert.");
    EXPECT_EQ(label("lblZahl"), "2 Spieler markiert");
    EXPECT_EQ(label("LSort"), "Nachname, Vorname");
    EXPECT_TRUE(g->isColumnHidden(6));
    EXPECT_EQ(g->cellColor(1, 1), QColor(Qt::yellow));
    // P1 and P2 agree in name but not in pass number, so the number cell is red with white text
    // while the rest of the row is yellow.
    EXPECT_EQ(g->cellColor(0, 1), QColor(Qt::red));
    EXPECT_EQ(g->cellFontColor(0, 1), QColor(Qt::white));
    EXPECT_NE(g->cellColor(1, 3), QColor(Qt::yellow));

    w->findChild<QCheckBox*>("chkMarkiert")->setChecked(true);
    EXPECT_EQ(column(0), QStringList({"P1", "P2"}));
    w->findChild<QCheckBox*>("chkMarkiert")->setChecked(false);

    // Geburtsdatum dragged onto Vorname: Nachname, Geburtsdatum (off), Vorname
    mouseOnCriteria(2, 1);
    // The moved criterion is still off, so the label does not change yet.
    EXPECT_EQ(label("LSort"), "Nachname, Vorname");
    mouseOnCriteria(1, 1); // Geburtsdatum on: code 132
    EXPECT_EQ(label("LSort"), "Nachname, Geburtsdatum, Vorname");
    // With the date included P1 and P2 differ, since P2 has none, and Lena and Tom Bauer differ in
    // Vorname.
    EXPECT_EQ(label("lblZahl"), "0 Spieler markiert");
    mouseOnCriteria(2, 2); // Vorname off
    EXPECT_EQ(label("LSort"), "Nachname, Geburtsdatum");
    EXPECT_EQ(label("lblZahl"), "2 Spieler markiert"); // the two Bauer rows
    EXPECT_EQ(column(2).mid(0, 4), QStringList({"Karl", "Karl", "Lena", "Tom"}));

    // every criterion off: label empty, list as it was
    mouseOnCriteria(0, 0);
    // Taken while Geburtsdatum is still the one criterion on; the next click switches that off as
    // well.
    const QStringList before = column(0);
    mouseOnCriteria(1, 1);
    EXPECT_EQ(label("LSort"), "");
    EXPECT_EQ(column(0), before);
}

// Follows one merge through the window: select a marked row, take it over as the right player,
// take another as the wrong one, and save. The order of the clicks matters, since a second click
// on the selected row deselects it.
TEST_F(PlayerCheckWindow, SelectionTakeOverAndMerge)
{
    clickRow(3); // unmarked: nothing
    EXPECT_EQ(w->selectedRow(), -1);
    clickRow(1);
    EXPECT_EQ(w->selectedRow(), 1);
    EXPECT_EQ(g->cellColor(1, 1), TStringAlignGrid::markColor());
    clickRow(2);
    EXPECT_EQ(w->selectedRow(), 2);
    // Moving the selection has to give row 1 its yellow mark back, not leave it in the selection
    // colour.
    EXPECT_EQ(g->cellColor(1, 1), QColor(Qt::yellow));
    clickRow(2);
    EXPECT_EQ(w->selectedRow(), -1);

    click("btnRichtig"); // nothing selected: nothing
    EXPECT_EQ(edit("edRPassNr")->text(), "");
    clickRow(1);
    click("btnRichtig");
    EXPECT_EQ(w->selectedRow(), 1);
    EXPECT_EQ(edit("edRVNr")->text(), "10");
    EXPECT_EQ(w->findChild<OptionalDateEdit*>("edRGebDat")->date(), QDate(2000, 1, 2));
    clickRow(2);
    click("btnFalsch");
    EXPECT_EQ(w->selectedRow(), -1);
    EXPECT_EQ(edit("edFPassNr")->text(), "P2");

    w->findChild<QCheckBox*>("chkMarkiert")->setChecked(true); // a reload keeps the fields
    EXPECT_EQ(edit("edFPassNr")->text(), "P2");

    click("btnSpeichern");
    EXPECT_EQ(box().texts().join("|"), "Die neue Passnummer wurde in alle Datenbanken übernommen !");
    EXPECT_EQ(box().shown.back().title, "Passnummer ändern");
    // P2 has been merged into P1. The list is then loaded again, and with P2 gone no pair is left
    // to mark.
    EXPECT_EQ(count("Spieler"), 4);
    EXPECT_EQ(edit("edRPassNr")->text(), "");
    EXPECT_EQ(label("lblZahl"), "0 Spieler markiert");

    box().clear();
    // The successful save emptied the fields, so this second click meets the check for empty
    // numbers.
    click("btnSpeichern");
    EXPECT_EQ(box().texts().join("|"), "Die Felder \"Passnummer\" müssen ausgefüllt sein !");
    EXPECT_EQ(box().shown.back().title, "Spielerdaten ändern");
    box().clear();
    edit("edRPassNr")->setText("X9");
    edit("edFPassNr")->setText("P3");
    click("btnSpeichern");
    EXPECT_EQ(box().texts().join("|"), "Ein Spieler mit der Passnummer X9 ist in den Stammdaten nicht vorhanden !");
    EXPECT_EQ(count("Spieler"), 4);
}

// The lock is set before a new window is built, as the one from SetUp was made without it. The
// error list must still print while merging is locked.
TEST_F(PlayerCheckWindow, LockedMergeAndErrorListAsPdf)
{
    w.reset();
    Global().LockedMasterPages = 8;
    w = std::make_unique<ui::TSpielertest>();
    g = w->findChild<TStringAlignGrid*>("G");
    EXPECT_FALSE(w->findChild<QPushButton*>("btnSpeichern")->isEnabled());
    // Asks isHidden because the window is never shown here, and isVisible would be false for a
    // label in an unshown window.
    EXPECT_FALSE(w->findChild<QLabel*>("lblGesperrt")->isHidden());

    QTemporaryDir out;
    copyShipped("Berichte/VNX_Spielertest.RPT");
    // Sends the PDF into the temporary folder. The variable is removed right after the click so
    // that later tests do not inherit it.
    qputenv("VNX_REPORT_DIR", out.path().toLocal8Bit());
    click("btnFehlerliste");
    qunsetenv("VNX_REPORT_DIR");
    QProcess p;
    // The final "-" makes pdftotext write to standard output. If the program is not installed, the
    // text stays empty and the first check fails.
    p.start("pdftotext", {"-layout", out.path() + "/VNX_Spielertest.pdf", "-"});
    p.waitForFinished();
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Abel, Karl")) << text.toStdString();
    EXPECT_TRUE(text.contains("02.01.2000")) << text.toStdString();
    // The list holds marked rows alone; the Bauer players are not marked under the start criteria.
    EXPECT_FALSE(text.contains("Bauer")) << text.toStdString();
    w->close();
    // Closing the window must remove the working table it kept in the folder for temporary files.
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "Temp", "main"));
}

// Moving onto a marked row by keys selects it, as a click does; Space toggles the highlighted row.
// The take-over buttons then use the row the keys chose.
TEST_F(PlayerCheckWindow, KeysSelectTheHighlightedMarkedRow)
{
    w->show();
    // Rows 1 and 2 (P1, P2) are marked, rows 3 to 5 not; row 1 is current at opening.
    struct Case {
        int clicked; // -1: nothing clicked
        std::vector<test::RowKey> keys;
        int selected;
    };
    // The cases share one window, so the current row carries over and their order counts. Key_Up
    // in the third case moves from row 2, where the second ended, to row 1. Ctrl+End goes to row
    // 5, and three steps up reach row 2. Ctrl+Home selects row 1, which Space then deselects.
    const Case cases[] = {
        {-1, {}, -1}, // the opening selects nothing
        {-1, {{Qt::Key_Down}}, 2},
        {-1, {{Qt::Key_Up}}, 1},
        {-1, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up}, {Qt::Key_Up}, {Qt::Key_Up}}, 2},
        {-1, {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down}, {Qt::Key_Down}}, 2}, // unmarked row: the selection stays
        {-1, {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Space}}, -1},
        {-1, {{Qt::Key_Space}}, 1},
        {3, {{Qt::Key_Up}}, 2},
        {2, {{Qt::Key_Up}}, 1},
    };
    for (const Case& c : cases) {
        if (w->selectedRow() > 0)
            clickRow(w->selectedRow()); // deselects
        if (c.clicked >= 0)
            test::clickRow(g, c.clicked, 1);
        test::pressKeys(g, c.keys);
        EXPECT_EQ(w->selectedRow(), c.selected) << c.clicked << " " << c.keys.size();
        // Emptied first, so that a number left by the previous case cannot pass for the result of
        // this one.
        edit("edRPassNr")->clear();
        click("btnRichtig");
        EXPECT_EQ(edit("edRPassNr")->text(), c.selected > 0 ? g->cell(0, c.selected) : QString()) << c.clicked;
    }
}
