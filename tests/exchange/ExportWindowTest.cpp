// The export window through its controls: pages, lists and filters, marks, export runs, the
// address book and the clean-up when it closes.
#include "ExchangeFixture.h"

#include "backup/ArchiveBytes.h"
#include "common/Controls.h"
#include "core/Global.h"
#include "core/Repairs.h"
#include "core/ui/TVLComboBox.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "platform/TabText.h"
#include "platform/db/Database.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QStackedWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::child;
using vnx::test::insertRow;
using vnx::ui::setRadioItemIndex;

namespace {

// Drives the export window through its named child controls and checks the texts, lists and
// messages it shows as well as the files it leaves in the exchange directory. SetUp writes a small
// fixed set of master data; a test may add rows or files of its own and then calls open(), which
// repairs the data and builds the window. The lookup helpers search the children of w, so they
// need open() first. Messages collect in box(), which a test clears before it counts the next
// ones. payloadRecords() reads an export back from disk, which lets a test compare the marks with
// what was really written.
class ExportWindowTest : public test::ExchangeTest {
protected:
    std::unique_ptr<ui::TfrmDatenexport> w;
    QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    // The rows are chosen for the filters: club 100 lies in district 1, club 200 in district 2,
    // and district 3 (Leer) has no club, so filtering by it must give an empty list.
    void SetUp() override
    {
        ExchangeTest::SetUp();
        district(QStringLiteral("1"), QStringLiteral("Nord"));
        district(QStringLiteral("2"), QStringLiteral("Süd"));
        district(QStringLiteral("3"), QStringLiteral("Leer"));
        // Club 0 is what unset club references point to after the repair, and the address page
        // lists nothing for such addresses without it.
        club(QStringLiteral("0"), QStringLiteral("keine Zuordnung"), QStringLiteral("0"));
        club(QStringLiteral("100"), QStringLiteral("SV Nord"), QStringLiteral("1"));
        club(QStringLiteral("200"), QStringLiteral("TuS Süd"), QStringLiteral("2"));
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P1"}, {"Verein", "100"}, {"Name", "Albers"}, {"Vorname", "Anna"}, {"GebDat", "2010-05-01"}, {"Geschlecht", false}});
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P2"}, {"Verein", "100"}, {"Name", "Bauer"}, {"Vorname", "Ben"}, {"GebDat", "2008-01-01"}, {"Geschlecht", true}});
        // P3 has no birth date, which must come out as an empty cell in the player list.
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P3"}, {"Verein", "200"}, {"Name", "Claus"}, {"Vorname", "Carl"}, {"Geschlecht", true}});
        referee(QStringLiteral("S1"), QStringLiteral("Pfiff"), {"100"});
        referee(QStringLiteral("S2"), QStringLiteral("Tor"), {"200"});
        // Gives S2 a district of its own and a null club reference, so that there is something for
        // the repair to turn into '0'.
        db::exec(masterDb(), QStringLiteral("UPDATE Schiri SET SRKreis = '2', SRVerein3 = NULL WHERE SRNummer = 'S2'"));
        insertRow(masterDb(), "Platz", {{"PlNummer", "PL1"}, {"PlVerein", "100"}, {"PlBezeichnung", "Sportpark"}});
        insertRow(masterDb(), "Vereine2", {{"VNr", "200"}, {"Name", "Lang"}, {"Vorname", "Uwe"}, {"EMail", "lang@tus.de"}});
        insertRow(masterDb(), "Adressen", {{"AdrName", "Zeit"}, {"AdrVorname", "Ute"}, {"AdrEMail", "zeit@x.de"}});
        // Two mail addresses on one club make two address book entries. VName and VVorname belong
        // to the first; the second has no person and has to fall back on the club name.
        db::exec(masterDb(), QStringLiteral("UPDATE Vereine SET VEMail = 'nord@sv.de', VName = 'Meier', VVorname = 'Hans', "
                                            "PEMail = 'chef@sv.de' WHERE VNr = '100'"));
    }
    // The rows above are written as an older installation wrote them (club references unset):
    // its data is repaired once as it comes in, not by the window.
    void open()
    {
        // The order matters: the data is marked, then repaired, and the window is built last so
        // that its lists are read from repaired rows.
        MarkForRepair(masterDb());
        RepairOlderData();
        w = std::make_unique<ui::TfrmDatenexport>();
    }
    void press(const char* name) { child<QPushButton>(w.get(), name)->click(); }
    QString text(const char* name) { return child<QLabel>(w.get(), name)->text(); }
    QString field(const char* name) { return child<QLineEdit>(w.get(), name)->text(); }
    TStringAlignGrid* grid(const char* name) { return child<TStringAlignGrid>(w.get(), name); }
    // Reads one column as displayed, without the heading. The two kinds of list differ when empty:
    // a plain table view gives an empty QStringList, while a TStringAlignGrid keeps one blank row
    // and gives {""}. Expected values for an empty list must follow the kind of control.
    QStringList column(const char* name, int col)
    {
        QStringList out;
        // A TStringAlignGrid passes the QTableView cast as well, so it has to be excluded
        // explicitly; its row 0 is the heading, whereas the model of a plain view starts with data
        // at row 0.
        if (auto* view = qobject_cast<QTableView*>(child<QAbstractItemView>(w.get(), name)); view && !qobject_cast<TStringAlignGrid*>(view)) {
            for (int r = 0; r < view->model()->rowCount(); ++r)
                out << view->model()->index(r, col).data().toString();
            return out;
        }
        TStringAlignGrid* g = grid(name);
        for (int r = 1; r < g->rowCount(); ++r)
            out << g->cell(col, r);
        return out;
    }
    // findText() returns -1 for a text that is not in the box, which clears the selection instead
    // of failing here; a misspelt entry therefore shows up in the list checks that follow.
    void choose(const char* combo, const QString& text)
    {
        auto* c = child<QComboBox>(w.get(), combo);
        c->setCurrentIndex(c->findText(text));
    }
    // The record tags and keys of the payload that the last export left beside its archive.
    QStringList payloadRecords(const QString& name)
    {
        QFile f(Global().ExchangeDir + name + QStringLiteral(".EPX"));
        f.open(QIODevice::ReadOnly);
        const Payload p = parsePayload(f.readAll());
        QStringList out;
        // Rows before firstRecordRow are not records and are skipped. Each record becomes its tag
        // and one key, such as "S P2"; an address row (tag A) takes field 4 instead of field 1.
        for (int r = p.firstRecordRow; r < p.rows.size(); ++r)
            out << p.rows[r].value(0) + QLatin1Char(' ') + (p.rows[r].value(0) == QLatin1String("A") ? p.rows[r].value(4) : p.rows[r].value(1));
        return out;
    }
};

TEST_F(ExportWindowTest, OpensOnTheDistrictsPage)
{
    // The name Kreise1 must be taken before the window opens, because the free file name is worked
    // out then: the window has to propose Kreise2.
    test::writeFile(Global().ExchangeDir + QStringLiteral("Kreise1.SKR"), "x");
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Datenexport"));
    EXPECT_EQ(child<QStackedWidget>(w.get(), "PC")->currentWidget()->objectName(), QStringLiteral("TKreise"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Kreise aus Stammdaten"));
    EXPECT_EQ(child<QLineEdit>(w.get(), "edBemerk")->toolTip(), field("edBemerk"));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Kreise2"));
    EXPECT_EQ(child<QLineEdit>(w.get(), "edDateiname")->maxLength(), 32);
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".SKR"));
    EXPECT_EQ(child<QPushButton>(w.get(), "btnExport")->text(), QStringLiteral("markierte Kreise\nexportieren"));
    // Every district, the "0" "keine Zuordnung" of every folder among them.
    EXPECT_EQ(column("GKreise", 1), (QStringList{"keine Zuordnung", "Leer", "Nord", "Süd"}));
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("4 Kreise in der Anzeige"));
    EXPECT_EQ(text("lblMark"), QStringLiteral("keine Kreise markiert"));
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnSpielplan")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w.get(), "pnlEMail")->isVisible());
}

