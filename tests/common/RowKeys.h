#pragma once
// Moving the current row of a list or grid as the user does: by keys, or by a mouse click.
#include <QAbstractItemView>
#include <QTest>
#include <vector>

namespace vnx::test {

struct RowKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

inline void pressKeys(QAbstractItemView* view, const std::vector<RowKey>& keys)
{
    view->setFocus(Qt::TabFocusReason);
    for (const RowKey& k : keys)
        QTest::keyClick(view, k.key, k.modifiers);
}

// The view must be shown, so that its rows have a place.
inline void clickRow(QAbstractItemView* view, int row, int column = 0)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

} // namespace vnx::test
