/*
 * Checks the dialog that lists stored plans by season and loads the chosen one, together with
 * LoadPlan and the functions that name the clubs without a match. SetUp fills the division
 * database with five plans, the matches and date rows of plan 1, and a small opener window that
 * loading writes to. A test puts the plan kind into the global context through open(), drives the
 * dialog by object name and then reads the context, the opener and the tables. The plan already
 * loaded, Global().CurrentPlanID, decides the preselection, so tests set it before they open the
 * dialog.
 */
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/ClubRemoval.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/ui/TFrmStaffelLaden.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace vnx;
using vnx::test::insertRow;


namespace {

class PlanLoad : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the rows below go into the database that
        // divisionDb() returns.
        ProgramFolderTest::SetUp();
        QSqlDatabase d = divisionDb();
        struct Plan {
            int id;
            const char* name;
            const char* season;
            const char* kind;
            bool archived;
            int clubs;
            int days;
        };
        // In season 2023/2024 the alphabetical order puts plan 2 before plan 1, so a first row is
        // told apart from a lowest id. Plan 1 has double quotes in its name because loading turns
        // them into single ones. Plan 3 is the only plan of its season and is archived; plan 5 is
        // the only one of kind "P".
        const Plan plans[] = {
            {1, "Kreisliga \"A\"", "2023/2024", "S", false, 5, 3}, {2, "Bezirksliga", "2023/2024", "S", false, 4, 2},
            {3, "Archivliga", "2022/2023", "S", true, 4, 2},        {4, "Altliga", "2021/2022", "S", false, 4, 2},
            {5, "Pokal Runde 1", "2023/2024", "P", false, 4, 1},
        };
        for (const Plan& p : plans)
            insertRow(d, "PlanID",
                      {{"IDNr", p.id}, {"Bezeichnung", p.name}, {"Spielzeit", p.season}, {"PlanTyp", p.kind},
                       {"StaffelTyp", p.kind == QLatin1String("S") ? "E" : "0"}, {"Archiv", p.archived}, {"Vereine", p.clubs},
                       {"Spieltage", p.days}, {"Dreipunkte", true}, {"Kontrolle", true}, {"ErsteSpielNr", 100 * p.id},
                       {"Aufsteiger", 2}, {"Absteiger", 1}, {"Relegation", 1}, {"RelegationAbstieg", 0},
                       {"Lizenz", "Staffelleiter"}});
        // Slots 1 to 5 are not in alphabetical order, so a text joined by slot ("Zeta, Bravo")
        // differs from a sorted one ("Bravo, Zeta").
        const char* names[] = {"Zeta", "Bravo", "Alpha", "Mitte", "Kilo"};
        for (int k = 1; k <= 5; ++k)
            insertRow(d, "StVereine", {{"PlanID", 1}, {"StaffNr", k}, {"StammNr", QStringLiteral("V%1").arg(k)}, {"Name", names[k - 1]},
                                       {"SchluesselNr", k}});
        // Day 1: 1-2, 3-4 (5 free); day 2: 2-3, 4-5 (1 free); day 3: 5-1, 4-2 (3 free).
        const int matches[][3] = {{1, 1, 2}, {1, 3, 4}, {2, 2, 3}, {2, 4, 5}, {3, 5, 1}, {3, 4, 2}};
        // Numbers run on across the days, so matches 5 and 6 are the two of day 3; later tests
        // change them by these numbers.
        int no = 1;
        for (const auto& m : matches)
            insertRow(d, "Spielplan", {{"PlanID", 1}, {"SpielNr", no++}, {"Spieltag", m[0]}, {"Verein1", m[1]}, {"Verein2", m[2]},
                                       {"ToreV1", -1}, {"ToreV2", -1}});
        // A catch-up row of day 2 comes before the match-day row and must keep its text.
        insertRow(d, "Termine", {{"PlanID", 1}, {"Spieltag", 2}, {"Typ", "N"}, {"spielfrei", "alt"}});
        // "alt" marks a row as untouched: a test that still reads it knows loading wrote nothing
        // there.
        for (int day = 1; day <= 3; ++day)
            insertRow(d, "Termine", {{"PlanID", 1}, {"Spieltag", day}, {"Typ", "S"}, {"spielfrei", "alt"}});
        insertRow(d, "Termine", {{"PlanID", 5}, {"Spieltag", 1}, {"Typ", "P"}, {"spielfrei", "alt"}});

