/*
 * Drives the registration window and the player appearance window through their named child
 * widgets, as a user would, on the data of the shared fixture. Each test opens the window itself,
 * so it can change the database or the global state first, and then compares grid cells, labels,
 * stored rows and the texts of the scripted message boxes. Grid rows are counted from 1 because
 * row 0 is the heading. The print tests send the report to a folder named by an environment
 * variable and read the PDF back. Tests that press keys activate the window first, since keyboard
 * focus depends on it.
 */
#include "ListFixture.h"

#include "common/Controls.h"
#include "common/PdfText.h"
#include "common/RowKeys.h"

#include "core/ui/TVLComboBox.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/TStringAlignGrid.h"
#include "registration/ui/TMeldeSpEinsatz.h"
#include "registration/ui/TMeldeStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

using namespace vnx;
using namespace vnx::registration;
using vnx::test::child;
using vnx::test::kSeason;
using Col = vnx::ui::TMeldeStart::Col;

namespace {

// Fixture for the registration window. Its helpers look the widgets up by object name on each
// call, so they go on working after a test has replaced the window.
class MeldeStart : public test::ListFixture {
protected:
    void open()
    {
        // The new window is built before the assignment destroys the old one. A test that reopens
        // calls w.reset() first, or two windows would exist for a moment.
        w = std::make_unique<ui::TMeldeStart>();
        w->show();
    }
    TStringAlignGrid* grid() { return child<TStringAlignGrid>(w.get(), "G"); }
    // The column comes first here, while setCurrentCell takes the row first; swapping them
    // compiles without a warning.
    QString cell(int col, int row) { return grid()->cell(col, row); }
    // Gives the first row with this name, or -1 if there is none. The number holds only until the
    // grid is sorted or filled again.
    int rowOf(const QString& name)
    {
        for (int r = 1; r < grid()->rowCount(); ++r)
            if (cell(Col::ColName, r) == name)
                return r;
        return -1;
    }
    void choose(const char* combo, int index)
    {
        auto* c = child<QComboBox>(w.get(), combo);
        c->setCurrentIndex(index);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand to run the window's reaction.
        Q_EMIT c->activated(index);
    }
    // A disabled button ignores click(), so a test that expects an effect also depends on the
    // button being enabled.
    void click(const char* name) { child<QAbstractButton>(w.get(), name)->click(); }
    // Types into a date edit as the user would and leaves it.
    void typeDate(const char* edit, const QString& text)
    {
        QLineEdit* le = child<OptionalDateEdit>(w.get(), edit)->lineEdit();
        test::typeText(le, text);
        // The focus does not really leave the field here, so the signal that starts the check of
        // the date is sent by hand.
        Q_EMIT le->editingFinished();
        QApplication::processEvents(); // a refusal's box follows the edit
    }
    // Sends the heading's signal directly, without a mouse position, so it works for columns
    // scrolled out of view too.
    void header(int col) { Q_EMIT grid()->horizontalHeader()->sectionClicked(col); }

    // Destroyed before the members of the base fixture, so the window never outlives them.
    std::unique_ptr<ui::TMeldeStart> w;
};

TEST_F(MeldeStart, OpensOnTheLoadedPlanWithMarksAndStatus)
{
    open();
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbSpielzeit")->currentText(), kSeason);
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbStaffel")->currentText(), "Kreisliga A");
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->count(), 3);
    // Class 4 belongs to the limit 01.01.1994 in the next check, as in the table of limits for the
    // season 2008/2009.
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbAltersklasse")->currentIndex(), 4);
    EXPECT_EQ(child<OptionalDateEdit>(w.get(), "edDatKontrolle")->text(), "01.01.1994");
    EXPECT_EQ(child<QLabel>(w.get(), "StatusBar1")->text(), "4 Spieler in den Staffeldaten");
    EXPECT_EQ(Global().SelectedClubStaffNr, 1);
    EXPECT_TRUE(grid()->isColumnHidden(Col::ColKey));
    const int p1 = rowOf("Adler");
    const int p3 = rowOf("Christ");
    EXPECT_EQ(grid()->cellColor(Col::ColMark, p1), ui::TMeldeStart::wasSuspendedColour());
    EXPECT_EQ(grid()->cellHint(Col::ColMark, p1), "Spieler war gesperrt");
    EXPECT_EQ(grid()->cellColor(Col::ColMark, p3), ui::TMeldeStart::suspendedColour());
    EXPECT_EQ(cell(Col::ColFrom, p3), "");
    EXPECT_EQ(cell(Col::ColTo, p3), "01.01.2009");
    EXPECT_EQ(cell(Col::ColMatches, p3), "3");
    EXPECT_EQ(child<OptionalDateEdit>(w.get(), "EdGebDat")->text(), "01.05.1990"); // row 1's dates in the edits
    EXPECT_TRUE(child<QToolButton>(w.get(), "btnSpieler")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(w.get(), "btnEinsatz")->isEnabled());

