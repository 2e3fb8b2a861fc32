// The Spielplan page's import button through the window: a new plan, the same file again from the
// archive folder, referee appointments; the guard, the locks and a failure half way.
#include "PlanImportFixture.h"

#include "common/Controls.h"
#include "core/MasterLock.h"
#include "exchange/ui/TfrmDatImport.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::child;

namespace {

// Runs the import window against seeded databases and real exported files. A test seeds and
// exports first, then creates the window, picks a kind, selects a file and presses the import
// button; the results are read back from the scripted dialogs, the labels, the folders and the
// tables.
class ImportPlanWindowTest : public test::PlanImportFixture {
protected:
    // Empty until the test creates it, which happens after the export so that the window meets
    // finished files and tables.
    std::unique_ptr<ui::TfrmDatImport> w;

    void TearDown() override
    {
        // The window has to go while the fixture's databases and folders still stand, so it is
        // destroyed before the base teardown.
        w.reset();
        PlanImportFixture::TearDown();
    }
    // click() runs the connected handler before it returns, so a message of the import is already
    // recorded on the next line. A disabled button ignores the call, and the checks after it would
    // then find no message.
    void press(const char* name) { child<QPushButton>(w.get(), name)->click(); }
    QStringList files() { return test::listTexts(w.get(), "FL1"); }
    // The summary's two data columns, the plan labels and the file's title and description.
    QString summaryAndLabels()
    {
        // Joining the 16 cells and 7 labels lets one comparison with an empty string show that the
        // whole page was cleared.
        QString all;
        auto* gs = child<TStringAlignGrid>(w.get(), "GS");
        for (int r = 1; r <= 8; ++r)
            all += gs->cell(1, r) + gs->cell(2, r);
        for (const char* l : {"Label2", "Label3", "Label4", "Label5", "Label9", "lblBemerk", "lblPlanBemerk"})
            all += child<QLabel>(w.get(), l)->text();
        return all;
    }
    // The name is appended as it stands, so ExchangeArchiveDir has to end with a separator.
    bool archived(const char* name) { return QFileInfo::exists(Global().ExchangeArchiveDir + QLatin1String(name)); }
};

TEST_F(ImportPlanWindowTest, ANewPlanThenTheSameFromTheArchiveThenItsAppointments)
{
    ScopedScriptedDialogs d;
    const int plan = seedPlan();
    exportPlan(plan);
    // Both files are written while the plan still has its first code. The appointments file is
    // needed at the end of the test, when its season and code must lead to the imported plan.
    exportPlan(plan, ExchangeKind::SAS, QStringLiteral("Ans"));
    // The file carries the plan's district, new to the receiver.
    db::exec(masterDb(), QStringLiteral("DELETE FROM Kreise"));
    // With its code changed to ALT the seeded plan no longer matches the file, so the import has
    // to add a plan instead of replacing this one.
    db::exec(divisionDb(), QStringLiteral("UPDATE PlanID SET Kennung = 'ALT' WHERE IDNr = ?"), {plan});
    w = std::make_unique<ui::TfrmDatImport>();
    press("btnSpielplan");
    w->selectFile(QStringLiteral("Plan.SSP"));
    // The export writes one text as title and description: shown once.
    EXPECT_EQ(child<QLabel>(w.get(), "lblBemerk")->text(), QStringLiteral("Titel"));
    EXPECT_EQ(child<QLabel>(w.get(), "lblPlanBemerk")->text(), QString());
    EXPECT_EQ(child<QLabel>(w.get(), "Label5")->text(), QStringLiteral("ist in Ihren Daten nicht vorhanden."));
    // Drops whatever the selection may have shown, so that the count below covers the import's own
    // message.
    d.clear();
    press("btnImport");
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, QStringLiteral("Spielplan importieren"));
    EXPECT_TRUE(d.shown[0].text.startsWith(QStringLiteral("Der Spielplan wurde importiert.\n\n\nDie Import-Datei wurde unter dem Namen\n\n"
                                                          "Spielplan1.SSP\n\nin das Archiv-Verzeichnis\n\n")))
        << d.shown[0].text.toStdString();
    EXPECT_TRUE(d.shown[0].text.contains(QStringLiteral("Urteil 17/2026 gehörte bisher zu Kreisliga A")));
    // Every kind written is counted: the master data the file brought and each table of the plan.
    for (const char* line : {"Kreise: 1 neu, 0 geändert", "Vereine: 0 neu, 2 geändert", "Spielplan: 2 neu, 0 geändert",
                             "StVereine: 2 neu, 0 geändert", "Termine: 1 neu, 0 geändert", "StSpieler: 1 neu, 0 geändert",
                             "Torschuetzen: 1 neu, 0 geändert"})
        EXPECT_TRUE(d.shown[0].text.contains(QLatin1Char('\n') + QString::fromUtf8(line))) << line << "\n" << d.shown[0].text.toStdString();
    EXPECT_FALSE(d.shown[0].text.contains(QStringLiteral("Titel"))) << d.shown[0].text.toStdString();
    EXPECT_FALSE(d.shown[0].text.contains(QStringLiteral("keine Daten"))) << d.shown[0].text.toStdString();
    EXPECT_TRUE(archived("Spielplan1.SSP"));
    // Ans.SAS still lies in the exchange folder, but the list holds files of the chosen kind, and
    // the one plan file has moved.
    EXPECT_EQ(files(), QStringList{});
    EXPECT_EQ(summaryAndLabels(), QString());
    // The test relies on the new plan getting the id right after the seeded one.
    const int imported = plan + 1;
    EXPECT_EQ(count(QStringLiteral("Spielplan"), imported), 2);

