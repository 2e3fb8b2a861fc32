/*
 * Drives the fair-play table and the quick entry as a user would: widgets are found by object
 * name, clicked or typed into, and results are read from grid cells, message boxes, print requests
 * and the database. A test changes global state or stored rows first and then calls open(), which
 * builds the window from that state. Both fixtures keep the window in w, and their widget helpers
 * work on it, so they must not run before open(). The Temp table holds the rows of the latest
 * print, so it has to be read before the next one. The last test joins the two windows: counts
 * stored by one must reach the other.
 */
#include "FairPlayFixture.h"

#include "common/Controls.h"
#include "platform/report/Report.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/TStringAlignGrid.h"
#include "registration/ui/TFPKurz.h"
#include "registration/ui/TFairplayStart.h"

#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QTest>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace vnx;
using namespace vnx::registration;
using vnx::test::child;

namespace {

using Start = ui::TFairplayStart;

// The window is built by open() and not in SetUp, so a test can still change Global() before the
// window reads it.
class FairPlayWindow : public test::FairPlayFixture {
protected:
    void open()
    {
        // Printing looks for its template in Berichte and shows an error box when it is missing,
        // so the shipped templates must be in place before a print button is clicked.
        for (const char* f : {"VNX_FpVerPkt.RPT", "VNX_FpVereine.RPT", "VNX_FpSpPkt.RPT", "VNX_FpSpieler.RPT", "VNX_FpVerMan.RPT"})
            copyShipped(QStringLiteral("Berichte/") + f);
        w = std::make_unique<ui::TFairplayStart>();
        w->show();
    }
    TStringAlignGrid* grid() { return child<TStringAlignGrid>(w.get(), "G"); }
    // QAbstractButton::click does nothing on a disabled button; a test that clicks one sees an
    // unchanged window, not an error.
    void click(const char* name) { child<QAbstractButton>(w.get(), name)->click(); }
    void chooseClub(int index)
    {
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is emitted by hand. The index is set first because a slot may read it from the
        // combo.
        auto* c = child<QComboBox>(w.get(), "ComboBox1");
        c->setCurrentIndex(index);
        Q_EMIT c->activated(index);
    }
    // Column col of every row, joined.
    QString column(int col)
    {
        // Row 0 is the heading and is skipped. Player names contain a comma themselves, so two
        // players read as "Adler, Anton,Christ, Carl". A table with one empty row gives an empty
        // string.
        QStringList s;
        for (int r = 1; r < grid()->rowCount(); ++r)
            s << grid()->cell(col, r);
        return s.join(",");
    }
    QString tempRows(const QString& expr)
    {
        // The expression goes into the SQL as it stands, so a column name or a concatenation both
        // work. Ordering by rowid gives the rows in the order in which the print inserted them.
        QStringList s;
        QSqlQuery q = db::exec(db::connection(Global().TempFilesDir), "SELECT " + expr + " FROM Temp ORDER BY rowid");
        while (q.next())
            s << q.value(0).toString();
        return s.join(",");
    }

