#pragma once
// A list's rows acted on by the keys as well as by the mouse.
#include <functional>

class QAbstractItemView;
class QTableWidget;

namespace vnx::ui {

// What the mouse does on a list's rows. actOnRows connects the mouse and gives the same action
// to the keys on the current row: Space is the click, Enter the double click (or the click, for
// a list whose click takes a row and that has no double click), Delete the click or double
// click that removes. Space and Enter never do the removing one: Space is also a letter of the
// list's search (and goes to it while a search is going on), Enter is pressed to move on. A key
// that has no action here goes on as before. Enter's move from a field passes over a list where
// Enter acts (the property "enterActs").
struct RowActions {
    using Action = std::function<void(int row, int column)>;
    enum class Removes { Nothing, Click, DoubleClick };

    Action click;
    Action doubleClick;
    // Which of the two takes the row out of the list, or clears it: Delete does it as well.
    Removes removes = Removes::Nothing;
    // The removal is stored at once (nothing to cancel).
    bool removalStoredAtOnce = false;
    // The click acts as the mouse goes down, with any button (the old grids' marks).
    bool onPress = false;
    // A list whose click takes a row into something (a pick list, a club into a plan): Enter
    // takes the current row as well.
    bool enterClicks = false;
    // The column the keys act on in the current row (a grid marked in one column); -1: the
    // current cell's.
    int keyColumn = -1;
    // Asked before Delete removes the row (a removal stored at once, "Nein" the default); false
    // keeps it. The mouse does as the window has it.
    std::function<bool(int row)> askRemoval;
};

void actOnRows(QAbstractItemView* view, RowActions actions);

// A list whose click takes a row into something: the click, Enter and Space take the row (a
// double click stays one take).
void takeOnClickEnterOrSpace(QAbstractItemView* view, const std::function<void(int row)>& take);

// A grid whose window shows or marks its current row: act whenever another row becomes current,
// by the keys or by a click.
void onCurrentRow(QTableWidget* grid, const std::function<void(int row)>& act);

} // namespace vnx::ui
