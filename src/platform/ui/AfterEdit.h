#pragma once
// A check that refuses a typed value while the edit is being committed (a grid cell's
// itemChanged or cellChanged, a field's editingFinished, a delegate's setModelData) opens no
// window there: the editor is still handing over its text, and a modal loop at that point lets
// the view close and free it under the commit, or a second commit run into the first. The check
// puts the last accepted value back at once; its message follows once the edit has ended.
#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace vnx::ui {

// Runs fn from the event loop once the event being handled is done; never when context is gone.
// False where it will not run (a box of another window is up).
bool afterEdit(QObject* context, std::function<void()> fn);

// The error box of a refused value once the edit has ended; a field refused while it has the
// focus (Enter) has it again afterwards, its text marked, so the next keys correct it.
void refuseAfterEdit(QObject* context, QWidget* field, const QString& message, const QString& title);
// The same where the field's own routine tells the refusal (a date's message).
void refuseAfterEdit(QObject* context, QWidget* field, std::function<void()> tell);
// A refusal of the field waits to be told (refuseAfterEdit).
bool refusalPending(const QWidget* field);

} // namespace vnx::ui
