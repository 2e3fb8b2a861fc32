// The report window's print, players-used text, pass requests and matrix through their controls.
#include "ReportCells.h"
#include "ReportSeed.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TStringAlignGrid.h"
#include "reports/ReportOutputs.h"
#include "reports/ui/TBerichtAnford.h"
#include "reports/ui/TBerichtAuswahl.h"
#include "reports/ui/TBerichtEinsatz.h"
#include "reports/ui/TBerichtStart.h"
#include "core/ui/SkinData.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

namespace vnx::test {
namespace {

using reports::FixedColumn;
using ui::setRadioItemIndex;
using ui::TBerichtStart;

// Fixture with one plan of four clubs and the report window already open on match 1, home side.
// Matches 1 and 2 have results, match 3 has none. Clubs 1 to 3 have three listed players each, but
// report rows exist for match 1 only, one of them (S1P2) with a missing pass.
class ReportTools : public ProgramFolderTest {
protected:
    // The order counts: the rows must be stored before LoadPlan reads the plan, and the three
    // globals naming the match must be set before the window is built, as it picks its match from
    // them.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        plan = seedReportPlan();
        seedReportMatch(plan, 1, 1, 11, 1, 2, 2, 1, QDate(2008, 9, 14));
        seedReportMatch(plan, 2, 2, 12, 3, 1, 1, 1, QDate(2008, 9, 21));
        // Goals of -1 mean no result. Because of this match the player matrix has columns for days
        // 1 and 2 only, although the plan has six match days.
        seedReportMatch(plan, 3, 3, 13, 2, 4, -1, -1);
        for (int slot = 1; slot <= 3; ++slot)
            for (int i = 1; i <= 3; ++i) {
                // Slot 1, player 2 becomes pass S1P2 with the name Name12; the tests pick their
                // players by this pattern.
                const QString pass = QStringLiteral("S%1P%2").arg(slot).arg(i);
                seedListPlayer(plan, slot, pass, QStringLiteral("Name%1%2").arg(slot).arg(i));
                // Clubs 1 and 2 play match 1, so they alone get report rows, 2 x 3 = 6 in all.
                // Club 3 has listed players without a report.
                if (slot <= 2)
                    seedBericht(plan, 1, slot, pass, i,
                                {{"HeimAusw", slot == 1 ? "H" : "A"}, {"VereinStamm", QString::number(100 + slot)}, {"PassFehlt", pass == "S1P2"}});
            }
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its window.
        ASSERT_TRUE(LoadPlan(plan));
        Global().PassedPlanID = plan;
        Global().PassedMatchNo = 1;
        Global().ReportForMatch = true;
        m_window = std::make_unique<TBerichtStart>();
        m_window->show();
    }
    // The window goes first, while the base fixture's folder still stands. The modal runner and
    // the save chooser outlive a test, so both are emptied: the lambdas set by the tests refer to
    // locals that are gone by then.
    void TearDown() override
    {
        m_window.reset();
        ui::setModalRunner({});
        ui::TBerichtEinsatz::setSaveChooser({});
        ProgramFolderTest::TearDown();
    }
    template <typename T = QWidget>
    T* control(const char* name)
    {
        return child<T>(m_window.get(), name);
    }
    bool picture(const char* field, int row) { return ReportCells(m_window.get()).pictureShown(field, row); }
    QString cell(const char* field, int row) { return ReportCells(m_window.get()).text(field, row); }
    // Opens a window of the report window's tool bar and hands it to f.
    void openTool(const char* button, const std::function<void(QDialog*)>& f)
    {
        bool ran = false;
        // The runner takes the place of the modal loop: f works in the shown dialog before click()
        // returns. The dialog is then left by reject(), so its own closing code runs too, which
        // the matrix test needs to get its last mark stored.
        ui::setModalRunner([&](QDialog* d) {
            ran = true;
            d->show();
            f(d);
            d->reject();
            return int(QDialog::Rejected);
        });
        control<QToolButton>(button)->click();
        // The lambda refers to locals of this call and must not stay installed after it.
        ui::setModalRunner({});
        // If the command opened nothing, f and all its checks would have been left out unnoticed.
        EXPECT_TRUE(ran) << button;
    }
    // Reads the table and not the window, so a check sees what was really stored.
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return db::scalar(divisionDb(), sql, binds); }
    // Every row of a division table, every field, in stored order.
    std::string rowsOf(const char* table)
    {
        QStringList out;
        QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QLatin1String(table)));
        while (q.next()) {
            QStringList fields;
            // toString() gives an empty text for NULL, so NULL gets a text of its own; otherwise
            // two snapshots could not tell NULL from an empty field.
            for (int i = 0; i < q.record().count(); ++i)
                fields << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << fields.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n')).toStdString();
    }
    // Takes the column before the row, as cell() does, while item() and index() want the row
    // first. The cell is scrolled into view because the click goes to the centre of its rectangle
    // in the viewport.
    static void clickCell(TStringAlignGrid* g, int col, int row)
    {
        g->scrollToItem(g->item(row, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, col)).center());
    }
    int plan = 0;
    std::unique_ptr<TBerichtStart> m_window;
};

