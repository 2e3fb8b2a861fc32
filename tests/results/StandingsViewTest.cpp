/*
 * Seeds a small division into a test database, computes its standings, and checks how they are
 * formatted, shown on screen, reordered by hand and printed. Plain tests call the formatting
 * functions directly, while the fixture tests go through real windows. There, seedDivision()
 * writes plan, clubs and scores, loads the plan and runs CalcStandings(); open() then creates the
 * window whose labels, colours and buttons the helpers look up by object name. Seeding therefore
 * has to come before open(), and open() before any helper that reads a control. Dialogs opened
 * from a window are answered by a modal runner the test installs, and the print tests read the
 * resulting PDF back as text.
 */
#include "common/ProgramFolder.h"
#include "core/PlanLoad.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/Modal.h"
#include "results/PlanSeed.h"
#include "results/Standings.h"
#include "results/StandingsView.h"
#include "results/WindowTestKit.h"
#include "results/ui/TErgTabManuell.h"
#include "results/ui/TErgTabTab.h"
#include "results/ui/TStartErgTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QAction>
#include <QLineEdit>
#include <QToolButton>

using namespace vnx;
using namespace vnx::test;
using vnx::ui::TErgTabManuell;
using vnx::ui::TErgTabTab;

namespace {

// One result to seed. The field order matters, since the tests fill it by position: {2, 1, 3, 0,
// 2} is day 2, club 1 at home to club 3, score 0:2.
struct Score {
    // home and away are the clubs' slots in the plan, counted from 1, and not their club numbers
    // such as "1003".
    int day, home, away, homeGoals, awayGoals;
};

// Four clubs, one round: after day 1 the order is 1, 4, 3, 2; after days 2 and 3 it is 3, 1, 2, 4.
const std::vector<Score> kRound = {{1, 1, 2, 3, 0}, {1, 3, 4, 1, 1}, {2, 1, 3, 0, 2}, {2, 2, 4, 2, 0}, {3, 1, 4, 4, 0}, {3, 3, 2, 1, 0}};

} // namespace

class StandingsView : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        // The runner outlives the test body, and several of them capture the test's locals by
        // reference, so it is cleared before anything else is torn down.
        ui::setModalRunner({});
        m_window.reset();
        ProgramFolderTest::TearDown();
    }

    // A division of clubs clubs and days match days with the given scores, standings computed
    // from 1 to the last day with a result, loaded.
    int seedDivision(int clubs, int days, const std::vector<Score>& scores, bool threePoints = true, bool byDifference = true,
                     const std::vector<int>& outOfCompetition = {})
    {
        // The plan row exists first because its number ties clubs and scores to it. Name, match
        // days and club count are written before LoadPlan() below, so the loaded plan already has
        // them.
        const int plan = seedPlan(threePoints, byDifference);
        db::exec(divisionDb(), "UPDATE PlanID SET Bezeichnung = 'Kreisliga A', Spielzeit = '2026/2027', Vereine = ?, Spieltage = ? WHERE IDNr = ?",
                 {clubs, days, plan});
        // Slots run from 1 to clubs without gaps. A slot listed in outOfCompetition is seeded with
        // that flag set.
        for (int slot = 1; slot <= clubs; ++slot)
            seedClub(plan, {slot, std::find(outOfCompetition.begin(), outOfCompetition.end(), slot) != outOfCompetition.end()});
        // Points for a win under the chosen rule, handed to seedScore() with each result.
        const int p = threePoints ? 3 : 2;
        // Starting at 1 means that day 1 is computed even when no scores are given. The scores
        // need not be sorted by day, because the highest day is kept.
        int last = 1;
        for (const Score& s : scores) {
            seedScore(plan, s.day, s.home, s.away, s.homeGoals, s.awayGoals, p);
            last = std::max(last, s.day);
        }
        // EXPECT and not ASSERT: a fatal GoogleTest assertion returns without a value, which does
        // not compile in a method returning int.
        EXPECT_TRUE(LoadPlan(plan));
        CalcStandings(plan, 1, last);
        return plan;
    }

    // Creates the view on the data seeded so far and keeps it in m_window. A second call replaces
    // the window, so references to the earlier one or to its controls must not be used afterwards.
    TErgTabTab& open()
    {
        m_window = std::make_unique<TErgTabTab>();
        m_window->show();
        return *m_window;
    }

    // Finds a control of the current window by object name. Name the concrete type when its own
    // methods are needed; the default is enough for visibility, position and palette.
    template <typename T = QWidget>
    T* control(const QString& name)
    {
        return child<T>(m_window.get(), name);
    }
    // Text of one cell of the table. Labels are named base_line with lines from 1, so
    // cell("lblTore", 2) reads lblTore_2.
    QString cell(const char* base, int line) { return control<QLabel>(QString("%1_%2").arg(base).arg(line))->text(); }
    QStringList clubColumn(int lines)
    {
        QStringList out;
        for (int i = 1; i <= lines; ++i)
            out << cell("lblVerein", i);
        return out;
    }
    // The trend is read from the label's "trend" property, because a picture alone would not tell
    // up from down in a comparison.
    int trend(int line) { return control<QLabel>(QString("imgTrend_%1").arg(line))->property("trend").toInt(); }
    // The colour is taken from the palette of the line's widget, so it is the colour set for the
    // line and no pixels are compared.
    QColor lineColour(int line) { return control(QString("Zeile_%1").arg(line))->palette().color(QPalette::Window); }
    // QToolButton::click() does nothing on a disabled button, so navigation past either end can be
    // tried without a special case.
    void click(const char* name) { control<QToolButton>(name)->click(); }

    std::unique_ptr<TErgTabTab> m_window;
};