    // The chain season -> plan -> club; another plan disables the take-over.
    choose("cmbStaffel", 1); // Kreisliga B
    EXPECT_EQ(registrationState().RegistrationPlanID, 8);
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->currentText(), "TuS Ost");
    EXPECT_EQ(child<QLabel>(w.get(), "StatusBar1")->text(), "0 Spieler in den Staffeldaten");
    // The heading and one empty row: an empty list still keeps one row below the heading.
    EXPECT_EQ(grid()->rowCount(), 2);
    // Plan 8 is shown but plan 7 is loaded, and players can only be taken over into the loaded
    // plan.
    EXPECT_FALSE(child<QToolButton>(w.get(), "btnSpieler")->isEnabled());
    EXPECT_EQ(child<QToolButton>(w.get(), "btnSpieler")->toolTip(), "Spieler können nur in die geladene Staffel übernommen werden");
    // Changed while the window is open: the number of slots must be read when the plan is chosen,
    // not when the window opens.
    db::exec(divisionDb(), "UPDATE PlanID SET Vereine = 0 WHERE IDNr = 9");
    choose("cmbStaffel", 2); // Kreisliga C without slots: empty lists
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->count(), 0);
    EXPECT_EQ(cell(Col::ColName, 1), "");
    choose("cmbStaffel", 0);
    // The combo box counts from 0 and the slots from 1, so index 1 is slot 2, as
    // SelectedClubStaffNr shows below.
    choose("cmbVereine", 1);
    EXPECT_EQ(cell(Col::ColName, 1), "Engel");
    EXPECT_EQ(Global().SelectedClubStaffNr, 2);

    // The shared state outlives the window.
    w->close();
    // Destroyed, not only closed, so that the values checked next cannot come from the window.
    w.reset();
    EXPECT_EQ(registrationState().RegistrationPlanID, 7);
    EXPECT_EQ(registrationState().RegistrationPlanName, "Kreisliga A");
    open();
    EXPECT_EQ(registrationState().RegistrationClubCount, 3);
}

TEST_F(MeldeStart, TypedDatesStoredWhenTheRowChanges)
{
    open();
    const int p1 = rowOf("Adler");
    grid()->setCurrentCell(p1, Col::ColName);
    // Digits without dots are accepted as day, month and year; the cell shows the full form at
    // once, before anything is stored.
    typeDate("EdGebDat", "01012000");
    EXPECT_EQ(cell(Col::ColBirth, p1), "01.01.2000");
    // Moving to another row is what triggers the store for the row just left.
    grid()->setCurrentCell(rowOf("Berg"), Col::ColName);
    EXPECT_EQ(stored("GebDat", "P1"), "2000-01-01");
    EXPECT_EQ(master("GebDat", "P1"), "2000-01-01");

    // Without CheckBox1 only the list changes.
    child<QCheckBox>(w.get(), "CheckBox1")->setChecked(false);
    grid()->setCurrentCell(p1, Col::ColName);
    // Read with the day first: 2 March, stored as 2009-03-02.
    typeDate("EdSpBer", "2.3.2009");
    grid()->setCurrentCell(rowOf("Berg"), Col::ColName);
    EXPECT_EQ(stored("SpielBerPflicht", "P1"), "2009-03-02");
    EXPECT_EQ(master("SpielBerPflicht", "P1"), "2008-07-01"); // both dates went there with the first store

    // An emptied date is emptied in the grid only.
    grid()->setCurrentCell(p1, Col::ColName);
    typeDate("EdGebDat", "");
    EXPECT_EQ(cell(Col::ColBirth, p1), "");
    grid()->setCurrentCell(rowOf("Berg"), Col::ColName);
    // An empty field means "leave the column alone" to the store, so the date stored earlier
    // stays.
    EXPECT_EQ(stored("GebDat", "P1"), "2000-01-01");

    // A text that is no date is refused and nothing is stored.
    grid()->setCurrentCell(rowOf("Christ"), Col::ColName);
    // 31 February: the digits have the right shape but name no day.
    typeDate("EdGebDat", "31022000");
    // Asserted, because the next line reads the first box.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.contains("kein gültiges Datum"));
    EXPECT_EQ(child<OptionalDateEdit>(w.get(), "EdGebDat")->text(), "03.02.1985");
    // The field has gone back to the row's own date, so leaving the row afterwards must not change
    // the stored one.
    grid()->setCurrentCell(rowOf("Berg"), Col::ColName);
    EXPECT_EQ(stored("GebDat", "P3"), "1985-02-03");

    // A pending date is stored on closing too.
    grid()->setCurrentCell(rowOf("Christ"), Col::ColName);
    typeDate("EdGebDat", "04.04.1984");
    w->close();
    EXPECT_EQ(stored("GebDat", "P3"), "1984-04-04");
}