    std::unique_ptr<ui::TFairplayStart> w;
};

// Walks through one window without reopening it, so each click starts from the sort value and
// direction the earlier clicks left behind. Moving a step changes what the later ones expect.
TEST_F(FairPlayWindow, OpensOnTheClubPointsAndSwitchesModesAndValues)
{
    open();
    EXPECT_EQ(child<QLabel>(w.get(), "pnlTitel")->text(), "Kreisliga A");
    EXPECT_EQ(grid()->columnCount(), 11);
    EXPECT_EQ(grid()->cell(Start::CName, 0), "Verein");
    EXPECT_EQ(grid()->cell(Start::CPoints, 0), "Punkte");
    EXPECT_TRUE(grid()->isColumnHidden(Start::CKey));
    EXPECT_EQ(column(Start::CName), "SV Süd,FC Nord,FC Nord II");
    EXPECT_EQ(column(Start::CPoints), "50,23,2");
    EXPECT_EQ(column(Start::CPlace), "1,2,3");
    // The hidden key here is 100000 plus the points: 50 gives 100050 and 2 gives 100002, so the
    // keys have equal length and sort alike as text and as number.
    EXPECT_EQ(column(Start::CKey), "100050,100023,100002");
    EXPECT_EQ(grid()->colColor(Start::CPoints), QColor(255, 255, 0));
    // Goals, the club choice and the number of places belong to the player mode; the tests below
    // use them after btnSpieler.
    for (const char* off : {"btnTore", "ComboBox1", "EditN1"})
        EXPECT_FALSE(child<QWidget>(w.get(), off)->isEnabled()) << off;

    click("btnAuf");
    EXPECT_EQ(column(Start::CName), "FC Nord II,FC Nord,SV Süd");
    click("btnRot"); // ties by slot
    EXPECT_EQ(column(Start::CName), "FC Nord II,SV Süd,FC Nord");
    // Yellow marks the column sorted by, here the red cards in column 4, and the points column
    // goes back to white.
    EXPECT_EQ(grid()->colColor(4), QColor(255, 255, 0));
    EXPECT_EQ(grid()->colColor(Start::CPoints), QColor(255, 255, 255));
    // Only the order of the values turns round. FC Nord II (slot 2) and SV Süd (slot 3) tie on red
    // cards and keep their slot order in both directions, so this list is not the reverse of the
    // one before.
    click("btnAb");
    EXPECT_EQ(column(Start::CName), "FC Nord,FC Nord II,SV Süd");

    // Changing the mode puts the value back to points, although red cards were chosen before; the
    // descending direction stays.
    click("btnSpieler");
    EXPECT_TRUE(child<QToolButton>(w.get(), "btnPunkte")->isChecked());
    EXPECT_EQ(grid()->columnCount(), 10);
    EXPECT_EQ(column(Start::PName), "Adler, Anton,Christ, Carl,Engel, Emil");
    EXPECT_EQ(column(Start::PPoints), "8,5,2");
    // Points show the card columns one by one; a single value hides them and uses the one value
    // column, whose heading names the value.
    EXPECT_FALSE(grid()->isColumnHidden(Start::PYellow));
    EXPECT_TRUE(grid()->isColumnHidden(Start::PValue));
    click("btnGelb");
    EXPECT_TRUE(grid()->isColumnHidden(Start::PYellow));
    EXPECT_EQ(grid()->cell(Start::PValue, 0), "gelb");
    // Two rows instead of three: a player without a yellow card, here Christ, is left out of the
    // list.
    EXPECT_EQ(column(Start::PValue), "2,1");
    click("btnAuf");
    EXPECT_EQ(column(Start::PName), "Engel, Emil,Adler, Anton");
    click("btnTore"); // most goals first, and the direction follows
    EXPECT_TRUE(child<QToolButton>(w.get(), "btnAb")->isChecked());
    EXPECT_EQ(grid()->cell(Start::PValue, 0), "Tore");
    // Berg is in no card list above but leads here, so the goal list is built from the goals and
    // not from the players with cards.
    EXPECT_EQ(column(Start::PName), "Berg, Bernd,Adler, Anton");
    // The club mode has no goals, so the value falls back to points; the descending direction set
    // by btnTore remains.
    click("btnVerein");
    EXPECT_TRUE(child<QToolButton>(w.get(), "btnPunkte")->isChecked());
    EXPECT_EQ(column(Start::CPoints), "50,23,2");
}

TEST_F(FairPlayWindow, ClubChoiceWithoutCardsShowsOneRowOfZeros)
{
    open();
    click("btnSpieler");
    chooseClub(2);
    EXPECT_EQ(column(Start::PName), "Engel, Emil");
    // SV Süd has no player with cards. The grid then keeps its heading and one row with an empty
    // name and zeros, so a row count of 2 does not prove that there is data.
    chooseClub(3);
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->cell(Start::PName, 1), "");
    EXPECT_EQ(grid()->cell(Start::PYellow, 1), "0");
    EXPECT_EQ(grid()->cell(Start::PKey, 1), "0");
    click("btnTore");
    EXPECT_EQ(grid()->rowCount(), 2);
    // Drops the boxes shown so far, so that texts() holds just the one of this print, which must
    // treat the row of zeros as no data.
    box().clear();
    click("btnDrucken");
    EXPECT_EQ(box().texts(), QStringList{"Keine Daten vorhanden !"});
}

