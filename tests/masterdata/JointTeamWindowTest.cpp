/*
 * Drives the joint team window and its open dialog through their widgets and checks the messages
 * shown and the rows left in Vereine, SpielGem and StVereine. A fixture adds a few clubs before a
 * test; its helpers then fill the form by widget name, emitting by hand the signals Qt reserves
 * for real user input. Dialogs run through a replaceable modal runner, and message boxes are
 * recorded in box(), so the runner and any answer have to be in place before the click that needs
 * them. Except for the tests of the open dialog alone, open() comes first, since the helpers look
 * inside the current window.
 */
#include "MasterDataFixture.h"

#include "common/Controls.h"
#include "common/RowKeys.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "masterdata/ui/TSGLaden.h"
#include "masterdata/ui/TSpielGem.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace vnx;
using vnx::test::MasterDataTest;
using vnx::ui::TSGLaden;
using vnx::ui::TSpielGem;

namespace {

// The season beginning in the current calendar year, whatever the month: in 2024 it is
// "2024/2025".
const QString kCurrent = QStringLiteral("%1/%2").arg(QDate::currentDate().year()).arg(QDate::currentDate().year() + 1);

class JointTeams : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        addClub("A1", "Adler");
        addClub("B2", "Birke");
        addClub("C3", "Comet");
        // The inactive club must not be offered: the main club list and the master table hold
        // three clubs, not four.
        addClub("I4", "Inaktiv", false);
    }
    void TearDown() override
    {
        // Runners set by the tests capture locals by reference. Clearing the runner here also
        // covers a test that an ASSERT ended before its own reset.
        ui::setModalRunner({});
        // As a fixture member the window would otherwise outlive TearDown, so it is destroyed
        // before the base class clears up.
        m_window.reset();
        MasterDataTest::TearDown();
    }
    // Replaces any earlier window, so widget pointers and references taken from that one are dead
    // after a second call. The window is not shown; tests that send keys call show() themselves.
    TSpielGem& open(bool locked = false)
    {
        m_window = std::make_unique<TSpielGem>(locked);
        return *m_window;
    }
    // Searches the given parent, or the current window if none is given. Dialog widgets need the
    // parent: GSpielGem and cmbSpielzeit exist in both the window and the open dialog.
    template <typename T = QWidget>
    T* control(const char* name, QWidget* in = nullptr)
    {
        return vnx::test::child<T>((in ? in : m_window.get()), name);
    }
    void click(const char* name) { control<QPushButton>(name)->click(); }
    void type(const char* name, const QString& text)
    {
        auto* e = control<QLineEdit>(name);
        e->setText(text);
        // setText() emits textChanged but not textEdited, which Qt keeps for user edits, so it is
        // emitted by hand.
        emit e->textEdited(text);
    }
    // Finds a club in the master table by exact name in column 0, or returns -1.
    int stammRow(const QString& name)
    {
        auto* g = control<QTableWidget>("GStamm");
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == name)
                return r;
        return -1;
    }
    // Returns void because ASSERT_GE needs it. A failed assertion leaves only this helper, and the
    // calling test goes on.
    void chooseMain(const QString& name)
    {
        auto* box = control<QComboBox>("cmbHauptverein");
        const int i = box->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        box->setCurrentIndex(i);
        // Changing the index from code does not emit activated, so the user's choice has to be
        // signalled separately.
        emit box->activated(i);
    }
    void addMember(const QString& name) { emit control<QTableWidget>("GStamm")->cellClicked(stammRow(name), 0); }
    // Names in table order, main club included wherever it stands. A form without members still
    // has one blank row and gives {""}, not an empty list.
    QStringList members()
    {
        QStringList out;
        auto* g = control<QTableWidget>("GSpielGem");
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, 0)->text();
        return out;
    }
    // Writes a team straight to the database, past the window's checks. The first club becomes the
    // main club: {"B2", "A1"} makes Birke the main one and Adler a member. The clubs must already
    // exist, as their names are read from their own rows.
    void storeTeam(const QString& nr, const QString& name, const QString& season, const QStringList& clubs)
    {
        addClub(nr, name, true, true, "0", "0");
        for (int i = 0; i < clubs.size(); ++i)
            exec("INSERT INTO SpielGem (VNr, VereinStamm, Vereinname, Spielzeit, Hauptverein) VALUES (?, ?, ?, ?, ?)",
                 {nr, clubs[i], clubField(clubs[i], "VereinName"), season, i == 0});
    }
    // Opens a stored joint team through the open window, as the user picks it.
    void openTeam(const QString& season, const QString& name)
    {
        // The runner is called with the dialog while the click below is still being handled, so
        // the team is loaded when click() returns.
        ui::setModalRunner([&](QDialog* d) {
            auto* laden = qobject_cast<TSGLaden*>(d);
            // An ASSERT cannot be used in a lambda that returns a value, hence the check and the
            // early return.
            EXPECT_TRUE(laden);
            if (!laden)
                return 0;
            auto* seasons = control<QComboBox>("cmbSpielzeit", laden);
            const int s = seasons->findText(season);
            seasons->setCurrentIndex(s);
            emit seasons->activated(s);
            auto* g = control<QTableWidget>("GSpielGem", laden);
            for (int r = 0; r < g->rowCount(); ++r)
                if (g->item(r, 0)->text() == name)
                    emit g->cellDoubleClicked(r, 0);
            // Hands back the result the double click left in the dialog. If no row bears the name,
            // nothing is opened.
            return d->result();
        });
        click("btnOeffnen");
        // The lambda refers to this call's parameters and must not outlive it.
        ui::setModalRunner({});
    }
    // Counts over all seasons, not just the one shown in the window.
    qint64 memberRows(const QString& nr) { return scalar("SELECT COUNT(*) FROM SpielGem WHERE VNr = ?", {nr}).toLongLong(); }

    std::unique_ptr<TSpielGem> m_window;
};

} // namespace

