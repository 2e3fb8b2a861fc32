/*
 * Gives each test a program folder of its own. SetUp points a reset global context at a temporary
 * directory and runs the workspace preparation on it; TearDown closes the databases before it
 * drops the context and the directory.
 */
#include "common/ProgramFolder.h"

#include "core/Tables.h"
#include "core/Workspace.h"
#include "plans/create/PairingKeyStock.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vnx::test {

QString shippedBinDir()
{
    return QString::fromLocal8Bit(qgetenv("VNX_BIN_DIR"));
}

void ProgramFolderTest::SetUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_dir->isValid());
    m_dialogs = std::make_unique<ScopedScriptedDialogs>();
    Global() = GlobalContext{};
    Global().setProgramDir(m_dir->path());
    addWorkspaceStep(&keys::InstallKeyStockStep);
    prepare();
}

void ProgramFolderTest::TearDown()
{
    // Comes first because a database file that is still open cannot be deleted on every platform.
    db::closeAllConnections();
    m_dialogs.reset();
    Global() = GlobalContext{};
    m_dir.reset();
}

void ProgramFolderTest::prepare()
{
    InitWorkspace();
}

QSqlDatabase ProgramFolderTest::masterDb() const
{
    return db::connection(Global().MasterDataDir);
}

QSqlDatabase ProgramFolderTest::divisionDb() const
{
    return db::connection(Global().DivisionDataDir);
}

void ProgramFolderTest::copyShipped(const QString& relativePath)
{
    const QString src = shippedBinDir() + QLatin1Char('/') + relativePath;
    // No separator is added here, so ProgramDir has to end in one.
    const QString dst = Global().ProgramDir + relativePath;
    QDir().mkpath(QFileInfo(dst).absolutePath());
    // QFile::copy does not overwrite: a target already there would make it fail.
    QFile::remove(dst);
    ASSERT_TRUE(QFile::copy(src, dst)) << src.toStdString();
}

} // namespace vnx::test
