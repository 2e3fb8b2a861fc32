#include "common/KillTest.h"

#include "platform/db/Database.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <poll.h>
#include <set>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vnx::test {

namespace {

// The child's statement count as the parent sees it: a page shared across the fork, as a hung
// child tells nothing itself.
struct Progress {
    std::atomic<int> statements{0};
};

// What the watched connections of a child count and where it dies.
struct Watch {
    int count = 0;             // statements started
    Progress* progress = nullptr;
    std::vector<int> commits;  // their indexes that were a COMMIT
    int killBefore = 0;        // kill when statement n starts (0: never)
    int killAfter = 0;         // kill when COMMIT n has finished (0: never)
    std::map<sqlite3_stmt*, int> running;
};
Watch g_watch;

bool isCommit(const char* sql)
{
    QString s = QString::fromUtf8(sql).trimmed().toUpper();
    return s.startsWith(QLatin1String("COMMIT")) || s == QLatin1String("END") || s.startsWith(QLatin1String("END TRANSACTION"));
}

int onTrace(unsigned type, void*, void* p, void* x)
{
    auto* stmt = static_cast<sqlite3_stmt*>(p);
    if (type == SQLITE_TRACE_STMT) {
        const char* text = static_cast<const char*>(x);
        if (text && text[0] == '-' && text[1] == '-')
            return 0; // a trigger's program, part of its statement
        const int n = ++g_watch.count;
        if (g_watch.progress)
            g_watch.progress->statements.store(n, std::memory_order_relaxed);
        if (n == g_watch.killBefore)
            raise(SIGKILL);
        if (isCommit(sqlite3_sql(stmt))) {
            g_watch.commits.push_back(n);
            g_watch.running[stmt] = n;
        }
    } else if (type == SQLITE_TRACE_PROFILE) {
        const auto it = g_watch.running.find(stmt);
        if (it != g_watch.running.end()) {
            const int n = it->second;
            g_watch.running.erase(it);
            if (n == g_watch.killAfter)
                raise(SIGKILL);
        }
    }
    return 0;
}

void watch(const QStringList& folders)
{
    for (const QString& f : folders)
        if (sqlite3* h = db::sqliteHandle(db::connection(f)))
            sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, onTrace, nullptr);
}

struct Files {
    std::map<QString, QByteArray> bytes; // database file -> contents before the store
};

Files saveFiles(const QStringList& folders)
{
    Files f;
    for (const QString& folder : folders) {
        const QString path = db::databaseFile(folder);
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            f.bytes[path] = file.readAll();
    }
    return f;
}

