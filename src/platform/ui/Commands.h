#pragma once
// The commands of a window that one stray Enter or Space must not reach: those that end the
// window, print, or delete or replace data. The window names each on its button, by the property
// "command" in its form (ends, prints, deletes, replaces) or by nameCommand in code; Enter's move
// stops before a named command and no window opens on one (EnterAsTab).
class QAbstractButton;
class QWidget;

namespace vnx::ui {

enum class Command { Ends, Prints, Deletes, Replaces };

inline constexpr const char* kCommandProperty = "command";

void nameCommand(QAbstractButton* button, Command command);
// The control is a button named as one of the commands above.
bool isNamedCommand(const QWidget* w);
// The property holds none of the names above (a misspelt form).
bool hasUnknownCommandName(const QWidget* w);
// The command that ends what the user works in now: of the window's visible, enabled commands
// named Ends, the one closest around the focus (a panel's own close before the window's);
// nullptr when the window shows none.
QAbstractButton* closeCommandOf(QWidget* window);
// The close command above lies in a panel of the window around the focus, deeper than another
// close command the window shows: it ends that panel, not the window.
bool closesPanel(QWidget* window, const QAbstractButton* command);

} // namespace vnx::ui
