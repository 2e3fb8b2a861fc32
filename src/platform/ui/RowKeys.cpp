#include "platform/ui/RowKeys.h"

#include "platform/ui/EnterAsTab.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QTableWidget>

namespace vnx::ui {

void takeOnEnterOrSpace(QAbstractItemView* view, const std::function<void(int row)>& take)
{
    clickOnSpace(view);
    QObject::connect(view, &QAbstractItemView::activated, view, [take](const QModelIndex& index) {
        // A double click activates too; its first click has taken the row already.
        if (QGuiApplication::mouseButtons() == Qt::NoButton && index.isValid())
            take(index.row());
    });
}

void onCurrentRow(QTableWidget* grid, const std::function<void(int row)>& act)
{
    QObject::connect(grid, &QTableWidget::currentCellChanged, grid, [act](int row, int, int previousRow, int) {
        if (row >= 0 && row != previousRow)
            act(row);
    });
}

} // namespace vnx::ui
