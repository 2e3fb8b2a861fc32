/*
 * Lets the user drag the clubs of a division into a manual final order and stores that order. The
 * constructor loads the last standings day into a grid, with the LfdNr of a standings row kept in
 * a hidden column so that it travels with its club. The event filter on the grid's viewport turns
 * a press on the place column and the following release into a call of GRowMoved, which reorders
 * the cells and numbers the places again. The database stays as it is until PlaetzeSpeichern reads
 * the hidden column from top to bottom and hands the list to StoreManualOrder.
 */
#include "results/ui/TErgTabManuell.h"

#include "core/Global.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/StandingsView.h"
#include "ui_TErgTabManuell.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QMouseEvent>

namespace vnx::ui {

namespace {
// Must equal the width given to column 0 in the constructor, because the event filter compares the
// mouse's x position with it.
constexpr int kHandleWidth = 64; // the place column: the handle of a row
}

TErgTabManuell::TErgTabManuell(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TErgTabManuell>())
{
    ui->setupUi(this);
    TStringAlignGrid* g = ui->G;
    g->setColumnCount(ColCount);
    g->setRowCount(1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->verticalHeader()->setDefaultSectionSize(16);
    g->verticalHeader()->setMinimumSectionSize(16);
    g->horizontalHeader()->setFixedHeight(18);
    g->setShowGrid(true);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    // One width for each column before ColLfdNr; a new visible column needs an entry here, or the
    // loop below reads past the array.
    const int widths[] = {64, 194, 64, 64, 64};
    for (int c = 0; c < ColLfdNr; ++c)
        g->setColumnWidth(c, widths[c]);
    g->setColumnHidden(ColLfdNr, true);
    g->setColAlignment(ColPlatz, Qt::AlignRight);
    for (int c : {ColTore, ColDiff, ColPunkte})
        g->setColAlignment(c, Qt::AlignRight);
    g->horizontalHeader()->setStretchLastSection(false);
    g->setMinimumWidth(64 + 194 + 3 * 64 + 4 + g->verticalScrollBar()->sizeHint().width());

    const GlobalContext& ctx = Global();
    PlanRanking ranking;
    std::vector<StandingsRow> rows;
    // When a read fails, rows stays empty and the grid keeps just its heading row.
    try {
        ranking = ReadPlanRanking(ctx.CurrentPlanID);
        // The last stored day: the one the engine writes last and later windows read.
        rows = TotalStandings(ctx.CurrentPlanID, FinalStandingsDay(ctx.CurrentPlanID));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // The headings come after the read because the text of ColDiff depends on
    // ranking.byDifference.
    g->setCell(ColPlatz, 0, QStringLiteral("Platz"));
    g->setCell(ColVerein, 0, QStringLiteral("Verein"));
    g->setCell(ColTore, 0, QStringLiteral("Tore"));
    g->setCell(ColDiff, 0, DiffOrQuotHeading(ranking.byDifference));
    g->setCell(ColPunkte, 0, QStringLiteral("Punkte"));
    if (!rows.empty()) {
        g->setRowCount(int(rows.size()) + 1);
        int n = 1;
        for (const StandingsRow& r : rows) {
            // Verein is an index into PlanClubs that counts from 1; 0 or an index outside the list
            // gives an empty name instead of an invalid access.
            const QString name = r.Verein > 0 && r.Verein < int(ctx.PlanClubs.size()) ? ctx.PlanClubs[r.Verein].Name : QString();
            g->setCell(ColPlatz, n, QStringLiteral("%1.").arg(n));
            g->setCell(ColVerein, n, name);
            g->setCell(ColTore, n, QStringLiteral("%1 : %2").arg(r.G.Tore).arg(r.G.Gegen));
            g->setCell(ColDiff, n, DiffOrQuotText(r.G, ranking.byDifference));
            g->setCell(ColPunkte, n, PointsText(r.G, ranking.threePoints));
            // The key of the row for storing. It is the one cell PlaetzeSpeichern reads, so it has
            // to move together with the visible ones.
            g->setCell(ColLfdNr, n, QString::number(r.LfdNr));
            ++n;
        }
    }
    // A table view receives its mouse events on the viewport, so the filter sits there. Tracking
    // delivers moves without a pressed button, which the change of cursor over the place column
    // needs.
    g->viewport()->installEventFilter(this);
    g->viewport()->setMouseTracking(true);

    connect(ui->btnSpeichern, &QToolButton::clicked, this, [this] { PlaetzeSpeichern(); });
    connect(ui->btnEnde, &QToolButton::clicked, this, [this] {
        PlaetzeSpeichern();
        accept();
    });
}

TErgTabManuell::~TErgTabManuell() = default;

void TErgTabManuell::renumber()
{
    // The smaller of club count and body rows: with 12 clubs and 13 grid rows, rows 1 to 12 are
    // numbered.
    const int last = std::min(Global().CurrentClubCount, ui->G->rowCount() - 1);
    for (int r = 1; r <= last; ++r)
        ui->G->setCell(ColPlatz, r, QStringLiteral("%1.").arg(r));
}

// Takes the row out and puts it back at its target, shifting the rows between. With A B C D, a
// move from 2 to 4 gives A C D B, and from 4 to 2 gives A D B C.
void TErgTabManuell::GRowMoved(int from, int to)
{
    TStringAlignGrid* g = ui->G;
    const int rows = g->rowCount();
    // Row 0 is the heading and cannot take part. A target outside the grid or equal to the start
    // changes no order.
    if (from < 1 || to < 1 || from >= rows || to >= rows || from == to) {
        renumber();
        return;
    }
    // Holds the body as text, hidden column included; cells[r - 1] belongs to grid row r.
    std::vector<QStringList> cells;
    for (int r = 1; r < rows; ++r) {
        QStringList line;
        for (int c = 0; c < ColCount; ++c)
            line << g->cell(c, r);
        cells.push_back(line);
    }
    const QStringList moved = cells[from - 1];
    cells.erase(cells.begin() + (from - 1));
    // The target still fits after the erase: the highest row gives an index equal to the shortened
    // size, which inserts at the end.
    cells.insert(cells.begin() + (to - 1), moved);
    for (int r = 1; r < rows; ++r)
        for (int c = 0; c < ColCount; ++c)
            g->setCell(c, r, cells[r - 1][c]);
    renumber();
}

// The position in the list is the new place: the first number belongs to the club in row 1.
bool TErgTabManuell::PlaetzeSpeichern()
{
    std::vector<int> lfdNrs;
    const int last = std::min(Global().CurrentClubCount, ui->G->rowCount() - 1);
    for (int r = 1; r <= last; ++r)
        lfdNrs.push_back(ui->G->cell(ColLfdNr, r).toInt()); // an empty cell counts as 0
    try {
        StoreManualOrder(Global().CurrentPlanID, lfdNrs);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    return true;
}

// m_dragRow carries the drag from press to release, with 0 meaning that none is running. A press
// that starts a drag and the release that ends it are consumed; other events go on to the base
// class.
bool TErgTabManuell::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui->G->viewport()) {
        TStringAlignGrid* g = ui->G;
        switch (e->type()) {
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(e);
            const bool handle = m->position().x() < kHandleWidth;
            // During a drag the hand stays even when the pointer leaves the place column.
            g->viewport()->setCursor(handle || m_dragRow > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* m = static_cast<QMouseEvent*>(e);
            const int row = g->rowAt(int(m->position().y()));
            // Leaves out the heading row 0 and the -1 that rowAt returns outside the rows.
            if (m->button() == Qt::LeftButton && m->position().x() < kHandleWidth && row >= 1) {
                m_dragRow = row;
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (m_dragRow > 0) {
                const auto* m = static_cast<QMouseEvent*>(e);
                // The x position is not looked at, so the row may be dropped over any column.
                int row = g->rowAt(int(m->position().y()));
                if (row < 0) // released below the last row: to the end
                    row = m->position().y() < 0 ? 1 : g->rowCount() - 1;
                const int from = m_dragRow;
                m_dragRow = 0;
                if (row >= 1)
                    GRowMoved(from, row);
                return true;
            }
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace vnx::ui