// Leaving asks only when a date field shows another text than the player's row gave it: a digit
// typed and deleted, in either field, and a date typed over by itself ask nothing and store
// nothing; a changed date asks, and "Ja" stores it.
TEST_F(MeldeStart, LeavingAsksOnlyForAChangedDate)
{
    enum class Way { Escape, Frame };
    // Looks the field up at each call because every case below opens a new window.
    const auto field = [this](const char* name) { return child<OptionalDateEdit>(w.get(), name)->lineEdit(); };
    const auto typeAndDelete = [&](const char* name) {
        QLineEdit* e = field(name);
        e->setFocus();
        // Puts the cursor at the end and drops any selection; otherwise the digit would replace
        // the selected date instead of being added to it.
        e->end(false);
        QTest::keyClick(e, Qt::Key_1);
        QTest::keyClick(e, Qt::Key_Backspace);
    };
    const auto typeOver = [&](const char* name, const QString& text) {
        QLineEdit* e = field(name);
        e->setFocus();
        // With the whole text selected, the first key replaces it, so the field holds just what is
        // typed.
        e->selectAll();
        QTest::keyClicks(e, text);
    };
    const struct {
        const char* name;
        Way way;
        std::function<void()> doing;
        const char* stored; // GebDat afterwards; nullptr: as before, and not asked
    } cases[] = {
        {"a digit typed and deleted", Way::Escape, [&] { typeAndDelete("EdGebDat"); }, nullptr},
        {"a digit typed and deleted in the other date", Way::Frame, [&] { typeAndDelete("EdSpBer"); }, nullptr},
        {"the date typed over by itself", Way::Frame, [&] { typeOver("EdGebDat", field("EdGebDat")->text()); }, nullptr},
        {"a date typed", Way::Escape, [&] { typeOver("EdGebDat", "02.05.1990"); }, "1990-05-02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the date that a case with a store leaves behind, so that the cases stay
        // independent of their order. It finds nothing to change until such a case has run.
        db::exec(divisionDb(), "UPDATE StSpieler SET GebDat = '1990-05-01' WHERE PlanID = 7 AND GebDat = '1990-05-02'");
        open();
        ui::prepareForm(w.get());
        w->activateWindow();
        // Without an active window setFocus would not give the field the keyboard focus, and the
        // test would say nothing about leaving by keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // The hidden key column holds the pass number of the player in row 1, whose dates the
        // fields show.
        const QString pass = cell(Col::ColKey, 1);
        ASSERT_EQ(field("EdGebDat")->text(), "01.05.1990");
        ASSERT_EQ(stored("GebDat", pass), "1990-05-01");
        c.doing();
        // Cleared after the typing, so that the texts checked below come from leaving alone.
        box().clear();
        // Prepared for the cases that must not ask as well: if one did ask, its text would show up
        // in the check below.
        box().answer(Answer::Yes);
        test::leaveByEscapeOrFrame(w.get(), c.way != Way::Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(box().texts(), c.stored ? QStringList{"Änderungen speichern?"} : QStringList());
        EXPECT_EQ(stored("GebDat", pass), c.stored ? c.stored : "1990-05-01");
        w.reset();
    }
}

TEST_F(MeldeStart, HeaderSortsAndRenumbers)
{
    open();
    header(Col::ColBirth); // earliest first, without date last
    EXPECT_EQ(cell(Col::ColName, 1), "Christ");
    EXPECT_EQ(cell(Col::ColName, 2), "Adler");
    EXPECT_EQ(cell(Col::ColName, 3), "Dorn");
    EXPECT_EQ(cell(Col::ColName, 4), "Berg");
    // The running numbers belong to the rows, not to the players, so they read 1 to 4 again after
    // sorting.
    EXPECT_EQ(cell(Col::ColNr, 1), "1");
    EXPECT_EQ(cell(Col::ColNr, 4), "4");
    header(Col::ColComp);
    EXPECT_EQ(cell(Col::ColName, 1), "Adler");
    EXPECT_EQ(cell(Col::ColName, 2), "Christ");
    header(Col::ColName);
    EXPECT_EQ(cell(Col::ColName, 1), "Adler");
    EXPECT_EQ(cell(Col::ColName, 4), "Dorn");
}

// "geboren vor" is checked when left, by Enter or Tab, as the two date fields above it: a text that
// is no date is refused with the message naming the field, and the field shows the last date it
// took, the keys back in it; a date is taken and shown whole.
TEST_F(MeldeStart, TheBirthLimitIsCheckedWhenLeft)
{
    open();
    ui::prepareForm(w.get());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Sets the known starting value 01.01.2002, which the first refusals must bring back.
    choose("cmbAltersklasse", 8);
    QLineEdit* limit = child<OptionalDateEdit>(w.get(), "edDatKontrolle")->lineEdit();
    // The cases build on each other: the fourth is accepted and makes 01.01.2005 the date that the
    // refusal after it restores. Reordering them changes the expected texts.
    const struct {
        const char* typed;
        Qt::Key key;
        const char* shown; // after leaving
        bool refused;
    } cases[] = {
        {"+", Qt::Key_Return, "01.01.2002", true},
        {"+", Qt::Key_Tab, "01.01.2002", true},
        {"31022000", Qt::Key_Tab, "01.01.2002", true},
        {"1.1.05", Qt::Key_Return, "01.01.2005", false},
        {"ä", Qt::Key_Tab, "01.01.2005", true},
        {"", Qt::Key_Tab, "", false},
    };
    for (const auto& c : cases) {
        box().clear();
        limit->setFocus();
        limit->selectAll();
        // Empties the field first, so that a case with nothing typed leaves it empty; an empty
        // limit is accepted without a box.
        QTest::keyClick(limit, Qt::Key_Delete);
        // The character is sent as the text of a key event, because "ä" has no plain key code as
        // the digits have.
        for (const QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, limit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(limit, c.key);
        QApplication::processEvents();
        EXPECT_EQ(limit->text(), c.shown) << c.typed;
        // Asserted, because the refused cases then read the first box.
        ASSERT_EQ(box().shown.size(), c.refused ? 1u : 0u) << c.typed;
        if (c.refused) {
            EXPECT_TRUE(box().shown[0].text.contains("geboren vor")) << box().shown[0].text.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), limit) << c.typed; // the next keys correct it
        }
    }
}

TEST_F(MeldeStart, AgeClassesAndTheBirthDateCheck)
{
    open();
    choose("cmbAltersklasse", 0);
    EXPECT_EQ(child<OptionalDateEdit>(w.get(), "edDatKontrolle")->text(), "01.01.1988");
    choose("cmbAltersklasse", 8);
    EXPECT_EQ(child<OptionalDateEdit>(w.get(), "edDatKontrolle")->text(), "01.01.2002");

    typeDate("edDatKontrolle", "01.01.1986");
    click("btnDatKontrolle");
    // Asks whether the panel would be seen whenever the window is, so the answer does not depend
    // on the window itself being on screen.
    EXPECT_TRUE(child<QWidget>(w.get(), "PnlGebDat")->isVisibleTo(w.get()));
    EXPECT_EQ(child<QLabel>(w.get(), "lblGebDat")->text(), "vor dem 01.01.1986 geboren");
    auto* gg = child<TStringAlignGrid>(w.get(), "GG");
    // The heading and two players: with the limit 01.01.1986 Christ, born 1985, is in and Adler,
    // born 1990, is out.
    ASSERT_EQ(gg->rowCount(), 3);
    EXPECT_EQ(gg->cell(1, 1), "Christ");
    EXPECT_EQ(gg->cell(4, 1), "FC Nord");
    EXPECT_EQ(gg->cell(1, 2), "Engel"); // every club of the plan
    EXPECT_EQ(gg->cell(4, 2), "FC Nord II");

    typeDate("edDatKontrolle", "01.01.1950");
    click("btnDatKontrolle");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Es wurden keine Spieler gefunden, die vor dem 01.01.1950 geboren wurden.");
    // setText does not send editingFinished, so the check made on leaving the field is passed by
    // and the button has to refuse the date itself.
    child<OptionalDateEdit>(w.get(), "edDatKontrolle")->lineEdit()->setText("99.99.1999");
    click("btnDatKontrolle");
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[1].text, "Geben Sie ein gültiges Geburtsdatum an !!");

    // Without a loaded season the class list is disabled.
    w.reset();
    // Cleared before the window is opened, because the class list is set up on opening.
    Global().CurrentSeason.clear();
    open();
    EXPECT_FALSE(child<QComboBox>(w.get(), "cmbAltersklasse")->isEnabled());
}

