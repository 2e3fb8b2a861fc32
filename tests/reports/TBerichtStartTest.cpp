// The match-report window through its controls.
#include "ReportCells.h"
#include "ReportSeed.h"
#include "app/WindowOpeners.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/RowKeys.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "reports/ui/TBerichtStart.h"
#include "reports/ui/TUrteilStart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <vector>

namespace vnx::test {
namespace {

using ui::TBerichtStart;

// The labels tell their state by this palette colour: green for the side shown or a mark that is
// set, white or red for the opposite.
QColor background(QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// Fixture with one loaded plan of four clubs and four matches but no window yet: a test first sets
// its globals or changes rows, then calls open(). Match 1 is complete, with three report rows for
// each side. The other matches bring the odd cases: goals of -7, a printed number used twice, a
// missing date and a missing result.
class ReportWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Fills the table of window openers, through which the first test opens the report window
        // the way the program does.
        ui::windowOpeners() = ui::defaultWindowOpeners();
        plan = seedReportPlan();
        seedReportMatch(plan, 1, 1, 11, 1, 2, 2, 1, QDate(2008, 9, 14));
        seedReportMatch(plan, 1, 2, 12, 3, 4, -7, 3, QDate(2008, 9, 14));
        seedReportMatch(plan, 2, 3, 11, 2, 3, 0, 0); // printed number repeated, no date
        seedReportMatch(plan, 2, 4, 14, 4, 1, -1, -1); // no result
        // The match day label takes its text from these names.
        db::exec(divisionDb(), QStringLiteral("INSERT INTO \"Termine\" (\"PlanID\", \"Spieltag\", \"Typ\", \"Bezeichnung\") VALUES (?, 1, 'S', '1. Spieltag'), (?, 2, 'S', '2. Spieltag')"),
                 {plan, plan});
        for (int slot = 1; slot <= 2; ++slot)
            for (int i = 1; i <= 3; ++i) {
                const QString pass = QStringLiteral("S%1P%2").arg(slot).arg(i);
                seedListPlayer(plan, slot, pass, QStringLiteral("Name%1%2").arg(slot).arg(i));
                seedBericht(plan, 1, slot, pass, i);
            }
        ASSERT_TRUE(LoadPlan(plan));
    }
    // The window is destroyed before the base fixture clears up, and the runner is emptied because
    // the lambdas in it refer to locals of the finished test.
    void TearDown() override
    {
        m_window.reset();
        ui::setModalRunner({});
        ProgramFolderTest::TearDown();
    }
    // Shows the window without a modal loop, so a test can work in it step by step. Opening uses
    // up the passed match, so a test that wants it once more must set the globals again. A window
    // still open is replaced and destroyed.
    TBerichtStart& open()
    {
        m_window = std::make_unique<TBerichtStart>();
        m_window->show();
        return *m_window;
    }
    template <typename T = QWidget>
    T* control(const QString& name)
    {
        // The temporary byte array lives until the end of this statement, so the pointer holds
        // during the search.
        return child<T>(m_window.get(), name.toUtf8().constData());
    }
    QString label(const char* name) { return control<QLabel>(QLatin1String(name))->text(); }
    void click(const char* name) { control<QAbstractButton>(QLatin1String(name))->click(); }
    void clickLabel(const char* name) { QTest::mouseClick(control<QLabel>(QLatin1String(name)), Qt::LeftButton); }
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return db::scalar(divisionDb(), sql, binds); }
    // A column name cannot be bound, so it goes into the SQL text, while the pass is bound. The
    // pass alone finds the row because each seeded player has a single report row.
    QVariant report(const QString& pass, const char* field)
    {
        return value(QStringLiteral("SELECT \"%1\" FROM \"Bericht\" WHERE \"Passnummer\" = ?").arg(QLatin1String(field)), {pass});
    }

    int plan = 0;
    std::unique_ptr<TBerichtStart> m_window;
};

