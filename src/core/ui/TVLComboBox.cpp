#include "core/ui/TVLComboBox.h"

#include <QCollator>
#include <algorithm>
#include <vector>

TVLComboBox::TVLComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // A filled list starts without a selection, as the windows expect; the blank placeholder
    // keeps the combo box from choosing the first item on its own.
    setPlaceholderText(QStringLiteral(" "));
}

QString TVLComboBox::Actual()
{
    m_cached.clear();
    const int i = currentIndex();
    if (i != -1 && i < m_values.size())
        m_cached = m_values.at(i);
    return m_cached;
}

int TVLComboBox::ActualInt() const
{
    bool ok = false;
    const int v = m_cached.trimmed().toInt(&ok);
    return ok ? v : 0;
}

void TVLComboBox::clear()
{
    QComboBox::clear();
    m_values.clear();
}

void TVLComboBox::SortByText()
{
    struct Entry {
        QString line; // what is compared: text ";" value
        QString text;
        QString value;
    };
    const int n = count();
    const bool withValues = m_values.size() >= n;
    std::vector<Entry> entries;
    entries.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QString value = withValues ? m_values.at(i) : QString();
        entries.push_back({itemText(i) + QLatin1Char(';') + value, itemText(i), value});
    }
    QCollator coll; // the user's locale
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry& a, const Entry& b) { return coll.compare(a.line, b.line) < 0; });
    // Text and value are kept whole, also when a text contains the separator.
    clear();
    for (const Entry& e : entries) {
        addItem(e.text);
        m_values << e.value;
    }
}