TEST_F(ExportWindowTest, EachPageOpensWithItsTexts)
{
    open();
    // One row per page, in the order of the fields. The player page expects "keine Spieler"
    // although three players are stored, since that list is filled on request.
    const struct {
        const char* button;
        const char* page;
        const char* ext;
        const char* caption;
        const char* suffix;
        const char* name;
        const char* count;
        const char* mark;
    } pages[] = {
        {"btnVereine", "TVereine", ".SVR", "markierte Vereine\nexportieren", ", Vereine aus Stammdaten", "Vereine1", "2 Vereine in der Anzeige", "keine Vereine markiert"},
        {"btnWeitereAdressen", "TVereine2", ".SVA", "markierte Vereinsanschriften exportieren", ", Vereinsanschriften aus Stammdaten", "VAnschrift1", "1 Vereinsanschriften in der Anzeige", "keine Vereinsanschriften markiert"},
        {"btnSpieler", "TSpieler", ".SSL", "markierte Spieler\nexportieren", ", Spieler aus Stammdaten", "Spieler1", "keine Spieler in der Anzeige", "keine Spieler markiert"},
        {"btnSchiri", "TSchiri", ".SSR", "markierte Schiedsrichter\nexportieren", ", Schiedsrichter aus Stammdaten", "Schiri1", "2 Schiedsrichter in der Anzeige", "keine Schiedsrichter markiert"},
        {"btnPlatz", "TPlatz", ".SPL", "markierte Plätze\nexportieren", ", Plätze aus Stammdaten", "Platz1", "1 Plätze in der Anzeige", "keine Plätze markiert"},
        {"btnAdressen", "TAdressen", ".SAD", "markierte Adressen\nexportieren", ", Adressen aus Stammdaten", "Adressen1", "1 Adressen in der Anzeige", "keine Adressen markiert"},
        {"btnKreise", "TKreise", ".SKR", "markierte Kreise\nexportieren", ", Kreise aus Stammdaten", "Kreise1", "4 Kreise in der Anzeige", "keine Kreise markiert"},
    };
    // The districts come last, so their texts are checked on coming back from another page and not
    // just on the first opening.
    for (const auto& p : pages) {
        press(p.button);
        EXPECT_EQ(child<QStackedWidget>(w.get(), "PC")->currentWidget()->objectName(), QString::fromLatin1(p.page));
        EXPECT_EQ(text("lblEndung"), QString::fromLatin1(p.ext));
        EXPECT_EQ(child<QPushButton>(w.get(), "btnExport")->text(), QString::fromUtf8(p.caption));
        EXPECT_EQ(field("edBemerk"), today + QString::fromUtf8(p.suffix));
        EXPECT_EQ(field("edDateiname"), QString::fromLatin1(p.name));
        // A count of zero is written as "keine", and a count of one keeps the plural noun, as in
        // "1 Plätze in der Anzeige".
        EXPECT_EQ(text("lblAnzahl"), QString::fromUtf8(p.count)) << p.page;
        EXPECT_EQ(text("lblMark"), QString::fromUtf8(p.mark));
        // The help context follows the page index in steps of ten: index 0 gives 1010, index 2
        // gives 1030.
        EXPECT_EQ(w->property("helpContext").toInt(), 1010 + 10 * child<QStackedWidget>(w.get(), "PC")->currentIndex());
    }
}

