// Filling a report through the window's controls, with scripted answers.
#include "ReportCells.h"
#include "ReportSeed.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/ui/SkinData.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TStringAlignGrid.h"
#include "reports/Judgments.h"
#include "reports/ui/ReportRows.h"
#include "reports/ui/TBerichtStart.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace vnx::test {
namespace {

using ui::TBerichtStart;

class ReportEditingWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        plan = seedReportPlan();
        seedReportMatch(plan, 1, 1, 11, 1, 2, 2, 1, QDate(2009, 3, 15));
        seedReportMatch(plan, 2, 2, 12, 3, 1, 1, 1, QDate(2009, 3, 22));
        seedListPlayer(plan, 1, "P1", "Adler");
        seedListPlayer(plan, 1, "P2", "Birke");
        seedListPlayer(plan, 1, "P3", "Clausen");
        seedListPlayer(plan, 1, "P4", "Dorn", "Max", QDate(1980, 1, 1), QDate(2009, 3, 16));
        for (int i = 1; i <= 3; ++i)
            seedBericht(plan, 1, 1, QString("P%1").arg(i), i, {{"Eingesetzt", 1}, {"VereinStamm", "101"}});
        ASSERT_TRUE(LoadPlan(plan));
        Global().PassedPlanID = plan;
        Global().PassedMatchNo = 1;
        Global().ReportForMatch = true;
    }
    void TearDown() override
    {
        w.reset();
        ui::setModalRunner({});
        ProgramFolderTest::TearDown();
    }
    TBerichtStart& open()
    {
        w = std::make_unique<TBerichtStart>();
        w->show();
        return *w;
    }
    template <typename T = QWidget>
    T* control(const char* name)
    {
        return child<T>(w.get(), name);
    }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return db::scalar(divisionDb(), sql, binds); }
    // An open judgment of a player of the club shown.
    void judgment(const QString& nr, const QString& pass, const QString& name, int games)
    {
        reports::UrteilRecord j;
        j.uNummer = nr;
        j.passnummer = pass;
        j.spielerName = name;
        j.vereinStamm = "101";
        j.planId = plan;
        j.sperreSpiele = games;
        reports::UrteilSpeichern(j);
    }
    int selectionRow(const QString& pass)
    {
        auto* list = control<TStringAlignGrid>("SpielerListe");
        for (int r = 1; r < list->rowCount(); ++r)
            if (list->cell(2, r) == pass)
                return r;
        return -1;
    }
    int plan = 0;
    std::unique_ptr<TBerichtStart> w;
};

TEST_F(ReportEditingWindow, AddingAPlayerAsksInOrderAndNoChangesNothing)
{
    reports::UrteilRecord j;
    j.uNummer = "U1";
    j.passnummer = "P4";
    j.vereinStamm = "101";
    j.planId = plan;
    j.sperreVon = QDate(2009, 3, 10);
    j.sperreBis = QDate(2009, 3, 15);
    reports::UrteilSpeichern(j);
    open();
    click("btnSpielerListe");
    EXPECT_FALSE(control("PnlSpielerAuswahl")->isHidden());
    const int row = selectionRow("P4");
    ASSERT_GT(row, 0);
    EXPECT_EQ(selectionRow("P1"), -1);

    // The judgment, then the eligibility; No at the second leaves the report as it was.
    box().answer(Answer::Yes);
    box().answer(Answer::No);
    emit control<TStringAlignGrid>("SpielerListe")->cellClicked(row, 0);
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[0].title, "Spieler gesperrt");
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    EXPECT_EQ(box().shown[1].title, "Spieler nicht spielberechtigt");
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Bericht\" WHERE \"Passnummer\" = 'P4'").toInt(), 0);

    box().answer(Answer::Yes);
    box().answer(Answer::Yes);
    emit control<TStringAlignGrid>("SpielerListe")->cellClicked(row, 0);
    EXPECT_EQ(value("SELECT \"Gesperrt\" || \"Spielberechtigt\" || \"BerichtLfdNr\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P4'").toString(), "104");
    const ReportCells cells(w.get());
    EXPECT_EQ(cells.text("Name", 4), "Dorn, Max");
    EXPECT_TRUE(cells.pictureShown("Gesperrt", 4));
    EXPECT_EQ(selectionRow("P4"), -1);
}

