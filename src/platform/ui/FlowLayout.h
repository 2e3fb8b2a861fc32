#pragma once
// A row of controls that wraps into further rows when the window is too narrow for it: a
// tool bar keeps every caption whole on a small screen.
#include <QLayout>
#include <QList>

class QBoxLayout;

namespace vnx::ui {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int gap() const;
    // Lays the items out in rows within rect (or only measures); returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_items;
};

// Puts the widgets of a row, in their order, into a flow layout that takes the row's place,
// with its margins and spacing; spacers are dropped. The row is a widget's own layout or lies
// in a box layout; it is deleted.
FlowLayout* wrapRow(QBoxLayout* row);

} // namespace vnx::ui