TEST_F(MeldeStart, SearchAndDelete)
{
    open();
    // Starts on a club without the player, so the search has to change the club to show him.
    choose("cmbVereine", 2);
    child<QLineEdit>(w.get(), "edSuchen")->setText(" P5 ");
    click("btnSuchen");
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->currentIndex(), 1);
    EXPECT_EQ(cell(Col::ColName, 1), "Engel");
    EXPECT_FALSE(child<QWidget>(w.get(), "PnlSuchen")->isVisibleTo(w.get()));
    EXPECT_TRUE(box().shown.empty());

    // Dorn belongs to the first club, so this search has to switch back as well as select his row.
    child<QLineEdit>(w.get(), "edSuchen")->setText("AB\"12");
    click("btnSuchen");
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->currentIndex(), 0);
    EXPECT_EQ(grid()->currentRow(), rowOf("Dorn"));

    child<QLineEdit>(w.get(), "edSuchen")->setText("X9");
    click("btnSuchen");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Ein Spieler mit der Passnummer X9 konnte in der gewählten Staffel nicht gefunden werden !");

    // Delete: No keeps the row, Yes removes exactly that row (a pass number with a quote).
    listPlayer(7, 1, "AB\"12", "Dorn", "", "1992-01-01", QVariant()); // the same player twice
    // Chosen again so that the grid is refilled and shows the row just inserted.
    choose("cmbVereine", 0);
    grid()->setCurrentCell(rowOf("Dorn"), Col::ColName);
    box().answer(Answer::No);
    click("btnLoesch");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM StSpieler WHERE Passnummer = 'AB\"12'").toInt(), 2);
    // Selected anew, so that the second attempt does not rely on what the refused one left as the
    // current row.
    grid()->setCurrentCell(rowOf("Dorn"), Col::ColName);
    box().answer(Answer::Yes);
    click("btnLoesch");
    // Both rows share the pass number, so a delete by that number would leave none. One left
    // proves that only the selected row went.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM StSpieler WHERE Passnummer = 'AB\"12'").toInt(), 1);
    EXPECT_EQ(box().shown.back().text, "Diesen Spieler aus den Staffeldaten löschen ?");
    // Four players, one added and one deleted: the status line is counted again after the delete.
    EXPECT_EQ(child<QLabel>(w.get(), "StatusBar1")->text(), "4 Spieler in den Staffeldaten");
}

