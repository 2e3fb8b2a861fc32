#include "platform/ui/Commands.h"

#include <QAbstractButton>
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

} // namespace vnx::ui