        // Loading finds the labels and the button in the opener by object name, so these names
        // must match those the dialog looks for.
        opener = std::make_unique<QWidget>();
        auto* season = new QLabel(opener.get());
        season->setObjectName("SaisonLabel");
        auto* name = new QLabel(opener.get());
        name->setObjectName("StaffelLabel");
        auto* results = new QPushButton(opener.get());
        results->setObjectName("btnM12");
    }

    void TearDown() override
    {
        // The dialogs are locals of the tests and already gone here, so the opener has none of
        // them left as a child.
        opener.reset();
        ProgramFolderTest::TearDown();
    }

    // The kind travels through the global context and must be set before the dialog is
    // constructed. The opener is the dialog's parent, yet the caller owns it: it must be destroyed
    // before the opener, or both would delete it.
    std::unique_ptr<ui::TFrmStaffelLaden> open(const QString& kind)
    {
        Global().PlanKindToLoad = kind;
        return std::make_unique<ui::TFrmStaffelLaden>(opener.get());
    }

    static QStringList gridNames(ui::TFrmStaffelLaden& w)
    {
        auto* g = w.findChild<TStringAlignGrid*>("G");
        QStringList out;
        // Row 0 holds the headings, so a season without plans gives an empty list. cell() takes
        // the column first, unlike item() of the Qt table, which takes the row first.
        for (int r = 1; r < g->rowCount(); ++r)
            out << g->cell(0, r);
        return out;
    }

    QStringList byeTexts(int planId)
    {
        // IFNULL turns a missing text into an empty one. Sorting by LfdNr gives the catch-up row
        // of plan 1 first and then its match days, the order the expected lists use.
        QSqlQuery q = db::exec(divisionDb(), "SELECT Typ, IFNULL(spielfrei, '') FROM Termine WHERE PlanID = ? ORDER BY LfdNr", {planId});
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + ":" + q.value(1).toString();
        return out;
    }

    std::unique_ptr<QWidget> opener;
};

TEST_F(PlanLoad, OpeningListsSeasonsNewestFirstAndPlansWithoutArchived)
{
    auto w = open("S");
    EXPECT_EQ(w->windowTitle(), "Staffel laden");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->minimumSize(), QSize(556, 261));
    auto* seasons = w->findChild<QComboBox*>("ComboBox1");
    QStringList items;
    for (int i = 0; i < seasons->count(); ++i)
        items << seasons->itemText(i);
    // The season holding only an archived plan is offered.
    EXPECT_EQ(items, QStringList({"2023/2024", "2022/2023", "2021/2022"}));
    EXPECT_EQ(gridNames(*w), QStringList({"Bezirksliga", "Kreisliga \"A\""}));
    auto* g = w->findChild<TStringAlignGrid*>("G");
    EXPECT_TRUE(g->isColumnHidden(3));
    EXPECT_EQ(g->columnWidth(0), 264);
    EXPECT_EQ(g->cell(2, 0), "Spieltage");
    // Column 1, row 2: the club count of plan 1, the second name in the list.
    EXPECT_EQ(g->cell(1, 2), "5");
    EXPECT_TRUE(w->findChild<QPushButton*>("btnLaden")->isEnabled());
    EXPECT_EQ(w->planToLoad(), 2);

    // Index 1 is 2022/2023, whose only plan is archived. With nothing to pick, planToLoad() is 0
    // and the load button neither loads a plan nor shows a message.
    seasons->setCurrentIndex(1);
    EXPECT_TRUE(gridNames(*w).isEmpty());
    EXPECT_EQ(w->planToLoad(), 0);
    w->findChild<QPushButton*>("btnLaden")->click();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(Global().CurrentPlanID, 0);
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(PlanLoad, LoadedPlanIsPreselectedOnlyInTheNewestSeason)
{
    // Pairs of loaded plan and expected preselection. Nothing loaded (0), a plan of an older
    // season (4) and an unknown id (99) fall back to the first row, plan 2; plan 1 is in the
    // newest season and is picked itself.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 1}, {4, 2}, {99, 2}};
    for (const auto& [loaded, expected] : cases) {
        Global().CurrentPlanID = loaded;
        EXPECT_EQ(open("S")->planToLoad(), expected) << loaded;
    }
}

