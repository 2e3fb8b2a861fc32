// The import window's Rahmenplan, SR-Soll-Ist and SR-Schulung pages through their controls:
// messages, archive names from either folder, what the pages keep, locks and failures.
#include "ExchangeFixture.h"

#include "common/Controls.h"
#include "core/Global.h"
#include "core/MasterLock.h"
#include "exchange/EvaluationRecords.h"
#include "exchange/ExchangeFile.h"
#include "exchange/MasterImport.h"
#include "exchange/ui/TfrmDatImport.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::child;
using vnx::test::insertRow;

namespace {

// Works the import window through its buttons, file list and club grid, then checks the messages,
// the stored rows and the files on disk. SetUp stores one consistent set of master and division
// rows, and exportAll turns it into one file per kind. The tests then change or delete stored
// rows, so that what an import writes can be told from what was there. exportAll therefore has to
// run before those changes, and open() before any control is used. Recorded dialogs are cleared
// just before an import, because box() expects exactly one.
class ImportEvalWindowTest : public test::ExchangeTest {
protected:
    // Null until open() is called, which leaves a test free to prepare tables and files before the
    // window exists. The helpers that look up controls need it set.
    std::unique_ptr<ui::TfrmDatImport> w;
    std::unique_ptr<ScopedScriptedDialogs> d; // made after the folder, which installs its own service