// The search by keys: a player found takes the keys to his row; after the box of a number not
// found the keys are back on "suchen", which opened the search, not on the tool bar's "drucken".
TEST_F(MeldeStart, SearchByKeysLeavesTheFocusOnThePlayerOrOnItsCommand)
{
    open();
    ui::prepareForm(w.get());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* opener = child<QToolButton>(w.get(), "btnSpielerSuchen");
    auto* field = child<QLineEdit>(w.get(), "edSuchen");
    // Goes the whole way by keys: Space on the button opens the panel, the field must then have
    // the focus, and Return starts the search and closes the panel.
    const auto search = [&](const QString& pass) {
        opener->setFocus(Qt::TabFocusReason);
        QTest::keyClick(opener, Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), field);
        field->clear();
        QTest::keyClicks(field, pass);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(child<QWidget>(w.get(), "PnlSuchen")->isVisibleTo(w.get())) << pass.toStdString();
    };
    search("AB\"12");
    EXPECT_EQ(grid()->currentRow(), rowOf("Dorn"));
    EXPECT_EQ(QApplication::focusWidget(), grid());
    search("X9");
    ASSERT_EQ(box().shown.size(), 1u);
    // focusWidget may be null, so the failure text tests it before asking for a name.
    EXPECT_EQ(QApplication::focusWidget(), opener) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
}

// Keys alone choose the player: the date fields show the highlighted one and "löschen" removes
// exactly that one; Space sorts by the current cell's column as its heading does.
TEST_F(MeldeStart, KeysChooseThePlayerAndSpaceSorts)
{
    open();
    // Space takes the column from the current cell, so the cell has to be in the birth column
    // first.
    grid()->setCurrentCell(1, Col::ColBirth);
    test::pressInView(grid(), {"Space"});
    EXPECT_EQ(cell(Col::ColName, 1), "Christ"); // earliest first
    grid()->setCurrentCell(1, Col::ColName);
    test::pressInView(grid(), {"Space"});
    EXPECT_EQ(cell(Col::ColName, 1), "Adler");
    w.reset();

    // One player deleted per case: four, three, then two rows left.
    const struct {
        // Keys or clicks sent to the grid, and the row they must end on. With four players
        // Ctrl+End reaches row 4 and Up row 3; with three, Down goes from 1 to 2; with two, a
        // click on 2 and Up gives 1.
        QStringList steps;
        int row;
    } cases[] = {{{"Ctrl+End", "Up"}, 3}, {{"Down"}, 2}, {{"click 2", "Up"}, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.steps.join(", ").toStdString());
        open();
        ASSERT_EQ(grid()->currentRow(), 1);
        // Counted over all plans, so that the difference of exactly 1 also shows that no other
        // plan lost a player.
        const int before = db::scalar(divisionDb(), "SELECT COUNT(*) FROM StSpieler").toInt();
        test::pressInView(grid(), k.steps, Col::ColName);
        ASSERT_EQ(grid()->currentRow(), k.row);
        EXPECT_EQ(child<OptionalDateEdit>(w.get(), "EdGebDat")->text(), cell(Col::ColBirth, k.row));
        // Kept before the delete, because the row shows another player afterwards.
        const QString pass = cell(Col::ColPass, k.row);
        box().answer(Answer::Yes);
        click("btnLoesch");
        EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM StSpieler").toInt(), before - 1);
        EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM StSpieler WHERE PlanID = 7 AND Passnummer = ?", {pass}).toInt(), 0);
        w.reset();
    }
}

