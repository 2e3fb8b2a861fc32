/*
 * Places controls left to right and starts a new row where the next one would pass the right edge.
 * arrange makes the same walk for measuring (heightForWidth) and for placing (setGeometry), so
 * both break rows alike at a given width. setGeometry passes the height it finds on to the widget
 * as its minimum. wrapRow turns an existing box row into such a layout.
 */
#include "platform/ui/FlowLayout.h"

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>

namespace vnx::ui {

FlowLayout::FlowLayout(QWidget* parent)
    : QLayout(parent)
{
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items, not their widgets; takeAt gives nullptr once the list is empty,
    // which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items << item;
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item, since the others can wrap; the height covers one row only.
    QSize size;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width ? gap() : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const int height = arrange(rect, true);
    // A window does not ask its layout for a height for its width: the row's minimum height
    // tells it how many rows the width leaves.
    if (QWidget* row = parentWidget(); row && row->layout() == this) {
        // Keeps what the widget has beyond rect: rows of 60 in a widget 40 high with a rect of 36
        // give 64.
        const int wanted = height + row->height() - rect.height();
        if (row->minimumHeight() != wanted)
            row->setMinimumHeight(wanted);
    }
}

int FlowLayout::gap() const
{
    return spacing() >= 0 ? spacing() : 6;
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // right() is the last pixel inside, hence + 1. In an area 100 wide from 0 with gap 6,
        // widths 40, 40 and 30 start at 0 and 46, and the third would end at 122, so it wraps. The
        // first item of a row stays there however wide it is.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + gap();
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + gap();
        rowHeight = std::max(rowHeight, hint.height());
    }
    const QMargins m = contentsMargins();
    return y + rowHeight - rect.y() + m.bottom();
}

FlowLayout* wrapRow(QBoxLayout* row)
{
    QList<QWidget*> widgets;
    for (int i = 0; i < row->count(); ++i)
        if (QWidget* w = row->itemAt(i)->widget())
            widgets << w;
    const QMargins margins = row->contentsMargins();
    // Read while the row still lies in its parent, from which an unset spacing is taken.
    const int spacing = row->spacing();
    QWidget* owner = nullptr;
    if (auto* outer = qobject_cast<QBoxLayout*>(row->parent())) {
        // A widget of its own carries the rows' height to the window.
        const int at = outer->indexOf(row);
        outer->removeItem(row);
        owner = new QWidget;
        outer->insertWidget(at, owner);
    } else {
        owner = qobject_cast<QWidget*>(row->parent());
    }
    // Goes before the new layout is made, because a widget that has a layout accepts no second
    // one.
    delete row;
    auto* flow = new FlowLayout(owner);
    flow->setContentsMargins(margins);
    flow->setSpacing(spacing);
    for (QWidget* w : widgets)
        flow->addWidget(w);
    return flow;
}

} // namespace vnx::ui
