#pragma once
// A fresh temporary program folder per test, prepared by the real start-up path, with the
// scripted message boxes installed.
#include "core/Global.h"
#include "platform/Dialogs.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace vnx::test {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the workspace preparation again (as after a window closed).
    void prepare();
    QString programDir() const { return Global().ProgramDir; }
    QSqlDatabase masterDb() const;
    QSqlDatabase divisionDb() const;
    // Copies a shipped file of the build's bin/ folder into the program folder.
    void copyShipped(const QString& relativePath);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScopedScriptedDialogs> m_dialogs;
    ScriptedDialogs& box() { return *m_dialogs; }
};

// The build's complete program folder (bin/).
QString shippedBinDir();

} // namespace vnx::test
