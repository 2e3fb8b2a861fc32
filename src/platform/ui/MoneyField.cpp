#include "platform/ui/MoneyField.h"

#include "platform/db/EuroText.h"
#include "platform/db/Values.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

namespace vnx::ui {

MoneyField::MoneyField(QWidget* parent, bool negative)
    : ValueField(parent), m_negative(negative), m_rule(new QRegularExpressionValidator(this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    takeWholeDigits(9);
    setValidator(m_rule);
    setText(textOf(0));
    setMaximumWidth(120);
}

void MoneyField::takeWholeDigits(int digits)
{
    const QString rule = QStringLiteral("%1[0-9]{0,%2}(,[0-9]{0,2})?").arg(m_negative ? QStringLiteral("-?") : QString()).arg(digits);
    m_rule->setRegularExpression(QRegularExpression(rule));
    updateGeometry();
}

void MoneyField::setMostCharacters(int n)
{
    // The comma and two places, and the sign where it takes one.
    takeWholeDigits(std::max(1, n - 3 - (m_negative ? 1 : 0)));
}

double MoneyField::valueOf(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    if (t.isEmpty() || t == QLatin1String("-"))
        return 0;
    return db::roundMoney(t.toDouble());
}

QString MoneyField::textOf(double amount)
{
    return db::euroText(amount);
}

double MoneyField::value() const
{
    return valueOf(text());
}

void MoneyField::setValue(double amount)
{
    setText(textOf(amount));
}

void MoneyField::focusInEvent(QFocusEvent* e)
{
    ValueField::focusInEvent(e);
    // After the click that brought the focus has placed the cursor.
    if (e->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
}

void MoneyField::focusOutEvent(QFocusEvent* e)
{
    ValueField::focusOutEvent(e);
    // What is stored, shown as it will be read back: "" as 0,00, "12,5" as 12,50.
    const QString shown = textOf(value());
    if (shown != text())
        setText(shown);
}

} // namespace vnx::ui
