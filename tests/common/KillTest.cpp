#include "common/KillTest.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <csignal>
#include <exception>
#include <map>
#include <set>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vnx::test {

namespace {

// What the watched connections of a child count and where it dies.
struct Watch {
    int count = 0;             // statements started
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

// Runs the store in a child watched with the given kill; returns the child's wait status. The
// counting child writes its figures into the pipe.
int runChild(const KillCase& c, int killBefore, int killAfter, int pipeOut)
{
    db::closeAllConnections();
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(120); // a child that hangs dies instead of the test
        g_watch = Watch{};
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
        if (pipeOut >= 0) {
            QStringList commits;
            for (int n : g_watch.commits)
                commits << QString::number(n);
            const QByteArray text = (QString::number(g_watch.count) + QLatin1Char('\n') + commits.join(QLatin1Char(' ')) + QLatin1Char('\n') +
                                     error.simplified())
                                        .toUtf8();
            [[maybe_unused]] const ssize_t written = ::write(pipeOut, text.constData(), size_t(text.size()));
        }
        _exit(error.isEmpty() ? 0 : 3);
    }
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    return status;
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

    // The unkilled store: its statements, its COMMITs and the state after it.
    int fds[2];
    if (pipe(fds) != 0) {
        report.failures << QStringLiteral("no pipe");
        return report;
    }
    const int status = runChild(c, 0, 0, fds[1]);
    ::close(fds[1]);
    QByteArray text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, n);
    ::close(fds[0]);
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    report.statements = lines.value(0).toInt();
    std::vector<int> commits;
    for (const QString& n : lines.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        commits.push_back(n.toInt());
    report.commits = int(commits.size());
    report.storeError = lines.value(2);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (report.storeError.isEmpty())
            report.storeError = QStringLiteral("child status %1").arg(status);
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
        const int st = runChild(c, p.before, p.after, -1);
        ++report.points;
        const QString where = p.name + QStringLiteral(" (von %1)").arg(report.statements);
        if (!WIFSIGNALED(st) || WTERMSIG(st) != SIGKILL)
            report.failures << where + QStringLiteral(": nicht getötet (Status %1)").arg(st);
        const QString damaged = integrityProblems(c.folders);
        if (!damaged.isEmpty())
            report.failures << where + QStringLiteral(": integrity_check ") + damaged;
        const Snapshot now = snapshot(c);
        if (now != before && now != after)
            report.failures << where + QStringLiteral(": weder der Stand vorher noch der nachher");
        restoreFiles(saved);
    }
    return report;
}

} // namespace vnx::test