// The printed list marks the suspended player (Christ) with a red bold name and an "X" under
// "gesp.", the player who only was suspended (Adler) not: read from the PDF's words, their
// widths (bold is wider) and the rendered page's pixels in the name's box.
TEST_F(MeldeStart, PrintMarksTheSuspendedPlayer)
{
    // Printing needs the report template, so it is put in place before the button is pressed.
    copyShipped("Berichte/VNX_MeldeListe.RPT");
    open();
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    // Directs the PDF to the test's own folder. It is unset right after the print so that later
    // tests in the same process do not inherit it.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    click("btnDruck");
    qunsetenv("VNX_REPORT_DIR");
    const QString pdf = out + "/VNX_MeldeListe.pdf";
    const std::vector<test::PdfWord> words = test::pdfWordBoxes(pdf);
    // Returns the first word with this text as a pointer into words, or null; words must stay
    // unchanged while the pointers are in use.
    auto word = [&](const QString& text) -> const test::PdfWord* {
        for (const test::PdfWord& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    };
    // The heading of the column: its left and right edges tell where an "X" has to stand to count
    // as a mark.
    const test::PdfWord* gesp = word("gesp.");
    const test::PdfWord* christ = word("Christ,");
    const test::PdfWord* adler = word("Adler,");
    // Checked before the pointers are used; a missing word ends the test here.
    ASSERT_TRUE(gesp && christ && adler);
    // True if an "X" stands on the same page, less than 2 points above or below the name, and
    // within the heading's width plus 6 points on either side.
    auto markOnLine = [&](const test::PdfWord& name) {
        for (const test::PdfWord& w : words)
            if (w.text == "X" && w.page == name.page && std::abs(w.y - name.y) < 2 && w.x >= gesp->x - 6 && w.xMax <= gesp->xMax + 6)
                return true;
        return false;
    };
    EXPECT_TRUE(markOnLine(*christ));
    EXPECT_FALSE(markOnLine(*adler));

    // Bold: the word as wide as DejaVu Sans Bold sets it, not the regular face.
    QImage points(1, 1, QImage::Format_RGB32); // a device of 72 dpi: its pixels are points
    // Qt takes dots per metre: 72 / 0.0254 cut to an integer is 2834, close enough to 72 dpi for
    // comparing widths.
    points.setDotsPerMeterX(int(72 / 0.0254));
    points.setDotsPerMeterY(int(72 / 0.0254));
    auto width = [&](const QString& text, bool bold) {
        QFont f("DejaVu Sans");
        f.setPointSizeF(9);
        f.setBold(bold);
        return QFontMetricsF(f, &points).horizontalAdvance(text);
    };
    const double printedChrist = christ->xMax - christ->x;
    // Tests which face comes nearer instead of asking for an exact width, so small differences
    // between the PDF and Qt's metrics do no harm.
    EXPECT_LT(std::abs(printedChrist - width("Christ,", true)), std::abs(printedChrist - width("Christ,", false))) << printedChrist;
    const double printedAdler = adler->xMax - adler->x;
    EXPECT_LT(std::abs(printedAdler - width("Adler,", false)), std::abs(printedAdler - width("Adler,", true))) << printedAdler;

    // Red: the page rendered at 100 dpi has red pixels in the suspended name's box only.
    QProcess p;
    // An external program has to render the page, since the PDF's words carry no colour. If it
    // cannot be started, the wait below fails and so does the test.
    p.start("pdftoppm", {"-r", "100", "-f", "1", "-l", "1", "-png", pdf, out + "/page"});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The page number in the file name may be padded with a zero, so both spellings are tried.
    QImage page(out + "/page-1.png");
    if (page.isNull())
        page.load(out + "/page-01.png");
    ASSERT_FALSE(page.isNull());
    auto redIn = [&](const test::PdfWord& w) {
        int red = 0;
        // From points to pixels at 100 dpi: 72 points become 100 pixels.
        const double k = 100.0 / 72.0;
        for (int y = int(w.y * k); y <= int(w.yMax * k); ++y)
            for (int x = int(w.x * k); x <= int(w.xMax * k); ++x) {
                const QColor c = page.pixelColor(x, y);
                // Counts only clearly red pixels. Black text fails the first condition, and the
                // white page and pale edges fail the other two.
                red += c.red() > 140 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        return red;
    };
    // A few pixels are enough for a name in red, while a single stray one would not pass.
    EXPECT_GT(redIn(*christ), 5);
    EXPECT_EQ(redIn(*adler), 0);
}

TEST_F(MeldeStart, PrintsAsPdf)
{
    copyShipped("Berichte/VNX_MeldeListe.RPT");
    copyShipped("Berichte/VNX_MeldeLeer.RPT");
    open();
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    click("btnDruck");
    // Read at once, because the third print below writes a file of the same name.
    const QString list = test::pdfText(out + "/VNX_MeldeListe.pdf");
    click("btnLeerDrucken");
    const QString blank = test::pdfText(out + "/VNX_MeldeLeer.pdf");
    choose("cmbVereine", 2); // a club without players: 24 empty rows
    click("btnDruck");
    const QString empty = test::pdfText(out + "/VNX_MeldeListe.pdf");
    qunsetenv("VNX_REPORT_DIR");
    EXPECT_TRUE(list.contains("Spielermeldeliste"));
    EXPECT_TRUE(list.contains("Christ, Carl"));
    // Reading the text from a PDF may join two blanks into one, so both spellings count.
    EXPECT_TRUE(list.contains("Kreisliga A,  Spielzeit 2008/2009") || list.contains("Kreisliga A, Spielzeit 2008/2009"));
    EXPECT_TRUE(blank.contains("Adler, Anton"));
    // The number of the last row shows that the page is filled up to 24 rows even without players.
    EXPECT_TRUE(empty.contains("24."));
    EXPECT_FALSE(empty.contains("Adler"));
}

// Fixture for the player appearance window. SetUp gives P1 four matches, three in the division and
// one in the cup, with printed numbers that differ from the internal ones, so that a test notices
// if the two are mixed up.
class SpEinsatz : public test::ListFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first: it sets up the data that the matches below are added to.
        ListFixture::SetUp();
        match(7, 1, 7, 1, 3, "2008-09-07");
        match(7, 2, 101, 3, 1, QVariant());
        // Printed number 12 but internal number 5, while the cup match has the printed number 5:
        // opening a report must use the internal one.
        match(7, 5, 12, 2, 1, "2008-08-24");
        match(10, 1, 5, 2, 1, "2008-08-10");
        reportRow(7, 1, "P1", true, true);
        reportRow(7, 2, "P1", false);
        reportRow(7, 5, "P1", true);
        reportRow(10, 1, "P1", true);
    }
    // The window is only built, not shown; its lists are already filled by then.
    void open() { w = std::make_unique<ui::TMeldeSpEinsatz>(); }
    TStringAlignGrid* grid() { return child<TStringAlignGrid>(w.get(), "L"); }
    // Joins one column of the data rows with "|", so that a single comparison checks both the
    // values and their order. One empty row gives an empty text.
    QString column(int col)
    {
        QStringList s;
        for (int r = 1; r < grid()->rowCount(); ++r)
            s << grid()->cell(col, r);
        return s.join("|");
    }
    void choose(const char* combo, int index)
    {
        auto* c = child<QComboBox>(w.get(), combo);
        c->setCurrentIndex(index);
        Q_EMIT c->activated(index);
    }
    std::unique_ptr<ui::TMeldeSpEinsatz> w;
};

