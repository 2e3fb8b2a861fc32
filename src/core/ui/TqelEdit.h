#pragma once
// An edit box that shows its text right-aligned or centred while it does not have the focus,
// and left-aligned while the user types in it. A number its rule bounds asks for room to show
// whole.
#include "platform/ui/ValueField.h"

class TqelEdit : public vnx::ui::ValueField {
    Q_OBJECT
    Q_PROPERTY(TAlignment Alignment READ Alignment WRITE setAlignment)

public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    explicit TqelEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return m_alignment; }
    // A different value is stored and shown; the same value changes nothing.
    void setAlignment(TAlignment a);
    using QLineEdit::setAlignment;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void applyAlignment();

    TAlignment m_alignment = taLeftJustify;
    bool m_focused = false;
};
