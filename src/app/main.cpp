#include "core/Global.h"
#include "core/Workspace.h"
#include "fixtures/create/PairingKeyStock.h"
#include "core/ui/TForm1.h"
#include "core/ui/THelpViewer.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

int main(int argc, char* argv[])
{
    vnx::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORNIX 4 PLUS"));
    // Qt's own dialogs (the picture and file choosers) speak German like the rest of the program.
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);
    // Every window of the program is light blue, with or without a skin.
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Window, QColor(213, 213, 255));
    QApplication::setPalette(pal);

    vnx::ui::QtDialogs dialogs;
    vnx::setDialogs(&dialogs);
    // The help bridge comes first; it looks for its pages below the program folder.
    vnx::Global().setProgramDir(QApplication::applicationDirPath());
    THelpViewer::installHelpBridge(&app);
    vnx::addWorkspaceStep(&vnx::keys::InstallKeyStockStep);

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
