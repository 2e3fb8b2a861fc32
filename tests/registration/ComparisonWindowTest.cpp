/*
 * Drives the import window TMeldeImport from outside, by the object names of its widgets, and
 * checks what lands in the labels, the grid, the message boxes, the exchange files and the
 * databases. A typical run inserts master rows first, then writes a registration file and opens it
 * up to the data page, then clicks. Answers for message boxes are queued before the click that
 * raises them, and the box record is cleared between steps so that an index or a count refers to
 * the last step alone. Saved players leave the grid, so the order of the players in a file decides
 * which one is current after each save.
 */
#include "ImportFixture.h"

#include "common/PdfText.h"

#include "core/Mail.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Values.h"
#include "platform/ui/TStringAlignGrid.h"
#include "registration/Comparison.h"
#include "registration/RegistrationPrints.h"
#include "registration/ui/TMeldeImport.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace vnx;
using namespace vnx::registration;
using vnx::test::child;
using vnx::test::kSeason;

namespace {

// A kind-3 list of FC Nord (100) for Kreisliga A (plan 7): matched to "FC Nord II", slot 2.
class DataPage : public test::ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // These three values are what the return file test expects again: "Stefan Leiter" as
        // sender name and in the file's Name line, the address in its EMail line.
        Global().OwnFirstName = "Stefan";
        Global().OwnName = "Leiter";
        Global().OwnEMail = "leiter@example.org";
        setMailer(&m_mailer);
    }
    void TearDown() override
    {
        // The mailer was handed over by address and is a member of this fixture, so it has to be
        // unregistered before the fixture is destroyed. The row hook is cleared here too: a test
        // that stops before its own reset would otherwise pass the hook on to the next test.
        setMailer(nullptr);
        setTakeAllRowHook({});
        ImportFixture::TearDown();
    }
    // The first name is built from the pass number ("Vorname K1"). A file player who is to agree
    // with his master row needs exactly this first name. An omitted birth date or street is stored
    // as NULL, not as an empty text.
    void master(const QString& pass, const QString& name, const QString& club, const QVariant& birth = QVariant(),
                const QString& street = QString(), bool male = true, bool active = true)
    {
        db::exec(masterDb(),
                 "INSERT INTO Spieler (Passnummer, Name, Vorname, Verein, GebDat, Strasse, Geschlecht, Aktiv, PassOK) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                 {pass, name, "Vorname " + pass, club, birth, street.isEmpty() ? QVariant() : street, male, active});
    }
    // Reads the file, confirms it and shows the data page.
    void openConfirmed(const std::vector<RegistrationPlayer>& players, int kind = 3, const QString& club = "FC Nord")
    {
        // The club number is always 100, whatever club text a test passes. A master row of club
        // 200 therefore counts as a player of another club.
        RegistrationFileData d = fileData(kind, club, "100");
        d.players = players;
        // The file has to be in place before the window is built, so that it can be found by name
        // in cmbDatei below.
        writeFile("FCNORD.SML", d);
        w = std::make_unique<ui::TMeldeImport>();
        auto* c = child<TVLComboBox>(w.get(), "cmbDatei");
        c->setCurrentIndex(c->findText("FCNORD.SML"));
        // Setting the index from code does not emit Qt's activated signal, so the handler for a
        // user's choice is called directly.
        w->cmbDateiClick();
        child<QPushButton>(w.get(), "btnFrage")->click();
        ASSERT_EQ(child<QTabWidget>(w.get(), "PageControl1")->currentWidget()->objectName(), "TSDaten");
        // Boxes shown on the way to the data page are dropped; tests can then expect exactly one
        // box after their own first click.
        box().clear();
    }
    QString text(const char* name) { return child<QLabel>(w.get(), name)->text(); }
    bool marked(const char* name) { return child<QWidget>(w.get(), name)->property("marked").toBool(); }
    bool enabled(const char* name) { return child<QWidget>(w.get(), name)->isEnabled(); }
    void click(const char* name) { child<QAbstractButton>(w.get(), name)->click(); }
    TStringAlignGrid* grid() { return child<TStringAlignGrid>(w.get(), "G"); }
    // The grid has two argument orders: setCurrentCell takes row then column, while cell() takes
    // column then row. Row 0 is the heading, so select(2) shows the second player of the file.
    void select(int row) { grid()->setCurrentCell(row, 1); }
    int masterRows(const QString& pass)
    {
        return db::scalar(masterDb(), "SELECT COUNT(*) FROM Spieler WHERE Passnummer = ?", {pass}).toInt();
    }
    int divisionRows(const QString& pass)
    {
        return db::scalar(divisionDb(), "SELECT COUNT(*) FROM StSpieler WHERE Passnummer = ?", {pass}).toInt();
    }

    // Members are destroyed in reverse order, so the mailer goes before the window. This is
    // another reason why TearDown unregisters it first.
    std::unique_ptr<ui::TMeldeImport> w;
    RecordingMailer m_mailer;
};

} // namespace

