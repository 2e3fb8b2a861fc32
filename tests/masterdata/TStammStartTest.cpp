/*
 * Plays the user at the master data window: presses its buttons, types into its fields and closes
 * it, then compares the form with the module's datasets and the tables. Rows, settings and lock
 * bits are put in place first, because open() builds the module and then the window on top of it
 * from what it finds. Where focus matters, input goes in as key and mouse events. Message boxes
 * are recorded by box(), and an answer has to be given before the click that asks for it. Cases
 * that open several windows drop the window before its module.
 */
#include "MasterDataFixture.h"

#include "common/Controls.h"
#include "common/RowKeys.h"
#include "core/Global.h"
#include "core/ui/SkinData.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/db/Values.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace vnx;
using namespace vnx::db;
using vnx::test::MasterDataTest;
using vnx::ui::TStammStart;

// One module and one window at a time, both built by open() and not in SetUp(), so that a case can
// prepare the database and Global() first.
class MasterDataWindow : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // passwordWindowOpener() hands out a reference to one opener that outlives the single
        // window. It is kept here and put back in TearDown(), so a case that replaces it does not
        // change the next one.
        m_passwordOpener = ui::TStammStart::passwordWindowOpener();
    }
    void TearDown() override
    {
        // The window works on the module by reference, so it has to go first; both are gone before
        // the base fixture tears down.
        m_window.reset();
        m_mod.reset();
        ui::TStammStart::passwordWindowOpener() = m_passwordOpener;
        MasterDataTest::TearDown();
    }
    std::function<void(QWidget*)> m_passwordOpener;

    // A case that opens again must reset m_window and then m_mod itself: the first assignment here
    // would otherwise destroy the old module while the old window still refers to it.
    TStammStart& open()
    {
        m_mod = std::make_unique<TStammDatMod>();
        m_window = std::make_unique<TStammStart>(*m_mod);
        ui::prepareForm(m_window.get());
        m_window->show();
        m_window->activateWindow();
        // Key events and focus checks need the active window, so this waits for the activation and
        // records a failure when it does not come.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    template <typename T = QWidget>
    T* control(const char* name)
    {
        return vnx::test::child<T>(m_window.get(), name);
    }
    // QAbstractButton::click() does nothing on a disabled button and does not move the focus,
    // unlike a mouse click. Cases about leaving a field therefore use QTest events.
    void click(const char* button) { control<QToolButton>(button)->click(); }
    // Replaces a field's text as the user would type it.
    void type(const char* edit, const QString& text)
    {
        vnx::test::typeText(control<QLineEdit>(edit), text);
    }
    QString heading(const char* panel) { return control<QLabel>(panel)->text(); }

    std::unique_ptr<TStammDatMod> m_mod;
    std::unique_ptr<TStammStart> m_window;
};

TEST_F(MasterDataWindow, StartPageFollowsTheOwnNameAndTheStoredPage)
{
    struct Case {
        const char* ownName;
        int stored;
        int shown;
    };
    // The own name "unbekannt" overrides the stored page 3 and opens the own data, index 7.
    // Otherwise the stored index counts, except that 42 lies beyond the nine pages and falls back
    // to 0. An empty name is not treated like "unbekannt".
    const Case cases[] = {{"unbekannt", 3, 7}, {"Meier", 3, 3}, {"Meier", 42, 0}, {"", 5, 5}};
    for (const Case& c : cases) {
        Global().OwnName = QString::fromUtf8(c.ownName);
        Global().MasterDataStartPage = c.stored;
        TStammStart& w = open();
        EXPECT_EQ(w.currentPageIndex(), c.shown) << c.ownName << c.stored;
        // Page indexes count from 0, the module's page numbers from 1: index 3 is page 4.
        EXPECT_EQ(m_mod->MasterDataPage, c.shown + 1);
        m_window.reset();
        m_mod.reset();
    }
}

TEST_F(MasterDataWindow, NewClubWithTakenNumberIsRefusedAndTheExistingClubStaysInEditing)
{
    addClub("AB1", "Alpha");
    open();
    click("btnNeu");
    // The number can be typed only while the club is new; once the existing club is shown below,
    // the field is closed again.
    EXPECT_TRUE(control("edVNr")->isEnabled());
    type("edVNr", "ab1");
    type("edVereinName", "Beta");
    click("btnSpeichern");
    EXPECT_EQ(box().texts(), QStringList{"Ein Verein mit der Nummer ab1 wurde bereits erfasst !"});
    EXPECT_EQ(m_mod->TVereine.state(), Dataset::State::Edit);
    EXPECT_EQ(control<QLineEdit>("edVereinName")->text(), "Alpha");
    // The stored spelling, not the "ab1" typed: the form was filled again from the club found.
    EXPECT_EQ(control<QLineEdit>("edVNr")->text(), "AB1");
    EXPECT_FALSE(control("edVNr")->isEnabled());
    EXPECT_EQ(count("Vereine"), 2);
}