// Opens the window twice, first through the program's opener with a match passed, then with
// nothing passed.
TEST_F(ReportWindow, OpenedFromTheResultsEntryShowsThePassedMatchThenTheLastOne)
{
    QString shown;
    ui::setModalRunner([&](QDialog* d) {
        d->show();
        auto* w = qobject_cast<TBerichtStart*>(d);
        // ASSERT_TRUE returns without a value and cannot stand in a lambda that returns int; hence
        // EXPECT_TRUE and the if after it.
        EXPECT_TRUE(w);
        if (w)
            shown = QStringLiteral("%1 %2 %3").arg(w->currentMatch()).arg(child<QLabel>(d, "SpNrPanel")->text(), child<QLabel>(d, "V1Label")->text());
        d->reject();
        return int(QDialog::Rejected);
    });
    Global().PassedPlanID = plan;
    Global().PassedMatchNo = 1;
    Global().ReportForMatch = true;
    QDialog opener;
    ui::showModal(ui::windowOpeners().TBerichtStart(&opener), &opener);
    EXPECT_EQ(shown, QStringLiteral("1 11 Verein 1"));
    // Cleared by the opening, so the passed match counts once and does not lead the next opening
    // back to it.
    EXPECT_FALSE(Global().ReportForMatch);

    // The main window passes nothing: the last match of the list.
    TBerichtStart& w = open();
    // Match 4 has no result and is not listed, which makes match 3 the last one.
    EXPECT_EQ(w.currentMatch(), 3);
    EXPECT_EQ(label("ErgLabel"), QStringLiteral("0 : 0"));
    EXPECT_EQ(label("DatumLabel"), QString());
    EXPECT_EQ(label("SpielartLabel"), QStringLiteral("Meisterschaftsspiel"));
    EXPECT_EQ(label("SpTagLabel"), QStringLiteral("2. Spieltag"));
    // The heading row and the three matches with a result.
    EXPECT_EQ(control<QTableWidget>(QStringLiteral("PlanListe"))->rowCount(), 4);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VORNIX 4 PLUS - Spielberichte - Kreisliga A"));
    for (const char* b : {"SpeedButton2", "btnPassAnf", "btnAuswahlListe", "btnDrucken"})
        EXPECT_TRUE(control(QLatin1String(b))->isEnabled()) << b;
}

// Match number 1 exists in this plan too, but the plan number passed with it is a different one.
// Plan and match must both fit, otherwise the window opens on the last match, 3.
TEST_F(ReportWindow, PassedMatchOfAnotherPlanIsNotLookedUpByNumber)
{
    Global().PassedPlanID = plan + 5;
    Global().PassedMatchNo = 1;
    Global().ReportForMatch = true;
    EXPECT_EQ(open().currentMatch(), 3);
}

// Each move (to the other side, to the next match, to the first) comes after an edit that no save
// command has stored, and the tables are read afterwards.
TEST_F(ReportWindow, SidesAndNavigationStoreBeforeMoving)
{
    Global().PassedPlanID = plan;
    Global().PassedMatchNo = 1;
    Global().ReportForMatch = true;
    TBerichtStart& w = open();
    // Green is the side shown, and the passed match opens on its home side.
    EXPECT_EQ(background(control(QStringLiteral("V1Label"))), QColor(0, 255, 0));
    const ReportCells cells(&w);
    EXPECT_EQ(cells.text("Name", 1), QStringLiteral("Name11, Max"));
    // A picture is there only while its flag is set.
    EXPECT_TRUE(cells.pictureShown("Eingesetzt", 1));
    EXPECT_FALSE(cells.pictureShown("Gelb", 1));
    EXPECT_FALSE(cells.enabled("Tore", 4));
    EXPECT_TRUE(cells.enabled("Tore", 3));
    typeText(cells.edit("Rueckennummer", 1), QStringLiteral("10"));

    clickLabel("V2Label");
    EXPECT_EQ(w.sideSlot(), 2);
    EXPECT_EQ(Global().SelectedClubStaffNr, 2);
    EXPECT_EQ(background(control(QStringLiteral("V2Label"))), QColor(0, 255, 0));
    EXPECT_EQ(background(control(QStringLiteral("V1Label"))), QColor(Qt::white));
    // Typed on the home side and left there: the change to the away side has stored it.
    EXPECT_EQ(report(QStringLiteral("S1P1"), "Rueckennummer").toInt(), 10);
    EXPECT_EQ(cells.text("Passnummer", 2), QStringLiteral("S2P2"));

    typeText(cells.edit("Tore", 2), QStringLiteral("3"));
    control<QCheckBox>(QStringLiteral("chkAbbruch"))->setChecked(true);
    click("btnWeiter");
    EXPECT_EQ(w.currentMatch(), 2);
    EXPECT_EQ(report(QStringLiteral("S2P2"), "Tore").toInt(), 3);
    // The flags are kept by match and club slot. chkAbbruch is the third of them and has been
    // stored for match 1, slot 2, while the window is already on match 2.
    EXPECT_EQ(reports::ReadFairplayFlags(plan, 1, 2), (reports::FairplayFlags{false, false, true}));
    // Match 2 is seeded with -7 and 3. The -7 is shown as X, and the other side then as 0 and not
    // with its stored 3.
    EXPECT_EQ(label("ErgLabel"), QStringLiteral("X : 0"));
    // The mark belongs to the match just left and must not pass to the next one.
    EXPECT_FALSE(control<QCheckBox>(QStringLiteral("chkAbbruch"))->isChecked());

    click("btnErstes");
    // Chosen explicitly, so the check does not depend on which side the jump to the first match
    // shows.
    click("btnHeim");
    EXPECT_EQ(cells.text("Rueckennummer", 1), QStringLiteral("10"));
    click("btnZurueck"); // the first match: stores only
    EXPECT_EQ(w.currentMatch(), 1);
    click("btnLetztes");
    EXPECT_EQ(w.currentMatch(), 3);
}