// Covers two outputs: the report print, with the rows it puts into the Temp table, and the
// players-used text, which is followed from the text control to the clipboard, a file and a print.
TEST_F(ReportTools, PrintAndPlayersUsedText)
{
    {
        // The recorder keeps the print requests for checking. The block ends its life here, so it
        // does not overlap with the recorder used for the text print further down.
        report::ScopedReportRecorder rec;
        control<QToolButton>("btnDrucken")->click();
        ASSERT_EQ(rec.requests.size(), 1u);
        EXPECT_TRUE(rec.requests[0].templateFile.endsWith("Berichte/VNX_SpBericht.RPT"));
        EXPECT_EQ(rec.requests[0].title, "Spielberichte");
        // One row for each report row of match 1: two sides with three players.
        EXPECT_EQ(db::scalar(db::connection(Global().TempFilesDir), "SELECT COUNT(*) FROM \"Temp\"").toInt(), 6);
        // Both columns are joined without a separator: "Verein 1" and "2008-09-14" read as "Verein
        // 12008-09-14".
        EXPECT_EQ(db::scalar(db::connection(Global().TempFilesDir), "SELECT \"Heim\" || \"Datum\" FROM \"Temp\" LIMIT 1").toString(), "Verein 12008-09-14");
    }

    const QString file = programDir() + "Einsätze.txt";
    QString suggested;
    openTool("SpeedButton2", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Spielereinsätze");
        auto* day = child<QComboBox>(d, "cmbSpieltag");
        // All six match days of the plan can be chosen, not just the two with results.
        EXPECT_EQ(day->count(), 6);
        EXPECT_EQ(day->currentText(), "1");
        child<QToolButton>(d, "btnErzeugen")->click();
        auto* re = child<QTextEdit>(d, "RE");
        const QString text = re->toPlainText();
        EXPECT_TRUE(text.startsWith("Kreisliga A, 2008/2009, 1. Spieltag\n" + QString(80, '-'))) << text.toStdString();
        // Home and away player share a line. Each side takes 10 characters for the pass and 30 for
        // the name, so the away pass starts at the 41st character.
        EXPECT_TRUE(text.contains(FixedColumn("S1P1", 10) + FixedColumn("Name11, Max", 30) + FixedColumn("S2P1", 10) + FixedColumn("Name21, Max", 30)));
        QTextCursor heading(re->document());
        // A cursor's charFormat() is that of the character before it, so position 1 gives the
        // format of the heading's first letter.
        heading.setPosition(1);
        EXPECT_EQ(heading.charFormat().fontPointSize(), 10);
        EXPECT_EQ(heading.charFormat().fontWeight(), QFont::Bold);
        EXPECT_EQ(re->font().pointSize(), 8);

        child<QToolButton>(d, "btnKopieren")->click();
        EXPECT_EQ(QApplication::clipboard()->text(), text);
        EXPECT_EQ(box().texts().last(), "Der Text wurde in die Zwischenablage kopiert !");
        EXPECT_EQ(box().shown.back().kind, MsgKind::Information);

        // Replaces the file dialog: it keeps the name the window suggests and answers with the
        // path to write.
        ui::TBerichtEinsatz::setSaveChooser([&](QWidget*, const QString& s) {
            suggested = s;
            return file;
        });
        child<QToolButton>(d, "btnSpeichern")->click();
        // A folder that cannot be written: a message, nothing else.
        ui::TBerichtEinsatz::setSaveChooser([&](QWidget*, const QString&) { return file + "/Einsätze.txt"; });
        const size_t before = box().shown.size();
        // The save before has made Einsätze.txt a plain file, so a path that uses it as a folder
        // cannot be opened whatever rights the user has. For this reason the failing save comes
        // second.
        child<QToolButton>(d, "btnSpeichern")->click();
        ASSERT_EQ(box().shown.size(), before + 1);
        EXPECT_TRUE(box().texts().last().contains("konnte nicht geschrieben werden")) << box().texts().last().toStdString();
        EXPECT_TRUE(box().texts().last().contains(file + "/Einsätze.txt"));

        report::ScopedReportRecorder rec;
        child<QToolButton>(d, "btnDrucken")->click();
        // This print has no template file: it is recorded under painted, with its page count, and
        // not under requests as the report print is.
        ASSERT_EQ(rec.painted.size(), 1u);
        EXPECT_EQ(rec.painted[0].title, "Spielereinsätze");
        EXPECT_EQ(rec.painted[0].pages, 1);
    });
    // Still empty if the window never asked the chooser, so this also proves the call.
    EXPECT_EQ(suggested, programDir() + "Einsätze.txt");
    QFile f(file);
    // Opened without QIODevice::Text, so the line ends arrive as stored: CR LF in the file, where
    // the text control had a bare LF.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("Kreisliga A, 2008/2009, 1. Spieltag\r\n---"));
    EXPECT_TRUE(bytes.contains("S1P1      Name11, Max"));
    // Two line feeds side by side could only come from a line end without its carriage return.
    EXPECT_FALSE(bytes.contains("\n\n"));
}

