/*
 * Drives the master data window as a user would, finding its controls by name and checking the
 * screen, the module's data sets and both databases. A fixture builds the module and the window on
 * top of it, opens a page and tears both down in reverse. The tests cover the players page with
 * its searches and club transfer, the panel that changes the number of a club or pitch, and the
 * kick-off schemes. Some run the same steps with keys instead of the mouse, and one measures the
 * date fields in each shipped look.
 */
#include "MasterDataFixture.h"

#include "common/Controls.h"
#include "common/Looks.h"
#include "common/RowKeys.h"
#include "core/Global.h"
#include "core/ui/SkinData.h"
#include "masterdata/ui/FieldBinding.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/ui/EnterAsTab.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QStyleOptionFrame>
#include <QToolButton>

using namespace vnx;
using vnx::test::MasterDataTest;
using vnx::ui::TStammStart;

// The players page, the number-change panel and the kick-off page, driven by control names.
class MasterDataPages : public MasterDataTest {
protected:
    // The window works on the module by reference, so it has to go first, and both must be gone
    // before the base class clears up its databases.
    void TearDown() override
    {
        m_window.reset();
        m_mod.reset();
        MasterDataTest::TearDown();
    }
    // Builds a fresh module and window and shows the page, which is counted from 0; callers
    // therefore pass the mp constant minus 1. A test that calls this again must first reset the
    // window and then the module, because assigning the new module would destroy the old one under
    // a window still using it.
    TStammStart& open(int page)
    {
        m_mod = std::make_unique<TStammDatMod>();
        m_window = std::make_unique<TStammStart>(*m_mod);
        ui::prepareForm(m_window.get());
        m_window->show();
        m_window->showPage(page);
        return *m_window;
    }
    // Looks the control up by object name in the current window, so a pointer obtained here must
    // not be kept past a reset.
    template <typename T = QWidget>
    T* control(const char* name)
    {
        return vnx::test::child<T>(m_window.get(), name);
    }
    // A disabled button ignores click(), so a press that should have worked shows up as a missing
    // effect, not as an error at this call.
    void press(const char* button) { control<QAbstractButton>(button)->click(); }
    void type(const char* edit, const QString& text)
    {
        vnx::test::typeText(control<QLineEdit>(edit), text);
    }
    // Ends the edit by sending the signal itself; the focus does not move.
    void leave(const char* edit)
    {
        emit control<QLineEdit>(edit)->editingFinished();
        QApplication::processEvents(); // what may answer with a box runs once the edit has ended
    }
    QString status3() { return control<QLabel>("StatusPanel3")->text(); }

    std::unique_ptr<TStammDatMod> m_mod;
    std::unique_ptr<TStammStart> m_window;
};