// The district's long club text in the comparison's narrow column: cut with "…", whole in its
// tool-tip; a birth date in the player list is whole, in every date column.
TEST_F(DataPage, LongClubCutInTheComparisonDatesWholeInTheList)
{
    const QString club = QStringLiteral("Sportfreunde Fürstenwalde II  (100)");
    openConfirmed({player("N1", "Neu", QDate(2000, 5, 29))}, 3, club);
    w->show();
    // The label is measured only once the window is on screen, because the layout gives it its
    // real width then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* label = child<QLabel>(w.get(), "lblMeldVerein");
    EXPECT_EQ(label->toolTip(), club);
    // chopped(1) drops the "…", and what remains must be the beginning of the full text.
    EXPECT_TRUE(label->text() == club || (label->text().endsWith(QChar(0x2026)) && club.startsWith(label->text().chopped(1))))
        << label->text().toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    // Together with the check above, this proves that the text was really cut: the whole club text
    // is wider than the label, while the shown text fits into it.
    EXPECT_LT(label->width(), label->fontMetrics().horizontalAdvance(club)); // the name does not widen the page

    // In the look's font (larger under a skin than in the test's plain font).
    grid()->setStyleSheet(QStringLiteral("TStringAlignGrid { font-size: 11pt; }"));
    // Qt's item views keep this margin on both sides of a cell's text. The width check below
    // therefore adds it twice to the width of the date.
    const int margin = grid()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid()) + 1;
    EXPECT_EQ(grid()->cell(4, 1), "29.05.2000");
    for (int c = 4; c <= 6; ++c)
        EXPECT_LE(grid()->fontMetrics().horizontalAdvance(QStringLiteral("29.05.2000")) + 2 * margin, grid()->columnWidth(c)) << c;
}

