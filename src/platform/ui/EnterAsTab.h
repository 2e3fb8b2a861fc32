#pragma once
// Enter moves to the next control: a window that installs this swallows the Enter key in its
// controls and moves the focus on, as the Tab key does. Multi-line text boxes keep Enter for
// their line breaks.
class QWidget;

namespace vnx::ui {

// Turns the behaviour on for window and everything inside it, now and later.
void installEnterAsTab(QWidget* window);

} // namespace vnx::ui
