#pragma once
// A euro amount as the user types it: digits with a decimal comma (and thousands dots), right
// aligned; letters cannot be typed. The text is read with reports::ParseEuro.
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace vnx::ui {

class MoneyField : public QLineEdit {
public:
    explicit MoneyField(QWidget* parent = nullptr)
        : QLineEdit(parent)
    {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]{0,12}(,[0-9]{0,2})?")), this));
        setText(QStringLiteral("0,00"));
        setMaximumWidth(120);
    }
};

} // namespace vnx::ui