// A side shown with its own fair-play marks, other than the side before, is left at once without
// a question and without a store: the marks belong to what the side loaded.
TEST_F(ReportWindow, SideShownWithOtherFairPlayMarksIsLeftWithoutAQuestion)
{
    Global().PassedPlanID = plan;
    Global().PassedMatchNo = 1;
    Global().ReportForMatch = true;
    open();
    clickLabel("V2Label");
    // Gives the away side of match 1 a mark that the home side lacks and stores it. The window is
    // then dropped, so each case below loads the mark from the table.
    control<QCheckBox>(QStringLiteral("chkZusch"))->setChecked(true);
    click("btnSpeichern");
    m_window.reset();
    const reports::FairplayFlags away{true, false, false};
    ASSERT_EQ(reports::ReadFairplayFlags(plan, 1, 2), away);
    // The Escape key and the window frame are two ways out, and neither may ask.
    enum class Way { Escape, Frame };
    const struct {
        const char* name;
        std::vector<const char*> sides; // the side commands, in order
        Way way;
    } cases[] = {
        {"to the away side", {"btnAusw"}, Way::Escape},
        {"to the away side and back", {"btnAusw", "btnHeim"}, Way::Frame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because each opening uses them up.
        Global().PassedPlanID = plan;
        Global().PassedMatchNo = 1;
        Global().ReportForMatch = true;
        TBerichtStart& w = open();
        // Gives the window the program's key handling, and the next lines make it active, so that
        // Escape acts as it does for a user.
        ui::prepareForm(&w);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        for (const char* side : c.sides)
            click(side);
        // From here on only messages raised by the closing count.
        box().clear();
        if (c.way == Way::Escape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            closeByFrame(&w);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(box().texts(), QStringList());
        EXPECT_EQ(reports::ReadFairplayFlags(plan, 1, 2), away);
        // The home side never had a mark. Both no stored flags and stored flags that are all false
        // are right for it, and value_or treats them alike.
        EXPECT_EQ(reports::ReadFairplayFlags(plan, 1, 1).value_or(reports::FairplayFlags{}), reports::FairplayFlags{});
        m_window.reset();
    }
}

// Match 3 is chosen on purpose: it shares the printed number 11 with match 1, so storing by the
// printed number instead of SpielNr would reach the wrong match.
TEST_F(ReportWindow, RefereeCheckedAndTextGoToTheMatchShown)
{
    insertRow(masterDb(), QStringLiteral("Schiri"), {{QStringLiteral("SRNummer"), QStringLiteral("77")}, {QStringLiteral("SRName"), QStringLiteral("Pfeife")},
                                                    {QStringLiteral("SRVorname"), QStringLiteral("Paul")}});
    TBerichtStart& w = open();
    ASSERT_EQ(w.currentMatch(), 3); // printed number 11, as match 1
    click("btnSchiri");
    EXPECT_TRUE(control(QStringLiteral("SchiriPanel"))->isVisible());
    // The signal stands for a click on a cell; row 0 is the heading and row 1 the only referee.
    Q_EMIT control<QTableWidget>(QStringLiteral("LstSchiri"))->cellClicked(1, 1);
    EXPECT_EQ(label("SchiriLabel"), QStringLiteral("Pfeife, Paul"));
    EXPECT_FALSE(control(QStringLiteral("SchiriPanel"))->isVisible());
    EXPECT_EQ(value(QStringLiteral("SELECT \"SchiriNr\" FROM \"Spielplan\" WHERE \"SpielNr\" = 3")).toString(), QStringLiteral("77"));
    EXPECT_NE(value(QStringLiteral("SELECT \"SchiriNr\" FROM \"Spielplan\" WHERE \"SpielNr\" = 1")).toString(), QStringLiteral("77"));

    clickLabel("lblGeprueft");
    EXPECT_EQ(background(control(QStringLiteral("lblGeprueft"))), QColor(0, 255, 0));
    EXPECT_EQ(value(QStringLiteral("SELECT \"Geprueft\" FROM \"Spielplan\" WHERE \"SpielNr\" = 3")).toInt(), 1);
    // The label is a switch: the second click takes the mark back and writes 0.
    clickLabel("lblGeprueft");
    EXPECT_EQ(value(QStringLiteral("SELECT \"Geprueft\" FROM \"Spielplan\" WHERE \"SpielNr\" = 3")).toInt(), 0);

    click("btnText");
    control<QPlainTextEdit>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("Rudelbildung"));
    click("btnTextSpeichern");
    EXPECT_EQ(reports::MatchText(plan, 3), QStringLiteral("Rudelbildung"));
    // Green while the match has a text, red once it is deleted.
    EXPECT_EQ(background(control(QStringLiteral("lblText"))), QColor(0, 255, 0));
    click("btnTextLoeschen");
    EXPECT_EQ(reports::MatchText(plan, 3), QString());
    EXPECT_EQ(background(control(QStringLiteral("lblText"))), QColor(255, 0, 0));
}

// The match list and the referee list close on taking a row: the keys walk them without
// taking, Enter or Space takes the row highlighted.
TEST_F(ReportWindow, MatchAndRefereeTakenByKeys)
{
    for (const auto& [nr, name] : {std::pair("77", "Pfeife"), std::pair("88", "Zange")})
        insertRow(masterDb(), QStringLiteral("Schiri"), {{QStringLiteral("SRNummer"), nr}, {QStringLiteral("SRName"), name}, {QStringLiteral("SRVorname"), QStringLiteral("Paul")}});
    TBerichtStart& w = open();
    w.activateWindow();
    // The focus, and with it the keys, needs an active window, so the test stops if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.currentMatch(), 3);
    auto* matches = control<QTableWidget>(QStringLiteral("PlanListe"));
    QWidget* panel = control(QStringLiteral("PnlSpielplan"));
    click("btnSpieleAnzeigen");
    ASSERT_TRUE(panel->isVisible());
    matches->setFocus();
    QTest::keyClick(matches, Qt::Key_Up);
    EXPECT_EQ(w.currentMatch(), 3); // walking takes nothing
    QTest::keyClick(matches, Qt::Key_Return);
    EXPECT_EQ(w.currentMatch(), 2);
    EXPECT_FALSE(panel->isVisible());
    click("btnSpieleAnzeigen");
    // The list comes up again on match 2, the one taken before, so a single Up reaches match 1.
    matches->setFocus();
    QTest::keyClick(matches, Qt::Key_Up);
    QTest::keyClick(matches, Qt::Key_Space);
    EXPECT_EQ(w.currentMatch(), 1);

    click("btnSchiri");
    auto* referees = control<QTableWidget>(QStringLiteral("LstSchiri"));
    referees->setFocus();
    // Ctrl+End goes to the last row, the referee with number 88. The panel stays open, as moving
    // does not take him.
    QTest::keyClick(referees, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(control(QStringLiteral("SchiriPanel"))->isVisible());
    // Key_Enter is the key of the number pad, while Key_Return was used above; both take the row.
    QTest::keyClick(referees, Qt::Key_Enter);
    EXPECT_FALSE(control(QStringLiteral("SchiriPanel"))->isVisible());
    EXPECT_EQ(label("SchiriLabel"), QStringLiteral("Zange, Paul"));
    // Joins the numbers of all matches with this referee, so the result "1" also shows that no
    // other match got him.
    const QString stored = QStringLiteral("SELECT GROUP_CONCAT(\"SpielNr\") FROM \"Spielplan\" WHERE \"SchiriNr\" = '88'");
    EXPECT_EQ(value(stored).toString(), QStringLiteral("1"));
}

// The lists the window's commands open take the focus on their row: pressed by the keys, the
// arrows and Enter take a row without a click, and the focus comes back to the command.
TEST_F(ReportWindow, ListsOpenedByTheirCommandsAreWorkedByKeys)
{
    insertRow(masterDb(), QStringLiteral("Schiri"), {{QStringLiteral("SRNummer"), QStringLiteral("77")}, {QStringLiteral("SRName"), QStringLiteral("Pfeife")}, {QStringLiteral("SRVorname"), QStringLiteral("Paul")}});
    insertRow(masterDb(), QStringLiteral("Schiri"), {{QStringLiteral("SRNummer"), QStringLiteral("88")}, {QStringLiteral("SRName"), QStringLiteral("Zange")}, {QStringLiteral("SRVorname"), QStringLiteral("Paul")}});
    // Prepares the case in which the list opens on the referee the match already has.
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"SchiriNr\" = '77' WHERE \"SpielNr\" = 1"));
    // As the program shows it, with the program's keys.
    m_window = std::make_unique<TBerichtStart>();
    ui::prepareForm(m_window.get());
    TBerichtStart& w = *m_window;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // One step of the walk: the command that opens a list, the keys pressed in it, and what the
    // window must show afterwards.
    struct Case {
        const char* command;
        const char* list;
        std::vector<QKeyCombination> keys; // after the list took the focus
        // A function and not a value, because it has to read the window after the keys and not
        // when the table is built.
        std::function<QString()> taken;
        QString expected;
        const char* close = nullptr; // a list that stays open after taking a row: its closing command
    };
    // The cases share one window and build on each other, so their order counts. Match 3 has
    // Verein 2 at home, and one step down in its players is S2P2. Up and Return then lead to match
    // 2 and later to match 1, and taking the plan again ends on its last match, 3.
    const Case cases[] = {
        // The selection list stays for the next player.
        {"btnSpielerListe", "SpielerListe", {Qt::Key_Down, Qt::Key_Space}, [&] { return w.side().lines[0].pass; }, QStringLiteral("S2P2"),
         "btnSpielerListeSchliessen"},
        {"btnSpieleAnzeigen", "PlanListe", {Qt::Key_Up, Qt::Key_Return}, [&] { return QString::number(w.currentMatch()); }, QStringLiteral("2")},
        {"btnSchiri", "LstSchiri", {Qt::Key_Down, Qt::Key_Enter}, [&] { return label("SchiriLabel"); }, QStringLiteral("Zange, Paul")},
        // A match with its referee: the list opens on him.
        {"btnSpieleAnzeigen", "PlanListe", {Qt::Key_Up, Qt::Key_Return}, [&] { return QString::number(w.currentMatch()); }, QStringLiteral("1")},
        {"btnSchiri", "LstSchiri", {Qt::Key_Return}, [&] { return label("SchiriLabel"); }, QStringLiteral("Pfeife, Paul")},
        {"btnStaffelSchliessen", "lstStaffel", {Qt::Key_Return}, [&] { return QString::number(w.currentMatch()); }, QStringLiteral("3")},
    };
    click("btnStaffelSchliessen"); // the plan choice stands open at first
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto* command = control<QAbstractButton>(QLatin1String(c.command));
        QAbstractItemView* list = openByKeys(command, c.list, c.keys);
        EXPECT_EQ(c.taken(), c.expected);
        // The player list alone stays open after a row is taken, so it needs its closing command
        // before the focus can go back.
        if (c.close) {
            EXPECT_EQ(w.focusWidget(), list); // the keys go on in the list
            click(c.close);
        }
        EXPECT_EQ(w.focusWidget(), command);
    }
}

