#pragma once
// Whether a key press types a character into an edit: not a shortcut (Ctrl or Alt held) and not
// a control character (Backspace, Tab, Enter, Escape). Key filters that drop letters let the
// others through, so Ctrl+A, Ctrl+C and the like keep their work.
#include <QKeyEvent>

namespace vnx::ui {

inline bool KeyTypesText(const QKeyEvent* key)
{
    const QString t = key->text();
    return !t.isEmpty() && t.at(0).category() != QChar::Other_Control && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace vnx::ui
