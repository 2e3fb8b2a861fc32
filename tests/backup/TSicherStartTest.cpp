// The backup window through its controls, on a prepared program folder.
#include "ArchiveBytes.h"

#include "backup/DataBackup.h"
#include "backup/ui/TSicherStart.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PathLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <algorithm>
#include <sqlite3.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/FileSwap.h"

using namespace vnx::backup;
using vnx::Global;
using vnx::test::child;
using vnx::test::folderContents;
using vnx::test::readFile;
using vnx::test::writeFile;

namespace {

const QDate kToday(2026, 12, 14);

// A small database file with one table of n rows (another installation's data).
void makeDatabase(const QString& path, int rows)
{
    // sqlite3_open creates a missing database file but not its missing parent folders, so the
    // folder has to come first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE T (x INTEGER)", nullptr, nullptr, nullptr);
    for (int i = 0; i < rows; ++i)
        sqlite3_exec(db, "INSERT INTO T VALUES (1)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Answers as the scripted boxes do and notes where the progress bar stands as each box shows.
class BarAtEachBox : public vnx::ScopedScriptedDialogs {
public:
    explicit BarAtEachBox(const QProgressBar* bar) : m_bar(bar) {}
    // The bar is read before the base class handles the box, so barValues[i] belongs to the same
    // box as texts()[i]. The tests rely on this shared index.
    vnx::Answer show(vnx::MsgKind kind, const QString& text, vnx::Buttons buttons, vnx::Answer defaultAnswer, const QString& title) override
    {
        barValues.push_back(m_bar->value());
        return ScriptedDialogs::show(kind, text, buttons, defaultAnswer, title);
    }
    std::vector<int> barValues;

private:
    // Not owned. The window that holds the bar has to outlive this object, so the tests create it
    // before the block that scopes the boxes.
    const QProgressBar* m_bar;
};

// Returns the first column of the first row as an integer, or -1 if the query cannot be prepared
// or gives no row. A missing file or table therefore does not pass for a count of 0.
int rowsOf(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    // Opened read-only and without the create flag, so a path that does not exist fails instead of
    // leaving a new empty database behind.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// Fixture for tests that press the window's real controls. SetUp fills the division and master
// folders with known files, window() opens the form on them, and dataFolders() takes a snapshot of
// the contents to compare before and after a restore.
class TSicherStartTest : public vnx::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        vnx::ui::TSicherStart::setToday(kToday);
        // These are 17 bytes of plain ASCII, the size the restore page is later expected to show
        // for this file.
        writeFile(Global().DivisionDataDir + "notiz.txt", "Notiz zur Staffel");
        // Has the name of a journal beside the division database. The listing test expects it to
        // be left out of the backup, and the killed restore checks that it disappears once new
        // data is in place.
        writeFile(Global().DivisionDataDir + "Spielplan.sqlite-wal", "kein Teil der Sicherung");
        // A file of zero length. The listing test expects it to be missing from the window's list.
        writeFile(Global().DivisionDataDir + "leer.txt", QByteArray());
        writeFile(Global().MasterDataDir + "Skin.txt", "mxskin24.skn\r\n1\r\n");
        vnx::db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName) VALUES ('1', 'SV Ärger')");
    }
    // The chooser, the day and the ending flag are static state that outlives a window. A chooser
    // left set would also hold references to local variables of a finished test.
    void TearDown() override
    {
        vnx::ui::TSicherStart::setFileChooser(nullptr);
        vnx::ui::TSicherStart::setToday({});
        vnx::ui::resetProgramEnding();
        ProgramFolderTest::TearDown();
    }
    // Maps file names to full contents, so comparing two snapshots finds changed bytes as well as
    // added or missing files. Master files get the prefix M/ so that a name used in both folders
    // does not overwrite the division's entry.
    QMap<QString, QByteArray> dataFolders()
    {
        QMap<QString, QByteArray> all = folderContents(Global().DivisionDataDir);
        const auto master = folderContents(Global().MasterDataDir);
        for (auto it = master.begin(); it != master.end(); ++it)
            all.insert("M/" + it.key(), it.value());
        return all;
    }
    // The caller owns the window. Held as a local of the test body, it is destroyed before
    // TearDown resets the static hooks.
    std::unique_ptr<vnx::ui::TSicherStart> window()
    {
        return std::make_unique<vnx::ui::TSicherStart>(vnx::ui::TSicherStart::programFolders(), false);
    }
    // Keeps the order of the rows, so comparing with a literal list also checks how the window
    // sorts.
    QStringList listed(vnx::ui::TSicherStart* w)
    {
        QStringList out;
        auto* lb = child<QListWidget>(w, "LB2");
        for (int i = 0; i < lb->count(); ++i)
            out << lb->item(i)->text();
        return out;
    }
};

TEST_F(TSicherStartTest, KindsListTheirFilesAndTheArchiveName)
{
    auto w = window();
    EXPECT_EQ(w->windowTitle(), "VORNIX 4 PLUS - Daten sichern / komprimieren");
    EXPECT_TRUE(child<QToolButton>(w.get(), "btnLoeschen")->isHidden());
    // No kind has been clicked yet, so the window starts on the division data. The -wal file and
    // the empty file are absent. The order ignores case: by byte value the capital S (83) would
    // come before the small n (110).
    EXPECT_EQ(listed(w.get()), (QStringList{"notiz.txt", "Spielplan.sqlite"}));
    const qint64 sum = QFileInfo(Global().DivisionDataDir + "notiz.txt").size() + QFileInfo(Global().DivisionDataDir + "Spielplan.sqlite").size();
    EXPECT_EQ(child<QLabel>(w.get(), "Label7")->text(), QString::number(sum) + " Bytes");
    EXPECT_TRUE(child<QLabel>(w.get(), "SichLabel")->text().contains("Staffeldaten gespeicherten"));
    EXPECT_EQ(vnx::ui::shownPath(child<QLabel>(w.get(), "lblDateiname")), Global().BackupDir + "Staffel_14122026.VNX");
    // The combo entry carries more text after the volume, so the part before the first ": " is
    // compared.
    EXPECT_EQ(child<QComboBox>(w.get(), "LaufwerkCombo")->currentText().section(": ", 0, 0), volumeRootOf(programDir()));

    child<QPushButton>(w.get(), "btnKomplett")->click();
    // The division files come first, then the master files, each group sorted by itself. One sort
    // over both would put Skin.txt ahead of Spielplan.sqlite.
    EXPECT_EQ(listed(w.get()), (QStringList{"notiz.txt", "Spielplan.sqlite", "Skin.txt", "Stammdaten.sqlite"}));
    EXPECT_EQ(vnx::ui::shownPath(child<QLabel>(w.get(), "lblDateiname")), Global().BackupDir + "Komplett_14122026.VNX");
    // ListBox1 runs parallel to the visible list and holds the absolute path for the name in the
    // same row.
    EXPECT_EQ(child<QListWidget>(w.get(), "ListBox1")->item(0)->text(), QFileInfo(Global().DivisionDataDir + "notiz.txt").absoluteFilePath());
}

TEST_F(TSicherStartTest, BackupAsksForTheSameVolumeAndRecordsOnlyItsKind)
{
    auto w = window();
    child<QPushButton>(w.get(), "btnStamm")->click();
    box().answer(vnx::Answer::No);
    child<QPushButton>(w.get(), "btnSicherungAusfuehren")->click();
    // Answering No ends the run after the single question: no result box follows and no archive is
    // written.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].defaultAnswer, vnx::Answer::No);
    EXPECT_TRUE(box().shown[0].text.contains("(Laufwerk " + volumeRootOf(programDir()) + ")"));
    const QString archive = Global().BackupDir + "Stamm_14122026.VNX";
    EXPECT_FALSE(QFileInfo::exists(archive));

    box().clear();
    box().answer(vnx::Answer::Yes);
    child<QPushButton>(w.get(), "btnSicherungAusfuehren")->click();
    ASSERT_TRUE(QFileInfo::exists(archive));
    EXPECT_EQ(box().texts().last(), "Die Datensicherung wurde erfolgreich durchgeführt !");
    EXPECT_EQ(Global().LastMasterBackupFile, archive);
    EXPECT_EQ(Global().LastMasterBackupDate, "14.12.2026");
    // A master backup has to leave the records of the other two kinds alone, because the reminder
    // and the restore page treat the kinds separately.
    EXPECT_TRUE(Global().LastPlanBackupFile.isEmpty());
    EXPECT_TRUE(Global().LastFullBackupFile.isEmpty());
    // Loading again replaces the values in memory, so the next check shows that the record reached
    // the stored settings.
    vnx::LoadSettings();
    EXPECT_EQ(Global().LastMasterBackupFile, archive);

    // Read back: title, count, the file-ID list first; the database restores equal to the live one.
    TBackupFile bf;
    QStringList ids;
    QString title;
    ASSERT_TRUE(bf.ReadArchiveInfo(archive, &ids, title));
    EXPECT_EQ(title, archive);
    EXPECT_EQ(bf.FileCount, 2);
    ASSERT_EQ(ids.size(), 2);
    // An entry of the ID list begins with the stored name and a tab. Skin.txt comes first, in the
    // order the window lists the files.
    EXPECT_TRUE(ids[0].startsWith(storedNameFor(Global().MasterDataDir + "Skin.txt") + "\t"));
    QTemporaryDir out;
    ASSERT_TRUE(bf.Restore(archive, out.path()));
    // Extracted files carry lower-case names: Skin.txt comes back as skin.txt. A test that looks
    // for the original spelling on a case-sensitive file system would miss it.
    EXPECT_EQ(readFile(out.filePath("skin.txt")), QByteArray("mxskin24.skn\r\n1\r\n"));
    EXPECT_EQ(rowsOf(out.filePath("stammdaten.sqlite"), "SELECT COUNT(*) FROM Vereine"),
              vnx::db::scalar(masterDb(), "SELECT COUNT(*) FROM Vereine").toInt());
    // The part after the last '=' is the recorded size. It is compared with the extracted
    // database, since the archive holds a copy whose size need not match the live file.
    EXPECT_EQ(ids[1].section('=', -1).toLongLong(), QFileInfo(out.filePath("stammdaten.sqlite")).size());
}

// While the backup runs its controls are disabled; afterwards the keys are on its command again,
// not on "beenden" where the next Enter would close the window. The restore page then opens on
// the first archive there is to choose, above its read-only details.
TEST_F(TSicherStartTest, AFinishedBackupLeavesTheKeysOnItsCommandAndTheRestorePageOnTheArchives)
{
    vnx::ui::installEnterKeys();
    auto w = window();
    vnx::ui::prepareForm(w.get()); // as the program shows it
    w->show();
    w->activateWindow();
    // Qt reports a focus widget for the application only while one of its windows is active, so
    // the focus checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    child<QToolButton>(w.get(), "btnSicherung")->click();
    auto* run = child<QPushButton>(w.get(), "btnSicherungAusfuehren");
    run->setFocus();
    box().answer(vnx::Answer::Yes);
    // Space goes through the focused button as a user's key press would. Calling click() would run
    // the command without involving the keyboard focus this test is about.
    QTest::keyClick(run, Qt::Key_Space);
    ASSERT_EQ(box().texts().last(), "Die Datensicherung wurde erfolgreich durchgeführt !");
    EXPECT_EQ(QApplication::focusWidget(), run);

    child<QToolButton>(w.get(), "btnRestore")->click();
    // Just the division kind has been backed up, so the button for the complete kind has no
    // archive to offer and the focus has to land on the division's button instead.
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnKomplettZurueck")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(w.get(), "btnStaffelZurueck"));
}

TEST_F(TSicherStartTest, BackupDuringAnOpenWriteIsConsistentAndAFailureRecordsNothing)
{
    // Another connection holds an open write transaction.
    sqlite3* other = nullptr;
    // A separate SQLite connection, opened outside the program's own database layer, plays the
    // part of another user of the file.
    sqlite3_open(QFile::encodeName(vnx::db::databaseFile(Global().MasterDataDir)).constData(), &other);
    // BEGIN without COMMIT keeps the inserted row private to this connection. A plain copy of the
    // files could catch such a write halfway, so the backup must deliver the last committed state.
    sqlite3_exec(other, "BEGIN; INSERT INTO Vereine (VNr, VereinName) VALUES ('2', 'halb')", nullptr, nullptr, nullptr);
    TBackupFile bf;
    const QString archive = Global().BackupDir + "x/Stamm.VNX";
    ASSERT_TRUE(BackupData(bf, vnx::ui::TSicherStart::programFolders(), BackupKind::Stamm, archive));
    // Rolled back after the backup has returned, so the transaction was open for its whole
    // duration.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QTemporaryDir out;
    ASSERT_TRUE(bf.Restore(archive, out.path()));
    // Expecting exactly 0 also shows that the restored file opened and has the table, since rowsOf
    // would give -1 otherwise.
    EXPECT_EQ(rowsOf(out.filePath("stammdaten.sqlite"), "SELECT COUNT(*) FROM Vereine WHERE VereinName = 'halb'"), 0);
    EXPECT_EQ(rowsOf(out.filePath("stammdaten.sqlite"), "PRAGMA quick_check") , 0); // "ok" reads as 0

    // The archive name cannot be written (a folder stands in the way): nothing recorded, the older archive kept.
    auto w = window();
    const QString target = Global().BackupDir + "Staffel_14122026.VNX";
    writeFile(target, "older archive");
    // A folder under the archive's name plus .vnxtmp blocks that name for a file. The archive at
    // the final name has to survive the failed run with its old bytes.
    QDir().mkpath(target + ".vnxtmp");
    box().answer(vnx::Answer::Yes);
    child<QPushButton>(w.get(), "btnSicherungAusfuehren")->click();
    EXPECT_EQ(readFile(target), QByteArray("older archive"));
    EXPECT_EQ(box().texts().last(), "Die Datensicherung wurde nicht vollständig durchgeführt !");
    EXPECT_TRUE(Global().LastPlanBackupFile.isEmpty());
}

TEST_F(TSicherStartTest, RestorePageShowsArchivesAndRefusesOtherNames)
{
    auto w = window();
    TBackupFile bf;
    const QString archive = Global().BackupDir + "Komplett_14122026.VNX";
    ASSERT_TRUE(BackupData(bf, vnx::ui::TSicherStart::programFolders(), BackupKind::Komplett, archive));
    // The restore page enables its buttons by these records. Setting just the complete kind leaves
    // the division's button disabled while the complete one can be used.
    Global().LastFullBackupFile = archive;

    child<QToolButton>(w.get(), "btnRestore")->click();
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnStaffelZurueck")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnKomplettZurueck")->isEnabled());
    // Called directly because the matching button is disabled at this point. An empty path means
    // that no backup of the kind is recorded, and the window answers with a message.
    w->SelectLastBackup(QString(), "Staffel");
    EXPECT_EQ(box().texts().last(), "Es wurde noch keine Datensicherung der Staffeldaten durchgeführt!");

    child<QPushButton>(w.get(), "btnKomplettZurueck")->click();
    EXPECT_EQ(child<QLineEdit>(w.get(), "Edit2")->text(), archive);
    // The four files are two from each data folder. The size is rounded to the nearest KByte: 1536
    // bytes are 1.5 and appear as 2.
    EXPECT_EQ(child<QLineEdit>(w.get(), "Edit1")->text(),
              QStringLiteral("4 Dateien, Gesamtgröße der Datensicherung: %1 KBytes").arg(qRound64(bf.TotalBytes / 1024.0)));
    const QStringList lines = child<QPlainTextEdit>(w.get(), "MeFiles")->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(storedNameFor(Global().DivisionDataDir + "notiz.txt") + " vom "));
    EXPECT_TRUE(lines[0].endsWith(", 17 Bytes"));
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnDatenWiederherstellen")->isEnabled());

    // Stands in for the file dialog. The checks inside run when the window calls it and cover the
    // start folder and the name filter it passes.
    vnx::ui::TSicherStart::setFileChooser([&](QWidget*, const QString& folder, const QString& filter) {
        EXPECT_EQ(folder, Global().BackupDir);
        EXPECT_EQ(filter, "Sicherungsdateien (*.VNX)");
        // Differs from the existing archive in the case of its ending alone, and the window has to
        // refuse it.
        return Global().BackupDir + "Komplett_14122026.vnx";
    });
    child<QPushButton>(w.get(), "btnDateiWaehlen")->click();
    EXPECT_EQ(box().texts().last(), "Die gewählte Datei ist keine VORNIX 4 PLUS - Sicherungsdatei !");
    // A refused choice also clears the archive selected before it, so the restore command cannot
    // still run on the earlier file.
    EXPECT_TRUE(child<QLineEdit>(w.get(), "Edit2")->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnDatenWiederherstellen")->isEnabled());

    vnx::ui::TSicherStart::setFileChooser([&](QWidget*, const QString&, const QString&) { return archive; });
    child<QPushButton>(w.get(), "btnDateiWaehlen")->click();
    EXPECT_EQ(child<QLineEdit>(w.get(), "Edit2")->text(), archive);
    box().answer(vnx::Answer::Yes);
    child<QToolButton>(w.get(), "btnLoeschen")->click();
    EXPECT_FALSE(QFileInfo::exists(archive));
    // Deleting the archive has to clear the selection as well, or the page would keep pointing at
    // a file that is gone.
    EXPECT_TRUE(child<QLineEdit>(w.get(), "Edit2")->text().isEmpty());
}

