#pragma once
// A combo box that keeps a key value beside each item: item i shows a text, value i holds its
// key (club number, referee number, plan identifier). The chosen key is read through Actual.
#include <QComboBox>
#include <QStringList>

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

public Q_SLOTS:
    // Empties the items and the values together.
    void clear();

private:
    QStringList m_values;
    QString m_cached;
};
