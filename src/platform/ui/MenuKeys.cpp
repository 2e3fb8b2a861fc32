/*
 * Keeps a window's text fields from claiming the keys of its commands. Qt first sends a key to the
 * focused field as a ShortcutOverride; a field that accepts it gets the key as typing, otherwise
 * the shortcut map does. The filter stops that event for a key an enabled action carries.
 * LetMenuKeysWin hangs one filter per window on its fields, and the actions are looked up at each
 * key, so later changes to them count.
 */
#include "platform/ui/MenuKeys.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vnx::ui {

namespace {

class MenuKeysFilter : public QObject {
public:
    explicit MenuKeysFilter(QWidget* window)
        : QObject(window), m_window(window)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        auto* ke = static_cast<QKeyEvent*>(event);
        if (!(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || fieldsOwn(ke) || !named(ke))
            return false;
        // Not taken by the field: the shortcut map gives the key to the window's command.
        event->ignore();
        // Returning true keeps the event from the field, which could still accept it.
        return true;
    }

private:
    static bool fieldsOwn(const QKeyEvent* ke)
    {
        for (QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo,
                                            QKeySequence::Redo, QKeySequence::SelectAll})
            if (ke->matches(k))
                return true;
        return false;
    }

    bool named(const QKeyEvent* ke) const
    {
        const QKeySequence typed(ke->keyCombination());
        QList<QAction*> actions = m_window->findChildren<QAction*>();
        // findChildren finds the actions the window owns; one owned elsewhere and only added to
        // the window comes from actions().
        actions += m_window->actions();
        for (const QAction* a : actions)
            if (a->isEnabled() && a->shortcutContext() != Qt::WidgetShortcut && a->shortcuts().contains(typed))
                return true;
        return false;
    }

    QWidget* m_window;
};

bool isTextField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

void LetMenuKeysWin(QWidget* window)
{
    // The filter has no meta object of its own: it is found by its name.
    static const QString name = QStringLiteral("vnxMenuKeys");
    QObject* filter = window->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    // A repeated call reuses the filter; installing it again on a field does not make it run
    // twice.
    if (!filter) {
        filter = new MenuKeysFilter(window);
        filter->setObjectName(name);
    }
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isTextField(w))
            w->installEventFilter(filter);
}

} // namespace vnx::ui