TEST_F(TSicherStartTest, RestoresAnotherInstallationsArchiveAndEndsTheProgram)
{
    QTemporaryDir other;
    // The foreign databases hold a table T with 3 and 5 rows. After the restore these counts tell
    // which database arrived in which folder.
    makeDatabase(other.filePath("VNX/Spielplan/Spielplan.sqlite"), 3);
    makeDatabase(other.filePath("VNX/Stammdaten/Stammdaten.sqlite"), 5);
    // Lies in neither of the two data folders of the other installation. The restore is expected
    // to put such a file into the master data folder.
    writeFile(other.filePath("VNX/fremd.txt"), "stray");
    TBackupFile bf;
    bf.SaveFileID = true;
    // The title is a Windows path from the other installation, which has nothing to do with where
    // this archive lies on disk.
    bf.BackupTitle = "c:\\vornix4plus\\sicherung\\Komplett_01012026.VNX";
    const QString archive = other.filePath("Komplett_01012026.VNX");
    ASSERT_TRUE(bf.Backup(QStringList{other.filePath("VNX/Spielplan/*"), other.filePath("VNX/Stammdaten/*"), other.filePath("VNX/fremd.txt")}, archive));

    auto w = window();
    vnx::ui::TSicherStart::setFileChooser([&](QWidget*, const QString&, const QString&) { return archive; });
    child<QToolButton>(w.get(), "btnRestore")->click();
    child<QPushButton>(w.get(), "btnDateiWaehlen")->click();
    // A journal beside the live database goes aside with it.
    writeFile(Global().DivisionDataDir + "Spielplan.sqlite-journal", "heiss");
    {
        // Takes over the boxes for this block, so texts and bar values are read from this object
        // and not from the fixture's box().
        BarAtEachBox boxes(child<QProgressBar>(w.get(), "PB2"));
        boxes.answer(vnx::Answer::Yes);
        child<QPushButton>(w.get(), "btnDatenWiederherstellen")->click();
        ASSERT_TRUE(vnx::ui::programEnding()) << boxes.texts().join(" | ").toStdString();
        EXPECT_TRUE(boxes.texts().last().startsWith("Die Daten wurden erfolgreich wiederhergestellt, 3 Dateien von 3 wiederhergestellt."));
        // The bar stands full while the program tells it is ending.
        EXPECT_EQ(boxes.barValues.back(), 100);
    }
    EXPECT_EQ(rowsOf(vnx::db::databaseFile(Global().DivisionDataDir), "SELECT COUNT(*) FROM T"), 3);
    EXPECT_EQ(rowsOf(vnx::db::databaseFile(Global().MasterDataDir), "SELECT COUNT(*) FROM T"), 5);
    EXPECT_EQ(readFile(Global().MasterDataDir + "fremd.txt"), QByteArray("stray"));
    EXPECT_FALSE(QFileInfo::exists(Global().DivisionDataDir + "Spielplan.sqlite-journal"));
    // The archive stores names in lower case, but the database has to return under its usual
    // spelling. On a case-sensitive file system a second, lower-case file would otherwise appear
    // beside it.
    EXPECT_FALSE(QFileInfo::exists(Global().DivisionDataDir + "spielplan.sqlite"));
    // Times are compared in DOS form, which counts seconds in steps of two: 12:00:03 and 12:00:02
    // are equal there. A direct comparison could fail over a fraction the archive does not keep.
    EXPECT_EQ(dosDateTime(QFileInfo(Global().MasterDataDir + "fremd.txt").lastModified()),
              dosDateTime(QFileInfo(other.filePath("VNX/fremd.txt")).lastModified()));
}

