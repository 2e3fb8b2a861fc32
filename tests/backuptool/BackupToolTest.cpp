// VNX_SICHERUNG: its start on a program folder, its window by object names, and the lock between
// the two programs.
#include "backup/BackupFile.h"
#include "backup/DataBackup.h"
#include "backup/ui/TSicherStart.h"
#include "backuptool/BackupToolStart.h"
#include "backuptool/ui/BackupToolWindow.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/ProgramLock.h"
#include "core/Settings.h"
#include "core/ui/SkinData.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vnx;
using vnx::test::child;

namespace {

// A fixed day, because the archive's file name contains the date: 14.12.2026 gives
// Komplett_14122026.VNX.
const QDate kToday(2026, 12, 14);
// The one text shown for each action refused while the main program holds its lock.
const QString kRefusal = "VORNIX 4 PLUS ist geöffnet. Beenden Sie VORNIX 4 PLUS, bevor Sie Daten sichern oder komprimieren.";

// Creates the folder if needed. The file is closed when f goes out of scope, so the bytes are on
// disk when the caller reads them.
void writeText(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that can't be opened reads as empty, so a comparison fails with the expected text shown.
// Missing and empty files look the same here.
QByteArray readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class BackupToolTest : public vnx::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ui::TSicherStart::setToday(kToday);
        base = programDir();
        // The tool refuses to start in a folder without this file. Any content will do.
        writeText(base + "VORNIX4PLUS", "program");
        copyShipped("Skin/mxskin24.skn");
        db::exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag) VALUES (1, 1)");
        db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName) VALUES ('1', 'SV Ärger')");
    }
    void TearDown() override
    {
        // The day is set through a static function, so it is reset for the tests that follow.
        ui::TSicherStart::setToday({});
        ProgramFolderTest::TearDown();
    }
    // Returns null if the tool refuses to start, so callers check the pointer before they use it.
    std::unique_ptr<ui::TSicherStart> start()
    {
        return ui::StartBackupTool(base, skin);
    }
    QString skinFile() { return Global().MasterDataDir + "Skin.txt"; }
    ui::SkinData skin;
    QString base;
};

TEST_F(BackupToolTest, OutsideAnInstallationTheProgramEndsBeforeWritingAnything)
{
    // Each round leaves out one of the three parts and creates the other two, so each part is
    // shown to be needed by itself.
    for (const QString& missing : {"VORNIX4PLUS", "Stammdaten", "Spielplan"}) {
        QTemporaryDir dir;
        const QString b = dir.path() + "/";
        for (const QString& part : {"Stammdaten", "Spielplan"})
            if (part != missing)
                QDir().mkpath(b + part);
        if (missing != "VORNIX4PLUS")
            writeText(b + "VORNIX4PLUS", "program");
        box().clear();
        EXPECT_EQ(ui::StartBackupTool(b, skin), nullptr) << missing.toStdString();
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].title, "VORNIX 4 PLUS - Datensicherung");
        // Only the beginning and the end of the message are compared; the text between them is
        // left open.
        EXPECT_TRUE(box().shown[0].text.startsWith("Die Programmdatei VNX_SICHERUNG ist nicht im VORNIX 4 PLUS - Programm-Ordner gespeichert!\n\n"));
        EXPECT_TRUE(box().shown[0].text.endsWith("\"VNX_SICHERUNG\".\n\nDas Programm kann nicht ausgeführt werden !!"));
        // The check of the folder must come before anything is written: neither the skin setting
        // nor the backup folder may appear.
        EXPECT_FALSE(QFileInfo::exists(b + "Stammdaten/Skin.txt"));
        EXPECT_FALSE(QFileInfo::exists(b + "Sicherung"));
    }
}

