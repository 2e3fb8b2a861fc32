// The training attendance and the target/actual quota windows by object names on the referee
// fixture, their logic where it carries a rule, and both templates written as PDF.
#include "referees/RefereeSeed.h"

#include "common/Controls.h"
#include "common/PdfText.h"
#include "common/RowKeys.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TStringAlignGrid.h"
#include "referees/RefereeQuota.h"
#include "referees/TrainingAttendance.h"
#include "referees/ui/TSRSchulung.h"
#include "referees/ui/TSchiriSollIst.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace vnx::test {
namespace {

using namespace referees;

// Adds districts to the seeded referees and holds the two windows under test. A test opens a
// window with openTraining or openQuota, reaches its controls by object name through cs or cq, and
// checks the result in the controls as well as in the databases.
class TrainingAndQuota : public RefereeTest {
protected:
    void SetUp() override
    {
        RefereeTest::SetUp();
        const QSqlDatabase m = masterDb();
        // addReferee sets no district, so it is derived from the club here. S6, S8 and S16 match
        // neither statement and stay without one; they turn up when the districts are not
        // restricted.
        db::exec(m, "UPDATE Schiri SET SRKreis = 'K1' WHERE SRVerein IN ('V1', 'V3')");
        db::exec(m, "UPDATE Schiri SET SRKreis = 'K2' WHERE SRVerein IN ('V2', 'V4')");
        // A district without clubs or referees, for the empty cases of both windows.
        insertRow(m, "Kreise", {{"Nummer", "K3"}, {"Name", "Kreis Leer"}});
        // Both windows start on this district, so what a test sees after opening is the referees
        // or clubs of Kreis Süd.
        Global().OwnDistrictNo = "K2";
    }
    // The windows are destroyed before the base class tears down, so that they do not outlive the
    // databases they read and write.
    void TearDown() override
    {
        s.reset();
        q.reset();
        RefereeTest::TearDown();
    }
    void openTraining()
    {
        s = std::make_unique<ui::TSRSchulung>();
        s->show();
    }
    // The date is handed in because the list of seasons depends on it; with the real date the
    // expected season would change from year to year. The default falls into 2024/2025.
    void openQuota(const QDate& today = QDate(2024, 10, 1))
    {
        q = std::make_unique<ui::TSchiriSollIst>(nullptr, today);
        q->show();
    }
    template <class T = QWidget>
    T* cs(const char* name)
    {
        return child<T>(s.get(), name);
    }
    template <class T = QWidget>
    T* cq(const char* name)
    {
        return child<T>(q.get(), name);
    }
    // QComboBox sends activated on a user's choice but not on setCurrentIndex, so the signal is
    // emitted by hand to make the window react as it does to a real choice.
    static void choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // The focus event is sent straight to the field, so the handling on leaving runs without a
    // real change of focus, which would need an active window.
    static void leave(QLineEdit* e)
    {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(e, &out);
    }
    // setText goes past the keyboard, so characters a field refuses while typing are not filtered
    // here; the test for bad input uses typeText for that.
    static void enter(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        leave(e);
    }
    // COALESCE lets an empty season also find rows whose Spielzeit is NULL. trainingField below
    // compares directly and does not find such rows.
    int trainingRows(const QString& number, const QString& season)
    {
        return db::scalar(divisionDb(), "SELECT COUNT(*) FROM SRSchulung WHERE SRNummer = ? AND COALESCE(Spielzeit,'') = ?", {number, season})
            .toInt();
    }
    QVariant trainingField(const QString& number, const QString& season, const QString& field)
    {
        return db::scalar(divisionDb(), QStringLiteral("SELECT \"%1\" FROM SRSchulung WHERE SRNummer = ? AND Spielzeit = ?").arg(field),
                          {number, season});
    }
    // Rows are sorted by name, so a test looks up the row by the number in column 2. Row 0 is the
    // header and is skipped; -1 means that the referee is not shown.
    int gridRowOf(const QString& number)
    {
        auto* g = cs<TStringAlignGrid>("G");
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(2, r) == number)
                return r;
        return -1;
    }

    std::unique_ptr<ui::TSRSchulung> s;
    std::unique_ptr<ui::TSchiriSollIst> q;
};

// ---- Training ----

TEST_F(TrainingAndQuota, MonthColumnsAndQuarterShades)
{
    // The season runs from July to June. Columns 3 to 8 hold month = column + 4, so 3 is July, and
    // columns 9 to 14 hold month = column - 8, so 9 is January. The shade changes every three
    // columns, starting with white.
    const QColor white(Qt::white), info(0xFF, 0xFF, 0xE1);
    const struct {
        int column, month;
        QColor shade;
    } cases[] = {{3, 7, white},  {4, 8, white},  {5, 9, white}, {6, 10, info}, {7, 11, info}, {8, 12, info},
                 {9, 1, white},  {10, 2, white}, {11, 3, white}, {12, 4, info}, {13, 5, info}, {14, 6, info}};
    for (const auto& c : cases) {
        EXPECT_EQ(MonthOfColumn(c.column), c.month) << c.column;
        EXPECT_EQ(ColumnOfMonth(c.month), c.column) << c.month;
        EXPECT_EQ(QuarterShade(c.column), c.shade) << c.column;
    }
    // The columns next to the twelve months, the number on the left and the search key on the
    // right, give month 0.
    EXPECT_EQ(MonthOfColumn(2), 0);
    EXPECT_EQ(MonthOfColumn(15), 0);
    // The search key is in lower case and umlauts lose their dots, while the hyphen and the blank
    // stay.
    EXPECT_EQ(TrainingSearchKey("MÜller-Öz Ä"), "muller-oz a");
}