TEST_F(JointTeams, NewTeamIsCheckedInOrderAndStoredWithItsMembers)
{
    open();
    EXPECT_EQ(control<QComboBox>("cmbHauptverein")->count(), 3) << "active ordinary clubs only";
    chooseMain("Birke");
    EXPECT_EQ(control<QLineEdit>("edBezeichnung")->text(), "Birke");
    EXPECT_EQ(members(), QStringList{"Birke"});
    // Red marks the main club among the members.
    EXPECT_EQ(control<QTableWidget>("GSpielGem")->item(0, 0)->foreground().color(), QColor(Qt::red));
    type("edVNr", "SG7");

    // The designation is still the main club's own name. This is refused before the member count,
    // although a single member would fail that check too.
    click("btnSpeichern");
    EXPECT_TRUE(box().texts().last().startsWith(QString::fromUtf8("Ändern Sie die Bezeichnung"))) << box().texts().last().toStdString();
    type("edBezeichnung", "SG Birke/Adler");
    click("btnSpeichern");
    EXPECT_EQ(box().texts().last(), "Eine Spielgemeinschaft muss aus mindestens 2 Vereinen bestehen !");
    // Neither refused save has written a member row.
    EXPECT_EQ(count("SpielGem"), 0);

    addMember("Adler");
    // The second click on the same club adds nothing; the list below holds Adler once.
    addMember("Adler");
    // Another main club keeps the former one as an ordinary member.
    chooseMain("Adler");
    // Choosing a main club puts its name in the designation, so the team's name is typed again.
    type("edBezeichnung", "SG Birke/Adler");
    EXPECT_EQ(members(), (QStringList{"Birke", "Adler"}));
    // Row 1 is Adler, now the main club though still second in the list: the refusal follows the
    // role, not the position.
    emit control<QTableWidget>("GSpielGem")->cellDoubleClicked(1, 0);
    EXPECT_EQ(box().texts().last(), "Der Hauptverein kann nicht aus der Spielgemeinschaft entfernt werden !");
    click("btnSpeichern");
    EXPECT_EQ(box().texts().last(), "Die Spielgemeinschaft \"SG BIRKE/ADLER\" wurde gespeichert !");
    // Only the message shows the name in capitals; the stored name keeps its spelling.
    EXPECT_EQ(clubField("SG7", "VereinName"), "SG Birke/Adler");
    EXPECT_EQ(clubField("SG7", "SpielGem"), "1");
    EXPECT_EQ(clubField("SG7", "VKreis"), "0");
    EXPECT_EQ(scalar("SELECT VereinStamm FROM SpielGem WHERE VNr = 'SG7' AND Hauptverein = 1").toString(), "A1");
    EXPECT_EQ(memberRows("SG7"), 2);
    EXPECT_EQ(scalar("SELECT DISTINCT Spielzeit FROM SpielGem").toString(), kCurrent);
    // The form is empty again, a new team.
    EXPECT_TRUE(members() == QStringList{""});
    EXPECT_EQ(m_window->mode(), TSpielGem::Mode::New);
}

