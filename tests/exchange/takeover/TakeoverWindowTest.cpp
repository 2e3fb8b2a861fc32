/*
 * Drives the takeover window by its named child widgets against old installations written into a
 * temporary folder, and checks grids, messages and the rows that reach the master database. The
 * fixture points the environment at that folder and replaces the file dialog, so that a default
 * folder is looked for below wine/drive_c. Most of the flow is the same from test to test: write
 * the source tables, open the window, choose the program by radio button, turn to a page, mark
 * rows, take them over. Messages are recorded by box(), which the tests clear before a step whose
 * messages they count. Several tests compare a snapshot of the source from before and after,
 * because a takeover may only read it.
 */
#include "exchange/takeover/OldInstallation.h"
#include "exchange/takeover/TakeoverTarget.h"
#include "exchange/ui/TfrmDatenimport.h"

#include "common/Controls.h"
#include "common/PdfText.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vnx;
using vnx::test::child;
using vnx::test::OldInstallation;
using vnx::ui::TfrmDatenimport;

namespace {

// GoogleTest builds a new fixture object for each test, so folder, window, dialog log and chosen
// file start afresh. The environment variables and the file chooser belong to the whole process
// and have to be put back by TearDown.
class TakeoverWindow : public test::ProgramFolderTest {
protected:
    // The environment has to be redirected before a window is asked for a default folder, hence
    // here and not in the tests. The old values are read before they are overwritten.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_root.reset(new QTemporaryDir);
        m_home = qgetenv("HOME");
        m_prefix = qgetenv("WINEPREFIX");
        qputenv("HOME", (m_root->path() + "/home").toUtf8());
        qputenv("WINEPREFIX", (m_root->path() + "/wine").toUtf8());
        QDir().mkpath(m_root->path() + "/home");
        // Stands in for the file dialog: it logs folder, filter and proposed name as one string
        // joined by "|" and answers with m_chosen. The lambda holds this, so it must not outlive
        // the fixture.
        TfrmDatenimport::setFileChooser([this](QWidget*, const QString& folder, const QString& filter, const QString& name) {
            m_dialogs << (folder + "|" + filter + "|" + name);
            return m_chosen;
        });
        // Three associations, one of them with an empty number. The district test relies on both:
        // the grid lists all three by name, while the combo has Baden at index 1 and WFV at index
        // 2, so the one without number does not stand between them.
        db::exec(masterDb(), "INSERT INTO Verband (VerbandNr, VERBAND) VALUES ('WFV', 'Westfalen'), ('BFV', 'Baden'), ('', 'Ohne Nummer')");
    }
    void TearDown() override
    {
        // The chooser set in SetUp points into this fixture, which is deleted after the test; an
        // empty one takes its place.
        TfrmDatenimport::setFileChooser({});
        qputenv("HOME", m_home);
        qputenv("WINEPREFIX", m_prefix);
        ProgramFolderTest::TearDown();
    }
    // The standard installation in the default folder below drive_c.
    OldInstallation installDefault()
    {
        // The tests that pass false here and look at VNrSchluessel() expect false from it, the one
        // that passes true expects true.
        OldInstallation old(m_root->path() + "/wine/drive_c/VORNIX3", false);
        // Each table mixes rows with and without a number, so that the takeable and the
        // not-takeable lists both have content: two districts and one without, two clubs and one
        // without, one player and one without.
        old.write("Kreise.DB", {{{"Nummer", "K1"}, {"Name", "Nordkreis"}}, {{"Nummer", "K2"}, {"Name", "Südkreis"}}, {{"Name", "Ohne"}}});
        // Other tables point to a club by its place in this list, counted from 1: a player or
        // pitch with club 1 belongs to 4711 FC Nord, one with club 3 to TuS Ohne, which has no
        // number. Changing the order here changes those expectations. The blank in "48 12" is
        // deliberate, it makes the row turn red on the clubs' page.
        old.write("Vereine.DB", {{{"VNr", "4711"}, {"VereinName", "FC Nord"}, {"VKreis", 1}},
                                 {{"VNr", "48 12"}, {"VereinName", "Blau-Weiß"}},
                                 {{"VereinName", "TuS Ohne"}}});
        old.write("Spieler.DB", {{{"Passnummer", "P1"}, {"Name", "Muster"}}, {{"Name", "Ohne"}}});
        return old;
    }
    TStringAlignGrid* grid(const char* name) { return child<TStringAlignGrid>(m_w.get(), name); }
    QString label(const char* name) { return child<QLabel>(m_w.get(), name)->text(); }
    // click() works on a window that is not shown, so many tests do without show(). For the same
    // reason they ask isVisibleTo(window): isVisible() would be false for every child of a hidden
    // window.
    void click(const char* name) { child<QAbstractButton>(m_w.get(), name)->click(); }
    // Collects one column from row 1 on, in the order on screen. Rows are left out by an empty
    // column 1, not by an empty cell in the wanted column, so a listed row without number still
    // gives an entry, as in "4711", "", "P1" for the pitches.
    QStringList column(TStringAlignGrid* g, int col)
    {
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r)
            if (!g->cell(1, r).isEmpty())
                out << g->cell(col, r);
        return out;
    }
    // Finds a row by the text of column 1, because sorting and reloading move the rows. The first
    // match counts; -1 means the name is not listed.
    int rowOf(TStringAlignGrid* g, const QString& name)
    {
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(1, r) == name)
                return r;
        return -1;
    }
    // The window is built here and not in SetUp, so that a test can write its source tables first.
    void open() { m_w = std::make_unique<TfrmDatenimport>(); }

    // Declared before the window: members are destroyed in reverse order, so the window goes
    // before the folder it reads from.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<TfrmDatenimport> m_w;
    QByteArray m_home, m_prefix;
    // One entry for each call of the chooser, so comparing the whole list also proves how often
    // the dialog was asked for.
    QStringList m_dialogs;
    // The file the next dialog returns, to be set before the click that opens it. Empty stands for
    // a cancelled dialog.
    QString m_chosen;
};

} // namespace