TEST_F(TrainingAndQuota, TrainingOpensOnTheOwnDistrictAndWritesARowPerReferee)
{
    openTraining();
    EXPECT_EQ(s->windowTitle(), "Schulungen");
    EXPECT_EQ(cs<QComboBox>("cmbSpielzeit")->currentText(), "2024/2025");
    EXPECT_EQ(cs<QComboBox>("cmbKreise")->currentText(), "Kreis Süd");
    EXPECT_EQ(cs<QComboBox>("cmbDruckKreise")->currentText(), "Kreis Süd");
    EXPECT_EQ(cs<QComboBox>("cmbKreise")->count(), 3); // "alle Kreise", Nord, Süd: no empty district
    auto* clubs = cs<TVLComboBox>("cmbVereine");
    // The entry for all clubs and the two clubs of Kreis Süd; SV Süd at index 2 is chosen further
    // down.
    EXPECT_EQ(clubs->count(), 3);
    EXPECT_EQ(clubs->itemText(0), "alle Vereine");
    EXPECT_EQ(clubs->itemText(1), "SC West");

    auto* g = cs<TStringAlignGrid>("G");
    // Active referees of Kreis Süd by name: Bauer, Jung, Kunz, Lang, Maier, Nagel, O'Brien, Pohl.
    ASSERT_EQ(s->rows().size(), 8u);
    EXPECT_TRUE(g->isEnabled());
    EXPECT_EQ(g->cell(0, 1), "1");
    EXPECT_EQ(g->cell(1, 1), "Bauer, Bernd");
    EXPECT_EQ(g->cell(2, 1), "S2");
    // An empty first name leaves the comma and the blank in place.
    EXPECT_EQ(g->cell(1, 8), "Pohl, ");
    // Nobody has attended yet, so both cells show the shade of their quarter: column 6 is October,
    // column 10 is February.
    EXPECT_EQ(g->cellColor(6, 1), QColor(0xFF, 0xFF, 0xE1));
    EXPECT_EQ(g->cellColor(10, 1), QColor(Qt::white));
    // Showing the list is what creates the rows: nothing was pressed or saved up to here, yet S2
    // has a row with copies of the name and district and with attendance 0.
    EXPECT_EQ(trainingRows("S2", "2024/2025"), 1);
    EXPECT_EQ(trainingField("S2", "2024/2025", "SRName").toString(), "Bauer, Bernd");
    EXPECT_EQ(trainingField("S2", "2024/2025", "SRKreis").toString(), "K2");
    EXPECT_EQ(trainingField("S2", "2024/2025", "Teil3").toInt(), 0);
    EXPECT_EQ(trainingRows("S9", "2024/2025"), 0); // inactive, not shown

    // Showing again: no second row, the copies follow the master data, attendance kept.
    db::exec(divisionDb(), "UPDATE SRSchulung SET Teil3 = 1 WHERE SRNummer = 'S2'");
    // Name and attendance are both changed behind the window's back. The next display must take
    // the new name from the master data and leave Teil3 alone.
    db::exec(masterDb(), "UPDATE Schiri SET SRName = 'Baumann' WHERE SRNummer = 'S2'");
    cs<QPushButton>("btnAnzeige")->click();
    EXPECT_EQ(trainingRows("S2", "2024/2025"), 1);
    EXPECT_EQ(trainingField("S2", "2024/2025", "SRName").toString(), "Baumann, Bernd");
    // March is column 11, where an unattended cell would be white, so green can only come from the
    // stored attendance.
    EXPECT_EQ(g->cellColor(ColumnOfMonth(3), 1), QColor(0, 0xFF, 0));

    // "nur aktive anzeigen" off shows the inactive one; a club chosen shows its referees only.
    cs<QCheckBox>("chkAktiv")->click();
    // The ninth referee is S9, whose training row is created now that he is shown.
    EXPECT_EQ(s->rows().size(), 9u);
    EXPECT_EQ(trainingRows("S9", "2024/2025"), 1);
    choose(clubs, 2); // SV Süd
    ASSERT_EQ(s->rows().size(), 1u);
    EXPECT_EQ(g->cell(1, 1), "Jung, Jan");

    // The club list follows the district.
    choose(cs<QComboBox>("cmbKreise"), 0);
    // One more than the clubs in the table, for the entry that stands for all of them.
    EXPECT_EQ(clubs->count(), 1 + db::rowCount(masterDb(), "Vereine"));
    // With no district and no club chosen and the inactive included, every seeded referee is
    // listed, also those without a district.
    EXPECT_EQ(s->rows().size(), 17u);
    // The new season has no training rows yet, so changing to it creates them for the referees
    // shown.
    choose(cs<QComboBox>("cmbSpielzeit"), 1);
    EXPECT_EQ(trainingRows("S1", "2023/2024"), 1);
    EXPECT_EQ(trainingRows("S2", "2023/2024"), 1);
}

TEST_F(TrainingAndQuota, MonthPressesAndTextsAreStoredAtOnce)
{
    openTraining();
    auto* g = cs<TStringAlignGrid>("G");
    const int r = gridRowOf("S11");
    // Takes row and column. Column 10 is February, which is stored in Teil2 by calendar month and
    // not by position in the season.
    s->GMouseDown(r, 10); // Feb
    EXPECT_EQ(trainingField("S11", "2024/2025", "Teil2").toInt(), 1);
    EXPECT_EQ(g->cellColor(10, r), QColor(0, 0xFF, 0));
    s->GMouseDown(r, 10);
    EXPECT_EQ(trainingField("S11", "2024/2025", "Teil2").toInt(), 0);
    EXPECT_EQ(g->cellColor(10, r), QColor(Qt::white));
    // Two presses cancel out, and the cell must return to the shade of its own quarter, which is
    // not white in October.
    s->GMouseDown(r, 6);
    s->GMouseDown(r, 6);
    EXPECT_EQ(g->cellColor(6, r), QColor(0xFF, 0xFF, 0xE1));
    // Header row and fixed columns change nothing.
    s->GMouseDown(0, 10);
    s->GMouseDown(r, 2);
    // The earlier presses came in pairs, so the sum over all rows and months is 0 unless a press
    // on the header or on the number column was stored somewhere.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT SUM(Teil1+Teil2+Teil3+Teil4+Teil5+Teil6+Teil7+Teil8+Teil9+Teil10+Teil11+Teil12) FROM SRSchulung")
                  .toInt(),
              0);

    // A month text on "Mai" with the attendance kept; deleted again.
    s->GMouseDown(r, 13);
    // The text commands work on the current cell, so it is set before each of them; column 13
    // leads to Txt5.
    g->setCurrentCell(r, 13);
    cs<QLineEdit>("edTxt")->setText("verletzt");
    cs<QPushButton>("btnText")->click();
    EXPECT_EQ(trainingField("S11", "2024/2025", "Txt5").toString(), "verletzt");
    EXPECT_EQ(trainingField("S11", "2024/2025", "Teil5").toInt(), 1);
    // Displaying again reads the text back from the database, so the cell and its hint do not
    // merely repeat what was typed.
    cs<QPushButton>("btnAnzeige")->click();
    EXPECT_EQ(g->cell(13, r), "verletzt");
    EXPECT_EQ(g->cellHint(13, r), "verletzt");
    g->setCurrentCell(r, 13);
    cs<QPushButton>("btnTxtLoesch")->click();
    EXPECT_EQ(trainingField("S11", "2024/2025", "Txt5").toString(), "");
    // Deleting the text empties Txt5 and leaves the attendance in Teil5, which was marked before
    // the text was entered.
    EXPECT_EQ(trainingField("S11", "2024/2025", "Teil5").toInt(), 1);

    // A row removed meanwhile: nothing stored, the cell shows the change.
    db::exec(divisionDb(), "DELETE FROM SRSchulung WHERE SRNummer = 'S11'");
    // The press must update an existing row and not insert a new one, otherwise the deleted
    // referee would come back with a row that has July marked.
    s->GMouseDown(r, 3);
    EXPECT_EQ(trainingRows("S11", "2024/2025"), 0);
}