// The settings row restored was written before the backups made since; the record of every
// archive still in its folder survives the restore (the main window's reminder and the restore
// page read it), and a kind whose archive is gone keeps what the restored row says.
TEST_F(TSicherStartTest, ARestoreKeepsTheRecordOfTheArchivesStillThere)
{
    auto w = window();
    // Two answers for each of the three backups: one for the question about the same drive, one
    // for the closing message.
    for (int i = 0; i < 6; ++i)
        box().answer(vnx::Answer::Yes);
    // The complete backup has to run first. Its settings row then knows nothing of the other two,
    // so their records can survive the restore only if they are carried over. Run last, it would
    // already contain them.
    for (const char* kind : {"btnKomplett", "btnStamm", "btnStaffel"}) {
        child<QPushButton>(w.get(), kind)->click();
        child<QPushButton>(w.get(), "btnSicherungAusfuehren")->click();
    }
    const QString full = Global().BackupDir + "Komplett_14122026.VNX";
    const QString master = Global().BackupDir + "Stamm_14122026.VNX";
    const QString plan = Global().BackupDir + "Staffel_14122026.VNX";
    ASSERT_EQ(Global().LastFullBackupFile, full);
    ASSERT_EQ(Global().LastMasterBackupFile, master);
    ASSERT_EQ(Global().LastPlanBackupFile, plan);
    // With its archive gone, the division kind falls back to the restored row. That row dates from
    // before the division backup, so file and date are expected to be empty at the end.
    ASSERT_TRUE(QFile::remove(plan));

    vnx::ui::TSicherStart::setFileChooser([&](QWidget*, const QString&, const QString&) { return full; });
    child<QToolButton>(w.get(), "btnRestore")->click();
    child<QPushButton>(w.get(), "btnDateiWaehlen")->click();
    box().clear();
    box().answer(vnx::Answer::Yes);
    child<QPushButton>(w.get(), "btnDatenWiederherstellen")->click();
    ASSERT_TRUE(vnx::ui::programEnding()) << box().texts().join(" | ").toStdString();
    EXPECT_TRUE(box().texts().last().startsWith("Die Daten wurden erfolgreich wiederhergestellt")) << box().texts().join(" | ").toStdString();

    // As the program reads the row when it starts again.
    vnx::LoadSettings();
    EXPECT_EQ(Global().LastFullBackupFile, full);
    EXPECT_EQ(Global().LastFullBackupDate, "14.12.2026");
    EXPECT_EQ(Global().LastMasterBackupFile, master);
    EXPECT_EQ(Global().LastMasterBackupDate, "14.12.2026");
    EXPECT_EQ(Global().LastPlanBackupFile, "");
    EXPECT_EQ(Global().LastPlanBackupDate, "");
}