TEST_F(MasterDataWindow, LeavingTheNumberFieldChecksANewClubAtOnce)
{
    addClub("7", "Alpha");
    open();
    click("btnNeu");
    type("edVNr", "7");
    QTest::keyClick(control("edVNr"), Qt::Key_Return); // Enter moves on and leaves the field
    EXPECT_EQ(box().texts(), QStringList{"Ein Verein mit der Nummer 7 wurde bereits erfasst !"});
    EXPECT_EQ(control<QLineEdit>("edVereinName")->text(), "Alpha");
}

TEST_F(MasterDataWindow, CancelOnTheEmptyNameBoxDiscardsANewClubAndKeepsAnEditedOne)
{
    addClub("1", "Alpha");
    open();
    click("btnNeu");
    type("edVNr", "2");
    box().answer(Answer::Cancel);
    click("btnSpeichern");
    EXPECT_EQ(box().texts(), QStringList{"Erfassen Sie einen Vereinsnamen oder brechen Sie Erfassung ab!"});
    EXPECT_EQ(m_mod->TVereine.state(), Dataset::State::Browse);
    EXPECT_EQ(control<QLineEdit>("edVereinName")->text(), "Alpha");
    EXPECT_EQ(count("Vereine"), 2);

    // Second round, with an existing club: the same Cancel keeps it in editing, and only the table
    // still has the name.
    box().clear();
    type("edVereinName", "");
    box().answer(Answer::Cancel);
    click("btnSpeichern");
    EXPECT_EQ(box().texts().size(), 1);
    EXPECT_EQ(m_mod->TVereine.state(), Dataset::State::Edit);
    EXPECT_EQ(clubField("1", "VereinName"), "Alpha");
}

TEST_F(MasterDataWindow, TypedDoubleQuoteInAClubNameIsStoredAsASingleQuote)
{
    addClub("1", "Alpha");
    open();
    // Key by key, painted after each: the quote written anew keeps the cursor where it was.
    type("edVereinName", "");
    vnx::test::typePainted(control<QLineEdit>("edVereinName"), "SV \"Blau");
    EXPECT_EQ(control<QLineEdit>("edVereinName")->text(), "SV 'Blau");
    click("btnSpeichern");
    EXPECT_EQ(clubField("1", "VereinName"), "SV 'Blau");
}

TEST_F(MasterDataWindow, LockedPagesAreReadOnlyAndSaySo)
{
    addClub("1", "Alpha");
    addReferee("S1", "Aalen");
    // 1 is bit 0 and locks the clubs, 16 is bit 4 and locks the referees. The bits do not follow
    // the page order: the referees are the page with index 2.
    Global().LockedMasterPages = 1 | 16;
    open();
    struct Case {
        const char* pageButton;
        const char* heading;
        const char* form;
        QString text;
        bool locked;
    };
    const Case cases[] = {
        {"btnVereine", "PanelVereine", "pnlFormVereine", "V e r e i n e   (g e s p e r r t)", true},
        {"btnSchiri", "PanelSchiri", "pnlFormSchiri", "S c h i e d s r i c h t e r   (g e s p e r r t)", true},
        {"btnPlaetze", "PanelPlaetze", "pnlFormPlaetze", QString::fromUtf8("P l ä t z e"), false},
        {"btnEigeneDaten", "PanelEigeneDaten", "pnlFormEigeneDaten", "V O R N I X   4   P L U S", false},
    };
    for (const Case& c : cases) {
        click(c.pageButton);
        EXPECT_EQ(heading(c.heading), c.text) << c.pageButton;
        if (c.locked) {
            EXPECT_FALSE(control(c.form)->isEnabled()) << c.pageButton;
            // New, save and delete are one set of buttons shared by the pages, so their state has
            // to follow each page change.
            for (const char* b : {"btnNeu", "btnSpeichern", "btnLoeschen"})
                EXPECT_FALSE(control(b)->isEnabled()) << c.pageButton << b;
        } else {
            EXPECT_TRUE(control("btnSpeichern")->isEnabled()) << c.pageButton;
        }
    }
    // The data of a locked page are shown all the same.
    click("btnVereine");
    EXPECT_EQ(control<QLineEdit>("edVereinName")->text(), "Alpha");
}

TEST_F(MasterDataWindow, PageChangeStoresEditedAndTypedNewRecordsAndDiscardsUntouchedNewOnes)
{
    addClub("1", "Alpha");
    open();
    type("edVereinName", "Alpha 09");
    click("btnSchiri");
    EXPECT_EQ(clubField("1", "VereinName"), "Alpha 09");
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentIndex(), 2);

    // Typed into: stored like an edited record.
    click("btnNeu");
    type("edSRNummer", "S5");
    type("edSRName", "Neu");
    click("btnPlaetze");
    EXPECT_EQ(count("Schiri"), 1);
    EXPECT_TRUE(box().texts().isEmpty());

    // Nobody typed: the new record goes.
    click("btnAdressen");
    click("btnNeu");
    click("btnVereine");
    EXPECT_EQ(count("Adressen"), 0);
    EXPECT_TRUE(box().texts().isEmpty());

    // A typed new club refused by its check keeps the page and the typing.
    click("btnNeu");
    // Without a number the store is refused, and with it the page change.
    type("edVereinName", "Bravo");
    click("btnSpieler");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.contains("Vereinsnummer"));
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentIndex(), 0);
    EXPECT_EQ(m_mod->TVereine.state(), Dataset::State::Insert);
    // The same new record is completed, not a second one begun, and the page change now goes
    // through.
    type("edVNr", "2");
    click("btnSpieler");
    EXPECT_EQ(clubField("2", "VereinName"), "Bravo");
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentIndex(), 1);
}