// Walks through the club filter, the active-players filter, the club given to a new player, and
// the refusal to change an existing player's club directly. The parts build on each other: each
// starts from the record and filter the one before left behind.
TEST_F(MasterDataPages, PlayerSelectionRememberedClubAndWarnings)
{
    // The apostrophe in the number checks that filtering by club also works for a value that would
    // end a quoted SQL text.
    addClub("A'1", "Adler");
    addClub("B2", "Bären");
    addClub("SG", "SG Nord", true, true);
    addPlayer("P1", "Kicker", "Karl", "A'1");
    addPlayer("P2", "Zorn", "Udo", "B2");
    // No club with the number 0 exists, so this player is the one expected under "keine
    // Zuordnung".
    addPlayer("P3", "Frei", "Fritz", "0");
    open(mpPlayers - 1);
    auto* clubs = control<QComboBox>("VCombo");
    ASSERT_EQ(clubs->itemText(0), "*** alle Vereine ***");
    // The closed box shows it whole.
    QStyleOptionComboBox o;
    // Asks the style for the text area of the closed box, because frame and arrow take part of the
    // widget's width. From that area 2 pixels on either side are taken off before the longest
    // fixed entry is measured against it.
    o.initFrom(clubs);
    const QRect field = clubs->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, clubs);
    EXPECT_GE(field.width() - 2 * 2, clubs->fontMetrics().horizontalAdvance(clubs->itemText(0)));
    EXPECT_EQ(clubs->itemText(1), "*** keine Zuordnung ***");
    EXPECT_EQ(clubs->count(), 2 + 3); // joint teams included
    struct Case {
        int entry;
        const char* firstPass;
        int count;
    };
    // Entry 0 is all clubs, 1 is no club, and the clubs start at 2. All clubs comes last, so the
    // following steps see the three players again.
    const Case cases[] = {{2, "P1", 1}, {1, "P3", 1}, {0, "P1", 3}};
    for (const Case& c : cases) {
        clubs->setCurrentIndex(c.entry);
        // Setting the index from code does not send activated, the signal that a choice by the
        // user would send, so it is sent by hand.
        emit clubs->activated(c.entry);
        EXPECT_EQ(m_mod->TSpieler.recordCount(), c.count) << c.entry;
        EXPECT_EQ(m_mod->TSpieler.text("Passnummer"), c.firstPass);
        EXPECT_EQ(status3(), QString::number(c.count) + " Datensätze");
    }
    // Only active players: the opposite box follows.
    exec("UPDATE Spieler SET Aktiv = 0 WHERE Passnummer = 'P2'");
    // The row was changed past the data set, which has to read it again before the filter can
    // leave P2 out.
    m_mod->TSpieler.refresh();
    press("chkNurAktiveSpieler");
    EXPECT_FALSE(control<QCheckBox>("chkAlleSpieler")->isChecked());
    EXPECT_EQ(m_mod->TSpieler.recordCount(), 2);

    // The club of the player shown goes to a new player.
    ASSERT_EQ(m_mod->TSpieler.text("Passnummer"), "P1");
    press("btnNeu");
    EXPECT_EQ(m_mod->TSpieler.text("Verein"), "A'1");
    EXPECT_TRUE(m_mod->TSpieler.flag("Aktiv"));
    // Drops the unsaved new player, so that the next part again works on an existing one.
    m_mod->TSpieler.cancel();
    m_window->showPage(mpPlayers - 1);

    // An existing player's club changes only through the transfer.
    box().clear();
    QTest::mouseClick(control("cmbVerein"), Qt::LeftButton);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Verein ändern");
    QTest::keyClick(control("cmbVerein"), Qt::Key_Down);
    EXPECT_EQ(m_mod->TSpieler.text("Verein"), "A'1");
    // Nor by typing: the list's search comes after the window's refusal.
    auto* club = control<QComboBox>("cmbVerein");
    const QString shown = club->currentText();
    // "B" would lead to Bären and "SG N" to SG Nord if the list's own search ran; "Co" fits no
    // club here. In none of these cases may the record or the text shown change, even after Tab
    // has left the box.
    for (const char* typed : {"B", "Co", "SG N"}) {
        club->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(club, QString::fromLatin1(typed));
        QTest::keyClick(club, Qt::Key_Tab);
        EXPECT_EQ(m_mod->TSpieler.text("Verein"), "A'1") << typed;
        EXPECT_EQ(club->currentText(), shown) << typed;
    }
}

// Two searches: the pass number is looked up when the edit ends, the name while typing in the
// overview. A number that is not found brings a message and leaves the current record alone.
TEST_F(MasterDataPages, PassSearchAndOverviewNameSearch)
{
    addClub("C1", "Club");
    addPlayer("P1", "Özdemir", "Ali", "C1");
    addPlayer("P2", "O'Brien", "Pat", "C1");
    addPlayer("P3", "Zorn", "Udo", "C1");
    open(mpPlayers - 1);
    // Typed in lower case on purpose; the search must still find P3.
    type("edPassSuche", "p3");
    leave("edPassSuche");
    EXPECT_EQ(m_mod->TSpieler.text("Name"), "Zorn");
    box().clear();
    type("edPassSuche", "X9");
    leave("edPassSuche");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Ein Spieler mit der Passnummer X9 wurde nicht gefunden !");
    EXPECT_EQ(m_mod->TSpieler.text("Name"), "Zorn");

    press("btnUeber");
    auto* grid = control<QTableView>("grdSpieler");
    ASSERT_TRUE(control("pnlUebersichtSpieler")->isVisible());
    EXPECT_EQ(grid->model()->rowCount(), 3);
    struct Case {
        const char* typed;
        const char* name;
    };
    // The texts cover an apostrophe, an umlaut and differing case. The hit must stand in the first
    // row of the overview and also be the module's current record, because the page shows that
    // record.
    const Case cases[] = {{"o'", "O'Brien"}, {"öz", "Özdemir"}, {"z", "Zorn"}};
    for (const Case& c : cases) {
        auto* search = control<QLineEdit>("edSuchenSpieler");
        search->setText(QString::fromUtf8(c.typed)); // umlauts: no key clicks
        emit search->textEdited(search->text());
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QString::fromUtf8(c.name)) << c.typed;
        EXPECT_EQ(m_mod->TSpieler.text("Name"), QString::fromUtf8(c.name)) << c.typed;
    }
    press("btnUeberSchliessenSpieler");
    // Closing the overview must bring back the order by pass number that the page itself works
    // with.
    EXPECT_EQ(m_mod->TSpieler.indexName(), "IdxPassnummer");
}

