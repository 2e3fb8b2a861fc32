/*
 * Tests the list of club transfers at two levels: the functions that load, save and delete rows,
 * and the window that shows them with filters, an edit group, deletion and printing. The base
 * fixture fills the division database with a small fixed set of transfers, and the window fixture
 * adds helpers that open the window and read its grid. Tests drive the widgets by name and then
 * query the database directly, so a check covers both what the user sees and what was stored. A
 * window reads its rows from the database, so the data must be in place before it is opened.
 */
#include "MasterDataFixture.h"

#include "common/Controls.h"
#include "common/RowKeys.h"
#include "core/ui/TVLComboBox.h"
#include "masterdata/TransferList.h"
#include "masterdata/ui/TVereinswechsel.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vnx;

namespace {

class TransferList : public test::MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        addClub("10", "Adler");
        addClub("20", "Berg");
        addClub("30", "Cäsar");
        addPlayer("P1", "Ahrens", "Udo", "20");
        // Refilling is a separate step so that looping tests can empty the table and call it again
        // without adding the clubs and the player twice.
        addTransfers();
    }
    void addTransfers()
    {
        add("P1", "Ahrens Udo", "10", "Adler", "20", "Berg", "2024/2025", "2024-08-01");
        add("P2", "Zorn Eva", "20", "Berg", "10", "Adler", "2024/2025", {});
        add("P3", "Mayer Jo", "30", "Cäsar", "20", "Berg", "2023/2024", {});
        // The empty season is stored as NULL, which keeps this row out of the lists although it
        // still counts in the table.
        add("P4", "Ohne Zeit", "30", "Cäsar", "10", "Adler", "", {});
        // Club 99 is not among the clubs added in SetUp and the season is very old, so this row
        // carries values that the edit lists do not offer.
        add("P5", "Alt Saison", "99", "Weg", "10", "Adler", "1950/1951", {});
    }
    void add(const QString& pass, const QString& name, const QString& oldNo, const QString& oldName, const QString& newNo,
             const QString& newName, const QString& season, const QVariant& pflNeu)
    {
        // An empty season and a default QVariant both bind as NULL, so the rows differ in which
        // optional fields are set.
        db::exec(divisionDb(),
                 "INSERT INTO Vereinswechsel (Passnummer, Spieler, VereinAlt, VNameAlt, VereinNeu, VNameNeu, Spielzeit, SpBerPflichtNeu) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {pass, name, oldNo, oldName, newNo, newName, season.isEmpty() ? QVariant() : season, pflNeu});
    }
    // Tells two cases apart: a NULL field comes back as "-", while a transfer that does not exist
    // gives an empty string. The field name is formatted into the SQL because a column name cannot
    // be bound, so pass literal column names only.
    QString stored(const QString& field, const QString& pass)
    {
        return db::scalar(divisionDb(), QString("SELECT IFNULL(%1, '-') FROM Vereinswechsel WHERE Passnummer = ?").arg(field), {pass})
            .toString();
    }
};

QStringList passes(const std::vector<TransferRow>& rows)
{
    QStringList out;
    for (const TransferRow& r : rows)
        out << r.pass;
    return out;
}

} // namespace