TEST_F(ExportWindowTest, ClubsFilteredByDistrict)
{
    open();
    press("btnVereine");
    EXPECT_EQ(column("GVereine", 2), (QStringList{"SV Nord", "TuS Süd"})); // not the "0" club
    choose("cmbVKreis", QStringLiteral("Leer"));
    // No club lies in Leer. The grid still holds its one blank row, but the label must not count
    // it.
    EXPECT_EQ(column("GVereine", 2), QStringList{""});
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("keine Vereine in der Anzeige"));
    choose("cmbVKreis", QStringLiteral("Süd"));
    EXPECT_EQ(column("GVereine", 0), QStringList{"200"});
}

TEST_F(ExportWindowTest, PlayersFromTheMasterData)
{
    open();
    press("btnSpieler");
    EXPECT_EQ(column("GSpieler", 0), QStringList()); // opening fills nothing
    press("btnSpielerAnzeigen");
    EXPECT_EQ(column("GSpieler", 1), (QStringList{"Albers", "Bauer", "Claus"}));
    EXPECT_EQ(column("GSpieler", 3), (QStringList{"01.05.2010", "01.01.2008", ""}));
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("3 Spieler in der Anzeige"));

    setRadioItemIndex(child<QGroupBox>(w.get(), "chkGeschlecht"), 1);
    press("btnSpielerAnzeigen");
    EXPECT_EQ(column("GSpieler", 1), (QStringList{"Bauer", "Claus"}));
    // The filters add up: the choice of sex from above is still in force, so of the two players of
    // SV Nord just Bauer remains.
    choose("cmbSpielerVerein", QStringLiteral("SV Nord"));
    press("btnSpielerAnzeigen");
    EXPECT_EQ(column("GSpieler", 1), QStringList{"Bauer"});

    setRadioItemIndex(child<QGroupBox>(w.get(), "chkGeschlecht"), 0);
    child<QCheckBox>(w.get(), "chkGebDat")->setChecked(true);
    child<OptionalDateEdit>(w.get(), "edDatumVon")->setDate(QDate(2009, 1, 1));
    // The upper bound is inclusive: Albers was born on exactly 01.05.2010 and stays in, while
    // Bauer, born 2008, lies before the lower bound. The club filter is still set to SV Nord.
    child<OptionalDateEdit>(w.get(), "edDatumBis")->setDate(QDate(2010, 5, 1));
    press("btnSpielerAnzeigen");
    EXPECT_EQ(column("GSpieler", 1), QStringList{"Albers"});

    // A cleared date and an unreadable text both count as missing. The first press lacks the start
    // date, the second the end date, so each gives one message of its own.
    child<OptionalDateEdit>(w.get(), "edDatumVon")->setDate(QDate());
    press("btnSpielerAnzeigen");
    child<OptionalDateEdit>(w.get(), "edDatumVon")->setDate(QDate(2009, 1, 1));
    child<OptionalDateEdit>(w.get(), "edDatumBis")->lineEdit()->setText(QStringLiteral("xx"));
    press("btnSpielerAnzeigen");
    EXPECT_EQ(box().texts(), (QStringList{"Geben Sie ein 'Datum von' an !", "Geben Sie ein 'Datum bis' an !"}));
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Spieler exportieren"));
    // A refused run leaves the list empty; Albers from the run before must not stay visible under
    // filters that no longer apply.
    EXPECT_EQ(column("GSpieler", 1), QStringList());
}

