#include "core/ui/UiRoutines.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    vnx::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VNX_SICHERUNG"));
    vnx::ui::PrepareApplication();
    vnx::ui::QtDialogs dialogs;
    vnx::setDialogs(&dialogs);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("VNX_SICHERUNG"));
    // Until the backup window is built, the program says what it cannot do yet.
    auto* note = new QLabel(QStringLiteral("Die Datensicherung ist in dieser Version noch nicht verfügbar."), &w);
    note->setObjectName(QStringLiteral("lblNichtVerfuegbar"));
    note->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(note);
    w.resize(640, 480);
    w.show();
    return QApplication::exec();
}