// Leaving the referee number by a key moves on to the salutation; a click keeps the field the
// user clicked, and the name typed there is stored.
TEST_F(MasterDataWindow, LeavingTheRefereeNumberByKeyGoesToTheSalutationAClickStaysWhereItWent)
{
    open();
    click("btnSchiri");
    auto* name = control<QLineEdit>("edSRName");
    const struct {
        const char* nr;
        std::function<void()> leave;
        const char* focus;
    } cases[] = {
        {"S1", [&] { QTest::mouseClick(name, Qt::LeftButton); }, "edSRName"},
        {"S2", [&] { QTest::keyClick(control("edSRNummer"), Qt::Key_Tab); }, "cmbSRAnrede"},
        {"S3", [&] { QTest::keyClick(control("edSRNummer"), Qt::Key_Return); }, "cmbSRAnrede"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nr);
        box().clear();
        click("btnNeu");
        type("edSRNummer", c.nr);
        c.leave();
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        // After the click the keys go straight into the field, without setting the focus again; a
        // focus that had been moved away would lose them.
        if (name->hasFocus())
            QTest::keyClicks(name, "Pfiff");
        else
            type("edSRName", "Pfiff");
        click("btnSpeichern");
        EXPECT_TRUE(box().texts().isEmpty()) << box().texts().join(" | ").toStdString();
        EXPECT_EQ(scalar("SELECT SRName FROM Schiri WHERE SRNummer = ?", {QString::fromLatin1(c.nr)}).toString(), "Pfiff");
    }
}

