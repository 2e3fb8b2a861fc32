#pragma once
// A list or panel that a command shows over its window, or beside its fields, is worked by the
// keys at once: it takes the focus when shown (a list on its current row), and when it is hidden
// with the focus inside, the focus goes back to the control that had it before.
class QWidget;

namespace vnx::ui {

// Where a list or grid taking the focus stands: on its current row, or its first row when it has
// none; or as it is, where moving to a row chooses it and nothing is chosen until the user moves.
enum class PanelRow { FirstWhenNone, AsItIs };

// Shows panel in front and puts the focus on `focus`. The control the focus came from takes it
// back when panel is hidden.
void showWithFocus(QWidget* panel, QWidget* focus, PanelRow row = PanelRow::FirstWhenNone);
// For a panel the window's own code shows: each time it is shown, the control that has the focus
// is noted, and takes the focus back when panel is hidden with the focus inside (or nowhere).
// Calling it again changes nothing.
void focusBackWhenHidden(QWidget* panel);
// Hides panel when it is shown, else shows it as showWithFocus does.
void toggleWithFocus(QWidget* panel, QWidget* focus);

} // namespace vnx::ui