    void SetUp() override
    {
        ExchangeTest::SetUp();
        d = std::make_unique<ScopedScriptedDialogs>();
        // The tests look into this folder and write to it through the window; mkpath also succeeds
        // when it already exists.
        QDir().mkpath(Global().ExchangeArchiveDir);
        district(QStringLiteral("1"), QStringLiteral("Nord"));
        for (const char* c : {"100", "200", "300"})
            club(QString::fromLatin1(c), QStringLiteral("Verein ") + QLatin1String(c));
        referee(QStringLiteral("77"), QStringLiteral("Pfiff"), {QStringLiteral("100")});
        // The absence travels with the referee in the training file: the training test deletes it
        // and expects the import to bring it back.
        insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "77"}, {"DatumVon", "2026-09-01"}, {"DatumBis", "2026-09-30"}});
        const QSqlDatabase dv = divisionDb();
        // Text1 serves as a marker. The file carries \"neu\", and tests set the stored row to
        // \"alt\" after the export, so the value shows whether the plan was replaced or kept.
        insertRow(dv, "RahmenIni", {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", "2026/2027"}, {"TerminVon", "2026-08-01"}, {"Text1", "neu"}});
        for (const char* date : {"2026-08-08", "2026-08-15"})
            insertRow(dv, "Rahmenplan", {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", "2026/2027"}, {"Datum", date}, {"16", "1"}});
        for (const char* c : {"100", "200", "300"})
            insertRow(dv, "SRSollIst", {{"VNr", c}, {"Spielzeit", "2026/2027"}, {"Betrag", 12.5}, {"Soll", 3}});
        insertRow(dv, "SRSchulung", {{"SRNummer", "77"}, {"SRName", "Pfiff"}, {"SRVerein", "100"}, {"Spielzeit", "2026/2027"}, {"Teil1", true}});
    }
    void TearDown() override
    {
        // Torn down in reverse order of creation: the window goes while its dialogs and databases
        // are still there, then the dialogs, then the fixture's folder.
        w.reset();
        d.reset();
        ExchangeTest::TearDown();
    }
    // The three files, written from the rows above by the export's writers.
    void exportAll()
    {
        const QString season = QStringLiteral("2026/2027");
        // ASSERT_EQ returns only from this lambda, which is why it must return void. A failed
        // write marks the test as failed, but exportAll still goes on to the next file.
        const auto write = [](ExchangeKind kind, const char* name, const std::function<void(MasterRecordWriter&)>& records) {
            ASSERT_EQ(writeExchangeFile({kind, QString::fromLatin1(name), QStringLiteral("Titel")}, records), ExportResult::Written);
        };
        write(ExchangeKind::RTP, "r", [&](MasterRecordWriter& x) { WriteFrameworkPlan(x.out(), QStringLiteral("Kreisliga"), season); });
        write(ExchangeKind::SSI, "e", [&](MasterRecordWriter& x) { WriteQuotaKind(x, season, {"100", "200", "300"}, {"1"}); });
        write(ExchangeKind::SSU, "s", [&](MasterRecordWriter& x) { WriteTrainingKind(x, season, TrainingRows(season, QStringLiteral("-1")), {"1"}); });
        deleteExchangePayloads();
    }
    void open() { w = std::make_unique<ui::TfrmDatImport>(); }
    void press(const char* name) { child<QPushButton>(w.get(), name)->click(); }
    QString text(const char* name) { return child<QLabel>(w.get(), name)->text(); }
    // Reads what the window's list shows, whereas inFolder asks the disk; a moved file has to be
    // right in both.
    QStringList files() { return test::listTexts(w.get(), "FL1"); }
    qint64 rows(const char* table) { return db::rowCount(divisionDb(), QString::fromLatin1(table)); }
    static bool inFolder(const QString& folder, const char* name) { return QFileInfo::exists(folder + QLatin1String(name)); }
    // The one box shown since the last clear.
    ScriptedDialogs::Shown box()
    {
        // A wrong count is reported without stopping the test, and an empty list yields a default
        // box, so the caller's comparison fails instead of reading past the end. Nothing is
        // cleared here, so box() may be called repeatedly for the same message.
        EXPECT_EQ(d->shown.size(), 1u) << d->texts().join(QStringLiteral(" / ")).toStdString();
        return d->shown.empty() ? ScriptedDialogs::Shown{} : d->shown.back();
    }
};

TEST_F(ImportEvalWindowTest, FrameworkPlanFromEitherFolderIsArchived)
{
    exportAll();
    // The stored header now differs from the one in the file, so finding \"neu\" after the import
    // proves that it was replaced.
    db::exec(divisionDb(), QStringLiteral("UPDATE RahmenIni SET Text1 = 'alt'"));
    open();
    press("btnRahmenterminplan");
    w->selectFile(QStringLiteral("r.RTP"));
    d->clear(); // the warning that a stored plan is replaced
    press("btnImport");
    const auto shown = box();
    EXPECT_EQ(shown.kind, MsgKind::Information);
    EXPECT_EQ(shown.title, QStringLiteral("Rahmenterminplan importieren"));
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Der Rahmenterminplan wurde importiert.\n\n\nDie Import-Datei wurde unter dem Namen\n\n"
                                                     "Rahmenplan1.RTP\n\nin das Archiv-Verzeichnis")))
        << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Rahmenplan: 2 neu")));
    EXPECT_EQ(rows("RahmenIni"), 1);
    // The same two dates were stored before. Two rows and not four show that the old dates are
    // removed rather than added to.
    EXPECT_EQ(rows("Rahmenplan"), 2);
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT Text1 FROM RahmenIni")).toString(), QStringLiteral("neu"));
    // After a successful import the page is emptied and the window lets go of the file, which is
    // no longer under its old path.
    EXPECT_EQ(text("lblRBezeichnung"), QString());
    EXPECT_FALSE(files().contains(QStringLiteral("r.RTP")));
    EXPECT_FALSE(w->file().has_value());

    // From the archive folder it is renamed there too.
    w->chooseFolder(1);
    w->selectFile(QStringLiteral("Rahmenplan1.RTP"));
    d->clear();
    press("btnImport");
    // Rahmenplan1.RTP still occupies its number when the new name is chosen, so the file moves on
    // to 2.
    EXPECT_TRUE(box().text.contains(QStringLiteral("Rahmenplan2.RTP")));
    // A single entry shows that the file was moved, not copied.
    EXPECT_EQ(files(), QStringList{QStringLiteral("Rahmenplan2.RTP")});
    EXPECT_EQ(rows("Rahmenplan"), 2);
}

