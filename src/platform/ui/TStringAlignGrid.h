#pragma once
// The grid of nearly every window: cells addressed by column and row as the old forms address
// them (row 0 is the header row when the grid has fixed rows), alignment and colours per column
// and per cell, hints per cell, a column sort and loading from a separated text file.
// Fixed rows stay real rows of the table; they are shown in the header so that they stay in
// view while the rows scroll.
#include <QColor>
#include <QHash>
#include <QTableWidget>

class TStringAlignGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(int fixedRows READ fixedRows WRITE setFixedRows)
    Q_PROPERTY(int fixedCols READ fixedCols WRITE setFixedCols)
    Q_PROPERTY(QColor fixedColor READ fixedColor WRITE setFixedColor)

public:
    explicit TStringAlignGrid(QWidget* parent = nullptr);

    QString cell(int col, int row) const;
    // Sets a cell inside the grid; a cell outside is ignored.
    void setCell(int col, int row, const QString& text);
    // A row's cells from column 0 on, and the row colour when valid: cells not made yet
    // get their text and colour before they enter the grid, so a large list fills in one pass.
    void setRow(int row, const QStringList& cells, const QColor& colour = {});

    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);
    QColor fixedColor() const { return m_fixedColor; }
    void setFixedColor(const QColor& c);

    void setColAlignment(int col, Qt::Alignment a);
    Qt::Alignment colAlignment(int col) const;
    void setColColor(int col, const QColor& c);
    QColor colColor(int col) const;
    void setColFontColor(int col, const QColor& c);
    QColor colFontColor(int col) const;

    // Per-cell settings travel with the cell when rows are sorted.
    void setCellAlignment(int col, int row, Qt::Alignment a);
    Qt::Alignment cellAlignment(int col, int row) const; // the effective one
    void setCellColor(int col, int row, const QColor& c); // invalid colour: back to the default
    QColor cellColor(int col, int row) const;              // invalid when none is set
    void setCellFontColor(int col, int row, const QColor& c);
    QColor cellFontColor(int col, int row) const;
    void setCellHint(int col, int row, const QString& hint);
    QString cellHint(int col, int row) const;

    // Sorts the rows below the fixed rows by the text of one column (no tie-break).
    void sortColumn(int col, bool ascending);

    // Empties the text of every cell below row 0 and leaves two rows; colours and hints stay.
    void clearBelowHeader();

    // Loads a text: line n into row n, fields cut at each separator (an empty last field sets
    // no cell); the grid is cleared below row 0 first and only grows.
    void loadFromText(const QString& text, QChar separator = QLatin1Char('\t'));
    // The same from a Windows-1252 file; false when the file cannot be read.
    bool loadFromFile(const QString& path, QChar separator = QLatin1Char('\t'));

    bool isFixedCell(int col, int row) const { return row < m_fixedRows || col < m_fixedCols; }

    // Row marks of the old grids: a marked row has the colour $AAFFFF (light yellow), an
    // unmarked one white; the mark is the row colour itself, not a selection.
    static QColor markColor() { return QColor(0xFF, 0xFF, 0xAA); }
    static QColor unmarkedColor() { return QColor(0xFF, 0xFF, 0xFF); }
    void setRowColor(int row, const QColor& c); // every cell of the row
    QColor rowColor(int row) const;             // colour of the row's first cell, white when none
    bool isRowMarked(int row) const { return rowColor(row) == markColor(); }
    void setRowMarked(int row, bool marked) { setRowColor(row, marked ? markColor() : unmarkedColor()); }
    QList<int> markedRows() const; // rows below the fixed rows, top to bottom
    void markAll(); // every row below the fixed rows
    void unmarkAll();

    // Every shown column at least as wide as its title, and the grid as wide as its columns, also
    // after a look changes the font: a column title is never cut.
    void keepTitlesWhole();
    // A column that must show its values whole (a date): at least as wide as the widest one,
    // again after a look changes the font.
    void keepWhole(int col, const QString& widest);

protected:
    // A cell cut to "…" names its whole text as its tool-tip, where it has no hint of its own.
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool cutInCell(const QModelIndex& index, const QString& text);
    int textMargin() const;
    void fitColumns();
    QTableWidgetItem* ensureItem(int col, int row);
    void updateFixedRows();
    void refreshHeader();

    int m_fixedRows = 1;
    int m_fixedCols = 0;
    QColor m_fixedColor;
    QHash<int, Qt::Alignment> m_colAlign;
    QHash<int, QColor> m_colColor;
    QHash<int, QColor> m_colFontColor;
    bool m_refreshing = false;
    int m_hiddenRows = 0;
    bool m_titlesWhole = false;
    QHash<int, QString> m_wholeValues;
};
