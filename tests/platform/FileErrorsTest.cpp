// The German cause of a failed file operation: from the system's error number, and from real
// failures (a full device, a missing folder, a folder nobody may write to, even root).
#include "platform/FileErrors.h"
#include "platform/ui/DesktopOpen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vnx;

namespace {

// The library's English words must never reach the user.
bool soundsEnglish(const QString& text)
{
    for (const char* word : {"error", "Error", "denied", "No space", "No such", "Read-only", "busy", "Unknown"})
        if (text.contains(QLatin1String(word)))
            return true;
    return false;
}

} // namespace

TEST(FileErrors, TheSystemsNumberNamesTheCause)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString inFolder = dir.filePath("Export.VNX");
    const QString inMissingFolder = dir.filePath("fehlt/Export.VNX");
    const QString folder = QDir::toNativeSeparators(dir.path());
    struct Case {
        int sysError;
        QString path;
        FileCause cause;
        QString says;
    };
    const Case cases[] = {
        {ENOSPC, inFolder, FileCause::DiskFull, "Der Datenträger ist voll. Schaffen Sie Platz"},
        {EDQUOT, inFolder, FileCause::DiskFull, "Der Datenträger ist voll."},
        {EROFS, inFolder, FileCause::NoWriteAccess, "Es fehlt die Berechtigung zum Schreiben: der Ordner \"" + folder + "\""},
        {EACCES, inFolder, FileCause::NoWriteAccess, "Heben Sie den Schreibschutz auf"},
        {EPERM, inFolder, FileCause::NoWriteAccess, "schreibgeschützt"},
        {ETXTBSY, inFolder, FileCause::InUse, "Die Datei wird gerade von einem anderen Programm benutzt."},
        {EBUSY, inFolder, FileCause::InUse, "Schließen Sie das andere Programm"},
        {EAGAIN, inFolder, FileCause::InUse, "anderen Programm benutzt"},
        {ENOENT, inMissingFolder, FileCause::PathMissing,
         "Der Ordner \"" + QDir::toNativeSeparators(dir.filePath("fehlt")) + "\" existiert nicht. Legen Sie ihn an"},
        {ENOENT, inFolder, FileCause::PathMissing, "Die Datei \"" + QDir::toNativeSeparators(inFolder) + "\" existiert nicht."},
        {ENOTDIR, inMissingFolder, FileCause::PathMissing, "existiert nicht"},
        // No number: the file system is looked at.
        {0, inMissingFolder, FileCause::PathMissing, "Der Ordner"},
        // Nothing to tell: the number, and where to look.
        {EIO, inFolder, FileCause::Unknown, "Das Betriebssystem meldet den Fehler Nr. " + QString::number(EIO) + ". Prüfen Sie den Ordner \"" + folder + "\""},
        {0, inFolder, FileCause::Unknown, "Die Ursache ist nicht bekannt. Prüfen Sie den Ordner \"" + folder + "\" und versuchen Sie es noch einmal."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("errno %1, %2").arg(c.sysError).arg(c.path).toStdString());
        EXPECT_EQ(fileErrorCause(c.sysError, c.path), c.cause);
        const QString text = fileErrorText(c.path, c.sysError, QFileDevice::WriteError);
        EXPECT_TRUE(text.startsWith(c.says) || text.contains(c.says)) << text.toStdString();
        EXPECT_FALSE(soundsEnglish(text)) << text.toStdString();
    }
    // Qt's own "out of resources" reads as a full disk when the number is lost.
    EXPECT_TRUE(fileErrorText(inFolder, 0, QFileDevice::ResourceError).startsWith("Der Datenträger ist voll."));
}

TEST(FileErrors, RealFailuresOfQFileAreNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A device that is always full.
    {
        QFile full("/dev/full");
        ASSERT_TRUE(full.open(QIODevice::WriteOnly));
        ASSERT_TRUE(full.write(QByteArray(100, 'x')) < 0 || !full.flush());
        const QString text = fileErrorText(full);
        EXPECT_TRUE(text.startsWith("Der Datenträger ist voll.")) << text.toStdString();
    }
    // A folder that does not exist.
    {
        QFile f(dir.filePath("fehlt/unter/Export.VNX"));
        ASSERT_FALSE(f.open(QIODevice::WriteOnly));
        const QString text = fileErrorText(f);
        EXPECT_EQ(text, "Der Ordner \"" + QDir::toNativeSeparators(dir.filePath("fehlt/unter"))
                            + "\" existiert nicht. Legen Sie ihn an oder wählen Sie einen anderen Ordner.");
    }
    // A file to read that is not there.
    {
        QFile f(dir.filePath("Skin.txt"));
        ASSERT_FALSE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(fileErrorText(f).startsWith("Die Datei \"" + QDir::toNativeSeparators(dir.filePath("Skin.txt")) + "\" existiert nicht."));
    }
    // A folder no one may create files in (the kernel's own, closed to root too).
    if (QFileInfo("/sys/kernel").isDir()) {
        QFile f("/sys/kernel/vnx_export.VNX");
        ASSERT_FALSE(f.open(QIODevice::WriteOnly));
        const QString text = fileErrorText(f);
        EXPECT_TRUE(text.startsWith("Es fehlt die Berechtigung zum Schreiben: der Ordner \"/sys/kernel\"")) << text.toStdString();
    }
}

// xdg-open starts detached and cannot tell that no program is set for a kind: the desktop is
// asked first (xdg-mime), and a kind without a program is not handed over.
TEST(FileErrors, TheDesktopIsAskedForAProgramOfTheKind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = qgetenv("PATH");
    const auto fakeQuery = [&](const QByteArray& answer) {
        QFile f(dir.filePath("xdg-mime"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\necho \"" + answer + "\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir.path().toLocal8Bit() + ":" + path);
    };
    const QString rtf = dir.filePath("TEST.RTF");
    fakeQuery("");
    EXPECT_FALSE(ui::desktopHasProgramFor(rtf));
    EXPECT_FALSE(ui::openWithDesktop(rtf));
    fakeQuery("writer.desktop");
    EXPECT_TRUE(ui::desktopHasProgramFor(rtf));
    qputenv("PATH", path);
}