TEST_F(ImportEvalWindowTest, RefereeFiguresOfTheMarkedClubsAndTheMarksStay)
{
    exportAll();
    // The table is emptied after the export, so each row found later must have come from the file.
    db::exec(divisionDb(), QStringLiteral("DELETE FROM SRSollIst"));
    db::exec(masterDb(), QStringLiteral("DELETE FROM SR_Ausfall"));
    open();
    press("btnSRSollIst");
    w->selectFile(QStringLiteral("e.SSI"));
    d->clear();
    press("btnImport");
    EXPECT_EQ(box().kind, MsgKind::Warning);
    EXPECT_EQ(box().text, QStringLiteral("Es ist kein Verein markiert."));
    EXPECT_EQ(rows("SRSollIst"), 0);
    // The refused import keeps the file selected, so clubs can be marked and the import repeated
    // without choosing it again.
    EXPECT_TRUE(w->file().has_value());

    // Clubs marked by the keys: Space on the highlighted one, walking marks nothing.
    w->show();
    auto* ge = child<TStringAlignGrid>(w.get(), "GE");
    ge->setFocus(Qt::TabFocusReason);
    // Ctrl+Home puts the highlight on the first club. Space marks row 1, two Downs pass over row
    // 2, and the second Space marks row 3, so clubs 100 and 300 are imported and 200 is not.
    QTest::keyClick(ge, Qt::Key_Home, Qt::ControlModifier);
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space})
        QTest::keyClick(ge, k);
    d->clear();
    press("btnImport");
    EXPECT_TRUE(box().text.startsWith(QStringLiteral("Die Daten der markierten Vereine wurden importiert.\n\n\n"
                                                     "Die Import-Datei wurde unter dem Namen\n\nSRSollIst1.SSI")));
    // Club 200 is in the file as well; its absence here shows that records of unmarked clubs are
    // passed over.
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT group_concat(VNr || '=' || Betrag, ' ') FROM SRSollIst")).toString(),
              QStringLiteral("100=12.5 300=12.5"));
    EXPECT_TRUE(inFolder(Global().ExchangeArchiveDir, "SRSollIst1.SSI"));
    // Unlike the plan and training pages, this one is not emptied by a successful import.
    EXPECT_EQ(text("lblMark"), QStringLiteral("2 Vereine markiert"));
    EXPECT_TRUE(ge->isRowMarked(1) && ge->isRowMarked(3) && !ge->isRowMarked(2));
    d->clear();
    press("btnImport"); // the file has left the list: nothing happens
    EXPECT_TRUE(d->shown.empty());

    // From the archive folder: written again, the file stays under its name.
    w->chooseFolder(1);
    w->selectFile(QStringLiteral("SRSollIst1.SSI"));
    w->gridClick(2);
    d->clear();
    press("btnImport");
    // Only the first line is compared, because the counts that follow are not the point here.
    EXPECT_EQ(box().text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Die Daten der markierten Vereine wurden importiert."));
    EXPECT_FALSE(box().text.contains(QStringLiteral("Archiv-Verzeichnis")));
    // Club 200 supplies the missing third row, and clubs 100 and 300 are not stored a second time.
    EXPECT_EQ(rows("SRSollIst"), 3);
    EXPECT_EQ(files(), QStringList{QStringLiteral("SRSollIst1.SSI")});
}

