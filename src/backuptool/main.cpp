#include "platform/ui/Application.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    vnx::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VNX_SICHERUNG"));
    vnx::ui::QtDialogs dialogs;
    vnx::setDialogs(&dialogs);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("VNX_SICHERUNG"));
    w.resize(640, 480);
    w.show();
    return QApplication::exec();
}
