#pragma once
// Typing on a closed choice list of the program's forms (a combo box that takes no text)
// chooses the first entry that starts with everything typed since the last pause, spaces
// included: "SG Altdorf" is one search, where Qt's own search ends at the space, which opens
// the list. Space opens the list only when no search is going on; Alt+Down and F4 open it as
// in Qt. A pause longer than QApplication::keyboardInputInterval() starts a new search. One
// letter, or the same letter again, steps to the next entry with it as in Qt; more of a name
// chooses the first entry that starts with all of it; disabled entries are passed over.
// Backspace takes back the last letter. Typed text that no entry starts with chooses nothing:
// the list shows the entry it had before the search.
//
// The search is one choice: the list shows each letter's entry, but tells it (currentIndexChanged,
// currentTextChanged, then activated and textActivated, as Qt's search does) once, when the
// search ends: at the pause, when the list is left or clicked elsewhere, or at a key that is no
// search (an arrow, Enter, Tab), which then acts as in Qt. A command ends it before it runs, so
// that it reads the entry the list shows: a shortcut or menu key (its ShortcutOverride), an Alt
// key, a click anywhere in the program's windows, the close of the list's window.
//
// The search runs after the key filters of the window (listSearchKeys is installed on every
// control as it is made, before the window's own filters), so a list that refuses keys keeps
// refusing them.
#include <functional>

class QComboBox;
class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace vnx::ui {

// The key pressed on box, a control of a form: true when the search took it.
bool searchListByKey(QComboBox* box, const QKeyEvent* key);
// Whether a search typed into box is going on (its last key came within the search interval).
bool listSearchGoing(const QComboBox* box);
// Ends a search going on now: its choice is told.
void endListSearch();
// A search going on ends before event reaches watched, where the event leads to a command: a
// key that is no search (Ctrl or Alt held, Alt alone, a function key ...) as a shortcut sees it,
// and the close of the list's window. The forms' key filter calls it for every object.
void endListSearchBefore(const QObject* watched, const QEvent* event);
// The filter that searches the forms' lists; one object, installed on every control.
QObject* listSearchKeys();
// The lists of window made before the filter was there get it now (the window shows).
void searchListsOf(QWidget* window);

// act runs for each choice of box: the search tells a typed one once, when it ends.
void onWholeChoice(QComboBox* box, std::function<void()> act);

} // namespace vnx::ui