TEST_F(ImportEvalWindowTest, TrainingWritesItsRowsAndEmptiesThePage)
{
    exportAll();
    db::exec(divisionDb(), QStringLiteral("DELETE FROM SRSchulung"));
    // Referee and absence are deleted as well, so the counts below show that the training file
    // brings both along with its own rows.
    db::exec(masterDb(), QStringLiteral("DELETE FROM Schiri"));
    db::exec(masterDb(), QStringLiteral("DELETE FROM SR_Ausfall"));
    open();
    press("btnSchulung");
    w->selectFile(QStringLiteral("s.SSU"));
    // The count is taken from the file as soon as it is selected, before anything is stored.
    EXPECT_EQ(text("lblImportSchulung"), QStringLiteral("1 Schulungs-Datensätze"));
    d->clear();
    press("btnImport");
    EXPECT_TRUE(box().text.startsWith(QStringLiteral("Die Daten wurden importiert.\n\n\nDie Import-Datei wurde unter dem Namen\n\nSRSchulung1.SSU")));
    EXPECT_EQ(box().title, QStringLiteral("Schiri-Schulungen importieren"));
    EXPECT_EQ(rows("SRSchulung"), 1);
    EXPECT_EQ(scalarCount("SELECT COUNT(*) FROM Schiri"), 1);
    EXPECT_EQ(scalarCount("SELECT COUNT(*) FROM SR_Ausfall"), 1); // the absence step
    EXPECT_EQ(text("lblImportSchulung"), QString());
    EXPECT_EQ(w->pageRecords(ImpReferees).size(), 0u);
    EXPECT_TRUE(files().isEmpty());

    // From the archive folder the file stays; a file without training records does nothing.
    w->chooseFolder(1);
    w->selectFile(QStringLiteral("SRSchulung1.SSU"));
    d->clear();
    press("btnImport");
    EXPECT_FALSE(box().text.contains(QStringLiteral("Archiv-Verzeichnis")));
    EXPECT_TRUE(inFolder(Global().ExchangeArchiveDir, "SRSchulung1.SSU"));
    // A properly written SSU file whose only record is a club, so there is something to read but
    // no training to import.
    ASSERT_EQ(writeExchangeFile({ExchangeKind::SSU, QStringLiteral("leer"), QStringLiteral("Titel")},
                                [](MasterRecordWriter& x) { x.WriteClubRecord(QStringLiteral("100")); }),
              ExportResult::Written);
    w->chooseFolder(0);
    w->selectFile(QStringLiteral("leer.SSU"));
    d->clear();
    press("btnImport");
    // No message appears and the file stays in the exchange folder: it is neither stored nor
    // archived.
    EXPECT_TRUE(d->shown.empty());
    EXPECT_TRUE(inFolder(Global().ExchangeDir, "leer.SSU"));
}

