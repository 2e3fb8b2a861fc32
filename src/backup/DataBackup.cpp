#include "backup/DataBackup.h"

#include "backup/DbWork.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace vnx::backup {

QString archiveFileName(BackupKind kind, const QDate& day)
{
    const char* stem = kind == BackupKind::Staffel ? "Staffel_" : kind == BackupKind::Stamm ? "Stamm_" : "Komplett_";
    return QString::fromLatin1(stem) + day.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".VNX");
}

QString kindDescription(BackupKind kind)
{
    switch (kind) {
    case BackupKind::Staffel:
        return QStringLiteral("durchgeführt wird eine vollständige Sicherung aller in den Staffeldaten gespeicherten Daten "
                              "(Spielpläne, Spielberichte, Urteile usw.) !");
    case BackupKind::Stamm:
        return QStringLiteral("durchgeführt wird eine vollständige Sicherung aller in den Stammdaten gespeicherten Daten "
                              "(Vereine, Spieler, Schiedsrichter usw.) !");
    case BackupKind::Komplett: return QStringLiteral("durchgeführt wird eine vollständige Sicherung aller Stamm- und Staffeldaten !");
    }
    return {};
}

namespace {

bool isJournalFile(const QString& name)
{
    return name.endsWith(QLatin1String("-journal")) || name.endsWith(QLatin1String("-wal")) || name.endsWith(QLatin1String("-shm"));
}

QStringList foldersOf(const BackupFolders& f, BackupKind kind)
{
    switch (kind) {
    case BackupKind::Staffel: return {f.divisionDir};
    case BackupKind::Stamm: return {f.masterDir};
    case BackupKind::Komplett: return {f.divisionDir, f.masterDir};
    }
    return {};
}

// The database of a data folder, when the path is it.
QString databaseFolderOf(const BackupFolders& folders, const QString& path)
{
    for (const QString& dir : {folders.divisionDir, folders.masterDir})
        if (QFileInfo(path) == QFileInfo(db::databaseFile(dir)))
            return dir;
    return {};
}

// Pages per step of the consistent copy: about a megabyte, so the window paints between steps.
constexpr int kCopyStepPages = 256;

// A consistent copy of a folder's database through the program's own connection, in steps; each
// step tells the share copied. A step answering false stops the copy (false, no error).
bool copyDatabase(const QString& folder, const QString& copyPath, const std::function<bool(double share)>& step, QString* error)
{
    try {
        sqlite3* src = db::sqliteHandle(db::connection(folder));
        sqlite3* dst = nullptr;
        if (!src || sqlite3_open_v2(QFile::encodeName(copyPath).constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(dst);
            throw db::DbError(QString());
        }
        // The copy is scratch: written once, read into the archive, removed. Syncing it to the
        // disk would hold the bar for as long as the disk takes.
        sqlite3_exec(dst, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        int rc = b ? SQLITE_OK : SQLITE_ERROR;
        bool stopped = false;
        int waits = 0;
        while (b) {
            rc = sqlite3_backup_step(b, kCopyStepPages);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                if (++waits >= 100)
                    break;
                QThread::msleep(50); // a writer of another program is committing
            } else if (rc != SQLITE_OK) {
                break;
            }
            const int total = sqlite3_backup_pagecount(b);
            if (!step(total > 0 ? double(total - sqlite3_backup_remaining(b)) / total : 0)) {
                stopped = true;
                break;
            }
        }
        if (b)
            sqlite3_backup_finish(b);
        sqlite3_close(dst);
        if (stopped)
            return false;
        if (rc != SQLITE_DONE)
            throw db::DbError(QString());
        return true;
    } catch (const db::DbError& e) {
        if (error)
            *error = QStringLiteral("Die Datenbank %1 kann nicht gesichert werden.%2")
                         .arg(QDir::toNativeSeparators(db::databaseFile(folder)),
                              e.message().isEmpty() ? QString() : QStringLiteral("\n\n") + e.message());
        return false;
    }
}

// One bar over the steps of a run, each weighted by the bytes it goes through: the window's
// handler sees one percentage from 0 to 100 while the archive's own steps are in between.
class StepBar {
public:
    StepBar(TBackupFile& bf, qint64 total)
        : m_bf(bf)
        , m_total(std::max<qint64>(total, 1))
        , m_report(bf.OnProgress)
    {
    }
    ~StepBar() { m_bf.OnProgress = m_report; }

    // `done` bytes of the whole are through; false when the handler stopped the run.
    bool at(const QString& name, qint64 done)
    {
        if (m_bf.AfterBlock)
            m_bf.AfterBlock();
        bool cont = true;
        if (m_report)
            m_report(name, percent(done), cont);
        return cont;
    }
    // The archive's percentages become the span of `weight` bytes after `offset`.
    void archiveSpan(qint64 offset, qint64 weight)
    {
        if (!m_report)
            return;
        m_bf.OnProgress = [this, offset, weight](const QString& name, int p, bool& cont) {
            // The archive's last call, without a name, ends the whole run.
            m_report(name, name.isEmpty() && p == 100 ? 100 : percent(offset + weight * p / 100), cont);
        };
    }

private:
    int percent(qint64 done) const { return int(std::clamp<qint64>(done * 100 / m_total, 0, 100)); }
    TBackupFile& m_bf;
    qint64 m_total;
    std::function<void(const QString&, int, bool&)> m_report;
};

} // namespace

std::vector<ListedFile> filesOfKind(const BackupFolders& folders, BackupKind kind)
{
    std::vector<ListedFile> out;
    for (const QString& folder : foldersOf(folders, kind)) {
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& fi : entries)
            if (fi.size() > 0 && !isJournalFile(fi.fileName()))
                out.push_back(ListedFile{fi.fileName(), fi.absoluteFilePath(), fi.size()});
    }
    return out;
}

