/*
 * Draws a table of cells inside one widget and lays a single line edit over the cell being edited.
 * Cells lie row by row in one array; m_editRow and m_editCol name the cell under the editor, whose
 * typed text reaches the array only when moveEditor leaves that cell. Keys in the editor pass
 * through eventFilter, while keys on drawn cells act on m_cursor. The mouse handlers turn
 * positions into cells with hitAt and report clicks and row drops as signals. setEditColumns
 * creates the editor and has to run before setCellEnabled can place it.
 */
#include "reports/ui/ReportRows.h"

#include "platform/ui/FocusGroup.h"

#include <algorithm>

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace vnx::ui {

namespace {
// A type of its own keeps text or files dragged in from elsewhere from being taken for a row. The
// data is the row number in decimal.
const QString kRowMime = QStringLiteral("application/x-vnx-berichtzeile");
} // namespace

// The cell array takes its size from m_columns, not from the parameter, which is empty after the
// move; m_columns must therefore be initialised before m_cells.
ReportRows::ReportRows(QWidget* parent, std::vector<Column> columns, int rows, int pitch, int cellHeight)
    : QWidget(parent)
    , m_columns(std::move(columns))
    , m_rowCount(rows)
    , m_pitch(pitch)
    , m_cellHeight(cellHeight)
    , m_cells(size_t(rows) * m_columns.size())
{
    int right = 0;
    for (const Column& c : m_columns)
        right = std::max(right, c.x + c.width);
    // The last row adds its cell height instead of a whole pitch: 3 rows at pitch 20 and height 18
    // give 2 * 20 + 18 = 58.
    resize(right, rows > 0 ? (rows - 1) * pitch + cellHeight : 0);
    // This label is never shown. It lends its style and frame width to the drawn cells, and
    // textRect and paintEvent both rely on it.
    m_frameModel = new QLabel(this);
    m_frameModel->setFrameShape(QFrame::Box);
    m_frameModel->setLineWidth(1);
    m_frameModel->hide();
    setMouseTracking(true); // the handle column's cursor
    setAcceptDrops(true);
}

// Returns the first column of that name, or -1. The other methods use a column as an index without
// checking it, so a caller must test for -1 first.
int ReportRows::column(const QString& name) const
{
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].name == name)
            return int(c);
    return -1;
}

QRect ReportRows::cellRect(int row, int col) const
{
    const Column& c = m_columns[size_t(col)];
    return {c.x, row * m_pitch, c.width, m_cellHeight};
}

QRect ReportRows::textRect(int row, int col) const
{
    const int frame = m_frameModel->frameWidth();
    // A boxed label indents its text by half an "x" from the side it is aligned to.
    const int indent = frame > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    // With a frame of 1 and an "x" 6 wide, left-aligned text starts 4 pixels inside the cell and
    // may run up to 1 pixel from the right edge. Centred text loses only the frame.
    const Qt::Alignment a = m_columns[size_t(col)].alignment;
    QRect text = cellRect(row, col).adjusted(frame, frame, -frame, -frame);
    if (a & Qt::AlignLeft)
        text.setLeft(text.left() + indent);
    if (a & Qt::AlignRight)
        text.setRight(text.right() - indent);
    return text;
}

// Measures the ink of the stored text, while paintEvent first compares the wider advance. Painting
// and tool tip both ask here, so a text is shortened exactly when its tip can show it whole.
bool ReportRows::textCut(int row, int col) const
{
    // The indent and the frame's line may be given up: a date that fills its cell stays whole.
    return fontMetrics().tightBoundingRect(cell(row, col).text).width() > cellRect(row, col).width();
}

// The editor hides its cell, so a repaint there is left out; moveEditor draws the cell again when
// it leaves.
void ReportRows::updateCell(int row, int col)
{
    if (row != m_editRow || col != m_editCol)
        update(cellRect(row, col));
}

