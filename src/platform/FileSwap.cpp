/*
 * Swaps a set of files by renames under a write-ahead journal. swapFiles() syncs the new files,
 * writes the journal, moves each old file aside and its successor in, syncs the folders, and only
 * then appends DONE. That line is the turning point: before it recovery restores the old files,
 * after it recovery only deletes the ones set aside. Both directions test what exists on disk
 * before acting, so they can start from a half-finished list.
 */
#include "platform/FileSwap.h"

#include "platform/FileErrors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace vnx {

namespace {

const char* const kJournalName = ".vnx-dateitausch.journal";
const char* const kStagingPrefix = ".vnx-staging-";
const char* const kAsideSuffix = ".vnx-alt";

std::function<void(int)>& stepHook()
{
    static std::function<void(int)> hook;
    return hook;
}

void step(int n)
{
    if (stepHook())
        stepHook()(n);
}

QString journalPath(const QString& root) { return QDir(root).filePath(QString::fromLatin1(kJournalName)); }

// Syncing a directory makes the names in it durable, which syncing a file's contents alone does
// not promise; renames and new files need it.
bool syncPath(const QString& path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked: if 100 are offered and 60 accepted, the next
        // round starts at offset 60.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

// Appends and syncs; a line is only trusted once it is on disk.
bool appendSynced(const QString& path, const QByteArray& bytes, bool create)
{
    const int flags = O_WRONLY | O_CLOEXEC | (create ? O_CREAT | O_TRUNC : O_APPEND);
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0644);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ::close(fd);
    // A new journal also needs its folder synced, otherwise its name could be lost in a crash
    // although its bytes were stored. An append changes no name and skips this.
    return ok && (!create || syncPath(QFileInfo(path).absolutePath(), true));
}

// Encoding turns a tab into %09 and a line feed into %0A, so a path can never break the journal's
// fields or lines.
QByteArray enc(const QString& s) { return QUrl::toPercentEncoding(s); }
QString dec(const QByteArray& s) { return QUrl::fromPercentEncoding(s); }

struct Entry {
    QString source;
    QString target;
    QString aside;
    // Recorded before anything moves, because afterwards a target on disk no longer tells whether
    // it is old or new.
    bool hadOld = false;
};

// rename() replaces an existing target in one step but cannot cross file systems, so source and
// target must share one.
bool renamePath(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool removePath(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool exists(const QString& path)
{
    // QFileInfo::exists() follows links and is false for a dangling one; the second test still
    // counts it as an occupied name.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// Takes the whole list, including moves that never started: those have no file set aside, or still
// have their source, and fall through both branches. Going backwards undoes the latest rename
// first.
void rollBack(const std::vector<Entry>& entries)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& e = *it;
        if (e.hadOld && exists(e.aside)) {
            renamePath(e.aside, e.target); // replaces a new file already in place
        } else if (!e.hadOld && !e.source.isEmpty() && exists(e.target) && !exists(e.source)) {
            removePath(e.target); // the new file went in where there was none
        }
    }
}

// Deletes only what is still there, so a run cut short can be repeated.
void rollForward(const std::vector<Entry>& entries)
{
    for (const Entry& e : entries)
        if (exists(e.aside))
            removePath(e.aside);
}

void syncFolders(const std::vector<Entry>& entries)
{
    // A set, so that a folder holding many targets is synced once.
    QSet<QString> folders;
    for (const Entry& e : entries)
        folders.insert(QFileInfo(e.target).absolutePath());
    for (const QString& f : folders)
        syncPath(f, true);
}

} // namespace

void setFileSwapStepHook(std::function<void(int)> hook) { stepHook() = std::move(hook); }

QString makeStagingFolder(const QString& root)
{
    QTemporaryDir dir(QDir(root).filePath(QString::fromLatin1(kStagingPrefix) + QStringLiteral("XXXXXX")));
    if (!dir.isValid())
        return {};
    // Without this the local object's destructor would delete the folder before the caller could
    // use it.
    dir.setAutoRemove(false);
    return dir.path();
}

bool swapFiles(const QString& root, const std::vector<FileMove>& moves, QString* error)
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    std::vector<Entry> entries;
    QByteArray journal = "VNXSWAP 1\n";
    for (const FileMove& m : moves) {
        Entry e{m.source, m.target, m.target + QLatin1String(kAsideSuffix), exists(m.target)};
        if (exists(e.aside))
            removePath(e.aside); // left by an older swap that was rolled forward
        // Field order is target, source, aside, flag, unlike the order in Entry; recoverFileSwap()
        // reads by these positions, so both must change together.
        journal += "M\t" + enc(e.target) + '\t' + enc(e.source) + '\t' + enc(e.aside) + '\t' + (e.hadOld ? '1' : '0') + '\n';
        entries.push_back(e);
    }
    journal += "END\n";
    // The new bytes are on disk before the journal lets a crash roll them forward.
    for (const Entry& e : entries)
        if (!e.source.isEmpty() && !syncPath(e.source, false)) {
            // errno is saved first, since building the message makes further system calls that may
            // overwrite it.
            const int err = errno;
            return fail(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.\n\n%2")
                            .arg(QDir::toNativeSeparators(e.source), fileErrorText(e.source, err, QFileDevice::WriteError)));
        }
    const QString jp = journalPath(root);
    if (!appendSynced(jp, journal, true)) {
        const int err = errno;
        QFile::remove(jp);
        return fail(QStringLiteral("Die Protokolldatei des Dateitauschs %1 kann nicht geschrieben werden.\n%2")
                        .arg(QDir::toNativeSeparators(jp), fileErrorText(jp, err, QFileDevice::WriteError)));
    }
    // For two moves the hook sees 0 after the journal, 1 and 2 after the moves, and 3 after DONE.
    step(0);
    int n = 0;
    for (const Entry& e : entries) {
        // With an old file and a source both renames run; an empty source stops after the first,
        // which removes the target; without an old file only the second runs.
        const bool ok = (!e.hadOld || renamePath(e.target, e.aside)) && (e.source.isEmpty() || renamePath(e.source, e.target));
        step(++n);
        if (!ok) {
            const int err = errno;
            const QString name = QDir::toNativeSeparators(e.target);
            rollBack(entries);
            QFile::remove(jp);
            return fail(QStringLiteral("Die Datei %1 kann nicht ersetzt werden.\n%2").arg(name, fileErrorText(e.target, err, QFileDevice::RenameError)));
        }
    }
    // The renames must be durable before DONE is, or a crash could leave a journal claiming
    // completion over folders that still show the old names.
    syncFolders(entries);
    if (!appendSynced(jp, "DONE\n", false)) {
        rollBack(entries);
        QFile::remove(jp);
        return fail(QStringLiteral("Die Protokolldatei des Dateitauschs kann nicht geschrieben werden."));
    }
    step(++n);
    rollForward(entries);
    // The journal goes last: if a crash comes during the clean-up, the next start finds DONE and
    // finishes it.
    QFile::remove(jp);
    syncPath(root, true);
    return true;
}