// With the default folder in place one click is enough: no message, no dialog, and the labels are
// filled at once.
TEST_F(TakeoverWindow, ADefaultFolderShowsProgramFolderAndCountsAtOnce)
{
    OldInstallation old = installDefault();
    open();
    click("btnKreise"); // nothing before a source is chosen
    EXPECT_EQ(child<QStackedWidget>(m_w.get(), "PageControl")->currentIndex(), 0);
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->click();
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(label("lblProgramm"), "VORNIX 3");
    // The label shows the program folder, while the tables are read from Stammdaten below it; both
    // paths end in a slash, so a file name can be appended directly.
    EXPECT_EQ(label("lblVerz"), old.programFolder() + "/");
    EXPECT_EQ(m_w->Quellverzeichnis(), old.programFolder() + "/Stammdaten/");
    EXPECT_EQ(label("lblVerein"), "Verein - Datenbank gefunden");
    // The counts come as total, with number, without number: a table of three rows with one
    // numberless gives 3, 2, 1, the two players give 2, 1, 1.
    EXPECT_EQ(QStringList({label("Label1"), label("Label2"), label("Label3")}), QStringList({"3", "2", "1"}));
    EXPECT_EQ(QStringList({label("Label7"), label("Label9"), label("Label11")}), QStringList({"2", "1", "1"}));
    EXPECT_EQ(label("lblSchiri"), "");
    EXPECT_EQ(label("Label13"), "");
    EXPECT_EQ(QStringList({label("Label19"), label("Label21"), label("Label23")}), QStringList({"0", "0", "0"}));
    EXPECT_FALSE(child<QAbstractButton>(m_w.get(), "btnWeitereAdressen")->isEnabled());
    EXPECT_FALSE(m_w->VNrSchluessel());

    // This table appears after the folder was looked at, and the button was still disabled then.
    // The handler is run again with index 0 to make the window look a second time.
    old.write("Vereine2.DB", {{{"VNr", 1}, {"Name", "Kasse"}}});
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->setChecked(false);
    m_w->chkImportAus1Click(0);
    EXPECT_TRUE(child<QAbstractButton>(m_w.get(), "btnWeitereAdressen")->isEnabled());
}

// The drive exists but has no VORNIX4 folder; the installation lies outside of it. The window has
// to say so first and then take the folder of the file that is picked.
TEST_F(TakeoverWindow, AMissingDefaultFolderAsksForTheProgramFile)
{
    OldInstallation elsewhere(m_root->path() + "/anders/v4", true, "vornix4.exe");
    elsewhere.write("Spieler.DB", {{{"Passnummer", "1"}, {"Spielername", "Muster Max"}}});
    QDir().mkpath(m_root->path() + "/wine/drive_c");
    open();
    // Set before the click, because message and dialog both run inside it.
    m_chosen = elsewhere.programFolder() + "/vornix4.exe";
    child<QRadioButton>(m_w.get(), "chkImportAus_1")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Stammdaten importieren");
    // The message names the folder as the old program's user knows it, with drive letter, although
    // the search runs in drive_c below the temporary folder.
    EXPECT_EQ(box().shown[0].text, "Das VORNIX 4 - Standardverzeichnis C:\\VORNIX4 wurde nicht gefunden.\n"
                                   "Geben Sie Laufwerk und Verzeichnis Ihrer VORNIX 4 - Installation an.");
    // One dialog only, opened in drive_c since the default folder is missing. The proposed name is
    // in capitals while the picked file is vornix4.exe, so letter case must not matter.
    EXPECT_EQ(m_dialogs, QStringList({m_root->path() + "/wine/drive_c|VORNIX 4 (VORNIX4.EXE)|VORNIX4.EXE"}));
    EXPECT_EQ(label("lblProgramm"), "VORNIX 4");
    EXPECT_EQ(label("lblVerz"), elsewhere.programFolder() + "/");
    EXPECT_TRUE(m_w->VNrSchluessel());
    // Kept to show below that a cancelled choice leaves the source untouched.
    const QString source = m_w->Quellverzeichnis();

    // Cancelled: the labels are empty, the earlier source stays in use.
    m_chosen.clear();
    child<QRadioButton>(m_w.get(), "chkImportAus_2")->click();
    EXPECT_EQ(label("lblProgramm"), "");
    EXPECT_EQ(label("lblVerz"), "");
    EXPECT_EQ(label("Label7"), "");
    EXPECT_EQ(m_w->Quellverzeichnis(), source);
    // The page still opens after the cancelled choice, because opening depends on the source in
    // use and not on the labels.
    click("btnVereine");
    EXPECT_EQ(child<QStackedWidget>(m_w.get(), "PageControl")->currentIndex(), 3);

    // Messages of the two choices above are still recorded and would spoil the comparison of the
    // whole list.
    box().clear();
    // A second window in which no program is chosen: setting the folder gives a message instead of
    // a dialog. It is deleted by hand, so the check before it is an EXPECT; an ASSERT would return
    // and leave the window behind.
    auto* w2 = new TfrmDatenimport;
    w2->btnVerzEinstellenClick();
    EXPECT_EQ(box().texts(), QStringList({"Wählen Sie ein Import-Programm !"}));
    delete w2;
}

