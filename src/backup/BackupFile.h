#pragma once
// TBackupFile: the one writer and reader of archives (backups ".VNX" with their volumes ".002",
// ".003" ..., and every exchange file). The bytes are shared with other installations:
//
//   header    int32 title length, title (Windows-1252), int32 total bytes, int32 file count
//   entry     int32 name length (> 0), name, int32 DOS date, data run
//   data run  "EC2\0", blocks (int32 n; n > 0: n bytes of one zlib stream; n < 0: -n bytes
//             stored), int32 0. Each block is one chunk of at most 16384 bytes of the file.
//             Read only: "ECS\0", int32 R, chunks (int32 L, L bytes; LZRW1-KH or flag 128 = plain).
//   volume    int32 12, "NEXT:DISK" + three digits: the archive goes on in the file of that
//             extension, starting with the data run that continues the file in hand
//   end       int32 0 where the next name length would stand
//   "FILE:LIST" (first entry, when SaveFileID): lines "<stored name>\t<date>=<size>\r\n"
//
// Backup writes under a temporary name and renames the volumes into place only after the end
// mark, so a failed backup keeps an older archive of that name. Restore checks the whole archive
// while it extracts into a staging folder, lets the caller check the files, and only then swaps
// them in through the journaled file swap: all files or none. Names from an archive never make a
// path outside the target folder.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QIODevice;

namespace vnx::backup {

enum TBackupMode { bmAll }; // Linux has no archive attribute: no incremental mode
enum TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

inline constexpr int kChunkSize = 16384;
inline constexpr int kVolumeReserve = 16484;
// Below this a volume never takes a block.
inline constexpr qint64 kMinVolumeSize = 36500;

// One file for Backup: a path or a mask (a trailing " /s" searches subfolders). A plain path may
// name a content file: the entry keeps the listed file's name and date, and stores the content
// file's bytes and size (a consistent copy of a database under the database's own name).
struct BackupItem {
    QString path;
    QString contentFile;
};

// A file that Restore extracted and is about to swap in.
struct RestoredFile {
    QString storedName; // as read from the archive
    QString target;     // absolute path under the target folder
    QString staged;     // the extracted bytes, in the staging folder
    qint32 date = 0;    // stored DOS date
    qint64 size = 0;
};

// What the caller's check sees before the swap. It may add files to be removed with the swap
// (a database's journal beside it); returning false cancels the restore, nothing is changed.
struct RestoreCheck {
    std::vector<RestoredFile> files;
    QStringList fileIds; // the lines of the archive's file-ID list (empty without one)
    QStringList alsoRemove;
};

// MS-DOS date and time in local time; before 1980 is stored as 01.01.1980 00:00:00.
qint32 dosDateTime(const QDateTime& t);
// Invalid for a value that names no real date and time.
QDateTime fromDosDateTime(qint32 dos);
// The name a Windows peer reads: "c:" + the full path, lower case, backslashes.
QString storedNameFor(const QString& absolutePath);
// Windows-1252; characters outside it become "?".
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);
QString fromCp1252(const char* data, qsizetype size);
// LZRW1-KH chunk (flag byte first) into out; false when the chunk breaks the format's bounds.
bool decodeLegacyChunk(const QByteArray& chunk, QByteArray& out);

class TBackupFile {
public:
    TBackupFile();
    ~TBackupFile();
    TBackupFile(const TBackupFile&) = delete;
    TBackupFile& operator=(const TBackupFile&) = delete;

    // Properties.
    QString Version() const { return QStringLiteral("3.00"); }
    QString BackupTitle;
    TBackupMode BackupMode = bmAll;
    TCompressionLevel CompressionLevel = clFastest;
    TRestoreMode RestoreMode = rmAll;
    qint64 MaxSize = 0;          // volume size; 0 = one file
    bool SetArchiveFlag = false; // no effect: Linux files carry no archive attribute
    bool RestoreFullPath = false;
    bool SaveFileID = false;

    // Handlers; without one the component asks and reports through dialogs().
    std::function<void(const QString& fileName, int percent, bool& cont)> OnProgress;
    std::function<void(int diskId, bool& cont)> OnNeedDisk;
    std::function<void(QString& fileName, qint32 fa, bool& doRestore)> OnRestoreFile;
    std::function<void(int code, const QString& text)> OnError;
    // Called after each block (the window processes pending events there).
    std::function<void()> AfterBlock;
    // Restore: called with every extracted file before anything is replaced.
    std::function<bool(RestoreCheck& check)> OnCheckRestore;

    // Run-time state of the last operation.
    QString CurrentFile;
    int FileCount = 0;
    int FilesDone = 0;
    qint64 TotalBytes = 0;
    qint64 ProcessedBytes = 0;
    bool Continue = false;
    int ErrorCode = 0;
    // What the error concerns: the file or folder, the system's error number of the failed call,
    // and a whole reason where a helper gave one.
    QString ErrorFile;
    int ErrorSysCode = 0;
    QString ErrorDetail;
    bool Busy = false;

    // True when the archive was written to its end mark.
    bool Backup(const QStringList& fileList, const QString& archiveName);
    bool Backup(const std::vector<BackupItem>& items, const QString& archiveName);
    // Writes one volume into the device (left open); MaxSize does not apply.
    bool Backup(const std::vector<BackupItem>& items, QIODevice& out);

    // True when every chosen file was replaced. The target folder is required: every target
    // lies below it.
    bool Restore(const QString& archiveName, const QString& targetFolder);
    bool Restore(QIODevice& in, const QString& targetFolder);

    // Title, TotalBytes and FileCount; the file-ID list's lines into fileIds when given and the
    // archive has one. A missing archive gives an empty title and no message.
    bool ReadArchiveInfo(const QString& archiveName, QStringList* fileIds, QString& title);
    bool ReadArchiveInfo(QIODevice& in, QStringList* fileIds, QString& title);

    // The German text of an error code.
    static QString errorText(int code);
    // The last error as the user reads it: the code's text, the file or folder it concerns and
    // the cause (write protection, missing, full) in the program's one wording of file errors.
    QString ErrorMessage() const;

private:
    struct Impl;
    Impl* d;
    void reportError();
    void setError(int code, const QString& path, int sysError, const QString& detail = {});
    void progress(const QString& name, qint64 done);
    bool doBackup(const std::vector<BackupItem>& items, const QString& archiveName, QIODevice* stream);
    bool doRestore(const QString& archiveName, QIODevice* stream, const QString& targetFolder);
    bool doReadInfo(const QString& archiveName, QIODevice* stream, QStringList* fileIds, QString& title);
    void writeRuns(QIODevice& src);
    void askForVolume(int number);
    void readRun(QIODevice* sink, bool countsAsFile, qint64 limit);
};

} // namespace vnx::backup
