/*
 * Keeps a list of keys parallel to the items of a combo box and works out its size hints,
 * optionally from a text width that several boxes share. Actual copies the key of the current
 * selection into a cache and ActualInt reads only that cache, so Actual has to run first after a
 * new selection. Code that adds an item appends its key itself.
 */
#include "core/ui/TVLComboBox.h"

#include <QAbstractItemModel>
#include <QCollator>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>
#include <vector>

// The font alone is the lookup key, so fm has to belong to that font. The first call for a font
// measures the texts, later ones return the stored width.
int ItemTextWidth::widest(const QFont& font, const QFontMetrics& fm) const
{
    for (const auto& [f, width] : m_byFont)
        if (f == font)
            return width;
    int width = 0;
    for (const QString& text : m_texts)
        width = std::max(width, fm.boundingRect(text).width());
    m_byFont.emplace_back(font, width);
    return width;
}

TVLComboBox::TVLComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // A filled list starts without a selection, as the windows expect; the blank placeholder
    // keeps the combo box from choosing the first item on its own.
    setPlaceholderText(QStringLiteral(" "));
}

QString TVLComboBox::Actual()
{
    // Emptied first, so that without a selection, or with fewer keys than items, the key of an
    // earlier read does not survive.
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
    // Not virtual in QComboBox: a call through a QComboBox pointer would empty the items but leave
    // the keys.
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
    // With fewer keys than items, each entry gets an empty key; surplus keys are dropped.
    const bool withValues = m_values.size() >= n;
    std::vector<Entry> entries;
    entries.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QString value = withValues ? m_values.at(i) : QString();
        // Equal texts are ordered by key, compared as text: "Nord;12" comes before "Nord;7".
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

void TVLComboBox::setItemTextWidth(std::shared_ptr<const ItemTextWidth> widths)
{
    m_widths = widths && !widths->isEmpty() ? std::move(widths) : nullptr;
    if (!m_widths)
        return;
    // Call this after filling, since the next change to the items drops the widths. Unique
    // connections keep repeated calls from connecting twice.
    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this, &TVLComboBox::dropItemTextWidth, Qt::UniqueConnection);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &TVLComboBox::dropItemTextWidth, Qt::UniqueConnection);
    connect(m, &QAbstractItemModel::modelReset, this, &TVLComboBox::dropItemTextWidth, Qt::UniqueConnection);
    connect(m, &QAbstractItemModel::dataChanged, this, &TVLComboBox::dropItemTextWidth, Qt::UniqueConnection);
    updateGeometry();
}

QSize TVLComboBox::hintForTextWidth(int width) const
{
    // The combo box's own rule for a box that adjusts to its contents, items without icons.
    const QFontMetrics fm = fontMetrics();
    // A font height of 16.2 gives 17 + 2 = 19; one of 11 is raised to 14 and gives 16.
    QSize sh(width, qMax(qCeil(QFontMetricsF(fm).height()), 14) + 2);
    if (!placeholderText().isEmpty())
        sh.setWidth(qMax(sh.width(), fm.boundingRect(placeholderText()).width()));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, sh, this);
}

bool TVLComboBox::hintFromItemTextWidth() const
{
    return m_widths && minimumContentsLength() == 0 &&
           (sizeAdjustPolicy() == AdjustToContents || sizeAdjustPolicy() == AdjustToContentsOnFirstShow);
}

QSize TVLComboBox::sizeHint() const
{
    return withWholeEntry(hintFromItemTextWidth() ? hintForTextWidth(m_widths->widest(font(), fontMetrics())) : QComboBox::sizeHint());
}

QSize TVLComboBox::minimumSizeHint() const
{
    return withWholeEntry(hintFromItemTextWidth() ? hintForTextWidth(m_widths->widest(font(), fontMetrics())) : QComboBox::minimumSizeHint());
}

void TVLComboBox::setWholeEntry(const QString& text)
{
    m_wholeEntry = text;
    updateGeometry();
}

QSize TVLComboBox::withWholeEntry(QSize hint) const
{
    // Only ever widens: a hint of 120 grows to 165 if the entry needs that, one of 200 stays.
    if (!m_wholeEntry.isEmpty())
        hint.setWidth(std::max(hint.width(), hintForTextWidth(fontMetrics().horizontalAdvance(m_wholeEntry)).width()));
    return hint;
}
