/*
 * Starts the backup tool, runs its event loop and returns the loop's exit code, or 1 when
 * StartBackupTool yields no window.
 */
#include "backuptool/BackupToolStart.h"
#include "backuptool/ui/BackupToolWindow.h"
#include "core/ui/SkinData.h"
#include "core/ui/UiRoutines.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    vnx::ui::Application app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(vnx::backuptool::kToolTitle));
    QApplication::setApplicationVersion(QString::fromLatin1(vnx::backuptool::kToolVersion));
    vnx::ui::PrepareApplication();
    vnx::ui::QtDialogs dialogs;
    vnx::setDialogs(&dialogs);
    int rc = 1;
    {
        // The inner block ends the window first and the skin after it, both before the connections
        // are closed and while the dialogs are still set.
        vnx::ui::SkinData skin;
        skin.setObjectName(QStringLiteral("SkinData1"));
        auto window = vnx::ui::StartBackupTool(QApplication::applicationDirPath(), skin);
        if (window) {
            window->show();
            rc = QApplication::exec();
        }
    }
    vnx::db::closeAllConnections();
    vnx::setDialogs(nullptr);
    return rc;
}
