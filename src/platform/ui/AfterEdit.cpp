#include "platform/ui/AfterEdit.h"

#include "platform/Dialogs.h"
#include "platform/ui/EnterAsTab.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vnx::ui {

namespace {

constexpr const char* kPending = "vnxRefusalPending";

// A field also counts as left when a box of its window takes the focus from it: no edit of the
// user has ended there, and a check run again would answer its own box with another.
bool anotherWindowUp(QObject* context)
{
    const QWidget* modal = QApplication::activeModalWidget();
    const auto* w = qobject_cast<QWidget*>(context);
    return modal && w && modal != w->window();
}

} // namespace

bool afterEdit(QObject* context, std::function<void()> fn)
{
    if (anotherWindowUp(context))
        return false;
    // The context object guards the call: a window closed meanwhile gets no late box.
    QTimer::singleShot(0, context, std::move(fn));
    return true;
}

bool refusalPending(const QWidget* field)
{
    return field->property(kPending).toBool();
}

void refuseAfterEdit(QObject* context, QWidget* field, std::function<void()> tell)
{
    if (anotherWindowUp(context))
        return;
    if (field) {
        backAfterCheck(field);
        // The box takes the focus from the field, which some fields count as being left again:
        // one box for a refusal.
        if (field->property(kPending).toBool())
            return;
        field->setProperty(kPending, true);
    }
    // Refused while the user is still in it (Enter): the keys stay there. Left by Tab or a click,
    // the focus stays where the user put it, so a field that keeps refusing never traps Tab.
    const QWidget* focus = QApplication::focusWidget();
    const bool stillIn = field && focus && (focus == field || focus == field->focusProxy() || field->isAncestorOf(focus));
    const QPointer<QWidget> back = stillIn ? field : nullptr;
    const QPointer<QWidget> pending = field;
    afterEdit(context, [back, pending, tell = std::move(tell)] {
        tell();
        if (pending)
            pending->setProperty(kPending, false);
        if (!back || !back->isVisible() || !back->isEnabled())
            return;
        back->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(back->focusProxy() ? back->focusProxy() : back.data()))
            line->selectAll();
    });
}

void refuseAfterEdit(QObject* context, QWidget* field, const QString& message, const QString& title)
{
    refuseAfterEdit(context, field, [message, title] { dialogs().error(message, title); });
}

} // namespace vnx::ui
