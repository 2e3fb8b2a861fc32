#pragma once
// The keys of the program's forms. A form takes them where it is shown (prepareForm: showModal,
// the programs' main windows); one filter on the application serves the prepared forms and
// leaves every other window alone, so Qt's own dialogs, boxes and pop-ups keep Qt's keys, focus
// and default buttons. In a prepared form:
// - Enter on a focused push or tool button presses it. No push button becomes the default by
//   having the focus; a default button is one a window names itself.
// - Enter in a single-line field, combo box, spin or date field, check or radio box moves to
//   the next control in Tab order, passing over check boxes and the controls with the property
//   "enterPassesOver" (a date field's calendar button), and over a list where Enter acts on a
//   row (RowKeys.h "enterActs", or "ownEnter"): it is reached by Tab; a field where the window gives
//   Enter a meaning keeps it (a connected returnPressed, the property "ownEnter" on the field
//   or a parent), and so does a window with a default button. Where the field moved the focus
//   itself, that target is final. Enter's move stops in the field before a command the window
//   named as one that ends, prints, deletes or replaces (Commands.h), and a field refused by its
//   check with a box keeps the focus.
// - Tab leaves every grid and multi-line text; a grid the user types into cell by cell (the
//   property "tabInCells") keeps Tab for its cells, and Ctrl+Tab / Ctrl+Shift+Tab leave it.
//   Each group of exclusive sibling buttons keeps its Tab stop.
// - A window and a page of a page control open with the focus on their first control in Tab
//   order that the user fills, not on a command (unless the window put it elsewhere itself), and
//   never on a named command.
// - Escape closes a form that shows a close command (Commands.h) as its frame's close does, a
//   panel around the focus with a close command of its own first; with the property
//   "escapeCloses" the dialog itself ends; a form showing no close command stays open.
// - Typing on a closed choice list searches the whole name, spaces included, after the window's
//   own filters, and tells its choice once (ListSearch.h), before any command's key or the
//   window's close reaches the window.
// - Alt with a letter is a command key or nothing: where no command takes it, it types nothing
//   into a field or cell and picks no entry of a list; the field's window still sees the key.
class QWidget;

namespace vnx::ui {

// Installs the filter; the program's start calls it.
void installEnterKeys();
// The window takes the keys above; where a form is shown, before its first show.
void prepareForm(QWidget* window);
// A control of a window prepared as one of the program's forms; Qt's own dialogs, boxes and
// pop-ups never are.
bool isProgramForm(const QWidget* w);
// At the opening of a window and of a page (area): the focus on the first control the user
// fills, unless the window's focus already stands on such a control.
void placeFocus(QWidget* window, const QWidget* area);
// Enter moves on from every control of window (also grids and the like), now and later, but
// for a control with "ownEnter" (a list whose Enter takes its row).
void installEnterAsTab(QWidget* window);
// What Enter does in a field, for a window that takes the key itself: the focus to the next
// control in Tab order, over check boxes.
void moveOnByEnter(QWidget* from);
// A field's check that refused the field with a box, while Enter is leaving the field or being
// handled in it: the focus stays in (goes back to) the field, so the next keys correct it.
void backAfterCheck(QWidget* field);

} // namespace vnx::ui