TEST_F(ExportWindowTest, PlayersFromARegistrationList)
{
    open();
    press("btnSpieler");
    setRadioItemIndex(child<QGroupBox>(w.get(), "chkSpielerAuswahl"), 1);
    press("btnSpielerAnzeigen");
    EXPECT_EQ(box().texts(), QStringList{"Es sind keine Spielpläne gespeichert !"});
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Spieler exportieren"));
    box().clear();

    insertRow(divisionDb(), "PlanID", {{"IDNr", 7}, {"Spielzeit", "2026/2027"}, {"Bezeichnung", "Kreisliga"}});
    // The players below refer to this team by PlanID 7 and VereinStaff 1 = StaffNr 1. StammNr ties
    // the team to club 100 of the master data, while its own name "SV Nord I" is what the list
    // shows.
    insertRow(divisionDb(), "StVereine", {{"PlanID", 7}, {"StaffNr", 1}, {"StammNr", "100"}, {"Name", "SV Nord I"}});
    insertRow(divisionDb(), "StSpieler", {{"PlanID", 7}, {"VereinStaff", 1}, {"Passnummer", "P2"}, {"Name", "Bauer"}, {"Vorname", "Ben"}});
    // X9 is on the registration list but has no row in the master data, which makes it visible in
    // the list and absent from the export.
    insertRow(divisionDb(), "StSpieler", {{"PlanID", 7}, {"VereinStaff", 1}, {"Passnummer", "X9"}, {"Name", "Xaver"}, {"Vorname", "Xeno"}});
    // The plan rows were added after the window opened, so the page is opened again and the
    // registration list chosen anew before the season and division boxes are checked.
    press("btnSpieler");
    setRadioItemIndex(child<QGroupBox>(w.get(), "chkSpielerAuswahl"), 1);
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbSaison")->currentText(), QStringLiteral("2026/2027"));
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbStaffel")->currentText(), QStringLiteral("Kreisliga"));
    press("btnSpielerAnzeigen");
    EXPECT_EQ(column("GSpieler", 1), (QStringList{"Bauer", "Xaver"}));
    EXPECT_EQ(column("GSpieler", 5), (QStringList{"SV Nord I", "SV Nord I"}));

    press("btnAllesmarkieren");
    press("btnExport");
    // Both rows are marked, but just P2 is written, as X9 has no master record. P2 brings along
    // its club 100 and that club's district 1.
    EXPECT_EQ(payloadRecords(QStringLiteral("Spieler1")), (QStringList{"S P2", "V 100", "K 1"}));
    QFile epx(Global().ExchangeDir + QStringLiteral("Spieler1.EPX"));
    epx.open(QIODevice::ReadOnly);
    // The team name from the registration list travels in the payload as a tab-separated field.
    EXPECT_TRUE(epx.readAll().contains("\tSV Nord I\t"));
}