// Four prints in a row, one for each template: club points, clubs by one value, player points,
// players by one value. The requests are checked at the end by their index, but Temp has to be
// read between the prints.
TEST_F(FairPlayWindow, PrintsChooseTemplateAndFormulas)
{
    open();
    report::ScopedReportRecorder rec;
    click("btnDrucken");
    click("btnRot");
    click("btnDrucken");
    click("btnSpieler");
    child<QLineEdit>(w.get(), "EditN1")->setText("2");
    click("btnDrucken");
    // With 2 in EditN1 the points 8 and 5 are printed and Engel with 2 is cut off.
    EXPECT_EQ(tempRows("Spieler"), "Adler, Anton,Christ, Carl"); // the first places only
    click("btnTore");
    chooseClub(1);
    click("btnTore");
    click("btnDrucken");
    // ASSERT and not EXPECT, because the lines below index the vector and would read past its end
    // if a print were missing.
    ASSERT_EQ(rec.requests.size(), 4u);
    EXPECT_TRUE(rec.requests[0].templateFile.endsWith("VNX_FpVerPkt.RPT"));
    EXPECT_EQ(rec.requests[0].main.formula("PktGelb").toString(), "2");
    EXPECT_TRUE(rec.requests[1].templateFile.endsWith("VNX_FpVereine.RPT"));
    // Anzeige tells the template which single value is printed: 2 for the red cards here, 4 for
    // the goals in the last request.
    EXPECT_EQ(rec.requests[1].main.formula("Anzeige").toInt(), 2);
    EXPECT_EQ(tempRows("Verein"), "FC Nord,FC Nord"); // the last print: FC Nord's scorers
    EXPECT_TRUE(rec.requests[2].templateFile.endsWith("VNX_FpSpPkt.RPT"));
    EXPECT_EQ(rec.requests[2].main.formula("Verein").toString(), ""); // "alle Vereine"
    EXPECT_EQ(rec.requests[2].title, "Fairplay-Tabelle Vereine");
    EXPECT_TRUE(rec.requests[3].templateFile.endsWith("VNX_FpSpieler.RPT"));
    EXPECT_EQ(rec.requests[3].title, "Torschützenliste");
    EXPECT_EQ(rec.requests[3].main.formula("Anzeige").toInt(), 4);
    EXPECT_EQ(rec.requests[3].main.formula("Verein").toString(), "FC Nord");
    EXPECT_TRUE(box().texts().isEmpty()) << box().texts().join("|").toStdString();

    // The window is still on FC Nord's goals, so the next print needs exactly the template deleted
    // here.
    QFile::remove(programDir() + "Berichte/VNX_FpSpieler.RPT");
    click("btnDrucken");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Bericht-Datei nicht gefunden");
    // The path in the middle depends on the folder the test runs in, so only the start and the end
    // of the text are compared.
    EXPECT_TRUE(box().shown[0].text.startsWith("Die Bericht-Datei ") && box().shown[0].text.endsWith("VNX_FpSpieler.RPT konnte nicht gefunden werden !"));
    // Still four: the missing template is noticed before a request is made.
    EXPECT_EQ(rec.requests.size(), 4u);
}

TEST_F(FairPlayWindow, WithoutALoadedPlanNothingIsShownOrPrinted)
{
    // Must come before open(), which builds the window from the global state.
    Global().CurrentPlanID = 0;
    open();
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->cell(Start::CName, 1), "");
    EXPECT_FALSE(child<QWidget>(w.get(), "btnKurz")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w.get(), "SpeedButton1")->isEnabled());
    report::ScopedReportRecorder rec;
    // The print button stays enabled without a plan; it answers with a box, and no request reaches
    // the recorder.
    click("btnDrucken");
    EXPECT_EQ(box().texts(), QStringList{"Keine Daten vorhanden !"});
    EXPECT_EQ(box().shown[0].title, "Fairplaytabelle drucken");
    EXPECT_TRUE(rec.requests.empty());
}

