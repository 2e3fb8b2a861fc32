/*
 * Makes a found row current in a visible column and scrolls it to the top; a row out of range
 * changes nothing.
 */
#include "platform/ui/FoundRow.h"

#include <QTableWidget>

namespace vnx::ui {

void showFoundRow(QTableWidget* grid, int row)
{
    if (row < 0 || row >= grid->rowCount())
        return;
    int column = grid->currentColumn();
    if (column < 0 || grid->isColumnHidden(column)) {
        column = 0;
        while (column + 1 < grid->columnCount() && grid->isColumnHidden(column))
            ++column;
    }
    // Comes before the scrolling, as a change of current cell may scroll the grid itself.
    grid->setCurrentCell(row, column);
    if (QTableWidgetItem* item = grid->item(row, column))
        grid->scrollToItem(item, QAbstractItemView::PositionAtTop);
    else
        grid->scrollTo(grid->model()->index(row, column), QAbstractItemView::PositionAtTop);
}

} // namespace vnx::ui
