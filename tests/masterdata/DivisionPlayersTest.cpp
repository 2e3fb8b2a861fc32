/*
 * Tests how players get into and out of a division plan, from the master data and from an earlier
 * stored division, and the window with a single player's details. Clubs and players are written to
 * the master database, plans, slots and plan players to the division database, and the context in
 * Global() names the loaded plan. That has to be in place before a window is built.
 * DivisionPlayers supplies the data and helpers, and two derived fixtures add older plans or
 * judgments and matches. Tests click or press keys and then count rows with planRows(), because a
 * list can show a move that is not stored yet.
 */
#include "MasterDataFixture.h"

#include "common/Controls.h"
#include "common/RowKeys.h"
#include "core/Global.h"
#include "masterdata/DivisionPlayers.h"
#include "masterdata/ui/TFrmStamm.h"
#include "masterdata/ui/TSpielerAusStaffel.h"
#include "masterdata/ui/TSpielerinfo.h"
#include "platform/report/Report.h"
#include "platform/ui/MonthCalendar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

using namespace vnx;
using vnx::test::MasterDataTest;


namespace {

// The loaded plan and the context share this season; rows with another season stand for older data
// that the windows must keep apart.
const QString kSeason = QStringLiteral("2008/2009");

// A loaded plan (id 7, "Kreisliga A") with slots 1 FC Nord (100), 2 SV Süd (200) and 3 the
// joint team SG Nord/West (900, members 100 and 400); master players of every club.
class DivisionPlayers : public MasterDataTest {
protected:
    // Players are chosen for the filters they must pass or fail. Bauer and Clausen are born on the
    // first and last day of the C-Junioren window, Ernst one day after it, and Dorn inside it but
    // inactive. Ost belongs to a club outside the plan.
    void SetUp() override
    {
        MasterDataTest::SetUp();
        addClub("100", "FC Nord");
        addClub("200", "SV Süd");
        addClub("300", "TuS Ost");
        addClub("400", "West 09");
        addClub("900", "SG Nord/West", true, true);
        // The joint team's members are stored with West 09 first. The test of the joint slot
        // expects the same order in its member choice.
        exec("INSERT INTO SpielGem (VNr, VereinStamm, Vereinname, Spielzeit) VALUES ('900', '400', 'West 09', ?)", {kSeason});
        exec("INSERT INTO SpielGem (VNr, VereinStamm, Vereinname, Spielzeit) VALUES ('900', '100', 'FC Nord', ?)", {kSeason});
        player("N1", "Adler", "Anton", "100", "1980-03-01", true, true);
        player("N2", "Bauer", "Bernd", "100", "1994-01-01", true, true);
        player("N3", "Clausen", "", "100", "1995-12-31", true, true);
        player("N4", "Dorn", "Dieter", "100", "1994-06-01", false, true);
        player("N5", "Ernst", "Eva", "100", "1996-01-01", true, false);
        player("W1", "West", "Willi", "400", "1985-01-01", true, true);
        player("S1", "Sommer", "Sven", "200", "1988-01-01", true, true);
        player("O1", "Ost", "Otto", "300", "1988-01-01", true, true);
        addPlan(7, "Kreisliga A", kSeason, 0);
        addSlot(7, 1, "100", "FC Nord");
        addSlot(7, 2, "200", "SV Süd");
        addSlot(7, 3, "900", "SG Nord/West", true);
        GlobalContext& g = Global();
        g.CurrentPlanID = 7;
        g.CurrentPlanName = "Kreisliga A";
        g.CurrentSeason = kSeason;
        g.LoadedPlanSeason = kSeason;
        g.CurrentClubCount = 3;
        // 0 preselects no slot, and the windows open on the first club; the joint-team test puts 3
        // here.
        g.SelectedClubStaffNr = 0;
        g.LockedMasterPages = 0;
        // Slots count from 1, so the list has four entries for three clubs and entry 0 stays
        // blank.
        g.PlanClubs.assign(4, Vereine{});
        const char* nrs[] = {"", "100", "200", "900"};
        const char* names[] = {"", "FC Nord", "SV Süd", "SG Nord/West"};
        for (int s = 1; s <= 3; ++s) {
            g.PlanClubs[s].StaffNr = s;
            g.PlanClubs[s].StammNr = nrs[s];
            g.PlanClubs[s].Name = names[s];
            g.PlanClubs[s].SpielGem = s == 3;
        }
    }
    void TearDown() override
    {
        // The windows are members of the fixture and would otherwise outlive TearDown. They go
        // first, while the plan clubs and the base fixture are still in place.
        m_stamm.reset();
        m_staffel.reset();
        m_info.reset();
        Global().PlanClubs.assign(1, Vereine{});
        MasterDataTest::TearDown();
    }
    // Adds a master player. An empty first name is stored as NULL, and the competitive eligibility
    // is fixed at 2008-07-01, which later tests look for in copied rows and in the player window.
    void player(const QString& pass, const QString& name, const QString& first, const QString& club, const QString& birth, bool active,
                bool male)
    {
        exec("INSERT INTO Spieler (Passnummer, Name, Vorname, Verein, GebDat, Aktiv, Geschlecht, SpielBerPflicht) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, '2008-07-01')",
             {pass, name, first.isEmpty() ? QVariant() : first, club, birth, active, male});
    }
    // Plan tables live in the division database, so they need this helper; exec() is the one used
    // for the master tables.
    void div(const QString& sql, const QVariantList& binds = {}) { db::exec(divisionDb(), sql, binds); }
    QVariant divScalar(const QString& sql, const QVariantList& binds = {}) { return db::scalar(divisionDb(), sql, binds); }
    void addPlan(int id, const QString& name, const QString& season, int age)
    {
        div("INSERT INTO PlanID (IDNr, Bezeichnung, Spielzeit, Altersstufe) VALUES (?, ?, ?, ?)", {id, name, season, age});
    }
    void addSlot(int plan, int slot, const QString& nr, const QString& name, bool joint = false)
    {
        div("INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name, SpielGem) VALUES (?, ?, ?, ?, ?)", {plan, slot, nr, name, joint});
    }
    // Writes a plan row directly, past the checks of the windows. The player need not exist in the
    // master data, and club and slot need not match, which some tests use on purpose. The
    // eligibility dates are left unset, so such dates in a copied row must come from elsewhere.
    void addPlanPlayer(int plan, const QString& pass, const QString& name, const QString& club, int slot, const QString& season = kSeason)
    {
        div("INSERT INTO StSpieler (PlanID, Spielzeit, Passnummer, Name, VereinStamm, VereinStaff, GebDat) "
            "VALUES (?, ?, ?, ?, ?, ?, '1970-01-01')",
            {plan, season, pass, name, club, slot});
    }
    // Counts rows of plan 7 in its slots together unless the condition says otherwise. The
    // condition is appended after an AND, so one that contains OR needs its own brackets.
    qint64 planRows(const QString& where = "1 = 1", const QVariantList& binds = {})
    {
        return divScalar("SELECT COUNT(*) FROM StSpieler WHERE PlanID = 7 AND " + where, binds).toLongLong();
    }

