/*
 * Drives the results service window through its own fields, chips, grid and buttons and checks
 * what it lists, stores and prints. The fixture seeds four matches in two divisions, three on the
 * first weekend and one a week later, so a change of dates, order or marks shows in the rows. Each
 * test calls open(), which hands over the window and points grid at its list; rows(), rowOf() and
 * type() work only after that and while the window lives. Messages are caught by box(): where a
 * question is due, the test sets the answer first and reads the recorded text afterwards.
 */
#include "ServiceSeed.h"
#include "platform/db/Database.h"
#include "core/ui/TVLComboBox.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/WindowTestKit.h"
#include "results/ui/TEDienst.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vnx;
using namespace vnx::test;

namespace {

// The form in which the tests fill and read the date fields, ten characters long: the seeded
// Saturday becomes 05.09.2026.
QString dateText(const QDate& d)
{
    return d.toString("dd.MM.yyyy");
}

} // namespace

// SpielNr counts from 1 within each plan, so valued and open2 are both 1, and open1 and later are
// both 2. A number alone therefore names no match; rowOf() and field() need the plan with it.
class ResultsServiceWindow : public ServiceSeasonTest {
protected:
    void SetUp() override
    {
        ServiceSeasonTest::SetUp();
        valued = addMatch(twoPoint, 1, 1, 2, saturday(), true);
        setScore(twoPoint, valued, 3, 0);
        open1 = addMatch(twoPoint, 1, 3, 4, saturday().addDays(1));
        open2 = addMatch(threePoint, 1, 1, 2, saturday().addDays(1));
        // Seven days after the Saturday: outside the range a new window shows, inside it once the
        // range length is set to 7.
        later = addMatch(threePoint, 2, 3, 4, saturday().addDays(7));
    }
    // Moves the start date to the seeded Saturday, since the matches have fixed dates. The grid is
    // a child of the window, so the pointer kept here is good only as long as the caller holds the
    // window; a second open() replaces it.
    std::unique_ptr<ui::TEDienst> open()
    {
        auto w = std::make_unique<ui::TEDienst>();
        grid = w->findChild<TStringAlignGrid*>("Grid");
        edit(w.get(), "edDatumVon")->setText(dateText(saturday()));
        return w;
    }
    static QLineEdit* edit(QObject* w, const char* name) { return child<QLineEdit>(w, name); }
    // Rows as "SpielNr home:away".
    QStringList rows() const
    {
        // cell() takes the column first, then the row: 17 holds the SpielNr, 6 and 8 the two
        // scores. A match without result reads "2 :", for instance.
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->cell(17, r) + " " + grid->cell(6, r) + ":" + grid->cell(8, r);
        return out;
    }
    // Goes by the plan in column 15 and the SpielNr in column 17, both hidden but filled. A miss
    // marks the test as failed and returns -1, which is no grid row.
    int rowOf(int plan, int nr) const
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->cell(15, r).toInt() == plan && grid->cell(17, r).toInt() == nr)
                return r;
        ADD_FAILURE() << "no row for " << plan << "/" << nr;
        return -1;
    }
    // The cell is selected once and the keys then go to the grid, so a key that moves the
    // selection makes the next one land elsewhere. setCurrentCell() takes the row before the
    // column, the reverse of cell().
    void type(int row, int col, const QString& keys)
    {
        grid->setCurrentCell(row, col);
        for (QChar c : keys)
            QTest::keyClick(grid, c.toLatin1());
    }
    int savedDays() const { return db::scalar(masterDb(), "SELECT EDienstDatDiff FROM Ini").toInt(); }

    TStringAlignGrid* grid = nullptr;
    int valued = 0, open1 = 0, open2 = 0, later = 0;
};

