#pragma once
// Marks an entry field by its background and text colour. A style sheet on the field itself, so
// the mark shows under every skin (the skin's style sheet would hide a palette change).
#include <QColor>

class QWidget;

namespace vnx::ui {

// An invalid colour leaves that part as the skin paints it; both invalid clears the mark.
void SetFieldColours(QWidget* w, const QColor& base, const QColor& text = {});

} // namespace vnx::ui
