/*
 * Lets chosen columns of a grid be edited in place while the grid keeps its look. editInPlace puts
 * a delegate in front of the grid's own one: painting, size and help go to the old delegate,
 * editors and keys are handled here. The same object filters the grid's events and, through Qt,
 * those of its open editor. The columns are also kept in a property of the grid, from which
 * editableColumns reads them for code that makes cells later.
 */
#include "platform/ui/GridEditing.h"

#include "platform/ui/TStringAlignGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>

namespace vnx::ui {

namespace {

const char* const kColumns = "editableColumns";

bool isEnter(const QKeyEvent* key)
{
    // The Enter key of the number pad carries KeypadModifier, so that one is ignored.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Edits the cells and paints them with the grid's own delegate.
class InPlaceDelegate : public QStyledItemDelegate {
public:
    InPlaceDelegate(TStringAlignGrid* grid, QAbstractItemDelegate* look, QList<int> columns, CellEdited edited)
        : QStyledItemDelegate(grid), m_grid(grid), m_look(look), m_columns(std::move(columns)), m_edited(std::move(edited))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_look->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_look->sizeHint(option, index);
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index) override
    {
        return m_look->helpEvent(event, view, option, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Without an editor the cell stays closed, whatever its item flags say.
        return takesTyping(index.column(), index.row()) ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Taken before the base class writes the editor's value. m_edited runs within the commit,
        // when the model already holds the new text, and not at all if the text is the same.
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data(Qt::EditRole).toString() != before && m_edited)
            m_edited(index.column(), index.row(), before);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The base class treats the object it filters as an editor, so the grid's own events must
        // not reach it.
        if (event->type() != QEvent::KeyPress)
            return object != m_grid && QStyledItemDelegate::eventFilter(object, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the grid: on to the cell below, as after typing.
        if (object == m_grid) {
            if (!isEnter(key))
                return false;
            // Hidden rows are skipped. On the last visible row nothing moves, but the key is still
            // used up.
            for (int r = m_grid->currentRow() + 1; r < m_grid->rowCount(); ++r)
                if (!m_grid->isRowHidden(r)) {
                    // currentColumn is -1 when no cell is current; column 0 is taken then.
                    m_grid->setCurrentCell(r, std::max(0, m_grid->currentColumn()));
                    break;
                }
            return true;
        }
        // In the editor Enter and Tab keep the value and then act on the grid as they do there
        // (Qt's own Tab would open the next cell's editor).
        auto* editor = qobject_cast<QWidget*>(object);
        // Where the grid uses Tab to go from cell to cell, Tab is left to Qt's handling.
        const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                         (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier && !m_grid->tabKeyNavigation();
        if (editor && (isEnter(key) || tab)) {
            const QPointer<TStringAlignGrid> grid = m_grid;
            // The value must be stored before the editor closes. NoHint keeps Qt from opening
            // another editor, as the key sent below decides where to go.
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (grid) {
                // A sent Enter comes back into this filter with the grid as its object and moves
                // to the row below; a Tab goes on to the grid.
                QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
                QApplication::sendEvent(grid, &again);
            }
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    bool takesTyping(int col, int row) const
    {
        // Fixed rows are headings: with fixedRows() at 1, row 0 never takes an editor.
        if (!m_columns.contains(col) || row < m_grid->fixedRows() || row >= m_grid->rowCount() || m_grid->isRowHidden(row))
            return false;
        // An empty row is no record: nothing to correct there.
        for (int c = 0; c < m_grid->columnCount(); ++c)
            if (!m_grid->cell(c, row).isEmpty())
                return true;
        return false;
    }

    TStringAlignGrid* m_grid;
    QAbstractItemDelegate* m_look;
    QList<int> m_columns;
    CellEdited m_edited;
};

} // namespace

void editInPlace(TStringAlignGrid* grid, const QList<int>& columns, CellEdited edited)
{
    QVariantList cols;
    for (int c : columns)
        cols << c;
    grid->setProperty(kColumns, cols);
    // The old delegate is fetched before it is replaced. The view does not own its delegates, so
    // replacing it leaves it alive for m_look.
    auto* delegate = new InPlaceDelegate(grid, grid->itemDelegate(), columns, std::move(edited));
    grid->setItemDelegate(delegate);
    // Qt installs the delegate as filter on editors only; the grid needs it for Enter outside an
    // editor.
    grid->installEventFilter(delegate);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    // Cells made before: read-only outside the columns.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* it = grid->item(r, c); it && (r < grid->fixedRows() || !columns.contains(c)))
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
}

QList<int> editableColumns(const TStringAlignGrid* grid)
{
    QList<int> cols;
    // A grid without the property gives an empty list here.
    for (const QVariant& v : grid->property(kColumns).toList())
        cols << v.toInt();
    return cols;
}

QTableWidgetItem* newGridCell(const QList<int>& editable, int col, const QString& text)
{
    auto* it = new QTableWidgetItem(text);
    // An empty list leaves the item's default flags untouched instead of locking the cell.
    if (!editable.isEmpty() && !editable.contains(col))
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

} // namespace vnx::ui