// The players overview and the kick-off scheme list show on the page the row the keys highlighted.
TEST_F(MasterDataPages, OverviewAndSchemeListShowTheRowTheKeysHighlighted)
{
    addClub("C1", "Club");
    // The first letter serves as pass number, so the order by number and the order by name are the
    // same.
    for (const char* n : {"Adler", "Bauer", "Klein", "Zorn"})
        addPlayer(QString::fromUtf8(n).left(1), QString::fromUtf8(n), "Vorname", "C1");
    // Removes schemes already in the table, so that the list has exactly the four entries added
    // here.
    exec("DELETE FROM Anstoss");
    for (const char* n : {"A-Jugend", "B-Jugend", "C-Jugend", "D-Jugend"})
        exec("INSERT INTO Anstoss (Bezeichnung, TagVon1, MonatVon1, TagBis1, MonatBis1, Zeit1) VALUES (?, 1, 8, 31, 5, '15:00')", {QString::fromUtf8(n)});
    struct Case {
        int clicked; // -1: nothing clicked
        std::vector<vnx::test::RowKey> keys;
        int row;
    };
    // Both lists have four rows and start on row 0, so one table serves both. Ctrl+End goes to row
    // 3, and one step up from there gives 2.
    const Case cases[] = {
        {-1, {{Qt::Key_Down}}, 1},
        {-1, {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}}, 1},
        {-1, {{Qt::Key_End, Qt::ControlModifier}}, 3},
        {-1, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up}}, 2},
        {1, {{Qt::Key_Down}}, 2},
    };
    for (const Case& c : cases) {
        open(mpPlayers - 1);
        press("btnUeber");
        auto* grid = control<QTableView>("grdSpieler");
        ASSERT_EQ(grid->model()->rowCount(), 4);
        if (c.clicked >= 0)
            vnx::test::clickRow(grid, c.clicked);
        vnx::test::pressKeys(grid, c.keys);
        EXPECT_EQ(grid->currentIndex().row(), c.row);
        // Grid, data set and edit field are compared separately: the highlight could move while
        // the record behind the page stays where it was.
        EXPECT_EQ(m_mod->TSpieler.text("Name"), grid->model()->index(c.row, 0).data().toString()) << c.row;
        EXPECT_EQ(control<QLineEdit>("edName")->text(), grid->model()->index(c.row, 0).data().toString()) << c.row;

        m_window->showPage(mpKickOff - 1);
        auto* list = control<QListWidget>("cmbAnstoss");
        ASSERT_EQ(list->count(), 4);
        if (c.clicked >= 0)
            vnx::test::clickRow(list, c.clicked);
        vnx::test::pressKeys(list, c.keys);
        EXPECT_EQ(list->currentRow(), c.row);
        EXPECT_EQ(m_mod->TAnstoss.text("Bezeichnung"), list->currentItem()->text());
        // Window before module, as in TearDown; the next case then opens with row 0 current again.
        m_window.reset();
        m_mod.reset();
    }
    // Moving through the lists must neither add nor remove a record.
    EXPECT_EQ(count("Anstoss"), 4);
    EXPECT_EQ(count("Spieler"), 4);
}

