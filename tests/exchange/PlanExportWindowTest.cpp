// Page 7 of the export window through its controls: seasons and plans, the three kinds, the
// export runs with their messages and names, and the players page they fill.
#include "ExchangeFixture.h"

#include "backup/ArchiveBytes.h"
#include "common/Controls.h"
#include "core/Global.h"
#include "core/ui/THelpViewer.h"
#include "core/ui/TVLComboBox.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::child;
using vnx::test::insertRow;

namespace {

// Fixture for the window tests: SetUp fills the master data, and a test then lays down plans and
// files before it calls open(). The order matters, because w is null until open() and press, text,
// field, page, items, choose and kind look their controls up through it. Plans are left to
// seedPlans(), so that the empty case can be tested as well.
class PlanExportWindowTest : public test::ExchangeTest {
protected:
    std::unique_ptr<ui::TfrmDatenexport> w;
    // Expected beginning of the proposed file descriptions, in the German day.month.year form,
    // taken when the test object is built.
    QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    void SetUp() override
    {
        ExchangeTest::SetUp();
        district(QStringLiteral("1"), QStringLiteral("Nord"));
        club(QStringLiteral("100"), QStringLiteral("SV Nord"), QStringLiteral("1"));
        club(QStringLiteral("200"), QStringLiteral("TuS Süd"), QStringLiteral("1"));
        referee(QStringLiteral("77"), QStringLiteral("Pfeiff"), {QStringLiteral("200")});
        // The birth date is stored as 2001-02-03; the players page is later expected to show it as
        // 03.02.2001. P2 has no date.
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P1"}, {"Verein", "100"}, {"Name", "Albers"}, {"GebDat", "2001-02-03"}});
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P2"}, {"Verein", "200"}, {"Name", "Bauer"}});
    }
    int plan(const char* name, const char* season, const char* code = "K1")
    {
        insertRow(divisionDb(), "PlanID", {{"Bezeichnung", name}, {"Spielzeit", season}, {"Kennung", code}, {"VerbandNr", "9"}, {"KreisNr", "1"}});
        // The number is read back as the highest IDNr, which is the row just inserted as long as
        // new plans get rising numbers.
        return db::scalar(divisionDb(), QStringLiteral("SELECT MAX(\"IDNr\") FROM \"PlanID\"")).toInt();
    }
    // Kreisliga B goes in before Kreisliga A, so a list that shows A first has been sorted and
    // does not merely repeat the stored order. Clubs, matches and players belong to Kreisliga B
    // alone; the other two plans stay empty.
    void seedPlans()
    {
        m_plan = plan("Kreisliga B", "2026/2027", "KLB");
        plan("Kreisliga A", "2026/2027", "KLA");
        plan("Alt", "2025/2026");
        // The name in the plan differs from the master name "SV Nord", which lets the players page
        // show which of the two it uses.
        insertRow(divisionDb(), "StVereine", {{"PlanID", m_plan}, {"StaffNr", 1}, {"StammNr", "100"}, {"Name", "SV Nord I"}});
        insertRow(divisionDb(), "StVereine", {{"PlanID", m_plan}, {"StaffNr", 2}, {"StammNr", "200"}, {"Name", "TuS Süd"}});
        // Integer division spreads the matches over the days: i = 1 and 2 give day 1, i = 3 gives
        // day 2, so the page has to report 3 matches on 2 days.
        for (int i = 1; i <= 3; ++i)
            insertRow(divisionDb(), "Spielplan", {{"PlanID", m_plan}, {"Spieltag", (i + 1) / 2}, {"SpielNr", i}, {"SchiriNr", "77"}});
        insertRow(divisionDb(), "StSpieler", {{"PlanID", m_plan}, {"Passnummer", "P1"}, {"VereinStaff", 1}, {"Name", "Albers"}, {"GebDat", "2001-02-03"}});
        insertRow(divisionDb(), "StSpieler", {{"PlanID", m_plan}, {"Passnummer", "P2"}, {"VereinStaff", 2}, {"Name", "Bauer"}});
    }
    void open() { w = std::make_unique<ui::TfrmDatenexport>(); }
    // click() does nothing on a disabled button, so a button that is wrongly disabled shows up in
    // the expectations that follow and not here.
    void press(const char* name) { child<QPushButton>(w.get(), name)->click(); }
    QString text(const char* name) { return child<QLabel>(w.get(), name)->text(); }
    QString field(const char* name) { return child<QLineEdit>(w.get(), name)->text(); }
    QString page() { return child<QStackedWidget>(w.get(), "PC")->currentWidget()->objectName(); }
    QStringList items(const char* combo)
    {
        QStringList out;
        auto* c = child<QComboBox>(w.get(), combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // The text has to be in the list exactly as given: findText returns -1 otherwise, and index -1
    // clears the selection. Choosing the entry that is already current sends no change signal.
    void choose(const char* combo, const QString& t)
    {
        auto* c = child<QComboBox>(w.get(), combo);
        c->setCurrentIndex(c->findText(t));
    }
    // Sets the state without a click, so the window has to react to the change of the button's
    // state. chkSRAnsetz is a radio button too, in spite of its prefix.
    void kind(const char* radio) { child<QRadioButton>(w.get(), radio)->setChecked(true); }
    // Number of Kreisliga B, the one plan with content; 0 until seedPlans() has run.
    int m_plan = 0;
};

// With no plan stored the button gives one message and the page stays where it was. Caption,
// extension and proposed name have already changed to the plan export by then, so the refusal does
// not undo them.
TEST_F(PlanExportWindowTest, NoPlanStoredRefusesThePage)
{
    open();
    press("btnSpielplan");
    EXPECT_EQ(box().texts(), QStringList{"Es sind keine Spielpläne gespeichert !"});
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Spielplan exportieren"));
    EXPECT_EQ(page(), QStringLiteral("TKreise"));
    EXPECT_EQ(child<QPushButton>(w.get(), "btnExport")->text(), QStringLiteral("Spielplan\nexportieren"));
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".SSP"));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Spielplan1"));
    EXPECT_FALSE(child<QComboBox>(w.get(), "cmbSpSaison")->isEnabled());
}

// Follows the selection downwards: the season fills the plan list, the plan fills the labels, and
// both go into the proposed description.
TEST_F(PlanExportWindowTest, SeasonsPlansAndTheirPanels)
{
    seedPlans();
    open();
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnSpielplan")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnExportVORNIX4")->isEnabled());
    press("btnSpielplan");
    EXPECT_EQ(page(), QStringLiteral("TSpielplan"));
    // Newest season first, with its first plan in sorted order preselected.
    EXPECT_EQ(items("cmbSpSaison"), (QStringList{"2026/2027", "2025/2026"}));
    EXPECT_EQ(items("cmbStaffelPokal"), (QStringList{"Kreisliga A", "Kreisliga B"}));
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("2 Spielpläne in der Spielzeit 2026/2027 gespeichert"));
    EXPECT_EQ(text("lblMark"), QStringLiteral("Kreisliga A"));
    EXPECT_EQ(text("lblKennung"), QStringLiteral("Kennung:  KLA"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Spielplan, 2026/2027, Kreisliga A"));
    // Kreisliga A is selected and has no matches; the three seeded ones belong to Kreisliga B.
    EXPECT_EQ(text("lblSpiele"), QStringLiteral("0 Spiele"));
    EXPECT_TRUE(child<QCheckBox>(w.get(), "chkUrteileExportieren")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w.get(), "chkSpielerdatenExportieren")->isChecked());
    // The window is not shown in this test, so isVisible() would be false for its children in
    // either case. isVisibleTo() asks whether the label would appear once the window does.
    EXPECT_FALSE(child<QLabel>(w.get(), "Label3")->isVisibleTo(w.get()));

    choose("cmbStaffelPokal", QStringLiteral("Kreisliga B"));
    // The hidden label holds the IDNr of the selected plan, which makes the selection checkable
    // beyond the plan's name.
    EXPECT_EQ(text("Label3"), QString::number(m_plan));
    EXPECT_EQ(text("lblKennung"), QStringLiteral("Kennung:  KLB"));
    EXPECT_EQ(text("lblVerband"), QStringLiteral("Verband:  9"));
    EXPECT_EQ(text("lblKreis"), QStringLiteral("Kreis:  1"));
    EXPECT_EQ(text("lblSpieltage"), QStringLiteral("2 Spieltage"));
    EXPECT_EQ(text("lblSpiele"), QStringLiteral("3 Spiele"));

    // A change of season has to refill the plan list, select its first entry and renew the
    // description, without a further choice in the second box.
    choose("cmbSpSaison", QStringLiteral("2025/2026"));
    EXPECT_EQ(items("cmbStaffelPokal"), QStringList{"Alt"});
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("1 Spielpläne in der Spielzeit 2025/2026 gespeichert"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Spielplan, 2025/2026, Alt"));
}

// Goes through the three kinds in turn, because some settings depend on the kind chosen before:
// the record form and the tick for the judgments are carried along, while extension, caption, name
// and description are set anew.
TEST_F(PlanExportWindowTest, KindsSetExtensionCaptionNameAndDescription)
{
    seedPlans();
    // Takes the first number for .SSP, so the proposal has to be Spielplan2. The content plays no
    // part in it. For .MSP the number 1 is still free, which shows that the numbering goes by
    // extension.
    test::writeFile(Global().ExchangeDir + QStringLiteral("Spielplan1.SSP"), "x");
    open();
    press("btnSpielplan");
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Spielplan2"));
    auto* judgments = child<QCheckBox>(w.get(), "chkUrteileExportieren");
    // Cleared here so that the return to the full kind can show that disabling the box kept the
    // user's choice and did not tick it again.
    judgments->setChecked(false);

    kind("rbSpielplanValmerto");
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".MSP"));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Spielplan1"));
    EXPECT_FALSE(judgments->isEnabled());
    EXPECT_EQ(w->recordForm(), RecordForm::Short);

    kind("chkSRAnsetz");
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".SAS"));
    EXPECT_EQ(child<QPushButton>(w.get(), "btnExport")->text(), QStringLiteral("SR-Ansetzungen\nexportieren"));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("SRAnsetzungen1"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Schiedsrichteransetzungen, 2026/2027, Kreisliga A"));
    EXPECT_EQ(w->recordForm(), RecordForm::Short); // unchanged by the appointments
    EXPECT_FALSE(judgments->isEnabled());
    // Choosing another plan while the appointments are selected has to keep their wording in the
    // description and change just the plan's name.
    choose("cmbStaffelPokal", QStringLiteral("Kreisliga B"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Schiedsrichteransetzungen, 2026/2027, Kreisliga B"));

    kind("rbSpielplanVornix");
    EXPECT_TRUE(judgments->isEnabled());
    EXPECT_FALSE(judgments->isChecked());
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".SSP"));
    EXPECT_EQ(child<QPushButton>(w.get(), "btnExport")->text(), QStringLiteral("Spielplan\nexportieren"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Spielplan, 2026/2027, Kreisliga B"));
    EXPECT_EQ(w->recordForm(), RecordForm::Full);

    // The page's button always returns to the full plan kind.
    kind("chkSRAnsetz");
    // Pressed with the appointments selected, so the return to the full plan kind is a real change
    // and not the state the page was in.
    press("btnSpielplan");
    EXPECT_TRUE(child<QRadioButton>(w.get(), "rbSpielplanVornix")->isChecked());
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".SSP"));
}