TEST_F(TSicherStartTest, RefusedArchivesLeaveTheFoldersAsTheyWere)
{
    QTemporaryDir other;
    makeDatabase(other.filePath("Spielplan/Spielplan.sqlite"), 3);
    TBackupFile bf;
    bf.SaveFileID = true;
    bf.BackupTitle = "Staffel_01012026.VNX";
    const QString good = other.filePath("Staffel_01012026.VNX");
    ASSERT_TRUE(bf.Backup(QStringList{other.filePath("Spielplan/*")}, good));
    // Kept in memory for the truncated case, because the source folder is changed from here on to
    // build the other archives.
    const QByteArray goodBytes = readFile(good);

    // The archive made from this is intact in itself, but the database inside is 4096 letters x
    // and not an SQLite file. The refusal must therefore come from checking the contents.
    writeFile(other.filePath("Spielplan/Spielplan.sqlite"), QByteArray(4096, 'x'));
    const QString damaged = other.filePath("Damaged.VNX");
    ASSERT_TRUE(bf.Backup(QStringList{other.filePath("Spielplan/*")}, damaged));
    writeFile(other.filePath("Spielplan/PlanID.DB"), QByteArray(2048, 'p'));
    // Leaves PlanID.DB alone in the folder, so the next archive holds just a table file of the
    // older kind.
    QFile::remove(other.filePath("Spielplan/Spielplan.sqlite"));
    const QString old = other.filePath("Old.VNX");
    ASSERT_TRUE(bf.Backup(QStringList{other.filePath("Spielplan/*")}, old));
    const QString truncated = other.filePath("Truncated.VNX");
    // Five bytes short of the complete archive, so reading ends before the file's structure does.
    writeFile(truncated, goodBytes.left(goodBytes.size() - 5));
    const QString dotdot = other.filePath("DotDot.VNX");
    // Built by hand because its stored name, c:\..\x, climbs out of the folder it belongs to. It
    // has to be refused like a broken archive, with the same error text.
    writeFile(dotdot, vnx::test::Bytes().header("t", 1, 1).text("c:\\..\\x").i32(0x210000).ec2().stored("x").i32(0).i32(0).b);

    struct Case {
        QString archive;
        QString message;
    };
    const Case cases[] = {
        {truncated, TBackupFile::errorText(5)},
        {dotdot, TBackupFile::errorText(5)},
        {damaged, "Die Datenbank c:"},
        {old, "Die gewählte Sicherungsdatei enthält Tabellen einer älteren Programmversion und kann nicht wiederhergestellt werden."},
    };
    auto w = window();
    child<QToolButton>(w.get(), "btnRestore")->click();
    // Taken after the window is open on its restore page, so a later difference can come only from
    // a restore attempt.
    const auto before = dataFolders();
    // One window serves the cases in turn, so a refused archive must also leave it ready for the
    // next choice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive.toStdString());
        vnx::ui::TSicherStart::setFileChooser([&](QWidget*, const QString&, const QString&) { return c.archive; });
        child<QPushButton>(w.get(), "btnDateiWaehlen")->click();
        box().clear();
        box().answer(vnx::Answer::Yes);
        child<QPushButton>(w.get(), "btnDatenWiederherstellen")->click();
        const QStringList texts = box().texts();
        // Expected are at least the question, the reason and the closing message. The reason is at
        // index 1, behind the question.
        ASSERT_GE(texts.size(), 3);
        EXPECT_TRUE(texts[1].startsWith(c.message)) << texts[1].toStdString();
        EXPECT_EQ(texts.last(), "Die Wiederherstellung der Daten war fehlerhaft oder wurde vom Benutzer abgebrochen!");
        EXPECT_EQ(dataFolders(), before);
        EXPECT_FALSE(vnx::ui::programEnding());
        EXPECT_TRUE(vnx::test::hiddenLeftovers(programDir()).isEmpty());
    }
}