// The quotient is written by the program's locale (German from the start), whatever the machine's
// locale is: checked in a child run of this test under an English and a C locale.
TEST(StandingsCells, QuotientInGermanUnderAnyMachineLocale)
{
    // The test starts its own program again, and this variable marks the child. Without the early
    // return below, each child would start further children.
    if (qEnvironmentVariableIsSet("VNX_QUOTIENT_CHILD")) {
        // Makes sure the child really runs under a locale with a decimal point; otherwise the
        // comma expected below would prove nothing.
        EXPECT_EQ(QLocale::system().decimalPoint(), ".");
        StandingsGroup g;
        g.Tore = 3, g.Gegen = 2, g.Torquotient = 1.5;
        EXPECT_EQ(DiffOrQuotText(g, false), "1,50");
        g.Torquotient = 2.0 / 3.0;
        EXPECT_EQ(DiffOrQuotText(g, false), "0,67");
        return;
    }
    for (const char* machine : {"en_US.UTF-8", "C"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL takes precedence over LANG and the single LC_ variables, so the machine's own
        // settings cannot show through.
        env.insert("LC_ALL", machine);
        env.insert("LANG", machine);
        env.insert("VNX_QUOTIENT_CHILD", "1");
        child.setProcessEnvironment(env);
        // Error output is merged in, so that the failure message below holds everything the child
        // wrote.
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The filter must repeat the suite and test name exactly. After a rename it would match no
        // test, and the child would no longer check the quotient.
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=StandingsCells.QuotientInGermanUnderAnyMachineLocale"});
        ASSERT_TRUE(child.waitForFinished(120000)) << machine;
        EXPECT_EQ(child.exitCode(), 0) << machine << "\n" << child.readAll().toStdString();
    }
}

TEST(StandingsCells, DifferenceQuotientAndPointForms)
{
    // By difference, the text is goals for minus goals against and the quotient is ignored: 2 and
    // 9 give "-7". Otherwise the stored Torquotient is formatted with two decimals and not
    // recomputed, which is why 0:0 with 999.994 gives "999,99". 0.125 rounds up to "0,13", and
    // values of 1000 or more, or -1000, leave the cell empty.
    struct Case {
        bool byDifference;
        int tore, gegen;
        double quot;
        QString expected;
    } cases[] = {
        {true, 10, 4, 0.0, "6"},      {true, 2, 9, 0.0, "-7"},        {false, 3, 2, 1.5, "1,50"},
        {false, 2, 3, 2.0 / 3.0, "0,67"}, {false, 1, 8, 0.125, "0,13"}, {false, 0, 0, 0.0, "0,00"},
        {false, 3, 0, 3000.0, ""},    {false, 1, 0, 1000.0, ""},      {false, 0, 1, -1000.0, ""},
        {false, 0, 0, 999.994, "999,99"},
    };
    for (const Case& c : cases) {
        StandingsGroup g;
        g.Tore = c.tore, g.Gegen = c.gegen, g.Torquotient = c.quot;
        EXPECT_EQ(DiffOrQuotText(g, c.byDifference), c.expected) << c.tore << ":" << c.gegen << " " << c.quot;
    }
    // The flag chooses the three-point form, which shows only the points won. The two-point form
    // shows both sides, split over two cells with the colon in the first: "12 :" and "4".
    StandingsGroup g;
    g.Plus = 12, g.Minus = 4;
    EXPECT_EQ(PointsCellTexts(g, false).Points, "12 :");
    EXPECT_EQ(PointsCellTexts(g, false).Minus, "4");
    EXPECT_EQ(PointsCellTexts(g, true).Points, "12");
    EXPECT_EQ(PointsCellTexts(g, true).Minus, "");
    EXPECT_EQ(PointsText(g, false), "12 :4");
    EXPECT_EQ(PointsText(g, true), "12");
}

TEST(StandingsCells, LineColoursLaterRulesWin)
{
    const TableZones zones{18, 2, 1, 3, 1};
    std::map<int, LineColour> expected = {{1, LineColour::Promotion},  {2, LineColour::Promotion}, {3, LineColour::PromotionPlayoff},
                                          {4, LineColour::White},      {14, LineColour::White},    {15, LineColour::RelegationPlayoff},
                                          {16, LineColour::Relegation}, {18, LineColour::Relegation}};
    for (const auto& [line, colour] : expected)
        EXPECT_EQ(TotalLineColour(line, zones, false), colour) << line;
    // The own club's colour replaces every zone colour tried here as well as white.
    for (int line : {1, 3, 10, 15, 18})
        EXPECT_EQ(TotalLineColour(line, zones, true), LineColour::OwnClub) << line;
    // Overlapping zones in a small division: relegation wins over promotion.
    EXPECT_EQ(TotalLineColour(2, {3, 2, 0, 2, 0}, false), LineColour::Relegation);

    // Equal numbers are not enough: "0" and an empty number stand for no club, so two of them do
    // not match.
    EXPECT_TRUE(IsOwnClub("1003", "1003"));
    EXPECT_FALSE(IsOwnClub("1003", "1004"));
    EXPECT_FALSE(IsOwnClub("0", "0"));
    EXPECT_FALSE(IsOwnClub("", ""));

    // The arguments are day, place and previous place. Day 1 has nothing before it and gives no
    // trend even if the places differ; from 3 to 1 on day 2 is up, since a smaller place is
    // better.
    EXPECT_EQ(TrendOf(1, 1, 3), Trend::None);
    EXPECT_EQ(TrendOf(2, 1, 3), Trend::Up);
    EXPECT_EQ(TrendOf(2, 3, 1), Trend::Down);
    EXPECT_EQ(TrendOf(2, 2, 2), Trend::None);
}

TEST_F(StandingsView, TotalTableLinesPreviousPlacesAndTrends)
{
    // After day 3 club 3 has 7 points (1:1, 2:0, 1:0), club 1 has 6, club 2 has 3 and club 4 has
    // 1. Club 1 has the better goal difference, 5 against 3, so the order also shows that points
    // come first.
    seedDivision(4, 3, kRound);
    TErgTabTab& w = open();
    EXPECT_EQ(w.windowTitle(), "T A B E L L E  -  Kreisliga A");
    EXPECT_EQ(w.shownDay(), 3);
    EXPECT_EQ(control<QLabel>("lblTitel")->text(), "TABELLE - 3.Spieltag");
    EXPECT_EQ(clubColumn(4), QStringList({"Verein 3", "Verein 1", "Verein 2", "Verein 4"}));
    // Place and previous place share one bracket across two labels: "1.    (" and "1.)" read
    // together as 1. (1.).
    EXPECT_EQ(cell("lblPlatz", 1), "1.    (");
    EXPECT_EQ(cell("lblPlatzVor", 1), "1.)");
    EXPECT_EQ(cell("lblSpiele", 1), "3");
    EXPECT_EQ(cell("lblGew", 1), "2");
    EXPECT_EQ(cell("lblUnent", 1), "1");
    EXPECT_EQ(cell("lblVerl", 1), "0");
    EXPECT_EQ(cell("lblTore", 1), "4 :");
    EXPECT_EQ(cell("lblGegen", 1), "1");
    EXPECT_EQ(cell("lblDiff", 1), "3");
    EXPECT_EQ(cell("lblPunkte", 1), "7");
    EXPECT_EQ(cell("lblMinus", 1), "");
    for (int line = 1; line <= 4; ++line)
        EXPECT_EQ(trend(line), int(Trend::None)) << "unchanged places";
    // Only the division's lines are shown.
    EXPECT_FALSE(control(QString("Zeile_4"))->isHidden());
    // The window has more lines than this division has clubs; the unused ones are hidden and not
    // removed.
    EXPECT_TRUE(control(QString("Zeile_5"))->isHidden());
    EXPECT_EQ(control<QLabel>("lblDifferenz")->text(), "Diff.");
    // The points column stands further left under the three-point rule; with two points and a
    // second cell for the minus points it is at 728.
    EXPECT_EQ(control<QLabel>("lblPunkte")->x(), 708);

    // Day 2 against day 1 (1, 4, 3, 2): 3 up, 1 down, 2 up, 4 down.
    click("btnSpTagZurueck");
    EXPECT_EQ(w.shownDay(), 2);
    EXPECT_EQ(control<QComboBox>("SpTagCombo")->currentIndex(), 1);
    EXPECT_EQ(clubColumn(4), QStringList({"Verein 3", "Verein 1", "Verein 2", "Verein 4"}));
    EXPECT_EQ(cell("lblPlatzVor", 1), "3.)");
    EXPECT_EQ(std::vector<int>({trend(1), trend(2), trend(3), trend(4)}),
              std::vector<int>({int(Trend::Up), int(Trend::Down), int(Trend::Up), int(Trend::Down)}));
    EXPECT_FALSE(control<QLabel>("imgTrend_1")->pixmap().isNull());

    // Day 1: a tie of points, difference and goals goes to the higher slot; no trend pictures.
    click("btnErsterSpTag");
    EXPECT_EQ(clubColumn(4), QStringList({"Verein 1", "Verein 4", "Verein 3", "Verein 2"}));
    for (int line = 1; line <= 4; ++line)
        EXPECT_EQ(trend(line), int(Trend::None));
    EXPECT_TRUE(control<QLabel>("imgTrend_2")->pixmap().isNull());
}

TEST_F(StandingsView, NavigationStaysWithinTheDaysWithResults)
{
    // Six match days planned, results up to day 3.
    seedDivision(4, 6, kRound);
    // The window opens on day 3, the last with a result, and the list offers only days 1 to 3.
    // Forward and last must therefore change nothing at first.
    TErgTabTab& w = open();
    EXPECT_EQ(control<QComboBox>("SpTagCombo")->count(), 3);
    click("btnSpTagVor");
    click("btnLetzterSpTag");
    EXPECT_EQ(w.shownDay(), 3);
    click("btnErsterSpTag");
    click("btnSpTagZurueck");
    EXPECT_EQ(w.shownDay(), 1);
    EXPECT_EQ(control<QComboBox>("SpTagCombo")->currentIndex(), 0);
    click("btnLetzterSpTag");
    EXPECT_EQ(w.shownDay(), 3);
    // Setting a combo box's index from code does not emit activated(), so the user's choice is
    // imitated by the signal. Its argument is the index from 0, hence 1 for day 2.
    Q_EMIT control<QComboBox>("SpTagCombo")->activated(1);
    EXPECT_EQ(w.shownDay(), 2);
    EXPECT_EQ(control<QLabel>("lblTitel")->text(), "TABELLE - 2.Spieltag");
}

TEST_F(StandingsView, PlanWithoutResultsOpensOnDayOne)
{
    const int plan = seedPlan(true, true);
    db::exec(divisionDb(), "UPDATE PlanID SET Vereine = 4, Spieltage = 3 WHERE IDNr = ?", {plan});
    seedClubs(plan, 4);
    seedMatch(plan, 1, 1, 2, ResultCopies::forState(ResultState::NoResult, 0));
    ASSERT_TRUE(LoadPlan(plan));
    // Even without a result the run stores rows for day 1. They give the view its four lines with
    // zero matches and keep the message about missing tables away.
    CalcStandings(plan, 1, 1);
    TErgTabTab& w = open();
    EXPECT_EQ(w.shownDay(), 1);
    EXPECT_EQ(control<QComboBox>("SpTagCombo")->count(), 1);
    click("btnSpTagVor");
    EXPECT_EQ(w.shownDay(), 1);
    EXPECT_EQ(cell("lblPlatz", 1), "1.    (");
    EXPECT_EQ(cell("lblSpiele", 1), "0");
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(StandingsView, RowsWithoutAClubTakeNoLineAndAnUncomputedDayGivesTheMessage)
{
    const int plan = seedDivision(4, 3, kRound);
    // A row without a club in the middle of day 3: the lines close up.
    db::exec(divisionDb(), "INSERT INTO Tabellen (PlanID, Verein, Spieltag, Platz, PlatzVor) VALUES (?, 0, 3, 2, 0)", {plan});
    // Moves the real clubs from place 2 on down by one, so that the empty row alone holds place 2
    // and Verein 1 is stored with place 3.
    db::exec(divisionDb(), "UPDATE Tabellen SET Platz = Platz + 1 WHERE PlanID = ? AND Spieltag = 3 AND Verein <> 0 AND Platz >= 2", {plan});
    TErgTabTab& w = open();
    EXPECT_EQ(clubColumn(4), QStringList({"Verein 3", "Verein 1", "Verein 2", "Verein 4"}));
    // The number shown is that of the line: Verein 1 reads 2. although its stored Platz is now 3.
    EXPECT_EQ(cell("lblPlatz", 2), "2.    (");

    // Day 1 stored but never computed: every row without a club.
    db::exec(divisionDb(), "UPDATE Tabellen SET Verein = 0 WHERE PlanID = ? AND Spieltag = 1", {plan});
    click("btnErsterSpTag");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, "Tabellenausgabe");
    EXPECT_EQ(box().shown[0].text, "Es wurden noch keine Tabellen gespeichert.\nDie Tabellenausgabe ist noch nicht möglich!");
    (void)w;
}

TEST_F(StandingsView, HomeAndAwayTablesPutClubsOutOfCompetitionLast)
{
    // Club 4 is out of competition and wins its home match 5:0.
    seedDivision(4, 1, {{1, 4, 1, 5, 0}, {1, 2, 3, 1, 0}}, true, true, {4});
    TErgTabTab& w = open();
    click("btnHeim");
    // Club 2 leads with its 1:0, although club 4 has as many points and more goals: being in
    // competition is compared before points.
    EXPECT_EQ(w.kind(), kHomeTable);
    EXPECT_EQ(control<QLabel>("lblTitel")->text(), "HEIMTABELLE - 1.Spieltag");
    // Ties (1 and 3: no home match) go to the higher slot.
    EXPECT_EQ(clubColumn(4), QStringList({"Verein 2", "Verein 3", "Verein 1", "Verein 4"}));
    EXPECT_EQ(cell("lblPlatz", 1), "1.");
    EXPECT_EQ(cell("lblPlatzVor", 1), "");
    EXPECT_EQ(cell("lblPunkte", 4), "3");
    EXPECT_EQ(cell("lblTore", 4), "5 :");
    click("btnAusw");
    EXPECT_EQ(control<QLabel>("lblTitel")->text(), "AUSWÄRTSTABELLE - 1.Spieltag");
    // Club 1's defeat by the club out of competition does not count for it.
    EXPECT_EQ(clubColumn(4), QStringList({"Verein 2", "Verein 1", "Verein 3", "Verein 4"}));
    // Away, clubs 2 and 1 both stand at zero, club 2 without a match and club 1 because its 0:5 is
    // left out. Club 3 lost 0:1, so its -1 puts it behind them.
    EXPECT_EQ(cell("lblDiff", 3), "-1");
    click("btnGesamt");
    EXPECT_EQ(control<QLabel>("lblTitel")->text(), "TABELLE - 1.Spieltag");
}

TEST_F(StandingsView, ColoursOfPlacesAndOwnClub)
{
    seedDivision(4, 3, kRound);
    GlobalContext& g = Global();
    g.PromotedCount = 1;
    g.PromotionPlayoffCount = 1;
    g.RelegatedCount = 1;
    g.RelegationPlayoffCount = 0;
    g.HighlightClubNo = "1004"; // Verein 4, last
    g.HtmlPromotedBg = 0x00FF00;
    g.HtmlPromotionPlayoffBg = 0xFF0000;
    g.HtmlRelegatedBg = 0x0000FF;
    g.HtmlOwnClubBg = 0x00FFFF;
    open();
    EXPECT_EQ(lineColour(1), db::colorFromNumber(0x00FF00));
    EXPECT_EQ(lineColour(2), db::colorFromNumber(0xFF0000));
    EXPECT_EQ(lineColour(3), QColor(Qt::white));
    EXPECT_EQ(lineColour(4), db::colorFromNumber(0x00FFFF)) << "own club over relegation";
    // The colours are on at the start, so the first click turns them off, the own club's included,
    // and the second brings them back.
    control<QCheckBox>("chkFarbe")->click();
    for (int line = 1; line <= 4; ++line)
        EXPECT_EQ(lineColour(line), QColor(Qt::white));
    control<QCheckBox>("chkFarbe")->click();
    click("btnHeim");
    EXPECT_EQ(lineColour(1), QColor(Qt::white)) << "home table: only the own club";
    EXPECT_EQ(cell("lblVerein", 4), "Verein 4");
    EXPECT_EQ(lineColour(4), db::colorFromNumber(0x00FFFF));
}

TEST_F(StandingsView, TwoPointRuleWithQuotients)
{
    // One win each for clubs 1 and 3 leaves the quotient to decide: 2:0 counts as 2000 and beats
    // 3:2 with 1.5. Among the losers 2:3 with 0.67 beats 0:2.
    seedDivision(4, 1, {{1, 1, 2, 3, 2}, {1, 3, 4, 2, 0}}, false, false);
    open();
    EXPECT_EQ(control<QLabel>("lblDifferenz")->text(), "Quot.");
    EXPECT_EQ(control<QLabel>("lblPunkte")->x(), 728);
    EXPECT_EQ(clubColumn(4), QStringList({"Verein 3", "Verein 1", "Verein 2", "Verein 4"}));
    EXPECT_EQ(cell("lblDiff", 1), "") << "2000 lies outside the shown range";
    EXPECT_EQ(cell("lblPunkte", 1), "2 :");
    EXPECT_EQ(cell("lblMinus", 1), "0");
    EXPECT_EQ(cell("lblDiff", 2), "1,50");
    EXPECT_EQ(cell("lblDiff", 3), "0,67");
    EXPECT_EQ(cell("lblPunkte", 3), "0 :");
    EXPECT_EQ(cell("lblMinus", 3), "2");
}

TEST_F(StandingsView, ManualOrderButtonFollowsEveryMatchCountingAsPlayed)
{
    const int plan = seedDivision(4, 3, kRound);
    const int open = seedMatch(plan, 3, 2, 4, ResultCopies::forState(ResultState::NoResult, 0));
    // Starts as true so that the first EXPECT_FALSE can only hold if the runner has really seen
    // the view.
    bool enabled = true;
    int opened = 0;
    // The runner is handed the dialog in place of a user and returns at once, so the click that
    // opened the view comes back. The button has to be read in here, while the dialog is known to
    // exist.
    ui::setModalRunner([&](QDialog* d) {
        if (auto* v = qobject_cast<TErgTabTab*>(d)) {
            ++opened;
            enabled = v->findChild<QToolButton*>("btnManuell")->isEnabled();
        }
        return 0;
    });
    // A new entry window is built for each look, so the button reflects the results stored at that
    // moment.
    auto showView = [&] {
        ui::TStartErgTab entry;
        entry.findChild<QToolButton*>("btnTabelleAnzeigen")->click();
    };
    showView();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(enabled);
    StoreResult(plan, open, ResultCopies::forState(ResultState::HomeAwarded, 3));
    showView();
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(enabled) << "an X valuation counts as played";
    StoreResult(plan, open, ResultCopies::forState(ResultState::Postponed, 3));
    showView();
    EXPECT_FALSE(enabled);
}

TEST_F(StandingsView, MenuItemSavesTypedResultsAndRunsTheStandingsBeforeTheViewOpens)
{
    const int plan = seedDivision(4, 3, kRound);
    seedMatch(plan, 4, 1, 2, ResultCopies::forState(ResultState::NoResult, 0));
    db::exec(divisionDb(), "UPDATE PlanID SET Spieltage = 4 WHERE IDNr = ?", {plan});
    // The plan is loaded again because its number of match days was changed after seedDivision()
    // had loaded it.
    ASSERT_TRUE(LoadPlan(plan));
    ui::TStartErgTab entry;
    entry.show();
    ASSERT_EQ(entry.state().CurrentDay, 3);
    Q_EMIT entry.findChild<QComboBox*>("SpTagCombo")->activated(3);
    for (const char* name : {"edToreHeim_1", "edToreAusw_1"}) {
        auto* e = entry.findChild<QLineEdit*>(name);
        e->setFocus();
        // Selecting the old content lets the typed digit replace it and not be added to it.
        e->selectAll();
        QTest::keyClicks(e, "2");
    }
    ASSERT_TRUE(entry.state().ResultsToSave);
    int shownDay = 0;
    QString first;
    ui::setModalRunner([&](QDialog* d) {
        if (auto* v = qobject_cast<TErgTabTab*>(d)) {
            v->show();
            shownDay = v->shownDay();
            first = v->findChild<QLabel*>("lblVerein_1")->text();
        }
        return 0;
    });
    auto* item = entry.findChild<QAction*>("mnuTabellen");
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    // Both flags must be down after the menu item: the typed 2:2 has been stored and the standings
    // have been run. Club 1 then has 7 points like club 3, but a difference of 5 against 3.
    EXPECT_FALSE(entry.state().ResultsToSave);
    EXPECT_FALSE(entry.state().StandingsPending);
    EXPECT_EQ(shownDay, 4) << "the saved day is the last day with a result";
    EXPECT_EQ(first, "Verein 1") << "the draw of day 4 counts: 7 points and the better difference";
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT GUnent FROM Tabellen WHERE PlanID = ? AND Spieltag = 4 AND Verein = 1", {plan}).toInt(), 1);
}

// Every field of the plan's standings rows but Platz, row by row.
static QStringList rowsButPlace(const QSqlDatabase& con, int plan)
{
    // Sorted by LfdNr and not by Platz, since a changed place would otherwise reorder the rows and
    // make unchanged data look different.
    QSqlQuery q = db::exec(con, "SELECT * FROM Tabellen WHERE PlanID = ? ORDER BY LfdNr", {plan});
    QStringList out;
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < q.record().count(); ++i)
            if (q.record().fieldName(i) != "Platz")
                f << q.value(i).toString();
        out << f.join(',');
    }
    return out;
}