    template <typename T = QWidget>
    T* control(QWidget* w, const char* name)
    {
        return vnx::test::child<T>(w, name);
    }
    // A cell without an item gives an empty string, so positions in the result still match the
    // table's rows.
    static QStringList column(QTableWidget* t, int col)
    {
        QStringList l;
        for (int r = 0; r < t->rowCount(); ++r)
            l << (t->item(r, col) ? t->item(r, col)->text() : QString());
        return l;
    }
    // Returns the first matching row, or -1 if the text is not listed. Names used with the click
    // helpers should therefore be unique and visible under the current filter.
    static int rowOf(QTableWidget* t, const QString& text, int col)
    {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, col) && t->item(r, col)->text() == text)
                return r;
        return -1;
    }
    // The row must exist and have an item in its first column. The colour is read there even where
    // the name stands in the second column.
    static QColor rowColour(QTableWidget* t, int row) { return t->item(row, 0)->background().color(); }
    // Delivers the focus-out event directly and at once, so a field's leave handling runs without
    // the window being shown or active.
    static void leave(QWidget* w)
    {
        QFocusEvent ev(QEvent::FocusOut);
        QApplication::sendEvent(w, &ev);
    }

    // TFrmStamm helpers.
    ui::TFrmStamm& openStamm()
    {
        // Assigning builds the new window first and destroys the previous one afterwards. A test
        // that reopens the window and expects its moves in the new one has to close the old one
        // before.
        m_stamm = std::make_unique<ui::TFrmStamm>();
        return *m_stamm;
    }
    QTableWidget* master() { return control<QTableWidget>(m_stamm.get(), "StammListe"); }
    QTableWidget* plan() { return control<QTableWidget>(m_stamm.get(), "Staffelliste"); }
    // Emits the table's signal without a mouse event, so the handler runs but the current row does
    // not follow as it would after a real click.
    void clickMaster(const QString& name) { emit master()->cellClicked(rowOf(master(), name, 0), 0); }
    void clickPlan(const QString& name) { emit plan()->cellClicked(rowOf(plan(), name, 0), 0); }
    template <typename T = QWidget>
    T* sc(const char* name) { return control<T>(m_stamm.get(), name); }

    std::unique_ptr<ui::TFrmStamm> m_stamm;
    std::unique_ptr<ui::TSpielerAusStaffel> m_staffel;
    std::unique_ptr<ui::TSpielerinfo> m_info;
};

// ---------- Players from the master data ----------

TEST(AgeClassWindow, DatesOfEveryClass)
{
    // useFrom and useTo tell whether a limit applies; from and to are the dates to expect.
    struct Case {
        int cls;
        bool useFrom, useTo;
        QDate from, to;
    };
    // From class 2 on, a class covers two birth years and the next one starts two years later: for
    // 2008/2009, class 2 begins in 1990 and class 4 in 1990 + 2 * 2 = 1994. Class 1 has just an
    // upper limit. Class 0 applies no limit but still carries dates.
    const Case cases[] = {
        {0, false, false, {1988, 1, 1}, {1989, 12, 31}}, {1, false, true, {}, {1989, 12, 31}},
        {2, true, true, {1990, 1, 1}, {1991, 12, 31}},   {4, true, true, {1994, 1, 1}, {1995, 12, 31}},
        {8, true, true, {2002, 1, 1}, {2003, 12, 31}},
    };
    for (const Case& c : cases) {
        const masterdata::BirthWindow w = masterdata::AgeClassWindow(c.cls, "2008/2009");
        EXPECT_EQ(w.useFrom, c.useFrom) << c.cls;
        EXPECT_EQ(w.useTo, c.useTo) << c.cls;
        // Class 1 has no lower limit, so its from date is not compared. Class 0 is compared
        // although it does not use the limit, as its dates are expected to be filled in.
        if (c.useFrom || c.cls == 0)
            EXPECT_EQ(w.from, c.from) << c.cls;
        EXPECT_EQ(w.to, c.to) << c.cls;
    }
}

// The plan's age class preselects the filter when the window opens, so it must be set before.
// After that, activity, age class and sex are changed one by one, and each change has to refill
// the master list.
TEST_F(DivisionPlayers, FiltersAndPlanAgeClass)
{
    div("UPDATE PlanID SET Altersstufe = 4 WHERE IDNr = 7"); // C-Junioren: born 1994 and 1995
    openStamm();
    EXPECT_EQ(sc<QComboBox>("cmbAuswahl")->currentText(), "C-Junioren");
    // Both limits are inclusive: Bauer is born on 1994-01-01 and Clausen on 1995-12-31. Dorn is
    // missing because he is inactive.
    EXPECT_EQ(column(master(), 0), QStringList({"Bauer", "Clausen"}));
    sc<QCheckBox>("chkNurAktive")->setChecked(false);
    EXPECT_EQ(column(master(), 0), QStringList({"Bauer", "Clausen", "Dorn"}));
    // Adler, born 1980, is the one player of the club old enough. The later club-wide lists
    // include Dorn, since the restriction to active players is still off.
    sc<QComboBox>("cmbAuswahl")->setCurrentIndex(1); // Senioren: born 1989 or earlier
    EXPECT_EQ(column(master(), 0), QStringList({"Adler"}));
    sc<QComboBox>("cmbAuswahl")->setCurrentIndex(0);
    sc<QRadioButton>("RGGeschlecht_2")->setChecked(true);
    EXPECT_EQ(column(master(), 0), QStringList({"Ernst"}));
    sc<QRadioButton>("RGGeschlecht_1")->setChecked(true);
    EXPECT_EQ(column(master(), 0), QStringList({"Adler", "Bauer", "Clausen", "Dorn"}));
    // Usable on 1024 x 768.
    EXPECT_LE(m_stamm->minimumSizeHint().width(), 1016);

    EXPECT_LE(m_stamm->minimumSizeHint().height(), 736);
}

