// The journaled file swap, also when the process is killed in the middle of it.
#include "ArchiveBytes.h"

#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "platform/FileSwap.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using vnx::test::readFile;
using vnx::test::writeFile;

namespace {

class FileSwapTest : public vnx::test::ProgramFolderTest {
protected:
    QStringList targets() const
    {
        const auto& g = vnx::Global();
        return {g.DivisionDataDir + "/a.txt", g.MasterDataDir + "/b.txt", g.DivisionDataDir + "/neu.txt"};
    }
    // Two files replaced, one new, one only removed.
    std::vector<vnx::FileMove> prepareSwap()
    {
        const QStringList t = targets();
        QFile::remove(t[2]);
        writeFile(t[0], "alt a");
        writeFile(t[1], "alt b");
        writeFile(t[0] + "-journal", "heiss");
        const QString staging = vnx::makeStagingFolder(programDir());
        writeFile(staging + "/1", "neu a");
        writeFile(staging + "/2", "neu b");
        writeFile(staging + "/3", "neu c");
        return {{staging + "/1", t[0]}, {staging + "/2", t[1]}, {staging + "/3", t[2]}, {QString(), t[0] + "-journal"}};
    }
    void expectOld()
    {
        const QStringList t = targets();
        EXPECT_EQ(readFile(t[0]), QByteArray("alt a"));
        EXPECT_EQ(readFile(t[1]), QByteArray("alt b"));
        EXPECT_FALSE(QFileInfo::exists(t[2]));
        EXPECT_EQ(readFile(t[0] + "-journal"), QByteArray("heiss"));
    }
    void expectNew()
    {
        const QStringList t = targets();
        EXPECT_EQ(readFile(t[0]), QByteArray("neu a"));
        EXPECT_EQ(readFile(t[1]), QByteArray("neu b"));
        EXPECT_EQ(readFile(t[2]), QByteArray("neu c"));
        EXPECT_FALSE(QFileInfo::exists(t[0] + "-journal"));
    }
    void expectClean()
    {
        EXPECT_TRUE(vnx::test::hiddenLeftovers(programDir()).isEmpty());
        const auto& g = vnx::Global();
        EXPECT_TRUE(QDir(g.DivisionDataDir).entryList({"*.vnx-alt"}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(QDir(g.MasterDataDir).entryList({"*.vnx-alt"}, QDir::Files | QDir::Hidden).isEmpty());
    }
};

TEST_F(FileSwapTest, SwapReplacesEveryFileAndFailureRollsBack)
{
    auto moves = prepareSwap();
    ASSERT_TRUE(vnx::swapFiles(programDir(), moves));
    expectNew();
    prepare(); // nothing to recover: the start-up leaves the files alone
    expectNew();
    expectClean();

    // A move that cannot happen (its source is gone) puts every file back.
    moves = prepareSwap();
    QFile::remove(moves[2].source);
    QFile::remove(targets()[2]);
    QString error;
    EXPECT_FALSE(vnx::swapFiles(programDir(), moves, &error));
    EXPECT_FALSE(error.isEmpty());
    expectOld();
}

TEST_F(FileSwapTest, KilledAtAnyStepLeavesAllOldOrAllNewAfterTheStartUp)
{
    // Steps: 0 journal written, 1..4 each move, 5 marked complete; then the old files go.
    for (int killAt = -1; killAt <= 6; ++killAt) {
        SCOPED_TRACE(killAt);
        const auto moves = prepareSwap();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            vnx::setFileSwapStepHook([killAt](int step) {
                if (step == killAt)
                    ::raise(SIGKILL);
            });
            vnx::swapFiles(programDir(), moves);
            ::raise(SIGKILL); // after the swap, before anything else
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        prepare();
        if (killAt >= 0 && killAt <= 4)
            expectOld();
        else
            expectNew();
        expectClean();
    }
}

} // namespace