TEST_F(DataPage, ComparisonOfAMissingPlayerAndOfKnownOnes)
{
    // This master row stores the zero date, while the file's K1 has a null QDate. The two must
    // compare as equal later on.
    master("K1", "Klar", "100", QVariant(db::dateToDb(db::zeroDate())), "Hauptstr. 1");
    // K2 is female, inactive and of club 200, so his row differs from the file in gender, active
    // state and club, but not in birth date.
    master("K2", "Zwei", "200", "1990-05-05", QString(), false, false);
    RegistrationPlayer k1 = player("K1", "Klar", QDate());
    // Matches the first name that master() builds, so that the name gives no extra difference.
    k1.firstName = "Vorname K1";
    RegistrationPlayer k2 = player("K2", "Zwei", QDate(1990, 5, 5), true);
    k2.firstName = "Vorname K2";
    openConfirmed({player("N1", "Neu", QDate(2000, 1, 2)), k1, k2});

    // Not in the master data: empty master side, every take button but gender and active open.
    EXPECT_EQ(text("lblMName"), "Neu");
    EXPECT_EQ(text("lblSName"), QString());
    EXPECT_EQ(text("lblSGebDat"), kEmptyDateMask);
    for (const char* b : {"btnUebName", "btnUebPassnummer", "btnUebGebDat", "btnUebStrasse", "btnUebVerein"})
        EXPECT_TRUE(enabled(b)) << b;
    EXPECT_FALSE(marked("lblSName"));

    // Empty file street against a filled master street: the registration side is marked and its
    // button stays shut; "alles übernehmen" still empties the master street. A master date of
    // value 0 equals an empty file date.
    select(2);
    EXPECT_EQ(text("lblSStrasse"), "Hauptstr. 1");
    EXPECT_TRUE(marked("lblMStrasse"));
    EXPECT_FALSE(marked("lblSStrasse"));
    EXPECT_FALSE(enabled("btnUebStrasse"));
    EXPECT_EQ(text("lblSGebDat"), kEmptyDateMask);
    EXPECT_FALSE(marked("lblSGebDat"));
    EXPECT_FALSE(marked("lblMGebDat"));
    EXPECT_FALSE(marked("lblStammVNr"));
    click("btnAllesUebernehmen");
    EXPECT_EQ(text("lblSStrasse"), QString());
    EXPECT_FALSE(enabled("btnUebStrasse"));

    // Gender, active and club differ.
    select(3);
    // The two sides write the gender differently, as a word for the registration and as a letter
    // for the master data. The mark therefore cannot come from comparing the two label texts.
    EXPECT_EQ(text("lblMGeschlecht"), "männlich");
    EXPECT_EQ(text("lblSGeschlecht"), "w");
    EXPECT_TRUE(marked("lblSGeschlecht"));
    EXPECT_TRUE(enabled("btnUebGeschlecht"));
    EXPECT_TRUE(enabled("btnUebAktiv"));
    EXPECT_FALSE(child<QCheckBox>(w.get(), "edAktiv")->isChecked());
    EXPECT_EQ(text("lblStammVNr"), "200");
    EXPECT_TRUE(marked("lblStammVNr"));
    EXPECT_TRUE(marked("cmbVerein"));
    // Hand changes: the gender box, the club list.
    child<QCheckBox>(w.get(), "chkGeschlecht")->click();
    // The click turns "w" into "m", which agrees with the file's "männlich", and so the mark goes.
    EXPECT_EQ(text("lblSGeschlecht"), "m");
    EXPECT_FALSE(marked("lblSGeschlecht"));
    auto* clubs = child<TVLComboBox>(w.get(), "cmbVerein");
    // The position is looked up by club number in the value list, not by the club name on display.
    const int nord = int(clubs->valueList().indexOf("100"));
    clubs->setCurrentIndex(nord);
    // The signal is sent by hand because setCurrentIndex alone does not emit it; the number label
    // and its mark would keep the old club.
    Q_EMIT clubs->activated(nord);
    EXPECT_EQ(text("lblStammVNr"), "100");
    EXPECT_FALSE(marked("lblStammVNr"));
    click("btnUebAktiv");
    EXPECT_TRUE(child<QCheckBox>(w.get(), "edAktiv")->isChecked());
    // Once the active state is taken over, both sides agree and there is nothing left for this
    // button to do.
    EXPECT_FALSE(enabled("btnUebAktiv"));
}

