#pragma once
// A grid whose values are corrected in place. Every grid is read-only unless its window asks for
// this: then the cells of the named columns, in the rows below the fixed ones that hold text,
// take an editor on typing, F2 or a double click. In the editor Enter keeps the value and moves
// to the cell below (as Enter does on the grid), Tab keeps it and leaves the grid as Tab leaves
// every grid, Escape closes the editor and the value reverts, and a click elsewhere keeps it.
// The grid's look (its delegate) stays as it was.
#include <QList>
#include <functional>

class QString;
class QTableWidgetItem;
class TStringAlignGrid;

namespace vnx::ui {

// edited(col, row, before): a value typed and kept, told once the editor closed, when it
// differs from the one before.
using CellEdited = std::function<void(int col, int row, const QString& before)>;
void editInPlace(TStringAlignGrid* grid, const QList<int>& columns, CellEdited edited);

// The columns a grid takes typing in; empty for a read-only grid.
QList<int> editableColumns(const TStringAlignGrid* grid);
// A new data cell, made before it enters the grid: outside the columns that take typing (as
// editableColumns gives them) it is read-only, so that typing there searches the grid as in any
// other.
QTableWidgetItem* newGridCell(const QList<int>& editable, int col, const QString& text);

} // namespace vnx::ui
