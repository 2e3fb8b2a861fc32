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
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return FileCause::PathMissing;
    if (!folder.isWritable() || (file.exists() && !file.isWritable()))
        return FileCause::NoWriteAccess;
    const QStorageInfo volume(folder.absoluteFilePath());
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
    const FileCause cause = fileErrorCause(sysError, path);
    if (cause != FileCause::Unknown)
        return fileCauseText(cause, path);
    QString what;
    switch (code) {
    case QFileDevice::ReadError:
        what = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.");
        break;
    case QFileDevice::OpenError:
        what = QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.");
        break;
    case QFileDevice::RemoveError:
        what = QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden.");
        break;
    case QFileDevice::RenameError:
        what = QStringLiteral("Die Datei \"%1\" kann nicht umbenannt oder verschoben werden.");
        break;
    case QFileDevice::CopyError:
        what = QStringLiteral("Die Datei \"%1\" kann nicht kopiert werden.");
        break;
    case QFileDevice::ResourceError:
        return fileCauseText(FileCause::DiskFull, path);
    default:
        what = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.");
        break;
    }
    what = what.arg(native(path));
    if (sysError != 0)
        what += QStringLiteral(" Das Betriebssystem meldet den Fehler Nr. %1.").arg(sysError);
    return what;
}

QString fileErrorText(const QFileDevice& file, int sysError)
{
    return fileErrorText(file.fileName(), file.error() == QFileDevice::NoError ? 0 : sysError, file.error());
}

} // namespace vnx