// The dialog's filter names the program file and lists it in any letter case, and nothing else.
TEST_F(TakeoverWindow, TheFileDialogNamesTheProgramAndFindsItInAnyLetterCase)
{
    const QString driveC = m_root->path() + "/wine/drive_c";
    const QString other = m_root->path() + "/anders";
    QDir().mkpath(driveC);
    QDir().mkpath(other);
    // Two spellings that must be listed, then three names that must not: another program, a suffix
    // after .exe, a letter before the name. Both spellings lie in one folder, so the test needs a
    // file system that tells upper and lower case apart.
    for (const QString& f : {driveC + "/vornix3.exe", driveC + "/Vornix3.EXE", driveC + "/VORNIX4.EXE", driveC + "/vornix3.exe.alt",
                             driveC + "/xvornix3.exe", other + "/Vornix3.exe"}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Builds the real dialog, past the chooser set in SetUp. It has no parent, so the returned
    // pointer is what keeps it alive.
    const auto dlg = TfrmDatenimport::programFileDialog(nullptr, 0);
    EXPECT_EQ(dlg->nameFilters(), QStringList({"VORNIX 3 (VORNIX3.EXE)"}));
    EXPECT_EQ(dlg->directory().absolutePath(), driveC);
    dlg->show();
    // Combo and file model are inner parts of Qt's own dialog; a native dialog of the desktop
    // would not have them, hence the ASSERTs before they are used.
    auto* combo = dlg->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), "VORNIX 3 (VORNIX3.EXE)");
    auto* model = dlg->findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    const QModelIndex root = model->index(driveC);
    // Reads the names afresh on each call, since QFileSystemModel fills the folder in the
    // background and rows arrive after show(). Sorting makes the result independent of the view's
    // order; capitals sort first, so "Vornix3.EXE" comes before "vornix3.exe".
    auto listed = [&] {
        QStringList names;
        for (int r = 0; r < model->rowCount(root); ++r)
            names << model->index(r, 0, root).data().toString();
        names.sort();
        return names;
    };
    // Waiting for two names alone would not prove that a third is kept out, so a short pause
    // follows before the exact comparison.
    EXPECT_TRUE(QTest::qWaitFor([&] { return listed().size() >= 2; }, 5000));
    QTest::qWait(200); // whatever else the folder's reading would add
    EXPECT_EQ(listed(), QStringList({"Vornix3.EXE", "vornix3.exe"}));

    // In another folder the one spelling there.
    dlg->setDirectory(other);
    const QModelIndex there = model->index(other);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(there) == 1; }, 5000));
    EXPECT_EQ(model->index(0, 0, there).data().toString(), "Vornix3.exe");
}

// Gives both districts one association, then changes one of them, and follows the two values into
// the database. The association list itself comes from the master database once the source has a
// Verband.DB.
TEST_F(TakeoverWindow, DistrictsTakeTheAssociationOfTheComboForOneRowOrAll)
{
    OldInstallation old = installDefault();
    open();
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->click();
    click("btnVerband");
    EXPECT_EQ(column(grid("GVerband"), 1), QStringList()); // the source has no Verband.DB
    old.write("Verband.DB", {{{"VerbandNr", "1"}, {"Verband", "Alt"}}});
    // Taken after the last table the test itself writes; earlier, that write would count as a
    // change of the source.
    const auto before = test::sourceSnapshot(m_root->path());
    click("btnVerband");
    // "Alt" from the source is not among the names: the grid shows the associations inserted in
    // SetUp, sorted by name.
    EXPECT_EQ(column(grid("GVerband"), 1), QStringList({"Baden", "Ohne Nummer", "Westfalen"}));

    click("btnKreise");
    EXPECT_EQ(label("lblTitel"), "Kreise");
    EXPECT_EQ(m_w->helpTopic(), 820);
    TStringAlignGrid* g = grid("GKreis");
    // "Ohne" has no number and is missing here; it turns up in the list of the not takeable ones
    // below.
    EXPECT_EQ(column(g, 1), QStringList({"Nordkreis", "Südkreis"}));
    auto* combo = child<TVLComboBox>(m_w.get(), "cmbVerband");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), "Baden");
    // Without a mark nothing is taken over and the user is told so. The button itself stays
    // enabled for this list.
    click("btnKreiseUebernehmen");
    EXPECT_EQ(box().texts().last(), "Es sind keine Kreise markiert !");

    combo->setCurrentIndex(2);
    // SpeedButton1 gives the combo's association to every listed row, SpeedButton2 further down
    // only to the current row. So both get WFV first, then Südkreis alone is changed to BFV.
    click("SpeedButton1");
    EXPECT_EQ(column(g, 4), QStringList({"WFV", "WFV"}));
    combo->setCurrentIndex(1);
    g->setCurrentCell(rowOf(g, "Südkreis"), 1);
    click("SpeedButton2");
    EXPECT_EQ(column(g, 5), QStringList({"Westfalen", "Baden"}));
    click("btnAllesMark");
    click("btnKreiseUebernehmen");
    EXPECT_EQ(box().texts().last(), "Die Kreise wurden in die VORNIX 4 PLUS - Stammdaten übernommen!\n\nKreise: 2 neu, 0 geändert");
    // The inner ORDER BY feeds the rows to group_concat by number, which makes the string
    // predictable: K1 with WFV, then K2 with BFV.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT group_concat(Nummer || Verband, ',') FROM (SELECT * FROM Kreise ORDER BY Nummer)").toString(), "K1WFV,K2BFV");
    EXPECT_EQ(g->cellColor(1, 1), TStringAlignGrid::markColor()); // marks stay

    click("btnKreiseNichtOK");
    EXPECT_EQ(column(g, 1), QStringList({"Ohne"}));
    // Rows without number cannot be taken over, so the button is off for as long as this list is
    // shown.
    EXPECT_FALSE(child<QAbstractButton>(m_w.get(), "btnKreiseUebernehmen")->isEnabled());
    EXPECT_EQ(test::sourceSnapshot(m_root->path()), before);
}