// A click in the master list only marks a move. Changing the club, clicking in the plan list and
// closing the window each store what is pending, and the test goes through these moments in turn.
TEST_F(DivisionPlayers, MovesAreStoredAtTheListedMoments)
{
    // Clausen starts inactive and without friendly eligibility, so that storing his move has both
    // an activation and an empty date to deal with.
    exec("UPDATE Spieler SET Aktiv = 0, SpielBerFreund = NULL WHERE Passnummer = 'N3'");
    openStamm();
    sc<QCheckBox>("chkNurAktive")->setChecked(false);
    for (const char* n : {"Adler", "Bauer", "Clausen"})
        clickMaster(n);
    clickMaster("Adler"); // light red: does not move again
    EXPECT_EQ(column(plan(), 0), QStringList({"Adler", "Bauer", "Clausen"}));
    EXPECT_EQ(rowColour(master(), rowOf(master(), "Adler", 0)), ui::TFrmStamm::takenColour());
    // The three names are shown in the plan list and coloured as taken, yet the database still has
    // no row for them.
    EXPECT_EQ(planRows(), 0);
    sc<QComboBox>("VereinCombo")->setCurrentIndex(1); // club switch stores the three
    EXPECT_EQ(planRows("VereinStaff = 1 AND VereinStamm = '100' AND Aktiv = 1 AND Einsaetze = 0"), 3);
    // The birth date is copied as it is. The missing friendly eligibility is stored as 1899-12-29,
    // a marker date the player window shows as blank.
    EXPECT_EQ(divScalar("SELECT GebDat || '|' || SpielBerFreund FROM StSpieler WHERE Passnummer = 'N3'").toString(),
              "1995-12-31|1899-12-29");
    // Storing the move has also set the master player active. With the players' page locked this
    // must not happen, as a later test checks.
    EXPECT_EQ(scalar("SELECT Aktiv FROM Spieler WHERE Passnummer = 'N3'").toInt(), 1);
    EXPECT_EQ(column(master(), 0), QStringList({"Sommer"}));

    // A click on an unstored move drops it; close stores the rest.
    sc<QComboBox>("VereinCombo")->setCurrentIndex(0);
    EXPECT_EQ(rowColour(master(), rowOf(master(), "Bauer", 0)), ui::TFrmStamm::takenColour());
    clickMaster("Ernst");
    clickMaster("Dorn");
    // This one click has two effects: Ernst's move is dropped before it reaches the database, and
    // Dorn's, still pending beside it, is stored.
    clickPlan("Ernst");
    EXPECT_EQ(planRows("Passnummer = 'N5'"), 0);
    EXPECT_EQ(planRows("Passnummer = 'N4'"), 1); // stored by the click
    clickPlan("Adler"); // a stored row is deleted at once
    EXPECT_EQ(planRows("Passnummer = 'N1'"), 0);
    EXPECT_EQ(rowColour(master(), rowOf(master(), "Adler", 0)), QColor(Qt::white));
    clickMaster("Adler");
    sc<QPushButton>("btnBeenden")->click();
    EXPECT_EQ(planRows("Passnummer = 'N1'"), 1);
    // Closing must leave nothing pending. The window object still exists here, because the fixture
    // owns it.
    EXPECT_FALSE(m_stamm->hasPendingMoves());
}

// A joint team has players of several member clubs, so a second choice selects whose master
// players are listed. A move is stored under the team's number 900 and not under the member's 400.
TEST_F(DivisionPlayers, JointTeamSlotListsMemberAndStoresUnderTheTeam)
{
    Global().SelectedClubStaffNr = 3;
    addPlanPlayer(7, "X9", "Xaver", "900", 3);
    openStamm();
    auto* members = sc<QComboBox>("cmbVereinSG");
    EXPECT_TRUE(members->isEnabled());
    ASSERT_EQ(members->count(), 2);
    EXPECT_EQ(members->itemText(0), "West 09");
    // The master list follows the first member, while the plan list shows what is stored for the
    // team.
    EXPECT_EQ(column(master(), 0), QStringList({"West"}));
    EXPECT_EQ(column(plan(), 0), QStringList({"Xaver"}));
    clickMaster("West");
    members->setCurrentIndex(1); // member switch stores
    EXPECT_EQ(planRows("Passnummer = 'W1' AND VereinStamm = '900' AND VereinStaff = 3"), 1);
    // The second member is FC Nord, whose first player is Adler.
    EXPECT_EQ(column(master(), 0).first(), "Adler");
    sc<QComboBox>("VereinCombo")->setCurrentIndex(0);
    EXPECT_FALSE(members->isEnabled());
}

