#include "app/WindowOpeners.h"
#include "core/Global.h"
#include "core/ProgramLock.h"
#include "core/Workspace.h"
#include "core/ui/TForm1.h"
#include "core/ui/THelpViewer.h"
#include "core/ui/UiRoutines.h"
#include "plans/create/PairingKeyStock.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    vnx::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORNIX 4 PLUS"));
    vnx::ui::PrepareApplication();

    vnx::ui::QtDialogs dialogs;
    vnx::setDialogs(&dialogs);
    // The help bridge comes first; it looks for its pages below the program folder.
    vnx::Global().setProgramDir(QApplication::applicationDirPath());
    // Held until the program ends: VNX_SICHERUNG works only while no copy of the program runs.
    vnx::ProgramLock programLock;
    if (!vnx::TakeProgramLockAtStart(programLock, vnx::Global().ProgramDir)) {
        vnx::setDialogs(nullptr);
        return 1;
    }
    THelpViewer::installHelpBridge(&app);
    vnx::addWorkspaceStep(&vnx::keys::InstallKeyStockStep);

    vnx::ui::windowOpeners() = vnx::ui::defaultWindowOpeners();
    int rc = 0;
    {
        vnx::ui::TForm1 form1(QApplication::applicationDirPath());
        // Without a window manager "maximised" alone does not size the window.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            form1.setGeometry(screen->availableGeometry());
        form1.showMaximized();
        // The first activation runs once the window is on screen, inside the message loop.
        QTimer::singleShot(0, &form1, [&form1] { form1.activation(); });
        rc = QApplication::exec();
    }
    vnx::db::closeAllConnections();
    vnx::setDialogs(nullptr);
    return rc;
}
