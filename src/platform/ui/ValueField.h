#pragma once
// A line edit for values of a known longest text (a date, a time, an amount, a number its rule
// bounds): it asks its layout for room to show that text whole, as its size hint and minimum,
// in whatever font and padding the look gives it. Where no longest text is given, the widest
// number its validator or input mask takes is the longest; a free text asks for nothing more.
#include <QLineEdit>

namespace vnx::ui {

// The widest text of a date field ("dd.MM.yyyy").
inline QString widestDate()
{
    return QStringLiteral("29.05.2000");
}

class ValueField : public QLineEdit {
    Q_OBJECT

public:
    explicit ValueField(QWidget* parent = nullptr, const QString& longest = {});

    void setLongestValue(const QString& text);
    QString longestValue() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QString m_longest;
};

} // namespace vnx::ui