// The runs build on one another: the first leaves Spielplan1.SSP, which the second collides with,
// and the later kinds start their own numbering because their extensions are still unused.
TEST_F(PlanExportWindowTest, RunsOfTheThreeKinds)
{
    seedPlans();
    open();
    press("btnSpielplan");
    choose("cmbStaffelPokal", QStringLiteral("Kreisliga B"));
    // Kept for the comparison after the export: filling the players page must not replace this
    // line with a count of players.
    const QString status = text("lblAnzahl");
    ASSERT_TRUE(status.contains(QStringLiteral("Spielpläne"))) << status.toStdString();
    // Empties the recorded messages, so that the size checked next counts those of this run alone.
    box().clear();
    press("btnExport");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Spielplan exportieren"));
    EXPECT_EQ(box().shown[0].text, exportedMessage(QStringLiteral("Der Spielplan wurde exportiert."), QStringLiteral("Spielplan1.SSP")));
    EXPECT_EQ(w->lastExportName(), QStringLiteral("Spielplan1.SSP"));
    // The name just used is taken now, so the proposal moves on to the next free number.
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Spielplan2"));
    // Shows the description of the last export that succeeded; the refused run further down must
    // leave it alone.
    EXPECT_EQ(text("lblExportText"), field("edBemerk"));
    const ExchangeContent ssp = readExchangeFile(Global().ExchangeDir + QStringLiteral("Spielplan1.SSP"));
    // One S record for each of the two players registered in the plan, and one SPLAN record for
    // each of the three matches.
    EXPECT_EQ(ssp.count(QStringLiteral("S")), 2);
    EXPECT_EQ(ssp.count(QStringLiteral("SPLAN")), 3);
    // The players page holds the plan's registration list, all marked; the status line shown
    // under the plans page goes on counting plans.
    EXPECT_EQ(text("lblAnzahl"), status);
    EXPECT_EQ(w->markCount(3), 2);
    const QAbstractItemModel* players = child<QTableView>(w.get(), "GSpieler")->model();
    ASSERT_EQ(players->rowCount(), 2);
    EXPECT_EQ(players->index(0, 3).data().toString(), QStringLiteral("03.02.2001"));
    // The club column shows the name stored with the plan, "SV Nord I", and not the master name
    // "SV Nord".
    EXPECT_EQ(players->index(0, 5).data().toString(), QStringLiteral("SV Nord I"));

    // An existing archive: warning, nothing else.
    box().clear();
    // Differs from the existing Spielplan1.SSP in case alone; the collision has to be found all
    // the same.
    child<QLineEdit>(w.get(), "edDateiname")->setText(QStringLiteral("spielplan1"));
    child<QLineEdit>(w.get(), "edBemerk")->setText(QStringLiteral("zweiter Versuch"));
    press("btnExport");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Spielplan exportieren"));
    EXPECT_TRUE(box().shown[0].text.startsWith(QStringLiteral("Eine Exportdatei mit dem Namen\n\nspielplan1.SSP")));
    EXPECT_NE(text("lblExportText"), QStringLiteral("zweiter Versuch"));

    // Appointments after the clubs' kind: full records all the same.
    kind("rbSpielplanValmerto");
    // The record form is still Short from the kind before, as the previous test shows, so the full
    // club record below proves that the appointments export does not go by it.
    kind("chkSRAnsetz");
    box().clear();
    press("btnExport");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Schiedsrichteransetzungen exportieren"));
    EXPECT_EQ(box().shown[0].text, exportedMessage(QStringLiteral("Die Schiedsrichteransetzungen wurden exportiert."),
                                                   QStringLiteral("SRAnsetzungen1.SAS")));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("SRAnsetzungen2"));
    const ExchangeContent sas = readExchangeFile(Global().ExchangeDir + QStringLiteral("SRAnsetzungen1.SAS"));
    EXPECT_EQ(sas.count(QStringLiteral("ANS")), 3);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_TRUE(sas.first(QStringLiteral("V")));
    EXPECT_GE(sas.first(QStringLiteral("V"))->cells.size(), 36); // full club record (an empty last field has no cell)

    kind("rbSpielplanValmerto");
    box().clear();
    press("btnExport");
    const ExchangeContent msp = readExchangeFile(Global().ExchangeDir + QStringLiteral("Spielplan1.MSP"));
    // Cell 0 is the tag, so the short club record carries two fields. The players are left out of
    // this kind, though the same plan gave two S records in the .SSP file.
    EXPECT_EQ(msp.first(QStringLiteral("V"))->cells.size(), 3); // short
    EXPECT_EQ(msp.count(QStringLiteral("S")), 0);
}

TEST_F(PlanExportWindowTest, HelpOfThePlanPage)
{
    seedPlans();
    // Puts the help page in place before the button asks for it.
    copyShipped(QStringLiteral("Hilfe/1080.html"));
    open();
    press("btnSpielplan");
    press("btnHilfe");
    ASSERT_TRUE(THelpViewer::instance());
    EXPECT_EQ(THelpViewer::instance()->currentTopic(), 1080);
    // The viewer is reached through a global instance, so it is deleted here lest it outlive the
    // test.
    delete THelpViewer::instance();
}

} // namespace
