#pragma once
// No command runs past a refused value. While a date or time field of a form holds a text its
// check refuses, no command of that form runs: a click on a button, Space on it, its Alt letter
// or shortcut, an action's or a shortcut's key, Enter on a focused button or on the default
// button; no menu of its menu bar opens. The refusal is told (the field's own message, once), the focus goes back into the
// field with its text marked, and the command never sees the event. The guard sits on each
// command of a prepared form (prepareForm), so a click that takes the focus from the field first
// meets the field's check before the button does. Passed over: the buttons that are part of a
// control (a date field's calendar button, a spin's arrows, a tab bar's scroll buttons) and a
// close that stores nothing (leaving without storing may always be done); a close passes over
// the fields that no close stores (a filter, a search).
class QObject;
class QWidget;

namespace vnx::ui {

// A date or time field of the window holds a text its check refuses, or was refused a moment
// ago and its message is on the way (the window may have put its last value back), or a field's
// refusal by its window's check is on the way (refuseAfterEdit): told (after the event being
// handled when later), the focus in the field, true. Leaving (a close of the window or of a
// panel) passes over the fields that no close stores (storedByNoClose).
bool refusedFieldTold(QWidget* window, bool later = false, bool leaving = false);
// The command (a button, an action, a shortcut) may not run now; the refusal is told.
bool commandHeldBack(QObject* command);
// Puts the guard on a command (a button, an action, a shortcut, a menu bar) of a prepared form
// (again is harmless).
void holdBackWhileRefused(QObject* command);

} // namespace vnx::ui
