/*
 * Keeps a table's cells and its horizontal header in step and paints the cells with per-column
 * defaults. Cell texts and settings live in the table items, column settings in hashes keyed by
 * column number, and the delegate merges the two at paint time. Model signals drive the header: a
 * change in a fixed row ends in refreshHeader, and a text set on the header is copied back into
 * the cells. The flag m_refreshing stops these two directions from calling each other without end.
 * Column widths are a separate path, run on request and again when the font or style changes.
 */
#include "platform/ui/TStringAlignGrid.h"

#include "platform/TabText.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

namespace {

// Paints column defaults and the fixed cells' colour where a cell has no setting of its own.
class AlignDelegate : public QStyledItemDelegate {
public:
    explicit AlignDelegate(TStringAlignGrid* grid)
        : QStyledItemDelegate(grid), m_grid(grid)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills the option from the item first. What follows overrides only roles the
        // item leaves unset, so the order is the cell's own setting, then the fixed colour, then
        // the column's colour.
        QStyledItemDelegate::initStyleOption(option, index);
        const int col = index.column();
        const int row = index.row();
        if (!index.data(Qt::TextAlignmentRole).isValid())
            option->displayAlignment = m_grid->colAlignment(col) | Qt::AlignVCenter;
        if (!index.data(Qt::BackgroundRole).isValid()) {
            if (m_grid->isFixedCell(col, row))
                option->backgroundBrush = m_grid->fixedColor();
            else if (m_grid->colColor(col).isValid())
                option->backgroundBrush = m_grid->colColor(col);
        }
        if (!index.data(Qt::ForegroundRole).isValid() && m_grid->colFontColor(col).isValid())
            option->palette.setColor(QPalette::Text, m_grid->colFontColor(col));
    }

private:
    TStringAlignGrid* m_grid;
};

} // namespace

TStringAlignGrid::TStringAlignGrid(QWidget* parent)
    : QTableWidget(parent), m_fixedColor(palette().color(QPalette::Button))
{
    // The view does not own its delegate. As a child of the grid it is deleted with it, so its
    // m_grid pointer stays valid for as long as the delegate is used.
    setItemDelegate(new AlignDelegate(this));
    verticalHeader()->setVisible(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);

    // A click on the shown header is a click on the cell of row 0.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        // Row 0 is hidden while it is fixed, so the view itself has no visible cell there to
        // report a click on.
        if (m_fixedRows > 0)
            Q_EMIT cellClicked(0, col);
    });
    connect(model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl, const QModelIndex&) {
        // The top left index holds the smallest row of the change. When that lies below the fixed
        // rows, no title is affected and the header is left alone.
        if (tl.row() < m_fixedRows)
            refreshHeader();
    });
    // Header texts set on the header (as a Designer form does) become the cells of the fixed rows.
    connect(model(), &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        // refreshHeader writes header items too and so lands here; without the m_refreshing test
        // its output would be copied back into the cells.
        if (o != Qt::Horizontal || m_refreshing || m_fixedRows <= 0)
            return;
        for (int c = first; c <= last && c < columnCount(); ++c) {
            const QTableWidgetItem* h = horizontalHeaderItem(c);
            // The lines are taken out before the first setCell, because each setCell into a fixed
            // row rebuilds the header text from the cells while only some of them are new.
            const QStringList lines = h ? h->text().split(QLatin1Char('\n')) : QStringList();
            // Fixed rows without a line of their own are emptied: with two fixed rows the title
            // "Name" gives "Name" in row 0 and an empty row 1.
            for (int r = 0; r < m_fixedRows && r < rowCount(); ++r)
                setCell(c, r, r < lines.size() ? lines.at(r) : QString());
        }
    });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { updateFixedRows(); });
    // When row 0 is removed the next row moves up into its place, so it has to be hidden and its
    // cells become the title.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { updateFixedRows(); });
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { refreshHeader(); });
    connect(model(), &QAbstractItemModel::columnsRemoved, this, [this] { refreshHeader(); });
    updateFixedRows();
}

QTableWidgetItem* TStringAlignGrid::ensureItem(int col, int row)
{
    // Returns null outside the grid, which is how the cell setters come to ignore such positions.
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return nullptr;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        // The table owns the item from here on. The still empty item already signals a change, so
        // filling a missing cell through setCell signals twice.
        setItem(row, col, it);
    }
    return it;
}