TEST_F(SpEinsatz, PlayerOverDivisionAndCupSortedAndPrinted)
{
    open();
    EXPECT_EQ(child<QLabel>(w.get(), "SaisonLabel")->text(), "Saison 2008/2009");
    EXPECT_EQ(child<QComboBox>(w.get(), "VereinsListe")->currentText(), "FC Nord");
    EXPECT_EQ(child<QComboBox>(w.get(), "Spielerliste")->currentText(), "Adler, Anton");
    EXPECT_EQ(child<QLabel>(w.get(), "NameLabel")->text(), "Adler, Anton");
    EXPECT_EQ(child<QLabel>(w.get(), "GebdatLabel")->text(), "01.05.1990");
    // Printed numbers in the order of the dates, with the undated match 101 in front.
    EXPECT_EQ(column(ui::TMeldeSpEinsatz::ColNr), "101|5|12|7");
    EXPECT_EQ(column(ui::TMeldeSpEinsatz::ColKind), "Meisterschaft|Pokal|Meisterschaft|Meisterschaft");
    EXPECT_EQ(column(ui::TMeldeSpEinsatz::ColDate), "|10.08.2008|24.08.2008|07.09.2008");
    // Only columns 1 to 5 are visible; the others carry values that the user does not see.
    for (int c = 0; c < ui::TMeldeSpEinsatz::ColCount; ++c)
        EXPECT_EQ(grid()->isColumnHidden(c), c < 1 || c > 5) << c;

    Q_EMIT grid()->horizontalHeader()->sectionClicked(ui::TMeldeSpEinsatz::ColNr);
    // Ordered by value; as plain text 101 and 12 would come before 5.
    EXPECT_EQ(column(ui::TMeldeSpEinsatz::ColNr), "5|7|12|101");
    Q_EMIT grid()->horizontalHeader()->sectionClicked(ui::TMeldeSpEinsatz::ColDate);
    EXPECT_EQ(column(ui::TMeldeSpEinsatz::ColNr), "101|5|12|7"); // no date first
    Q_EMIT grid()->horizontalHeader()->sectionClicked(ui::TMeldeSpEinsatz::ColKind);
    // Only the kind is compared, because three rows are equal in it.
    EXPECT_EQ(column(ui::TMeldeSpEinsatz::ColKind), "Meisterschaft|Meisterschaft|Meisterschaft|Pokal");

    copyShipped("Berichte/VNX_SpEinsatz.RPT");
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    child<QToolButton>(w.get(), "btnDrucken")->click();
    const QString pdf = test::pdfText(out + "/VNX_SpEinsatz.pdf");
    qunsetenv("VNX_REPORT_DIR");
    EXPECT_TRUE(pdf.contains("Spielereinsätze 2008/2009") || pdf.contains("Spielereinsätze  2008/2009"));
    EXPECT_TRUE(pdf.contains("Kreispokal 1. Runde"));
    EXPECT_TRUE(pdf.contains("Adler, Anton"));

    // A player without rows: one empty row and no print.
    choose("Spielerliste", 1); // Berg
    // The heading and the one empty row.
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(column(ui::TMeldeSpEinsatz::ColNr), "");
    EXPECT_FALSE(child<QToolButton>(w.get(), "btnDrucken")->isEnabled());
}