TEST_F(MasterDataWindow, KeyFieldIsYellowAndOpenWhileEmpty)
{
    addReferee("S1", "Aalen");
    open();
    click("btnSchiri");
    auto* nr = control<QLineEdit>("edSRNummer");
    EXPECT_FALSE(nr->isEnabled());
    click("btnNeu");
    EXPECT_TRUE(nr->isEnabled());
    EXPECT_EQ(nr->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(control<QLabel>("StatusPanel0")->text(), QString::fromUtf8("Sie müssen für diesen Schiedsrichter eine Nummer erfassen!"));
    type("edSRNummer", "S9");
    EXPECT_NE(nr->palette().color(QPalette::Base), QColor(Qt::yellow));
    // The field loses the yellow once it holds a number but stays open: the record is still new,
    // and a typing error can be corrected.
    EXPECT_TRUE(nr->isEnabled());
    EXPECT_EQ(control<QLabel>("StatusPanel0")->text(), "");
}

TEST_F(MasterDataWindow, NavigationFollowsTheNameOrder)
{
    addClub("3", "Cäsar");
    addClub("1", "Berta");
    addClub("2", "anton");
    open();
    QStringList seen;
    click("btnErster");
    // Four readings for three clubs: a step beyond the last record stays on it, so Cäsar is read
    // twice. The small letter does not push "anton" behind the others.
    for (int i = 0; i < 4; ++i) {
        seen << control<QLineEdit>("edVereinName")->text();
        click("btnWeiter");
    }
    EXPECT_EQ(seen, (QStringList{"anton", "Berta", QString::fromUtf8("Cäsar"), QString::fromUtf8("Cäsar")}));
    click("btnLetzter");
    click("btnZurueck");
    EXPECT_EQ(control<QLineEdit>("edVereinName")->text(), "Berta");
}

TEST_F(MasterDataWindow, ClubDisplayChoiceHoldsAlsoAfterThePlayersPage)
{
    addClub("1", "Alpha");
    addClub("2", "Inaktiv", false);
    addClub("3", "SG Nord", true, true);
    open();
    EXPECT_EQ(m_mod->TVereine.recordCount(), 2); // active clubs, joint teams included
    control<QAbstractButton>("rbAlleVereine")->click();
    EXPECT_EQ(m_mod->TVereine.recordCount(), 3);
    EXPECT_EQ(control<QLabel>("StatusPanel3")->text(), QString::fromUtf8("3 Datensätze"));
    click("btnSpieler");
    // The players page narrows the shared club set to active clubs that are no joint teams, here
    // Alpha alone.
    EXPECT_EQ(m_mod->TVereine.recordCount(), 1);
    // Coming back must apply the user's choice again, as the set was filtered for the other page
    // in between.
    click("btnVereine");
    EXPECT_EQ(m_mod->TVereine.recordCount(), 3);
}

TEST_F(MasterDataWindow, InactiveClubsStayReachableWithNoActiveClubAndOnALockedPage)
{
    addClub("1", "Inaktiv", false);
    struct Case {
        int lockBits;
        const char* what;
    };
    // With no active club the list is empty; with bit 0 the page is locked. Both disable the form,
    // and the radio button must stay usable in both, or the inactive club could not be reached.
    for (const Case& c : {Case{0, "no active club"}, Case{1, "locked page"}}) {
        Global().LockedMasterPages = c.lockBits;
        open();
        EXPECT_FALSE(control("pnlFormVereine")->isEnabled()) << c.what; // nothing to edit here
        auto* all = control<QAbstractButton>("rbAlleVereine");
        EXPECT_TRUE(all->isEnabled() && all->isVisibleTo(m_window.get())) << c.what;
        all->click();
        EXPECT_EQ(control<QLineEdit>("edVereinName")->text(), "Inaktiv") << c.what;
        EXPECT_EQ(control("pnlFormVereine")->isEnabled(), c.lockBits == 0) << c.what;
        m_window.reset();
        m_mod.reset();
    }
}

TEST_F(MasterDataWindow, TypedDatesAreReadInTheirShortFormsAndAWrongOneChangesNothing)
{
    addReferee("S1", "Aalen");
    exec("UPDATE Schiri SET SRGebDat = ?", {dateToDb(QDate(1980, 5, 1))});
    auto stored = [&] { return dateFromDb(scalar("SELECT SRGebDat FROM Schiri")); };
    open();
    click("btnSchiri");
    struct Case {
        const char* typed;
        QDate kept; // what the record holds afterwards
        bool refused;
    };
    const QDate first(1980, 5, 1);
    // The cases build on each other: a refused date leaves what the case before stored. 31
    // February is refused with dots and as eight digits, "1.7." for its missing year. Two-digit
    // years become 1999 for 99 and 2001 for 01.
    const Case cases[] = {
        {"31.02.2020", first, true},
        {"1.7.99", QDate(1999, 7, 1), false},
        {"31021980", QDate(1999, 7, 1), true},
        {"01071980", QDate(1980, 7, 1), false},
        {"1.7.2024", QDate(2024, 7, 1), false},
        {"1.7.", QDate(2024, 7, 1), true},
        {"2.8.01", QDate(2001, 8, 2), false},
    };
    for (const Case& c : cases) {
        box().clear();
        type("edSRGebDat", QString::fromLatin1(c.typed));
        click("btnSpeichern");
        EXPECT_EQ(stored(), c.kept) << c.typed;
        if (c.refused) {
            ASSERT_EQ(box().shown.size(), 1u) << c.typed;
            EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
            // The box has to quote the typed text and name the field, so the user knows which of
            // the entries is meant.
            EXPECT_TRUE(box().shown[0].text.contains(QString::fromLatin1(c.typed))) << box().shown[0].text.toStdString();
            EXPECT_TRUE(box().shown[0].text.contains("Geburtsdatum")) << box().shown[0].text.toStdString();
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), control("edSRGebDat")) << c.typed;
            // Leaving the field again tells nothing new; the page stays.
            click("btnPlaetze");
            EXPECT_EQ(box().shown.size(), 1u) << c.typed;
            EXPECT_EQ(m_window->currentPageIndex(), 2) << c.typed;
        } else {
            EXPECT_TRUE(box().shown.empty()) << c.typed;
        }
    }
    // A cleared field stores no date.
    type("edSRGebDat", "");
    click("btnSpeichern");
    // No date can be stored as null or as a value that isNoDate() recognises; both are accepted.
    EXPECT_TRUE(scalar("SELECT SRGebDat FROM Schiri").isNull() || isNoDate(stored()));
}

// While typed, a date goes into the record only once whole: "14.06.20" on the way to
// "14.06.2027" reads as a date of 2020 and is none the user gave.
TEST_F(MasterDataWindow, TypedDateGoesIntoTheRecordOnlyWhenWhole)
{
    addReferee("S1", "Aalen");
    exec("UPDATE Schiri SET SRGebDat = ?", {dateToDb(QDate(1980, 5, 1))});
    open();
    click("btnSchiri");
    auto* e = control<QLineEdit>("edSRGebDat");
    e->setFocus();
    e->selectAll();
    const QString typed = QStringLiteral("14.06.2027");
    // Up to nine characters the record keeps 1 May 1980, also at "14.06.20", which is eight long;
    // the tenth brings 14 June 2027.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClick(e, typed.at(i).toLatin1());
        EXPECT_EQ(e->text(), typed.left(i + 1));
        EXPECT_EQ(m_mod->TSchiri.date("SRGebDat"), i + 1 < typed.size() ? QDate(1980, 5, 1) : QDate(2027, 6, 14))
            << typed.left(i + 1).toStdString();
    }
}