// Follows the quick entry panel through its outcomes: unknown pass number, player of a plan club,
// player of another club, and refused saves. Leaving the pass field starts the lookup, and its
// result decides which save buttons can be used. The steps build on each other, so the pending
// move of Sommer is carried along to a later check.
TEST_F(DivisionPlayers, EntryPanelLookupsAndSaves)
{
    openStamm();
    sc<QPushButton>("btnErfassen")->click();
    auto* pass = sc<QLineEdit>("edtPass");
    // Not found.
    pass->setText("NEU1");
    leave(pass);
    EXPECT_TRUE(box().shown.empty());
    EXPECT_TRUE(sc<QPushButton>("btnStamm")->isEnabled());
    EXPECT_FALSE(sc<QPushButton>("btnStaffel")->isEnabled());
    // Found in a club of the plan (slot 2): both club choices follow, warning.
    pass->setText("S1");
    leave(pass);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "schnelle Spielererfassung");
    EXPECT_EQ(box().shown[0].text, "Ein Spieler mit der Passnummer S1  wurde bereits in den Stammdaten erfasst (Sommer Sven) !");
    // Index 1 is slot 2, SV Süd. The entry panel's own club choice is locked, because the club of
    // a known player is given.
    EXPECT_EQ(sc<QComboBox>("VereinCombo")->currentIndex(), 1);
    EXPECT_FALSE(sc<QComboBox>("VereinCombo1")->isEnabled());
    EXPECT_EQ(sc<QLineEdit>("edtName")->text(), "Sommer");
    EXPECT_FALSE(sc<QPushButton>("btnStamm")->isEnabled());
    ASSERT_TRUE(sc<QPushButton>("btnStaffel")->isEnabled());
    sc<QPushButton>("btnStaffel")->click();
    // The second press must not take the player twice; the plan list still holds him once.
    sc<QPushButton>("btnStaffel")->click();
    EXPECT_EQ(column(plan(), 0), QStringList({"Sommer"}));
    EXPECT_TRUE(m_stamm->hasPendingMoves());
    // Found outside the plan: error, club choice emptied, no btnStaffel.
    box().clear();
    pass->setText("O1");
    leave(pass);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.endsWith("da er keinem Verein dieser Staffel angehört. (TuS Ost)"));
    EXPECT_EQ(sc<QComboBox>("VereinCombo1")->currentIndex(), -1);
    EXPECT_FALSE(sc<QPushButton>("btnStaffel")->isEnabled());
    // A known pass number typed and saved at once: looked up first, then refused.
    sc<QPushButton>("btnErfassen")->click();
    // The field is not left before saving, so the button has to run the lookup itself. That gives
    // two messages, first the one of the lookup and then the refusal.
    pass->setText("N1");
    box().clear();
    sc<QPushButton>("btnStamm")->click();
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[1].title, "Spieler speichern");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Spieler WHERE Passnummer = 'N1'").toInt(), 1);
    sc<QComboBox>("VereinCombo")->setCurrentIndex(1);

    // A new player in master and plan data.
    sc<QPushButton>("btnErfassen")->click();
    // The panel opens with the club currently chosen in the window, here slot 2. The new player is
    // stored for that club below.
    EXPECT_EQ(sc<QComboBox>("VereinCombo1")->currentIndex(), 1);
    box().clear();
    pass->setText("NEU2");
    leave(pass);
    sc<QLineEdit>("edtName")->setText("Neumann");
    sc<QRadioButton>("RGSex_1")->setChecked(true);
    sc<QPushButton>("btnStammStaffel")->click();
    EXPECT_TRUE(box().shown.empty());
    // Club, sex and activity in one string: club 200, sex 0 for the first radio button, and
    // active.
    EXPECT_EQ(scalar("SELECT Verein || '|' || Geschlecht || '|' || Aktiv FROM Spieler WHERE Passnummer = 'NEU2'").toString(), "200|0|1");
    // No birth date was entered, so the plan row keeps NULL and gets no substitute date.
    EXPECT_EQ(planRows("Passnummer = 'NEU2' AND VereinStaff = 2 AND VereinStamm = '200' AND GebDat IS NULL"), 1);
    EXPECT_EQ(planRows("Passnummer = 'S1'"), 1); // the pending move was stored as well

    // Without pass number neither row is stored; without name neither.
    sc<QPushButton>("btnErfassen")->click();
    sc<QLineEdit>("edtName")->setText("Ohnepass");
    auto* competitive = sc<OptionalDateEdit>("edtPflicht");
    competitive->setDate(QDate(2008, 8, 1));
    // The date field passes its focus to an inner line edit, so the leave event has to go there.
    leave(competitive->lineEdit()); // copied into the friendly eligibility
    EXPECT_EQ(sc<OptionalDateEdit>("edtFreund")->date(), QDate(2008, 8, 1));
    box().clear();
    sc<QPushButton>("btnStammStaffel")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Erfassen Sie eine Passnummer !\n\nDer Spieler kann nicht gespeichert werden.");
    EXPECT_EQ(box().shown[0].title, "Spieler erfassen");
    // Saving to both databases must not stop halfway: without a pass number the player may appear
    // in neither.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Spieler WHERE Name = 'Ohnepass'").toInt(), 0);
    EXPECT_EQ(planRows("Name = 'Ohnepass'"), 0);
    sc<QPushButton>("btnErfassen")->click();
    pass->setText("NEU3");
    box().clear();
    sc<QPushButton>("btnStamm")->click();
    EXPECT_EQ(box().shown.at(0).text, "Geben Sie einen Namen ein !\nSpieler wurde NICHT gespeichert.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Spieler WHERE Passnummer = 'NEU3'").toInt(), 0);
}

// The panel is a child widget without a window frame, so its title area serves as the handle.
// Moving the mouse drags it only after a press there.
TEST_F(DivisionPlayers, EntryPanelIsDraggedByItsTitle)
{
    openStamm().resize(1000, 700);
    m_stamm->show();
    sc<QPushButton>("btnErfassen")->click();
    auto* panel = sc<QGroupBox>("PnlErfassen");
    // The position is taken after the window is shown and the panel opened, so that a placement by
    // the layout is not mistaken for a drag.
    const QPoint before = panel->pos();
    // Positions are relative to the panel. The global one is worked out when the event is sent, so
    // it takes in any move the panel has made by then.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), panel->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(panel, &e);
    };
    send(QEvent::MouseButtonPress, {40, 8}, Qt::LeftButton);
    send(QEvent::MouseMove, {10, 20}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {10, 20}, Qt::NoButton);
    // From (40, 8) to (10, 20) is 30 to the left and 12 down, and the panel must move by just
    // that.
    EXPECT_EQ(panel->pos(), before + QPoint(-30, 12));
    send(QEvent::MouseMove, {60, 60}, Qt::LeftButton); // no button pressed on the title: stays
    EXPECT_EQ(panel->pos(), before + QPoint(-30, 12));
}

// Removing a club's players touches the chosen slot alone. Of three stored rows the two in slot 1
// go, and Sommer in slot 2 stays.
TEST_F(DivisionPlayers, RemoveAllAsksFirst)
{
    addPlanPlayer(7, "N1", "Adler", "100", 1);
    addPlanPlayer(7, "N2", "Bauer", "100", 1);
    addPlanPlayer(7, "S1", "Sommer", "200", 2);
    openStamm();
    box().answer(Answer::No);
    sc<QPushButton>("btnAlleLoeschen")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Sollen alle Spieler des Vereins FC NORD aus den Staffeldaten (KREISLIGA A) entfernt werden ?");
    // "No" is the default, so confirming the question by reflex does not delete the club's
    // players.
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    EXPECT_EQ(planRows(), 3);
    box().answer(Answer::Yes);
    sc<QPushButton>("btnAlleLoeschen")->click();
    EXPECT_EQ(planRows(), 1);
    EXPECT_EQ(plan()->rowCount(), 0);
}

