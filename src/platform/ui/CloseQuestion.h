#pragma once
// Escape never stores in silence. A window whose close stores what the user typed names that
// here; Escape then asks "Änderungen speichern?" before the close stores: "Ja" closes as the
// window's own close does (storing), "Nein" drops the typing and closes, "Abbrechen" stays with
// the focus where it was. With nothing typed Escape closes at once. A date or time field that
// holds a text its check refuses says why first, and the window stays open.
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
// The window named its close as one that stores.
bool closingStores(const QWidget* window);
// What Escape does to a window it closes (the rule above).
void closeByEscape(QWidget* window);
// Before a move or search leaves the record the window shows: with something typed (the
// window's pending), the same question: "Ja" true (the caller stores, then moves), "Nein" drops
// the typing, true, "Abbrechen" false with the focus back. True at once with nothing typed.
bool mayLeaveTyped(QWidget* window);

// What the fields and grids under the areas show (texts, choices, ticks, cells), for a window
// whose close stores what it shows: taken after every load and store, a difference later is
// what the user typed since.
QStringList shownValues(std::initializer_list<const QWidget*> areas);

} // namespace vnx::ui