// A lock of a category the kind writes refuses it; a failure half way rolls back everything.
TEST_F(ImportEvalWindowTest, LocksAndFailuresWriteNothing)
{
    exportAll();
    using B = MasterDataLockBit;
    // One row per import: the button and file to use, the lock bits to set and the categories the
    // refusal must name. A null in words means that the import has to go through despite the lock.
    // Two bits in one value must both appear in the message, separated by a comma.
    const struct {
        const char* button;
        const char* file;
        int lock;
        const char* words;
    } cases[] = {
        {"btnRahmenterminplan", "r.RTP", int(B::Schiedsrichter), nullptr}, // carries no absence: not refused
        {"btnSRSollIst", "e.SSI", int(B::Kreise), "Kreise"},
        {"btnSRSollIst", "e.SSI", int(B::Spielgemeinschaften), "Spielgemeinschaften"},
        {"btnSchulung", "s.SSU", int(B::Schiedsrichter) | int(B::Vereine), "Schiedsrichter, Vereine"},
    };
    // Both tables start empty, so the sum of zero checked in the loop means that no refused import
    // left a row behind.
    db::exec(divisionDb(), QStringLiteral("DELETE FROM SRSollIst"));
    db::exec(divisionDb(), QStringLiteral("DELETE FROM SRSchulung"));
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The lock is global and holds until the next case overwrites it.
        Global().LockedMasterPages = c.lock;
        press(c.button);
        w->selectFile(QString::fromLatin1(c.file));
        // The figures import asks for a marked club, and its warning about a missing mark is not
        // the message wanted here.
        w->gridClick(1);
        d->clear();
        press("btnImport");
        if (!c.words) {
            EXPECT_EQ(box().kind, MsgKind::Information);
            continue;
        }
        EXPECT_TRUE(box().text.startsWith(QStringLiteral("Die Stammdaten sind gesperrt: ") + QLatin1String(c.words) + QLatin1Char('.')))
            << box().text.toStdString();
        EXPECT_EQ(rows("SRSollIst") + rows("SRSchulung"), 0);
        EXPECT_TRUE(inFolder(Global().ExchangeDir, c.file));
    }
    // Without this reset the last lock would still refuse the training import below, and the
    // failure it is meant to provoke would never be reached.
    Global().LockedMasterPages = 0;

    // The training row fails after the clubs and referees: none of them is stored, the file stays.
    db::exec(masterDb(), QStringLiteral("DELETE FROM Schiri"));
    // The hook sees a record before it is stored and throws at the tag SSU, when the records ahead
    // of it have already been written.
    MasterImport::setBeforeStore([](const ExchangeRecord& r) {
        if (r.tag == QLatin1String("SSU"))
            throw ImportError(QStringLiteral("Zeile %1, Feld 1: Testfehler").arg(r.line));
    });
    press("btnSchulung");
    w->selectFile(QStringLiteral("s.SSU"));
    d->clear();
    press("btnImport");
    // The hook is static and outlives the window, so it is removed before the checks; otherwise it
    // would also fail imports in later tests.
    MasterImport::setBeforeStore({});
    EXPECT_EQ(box().kind, MsgKind::Error);
    // Only the end is compared, since the line number in front depends on how many records the
    // file has.
    EXPECT_TRUE(box().text.endsWith(QStringLiteral(": Testfehler\n\nEs wurde nichts importiert.")));
    EXPECT_EQ(rows("SRSchulung"), 0);
    EXPECT_EQ(scalarCount("SELECT COUNT(*) FROM Schiri"), 0);
    EXPECT_TRUE(inFolder(Global().ExchangeDir, "s.SSU"));
    // A failed import leaves the file selected, in contrast to a successful one.
    EXPECT_TRUE(w->file().has_value());
}

TEST_F(ImportEvalWindowTest, AFrameworkPlanFailingHalfWayKeepsTheStoredOneAndTheFile)
{
    exportAll();
    // Here \"alt\" has to survive: it would be \"neu\" if the header from the file had stayed in
    // place after the failure.
    db::exec(divisionDb(), QStringLiteral("UPDATE RahmenIni SET Text1 = 'alt'"));
    MasterImport::setBeforeStore([](const ExchangeRecord& r) {
        // Matches the second of the two stored dates, 2026-08-15, which the file writes as
        // day.month.year. Failing there rather than at the first date leaves the replacement half
        // done.
        if (r.tag == QLatin1String("P") && r.field(1) == QLatin1String("15.08.2026"))
            throw ImportError(QStringLiteral("Zeile %1, Feld 1: Testfehler").arg(r.line));
    });
    open();
    press("btnRahmenterminplan");
    w->selectFile(QStringLiteral("r.RTP"));
    d->clear();
    press("btnImport");
    MasterImport::setBeforeStore({});
    EXPECT_EQ(box().kind, MsgKind::Error);
    EXPECT_EQ(box().title, QStringLiteral("Rahmenterminplan importieren"));
    EXPECT_EQ(db::scalar(divisionDb(), QStringLiteral("SELECT Text1 FROM RahmenIni")).toString(), QStringLiteral("alt"));
    EXPECT_EQ(rows("RahmenIni"), 1);
    // Two rows again, this time the old ones: deleting the stored dates was undone together with
    // the new ones.
    EXPECT_EQ(rows("Rahmenplan"), 2);
    EXPECT_TRUE(inFolder(Global().ExchangeDir, "r.RTP"));
    // The page still shows the plan from the file, as it is emptied only after success.
    EXPECT_EQ(text("lblRBezeichnung"), QStringLiteral("Kreisliga"));
}

} // namespace