// Follows a club with a blank in its number from the warning to the takeover, and one without any
// number from the second list into the first.
TEST_F(TakeoverWindow, ClubsCheckMarkSortCorrectAndTakeOver)
{
    OldInstallation old = installDefault();
    const auto before = test::sourceSnapshot(m_root->path());
    open();
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->click();
    // Only the messages of the page itself are to be counted below.
    box().clear();
    click("btnVereine");
    TStringAlignGrid* g = grid("GVerein");
    EXPECT_EQ(column(g, 1), QStringList({"Blau-Weiß", "FC Nord"}));
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Vereine übernehmen");
    EXPECT_EQ(box().shown[0].text, "Die Vereinsnummern der rot markierten Vereine enthalten ungültige Zeichen.\n"
                                   "Diese Vereine können nicht nach VORNIX 4 PLUS übernommen werden.");
    const int red = rowOf(g, "Blau-Weiß");
    EXPECT_EQ(g->cellColor(1, red), QColor(Qt::red));
    // Column 3 holds the number without its blank, as a proposal; column 0 keeps "48 12".
    EXPECT_EQ(g->cell(3, red), "4812");

    // Sorting: the header of column 0 sorts by number, any other by name.
    m_w->headerPress(g, 0);
    // By number FC Nord comes first, since "4711" sorts before "48 12". A press on column 3
    // returns to the order by name, which is also the one the page opens with.
    EXPECT_EQ(column(g, 1), QStringList({"FC Nord", "Blau-Weiß"}));
    m_w->headerPress(g, 3);
    EXPECT_EQ(column(g, 1), QStringList({"Blau-Weiß", "FC Nord"}));

    // A red row: the first press whitens it, the second marks it.
    m_w->gridPress(g, 1, 1);
    EXPECT_EQ(g->cellColor(1, 1), TStringAlignGrid::unmarkedColor());
    m_w->gridPress(g, 1, 1);
    EXPECT_EQ(g->cellColor(1, 1), TStringAlignGrid::markColor());
    click("btnVereineUebernehmen");
    EXPECT_EQ(box().texts().last(), "Die Vereine wurden in die VORNIX 4 PLUS - Stammdaten übernommen!\n\nVereine: 1 neu, 0 geändert");
    // The number arrives as it stands in column 0, with its blank, and not as the proposal of
    // column 3. The condition leaves out a club numbered 0, which is no club of the source.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT group_concat(VNr, ',') FROM Vereine WHERE VNr <> '0'").toString(), "48 12");

    // The not-takeable list: a typed number, Enter, saved: the club moves to the takeable list.
    click("btnVereineNichtOK");
    EXPECT_FALSE(child<QAbstractButton>(m_w.get(), "btnVereineUebernehmen")->isEnabled());
    ASSERT_EQ(column(g, 1), QStringList({"TuS Ohne"}));
    g->setCell(0, 1, "4713");
    // setCell and gridEnter do without an editor what typing a number and pressing Enter do; it is
    // the Enter that enables the save button.
    m_w->gridEnter(g);
    EXPECT_TRUE(child<QAbstractButton>(m_w.get(), "btnVereineSpeichern")->isEnabled());
    click("btnVereineSpeichern");
    EXPECT_TRUE(column(g, 1).isEmpty());
    click("btnVereineOK");
    // The order is by name: Blau-Weiß, FC Nord, TuS Ohne. Blau-Weiß is still listed although it
    // was taken over before.
    EXPECT_EQ(column(g, 0), QStringList({"48 12", "4711", "4713"}));
    click("btnMarkLoesch");
    EXPECT_EQ(g->cellColor(1, rowOf(g, "TuS Ohne")), TStringAlignGrid::unmarkedColor());
    EXPECT_EQ(test::sourceSnapshot(m_root->path()), before);
}

// The number 4711 occurs in the first and third row. Warning, error panel and takeover all have to
// keep to the order of the source, so that the first row wins.
TEST_F(TakeoverWindow, ADoubledClubNumberIsNamedAndTheFirstKept)
{
    // Not installDefault(), because its "48 12" would bring the message about invalid characters
    // as well, and exactly one message is expected here.
    OldInstallation old(m_root->path() + "/wine/drive_c/VORNIX3", false);
    old.write("Vereine.DB", {{{"VNr", "4711"}, {"VereinName", "FC Nord"}},
                             {{"VNr", "4712"}, {"VereinName", "SV Süd"}},
                             {{"VNr", "4711"}, {"VereinName", "Alt-Nord"}}});
    open();
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->click();
    box().clear();
    click("btnVereine");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "doppelte Vereinsnummern");
    EXPECT_EQ(box().shown[0].text, "In den Stammdaten wurden doppelte Vereinsnummern gefunden.\nBitte korrigieren Sie Ihre Daten.");
    QWidget* panel = child<QWidget>(m_w.get(), "PnlFehler");
    EXPECT_TRUE(panel->isVisibleTo(m_w.get()));
    // The players' page uses the same error panel, so it has to be moved to the page that
    // currently needs it.
    EXPECT_EQ(panel->parentWidget(), child<QWidget>(m_w.get(), "TVereine"));
    // Both rows, the first of the source first.
    using takeover::duplicateLine;
    EXPECT_EQ(child<QTextEdit>(m_w.get(), "LstFehler")->toPlainText().split('\n'),
              QStringList({duplicateLine("4711", "FC Nord", ""), duplicateLine("4711", "Alt-Nord", "")}));

    click("btnAllesMark");
    click("btnVereineUebernehmen");
    // All three rows are marked, but only two are new: 4711 FC Nord and 4712 SV Süd. The later
    // 4711 is left out instead of overwriting the first, so "geändert" stays 0.
    EXPECT_EQ(box().texts().last(), "Die Vereine wurden in die VORNIX 4 PLUS - Stammdaten übernommen!\n\nVereine: 2 neu, 0 geändert");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT group_concat(VNr || ' ' || VereinName, ',') FROM Vereine WHERE VNr <> '0'").toString(),
              "4711 FC Nord,4712 SV Süd");
    // The user sees which row was left.
    EXPECT_TRUE(panel->isVisibleTo(m_w.get()));
    EXPECT_TRUE(label("lblFehlerTitel").startsWith("doppelte Vereinsnummern: nicht übernommen"));
    // Before the takeover the list held both rows with the doubled number, now it holds only the
    // one that was left.
    EXPECT_EQ(child<QTextEdit>(m_w.get(), "LstFehler")->toPlainText(), duplicateLine("4711", "Alt-Nord", ""));
}

