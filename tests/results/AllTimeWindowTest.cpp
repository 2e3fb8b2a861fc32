/*
 * Drives the all-time table window through its widgets and compares grids, message boxes, stored
 * rows and printed PDFs with expected text. The tests seed plans and standings, act by clicks,
 * keys or emitted signals, and read the result back through helpers that turn a grid into strings.
 * The longest test depends on the order of its steps: it saves, edits, extends and finally deletes
 * one table, so each part builds on the rows left by the part before.
 */
#include "common/ProgramFolder.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/AllTimeSeed.h"
#include "results/PlanSeed.h"
#include "results/WindowTestKit.h"
#include "results/ui/TErgTabEwig.h"
#include "results/ui/TErgTabTab.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace vnx;
using namespace vnx::test;
using vnx::ui::TErgTabEwig;

namespace {

// Shared by the buttons that need a stored table and by the print attempt after the last table is
// deleted.
const QString kNone = QStringLiteral("Keine \"Ewige Tabelle\" gespeichert.");

class AllTimeWindow : public ReportWindowTest {
protected:
    // Three seasons: V01 in each, V02 in two; newest season first in the season box.
    void seed()
    {
        seedMasterClub("V01", "SV Alpha");
        seedMasterClub("V02", "FC Beta");
        seedMasterClub("V03", "TuS Gamma");
        // Over the three plans V01 gets 4 games, 4 : 10 goals and 4 points, V02 gets 3 games, 6 :
        // 3 goals and 4 points. Level points are intended: they make the goal difference decide
        // the order.
        p24 = seedAllTimePlan("2024/2025", "Kreisliga", {{1, "V01", "Alpha"}, {2, "V02", "Beta"}});
        seedStandingsRow(p24, 2, 1, {1, 1, 0, 0, 2, 0, 3}, {1, 0, 1, 0, 1, 1, 1});
        seedStandingsRow(p24, 2, 2, {1, 0, 1, 0, 1, 1, 1}, {1, 0, 0, 1, 0, 2, 0});
        p25 = seedAllTimePlan("2025/2026", "Kreisliga", {{1, "V01", "Alpha"}, {2, "V03", "Gamma"}});
        seedStandingsRow(p25, 1, 1, {}, {1, 0, 0, 1, 1, 4, 0});
        seedStandingsRow(p25, 1, 2, {1, 1, 0, 0, 4, 1, 3}, {});
        // The clubs swap slots against 2024/2025, so adding up by slot instead of by master number
        // would give wrong sums.
        p26 = seedAllTimePlan("2026/2027", "Bezirksliga", {{1, "V02", "Beta"}, {2, "V01", "Alpha"}});
        seedStandingsRow(p26, 1, 1, {1, 1, 0, 0, 5, 0, 3}, {});
        seedStandingsRow(p26, 1, 2, {}, {1, 0, 0, 1, 0, 5, 0});
        // Has no clubs or standings; it gives the newest season a second division, which the count
        // of 2 in lstStaffel relies on.
        seedAllTimePlan("2026/2027", "Kreisliga", {});
    }
    void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }
    void season(TErgTabEwig& w, const QString& s)
    {
        auto* box = child<QComboBox>(&w, "cmbSpielzeit");
        box->setCurrentIndex(box->findText(s));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // helper emits it to make the window react.
        Q_EMIT box->activated(box->currentIndex());
    }
    void add(TErgTabEwig& w, const QString& division)
    {
        auto* list = child<QListWidget>(&w, "lstStaffel");
        const auto found = list->findItems(division, Qt::MatchExactly);
        // The exact match keeps a longer name that merely contains the text from counting. A
        // failed assertion returns from this helper only, and the calling test goes on.
        ASSERT_EQ(found.size(), 1) << division.toStdString();
        Q_EMIT list->itemClicked(found.first());
    }
    QStringList listed(TErgTabEwig& w)
    {
        auto* g = child<TStringAlignGrid>(&w, "lstStaffelEwig");
        QStringList out;
        // Row 0 is the header. A cleared list still has one blank row below it, which comes out as
        // "|".
        for (int r = 1; r < g->rowCount(); ++r)
            out << g->cell(0, r) + "|" + g->cell(1, r);
        return out;
    }
    QStringList grid(TErgTabEwig& w)
    {
        auto* g = child<TStringAlignGrid>(&w, "G");
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r) {
            QStringList cells;
            // The colon between the goals is a column of its own, so a line such as "1. FC Beta 3
            // 1 1 1 6 : 3 3 4" has 11 cells.
            for (int col = 0; col < 11; ++col)
                cells << g->cell(col, r);
            out << cells.join(' ');
        }
        return out;
    }
    QString page(TErgTabEwig& w) { return child<QStackedWidget>(&w, "PageControl1")->currentWidget()->objectName(); }
    // The printed text without any blanks (the PDF's spacing is the layout's).
    QString printed(const QString& pdf)
    {
        QProcess p;
        // The final "-" sends the text to standard output. If pdftotext cannot be started,
        // waitForFinished returns false, the expectation fails and the text is empty.
        p.start("pdftotext", {"-layout", m_out + "/" + pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    }
    void printToPdf()
    {
        m_out = programDir() + "Ausgabe";
        QDir().mkpath(m_out);
        // Applies to the whole process, so it has to be set before the print button is clicked.
        // printed() reads from the same folder through m_out and needs this call first.
        qputenv("VNX_REPORT_DIR", QFile::encodeName(m_out));
    }
    // Plan ids, 0 until seed() has run.
    int p24 = 0, p25 = 0, p26 = 0;
    QString m_out;
};

} // namespace

