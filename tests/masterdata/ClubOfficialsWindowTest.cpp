/*
 * Drives three master-data windows, for club functions, club officials and the club start page,
 * against a small database and checks both the widgets and the stored rows. The fixture writes two
 * clubs, two functions and four officials through SQL before a window is built, since the windows
 * load their rows on opening. Tests then act through widgets found by object name and read the
 * result back from the tables. Questions and messages go through the fixture's box(), whose answer
 * has to be set before the click that raises the question. Windows that would open modally are
 * caught by a runner that TearDown removes again.
 */
#include "MasterDataFixture.h"

#include "common/RowKeys.h"
#include "core/Global.h"
#include "masterdata/ui/FieldBinding.h"
#include "masterdata/ui/TFunktion.h"
#include "masterdata/ui/TfrmVereine2.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace vnx;
using vnx::test::MasterDataTest;
using vnx::test::RowKey;
using vnx::ui::TFunktion;
using vnx::ui::TfrmVereine2;

namespace {

// The officials are inserted out of name order (Zander, Albers, Berg, Meyer) and the functions out
// of alphabetical order, so a sorted display can be told from a display in storage order.
class ClubOfficials : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        addClub("A1", "Adler");
        addClub("B2", "Birke");
        // The table is emptied first so that exactly two functions exist; the counts and row
        // numbers in the tests rest on this.
        exec("DELETE FROM Funktion");
        exec("INSERT INTO Funktion (Funktion) VALUES ('Kassierer'), ('Jugendleiter')");
        // Club A1 also gets a chairman's function. This gives a rename or delete a second table to
        // reach, while B2's stays empty.
        exec("UPDATE Vereine SET PFunktion = 'Kassierer' WHERE VNr = 'A1'");
        addOfficial("A1", "Zander", "Kassierer");
        addOfficial("B2", "Albers", "Kassierer");
        addOfficial("B2", "Berg", "Jugendleiter");
        addOfficial("A1", "Meyer", "Jugendleiter");
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT skips its own reset. The runner may hold references
        // to locals of that test, so it is cleared here as well.
        ui::setModalRunner({});
        MasterDataTest::TearDown();
    }
    void addOfficial(const QString& club, const QString& name, const QString& function)
    {
        exec("INSERT INTO Vereine2 (VNr, Name, Funktion, Ort) VALUES (?, ?, ?, 'Nordstadt')", {club, name, function});
    }
    // Reads one function column in insertion order, which for the officials is Zander, Albers,
    // Berg, Meyer. NULL is turned into an empty string, so a cleared function and one that was
    // never set compare equal. The row with VNr '0' is left out.
    QStringList functionsOf(const QString& table, const QString& field)
    {
        QStringList out;
        // Table and column names cannot be bound as SQL parameters, so they are put into the text.
        // Pass only literals from the tests here.
        QSqlQuery q = db::exec(masterDb(), QString("SELECT COALESCE(%1, '') FROM %2 WHERE VNr <> '0' ORDER BY rowid").arg(field, table));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // A text that is not in the box gives index -1 and so empties the choice. Setting the index in
    // code does not emit activated(); a test that needs that signal has to emit it itself.
    static void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
};