// --- Quick entry: day 1 FC Nord - FC Nord II (SV Süd has a bye); day 2 two matches of a fourth
// club stored out of order; day 3 without matches.
class QuickEntry : public test::FairPlayFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the lines below add a fourth club to the plan it has set
        // up.
        FairPlayFixture::SetUp();
        GlobalContext& g = Global();
        // The club count and the list of clubs are kept apart, so adding a club means changing
        // both.
        g.CurrentClubCount = 4;
        g.PlanClubs.push_back(Vereine{4, "300", "TuS Ost"});
        // The arguments are matchday, match number, home slot and away slot. Match 4 of day 2 is
        // inserted before match 3, so a list in stored order would differ from one by match
        // number.
        fixture(1, 1, 1, 2);
        fixture(2, 4, 2, 1);
        fixture(2, 3, 3, 4);
    }
    void open()
    {
        copyShipped("Berichte/VNX_FpVerMan.RPT");
        w = std::make_unique<ui::TFPKurz>();
        w->show();
    }
    TStringAlignGrid* grid() { return child<TStringAlignGrid>(w.get(), "G"); }
    void click(const char* name) { child<QAbstractButton>(w.get(), name)->click(); }
    // Takes the row before the column, as QTableWidget::item does, whereas cell() and cellColor()
    // of the grid take the column first.
    void clickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton, int times = 1)
    {
        // Item views receive mouse events on their viewport, so the click goes there, to the
        // middle of the cell.
        const QRect r = grid()->visualItemRect(grid()->item(row, col));
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(grid()->viewport(), button, {}, r.center());
    }
    QString names()
    {
        QStringList s;
        for (int r = 1; r < grid()->rowCount(); ++r)
            s << grid()->cell(ui::TFPKurz::ColName, r);
        return s.join(",");
    }
    QString stored(int matchday, int slot)
    {
        // The four counts are separated by slashes and the three incidents follow without any:
        // "12/0/0/0/100" is 12 yellow cards and the spectator incident. Without a row the result
        // is an empty string, which is how the tests see that nothing was stored.
        return db::scalar(divisionDb(),
                          "SELECT Gelb || '/' || GR || '/' || Rot || '/' || Zeit || '/' || Zuschauer || NichtAntreten || Abbruch FROM Fairverein "
                          "WHERE PlanID = 7 AND Spieltag = ? AND VStaff = ? ORDER BY LfdNr LIMIT 1",
                          {matchday, slot})
            .toString();
    }
    // Counts the stored rows of plan 7, not the rows of the grid.
    int rowCount() { return db::scalar(divisionDb(), "SELECT COUNT(*) FROM Fairverein WHERE PlanID = 7").toInt(); }

    std::unique_ptr<ui::TFPKurz> w;
};

TEST_F(QuickEntry, FirstOpeningCreatesTheZeroRowsAndShowsThePairs)
{
    // The base fixture stores some rows, and with rows of day 1 present nothing is created on
    // opening; the table must be empty for the first opening to be tested.
    db::exec(divisionDb(), "DELETE FROM Fairverein");
    open();
    EXPECT_EQ(rowCount(), 3 * 4); // every day and slot
    // SUM over no rows is NULL and also reads as 0, so this check means something only together
    // with the row count above.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT SUM(Gelb + GR + Rot + Zeit + Zuschauer + NichtAntreten + Abbruch) FROM Fairverein").toInt(), 0);
    EXPECT_EQ(child<QComboBox>(w.get(), "SpTagCombo")->count(), 3);
    EXPECT_EQ(names(), "FC Nord,FC Nord II"); // SV Süd and TuS Ost have no match
    EXPECT_TRUE(grid()->isColumnHidden(ui::TFPKurz::ColSlot));
    EXPECT_EQ(grid()->cellColor(ui::TFPKurz::ColPoints, 1), ui::TFPKurz::pointsColour());
    // Day 1 is shown first, so there is no day to go back to.
    EXPECT_FALSE(child<QWidget>(w.get(), "btnZurueck")->isEnabled());

    click("btnVor");
    EXPECT_EQ(names(), "SV Süd,TuS Ost,FC Nord II,FC Nord"); // by match number
    // Rows 1 and 2 are the first match and stay white, rows 3 and 4 the second and are cream, so
    // the colour shows which two clubs belong together.
    EXPECT_EQ(grid()->cellColor(ui::TFPKurz::ColName, 2), QColor(255, 255, 255));
    EXPECT_EQ(grid()->cellColor(ui::TFPKurz::ColName, 3), ui::TFPKurz::creamColour());
    EXPECT_EQ(grid()->cellColor(ui::TFPKurz::ColSpectators, 3), ui::TFPKurz::creamColour());
}