// Takes a club from C1 to N1 and checks the places that hold the number: the players, the club
// record, two global settings and the Ini table. Before that, a blank number and two numbers
// already taken have to be refused.
TEST_F(MasterDataPages, RenumberingThroughThePanel)
{
    addClub("C1", "Adler");
    addClub("C2", "Bären");
    addPlayer("P1", "Kicker", "Karl", "C1");
    Global().OwnClubNo = "C1";
    // Differs in case from the stored number; it must still be recognised as the same club and
    // renumbered.
    Global().HighlightClubNo = "c1";
    exec("UPDATE Ini SET LizVerein = 'C1'");
    // Shows the own-data page before the clubs page, so the window has already displayed that data
    // when the number changes.
    open(mpOwnData - 1);
    m_window->showPage(mpClubs - 1);
    ASSERT_EQ(m_mod->TVereine.text("VNr"), "C1");
    press("btnVNrAendern");
    ASSERT_TRUE(control("PnlAenderung")->isVisible());
    EXPECT_EQ(control<QLineEdit>("edAlteNr")->text(), "C1");
    EXPECT_EQ(control<QLineEdit>("edNeueNr")->maxLength(), 10);
    type("edNeueNr", "  ");
    EXPECT_FALSE(control("btnNeueNrSpeichern")->isEnabled());
    // The record's own number in other case, and another club's number, are refused.
    for (const char* taken : {"c1", "C2"}) {
        box().clear();
        type("edNeueNr", taken);
        press("btnNeueNrSpeichern");
        ASSERT_EQ(box().shown.size(), 1u) << taken;
        EXPECT_EQ(box().shown[0].title, "Vereinsnummer vorhanden");
        EXPECT_TRUE(control<QLineEdit>("edNeueNr")->text().isEmpty());
    }
    box().clear();
    // The blanks must be trimmed away; the checks below look for N1 without them.
    type("edNeueNr", " N1 ");
    press("btnNeueNrSpeichern");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Die neue Vereinsnummer wurde in alle Datenbanken übernommen !");
    EXPECT_FALSE(control("PnlAenderung")->isVisible());
    EXPECT_EQ(scalar("SELECT Verein FROM Spieler").toString(), "N1");
    EXPECT_EQ(m_mod->TVereine.text("VNr"), "N1");
    // The window is closed before the settings are compared, so anything it writes on closing must
    // carry the new number, too.
    m_window->close();
    m_window.reset();
    EXPECT_EQ(Global().OwnClubNo, "N1");
    EXPECT_EQ(Global().HighlightClubNo, "N1");
    EXPECT_EQ(scalar("SELECT LizVerein FROM Ini").toString(), "N1");
}

// Closed by the keys, the number panel gives the focus back to its command, not to the tool
// bar where the next Enter would make a new record.
TEST_F(MasterDataPages, NumberPanelClosedByKeysReturnsTheFocus)
{
    addClub("C1", "Adler");
    open(mpClubs - 1);
    m_window->activateWindow();
    // Focus is given to widgets of the active window alone, so the test cannot go on before the
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QWidget* opener = control("btnVNrAendern");
    opener->setFocus();
    QTest::keyClick(opener, Qt::Key_Return);
    ASSERT_TRUE(control("PnlAenderung")->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), control("edNeueNr"));
    control("btnNeueNrSchliessen")->setFocus();
    QTest::keyClick(control("btnNeueNrSchliessen"), Qt::Key_Return);
    EXPECT_FALSE(control("PnlAenderung")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), opener);
    // The window goes on showing where the keys are.
    EXPECT_TRUE(m_window->testAttribute(Qt::WA_KeyboardFocusChange));
}