// With the players' page locked, a player may still be taken into the plan, but nothing may be
// written to the master data. Adler is made inactive first, because storing a move would otherwise
// set him active.
TEST_F(DivisionPlayers, PlayersLockKeepsMasterDataUnchanged)
{
    Global().LockedMasterPages = 8;
    exec("UPDATE Spieler SET Aktiv = 0 WHERE Passnummer = 'N1'");
    openStamm();
    EXPECT_FALSE(sc<QCheckBox>("chkAktivSetzen")->isEnabled());
    EXPECT_FALSE(sc<QCheckBox>("chkAktivSetzen")->isChecked());
    sc<QPushButton>("btnErfassen")->click();
    EXPECT_FALSE(sc<QPushButton>("btnStamm")->isEnabled());
    EXPECT_FALSE(sc<QPushButton>("btnStammStaffel")->isEnabled());
    // Adler is inactive now, so he is listed only after this filter is off.
    sc<QCheckBox>("chkNurAktive")->setChecked(false);
    clickMaster("Adler");
    sc<QPushButton>("btnBeenden")->click();
    EXPECT_EQ(planRows("Passnummer = 'N1'"), 1);
    EXPECT_EQ(scalar("SELECT Aktiv FROM Spieler WHERE Passnummer = 'N1'").toInt(), 0);
}

// Both search fields act on Return and move the highlight without filtering the list. The name is
// turned to upper case and matched by its beginning, so "c" finds Clausen.
TEST_F(DivisionPlayers, SearchByNameAndPass)
{
    openStamm();
    auto* name = sc<QLineEdit>("edtSuchName");
    name->setText("c");
    emit name->returnPressed();
    EXPECT_EQ(name->text(), "C");
    EXPECT_EQ(master()->currentRow(), rowOf(master(), "Clausen", 0));
    auto* pass = sc<QLineEdit>("edtSuchPass");
    pass->setText("N5");
    emit pass->returnPressed();
    EXPECT_EQ(master()->currentRow(), rowOf(master(), "Ernst", 0));
}

// Arrows only move the highlight; Space and Enter take the highlighted master player, Delete
// removes the highlighted player of the plan's list after the question ("Nein" keeps him), and
// Space there removes nobody.
TEST_F(DivisionPlayers, KeysTakeAndRemoveTheHighlightedPlayer)
{
    openStamm().show();
    const QStringList names = column(master(), 0);
    // With two rows, the first and the last but one would be the same player; three keep the two
    // taken below distinct.
    ASSERT_GE(names.size(), 3);
    const qint64 before = planRows();
    const auto planNames = [&] {
        QStringList l = column(plan(), 0);
        l.removeAll(QString());
        return l;
    };
    const QStringList listed = planNames();
    // The moves run over the whole list and end one row above the last, so a key that took players
    // on the way would show up in the plan list.
    vnx::test::pressKeys(master(), {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down}, {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up}});
    EXPECT_EQ(master()->currentRow(), names.size() - 2);
    EXPECT_EQ(planNames(), listed) << "moving takes nothing";
    vnx::test::pressKeys(master(), {{Qt::Key_Space}});
    vnx::test::pressKeys(master(), {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Return}});
    QStringList taken = listed + QStringList{names[names.size() - 2], names[0]};
    // The plan list is in name order, not in the order of taking.
    taken.sort();
    EXPECT_EQ(planNames(), taken);
    // Up to here the two players are only pending; closing the window stores them, and the counts
    // below rely on it.
    sc<QPushButton>("btnBeenden")->click();
    EXPECT_EQ(planRows(), before + 2);
    EXPECT_EQ(planRows("Name = ?", {names[0]}), 1);
    EXPECT_EQ(planRows("Name = ?", {names[names.size() - 2]}), 1);

    // The list is opened again so that its rows come from the database. Removing one of them then
    // changes a stored row and not just a pending move.
    openStamm().show();
    vnx::test::pressKeys(plan(), {{Qt::Key_End, Qt::ControlModifier}});
    const QString last = plan()->item(plan()->currentRow(), 0)->text();
    EXPECT_EQ(planRows(), before + 2) << "moving removes nothing";
    vnx::test::pressKeys(plan(), {{Qt::Key_Space}, {Qt::Key_Return}});
    EXPECT_EQ(planRows(), before + 2) << "Space and Enter remove nothing";
    box().clear();
    // No answer was scripted since the clear, and the player must survive this first Delete.
    vnx::test::pressKeys(plan(), {{Qt::Key_Delete}});
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    EXPECT_EQ(planRows(), before + 2) << "\"Nein\" keeps him";
    box().answer(Answer::Yes);
    vnx::test::pressKeys(plan(), {{Qt::Key_Delete}});
    EXPECT_EQ(planRows("Name = ?", {last}), 0);
    EXPECT_EQ(planRows(), before + 1);
}