// The steps build on each other over three days. Counts go up by a left click and down by a right
// one, incidents are toggled, and leaving a day in any of the ways used here stores it.
TEST_F(QuickEntry, ClicksCountToggleAndStoreOnEveryChangeOfDay)
{
    open(); // day 1 rows exist: nothing is created
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(grid()->cellColor(ui::TFPKurz::ColSpectators, 1), ui::TFPKurz::setColour()); // FC Nord's stored incident
    EXPECT_EQ(grid()->cell(ui::TFPKurz::ColPoints, 1), "10");
    clickCell(1, 5); // off again
    // Three up and one down leave 2 yellow cards. At 2 points each that is 4, the spectator
    // incident with its 10 points having just been taken off.
    clickCell(1, 1, Qt::LeftButton, 3);
    clickCell(1, 1, Qt::RightButton);
    clickCell(1, 3, Qt::RightButton); // not below 0
    EXPECT_EQ(grid()->cell(1, 1), "2");
    EXPECT_EQ(grid()->cell(3, 1), "0");
    EXPECT_EQ(grid()->cell(ui::TFPKurz::ColPoints, 1), "4");
    // Column 6 is worth 20 points, and a second click takes them away again, so nothing of it may
    // be stored.
    clickCell(2, 6);
    EXPECT_EQ(grid()->cell(ui::TFPKurz::ColPoints, 2), "20");
    clickCell(2, 6);
    EXPECT_EQ(grid()->cell(ui::TFPKurz::ColPoints, 2), "0");
    // This one is left on and appears as the last digit of the stored text of slot 2.
    clickCell(2, 7);

    click("btnVor"); // stores day 1; FC Nord II had no row of day 1: created
    EXPECT_EQ(stored(1, 1), "2/0/0/0/000");
    EXPECT_EQ(stored(1, 2), "0/0/0/0/001");
    EXPECT_EQ(stored(1, 3), ""); // the bye club gets no row
    EXPECT_EQ(grid()->cellColor(ui::TFPKurz::ColAbandoned, 1), ui::TFPKurz::setColour()); // SV Süd's flags of day 2
    EXPECT_EQ(grid()->cell(ui::TFPKurz::ColPoints, 1), "50");

    click("btnLetzter"); // day 3 has no match: the rows stay, with day 3's (missing) counts
    EXPECT_EQ(names(), "SV Süd,TuS Ost,FC Nord II,FC Nord");
    EXPECT_EQ(grid()->cell(1, 1), "0");
    EXPECT_FALSE(child<QWidget>(w.get(), "btnVor")->isEnabled());
    // Leaving day 2 stores a row for TuS Ost too, although nothing was entered for it.
    EXPECT_EQ(stored(2, 4), "0/0/0/0/000");
    // Row 2 is still TuS Ost, slot 4, taken over from day 2. The count must nevertheless go to day
    // 3, which is the day being shown.
    clickCell(2, 2);
    click("btnBeenden"); // closing stores the day shown
    EXPECT_EQ(stored(3, 4), "0/1/0/0/000");
}

