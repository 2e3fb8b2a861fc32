/*
 * Guards the program folder with a non-blocking flock on one file and turns a refused lock into a
 * message. The two Take functions differ in the lock mode, shared or exclusive, and stop their
 * caller at Busy alone. The open descriptor in m_fd is the whole state of the lock, which lasts
 * until release(), a new acquire() or the destructor.
 */
#include "core/ProgramLock.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vnx {

ProgramLock::~ProgramLock()
{
    release();
}

LockResult ProgramLock::acquire(const QString& programDir, bool exclusive)
{
    // A lock still held here sits on another open of the file, so an exclusive request would be
    // refused by the object's own lock.
    release();
    const QByteArray path = QFile::encodeName(QDir(programDir).filePath(QLatin1String(kProgramLockFile)));
    // Close-on-exec: a started program must not inherit the lock.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // An existing file that may only be read can still carry the lock.
    if (fd < 0)
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return LockResult::Unavailable;
    int rc;
    do
        rc = ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Read before close, which may overwrite errno.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? LockResult::Busy : LockResult::Unavailable;
    }
    m_fd = fd;
    return LockResult::Taken;
}

void ProgramLock::release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

bool TakeProgramLockAtStart(ProgramLock& lock, const QString& programDir)
{
    if (lock.acquire(programDir, false) != LockResult::Busy)
        return true;
    dialogs().error(QStringLiteral("VNX_SICHERUNG sichert oder komprimiert gerade die Daten. Starten Sie VORNIX 4 PLUS, wenn die "
                                   "Datensicherung beendet ist."),
                    QStringLiteral("VORNIX 4 PLUS"));
    return false;
}

bool TakeActionLock(ProgramLock& lock, const QString& programDir)
{
    if (lock.acquire(programDir, true) != LockResult::Busy)
        return true;
    dialogs().error(QStringLiteral("VORNIX 4 PLUS ist geöffnet. Beenden Sie VORNIX 4 PLUS, bevor Sie Daten sichern oder komprimieren."),
                    QStringLiteral("VORNIX 4 PLUS - Datensicherung"));
    return false;
}

} // namespace vnx
