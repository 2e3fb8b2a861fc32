// Pages 9-11 of the export window through their controls: the framework date plan, the referee
// target/actual figures and the referee training.
#include "ExchangeFixture.h"

#include "common/Controls.h"
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::child;
using vnx::test::insertRow;

namespace {

// Drives the export window as a user would, by pressing buttons and choosing list entries, then
// checks labels, message boxes and the files written. Each test opens the window first and shows
// that a page stays closed while its table has no rows, then adds rows and presses the button
// again. The recorded message boxes are shared state that grows with each message, so they are
// cleared wherever a later check looks at the first box or at the whole list. After an export the
// file is read back through the exchange reader.
class EvaluationExportWindowTest : public test::ExchangeTest {
protected:
    std::unique_ptr<ui::TfrmDatenexport> w;
    // The expected remarks begin with this date, in the same day.month.year form as the window
    // writes it.
    QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    void SetUp() override
    {
        ExchangeTest::SetUp();
        district(QStringLiteral("1"), QStringLiteral("Nord"));
        district(QStringLiteral("2"), QStringLiteral("Süd"));
        // Two clubs in Nord and one in Süd make the counts differ: 2 for the own district, 3 for
        // all districts.
        club(QStringLiteral("100"), QStringLiteral("SV Nord"), QStringLiteral("1"));
        club(QStringLiteral("110"), QStringLiteral("FC Nord"), QStringLiteral("1"));
        club(QStringLiteral("200"), QStringLiteral("TuS Süd"), QStringLiteral("2"));
        referee(QStringLiteral("77"), QStringLiteral("Pfeiff"), {QStringLiteral("100")});
    }
    // Has to run before press, text, field, page and choose, since these look up their controls
    // below w.
    void open() { w = std::make_unique<ui::TfrmDatenexport>(); }
    void press(const char* name) { child<QPushButton>(w.get(), name)->click(); }
    QString text(const char* name) { return child<QLabel>(w.get(), name)->text(); }
    QString field(const char* name) { return child<QLineEdit>(w.get(), name)->text(); }
    QString page() { return child<QStackedWidget>(w.get(), "PC")->currentWidget()->objectName(); }
    void choose(const char* combo, const QString& t)
    {
        // findText gives -1 for a text that is not in the list, and setting that index clears the
        // selection. A missing entry therefore shows up in the checks that follow, not here.
        auto* c = child<QComboBox>(w.get(), combo);
        c->setCurrentIndex(c->findText(t));
    }
    void seedQuota()
    {
        for (const char* c : {"100", "110", "200"})
            insertRow(divisionDb(), "SRSollIst", {{"VNr", c}, {"Spielzeit", "2026/2027"}, {"Soll", 2}});
    }
    void seedTraining()
    {
        // The two rows differ in season, district and club. Referee 78 has club "0", which is not
        // counted as a club, so the older season has one referee and no club.
        insertRow(divisionDb(), "SRSchulung", {{"SRNummer", "77"}, {"SRKreis", "1"}, {"SRVerein", "100"}, {"Spielzeit", "2026/2027"}});
        insertRow(divisionDb(), "SRSchulung", {{"SRNummer", "78"}, {"SRKreis", "2"}, {"SRVerein", "0"}, {"Spielzeit", "2025/2026"}});
    }
    // The text of the last box shown.
    QString lastText() { return box().shown.empty() ? QString() : box().shown.back().text; }
};

TEST_F(EvaluationExportWindowTest, FrameworkPlanPage)
{
    open();
    // Without the table the button does nothing.
    db::dropTable(divisionDb(), QStringLiteral("RahmenIni"));
    press("btnRahmenterminplan");
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(page(), QStringLiteral("TKreise"));

    // The table is back but empty, so the button now answers with a message and the window stays
    // on the first page.
    db::createTable(divisionDb(), *db::findTableDef(QStringLiteral("RahmenIni")));
    press("btnRahmenterminplan");
    EXPECT_EQ(box().texts(), QStringList{"Es ist kein Rahmenterminplan gespeichert !"});
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Rahmenterminplan exportieren"));
    EXPECT_EQ(page(), QStringLiteral("TKreise"));
    box().clear();

    insertRow(divisionDb(), "RahmenIni", {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", "2026/2027"}});
    // Two header rows with the same name and season set up the refusal checked further down.
    insertRow(divisionDb(), "RahmenIni", {{"Bezeichnung", "Doppelt"}, {"Spielzeit", "2026/2027"}});
    insertRow(divisionDb(), "RahmenIni", {{"Bezeichnung", "Doppelt"}, {"Spielzeit", "2026/2027"}});
    insertRow(divisionDb(), "RahmenIni", {{"Bezeichnung", "Alt"}, {"Spielzeit", "2025/2026"}});
    // The only date row belongs to Kreisliga, so its export must hold exactly one P record.
    insertRow(divisionDb(), "Rahmenplan", {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", "2026/2027"}, {"Datum", "2026-08-08"}});
    press("btnRahmenterminplan");
    EXPECT_EQ(page(), QStringLiteral("TRahmen"));
    // Doppelt is preselected although Alt sorts before it: Alt belongs to the season before.
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbRahmenplan")->currentText(), QStringLiteral("Doppelt"));
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".RTP"));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Rahmenplan1"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Doppelt"));

    // Two header rows: refused, nothing written.
    press("btnExport");
    EXPECT_EQ(box().texts(), QStringList{frameworkHeaderRefusal()});
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Rahmenterminplan exportieren"));
    // The refusal comes before the archive is made, so the proposed name Rahmenplan1 is still free
    // for the next export.
    EXPECT_FALSE(QFile::exists(Global().ExchangeDir + QStringLiteral("Rahmenplan1.RTP")));
    box().clear();

    // Choosing another plan rewrites the remark, which carries the name of the plan.
    choose("cmbRahmenplan", QStringLiteral("Kreisliga"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Kreisliga"));
    press("btnExport");
    EXPECT_EQ(lastText(), exportedMessage(QStringLiteral("Der Rahmenterminplan wurde exportiert."), QStringLiteral("Rahmenplan1.RTP")));
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Rahmenterminplan exportieren"));
    // Rahmenplan1.RTP now exists, so the proposal moves on to the next number, while
    // lastExportName keeps the name just written, with its extension.
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Rahmenplan2"));
    EXPECT_EQ(w->lastExportName(), QStringLiteral("Rahmenplan1.RTP"));
    EXPECT_EQ(readExchangeFile(Global().ExchangeDir + QStringLiteral("Rahmenplan1.RTP")).count(QStringLiteral("P")), 1);
    // The page leaves the record form alone; the help button shows nothing here.
    EXPECT_EQ(w->recordForm(), RecordForm::Full);
}

TEST_F(EvaluationExportWindowTest, QuotaPageListsMarksAndExport)
{
    open();
    press("btnSRSollIst");
    EXPECT_EQ(box().texts(), QStringList{"Es wurden noch keine Daten erfasst !"});
    // While there are no rows the box has the general title. The page's own title appears only for
    // messages from the export itself.
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Exportieren"));
    EXPECT_EQ(page(), QStringLiteral("TKreise"));
    box().clear();

    seedQuota();
    // Set before the button is pressed, because opening the page preselects the own district in
    // cmbKreis1.
    Global().OwnDistrictNo = QStringLiteral("1");
    press("btnSRSollIst");
    EXPECT_EQ(page(), QStringLiteral("TSRSollIst"));
    EXPECT_EQ(child<QPushButton>(w.get(), "btnExport")->text(), QStringLiteral("Daten für\nmarkierte Vereine\nexportieren"));
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".SSI"));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("SRSollIst1"));
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbKreis1")->currentText(), QStringLiteral("Nord"));
    auto* ge = child<TStringAlignGrid>(w.get(), "GE");
    // Sorted by club name and not by number: FC Nord is club 110 and still comes before SV Nord,
    // club 100. The clubs start in grid row 1.
    EXPECT_EQ(ge->cell(1, 1), QStringLiteral("FC Nord"));
    EXPECT_EQ(ge->cell(1, 2), QStringLiteral("SV Nord"));
    // Clubs arrive marked, so an export without further clicks takes the whole list.
    EXPECT_TRUE(ge->isRowMarked(1) && ge->isRowMarked(2));
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("2 Vereine in der Anzeige"));
    EXPECT_EQ(text("lblMark"), QStringLiteral("2 Vereine markiert"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Schiri-Soll-Ist, 2026/2027, Nord, 2 Vereine"));

    // A click on a marked row takes its mark away. The argument is the grid row, not the club
    // number.
    w->quotaClubClick(1);
    w->quotaClubClick(2);
    EXPECT_EQ(text("lblMark"), QStringLiteral("0 Vereine markiert"));
    // The remark follows the marks and not the rows shown: 2 clubs are still listed, but it says
    // 0.
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Schiri-Soll-Ist, 2026/2027, Nord, 0 Vereine"));
    press("btnExport");
    EXPECT_EQ(box().texts(), QStringList{"Es sind keine Vereine markiert."});
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("SR-Soll-Ist-Auswertung exportieren"));
    box().clear();

    // A change of district fills the list anew and marks each row, so the two clubs unmarked above
    // are marked again and the count is 3.
    choose("cmbKreis1", QStringLiteral("alle"));
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("3 Vereine in der Anzeige"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Schiri-Soll-Ist, 2026/2027, alle Kreise, 3 Vereine"));
    w->quotaClubClick(2); // SV Nord unmarked
    press("btnExport");
    EXPECT_EQ(lastText(), exportedMessage(QStringLiteral("Die SR-Soll-Ist-Auswertung wurden exportiert."), QStringLiteral("SRSollIst1.SSI")));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("SRSollIst2"));
    EXPECT_EQ(text("lblMark"), QStringLiteral("0 Vereine markiert")); // the tail clears the marks
    const ExchangeContent c = readExchangeFile(Global().ExchangeDir + QStringLiteral("SRSollIst1.SSI"));
    QStringList tags;
    // The tag and the first field are enough to show which records were written and in what order.
    for (const ExchangeRecord& r : c.records)
        tags << r.tag + QLatin1Char(' ') + r.field(1);
    // SV Nord, club 100, was unmarked and is missing from both the V and the SSI records. Both
    // districts are written, and the SSI records come after the master data they refer to.
    EXPECT_EQ(tags, (QStringList{"V 110", "V 200", "K 1", "K 2", "SSI 110", "SSI 200"}));

    // An existing file: warning, the marks stay.
    press("btnAllesmarkieren");
    // The field already proposes SRSollIst2, so the name of the existing file has to be typed back
    // in.
    child<QLineEdit>(w.get(), "edDateiname")->setText(QStringLiteral("SRSollIst1"));
    box().clear();
    press("btnExport");
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("SR-Soll-Ist-Auswertung exportieren"));
    // The marks are cleared only after a successful export, so the user can change the name and
    // try again.
    EXPECT_EQ(text("lblMark"), QStringLiteral("3 Vereine markiert"));
}