// The help number has to change back as well when the user returns to the first page, not only on
// the way forward.
TEST_F(TakeoverWindow, HelpNumbersFollowThePage)
{
    installDefault();
    open();
    EXPECT_EQ(m_w->helpTopic(), 800);
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->click();
    click("btnVereine");
    EXPECT_EQ(m_w->helpTopic(), 830);
    click("btnProgramm");
    EXPECT_EQ(m_w->helpTopic(), 800);
    EXPECT_EQ(label("lblTitel"), "Programmauswahl");
}

// Covers the question about correcting pass numbers, the list of doubled ones with its printout,
// the stricter check at Enter, and a player whose club has no number.
TEST_F(TakeoverWindow, PlayersCheckNumbersListDuplicatesAndPrintThem)
{
    OldInstallation old = installDefault();
    // Replaces the players of installDefault(). One number is doubled, one holds a blank, one a
    // slash; Berg belongs to the third club, the one without number.
    old.write("Spieler.DB", {{{"Passnummer", "100"}, {"Name", "Adam"}, {"Vorname", "A"}, {"Verein", 1}},
                             {{"Passnummer", "100"}, {"Name", "Berg"}, {"Vorname", "B"}, {"Verein", 3}},
                             {{"Passnummer", "2 00"}, {"Name", "Blank"}, {"Vorname", "C"}, {"Verein", 1}},
                             {{"Passnummer", "3/00"}, {"Name", "Strich"}, {"Vorname", "D"}, {"Verein", 1}}});
    const auto before = test::sourceSnapshot(m_root->path());
    open();
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->click();
    box().clear();
    // The question opens inside the click on btnSpieler, so the answer has to be waiting before
    // it.
    box().answer(Answer::Yes); // correct the numbers
    click("btnSpieler");
    EXPECT_EQ(m_w->helpTopic(), 850);
    TStringAlignGrid* g = grid("GSpieler");
    // The question about the numbers comes first, the message about the doubled ones second.
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_TRUE(box().shown[0].text.endsWith("Soll das Programm versuchen die Passnummern zu korrigieren ?"));
    EXPECT_EQ(box().shown[1].title, "doppelte Passnummern");
    // The correction takes the slash out, "3/00" becomes "300", but leaves the blank in "2 00".
    // The rows stand in the order of the names.
    EXPECT_EQ(column(g, 0), QStringList({"100", "100", "2 00", "300"})); // the blank is allowed here
    EXPECT_EQ(g->cellColor(1, rowOf(g, "Blank C")), TStringAlignGrid::unmarkedColor());
    // Only the club cell is looked at here: the player's own number is fine, it is the club that
    // lacks one.
    EXPECT_EQ(g->cellColor(3, rowOf(g, "Berg B")), QColor(Qt::red)); // club without number
    EXPECT_TRUE(child<QLabel>(m_w.get(), "lblHinweis")->isVisibleTo(m_w.get()));
    EXPECT_TRUE(child<QWidget>(m_w.get(), "PnlFehler")->isVisibleTo(m_w.get()));
    const QStringList lines = child<QTextEdit>(m_w.get(), "LstFehler")->toPlainText().split('\n');
    // One line for each of the two players sharing 100; the other two numbers occur once and are
    // not listed.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("   100       \tAdam A"));

    QTemporaryDir out;
    // Sends the printout as a PDF into the given folder, under the title of the list. The variable
    // is removed directly after the click and before any check, so later tests do not inherit it.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out.path()));
    click("btnFehlerDrucken");
    qunsetenv("VNX_REPORT_DIR");
    const QString printed = test::pdfText(out.path() + "/doppelte Passnummern.pdf");
    EXPECT_TRUE(printed.contains("Adam A")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Berg B")) << printed.toStdString();

    // At Enter the blank is no longer allowed.
    m_w->gridEnter(g);
    EXPECT_EQ(g->cellColor(1, rowOf(g, "Blank C")), QColor(Qt::red));
    EXPECT_TRUE(child<QAbstractButton>(m_w.get(), "btnSpielerSpeichern")->isEnabled());

    // "alle Spieler": the player without club number comes as club "0".
    child<QRadioButton>(m_w.get(), "chkGueltigeSpieler_1")->click();
    // The row can be marked although its club cell is red, because all players are wanted now and
    // not just the valid ones.
    m_w->gridPress(g, 1, rowOf(g, "Berg B"));
    click("btnSpielerUebernehmen");
    EXPECT_EQ(box().texts().last(), "Die Spieler wurden in die VORNIX 4 PLUS - Stammdaten übernommen!\n\nSpieler: 1 neu, 0 geändert");
    // The two columns run together: club "0", then the name Berg.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT Verein || Name FROM Spieler").toString(), "0Berg");
    EXPECT_EQ(test::sourceSnapshot(m_root->path()), before);
}

TEST_F(TakeoverWindow, PitchesAddressesCatalogueAndKickOffPages)
{
    OldInstallation old = installDefault();
    // Three cases for the club number as a substitute: a pitch with its own number, one without
    // whose club has 4711, and one without whose club has none either.
    old.write("Platz.DB", {{{"PlNummer", "P1"}, {"PlBezeichnung", "Sportpark"}, {"PlVerein", 1}},
                           {{"PlBezeichnung", "Aue"}, {"PlVerein", 1}},
                           {{"PlBezeichnung", "Bach"}, {"PlVerein", 3}}});
    old.write("Adressen.DB", {{{"AdrName", "Meier"}, {"AdrVorname", "Max"}, {"AdrVerein", 3}}});
    old.write("Katalog.DB", {{{"Nummer", "1"}, {"Text1", "Eins"}}});
    open();
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->click();
    EXPECT_TRUE(child<QAbstractButton>(m_w.get(), "btnKatalog")->isEnabled());

    click("btnPlatz");
    TStringAlignGrid* g = grid("GPlatz");
    // By name, so the rows below are 1 Aue, 2 Bach, 3 Sportpark; only Sportpark has a number and
    // can be marked at this point.
    EXPECT_EQ(column(g, 1), QStringList({"Aue", "Bach", "Sportpark"}));
    EXPECT_TRUE(child<QLabel>(m_w.get(), "lblPlFehler")->isVisibleTo(m_w.get()));
    m_w->gridPress(g, 1, 1); // red: no change
    EXPECT_EQ(g->cellColor(1, 1), QColor(Qt::red));
    // Marking everything passes over red rows, just as a single press does. On the clubs' page a
    // press does whiten a red row, so the pages differ here.
    click("btnAllesMark");
    EXPECT_EQ(g->cellColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(g->cellColor(1, 3), TStringAlignGrid::markColor());
    click("btnPlatzVerein");
    // Aue receives the number of its club and turns white. Bach stays empty and red because TuS
    // Ohne has none to give, and Sportpark keeps its own P1.
    EXPECT_EQ(column(g, 0), QStringList({"4711", "", "P1"}));
    EXPECT_EQ(g->cellColor(1, 1), TStringAlignGrid::unmarkedColor());
    EXPECT_EQ(g->cellColor(1, 2), QColor(Qt::red));

    click("btnAdressen");
    TStringAlignGrid* a = grid("GAdressen");
    // Only the club cell is red; the address can be marked and unmarked all the same, in column 0.
    EXPECT_EQ(a->cellColor(4, 1), QColor(Qt::red)); // the club has no number
    m_w->gridPress(a, 0, 1);
    EXPECT_EQ(a->cellColor(0, 1), TStringAlignGrid::markColor());
    m_w->gridPress(a, 0, 1);
    EXPECT_EQ(a->cellColor(0, 1), TStringAlignGrid::unmarkedColor());

    click("btnKatalog");
    // The label belongs to a finished takeover, so it must be hidden until the button was pressed.
    EXPECT_FALSE(child<QLabel>(m_w.get(), "lblKatalog")->isVisibleTo(m_w.get()));
    click("btnKatalogUebernehmen");
    EXPECT_EQ(box().texts().last(), "Der Katalog wurde in die VORNIX 4 PLUS - Stammdaten übernommen!\n\nKatalog: 1 neu, 0 geändert");
    EXPECT_TRUE(child<QLabel>(m_w.get(), "lblKatalog")->isVisibleTo(m_w.get()));

    box().clear();
    click("btnAnstoss"); // no Anstoss.DB in the source: the reader's message
    // A table that is not there gives the same message as a damaged one, and the page then offers
    // no takeover.
    EXPECT_EQ(box().texts(), QStringList({"Die Tabelle Anstoss.DB der Quelle ist beschädigt oder hat ein unbekanntes Format."}));
    EXPECT_FALSE(child<QAbstractButton>(m_w.get(), "btnAnstossUebernehmen")->isEnabled());
}

// Space marks and unmarks the highlighted row in its mark column, whichever cell of the row is
// current, as a press on the mark column does; walking and Enter mark nothing.
TEST_F(TakeoverWindow, KeysMarkTheHighlightedRow)
{
    OldInstallation old = installDefault();
    old.write("Adressen.DB", {{{"AdrName", "Meier"}, {"AdrVorname", "Max"}, {"AdrVerein", 1}},
                              {{"AdrName", "Schulz"}, {"AdrVorname", "Eva"}, {"AdrVerein", 1}}});
    open();
    // This test sends real keys to the grid, which needs a shown window for the focus.
    m_w->show();
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->click();
    // The mark column differs between the pages: column 1 for the clubs, column 0 for the
    // addresses.
    const struct {
        const char* page;
        const char* grid;
        int markCol;
    } pages[] = {{"btnVereine", "GVerein", 1}, {"btnAdressen", "GAdressen", 0}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.grid);
        click(p.page);
        TStringAlignGrid* g = grid(p.grid);
        // Remembered rather than assumed white: on the clubs' page row 1 is Blau-Weiß with its red
        // "48 12", and that red must survive the keys as well.
        const QColor first = g->cellColor(p.markCol, 1);
        g->setFocus(Qt::TabFocusReason);
        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
        // A walk from the first cell through rows and columns with an Enter in between. It ends on
        // row 2, away from where it began, so Space afterwards has to find the mark column by
        // itself.
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return, Qt::Key_Up, Qt::Key_Down})
            QTest::keyClick(g, k);
        EXPECT_EQ(g->cellColor(p.markCol, 2), TStringAlignGrid::unmarkedColor());
        QTest::keyClick(g, Qt::Key_Space);
        EXPECT_EQ(g->cellColor(p.markCol, 2), TStringAlignGrid::markColor());
        EXPECT_EQ(g->cellColor(p.markCol, 1), first);
        QTest::keyClick(g, Qt::Key_Space);
        EXPECT_EQ(g->cellColor(p.markCol, 2), TStringAlignGrid::unmarkedColor());
    }
}