// Runs the same refusal for a new team and for a copy. Both numbers are typed in lower case, "b2"
// against the stored B2, so the comparison must ignore case.
TEST_F(JointTeams, ANumberHeldByAnotherClubIsRefusedWithItsName)
{
    storeTeam("SG1", "SG Alt", "2020/2021", {"A1", "B2"});
    struct Case {
        const char* typed;
        bool copy;
    };
    for (const Case c : {Case{"b2", false}, Case{"sg1", true}}) {
        SCOPED_TRACE(c.typed);
        open();
        if (c.copy) {
            // Copying needs a loaded plan of a later season than the team's 2020/2021, and the
            // copy then takes that plan's season.
            Global().CurrentSeason = kCurrent;
            openTeam("2020/2021", "SG Alt");
            ASSERT_TRUE(control<QPushButton>("btnKopieren")->isEnabled());
            click("btnKopieren");
            EXPECT_EQ(m_window->mode(), TSpielGem::Mode::Copy);
            EXPECT_EQ(control<QComboBox>("cmbSpielzeit")->currentText(), kCurrent);
        } else {
            chooseMain("Adler");
            addMember("Comet");
            type("edBezeichnung", "SG Neu");
        }
        type("edVNr", c.typed);
        click("btnSpeichern");
        const QString name = c.copy ? "SG Alt" : "Birke";
        // The message repeats the number as typed but gives the name stored with it.
        EXPECT_EQ(box().shown.back().text,
                  QString("Ein Verein mit der Nummer \"%1\" wurde bereits erfasst.\n\n\"%2\"\n\nÄndern Sie die Vereinsnummer.").arg(c.typed, name));
        EXPECT_EQ(control<QLineEdit>("edVNr")->text(), "");
        // The refused save left SG1 with its two members and its old season, and added no club.
        EXPECT_EQ(memberRows("SG1"), 2);
        EXPECT_EQ(scalar("SELECT Spielzeit FROM SpielGem WHERE VNr = 'SG1' LIMIT 1").toString(), "2020/2021");
        EXPECT_EQ(count("Vereine"), 6);
    }
}

TEST_F(JointTeams, OpenedTeamSavedUnderItsOwnNumberReplacesEverySeason)
{
    storeTeam("SG1", "SG Alt", "2020/2021", {"B2", "A1"});
    // A third member row in an older season, to show what saving does to rows outside the season
    // opened.
    exec("INSERT INTO SpielGem (VNr, VereinStamm, Vereinname, Spielzeit, Hauptverein) VALUES ('SG1', 'C3', 'Comet', '2019/2020', 0)");
    open();
    openTeam("2020/2021", "SG Alt");
    EXPECT_EQ(m_window->mode(), TSpielGem::Mode::Opened);
    // Filling the form from the database must not count as a change by the user.
    EXPECT_FALSE(m_window->changed());
    // The designation survives the main-club step of the opening.
    EXPECT_EQ(control<QLineEdit>("edBezeichnung")->text(), "SG Alt");
    EXPECT_EQ(control<QComboBox>("cmbHauptverein")->currentText(), "Birke");
    EXPECT_FALSE(control<QComboBox>("cmbSpielzeit")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("btnKopieren")->isEnabled()) << "no plan loaded";

    type("edBezeichnung", "SG Neu");
    click("btnSpeichern");
    EXPECT_EQ(box().texts().last(), "Die Spielgemeinschaft \"SG NEU\" wurde gespeichert !");
    EXPECT_EQ(clubField("SG1", "VereinName"), "SG Neu");
    EXPECT_EQ(count("Vereine"), 6);
    EXPECT_EQ(memberRows("SG1"), 3) << "every member row of the window, also Comet of the older season";
    // Three rows in two seasons have become three rows in one, so saving moves Comet's older row
    // as well.
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT Spielzeit) FROM SpielGem").toInt(), 1);
}