TEST_F(TSicherStartTest, RestoreKilledWhileExtractingOrSwappingIsUndoneAtStart)
{
    // A complete backup of another state of the folders.
    TBackupFile bf;
    const QString archive = Global().BackupDir + "Komplett.VNX";
    // The archive gets this long text, and the live file is changed to a short one afterwards. The
    // content of notiz.txt then tells the restored state from the earlier one.
    writeFile(Global().DivisionDataDir + "notiz.txt", QByteArray(100000, 'n'));
    ASSERT_TRUE(BackupData(bf, vnx::ui::TSicherStart::programFolders(), BackupKind::Komplett, archive));
    // Counted before the club with number 3 is added, so it is the number a completed restore must
    // bring back.
    const int archivedClubs = vnx::db::scalar(masterDb(), "SELECT COUNT(*) FROM Vereine").toInt();
    writeFile(Global().DivisionDataDir + "notiz.txt", "jetzt anders");
    vnx::db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName) VALUES ('3', 'nach der Sicherung')");
    // An SQLite connection must not be carried across fork(), so none may be open when the child
    // is created. The loop closes them again at its end for the next round.
    vnx::db::closeAllConnections();
    const auto before = dataFolders();

    struct Kill {
        int block; // while extracting: after this block
        int step;  // while swapping: after this step
    };
    // The value -9 switches a trigger off, since it does not match a block count that starts at 1.
    // The first two kills must lead back to the old state, the kill at step 99 to the new one.
    // That case comes last because it changes the folders for good.
    for (const Kill k : {Kill{2, -9}, Kill{-9, 2}, Kill{-9, 99}}) {
        SCOPED_TRACE(std::to_string(k.block) + "/" + std::to_string(k.step));
        // The restore runs in a child process because SIGKILL cannot be caught: no destructor and
        // no cleanup runs, as in a power cut or a forced end.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int blocks = 0;
            TBackupFile child;
            child.AfterBlock = [&] {
                if (++blocks == k.block)
                    ::raise(SIGKILL);
            };
            vnx::setFileSwapStepHook([&](int step) {
                if (step == k.step)
                    ::raise(SIGKILL);
            });
            // The signal raised behind this call ends the child even when the restore returns, so
            // the child does not run on into the rest of the tests.
            RestoreData(child, vnx::ui::TSicherStart::programFolders(), archive);
            ::raise(SIGKILL);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Has to run before the folders are read: it is the step that takes back or finishes what
        // the killed process left behind.
        prepare(); // the start-up step
        vnx::db::closeAllConnections();
        const auto now = dataFolders();
        if (k.step == 99) {
            EXPECT_EQ(now.value("notiz.txt"), QByteArray(100000, 'n'));
            // The old journal must go together with the old database. Left beside the restored
            // file, it would belong to different contents.
            EXPECT_FALSE(now.contains("Spielplan.sqlite-wal"));
            EXPECT_EQ(vnx::db::scalar(masterDb(), "SELECT COUNT(*) FROM Vereine").toInt(), archivedClubs);
        } else {
            EXPECT_EQ(now, before);
        }
        EXPECT_TRUE(vnx::test::hiddenLeftovers(programDir()).isEmpty());
        EXPECT_NO_THROW(vnx::db::scalar(masterDb(), "SELECT COUNT(*) FROM Vereine"));
        vnx::db::closeAllConnections();
    }
}

} // namespace