TEST_F(StandingsView, ManualOrderStoresOnlyPlacesOfTheLastStoredDay)
{
    // Six match days planned, standings stored up to day 3: the order of day 3 is changed.
    const int plan = seedDivision(4, 6, kRound);
    const QStringList before = rowsButPlace(divisionDb(), plan);
    // Club slots of one day in stored order, read from the database so that the check does not
    // depend on what a window shows.
    auto places = [&](int day) {
        QStringList out;
        QSqlQuery q = db::exec(divisionDb(), "SELECT Verein FROM Tabellen WHERE PlanID = ? AND Spieltag = ? ORDER BY Platz", {plan, day});
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    {
        TErgTabManuell m;
        auto* g = m.findChild<QTableWidget*>("G");
        ASSERT_TRUE(g);
        // Row 0 holds the headings, so there are five rows for four clubs and a club's row number
        // equals its place.
        EXPECT_EQ(g->rowCount(), 5);
        EXPECT_TRUE(g->isColumnHidden(TErgTabManuell::ColLfdNr));
        EXPECT_EQ(g->item(1, TErgTabManuell::ColVerein)->text(), "Verein 3");
        EXPECT_EQ(g->item(1, TErgTabManuell::ColTore)->text(), "4 : 1");
        EXPECT_EQ(g->item(0, TErgTabManuell::ColDiff)->text(), "Diff.");
        // Moves row 4 to row 1 and pushes the rows between down by one: 3, 1, 2, 4 becomes 4, 3,
        // 1, 2. The place column is numbered anew and does not travel with the clubs.
        m.GRowMoved(4, 1);
        EXPECT_EQ(g->item(1, TErgTabManuell::ColVerein)->text(), "Verein 4");
        EXPECT_EQ(g->item(2, TErgTabManuell::ColVerein)->text(), "Verein 3");
        EXPECT_EQ(g->item(1, TErgTabManuell::ColPlatz)->text(), "1.");
        EXPECT_EQ(g->item(4, TErgTabManuell::ColPlatz)->text(), "4.");
        m.reject(); // the close box stores nothing
    }
    EXPECT_EQ(places(3), QStringList({"3", "1", "2", "4"}));
    {
        // A second dialog starts again from the stored order, so the same move is repeated and
        // this time saved.
        TErgTabManuell m;
        m.GRowMoved(4, 1);
        m.findChild<QToolButton*>("btnSpeichern")->click();
    }
    EXPECT_EQ(places(3), QStringList({"4", "3", "1", "2"}));
    EXPECT_EQ(places(2), QStringList({"3", "1", "2", "4"}));
    EXPECT_EQ(rowsButPlace(divisionDb(), plan), before) << "counters and previous places unchanged";

    // A later standings run replaces the manual order.
    CalcStandings(plan, 1, 3);
    EXPECT_EQ(places(3), QStringList({"3", "1", "2", "4"}));
}

TEST_F(StandingsView, ManualOrderFromTheViewShowsTheNewOrderWithTrends)
{
    seedDivision(4, 3, kRound);
    TErgTabTab& w = open();
    // The view is opened directly here and not through the entry window, so the button is enabled
    // by hand; a click on a disabled one would do nothing.
    w.findChild<QToolButton*>("btnManuell")->setEnabled(true);
    // The home table is chosen first, so the title checked below proves that the manual order
    // switches back to the total table.
    click("btnHeim");
    click("btnSpTagZurueck");
    click("btnSpTagVor");
    ui::setModalRunner([](QDialog* d) {
        if (auto* m = qobject_cast<TErgTabManuell*>(d)) {
            m->GRowMoved(4, 1);
            // Leaving through btnEnde after a move keeps the new order, unlike reject() in the
            // test before.
            m->findChild<QToolButton*>("btnEnde")->click();
        }
        return 0;
    });
    click("btnManuell");
    EXPECT_EQ(control<QLabel>("lblTitel")->text(), "TABELLE - 3.Spieltag");
    EXPECT_EQ(clubColumn(4), QStringList({"Verein 4", "Verein 3", "Verein 1", "Verein 2"}));
    // Against the unchanged previous places 4, 1, 2, 3 of day 2's order.
    EXPECT_EQ(cell("lblPlatzVor", 1), "4.)");
    EXPECT_EQ(std::vector<int>({trend(1), trend(2), trend(3), trend(4)}),
              std::vector<int>({int(Trend::Up), int(Trend::Down), int(Trend::Down), int(Trend::Down)}));
}

TEST_F(StandingsView, DraggingThePlaceCellAndTheMatchDayPanel)
{
    seedDivision(4, 3, kRound);
    {
        TErgTabManuell m;
        // The dialog must be shown before the cell rectangles are asked for, as the mouse
        // positions depend on the laid-out table.
        m.show();
        auto* g = m.findChild<QTableWidget*>("G");
        const QRect last = g->visualItemRect(g->item(4, TErgTabManuell::ColPlatz));
        const QRect first = g->visualItemRect(g->item(1, TErgTabManuell::ColPlatz));
        // Pressing outside the place column moves nothing.
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(4, TErgTabManuell::ColVerein)).center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, first.center());
        EXPECT_EQ(g->item(1, TErgTabManuell::ColVerein)->text(), "Verein 3");
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, last.center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, first.center());
        EXPECT_EQ(g->item(1, TErgTabManuell::ColVerein)->text(), "Verein 4");
        EXPECT_EQ(g->item(1, TErgTabManuell::ColPlatz)->text(), "1.");
    }
    open();
    QWidget* panel = control("Panel3");
    auto* title = control<QLabel>("Label18");
    const QPoint before = panel->pos();
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(10, 5));
    // The local position stays the same as at the press and only the global one moves, by 40 to
    // the left and 30 up. The panel can follow only if its handler works with global positions, as
    // it must, since the title moves along with the panel.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 5), title->mapToGlobal(QPointF(10, 5)) - QPointF(40, 30), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(title, &move);
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(panel->pos(), before - QPoint(40, 30));
}