// Space switches the attendance of the highlighted month as a press does, stored at once; the
// arrows switch nothing, and a press on a month does the same as before.
TEST_F(TrainingAndQuota, SpaceSwitchesTheHighlightedMonth)
{
    openTraining();
    s->show();
    auto* g = cs<TStringAlignGrid>("G");
    const int r = gridRowOf("S11");
    g->setFocus(Qt::TabFocusReason);
    // Starts on January so that the arrow key moves to February. Both months are unmarked, and a
    // key acting on the wrong column would show in Teil1 or Teil2.
    g->setCurrentCell(r, 9);
    QTest::keyClick(g, Qt::Key_Right); // Feb
    EXPECT_EQ(trainingField("S11", "2024/2025", "Teil2").toInt(), 0);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(trainingField("S11", "2024/2025", "Teil2").toInt(), 1);
    EXPECT_EQ(trainingField("S11", "2024/2025", "Teil1").toInt(), 0);
    // The press goes through the viewport at the centre of the cell, so the way from the mouse
    // position to row and column is tested too, which a direct call of GMouseDown leaves out.
    const QPoint jan = g->visualRect(g->model()->index(r, 9)).center();
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, jan);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, jan);
    EXPECT_EQ(trainingField("S11", "2024/2025", "Teil1").toInt(), 1);
    EXPECT_EQ(g->currentColumn(), 9);
}

// The referee found becomes the current row (the month stays), so the keys act on him.
TEST_F(TrainingAndQuota, SearchScrollsWithUmlautsToTheFoundRowMadeCurrent)
{
    // Thirty names at the end of the alphabet give the grid enough rows below the one searched
    // for, so that it can be scrolled to the top. The two-digit padding keeps them in order as
    // text.
    for (int i = 0; i < 30; ++i)
        addReferee(QStringLiteral("A%1").arg(i), QStringLiteral("Zzz%1").arg(i, 2, 10, QLatin1Char('0')), "X", "V4");
    addReferee("U1", "Müller", "Mia", "V4");
    addReferee("U2", "Mueller", "Max", "V4");
    // Referees added here have no district yet and would be missing from the window, which opens
    // on K2.
    db::exec(masterDb(), "UPDATE Schiri SET SRKreis = 'K2' WHERE SRVerein = 'V4'");
    // The typed text is folded like the keys, so "MÜ" becomes "mu". The first key begins with "ma"
    // and fails, the second matches, and the result is its index counted from 0.
    EXPECT_EQ(FindTrainingRow({{"1", "", "maier, max"}, {"2", "", "muller, mia"}}, "MÜ"), 1);
    openTraining();
    // A low window makes the list longer than the visible part; otherwise there would be nothing
    // to scroll.
    s->resize(700, 300);
    QCoreApplication::processEvents();
    auto* g = cs<TStringAlignGrid>("G");
    // The current row and the row at the top are fixed before the search, so that the checks at
    // the end show a move.
    g->setCurrentCell(2, 1);
    ASSERT_EQ(g->rowAt(0), 1);
    auto* box = cs<QLineEdit>("edSRSuchen");
    box->setFocus();
    QTest::keyClicks(box, "m");
    // The umlaut is sent as a key event with its own text, and the assert makes sure it arrived in
    // the box before the result of the search is judged.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Udiaeresis, Qt::NoModifier, QStringLiteral("ü"));
    QCoreApplication::sendEvent(box, &umlaut);
    ASSERT_EQ(box->text(), "mü");
    // Both U1 and U2 have keys that begin with "mu". "mueller" sorts before "muller" because e
    // comes before l, so the first hit is U2.
    const int expected = gridRowOf("U2"); // "Mueller, Max" sorts before "Müller" in the key order
    ASSERT_GT(expected, 3);
    // Column 15 holds the folded search key.
    EXPECT_EQ(g->cell(15, expected).left(2), "mu");
    EXPECT_EQ(g->rowAt(0), expected);
    EXPECT_EQ(g->currentRow(), expected);
    // The search changes the row but not the column, so a month selected before stays selected.
    EXPECT_EQ(g->currentColumn(), 1);
}

