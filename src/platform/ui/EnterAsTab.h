#pragma once
// Enter moves to the next control: a window that installs this swallows the Enter key in its
// controls and moves the focus on, as the Tab key does. Multi-line text boxes keep Enter for
// their line breaks, and a window with a default button keeps Enter for it.
// In every window of the program, Enter on a focused push or tool button presses it.
class QWidget;

namespace vnx::ui {

// Enter presses the focused button in every window; the program's start installs it.
void installEnterKeys();
// Turns Enter-moves-on on for window and everything inside it, now and later (and the above).
void installEnterAsTab(QWidget* window);

} // namespace vnx::ui