QString TStringAlignGrid::cell(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TStringAlignGrid::setCell(int col, int row, const QString& text)
{
    if (QTableWidgetItem* it = ensureItem(col, row))
        it->setText(text);
}

void TStringAlignGrid::setRow(int row, const QStringList& cells, const QColor& colour)
{
    if (row < 0 || row >= rowCount())
        return;
    const QBrush back(colour);
    for (int col = 0; col < columnCount(); ++col) {
        const bool hasText = col < cells.size();
        // Without a text and without a valid colour the cell stays as it is. With 4 columns, 2
        // texts and a colour, columns 2 and 3 keep their text and only change colour; texts beyond
        // the last column are dropped.
        if (!hasText && !colour.isValid())
            continue;
        QTableWidgetItem* it = item(row, col);
        const bool made = !it;
        if (made)
            it = new QTableWidgetItem;
        if (hasText)
            it->setText(cells[col]);
        if (colour.isValid())
            it->setBackground(back);
        if (made)
            setItem(row, col, it);
    }
}

void TStringAlignGrid::setFixedRows(int n)
{
    m_fixedRows = std::max(0, n);
    updateFixedRows();
}

void TStringAlignGrid::setFixedCols(int n)
{
    m_fixedCols = std::max(0, n);
    // Only the delegate's colouring depends on the fixed columns, so a repaint is enough; they
    // scroll along with the others.
    viewport()->update();
}

void TStringAlignGrid::setFixedColor(const QColor& c)
{
    m_fixedColor = c;
    refreshHeader();
    viewport()->update();
}

void TStringAlignGrid::setColAlignment(int col, Qt::Alignment a)
{
    // Only the horizontal part is kept, as vertical centring is added wherever the value is used.
    // The header is rebuilt because a title without its own alignment follows its column.
    m_colAlign.insert(col, a & Qt::AlignHorizontal_Mask);
    refreshHeader();
    viewport()->update();
}

Qt::Alignment TStringAlignGrid::colAlignment(int col) const
{
    return m_colAlign.value(col, Qt::AlignLeft);
}

void TStringAlignGrid::setColColor(int col, const QColor& c)
{
    m_colColor.insert(col, c);
    viewport()->update();
}

QColor TStringAlignGrid::colColor(int col) const
{
    return m_colColor.value(col);
}

void TStringAlignGrid::setColFontColor(int col, const QColor& c)
{
    m_colFontColor.insert(col, c);
    viewport()->update();
}

QColor TStringAlignGrid::colFontColor(int col) const
{
    return m_colFontColor.value(col);
}

void TStringAlignGrid::setCellAlignment(int col, int row, Qt::Alignment a)
{
    if (QTableWidgetItem* it = ensureItem(col, row))
        it->setTextAlignment((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

Qt::Alignment TStringAlignGrid::cellAlignment(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    const QVariant v = it ? it->data(Qt::TextAlignmentRole) : QVariant();
    if (v.isValid())
        return Qt::Alignment(v.toInt()) & Qt::AlignHorizontal_Mask;
    return colAlignment(col);
}

void TStringAlignGrid::setCellColor(int col, int row, const QColor& c)
{
    // An invalid colour stores an empty variant, which makes the role unset again, so the delegate
    // falls back to the fixed or column colour.
    if (QTableWidgetItem* it = ensureItem(col, row))
        it->setData(Qt::BackgroundRole, c.isValid() ? QVariant(QBrush(c)) : QVariant());
}

QColor TStringAlignGrid::cellColor(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    const QVariant v = it ? it->data(Qt::BackgroundRole) : QVariant();
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void TStringAlignGrid::setCellFontColor(int col, int row, const QColor& c)
{
    if (QTableWidgetItem* it = ensureItem(col, row))
        it->setData(Qt::ForegroundRole, c.isValid() ? QVariant(QBrush(c)) : QVariant());
}

QColor TStringAlignGrid::cellFontColor(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    const QVariant v = it ? it->data(Qt::ForegroundRole) : QVariant();
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

void TStringAlignGrid::setCellHint(int col, int row, const QString& hint)
{
    if (QTableWidgetItem* it = ensureItem(col, row))
        it->setToolTip(hint);
}

QString TStringAlignGrid::cellHint(int col, int row) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->toolTip() : QString();
}

void TStringAlignGrid::sortColumn(int col, bool ascending)
{
    const int first = std::min(m_fixedRows, rowCount());
    const int cols = columnCount();
    if (col < 0 || col >= cols || rowCount() - first < 2)
        return;
    std::vector<std::vector<QTableWidgetItem*>> rows;
    for (int r = first; r < rowCount(); ++r) {
        std::vector<QTableWidgetItem*> line(size_t(cols), nullptr);
        // takeItem hands the items over to this function without deleting them, so every one must
        // go back through setItem below. Moving whole items is what carries colours, hints and row
        // marks along.
        for (int c = 0; c < cols; ++c)
            line[size_t(c)] = takeItem(r, c);
        rows.push_back(std::move(line));
    }
    auto text = [col](const std::vector<QTableWidgetItem*>& line) {
        return line[size_t(col)] ? line[size_t(col)]->text() : QString();
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        const int cmp = QString::localeAwareCompare(text(a), text(b));
        // Both directions compare strictly, so rows with equal text keep their order in a
        // descending sort as well. Reversing an ascending result would turn them round.
        return ascending ? cmp < 0 : cmp > 0;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < cols; ++c)
            setItem(first + int(i), c, rows[i][size_t(c)]);
}

void TStringAlignGrid::clearBelowHeader()
{
    const bool wasEnabled = updatesEnabled();
    setUpdatesEnabled(false);
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c))
                it->setText(QString());
    // Rows from 2 on are deleted with their items, while a shorter grid grows to two rows. Row 0
    // keeps its text.
    setRowCount(2);
    setUpdatesEnabled(wasEnabled);
}

void TStringAlignGrid::loadFromText(const QString& text, QChar separator)
{
    clearBelowHeader();
    const QStringList lines = vnx::splitTextLines(text);
    const bool wasEnabled = updatesEnabled();
    setUpdatesEnabled(false);
    if (lines.size() > rowCount())
        setRowCount(int(lines.size())); // one row per line that lands beyond the last row
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList cells = vnx::cutTabLine(lines.at(row), separator);
        if (cells.size() > columnCount())
            setColumnCount(int(cells.size()));
        // Row 0 was not cleared, so when the first line has fewer fields than the grid has
        // columns, the remaining titles keep their old text.
        for (int col = 0; col < cells.size(); ++col)
            setCell(col, row, cells.at(col));
    }
    setUpdatesEnabled(wasEnabled);
}

bool TStringAlignGrid::loadFromFile(const QString& path, QChar separator)
{
    QFile f(path);
    // Nothing has been cleared yet, so a file that cannot be opened leaves the grid as it was.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder decode("windows-1252");
    loadFromText(decode(f.readAll()), separator);
    return true;
}

void TStringAlignGrid::updateFixedRows()
{
    // Only the top rows can change: the fixed ones, those fixed before, and one row pushed down.
    const int upto = std::min(rowCount(), std::max(m_fixedRows, m_hiddenRows) + 1);
    // Going from 2 fixed rows to 1 gives max(1, 2) + 1 = 3 rows to visit: row 0 stays hidden, row
    // 1 is shown again and row 2 is merely confirmed.
    for (int r = 0; r < upto; ++r)
        setRowHidden(r, r < m_fixedRows);
    m_hiddenRows = m_fixedRows;
    horizontalHeader()->setVisible(m_fixedRows > 0);
    refreshHeader();
}

void TStringAlignGrid::refreshHeader()
{
    if (m_refreshing || m_fixedRows <= 0)
        return;
    const int fixed = std::min(m_fixedRows, rowCount());
    if (fixed <= 0)
        return; // no row to show yet; header texts stay until the rows exist
    m_refreshing = true;
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* h = horizontalHeaderItem(c);
        if (!h) {
            h = new QTableWidgetItem;
            setHorizontalHeaderItem(c, h);
        } else if (!item(0, c) && !h->text().isEmpty()) {
            // A header given before the rows existed becomes the fixed rows' cells.
            const QStringList lines = h->text().split(QLatin1Char('\n'));
            // These setCell calls signal changes whose refreshHeader returns at once because
            // m_refreshing is set. Lines beyond the fixed rows are lost, since the header text is
            // rebuilt from the cells below.
            for (int r = 0; r < fixed && r < lines.size(); ++r)
                setCell(c, r, lines.at(r));
        }
        QStringList parts;
        for (int r = 0; r < fixed; ++r)
            parts << cell(c, r);
        h->setText(parts.join(QLatin1Char('\n')));
        // The header item has one alignment, colour and hint for all its lines, and row 0 supplies
        // them.
        h->setTextAlignment(cellAlignment(c, 0) | Qt::AlignVCenter);
        const QColor bg = cellColor(c, 0);
        h->setBackground(bg.isValid() ? QBrush(bg) : QBrush(m_fixedColor));
        const QColor fg = cellFontColor(c, 0);
        h->setData(Qt::ForegroundRole, fg.isValid() ? QVariant(QBrush(fg)) : QVariant());
        h->setToolTip(cellHint(c, 0));
    }
    m_refreshing = false;
}

void TStringAlignGrid::setRowColor(int row, const QColor& c)
{
    if (row < 0 || row >= rowCount())
        return;
    for (int col = 0; col < columnCount(); ++col)
        setCellColor(col, row, c);
}

QColor TStringAlignGrid::rowColor(int row) const
{
    // Column 0 alone decides whether a row counts as marked.
    const QColor c = columnCount() > 0 ? cellColor(0, row) : QColor();
    return c.isValid() ? c : unmarkedColor();
}

QList<int> TStringAlignGrid::markedRows() const
{
    QList<int> rows;
    for (int r = m_fixedRows; r < rowCount(); ++r)
        if (isRowMarked(r))
            rows.append(r);
    return rows;
}

void TStringAlignGrid::markAll()
{
    for (int r = m_fixedRows; r < rowCount(); ++r)
        setRowMarked(r, true);
}

void TStringAlignGrid::unmarkAll()
{
    // Unmarking writes white into the cells instead of clearing their colour, so a column colour
    // no longer shows through in these rows.
    for (int r = m_fixedRows; r < rowCount(); ++r)
        setRowMarked(r, false);
}

bool TStringAlignGrid::cutInCell(const QModelIndex& index, const QString& text)
{
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    opt.rect = visualRect(index);
    opt.text = text;
    opt.features |= QStyleOptionViewItem::HasDisplay;
    if (const QVariant f = index.data(Qt::FontRole); f.isValid())
        opt.font = f.value<QFont>();
    // The style's text rectangle still includes the margins. With a rectangle of 100 px and a
    // margin of 3, 94 px remain, and a text of 94.4 px counts as cut.
    const QRect room = style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, this);
    // The painter lays the text out in fractions of a pixel: a name over by less than one is cut.
    return QFontMetricsF(opt.font).horizontalAdvance(text) > room.width() - 2 * textMargin();
}