QString volumeTypeText(const QByteArray& fs, const QByteArray& device)
{
    static const QList<QByteArray> optical{"iso9660", "udf"};
    static const QList<QByteArray> network{"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "fuse.sshfs", "sshfs", "davfs", "fuse.davfs"};
    if (optical.contains(fs))
        return {};
    if (network.contains(fs))
        return QStringLiteral("Netzlaufwerk");
    if (fs == "tmpfs" || fs == "ramfs")
        return QStringLiteral("RAMDisk");
    if (device.startsWith("/dev/")) {
        // A block device that the kernel marks removable (a stick, a card).
        QString name = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section(QLatin1Char('/'), -1);
        while (!name.isEmpty() && !QFileInfo::exists(QStringLiteral("/sys/block/") + name))
            name.chop(1);
        QFile removable(QStringLiteral("/sys/block/%1/removable").arg(name));
        if (!name.isEmpty() && removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1")
            return QStringLiteral("Diskette/Wechseldatenträger");
        return QStringLiteral("Festplatte");
    }
    return QStringLiteral("Unbekannt");
}

QString volumeRootOf(const QString& path)
{
    return QStorageInfo(path).rootPath();
}

std::vector<BackupVolume> listVolumes(const QString& programDir)
{
    const QString own = volumeRootOf(programDir);
    std::vector<BackupVolume> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady() || v.isReadOnly())
            continue;
        const QString type = volumeTypeText(v.fileSystemType(), v.device());
        if (type.isEmpty())
            continue;
        const BackupVolume entry{v.rootPath(), type};
        if (v.rootPath() == own)
            out.insert(out.begin(), entry);
        else
            out.push_back(entry);
    }
    if (out.empty() || out.front().root != own)
        out.insert(out.begin(), BackupVolume{own, QStringLiteral("Festplatte")});
    return out;
}

QString targetFolderFor(const BackupFolders& folders, const QString& volumeRoot)
{
    if (volumeRoot == volumeRootOf(folders.programDir))
        return folders.backupDir;
    QString root = volumeRoot;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root + QStringLiteral("VORNIX4_SICHERUNG/");
}

