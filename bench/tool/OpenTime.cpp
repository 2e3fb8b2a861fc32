// vnx_opentime <program folder> [times]: starts the main window on a program folder (see
// vnx_district) under the display given, clicks "Stammdaten" and prints the time from the
// click to the end of the master-data window's first paint; then closes it and repeats.
// Message boxes are answered by the scripted dialogs, so nothing waits for a user.
#include "app/WindowOpeners.h"
#include "core/Global.h"
#include "core/ui/TForm1.h"
#include "core/ui/UiRoutines.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <cstdio>

namespace {

// Notes the end of the first paint of the master-data window, then closes it.
class FirstPaint : public QObject {
public:
    QElapsedTimer clock;
    bool seen = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!seen && e->type() == QEvent::UpdateRequest && qobject_cast<vnx::ui::TStammStart*>(o)) {
            seen = true;
            auto* window = static_cast<QWidget*>(o);
            // Runs after the paint in progress has been handed to the display.
            QTimer::singleShot(0, window, [this, window] {
                std::printf("Klick bis gezeichnet: %lld ms\n", clock.elapsed());
                std::fflush(stdout);
                window->close();
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    vnx::ui::Application app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "Aufruf: vnx_opentime <Programmordner> [Anzahl]\n");
        return 2;
    }
    const int times = args.size() > 2 ? args[2].toInt() : 5;
    vnx::ui::PrepareApplication();
    vnx::ScopedScriptedDialogs boxes;
    vnx::Global().setProgramDir(args[1]);
    vnx::ui::windowOpeners() = vnx::ui::defaultWindowOpeners();
    {
        vnx::ui::TForm1 form1(args[1]);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            form1.setGeometry(screen->availableGeometry());
        form1.showMaximized();
        FirstPaint watch;
        app.installEventFilter(&watch);
        QTimer::singleShot(0, &form1, [&] {
            form1.activation();
            std::printf("Design: %s\n", qApp->styleSheet().isEmpty() ? "aus" : "an");
            auto* button = form1.findChild<QAbstractButton*>(QStringLiteral("btnM6"));
            for (int i = 0; i < times && button; ++i) {
                // Let the main window settle (and repaint) between two openings.
                QElapsedTimer idle;
                idle.start();
                while (idle.elapsed() < 500)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                watch.seen = false;
                watch.clock.start();
                button->click(); // returns when the window is closed again
            }
            QCoreApplication::quit();
        });
        QApplication::exec();
    }
    vnx::db::closeAllConnections();
    return 0;
}
