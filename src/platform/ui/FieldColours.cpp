#include "platform/ui/FieldColours.h"

#include <QStyle>
#include <QWidget>

namespace vnx::ui {

namespace {

const char* const kMarkProperty = "vnxFieldMark";

QString declarations(const QColor& base, const QColor& text)
{
    QString css;
    if (base.isValid())
        css += QStringLiteral("background-color: %1;").arg(base.name());
    if (text.isValid())
        css += QStringLiteral("color: %1;").arg(text.name());
    return css;
}

} // namespace

void SetFieldColours(QWidget* w, const QColor& base, const QColor& text)
{
    w->setStyleSheet(declarations(base, text));
    // Tests and callers read the colours from the palette as well.
    QPalette p = w->palette();
    if (base.isValid())
        p.setColor(QPalette::Base, base);
    if (text.isValid())
        p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

void InstallFieldMarks(QWidget* container, std::initializer_list<FieldMark> marks)
{
    QString css;
    for (const FieldMark& m : marks) {
        // Typed selectors: a rule is tried only on controls of its type, where "*" had every
        // control read the property for every rule. The inner line edit of a spin box or combo
        // box through the child combinator: a descendant selector would walk the parents.
        const QString attr = QStringLiteral("[%1=\"%2\"]").arg(QLatin1String(kMarkProperty), QLatin1String(m.name));
        QStringList sel;
        for (const char* type : {"QLabel", "QLineEdit", "QAbstractSpinBox", "QComboBox"})
            sel << QLatin1String(type) + attr;
        for (const char* type : {"QAbstractSpinBox", "QComboBox"})
            sel << QLatin1String(type) + attr + QStringLiteral(" > QLineEdit");
        css += sel.join(QStringLiteral(", ")) + QStringLiteral(" { ") + declarations(m.base, m.text) + QStringLiteral(" }\n");
    }
    container->setStyleSheet(css);
}

void SetFieldMark(QWidget* field, const char* mark)
{
    const QString name = QString::fromLatin1(mark ? mark : "");
    if (field->property(kMarkProperty).toString() == name)
        return;
    field->setProperty(kMarkProperty, name);
    if (!field->testAttribute(Qt::WA_WState_Polished))
        return;
    // A property selector is matched at polish: the field and its inner parts are polished again.
    QStyle* s = field->style();
    s->unpolish(field);
    s->polish(field);
    for (QWidget* inner : field->findChildren<QWidget*>()) {
        inner->style()->unpolish(inner);
        inner->style()->polish(inner);
    }
    field->update();
}

QString FieldMarkOf(const QWidget* field)
{
    return field->property(kMarkProperty).toString();
}

} // namespace vnx::ui