bool BackupData(TBackupFile& bf, const BackupFolders& folders, BackupKind kind, const QString& archivePath, QString* error)
{
    QTemporaryDir copies;
    if (!copies.isValid()) {
        if (error)
            *error = QStringLiteral("Für die Kopie der Datenbanken kann kein temporärer Ordner angelegt werden.");
        return false;
    }
    // The copies come first, so the file-ID lines and the header total hold the stored bytes.
    // The bar goes through the copies' bytes, then through the archive's.
    const std::vector<ListedFile> listed = filesOfKind(folders, kind);
    qint64 copyBytes = 0, allBytes = 0;
    for (const ListedFile& f : listed) {
        allBytes += f.size;
        if (!databaseFolderOf(folders, f.path).isEmpty())
            copyBytes += f.size;
    }
    StepBar bar(bf, copyBytes + allBytes);
    std::vector<BackupItem> items;
    int n = 0;
    qint64 copied = 0;
    for (const ListedFile& f : listed) {
        const QString folder = databaseFolderOf(folders, f.path);
        if (folder.isEmpty()) {
            items.push_back(BackupItem{f.path, {}});
            continue;
        }
        const QString copy = copies.filePath(QStringLiteral("%1.sqlite").arg(++n));
        if (!copyDatabase(folder, copy, [&](double share) { return bar.at(f.path, copied + qint64(share * double(f.size))); }, error))
            return false;
        copied += f.size;
        items.push_back(BackupItem{f.path, copy});
    }
    bar.archiveSpan(copyBytes, allBytes);
    QDir().mkpath(QFileInfo(archivePath).absolutePath());
    bf.BackupTitle = QDir::toNativeSeparators(archivePath);
    bf.BackupMode = bmAll;
    bf.CompressionLevel = clFastest;
    bf.SaveFileID = true;
    bf.MaxSize = 0;
    return bf.Backup(items, archivePath);
}

QString restoreTargetFor(const BackupFolders& folders, const QString& storedName)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString fileName = name.section(QLatin1Char('/'), -1);
    const QString folderPart = name.section(QLatin1Char('/'), 0, -2);
    const QString dir = folderPart.right(6).toUpper() == QLatin1String("ELPLAN") ? folders.divisionDir : folders.masterDir;
    // Stored names are lower case: "spielplan.sqlite" replaces Spielplan.sqlite.
    const QStringList existing = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : existing)
        if (e.compare(fileName, Qt::CaseInsensitive) == 0)
            return QDir(dir).filePath(e);
    return QDir(dir).filePath(fileName);
}

namespace {

// Bytes the quick check reads of a database, for its share of the bar: every page once for the
// page walk and about once more for the rows' own checks.
qint64 checkBytes(qint64 fileSize)
{
    return 2 * fileSize;
}

bool passesQuickCheck(const QString& path, const WorkTick& tick)
{
    bool ok = false;
    try {
        RunOnOwnConnection(path, true, checkBytes(QFileInfo(path).size()), [&](sqlite3* h) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK) {
                ok = sqlite3_step(st) == SQLITE_ROW && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok"
                  && sqlite3_step(st) == SQLITE_DONE;
            }
            sqlite3_finalize(st);
        }, tick);
    } catch (const db::DbError&) {
        return false;
    }
    return ok;
}

// Waits until a staged file is on the disk, a few megabytes at a time (its writing was handed to
// the disk while it was extracted), so that the swap's own sync finds nothing left and the bar
// moves meanwhile. A file that cannot be opened is left to the swap, which reports it.
void syncStaged(const QString& path, const std::function<void(double share)>& step)
{
#ifdef __linux__
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const qint64 size = ::lseek(fd, 0, SEEK_END);
    constexpr qint64 kStep = 2 * 1024 * 1024;
    for (qint64 at = 0; at < size; at += kStep) {
        ::sync_file_range(fd, at, std::min(kStep, size - at), SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        step(double(std::min(at + kStep, size)) / double(size));
    }
    ::close(fd);
#else
    Q_UNUSED(path);
    step(1);
#endif
}

// The bytes a staged file stands for on the bar while it is synced.
qint64 syncWeight(qint64 size)
{
    return size / 4;
}

} // namespace

