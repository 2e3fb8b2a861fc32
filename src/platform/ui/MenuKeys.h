#pragma once
// A window's menu keys work from every field of that window: a text field takes a Ctrl or Alt
// key before the window's shortcuts (under the Linux desktops' bindings Ctrl+E is a line edit's
// end of line, Ctrl+D its forward delete), so the key a menu names went to the field instead.
class QWidget;

namespace vnx::ui {

// The enabled commands of window that carry a shortcut win over its text fields (line edits,
// spin and combo boxes, texts), except the clipboard, undo and select-all keys, which stay the
// field's. Covers the fields the window has now; call again after building more.
void LetMenuKeysWin(QWidget* window);

} // namespace vnx::ui
