#pragma once
// Moving the current row of a list or grid as the user does: by keys pressed on the view, or by a
// mouse click on a row; and the table of moves the key tests share.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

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

// A real mouse click on a cell of the row (the row becomes current, then the click comes); without
// a column, on the row's first shown cell. The view must be shown, so that its rows have a place.
inline QPoint rowPoint(QAbstractItemView* view, int row, int column)
{
    int col = column;
    if (col < 0) {
        col = 0;
        if (auto* t = qobject_cast<QTableView*>(view))
            while (col + 1 < view->model()->columnCount() && t->isColumnHidden(col))
                ++col;
    }
    const QModelIndex index = view->model()->index(row, col);
    view->scrollTo(index);
    return view->visualRect(index).center();
}

inline void clickRow(QAbstractItemView* view, int row, int column = -1)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(view, row, column));
}

// A double click on the row as the mouse gives it: a click, then a press that the second click
// makes a double click, and its release.
inline void doubleClickRow(QAbstractItemView* view, int row, int column = -1)
{
    const QPoint at = rowPoint(view, row, column);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

// The ways to take the current row of a list whose click takes a row: Space, Enter, keypad Enter,
// and a double click on row, which makes it current first.
struct RowTake {
    const char* name;
    std::function<void(QAbstractItemView*)> take;
};

inline std::vector<RowTake> rowTakes(int row, int column = -1)
{
    return {
        {"Space", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_Space); }},
        {"Enter", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_Return); }},
        {"keypad Enter", [](QAbstractItemView* v) { QTest::keyClick(v, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"double click", [row, column](QAbstractItemView* v) { doubleClickRow(v, row, column); }},
    };
}

// One way to a row: an optional click first (-1: none), then keys.
struct RowMove {
    const char* name;
    int click;
    std::vector<QKeyCombination> keys;
    int row; // the row that is highlighted afterwards
};

// Keys alone from where the window opened (Down, Up, Ctrl+End) and a click then keys, for a view
// whose data rows are first..last and that opens on the row opened (-1: none).
inline std::vector<RowMove> rowMoves(int first, int last, int opened)
{
    const int down = opened < 0 ? first : opened + 1;
    return {
        {"Down", -1, {Qt::Key_Down}, down},
        {"Down Down Up", -1, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, down},
        // From no current row any key goes to the first row first.
        {"Down, Ctrl+End", -1, {Qt::Key_Down, QKeyCombination(Qt::ControlModifier, Qt::Key_End)}, last},
        {"click, then Down", first + 1, {Qt::Key_Down}, first + 2},
        {"click, then Up", last, {Qt::Key_Up}, last - 1},
    };
}

// Makes the move on the view; returns the row then current.
inline int moveRow(QAbstractItemView* view, const RowMove& m)
{
    if (m.click >= 0)
        clickRow(view, m.click);
    for (const QKeyCombination k : m.keys)
        QTest::keyClick(view, k.key(), k.keyboardModifiers());
    return view->currentIndex().row();
}

// A list that a command opens (made then, or shown), worked by the keys alone: the command
// pressed by the keys (Space on it, reached by Tab), the list of that name then has the focus on
// a row, and each key goes to the control of the window that has the focus then. Gives the list.
inline QAbstractItemView* openByKeys(QAbstractButton* command, const char* list, const std::vector<QKeyCombination>& keys)
{
    QWidget* window = command->window();
    command->setFocus(Qt::TabFocusReason);
    QTest::keyClick(command, Qt::Key_Space);
    auto* view = window->findChild<QAbstractItemView*>(QLatin1String(list));
    EXPECT_TRUE(view && window->focusWidget() == view) << list;
    if (!view || window->focusWidget() != view)
        return view;
    EXPECT_TRUE(view->currentIndex().isValid());
    for (const QKeyCombination k : keys)
        QTest::keyClick(window->focusWidget(), k.key(), k.keyboardModifiers());
    return view;
}

// A way to a row written as steps: "Down", "Up", "Home" (Ctrl+Home), "Ctrl+End", "PgDn", "Space",
// "Enter", or "click <row>" (a real click on that row, in column `column`).
inline void pressInView(QAbstractItemView* v, const QStringList& steps, int column = 1)
{
    static const QHash<QString, QKeyCombination> keys{
        {"Down", Qt::Key_Down},         {"Up", Qt::Key_Up},       {"Home", Qt::ControlModifier | Qt::Key_Home},
        {"Ctrl+End", Qt::ControlModifier | Qt::Key_End}, {"PgDn", Qt::Key_PageDown}, {"Space", Qt::Key_Space},
        {"Enter", Qt::Key_Return}};
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("click "))) {
            clickRow(v, step.mid(6).toInt(), column);
        } else {
            ASSERT_TRUE(keys.contains(step)) << step.toStdString();
            QTest::keyClick(v, keys[step].key(), keys[step].keyboardModifiers());
        }
    }
}

// Enter pressed on and on from the focused control, as the user moves through a window's fields
// by Enter: until the focus stays, leaves the window or reaches a command (which Enter would
// press). Gives the controls Enter was pressed in.
inline QStringList enterThrough(QWidget* window, int most = 60)
{
    QStringList passed;
    for (int i = 0; i < most; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != window || !window->isVisible())
            break;
        if (qobject_cast<QAbstractButton*>(f) && !qobject_cast<QCheckBox*>(f) && !qobject_cast<QRadioButton*>(f))
            break;
        passed << f->objectName();
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        if (QApplication::focusWidget() == f)
            break;
    }
    return passed;
}

} // namespace vnx::test