// Adds printing to the fixture: reports go as PDF into a temporary directory of the test's own and
// are read back as text with pdftotext, which has to be installed.
class StandingsPrint : public StandingsView {
protected:
    void SetUp() override
    {
        StandingsView::SetUp();
        m_out = std::make_unique<QTemporaryDir>();
        // Must be set before a print button is clicked, because it decides where the PDF is
        // written. The variable belongs to the whole process, so TearDown() removes it again for
        // the tests that follow.
        qputenv("VNX_REPORT_DIR", QFile::encodeName(m_out->path()));
        copyShipped("Berichte/VNX_TabGHA.RPT");
    }
    void TearDown() override
    {
        qunsetenv("VNX_REPORT_DIR");
        StandingsView::TearDown();
    }
    QString pdf() const { return m_out->filePath("VNX_TabGHA.pdf"); }
    // Returns the text of the last print and deletes the PDF, so a later print that writes nothing
    // cannot pass with the old file. If pdftotext does not run, the text is empty and the callers'
    // checks fail.
    QString printed()
    {
        QProcess p;
        // -layout keeps the cells of a table line together on one text line, which the expressions
        // for whole lines need; the final "-" sends the text to standard output.
        p.start("pdftotext", {"-layout", pdf(), "-"});
        p.waitForFinished(30000);
        QFile::remove(pdf());
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The clubs as they follow each other in the text.
    static QStringList order(const QString& text)
    {
        QStringList out;
        QRegularExpressionMatchIterator it = QRegularExpression("Verein \\d").globalMatch(text);
        while (it.hasNext())
            out << it.next().captured(0);
        return out;
    }
    // Deletes the directory with everything in it when the fixture object is destroyed after the
    // test.
    std::unique_ptr<QTemporaryDir> m_out;
};

TEST_F(StandingsPrint, PrintsTheLastDayWithAResultInTheViewsOrder)
{
    // Club 4 out of competition (its matches count for it alone); its home win gives it the most
    // home goals and points.
    seedDivision(4, 3, {{1, 1, 2, 3, 0}, {1, 3, 4, 1, 1}, {2, 1, 3, 0, 2}, {2, 4, 2, 6, 0}, {3, 1, 4, 4, 0}, {3, 3, 2, 1, 0}}, true, true,
                 {4});
    // The view is put on day 1 before printing, so that a print of the shown day would give a
    // different order from the expected day 3.
    TErgTabTab& w = open();
    click("btnErsterSpTag");
    ASSERT_EQ(w.shownDay(), 1);
    const QStringList total = QStringList({"Verein 3", "Verein 1", "Verein 2", "Verein 4"});
    click("btnGesTab");
    QString text = printed();
    EXPECT_TRUE(text.contains("Kreisliga A")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tabelle"));
    EXPECT_EQ(order(text), total) << "the stored order of day 3, not the shown day 1";
    // Place, club, matches, won, drawn, lost, goals, difference, points. Club 3 has only two
    // matches and 3:0 goals, because its 1:1 with club 4 is left out.
    EXPECT_TRUE(text.contains(QRegularExpression("1\\.\\s+Verein 3\\s+2\\s+2\\s+0\\s+0\\s+3\\s*:\\s*0\\s+3\\s+6"))) << text.toStdString();

    click("btnHeimTab");
    text = printed();
    EXPECT_TRUE(text.contains("Heimtabelle"));
    // Clubs 1 and 3 both have 3 home points and a difference of 1; club 1 is ahead with 3:2 goals
    // against 1:0.
    EXPECT_EQ(order(text), QStringList({"Verein 1", "Verein 3", "Verein 2", "Verein 4"}));
    EXPECT_TRUE(text.contains(QRegularExpression("4\\.\\s+Verein 4\\s+1\\s+1\\s+0\\s+0\\s+6\\s*:\\s*0\\s+6\\s+3"))) << text.toStdString();
    click("btnAuswTab");
    EXPECT_TRUE(printed().contains("Auswärtstabelle"));
    // done() closes the dialog without destroying it, so the table must already be gone here and
    // not just after the window's destructor.
    w.done(0);
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "TempTab")) << "dropped when the window closes";
}