// Works down one grid. N1 goes to the master data, N2 to both tables and K1 to the division; each
// save removes its row and the next player moves up. The player without a pass number comes last
// in the file, as he is the one who stays.
TEST_F(DataPage, SavesAndTheirChecks)
{
    master("K1", "Klar", "100", "1980-01-01");
    RegistrationPlayer noPass = player("", "Ohne", QDate());
    RegistrationPlayer n1 = player("N1", "Neu", QDate(2000, 1, 2));
    n1.contract = true;
    n1.contractKind = 2;
    n1.contractStart = QDate(2008, 7, 1);
    openConfirmed({n1, player("N2", "Zweiter", QDate(2001, 3, 4)), player("K1", "Klar", QDate(1980, 1, 1)), noPass});

    // "Stammdaten" for a new player: created with the file's values and his contract.
    click("btnAllesUebernehmen");
    click("btnSpeichernStamm");
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("|").toStdString();
    EXPECT_EQ(masterRows("N1"), 1);
    // Joining the columns with || checks four values at once. In SQL a single NULL makes the whole
    // result NULL, so a column that was not filled fails the comparison too.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT Verein || '/' || GebDat || '/' || VertragSen || '/' || VertragStart FROM Spieler "
                                     "WHERE Passnummer = 'N1'").toString(),
              "100/2000-01-02/1/2008-07-01");
    // The heading and four players made five rows; one save leaves four.
    EXPECT_EQ(grid()->rowCount(), 4); // the row left the grid
    EXPECT_EQ(text("lblMName"), "Zweiter");

    // The club question answered No: neither table is written.
    child<QComboBox>(w.get(), "cmbVereine")->setCurrentIndex(2); // SV Süd
    w->cmbVereineClick();
    // The answer is queued before the click, because the question is asked and answered while
    // click() is still running.
    box().answer(Answer::No);
    click("btnAllesUebernehmen");
    click("btnSpeichernStammStaffel");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Prüfen Sie Einstellung des Vereins");
    // The aborted save keeps N2 as the current row, so the second attempt below can go straight to
    // the button without taking the values over again.
    EXPECT_TRUE(w->SaveAborted);
    EXPECT_EQ(masterRows("N2"), 0);
    EXPECT_EQ(divisionRows("N2"), 0);

    // Yes: both tables in one step, slot and plan of the chosen club.
    box().clear();
    box().answer(Answer::Yes);
    click("btnSpeichernStammStaffel");
    EXPECT_FALSE(w->SaveAborted);
    EXPECT_EQ(masterRows("N2"), 1);
    // The 3 is the slot of SV Süd, chosen in cmbVereine. It replaces slot 2, which was matched
    // from the file.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT PlanID || '/' || VereinStaff || '/' || Spielzeit FROM StSpieler WHERE Passnummer = 'N2'")
                  .toString(),
              "7/3/" + kSeason);

    // "Staffeldaten" for a known player; updating keeps one row.
    click("btnSpeichernStaffel");
    // K1 has a master row already, and saving him to the division must neither add a second one
    // nor remove it.
    EXPECT_EQ(divisionRows("K1"), 1);
    EXPECT_EQ(masterRows("K1"), 1);
    // The last row: a player without pass number is never saved.
    ASSERT_EQ(grid()->rowCount(), 2);
    // The row count stays at two, the heading and "Ohne": a save that is not carried out leaves
    // its row in the grid.
    click("btnSpeichernStamm");
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->cell(1, 1), "Ohne");
}

TEST_F(DataPage, DivisionSaveWithoutAPlan)
{
    // A list of kind 1 opens without a chosen plan, in contrast to the default kind 3, which is
    // matched to plan 7.
    openConfirmed({player("N1", "Neu", QDate(2000, 1, 2))}, 1);
    click("btnAllesUebernehmen");
    // The arguments ask for a division save without a master save. The function is called
    // directly, so the check is reached whatever the state of the button.
    w->saveButton(false, true);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Es wurde keine Staffel ausgewählt !\nDer Spieler kann nicht in den Staffeldaten gespeichert werden.");
    EXPECT_EQ(box().shown[0].title, "Staffel nicht gefunden");
    EXPECT_TRUE(w->SaveAborted);
}