// Follows one scheme through its checks: days beyond the end of a month are lowered on leaving the
// field, a period in the wrong order is refused on saving, and deleting asks first.
TEST_F(MasterDataPages, KickOffPageNormalisesValidatesAndDeletes)
{
    exec("DELETE FROM Anstoss");
    exec("INSERT INTO Anstoss (Bezeichnung, TagVon1, MonatVon1, TagBis1, MonatBis1, Zeit1) VALUES ('B-Jugend', 1, 8, 31, 5, '15:00')");
    // Added second but shown first, so the list is sorted by name. Its time has four characters
    // and is shown as empty.
    exec("INSERT INTO Anstoss (Bezeichnung, TagVon1, MonatVon1, TagBis1, MonatBis1, Zeit1) VALUES ('A-Jugend', 1, 8, 31, 5, '15:0')");
    open(mpKickOff - 1);
    auto* list = control<QListWidget>("cmbAnstoss");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), "A-Jugend");
    EXPECT_EQ(control<QLineEdit>("TB1")->text(), "31");
    // The colon is removed before the check, as it may remain in an otherwise empty time field.
    EXPECT_TRUE(control<QLineEdit>("EditN1")->text().remove(':').trimmed().isEmpty()); // not five characters

    type("TV2", "31");
    type("MV2", "4");
    type("TB2", "30");
    type("MB2", "2");
    // Leaving the last field corrects both dates of the row: 31 April becomes 30, and 30 February
    // becomes 29, as no year is given that could rule out the 29th.
    leave("MB2");
    EXPECT_EQ(control<QLineEdit>("TV2")->text(), "30");
    EXPECT_EQ(control<QLineEdit>("TB2")->text(), "29");
    // 30 April to 29 February runs backwards in a season.
    box().clear();
    press("btnSpeichern");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.startsWith("Überprüfen Sie die Daten in Zeile 2."));
    // The refusal must come before anything is written, so the second period is still unset in the
    // table.
    EXPECT_EQ(scalar("SELECT TagVon2 FROM Anstoss WHERE Bezeichnung = 'A-Jugend'").toInt(), 0);
    // With June as the end month, 30 April to 29 June runs forwards and can be saved. The day 29
    // stays from the earlier correction.
    type("MB2", "6");
    leave("MB2");
    box().clear();
    press("btnSpeichern");
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(scalar("SELECT TagVon2 || '.' || MonatVon2 || '-' || TagBis2 || '.' || MonatBis2 FROM Anstoss WHERE Bezeichnung = 'A-Jugend'")
                  .toString(),
              "30.4-29.6");
    EXPECT_TRUE(scalar("SELECT COALESCE(Zeit2, '') FROM Anstoss WHERE Bezeichnung = 'A-Jugend'").toString().isEmpty());

    // The answer has to be set before the button is pressed, because the question is asked during
    // the click.
    box().answer(Answer::No);
    press("btnLoeschen");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Kategorie löschen");
    EXPECT_EQ(count("Anstoss"), 2);
    box().answer(Answer::Yes);
    press("btnLoeschen");
    EXPECT_EQ(count("Anstoss"), 1);
    EXPECT_EQ(list->count(), 1);
}