// Follows one missing pass from the report row to its request, through the marks set in the
// request window, to its deletion. The tables and the report window have to agree along the way.
TEST_F(ReportTools, PassRequestsFollowTheReport)
{
    // The window already shows the mark of the seeded row while no request exists, so the request
    // listed later must come from the store that opening the list brings about.
    ASSERT_TRUE(picture("PassFehlt", 2));
    ASSERT_FALSE(value("SELECT 1 FROM \"Anforderung\"").isValid());
    // Something changed in the report (a fair-play flag): the side shown is stored before the
    // list is read, with the request of the player whose pass is missing.
    control<QCheckBox>("chkZusch")->click();
    openTool("btnPassAnf", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Übersicht Passanforderungen");
        auto* grid = child<TStringAlignGrid>(d, "Grid");
        setRadioItemIndex(child<QGroupBox>(d, "chkAuswahl"), 2);
        // The report was stored before listing: its request, open, deadline = match date + 5.
        ASSERT_EQ(grid->rowCount(), 2);
        // Column 0 has the printed number 11, not the SpielNr 1. Columns 5 to 7 are yes/no marks,
        // of which 6 follows chkBild and 7 follows chkErledigt below.
        EXPECT_EQ(grid->cell(0, 1), "11");
        EXPECT_EQ(grid->cell(1, 1), "Name12, Max");
        EXPECT_EQ(grid->cell(2, 1), "Verein 1");
        EXPECT_EQ(grid->cell(3, 1), "14.09.2008");
        EXPECT_EQ(grid->cell(4, 1), "19.09.2008");
        EXPECT_EQ(grid->cell(5, 1), "ja");
        EXPECT_EQ(grid->cell(7, 1), "nein");
        EXPECT_EQ(child<QLineEdit>(d, "edPassnummer")->text(), "S1P2");
        auto* done = child<QCheckBox>(d, "chkErledigt");
        // Done works in two tables at once: Erledigt is set in the request and PassAnforderung is
        // cleared in the report row. The second click must take the latter back.
        done->click();
        EXPECT_EQ(grid->cell(7, 1), "ja");
        EXPECT_EQ(value("SELECT \"PassAnforderung\" FROM \"Bericht\" WHERE \"Passnummer\" = 'S1P2'").toInt(), 0);
        EXPECT_EQ(value("SELECT \"Erledigt\" FROM \"Anforderung\"").toInt(), 1);
        done->click();
        EXPECT_EQ(value("SELECT \"PassAnforderung\" FROM \"Bericht\" WHERE \"Passnummer\" = 'S1P2'").toInt(), 1);
        child<QCheckBox>(d, "chkBild")->click();
        EXPECT_EQ(value("SELECT \"BildFehlt\" FROM \"Bericht\" WHERE \"Passnummer\" = 'S1P2'").toInt(), 1);
        // Listing again does not store the report's older marks over it.
        setRadioItemIndex(child<QGroupBox>(d, "chkAuswahl"), 0);
        EXPECT_EQ(value("SELECT \"BildFehlt\" FROM \"Bericht\" WHERE \"Passnummer\" = 'S1P2'").toInt(), 1);
        EXPECT_EQ(value("SELECT \"Bild\" FROM \"Anforderung\"").toInt(), 1);
        EXPECT_EQ(grid->cell(6, 1), "ja");

        // Deleted without a question: the report shown loses its marks at once.
        const size_t boxes = box().shown.size();
        child<QPushButton>(d, "btnLoeschen")->click();
        EXPECT_EQ(box().shown.size(), boxes);
        // Read while the request window is still open, so the report behind it must have been
        // refreshed by the deletion itself and not by the closing.
        EXPECT_FALSE(picture("PassFehlt", 2));
        EXPECT_FALSE(picture("BildFehlt", 2));
        EXPECT_EQ(grid->cell(1, 1), "");
        child<QPushButton>(d, "btnDruck")->click();
        EXPECT_EQ(box().texts().last(), "Keine Daten vorhanden !");
        EXPECT_EQ(box().shown.back().title, "Drucken");
    });
    // Read again after the closing, which must bring back neither the deleted request nor the old
    // mark.
    EXPECT_FALSE(value("SELECT 1 FROM \"Anforderung\"").isValid());
    EXPECT_EQ(value("SELECT \"PassFehlt\" FROM \"Bericht\" WHERE \"Passnummer\" = 'S1P2'").toInt(), 0);
}