TEST_F(ReportEditingWindow, CardsFlagsMarksAndKeys)
{
    Global().YellowBanCheck = true;
    Global().YellowBanAfter = 1;
    open();
    const ReportCells cells(w.get());
    // A yellow card reaching the ban: offered with Yes as the default.
    box().answer(Answer::Yes);
    cells.click("Gelb", 1);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Gelbsperre !");
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::Yes);
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"GelbSperren\"").toInt(), 1);
    // Removing it asks nothing and takes the unserved ban along.
    cells.click("Gelb", 1);
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"GelbSperren\"").toInt(), 0);

    // Yellow-red written at once and removed with "used".
    cells.click("GelbRot", 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"GRSperren\"").toInt(), 1);
    EXPECT_TRUE(cells.pictureShown("GelbRot", 2));
    EXPECT_EQ(control<TStringAlignGrid>("lstGelbRot")->cell(1, 1), "P2");
    cells.click("Eingesetzt", 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"GRSperren\"").toInt(), 0);
    EXPECT_FALSE(cells.pictureShown("GelbRot", 2));

    // Letters cannot be typed; an empty goals edit stores 0.
    auto* shirt = cells.edit("Rueckennummer", 1);
    shirt->clear();
    shirt->setFocus();
    QTest::keyClicks(shirt, "a1b2");
    EXPECT_EQ(shirt->text(), "12");
    cells.edit("Tore", 1)->clear();
    click("btnSpeichern");
    EXPECT_EQ(value("SELECT \"Rueckennummer\" || '/' || \"Tore\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P1'").toString(), "12/0");

    // The keys go through the players' edit cells as through edits of their own: Tab along the
    // row and on, the arrows to the same column of the next player's row (round at the ends),
    // Enter as Tab; Tab past the last one leaves the rows. What was typed stays in its cell.
    auto* rows = w->findChild<ui::ReportRows*>();
    const int shirtColumn = rows->column("Rueckennummer"), goalsColumn = rows->column("Tore");
    const auto at = [&] { return std::pair(rows->editorRow() + 1, rows->editorColumn()); };
    QLineEdit* editor = cells.edit("Rueckennummer", 2);
    typeText(editor, "7");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(2, goalsColumn));
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(at(), std::pair(3, goalsColumn));
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(at(), std::pair(1, goalsColumn));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(at(), std::pair(2, shirtColumn));
    QTest::keyClick(editor, Qt::Key_Backtab);
    EXPECT_EQ(at(), std::pair(1, goalsColumn));
    EXPECT_EQ(cells.text("Rueckennummer", 2), "7");
    cells.edit("Tore", 3);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(w->focusWidget(), control("btnSpielerListe"));

    // Deleting marked players: none marked, then row 2 of 3.
    click("btnMarkierteLoeschen");
    EXPECT_EQ(box().texts().last(), "Es sind keine Spieler markiert !");
    cells.click("Name", 2);
    EXPECT_TRUE(w->isMarked(1));
    box().answer(Answer::Yes);
    click("btnMarkierteLoeschen");
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Bericht\" WHERE \"SpielNr\" = 1").toInt(), 2);
    EXPECT_EQ(cells.text("Name", 3), "Clausen, Max");
    EXPECT_TRUE(cells.text("Name", 2).isEmpty());

    // Moving row 3 onto row 1: each player keeps his number and goals.
    const QString numbers = "SELECT group_concat(\"Passnummer\" || ':' || \"Rueckennummer\" || '/' || \"Tore\", ' ') FROM "
                            "(SELECT * FROM \"Bericht\" WHERE \"SpielNr\" = 1 ORDER BY \"Passnummer\")";
    const QString before = value(numbers).toString();
    w->moveRow(2, 0);
    EXPECT_EQ(cells.text("Name", 1), "Clausen, Max");
    EXPECT_EQ(cells.text("Rueckennummer", 2), "12");
    EXPECT_EQ(value("SELECT \"BerichtLfdNr\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P1'").toInt(), 2);
    EXPECT_EQ(value(numbers).toString(), before);
}