TEST_F(StandingsPrint, QuotientAndTwoPointForms)
{
    seedDivision(4, 1, {{1, 1, 2, 3, 2}, {1, 3, 4, 2, 0}}, false, false);
    open();
    click("btnGesTab");
    const QString text = printed();
    EXPECT_TRUE(text.contains("Quot."));
    EXPECT_TRUE(text.contains(QRegularExpression("2\\.\\s+Verein 1\\s+1\\s+1\\s+0\\s+0\\s+3\\s*:\\s*2\\s+1,50\\s+2\\s*:\\s*0"))) << text.toStdString();
    // The goals 2 : 0 must be followed directly by the points 2 : 0, so any text in the quotient
    // cell would break the match.
    EXPECT_TRUE(text.contains(QRegularExpression("1\\.\\s+Verein 3\\s+1\\s+1\\s+0\\s+0\\s+2\\s*:\\s*0\\s+2\\s*:\\s*0"))) << "no quotient beyond 1000";
}

TEST_F(StandingsPrint, MissingTemplateGivesItsMessageAndNoPrint)
{
    seedDivision(4, 3, kRound);
    // The template copied by SetUp() is taken away before the window opens. The print must then
    // stop after one message, with no PDF left behind.
    ASSERT_TRUE(QFile::remove(Global().ReportDir + "VNX_TabGHA.RPT"));
    open();
    click("btnHeimTab");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].text, "Die Druckdatei ' VNX_TabGHA.RPT ' wurde nicht gefunden !");
    EXPECT_EQ(box().shown[0].title, "Fehler") << "an empty caption";
    EXPECT_FALSE(QFile::exists(pdf()));
}
