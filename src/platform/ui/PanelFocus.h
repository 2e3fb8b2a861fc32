#pragma once
// A list or panel that a command shows over its window, or beside its fields, is worked by the
// keys at once: it takes the focus when shown (a list on its current row), and when it is hidden
// with the focus inside, the focus goes back to the control that had it before.
class QWidget;

namespace vnx::ui {

// Shows panel in front and puts the focus on `focus` (a list or grid: on its current row, its
// first row when it has none). The control the focus came from takes it back when panel is hidden.
void showWithFocus(QWidget* panel, QWidget* focus);
// Hides panel when it is shown, else shows it as showWithFocus does.
void toggleWithFocus(QWidget* panel, QWidget* focus);

} // namespace vnx::ui
