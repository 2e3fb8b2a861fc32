#pragma once
// A multi-line text field that holds at most a number of characters, as a line edit's maxLength
// does: what is typed or pasted beyond it is refused where it went in; the rest of the text and
// the cursor stay where the user has them.
class QPlainTextEdit;

namespace vnx::ui {

void limitText(QPlainTextEdit* edit, int most);

} // namespace vnx::ui
