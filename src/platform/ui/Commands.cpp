/*
 * Tags buttons with a command name in a dynamic property and reads it back to pick the close
 * button nearest the focus. Writing and checking both take their texts from nameOf, so they agree.
 * The search keeps no state: each call looks at the current focus and at which buttons are shown
 * and enabled.
 */
#include "platform/ui/Commands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QVariant>

namespace vnx::ui {

namespace {

const char* nameOf(Command c)
{
    switch (c) {
    case Command::Ends:
        return "ends";
    case Command::Prints:
        return "prints";
    case Command::Deletes:
        return "deletes";
    case Command::Replaces:
        return "replaces";
    }
    return "";
}

bool known(const QString& name)
{
    // A new command must be listed here too, or its buttons count as unknown.
    for (Command c : {Command::Ends, Command::Prints, Command::Deletes, Command::Replaces})
        if (name == QLatin1String(nameOf(c)))
            return true;
    return false;
}

} // namespace

void nameCommand(QAbstractButton* button, Command command)
{
    button->setProperty(kCommandProperty, QString::fromLatin1(nameOf(command)));
}

bool isNamedCommand(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) && known(w->property(kCommandProperty).toString());
}

bool hasUnknownCommandName(const QWidget* w)
{
    // A property never set gives an invalid variant, so an unnamed widget is not reported.
    const QVariant v = w->property(kCommandProperty);
    return v.isValid() && !known(v.toString());
}

namespace {

QList<QAbstractButton*> shownCloseCommands(QWidget* window)
{
    QList<QAbstractButton*> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisible() && b->isEnabled() &&
            b->property(kCommandProperty).toString() == QLatin1String(nameOf(Command::Ends)))
            out << b;
    return out;
}

// How deep below the window the smallest part holding both the button and the focus lies.
int depthAroundFocus(QWidget* window, const QAbstractButton* b)
{
    // With the focus elsewhere the window stands in for it, and every button gets depth 0.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        focus = window;
    const QWidget* common = b->parentWidget();
    while (common && common != window && !common->isAncestorOf(focus))
        common = common->parentWidget();
    // Focus and button in a panel directly under the window give 1; sharing only the window gives
    // 0.
    int depth = 0;
    for (const QWidget* p = common; p && p != window; p = p->parentWidget())
        ++depth;
    return depth;
}

} // namespace

QAbstractButton* closeCommandOf(QWidget* window)
{
    QAbstractButton* best = nullptr;
    int bestDepth = -1;
    // Starting at -1 lets depth 0 win; on a tie the first button found stays.
    for (QAbstractButton* b : shownCloseCommands(window))
        if (const int depth = depthAroundFocus(window, b); depth > bestDepth) {
            best = b;
            bestDepth = depth;
        }
    return best;
}

bool closesPanel(QWidget* window, const QAbstractButton* command)
{
    const int depth = depthAroundFocus(window, command);
    // Depth 1 against another close button's 0 means this command belongs to an inner part.
    for (QAbstractButton* b : shownCloseCommands(window))
        if (b != command && depthAroundFocus(window, b) < depth)
            return true;
    return false;
}

} // namespace vnx::ui
