/*
 * Moves the keyboard focus out of a group of controls on Ctrl+Tab or Ctrl+Shift+Tab.
 * leaveGroupOnCtrlTab checks the key and the focus, then focusPastGroup walks Qt's focus chain to
 * a control outside.
 */
#include "platform/ui/FocusGroup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vnx::ui {

bool takesTabFocus(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisible() && !w->focusProxy();
}

QWidget* focusPastGroup(QWidget* from, const QWidget* group, bool forward)
{
    QWidget* window = from->window();
    // The chain is a ring, so the walk may pass the window's end and stops when it is back at
    // from.
    for (QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() == window && takesTabFocus(w) && w != group && !group->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

bool leaveGroupOnCtrlTab(QWidget* group, const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool forward = key->key() == Qt::Key_Tab && mods == Qt::ControlModifier;
    // Shift+Tab can arrive as Backtab or as Tab with Shift.
    const bool back = (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab) && mods == (Qt::ControlModifier | Qt::ShiftModifier);
    if (!forward && !back)
        return false;
    QWidget* from = QApplication::focusWidget();
    if (!from || (from != group && !group->isAncestorOf(from)))
        return false;
    if (QWidget* to = focusPastGroup(from, group, forward))
        to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // The key counts as used even when no control outside was found.
    return true;
}

} // namespace vnx::ui