TEST_F(DataPage, TakeAlls)
{
    master("K1", "Klar", "100");
    master("K2", "Zwei", "100");
    RegistrationPlayer inactive = player("N3", "Drei", QDate(2002, 2, 2));
    inactive.active = false;
    std::vector<RegistrationPlayer> players{player("N1", "Eins", QDate(2000, 1, 1)), player("K1", "Klar", QDate()),
                                            player("N2", "Zwei", QDate()), player("K2", "Zwei", QDate()), inactive};
    openConfirmed(players);

    // A failure half-way leaves both tables as they were.
    setTakeAllRowHook([](int row) {
        if (row == 0)
            throw db::DbError("Testfehler");
    });
    // The direct call lets the DbError reach EXPECT_THROW. Through a click it would have to pass
    // Qt's signal delivery, which does not support exceptions.
    EXPECT_THROW(w->btnAutoStaffelClick(), db::DbError);
    // Counts cannot be negative, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(masterRows("N3") + masterRows("N2") + divisionRows("N3"), 0);
    setTakeAllRowHook({});

    click("btnAutoStaffel");
    ASSERT_EQ(box().shown.size(), 1u);
    // N1, N2 and N3 are new to the master data, which makes 3. K1 and K2 are known there but go
    // into the division as well, which makes 5.
    EXPECT_EQ(box().shown[0].text, "Es wurden 3 Spieler in die Stammdaten\nund 5 Spieler in die Staffeldaten übernommen !");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT Aktiv FROM Spieler WHERE Passnummer = 'N3'").toInt(), 1); // always active here
    EXPECT_EQ(db::scalar(masterDb(), "SELECT PassOK FROM Spieler WHERE Passnummer = 'N3'").toInt(), 1);
    // Rows of known players stay; column 0 is not renumbered.
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->cell(3, 1), "K1");
    // K1 was the second player of the file and keeps his "2", although he now stands in the first
    // row below the heading.
    EXPECT_EQ(grid()->cell(0, 1), "2");
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT VereinStamm || '/' || VereinStaff FROM StSpieler WHERE Passnummer = 'K1'").toString(),
              "100/2");
}

// The counterpart to the take-all for the division. N1, N2 and N3 are saved to the master data and
// leave; K1, who is known, and the player without a pass number stay. Here the remaining rows are
// numbered anew, and the active state comes from the file.
TEST_F(DataPage, TakeAllIntoMasterRenumbers)
{
    master("K1", "Klar", "100");
    RegistrationPlayer inactive = player("N3", "Drei", QDate(2002, 2, 2));
    inactive.active = false;
    openConfirmed({player("N1", "Eins", QDate()), player("K1", "Klar", QDate()), player("N2", "Zwei", QDate()), inactive,
                   player("", "Ohne", QDate())});
    click("btnAutoStamm");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Es wurden 3 Spieler in den Stammdaten gespeichert !");
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->cell(3, 1), "K1");
    EXPECT_EQ(grid()->cell(0, 1), "1");
    EXPECT_EQ(grid()->cell(0, 2), "2");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT Aktiv FROM Spieler WHERE Passnummer = 'N3'").toInt(), 0); // from the file
    EXPECT_EQ(divisionRows("N1"), 0);
    box().clear();
    // On the second run the grid holds just the known player and the one without a pass number, so
    // nothing is left to save.
    click("btnAutoStamm");
    EXPECT_EQ(box().shown[0].text, "Es wurden keine Spieler in den Stammdaten gespeichert !");
}