void ReportRows::setText(int row, int col, const QString& text)
{
    // The editor is compared on its own because it may hold typing the cell does not know yet. If
    // the cell stores "A" and the user typed "B", setting "A" must still reset the editor,
    // although the stored text is equal and the method then returns. An equal editor text is not
    // set again, as that would move the caret.
    if (row == m_editRow && col == m_editCol && m_editor->text() != text)
        m_editor->setText(text);
    Cell& c = cell(row, col);
    if (c.text == text)
        return;
    c.text = text;
    updateCell(row, col);
}

QString ReportRows::text(int row, int col) const
{
    // Under the editor the stored text may be out of date, so what has been typed so far counts.
    return row == m_editRow && col == m_editCol ? m_editor->text() : cell(row, col).text;
}

// Kept for any cell, but paintEvent uses the colour only outside the edit columns.
void ReportRows::setBackground(int row, int col, const QColor& colour)
{
    Cell& c = cell(row, col);
    if (c.background == colour)
        return;
    c.background = colour;
    updateCell(row, col);
}

QColor ReportRows::background(int row, int col) const
{
    return cell(row, col).background;
}

void ReportRows::setToolTip(int row, int col, const QString& text)
{
    cell(row, col).toolTip = text;
    // The editor is a widget of its own and shows its own tip, so it needs a copy while it covers
    // the cell.
    if (row == m_editRow && col == m_editCol)
        m_editor->setToolTip(text);
}

// The picture appears only once setPictureShown has switched it on; the offset counts from the
// cell's top left corner.
void ReportRows::setPicture(int row, int col, const QPixmap& picture, QPoint offset)
{
    Cell& c = cell(row, col);
    c.picture = picture;
    c.pictureOffset = offset;
    updateCell(row, col);
}

void ReportRows::setPictureShown(int row, int col, bool shown)
{
    Cell& c = cell(row, col);
    if (c.pictureShown == shown)
        return;
    c.pictureShown = shown;
    updateCell(row, col);
}

bool ReportRows::pictureShown(int row, int col) const
{
    return cell(row, col).pictureShown;
}

// Creates two line edits: one for typing and a hidden twin that editPicture renders for the
// remaining edit cells. configure runs on both, since any difference between them would show as a
// change of look when the editor moves.
void ReportRows::setEditColumns(const std::vector<int>& cols, const std::function<void(QLineEdit*)>& configure)
{
    m_editColumns.assign(m_columns.size(), false);
    for (int c : cols)
        m_editColumns[size_t(c)] = true;
    m_editor = new QLineEdit(this);
    m_editor->setObjectName(QStringLiteral("BerichtEditor"));
    m_editModel = new QLineEdit(this);
    for (QLineEdit* e : {m_editor, m_editModel})
        configure(e);
    m_editModel->hide();
    m_editor->hide(); // until a cell can be edited
    m_editor->installEventFilter(this);
}

void ReportRows::setCellEnabled(int row, int col, bool enabled)
{
    Cell& c = cell(row, col);
    if (c.enabled == enabled)
        return;
    c.enabled = enabled;
    updateCell(row, col);
    // The change may have disabled the cell under the editor or enabled the first cell it can
    // stand on.
    keepEditorOnAnEnabledCell();
}

bool ReportRows::cellEnabled(int row, int col) const
{
    return cell(row, col).enabled;
}

// Searches row by row over the flat cell index and skips disabled cells. With 3 columns, {1, 2} is
// index 5, so the forward search starts at 6, which is {2, 0}. A negative row starts before the
// first or after the last cell, and a negative row in the result means none was found.
ReportRows::Hit ReportRows::nextEditCell(Hit from, bool forward) const
{
    const int cols = columnCount();
    int i = from.row < 0 ? (forward ? -1 : m_rowCount * cols) : from.row * cols + from.col;
    for (i += forward ? 1 : -1; i >= 0 && i < m_rowCount * cols; i += forward ? 1 : -1)
        if (isEditColumn(i % cols) && m_cells[size_t(i)].enabled)
            return {i / cols, i % cols};
    return {};
}