TEST_F(AllTimeWindow, WithoutTablesOpensTheNewPageAndRefusesWhatNeedsOne)
{
    seed();
    // Printing checks for the template before it looks for a table, so without this copy btnDruck
    // in the loop below would show the other message.
    copyShipped("Berichte/VNX_EWIGTAB.RPT");
    TErgTabEwig w;
    EXPECT_EQ(w.windowTitle(), "Ewige Tabelle");
    EXPECT_EQ(page(w), "TSNeueTabelle");
    EXPECT_EQ(child<QLabel>(&w, "lblName")->text(), "neue \"Ewige Tabelle\" anlegen");
    EXPECT_FALSE(child<QComboBox>(&w, "cmbEwigTab")->isEnabled());
    EXPECT_EQ(child<QComboBox>(&w, "cmbSpielzeit")->currentText(), "2026/2027");
    EXPECT_EQ(child<QListWidget>(&w, "lstStaffel")->count(), 2);
    EXPECT_EQ(child<QLineEdit>(&w, "edBezeichnung")->maxLength(), 30);

    for (const char* b : {"btnBearbeiten", "btnLoeschen", "btnTabelleHeim", "btnDruck", "btnDruckenMit"}) {
        // Emptied for each button, so the count of 1 belongs to this click alone.
        box().clear();
        click(&w, b);
        ASSERT_EQ(box().shown.size(), 1u) << b;
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
        EXPECT_EQ(box().shown[0].title, "Ewige Tabelle");
        EXPECT_EQ(box().shown[0].text, kNone) << b;
    }
    // The refused click must not leave the home table selected.
    EXPECT_FALSE(child<QPushButton>(&w, "btnTabelleHeim")->isChecked());

    box().clear();
    // With name and divisions both missing, only the name is reported. The second click, with a
    // name entered, gets as far as the missing divisions.
    click(&w, "btnSpeichern");
    child<QLineEdit>(&w, "edBezeichnung")->setText("Kreis");
    click(&w, "btnSpeichern");
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[0].title, "\"Ewige Tabelle\" speichern");
    EXPECT_EQ(box().shown[0].text, "Kein Eintrag im Feld \"Bezeichnung\".\n\nDie Tabelle kann nicht gespeichert werden.");
    EXPECT_EQ(box().shown[1].text, "Es wurden keine Ligen übernommen.\n\nDie Tabelle kann nicht gespeichert werden.");
    EXPECT_EQ(db::rowCount(divisionDb(), "Ewig"), 0);

    // The template missing: its own message, before anything else.
    QFile::remove(programDir() + "Berichte/VNX_EWIGTAB.RPT");
    box().clear();
    click(&w, "btnDruck");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "FEHLER");
    EXPECT_EQ(box().shown[0].text, "Die Druckdatei 'VNX_EWIGTAB.RPT' wurde nicht gefunden !");
}