// A report side unchanged since its load is not written again when the pass requests are
// listed and left: its rows stay as they were stored, also a field the report's store would
// write otherwise.
TEST_F(ReportTools, PassRequestsLeaveAnUnchangedReportAlone)
{
    // The side's store would put values in place of these NULLs, so a needless write cannot go
    // unnoticed in the comparison.
    db::exec(divisionDb(), "UPDATE \"Bericht\" SET \"Gesperrt\" = NULL, \"Tore\" = NULL WHERE \"Passnummer\" = 'S1P1'");
    // The window loaded this side in SetUp, before the update above, and has to load it again to
    // count as unchanged.
    m_window->BerichtLaden();
    // Taken after the load, so only what listing and leaving the requests writes can make a
    // difference.
    const std::string before = rowsOf("Bericht");
    openTool("btnPassAnf", [&](QDialog* d) { EXPECT_EQ(d->windowTitle(), "Übersicht Passanforderungen"); });
    EXPECT_EQ(rowsOf("Bericht"), before);
}

// Moving through the requests shows each one's boxes and writes nothing: a report row whose
// marks differ from its request (the missing pass taken back in the report) keeps them.
TEST_F(ReportTools, MovingThroughPassRequestsWritesNothing)
{
    // The request for S1P3 has Bild set while his seeded report row has no such mark. Copying the
    // boxes into the report on a move would therefore show.
    for (const char* pass : {"S1P2", "S1P3"})
        insertRow(divisionDb(), "Anforderung", {{"PlanID", plan}, {"SpielNr", 1}, {"Passnummer", pass}, {"VereinStaff", 1},
                                                 {"Datum", QDate(2008, 9, 14)}, {"Frist", QDate(2008, 9, 19)}, {"Pass", QLatin1String(pass) == "S1P2"},
                                                 {"Bild", QLatin1String(pass) == "S1P3"}, {"Erledigt", false}});
    const std::string requests = rowsOf("Anforderung"), reports = rowsOf("Bericht");
    openTool("btnPassAnf", [&](QDialog* d) {
        auto* grid = child<TStringAlignGrid>(d, "Grid");
        // One heading row and the two requests.
        ASSERT_EQ(grid->rowCount(), 3);
        grid->setFocus();
        // The keys lead to the second request and back, so the pass shown at the end is the first
        // one's again.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home})
            QTest::keyClick(grid, key);
        EXPECT_EQ(child<QLineEdit>(d, "edPassnummer")->text(), "S1P2");
    });
    EXPECT_EQ(rowsOf("Anforderung"), requests);
    EXPECT_EQ(rowsOf("Bericht"), reports);
}