void restoreFiles(const Files& f)
{
    db::closeAllConnections();
    for (const auto& [path, bytes] : f.bytes) {
        const QFileInfo info(path);
        // Journals and super-journals a killed store left behind.
        for (const QString& name : info.dir().entryList({info.fileName() + QStringLiteral("-*")}, QDir::Files))
            QFile::remove(info.dir().filePath(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
}

using Snapshot = std::vector<QStringList>; // per table its rows in rowid order

Snapshot snapshot(const KillCase& c)
{
    Snapshot out;
    for (const auto& [folder, table] : c.tables) {
        QStringList rows;
        QSqlQuery q = db::exec(db::connection(folder), QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        const int columns = q.record().count();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < columns; ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            rows << cells.join(QLatin1Char('\t'));
        }
        out.push_back(rows);
    }
    return out;
}

QString integrityProblems(const QStringList& folders)
{
    QString out;
    for (const QString& folder : folders) {
        const QString result = db::scalar(db::connection(folder), QStringLiteral("PRAGMA integrity_check")).toString();
        if (result != QLatin1String("ok"))
            out += QFileInfo(db::databaseFile(folder)).fileName() + QStringLiteral(": ") + result + QLatin1Char(' ');
    }
    return out;
}

// How a child ended. A child that outlived its limit was killed by the parent: hang then says
// where it was.
struct ChildEnd {
    int status = 0;
    QString hang;
};

// State, kernel wait and CPU time of a live process, from /proc where there is one.
QString processState(pid_t pid)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QFile statFile(proc + QStringLiteral("stat"));
    if (!statFile.open(QIODevice::ReadOnly))
        return {};
    // pid (comm) state ... field 14 utime, 15 stime; comm may hold blanks, so count from its ')'.
    const QByteArray stat = statFile.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return {};
    const double tick = double(sysconf(_SC_CLK_TCK));
    const double cpu = (fields.at(11).toDouble() + fields.at(12).toDouble()) / tick;
    QFile wchanFile(proc + QStringLiteral("wchan"));
    const QString wchan = wchanFile.open(QIODevice::ReadOnly) ? QString::fromLatin1(wchanFile.readAll()).trimmed() : QString();
    return QStringLiteral("Zustand %1, wartet in %2, %3 s Rechenzeit")
        .arg(QString::fromLatin1(fields.at(0)), wchan.isEmpty() || wchan == QLatin1String("0") ? QStringLiteral("-") : wchan)
        .arg(cpu, 0, 'f', 1);
}

// Waits for the child, reading what it writes into readFd (the counting child) as it comes, so
// that a long text cannot fill the pipe and block the child.
ChildEnd waitChild(pid_t pid, const Progress& progress, int limitMs, int readFd, QByteArray* text)
{
    ChildEnd end;
    QElapsedTimer clock;
    clock.start();
    int pauseMs = 1;
    for (;;) {
        if (readFd >= 0) {
            pollfd p{readFd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) {
                char buf[4096];
                const ssize_t n = ::read(readFd, buf, sizeof buf);
                if (n > 0)
                    text->append(buf, n);
                else if (n == 0 || errno != EINTR)
                    readFd = -1;
                continue;
            }
        }
        const pid_t r = waitpid(pid, &end.status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            break;
        if (clock.elapsed() > limitMs) {
            end.hang = QStringLiteral("Kind nach %1 s nicht zu Ende, bei Anweisung %2 (%3)")
                           .arg(clock.elapsed() / 1000)
                           .arg(progress.statements.load())
                           .arg(processState(pid));
            kill(pid, SIGKILL);
            while (waitpid(pid, &end.status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        if (readFd < 0) {
            usleep(useconds_t(pauseMs) * 1000);
            pauseMs = std::min(pauseMs * 2, 5);
        }
    }
    // The rest of the text: the writer is gone, so the read ends.
    for (ssize_t n = 1; readFd >= 0 && n != 0;) {
        char buf[4096];
        n = ::read(readFd, buf, sizeof buf);
        if (n > 0)
            text->append(buf, n);
        else if (n < 0 && errno != EINTR)
            break;
    }
    return end;
}

// Runs the store in a child watched with the given kill. The counting child (text given) writes
// its figures into a pipe.
ChildEnd runChild(const KillCase& c, int killBefore, int killAfter, Progress& progress, int limitMs, QByteArray* text = nullptr)
{
    db::closeAllConnections();
    progress.statements.store(0);
    int fds[2] = {-1, -1};
    if (text && pipe(fds) != 0) {
        qWarning().noquote() << "Abbruchtest: pipe:" << QString::fromLocal8Bit(strerror(errno));
        return {-1, {}};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Only a child whose parent is gone lives this long: the parent kills a hung one itself.
        alarm(unsigned(3 * std::max(limitMs, 1000) / 1000));
        g_watch = Watch{};
        g_watch.progress = &progress;
        g_watch.killBefore = killBefore;
        g_watch.killAfter = killAfter;
        QString error;
        try {
            watch(c.folders);
            c.store();
        } catch (const db::DbError& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (text) {
            QStringList commits;
            for (int n : g_watch.commits)
                commits << QString::number(n);
            const QByteArray out = (QString::number(g_watch.count) + QLatin1Char('\n') + commits.join(QLatin1Char(' ')) + QLatin1Char('\n') +
                                    error.simplified())
                                       .toUtf8();
            for (qsizetype done = 0; done < out.size();) {
                const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
                if (n > 0)
                    done += n;
                else if (n == 0 || errno != EINTR)
                    break;
            }
        }
        _exit(error.isEmpty() ? 0 : 3);
    }
    if (pid < 0)
        qWarning().noquote() << "Abbruchtest: fork:" << QString::fromLocal8Bit(strerror(errno));
    if (text)
        ::close(fds[1]);
    ChildEnd end{-1, {}};
    if (pid > 0)
        end = waitChild(pid, progress, limitMs, text ? fds[0] : -1, text);
    if (text)
        ::close(fds[0]);
    return end;
}

std::vector<int> statementPoints(int total, int most)
{
    std::set<int> points;
    if (total <= most) {
        for (int n = 1; n <= total; ++n)
            points.insert(n);
    } else {
        const int ends = std::max(1, most / 4);
        for (int n = 1; n <= ends; ++n) {
            points.insert(n);
            points.insert(total + 1 - n);
        }
        const int middle = most - 2 * ends;
        for (int k = 1; k <= middle; ++k)
            points.insert(ends + int(qint64(total - 2 * ends) * k / (middle + 1)));
    }
    return {points.begin(), points.end()};
}

} // namespace

KillReport RunKillTest(const KillCase& c)
{
    KillReport report;
    db::closeAllConnections();
    const Files saved = saveFiles(c.folders);
    const Snapshot before = snapshot(c);

    void* page = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        report.failures << QStringLiteral("mmap: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return report;
    }
    const std::unique_ptr<Progress, void (*)(Progress*)> progress(new (page) Progress, [](Progress* p) {
        p->~Progress();
        munmap(p, sizeof(Progress));
    });

    // A hung child is killed; the point is tried once more, so that a machine that stalls one
    // child does not fail the test, while a store that hangs every time does.
    const auto noteHang = [&report](const QString& where, const QString& hang) {
        report.hangs << where + QStringLiteral(": ") + hang;
        qWarning().noquote() << "Abbruchtest:" << report.hangs.last();
    };

    // The unkilled store: its statements, its COMMITs and the state after it.
    QByteArray text;
    ChildEnd first;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        text.clear();
        first = runChild(c, 0, 0, *progress, c.childLimitMs, &text);
        if (first.hang.isEmpty())
            break;
        noteHang(QStringLiteral("ungestörter Lauf"), first.hang);
        restoreFiles(saved);
    }
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    report.statements = lines.value(0).toInt();
    std::vector<int> commits;
    for (const QString& n : lines.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        commits.push_back(n.toInt());
    report.commits = int(commits.size());
    report.storeError = lines.value(2);
    if (!first.hang.isEmpty())
        report.storeError = first.hang;
    if (!WIFEXITED(first.status) || WEXITSTATUS(first.status) != 0) {
        if (report.storeError.isEmpty())
            report.storeError = QStringLiteral("child status %1").arg(first.status);
        restoreFiles(saved);
        return report;
    }
    const Snapshot after = snapshot(c);
    report.changed = after != before;
    restoreFiles(saved);

    struct Point {
        int before = 0, after = 0;
        QString name;
    };
    std::vector<Point> points;
    for (int n : statementPoints(report.statements, c.maxStatementPoints))
        points.push_back({n, 0, QStringLiteral("vor Anweisung %1").arg(n)});
    for (int k = 0; k < int(commits.size()); ++k) {
        if (std::none_of(points.begin(), points.end(), [&](const Point& p) { return p.before == commits[size_t(k)]; }))
            points.push_back({commits[size_t(k)], 0, QStringLiteral("vor COMMIT %1").arg(k + 1)});
        points.push_back({0, commits[size_t(k)], QStringLiteral("nach COMMIT %1").arg(k + 1)});
    }

    for (const Point& p : points) {
        const QString where = p.name + QStringLiteral(" (von %1)").arg(report.statements);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const ChildEnd end = runChild(c, p.before, p.after, *progress, c.childLimitMs);
            ++report.points;
            // A hung child killed by the parent is a kill all the same: the data must be whole.
            const QString damaged = integrityProblems(c.folders);
            if (!damaged.isEmpty())
                report.failures << where + QStringLiteral(": integrity_check ") + damaged;
            const Snapshot now = snapshot(c);
            if (now != before && now != after)
                report.failures << where + QStringLiteral(": weder der Stand vorher noch der nachher");
            restoreFiles(saved);
            if (end.hang.isEmpty()) {
                if (!WIFSIGNALED(end.status) || WTERMSIG(end.status) != SIGKILL)
                    report.failures << where + QStringLiteral(": nicht getötet (Status %1)").arg(end.status);
                break;
            }
            noteHang(where, end.hang);
            if (attempt == 2)
                report.failures << where + QStringLiteral(": hing zweimal; ") + end.hang;
        }
    }
    return report;
}

namespace {

QString g_refusedTable;

// Refuses every UPDATE of g_refusedTable when it is prepared, whether or not it would find a row.
int refuseUpdate(void*, int action, const char* table, const char*, const char*, const char*)
{
    return action == SQLITE_UPDATE && table && g_refusedTable.compare(QString::fromUtf8(table), Qt::CaseInsensitive) == 0 ? SQLITE_DENY
                                                                                                                          : SQLITE_OK;
}

} // namespace

QString RunRefusedUpdate(const KillCase& c, const QString& table)
{
    db::closeAllConnections();
    const Files saved = saveFiles(c.folders);
    const Snapshot before = snapshot(c);
    g_refusedTable = table;
    for (const QString& f : c.folders)
        if (sqlite3* h = db::sqliteHandle(db::connection(f)))
            sqlite3_set_authorizer(h, refuseUpdate, nullptr);
    QString outcome;
    try {
        c.store();
        outcome = QStringLiteral("kein Fehler gemeldet");
    } catch (const db::DbError&) {
    }
    for (const QString& f : c.folders)
        if (sqlite3* h = db::sqliteHandle(db::connection(f)))
            sqlite3_set_authorizer(h, nullptr, nullptr);
    if (snapshot(c) != before)
        outcome += (outcome.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("Tabellen verändert");
    restoreFiles(saved);
    return outcome;
}

QStringList InsertStoreFaults(const KillCase& c, const QString& table)
{
    QStringList faults;
    KillCase everyStatement = c;
    everyStatement.maxStatementPoints = std::numeric_limits<int>::max();
    const KillReport r = RunKillTest(everyStatement);
    if (!r.storeError.isEmpty())
        faults << QStringLiteral("Speichern scheiterte: ") + r.storeError;
    else if (!r.changed)
        faults << QStringLiteral("Speichern änderte nichts");
    faults << r.failures;
    const QString refused = RunRefusedUpdate(c, table);
    if (!refused.isEmpty())
        faults << QStringLiteral("Vervollständigung verweigert: ") + refused;
    return faults;
}

} // namespace vnx::test
