/*
 * Shows the matches of the loaded division in a square grid of clubs, with a choice of five
 * contents. The constructor reads the matches once into m_matches; a change of content lets
 * FillMatrix derive m_cells from them and copies the differing cells to the grid. Grid row and
 * column k stand for the same club slot k, so GridClick can hand its row and column straight to
 * MatrixDetailFor. m_content keeps the current choice, which the print uses as well.
 */
#include "results/ui/TErgTabMatrix.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/ReportRunner.h"
#include "ui_TErgTabMatrix.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>

namespace vnx::ui {

namespace {

const QColor kFixed(213, 213, 255);
const QColor kSilver(192, 192, 192);

// The smallest column width in pixels and the text alignment for one content; MatrixAnzeigen
// widens the columns when a text needs more room.
struct ColumnStyle {
    int width;
    Qt::Alignment align;
};

ColumnStyle styleOf(MatrixContent c)
{
    switch (c) {
    case MatrixContent::Results:
    case MatrixContent::Matchdays: return {30, Qt::AlignHCenter};
    case MatrixContent::Referees: return {120, Qt::AlignLeft};
    case MatrixContent::Dates:
    case MatrixContent::ResultOrDate: return {40, Qt::AlignHCenter};
    }
    // Reached for a value outside the listed ones, so that the function returns a style in every
    // case.
    return {30, Qt::AlignHCenter};
}

} // namespace

TErgTabMatrix::TErgTabMatrix(const QString& staffel, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TErgTabMatrix>()), m_cells(Global().CurrentClubCount), m_staffel(staffel)
{
    ui->setupUi(this);
    setProperty("helpContext", 350);
    const GlobalContext& g = Global();
    const int n = g.CurrentClubCount;
    TStringAlignGrid* grid = ui->Grid;
    // One row and one column more than clubs, for the headings: 16 clubs give a 17 by 17 grid.
    grid->setColumnCount(n + 1);
    grid->setRowCount(n + 1);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFixedColor(kFixed);
    grid->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: aqua; selection-color: black; }"));
    grid->setColumnWidth(0, 180);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    for (int k = 1; k <= n; ++k) {
        const QString name = k < int(g.PlanClubs.size()) ? g.PlanClubs[k].Name : QString();
        grid->setCell(0, k, QStringLiteral("%1 - %2").arg(k).arg(name));
        grid->setCell(k, 0, QString::number(k));
        // The diagonal would be a club against itself. It is coloured once here, and
        // MatrixAnzeigen leaves it out.
        grid->setCellColor(k, k, kSilver);
        grid->setColAlignment(k, Qt::AlignHCenter);
        grid->setColumnWidth(k, 30);
    }
    // Column 0 is shown as the row header, so the club names stay in view when the wide
    // referee columns scroll.
    grid->setColumnHidden(0, true);
    // The header must be made visible and wide here, since it now stands in for the hidden column
    // 0 of 180 pixels.
    grid->verticalHeader()->setVisible(true);
    grid->verticalHeader()->setMinimumWidth(180);
    grid->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Copies the names from the hidden column 0, so it has to run after the loop that fills them.
    // Row 0 keeps its default header.
    for (int k = 1; k <= n; ++k) {
        auto* head = new QTableWidgetItem(grid->cell(0, k));
        head->setBackground(kFixed);
        grid->setVerticalHeaderItem(k, head);
    }
    // After a failed read m_matches is empty, and MatrixAnzeigen leaves the grid body blank.
    try {
        m_matches = LoadMatrixMatches(g.CurrentPlanID);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }

    const std::pair<QToolButton*, MatrixContent> contents[] = {{ui->btnErgeb, MatrixContent::Results},
                                                               {ui->btnSpieltag, MatrixContent::Matchdays},
                                                               {ui->btnDatum, MatrixContent::Dates},
                                                               {ui->btnSchiri, MatrixContent::Referees},
                                                               {ui->btnErgDat, MatrixContent::ResultOrDate}};
    // The init-capture copies the content into the handler, which outlives the local array the
    // loop runs over.
    for (const auto& [button, c] : contents)
        connect(button, &QToolButton::clicked, this, [this, c = c] { MatrixAnzeigen(c); });
    // The details follow the current cell, however the keys or a click moved it.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        // Qt reports -1 for row and column when there is no current cell.
        if (row >= 0 && col >= 0)
            GridClick(row, col);
    });
    connect(ui->btnDruck, &QToolButton::clicked, this, &TErgTabMatrix::btnDruckClick);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(350); });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::reject);

    // Setting the button checked does not emit clicked, so the first fill has to be called
    // directly.
    ui->btnErgeb->setChecked(true);
    MatrixAnzeigen(MatrixContent::Results);
}

TErgTabMatrix::~TErgTabMatrix() = default;

void TErgTabMatrix::MatrixAnzeigen(MatrixContent content)
{
    // Set before the early return, so the print follows the chosen button even when no matches are
    // loaded.
    m_content = content;
    if (m_matches.empty())
        return;
    TStringAlignGrid* grid = ui->Grid;
    try {
        FillMatrix(m_cells, m_matches, content);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // The content's width, or wider where the screen font needs it ("3 : 1" in 30 pixels).
    const ColumnStyle style = styleOf(content);
    // One width serves all club columns: a minimum of 30 with a widest text of 28 pixels gives 28
    // + 10 = 38.
    int width = style.width;
    const QFontMetrics fm(grid->font());
    for (const QString& text : m_cells.text)
        width = std::max(width, fm.horizontalAdvance(text) + 10);
    for (int k = 1; k < m_cells.size; ++k) {
        grid->setColumnWidth(k, width);
        grid->setColAlignment(k, style.align);
    }
    for (int row = 1; row < m_cells.size; ++row)
        for (int col = 1; col < m_cells.size; ++col) {
            if (row == col)
                continue;
            // Text and hint are compared first, so a change of content touches just the cells that
            // differ.
            if (grid->cell(col, row) != m_cells.at(col, row))
                grid->setCell(col, row, m_cells.at(col, row));
            if (grid->cellHint(col, row) != m_cells.hintAt(col, row))
                grid->setCellHint(col, row, m_cells.hintAt(col, row));
        }
}

// The labels are emptied first, so a cell without a match does not keep the details of the
// previous one. The hint of the cell is shown in either case.
void TErgTabMatrix::GridClick(int row, int col)
{
    ui->lblSpielNr->clear();
    ui->lbldatum->clear();
    ui->lblZeit->clear();
    ui->lblErgebnis->clear();
    ui->lblSpiel->setText(ui->Grid->cellHint(col, row));
    const MatrixDetail d = MatrixDetailFor(m_matches, row, col);
    if (!d.found)
        return;
    ui->lblSpielNr->setText(QString::number(d.spielNr));
    ui->lbldatum->setText(d.datum);
    ui->lblZeit->setText(d.zeit);
    ui->lblErgebnis->setText(d.ergebnis);
}

void TErgTabMatrix::btnDruckClick()
{
    // The wait cursor covers building the request and is taken back before the report runs.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const report::ReportRequest r = MatrixRequest(m_content, Global().CurrentPlanID, m_staffel);
    QGuiApplication::restoreOverrideCursor();
    runReport(r, this);
}

} // namespace vnx::ui