TEST_F(ExportWindowTest, RefereesByDistrictAndClubAfterTheRepair)
{
    open();
    press("btnSchiri");
    // The null set in SetUp became '0' during open(), before any page of the window was used.
    EXPECT_EQ(db::scalar(masterDb(), QStringLiteral("SELECT SRVerein3 FROM Schiri WHERE SRNummer = 'S2'")).toString(), QStringLiteral("0"));
    EXPECT_EQ(column("GSchiri", 2), (QStringList{"Pfiff", "Tor"}));
    choose("cmbSchiriKreis", QStringLiteral("Süd"));
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbSchiriVerein")->count(), 2); // "alle" and TuS Süd
    EXPECT_EQ(column("GSchiri", 2), QStringList{"Tor"});
    choose("cmbSchiriKreis", QStringLiteral("Nord"));
    // S1 plays for club 100 in Nord and is still not listed: the filter does not go by the
    // district of the club. S2 was found under Süd, where its own SRKreis points.
    EXPECT_EQ(column("GSchiri", 2), QStringList{""});
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("keine Schiedsrichter in der Anzeige"));
    // The district is released first because changing it rebuilds the club box; after that the
    // club filter acts alone.
    choose("cmbSchiriKreis", QStringLiteral("*** alle Kreise ***"));
    choose("cmbSchiriVerein", QStringLiteral("SV Nord"));
    EXPECT_EQ(column("GSchiri", 2), QStringList{"Pfiff"});
}

TEST_F(ExportWindowTest, AddressesNeedTheZeroClub)
{
    open();
    press("btnAdressen");
    EXPECT_EQ(column("GAdressen", 2), QStringList{"Zeit"});
    // The address refers to club 0, and the list needs that club to exist: without it the address
    // drops out, leaving the blank row. The page is opened again below because the list is read at
    // that point.
    db::exec(masterDb(), QStringLiteral("DELETE FROM Vereine WHERE VNr = '0'"));
    press("btnAdressen");
    EXPECT_EQ(column("GAdressen", 2), QStringList{""});
}