// Typed into the real window, keys alone: numbers holding a letter the check does not allow are
// corrected in the grid (typing, Enter on to the next row), a wrong value left by Tab or Enter
// shows red, Escape closes only the editor; "Änderungen speichern" keeps the corrections for the
// window, the rows are taken over with them, and the source is never written.
TEST_F(TakeoverWindow, RedNumbersAreCorrectedByTypingAndTakenOver)
{
    // Both the first club and the first player have a letter in their number that the check
    // rejects, "47ü1" and "10ä1"; the second of each is correct and serves as the row Enter moves
    // on to.
    OldInstallation old(m_root->path() + "/wine/drive_c/VORNIX3", false);
    old.write("Vereine.DB", {{{"VNr", "47ü1"}, {"VereinName", "FC Nord"}}, {{"VNr", "4712"}, {"VereinName", "SV Süd"}}});
    old.write("Spieler.DB", {{{"Passnummer", "10ä1"}, {"Name", "Adam"}, {"Vorname", "A"}, {"Verein", 1}},
                             {{"Passnummer", "1002"}, {"Name", "Berg"}, {"Vorname", "B"}, {"Verein", 2}}});
    old.write("Platz.DB", {{{"PlBezeichnung", "Aue"}, {"PlVerein", 2}}});
    const auto before = test::sourceSnapshot(m_root->path());
    open();
    ui::prepareForm(m_w.get());
    m_w->show();
    m_w->activateWindow();
    // The keys below go to QApplication::focusWidget(), which is null as long as no window of the
    // application is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_w.get()));
    // Works a button as a keyboard user does, with focus and Space, so that the focus changes of
    // the real window take part in the test.
    const auto press = [this](const char* name) {
        auto* b = child<QAbstractButton>(m_w.get(), name);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
    };
    // Sends each character separately and asks for the focus anew each time: the first one opens
    // the cell's editor, which then has the focus and must get the rest.
    const auto type = [](const QString& text) {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), k, m); };
    press("chkImportAus_0");
    box().clear();
    press("btnVereine");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Vereine übernehmen");
    TStringAlignGrid* g = grid("GVerein");
    auto* save = child<QAbstractButton>(m_w.get(), "btnVereineSpeichern");
    // Listed by name, so the wrong number is in row 1 and the correct one in row 2.
    ASSERT_EQ(column(g, 0), QStringList({"47ü1", "4712"}));
    EXPECT_EQ(g->cellColor(1, 1), QColor(Qt::red));

    g->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Home, Qt::ControlModifier);
    // A name is no number: F2 and typing leave it as it is.
    key(Qt::Key_Right);
    key(Qt::Key_F2);
    type("X");
    // The focus staying in the grid shows that no editor was opened for the name column.
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->cell(1, 1), "FC Nord");
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // the name search ends: Space marks again
    key(Qt::Key_Left);
    EXPECT_FALSE(save->isEnabled());
    // Typing replaces the number; Enter keeps it, the red goes, the next row's number is current.
    type("4711");
    EXPECT_NE(QApplication::focusWidget(), g); // the cell's editor
    key(Qt::Key_Return);
    EXPECT_EQ(g->cell(0, 1), "4711");
    EXPECT_EQ(g->cellColor(1, 1), TStringAlignGrid::unmarkedColor());
    // Enter moves on to the next row but stays in the number column, so a list of numbers can be
    // typed one below the other.
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(g->currentColumn(), 0);
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_TRUE(save->isEnabled());
    // Escape in the editor: the editor closes, the number stays, the window stays open.
    key(Qt::Key_F2);
    type("99");
    key(Qt::Key_Escape);
    // The typed "99" is dropped with the editor.
    EXPECT_EQ(g->cell(0, 2), "4712");
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_TRUE(m_w->isVisible());
    // A wrong number left by Tab: kept as typed and red, and the focus leaves the grid.
    type("48#12");
    key(Qt::Key_Tab);
    // The wrong value is not rolled back, so the user can see what was typed and correct it.
    EXPECT_EQ(g->cell(0, 2), "48#12");
    EXPECT_EQ(g->cellColor(1, 2), QColor(Qt::red));
    EXPECT_FALSE(g->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == g);
    // One left by Enter turns red as well; typed again, it is white.
    g->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Home, Qt::ControlModifier);
    type("47 11");
    key(Qt::Key_Return);
    // A blank turns a club number red at Enter, unlike the blank in a pass number when the
    // players' page opens.
    EXPECT_EQ(g->cellColor(1, 1), QColor(Qt::red));
    // Enter had gone on to row 2, so one step up returns to the red row. Its next Enter leads to
    // row 2 again, where "4712" replaces "48#12".
    key(Qt::Key_Up);
    type("4711");
    key(Qt::Key_Return);
    type("4712");
    key(Qt::Key_Return);
    EXPECT_EQ(column(g, 0), QStringList({"4711", "4712"}));
    EXPECT_EQ(g->cellColor(1, 1), TStringAlignGrid::unmarkedColor());
    EXPECT_EQ(g->cellColor(1, 2), TStringAlignGrid::unmarkedColor());

    // Saved: listed again with the corrections, no red and no message.
    box().clear();
    press("btnVereineSpeichern");
    // Saving reads and checks the list again, so a correction that was lost would bring the
    // message about invalid characters back.
    EXPECT_TRUE(box().shown.empty()) << box().texts().join('|').toStdString();
    EXPECT_EQ(column(g, 0), QStringList({"4711", "4712"}));
    EXPECT_EQ(g->cellColor(1, 1), TStringAlignGrid::unmarkedColor());
    g->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Home, Qt::ControlModifier);
    // Space marks row 1, then row 2. The two rows are white by now, so a single press is enough
    // for each.
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    press("btnVereineUebernehmen");
    EXPECT_EQ(box().texts().last(), "Die Vereine wurden in die VORNIX 4 PLUS - Stammdaten übernommen!\n\nVereine: 2 neu, 0 geändert");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT group_concat(VNr || ' ' || VereinName, ',') FROM Vereine WHERE VNr <> '0'").toString(),
              "4711 FC Nord,4712 SV Süd");

    // The players list the corrected club number; a pass number is corrected the same way.
    box().clear();
    box().answer(Answer::No); // the program's own correction is not wanted
    press("btnSpieler");
    TStringAlignGrid* p = grid("GSpieler");
    ASSERT_EQ(column(p, 1), QStringList({"Adam A", "Berg B"}));
    // The source still says "47ü1"; the 4711 shown here comes from the correction saved on the
    // clubs' page, which the other pages of this window use as well.
    EXPECT_EQ(column(p, 3), QStringList({"4711", "4712"}));
    EXPECT_EQ(p->cellColor(1, 1), QColor(Qt::red));
    p->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Home, Qt::ControlModifier);
    type("1001");
    key(Qt::Key_Return);
    EXPECT_EQ(p->cellColor(1, 1), TStringAlignGrid::unmarkedColor());
    // As with the clubs, Enter had moved on to the second player, so marking starts one row up.
    key(Qt::Key_Up);
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    press("btnSpielerUebernehmen");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT group_concat(Passnummer || ' ' || Name || ' ' || Verein, ',') FROM Spieler").toString(),
              "1001 Adam 4711,1002 Berg 4712");

    // A pitch without number gets one typed: white, markable and taken over with it.
    press("btnPlatz");
    TStringAlignGrid* pl = grid("GPlatz");
    // The pitch has a club with a number, but no number of its own, and that alone makes it red.
    EXPECT_EQ(pl->cellColor(1, 1), QColor(Qt::red));
    pl->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Home, Qt::ControlModifier);
    type("P7");
    key(Qt::Key_Return);
    EXPECT_EQ(pl->cellColor(1, 1), TStringAlignGrid::unmarkedColor());
    // The notice goes with the last red pitch; there is just the one.
    EXPECT_FALSE(child<QLabel>(m_w.get(), "lblPlFehler")->isVisibleTo(m_w.get()));
    key(Qt::Key_Space);
    press("btnPlatzUebernehmen");
    // Club 2 of the source is written as its number, 4712.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT PlNummer || ' ' || PlVerein FROM Platz").toString(), "P7 4712");

    // The address book has no number to correct.
    press("btnAdressen");
    EXPECT_EQ(grid("GAdressen")->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Corrections were saved and three kinds of rows taken over, and the old tables are still as
    // they were at the start.
    EXPECT_EQ(test::sourceSnapshot(m_root->path()), before);
}