// A shirt-number or goals cell reached by any key or by a click has its text selected, so a
// typed number replaces it; Ctrl+A selects, as in the line edits of the results entry.
TEST_F(ReportEditingWindow, ReachedCellsTakeWhatIsTyped)
{
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const ReportCells cells(w.get());
    auto* rows = w->findChild<ui::ReportRows*>();
    QLineEdit* editor = rows->editor();
    struct Way {
        const char* name;
        const char* from;
        int fromRow;
        const char* to; // the cell reached is in row 2
        std::function<void()> reach;
    };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { return [&, k, m] { QTest::keyClick(editor, k, m); }; };
    const auto clickCell = [&](const char* field) { return [&, field] { cells.click(field, 2); }; };
    const std::vector<Way> ways{
        {"Tab", "Rueckennummer", 2, "Tore", key(Qt::Key_Tab)},
        {"Shift+Tab", "Tore", 2, "Rueckennummer", key(Qt::Key_Backtab, Qt::ShiftModifier)},
        {"Enter", "Rueckennummer", 2, "Tore", key(Qt::Key_Return)},
        {"Down", "Tore", 1, "Tore", key(Qt::Key_Down)},
        {"Up", "Rueckennummer", 3, "Rueckennummer", key(Qt::Key_Up)},
        {"click", "Tore", 1, "Rueckennummer", clickCell("Rueckennummer")},
        // The editor stays over the cell the focus left: a click there selects as well.
        {"click on the cell left", "Tore", 2, "Tore",
         [&] {
             control("btnSpielerListe")->setFocus();
             QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rect().center());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        cells.edit(way.to, 2)->setText("36");
        cells.edit(way.from, way.fromRow);
        editor->deselect();
        way.reach();
        ASSERT_EQ(std::pair(rows->editorRow(), rows->editorColumn()), std::pair(1, rows->column(QLatin1String(way.to))));
        EXPECT_TRUE(editor->hasFocus());
        QTest::keyClicks(editor, "7");
        EXPECT_EQ(editor->text(), "7");
        cells.edit(way.from, way.fromRow);
        EXPECT_EQ(cells.text(way.to, 2), "7");
    }
    // Ctrl+A in a cell whose cursor stands after its text; letters still do nothing.
    QLineEdit* goals = cells.edit("Tore", 2);
    goals->setText("36");
    goals->end(false);
    QTest::keyClick(goals, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(goals->selectedText(), "36");
    QTest::keyClicks(goals, "x7");
    EXPECT_EQ(goals->text(), "7");
}

// The cards and the other flags from the keyboard: Left and Right step from the edit cells onto
// the flag cells, drawn with a frame in the highlight colour, Space sets the flag as a click does;
// Ctrl+Tab leaves the rows and Ctrl+S stores.
TEST_F(ReportEditingWindow, FlagsSetByKeysAndTheRowsLeftByCtrlTab)
{
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const ReportCells cells(w.get());
    auto* rows = w->findChild<ui::ReportRows*>();
    const auto press = [](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(QApplication::focusWidget(), k, m); };
    const auto stepTo = [&](const char* field, Qt::Key k) {
        const int col = rows->column(QLatin1String(field));
        const auto there = [&] { return rows->cursorColumn() == col || (rows->editor()->hasFocus() && rows->editorColumn() == col); };
        for (int i = 0; i < 25 && !there(); ++i)
            press(k);
        ASSERT_TRUE(there()) << field;
    };
    cells.edit("Tore", 1);
    stepTo("Gelb", Qt::Key_Left);
    EXPECT_TRUE(rows->hasFocus());
    EXPECT_EQ(rows->cursorRow(), 0);
    const QRect cell = rows->cellRect(0, rows->column("Gelb"));
    const QImage shot = rows->grab().toImage();
    EXPECT_EQ(shot.pixelColor(cell.left() + 1, cell.center().y()), rows->palette().color(QPalette::Active, QPalette::Highlight));
    press(Qt::Key_Space);
    EXPECT_TRUE(cells.pictureShown("Gelb", 1));
    stepTo("Rot", Qt::Key_Right);
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    EXPECT_TRUE(cells.pictureShown("Rot", 2));
    EXPECT_TRUE(cells.pictureShown("Eingesetzt", 2));
    // Right past the flags reaches the goals edit again.
    stepTo("Tore", Qt::Key_Right);
    EXPECT_TRUE(rows->editor()->hasFocus());
    EXPECT_EQ(rows->editorRow(), 1);

    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(rows->isAncestorOf(QApplication::focusWidget()) || rows->hasFocus());
    press(Qt::Key_S, Qt::ControlModifier);
    // The button's key clicks it as its animation ends.
    const QString gelb = "SELECT \"Gelb\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P1'";
    EXPECT_TRUE(QTest::qWaitFor([&] { return value(gelb).toInt() == 1; }, 2000));
    EXPECT_EQ(value("SELECT \"Rot\" FROM \"Bericht\" WHERE \"Passnummer\" = 'P2'").toInt(), 1);
}

TEST_F(ReportEditingWindow, JudgmentCountedInTheMatchShown)
{
    judgment("U2", "P3", "Clausen, Max", 2);
    open();
    auto* list = control<TStringAlignGrid>("LstGesperrteSpieler");
    ASSERT_EQ(list->cell(1, 1), "U2");
    EXPECT_EQ(list->cell(5, 1), "2 Spiele");
    click("btnAnrechnen");
    EXPECT_EQ(reports::UrteilLesen("U2")->spieleNochGesperrt, 1);
    EXPECT_FALSE(control("btnAnrechnen")->isEnabled()); // counted in this match already
    click("btnAngerechnet");
    EXPECT_FALSE(control("PanelSperre")->isHidden());
    EXPECT_EQ(control<TStringAlignGrid>("LstSperre")->cell(0, 1), "11");
    click("btnSperreLoeschen");
    EXPECT_EQ(reports::UrteilLesen("U2")->spieleNochGesperrt, 2);
    click("btnErledigt");
    EXPECT_TRUE(reports::UrteilLesen("U2")->erledigt);
    EXPECT_TRUE(list->cell(1, 1).isEmpty());
}

// The player choice worked by keys alone: Enter or Space takes the highlighted player, the
// keys go on from where he stood; nothing else enters the report.
TEST_F(ReportEditingWindow, PlayersTakenByKeysAlone)
{
    for (const auto& [pass, name] : {std::pair("P5", "Eck"), std::pair("P6", "Fink"), std::pair("P7", "Gross"), std::pair("P8", "Hahn")})
        seedListPlayer(plan, 1, pass, name);
    open();
    auto* button = control<QPushButton>("btnSpielerListe");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    auto* list = control<TStringAlignGrid>("SpielerListe");
    ASSERT_FALSE(control("PnlSpielerAuswahl")->isHidden());
    ASSERT_EQ(list->cell(0, 1), "Dorn"); // not eligible on the day: never taken below
    // The list has the keys at once, on its first player.
    ASSERT_EQ(w->focusWidget(), list);
    const auto current = [&] { return list->cell(2, list->currentRow()); };
    ASSERT_EQ(current(), "P4");
    const QString rows = "SELECT GROUP_CONCAT(\"Passnummer\" || ':' || \"BerichtLfdNr\", ' ') FROM "
                         "(SELECT * FROM \"Bericht\" WHERE \"SpielNr\" = 1 ORDER BY \"BerichtLfdNr\")";

    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(current(), "P5");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(current(), "P6"); // the next player stands where the taken one stood
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(current(), "P7");
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(current(), "P8");
    QTest::keyClick(list, Qt::Key_Enter);

    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(value(rows).toString(), "P1:1 P2:2 P3:3 P5:4 P6:5 P8:6");
    const ReportCells cells(w.get());
    EXPECT_EQ(cells.text("Name", 6), "Hahn, Max");
    EXPECT_EQ(selectionRow("P7"), 2);
    EXPECT_EQ(selectionRow("P8"), -1);

    // Closing the list gives the keys back to its button, not to the next command ("beenden").
    auto* close = control<QPushButton>("btnSpielerListeSchliessen");
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Space);
    EXPECT_TRUE(control("PnlSpielerAuswahl")->isHidden());
    EXPECT_EQ(w->focusWidget(), button);
}

// The judgment list: the counted matches and "Spiel anrechnen" follow the judgment the keys or
// a click make current, and counting stores it for that judgment only.
TEST_F(ReportEditingWindow, JudgmentFollowsTheCurrentRow)
{
    for (const char* nr : {"U1", "U2", "U3"})
        judgment(nr, "P" + QString(nr).mid(1), "Spieler " + QString(nr), 3);
    open();
    auto* list = control<TStringAlignGrid>("LstGesperrteSpieler");
    ASSERT_EQ(list->cell(1, 3), "U3");
    const auto left = [](const char* nr) { return reports::UrteilLesen(nr)->spieleNochGesperrt; };
    click("btnAnrechnen"); // the first judgment stands current at opening
    EXPECT_EQ(left("U1"), 2);
    EXPECT_FALSE(control("btnAnrechnen")->isEnabled());

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(control("btnAnrechnen")->isEnabled());
    click("btnAnrechnen");
    EXPECT_EQ(left("U2"), 2);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_FALSE(control("btnAnrechnen")->isEnabled()); // counted here already
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(list->cell(1, list->currentRow()), "U3");
    EXPECT_TRUE(control("btnAnrechnen")->isEnabled());

    // A click on the first, then the keys: the third is counted.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 2)).center());
    EXPECT_FALSE(control("btnAnrechnen")->isEnabled());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    click("btnAnrechnen");
    EXPECT_EQ(std::vector({left("U1"), left("U2"), left("U3")}), std::vector({2, 2, 2}));
}

TEST_F(ReportEditingWindow, CopyingTheLastReport)
{
    Global().PassedMatchNo = 2;
    open();
    EXPECT_EQ(w->currentMatch(), 2);
    QTest::mouseClick(control<QLabel>("V2Label"), Qt::LeftButton); // club 1 is the guest
    click("btnLetzterBericht");
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Bericht\" WHERE \"SpielNr\" = 2").toInt(), 3);
    EXPECT_EQ(ReportCells(w.get()).text("Name", 3), "Clausen, Max");
    click("btnLetzterBericht");
    EXPECT_TRUE(box().texts().last().startsWith("Für dieses Spiel wurden bereits Spieler ausgewählt."));
}

