#include "platform/ui/ValueField.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QValidator>

namespace vnx::ui {

namespace {

// A rule that takes more digits than this bounds no length a field could show.
constexpr int kMostDigits = 15;

bool takes(const QLineEdit* e, QString text)
{
    int pos = 0;
    return text.size() <= e->maxLength() && e->validator()->validate(text, pos) == QValidator::Acceptable;
}

// The widest number the field's rule takes: as many digits as it takes, with a sign and two
// decimals where it takes them.
QString widestNumber(const QLineEdit* e)
{
    QString digits;
    while (digits.size() <= kMostDigits && takes(e, digits + QLatin1Char('8')))
        digits += QLatin1Char('8');
    if (digits.isEmpty() || digits.size() > kMostDigits)
        return {};
    QString number = digits;
    if (takes(e, QLatin1Char('-') + number))
        number.prepend(QLatin1Char('-'));
    if (takes(e, number + QStringLiteral(",88")))
        number += QStringLiteral(",88");
    return number;
}

// The width the field needs to show text whole, as the line edit measures its own size.
int widthFor(const QLineEdit* e, const QString& text)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    o.midLineWidth = 0;
    o.state |= QStyle::State_Sunken;
    const QFontMetrics fm = e->fontMetrics();
    const QMargins tm = e->textMargins();
    // The icons of its actions (a calendar at its end) take room beside the text, as the line
    // edit lays them out.
    int icons = 0;
    for (const QToolButton* b : e->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(e))
            icons += e->style()->pixelMetric(QStyle::PM_LineEditIconSize, nullptr, e) + 6 +
                     e->style()->pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, e);
    // The line edit keeps 2 px on each side and a pixel for the cursor.
    const int w = fm.horizontalAdvance(text) + 2 * 2 + 1 + tm.left() + tm.right() + icons;
    return e->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(w, fm.height() + tm.top() + tm.bottom()), e).width();
}

// The field's longest value by its input mask or validator.
QString longestOfRule(const QLineEdit* e)
{
    if (!e->inputMask().isEmpty()) {
        // The mask's blanks shown filled with digits.
        QLineEdit filled;
        filled.setInputMask(e->inputMask());
        filled.setText(QString(e->inputMask().size(), QLatin1Char('8')));
        return filled.displayText();
    }
    if (e->validator())
        return widestNumber(e);
    return {};
}

} // namespace

ValueField::ValueField(QWidget* parent, const QString& longest)
    : QLineEdit(parent), m_longest(longest)
{
}

void ValueField::setLongestValue(const QString& text)
{
    if (text == m_longest)
        return;
    m_longest = text;
    updateGeometry();
}

QString ValueField::longestValue() const
{
    return m_longest.isEmpty() ? longestOfRule(this) : m_longest;
}

QSize ValueField::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    if (const QString longest = longestValue(); !longest.isEmpty())
        s.setWidth(std::max(s.width(), widthFor(this, longest)));
    return s;
}

QSize ValueField::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    if (const QString longest = longestValue(); !longest.isEmpty())
        s.setWidth(std::max(s.width(), widthFor(this, longest)));
    return s;
}

} // namespace vnx::ui