// A date field left holds in the record what it shows: emptied is no date, and the last date
// typed counts, also where a whole other one went into the record on the way.
TEST_F(MasterDataWindow, ADateFieldLeftHoldsWhatItShows)
{
    addReferee("S1", "Aalen");
    struct Case {
        QDate loaded;
        QStringList typed; // one after the other into the field, then Tab
        QDate stored;
    };
    const QDate first(1990, 6, 1);
    // In the second case 02.06.1990 enters the record as a whole date, and "1.6.90" must replace
    // it on leaving, which brings back the very date loaded. A comparison with the loaded date
    // alone would see no change and keep the wrong day.
    const Case cases[] = {
        {QDate(), {"14.06.1990", ""}, QDate()},
        {first, {"02.06.1990", "1.6.90"}, first},
        {first, {"02.06.1990", ""}, QDate()},
        {first, {"", "02.06.1990"}, QDate(1990, 6, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join(" > ").toStdString());
        // An invalid QDate stands for no date and is written as null.
        exec("UPDATE Schiri SET SRGebDat = ?", {c.loaded.isValid() ? QVariant(dateToDb(c.loaded)) : QVariant()});
        open();
        click("btnSchiri");
        for (const QString& t : c.typed)
            type("edSRGebDat", t);
        // Leaving by Tab is what takes over the short form; the text stays as typed and is not
        // rewritten.
        QTest::keyClick(control("edSRGebDat"), Qt::Key_Tab);
        EXPECT_EQ(control<QLineEdit>("edSRGebDat")->text(), c.typed.last());
        click("btnSpeichern");
        const QVariant raw = scalar("SELECT SRGebDat FROM Schiri");
        const QDate stored = raw.isNull() ? QDate() : dateFromDb(raw);
        EXPECT_EQ(isNoDate(stored) ? QDate() : stored, c.stored);
        m_window.reset();
        m_mod.reset();
    }
}

TEST_F(MasterDataWindow, JointTeamShowsGreyedNameAndNumber)
{
    // The fourth argument makes it a joint team. It is the only club to show, so the window opens
    // on it.
    addClub("3", "SG Nord", true, true);
    open();
    EXPECT_FALSE(control("edVereinName")->isEnabled());
    EXPECT_FALSE(control("edVNr")->isEnabled());
    EXPECT_EQ(heading("PanelVereine"),
              QString::fromUtf8("Änderungen der Vereinsnummer und des Vereinsnamens nur in Stammdaten \"Spielgemeinschaften\" möglich"));
}

TEST_F(MasterDataWindow, OverviewSearchMovesToTheNearestName)
{
    for (const char* n : {"Adler", "Bären", "Falken", "Zebras"})
        addClub(QString::fromUtf8(n), QString::fromUtf8(n));
    open();
    click("btnUeber");
    EXPECT_TRUE(control("pnlUebersichtVereine")->isVisible());
    // No name begins with "c"; the search takes the next one in order, Falken, and moves the page
    // to it.
    QTest::keyClicks(control("edSuchenVereine"), "c");
    EXPECT_EQ(control<QLineEdit>("edVereinName")->text(), "Falken");
    click("btnUeber");
    EXPECT_FALSE(control("pnlUebersichtVereine")->isVisible());
}

// A double click with the mouse, as the user gives it: the first click alone already moves
// the record and refreshes the page.
TEST_F(MasterDataWindow, OverviewDoubleClickShowsTheRowAndClosesThePanel)
{
    for (const char* n : {"Adler", "Bären", "Falken", "Zebras"})
        addClub(QString::fromUtf8(n), QString::fromUtf8(n));
    open();
    click("btnUeber");
    auto* grid = control<QTableWidget>("grdVereine");
    // visualRect() gives viewport coordinates, so the events go to the viewport and not to the
    // grid itself. Row 2 is the third name, Falken.
    const QPoint at = grid->visualRect(grid->model()->index(2, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(control<QLineEdit>("edVereinName")->text(), "Falken");
    EXPECT_FALSE(control("pnlUebersichtVereine")->isVisible());
}

// Each overview shows on its page the row the keys highlighted, from the opening on and after a click.
TEST_F(MasterDataWindow, OverviewsShowTheRowTheKeysHighlighted)
{
    const char* const names[] = {"Adler", "Bären", "Falken", "Zebras"};
    // The same four names go into six tables in rising order, numbers included, so one set of
    // expected rows fits every page listed below.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::fromUtf8(names[i]);
        const QString nr = QString::number(i + 1);
        addClub(n, n);
        addReferee(nr, n);
        exec("INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES (?, ?)", {nr, n});
        exec("INSERT INTO Adressen (AdrName) VALUES (?)", {n});
        exec("INSERT INTO Verband (VerbandNr, VERBAND) VALUES (?, ?)", {"V" + nr, n});
        addDistrict("K" + nr, n, {});
    }
    // nameColumn is where the grid shows what the dataset holds in field; the referee and district
    // grids have another column before it.
    struct Page {
        int kind;
        const char* grid;
        int nameColumn;
        const char* field;
    };
    const Page pages[] = {{mpClubs, "grdVereine", 0, "VereinName"},   {mpReferees, "grdSchiri", 1, "SRName"},
                          {mpPitches, "grdPlaetze", 0, "PlBezeichnung"}, {mpAddresses, "grdAdressen", 0, "AdrName"},
                          {mpAssociations, "grdVerbaende", 0, "VERBAND"}, {mpDistricts, "grdKreise", 1, "Name"}};
    struct Case {
        int clicked; // -1: nothing clicked
        std::vector<vnx::test::RowKey> keys;
        int row; // counted from the end when negative
    };
    // Row 0 is highlighted on opening, so Down leads to 1, and Down, Down, Up to 1 as well.
    // Ctrl+End goes to the last row, counted from the end because a table may hold more than these
    // four.
    const Case cases[] = {
        {-1, {{Qt::Key_Down}}, 1},
        {-1, {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}}, 1},
        {-1, {{Qt::Key_End, Qt::ControlModifier}}, -1},
        {-1, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up}}, -2},
        {1, {{Qt::Key_Down}}, 2},
    };
    for (const Page& p : pages) {
        for (const Case& c : cases) {
            open();
            m_window->showPage(p.kind - 1);
            Dataset* ds = m_mod->datasetOf(p.kind);
            const int records = ds->recordCount();
            click("btnUeber");
            auto* grid = control<QTableWidget>(p.grid);
            ASSERT_TRUE(grid->isVisible()) << p.grid;
            ASSERT_GE(grid->rowCount(), 4);
            if (c.clicked >= 0)
                vnx::test::clickRow(grid, c.clicked, p.nameColumn);
            vnx::test::pressKeys(grid, c.keys);
            const int row = c.row < 0 ? grid->rowCount() + c.row : c.row;
            EXPECT_EQ(grid->currentRow(), row) << p.grid;
            EXPECT_EQ(ds->text(QLatin1String(p.field)), grid->item(row, p.nameColumn)->text()) << p.grid << " " << row;
            // The current row and the selected row are separate in a QTableWidget; the highlight
            // the user sees is the selection, so both are checked. With nothing selected value(0)
            // is null and the row counts as -1.
            EXPECT_EQ(grid->selectedItems().value(0) ? grid->selectedItems().value(0)->row() : -1, row) << p.grid;
            EXPECT_EQ(ds->recordCount(), records) << p.grid;
            m_window.reset();
            m_mod.reset();
        }
    }
}

