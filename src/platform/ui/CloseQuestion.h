#pragma once
// One way out of a window. Every close of a prepared form, whatever starts it (Escape, the
// frame's X, Alt+F4, the program's own close()), passes one rule, put on the window by
// prepareForm, so no window can store on a close outside it. A window whose close stores what
// the user typed names that here. Then:
// - a date or time field holding a text its check refuses, whose value the close would store,
//   says why, every time, and the window stays with the keys in the field;
// - else, with something typed, "Änderungen speichern?": "Ja" closes as the window's own close
//   does (storing), "Nein" drops the typing and closes, "Abbrechen" stays with the focus, caret
//   and selection where they were;
// - with nothing typed it closes at once.
// The window's close command ("beenden", closeByCommand) stores as its close does without the
// question, never past a refused value. A window that asks its own question names its close
// with no pending: a refused value is told first, then its question comes.
#include <QStringList>
#include <functional>
#include <initializer_list>

class QWidget;

namespace vnx::ui {

struct TypedChanges {
    // Closing now would store something the user typed.
    std::function<bool()> pending;
    // Forgets what was typed, so that the close stores none of it.
    std::function<void()> drop;
    // Optional: false (after telling why, the focus in the field) when a field of the window's
    // own holds a value its check refuses.
    std::function<bool()> valuesTaken;
};

void askBeforeClosingStores(QWidget* window, TypedChanges changes);
// The window's close stores, and the window asks its own question before it does.
void closeAsksItsOwnQuestion(QWidget* window);
// The window named its close as one that stores.
bool closingStores(const QWidget* window);
// What Escape does to a window it closes (the rule above).
void closeByEscape(QWidget* window);
// What the window's close command does: the rule above without the question.
void closeByCommand(QWidget* window);
// Puts the rule on every close of the window (prepareForm; again is harmless).
void ruleCloses(QWidget* window);
// The fields in the area (a filter, a search, a panel of its own) are stored by no close: a
// refused text there holds back no close of the window or of a panel.
void storedByNoClose(QWidget* area);
bool isStoredByNoClose(const QWidget* field);
// Before a move or search leaves the record the window shows: with something typed (the
// window's pending), the same question: "Ja" true (the caller stores, then moves), "Nein" drops
// the typing, true, "Abbrechen" false with the focus back. True at once with nothing typed.
bool mayLeaveTyped(QWidget* window);

// What the fields and grids under the areas show (texts, choices, ticks, cells), for a window
// whose close stores what it shows: taken after every load and store, a difference later is
// what the user typed since.
QStringList shownValues(std::initializer_list<const QWidget*> areas);

} // namespace vnx::ui