// Found by name, then Space in the grid marks the month of the referee found, not of the row
// that was current before the search.
TEST_F(TrainingAndQuota, SpaceAfterASearchMarksTheFoundReferee)
{
    // These names sort before the one searched for, so the first row belongs to another referee
    // and a mark left on the old row would be noticed.
    for (int i = 0; i < 30; ++i)
        addReferee(QStringLiteral("A%1").arg(i), QStringLiteral("Aaa%1").arg(i, 2, 10, QLatin1Char('0')), "X", "V4");
    addReferee("T1", "Bauer", "Tim", "V4");
    db::exec(masterDb(), "UPDATE Schiri SET SRKreis = 'K2' WHERE SRVerein = 'V4'");
    openTraining();
    s->resize(700, 300);
    QCoreApplication::processEvents();
    auto* g = cs<TStringAlignGrid>("G");
    g->setFocus(Qt::TabFocusReason);
    g->setCurrentCell(1, 7); // a month of the first referee
    const QString first = g->cell(2, 1);
    auto* box = cs<QLineEdit>("edSRSuchen");
    box->setFocus(Qt::TabFocusReason);
    // Up to the blank after the comma the text fits S2, who sorts first; the T moves the hit on to
    // T1. The search must therefore follow each letter and not stop at its first find.
    QTest::keyClicks(box, "Bauer, T"); // "Bauer, Bernd" comes first
    g->setFocus(Qt::TabFocusReason);
    QTest::keyClick(g, Qt::Key_Space);
    const QString season = "2024/2025";
    // Column 7 is November, so the field checked is Teil11.
    const QString month = QStringLiteral("Teil%1").arg(MonthOfColumn(7));
    EXPECT_EQ(trainingField("T1", season, month).toInt(), 1);
    EXPECT_EQ(trainingField(first, season, month).toInt(), 0);
    // The mark in the database and the current row of the grid must agree on the same referee.
    EXPECT_EQ(g->currentRow(), gridRowOf("T1"));
}

TEST_F(TrainingAndQuota, CleanupBySeason)
{
    // None of these numbers exists in the master data. X1 has a row with a season and one without,
    // X2 a row in the older season, so that deleting by season can be told from deleting by
    // referee.
    insertRow(divisionDb(), "SRSchulung", {{"SRNummer", "X1"}, {"SRName", "Alt, Anna"}, {"Spielzeit", "2024/2025"}});
    insertRow(divisionDb(), "SRSchulung", {{"SRNummer", "X1"}, {"SRName", "Alt, Anna"}});
    insertRow(divisionDb(), "SRSchulung", {{"SRNummer", "X2"}, {"SRName", "Weg, Willi"}, {"Spielzeit", "2023/2024"}});
    openTraining();
    cs<QPushButton>("btnDruck")->click();
    EXPECT_TRUE(cs<QWidget>("PnlDruck")->isVisible());
    cs<QPushButton>("btnSchiriBereinigen")->click();
    EXPECT_FALSE(cs<QWidget>("PnlDruck")->isVisible());
    EXPECT_TRUE(cs<QWidget>("PnlBereinigen")->isVisible());
    auto* seasons = cs<QComboBox>("cmbSpielzeitLoesch");
    // The entry for all seasons, the two seasons and a blank one, which stands for rows without a
    // season.
    ASSERT_EQ(seasons->count(), 4);
    EXPECT_EQ(seasons->itemText(0), "alle");
    EXPECT_EQ(seasons->itemText(3), "");
    auto* gs = cs<TStringAlignGrid>("GS");
    // The count includes the header. X1 has two training rows but takes one line, since the list
    // shows referees and not rows.
    EXPECT_EQ(gs->rowCount(), 4); // two referees and the empty row
    EXPECT_EQ(gs->cell(1, 1), "Alt, Anna");
    EXPECT_EQ(cs<QLabel>("lblAnzahl")->text(),
              "In den Schulungsdaten wurden 2 Schiedsrichter gefunden, die in den Stammdaten nicht mehr vorhanden sind !");

    // With nothing marked the command stops at a message.
    cs<QPushButton>("btnBereinigen")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Es sind keine Schiedsrichter markiert !");
    EXPECT_EQ(box().shown[0].title, "Schulungsdaten bereinigen");

    // The blank season: only X1's row without season goes.
    choose(seasons, 3);
    // Header, X1 and the empty row: X2 has no row without a season.
    ASSERT_EQ(gs->rowCount(), 3);
    Q_EMIT gs->cellClicked(1, 0);
    EXPECT_TRUE(gs->isRowMarked(1));
    Q_EMIT gs->cellClicked(2, 0); // the empty row takes no mark
    EXPECT_FALSE(gs->isRowMarked(2));
    cs<QPushButton>("btnBereinigen")->click();
    EXPECT_EQ(trainingRows("X1", ""), 0);
    EXPECT_EQ(trainingRows("X1", "2024/2025"), 1);
    // Nothing is left for this season but the header and the empty row, so the command is
    // disabled.
    EXPECT_EQ(gs->rowCount(), 2);
    EXPECT_FALSE(cs<QWidget>("btnBereinigen")->isEnabled());

    // A season: its rows only; "alle": every row of the marked referees.
    choose(seasons, 0);
    cs<QPushButton>("btnAlleMarkieren")->click();
    // Marking all leaves out the empty row at the end, just as a click on it does.
    EXPECT_EQ(gs->markedRows().size(), 2);
    cs<QPushButton>("btnMarkLoesch")->click();
    EXPECT_TRUE(gs->markedRows().isEmpty());
    cs<QPushButton>("btnAlleMarkieren")->click();
    cs<QPushButton>("btnBereinigen")->click();
    // With no season chosen the deletion covers both remaining rows, X1 in the newer season and X2
    // in the older one.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM SRSchulung WHERE SRNummer IN ('X1','X2')").toInt(), 0);
    EXPECT_GT(db::rowCount(divisionDb(), "SRSchulung"), 0); // the shown referees' rows stay
    cs<QPushButton>("btnSchliessen")->click();
    EXPECT_FALSE(cs<QWidget>("PnlBereinigen")->isVisible());
}