// Under the shipped skin, whose paddings are larger than Qt's own look, no caption or date of the editing part is cut.
// A name wider than its cell shows cut with "…" and whole in the cell's tool tip; a short one
// is not cut.
TEST_F(ReportEditingWindow, ACutNameIsWholeInItsToolTip)
{
    open();
    auto* rows = w->findChild<ui::ReportRows*>();
    const int name = rows->column(QStringLiteral("Name"));
    const QString longName = QStringLiteral("Hartmann-Oberstein, Maximilian");
    rows->setText(0, name, longName);
    ASSERT_TRUE(rows->textCut(0, name));
    EXPECT_FALSE(rows->textCut(1, name)) << qPrintable(rows->text(1, name));
    const QPoint at = rows->cellRect(0, name).center();
    QHelpEvent help(QEvent::ToolTip, at, rows->mapToGlobal(at));
    QApplication::sendEvent(rows, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), longName);
    QToolTip::hideText();
}

TEST_F(ReportEditingWindow, CaptionsAndDatesFitUnderTheShippedSkin)
{
    ui::SkinData skin;
    ASSERT_TRUE(skin.setSkinFile(shippedBinDir() + "/Skin/mxskin24.skn"));
    TBerichtStart& win = open();
    QApplication::processEvents();
    for (const char* name : {"btnSpielerListe", "btnLetzterBericht", "btnAlleMarkieren", "btnMarkierungLoeschen", "btnMarkierteLoeschen",
                             "btnRueckennummern", "btnAnrechnen", "btnErledigt", "btnAngerechnet", "btnGelbAnrechnen", "btnGelbRotAnrechnen",
                             "btnGelbRotInfo"}) {
        auto* b = control<QPushButton>(name);
        EXPECT_GE(b->width(), b->sizeHint().width()) << name;
        EXPECT_LE(b->mapTo(&win, QPoint(b->width(), 0)).x(), 1024) << name;
    }
    auto* list = control<TStringAlignGrid>("LstGesperrteSpieler");
    const int date = list->fontMetrics().horizontalAdvance(QStringLiteral("31.12.2026"));
    for (int c : {3, 4})
        EXPECT_GT(list->columnWidth(c), date);
    int used = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        used += list->isColumnHidden(c) ? 0 : list->columnWidth(c);
    EXPECT_LE(used, list->viewport()->width()); // no sideways scrolling
    if (const QString shots = QString::fromLocal8Bit(qgetenv("VNX_SHOT_DIR")); !shots.isEmpty())
        win.grab().save(QDir(shots).filePath(QStringLiteral("report_editing.png")));
}

} // namespace
} // namespace vnx::test