TEST_F(AllTimeWindow, NewEditRenameAddAndDelete)
{
    seed();
    auto w = std::make_unique<TErgTabEwig>();
    w->show();
    w->activateWindow();
    // Key presses reach the focused widget only in an active window, so the test waits before it
    // goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The outer blanks are dropped on saving: the stored name is "Kreis Nord".
    child<QLineEdit>(w.get(), "edBezeichnung")->setText("  Kreis Nord ");
    add(*w, "Bezirksliga");
    add(*w, "Bezirksliga"); // already listed
    season(*w, "2024/2025");
    // By the keys: Enter or Space adds the division highlighted.
    auto* divisions = child<QListWidget>(w.get(), "lstStaffel");
    divisions->setFocus();
    QTest::keyClick(divisions, Qt::Key_Home, Qt::ControlModifier);
    // Ends only if the season has a Kreisliga, as 2024/2025 does.
    while (divisions->currentItem()->text() != "Kreisliga")
        QTest::keyClick(divisions, Qt::Key_Down);
    // Moving the highlight adds nothing; only the Space key after it does.
    EXPECT_EQ(listed(*w).size(), 1);
    QTest::keyClick(divisions, Qt::Key_Space);
    season(*w, "2025/2026");
    add(*w, "Kreisliga");
    // Until it is saved, the list keeps the order in which divisions were added, so 2024/2025
    // stands before 2025/2026.
    EXPECT_EQ(listed(*w), (QStringList{"Bezirksliga|2026/2027", "Kreisliga|2024/2025", "Kreisliga|2025/2026"}));
    // A double click removes the row it hits, and Delete the current one; Space and Enter remove
    // nothing; the header and the space below do nothing.
    auto* list = child<TStringAlignGrid>(w.get(), "lstStaffelEwig");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Down);
    // Ctrl+Home goes to row 1, below the header, and Down to row 2, the Kreisliga 2024/2025 that
    // Delete removes.
    EXPECT_EQ(list->currentRow(), 2);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(listed(*w).size(), 3);
    QTest::keyClick(list, Qt::Key_Enter);
    EXPECT_EQ(listed(*w).size(), 3);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(listed(*w), (QStringList{"Bezirksliga|2026/2027", "Kreisliga|2025/2026"}));
    season(*w, "2024/2025");
    add(*w, "Kreisliga");
    // A division added again goes to the end, so Ctrl+End selects it and Delete takes out the last
    // row.
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(listed(*w), (QStringList{"Bezirksliga|2026/2027", "Kreisliga|2025/2026"}));
    Q_EMIT list->cellDoubleClicked(0, 0);
    // Row 0 is the header and row 5 lies past the two divisions; both calls must leave the list as
    // it is.
    w->removeDivision(0);
    w->removeDivision(5);
    EXPECT_EQ(listed(*w).size(), 2);
    season(*w, "2024/2025");
    add(*w, "Kreisliga");

    click(w.get(), "btnSpeichern");
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(page(*w), "TSAnzeigen");
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbEwigTab")->currentText(), "Kreis Nord");
    EXPECT_EQ(child<QLabel>(w.get(), "lblTitel")->text(), "Tabelle - Kreis Nord");
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnTabelleGesamt")->isChecked());
    // Listed by season, newest first.
    EXPECT_EQ(listed(*w), (QStringList{"Bezirksliga|2026/2027", "Kreisliga|2025/2026", "Kreisliga|2024/2025"}));
    // Equal on points: the difference decides.
    EXPECT_EQ(grid(*w), (QStringList{"1. FC Beta 3 1 1 1 6 : 3 3 4", "2. SV Alpha 4 1 1 2 4 : 10 -6 4", "3. TuS Gamma 1 1 0 0 4 : 1 3 3"}));

    click(w.get(), "btnTabelleAuswaerts");
    EXPECT_EQ(child<QLabel>(w.get(), "lblTitel")->text(), "Auswärtstabelle - Kreis Nord");
    EXPECT_EQ(w->kind(), QChar('A'));
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnTabelleGesamt")->isChecked());
    // Away games only: SV Alpha has a draw 1 : 1 and losses 1 : 4 and 0 : 5, hence 2 : 10 and 1
    // point. TuS Gamma has no away game but is still listed, and its difference of 0 puts it ahead
    // of FC Beta with -2.
    EXPECT_EQ(grid(*w), (QStringList{"1. SV Alpha 3 0 1 2 2 : 10 -8 1", "2. TuS Gamma 0 0 0 0 0 : 0 0 0", "3. FC Beta 1 0 0 1 0 : 2 -2 0"}));

    // Edit: rename and drop a division.
    click(w.get(), "btnBearbeiten");
    EXPECT_TRUE(w->editing());
    EXPECT_EQ(page(*w), "TSNeueTabelle");
    EXPECT_EQ(child<QLabel>(w.get(), "lblName")->text(), "\"Ewige Tabelle\" bearbeiten");
    EXPECT_EQ(child<QLineEdit>(w.get(), "edBezeichnung")->text(), "Kreis Nord");
    // Row 1 is the Bezirksliga 2026/2027, which leaves the two Kreisliga seasons.
    Q_EMIT list->cellDoubleClicked(1, 0);
    child<QLineEdit>(w.get(), "edBezeichnung")->setText("Kreisligen");
    click(w.get(), "btnSpeichern");
    EXPECT_FALSE(w->editing());
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Ewig WHERE EwigeTabelle = 'Kreis Nord'").toInt(), 0);
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Ewig WHERE EwigeTabelle = 'Kreisligen'").toInt(), 2);
    // Without the 0 : 5 of 2026/2027, SV Alpha drops from 4 games and 4 : 10 to 3 games and 4 : 5.
    EXPECT_EQ(grid(*w).first(), "1. SV Alpha 3 1 1 1 4 : 5 -1 4");

    // A new table under the same name adds its divisions.
    click(w.get(), "btnNeu");
    EXPECT_TRUE(listed(*w) == QStringList{"|"});
    child<QLineEdit>(w.get(), "edBezeichnung")->setText("Kreisligen");
    season(*w, "2026/2027");
    add(*w, "Bezirksliga");
    click(w.get(), "btnSpeichern");
    // Still one name in the box: the two stored divisions and the new one now belong to the same
    // table.
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbEwigTab")->count(), 1);
    EXPECT_EQ(listed(*w).size(), 3);

    // Opening again shows the first table's total.
    w = std::make_unique<TErgTabEwig>();
    EXPECT_EQ(page(*w), "TSAnzeigen");
    EXPECT_EQ(grid(*w).size(), 3);

    // Delete without a question; the last one gone, the new page opens.
    box().clear();
    click(w.get(), "btnLoeschen");
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(db::rowCount(divisionDb(), "Ewig"), 0);
    EXPECT_EQ(page(*w), "TSNeueTabelle");
    // The scratch tables still hold the deleted table: printing refuses.
    copyShipped("Berichte/VNX_EWIGTAB.RPT");
    // The template is in place again, so the refusal comes from the missing table and not from the
    // missing file.
    click(w.get(), "btnDruck");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, kNone);
    click(w.get(), "btnEnde");
    // Closing by btnEnde removes the scratch table that deleting left behind.
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "TempDruck"));
}

