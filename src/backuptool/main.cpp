#include "core/ui/UiRoutines.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VNX_SICHERUNG"));
    vnx::ui::PrepareApplication();
    vnx::ui::QtDialogs dialogs;
    vnx::setDialogs(&dialogs);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("VNX_SICHERUNG"));
    w.resize(640, 480);
    w.show();
    return QApplication::exec();
}