TEST_F(TrainingAndQuota, TrainingPrintRequests)
{
    openTraining();
    // The print's clubs are read before the first refresh made the season's rows.
    EXPECT_EQ(cs<QComboBox>("cmbDruckVerein")->count(), 0);
    EXPECT_FALSE(cs<QWidget>("cmbDruckVerein")->isEnabled());
    // Choosing the season reads the clubs again. By now the display has written rows for the
    // referees of Kreis Süd, who belong to two clubs.
    choose(cs<QComboBox>("cmbSpielzeitDruck"), 0);
    EXPECT_EQ(cs<QComboBox>("cmbDruckVerein")->count(), 2);
    EXPECT_FALSE(cs<QWidget>("chkNeueSeite")->isEnabled());
    // The recorder keeps the requests, so selection, grouping and formulas can be compared without
    // a finished report.
    report::ScopedReportRecorder rec;
    auto* print = cs<QPushButton>("btnSchiriDrucken");
    print->click();
    cs<QRadioButton>("chkSRGruppVerein")->click();
    // Grouping by club also switches the range to the district, which explains the added SRKreis
    // condition from the second request on.
    EXPECT_TRUE(cs<QRadioButton>("chkKreis")->isChecked());
    EXPECT_TRUE(cs<QWidget>("chkNeueSeite")->isEnabled());
    print->click();
    cs<QCheckBox>("chkNeueSeite")->setChecked(false);
    print->click();
    cs<QRadioButton>("chkSRAlle")->click();
    // A new page per club makes no sense in a list sorted by name, so the option is off again.
    EXPECT_FALSE(cs<QWidget>("chkNeueSeite")->isEnabled());
    print->click();
    choose(cs<QComboBox>("cmbDruckVerein"), 1);
    EXPECT_TRUE(cs<QRadioButton>("chkVerein")->isChecked());
    print->click();
    ASSERT_EQ(rec.requests.size(), 5u);
    // The key is read from the box, so the expected condition does not depend on which of the two
    // clubs stands at index 1.
    const QString clubKey = cs<TVLComboBox>("cmbDruckVerein")->Actual();
    // One line for each press of the print button, in that order: the plain list, by club with and
    // without a new page, back to the list by name with the district kept, and one club, where the
    // grouping by club returns.
    const struct {
        QString selection, group, gruppe;
        bool umbruch;
    } expected[] = {
        {R"(SRSchulung.Spielzeit = "2024/2025")", "SRSchulung.SRName", "S", false},
        {R"(SRSchulung.Spielzeit = "2024/2025" AND SRSchulung.SRKreis = "K2")", "Vereine.VereinName", "V", true},
        {R"(SRSchulung.Spielzeit = "2024/2025" AND SRSchulung.SRKreis = "K2")", "Vereine.VereinName", "V", false},
        {R"(SRSchulung.Spielzeit = "2024/2025" AND SRSchulung.SRKreis = "K2")", "SRSchulung.SRName", "S", false},
        {QStringLiteral(R"(SRSchulung.Spielzeit = "2024/2025" AND SRSchulung.SRVerein = "%1")").arg(clubKey), "Vereine.VereinName", "V", false},
    };
    for (size_t i = 0; i < 5; ++i) {
        const report::ReportRequest& r = rec.requests[i];
        EXPECT_TRUE(r.templateFile.endsWith("/VNX_SRSchulung.RPT"));
        EXPECT_EQ(r.title, "Schulungsbesuche");
        EXPECT_EQ(r.main.selection.toString(), expected[i].selection) << i;
        EXPECT_EQ(r.main.groups.at(0).field, expected[i].group) << i;
        EXPECT_EQ(r.main.formula("Gruppe"), expected[i].gruppe) << i;
        EXPECT_EQ(r.main.formula("Umbruch"), QVariant(expected[i].umbruch)) << i;
    }
    cs<QPushButton>("btnDruckSchliessen")->click();
    EXPECT_FALSE(cs<QWidget>("PnlDruck")->isVisible());
}

// ---- Quota ----