// Makes the second of two databases fail during a renumbering. The change must then be undone in
// the master data as well, or the fixture list would refer to a pitch number that no longer
// exists.
TEST_F(MasterDataPages, FailedRenumberingKeepsTheOldNumber)
{
    exec("INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES ('PL1', 'Sportpark')");
    db::exec(divisionDb(), "INSERT INTO Spielplan (PlatzNr) VALUES ('PL1')");
    // Aborts any update of this table, which stands in for a database that refuses the write.
    db::exec(divisionDb(), "CREATE TRIGGER stop BEFORE UPDATE ON Spielplan BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    open(mpPitches - 1);
    press("btnPlNrAendern");
    type("edNeueNr", "PL2");
    press("btnNeueNrSpeichern");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    // The record on screen is checked as well as both tables; it must not keep the number that
    // failed.
    EXPECT_EQ(m_mod->TPlatz.text("PlNummer"), "PL1");
    EXPECT_EQ(scalar("SELECT PlNummer FROM Platz").toString(), "PL1");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT PlatzNr FROM Spielplan").toString(), "PL1");
}

// First copies a changed name to the division rows, then moves the player to another club, which
// writes the new club and date to the player and a line to Vereinswechsel.
TEST_F(MasterDataPages, DivisionDataButtonAndTransferPanel)
{
    addClub("C1", "Adler");
    addClub("C2", "Bären");
    addPlayer("P1", "Kicker", "Karl", "C1");
    // Two rows with different PlanID, so the button must update the player wherever he occurs and
    // not in a single plan.
    db::exec(divisionDb(), "INSERT INTO StSpieler (PlanID, Passnummer, Name) VALUES (1, 'P1', 'Kicker'), (7, 'P1', 'Kicker')");
    open(mpPlayers - 1);
    EXPECT_FALSE(control("btnStaffeldaten")->isEnabled());
    type("edName", "Kickers");
    // The button is off until the record has been changed; the edit above is what enables it.
    ASSERT_TRUE(control("btnStaffeldaten")->isEnabled());
    press("btnStaffeldaten");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM StSpieler WHERE Name = 'Kickers'").toInt(), 2);
    // Ends the pending edit of the name before the transfer begins.
    press("btnSpeichern");

    press("btnVereinswechsel");
    ASSERT_TRUE(control("PnlVereinswechsel")->isVisible());
    box().clear();
    press("btnWechselSpeichern");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Geben Sie einen neuen Verein ein !");
    auto* target = control<QComboBox>("cmbNeuerVerein");
    target->setCurrentIndex(target->findText(QString::fromUtf8("Bären")));
    type("edNeuPflicht", "1.8.24");
    // Leaving the first date field fills the second with the same text, exactly as typed. It is
    // turned into a full date on saving: 1.8.24 is stored as 2024-08-01.
    leave("edNeuPflicht");
    EXPECT_EQ(control<QLineEdit>("edNeuFreund")->text(), "1.8.24");
    press("btnWechselSpeichern");
    EXPECT_EQ(scalar("SELECT Verein || ' ' || SpielBerFreund FROM Spieler").toString(), "C2 2024-08-01");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT VNameAlt || '>' || VNameNeu FROM Vereinswechsel").toString(), QString::fromUtf8("Adler>Bären"));
}

// A date lies whole left of the calendar button inside its field, in every look, also with the
// window as small as its layout lets it be, and that is no wider than the screen.
TEST_F(MasterDataPages, DatesLieWholeLeftOfTheirCalendarButtons)
{
    // Clubs of the district's longest names: the window still fits the screen.
    addClub("C1", QString::fromUtf8("Sportfreunde Bad Dürkheim 2"));
    addClub("C2", QString::fromUtf8("Sportfreunde Fürstenwalde 2"));
    addPlayer("P1", "Kicker", "Karl", "C1");
    ui::SkinData skin;
    for (const QString& look : vnx::test::shippedLooks()) {
        const QString named = vnx::test::useLook(look);
        open(mpPlayers - 1);
        EXPECT_LE(m_window->minimumSizeHint().width(), 1016) << named.toStdString();
        // As small as its layout lets it be, as on a small screen.
        m_window->resize(m_window->minimumSizeHint().boundedTo(QSize(1016, 736)));
        QApplication::processEvents();
        int dates = 0;
        for (QLineEdit* e : m_window->findChildren<QLineEdit*>()) {
            // Fields on pages not shown are skipped, since the check is about fields the user can
            // see.
            if (e->property("dataKind").toString() != QLatin1String("date") || !e->isVisible())
                continue;
            ++dates;
            auto* button = e->findChild<QToolButton*>();
            ASSERT_TRUE(button) << e->objectName().toStdString();
            // The text area depends on the look, so it is asked from the current style with the
            // frame width that style uses, not assumed.
            QStyleOptionFrame o;
            o.initFrom(e);
            o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
            const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
            // The line edit keeps 2 px before the text.
            const int textLeft = contents.left() + e->textMargins().left() + 2;
            // Two dates with different digits, because digits need not be equally wide in the font
            // of a look. The right end of the text may touch the button but not pass under it.
            for (const QString date : {QStringLiteral("29.05.2000"), QStringLiteral("01.08.1983")})
                EXPECT_LE(textLeft + e->fontMetrics().horizontalAdvance(date), button->x())
                    << named.toStdString() << " " << e->objectName().toStdString() << " " << e->width() << " px";
        }
        // Without a lower limit the loop would also pass if it found no date fields at all.
        EXPECT_GE(dates, 8) << named.toStdString();
        m_window.reset();
        m_mod.reset();
    }
    // Goes back to the default look, which would otherwise stay set for the tests that follow.
    vnx::test::useLook(QString());
}

// The transfer's new club is chosen by typing its whole name on the closed list.
TEST_F(MasterDataPages, TransferClubTypedWithItsSpaces)
{
    // The names share beginnings on purpose: "SG " fits three clubs and "SG Altdorf" two. The
    // choice is right only if the blank counts as part of the typed name and the shorter of the
    // two matches is kept.
    addClub("C1", "FC Berg");
    addClub("C2", QString::fromUtf8("SG Ährenfeld"));
    addClub("C3", "SG Altdorf");
    addClub("C4", "SG Altdorf 2");
    addPlayer("P1", "Kicker", "Karl", "C1");
    open(mpPlayers - 1);
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    press("btnVereinswechsel");
    auto* target = control<QComboBox>("cmbNeuerVerein");
    // Opening the panel has to put the focus on the list, so that typing can begin without a
    // click.
    ASSERT_TRUE(target->hasFocus());
    vnx::test::typeIntoList(target, "SG Altdorf");
    EXPECT_EQ(target->currentText(), "SG Altdorf");
    press("btnWechselSpeichern");
    // The club number shows which entry was taken: C3, not C4 with the longer name.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT VereinNeu || ' ' || VNameNeu FROM Vereinswechsel").toString(), "C3 SG Altdorf");
}
