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
    const QVariant v = w->property(kCommandProperty);
    return v.isValid() && !known(v.toString());
}

QAbstractButton* closeCommandOf(QWidget* window)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != window)
        focus = window;
    QAbstractButton* best = nullptr;
    int bestDepth = -1;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled() ||
            b->property(kCommandProperty).toString() != QLatin1String(nameOf(Command::Ends)))
            continue;
        // How deep the smallest part holding both the button and the focus lies.
        const QWidget* common = b->parentWidget();
        while (common && common != window && !common->isAncestorOf(focus))
            common = common->parentWidget();
        int depth = 0;
        for (const QWidget* p = common; p && p != window; p = p->parentWidget())
            ++depth;
        if (depth > bestDepth) {
            best = b;
            bestDepth = depth;
        }
    }
    return best;
}

} // namespace vnx::ui
