#pragma once
// Rows of fields that Tab runs through in turn (and wraps in) are left with Ctrl+Tab, as a grid
// is in Qt: the focus goes to the first control outside the rows, Ctrl+Shift+Tab to the last
// one before them.
class QKeyEvent;
class QWidget;

namespace vnx::ui {

// A control that Tab stops on now: it takes Tab focus, is enabled and shown, and is no proxy's.
bool takesTabFocus(const QWidget* w);
// The control that takes Tab focus next (forward) or before (back) from `from`, passing over
// everything inside group; nullptr when there is none.
QWidget* focusPastGroup(QWidget* from, const QWidget* group, bool forward);
// Ctrl+Tab or Ctrl+Shift+Tab pressed in a control of group: moves the focus out and gives true.
bool leaveGroupOnCtrlTab(QWidget* group, const QKeyEvent* key);

} // namespace vnx::ui