TEST_F(DataPage, ReturnFileMailAndArchive)
{
    master("K1", "Klar", "100", "1980-01-02");
    master("K2", "Fremd", "200");
    openConfirmed({player("K1", "Klar", QDate()), player("X9", "Unbekannt", QDate()), player("K2", "Fremd", QDate())});
    // The lower-case name takes number 1, so the proposal must be SPIELER2. This holds only if
    // names are compared without regard to case.
    QFile(Global().ExchangeDir + "spieler1.sml").open(QIODevice::WriteOnly);
    click("btnRueckMeldung");
    EXPECT_EQ(child<QLineEdit>(w.get(), "edDateiname")->text(), "SPIELER2");
    EXPECT_EQ(child<QLineEdit>(w.get(), "edAbsName")->text(), "Stefan Leiter");
    EXPECT_EQ(child<QLineEdit>(w.get(), "edEmpfMail")->text(), "kasse@fc-nord.de");
    EXPECT_FALSE(enabled("btnMeldeMAPISenden"));

    // One player of another club: asked, default No, left out.
    box().answer(Answer::No);
    click("btnMeldungErstellen");
    ASSERT_GE(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[0].text, "1 Spieler der Meldeliste gehören in den Stammdaten einem anderen Verein an.\n\n"
                                   "Sollen ihre Stammdaten trotzdem in die Rückmeldung geschrieben werden ?");
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    QFile f(Global().ExchangeDir + "SPIELER2.SML");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<QByteArray> lines = bytes.split('\n');
    // The bytes are split at "\n" alone, so the "\r" left at each end shows that lines end with CR
    // and LF.
    EXPECT_EQ(lines[0], "Art\t\t3\r");
    EXPECT_EQ(lines[6], "Name\t\tStefan Leiter\r");
    EXPECT_EQ(lines[13], "EMail\t\tleiter@example.org\r");
    EXPECT_EQ(lines[14], "JahrgangVon\t\t\r");
    // The file gave K1 no birth date; 02.01.1980 comes from his master row, so the return file
    // carries master data. X9 has no master row and K2 was declined, which leaves K1 as the only
    // player line.
    EXPECT_EQ(lines[20], "1\tK1\tKlar\tVorname K1\t02.01.1980\t\t\t\t\t\t\t\t\t\t\t\t\t\t1\r");
    // Indexes 0 to 20 are the header and K1; the 22nd piece is the empty rest after the last line
    // end.
    EXPECT_EQ(lines.size(), 22); // one player line and the final line end
    EXPECT_TRUE(enabled("btnMeldeMAPISenden"));

    // Mail: the first attaches the file, the second hands the message without attachment.
    click("btnMeldeMAPISenden");
    ASSERT_EQ(m_mailer.sent.size(), 1u);
    EXPECT_EQ(m_mailer.sent[0].message.subject, "Spielermeldeliste für FC Nord");
    EXPECT_EQ(m_mailer.sent[0].message.attachmentName, "SPIELER2.SML");
    EXPECT_TRUE(m_mailer.sent[0].message.withAttachment);
    box().clear();
    click("btnMeldeSenden");
    ASSERT_EQ(m_mailer.sent.size(), 2u);
    EXPECT_FALSE(m_mailer.sent[1].message.withAttachment);
    EXPECT_EQ(box().shown[0].title, "EMail versenden");
    // A recipient that is not one plain address is refused.
    for (const QString& bad : {QString("a@b.de?cc=x@y.de"), QString("a@b.de&x"), QString("a@b.de,c@d.de"), QString("a @b.de")}) {
        child<QLineEdit>(w.get(), "edEmpfMail")->setText(bad);
        box().clear();
        click("btnMeldeMAPISenden");
        EXPECT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    }
    // The refused addresses never reached the mailer: the two messages sent before are still the
    // only ones.
    EXPECT_EQ(m_mailer.sent.size(), 2u);
    child<QLineEdit>(w.get(), "edEmpfMail")->clear();
    EXPECT_TRUE(marked("edEmpfMail"));
    box().clear();
    click("btnMeldeSenden");
    EXPECT_EQ(box().shown[0].text, "Die Eingabefelder \"Absender\" und \"Empfänger\"\nmüssen vollständig ausgefüllt sein !!");

    // Overwrite declined: no file written, sending stays shut.
    child<QLineEdit>(w.get(), "edDateiname")->setText("spieler1");
    box().clear();
    box().answer(Answer::No);
    click("btnMeldungErstellen");
    EXPECT_EQ(box().shown[0].title, "Meldeliste speichern");
    // The button had been opened by writing SPIELER2.SML. It must be shut again for a name whose
    // file was not written.
    EXPECT_FALSE(enabled("btnMeldeMAPISenden"));

    // Archive: numbered past files already there in mixed case; the copy is identical.
    const QString archive = Global().ExchangeArchiveDir;
    QDir().mkpath(archive);
    // An empty file is enough to take number 1 in the archive, so the moved file becomes
    // FCNORD2.SML.
    QFile(archive + "fcnord1.sml").open(QIODevice::WriteOnly);
    QFile original(Global().ExchangeDir + "FCNORD.SML");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray content = original.readAll();
    // Closed before the move, since an open file can block renaming on Windows.
    original.close();
    auto* files = child<TVLComboBox>(w.get(), "cmbDatei");
    files->setCurrentIndex(files->findText("FCNORD.SML"));
    box().clear();
    click("btnVDateiVerschieben");
    EXPECT_FALSE(QFileInfo::exists(Global().ExchangeDir + "FCNORD.SML"));
    QFile moved(archive + "FCNORD2.SML");
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), content);
    EXPECT_EQ(files->findText("FCNORD.SML"), -1);
    // Delete from the archive.
    click("btnArchivVerz");
    EXPECT_TRUE(enabled("btnMeldLoesch"));
    files->setCurrentIndex(files->findText("FCNORD2.SML"));
    box().clear();
    box().answer(Answer::Yes);
    click("btnMeldLoesch");
    EXPECT_EQ(box().shown[0].title, "Importdatei löschen");
    EXPECT_FALSE(QFileInfo::exists(archive + "FCNORD2.SML"));
}