// Works the matrix of players against match days with results. The colour gives the state of a
// cell: blue for a stored report row, green for a new mark, red for a mark confirmed against a
// warning, white for none, grey for a day without a match. Marks are written when another club is
// chosen or the window closes.
TEST_F(ReportTools, MatrixMarksBecomeReportRows)
{
    // S1P2 may play from 1 October only, after the day 2 match of 21 September, and the next
    // insert suspends him as well. Marking him on day 2 therefore raises two questions.
    db::exec(divisionDb(), "UPDATE \"StSpieler\" SET \"SpielBerPflicht\" = '2008-10-01' WHERE \"Passnummer\" = 'S1P2'");
    insertRow(divisionDb(), "Urteile", {{"Urteil", 1}, {"UNummer", "U1"}, {"Passnummer", "S1P2"}, {"SpielerName", "Name12"}, {"VereinStamm", "101"},
                                        {"SpieleNochGesperrt", 2}});
    seedReportPlan({.name = "Ohne Vereine", .clubs = 0});
    openTool("btnAuswahlListe", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Spieler für Bericht auswählen");
        auto* g = child<TStringAlignGrid>(d, "G");
        EXPECT_EQ(child<QComboBox>(d, "cmbVereine")->currentText(), "Verein 1");
        ASSERT_EQ(g->columnCount(), 5); // match days 1 and 2 have results
        // Three fixed columns come first, so column 3 is match day 1 and column 4 is match day 2.
        EXPECT_EQ(g->cellHint(3, 0), "1");
        EXPECT_EQ(g->cellHint(4, 0), "2");
        ASSERT_EQ(g->cell(0, 1), "Name11 Max");
        // Name11 has a seeded report row for match 1 and none for match 2.
        EXPECT_EQ(g->cellColor(3, 1), QColor(0, 0, 255));
        EXPECT_EQ(g->cellColor(4, 1), QColor(255, 255, 255));
        EXPECT_EQ(g->cellHint(4, 1), "Name11 Max - 12, Verein 3 - Verein 1");
        EXPECT_EQ(child<TStringAlignGrid>(d, "LstGesperrteSpieler")->cell(2, 1), "Name12");
        EXPECT_EQ(child<TStringAlignGrid>(d, "LstGesperrteSpieler")->cell(5, 1), "2 Spiele");

        // A new mark, back to white, marked again.
        clickCell(g, 4, 1);
        EXPECT_EQ(g->cellColor(4, 1), QColor(0, 255, 0));
        EXPECT_EQ(child<QLabel>(d, "SpNrLabel")->text(), "12");
        EXPECT_EQ(child<QLabel>(d, "ErgLabel")->text(), "1 : 1");
        // Space on the current cell does what a click does; the keys alone mark nothing.
        QTest::keyClick(g, Qt::Key_Space);
        EXPECT_EQ(g->cellColor(4, 1), QColor(255, 255, 255));
        // Column 3 is a stored row, where a click would ask about deleting; an arrow key alone has
        // to leave it as it is.
        QTest::keyClick(g, Qt::Key_Left);
        EXPECT_EQ(g->cellColor(3, 1), QColor(0, 0, 255));
        QTest::keyClick(g, Qt::Key_Right);
        QTest::keyClick(g, Qt::Key_Space);
        EXPECT_EQ(g->cellColor(4, 1), QColor(0, 255, 0));

        // Not eligible and suspended: No leaves the cell white, Yes twice makes it red.
        box().clear();
        // No answer is queued, so the question ends with its default, No.
        clickCell(g, 4, 2);
        // Just one box: after No to the first question the suspension is not asked about.
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
        EXPECT_TRUE(box().shown[0].text.contains("NAME12 MAX  ist nicht spielberechtigt !!"));
        EXPECT_EQ(g->cellColor(4, 2), QColor(255, 255, 255));
        // Answers are used up in the order queued, the first for the eligibility and the second
        // for the suspension.
        box().answer(Answer::Yes);
        box().answer(Answer::Yes);
        clickCell(g, 4, 2);
        EXPECT_TRUE(box().shown.back().text.contains("ist gesperrt !!"));
        EXPECT_EQ(g->cellColor(4, 2), QColor(255, 0, 0));

        // A used player deleted from the report after the question.
        box().answer(Answer::Yes);
        clickCell(g, 3, 3);
        EXPECT_EQ(box().shown.back().text, "Soll der Datensatz\n\nName13 Max - 11, Verein 1 - Verein 2\n\naus dem Spielbericht gelöscht werden ?");
        EXPECT_EQ(box().shown.back().title, "Spieler aus Spielbericht löschen");
        EXPECT_EQ(g->cellColor(3, 3), QColor(255, 255, 255));
        // Deleting writes at once, whereas new marks wait for the change of club or the closing.
        EXPECT_FALSE(value("SELECT 1 FROM \"Bericht\" WHERE \"SpielNr\" = 1 AND \"Passnummer\" = 'S1P3'").isValid());

        // Another club: the marks are stored without a question.
        const size_t boxes = box().shown.size();
        auto* clubs = child<QComboBox>(d, "cmbVereine");
        clubs->setCurrentIndex(clubs->findText("Verein 2"));
        // Qt sends activated() for a choice made by the user and not for setCurrentIndex(), so the
        // test has to emit it.
        emit clubs->activated(clubs->currentIndex());
        EXPECT_EQ(box().shown.size(), boxes);
        // Four fields joined: position 2 after Name11, A for the away side, suspended 1, eligible
        // 0.
        EXPECT_EQ(value("SELECT \"BerichtLfdNr\" || \"HeimAusw\" || \"Gesperrt\" || \"Spielberechtigt\" FROM \"Bericht\" WHERE \"SpielNr\" = 2 AND "
                        "\"Passnummer\" = 'S1P2'")
                      .toString(),
                  "2A10");
        EXPECT_EQ(g->cell(0, 1), "Name21 Max");
        clickCell(g, 3, 1); // blue: answered No
        EXPECT_EQ(g->cellColor(3, 1), QColor(0, 0, 255));
        clickCell(g, 4, 1); // Verein 2 has no match on day 2
        EXPECT_EQ(g->cellHint(4, 1), "spielfrei");
        EXPECT_EQ(g->cellColor(4, 1), QColor(128, 128, 128));

        // A division without clubs: no club to choose, no match-day columns.
        auto* divisions = child<QComboBox>(d, "cmbStaffel");
        divisions->setCurrentIndex(divisions->findText("Ohne Vereine"));
        emit divisions->activated(divisions->currentIndex());
        EXPECT_FALSE(clubs->isEnabled());
        // The three fixed columns are all that is left.
        EXPECT_EQ(g->columnCount(), 3);
        EXPECT_EQ(g->cell(0, 1), "");

        // Back to Verein 1: a mark left when the window closes is stored.
        divisions->setCurrentIndex(divisions->findText("Kreisliga A"));
        emit divisions->activated(divisions->currentIndex());
        clubs->setCurrentIndex(clubs->findText("Verein 1"));
        emit clubs->activated(clubs->currentIndex());
        // Marked red before and stored on the change of club, he comes back as an ordinary stored
        // row, in blue.
        EXPECT_EQ(g->cellColor(4, 2), QColor(0, 0, 255));
        clickCell(g, 4, 3);
        EXPECT_EQ(g->cellColor(4, 3), QColor(0, 255, 0));
    });
    // Name11 and Name12 already hold positions 1 and 2 in match 2.
    EXPECT_EQ(value("SELECT \"BerichtLfdNr\" FROM \"Bericht\" WHERE \"SpielNr\" = 2 AND \"Passnummer\" = 'S1P3'").toInt(), 3);
    // The report shows its rows afresh, and empty fields have their defaults.
    EXPECT_EQ(cell("Name", 3), "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Bericht\" WHERE \"Tore\" IS NULL OR \"Rueckennummer\" IS NULL").toInt(), 0);
    // Goes on to match 2. Verein 1 is the away team there, so its side has to be chosen before the
    // rows can be read.
    control<QToolButton>("btnWeiter")->click();
    QTest::mouseClick(control<QLabel>("V2Label"), Qt::LeftButton);
    EXPECT_EQ(cell("Name", 1), "Name11, Max");
    EXPECT_EQ(cell("Name", 2), "Name12, Max");
    EXPECT_TRUE(picture("Gesperrt", 2));
    EXPECT_TRUE(picture("Eingesetzt", 2));
}

