#include "platform/ui/SpeedButton.h"

#include <QFontMetrics>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace vnx::ui {

namespace {

// What cannot be broken: a word, or the part of a long word up to a soft hyphen, where the
// line may break with a hyphen.
QStringList unbreakable(const QString& caption)
{
    QStringList out;
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(QChar(QChar::SoftHyphen));
        for (int i = 0; i < parts.size(); ++i)
            out << (i + 1 < parts.size() ? parts[i] + QLatin1Char('-') : parts[i]);
    }
    return out;
}

// The caption's font, made smaller until every word fits the width and the lines the height.
QFont fittingFont(QFont font, const QString& caption, const QRect& area)
{
    const QStringList words = unbreakable(caption);
    while (font.pointSizeF() > 6.0) {
        const QFontMetrics fm(font);
        bool fits = fm.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, caption).height() <= area.height();
        for (const QString& w : words)
            fits = fits && fm.horizontalAdvance(w) <= area.width();
        if (fits)
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return font;
}

} // namespace

SpeedButton::SpeedButton(QWidget* parent)
    : QToolButton(parent)
{
    // Takes Tab like every other command of its window.
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void SpeedButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear(); // the frame from the style, the caption wrapped by us
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    QRect r = rect().adjusted(4, 2, -4, -2);
    if (opt.state & (QStyle::State_Sunken | QStyle::State_On))
        r.translate(1, 1);
    if (font().pointSizeF() > 0)
        p.setFont(fittingFont(font(), caption, r));
    style()->drawItemText(&p, r, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(), isEnabled(), caption, foregroundRole());
}

} // namespace vnx::ui