TEST_F(SpEinsatz, ReportButtonOpensTheInternalMatchOfTheLoadedPlanOnly)
{
    open();
    // No opener for the report window is registered yet, so the button has nothing to open.
    EXPECT_FALSE(child<QToolButton>(w.get(), "btnBericht")->isEnabled()); // no report window in the table
    w.reset();
    QString opened;
    // Registered before the window is opened again, which is when the button becomes enabled. The
    // plain dialog stands in for the report window.
    ui::windowOpeners().TBerichtStart = [](QWidget* parent) { return new QDialog(parent); };
    // Runs in place of the modal loop: it notes what was passed through the global state and
    // returns at once, so the test does not wait for a user. It refers to the local text opened
    // and must not be called after this test has ended.
    ui::setModalRunner([&opened](QDialog*) {
        const GlobalContext& g = Global();
        opened = QString("%1 %2 %3").arg(g.PassedPlanID).arg(g.PassedMatchNo).arg(g.ReportForMatch);
        return int(QDialog::Rejected);
    });
    open();
    ASSERT_TRUE(child<QToolButton>(w.get(), "btnBericht")->isEnabled());
    grid()->setCurrentCell(3, 1); // "12": internal number 5
    child<QToolButton>(w.get(), "btnBericht")->click();
    // Plan 7, internal match number 5 and the flag ReportForMatch.
    EXPECT_EQ(opened, "7 5 1");
    opened.clear();
    grid()->setCurrentCell(2, 1); // the cup round
    child<QToolButton>(w.get(), "btnBericht")->click();
    // The match of plan 10 is refused with a box, and the report window is not opened.
    EXPECT_EQ(opened, "");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Spielberichte können nur für die geladene Staffel aufgerufen werden. (Kreisliga A)");
    EXPECT_EQ(box().shown[0].title, "Spielbericht");
}

// The report button opens the highlighted match, however it became current; Space sorts by the
// current cell's column as its heading does.
TEST_F(SpEinsatz, KeysChooseTheMatchAndSpaceSorts)
{
    QString opened;
    ui::windowOpeners().TBerichtStart = [](QWidget* parent) { return new QDialog(parent); };
    // Notes only the match number, which is enough to tell the rows apart; like the text it refers
    // to, it is meant for this test alone.
    ui::setModalRunner([&opened](QDialog*) {
        opened = QString::number(Global().PassedMatchNo);
        return int(QDialog::Rejected);
    });
    open();
    // 101 (internal 2), 5 (cup), 12 (internal 5), 7 (internal 1).
    const struct {
        // The steps and the internal number that must be opened. Ctrl+End reaches row 4, which is
        // match 1; one row up is match 5; row 2 is the cup match, which opens nothing; a click on
        // row 1 and three steps down end on row 4 again.
        QStringList steps;
        QString opened;
    } cases[] = {{{"Ctrl+End"}, "1"}, {{"Ctrl+End", "Up"}, "5"}, {{"Home", "Down"}, ""}, {{"click 1", "Down", "Down", "Down"}, "1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.steps.join(", ").toStdString());
        // Emptied for each case, so that an empty text afterwards means that no report was opened,
        // not that an older one is still noted.
        opened.clear();
        test::pressInView(grid(), k.steps);
        child<QToolButton>(w.get(), "btnBericht")->click();
        EXPECT_EQ(opened, k.opened);
    }
    // Puts the current cell into the number column, because Space sorts by the column it is in.
    grid()->setCurrentCell(1, ui::TMeldeSpEinsatz::ColNr);
    test::pressInView(grid(), {"Space"});
    EXPECT_EQ(column(ui::TMeldeSpEinsatz::ColNr), "5|7|12|101");
}

} // namespace
