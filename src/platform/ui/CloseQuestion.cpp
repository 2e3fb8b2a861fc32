#include "platform/ui/CloseQuestion.h"

#include "platform/Dialogs.h"
#include "platform/ui/RefusedValues.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace vnx::ui {

namespace {

class ChangesHook : public QObject {
public:
    ChangesHook(QWidget* window, TypedChanges c) : QObject(window), changes(std::move(c)) {}
    TypedChanges changes;
};

ChangesHook* hookOf(const QWidget* window)
{
    for (QObject* o : window->children())
        if (auto* h = dynamic_cast<ChangesHook*>(o))
            return h;
    return nullptr;
}

} // namespace

void askBeforeClosingStores(QWidget* window, TypedChanges changes)
{
    if (ChangesHook* old = hookOf(window))
        delete old;
    new ChangesHook(window, std::move(changes));
}

bool closingStores(const QWidget* window)
{
    return hookOf(window) != nullptr;
}

void closeByEscape(QWidget* window)
{
    ChangesHook* hook = hookOf(window);
    if (!hook) {
        window->close();
        return;
    }
    const TypedChanges& c = hook->changes;
    if (refusedFieldTold(window) || (c.valuesTaken && !c.valuesTaken()))
        return;
    if (!c.pending || !c.pending()) {
        window->close();
        return;
    }
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<QWidget> guard = window;
    switch (dialogs().show(MsgKind::Question, QStringLiteral("Änderungen speichern?"), Buttons::YesNoCancel, Answer::Yes, {})) {
    case Answer::Yes:
        window->close();
        return;
    case Answer::No:
        if (c.drop)
            c.drop();
        if (guard)
            window->close();
        return;
    default:
        if (guard && focus && focus->window() == window)
            focus->setFocus(Qt::OtherFocusReason);
        return;
    }
}

} // namespace vnx::ui