TEST_F(JointTeams, OpenedTeamUnderANewNumberCarriesItsPlanRows)
{
    storeTeam("SG1", "SG Alt", "2020/2021", {"B2", "A1"});
    test::insertRow(divisionDb(), "StVereine", {{"PlanID", 1}, {"StammNr", "SG1"}, {"Name", "SG Alt"}});
    // A plan row of an ordinary club, which the renumbering must leave alone.
    test::insertRow(divisionDb(), "StVereine", {{"PlanID", 1}, {"StammNr", "B2"}, {"Name", "Birke"}});
    open();
    openTeam("2020/2021", "SG Alt");
    type("edVNr", "SG9");
    click("btnSpeichern");
    EXPECT_EQ(box().texts().last(), "Die Spielgemeinschaft \"SG ALT\" wurde gespeichert !");
    EXPECT_EQ(clubField("SG9", "VereinName"), "SG Alt");
    // A query without a row gives an invalid value, so SG1 is gone. With the count still 6, the
    // club was renumbered rather than added a second time.
    EXPECT_FALSE(scalar("SELECT 1 FROM Vereine WHERE VNr = 'SG1'").isValid());
    EXPECT_EQ(count("Vereine"), 6);
    EXPECT_EQ(memberRows("SG1"), 0);
    EXPECT_EQ(memberRows("SG9"), 2);
    // The subquery fixes the row order before joining, so "SG9,B2" shows the first row renumbered
    // in place and the second untouched.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT GROUP_CONCAT(StammNr, ',') FROM (SELECT StammNr FROM StVereine ORDER BY Zaehler)").toString(), "SG9,B2");
}

// Copying is offered only if the loaded plan's season is later than the team's. Against 2020/2021,
// no season, the same one and 2019/2020 leave the button off; 2021/2022 turns it on.
TEST_F(JointTeams, CopyButtonFollowsTheLoadedPlansSeason)
{
    storeTeam("SG1", "SG Alt", "2020/2021", {"B2", "A1"});
    struct Case {
        const char* current;
        bool enabled;
    };
    for (const Case c : {Case{"", false}, Case{"2020/2021", false}, Case{"2019/2020", false}, Case{"2021/2022", true}}) {
        SCOPED_TRACE(c.current);
        Global().CurrentSeason = c.current;
        open();
        // Before a team is opened the button is off, even with the later season loaded.
        EXPECT_FALSE(control<QPushButton>("btnKopieren")->isEnabled());
        openTeam("2020/2021", "SG Alt");
        EXPECT_EQ(control<QPushButton>("btnKopieren")->isEnabled(), c.enabled);
    }
}

TEST_F(JointTeams, DeleteOnlyAnOpenedJointTeamThatNoPlanUses)
{
    storeTeam("SG1", "SG Alt", "2020/2021", {"B2", "A1"});
    open();
    // An ordinary club's number typed into a new form.
    chooseMain("Adler");
    type("edVNr", "B2");
    click("btnLoeschen");
    EXPECT_EQ(box().texts().last(), QString::fromUtf8("Öffnen Sie die Spielgemeinschaft, die gelöscht werden soll."));
    EXPECT_EQ(count("Vereine"), 6);

    open();
    openTeam("2020/2021", "SG Alt");
    // The plan holds the number in lower case and must still block deleting SG1.
    test::insertRow(divisionDb(), "StVereine", {{"PlanID", 1}, {"StammNr", "sg1"}, {"Name", "SG Alt"}});
    click("btnLoeschen");
    EXPECT_EQ(box().shown.back().title, QString::fromUtf8("Spielgemeinschaft löschen"));
    EXPECT_TRUE(box().texts().last().startsWith("Dieser Verein wurden bereits in einer oder mehreren Staffeln eingesetzt !"));
    EXPECT_EQ(memberRows("SG1"), 2);

    db::exec(divisionDb(), "DELETE FROM StVereine");
    // The answer is set beforehand because the question comes up inside the click.
    box().answer(Answer::Yes);
    click("btnLoeschen");
    // Two boxes appear, the question and then the confirmation, so the question is the last but
    // one.
    EXPECT_EQ(box().shown[box().shown.size() - 2].text, "Spielgemeinschaft \"SG ALT\" löschen ?");
    EXPECT_EQ(box().texts().last(), "Die Spielgemeinschaft wurde gelöscht !");
    EXPECT_EQ(memberRows("SG1"), 0);
    EXPECT_EQ(count("Vereine"), 5);
}

