#include "platform/ui/FocusMarkStyle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace vnx::ui {

namespace {

bool keyboardFocus(const QStyleOption* o)
{
    return (o->state & QStyle::State_HasFocus) && (o->state & QStyle::State_KeyboardFocusChange) && (o->state & QStyle::State_Enabled);
}

// A line of two pixels along the inside of r.
void mark(QPainter* p, const QRect& r, const QColor& colour)
{
    p->save();
    QPen pen(colour, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->setRenderHint(QPainter::Antialiasing, false);
    p->drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    p->restore();
}

QColor markColour(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Highlight);
}

} // namespace

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // The current cell of a grid or list: a line that stands out from the cell, marked or not.
    if (element == PE_FrameFocusRect && qobject_cast<const QAbstractItemView*>(widget)) {
        const auto* f = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        const QColor highlight = markColour(option->palette);
        const bool onHighlight = f && f->backgroundColor == highlight;
        mark(painter, option->rect, onHighlight ? option->palette.color(QPalette::Active, QPalette::HighlightedText) : highlight);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!keyboardFocus(option))
        return;
    // The cell marks where in a grid; the frame says the grid has the keys, also when it is empty.
    if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget))
        mark(painter, option->rect, markColour(option->palette));
    // Qt draws the default button as if focused, and its faint focus frame is lost on a toggle's
    // pressed look: the focused one gets a line inside.
    if (element == CE_PushButton) {
        const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option);
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if ((b && (b->features & QStyleOptionButton::DefaultButton)) || (button && button->isCheckable()))
            mark(painter, option->rect.adjusted(2, 2, -2, -2), markColour(option->palette));
    }
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_ToolButton || control == CC_Slider) && keyboardFocus(option))
        mark(painter, option->rect, markColour(option->palette));
}

void installFocusMarkStyle()
{
    if (!dynamic_cast<FocusMarkStyle*>(QApplication::style()))
        QApplication::setStyle(new FocusMarkStyle);
}

} // namespace vnx::ui
