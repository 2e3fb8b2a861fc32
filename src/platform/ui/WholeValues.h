#pragma once
// Every value whole on screen, in every window, under every look:
// - a field that takes values of a known longest text (a date, a time, an amount, a number its
//   rule bounds) is kept wide enough for it, recomputed when a skin changes font or padding;
// - a line edit whose text the program set (not the user) shows it from its first character;
// - a combo box whose entry is wider than the box shows it as the box's tool-tip, and its list
//   is as wide as its widest entry;
// - a label whose caption has a capital with dots or an accent has room above its line for them.
// One filter on the application does it for every control, also for those made later.
#include <QString>

class QLineEdit;

namespace vnx::ui {

// The program's start installs it (PrepareApplication).
void installWholeValues();
// The field is kept wide enough to show text whole (its longest value).
void keepWideFor(QLineEdit* field, const QString& text);
// The longest value the field takes: the text given by keepWideFor, else the widest number its
// validator or input mask takes; empty for a free text or a number without a bound.
QString longestValueOf(const QLineEdit* field);

} // namespace vnx::ui