TEST_F(ExportWindowTest, MarkingByClickAllAndNone)
{
    open();
    // gridClick() takes the grid row, where 0 is the heading and data starts at 1. A click
    // toggles, so the second click on row 1 takes its mark away and leaves row 3.
    w->gridClick(1);
    w->gridClick(3);
    EXPECT_EQ(text("lblMark"), QStringLiteral("2 Kreise markiert"));
    w->gridClick(1);
    EXPECT_EQ(text("lblMark"), QStringLiteral("1 Kreise markiert"));
    EXPECT_EQ(grid("GKreise")->markedRows(), QList<int>{3});
    press("btnAllesmarkieren");
    EXPECT_EQ(w->markCount(0), 4);
    EXPECT_EQ(text("lblMark"), QStringLiteral("4 Kreise markiert"));
    press("btnMarkierungLoeschen");
    EXPECT_EQ(text("lblMark"), QStringLiteral("keine Kreise markiert"));
    EXPECT_TRUE(grid("GKreise")->markedRows().isEmpty());

    press("btnSpieler"); // an empty list
    // With no rows in the list, neither marking all nor a click on row 1 may produce a mark or a
    // row.
    press("btnAllesmarkieren");
    w->gridClick(1);
    EXPECT_EQ(w->markCount(3), 0);
    EXPECT_EQ(column("GSpieler", 1), QStringList());
}

TEST_F(ExportWindowTest, RunsRefusedWithoutNameMarksOrAFreeName)
{
    open();
    // A name made of blanks counts as no name. The run is refused and the mark stays, so the user
    // can correct the name and try again.
    child<QLineEdit>(w.get(), "edDateiname")->setText(QStringLiteral("  "));
    w->gridClick(1);
    press("btnExport");
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Exportdatei speichern"));
    EXPECT_EQ(w->markCount(0), 1);
    box().clear();

    child<QLineEdit>(w.get(), "edDateiname")->setText(QStringLiteral("Kreise1"));
    // The existing file differs from the wanted name in case alone and must still count as taken;
    // its content "alt" has to survive the attempt.
    test::writeFile(Global().ExchangeDir + QStringLiteral("kreise1.skr"), "alt");
    press("btnExport");
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Kreise exportieren"));
    EXPECT_TRUE(box().shown.at(0).text.startsWith(QStringLiteral("Eine Exportdatei mit dem Namen")));
    EXPECT_EQ(w->markCount(0), 1); // the marks stay
    EXPECT_EQ(test::readFile(Global().ExchangeDir + QStringLiteral("kreise1.skr")), QByteArray("alt"));
    box().clear();

    press("btnMarkierungLoeschen");
    child<QLineEdit>(w.get(), "edBemerk")->setText(QStringLiteral("ohne Marken"));
    // The file name is still taken, yet the one message is about the missing marks, so marks are
    // checked before the name. The remark reaches lblExportText even though nothing is exported.
    press("btnExport");
    EXPECT_EQ(box().texts(), QStringList{"Es sind keine Kreise markiert."});
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Kreise1"));
    EXPECT_EQ(text("lblExportText"), QStringLiteral("ohne Marken"));
    // None of the three refused runs may leave an archive or a payload behind.
    EXPECT_EQ(QDir(Global().ExchangeDir).entryList(QDir::Files), QStringList{"kreise1.skr"});
}