TEST_F(DataPage, PrintTables)
{
    master("K1", "Klar", "100", "1980-01-02");
    db::exec(masterDb(), "UPDATE Spieler SET EMail = 'klar@x.de' WHERE Passnummer = 'K1'");
    RegistrationPlayer k1 = player("K1", "Klar", QDate(1980, 1, 2));
    k1.firstName = "Vorname K1";
    k1.email = "Klar@x.de";
    std::vector<QStringList> rows;
    for (const RegistrationPlayer& p : {k1, player("", "Ohne", QDate())}) {
        QStringList r = GridRowOf(playerFields(p, 0, kFullColumns));
        rows.push_back(r);
    }
    EXPECT_EQ(ListPrintRows(rows).size(), 20u);
    // Twenty is a minimum, not a page size: 25 rows are neither cut nor filled up to 40.
    EXPECT_EQ(ListPrintRows(std::vector<QStringList>(25, rows[0])).size(), 25u);
    const std::vector<QVariantList> cmp = ComparisonPrintRows(rows);
    ASSERT_EQ(cmp.size(), 2u);
    // Column 17 holds the name from the master data. For a player without a master row it holds
    // the message checked below instead.
    EXPECT_EQ(cmp[0][17].toString(), "Klar");
    EXPECT_TRUE(cmp[0][34].toBool()); // the e-mail differs in case only
    EXPECT_EQ(cmp[1][17].toString(), "nicht in Stammdaten");
    EXPECT_TRUE(cmp[1][34].toBool());
}

TEST_F(DataPage, BothPrintsAsPdf)
{
    copyShipped("Berichte/VNX_Meldung.RPT");
    copyShipped("Berichte/VNX_MeldAbgleich.RPT");
    master("K1", "Klar", "100");
    RegistrationPlayer k1 = player("K1", "Klar", QDate());
    k1.firstName = "Vorname K1";
    k1.active = true;
    openConfirmed({k1, player("N1", "Neumann", QDate(2000, 1, 2)), player("N2", "Zweig", QDate())});
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    // The variable sends the PDF into this folder; encodeName converts the path into the bytes the
    // file system expects.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    click("btnDrucken");
    const QString list = test::pdfText(out + "/VNX_Meldung.pdf");
    EXPECT_TRUE(list.contains("Spielermeldung"));
    EXPECT_TRUE(list.contains("Neumann"));
    EXPECT_TRUE(list.contains("20.")); // padded to 20 numbered lines
    EXPECT_FALSE(list.contains("21."));

    click("btnDruckAbgleich");
    child<QRadioButton>(w.get(), "chkDruck_1")->setChecked(true); // "Fehlerliste"
    click("btnStammDruck");
    const QString errors = test::pdfText(out + "/VNX_MeldAbgleich.pdf");
    EXPECT_TRUE(errors.contains("nicht in Stammdaten"));
    EXPECT_TRUE(errors.contains("Neumann"));
    // K1 agrees with his master row in all compared fields, so he belongs on the other list alone.
    EXPECT_FALSE(errors.contains("Klar"));
    child<QRadioButton>(w.get(), "chkDruck_0")->setChecked(true); // "fehlerfrei"
    click("btnStammDruck");
    // Both choices print into the same PDF name. The text of the first has to be read before the
    // second overwrites it.
    const QString clean = test::pdfText(out + "/VNX_MeldAbgleich.pdf");
    qunsetenv("VNX_REPORT_DIR");
    EXPECT_TRUE(clean.contains("Klar"));
    EXPECT_FALSE(clean.contains("Neumann"));
}