// The overview lies over the right of the page: the form keeps its width, the club number
// stays black while it is read-only.
TEST_F(MasterDataWindow, OverviewLeavesTheFormItsWidth)
{
    addClub("4711", "SV Blau-Weiß Castrop-Rauxel 1919 e.V.");
    TStammStart& w = open();
    w.resize(1016, 736);
    // Layouts settle only when events are processed; a width read earlier could still be the one
    // before the resize.
    QApplication::processEvents();
    QWidget* form = control("pnlFormVereine");
    const int width = form->width();
    click("btnUeber");
    QApplication::processEvents();
    QWidget* panel = control("pnlUebersichtVereine");
    EXPECT_EQ(form->width(), width);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->parentWidget()->rect().contains(panel->geometry()));
    EXPECT_GE(panel->width(), panel->minimumWidth());
    auto* number = control<QLineEdit>("edVNr");
    EXPECT_FALSE(number->isEnabled());
    EXPECT_EQ(number->palette().color(QPalette::Text), QColor(Qt::black));
}

// Every page has its controls: none shows the "not available" note any more.
TEST_F(MasterDataWindow, EveryPageHasItsControls)
{
    TStammStart& w = open();
    for (int page = 0; page < 9; ++page) {
        w.showPage(page);
        EXPECT_FALSE(w.findChild<QTabWidget*>("PageControl1")->currentWidget()->findChild<QLabel*>("lblNichtVerfuegbar")) << page;
    }
}

TEST_F(MasterDataWindow, PasswordButtonAppliesTheNewBits)
{
    addClub("1", "Alpha");
    // Takes the place of the password window and only sets bit 0, as if the user had locked the
    // clubs.
    ui::TStammStart::passwordWindowOpener() = [](QWidget*) { Global().LockedMasterPages = 1; };
    Global().MasterDataStartPage = 4;
    open();
    EXPECT_TRUE(control("btnNeu")->isEnabled());
    click("btnSperre");
    // The window leaves page index 4 for the first page once the new bits are applied.
    EXPECT_EQ(m_window->currentPageIndex(), 0);
    EXPECT_EQ(heading("PanelVereine"), "V e r e i n e   (g e s p e r r t)");
    // lockFlag() counts from 1, so flag 1 is bit 0.
    EXPECT_TRUE(m_window->lockFlag(1));
    EXPECT_FALSE(m_window->lockFlag(2));
}