TEST_F(BackupToolTest, SkinTxtIsRewrittenIntoThisProgramsSkinFolder)
{
    struct Case {
        QByteArray before;
        QByteArray after;
    };
    const QString skinDir = base + "Skin/";
    // The file name is kept and its folder replaced, for Windows paths with backslashes too. The
    // second line stays 1 or 0, and another word such as "ja" becomes 0. With no file at all,
    // mxskin24.skn and 1 are written.
    const std::vector<Case> cases{
        {"C:\\VORNIX4PLUS\\Skin\\mxskin24.skn\r\n1\r\n", (skinDir + "mxskin24.skn\r\n1\r\n").toUtf8()},
        {"/anderswo/Skin/mxskin24.skn\r\n0\r\n", (skinDir + "mxskin24.skn\r\n0\r\n").toUtf8()},
        {"/anderswo/Skin/mxskin24.skn\r\nja\r\n", (skinDir + "mxskin24.skn\r\n0\r\n").toUtf8()},
        {QByteArray(), (skinDir + "mxskin24.skn\r\n1\r\n").toUtf8()},
    };
    for (const Case& c : cases) {
        // Removes what the case before left behind. An empty before stands for a missing file, not
        // for an empty one.
        QFile::remove(skinFile());
        if (!c.before.isEmpty())
            writeText(skinFile(), c.before);
        box().clear();
        auto w = start();
        ASSERT_TRUE(w);
        EXPECT_EQ(readText(skinFile()), c.after) << c.before.toStdString();
        EXPECT_TRUE(box().shown.empty());
    }
    EXPECT_TRUE(QFileInfo(base + "Sicherung").isDir());
}

TEST_F(BackupToolTest, AMissingSkinFileWarnsAndTheWindowRuns)
{
    // This skin isn't in the Skin folder. The warning names the rewritten path, not the one in the
    // file, and the start still returns a window.
    writeText(skinFile(), "/anderswo/fehlt.skn\r\n1\r\n");
    auto w = start();
    ASSERT_TRUE(w);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "VORNIX 4 PLUS - Design");
    EXPECT_TRUE(box().shown[0].text.contains(base + "Skin/fehlt.skn"));
}

TEST_F(BackupToolTest, TheWindowHasThreeToolsTwoPagesAndBacksUpWithoutRecording)
{
    // Known values for the last complete backup. They must read the same at the end of the test,
    // although a complete backup has run by then.
    db::exec(masterDb(), "UPDATE Ini SET SicherungKomplett = '01.12.2026', SicherungKomplettDatei = 'alt.VNX'");
    auto w = start();
    ASSERT_TRUE(w);
    QStringList tools;
    for (QToolButton* b : w->findChildren<QToolButton*>())
        if (!b->isHidden())
            tools << b->objectName();
    // findChildren follows the object tree, so the names are sorted to make the comparison
    // independent of that order.
    tools.sort();
    EXPECT_EQ(tools, (QStringList{"btnCompress", "btnEnde", "btnSicherung"}));
    EXPECT_EQ(child<QStackedWidget>(w.get(), "PageControl1")->currentWidget()->objectName(), "TabSheet3");
    EXPECT_FALSE(w->property("helpContext").isValid());

    child<QToolButton>(w.get(), "btnSicherung")->click();
    child<QPushButton>(w.get(), "btnKomplett")->click();
    // The archive goes to the volume that holds the program, which raises a question. Its answer
    // has to be queued before the click that starts the backup.
    box().answer(Answer::Yes); // the same volume
    child<QPushButton>(w.get(), "btnSicherungAusfuehren")->click();
    EXPECT_EQ(box().texts().last(), "Die Datensicherung wurde erfolgreich durchgeführt !");
    const QString archive = base + "Sicherung/Komplett_14122026.VNX";
    ASSERT_TRUE(QFileInfo::exists(archive));

    QStringList ids;
    QString title;
    backup::TBackupFile reader;
    ASSERT_TRUE(reader.ReadArchiveInfo(archive, &ids, title));
    QStringList listed;
    // The expected files come from the same folder list the tool works with, so the test needs no
    // list of names of its own.
    for (const backup::ListedFile& f : backup::filesOfKind(ui::TSicherStart::programFolders(), backup::BackupKind::Komplett))
        listed << f.name;
    // Compared in lower case. The backslash in front makes sure that a stored name begins there,
    // so that the tail of a longer name doesn't match. The equal count below rules out additional
    // files.
    const QString stored = ids.join('\n').toLower();
    for (const QString& name : listed)
        EXPECT_TRUE(stored.contains("\\" + name.toLower())) << name.toStdString() << stored.toStdString();
    EXPECT_EQ(reader.FileCount, listed.size());
    EXPECT_EQ(db::scalar(masterDb(), "SELECT SicherungKomplett || '|' || SicherungKomplettDatei FROM Ini").toString(), "01.12.2026|alt.VNX");
}