// A look at the window on the district: with VNX_SHOT_OUT set, the choice, club and player pages
// of an older installation written from the test data are saved as PNG, and the installation
// beside them.
TEST_F(TakeoverWindow, Shot)
{
    const QString out = qEnvironmentVariable("VNX_SHOT_OUT");
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_OUT not set";
    OldInstallation old = installDefault();
    // Two players share a number and one belongs to the club without number, so the picture shows
    // the error list and red cells.
    old.write("Spieler.DB", {{{"Passnummer", "100"}, {"Name", "Adam"}, {"Vorname", "A"}, {"Verein", 1}},
                             {{"Passnummer", "100"}, {"Name", "Berg"}, {"Vorname", "B"}, {"Verein", 3}}});
    open();
    m_w->resize(1016, 736);
    m_w->show();
    child<QRadioButton>(m_w.get(), "chkImportAus_0")->click();
    // Lets pending layout and paint events run, so that the picture shows the finished page.
    QApplication::processEvents();
    m_w->grab().save(out + "/takeover_choice.png");
    click("btnVereine");
    // Row 2 is FC Nord, which this press marks; row 1 stays red, so both colours are in the
    // picture.
    m_w->gridPress(grid("GVerein"), 1, 2);
    QApplication::processEvents();
    m_w->grab().save(out + "/takeover_clubs.png");
    click("btnSpieler");
    QApplication::processEvents();
    m_w->grab().save(out + "/takeover_players.png");
    // The installation stays beside the pictures, to take it over in the running program.
    const QDir from(old.programFolder());
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path relative to the program folder is kept, so the subfolders of the installation
        // are rebuilt in the copy.
        const QString to = out + "/VORNIX3/" + from.relativeFilePath(file);
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy does not overwrite an existing file, so one left by an earlier run has to go
        // first.
        QFile::remove(to);
        QFile::copy(file, to);
    }
}