// Space on the current cell does what a left click does: one more, or the incident toggled.
TEST_F(QuickEntry, SpaceCountsAndTogglesTheCurrentCell)
{
    open();
    TStringAlignGrid* g = grid();
    g->setFocus();
    g->setCurrentCell(1, ui::TFPKurz::ColSpectators);
    // The incident is on when the window opens, so one press clears it; slot 1 is therefore stored
    // with all zeros.
    QTest::keyClick(g, Qt::Key_Space); // FC Nord's stored incident off
    g->setCurrentCell(2, 1);
    QTest::keyClick(g, Qt::Key_Space);
    QTest::keyClick(g, Qt::Key_Space);
    g->setCurrentCell(2, ui::TFPKurz::ColAbandoned);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->cell(1, 2), "2");
    EXPECT_EQ(g->cellColor(ui::TFPKurz::ColAbandoned, 2), ui::TFPKurz::setColour());
    click("btnVor");
    EXPECT_EQ(stored(1, 1), "0/0/0/0/000");
    EXPECT_EQ(stored(1, 2), "2/0/0/0/001");
}

TEST_F(QuickEntry, TypedCountsAreCheckedAndThePrintSumsEveryDay)
{
    open();
    // Setting the text of the item changes the cell as a finished edit would, without opening an
    // editor.
    QTableWidgetItem* yellow = grid()->item(1, 1);
    yellow->setText("x");
    QApplication::processEvents(); // the box follows the cell's commit
    EXPECT_EQ(box().texts(), QStringList{"Bitte geben Sie eine ganze Zahl von 0 bis 99 ein."});
    EXPECT_EQ(box().shown[0].title, "Fairplay-Tabelle");
    EXPECT_EQ(yellow->text(), "0");
    yellow->setText("12");
    // 12 yellow cards at 2 points and the stored spectator incident at 10 give 34.
    EXPECT_EQ(grid()->cell(ui::TFPKurz::ColPoints, 1), "34");
    // A blank cell is accepted and stored as 0, as the second place of the stored text below
    // shows.
    grid()->item(1, 2)->setText(" ");
    EXPECT_EQ(box().shown.size(), 1u);

    report::ScopedReportRecorder rec;
    click("btnDruckAb"); // stores day 1 first
    EXPECT_EQ(stored(1, 1), "12/0/0/0/100");
    ASSERT_EQ(rec.requests.size(), 1u);
    EXPECT_TRUE(rec.requests[0].main.sortDescending.at(0));
    EXPECT_EQ(rec.requests[0].main.formula("Staffel").toString(), "Kreisliga A");
    QStringList sums;
    QSqlQuery q = db::exec(db::connection(Global().TempFilesDir), "SELECT Verein || ':' || G || '/' || NA FROM Temp ORDER BY rowid");
    while (q.next())
        sums << q.value(0).toString();
    // The sums cover all stored days, not just the one shown: SV Süd has a bye on day 1, and its 9
    // yellow cards come from day 2.
    EXPECT_EQ(sums, QStringList({"FC Nord:12/0", "FC Nord II:0/0", "SV Süd:9/1"})); // day 2, never shown, counts
    // Both buttons print the same report; only the direction of the first sort key differs.
    click("btnDruckAuf");
    EXPECT_FALSE(rec.requests[1].main.sortDescending.at(0));
}

// The edit state of a view, which only the view itself asks.
struct StatePeek : QAbstractItemView {
    using QAbstractItemView::state;
    // The enumeration is protected in QAbstractItemView. The constant gives its value a name that
    // the test may use; no object of this type is ever made.
    static constexpr State kEditing = EditingState;
};

