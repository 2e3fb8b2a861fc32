#pragma once
// The one entry field of every euro amount: digits, one decimal comma with up to two places and,
// where the amount may be negative, a leading minus sign are all it takes as they are typed
// (letters and dots never reach it). Left, it shows the amount it holds ("1000,00"); an empty
// field holds 0.
#include <QLineEdit>

namespace vnx::ui {

class MoneyField : public QLineEdit {
public:
    explicit MoneyField(QWidget* parent = nullptr, bool negative = true);

    double value() const;
    void setValue(double amount);
    // The amount of a text the field takes; 0 for an empty one.
    static double valueOf(const QString& text);
    // "1234,50", "-3,00".
    static QString textOf(double amount);

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

} // namespace vnx::ui
