#include "platform/ui/RowKeys.h"

#include "platform/ui/KeyText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QTableWidget>

namespace vnx::ui {

namespace {

// The keys on the view's current row. They are taken here rather than from `activated`, which
// also comes with a double click and, where the desktop opens items on a single click, with every
// click; and a key acted on goes no further, so Enter presses no default button besides.
class RowKeyFilter : public QObject {
public:
    RowKeyFilter(QAbstractItemView* view, RowActions actions) : QObject(view), m_view(view), m_actions(std::move(actions))
    {
        setObjectName(QStringLiteral("rowKeys")); // how the window walks know a list that has it
        // Enter's move from the fields passes over a list where Enter acts on a row.
        if (actionFor(Qt::Key_Return))
            view->setProperty("enterActs", true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_view || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A letter goes to the list's own search; Space within that search is one more letter.
        // A letter typed on a cell that takes typing opens its editor and searches nothing.
        if (KeyTypesText(key) && (key->key() != Qt::Key_Space || searching())) {
            if (!opensEditor())
                m_typed.start();
            return false;
        }
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        const RowActions::Action* action = actionFor(key->key());
        const QModelIndex current = m_view->currentIndex();
        if (!action || !*action || !current.isValid())
            return false;
        const int column = m_actions.keyColumn >= 0 ? m_actions.keyColumn : current.column();
        if (key->key() == Qt::Key_Delete && m_actions.askRemoval) {
            const auto ask = m_actions.askRemoval;
            if (!ask(current.row()))
                return true;
        }
        // The action may close the window; keep our own copy alive through the call.
        const RowActions::Action act = *action;
        act(current.row(), column);
        return true;
    }

private:
    bool opensEditor() const
    {
        const QModelIndex current = m_view->currentIndex();
        return (m_view->editTriggers() & QAbstractItemView::AnyKeyPressed) && current.isValid() && (current.flags() & Qt::ItemIsEditable);
    }
    bool searching() const { return m_typed.isValid() && m_typed.elapsed() <= QApplication::keyboardInputInterval(); }

    // Space and Enter are pressed on the way (Space is a letter of the search, Enter moves on in
    // the fields before): they mark, pick or open, and never do an action that removes, which is
    // Delete's (or the mouse's).
    const RowActions::Action* actionFor(int key) const
    {
        const RowActions& a = m_actions;
        const bool clickRemoves = a.removes == RowActions::Removes::Click;
        switch (key) {
        case Qt::Key_Space:
            return clickRemoves ? nullptr : &a.click;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (a.doubleClick)
                return a.removes == RowActions::Removes::DoubleClick ? nullptr : &a.doubleClick;
            return a.enterClicks && !clickRemoves ? &a.click : nullptr;
        case Qt::Key_Delete:
            if (a.removes == RowActions::Removes::Click)
                return &a.click;
            return a.removes == RowActions::Removes::DoubleClick ? &a.doubleClick : nullptr;
        default:
            return nullptr;
        }
    }

    QAbstractItemView* m_view;
    RowActions m_actions;
    QElapsedTimer m_typed; // the last letter of the list's search
};

// The mouse's click (or press) and double click, through the view's own signals, so a grid's
// click on its shown header row reaches the action as before.
void connectMouse(QAbstractItemView* view, const RowActions& a)
{
    if (auto* t = qobject_cast<QTableWidget*>(view)) {
        if (a.click)
            QObject::connect(t, a.onPress ? &QTableWidget::cellPressed : &QTableWidget::cellClicked, t, a.click);
        if (a.doubleClick)
            QObject::connect(t, &QTableWidget::cellDoubleClicked, t, a.doubleClick);
        return;
    }
    if (auto* l = qobject_cast<QListWidget*>(view)) {
        const auto row = [l](const RowActions::Action& act) { return [l, act](QListWidgetItem* it) { act(l->row(it), 0); }; };
        if (a.click)
            QObject::connect(l, a.onPress ? &QListWidget::itemPressed : &QListWidget::itemClicked, l, row(a.click));
        if (a.doubleClick)
            QObject::connect(l, &QListWidget::itemDoubleClicked, l, row(a.doubleClick));
        return;
    }
    const auto cell = [](const RowActions::Action& act) { return [act](const QModelIndex& i) { act(i.row(), i.column()); }; };
    if (a.click)
        QObject::connect(view, a.onPress ? &QAbstractItemView::pressed : &QAbstractItemView::clicked, view, cell(a.click));
    if (a.doubleClick)
        QObject::connect(view, &QAbstractItemView::doubleClicked, view, cell(a.doubleClick));
}

} // namespace

void actOnRows(QAbstractItemView* view, RowActions actions)
{
    connectMouse(view, actions);
    view->installEventFilter(new RowKeyFilter(view, std::move(actions)));
}

void takeOnClickEnterOrSpace(QAbstractItemView* view, const std::function<void(int row)>& take)
{
    actOnRows(view, {.click = [take](int row, int) { take(row); }, .enterClicks = true});
}

void onCurrentRow(QTableWidget* grid, const std::function<void(int row)>& act)
{
    QObject::connect(grid, &QTableWidget::currentCellChanged, grid, [act](int row, int, int previousRow, int) {
        if (row >= 0 && row != previousRow)
            act(row);
    });
}

} // namespace vnx::ui