TEST_F(TransferList, FiltersSortAndSaveByKey)
{
    struct Case {
        TransferFilter f;
        QStringList expected;
    };
    // The season comes first, newest on top, and the chosen sort only orders rows within a season.
    // By new club, P2 (Adler) precedes P1 (Berg) in 2024/2025, yet P5 stays last although its new
    // club is also Adler.
    const Case cases[] = {
        {{"", "", "", "", TransferSort::NewClub}, {"P2", "P1", "P3", "P5"}}, // no season: never listed
        {{"", "", "", "", TransferSort::Player}, {"P1", "P2", "P3", "P5"}},
        {{"", "", "", "", TransferSort::OldClub}, {"P1", "P2", "P3", "P5"}},
        {{"2024/2025", "", "", "", TransferSort::NewClub}, {"P2", "P1"}},
        {{"2024/2025", "", "", "", TransferSort::OldClub}, {"P1", "P2"}},
        {{"", "", "30", "", TransferSort::NewClub}, {"P3"}},
        {{"", "P2", "", "", TransferSort::NewClub}, {"P2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passes(loadTransfers(c.f)), c.expected) << c.f.season.toStdString() << int(c.f.sort);
    // P1 and P2 share a season that appears once, and the NULL season of P4 adds no entry.
    EXPECT_EQ(transferSeasons(), QStringList({"2024/2025", "2023/2024", "1950/1951"}));
    // The range runs from two years after the given year down to twenty before it: 2010 to 1988
    // inclusive makes 23 entries.
    EXPECT_EQ(editSeasons(2008).size(), 23);
    EXPECT_EQ(editSeasons(2008).front(), "2010/2011");
    EXPECT_EQ(editSeasons(2008).back(), "1988/1989");

    TransferChange c;
    c.competitiveOld = QDate(2024, 7, 1);
    // The key is pass number, season and old club together. The lower-case "p1" still finds P1,
    // but a wrong old club or season below matches nothing, even though the pass number exists.
    EXPECT_TRUE(SaveTransfer({"p1", "2024/2025", "10"}, c));
    EXPECT_EQ(stored("SpBerPflichtAlt", "P1"), "2024-07-01");
    EXPECT_EQ(stored("Spielzeit", "P1"), "2024/2025"); // fields not changed stay
    EXPECT_FALSE(SaveTransfer({"P1", "2024/2025", "20"}, c));
    EXPECT_EQ(DeleteTransfers({"P1", "2023/2024", "10"}), 0);
}

// Adds the window to the data fixture. The grid pointer belongs to the window, so it dangles after
// a reset until open() looks it up again.
class TransferWindow : public TransferList {
protected:
    void open()
    {
        w = std::make_unique<ui::TVereinswechsel>();
        g = w->findChild<TStringAlignGrid*>("G");
    }
    QStringList column(int c)
    {
        QStringList out;
        // Row 0 holds the headings, so a list index is one less than its grid row.
        for (int r = 1; r < g->rowCount(); ++r)
            out << g->cell(c, r);
        return out;
    }
    // The name must equal the widget's object name and the type must fit; otherwise findChild
    // gives null and the chained calls crash.
    template <class T> T* child(const char* n) { return w->findChild<T*>(n); }
    std::unique_ptr<ui::TVereinswechsel> w;
    TStringAlignGrid* g = nullptr;
};

TEST_F(TransferWindow, FiltersResetEachOtherAndSortReloads)
{
    open();
    EXPECT_EQ(column(1), QStringList({"P2", "P1", "P3", "P5"}));
    EXPECT_TRUE(g->isColumnHidden(9) && g->isColumnHidden(10) && g->isColumnHidden(11));
    auto* player = child<TVLComboBox>("cmbSpieler");
    auto* oldClub = child<TVLComboBox>("cmbVereinAlt");
    player->setCurrentIndex(player->findText("Mayer Jo"));
    EXPECT_EQ(column(1), QStringList({"P3"}));
    // P3 came from Cäsar, so if the player filter stayed set, Mayer Jo and Adler together would
    // leave the list empty.
    oldClub->setCurrentIndex(oldClub->findText("Adler"));
    EXPECT_EQ(player->currentIndex(), 0); // choosing an old club clears the player
    EXPECT_EQ(column(1), QStringList({"P1"}));
    child<QComboBox>("cmbSpielzeit")->setCurrentIndex(child<QComboBox>("cmbSpielzeit")->findText("2023/2024"));
    EXPECT_EQ(oldClub->currentIndex(), 0);
    EXPECT_EQ(player->count(), 2); // "alle" and the one player of that season
    EXPECT_EQ(column(1), QStringList({"P3"}));
    // Index 0 is the entry for all seasons; without this step the sort check would see P3 alone.
    child<QComboBox>("cmbSpielzeit")->setCurrentIndex(0);
    child<QRadioButton>("rgSortierung_0")->click();
    EXPECT_EQ(column(1), QStringList({"P1", "P2", "P3", "P5"}));
}

TEST_F(TransferWindow, EditsSaveByKeyAndKeepUnlistedValues)
{
    open();
    child<QRadioButton>("rgSortierung_0")->click();
    g->setCurrentCell(4, 0); // P5: season and old club outside the edit's lists
    EXPECT_EQ(w->currentRow(), 4);
    EXPECT_EQ(child<QComboBox>("cmbEditSpielzeit")->currentText(), "1950/1951");
    EXPECT_EQ(child<TVLComboBox>("cmbEditVereinAlt")->currentText(), "Weg");
    // Choosing a club must store its number and its name together, hence the joined value
    // "30Cäsar" below.
    child<TVLComboBox>("cmbEditVereinNeu")->setCurrentIndex(child<TVLComboBox>("cmbEditVereinNeu")->findText("Cäsar"));
    EXPECT_EQ(stored("VereinNeu", "P5") + stored("VNameNeu", "P5"), "30Cäsar");
    EXPECT_EQ(stored("VereinAlt", "P5") + stored("Spielzeit", "P5"), "991950/1951"); // never chosen, never written
    EXPECT_EQ(w->currentRow(), 1); // reloaded: the first row is current

    // P1 is current; its season moves to 2023/2024, the season filter is rebuilt
    auto* season = child<QComboBox>("cmbEditSpielzeit");
    season->setCurrentIndex(season->findText("2023/2024"));
    EXPECT_EQ(stored("Spielzeit", "P1"), "2023/2024");
    // P2 is now the only transfer left in 2024/2025, so it leads the list and P1 has moved down
    // among the 2023/2024 rows.
    EXPECT_EQ(column(1).first(), "P2");

    // a date edit writes its field only; the copy to master clears with the empty mask
    g->setCurrentCell(column(1).indexOf("P1") + 1, 0);
    auto* pn = child<OptionalDateEdit>("edPflichtNeu");
    pn->setDate(QDate(2024, 9, 1)); // as picked from the calendar
    EXPECT_EQ(stored("SpBerPflichtNeu", "P1"), "2024-09-01");
    child<QPushButton>("btnPflichtStamm")->click();
    EXPECT_EQ(scalar("SELECT SpielBerPflicht FROM Spieler WHERE Passnummer = 'P1'").toString(), "2024-09-01");
    pn->lineEdit()->clear(); // typed, not yet left
    // click() in code does not move the focus, so the copy has to work from the text as it stands
    // in the field.
    child<QPushButton>("btnPflichtStamm")->click();
    EXPECT_TRUE(scalar("SELECT SpielBerPflicht FROM Spieler WHERE Passnummer = 'P1'").isNull());
    EXPECT_EQ(stored("SpBerPflichtNeu", "P1"), "2024-09-01"); // the transfer is not saved by the copy
    pn->lineEdit()->setText("31.02.2024"); // a wrong date is refused, the stored one stays
    // setText does not emit editingFinished, so the test emits it to stand for leaving the field.
    emit pn->lineEdit()->editingFinished();
    QApplication::processEvents(); // the refusal's box follows the edit
    EXPECT_EQ(stored("SpBerPflichtNeu", "P1"), "2024-09-01");
    EXPECT_EQ(box().shown.size(), 1u);
    box().clear();

    // delete: No keeps, Yes removes
    box().answer(Answer::No);
    child<QPushButton>("btnLoeschen")->click();
    EXPECT_EQ(box().shown.back().text, "Soll der markierte Vereinswechsel gelöscht werden ?");
    EXPECT_EQ(stored("Passnummer", "P1"), "P1");
    box().answer(Answer::Yes);
    child<QPushButton>("btnLoeschen")->click();
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Vereinswechsel WHERE Passnummer = 'P1'").toInt(), 0);
    EXPECT_FALSE(column(1).contains("P1"));
}

TEST_F(TransferWindow, PrintFollowsTheListAndWarnsWhenEmpty)
{
    QTemporaryDir out;
    copyShipped("Berichte/VNX_VWechsel.RPT");
    qputenv("VNX_REPORT_DIR", out.path().toLocal8Bit());
    open();
    // Adler as new club leaves P2 and P5, so the printout must hold Zorn Eva but not Ahrens, whose
    // new club is Berg.
    child<TVLComboBox>("cmbVereinNeu")->setCurrentIndex(child<TVLComboBox>("cmbVereinNeu")->findText("Adler"));
    child<QPushButton>("btnDrucken")->click();
    QProcess p;
    p.start("pdftotext", {"-layout", out.path() + "/VNX_VWechsel.pdf", "-"});
    // The text is complete only once pdftotext has ended, so the output is read after the wait.
    p.waitForFinished();
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Zorn Eva")) << text.toStdString();
    EXPECT_FALSE(text.contains("Ahrens")) << text.toStdString();
    EXPECT_LT(text.indexOf("2024/2025"), text.indexOf("1950/1951"));

    db::exec(divisionDb(), "DELETE FROM Vereinswechsel");
    // Opening again makes the window load the emptied table; the report directory stays set until
    // this second print is done.
    open();
    child<QPushButton>("btnDrucken")->click();
    qunsetenv("VNX_REPORT_DIR");
    // Comparing the joined texts with one message also shows that the first print raised no box.
    EXPECT_EQ(box().texts().join("|"), "Keine Daten vorhanden !");
    EXPECT_EQ(box().shown.back().title, "Vereinswechsel drucken");
}

// The edit group and "löschen" take the transfer the keys highlighted; no other transfer changes.
TEST_F(TransferWindow, EditAndDeleteTakeTheRowTheKeysHighlighted)
{
    struct Case {
        int clicked; // grid row, -1: nothing clicked
        std::vector<test::RowKey> keys;
        const char* pass;
    };
    // Sorted by player: P1, P2, P3, P5 in rows 1 to 4.
    const Case cases[] = {
        {-1, {}, "P1"},
        {-1, {{Qt::Key_Down}}, "P2"},
        {-1, {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}}, "P2"},
        {-1, {{Qt::Key_End, Qt::ControlModifier}}, "P5"},
        {-1, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up}}, "P3"},
        {4, {{Qt::Key_Up}}, "P3"},
    };
    for (const Case& c : cases) {
        db::exec(divisionDb(), "DELETE FROM Vereinswechsel");
        addTransfers();
        open();
        w->show();
        child<QRadioButton>("rgSortierung_0")->click();
        if (c.clicked >= 0)
            test::clickRow(g, c.clicked, 1);
        test::pressKeys(g, c.keys);
        const int row = int(column(1).indexOf(c.pass)) + 1;
        EXPECT_EQ(g->currentRow(), row) << c.pass;
        // The grid and the window each report a current row, and both must follow the keys, or the
        // edit group would show one transfer while another is highlighted.
        EXPECT_EQ(w->currentRow(), row) << c.pass;
        EXPECT_EQ(child<QComboBox>("cmbEditSpielzeit")->currentText(), g->cell(0, row)) << c.pass;
        child<OptionalDateEdit>("edDatum")->setDate(QDate(2030, 1, 2));
        // GROUP_CONCAT joins the pass numbers of all rows with this date, so a second changed
        // transfer would show up as something like "P1,P2".
        EXPECT_EQ(db::scalar(divisionDb(), "SELECT GROUP_CONCAT(Passnummer) FROM Vereinswechsel WHERE Datum = '2030-01-02'").toString(), c.pass);
        box().answer(Answer::Yes);
        child<QPushButton>("btnLoeschen")->click();
        EXPECT_EQ(stored("Passnummer", c.pass), "") << c.pass;
        // Five rows were added, including the unlisted P4, so four remain after one deletion.
        EXPECT_EQ(db::rowCount(divisionDb(), "Vereinswechsel"), 4) << c.pass;
        w.reset();
    }
}