void recoverFileSwap(const QString& root)
{
    const QString jp = journalPath(root);
    QFile f(jp);
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = f.readAll().split('\n');
        f.close();
        std::vector<Entry> entries;
        bool complete = false;
        bool done = false;
        for (const QByteArray& line : lines) {
            if (line == "END")
                complete = true;
            else if (line == "DONE")
                done = true;
            else if (line.startsWith("M\t")) {
                const QList<QByteArray> p = line.split('\t');
                // A move line has exactly five parts, counting the leading M; anything else is
                // skipped.
                if (p.size() == 5)
                    entries.push_back(Entry{dec(p[2]), dec(p[1]), dec(p[3]), p[4] == "1"});
            }
        }
        // Without its end line the journal was never complete: nothing had been moved yet.
        if (complete) {
            if (done)
                rollForward(entries);
            else
                rollBack(entries);
            // The restored names are made durable before the journal that could restore them again
            // is deleted.
            syncFolders(entries);
        }
        QFile::remove(jp);
    }
    const QDir dir(root);
    // Runs even without a journal and removes each folder with the prefix, so it must not run
    // while a staging folder is still being filled.
    for (const QString& name : dir.entryList({QString::fromLatin1(kStagingPrefix) + QLatin1Char('*')},
                                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(dir.filePath(name)).removeRecursively();
}

} // namespace vnx