TEST_F(BackupToolTest, PacksAndChecksBothDatabases)
{
    auto w = start();
    ASSERT_TRUE(w);
    auto* grid = child<TStringAlignGrid>(w.get(), "Grid");
    for (const char* folder : {"btnStaffelKomp", "btnStammKomp"}) {
        child<QPushButton>(w.get(), folder)->click();
        // Drops earlier messages so that only the one from packing is compared.
        box().clear();
        child<QPushButton>(w.get(), "btnKomprimieren")->click();
        EXPECT_EQ(box().texts(), QStringList{"Komprimierung beendet"}) << folder;
        EXPECT_EQ(grid->cellColor(6, 1), QColor(Qt::green));
        // The check runs on the database just packed, so OK in the first row also covers the state
        // that packing left.
        child<QPushButton>(w.get(), "btnReparatur")->click();
        EXPECT_EQ(grid->cell(1, 1), "OK") << folder;
    }
}

TEST_F(BackupToolTest, EveryActionIsRefusedWhileTheMainProgramRuns)
{
    auto w = start();
    ASSERT_TRUE(w);
    // Stands in for the running main program with a shared lock. It is taken after the start
    // because the actions, not the start, are under test.
    ProgramLock mainProgram;
    ASSERT_EQ(mainProgram.acquire(base, false), LockResult::Taken);
    // The files present beforehand, to show that the refused backup leaves no archive behind.
    const auto before = QDir(base + "Sicherung").entryList(QDir::Files);
    auto* grid = child<TStringAlignGrid>(w.get(), "Grid");

    box().clear();
    child<QPushButton>(w.get(), "btnKomprimieren")->click();
    child<QPushButton>(w.get(), "btnReparatur")->click();
    child<QToolButton>(w.get(), "btnSicherung")->click();
    // The backup goes to the program's own volume, whose question would come first: the
    // refusal comes before it, and nothing is asked.
    child<QPushButton>(w.get(), "btnSicherungAusfuehren")->click();
    // Three refusals for four clicks: btnSicherung merely changes the page, while packing,
    // checking and backing up are each refused.
    EXPECT_EQ(box().texts(), QStringList(3, kRefusal));
    EXPECT_EQ(QDir(base + "Sicherung").entryList(QDir::Files), before);
    // An empty cell shows that the check never began.
    EXPECT_EQ(grid->cell(1, 1), "");

    // Once the lock is free the same window must work again, without a restart.
    mainProgram.release();
    box().clear();
    child<QToolButton>(w.get(), "btnCompress")->click();
    child<QPushButton>(w.get(), "btnReparatur")->click();
    EXPECT_EQ(grid->cell(1, 1), "OK");
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(BackupToolTest, TheLockBetweenTheTwoPrograms)
{
    // flock locks of two opens of the file conflict even in one process.
    ProgramLock first, second, action;
    EXPECT_EQ(first.acquire(base, false), LockResult::Taken);
    EXPECT_EQ(second.acquire(base, false), LockResult::Taken);
    EXPECT_EQ(action.acquire(base, true), LockResult::Busy);
    first.release();
    second.release();

    // This works only because both shared locks were released just before.
    ASSERT_TRUE(TakeActionLock(action, base));
    ProgramLock mainStart;
    // The exclusive lock blocks the start of the main program and brings up one message.
    EXPECT_FALSE(TakeProgramLockAtStart(mainStart, base));
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "VNX_SICHERUNG sichert oder komprimiert gerade die Daten. Starten Sie VORNIX 4 PLUS, wenn die "
                                   "Datensicherung beendet ist.");
    action.release();
    // After the refusal the same ProgramLock object can be used for another attempt.
    EXPECT_TRUE(TakeProgramLockAtStart(mainStart, base));

    // No lock file can be made there: the main program starts all the same.
    ProgramLock nowhere;
    // Unavailable differs from Busy: nobody holds a lock, the file just can't be created because
    // the folder doesn't exist.
    EXPECT_EQ(nowhere.acquire(base + "gibt-es-nicht/", false), LockResult::Unavailable);
    EXPECT_TRUE(TakeProgramLockAtStart(nowhere, base + "gibt-es-nicht/"));
}

} // namespace