// A failed backup or restore names the file or folder and why, and its boxes come with the bar
// back at 0, not standing at 100 % over a failure.
TEST_F(TSicherStartTest, FailuresNameWhatFailedWithTheBarBackAtZero)
{
    auto w = window();
    auto* bar = child<QProgressBar>(w.get(), "PB2");
    // Removes the trailing slash, since the same path is used below as the name of a file.
    const QString backupDir = QDir::cleanPath(Global().BackupDir);
    QDir(backupDir).removeRecursively();
    writeFile(backupDir, "keine Ablage"); // a file where the backup folder should be
    {
        BarAtEachBox boxes(bar);
        boxes.answer(vnx::Answer::Yes); // the same drive
        child<QPushButton>(w.get(), "btnSicherungAusfuehren")->click();
        const QStringList texts = boxes.texts();
        ASSERT_EQ(texts.size(), 3) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts[1].contains("Datei: " + QDir::toNativeSeparators(backupDir) + "/Staffel_14122026.VNX")) << texts[1].toStdString();
        EXPECT_TRUE(texts[1].contains("Der Ordner \"" + QDir::toNativeSeparators(backupDir) + "\" existiert nicht.")) << texts[1].toStdString();
        EXPECT_EQ(texts[2], "Die Datensicherung wurde nicht vollständig durchgeführt !");
        // Index 0 is the question asked before the run. The two boxes after it report the failure
        // and must find the bar back at 0.
        EXPECT_EQ(boxes.barValues[1], 0);
        EXPECT_EQ(boxes.barValues[2], 0);
    }
    // Puts the backup folder back, so the restore half below does not run into the obstacle of the
    // first half.
    QFile::remove(backupDir);
    QDir().mkpath(backupDir);

    QTemporaryDir other;
    makeDatabase(other.filePath("VNX/Stammdaten/Stammdaten.sqlite"), 5);
    writeFile(other.filePath("VNX/fremd.txt"), "stray");
    TBackupFile bf;
    bf.SaveFileID = true;
    bf.BackupTitle = "c:\\vornix4plus\\sicherung\\Komplett_01012026.VNX";
    const QString archive = other.filePath("Komplett_01012026.VNX");
    ASSERT_TRUE(bf.Backup(QStringList{other.filePath("VNX/Stammdaten/*"), other.filePath("VNX/fremd.txt")}, archive));
    // The inner folder keeps fremd.txt from being empty, so it cannot simply give way to the
    // restored file.
    QDir().mkpath(Global().MasterDataDir + "fremd.txt/innen"); // a folder where a restored file goes
    vnx::ui::TSicherStart::setFileChooser([&](QWidget*, const QString&, const QString&) { return archive; });
    child<QToolButton>(w.get(), "btnRestore")->click();
    child<QPushButton>(w.get(), "btnDateiWaehlen")->click();
    {
        BarAtEachBox boxes(bar);
        boxes.answer(vnx::Answer::Yes);
        child<QPushButton>(w.get(), "btnDatenWiederherstellen")->click();
        EXPECT_FALSE(vnx::ui::programEnding());
        const QStringList texts = boxes.texts();
        ASSERT_GE(texts.size(), 3) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts[1].contains(QDir::toNativeSeparators(Global().MasterDataDir + "fremd.txt"))) << texts[1].toStdString();
        EXPECT_TRUE(texts[1].contains("An ihrer Stelle steht ein Ordner.")) << texts[1].toStdString();
        for (size_t i = 1; i < boxes.barValues.size(); ++i)
            EXPECT_EQ(boxes.barValues[i], 0) << texts[int(i)].toStdString();
    }
    // The club added in SetUp is still there. The archive's own database was usable, yet one
    // blocked file has to keep the whole restore from taking effect.
    EXPECT_EQ(rowsOf(vnx::db::databaseFile(Global().MasterDataDir), "SELECT COUNT(*) FROM Vereine WHERE VNr = '1'"), 1);
}

