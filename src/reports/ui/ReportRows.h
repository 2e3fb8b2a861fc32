#pragma once
// The match report's rows as one widget that draws its cells: each cell a framed text on its
// background, as a boxed label shows it, with an optional picture over it; the cells of the edit
// columns are edited by one line edit that moves to the cell and drawn, elsewhere, as that edit
// draws itself. Hundreds of widgets made the window slow to open. Clicks, drags of the handle
// column and drops onto it come out as signals.
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;

namespace vnx::ui {

class ReportRows : public QWidget {
    Q_OBJECT

public:
    struct Column {
        QString name; // the cell's field, for finding a column by name
        int x = 0;    // left edge in the widget
        int width = 0;
        Qt::Alignment alignment = Qt::AlignHCenter;
    };

    // rows rows of cellHeight pixels, pitch apart; every cell starts white and empty.
    ReportRows(QWidget* parent, std::vector<Column> columns, int rows, int pitch, int cellHeight);

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return int(m_columns.size()); }
    int column(const QString& name) const; // -1 when there is none
    QRect cellRect(int row, int col) const;
    // The part of a drawn cell its text is written into (inside the frame, indented as a boxed
    // label indents); a text wider than that fills the cell, one wider than the cell shows cut
    // with "…" and whole in the cell's tool tip.
    QRect textRect(int row, int col) const;
    bool textCut(int row, int col) const;

    void setText(int row, int col, const QString& text);
    QString text(int row, int col) const;
    void setBackground(int row, int col, const QColor& colour);
    QColor background(int row, int col) const;
    void setToolTip(int row, int col, const QString& text);
    // A cell's picture, drawn at offset in the cell while shown.
    void setPicture(int row, int col, const QPixmap& picture, QPoint offset);
    void setPictureShown(int row, int col, bool shown);
    bool pictureShown(int row, int col) const;
    // The columns edited in place; configure sets up the editor and the hidden model the other
    // edit cells are drawn from. An edit cell starts disabled.
    void setEditColumns(const std::vector<int>& cols, const std::function<void(QLineEdit*)>& configure);
    QLineEdit* editor() const { return m_editor; }
    int editorRow() const { return m_editRow; }
    int editorColumn() const { return m_editCol; }
    void setCellEnabled(int row, int col, bool enabled);
    bool cellEnabled(int row, int col) const;
    // Moves the editor to an enabled edit cell, gives it the focus and selects its text, so typing
    // replaces it; false when it cannot.
    bool editCell(int row, int col, Qt::FocusReason reason = Qt::OtherFocusReason);
    // To the next (previous) enabled edit cell in row order; false past the last (first) one.
    bool editNext(bool forward);
    // Pressing a cell of this column starts dragging its row; dropping onto one emits rowDropped.
    void setDragColumn(int col);
    // The cell the keyboard stands on when it is not in the editor (Left/Right from the editor
    // move onto the flag cells, Space there acts as a click); -1 while the rows lack the focus.
    int cursorRow() const { return hasFocus() ? m_cursor.row : -1; }
    int cursorColumn() const { return hasFocus() ? m_cursor.col : -1; }
    // Puts the keyboard on a cell: an edit cell by its editor, any other cell drawn with a frame.
    bool setCursorCell(int row, int col);

    using QWidget::setToolTip;

Q_SIGNALS:
    void cellClicked(int row, int col);
    void rowDropped(int from, int to);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Cell {
        QString text;
        QString toolTip;
        QColor background = Qt::white;
        QPixmap picture;
        QPoint pictureOffset;
        bool pictureShown = false;
        bool enabled = false; // of an edit cell
    };
    struct Hit {
        int row = -1;
        int col = -1;
    };

    Cell& cell(int row, int col) { return m_cells[size_t(row * columnCount() + col)]; }
    const Cell& cell(int row, int col) const { return m_cells[size_t(row * columnCount() + col)]; }
    Hit hitAt(QPoint pos) const;
    void updateCell(int row, int col);
    bool isEditColumn(int col) const { return m_editColumns.size() > size_t(col) && m_editColumns[size_t(col)]; }
    Hit nextEditCell(Hit from, bool forward) const;
    void moveEditor(Hit to);
    void keepEditorOnAnEnabledCell();
    // Left/Right (step -1/+1) from the cell: its neighbour in the row, past the drag handle.
    bool stepCursor(int row, int col, int step);
    QPixmap editPicture(const QString& text, bool enabled, QSize size);

    std::vector<Column> m_columns;
    int m_rowCount = 0;
    int m_pitch = 0;
    int m_cellHeight = 0;
    std::vector<Cell> m_cells;
    int m_dragColumn = -1;
    Hit m_pressed;
    Hit m_cursor;
    std::vector<bool> m_editColumns;
    QLineEdit* m_editor = nullptr;
    QLineEdit* m_editModel = nullptr; // hidden; the edit cells without the editor are drawn from it
    QHash<QString, QPixmap> m_editPictures;
    int m_editRow = -1;
    int m_editCol = -1;
    bool m_selectOnPress = false; // the editor got the focus by a click on itself
    // Frames are drawn as this hidden boxed label would draw its own, under whatever style is set.
    QLabel* m_frameModel = nullptr;
};

} // namespace vnx::ui