TEST_F(TrainingAndQuota, QuotaSeasonsAndMoney)
{
    // The season starting in the year of the date comes first, even in March when it has not
    // begun. For a date in 2024 that season is already among the others and is not listed twice.
    EXPECT_EQ(QuotaSeasons(QDate(2025, 3, 1)), (QStringList{"2025/2026", "2024/2025", "2023/2024"}));
    EXPECT_EQ(QuotaSeasons(QDate(2024, 12, 31)), (QStringList{"2024/2025", "2023/2024"}));
    // Comma and point both work as decimal sign, with at most two decimals; a single one counts as
    // tens of cents, so "12.5" is 1250. Blanks around the number are ignored and an empty text is
    // 0. Signs, letters, thousands separators and a lone point give no value.
    const struct {
        const char* text;
        std::optional<Cents> cents;
    } cases[] = {{"12,50", 1250}, {"12.50", 1250}, {"12.5", 1250}, {"12", 1200}, {",5", 50}, {"", 0}, {" 7 ", 700},
                 {"1.234,56", std::nullopt}, {"-5", std::nullopt}, {"abc", std::nullopt}, {"1,234", std::nullopt}, {".", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseMoney(c.text), c.cents) << c.text;
    EXPECT_EQ(MoneyText(123456), "1234,56");
    EXPECT_EQ(MoneyText(5), "0,05");
    // The result is the missing number times the amount: (5 - 3) * 2500 = 5000 cents. Reaching or
    // passing the target gives 0 and not a negative sum.
    EXPECT_EQ(Shortfall(5, 3, 2500), 5000);
    EXPECT_EQ(Shortfall(5, 5, 2500), 0);
    EXPECT_EQ(Shortfall(5, 7, 2500), 0);
    // 999 * 99999999999 = 99899999999001 cents, which needs integers wider than 32 bits; the last
    // cent shows that no rounding took place.
    EXPECT_EQ(MoneyText(Shortfall(999, 0, 99999999999)), "998999999990,01"); // beyond five digits, cents exact
}

TEST_F(TrainingAndQuota, QuotaOpensOnTheOwnDistrictAndComputesQuarters)
{
    // In January 2025 the window already offers the season that begins later that year and opens
    // on it.
    openQuota(QDate(2025, 1, 15));
    EXPECT_EQ(q->windowTitle(), "Schiedsrichter Soll-Ist");
    auto* years = cq<QComboBox>("cmbJahr");
    EXPECT_EQ(years->itemText(0), "2025/2026");
    EXPECT_EQ(years->currentText(), "2025/2026");
    EXPECT_EQ(cq<QComboBox>("cmbKreis")->currentText(), "Kreis Süd");
    // The first club by name is shown at once, without a choice in the club box.
    EXPECT_EQ(cq<QLabel>("lblVNr")->text(), "V4");
    EXPECT_EQ(cq<QLabel>("lblVerein")->text(), "SC West");
    EXPECT_EQ(cq<QLineEdit>("edBetragQ1")->text(), "0,00");
    EXPECT_EQ(cq<QLineEdit>("edSollQ1")->text(), "0");
    // The active referees of V4; S9 belongs to the club too but is inactive and is counted when
    // the box further down is cleared.
    EXPECT_EQ(cq<QLabel>("lblAnzahl")->text(), "7");

    enter(cq<QLineEdit>("edSollQ1"), "5");
    enter(cq<QLineEdit>("edIstQ1"), "3");
    enter(cq<QLineEdit>("edBetragQ1"), "25");
    EXPECT_EQ(cq<QLineEdit>("edBetragQ1")->text(), "25,00");
    // Leaving a field recalculates its quarter: (5 - 3) * 25,00 = 50,00. The amount is also
    // brought into the form with two decimals.
    EXPECT_EQ(cq<QLineEdit>("edErgQ1")->text(), "50,00");
    enter(cq<QLineEdit>("edIstQ1"), "5");
    EXPECT_EQ(cq<QLineEdit>("edErgQ1")->text(), "0,00");
    enter(cq<QLineEdit>("edIstQ1"), "7");
    EXPECT_EQ(cq<QLineEdit>("edErgQ1")->text(), "0,00");
    // An emptied count becomes 0 on leaving, so the whole target is missing: 5 * 25,00 = 125,00.
    enter(cq<QLineEdit>("edIstQ1"), "");
    EXPECT_EQ(cq<QLineEdit>("edIstQ1")->text(), "0");
    EXPECT_EQ(cq<QLineEdit>("edErgQ1")->text(), "125,00");
    // A large amount stays exact to the cent (the old rounding gave 1234,60 here).
    enter(cq<QLineEdit>("edSollQ2"), "1");
    enter(cq<QLineEdit>("edBetragQ2"), "1234.56");
    EXPECT_EQ(cq<QLineEdit>("edBetragQ2")->text(), "1234,56");
    EXPECT_EQ(cq<QLineEdit>("edErgQ2")->text(), "1234,56");
    enter(cq<QLineEdit>("edSollQ2"), "999");
    enter(cq<QLineEdit>("edBetragQ2"), "999999,99");
    // 999 * 999999,99 = 998999990,01, exact to the last cent.
    EXPECT_EQ(cq<QLineEdit>("edErgQ2")->text(), "998999990,01");

    // The defaults fill only the quarters that are 0.
    enter(cq<QLineEdit>("edBetragQ2"), "0");
    enter(cq<QLineEdit>("edBetragQ3"), "25,00");
    enter(cq<QLineEdit>("edBetrag"), "30");
    EXPECT_EQ(cq<QLineEdit>("edBetrag")->text(), "30,00");
    EXPECT_EQ(cq<QLineEdit>("edBetragQ1")->text(), "25,00");
    EXPECT_EQ(cq<QLineEdit>("edBetragQ2")->text(), "30,00");
    EXPECT_EQ(cq<QLineEdit>("edBetragQ3")->text(), "25,00");
    EXPECT_EQ(cq<QLineEdit>("edBetragQ4")->text(), "30,00");
    enter(cq<QLineEdit>("edSoll"), "4");
    EXPECT_EQ(cq<QLineEdit>("edSollQ1")->text(), "5");
    EXPECT_EQ(cq<QLineEdit>("edSollQ3")->text(), "4");
    // Filling in the target recalculates the quarter as well: 4 missing at 25,00 each.
    EXPECT_EQ(cq<QLineEdit>("edErgQ3")->text(), "100,00");

    // "1" takes the listed count; with the inactive ones too.
    cq<QPushButton>("btnQ3")->click();
    EXPECT_EQ(cq<QLineEdit>("edIstQ3")->text(), "7");
    // Seven referees against a target of four leave nothing to pay.
    EXPECT_EQ(cq<QLineEdit>("edErgQ3")->text(), "0,00");
    cq<QCheckBox>("chkAktiv")->click();
    EXPECT_EQ(cq<QLabel>("lblAnzahl")->text(), "8");
    cq<QPushButton>("btnQ4")->click();
    EXPECT_EQ(cq<QLineEdit>("edIstQ4")->text(), "8");
}

TEST_F(TrainingAndQuota, QuotaFieldsRefuseBadInput)
{
    openQuota();
    auto* target = cq<QLineEdit>("edSollQ1");
    // Letters and the minus are refused and the count ends after three digits, so the 4 is
    // dropped.
    typeText(target, "a-12x34");
    EXPECT_EQ(target->text(), "123");
    auto* amount = cq<QLineEdit>("edBetragQ1");
    // The minus and the letter are refused, as is the third decimal. The point stays while typing
    // and turns into a comma when the field is left.
    typeText(amount, "-1a2.505");
    EXPECT_EQ(amount->text(), "12.50");
    leave(amount);
    EXPECT_EQ(amount->text(), "12,50");
    // Changing the club is what saves the fields, so the values of V4 are read from the table
    // after it.
    choose(cq<QComboBox>("cmbVerein"), 1);
    EXPECT_DOUBLE_EQ(db::scalar(divisionDb(), "SELECT BetragQ1 FROM SRSollIst WHERE VNr = 'V4'").toDouble(), 12.5);
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT SollQ1 FROM SRSollIst WHERE VNr = 'V4'").toInt(), 123);
}

TEST_F(TrainingAndQuota, QuotaSavesOnEveryChange)
{
    // A stored row for SV Süd, so that loading can be checked against known values: 2 missing at
    // 12,50 make 25,00.
    insertRow(divisionDb(), "SRSollIst", {{"VNr", "V2"}, {"Spielzeit", "2024/2025"}, {"BetragQ1", 12.5}, {"SollQ1", 2}, {"ErgebnisQ1", 25.0}});
    openQuota();
    EXPECT_EQ(cq<QComboBox>("cmbJahr")->currentText(), "2024/2025");
    enter(cq<QLineEdit>("edSollQ2"), "3");
    auto* clubs = cq<QComboBox>("cmbVerein");
    choose(clubs, 1); // SV Süd: SC West saved (its row made), SV Süd loaded
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT SollQ2 FROM SRSollIst WHERE VNr = 'V4' AND Spielzeit = '2024/2025'").toInt(), 3);
    EXPECT_EQ(cq<QLabel>("lblVNr")->text(), "V2");
    EXPECT_EQ(cq<QLineEdit>("edBetragQ1")->text(), "12,50");
    EXPECT_EQ(cq<QLineEdit>("edErgQ1")->text(), "25,00");
    // The 3 entered for SC West must not stay in the field when the next club is loaded.
    EXPECT_EQ(cq<QLineEdit>("edSollQ2")->text(), "0");

    // A district without clubs: nothing shown, nothing saved, also on closing.
    choose(cq<QComboBox>("cmbKreis"), cq<QComboBox>("cmbKreis")->findText("Kreis Leer"));
    EXPECT_EQ(cq<QComboBox>("cmbKreis")->currentText(), "Kreis Leer");
    EXPECT_FALSE(cq<QWidget>("cmbVerein")->isEnabled());
    EXPECT_EQ(cq<QLabel>("lblVNr")->text(), "");
    // The count is taken after the change to the empty district, so it isolates the change of
    // season, which would otherwise be a moment to save.
    const int rows = int(db::rowCount(divisionDb(), "SRSollIst"));
    choose(cq<QComboBox>("cmbJahr"), 1);
    EXPECT_EQ(db::rowCount(divisionDb(), "SRSollIst"), rows);
    choose(cq<QComboBox>("cmbKreis"), cq<QComboBox>("cmbKreis")->findText("Kreis Nord")); // usable again
    EXPECT_TRUE(cq<QWidget>("cmbVerein")->isEnabled());
    EXPECT_EQ(cq<QLabel>("lblVNr")->text(), "V1");
    q->reject();
    // The season was changed while no club was shown. Closing therefore saves V1 under 2023/2024,
    // the season in the box by then.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM SRSollIst WHERE VNr = 'V1' AND Spielzeit = '2023/2024'").toInt(), 1);
    // V2 was loaded and left again, and saving it must update the existing row instead of adding a
    // second.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM SRSollIst WHERE VNr = 'V2'").toInt(), 1);
}

TEST_F(TrainingAndQuota, QuotaPrintPage)
{
    insertRow(divisionDb(), "SRSollIst", {{"VNr", "V2"}, {"Spielzeit", "2024/2025"}, {"Soll", 2}, {"SollQ1", 2}, {"IstQ1", 1}, {"BetragQ1", 20.0}, {"ErgebnisQ1", 20.0}});
    openQuota();
    choose(cq<QComboBox>("cmbKreis"), cq<QComboBox>("cmbKreis")->findText("Kreis Leer")); // nothing saved
    choose(cq<QComboBox>("cmbKreis"), cq<QComboBox>("cmbKreis")->findText("Kreis Süd")); // SC West shown
    cq<QPushButton>("btnDruck")->click(); // saves SC West: both clubs have data now
    EXPECT_FALSE(cq<QWidget>("btnDruck")->isEnabled());
    EXPECT_EQ(cq<QStackedWidget>("PageControl1")->currentIndex(), 1);
    auto* gv = cq<TStringAlignGrid>("GV");
    // White means that the club has a stored quota for the season; with no red row the explanation
    // of the colour is hidden.
    EXPECT_EQ(gv->rowColor(1), QColor(Qt::white));
    EXPECT_FALSE(cq<QWidget>("lblRot")->isVisible());
    cq<QPushButton>("btnSchliessen")->click();
    EXPECT_TRUE(cq<QWidget>("btnDruck")->isEnabled());

    // Kreis Nord: FC Nord has no row until it is left; TuS Mitte is red on the print page.
    choose(cq<QComboBox>("cmbKreis"), cq<QComboBox>("cmbKreis")->findText("Kreis Nord"));
    cq<QPushButton>("btnDruck")->click();
    EXPECT_EQ(gv->rowColor(1), QColor(Qt::white)); // FC Nord, just saved
    EXPECT_EQ(gv->rowColor(2), QColor(0xFF, 0, 0)); // TuS Mitte
    EXPECT_TRUE(cq<QWidget>("lblRot")->isVisible());
    // A club without data cannot be marked by a click, so the print command finds no marks, shows
    // its message and requests no report.
    Q_EMIT gv->cellClicked(2, 0); // red rows take no mark
    EXPECT_FALSE(gv->isRowMarked(2));
    report::ScopedReportRecorder rec;
    cq<QPushButton>("btnDrucken")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Es sind keine Vereine markiert !");
    EXPECT_EQ(box().shown[0].title, "drucken");
    EXPECT_TRUE(rec.requests.empty());

    // Back on Kreis Süd: SV Süd marked by hand, then all; a club without a row gives referees only.
    cq<QPushButton>("btnSchliessen")->click();
    choose(cq<QComboBox>("cmbKreis"), cq<QComboBox>("cmbKreis")->findText("Kreis Süd"));
    db::exec(divisionDb(), "DELETE FROM SRSollIst WHERE VNr = 'V4'");
    cq<QPushButton>("btnDruck")->click(); // saves SC West again
    // Removed a second time, after the print page was built. SC West can still be marked there but
    // has no row when the print is prepared.
    db::exec(divisionDb(), "DELETE FROM SRSollIst WHERE VNr = 'V4'");
    Q_EMIT gv->cellClicked(2, 0);
    EXPECT_EQ(cq<QLabel>("lblAnzVereine")->text(), "1");
    cq<QPushButton>("btnAllesMarkieren")->click();
    EXPECT_EQ(cq<QLabel>("lblAnzVereine")->text(), "2");
    cq<QPushButton>("btnMarkLoesch")->click();
    EXPECT_EQ(cq<QLabel>("lblAnzVereine")->text(), "0");
    cq<QPushButton>("btnAllesMarkieren")->click();
    // The inactive are wanted too, which the count of 8 and the text for S9 below depend on.
    cq<QCheckBox>("chkNurAktive")->setChecked(false);
    cq<QCheckBox>("chkNeueSeite")->setChecked(false);
    cq<QPushButton>("btnDrucken")->click();
    ASSERT_EQ(rec.requests.size(), 1u);
    const report::ReportRequest& r = rec.requests[0];
    EXPECT_TRUE(r.templateFile.endsWith("/VNX_SRSollIst.RPT"));
    EXPECT_EQ(r.title, "Schiedsrichter Soll - Ist");
    EXPECT_EQ(r.main.formula("Umbruch"), QVariant(false));
    EXPECT_EQ(r.main.formula("MitSchiri"), QVariant(true));
    ASSERT_EQ(r.subreports.count(1), 1u);
    // The print copies its data into tables in the folder for temporary files, and these are read
    // here while the window is still open.
    const QSqlDatabase temp = db::connection(Global().TempFilesDir);
    // The whole table is joined into one text, so the comparison also proves that SC West, whose
    // row is gone, added no quota line.
    EXPECT_EQ(db::scalar(temp, "SELECT GROUP_CONCAT(VNr || ':' || VName || ':' || SollQ1 || ':' || ErgebnisQ1) FROM TempSollIst").toString(),
              "V2:SV Süd:2:20.0");
    // The referees come from the master data and do not depend on a quota row: seven active ones
    // and S9.
    EXPECT_EQ(db::scalar(temp, "SELECT COUNT(*) FROM TempSchiri WHERE VNr = 'V4'").toInt(), 8);
    EXPECT_EQ(db::scalar(temp, "SELECT Aktiv FROM TempSchiri WHERE SRNummer = 'S9'").toString(), "(nicht aktiv)");
    EXPECT_EQ(db::scalar(temp, "SELECT Schiri FROM TempSchiri WHERE SRNummer = 'S2'").toString(), "Bauer Bernd");
    EXPECT_EQ(db::scalar(temp, "SELECT COUNT(*) FROM TempSchiri WHERE VNr = 'V2'").toInt(), 1);
    // Closing the window removes the temporary table again.
    q->reject();
    EXPECT_FALSE(db::tableExists(temp, "TempSollIst"));
}

TEST_F(TrainingAndQuota, TemplatesRenderAsPdf)
{
    // The reports need their templates in the program folder of the test.
    copyShipped("Berichte/VNX_SRSchulung.RPT");
    copyShipped("Berichte/VNX_SRSollIst.RPT");
    insertRow(divisionDb(), "SRSollIst",
              {{"VNr", "V2"}, {"Spielzeit", "2024/2025"}, {"SollQ1", 3}, {"IstQ1", 1}, {"BetragQ1", 12.5}, {"ErgebnisQ1", 25.0}});
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    // While this variable is set, the reports land in the folder as PDF files. It is cleared after
    // the last print so that later tests in the same process do not write there.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    openTraining();
    // One attendance in February, so that the training report has a mark to print.
    s->GMouseDown(1, 10);
    cs<QRadioButton>("chkSRGruppVerein")->click();
    cs<QPushButton>("btnSchiriDrucken")->click();
    openQuota();
    cq<QPushButton>("btnDruck")->click();
    cq<QPushButton>("btnAllesMarkieren")->click();
    cq<QPushButton>("btnDrucken")->click();
    qunsetenv("VNX_REPORT_DIR");
    if (qEnvironmentVariableIsSet("VNX_KEEP_PDF"))
        for (const QString& f : QDir(out).entryList({"*.pdf"}))
            QFile::copy(out + "/" + f, qEnvironmentVariable("VNX_KEEP_PDF") + "/" + f);
    const QString training = pdfText(out + "/VNX_SRSchulung.pdf");
    EXPECT_TRUE(training.contains("Schulungsbesuche")) << training.toStdString();
    EXPECT_TRUE(training.contains("SC West"));
    EXPECT_TRUE(training.contains("Bauer, Bernd"));
    EXPECT_TRUE(training.contains("X"));
    const QString quota = pdfText(out + "/VNX_SRSollIst.pdf");
    EXPECT_TRUE(quota.contains("Schiedsrichter Soll - Ist")) << quota.toStdString();
    EXPECT_TRUE(quota.contains("SV Süd"));
    // (3 - 1) * 12,50, taken from the stored result of SV Süd.
    EXPECT_TRUE(quota.contains("25,00"));
    EXPECT_TRUE(quota.contains("Jung Jan"));
}

// The marking lists mark the highlighted row by Space as by a click; the commands use the marks.
TEST_F(TrainingAndQuota, SpaceMarksTheHighlightedRow)
{
    insertRow(divisionDb(), "SRSchulung", {{"SRNummer", "X1"}, {"SRName", "Alt, Anna"}, {"Spielzeit", "2024/2025"}});
    insertRow(divisionDb(), "SRSchulung", {{"SRNummer", "X2"}, {"SRName", "Weg, Willi"}, {"Spielzeit", "2023/2024"}});
    openTraining();
    cs<QPushButton>("btnDruck")->click();
    cs<QPushButton>("btnSchiriBereinigen")->click();
    auto* gs = cs<TStringAlignGrid>("GS");
    // The first two presses of Space cancel each other and the one on the empty last row marks
    // nothing. Up then leads to row 2, which is X2, so one mark remains.
    pressInView(gs, {"Down", "Space", "Space", "Ctrl+End", "Space", "Up", "Space"}); // the last row is empty
    EXPECT_EQ(gs->markedRows(), QList<int>{2});
    cs<QPushButton>("btnBereinigen")->click();
    // X1 was marked and unmarked again, so its row has to survive the clean-up that removes X2.
    EXPECT_EQ(trainingRows("X1", "2024/2025"), 1);
    EXPECT_EQ(trainingRows("X2", "2023/2024"), 0);

    openQuota();
    choose(cq<QComboBox>("cmbKreis"), cq<QComboBox>("cmbKreis")->findText("Kreis Süd"));
    cq<QPushButton>("btnDruck")->click();
    auto* gv = cq<TStringAlignGrid>("GV");
    // This list has no empty row at its end, so Space marks a club there, and the counter below
    // follows the keyboard as it follows a click.
    pressInView(gv, {"Ctrl+End", "Space"});
    EXPECT_EQ(gv->markedRows(), QList<int>{gv->currentRow()});
    EXPECT_EQ(cq<QLabel>("lblAnzVereine")->text(), "1");
    pressInView(gv, {"Space"});
    EXPECT_EQ(cq<QLabel>("lblAnzVereine")->text(), "0");
}

} // namespace
} // namespace vnx::test