TEST_F(PlanLoad, NoPlanOfTheKindLeavesOnlyClosing)
{
    // Removes plan 5, the only cup round, so the error must appear while the dialog opens, before
    // any click.
    db::exec(divisionDb(), "DELETE FROM PlanID WHERE PlanTyp = 'P'");
    auto w = open("P");
    EXPECT_EQ(w->windowTitle(), "Pokalrunde laden");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].text, "Keine Pokalrunde gespeichert !");
    EXPECT_EQ(box().shown[0].title, "Pokalrunde laden");
    EXPECT_FALSE(w->findChild<QPushButton*>("btnLaden")->isEnabled());
    EXPECT_FALSE(w->findChild<QTableWidget*>("G")->isEnabled());
}

TEST_F(PlanLoad, LoadingTakesThePlanWithSingleQuotesIntoContextSettingsAndOpener)
{
    // Preselects plan 1; otherwise the button would load plan 2, the first row.
    Global().CurrentPlanID = 1;
    auto w = open("S");
    w->findChild<QPushButton*>("btnLaden")->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const GlobalContext& g = Global();
    EXPECT_EQ(g.CurrentPlanID, 1);
    EXPECT_EQ(g.CurrentPlanType, "S");
    EXPECT_EQ(g.CurrentPlanName, "Kreisliga 'A'");
    EXPECT_EQ(g.CurrentSeason, "2023/2024");
    EXPECT_EQ(g.LoadedPlanSeason, "2023/2024");
    EXPECT_EQ(g.CurrentClubCount, 5);
    EXPECT_EQ(g.CurrentMatchdayCount, 3);
    EXPECT_EQ(g.CurrentLeagueType, "E");
    // SetUp stores 100 times the plan id, so plan 1 starts at 100.
    EXPECT_EQ(g.CurrentFirstMatchNo, 100);
    EXPECT_EQ(g.PromotedCount, 2);
    EXPECT_EQ(g.CurrentDivisionLeader, "Staffelleiter");
    EXPECT_EQ(opener->findChild<QLabel*>("StaffelLabel")->text(), "Kreisliga 'A'");
    EXPECT_EQ(opener->findChild<QLabel*>("SaisonLabel")->text(), "Spielzeit 2023/2024");
    EXPECT_TRUE(opener->findChild<QPushButton*>("btnM12")->isEnabled());
    // The loaded plan is also kept in the Ini table of the master database, with the name already
    // in single quotes.
    QSqlQuery q = db::exec(masterDb(), "SELECT StaffelPlanID, Staffelname, StaffelVereine FROM Ini");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "Kreisliga 'A'");
    EXPECT_EQ(q.value(2).toInt(), 5);
}

TEST_F(PlanLoad, APlanThatIsGoneLeavesTheLoadedPlanAsItWas)
{
    Global().CurrentPlanID = 1;
    // An id without a row gives an empty optional, and the context must not be half changed by
    // then.
    EXPECT_FALSE(LoadPlan(999).has_value());
    EXPECT_EQ(Global().CurrentPlanID, 1);
}

TEST_F(PlanLoad, SeasonChangeThenLadenLoadsTheFirstPlanOfThatSeason)
{
    auto w = open("S");
    // Index 2 is 2021/2022 with plan 4 alone, so the change of season must also move the
    // selection.
    w->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(2);
    w->findChild<QPushButton*>("btnLaden")->click();
    EXPECT_EQ(Global().CurrentPlanID, 4);
    EXPECT_EQ(Global().CurrentPlanName, "Altliga");
}

TEST_F(PlanLoad, CupRoundDisablesResultsButtonAndWritesNoByes)
{
    // The button starts enabled, so a disabled one afterwards is the work of loading a cup round.
    opener->findChild<QPushButton*>("btnM12")->setEnabled(true);
    auto w = open("P");
    w->findChild<QPushButton*>("btnLaden")->click();
    EXPECT_EQ(Global().CurrentPlanID, 5);
    EXPECT_EQ(Global().CurrentPlanType, "P");
    EXPECT_FALSE(opener->findChild<QPushButton*>("btnM12")->isEnabled());
    EXPECT_EQ(byeTexts(5), QStringList({"P:alt"}));
}

