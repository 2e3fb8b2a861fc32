#pragma once
// Every value whole on screen, in every window, under every look, where no geometry changes for
// it:
// - a line edit whose text the program set (not the user) shows it from its first character,
//   but never while the user types in it, and never one whose window takes its cursor itself
//   (the property kOwnCursor set true);
// - a combo box whose entry is wider than the box shows it as the box's tool-tip, and its list
//   is as wide as its widest entry;
// - a label whose caption has a capital with dots or an accent has room above its line for them.
// One filter on the application does it for every control of the program's forms (prepareForm),
// also for those made later; Qt's own dialogs, message boxes and pop-ups keep Qt's look. The room
// a field needs for its longest value is its own (ValueField).

class QLineEdit;
class QString;
class QWidget;

namespace vnx::ui {

// The program's start installs it (PrepareApplication).
void installWholeValues();
// The controls a form holds when it becomes one, polished before (prepareForm calls it).
void prepareWholeValues(QWidget* window);

// A field's dynamic property: true leaves its cursor to its window.
inline constexpr const char* kOwnCursor = "ownCursor";

// Writes a field's text anew while the user types in it (a typed character replaced): the
// cursor stays where the user is, and the text stays the user's typing.
void rewriteTyped(QLineEdit* e, const QString& text);

} // namespace vnx::ui
