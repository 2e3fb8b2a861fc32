#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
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
        QWidget* window = w->window();
        if (!window->property(kProperty).toBool() || isMultiLine(w))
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

void installEnterAsTab(QWidget* window)
{
    static EnterAsTabFilter* filter = nullptr;
    if (!filter) {
        filter = new EnterAsTabFilter(qApp);
        qApp->installEventFilter(filter);
    }
    window->setProperty(kProperty, true);
}

} // namespace vnx::ui
