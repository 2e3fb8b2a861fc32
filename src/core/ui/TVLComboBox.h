#pragma once
// A combo box that keeps a key value beside each item: item i shows a text, value i holds its
// key (club number, referee number, plan identifier). The chosen key is read through Actual.
#include <QComboBox>
#include <QFont>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// The item texts of a list that several combo boxes show (every club of the district in a
// dozen boxes of one window): the widest text is measured once per font, not once per box.
class ItemTextWidth {
public:
    explicit ItemTextWidth(QStringList texts) : m_texts(std::move(texts)) {}
    // The widest text as a combo box measures its items; the box gives its own metrics.
    int widest(const QFont& font, const QFontMetrics& fm) const;
    bool isEmpty() const { return m_texts.isEmpty(); }

private:
    QStringList m_texts;
    mutable std::vector<std::pair<QFont, int>> m_byFont;
};

class TVLComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QStringList ValueList READ ValueList WRITE setValueList)

public:
    explicit TVLComboBox(QWidget* parent = nullptr);

    // Value of the selected item, also kept as the cached value; empty without a selection or
    // when the selection lies beyond the values.
    QString Actual();
    // The cached value (of the last Actual read, not of the current selection) as a number;
    // 0 when it is none.
    int ActualInt() const;
    // Number of values.
    int Count() const { return int(m_values.size()); }

    const QStringList& ValueList() const { return m_values; }
    // The values, to be filled beside the items.
    QStringList& valueList() { return m_values; }
    // Copies the entries of the given list into the values.
    void setValueList(const QStringList& values) { m_values = values; }

    // Sorts items and values together by item text (case-insensitive, equal entries kept).
    void SortByText();

    // The items just filled are exactly these texts: the size hints take their widest text
    // from here instead of measuring each item. Dropped when the items change otherwise.
    void setItemTextWidth(std::shared_ptr<const ItemTextWidth> widths);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The closed box is at least as wide as shows this entry whole in its font (an entry that is
    // always listed, such as "*** alle Vereine ***"), whenever its size is first asked.
    void setWholeEntry(const QString& text);

public Q_SLOTS:
    // Empties the items and the values together.
    void clear();

private:
    bool hintFromItemTextWidth() const;
    // The size a combo box adjusting to its contents asks for, from the widest text.
    QSize hintForTextWidth(int width) const;
    void dropItemTextWidth() { m_widths.reset(); }

    // Widened to show m_wholeEntry.
    QSize withWholeEntry(QSize hint) const;

    QStringList m_values;
    QString m_cached;
    QString m_wholeEntry;
    std::shared_ptr<const ItemTextWidth> m_widths;
};
