#pragma once
// The report window's drawn rows, addressed as its cells used to be named: the field and the
// row counted from 1 ("Name", 2 for the second row's name).
#include "common/Controls.h"
#include "reports/ui/ReportRows.h"

#include <QTest>

namespace vnx::test {

class ReportCells {
public:
    explicit ReportCells(const QObject* window) : m_rows(child<ui::ReportRows>(window, "BerichtZeilen")) {}

    QString text(const char* field, int row) const { return m_rows->text(row - 1, column(field)); }
    QColor background(const char* field, int row) const { return m_rows->background(row - 1, column(field)); }
    bool pictureShown(const char* field, int row) const { return m_rows->pictureShown(row - 1, column(field)); }
    bool enabled(const char* field, int row) const { return m_rows->cellEnabled(row - 1, column(field)); }
    // The rows' editor, moved to the cell and focused; a cell that cannot be edited fails.
    QLineEdit* edit(const char* field, int row) const
    {
        const bool moved = m_rows->editCell(row - 1, column(field));
        EXPECT_TRUE(moved) << field << " " << row;
        return m_rows->editor();
    }
    // A click with the mouse in the middle of the cell.
    void click(const char* field, int row) const
    {
        QTest::mouseClick(m_rows, Qt::LeftButton, {}, m_rows->cellRect(row - 1, column(field)).center());
    }

private:
    int column(const char* field) const
    {
        const int c = m_rows->column(QLatin1String(field));
        EXPECT_GE(c, 0) << field;
        return c;
    }
    ui::ReportRows* m_rows;
};

} // namespace vnx::test