// The range ends three days after its start, which leaves out the match a week later. Of the two
// Sunday matches the one of threePoint comes first although that plan was added second.
TEST_F(ResultsServiceWindow, ListsTheRangeWithValuedMatchesInRed)
{
    auto w = open();
    EXPECT_EQ(edit(w.get(), "edDatumBis")->text(), dateText(saturday().addDays(3)));
    EXPECT_EQ(rows(), QStringList({QString("%1 3:0").arg(valued), QString("%1 :").arg(open2), QString("%1 :").arg(open1)}));
    EXPECT_EQ(grid->cellFontColor(4, 0), QColor(Qt::red));
    EXPECT_FALSE(child<QLabel>(w.get(), "lblWert")->isHidden());
    // Pale yellow marks the current row; TypingFollowsTheKeyRules checks that it leaves the last
    // row when the selection jumps to the top.
    EXPECT_EQ(grid->cellColor(0, 0), QColor(255, 255, 170));
    EXPECT_TRUE(grid->isColumnHidden(15) && grid->isColumnHidden(16) && grid->isColumnHidden(17));
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(ResultsServiceWindow, ChipsTakeTheSettingAndDraggingRewritesIt)
{
    // The X names no caption and the fourth letter is absent. Both places still get one, Staffel
    // and Spielnummer, so all four chips are filled even though Spielnummer then appears twice.
    Global().ResultsServiceSort = "SXV";
    auto w = open();
    QStringList captions;
    for (const char* p : {"Panel2", "Panel3", "Panel4", "Panel5"})
        captions << child<QLabel>(w.get(), p)->text();
    EXPECT_EQ(captions, QStringList({"Spielnummer", "Staffel", "Verein", "Spielnummer"}));
    // Assigning the next open() to w would build the second window while the first still lives;
    // the reset ends the first before the setting changes.
    w.reset();

    Global().ResultsServiceSort = "DLVS";
    w = open();
    QMimeData mime;
    // The payload is the object name of the dragged chip, and the label given to eventFilter() is
    // the one it is dropped on. The two change places: D and S swap in DLVS and give SLVD, while L
    // and V stay.
    mime.setData("application/x-vnx-sortchip", "Panel2");
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    w->eventFilter(child<QLabel>(w.get(), "Panel5"), &drop); // what the drop of a dragged chip delivers
    EXPECT_EQ(child<QLabel>(w.get(), "Panel2")->text(), "Spielnummer");
    EXPECT_EQ(child<QLabel>(w.get(), "Panel5")->text(), "Datum");
    EXPECT_EQ(Global().ResultsServiceSort, "SLVD");
    EXPECT_EQ(rowOf(twoPoint, open1), 1); // by displayed match number now: 1001, 1002, 2001
    EXPECT_EQ(rowOf(threePoint, open2), 2);
}

// An end seven days after the start gives length 7 and brings in the fourth match. Moving the
// start by one day keeps the length and pushes the end to day 8. An end before the start is held
// as -1 with an empty list while the window is open, and becomes 0, also in the database, on
// closing.
TEST_F(ResultsServiceWindow, ToDateSetsTheRangeLengthNeverBelowZeroWhenClosing)
{
    auto w = open();
    edit(w.get(), "edDatumBis")->setText(dateText(saturday().addDays(7)));
    EXPECT_EQ(Global().ResultsServiceDays, 7);
    EXPECT_EQ(grid->rowCount(), 4);
    edit(w.get(), "edDatumVon")->setText(dateText(saturday().addDays(1)));
    EXPECT_EQ(edit(w.get(), "edDatumBis")->text(), dateText(saturday().addDays(8)));

    edit(w.get(), "edDatumBis")->setText(dateText(saturday()));
    EXPECT_EQ(Global().ResultsServiceDays, -1);
    EXPECT_EQ(grid->rowCount(), 0);
    w->reject();
    EXPECT_EQ(Global().ResultsServiceDays, 0);
    EXPECT_EQ(savedDays(), 0);
}

// A date typed key by key counts once it is whole or its field is left, never at a start of it
// that reads as a date ("14.06.20"): the field keeps what was typed, the range length follows
// the whole date only.
TEST_F(ResultsServiceWindow, TypedDatesCountWhenWholeOrLeft)
{
    auto w = open();
    w->show();
    w->activateWindow();
    // Fields gain and lose the focus only in an active window, and leaving a field is what the
    // second half depends on, so the test stops if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QLineEdit* bis = edit(w.get(), "edDatumBis");
    QLineEdit* von = edit(w.get(), "edDatumVon");
    const int days = Global().ResultsServiceDays;
    const QString typed = dateText(saturday().addDays(7));
    bis->setFocus();
    // With the old date selected the first key replaces it; otherwise the typed characters would
    // be added to it.
    bis->selectAll();
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClick(bis, typed.at(i).toLatin1());
        EXPECT_EQ(bis->text(), typed.left(i + 1));
        // Holds for all but the last character. After eight of them the text is 12.09.20, which
        // reads as a date, and the length must still be the old one.
        if (i + 1 < typed.size())
            EXPECT_EQ(Global().ResultsServiceDays, days) << typed.left(i + 1).toStdString();
    }
    EXPECT_EQ(Global().ResultsServiceDays, 7);
    EXPECT_EQ(grid->rowCount(), 4);

    // A short form is taken when the field is left; the moved "bis" shows whole.
    von->setFocus();
    von->selectAll();
    const QDate next = saturday().addDays(1);
    // Day and month without leading zeros and the year in two digits: 6.9.26 for 06.09.2026.
    QTest::keyClicks(von, QStringLiteral("%1.%2.%3").arg(next.day()).arg(next.month()).arg(next.year() % 100, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(bis->text(), typed);
    bis->setFocus();
    QApplication::processEvents(); // the evaluation follows the edit
    EXPECT_EQ(bis->text(), dateText(saturday().addDays(8)));
    EXPECT_EQ(Global().ResultsServiceDays, 7);
    EXPECT_TRUE(box().shown.empty()) << box().texts().join('\n').toStdString();
}

TEST_F(ResultsServiceWindow, TypingFollowsTheKeyRules)
{
    auto w = open();
    EXPECT_FALSE(w->changed());
    // A valued row takes no input: the key moves on like Enter.
    type(0, 6, "5");
    // The 5 is not written and only the position moves, from column 6 to 8; even so changed()
    // answers true afterwards.
    EXPECT_EQ(grid->cell(6, 0), "3");
    EXPECT_EQ(grid->currentColumn(), 8);
    EXPECT_TRUE(w->changed());

    const int r = rowOf(twoPoint, open1);
    // A cell takes three characters, so the 4 is dropped.
    type(r, 6, "1234");
    EXPECT_EQ(grid->cell(6, r), "123");
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(grid->cell(6, r), "12");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentColumn(), 8);
    // The q is ignored without moving on, so the 4 still lands in column 8.
    QTest::keyClicks(grid, "q4");
    EXPECT_EQ(grid->cell(8, r), "4");
    // One letter replaces the whole result: typed in the away column, it puts "verl." in the home
    // column and empties its own.
    type(r, 8, "V");
    EXPECT_EQ(grid->cell(6, r), "verl.");
    EXPECT_EQ(grid->cell(8, r), "");
    type(r, 8, "x");
    EXPECT_EQ(grid->cell(8, r), "x");

    // Enter after the last editable cell of the last row goes back to the top.
    grid->setCurrentCell(grid->rowCount() - 1, 8);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 6);
    EXPECT_EQ(grid->cellColor(0, 0), QColor(255, 255, 170));
    EXPECT_EQ(grid->cellColor(0, grid->rowCount() - 1), QColor(Qt::white));
}