TEST_F(AllTimeWindow, PrintsWithAndWithoutTheDivisions)
{
    seed();
    copyShipped("Berichte/VNX_EWIGTAB.RPT");
    // Stored oldest season first, while the printout expects the newest first, so the order must
    // come from the season. The quotes in the name check that it reaches the PDF unchanged.
    StoreAllTimeTable("Kreis \"Nord\"", {p24, p25, p26});
    printToPdf();
    TErgTabEwig w;
    click(&w, "btnDruck");
    ASSERT_TRUE(box().shown.empty()) << box().texts().join('\n').toStdString();
    QString text = printed("VNX_EWIGTAB.pdf");
    EXPECT_TRUE(text.contains("EwigeTabelle-Kreis\"Nord\"")) << text.toStdString();
    // With blanks removed the columns run together: "31116:334" is 3 games, 1 won, 1 drawn, 1
    // lost, 6 : 3 goals, difference 3, 4 points.
    EXPECT_TRUE(text.contains("1.FCBeta31116:334")) << text.toStdString();
    EXPECT_TRUE(text.contains("2.SVAlpha41124:10-64")) << text.toStdString();
    EXPECT_FALSE(text.contains("BerücksichtigteStaffeln"));

    // The kind chosen here carries over to the next print, which writes to the same PDF name.
    click(&w, "btnTabelleHeim");
    click(&w, "btnDruckenMit");
    text = printed("VNX_EWIGTAB.pdf");
    EXPECT_TRUE(text.contains("EwigeHeimtabelle")) << text.toStdString();
    // Consecutive rows join without a gap: FC Beta ends with difference 5 and 4 points, and "2."
    // starts the next row.
    EXPECT_TRUE(text.contains("1.FCBeta21106:1542.TuSGamma11004:133")) << text.toStdString();
    EXPECT_TRUE(text.contains("BerücksichtigteStaffelnLigaSpielzeitBezirksliga2026/2027Kreisliga2025/2026Kreisliga2024/2025"))
        << text.toStdString();
}

TEST_F(AllTimeWindow, StandingsViewOpensIt)
{
    const int plan = seedPlan(true, false);
    seedClubs(plan, 2);
    ASSERT_TRUE(LoadPlan(plan));
    ui::TErgTabTab view;
    auto* b = child<QToolButton>(&view, "btnEwigeTabelle");
    // The test stores no all-time table, yet the button is enabled: the window can be opened to
    // create the first one.
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(windowsOpenedBy<TErgTabEwig>(b), 1);
}
