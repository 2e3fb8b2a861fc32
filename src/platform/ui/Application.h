#pragma once
// The application object of both programs and the tests. It is the one net under every event
// handler: an exception that leaves a handler is shown through the dialogs service and the
// event loop goes on, instead of ending the program.
#include <QApplication>

namespace vnx::ui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vnx::ui