// Both check boxes start a new evaluation, and typed scores are not stored yet. Cancel has to
// leave the typed text, the changed state and the database alone; Ok writes the match and its
// standings.
TEST_F(ResultsServiceWindow, ReEvaluatingAsksToStoreFirst)
{
    auto w = open();
    const int r = rowOf(threePoint, open2);
    type(r, 6, "2");
    type(r, 8, "1");

    box().answer(Answer::Cancel);
    child<QCheckBox>(w.get(), "HzCheck")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Geänderte Daten werden gespeichert !");
    EXPECT_EQ(box().shown[0].title, "Daten speichern");
    EXPECT_EQ(box().shown[0].buttons, Buttons::OkCancel);
    EXPECT_EQ(grid->cell(6, r), "2");
    EXPECT_TRUE(w->changed());
    // -1 is what a match without result holds, so nothing was written.
    EXPECT_EQ(field(threePoint, open2, "ToreV1").toInt(), -1);

    box().answer(Answer::Ok);
    child<QCheckBox>(w.get(), "AusgCheck")->click();
    EXPECT_FALSE(w->changed());
    EXPECT_EQ(field(threePoint, open2, "ErgText").toString(), "2 : 1");
    EXPECT_EQ(field(threePoint, open2, "PktV1").toInt(), 3);
    // Storing also computes the standings: six rows, one for each club of the division, although
    // only two of them have a result.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Tabellen WHERE PlanID = ? AND Spieltag = 1", {threePoint}).toInt(), 6);
    EXPECT_EQ(grid->rowCount(), 0); // nothing cancelled or postponed in the range
}

TEST_F(ResultsServiceWindow, ClosingWithChangesStoresOrDrops)
{
    // Cancel goes first, so that the second pass still finds the match without result.
    for (Answer a : {Answer::Cancel, Answer::Ok}) {
        auto w = open();
        const int r = rowOf(twoPoint, open1);
        type(r, 6, "a");
        box().clear();
        box().answer(a);
        w->reject();
        ASSERT_EQ(box().shown.size(), 1u);
        // The letter a is stored as -5 with Ausg set; when dropped, the match keeps the -1 it was
        // seeded with.
        EXPECT_EQ(field(twoPoint, open1, "ToreV1").toInt(), a == Answer::Ok ? -5 : -1);
        EXPECT_EQ(field(twoPoint, open1, "Ausg").toInt(), a == Answer::Ok ? 1 : 0);
    }
}

