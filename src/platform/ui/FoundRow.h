#pragma once
// A search that finds a row of a list makes it the current row as well as showing it, so the
// keys (Space, Enter, the arrows) go on from the row the user sees.
class QTableWidget;

namespace vnx::ui {

// Makes row current, in the column that was current when it is shown (else the first shown
// one), and scrolls it to the top of the list. Moving the current row stores nothing.
void showFoundRow(QTableWidget* grid, int row);

} // namespace vnx::ui