TEST_F(ReportWindow, PlanSwitchToACupRound)
{
    const int cup = seedReportPlan({.name = QStringLiteral("Kreispokal"), .planTyp = QStringLiteral("P"), .clubs = 2, .matchdays = 1});
    seedReportMatch(cup, 1, 1, 1, 1, 2, 3, 2);
    // The round is entered under both types, P here and S in the next insert, with the same name,
    // so the label does not depend on which of them is read.
    db::exec(divisionDb(), QStringLiteral("INSERT INTO \"Termine\" (\"PlanID\", \"Spieltag\", \"Typ\", \"Bezeichnung\") VALUES (?, 1, 'P', 'Achtelfinale')"), {cup});
    db::exec(divisionDb(), QStringLiteral("INSERT INTO \"Termine\" (\"PlanID\", \"Spieltag\", \"Typ\", \"Bezeichnung\") VALUES (?, 1, 'S', 'Achtelfinale')"), {cup});
    TBerichtStart& w = open();
    auto* list = control<QListWidget>(QStringLiteral("lstStaffel"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Kreisliga A"));
    // By the keys: walking switches nothing, Enter switches to the plan highlighted.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentItem()->text(), QStringLiteral("Kreispokal"));
    EXPECT_EQ(Global().CurrentPlanID, plan);
    QTest::keyClick(list, Qt::Key_Return);
    // Until Enter the old plan was still current; now the plan number and the plan type change
    // together.
    EXPECT_EQ(Global().CurrentPlanID, cup);
    EXPECT_EQ(Global().CurrentPlanType, QStringLiteral("P"));
    EXPECT_EQ(label("SpielartLabel"), QStringLiteral("Pokalspiel"));
    EXPECT_EQ(label("SpTagLabel"), QStringLiteral("Achtelfinale"));
    EXPECT_EQ(label("ErgLabel"), QStringLiteral("3 : 2"));
    EXPECT_EQ(w.currentMatch(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VORNIX 4 PLUS - Spielberichte - Kreispokal"));
    // The seed writes nothing into Fairverein, so the row for each of the two clubs comes from
    // switching to the plan.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM \"Fairverein\" WHERE \"PlanID\" = ?"), {cup}).toInt(), 2);
    // Taking a plan folds up the choice that stood open at first.
    EXPECT_EQ(control(QStringLiteral("PnlLigaWaehlen"))->height(), 23);
}

// A plan whose only match has no result: one message on opening, no match listed, and 0 as the
// current match.
TEST_F(ReportWindow, PlanWithoutResultsShowsTheMessageAndAnEmptyList)
{
    const int empty = seedReportPlan({.name = QStringLiteral("Leer")});
    seedReportMatch(empty, 1, 1, 1, 1, 2, -1, -1);
    // The window starts from the plan that is loaded, so this one has to replace the plan of the
    // fixture before open().
    ASSERT_TRUE(LoadPlan(empty));
    TBerichtStart& w = open();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Für diese Staffel wurden noch keine Ergebnisse erfasst !"));
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Spielberichte"));
    EXPECT_EQ(w.currentMatch(), 0);
    // Nothing is checked after these calls: with no match shown, moving, changing the side,
    // storing and closing just have to run through.
    click("btnWeiter");
    click("btnAusw");
    click("btnSpeichern");
    w.reject();
}

TEST_F(ReportWindow, NotEligibleMarkRemovedOnYesAndStoredAtClosing)
{
    // S1P2 may play from 1 September, before the match of the 14th, so the mark set against him
    // next is out of date. S1P3 has no such date and stays not eligible.
    db::exec(divisionDb(), QStringLiteral("UPDATE \"StSpieler\" SET \"SpielBerPflicht\" = '2008-09-01' WHERE \"Passnummer\" = 'S1P2'"));
    // Both rows get the mark, and their own goals are emptied for the last check of the test.
    db::exec(divisionDb(), QStringLiteral("UPDATE \"Bericht\" SET \"Spielberechtigt\" = 0, \"Eigentore\" = NULL WHERE \"Passnummer\" IN ('S1P2', 'S1P3')"));
    Global().PassedPlanID = plan;
    Global().PassedMatchNo = 1;
    Global().ReportForMatch = true;
    // Queued before open(), because the question already comes up while the window loads the side.
    box().answer(Answer::Yes);
    open();
    // One question for two marked players: S1P3 is not asked about.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Spielberechtigung"));
    EXPECT_TRUE(box().shown[0].text.startsWith(QStringLiteral("Für den Spieler NAME12, MAX wurde")));
    const ReportCells cells(m_window.get());
    EXPECT_EQ(cells.background("Spielberechtigt", 2), QColor(Qt::white));
    EXPECT_EQ(cells.background("Spielberechtigt", 3), QColor(255, 155, 155));
    // No save command came before, so it is up to the closing that the removed mark is in the
    // table afterwards.
    m_window->reject();
    EXPECT_EQ(report(QStringLiteral("S1P2"), "Spielberechtigt").toInt(), 1);
    EXPECT_EQ(report(QStringLiteral("S1P3"), "Spielberechtigt").toInt(), 0);
    // The side's store writes the own goals the rows lacked.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM \"Bericht\" WHERE \"Eigentore\" IS NULL")).toInt(), 0);
}

TEST_F(ReportWindow, PlayerInformationWantsAChosenPlayer)
{
    // The chosen pass is global and could be left from an earlier test, in which case the first
    // click would open a window.
    Global().SelectedPassNo.clear();
    Global().PassedPlanID = plan;
    Global().PassedMatchNo = 1;
    Global().ReportForMatch = true;
    open();
    int opened = 0;
    // Counts the windows and returns without showing them, since only the opening matters here.
    ui::setModalRunner([&](QDialog*) {
        ++opened;
        return 0;
    });
    click("SpeedButton1");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Markieren Sie einen Spieler !"));
    // A click on a name chooses the player: his pass goes into the global that the commands read.
    ReportCells(m_window.get()).click("Name", 2);
    EXPECT_EQ(Global().SelectedPassNo, QStringLiteral("S1P2"));
    click("SpeedButton1");
    click("btnSpielerAusStammdaten");
    // Two windows for three clicks, as the first click came before a player was chosen and gave
    // the message only.
    EXPECT_EQ(opened, 2);
}

// The club shown reaches the judgments window through a global that is set just while that window
// is open. Afterwards the report must stand on the same side as before.
TEST_F(ReportWindow, JudgmentsOpenOnTheSideShownAndTheSideComesBack)
{
    Global().PassedPlanID = plan;
    Global().PassedMatchNo = 1;
    Global().ReportForMatch = true;
    TBerichtStart& w = open();
    clickLabel("V2Label");
    QString club, number;
    bool changed = false;
    ui::setModalRunner([&](QDialog* d) {
        // Read in the runner, because the number is empty again once the click has returned.
        club = Global().ReportClubStammNr;
        auto* editor = qobject_cast<ui::TUrteilStart*>(d);
        EXPECT_TRUE(editor);
        if (editor) {
            changed = editor->DataChanged();
            number = child<QComboBox>(d, "cmbVereine")->currentText();
        }
        // The editor counts as changed right from its opening, so No is ready for a question when
        // it is closed.
        box().answer(Answer::No);
        d->reject();
        return 0;
    });
    click("btnUrteile");
    // The away side is slot 2, whose seeded master number is 100 + 2.
    EXPECT_EQ(club, QStringLiteral("102"));
    EXPECT_EQ(number, QStringLiteral("Verein 2"));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(Global().ReportClubStammNr.isEmpty());
    EXPECT_EQ(w.sideSlot(), 2);
    EXPECT_EQ(background(control(QStringLiteral("V2Label"))), QColor(0, 255, 0));
}

} // namespace
} // namespace vnx::test
