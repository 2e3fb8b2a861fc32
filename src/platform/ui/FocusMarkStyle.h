#pragma once
// The application's style: Qt's own, with the control the keyboard stands on marked where Qt
// leaves it unmarked or marks it faintly (the current cell of a grid or list, the frame of grids, lists, texts and scroll areas, tool buttons, sliders,
// the default button, toggles). A skin's style sheet draws over it; what the sheet leaves to the style
// keeps the mark.
#include <QProxyStyle>

namespace vnx::ui {

class FocusMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

// Sets the style on the application once.
void installFocusMarkStyle();

} // namespace vnx::ui
