#pragma once
// Typing on a closed choice list of the program's forms (a combo box that takes no text)
// chooses the first entry that starts with everything typed since the last pause, spaces
// included: "SG Altdorf" is one search, where Qt's own search ends at the space, which opens
// the list. Space opens the list only when no search is going on; Alt+Down and F4 open it as
// in Qt. A pause longer than QApplication::keyboardInputInterval() starts a new search. One
// letter, or the same letter again, steps to the next entry with it as in Qt; more of a name
// chooses the first entry that starts with all of it; disabled entries are passed over. A
// choice gives the signals of Qt's search: currentIndexChanged, then activated and
// textActivated.
#include <functional>

class QComboBox;
class QKeyEvent;

namespace vnx::ui {

// The key pressed on box, a control of a form: true when the search took it.
bool searchListByKey(QComboBox* box, const QKeyEvent* key);
// Whether a search typed into box is going on (its last key came within the search interval).
bool listSearchGoing(const QComboBox* box);

// act runs for each choice of box, but a choice the search makes letter by letter only once
// the search is over (a pause, or the list left): for a list whose choice is stored at once
// and moves the window on, where every letter's entry would be stored somewhere.
void onWholeChoice(QComboBox* box, std::function<void()> act);

} // namespace vnx::ui