// "Änderungen speichern" pressed by keys gives the keys back to the list the numbers were typed
// in, on the clubs' and the players' page: a second Enter runs no takeover and no page turns.
TEST_F(TakeoverWindow, AfterSavingTheCorrectionsTheKeysAreInTheList)
{
    OldInstallation old(m_root->path() + "/wine/drive_c/VORNIX3", false);
    old.write("Vereine.DB", {{{"VNr", "47ü1"}, {"VereinName", "FC Nord"}}, {{"VNr", "4712"}, {"VereinName", "SV Süd"}}});
    old.write("Spieler.DB", {{{"Passnummer", "10ä1"}, {"Name", "Adam"}, {"Vorname", "A"}, {"Verein", 2}},
                             {{"Passnummer", "1002"}, {"Name", "Berg"}, {"Vorname", "B"}, {"Verein", 2}}});
    open();
    ui::prepareForm(m_w.get());
    m_w->show();
    m_w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_w.get()));
    const auto press = [this](const char* name) {
        auto* b = child<QAbstractButton>(m_w.get(), name);
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
    };
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    press("chkImportAus_0");
    auto* pages = child<QStackedWidget>(m_w.get(), "PageControl");
    // The same steps for both pages; number is the correct value typed over the red one in row 1.
    const struct {
        const char* page;
        const char* grid;
        const char* save;
        const char* number;
    } kinds[] = {{"btnVereine", "GVerein", "btnVereineSpeichern", "4711"}, {"btnSpieler", "GSpieler", "btnSpielerSpeichern", "1001"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.grid);
        box().clear();
        // Waiting for the question about the pass numbers on the players' page. With Yes the
        // program itself would correct them and row 1 might no longer be red.
        box().answer(Answer::No); // no correction by the program
        press(k.page);
        TStringAlignGrid* g = grid(k.grid);
        // The rest makes sense only if there is something to correct, hence an ASSERT.
        ASSERT_EQ(g->cellColor(1, 1), QColor(Qt::red));
        g->setFocus(Qt::TabFocusReason);
        QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), k.number);
        key(Qt::Key_Return);
        ASSERT_TRUE(child<QAbstractButton>(m_w.get(), k.save)->isEnabled());
        // Remembered after the page was opened, to show that the later Enter does not leave it.
        const int page = pages->currentIndex();
        press(k.save);
        // Saving rebuilds the list and the pressed button had the focus; the grid has to receive
        // it back explicitly.
        EXPECT_EQ(QApplication::focusWidget(), g) << QApplication::focusWidget()->objectName().toStdString();
        box().clear();
        // The Enter a user presses once too often: it goes to whatever has the focus now and must
        // bring neither a message nor another page.
        key(Qt::Key_Return);
        EXPECT_TRUE(box().shown.empty()) << box().texts().join('|').toStdString();
        EXPECT_EQ(pages->currentIndex(), page);
    }
    // No takeover was started on either page, so the database holds no club of the source and no
    // player.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM Vereine WHERE VNr <> '0'").toInt(), 0);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM Spieler").toInt(), 0);
}