TEST_F(MasterDataWindow, CloseWritesTheStartPageAndPendingOwnData)
{
    open();
    click("btnEigeneDaten");
    type("edLizName", "Schulze ");
    click("btnAdressen");
    EXPECT_EQ(Global().OwnName, "Schulze"); // the page change stored the own data, trimmed
    click("btnEigeneDaten");
    type("edLizName", "Schmidt");
    // This time no page change comes first, so close() itself has to store the name.
    m_window->close(); // through the frame: the pending own data reach the settings row
    EXPECT_FALSE(m_window->isVisible());
    // The index of the page shown at closing becomes the next start page, in the table and in
    // Global().
    EXPECT_EQ(scalar("SELECT StandardStammStart FROM Ini").toInt(), 7);
    EXPECT_EQ(Global().MasterDataStartPage, 7);
    EXPECT_EQ(scalar("SELECT LizName FROM Ini").toString(), "Schmidt");
    EXPECT_EQ(Global().OwnName, "Schmidt");
    // Closing the window also closes the club set; the module object itself still belongs to the
    // fixture, so it can be asked.
    EXPECT_FALSE(m_mod->TVereine.isOpen());
}

TEST_F(MasterDataWindow, EndCommandStoresThePageAndClosesOnTheShownIndex)
{
    addClub("1", "Alpha");
    Global().MasterDataStartPage = 0;
    open();
    type("edVereinName", "Alpha 1920");
    click("btnEnde");
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(clubField("1", "VereinName"), "Alpha 1920");
    EXPECT_EQ(scalar("SELECT StandardStammStart FROM Ini").toInt(), 0);
}

TEST_F(MasterDataWindow, RefusedStoreKeepsTheWindowOpen)
{
    open();
    click("btnPlaetze");
    click("btnNeu");
    type("edPlBezeichnung", "Sportplatz");
    // The frame's close asks first; "Ja" stores as the close does.
    box().answer(Answer::Yes);
    m_window->close();
    EXPECT_TRUE(m_window->isVisible());
    // Yes leads to the store, and its refusal stops the close. The list keeps both boxes in the
    // order they came.
    EXPECT_EQ(box().texts(), (QStringList{"Änderungen speichern?", "Erfassen Sie eine Platznummer !\n\nDer Platz kann nicht gespeichert werden."}));
    type("edPlNummer", "P1");
    box().answer(Answer::Yes);
    m_window->close();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(count("Platz"), 1);
}

TEST_F(MasterDataWindow, ChosenDistrictBringsItsAssociation)
{
    exec("INSERT INTO Verband (VerbandNr, VERBAND) VALUES ('V1', 'Nord'), ('V2', 'Süd')");
    addDistrict("K1", "Kreis Ost", "V1");
    addDistrict("K2", "Kreis West", "V2");
    addClub("1", "Alpha", true, false, "K1", "V1");
    open();
    auto* district = control<QComboBox>("cmbVKreis");
    auto* association = control<QComboBox>("cmbVVerband");
    EXPECT_EQ(district->currentText(), "K1; Kreis Ost");
    EXPECT_EQ(association->currentText(), "Nord");
    const int west = district->findText("K2; Kreis West");
    ASSERT_GE(west, 0);
    district->setCurrentIndex(west);
    // setCurrentIndex() does not emit activated(), which Qt sends only for a choice by the user,
    // so it is sent by hand.
    Q_EMIT district->activated(west); // the user closes the pick list on this entry
    EXPECT_EQ(association->currentText(), QString::fromUtf8("Süd"));
    click("btnSpeichern");
    EXPECT_EQ(clubField("1", "VKreis"), "K2");
    EXPECT_EQ(clubField("1", "VVerband"), "V2");
}

TEST_F(MasterDataWindow, DuplicateDistrictNumberIsShownAndTheDistrictStaysNew)
{
    addDistrict("K1", "Kreis Ost", "0");
    open();
    click("btnKreise");
    click("btnNeu");
    type("edKrNummer", "k1");
    type("edKrName", "Kreis West");
    click("btnSpeichern");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(box().shown[0].text, "Ein Kreis mit der Nummer k1 wurde bereits erfasst !");
    // Unlike a club with a taken number, the district is not replaced by the one found; the typing
    // stays and only the number has to change.
    EXPECT_EQ(m_mod->TKreis.state(), Dataset::State::Insert);
    // Escape must not close the window while the district is unsaved.
    QTest::keyClick(control("edKrName"), Qt::Key_Escape);
    EXPECT_TRUE(m_window->isVisible());
    type("edKrNummer", "K2");
    click("btnSpeichern");
    EXPECT_EQ(count("Kreise"), 3); // with the row "0" of the clean-up
}

