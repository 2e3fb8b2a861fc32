#include "platform/ui/RowKeys.h"

#include "platform/ui/EnterAsTab.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTableWidget>

namespace vnx::ui {

namespace {

// Enter on the view's current row takes it. Taken here rather than from `activated`, which also
// comes with a double click and, where the desktop opens items on a single click, with every
// click; and the key goes no further, so it presses no default button of the window as well.
class EnterTakes : public QObject {
public:
    EnterTakes(QAbstractItemView* view, std::function<void(int row)> take) : QObject(view), m_view(view), m_take(std::move(take)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_view || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier) ||
            !m_view->currentIndex().isValid())
            return false;
        m_take(m_view->currentIndex().row());
        return true;
    }

private:
    QAbstractItemView* m_view;
    std::function<void(int row)> m_take;
};

} // namespace

void takeOnEnterOrSpace(QAbstractItemView* view, const std::function<void(int row)>& take)
{
    clickOnSpace(view);
    view->installEventFilter(new EnterTakes(view, take));
}

void onCurrentRow(QTableWidget* grid, const std::function<void(int row)>& act)
{
    QObject::connect(grid, &QTableWidget::currentCellChanged, grid, [act](int row, int, int previousRow, int) {
        if (row >= 0 && row != previousRow)
            act(row);
    });
}

} // namespace vnx::ui