TEST_F(JointTeams, LockDisablesEverythingButHelpAndEnd)
{
    open(true);
    for (const char* b : {"btnNeu", "btnOeffnen", "btnSpeichern", "btnLoeschen"})
        EXPECT_FALSE(control<QPushButton>(b)->isEnabled()) << b;
    EXPECT_FALSE(control<QWidget>("pnlEingabe")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("btnEnde")->isEnabled());
    // The window is never shown, so isVisible() would be false in any case; isHidden() tells
    // whether the label itself was hidden.
    EXPECT_FALSE(control<QLabel>("lblGesperrt")->isHidden());
}

TEST_F(JointTeams, OpenWindowOnAnEmptyTableWarnsAndOffersOnlyEnd)
{
    // The warning already appears while the dialog is being constructed.
    TSGLaden laden;
    EXPECT_EQ(box().texts(), QStringList{"Es sind keine Spielgemeinschaften gespeichert !"});
    for (const char* w : {"cmbSpielzeit", "GSpielGem", "btnOeffnen"})
        EXPECT_FALSE(laden.findChild<QWidget*>(w)->isEnabled()) << w;
    EXPECT_TRUE(laden.findChild<QWidget*>("btnEnde")->isEnabled());
    EXPECT_FALSE(laden.pick());
}

TEST_F(JointTeams, OpenWindowListsSeasonsNewestFirstAndTheirTeams)
{
    storeTeam("SG1", "Zebra SG", "2018/2019", {"B2", "A1"});
    storeTeam("SG2", "Alpha SG", "2021/2022", {"B2", "C3"});
    // A row without a season must not add an entry to the season list.
    exec("INSERT INTO SpielGem (VNr, VereinStamm, Spielzeit) VALUES ('SG3', 'A1', NULL)");
    TSGLaden laden;
    auto* seasons = laden.findChild<QComboBox*>("cmbSpielzeit");
    QStringList texts;
    for (int i = 0; i < seasons->count(); ++i)
        texts << seasons->itemText(i);
    // The list runs without gaps from the newest stored season to the oldest, so the two years
    // between them appear although no team belongs to them.
    EXPECT_EQ(texts, (QStringList{"2021/2022", "2020/2021", "2019/2020", "2018/2019"}));
    auto* g = laden.findChild<QTableWidget*>("GSpielGem");
    // The newest season is preselected and shows only its own team.
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 0)->text(), "Alpha SG");
    // 2020/2021 is one of the seasons without teams: the table empties and opening is disabled.
    seasons->setCurrentIndex(1);
    emit seasons->activated(1);
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_FALSE(laden.findChild<QWidget*>("btnOeffnen")->isEnabled());
}

// Arrows only move the highlight in the master clubs; Enter and Space take the highlighted club.
TEST_F(JointTeams, KeysTakeTheHighlightedClub)
{
    open().show();
    auto* g = control<QTableWidget>("GStamm");
    ASSERT_EQ(g->rowCount(), 3); // Adler, Birke, Comet
    // The highlight goes from row 0 to 1, to the last row 2 and back to 1, so Return below takes
    // Birke.
    vnx::test::pressKeys(g, {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down}, {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up}});
    EXPECT_EQ(members().join(""), "") << "moving takes nothing";
    vnx::test::pressKeys(g, {{Qt::Key_Return}});
    EXPECT_EQ(members(), QStringList{"Birke"});
    // Up reaches Adler in row 0; the second Space finds it already taken.
    vnx::test::pressKeys(g, {{Qt::Key_Up}, {Qt::Key_Space}, {Qt::Key_Space}});
    EXPECT_EQ(members(), (QStringList{"Birke", "Adler"})) << "a club is taken once";
    vnx::test::clickRow(g, 2);
    EXPECT_EQ(members(), (QStringList{"Birke", "Adler", "Comet"}));
}

