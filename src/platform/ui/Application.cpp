/*
 * Delivers events through Qt's own notify inside a try block, turning an exception from a handler
 * into an error box and a result of false.
 */
#include "platform/ui/Application.h"

#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QDebug>
#include <exception>

namespace vnx::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::DbError& e) {
        // Caught ahead of std::exception, so a database error shows its own message, without the
        // general text or a log line.
        dialogs().error(e.message());
    } catch (const std::exception& e) {
        qWarning().noquote() << "Unerwarteter Fehler:" << e.what();
        dialogs().error(QStringLiteral("Ein unerwarteter Fehler ist aufgetreten:\n\n%1\n\n"
                                       "Die letzte Aktion wurde abgebrochen; das Programm läuft weiter.")
                            .arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        dialogs().error(QStringLiteral("Ein unerwarteter Fehler ist aufgetreten.\n\n"
                                       "Die letzte Aktion wurde abgebrochen; das Programm läuft weiter."));
    }
    // Reached only after a catch; normal delivery has already returned Qt's result.
    return false;
}

} // namespace vnx::ui
