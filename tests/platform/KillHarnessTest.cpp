// The kill test's own harness: a child that hangs is killed by the parent and named with the
// statement it had reached, tried once more, and fails the point only when it hangs again; the
// counting child's text reaches the parent whatever its length.
#include "common/KillTest.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace vnx::test {
namespace {

class KillHarness : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.filePath(QStringLiteral("Daten"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        db::exec(db::connection(m_folder), QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, v INTEGER)"));
        db::exec(db::connection(m_folder), QStringLiteral("INSERT INTO T (v) VALUES (0), (0), (0)"));
        db::closeAllConnections();
    }
    void TearDown() override { db::closeAllConnections(); }

    // BEGIN (1), three updates (2, 3, 4), COMMIT (5); the runs of the store in hangRuns (the
    // counting run is 1) stop for good after statement 3. Each child counts its run in a file.
    KillCase hangingCase(std::set<int> hangRuns) const
    {
        KillCase c;
        c.folders = {m_folder};
        c.tables = {{m_folder, QStringLiteral("T")}};
        c.childLimitMs = 2000;
        const QString counter = m_dir.filePath(QStringLiteral("runs"));
        c.store = [folder = m_folder, counter, hangRuns] {
            QFile f(counter);
            if (!f.open(QIODevice::ReadWrite))
                throw std::runtime_error("no counter");
            const int run = f.readAll().toInt() + 1;
            f.seek(0);
            f.write(QByteArray::number(run));
            f.close();
            const QSqlDatabase d = db::connection(folder);
            db::Transaction t(d);
            db::exec(d, QStringLiteral("UPDATE T SET v = v + 1 WHERE id = 1"));
            db::exec(d, QStringLiteral("UPDATE T SET v = v + 1 WHERE id = 2"));
            if (hangRuns.count(run))
                for (;;)
                    pause();
            db::exec(d, QStringLiteral("UPDATE T SET v = v + 1 WHERE id = 3"));
            t.commit();
        };
        return c;
    }

    QTemporaryDir m_dir;
    QString m_folder;
};

} // namespace

TEST_F(KillHarness, HungChildIsKilledNamedAndTriedOnce)
{
    // Runs 2..4 are killed before statements 1..3. Run 5, killed before statement 4, is the first
    // to reach the hang; its second try (6) ends. Run 7, before statement 5, hangs again in its
    // second try (8).
    const KillReport r = RunKillTest(hangingCase({5, 7, 8}));
    EXPECT_TRUE(r.storeError.isEmpty()) << r.storeError.toStdString();
    EXPECT_EQ(r.statements, 5);
    const QStringList once = r.hangs.filter(QStringLiteral("vor Anweisung 4 (von 5): "));
    ASSERT_EQ(once.size(), 1) << r.hangs.join('\n').toStdString();
    EXPECT_TRUE(once.first().contains(QStringLiteral("bei Anweisung 3 ("))) << once.first().toStdString();
    EXPECT_EQ(r.hangs.filter(QStringLiteral("vor Anweisung 5 (von 5): ")).size(), 2) << r.hangs.join('\n').toStdString();
    // Only the point that hung twice fails: the parent's kills left the table whole.
    ASSERT_EQ(r.failures.size(), 1) << r.failures.join('\n').toStdString();
    EXPECT_TRUE(r.failures.first().startsWith(QStringLiteral("vor Anweisung 5 (von 5): hing zweimal; "))) << r.failures.first().toStdString();
}

TEST_F(KillHarness, CountingRunThatHangsTwiceIsTheStoresError)
{
    const KillReport r = RunKillTest(hangingCase({1, 2}));
    EXPECT_TRUE(r.storeError.contains(QStringLiteral("bei Anweisung 3 ("))) << r.storeError.toStdString();
    EXPECT_EQ(r.hangs.size(), 2);
    EXPECT_EQ(r.points, 0);
}

TEST_F(KillHarness, CountingRunsLongTextReachesTheParent)
{
    // More than a pipe holds: a parent that reads only after the child has ended never sees it end.
    KillCase c;
    c.folders = {m_folder};
    c.tables = {{m_folder, QStringLiteral("T")}};
    c.store = [] { throw std::runtime_error(std::string(200000, 'x')); };
    const KillReport r = RunKillTest(c);
    EXPECT_EQ(r.storeError, QString(200000, QLatin1Char('x')));
    EXPECT_TRUE(r.hangs.isEmpty()) << r.hangs.join('\n').toStdString();
}

} // namespace vnx::test