TEST_F(EvaluationExportWindowTest, TrainingPageFindsRowsPerDistrict)
{
    open();
    press("btnSchulung");
    EXPECT_EQ(box().texts(), QStringList{"Es wurden noch keine Daten erfasst !"});
    box().clear();

    seedTraining();
    press("btnSchulung");
    EXPECT_EQ(page(), QStringLiteral("TSRSchulung"));
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".SSU"));
    EXPECT_EQ(child<QPushButton>(w.get(), "btnExport")->text(), QStringLiteral("Schiedsrichter-Schulungen\nexportieren"));
    // Only the row of referee 77 counts here, since the page opens with season 2026/2027 and
    // referee 78 belongs to the season before.
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("Daten für 1 Verein(e) und 1 Schiedsrichter gefunden."));
    EXPECT_EQ(text("lblMark"), QStringLiteral("1 Datensätze gefunden."));
    // With all districts chosen the remark ends in a comma and a blank. A single district is
    // written as "Kreis Nord" with nothing after it.
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Schiri-Schulungen, 2026/2027, alle Kreise, "));

    choose("cmbSpielzeitSchul", QStringLiteral("2025/2026"));
    // The district list is built from the rows of the chosen season, so Nord is not offered for
    // 2025/2026.
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbKreisSchul")->count(), 2); // alle, Süd
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("Daten für 0 Verein(e) und 1 Schiedsrichter gefunden."));
    // The season has to be set back first: Nord is in the district list of 2026/2027 only.
    choose("cmbSpielzeitSchul", QStringLiteral("2026/2027"));
    choose("cmbKreisSchul", QStringLiteral("Nord"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Schiri-Schulungen, 2026/2027, Kreis Nord"));
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnExport")->isEnabled());

    press("btnExport");
    EXPECT_EQ(lastText(), exportedMessage(QStringLiteral("Die SR-Schulungen wurden exportiert."), QStringLiteral("SRSchulung1.SSU")));
    EXPECT_EQ(box().shown.back().title, QStringLiteral("SR-Schulungen exportieren"));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("SRSchulung2"));
    // The SSU records stand at the end of the file, after the master data.
    EXPECT_EQ(readExchangeFile(Global().ExchangeDir + QStringLiteral("SRSchulung1.SSU")).records.back().tag, QStringLiteral("SSU"));

    // A season's district without rows after one with rows.
    insertRow(divisionDb(), "SRSchulung", {{"SRNummer", "79"}, {"SRKreis", "2"}, {"SRVerein", "200"}, {"Spielzeit", "2026/2027"}});
    // Pressing the button again rebuilds the district list while the row of referee 79 exists,
    // which brings Süd into it.
    press("btnSchulung");
    // Deleted behind the window's back: Süd can still be chosen, but the search then finds no
    // rows.
    db::exec(divisionDb(), QStringLiteral("DELETE FROM \"SRSchulung\" WHERE \"SRNummer\" = '79'"));
    choose("cmbKreisSchul", QStringLiteral("Süd"));
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("keine Daten gefunden"));
    EXPECT_EQ(text("lblMark"), QStringLiteral("keine Daten gefunden"));
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnExport")->isEnabled());
    // Back on a district with rows the export button works again, so an empty result does not lock
    // the page.
    choose("cmbKreisSchul", QStringLiteral("Nord"));
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnExport")->isEnabled());
}

} // namespace