    // From the archive folder the plan is found now, replaced, and the file renamed there.
    w->chooseFolder(1);
    w->selectFile(QStringLiteral("Spielplan1.SSP"));
    EXPECT_EQ(child<QLabel>(w.get(), "Label5")->text(), QStringLiteral("ist in Ihren Daten bereits vorhanden."));
    d.clear();
    press("btnImport");
    ASSERT_EQ(d.shown.size(), 1u);
    // Spielplan1.SSP is still in the archive when the new name is chosen, so the number goes on to
    // 2. The file is then renamed, not copied: the old name must be gone.
    EXPECT_TRUE(d.shown[0].text.contains(QStringLiteral("\n\nSpielplan2.SSP\n\n")));
    EXPECT_TRUE(d.shown[0].text.contains(QStringLiteral("\nSpielplan: 0 neu, 2 geändert"))) << d.shown[0].text.toStdString();
    EXPECT_TRUE(d.shown[0].text.contains(QStringLiteral("\nTermine: 0 neu, 1 geändert"))) << d.shown[0].text.toStdString();
    EXPECT_TRUE(archived("Spielplan2.SSP"));
    EXPECT_FALSE(archived("Spielplan1.SSP"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("Spielplan2.SSP")});
    // Two plans, the one renamed to ALT and the imported one: the second import replaced its plan
    // under the same code and added none.
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM PlanID")).toInt(), 2);

    // The appointments of the imported plan: a plan found by season and code.
    db::exec(divisionDb(), QStringLiteral("UPDATE Spielplan SET SchiriNr = NULL WHERE PlanID = ?"), {imported});
    // Ans.SAS was exported into the exchange folder, so the window has to leave the archive before
    // it can select it.
    w->chooseFolder(0);
    press("btnSRAnsetz");
    w->selectFile(QStringLiteral("Ans.SAS"));
    d.clear();
    press("btnImport");
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, QStringLiteral("Schiedsrichteransetzungen importieren"));
    EXPECT_TRUE(d.shown[0].text.startsWith(QStringLiteral("Die Schiedsrichteransetzungen wurden importiert.\n\n\n"
                                                          "Die Import-Datei wurde unter dem Namen\n\nSRAnsetzungen1.SAS\n\n")))
        << d.shown[0].text.toStdString();
    EXPECT_TRUE(archived("SRAnsetzungen1.SAS"));
    // The column was emptied for this plan above, so the two appointments can only have come from
    // the file.
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT COUNT(*) FROM Spielplan WHERE PlanID = ? AND SchiriNr = '77'"), {imported}).toInt(), 2);
    EXPECT_EQ(files(), QStringList{});
    EXPECT_EQ(summaryAndLabels(), QString());
}

