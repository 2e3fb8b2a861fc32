#pragma once
// The message boxes of the running program: German buttons, text shown as plain text.
#include "platform/Dialogs.h"

class QWidget;

namespace vnx::ui {

class QtDialogs : public Dialogs {
public:
    Answer show(MsgKind kind, const QString& text, Buttons buttons, Answer defaultAnswer, const QString& title) override;
};

} // namespace vnx::ui
