#include "platform/ui/RefusedValues.h"

#include "platform/ui/AfterEdit.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/Commands.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/MonthCalendar.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>

namespace vnx::ui {

namespace {

const char* const kGuarded = "vnxHeldWhileRefused";

bool usable(const QWidget* w, const QWidget* window)
{
    return w->window() == window && w->isVisible() && w->isEnabled();
}

// A button inside a control is part of it, no command of the window.
bool partOfControl(const QWidget* b)
{
    for (const QWidget* p = b->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const OptionalDateEdit*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) || qobject_cast<const QLineEdit*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p))
            return true;
    return false;
}

// The window a command belongs to; an action of a menu belongs to the window the menu pops up
// from.
QWidget* windowOf(QObject* command)
{
    QWidget* w = nullptr;
    for (QObject* o = command; o && !w; o = o->parent())
        w = qobject_cast<QWidget*>(o);
    while (w && w->isWindow() && w->windowType() == Qt::Popup && w->parentWidget())
        w = w->parentWidget();
    return w ? w->window() : nullptr;
}

bool isGuardedCommand(QObject* command)
{
    auto* b = qobject_cast<QAbstractButton*>(command);
    if (!b)
        return qobject_cast<QAction*>(command) || qobject_cast<QShortcut*>(command) || qobject_cast<QMenuBar*>(command);
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || partOfControl(b))
        return false;
    // A close of a window whose close stores nothing leaves without storing.
    return b->property(kCommandProperty).toString() != QLatin1String("ends") || closingStores(b->window());
}

// The events that run a command: a press of the mouse (after the focus left the field), Space
// on the focused button, an Alt letter or shortcut.
bool runsCommand(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select;
    }
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

class CommandGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!runsCommand(event) || (event->type() == QEvent::KeyPress && !qobject_cast<QAbstractButton*>(watched)))
            return false;
        return commandHeldBack(watched);
    }
};

CommandGuard* guard()
{
    static auto* g = new CommandGuard(qApp);
    return g;
}

} // namespace

bool refusedFieldTold(QWidget* window, bool later, bool leaving)
{
    const auto counts = [window, leaving](const QWidget* w) { return usable(w, window) && !(leaving && isStoredByNoClose(w)); };
    for (OptionalDateEdit* d : window->findChildren<OptionalDateEdit*>())
        if (counts(d) && !d->lineEdit()->isReadOnly() && d->refuseCommand(later))
            return true;
    for (TimeField* t : window->findChildren<TimeField*>())
        if (counts(t) && !t->isReadOnly() && t->refuseCommand(later))
            return true;
    // A value a window's own check refused at its commit (a number, a code, a cell), its box on
    // the way: the keys go back to it.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && refusalPending(w) && !(leaving && isStoredByNoClose(w))) {
            if (w->isVisible() && w->isEnabled())
                w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    return false;
}

bool commandHeldBack(QObject* command)
{
    if (auto* b = qobject_cast<QAbstractButton*>(command); b && !b->isEnabled())
        return false;
    QWidget* window = windowOf(command);
    if (!window || !isProgramForm(window) || !isGuardedCommand(command))
        return false;
    const auto* b = qobject_cast<QAbstractButton*>(command);
    return refusedFieldTold(window, true, b && b->property(kCommandProperty).toString() == QLatin1String("ends"));
}

void holdBackWhileRefused(QObject* command)
{
    if (command->property(kGuarded).toBool())
        return;
    command->setProperty(kGuarded, true);
    command->installEventFilter(guard());
}

} // namespace vnx::ui