// The item view keeps this margin on either side of a cell's text.
int TStringAlignGrid::textMargin() const
{
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

bool TStringAlignGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && textElideMode() != Qt::ElideNone) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.isValid() && index.data(Qt::ToolTipRole).toString().isEmpty() && !text.isEmpty() && cutInCell(index, text)) {
            // Passing the cell's rectangle makes the tip vanish once the mouse leaves that cell.
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
            return true;
        }
    }
    return QTableWidget::viewportEvent(event);
}

void TStringAlignGrid::keepTitlesWhole()
{
    m_titlesWhole = true;
    // Titles are measured now, and refreshHeader does not measure them again, so set the titles
    // before calling this.
    fitColumns();
}

void TStringAlignGrid::keepWhole(int col, const QString& widest)
{
    m_wholeValues.insert(col, widest);
    fitColumns();
}

void TStringAlignGrid::fitColumns()
{
    // A value 62 px wide with a margin of 3 and a grid line needs 62 + 6 + 1 = 69 px: a column of
    // 60 grows to 69, one of 80 stays, as widths are never reduced here.
    const int cellRoom = 2 * textMargin() + (showGrid() ? 1 : 0);
    for (auto it = m_wholeValues.cbegin(); it != m_wholeValues.cend(); ++it)
        setColumnWidth(it.key(), std::max(columnWidth(it.key()), fontMetrics().horizontalAdvance(it.value()) + cellRoom));
    if (!m_titlesWhole)
        return;
    QHeaderView* h = horizontalHeader();
    // A stretched last column is as wide as the room the grid has: it asks for its title only.
    int stretched = -1;
    // Searches from the right in visual order, since columns may have been moved, and skips hidden
    // ones. Without a stretched last section the loop does not run.
    for (int v = h->count() - 1; h->stretchLastSection() && v >= 0 && stretched < 0; --v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            stretched = h->logicalIndex(v);
    int total = 0;
    for (int c = 0; c < columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int need = h->sectionSizeHint(c);
        if (columnWidth(c) < need)
            setColumnWidth(c, need);
        // Counting the stretched column's present width would tie the minimum to the grid's
        // current size and keep it from shrinking. Columns of 80 and 60 and a stretched one of 300
        // whose title needs 70 give 210.
        total += c == stretched ? need : std::max(columnWidth(c), need);
    }
    // Room for the scroll bar is reserved even while it is not shown, so its appearance does not
    // take width from the columns.
    const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
    setMinimumWidth(total + 2 * frameWidth() + bar);
}

void TStringAlignGrid::changeEvent(QEvent* event)
{
    // The base class handles the change first, so that fitColumns measures with the new font and
    // style.
    QTableWidget::changeEvent(event);
    if ((m_titlesWhole || !m_wholeValues.isEmpty()) && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        fitColumns();
}