// Under the shipped skin every caption of the tool bar is whole; the windows as a user sees them.
TEST_F(ReportTools, ToolBarFitsUnderTheShippedSkin)
{
    ui::SkinData skin;
    ASSERT_TRUE(skin.setSkinFile(shippedBinDir() + "/Skin/mxskin24.skn"));
    m_window = std::make_unique<TBerichtStart>();
    m_window->show();
    // Lets the layout settle before sizes are compared.
    QApplication::processEvents();
    int right = 0;
    // Direct children only, so each geometry is in the panel's own coordinates and the rightmost
    // edge can be held against its width.
    for (QToolButton* b : control<QFrame>("Panel1")->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
        right = std::max(right, b->geometry().right());
    }
    EXPECT_LE(right, control<QFrame>("Panel1")->width());
    // The report's column headings are whole too, and the rows stay within their panel.
    for (const char* name : {"hdrGesperrt", "hdrSpielberechtigt", "hdrSpielFuehrer", "hdrAusgewechselt", "hdrEingewechselt", "hdrNichtGemeldet"}) {
        auto* h = control<QLabel>(name);
        EXPECT_GE(h->width(), h->fontMetrics().horizontalAdvance(h->text()) + 2) << name;
    }
    EXPECT_LE(control<QLabel>("hdrTore")->geometry().right(), control<QWidget>("PnlBericht")->width());
    const QString shots = QString::fromLocal8Bit(qgetenv("VNX_SHOT_DIR"));
    // The pictures are just for looking at: without a folder in VNX_SHOT_DIR the test ends here.
    if (shots.isEmpty())
        return;
    m_window->grab().save(QDir(shots).filePath("53-report.png"));
    // The before function brings the dialog into the state to be pictured; the events are then
    // processed so that the change is on screen when it is grabbed.
    const auto shoot = [&](const char* button, const char* file, const std::function<void(QDialog*)>& before) {
        openTool(button, [&](QDialog* d) {
            before(d);
            QApplication::processEvents();
            d->grab().save(QDir(shots).filePath(file));
        });
    };
    shoot("SpeedButton2", "53-einsaetze.png", [](QDialog* d) { child<QToolButton>(d, "btnErzeugen")->click(); });
    shoot("btnPassAnf", "53-passanforderungen.png", [](QDialog*) {});
    shoot("btnAuswahlListe", "53-liste.png", [&](QDialog* d) { clickCell(child<TStringAlignGrid>(d, "G"), 4, 1); });
}

} // namespace
} // namespace vnx::test
