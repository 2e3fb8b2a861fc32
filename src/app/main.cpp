#include "core/Global.h"
#include "core/Tables.h"
#include "core/Workspace.h"
#include "platform/db/Database.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORNIX 4 PLUS"));
    vnx::ui::QtDialogs dialogs;
    vnx::setDialogs(&dialogs);
    vnx::Global().setProgramDir(QApplication::applicationDirPath());
    try {
        vnx::CreateWorkspaceFolders();
        vnx::CreateMasterTables();
        vnx::CreateDivisionTables();
    } catch (const vnx::db::DbError& e) {
        vnx::dialogs().error(e.message());
        return 1;
    }
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("VORNIX 4 PLUS"));
    w.resize(1024, 700);
    w.show();
    const int rc = QApplication::exec();
    vnx::db::closeAllConnections();
    return rc;
}