// Typing a name with a space into the division's player list is a search: "de J" finds
// "de Jong" and removes nobody, on both windows that list the division's players.
TEST_F(DivisionPlayers, ANameTypedWithItsSpaceRemovesNobody)
{
    player("D1", "de Boer", "Dirk", "100", "1990-01-01", true, true);
    player("D2", "de Jong", "Jan", "100", "1990-01-01", true, true);
    addPlanPlayer(7, "D1", "de Boer", "100", 1);
    addPlanPlayer(7, "D2", "de Jong", "100", 1);
    // An older division with the same club gives the second window a stored division beside the
    // loaded plan.
    addPlan(3, "Kreisliga B", "2007/2008", 0);
    addSlot(3, 5, "100", "FC Nord alt");
    addPlanPlayer(3, "D1", "de Boer", "100", 5, "2007/2008");
    const auto typeInto = [](QTableWidget* list, const QString& text) {
        list->setFocus(Qt::TabFocusReason);
        // The highlight starts on "de Boer", so a space taken as a command would hit a stored
        // player.
        list->setCurrentCell(0, 0);
        QTest::keyClicks(list, text);
    };
    // The inputs put the space inside a name, after it, and between letters that match no listed
    // name, since a search that finds nothing must not turn the space into a command either.
    for (const char* typed : {"de J", "S G ", "d e", "de Jong "}) {
        SCOPED_TRACE(typed);
        const qint64 before = planRows();
        openStamm().show();
        // Setting the focus takes effect in the active window only, so the window is activated
        // before the keys are typed.
        QApplication::setActiveWindow(m_stamm.get());
        typeInto(plan(), QString::fromUtf8(typed));
        // Closing stores pending moves. The count is taken afterwards, so a player taken by
        // mistake would be noticed as well as one removed.
        m_stamm->close();
        EXPECT_EQ(planRows(), before);

        m_staffel = std::make_unique<ui::TSpielerAusStaffel>();
        m_staffel->show();
        QApplication::setActiveWindow(m_staffel.get());
        auto* target = control<QTableWidget>(m_staffel.get(), "Staffelliste");
        ASSERT_GE(target->rowCount(), 2);
        typeInto(target, QString::fromUtf8(typed));
        m_staffel->close();
        EXPECT_EQ(planRows(), before);
        EXPECT_TRUE(box().shown.empty());
    }
    EXPECT_EQ(planRows("Passnummer IN ('D1', 'D2')"), 2);
}

// ---------- Players from a stored division ----------

class StoredDivision : public DivisionPlayers {
protected:
    // Adds two plans of the previous season. Kreisliga B holds the four cases for copying: two
    // unchanged players, Sommer, whose master row now names another club, and X1, who has no
    // master row. The cup plan has FC Nord only as part of a joint team.
    void SetUp() override
    {
        DivisionPlayers::SetUp();
        addPlan(3, "Kreisliga B", "2007/2008", 0);
        addSlot(3, 5, "100", "FC Nord alt");
        addPlan(4, "Pokal", "2007/2008", 0);
        addSlot(4, 1, "900", "SG", true);
        addPlanPlayer(3, "N1", "Adler", "100", 5, "2007/2008");
        addPlanPlayer(3, "N2", "Bauer", "100", 5, "2007/2008");
        addPlanPlayer(3, "S1", "Sommer", "100", 5, "2007/2008"); // moved to SV Süd since
        addPlanPlayer(3, "X1", "Unbekannt", "100", 5, "2007/2008");
        // The end of eligibility is set in the master row alone, so finding it in a copied plan
        // row shows where the copy took it from.
        exec("UPDATE Spieler SET SpBerEnde = '2010-06-30' WHERE Passnummer = 'N1'");
    }
    ui::TSpielerAusStaffel& openStaffel()
    {
        m_staffel = std::make_unique<ui::TSpielerAusStaffel>();
        return *m_staffel;
    }
    template <typename T = QWidget>
    T* st(const char* name) { return control<T>(m_staffel.get(), name); }
    // In this window the source list holds the stored division and the target list the loaded
    // plan, with names in the second column of both.
    QTableWidget* source() { return st<QTableWidget>("StammListe"); }
    QTableWidget* target() { return st<QTableWidget>("Staffelliste"); }
    void clickSource(const QString& name) { emit source()->cellClicked(rowOf(source(), name, 1), 1); }
};

// The choices depend on each other from club to season to division to players. Changing an earlier
// one has to refill or empty those after it.
TEST_F(StoredDivision, SourcesAndClubChoice)
{
    openStaffel();
    EXPECT_EQ(m_staffel->windowTitle(), "Spieler aus gespeicherter Staffel übernehmen für Kreisliga A");
    auto* clubs = st<QComboBox>("cmbVereine");
    ASSERT_EQ(clubs->count(), 2); // the joint team is not offered
    EXPECT_EQ(st<QComboBox>("cmbSpielzeit")->itemText(0), kSeason);
    // The newest season holds only the loaded plan, where FC Nord has no players.
    EXPECT_EQ(st<QComboBox>("cmbStaffel")->itemText(0), "Kreisliga A  (FC Nord)");
    EXPECT_EQ(source()->rowCount(), 0);
    st<QComboBox>("cmbSpielzeit")->setCurrentIndex(1);
    // The cup plan of that season is not offered, because FC Nord has no slot of its own in it.
    ASSERT_EQ(st<QComboBox>("cmbStaffel")->count(), 1);
    // The club name in brackets is the one stored in that plan's slot, not today's name from the
    // master data.
    EXPECT_EQ(st<QComboBox>("cmbStaffel")->itemText(0), "Kreisliga B  (FC Nord alt)");
    EXPECT_EQ(column(source(), 1), QStringList({"Adler", "Bauer", "Sommer", "Unbekannt"}));
    clubs->setCurrentIndex(1); // SV Süd has no plan in that season
    EXPECT_EQ(st<QComboBox>("cmbStaffel")->count(), 0);
    EXPECT_EQ(source()->rowCount(), 0);
    EXPECT_LE(m_staffel->minimumSizeHint().width(), 1016);
}