TEST_F(ExportWindowTest, EachPageExportsItsMarkedRows)
{
    open();
    // The records begin with the marked rows in list order, followed by the clubs and districts
    // they refer to, each once. The districts read 0, 3, 1, 2 because the list is sorted by name.
    // Club 0 is exported with referees and addresses, but without a district 0.
    const struct {
        const char* button;
        const char* archive;
        const char* success;
        const char* title;
        QStringList records;
    } runs[] = {
        {"btnKreise", "Kreise1.SKR", "Die markierten Kreise wurden exportiert.", "Kreise exportieren", {"K 0", "K 3", "K 1", "K 2"}},
        {"btnVereine", "Vereine1.SVR", "Die markierten Vereine wurden exportiert.", "Vereine exportieren", {"V 100", "V 200", "K 1", "K 2"}},
        {"btnWeitereAdressen", "VAnschrift1.SVA", "Die markierten Anschriften wurden exportiert.", "Vereinsanschriften exportieren", {"V2 200", "V 200", "K 2"}},
        {"btnSchiri", "Schiri1.SSR", "Die markierten Schiedsrichter wurden exportiert.", "Schiedsrichter exportieren",
         {"SR S1", "SR S2", "V 0", "V 100", "V 200", "K 1", "K 2"}},
        {"btnPlatz", "Platz1.SPL", "Die markierten Plätze wurden exportiert.", "Plätze exportieren", {"P PL1", "V 100", "K 1"}},
        {"btnAdressen", "Adressen1.SAD", "Die markierten Adressen wurden exportiert.", "Adressen exportieren", {"A 0", "V 0"}},
    };
    for (const auto& r : runs) {
        box().clear();
        press(r.button);
        // The name is taken before the export, because a successful run moves the field on to the
        // next free name.
        const QString name = field("edDateiname");
        press("btnAllesmarkieren");
        press("btnExport");
        // This has to be an ASSERT, as the next lines read element 0 and would run past the end of
        // an empty list.
        ASSERT_EQ(box().shown.size(), 1u) << r.archive;
        EXPECT_EQ(box().shown[0].title, QString::fromUtf8(r.title));
        EXPECT_EQ(box().shown[0].text, exportedMessage(QString::fromUtf8(r.success), QString::fromLatin1(r.archive)));
        EXPECT_TRUE(box().shown[0].text.contains(QDir::toNativeSeparators(Global().ExchangeDir)));
        EXPECT_TRUE(QFile::exists(Global().ExchangeDir + QString::fromLatin1(r.archive)));
        EXPECT_EQ(payloadRecords(name), r.records) << r.archive;
        EXPECT_EQ(w->lastExportName(), QString::fromLatin1(r.archive));
        // The expected name is built from the archive: "Kreise1.SKR" is cut to "Kreise1", loses
        // its digit and becomes "Kreise2".
        EXPECT_EQ(field("edDateiname"), QString::fromLatin1(r.archive).section(QLatin1Char('.'), 0, 0).chopped(1) + QStringLiteral("2"));
        // A successful run clears the marks, unlike a refused one.
        EXPECT_EQ(w->markCount(child<QStackedWidget>(w.get(), "PC")->currentIndex()), 0);
        EXPECT_EQ(text("lblExportText"), field("edBemerk"));
    }
    box().clear();
    press("btnSpieler");
    press("btnSpielerAnzeigen");
    // The rows are marked in the order 3, 1, but the payload below has P1 before P3: the export
    // follows the list and not the clicks.
    w->gridClick(3);
    w->gridClick(1);
    const QAbstractItemModel* players = child<QTableView>(w.get(), "GSpieler")->model();
    // The model counts from 0, so index 0 is the row that gridClick(1) marked and index 1 is the
    // unmarked row between the two.
    EXPECT_EQ(players->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), TStringAlignGrid::markColor());
    EXPECT_EQ(players->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), TStringAlignGrid::unmarkedColor());
    press("btnExport");
    EXPECT_EQ(payloadRecords(QStringLiteral("Spieler1")), (QStringList{"S P1", "S P3", "V 100", "V 200", "K 1", "K 2"}));
}