// Returns the entries in display order, so comparing the result checks the sorting along with the
// content.
QStringList listOf(const TFunktion& w)
{
    QStringList out;
    auto* l = w.findChild<QListWidget*>("lstFunktion");
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

// A rename and then a delete of the same function are followed into the officials and the
// chairman's column. The rename has to rewrite both; the delete has to empty both while the
// officials themselves stay.
TEST_F(ClubOfficials, RenameAndDeleteReachOfficialsAndChairmen)
{
    TFunktion w;
    EXPECT_EQ(listOf(w), (QStringList{"Jugendleiter", "Kassierer"}));
    EXPECT_EQ(w.findChild<QLineEdit*>("edFunktion")->text(), "Jugendleiter");
    auto* list = w.findChild<QListWidget*>("lstFunktion");
    // Row 1 is "Kassierer", because the list is sorted although "Kassierer" was stored first.
    list->setCurrentRow(1);
    EXPECT_EQ(w.findChild<QLabel*>("lblModus")->text(), "Funktion bearbeiten");
    w.findChild<QLineEdit*>("edFunktion")->setText("Kassenwart");
    w.findChild<QPushButton*>("btnSpeichern")->click();
    // Zander and Albers held the renamed function and come first by rowid; Berg and Meyer keep
    // theirs.
    EXPECT_EQ(functionsOf("Vereine2", "Funktion"), (QStringList{"Kassenwart", "Kassenwart", "Jugendleiter", "Jugendleiter"}));
    EXPECT_EQ(functionsOf("Vereine", "PFunktion"), (QStringList{"Kassenwart", ""}));
    // Saving leaves no function chosen and an empty field, so the delete below needs a fresh
    // selection.
    EXPECT_EQ(w.mode(), TFunktion::Mode::None);
    EXPECT_EQ(w.findChild<QLineEdit*>("edFunktion")->text(), "");

    list->setCurrentRow(1);
    // The question is raised and answered inside click(), so the answer must be in place
    // beforehand.
    box().answer(Answer::Yes);
    w.findChild<QPushButton*>("btnLoeschen")->click();
    EXPECT_EQ(box().texts().last(), "Soll die Funktion \"Kassenwart\" gelöscht werden ?");
    EXPECT_EQ(listOf(w), QStringList{"Jugendleiter"});
    EXPECT_EQ(functionsOf("Vereine2", "Funktion"), (QStringList{"", "", "Jugendleiter", "Jugendleiter"}));
    EXPECT_EQ(functionsOf("Vereine", "PFunktion"), (QStringList{"", ""}));
    EXPECT_EQ(count("Funktion"), 1);
}

// The highlighted function is the one the question names and the delete removes.
TEST_F(ClubOfficials, FunctionDeleteTakesTheRowTheKeysHighlighted)
{
    exec("INSERT INTO Funktion (Funktion) VALUES ('Platzwart'), ('Schriftführer')");
    // In list order: Jugendleiter, Kassierer, Platzwart, Schriftführer.
    struct Case {
        // -1 means that no row is clicked and the keys start from the row the window opens on.
        int clicked;
        std::vector<RowKey> keys;
        const char* chosen;
    };
    // The window opens on row 0. Down, Down, Up therefore runs 0, 1, 2, 1 and ends on "Kassierer";
    // a click on row 3 followed by Up ends on row 2, "Platzwart".
    const Case cases[] = {
        {-1, {{Qt::Key_Down}}, "Kassierer"},
        {-1, {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}}, "Kassierer"},
        {-1, {{Qt::Key_End, Qt::ControlModifier}}, "Schriftführer"},
        {3, {{Qt::Key_Up}}, "Platzwart"},
    };
    for (const Case& c : cases) {
        // A new window per case puts the highlight back on row 0, so no case depends on where the
        // one before ended.
        TFunktion w;
        w.show();
        auto* list = w.findChild<QListWidget*>("lstFunktion");
        if (c.clicked >= 0)
            vnx::test::clickRow(list, c.clicked);
        vnx::test::pressKeys(list, c.keys);
        const QString chosen = QString::fromUtf8(c.chosen);
        EXPECT_EQ(list->currentItem()->text(), chosen);
        EXPECT_EQ(w.findChild<QLineEdit*>("edFunktion")->text(), chosen);
        box().clear();
        // Answering "No" keeps all four functions, which the later cases need for their row
        // numbers.
        box().answer(Answer::No);
        w.findChild<QPushButton*>("btnLoeschen")->click();
        EXPECT_EQ(box().texts(), QStringList{"Soll die Funktion \"" + chosen + "\" gelöscht werden ?"});
        EXPECT_EQ(count("Funktion"), 4);
    }
    TFunktion w;
    auto* list = w.findChild<QListWidget*>("lstFunktion");
    // Two steps down from row 0 reach row 2, "Platzwart". No official holds it, so the delete must
    // leave the officials' functions as they are.
    vnx::test::pressKeys(list, {{Qt::Key_Down}, {Qt::Key_Down}});
    box().answer(Answer::Yes);
    w.findChild<QPushButton*>("btnLoeschen")->click();
    EXPECT_EQ(listOf(w), (QStringList{"Jugendleiter", "Kassierer", QString::fromUtf8("Schriftführer")}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Funktion WHERE Funktion = 'Platzwart'").toInt(), 0);
    EXPECT_EQ(count("Funktion"), 3);
    EXPECT_EQ(functionsOf("Vereine2", "Funktion"), (QStringList{"Kassierer", "Kassierer", "Jugendleiter", "Jugendleiter"}));
}

// The form shows the highlighted official of the list, whether keys or a click chose it.
TEST_F(ClubOfficials, ListShowsTheRowTheKeysHighlighted)
{
    // In name order: Albers, Berg, Meyer, Zander.
    struct Case {
        int clicked;
        std::vector<RowKey> keys;
        const char* shown;
    };
    // The same key paths as for the functions, now over four names. Ctrl+End reaches row 3,
    // "Zander", and Up from a clicked row 3 gives row 2, "Meyer".
    const Case cases[] = {
        {-1, {{Qt::Key_Down}}, "Berg"},
        {-1, {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}}, "Berg"},
        {-1, {{Qt::Key_End, Qt::ControlModifier}}, "Zander"},
        {3, {{Qt::Key_Up}}, "Meyer"},
    };
    for (const Case& c : cases) {
        TfrmVereine2 w(false);
        w.show();
        w.findChild<QPushButton*>("btnListe")->click();
        auto* grid = w.findChild<QTableWidget*>("GListe");
        ASSERT_EQ(grid->rowCount(), 4);
        if (c.clicked >= 0)
            vnx::test::clickRow(grid, c.clicked);
        vnx::test::pressKeys(grid, c.keys);
        // Grid, input field and dataset are compared separately, because a highlight that moves
        // without the dataset would let a later save or delete hit another official.
        EXPECT_EQ(grid->item(grid->currentRow(), 0)->text(), c.shown);
        EXPECT_EQ(w.findChild<QLineEdit*>("edName")->text(), c.shown);
        EXPECT_EQ(w.dataset().text("Name"), c.shown);
    }
    EXPECT_EQ(count("Vereine2"), 4);
}

// Pressing "neu" while a function is being edited stores that function first and then switches to
// a new one. The unchanged name must neither add a second row nor disturb the officials. The last
// part opens a second window on an emptied table.
TEST_F(ClubOfficials, NewFunctionRightAfterASelectionSavesThatFirst)
{
    TFunktion w;
    auto* list = w.findChild<QListWidget*>("lstFunktion");
    list->setCurrentRow(1);
    w.findChild<QPushButton*>("btnNeu")->click();
    EXPECT_EQ(w.mode(), TFunktion::Mode::New);
    EXPECT_EQ(count("Funktion"), 2) << "re-saved under its unchanged name, nothing added";
    EXPECT_EQ(functionsOf("Vereine2", "Funktion"), (QStringList{"Kassierer", "Kassierer", "Jugendleiter", "Jugendleiter"}));
    w.findChild<QLineEdit*>("edFunktion")->setText("Platzwart");
    w.findChild<QPushButton*>("btnSpeichern")->click();
    EXPECT_EQ(count("Funktion"), 3);
    EXPECT_EQ(listOf(w).last(), "Platzwart");

    // The first window has its list loaded already; the second one reads the table afresh and
    // finds nothing.
    exec("DELETE FROM Funktion");
    TFunktion empty;
    EXPECT_TRUE(listOf(empty).isEmpty());
    // An empty list opens on a new function, as its heading says.
    EXPECT_EQ(empty.mode(), TFunktion::Mode::New);
    EXPECT_EQ(empty.findChild<QLabel*>("lblModus")->text(), "neue Funktion");
}

// "speichern" never does nothing in silence: a name typed with no function chosen (after a
// save, or into an empty list) is added; an empty name and "löschen" with nothing chosen are
// told. Typed and pressed by keys.
TEST_F(ClubOfficials, SaveWithoutAChosenFunctionAddsOrTells)
{
    // One row describes the state before the command, the text typed, the button pressed and the
    // outcome. With told set to nullptr no message may appear, and functions is the row count
    // afterwards: two stored plus "Platzwart" gives 3, an empty table plus "Platzwart" gives 1.
    struct Case {
        bool emptyList;
        bool saveFirst; // a rename stored first leaves no function chosen
        const char* typed;
        const char* command;
        const char* told;
        int functions;
    } cases[] = {
        {false, true, "Platzwart", "btnSpeichern", nullptr, 3},
        {true, false, "Platzwart", "btnSpeichern", nullptr, 1},
        {false, true, "", "btnSpeichern", "Geben Sie den Namen der Funktion ein.", 2},
        {false, true, "", "btnLoeschen", "Markieren Sie in der Liste die Funktion, die gelöscht werden soll.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.command + (c.emptyList ? " empty list" : ""));
        exec("DELETE FROM Funktion");
        if (!c.emptyList)
            exec("INSERT INTO Funktion (Funktion) VALUES ('Kassierer'), ('Jugendleiter')");
        box().clear();
        TFunktion w;
        w.show();
        auto* edit = w.findChild<QLineEdit*>("edFunktion");
        auto* save = w.findChild<QPushButton*>("btnSpeichern");
        // The window opens with the first function chosen. Saving it unchanged is enough to reach
        // the state in which none is chosen, and the assertion makes sure that the case really
        // starts there.
        if (c.saveFirst) {
            save->setFocus();
            QTest::keyClick(save, Qt::Key_Space);
            ASSERT_EQ(w.mode(), TFunktion::Mode::None);
        }
        // The typed keys are added to what the field holds. It is empty in each case, after the
        // save as well as with an empty list, so the field ends up with just the typed text.
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        auto* command = w.findChild<QPushButton*>(c.command);
        command->setFocus();
        QTest::keyClick(command, Qt::Key_Space);
        EXPECT_EQ(box().texts(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
        EXPECT_EQ(count("Funktion"), c.functions);
        if (!c.told) {
            EXPECT_TRUE(listOf(w).contains("Platzwart"));
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM Funktion WHERE Funktion = 'Platzwart'").toInt(), 1);
        }
        // Only the table Funktion is rebuilt between the cases, so the officials must still show
        // the functions from SetUp after each one.
        EXPECT_EQ(functionsOf("Vereine2", "Funktion"), (QStringList{"Kassierer", "Kassierer", "Jugendleiter", "Jugendleiter"}));
    }
}

// A row needs both a name and a club before it is stored. Moving on is refused with a message and
// the row stays open for completion; closing the window discards it silently.
TEST_F(ClubOfficials, ARowWithoutNameOrClubIsNotPosted)
{
    TfrmVereine2 w(false);
    EXPECT_EQ(w.findChild<QLineEdit*>("edName")->text(), "Albers") << "name order";
    w.findChild<QPushButton*>("btnNeu")->click();
    w.findChild<QLineEdit*>("edName")->setText("Neumann");
    // setText() does not emit textEdited(), so the signal a typing user would cause is sent by
    // hand.
    emit w.findChild<QLineEdit*>("edName")->textEdited("Neumann");
    w.findChild<QPushButton*>("btnWeiter")->click();
    EXPECT_EQ(box().texts(), QStringList{"Gegen Sie einen Namen und einen Verein ein!\n\nDer Datensatz wurde nicht gespeichert !"});
    // The refused row is still in insert state, so the club chosen next completes this same row
    // and "Neumann" need not be typed again.
    EXPECT_EQ(w.dataset().state(), db::Dataset::State::Insert);
    EXPECT_EQ(count("Vereine2"), 4);

    auto* club = w.findChild<QComboBox*>("cmbVNr");
    choose(club, "Birke");
    // Selecting by index is silent for activated(), so the user's choice is signalled separately.
    // The row must end up with the club's number "B2", not its name.
    emit club->activated(club->currentIndex());
    w.findChild<QPushButton*>("btnSpeichern")->click();
    EXPECT_EQ(count("Vereine2"), 5);
    EXPECT_EQ(scalar("SELECT VNr FROM Vereine2 WHERE Name = 'Neumann'").toString(), "B2");

    // Closing drops an incomplete row without a word.
    box().clear();
    w.findChild<QPushButton*>("btnNeu")->click();
    w.findChild<QLineEdit*>("edName")->setText("Ohne");
    emit w.findChild<QLineEdit*>("edName")->textEdited("Ohne");
    w.close();
    EXPECT_TRUE(box().texts().isEmpty());
    EXPECT_EQ(count("Vereine2"), 5);
}

// The search button needs both a function and a club, while the name field searches as it is typed
// into. Both searches move to a record and keep the other officials reachable.
TEST_F(ClubOfficials, SearchByFunctionAndClub)
{
    TfrmVereine2 w(false);
    auto* function = w.findChild<QComboBox*>("cmbSuchFunktion");
    auto* club = w.findChild<QComboBox*>("cmbSuchVerein");
    auto* search = w.findChild<QPushButton*>("btnSuchen");
    EXPECT_EQ(function->itemText(0), "alle Funktionen");
    EXPECT_EQ(club->itemText(0), "alle Vereine");
    // Two clubs plus the entry "alle Vereine".
    EXPECT_EQ(club->count(), 3);
    struct Case {
        const char* function;
        const char* club;
        bool enabled;
    };
    for (const Case c : {Case{"alle Funktionen", "Birke", false}, Case{"Kassierer", "alle Vereine", false}, Case{"Kassierer", "Birke", true}}) {
        choose(function, c.function);
        choose(club, c.club);
        EXPECT_EQ(search->isEnabled(), c.enabled) << c.function << " " << c.club;
    }
    choose(function, "Jugendleiter");
    choose(club, "Adler");
    search->click();
    // Meyer is the one youth leader of Adler. The next record is Zander, a Kassierer, which shows
    // that the search has not narrowed the records to its hits.
    EXPECT_EQ(w.findChild<QLineEdit*>("edName")->text(), "Meyer");
    w.findChild<QPushButton*>("btnWeiter")->click();
    EXPECT_EQ(w.findChild<QLineEdit*>("edName")->text(), "Zander") << "back in name order";

    auto* name = w.findChild<QLineEdit*>("edSuchName");
    name->setText("Be");
    emit name->textEdited("Be");
    EXPECT_EQ(w.findChild<QLineEdit*>("edName")->text(), "Berg");
}

// The constructor's flag opens the window locked. Input, printing and searching are switched off,
// but paging through the records stays possible.
TEST_F(ClubOfficials, LockDisablesInputsPrintAndSearch)
{
    TfrmVereine2 w(true);
    for (const char* b : {"btnNeu", "btnSpeichern", "btnLoeschen", "pnlEingabe", "btnDrucken", "btnSuchen"})
        EXPECT_FALSE(w.findChild<QWidget*>(b)->isEnabled()) << b;
    // The window is not shown here, so isVisible() would be false for any child. isHidden() tells
    // whether the label itself was hidden.
    EXPECT_FALSE(w.findChild<QLabel*>("lblGesperrt")->isHidden());
    EXPECT_TRUE(w.findChild<QWidget*>("btnWeiter")->isEnabled());
}

// Prints three selections to PDF and reads the text back page by page. It needs the program
// pdftotext on the machine running the test.
TEST_F(ClubOfficials, PrintByFunctionAndClubWithAPagePerClub)
{
    copyShipped("Berichte/VNX_VereineFkt.RPT");
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    auto pages = [&] {
        QProcess p;
        p.start("pdftotext", {"-layout", out + "/VNX_VereineFkt.pdf", "-"});
        p.waitForFinished(60000);
        // pdftotext ends a page with a form feed, so the split leaves an empty last piece that is
        // removed. If the tool yields no text, the list becomes empty and the page-count assertion
        // fails.
        QStringList l = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
        if (!l.isEmpty() && l.last().trimmed().isEmpty())
            l.removeLast();
        return l;
    };
    TfrmVereine2 w(false);
    auto* function = w.findChild<QComboBox*>("cmbDruckFunktion");
    auto* club = w.findChild<QComboBox*>("cmbDruckVerein");
    auto* print = w.findChild<QPushButton*>("btnDrucken");

    // The club choice is still as the window opened it, and treasurers of both clubs appear on a
    // single page.
    choose(function, "Kassierer");
    print->click();
    QStringList p = pages();
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains("Zander") && p[0].contains("Albers"));
    EXPECT_FALSE(p[0].contains("Berg"));

    choose(function, "alle Funktionen");
    choose(club, "Birke");
    print->click();
    p = pages();
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains("Albers") && p[0].contains("Berg"));
    EXPECT_FALSE(p[0].contains("Zander"));

    choose(club, "alle Vereine");
    // Both filters are now open and a page change per club is requested, so Adler with Meyer must
    // be on page one and Birke with Berg on page two.
    w.findChild<QCheckBox*>("chkSeitenwechsel")->setChecked(true);
    print->click();
    p = pages();
    qunsetenv("VNX_REPORT_DIR");
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains("Adler") && p[0].contains("Meyer") && !p[0].contains("Birke"));
    EXPECT_TRUE(p[1].contains("Birke") && p[1].contains("Berg"));
    EXPECT_TRUE(box().texts().isEmpty()) << box().texts().join("|").toStdString();
}

#include "masterdata/ui/TSpielGem.h"
#include "masterdata/ui/TStammStart.h"

#include <QToolButton>

// Opens three windows from the club page and records for each its class and whether it shows the
// lock label. With this lock value just the joint-team window is locked; its button still works,
// so the data can be viewed.
TEST_F(ClubOfficials, MasterDataWindowOpensTheWindowsWithItsLockFlags)
{
    Global().LockedMasterPages = 4; // joint teams only
    TStammDatMod mod;
    ui::TStammStart window(mod);
    window.showPage(0);
    QStringList opened;
    // The runner stands in for the modal loop, which would otherwise wait for a user. It runs
    // inside click(), so the function window can be operated here before control returns to the
    // master-data window.
    ui::setModalRunner([&](QDialog* d) {
        opened << QString::fromLatin1(d->metaObject()->className()) + (d->findChild<QLabel*>("lblGesperrt") && !d->findChild<QLabel*>("lblGesperrt")->isHidden() ? "/gesperrt" : "");
        if (auto* f = qobject_cast<TFunktion*>(d)) {
            auto* list = f->findChild<QListWidget*>("lstFunktion");
            // Row 1 is "Kassierer", the function of Adler's chairman, so the rename changes a
            // value the club page behind is displaying.
            list->setCurrentRow(1);
            f->findChild<QLineEdit*>("edFunktion")->setText("Kassenwart");
            f->findChild<QPushButton*>("btnSpeichern")->click();
        }
        return 0;
    });
    ASSERT_TRUE(window.findChild<QToolButton*>("btnSpielgemeinschaften")->isEnabled());
    window.findChild<QToolButton*>("btnSpielgemeinschaften")->click();
    window.findChild<QToolButton*>("btnVereinsanschriften")->click();
    window.findChild<QPushButton*>("btnFunktionen")->click();
    // The lambda refers to the local list "opened", so it is removed before that list goes out of
    // scope.
    ui::setModalRunner({});
    EXPECT_EQ(opened, (QStringList{"vnx::ui::TSpielGem/gesperrt", "vnx::ui::TfrmVereine2", "vnx::ui::TFunktion"}));
    // The club page shows the chairman's renamed function.
    EXPECT_EQ(mod.TVereine.text("PFunktion"), "Kassenwart");
}