void ReportRows::moveEditor(Hit to)
{
    // Staying on the same cell must not reload the stored text over what is being typed.
    if (to.row == m_editRow && to.col == m_editCol)
        return;
    if (m_editRow >= 0) {
        // The cell left keeps what was typed and is drawn again.
        const Hit left{m_editRow, m_editCol};
        cell(left.row, left.col).text = m_editor->text();
        m_editRow = m_editCol = -1;
        update(cellRect(left.row, left.col));
    }
    // With no cell to go to the editor is hidden; the text of the cell it left has already been
    // saved above.
    if (to.row < 0) {
        m_editor->hide();
        return;
    }
    // The position is set before the text, so a handler of the editor's change signal already
    // finds the new cell.
    m_editRow = to.row;
    m_editCol = to.col;
    const Cell& c = cell(to.row, to.col);
    m_editor->setText(c.text);
    m_editor->setToolTip(c.toolTip);
    m_editor->setGeometry(cellRect(to.row, to.col));
    m_editor->show();
}

void ReportRows::keepEditorOnAnEnabledCell()
{
    // An editor on an enabled cell stays put. Otherwise it goes to the first enabled edit cell
    // from the top, or is hidden if there is none; it does not take the focus.
    if (!m_editor || (m_editRow >= 0 && cell(m_editRow, m_editCol).enabled))
        return;
    moveEditor(nextEditCell({}, true));
}

bool ReportRows::editCell(int row, int col, Qt::FocusReason reason)
{
    if (!isEditColumn(col) || !cell(row, col).enabled)
        return false;
    moveEditor({row, col});
    // Getting the focus by mouse makes eventFilter set m_selectOnPress. It is cleared again
    // afterwards, because this method selects the text itself and the next press should place the
    // caret.
    m_editor->setFocus(reason);
    // However the cell was reached, typing replaces what it holds.
    m_selectOnPress = false;
    m_editor->selectAll();
    return true;
}

