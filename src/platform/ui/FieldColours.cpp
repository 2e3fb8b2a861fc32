#include "platform/ui/FieldColours.h"

#include <QWidget>

namespace vnx::ui {

void SetFieldColours(QWidget* w, const QColor& base, const QColor& text)
{
    QString css;
    if (base.isValid())
        css += QStringLiteral("background-color: %1;").arg(base.name());
    if (text.isValid())
        css += QStringLiteral("color: %1;").arg(text.name());
    w->setStyleSheet(css);
    // Tests and callers read the colours from the palette as well.
    QPalette p = w->palette();
    if (base.isValid())
        p.setColor(QPalette::Base, base);
    if (text.isValid())
        p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

} // namespace vnx::ui
