#pragma once
// Every window is opened through here: shown modally, freed, then the opener's activation runs
// (the main window reloads its context after each window it opened has closed).
#include <QDialog>
#include <functional>

namespace vnx::ui {

// A window that refreshes itself after a window it opened has closed.
class Activatable {
public:
    virtual ~Activatable() = default;
    virtual void activation() = 0;
};

// Shows dlg modally as one of the program's forms (prepareForm), deletes it, then runs the opener's activation when it has one.
// The focus then goes back to the control that had it when dlg was opened (when it is still
// shown and enabled). Returns the dialog's result code.
int showModal(QDialog* dlg, QWidget* opener);

// Puts the focus on control when it is shown, enabled and takes the focus: a window's code that
// moved the focus while reloading gives it back to where the user was.
void giveFocusBack(QWidget* control);

// After a window or box the program opened over `over` has closed: the keys back on `from`
// (giveFocusBack), and into over's window when no shown window of the program has them. A
// window manager gives them to nobody when the closed one opened before its opener had them
// (a window that opens another at its first show).
void keysBackAfterClose(QWidget* over, QWidget* from);

// What showModal does before the first show: settles the layouts (panels hidden while the
// window was built decide its minimum only then) and makes the window no larger than room.
void settleAndFit(QWidget* dlg, const QSize& room);

// Ends the program once the current modal window has closed; from then on no opener's
// activation runs (it would open the data folders again). Tests read and reset the flag.
void endProgram();
bool programEnding();
void resetProgramEnding();

// Tests replace the modal loop: the runner gets the window instead of exec() (nothing waits).
using ModalRunner = std::function<int(QDialog*)>;
void setModalRunner(ModalRunner runner);

} // namespace vnx::ui