TEST_F(ExportWindowTest, AddressBook)
{
    db::exec(masterDb(), QStringLiteral("UPDATE Adressen SET AdrVerein = NULL"));
    open();
    EXPECT_EQ(db::scalar(masterDb(), QStringLiteral("SELECT AdrVerein FROM Adressen")).toString(), QStringLiteral("0"));
    TStringAlignGrid* g = grid("G");
    // The hidden column 0 carries the mail address; cell() reads it all the same, and the tests
    // use it to identify an entry.
    EXPECT_TRUE(g->isColumnHidden(0));
    // Unsorted, the book has the addresses first, then the two entries of the club itself, then
    // the further club contact.
    EXPECT_EQ(column("G", 0), (QStringList{"zeit@x.de", "nord@sv.de", "chef@sv.de", "lang@tus.de"}));
    EXPECT_EQ(column("G", 1), (QStringList{"", "SV Nord", "SV Nord", "TuS Süd"}));
    EXPECT_EQ(column("G", 2), (QStringList{"Zeit Ute", "Meier Hans", "", "Lang Uwe"}));
    // The argument is not a column number: 200 sorts by the names in column 2, and 20 sorts by the
    // clubs in column 1. Empty cells come first in both cases.
    w->addressBookHeaderPress(200);
    EXPECT_EQ(column("G", 2), (QStringList{"", "Lang Uwe", "Meier Hans", "Zeit Ute"}));
    w->addressBookHeaderPress(20);
    EXPECT_EQ(column("G", 1).first(), QString());
    // Sorting has moved the rows, so the row is looked up by its mail address; the 1 added skips
    // the heading.
    w->addressBookClick(column("G", 0).indexOf(QStringLiteral("chef@sv.de")) + 1);
    EXPECT_EQ(field("edMailEmpfName"), QStringLiteral("SV Nord"));
    EXPECT_EQ(field("edMailEmpfMail"), QStringLiteral("chef@sv.de"));
    w->addressBookClick(column("G", 0).indexOf(QStringLiteral("lang@tus.de")) + 1);
    // This entry has both a person and a club, and the person's name wins.
    EXPECT_EQ(field("edMailEmpfName"), QStringLiteral("Lang Uwe"));
}

// The recipient is the address the keys or a click make current; filling the book chooses none.
TEST_F(ExportWindowTest, RecipientFollowsTheCurrentAddress)
{
    open();
    w->show();
    w->activateWindow();
    // Key presses need the focus in an active window, so the test stops here if the window does
    // not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    child<QWidget>(w.get(), "pnlEMail")->show();
    TStringAlignGrid* g = grid("G");
    EXPECT_EQ(field("edMailEmpfMail"), QString());
    g->setFocus();
    const auto recipient = [&] { return field("edMailEmpfName") + " <" + field("edMailEmpfMail") + ">"; };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(g, k, m); };
    // The book is unsorted here: zeit, nord, chef and lang in rows 1 to 4. Ctrl+End makes row 4
    // current, and each Up goes one entry back.
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(recipient(), "Lang Uwe <lang@tus.de>");
    key(Qt::Key_Up);
    EXPECT_EQ(recipient(), "SV Nord <chef@sv.de>"); // no name: the club
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(recipient(), "Zeit Ute <zeit@x.de>");
    // Column 1 is clicked because column 0 is hidden and offers no area to hit. The click makes
    // row 3 current, so the following Up must end on row 2.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(3, 1)).center());
    key(Qt::Key_Up);
    EXPECT_EQ(recipient(), "Meier Hans <nord@sv.de>");
}

// Space on the current row marks or unmarks it as a click does, on the pages of marks.
TEST_F(ExportWindowTest, SpaceMarksTheCurrentRow)
{
    open();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    TStringAlignGrid* g = grid("GKreise");
    g->setFocus();
    // Four districts are listed, so Ctrl+End lands on row 4. Rows 4 and 3 are marked in that
    // order, but markedRows() reports them ascending; the last Space takes the mark from row 3
    // again.
    QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(g, Qt::Key_Space);
    QTest::keyClick(g, Qt::Key_Up);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->markedRows(), (QList<int>{3, 4}));
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->markedRows(), QList<int>{4});
    EXPECT_EQ(text("lblMark"), QStringLiteral("1 Kreise markiert"));
}

TEST_F(ExportWindowTest, ClosingDeletesThePayloadsOnly)
{
    open();
    // Payloads are recognised by their extension in either case, so Kreise1.EPX and x.epx must
    // both go, while the archives .SKR and .SML stay.
    for (const char* f : {"Kreise1.EPX", "x.epx", "Kreise1.SKR", "y.SML"})
        test::writeFile(Global().ExchangeDir + QString::fromLatin1(f), "x");
    press("btnBeenden");
    QStringList left = QDir(Global().ExchangeDir).entryList(QDir::Files);
    // Sorting makes the comparison independent of the order in which the directory lists its
    // files.
    left.sort();
    EXPECT_EQ(left, (QStringList{"Kreise1.SKR", "y.SML"}));
}

} // namespace
