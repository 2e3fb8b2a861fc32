#include "platform/ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace vnx::ui {

namespace {

const char* const kProperty = "vnxEnterAsTab";

bool isMultiLine(const QWidget* w)
{
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return false;
}

// A button that Enter presses: push and tool buttons, not the check and radio boxes.
QAbstractButton* pressable(QWidget* w)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || !b->isEnabled())
        return nullptr;
    return b;
}

bool hasDefaultButton(const QWidget* window)
{
    for (const QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled() && b->window() == window)
            return true;
    return false;
}

bool takesTabFocus(const QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisible() && !w->focusProxy();
}

// One filter on the application sees the keys of every control, also of those created after
// the window installed the behaviour.
class EnterAsTabFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // The key reaches the focused control first; handle it there, once.
        if (!w || w != QApplication::focusWidget())
            return false;
        if (QAbstractButton* b = pressable(w)) {
            b->click();
            return true;
        }
        QWidget* window = w->window();
        if (!window->property(kProperty).toBool() || isMultiLine(w) || hasDefaultButton(window))
            return false;
        for (QWidget* next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
            if (next->window() == window && takesTabFocus(next)) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }
};

} // namespace

void installEnterKeys()
{
    static EnterAsTabFilter* filter = nullptr;
    if (!filter) {
        filter = new EnterAsTabFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

void installEnterAsTab(QWidget* window)
{
    installEnterKeys();
    window->setProperty(kProperty, true);
}

} // namespace vnx::ui