// Returns false past the last or first enabled cell. eventFilter hands that on, so the Tab key is
// then handled as usual and leaves the rows.
bool ReportRows::editNext(bool forward)
{
    const Hit next = nextEditCell({m_editRow, m_editCol}, forward);
    if (next.row < 0)
        return false;
    editCell(next.row, next.col, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool ReportRows::setCursorCell(int row, int col)
{
    // The handle column is for the mouse and never becomes the cursor cell.
    if (row < 0 || row >= m_rowCount || col < 0 || col >= columnCount() || col == m_dragColumn)
        return false;
    if (isEditColumn(col))
        return editCell(row, col, Qt::OtherFocusReason);
    // The old cell is remembered so that both its frame and the new one are redrawn.
    const Hit old = m_cursor;
    m_cursor = {row, col};
    setFocus(Qt::OtherFocusReason);
    if (old.row >= 0)
        update(cellRect(old.row, old.col));
    update(cellRect(row, col));
    return true;
}

// Stays within the row and passes over the handle column and disabled edit cells. Returns false
// when the row ends before a usable cell is found.
bool ReportRows::stepCursor(int row, int col, int step)
{
    for (int c = col + step; c >= 0 && c < columnCount(); c += step) {
        if (c == m_dragColumn || (isEditColumn(c) && !cell(row, c).enabled))
            continue;
        return setCursorCell(row, c);
    }
    return false;
}

void ReportRows::keyPressEvent(QKeyEvent* e)
{
    if (leaveGroupOnCtrlTab(this, e))
        return;
    const Hit at = m_cursor;
    // Arrow keys can carry the keypad modifier, so it is ignored here; a key with any other
    // modifier goes to the base class.
    if (at.row < 0 || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        stepCursor(at.row, at.col, e->key() == Qt::Key_Left ? -1 : 1);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Clamping keeps the cursor on the first or last row instead of wrapping around.
        setCursorCell(std::clamp(at.row + (e->key() == Qt::Key_Up ? -1 : 1), 0, m_rowCount - 1), at.col);
        return;
    case Qt::Key_Space:
        // Space sends the same signal as a mouse click, so a listener needs no separate handling
        // for the keyboard.
        Q_EMIT cellClicked(at.row, at.col);
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void ReportRows::focusInEvent(QFocusEvent* e)
{
    // The cursor frame is painted only while this widget has the focus, so gaining and losing it
    // both redraw the cell.
    QWidget::focusInEvent(e);
    if (m_cursor.row >= 0)
        update(cellRect(m_cursor.row, m_cursor.col));
}

void ReportRows::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (m_cursor.row >= 0)
        update(cellRect(m_cursor.row, m_cursor.col));
}

bool ReportRows::focusNextPrevChild(bool next)
{
    // Tab from a flag cell goes on to the edit cell after it, or out of the rows.
    if (hasFocus() && m_cursor.row >= 0) {
        const Hit to = nextEditCell(m_cursor, next);
        if (to.row >= 0)
            return editCell(to.row, to.col, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    return QWidget::focusNextPrevChild(next);
}

bool ReportRows::eventFilter(QObject* o, QEvent* e)
{
    if (o != m_editor)
        return QWidget::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Tab goes through the enabled edit cells before it leaves the rows.
        const int key = k->key();
        // Shift is allowed because going back may arrive either as Backtab or as Tab with Shift;
        // the direction below covers both.
        const bool plain = (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
        if (plain && (key == Qt::Key_Tab || key == Qt::Key_Backtab))
            return editNext(key == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
        // Left and Right step from cell to cell, onto the flag cells too.
        if (plain && !(k->modifiers() & Qt::ShiftModifier) && (key == Qt::Key_Left || key == Qt::Key_Right) && m_editRow >= 0)
        {
            // The key is consumed even if no cell lies that way, so plain Left and Right do not
            // move the caret within the text.
            stepCursor(m_editRow, m_editCol, key == Qt::Key_Left ? -1 : 1);
            return true;
        }
        if (leaveGroupOnCtrlTab(this, k))
            return true;
    } else if (e->type() == QEvent::FocusIn) {
        // Tabbing into the rows starts at their first edit cell, tabbing back at their last.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::TabFocusReason)
            moveEditor(nextEditCell({}, true));
        else if (reason == Qt::BacktabFocusReason)
            moveEditor(nextEditCell({}, false));
        // The editor stays over its cell when the focus leaves: clicking that cell again selects
        // it as a click on any other cell does.
        m_selectOnPress = reason == Qt::MouseFocusReason;
    } else if (e->type() == QEvent::FocusOut) {
        m_selectOnPress = false;
    } else if (e->type() == QEvent::MouseButtonPress && m_selectOnPress) {
        // Only the first press after the focus came by mouse is swallowed; passed on, it would
        // place the caret and lose the selection. The next press reaches the editor normally.
        m_selectOnPress = false;
        m_editor->selectAll();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void ReportRows::setDragColumn(int col)
{
    m_dragColumn = col;
}

// The gap between rows belongs to no cell. At pitch 20 and height 18, y = 45 lies 5 pixels into
// row 2, while y = 39 lies 19 pixels into row 1 and hits nothing. The pitch test also prevents a
// division by zero.
ReportRows::Hit ReportRows::hitAt(QPoint pos) const
{
    if (pos.y() < 0 || m_pitch <= 0)
        return {};
    const int row = pos.y() / m_pitch;
    if (row >= m_rowCount || pos.y() - row * m_pitch >= m_cellHeight)
        return {};
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (pos.x() >= m_columns[c].x && pos.x() < m_columns[c].x + m_columns[c].width)
            return {row, int(c)};
    return {};
}

void ReportRows::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    QStyle* style = m_frameModel->style();
    QStyleOptionFrame opt;
    opt.initFrom(m_frameModel);
    // The frames are drawn as enabled whatever state the hidden label reports.
    opt.state |= QStyle::State_Enabled;
    opt.frameShape = QFrame::Box;
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    QPalette pal = palette();
    for (int r = 0; r < m_rowCount; ++r) {
        if (!e->rect().intersects(QRect(0, r * m_pitch, width(), m_cellHeight)))
            continue;
        for (int col = 0; col < columnCount(); ++col) {
            const Cell& c = cell(r, col);
            const QRect rect = cellRect(r, col);
            if ((r == m_editRow && col == m_editCol) || !e->rect().intersects(rect))
                continue;
            if (isEditColumn(col)) {
                // The clip of the cell drawn before would otherwise cut this picture off.
                p.setClipping(false);
                p.drawPixmap(rect.topLeft(), editPicture(c.text, c.enabled, rect.size()));
                continue;
            }
            p.setClipRect(rect);
            pal.setColor(QPalette::Window, c.background);
            p.fillRect(rect, c.background);
            opt.rect = rect;
            opt.palette = pal;
            style->drawControl(QStyle::CE_ShapedFrame, &opt, &p, m_frameModel);
            if (!c.text.isEmpty()) {
                const Qt::Alignment a = m_columns[size_t(col)].alignment | Qt::AlignVCenter;
                const QRect text = textRect(r, col);
                // Three cases, for a cell 46 wide with 40 for text: an advance of 38 is drawn with
                // the column's alignment; an advance of 43 with 42 of ink is centred over the
                // whole cell; 50 of ink is shortened with an ellipsis.
                const int width = fontMetrics().horizontalAdvance(c.text);
                if (width <= text.width())
                    style->drawItemText(&p, text, int(a) | Qt::TextForceLeftToRight, pal, true, c.text, QPalette::WindowText);
                else if (!textCut(r, col))
                    style->drawItemText(&p, rect, int(Qt::AlignCenter) | Qt::TextForceLeftToRight, pal, true, c.text, QPalette::WindowText);
                else
                    style->drawItemText(&p, text, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextForceLeftToRight, pal, true,
                                        fontMetrics().elidedText(c.text, Qt::ElideRight, text.width()), QPalette::WindowText);
            }
            if (c.pictureShown && !c.picture.isNull())
                style->drawItemPixmap(&p, QRect(rect.topLeft() + c.pictureOffset, QSize(c.picture.width(), m_cellHeight)),
                                      Qt::AlignLeft | Qt::AlignVCenter, c.picture);
        }
    }
    // The keyboard's cell, when it stands outside the editor.
    if (hasFocus() && m_cursor.row >= 0) {
        p.setClipping(false);
        p.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the line, so moving in by 1 keeps the frame inside the
        // cell and a repaint of that cell removes it completely.
        p.drawRect(cellRect(m_cursor.row, m_cursor.col).adjusted(1, 1, -1, -1));
    }
}

QPixmap ReportRows::editPicture(const QString& text, bool enabled, QSize size)
{
    // As the editor draws itself there; the few distinct ones kept.
    const QString key = QStringLiteral("%1|%2|%3x%4").arg(text).arg(enabled).arg(size.width()).arg(size.height());
    if (const auto it = m_editPictures.constFind(key); it != m_editPictures.cend())
        return *it;
    m_editModel->setText(text);
    m_editModel->setEnabled(enabled);
    m_editModel->resize(size);
    // Without a window background: what the edit leaves unpainted (a skin's round corners)
    // shows the panel behind, as around the editor.
    QPixmap pm(size * devicePixelRatio());
    // The pixmap has device pixels, 60 by 36 for a 30 by 18 cell at ratio 2; with the ratio set it
    // is still drawn at 30 by 18.
    pm.setDevicePixelRatio(devicePixelRatio());
    pm.fill(Qt::transparent);
    m_editModel->render(&pm, QPoint(), QRegion(), QWidget::RenderFlags());
    m_editPictures.insert(key, pm);
    return pm;
}

bool ReportRows::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
        // The kept pictures show the old look and must be rendered again. The event itself still
        // goes to the base class.
        m_editPictures.clear();
        break;
    default:
        break;
    }
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const Hit hit = hitAt(h->pos());
        // A tip set for the cell wins; without one, a text too wide for its cell is shown in full.
        const QString tip = hit.row < 0                                  ? QString()
                            : !cell(hit.row, hit.col).toolTip.isEmpty() ? cell(hit.row, hit.col).toolTip
                            : textCut(hit.row, hit.col)                  ? cell(hit.row, hit.col).text
                                                                         : QString();
        if (!tip.isEmpty())
            QToolTip::showText(h->globalPos(), tip, this, cellRect(hit.row, hit.col));
        else {
            QToolTip::hideText();
            // An ignored tool tip event goes on to the parent widget, which may have a tip of its
            // own.
            e->ignore();
        }
        return true;
    }
    return QWidget::event(e);
}

void ReportRows::mousePressEvent(QMouseEvent* e)
{
    m_pressed = hitAt(e->position().toPoint());
    if (m_pressed.row >= 0 && isEditColumn(m_pressed.col)) {
        editCell(m_pressed.row, m_pressed.col, Qt::MouseFocusReason);
        // Forgetting the press keeps the release from sending cellClicked for an edit cell,
        // enabled or not.
        m_pressed = {};
        return;
    }
    // A click into a drawn cell puts the keyboard there, as a click into a field does.
    if (m_pressed.row >= 0 && m_pressed.col != m_dragColumn)
        setCursorCell(m_pressed.row, m_pressed.col);
    if (m_pressed.row >= 0 && m_pressed.col == m_dragColumn) {
        // The drag starts at once on pressing a handle.
        const int row = m_pressed.row;
        // Cleared before the drag, because exec runs until the drop and the press must not count
        // as half of a click afterwards.
        m_pressed = {};
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setData(kRowMime, QByteArray::number(row));
        // The drag object takes ownership of the data.
        drag->setMimeData(mime);
        drag->exec(Qt::MoveAction);
    }
}

void ReportRows::mouseMoveEvent(QMouseEvent* e)
{
    const Hit hit = hitAt(e->position().toPoint());
    // Disabled edit cells keep the normal cursor, as a click there starts no editing.
    if (hit.row >= 0 && hit.col == m_dragColumn)
        setCursor(Qt::SizeAllCursor);
    else if (hit.row >= 0 && isEditColumn(hit.col) && cell(hit.row, hit.col).enabled)
        setCursor(Qt::IBeamCursor);
    else
        unsetCursor();
}

void ReportRows::mouseReleaseEvent(QMouseEvent* e)
{
    // A click is a press and a release on the same cell, as on a label of its own.
    const Hit hit = hitAt(e->position().toPoint());
    const Hit pressed = m_pressed;
    // Cleared before the signal, so no old press is left when a handler runs; pressing one cell
    // and releasing on another sends nothing.
    m_pressed = {};
    if (hit.row >= 0 && hit.row == pressed.row && hit.col == pressed.col)
        Q_EMIT cellClicked(hit.row, hit.col);
}

void ReportRows::dragEnterEvent(QDragEnterEvent* e)
{
    // Accepted anywhere in the widget, since without this no move events would follow;
    // dragMoveEvent then narrows the target to the handle column.
    if (e->mimeData()->hasFormat(kRowMime))
        e->acceptProposedAction();
}

void ReportRows::dragMoveEvent(QDragMoveEvent* e)
{
    const Hit hit = hitAt(e->position().toPoint());
    if (hit.row >= 0 && hit.col == m_dragColumn && e->mimeData()->hasFormat(kRowMime))
        e->acceptProposedAction();
    else
        e->ignore();
}

void ReportRows::dropEvent(QDropEvent* e)
{
    const Hit hit = hitAt(e->position().toPoint());
    if (hit.row < 0 || hit.col != m_dragColumn || !e->mimeData()->hasFormat(kRowMime))
        return;
    e->acceptProposedAction();
    // Reports the dragged row first and the target row second, and moves no cells itself. Both can
    // be the same row, so the receiver has to cope with that.
    Q_EMIT rowDropped(e->mimeData()->data(kRowMime).toInt(), hit.row);
}

} // namespace vnx::ui