TEST_F(ImportPlanWindowTest, GuardLocksAndAFailureWriteNothingAndLeaveTheFile)
{
    ScopedScriptedDialogs d;
    const int plan = seedPlan();
    exportPlan(plan);
    // The state before the window exists; the refused and the failed import are both measured
    // against it.
    const QString sum = checksum();
    w = std::make_unique<ui::TfrmDatImport>();
    press("btnSpielplan");
    w->selectFile(QStringLiteral("Plan.SSP"));

    // One locked category is enough to refuse the plan, and the message names it. The lock is set
    // after the file was read, so it is the import button that has to notice it.
    Global().LockedMasterPages = int(MasterDataLockBit::Schiedsrichter);
    d.clear();
    press("btnImport");
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(d.shown[0].text.startsWith(QStringLiteral("Die Stammdaten sind gesperrt: Schiedsrichter.")));
    // The lock is global; left in place it would stop the next import before the failure below
    // could happen.
    Global().LockedMasterPages = 0;

    // Throws at the first scorer record, after the import has begun, so the unchanged checksum
    // shows that the work before it was taken back.
    MasterImport::setBeforeStore([](const ExchangeRecord& r) {
        if (r.tag == QLatin1String("TOR"))
            throw ImportError(QStringLiteral("Zeile %1, Tabelle Torschuetzen: Testfehler").arg(r.line));
    });
    d.clear();
    press("btnImport");
    // The hook is static and would also hit later imports, so it is removed before the checks,
    // which may leave the test early.
    MasterImport::setBeforeStore({});
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].kind, MsgKind::Error);
    // Only the end is compared, because the text starts with a line number that depends on the
    // exported file.
    EXPECT_TRUE(d.shown[0].text.endsWith(QStringLiteral(": Testfehler\n\nEs wurde nichts importiert.")));
    EXPECT_EQ(checksum(), sum);
    EXPECT_EQ(files(), QStringList{QStringLiteral("Plan.SSP")});

    // A plan kind the summary does not know leaves row 4 empty: nothing was read to import.
    db::exec(divisionDb(), QStringLiteral("UPDATE PlanID SET PlanTyp = 'X' WHERE IDNr = ?"), {plan});
    exportPlan(plan, ExchangeKind::SSP, QStringLiteral("X"));
    press("btnSpielplan");
    w->selectFile(QStringLiteral("X.SSP"));
    // The UPDATE above changed the division database, so this stage needs a checksum of its own.
    const QString before = checksum();
    d.clear();
    press("btnImport");
    ASSERT_EQ(d.shown.size(), 1u);
    // Having nothing to import is a warning, unlike the lock and the failure above, which are
    // errors.
    EXPECT_EQ(d.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(d.shown[0].text, QStringLiteral("Es ist kein Spielplan markiert."));
    EXPECT_EQ(d.shown[0].title, QStringLiteral("Spielplan importieren"));
    EXPECT_EQ(checksum(), before);
}

} // namespace

// An import that changed nothing says so rather than ending without a count.
TEST(ImportedMessage, SaysWhenNothingChanged)
{
    // Both the note and its two leading line breaks belong to the expected text; with an empty
    // account the message is the headline and this note, compared in full.
    const QString none = QStringLiteral("\n\nEs wurden keine Daten neu aufgenommen oder geändert.");
    EXPECT_EQ(planImportedMessage(true, {}, {}, {}, ImportAccount{}), QStringLiteral("Die Schiedsrichteransetzungen wurden importiert.") + none);
    // A single changed record, with nothing new, is enough to drop the note.
    ImportAccount one;
    one.changed(QStringLiteral("Spielplan"));
    EXPECT_FALSE(planImportedMessage(true, {}, {}, {}, one).contains(none));
}