// Under a real display (VNX_SHOT_DIR set, run with xvfb) every page is grabbed to a PNG.
TEST_F(MasterDataWindow, EveryPageShows)
{
    addDistrict("K1", "Kreis Ost", "21");
    exec("INSERT INTO Verband (VerbandNr, VERBAND) VALUES ('21', 'Westdeutscher Fußballverband')");
    addClub("1001", "SV Musterstadt 1920", true, false, "K1", "21");
    addReferee("SR-17", "Schmitz", "1001");
    // Opens on page index 7 first; the loop then visits all nine by index.
    Global().OwnName = "unbekannt";
    TStammStart& w = open();
    w.resize(1180, 760);
    const QString shots = QString::fromLocal8Bit(qgetenv("VNX_SHOT_DIR"));
    for (int i = 0; i < 9; ++i) {
        w.showPage(i);
        EXPECT_EQ(w.currentPageIndex(), i);
        EXPECT_TRUE(w.isVisible());
        if (!shots.isEmpty()) {
            QTest::qWait(50);
            w.grab().save(QDir(shots).filePath(QStringLiteral("page%1.png").arg(i)));
        }
    }
    w.showPage(0);
    click("btnUeber");
    EXPECT_TRUE(control("pnlUebersichtVereine")->isVisible());
    if (!shots.isEmpty()) {
        QTest::qWait(50);
        w.grab().save(QDir(shots).filePath(QStringLiteral("overview.png")));
    }
}

namespace {
// Share of a field's inner pixels near a colour, and whether any pixel is dark (a shown text).
struct Painted {
    double share;
    bool dark;
};
// Leaves out a border of 3 pixels. A pixel is near when its three channel differences add up to
// less than 30: for silver 192, a grey of 200 gives 24 and counts, 202 gives 30 and does not. Dark
// means a grey value below 110, which silver and yellow stay above, so in these fields it points
// to text.
Painted painted(QWidget* w, const QColor& colour)
{
    const QImage img = w->grab().toImage();
    int near = 0, all = 0;
    bool dark = false;
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x) {
            const QColor c = img.pixelColor(x, y);
            ++all;
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 30)
                ++near;
            if (qGray(c.rgb()) < 110)
                dark = true;
        }
    // A widget no larger than the border has no inner pixels; the share is then 0 instead of a
    // division by zero.
    return {all ? double(near) / all : 0.0, dark};
}
} // namespace

TEST_F(MasterDataWindow, FieldMarksAndCaptionsShowUnderTheSkin)
{
    // Set before open(), so the window comes up under the skin.
    ui::SkinData skin;
    ASSERT_TRUE(skin.setSkinFile(test::shippedBinDir() + "/Skin/mxskin24.skn"));
    addClub("SG1", "SG Nord", true, true);
    addReferee("R1", "Bauer");
    open();
    // A joint team's greyed number and name are silver and still readable.
    for (const char* edit : {"edVNr", "edVereinName"}) {
        const Painted p = painted(control(edit), QColor(192, 192, 192));
        EXPECT_GT(p.share, 0.5) << edit;
        EXPECT_TRUE(p.dark) << edit;
    }
    struct Case {
        int page;
        bool fresh; // a new record first
        const char* edit;
    };
    // The own data are checked as they stand, without a new record. The referee comes last and
    // leaves an untouched new record open on page 2.
    const Case yellow[] = {{0, true, "edVNr"}, {3, true, "edPlNummer"}, {7, false, "edLizName"}, {2, true, "edSRNummer"}};
    for (const Case& c : yellow) {
        m_window->showPage(c.page);
        if (c.fresh)
            click("btnNeu");
        EXPECT_GT(painted(control(c.edit), Qt::yellow).share, 0.5) << c.edit;
    }
    // The narrow buttons that empty a referee's clubs have room for their caption.
    m_window->showPage(2);
    // Makes sure the untouched new referee is gone and the buttons are measured with a stored
    // record shown.
    ASSERT_EQ(m_mod->TSchiri.text("SRName"), "Bauer");
    for (const char* b : {"btnSRVereinLeeren", "btnSRVerein1Leeren"}) {
        QWidget* button = control(b);
        EXPECT_LE(button->sizeHint().width(), button->width()) << b; // not squeezed below its caption
    }
}

TEST_F(MasterDataWindow, PlayersWaitForTheirPageAndTheOverviewFollowsStores)
{
    for (const char* n : {"Adler", "Bären", "Falken"})
        addClub(QString::fromUtf8(n), QString::fromUtf8(n));
    addPlayer("P1", "Kicker", "Karl", "Adler");
    open();
    // Opening the window must not read the players; they are read when their page is shown.
    EXPECT_FALSE(m_mod->TSpieler.isLoaded());
    click("btnUeber");
    auto* grid = control<QTableWidget>("grdVereine");
    QTest::keyClicks(control("edSuchenVereine"), "b");
    ASSERT_EQ(grid->selectedItems().size(), 1);
    EXPECT_EQ(grid->selectedItems().front()->text(), QString::fromUtf8("Bären"));
    // The panel stays open while the club is renamed, which moves it from second place to last in
    // the order.
    type("edVereinName", "Zander");
    click("btnSpeichern");
    QStringList names;
    for (int r = 0; r < grid->rowCount(); ++r)
        names << grid->item(r, 0)->text();
    EXPECT_EQ(names, QStringList({"Adler", "Falken", "Zander"}));
    // The highlight follows the record to its new row.
    EXPECT_EQ(grid->selectedItems().front()->text(), "Zander");

    m_window->showPage(mpPlayers - 1);
    EXPECT_TRUE(m_mod->TSpieler.isLoaded());
    EXPECT_EQ(m_mod->TSpieler.recordCount(), 1);
}
