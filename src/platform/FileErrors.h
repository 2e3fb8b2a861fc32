#pragma once
// The one German wording of a failed file operation. The cause comes from the system's error
// number of the failed call (errno, which QFile leaves as the call set it); when that is unknown
// the file system is looked at (missing folder, write protection, no free space). The library's
// own English text never reaches the user.
#include <QFileDevice>
#include <QString>
#include <cerrno>

namespace vnx {

enum class FileCause { DiskFull, NoWriteAccess, InUse, PathMissing, Unknown };

// sysError: errno of the failed call, 0 when not known.
FileCause fileErrorCause(int sysError, const QString& path);
// The cause and what to do, one or two German sentences; names the missing folder or file.
QString fileCauseText(FileCause cause, const QString& path);
// Why an operation on path failed, for the line below the message that names file and
// operation: the cause and what to do, or for an unknown cause the system's error number.
// code: Qt's error of the failed call, where it tells more than the number.
QString fileErrorText(const QString& path, int sysError, QFileDevice::FileError code = QFileDevice::UnspecifiedError);
// The same for a QFile (or QSaveFile) whose last call failed. Call it right after that call:
// the default argument reads errno then.
QString fileErrorText(const QFileDevice& file, int sysError = errno);

} // namespace vnx
