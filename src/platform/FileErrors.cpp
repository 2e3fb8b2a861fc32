/*
 * Turns a failed file operation into German text in two stages: find a cause, then word it. The
 * error number decides first, the state of the file system second, and Qt's own code last. Only
 * when all three leave the cause unknown does the text quote the number or admit that there is
 * none.
 */
#include "platform/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace vnx {

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Less than this free on the file system with no other cause at hand reads as a full disk.
constexpr qint64 kNearlyFull = 64 * 1024;

} // namespace

// The numbers are matched first because they describe the failed call itself; the checks after the
// switch see only the state now, which may have changed since.
FileCause fileErrorCause(int sysError, const QString& path)
{
    switch (sysError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileCause::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileCause::NoWriteAccess;
    case EBUSY:
    case ETXTBSY:
    // Where both names have one value, as on Linux, a second case label would not compile.
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EDEADLK:
        return FileCause::InUse;
    case ENOENT:
    case ENOTDIR:
        return FileCause::PathMissing;
    default:
        break;
    }
    // No usable number: the state of the file system tells.
    const QFileInfo file(path);
    // The folder is tested apart from the file, since a file that could not be created does not
    // exist and says nothing about permissions.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return FileCause::PathMissing;
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return FileCause::NoWriteAccess;
    const QStorageInfo volume(folder.absoluteFilePath());
    // A negative count means the free space is unknown and must not read as full. With 40,000
    // bytes free the answer is DiskFull, with 70,000 it stays Unknown.
    if (volume.isValid() && volume.isReady() && volume.bytesAvailable() >= 0 && volume.bytesAvailable() < kNearlyFull)
        return FileCause::DiskFull;
    return FileCause::Unknown;
}

QString fileCauseText(FileCause cause, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    switch (cause) {
    case FileCause::DiskFull:
        return QStringLiteral("Der Datenträger ist voll. Schaffen Sie Platz auf dem Datenträger oder wählen Sie einen anderen Ordner.");
    case FileCause::NoWriteAccess:
        return QStringLiteral("Es fehlt die Berechtigung zum Schreiben: der Ordner \"%1\" oder die Datei ist schreibgeschützt. "
                              "Heben Sie den Schreibschutz auf oder wählen Sie einen anderen Ordner.")
            .arg(native(folder));
    case FileCause::InUse:
        return QStringLiteral("Die Datei wird gerade von einem anderen Programm benutzt. "
                              "Schließen Sie das andere Programm und versuchen Sie es noch einmal.");
    case FileCause::PathMissing:
        // PathMissing covers both a missing file and a missing folder, so the folder is looked at
        // again to name the part that is absent.
        if (QFileInfo(folder).isDir())
            return QStringLiteral("Die Datei \"%1\" existiert nicht. Prüfen Sie den Namen und den Ordner.").arg(native(path));
        return QStringLiteral("Der Ordner \"%1\" existiert nicht. Legen Sie ihn an oder wählen Sie einen anderen Ordner.")
            .arg(native(folder));
    case FileCause::Unknown:
        break;
    }
    return {};
}

QString fileErrorText(const QString& path, int sysError, QFileDevice::FileError code)
{
    FileCause cause = fileErrorCause(sysError, path);
    // Qt's "out of resources" on a write is a full disk when the number was lost.
    if (cause == FileCause::Unknown && code == QFileDevice::ResourceError)
        cause = FileCause::DiskFull;
    if (cause != FileCause::Unknown)
        return fileCauseText(cause, path);
    const QString check = QStringLiteral("Prüfen Sie den Ordner \"%1\" und versuchen Sie es noch einmal.")
                              .arg(native(QFileInfo(path).absolutePath()));
    // Number 5 on a writable folder with ample space has no cause here, so the text quotes "Fehler
    // Nr. 5" and adds the advice.
    if (sysError != 0)
        return QStringLiteral("Das Betriebssystem meldet den Fehler Nr. %1. ").arg(sysError) + check;
    return QStringLiteral("Die Ursache ist nicht bekannt. ") + check;
}

QString fileErrorText(const QFileDevice& file, int sysError)
{
    // Without a Qt error the number may be left from some earlier call, so it is passed as 0.
    return fileErrorText(file.fileName(), file.error() == QFileDevice::NoError ? 0 : sysError, file.error());
}

} // namespace vnx