// A click copies at once, with no pending state. The cases are a player whose club has changed, a
// normal copy, and one already in another slot of the loaded plan. Removal works on the chosen
// slot, so the last one can leave the list without being deleted.
TEST_F(StoredDivision, CopyChangerOtherSlotAndRemoval)
{
    addPlanPlayer(7, "N2", "Bauer", "100", 3); // already in another slot of the loaded plan
    openStaffel();
    st<QComboBox>("cmbSpielzeit")->setCurrentIndex(1);
    // Bauer counts as taken although he is in slot 3, because pass numbers are compared with the
    // whole loaded plan.
    EXPECT_EQ(rowColour(source(), rowOf(source(), "Bauer", 1)), ui::TSpielerAusStaffel::takenColour());
    clickSource("Sommer");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Der Spieler SOMMER hat mittlerweile den Verein gewechselt !\nVereinsnummer: 200\n\n"
                                   "Der Spieler kann nicht in die Staffeldaten übernommen werden.\n");
    EXPECT_EQ(box().shown[0].title, "Spieler in Staffeldaten übernehmen");
    EXPECT_EQ(rowColour(source(), rowOf(source(), "Sommer", 1)), ui::TSpielerAusStaffel::changerColour());
    EXPECT_EQ(planRows("Passnummer = 'S1'"), 0);
    clickSource("Adler");
    // Both eligibility dates come from the master row, since the old plan row has none. The season
    // is that of the loaded plan, not of the source.
    EXPECT_EQ(planRows("Passnummer = 'N1' AND VereinStaff = 1 AND VereinStamm = '100' AND SpBerEnde = '2010-06-30' "
                       "AND SpielBerPflicht = '2008-07-01' AND SperreVon = '1899-12-30' AND Spielzeit = ?",
                       {kSeason}),
              1);
    EXPECT_EQ(column(target(), 1), QStringList({"Adler", "Bauer"}));

    // Removal by slot: Bauer's row sits in slot 3 and stays.
    emit target()->cellClicked(rowOf(target(), "Bauer", 1), 1);
    EXPECT_EQ(planRows("Passnummer = 'N2'"), 1);
    // Bauer has left the target list and is offered again in the source list, although his stored
    // row is untouched.
    EXPECT_EQ(rowColour(source(), rowOf(source(), "Bauer", 1)), QColor(Qt::white));
    clickSource("Bauer"); // shown again, not stored a second time
    EXPECT_EQ(planRows("Passnummer = 'N2'"), 1);
    EXPECT_EQ(column(target(), 1), QStringList({"Adler", "Bauer"}));
    emit target()->cellClicked(rowOf(target(), "Adler", 1), 1);
    EXPECT_EQ(planRows("Passnummer = 'N1'"), 0);
}

// Arrows only move the highlight; Enter and Space copy the highlighted player, Delete removes the
// highlighted player of the loaded plan after the question; Space there removes nobody.
TEST_F(StoredDivision, KeysCopyAndRemoveTheHighlightedPlayer)
{
    openStaffel().show();
    st<QComboBox>("cmbSpielzeit")->setCurrentIndex(1);
    ASSERT_EQ(column(source(), 1), QStringList({"Adler", "Bauer", "Sommer", "Unbekannt"}));
    // The path ends on the first row, where the next key sequence starts: Return copies Adler,
    // Down moves on, and Space copies Bauer.
    vnx::test::pressKeys(source(), {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up}, {Qt::Key_Home, Qt::ControlModifier}});
    EXPECT_EQ(planRows(), 0) << "moving copies nothing";
    EXPECT_TRUE(box().shown.empty());
    vnx::test::pressKeys(source(), {{Qt::Key_Return}, {Qt::Key_Down}, {Qt::Key_Space}});
    EXPECT_EQ(planRows("Passnummer = 'N1'"), 1);
    EXPECT_EQ(planRows("Passnummer = 'N2'"), 1);
    EXPECT_EQ(planRows(), 2);
    EXPECT_EQ(column(target(), 1), QStringList({"Adler", "Bauer"}));

    vnx::test::pressKeys(target(), {{Qt::Key_Down}, {Qt::Key_End, Qt::ControlModifier}}); // the first key finds the first row
    EXPECT_EQ(target()->currentRow(), 1);
    EXPECT_EQ(planRows(), 2) << "moving removes nothing";
    vnx::test::pressKeys(target(), {{Qt::Key_Space}, {Qt::Key_Return}});
    EXPECT_EQ(planRows(), 2) << "Space and Enter remove nothing";
    box().answer(Answer::Yes);
    // The highlight is on the second row, so Bauer is removed and Adler stays.
    vnx::test::pressKeys(target(), {{Qt::Key_Delete}});
    EXPECT_EQ(planRows("Passnummer = 'N2'"), 0);
    EXPECT_EQ(planRows("Passnummer = 'N1'"), 1);
    EXPECT_EQ(column(target(), 1), QStringList({"Adler"}));
}

// Copying all goes through the same checks as a single click. Of four players two are stored:
// Sommer brings up the message about the changed club, and the one without a master row is passed
// over without one.
TEST_F(StoredDivision, AllCopiedThenAllRemoved)
{
    openStaffel();
    st<QComboBox>("cmbSpielzeit")->setCurrentIndex(1);
    st<QPushButton>("btnAlleUebernehmen")->click();
    EXPECT_EQ(box().shown.size(), 1u); // the club changer
    EXPECT_EQ(planRows("VereinStaff = 1"), 2);
    EXPECT_EQ(rowColour(source(), rowOf(source(), "Adler", 1)), ui::TSpielerAusStaffel::takenColour());
    box().clear();
    box().answer(Answer::No);
    st<QPushButton>("btnAlleLoeschen")->click();
    EXPECT_EQ(box().shown.at(0).text, "Sollen alle Spieler des Vereins FC NORD aus den Staffeldaten (KREISLIGA A) entfernt werden ?");
    EXPECT_EQ(planRows(), 2);
    box().answer(Answer::Yes);
    st<QPushButton>("btnAlleLoeschen")->click();
    EXPECT_EQ(planRows(), 0);
    EXPECT_EQ(target()->rowCount(), 0);
}

// ---------- Player information ----------

class PlayerInformation : public DivisionPlayers {
protected:
    void SetUp() override
    {
        DivisionPlayers::SetUp();
        // 1899-12-29 and 1899-12-30 are the values -1 and 0 of a date counted in days from
        // 1899-12-30. The window must show both as blank and not as real dates.
        exec("UPDATE Spieler SET SpielBerFreund = '1899-12-29', SpielBerSenioren = '1899-12-30', SpBerEnde = '2011-06-30' "
             "WHERE Passnummer = 'N1'");
        // The window takes no argument; it finds its player through this pass number, so it has to
        // be set before openInfo().
        Global().SelectedPassNo = "N1";
    }
    // Adds a judgment for player N1. Its end date, number of games and match are fixed, so tests
    // tell the judgments apart by start date, season and the flag.
    void judgment(bool urteil, const QString& from, const QString& season = kSeason)
    {
        div("INSERT INTO Urteile (Passnummer, Urteil, Spielzeit, SperreVon, SperreBis, SperreSpiele, SpielNrAnzeige, Spiel, Staffel) "
            "VALUES ('N1', ?, ?, ?, '2008-12-31', 3, 1012, 'FC Nord - SV Süd', 'Kreisliga A')",
            {urteil, season, from});
    }
    // Adds a match between slots 1 and 2 and the player's appearance in it. The window joins both
    // tables to show the date, the teams and the cards.
    void match(int nr, const QString& date, bool yellow, bool red)
    {
        div("INSERT INTO Spielplan (PlanID, SpielNr, Verein1, Verein2, DatumAngesetzt) VALUES (7, ?, 1, 2, ?)", {nr, date});
        div("INSERT INTO Bericht (PlanID, SpielNr, Passnummer, Spielzeit, Gelb, GelbRot, Rot, Zeit) VALUES (7, ?, 'N1', ?, ?, 0, ?, 0)",
            {nr, kSeason, yellow, red});
    }
    ui::TSpielerinfo& openInfo()
    {
        m_info = std::make_unique<ui::TSpielerinfo>();
        return *m_info;
    }
    template <typename T = QWidget>
    T* in(const char* name) { return control<T>(m_info.get(), name); }
};