// A wrong count typed into a cell and committed by Enter or Tab: the box comes once the cell's edit has
// ended, Enter on it closes it, the window lives on with the old count, and the next count typed
// is taken. The box opened inside the commit ended the program.
TEST_F(QuickEntry, WrongCountByEnterOrTabThenEnterOnTheBoxKeepsTheOldCount)
{
    // Real message boxes instead of the scripted ones, because the test is about the event loop a
    // real box runs while the cell is being committed.
    ui::QtDialogs real;
    // Puts the scripted dialogs back however the test ends, also when an ASSERT returns early. It
    // is declared after the real dialogs and so destroyed before them, and the global pointer
    // never refers to a dead object.
    struct Back {
        Dialogs* scripted;
        ~Back() { setDialogs(scripted); }
    } back{&dialogs()};
    setDialogs(&real);
    open();
    ui::prepareForm(w.get());
    w->activateWindow();
    // Without an active window there is no focus widget, and the keys below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QStringList told;
    // Becomes null if the grid is deleted, so the check in the loop can notice that the window did
    // not survive the box.
    const QPointer<TStringAlignGrid> g = grid();
    // The box blocks the test in its own event loop. The timer keeps firing inside that loop and
    // is what presses Enter.
    QTimer enter;
    enter.setInterval(5);
    QObject::connect(&enter, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Waits for a later tick until the box is the active window, so that the Enter goes to the
        // box.
        if (!box || QApplication::activeWindow() != box || told.size() > 5)
            return;
        told << box->text();
        // state() is protected, but a pointer to it named through StatePeek has the type of a
        // QAbstractItemView member and can be applied to the grid. A cell still in editing adds a
        // second text, which makes the comparison in the loop fail.
        if ((g.data()->*&StatePeek::state)() == StatePeek::kEditing)
            told << QStringLiteral("shown while the cell is being edited");
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    enter.start();
    g->setFocus();
    const QString old = g->cell(ui::TFPKurz::ColYellow, 1);
    // Typed on the cell: the first key opens its editor, the others go into it.
    const auto type = [](const QString& text, Qt::Key commit) {
        // The focus widget is looked up again for each key, because after the first one the focus
        // has moved from the grid to the cell's editor.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), commit);
    };
    // No number, a fraction and a number below 0. "-1" is committed by Tab, the others by Enter,
    // and the repeated "+" shows that the window still reacts after the Tab.
    for (const char* typed : {"+", "1,5", "-1", "+"}) {
        g->setCurrentCell(1, ui::TFPKurz::ColYellow);
        type(QString::fromLatin1(typed), *typed == '-' ? Qt::Key_Tab : Qt::Key_Return);
        // Waits up to 20 times 10 ms. The box opens and is closed by the timer inside qWait, which
        // runs the event loop.
        for (int i = 0; i < 20 && told.size() < 1; ++i)
            QTest::qWait(10);
        QApplication::processEvents();
        ASSERT_TRUE(w && g && w->isVisible()) << typed;
        EXPECT_EQ(told, QStringList{"Bitte geben Sie eine ganze Zahl von 0 bis 99 ein."}) << typed;
        EXPECT_EQ(g->cell(ui::TFPKurz::ColYellow, 1), old) << typed;
        told.clear();
        w->activateWindow(); // the window the box came from is the active one again
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        EXPECT_EQ(QApplication::focusWidget(), g.data()) << typed;
    }
    g->setCurrentCell(1, ui::TFPKurz::ColYellow);
    type(QStringLiteral("7"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(g->cell(ui::TFPKurz::ColYellow, 1), "7");
    // w belongs to the fixture and would outlive the real dialogs, which are local to this test,
    // so the window is destroyed here.
    w.reset();
}

} // namespace

// Counts typed and Tab pressed on: past the row's counts the keys reach "speichern" next, which
// stores what was typed.
TEST_F(QuickEntry, TabFromTheCountsReachesSave)
{
    open();
    ui::installEnterAsTab(w.get());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    grid()->setFocus();
    grid()->setCurrentCell(1, ui::TFPKurz::ColYellow);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    QStringList passed;
    // At most eight steps, so the test ends with a failed comparison if the focus never gets to
    // the button.
    for (int i = 0; i < 8 && QApplication::focusWidget()->objectName() != "btnSpeichern"; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        passed << QApplication::focusWidget()->objectName();
    }
    // The grid and its editors are filtered out by name. Exactly one entry means that no other
    // button took the focus on the way.
    EXPECT_EQ(passed.filter(QRegularExpression("^btn")), QStringList{"btnSpeichern"}) << passed.join(' ').toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The hidden slot column tells which club stands in row 1, so the row can be found in the
    // database without relying on the order shown.
    EXPECT_TRUE(stored(1, grid()->cell(ui::TFPKurz::ColSlot, 1).toInt()).startsWith("2/")) << stored(1, 1).toStdString();
}

// Leaving asks only when the counts and incidents the close stores differ from the day as shown
// or stored: a count typed over and typed back, a cell's editor opened on its count and an
// emptied 0 (stored as 0) ask nothing; a count typed asks, and "Ja" stores it.
TEST_F(QuickEntry, LeavingAsksOnlyForChangedCounts)
{
    using ui::TFPKurz;
    // The count columns stand in the order yellow, GR, red, time, so red is two after yellow and
    // the third number of the stored text.
    const int red = TFPKurz::ColYellow + 2;
    enum class Way { Escape, Frame };
    // On FC Nord's cell as the user types: the first key opens the cell's editor.
    const auto typeCell = [this](int col, const QString& text) {
        grid()->setFocus();
        grid()->setCurrentCell(1, col);
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const auto openEditor = [this](int col) {
        grid()->setFocus();
        grid()->setCurrentCell(1, col);
        // F2 opens the editor on the existing count; typing a character would replace it.
        QTest::keyClick(grid(), Qt::Key_F2);
    };
    const struct {
        const char* name;
        Way way;
        std::function<void()> doing;
        bool asks;
    } cases[] = {
        {"a count typed over and typed back", Way::Escape,
         [&] {
             // The stored count is 0, so 7 and then 0 ends where it began. The comparison has to
             // be by value, not by whether a cell was touched.
             typeCell(TFPKurz::ColYellow, "7");
             typeCell(TFPKurz::ColYellow, "0");
         },
         false},
        {"a cell's editor open on its count", Way::Frame, [&] { openEditor(red); }, false},
        {"a 0 emptied", Way::Escape,
         [&] {
             openEditor(TFPKurz::ColTime);
             // F2 selects the whole text. End drops the selection and puts the cursor behind the
             // 0, which Backspace then removes.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         false},
        {"a count typed", Way::Frame, [&] { typeCell(red, "3"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ui::prepareForm(w.get());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        const QString before = stored(1, 1);
        // Each case relies on this starting row; it fails here if the case before left something
        // behind.
        ASSERT_EQ(before, "0/0/0/0/100");
        c.doing();
        box().clear();
        // The answer is ready in all cases, also where no question is expected; a question asked
        // wrongly shows up in texts() below.
        box().answer(Answer::Yes);
        test::leaveByEscapeOrFrame(w.get(), c.way != Way::Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(box().texts(), c.asks ? QStringList{"Änderungen speichern?"} : QStringList());
        EXPECT_EQ(stored(1, 1), c.asks ? "0/0/3/0/100" : before);
        // The old window goes first. Assigning in open() would build the new one while the old one
        // still exists.
        w.reset();
        // Takes back the 3 red cards of the case that stores; for the other cases the statement
        // changes nothing.
        db::exec(divisionDb(), "UPDATE Fairverein SET Rot = 0 WHERE PlanID = 7 AND Spieltag = 1 AND VStaff = 1");
    }
}

// Counts stored through the quick entry show in the club table at once, in the order chosen.
TEST_F(FairPlayWindow, ClubTableFollowsTheQuickEntry)
{
    open();
    click("btnRot");
    const QString before = column(Start::CName) + "|" + column(Start::CPoints);
    // Takes the place of running the quick entry: the row for FC Nord II is written directly, and
    // the caller is told that the dialog was accepted.
    ui::setModalRunner([this](QDialog*) {
        db::exec(divisionDb(), "INSERT INTO Fairverein (PlanID, Spieltag, VStaff, Gelb, GR, Rot, Zeit, Zuschauer, NichtAntreten, Abbruch) "
                               "VALUES (7, 3, 2, 0, 0, 0, 0, 1, 1, 0)");
        return int(QDialog::Accepted);
    });
    click("btnKurz");
    // The runner captures the fixture, so it is removed before the test is over.
    ui::setModalRunner({});
    const QString after = column(Start::CName) + "|" + column(Start::CPoints);
    // The new row has no red card, so the order by red cards cannot change. The difference has to
    // come from the points, which is why they are part of the compared text.
    EXPECT_NE(after, before);
    EXPECT_TRUE(child<QToolButton>(w.get(), "btnRot")->isChecked());
    click("btnVerein"); // read afresh by the mode button
    click("btnRot");
    // Reading the table again gives the same text, so the display after the quick entry was
    // already complete.
    EXPECT_EQ(column(Start::CName) + "|" + column(Start::CPoints), after);
}
