/*
 * Moves the keyboard focus into a panel when it is shown and back to the earlier control when it
 * is hidden. Each panel carries one filter object as its child, which remembers that control from
 * show to hide. The control is named either by showWithFocus directly or, after
 * focusBackWhenHidden, by the filter itself at each show event.
 */
#include "platform/ui/PanelFocus.h"

#include "platform/ui/TStringAlignGrid.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPointer>
#include <QTableView>
#include <QWidget>

namespace vnx::ui {

namespace {

// Gives the focus back when its panel is hidden with the focus inside. Only an explicit hide
// counts: a panel hidden with its window (closing) moves no focus.
class FocusBack : public QObject {
public:
    explicit FocusBack(QWidget* panel) : QObject(panel), m_panel(panel) { panel->installEventFilter(this); }

    void setOpener(QWidget* opener) { m_opener = opener; }
    void noteOpenerWhenShown() { m_noteOnShow = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_panel && event->type() == QEvent::Show && m_noteOnShow) {
            QWidget* from = m_panel->window()->focusWidget();
            // With no focus in the window this stores null, and the next hide then moves nothing.
            if (from != m_panel && !m_panel->isAncestorOf(from))
                m_opener = from;
            return false;
        }
        // When only a parent is hidden the panel gets a Hide event too, but isHidden() stays
        // false.
        if (watched != m_panel || event->type() != QEvent::Hide || !m_panel->isHidden())
            return false;
        QWidget* now = m_panel->window()->focusWidget();
        // A focus that already stands outside the panel is left where it is.
        if (m_opener && m_opener->isVisible() && m_opener->isEnabled() && (!now || m_panel->isAncestorOf(now)))
            m_opener->setFocus(Qt::OtherFocusReason);
        m_opener = nullptr;
        return false;
    }

private:
    QWidget* m_panel;
    // Turns null by itself when the control is deleted while the panel is open.
    QPointer<QWidget> m_opener;
    bool m_noteOnShow = false;
};

// One filter per panel: a second call finds the first, so opener and flag are shared by both ways
// of showing.
FocusBack* focusBackOf(QWidget* panel)
{
    for (QObject* o : panel->children())
        if (auto* b = dynamic_cast<FocusBack*>(o))
            return b;
    return new FocusBack(panel);
}

// The first data row's first shown cell: below a grid's fixed rows.
QModelIndex firstCell(const QAbstractItemView* view)
{
    const QAbstractItemModel* m = view->model();
    int row = 0;
    if (const auto* g = qobject_cast<const TStringAlignGrid*>(view))
        row = g->fixedRows();
    // Stops at the last column even if that is hidden too; with columns 0 and 1 of 3 hidden it
    // gives 2.
    int col = 0;
    if (const auto* t = qobject_cast<const QTableView*>(view))
        while (col + 1 < m->columnCount() && t->isColumnHidden(col))
            ++col;
    // A grid with one fixed row and no data has row 1 of 1, so the index is invalid.
    return row < m->rowCount() ? m->index(row, col) : QModelIndex();
}

void focusOnRow(QAbstractItemView* view)
{
    if (!view->model())
        return;
    QModelIndex current = view->currentIndex();
    const auto* t = qobject_cast<const QTableView*>(view);
    // Keeps the row and only moves sideways to a shown column.
    if (current.isValid() && t && t->isColumnHidden(current.column()))
        current = current.siblingAtColumn(firstCell(view).column());
    if (const auto* g = qobject_cast<const TStringAlignGrid*>(view); current.isValid() && g && current.row() < g->fixedRows())
        current = {};
    if (!current.isValid())
        current = firstCell(view);
    if (current.isValid() && current != view->currentIndex())
        view->setCurrentIndex(current);
    if (current.isValid())
        view->scrollTo(current);
}

} // namespace

void showWithFocus(QWidget* panel, QWidget* focus, PanelRow row)
{
    FocusBack* back = focusBackOf(panel);
    // Read before the panel is shown and takes the focus, or the opener would be lost.
    QWidget* from = panel->window()->focusWidget();
    if (from != panel && !panel->isAncestorOf(from))
        back->setOpener(from);
    panel->show();
    panel->raise();
    if (auto* view = qobject_cast<QAbstractItemView*>(focus); view && row == PanelRow::FirstWhenNone)
        focusOnRow(view);
    focus->setFocus(Qt::OtherFocusReason);
}

void focusBackWhenHidden(QWidget* panel)
{
    focusBackOf(panel)->noteOpenerWhenShown();
}

void toggleWithFocus(QWidget* panel, QWidget* focus)
{
    if (panel->isHidden())
        showWithFocus(panel, focus);
    else
        panel->hide();
}

} // namespace vnx::ui