// Checks selection and order on screen and then the data handed to the printout. Of four judgments
// two must appear: the one with a false flag and the one of the previous season are left out.
// Judgments and matches are inserted with the later date first, so the order shown has to come
// from sorting.
TEST_F(PlayerInformation, SuspensionsAppearancesAndCards)
{
    judgment(true, "2008-11-01");
    judgment(true, "2008-09-01");
    judgment(false, "2008-08-01");
    judgment(true, "2007-08-01", "2007/2008");
    match(2, "2008-09-14", true, true);
    match(1, "2008-08-31", false, false);
    openInfo();
    EXPECT_EQ(in<QLabel>("lblSpieler")->text(), "Adler, Anton");
    EXPECT_EQ(in<QLabel>("lblVerein")->text(), "FC Nord");
    EXPECT_EQ(in<QLabel>("lblPflicht")->text(), "01.07.2008");
    EXPECT_EQ(in<QLabel>("lblFreund")->text(), ""); // the date value -1
    EXPECT_EQ(in<QLabel>("lblSen")->text(), "");    // the zero date
    EXPECT_EQ(in<QLabel>("lblEnde")->text(), "30.06.2011");
    const QStringList lines = in<QLabel>("lblSperren")->text().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Sperre von 01.09.2008 bis 31.12.2008 oder 3 Spiele, Spielnummer: 1012, 01.09.2008, FC Nord - SV Süd, Kreisliga A");
    EXPECT_TRUE(lines[1].startsWith("Sperre von 01.11.2008"));
    EXPECT_FALSE(in<QGroupBox>("PnlSperren")->isHidden());
    auto* g = in<QTableWidget>("G");
    // With the suspensions shown, the table is lower than the 278 it has without them, which makes
    // room for their panel.
    EXPECT_EQ(g->height(), 193);
    // Two matches are filled in and the other 27 rows stay empty, on screen as in the print table.
    EXPECT_EQ(g->rowCount(), 29);
    EXPECT_EQ(g->item(0, 1)->text(), "31.08.2008");
    EXPECT_EQ(g->item(1, 0)->text(), "Kreisliga A");
    EXPECT_EQ(g->item(1, 2)->text(), "FC Nord");
    EXPECT_EQ(g->item(1, 3)->text(), "SV Süd");
    EXPECT_EQ(g->item(1, 4)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(g->item(1, 6)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(g->item(1, 5)->background().style(), Qt::NoBrush);

    copyShipped("Berichte/VNX_Spielerinfo.RPT");
    // The recorder keeps the requests made while it is in scope, so title and formulas can be
    // compared as values.
    report::ScopedReportRecorder rec;
    in<QPushButton>("btnDrucken")->click();
    ASSERT_EQ(rec.requests.size(), 1u);
    const report::ReportRequest& r = rec.requests[0];
    EXPECT_EQ(r.templateName(), "VNX_Spielerinfo");
    EXPECT_EQ(r.title, "Spielerinformation");
    EXPECT_EQ(r.main.formula("Spieler"), "Adler, Anton");
    EXPECT_EQ(r.main.formula("Spielzeit"), kSeason);
    EXPECT_EQ(r.main.formula("Ende"), "30.06.2011");
    EXPECT_EQ(r.main.formula("Freund"), "");
    QSqlQuery q = db::exec(db::connection(Global().TempFilesDir), "SELECT Datum, gelb, gr, rot, Sperren FROM Temp ORDER BY rowid");
    ASSERT_TRUE(q.next());
    // The second row is the match of 14 September with the yellow and the red card, so the query
    // is advanced twice before reading.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "14.09.2008");
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(q.value(3).toInt(), 1);
    // Two suspensions give two line breaks, one after each, whereas the label on screen has one
    // between them.
    EXPECT_EQ(q.value(4).toString().count('\n'), 2);
}

// Without judgments the panel for suspensions stays hidden and the table takes its place. Printing
// is tried first without a template, which must give a message naming the missing file, and then
// with one.
TEST_F(PlayerInformation, NoJudgmentPrintsEmptyRowsAndMissingTemplate)
{
    openInfo();
    EXPECT_TRUE(in<QGroupBox>("PnlSperren")->isHidden());
    EXPECT_EQ(in<QTableWidget>("G")->height(), 278);
    box().clear();
    in<QPushButton>("btnDrucken")->click(); // the test folder has no templates
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Spielerinformation drucken");
    EXPECT_EQ(box().shown[0].text, "Die Druckdatei \"" + Global().ReportDir + "VNX_Spielerinfo.RPT\" wurde nicht gefunden !");

    copyShipped("Berichte/VNX_Spielerinfo.RPT");
    QTemporaryDir out;
    qputenv("VNX_REPORT_DIR", out.path().toLocal8Bit());
    box().clear();
    in<QPushButton>("btnDrucken")->click();
    qunsetenv("VNX_REPORT_DIR");
    // The print table is filled to the full 29 rows even though there is no match.
    EXPECT_EQ(db::scalar(db::connection(Global().TempFilesDir), "SELECT COUNT(*) FROM Temp").toInt(), 29);
    QProcess p;
    p.start("pdftotext", {"-layout", out.path() + "/VNX_Spielerinfo.pdf", "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Adler, Anton")) << text.toStdString();
    EXPECT_TRUE(text.contains("30.06.2011"));
    EXPECT_TRUE(text.contains("Staffel / Pokal"));
    EXPECT_FALSE(text.contains("Sperren"));
    // The window removes its print table when it is destroyed, so the rows had to be counted
    // before this.
    m_info.reset();
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "Temp"));
}

} // namespace