bool RestoreData(TBackupFile& bf, const BackupFolders& folders, const QString& archivePath, QString* refusal)
{
    bf.RestoreMode = rmAll;
    bf.RestoreFullPath = true;
    // The bar goes through the archive's bytes, then through the checks of its databases, whose
    // size is read from the archive's file-ID list.
    qint64 archiveBytes = 0, checkWeight = 0;
    {
        QStringList ids;
        QString title;
        const auto report = bf.OnError;
        bf.OnError = [](int, const QString&) {};
        bf.ReadArchiveInfo(archivePath, &ids, title);
        bf.OnError = report;
        archiveBytes = bf.TotalBytes;
        for (const QString& line : ids) {
            const qint64 size = line.section(QLatin1Char('='), -1).toLongLong();
            if (line.section(QLatin1Char('\t'), 0, 0).endsWith(QLatin1String(".sqlite"), Qt::CaseInsensitive))
                checkWeight += checkBytes(size);
            checkWeight += syncWeight(size);
        }
    }
    StepBar bar(bf, archiveBytes + checkWeight);
    bar.archiveSpan(0, archiveBytes);
    bf.OnRestoreFile = [&](QString& name, qint32, bool&) { name = restoreTargetFor(folders, name); };
    bf.OnCheckRestore = [&](RestoreCheck& c) {
        auto refuse = [&](const QString& text) {
            if (refusal)
                *refusal = text;
            return false;
        };
        bool tables = false, databases = false;
        for (const RestoredFile& f : c.files) {
            tables = tables || f.storedName.endsWith(QLatin1String(".db"), Qt::CaseInsensitive);
            databases = databases || f.target.endsWith(QLatin1String(".sqlite"));
        }
        if (tables && !databases)
            return refuse(QStringLiteral("Die gewählte Sicherungsdatei enthält Tabellen einer älteren Programmversion und kann nicht "
                                         "wiederhergestellt werden."));
        QHash<QString, qint64> listed;
        for (const QString& line : c.fileIds)
            listed.insert(line.section(QLatin1Char('\t'), 0, 0).toLower(), line.section(QLatin1Char('='), -1).toLongLong());
        qint64 checked = 0;
        for (const RestoredFile& f : c.files) {
            const auto it = listed.constFind(f.storedName.toLower());
            if (it != listed.constEnd() && *it != f.size)
                return refuse(QStringLiteral("Die Datei %1 ist in der Sicherungsdatei unvollständig.").arg(f.storedName));
            if (!f.target.endsWith(QLatin1String(".sqlite")))
                continue;
            const qint64 weight = checkBytes(f.size);
            const bool sound = passesQuickCheck(f.staged, [&](double share) { bar.at(f.target, archiveBytes + checked + qint64(share * double(weight))); });
            checked += weight;
            if (!sound)
                return refuse(QStringLiteral("Die Datenbank %1 in der Sicherungsdatei ist beschädigt.").arg(f.storedName));
        }
        for (const RestoredFile& f : c.files) {
            const qint64 weight = syncWeight(f.size);
            syncStaged(f.staged, [&](double share) { bar.at(f.target, archiveBytes + checked + qint64(share * double(weight))); });
            checked += weight;
        }
        // Nothing may hold the databases while they are replaced; a journal left beside a new
        // file would be rolled into it.
        db::closeAllConnections();
        for (const RestoredFile& f : c.files)
            if (f.target.endsWith(QLatin1String(".sqlite")))
                c.alsoRemove << f.target + QStringLiteral("-journal") << f.target + QStringLiteral("-wal") << f.target + QStringLiteral("-shm");
        return true;
    };
    const bool ok = bf.Restore(archivePath, folders.programDir);
    bf.OnRestoreFile = nullptr;
    bf.OnCheckRestore = nullptr;
    return ok;
}

QString fileIdDisplayLine(const QString& line)
{
    const QString path = line.section(QLatin1Char('\t'), 0, 0);
    const QString rest = line.section(QLatin1Char('\t'), 1);
    const QDateTime when = fromDosDateTime(rest.section(QLatin1Char('='), 0, 0).toInt());
    return path + QStringLiteral(" vom ") + (when.isValid() ? when.date().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-"))
         + QStringLiteral(", ") + rest.section(QLatin1Char('='), 1) + QStringLiteral(" Bytes");
}

QString archiveSizeText(int fileCount, qint64 totalBytes)
{
    return QStringLiteral("%1 Dateien, Gesamtgröße der Datensicherung: %2 KBytes").arg(fileCount).arg(qRound64(double(totalBytes) / 1024.0));
}

void DropLeftoverScratchTables(const BackupFolders& folders)
{
    QStringList both{QStringLiteral("Resttemp")};
    for (int i = 1; i <= 9; ++i)
        both << QStringLiteral("Resttem%1").arg(i);
    for (const QString& folder : {folders.divisionDir, folders.masterDir}) {
        QStringList tables = both;
        if (folder == folders.divisionDir)
            tables.prepend(QStringLiteral("EinsatzTemp"));
        try {
            const QSqlDatabase db = db::connection(folder);
            for (const QString& t : tables)
                db::exec(db, QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(t));
        } catch (const db::DbError&) {
            // A folder that cannot be opened is named by the page that uses it.
        }
    }
}

} // namespace vnx::backup
