#pragma once
// Backing up and restoring the data folders, without widgets: what the backup window of both
// programs shows and does. Folders are handed in (the standalone program has its own); nothing
// here reads the program context.
#include "backup/BackupFile.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx::backup {

// The folders a backup works on, each with a trailing "/".
struct BackupFolders {
    QString programDir;
    QString divisionDir;
    QString masterDir;
    QString backupDir;
};

enum class BackupKind { Staffel, Stamm, Komplett };

// "Staffel_ddmmyyyy.VNX", "Stamm_…", "Komplett_…".
QString archiveFileName(BackupKind kind, const QDate& day);
// The text of SichLabel.
QString kindDescription(BackupKind kind);

// One file of a kind: every file of size above 0 of the kind's folder(s), the database's
// journal files left out; the division folder first.
struct ListedFile {
    QString name;
    QString path;
    qint64 size = 0;
};
std::vector<ListedFile> filesOfKind(const BackupFolders& folders, BackupKind kind);

// A writable mounted volume for the drive list, the program's volume first.
struct BackupVolume {
    QString root;
    QString typeText;
    QString entry() const { return root + QStringLiteral(": ") + typeText; }
};
std::vector<BackupVolume> listVolumes(const QString& programDir);
// The type text of a file system ("Festplatte", "Netzlaufwerk", "RAMDisk" …); empty for one
// that is not listed (optical).
QString volumeTypeText(const QByteArray& fileSystemType, const QByteArray& device);
// The program's volume: the backup folder; any other: "VORNIX4_SICHERUNG" in its root.
QString targetFolderFor(const BackupFolders& folders, const QString& volumeRoot);
// The root of the volume that holds a path.
QString volumeRootOf(const QString& path);

// A backup of a kind into the archive: the databases are copied first through SQLite's backup
// API (a consistent copy while the program holds them), and each copy is stored under its live
// file's name and date. The target folder is created when missing. True when the archive is
// complete; errors were reported by the component or, for the copy, in `error`.
bool BackupData(TBackupFile& bf, const BackupFolders& folders, BackupKind kind, const QString& archivePath,
                QString* error = nullptr);

// The restore target of a stored name: a file of a stored folder ending in "ELPLAN" (without
// regard to case) goes to the division folder, any other to the master folder; an existing file
// of that name is matched without regard to case.
QString restoreTargetFor(const BackupFolders& folders, const QString& storedName);

// Restores an archive into the data folders: every file mapped by restoreTargetFor, the whole
// archive checked (each database must pass SQLite's quick check, each file must have its listed
// size) before every connection is closed and the files are swapped in. False with the reason
// in `refusal` when the archive's content is refused (an archive of the older program's table
// files); the component reports its own errors.
bool RestoreData(TBackupFile& bf, const BackupFolders& folders, const QString& archivePath, QString* refusal = nullptr);

// One line of MeFiles for a file-ID line: "<path> vom dd.mm.yyyy, <size> Bytes".
QString fileIdDisplayLine(const QString& fileIdLine);
// Edit1: "n Dateien, Gesamtgröße der Datensicherung: k KBytes".
QString archiveSizeText(int fileCount, qint64 totalBytes);

// Drops the scratch tables that older versions left in the data folders.
void DropLeftoverScratchTables(const BackupFolders& folders);

} // namespace vnx::backup
