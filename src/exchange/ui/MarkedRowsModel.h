#pragma once
// A list of loaded rows with a mark per row, shown in the grids' mark colour: the view asks only
// for the rows in sight, so a list of every player costs no item per cell.
#include "platform/ui/TStringAlignGrid.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace vnx::ui {

class MarkedRowsModel : public QAbstractTableModel {
public:
    using Rows = std::vector<QStringList>;
    MarkedRowsModel(QStringList titles, QObject* parent) : QAbstractTableModel(parent), m_titles(std::move(titles)) {}
    void setRows(Rows rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_marks.assign(m_rows.size(), false);
        endResetModel();
    }
    QString cell(int col, int row) const
    {
        return row >= 0 && row < rowCount() && col < m_rows[size_t(row)].size() ? m_rows[size_t(row)][col] : QString();
    }
    const QStringList& rowCells(int row) const { return m_rows[size_t(row)]; }
    bool isMarked(int row) const { return row >= 0 && row < rowCount() && m_marks[size_t(row)]; }
    void setMarked(int row, bool marked)
    {
        if (row < 0 || row >= rowCount())
            return;
        m_marks[size_t(row)] = marked;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::BackgroundRole});
    }
    void setAllMarked(bool marked)
    {
        m_marks.assign(m_rows.size(), marked);
        if (!m_rows.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    }
    QList<int> markedRows() const
    {
        QList<int> out;
        for (size_t r = 0; r < m_marks.size(); ++r)
            if (m_marks[r])
                out << int(r);
        return out;
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_titles.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return cell(index.column(), index.row());
        if (role == Qt::BackgroundRole)
            return m_marks[size_t(index.row())] ? TStringAlignGrid::markColor() : TStringAlignGrid::unmarkedColor();
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < m_titles.size())
            return m_titles[section];
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    QStringList m_titles;
    Rows m_rows;
    std::vector<bool> m_marks;
};

// Toggles the mark of data row `row` (from 1) of a page list: the grid's row, or row - 1 of the
// model when the list has no grid. Returns whether the row is marked now.
inline bool toggleRowMark(TStringAlignGrid* grid, MarkedRowsModel* model, int row)
{
    const bool mark = grid ? !grid->isRowMarked(row) : !model->isMarked(row - 1);
    if (grid)
        grid->setRowMarked(row, mark);
    else
        model->setMarked(row - 1, mark);
    return mark;
}

} // namespace vnx::ui