TEST_F(ResultsServiceWindow, PrintsTheListWithBlanksToWriteOn)
{
    copyShipped("Berichte/VNX_EDienst.RPT");
    QTemporaryDir out;
    // The PDF is written to this folder, where pdfText() picks it up. The variable holds for the
    // whole process while the folder goes with this test, so it has to be unset at the end.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out.path()));
    StoreResult(twoPoint, open1, ResultCopies::forState(ResultState::Postponed, 2));
    // With -layout the gaps between columns come out as spaces, which are dropped here; the
    // expected texts are therefore written without any.
    auto pdfText = [&] {
        QProcess p;
        p.start("pdftotext", {"-layout", out.path() + "/VNX_EDienst.pdf", "-"});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput()).remove(' ');
    };
    auto w = open();
    child<QCheckBox>(w.get(), "HzCheck")->click();
    child<QPushButton>(w.get(), "btnDruck")->click();
    QString text = pdfText();
    EXPECT_TRUE(text.contains("Ergebnisdienstvom" + dateText(saturday()) + "bis" + dateText(saturday().addDays(3)))) << text.toStdString();
    EXPECT_TRUE(text.contains("05.09.2026")) << text.toStdString();
    EXPECT_TRUE(text.contains("3:0")) << text.toStdString();
    EXPECT_FALSE(text.contains("verl.")) << text.toStdString();
    EXPECT_EQ(text.count("_____:_____"), 2) << text.toStdString(); // the open match and the postponed one
    EXPECT_TRUE(text.contains("(___:___)")) << text.toStdString();

    // Until now the postponed match was printed with blanks like the open one. With this box
    // ticked it prints "verl.", and only open2 keeps its blanks.
    child<QCheckBox>(w.get(), "chkAusgVerl")->click();
    child<QPushButton>(w.get(), "btnDruck")->click();
    text = pdfText();
    EXPECT_TRUE(text.contains("verl.")) << text.toStdString();
    EXPECT_EQ(text.count("_____:_____"), 1) << text.toStdString();

    w->reject();
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "Temp"));
    qunsetenv("VNX_REPORT_DIR");
}

// Space on the plan highlighted toggles its mark as a click does; the keys alone mark nothing.
TEST_F(ResultsServiceWindow, SpaceTogglesThePlanHighlighted)
{
    auto w = open();
    w->show();
    child<QPushButton>(w.get(), "btnAuswahl")->click();
    auto* plans = child<TStringAlignGrid>(w.get(), "Lst1");
    plans->setFocus();
    const QStringList all = rows();
    ASSERT_EQ(all.size(), 3);
    // Ctrl+Home starts at the first plan and Down walks on to twoPoint. The row count bounds the
    // walk, and the assert after it makes sure the plan was really reached.
    QTest::keyClick(plans, Qt::Key_Home, Qt::ControlModifier);
    while (plans->cell(0, plans->currentRow()).toInt() != twoPoint && plans->currentRow() + 1 < plans->rowCount())
        QTest::keyClick(plans, Qt::Key_Down);
    ASSERT_EQ(plans->cell(0, plans->currentRow()).toInt(), twoPoint);
    EXPECT_EQ(rows(), all);
    QTest::keyClick(plans, Qt::Key_Space);
    // The plans start out marked: the first Space takes the two matches of twoPoint off the list
    // and leaves open2, the second brings them back.
    EXPECT_EQ(rows(), QStringList{QString("%1 :").arg(open2)});
    QTest::keyClick(plans, Qt::Key_Space);
    EXPECT_EQ(rows(), all);
}

TEST_F(ResultsServiceWindow, PrintWithoutRowsSaysSo)
{
    auto w = open();
    child<QPushButton>(w.get(), "btnMarkLoesch")->click();
    EXPECT_EQ(grid->rowCount(), 0);
    child<QPushButton>(w.get(), "btnDruck")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Keine Daten vorhanden !");
    EXPECT_EQ(box().shown[0].title, "Keine Daten");
    EXPECT_EQ(child<TVLComboBox>(w.get(), "cmbVerein")->count(), 1);
}