TEST_F(PlanLoad, LadenWritesByesInSlotOrderOnMatchDayRowsOnly)
{
    db::exec(divisionDb(), "UPDATE Spielplan SET Verein2 = 3 WHERE SpielNr = 6");   // day 3: 5-1, 4-3: 2 free
    Global().CurrentPlanID = 1;
    auto w = open("S");
    w->findChild<QPushButton*>("btnLaden")->click();
    // Day 1 leaves slot 5 free (Kilo), day 2 slot 1 (Zeta), and day 3, now 5-1 and 4-3, slot 2
    // (Bravo). The "N" row also belongs to day 2 but keeps its text.
    EXPECT_EQ(byeTexts(1), QStringList({"N:alt", "S:Kilo", "S:Zeta", "S:Bravo"}));
    // With the changed day-3 match the free club is slot 2 again; slot order, not alphabetical.
    db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = 4, Verein2 = 5 WHERE SpielNr = 5");
    db::exec(divisionDb(), "UPDATE Spielplan SET Verein1 = 3, Verein2 = 3 WHERE SpielNr = 6");
    open("S")->findChild<QPushButton*>("btnLaden")->click();
    // Day 3 is now 4-5 and 3-3. A match of slot 3 with itself occupies just one slot, so slots 1
    // and 2 are free and come out in that order.
    EXPECT_EQ(byeTexts(1).last(), "S:Zeta, Bravo");
}

TEST_F(PlanLoad, DoubleClickLoadsWithoutTouchingByes)
{
    auto w = open("S");
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* g = w->findChild<TStringAlignGrid*>("G");
    // Row 2 is plan 1 while plan 2 is preselected, so the id checked below shows that the row
    // under the mouse was loaded. The positions are those of the viewport, which therefore gets
    // the mouse events.
    const QRect cell = g->visualItemRect(g->item(2, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(Global().CurrentPlanID, 1);
    EXPECT_EQ(byeTexts(1), QStringList({"N:alt", "S:alt", "S:alt", "S:alt"}));
}

TEST_F(PlanLoad, EnterLoadsAsLadenDoesWhereverTheFocusIs)
{
    for (const char* focus : {"G", "ComboBox1"}) {
        // Reset on each pass, or the plan loaded with the focus on the grid would satisfy the
        // check for the combo box.
        Global().CurrentPlanID = 0;
        auto w = open("P");
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        auto* target = w->findChild<QWidget*>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(w->result(), QDialog::Accepted) << focus;
        EXPECT_EQ(Global().CurrentPlanID, 5) << focus;
    }
}

TEST(ByeTexts, NamesOfClubsWithoutAMatch)
{
    using Matches = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        QStringList names;
        Matches matches;
        const char* slotOrder;
        const char* alphabetical;
    };
    // Whether a club plays is decided by name: in "same name in two slots" slot 2 is free, but its
    // name also plays in slot 1, so the text is empty. Slot numbers outside the list are skipped:
    // of 0, 7, -1 and 2 only 2 counts, leaving slots 1 and 3. The sorted form ignores case and
    // puts "Ä" with "A"; by plain character codes "Zeta" would come first.
    const Case cases[] = {
        {"5 clubs, 2 matches", {"Zeta", "Bravo", "Alpha", "Mitte", "Kilo"}, {{1, 2}, {3, 4}}, "Kilo", "Kilo"},
        {"4 clubs, 2 matches", {"Zeta", "Bravo", "Alpha", "Mitte"}, {{1, 2}, {3, 4}}, "", ""},
        {"no match", {"Zeta", "bravo", "Ärger"}, {}, "Zeta, bravo, Ärger", "Ärger, bravo, Zeta"},
        {"same name in two slots", {"Gleich", "Gleich", "Ost"}, {{1, 3}}, "", ""},
        {"slot outside the plan", {"Zeta", "Bravo", "Alpha"}, {{0, 7}, {-1, 2}}, "Zeta, Alpha", "Alpha, Zeta"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ByeText(c.names, c.matches), QString::fromUtf8(c.slotOrder)) << c.what;
        EXPECT_EQ(SortedByeText(c.names, c.matches), QString::fromUtf8(c.alphabetical)) << c.what;
    }
}

} // namespace