// A new club typed by its whole name on the closed list goes into the transfer being edited
// once the name is complete; no letter's entry reaches another transfer.
TEST_F(TransferWindow, ClubTypedWithItsSpacesGoesIntoTheEditedTransferOnly)
{
    addClub("41", QString::fromUtf8("SG Ährenfeld"));
    // This name is also the beginning of "SG Altdorf 2", and the three new clubs share "SG ", so
    // the typed letters pass through several possible matches.
    addClub("42", "SG Altdorf");
    addClub("43", "SG Altdorf 2");
    // Gives a snapshot of every transfer but the bound one, such as "P1:20:Berg P2:10:Adler" and
    // so on. The inner ordering keeps two snapshots comparable as plain text.
    const QString all = "SELECT GROUP_CONCAT(Passnummer || ':' || VereinNeu || ':' || VNameNeu, ' ') FROM "
                        "(SELECT * FROM Vereinswechsel WHERE Passnummer <> ? ORDER BY Passnummer)";
    // A typed name can be completed in two ways, by a pause or by leaving the list with Tab, and
    // both must store the same result.
    for (const bool byPause : {true, false}) {
        SCOPED_TRACE(byPause ? "pause" : "Tab");
        db::exec(divisionDb(), "DELETE FROM Vereinswechsel");
        addTransfers();
        const QString others = db::scalar(divisionDb(), all, {"P3"}).toString();
        open();
        ui::prepareForm(w.get());
        w->show();
        w->activateWindow();
        // Keyboard focus needs an active window, so the test stops here if activation fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        child<QRadioButton>("rgSortierung_0")->click();
        g->setCurrentCell(column(1).indexOf("P3") + 1, 0);
        auto* club = child<TVLComboBox>("cmbEditVereinNeu");
        club->setFocus();
        test::typeIntoList(club, "SG Altdorf");
        EXPECT_EQ(club->currentText(), "SG Altdorf");
        // The wait outlasts the interval within which Qt joins keystrokes into one search, with
        // 100 ms to spare.
        if (byPause)
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
        else
            QTest::keyClick(club, Qt::Key_Tab);
        EXPECT_EQ((stored("VereinNeu", "P3") + " " + stored("VNameNeu", "P3")).toStdString(), "42 SG Altdorf");
        EXPECT_EQ(db::scalar(divisionDb(), all, {"P3"}).toString().toStdString(), others.toStdString());
        w->close(); // leaves the date field Tab went to, as the user's closing does
        w.reset();
    }
}