// Delete removes the highlighted member as a double click does, the main club refused; Space,
// Enter and walking remove nothing. In the open window Enter opens the highlighted team.
TEST_F(JointTeams, KeysRemoveTheHighlightedMemberAndOpenTheHighlightedTeam)
{
    open().show();
    chooseMain("Birke");
    addMember("Adler");
    addMember("Comet");
    auto* g = control<QTableWidget>("GSpielGem");
    ASSERT_EQ(members(), (QStringList{"Birke", "Adler", "Comet"}));
    // The moves visit rows 0, 1, 2 and end on 1, Adler, which Space leaves in place and Delete
    // then removes.
    vnx::test::pressKeys(g, {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}, {Qt::Key_Space}});
    EXPECT_EQ(members(), (QStringList{"Birke", "Adler", "Comet"}));
    vnx::test::pressKeys(g, {{Qt::Key_Delete}});
    EXPECT_EQ(members(), (QStringList{"Birke", "Comet"}));
    // Cleared so that the comparison below sees the refusal and nothing older.
    box().clear();
    vnx::test::pressKeys(g, {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Delete}});
    EXPECT_EQ(box().texts(), QStringList{"Der Hauptverein kann nicht aus der Spielgemeinschaft entfernt werden !"});
    // Down goes from the main club to Comet, now in row 1.
    vnx::test::pressKeys(g, {{Qt::Key_Down}, {Qt::Key_Return}});
    EXPECT_EQ(members(), (QStringList{"Birke", "Comet"})) << "Enter removes nobody";
    vnx::test::pressKeys(g, {{Qt::Key_Delete}});
    EXPECT_EQ(members(), QStringList{"Birke"});

    storeTeam("SG1", "Zebra SG", "2018/2019", {"B2", "A1"});
    // Stored after Zebra SG but listed before it, so one Down from the top must land on Zebra SG.
    storeTeam("SG2", "Alpha SG", "2018/2019", {"B2", "C3"});
    ui::setModalRunner([&](QDialog* d) {
        auto* list = control<QTableWidget>("GSpielGem", d);
        vnx::test::pressKeys(list, {{Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down}, {Qt::Key_Return}});
        return d->result();
    });
    box().answer(Answer::No); // the pending changes are not saved
    click("btnOeffnen");
    ui::setModalRunner({});
    EXPECT_EQ(control<QLineEdit>("edBezeichnung")->text(), "Zebra SG");
    EXPECT_EQ(members(), (QStringList{"Birke", "Adler"}));
}

// The main club chosen by typing its name: the search chooses once, when it ends, so only the
// club typed whole becomes a member, not each one found on the way.
TEST_F(JointTeams, MainClubTypedChoosesTheWholeNameOnly)
{
    // Both names begin with S, so the first letter typed fits SC Sonne as well; it must not become
    // a member on the way.
    addClub("S1", "SC Sonne");
    addClub("S2", "SG Stern");
    ui::prepareForm(&open()); // as the program shows it
    m_window->show();
    m_window->activateWindow();
    // Keyboard focus needs an active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    auto* main = control<QComboBox>("cmbHauptverein");
    main->setFocus(Qt::TabFocusReason);
    vnx::test::typeIntoList(main, "SG St");
    // Leaving the list with Tab ends the search, which is when the choice takes effect.
    QTest::keyClick(main, Qt::Key_Tab);
    EXPECT_EQ(main->currentText(), "SG Stern");
    EXPECT_EQ(members(), QStringList{"SG Stern"});
    EXPECT_EQ(control<QLineEdit>("edBezeichnung")->text(), "SG Stern");
}