// A division database of about 300 MB, built with plain SQL (the district with ten seasons takes
// too long for every run): the backup's copy and its archive tell their progress at least every
// half second, the restore and its check at least every second, and the archive restores the same
// tables.
TEST_F(TSicherStartTest, ProgressOfALargeBackupAndRestoreNeverStandsStill)
{
    const QString division = vnx::db::databaseFile(Global().DivisionDataDir);
    {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(division).constData(), &db);
        // Filled without a journal or a sync: the test is about what comes after.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE Ballast (id INTEGER PRIMARY KEY, k INTEGER, t TEXT);"
                               "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 280000) "
                               "INSERT INTO Ballast SELECT i, (i * 7919) % 100003, printf('%.900c%d', 'x', i) || hex(randomblob(8)) FROM r;"
                               "CREATE INDEX BallastK ON Ballast (k);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_GT(QFileInfo(division).size(), 280'000'000);
    // A fingerprint of the database: row count, sum of k, total text length and the sorted names
    // of tables and indexes. It spares keeping a second copy of 300 MB for comparison.
    const char* sums = "SELECT COUNT(*) || '/' || SUM(k) || '/' || SUM(length(t)) || '/' || "
                       "(SELECT group_concat(name) FROM (SELECT name FROM sqlite_schema ORDER BY name)) FROM Ballast";
    auto summary = [&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(division).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        QString out;
        if (sqlite3_prepare_v2(db, sums, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    };
    const QString before = summary();
    // summary() gives an empty text when its query fails. Without this check two failed reads
    // would count as equal at the end.
    ASSERT_FALSE(before.isEmpty());

    struct Run {
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        std::vector<int> percents;
        void start()
        {
            clock.start();
            last = longest = 0;
            percents.clear();
        }
        // Measures the gap since the previous report in milliseconds. Reports at 120, 500 and 560
        // give gaps of 120, 380 and 60, so longest becomes 380.
        void tick()
        {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        }
    } run;
    TBackupFile bf;
    // Stays attached for both runs, which is why start() has to clear the times and percentages
    // before the restore.
    bf.OnProgress = [&](const QString&, int percent, bool&) {
        run.tick();
        run.percents.push_back(percent);
    };
    const QString archive = Global().BackupDir + "Staffel_14122026.VNX";
    run.start();
    ASSERT_TRUE(BackupData(bf, vnx::ui::TSicherStart::programFolders(), BackupKind::Staffel, archive));
    // One more tick after the return, so a silence between the last report and the end of the
    // backup counts too.
    run.tick();
    EXPECT_LE(run.longest, 500);
    // The bar may stand on a value but not move back, also not where the copy hands over to the
    // archive.
    EXPECT_TRUE(std::is_sorted(run.percents.begin(), run.percents.end()));
    EXPECT_EQ(run.percents.back(), 100);
    // The copy moves the bar before the archive is written: half of the bar is the copy's.
    EXPECT_GT(std::count_if(run.percents.begin(), run.percents.end(), [](int p) { return p > 0 && p < 50; }), 100);

    // Removes the ten rows 279991 to 280000, so the live database differs from the archive and the
    // final comparison can succeed only through the restore.
    vnx::db::exec(divisionDb(), "DELETE FROM Ballast WHERE id > 279990");
    run.start();
    QString refusal;
    ASSERT_TRUE(RestoreData(bf, vnx::ui::TSicherStart::programFolders(), archive, &refusal)) << refusal.toStdString();
    run.tick();
    // The restore waits for the disk before it swaps the files in; on a disk shared with other
    // work one wait can pass half a second, the silent check of a whole database took seconds.
    EXPECT_LE(run.longest, 1000);
    EXPECT_TRUE(std::is_sorted(run.percents.begin(), run.percents.end()));
    // The check of the database has its share at the end of the bar and moves through it.
    EXPECT_GT(std::count_if(run.percents.begin(), run.percents.end(), [](int p) { return p > 50 && p < 100; }), 5);
    // Compares with the state before the ten rows were deleted, so rows, sums and the index all
    // have to be back.
    EXPECT_EQ(summary(), before);
}
