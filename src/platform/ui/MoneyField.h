#pragma once
// The one entry field of every euro amount: digits, one decimal comma with up to two places and,
// where the amount may be negative, a leading minus sign are all it takes as they are typed
// (letters and dots never reach it). Left, it shows the amount it holds ("1000,00"); an empty
// field holds 0. Entered, by a click too, it selects its amount, so that what is typed takes its
// place. It asks for room for the widest amount it takes, or for the one a window gives.
#include "platform/ui/ValueField.h"

class QRegularExpressionValidator;

namespace vnx::ui {

class MoneyField : public ValueField {
public:
    explicit MoneyField(QWidget* parent = nullptr, bool negative = true);

    // Takes amounts of at most n characters, in the form it shows them when left ("1234567,00"
    // for 10), where a window bounds its amounts; the room it asks for follows.
    void setMostCharacters(int n);

    double value() const;
    void setValue(double amount);
    // The amount of a text the field takes; 0 for an empty one.
    static double valueOf(const QString& text);
    // "1234,50", "-3,00".
    static QString textOf(double amount);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void takeWholeDigits(int digits);

    bool m_negative;
    QRegularExpressionValidator* m_rule;
};

} // namespace vnx::ui
