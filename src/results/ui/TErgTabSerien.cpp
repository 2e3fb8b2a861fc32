/*
 * Shows the matches of one club as coloured cells in three grids and names its longest runs
 * without defeat and without win. The choosers form a chain: the season fills the divisions, the
 * division fills the clubs, and the club sets m_slot and calls SerienAnzeigen. That method reloads
 * m_matches, repaints the grids and computes m_runs. The print takes the same m_matches and
 * m_runs, so it matches the display. Moving the mouse over a cell puts its hint into lblHinweis.
 */
#include "results/ui/TErgTabSerien.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/ResultsEntry.h"
#include "results/ui/ResultsWindowHelpers.h"
#include "ui_TErgTabSerien.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace vnx::ui {

namespace {

// Row 0 holds the match cells, rows 1 and 2 are hidden, row 3 is a narrow gap, and rows 4 and 5
// are the bars for unbeaten and winless.
constexpr int kRows = 6;
constexpr int kCellWidth = 22;
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

QColor headerColour()
{
    // Falls back to a light grey when no valid skin colour is set.
    const QColor c = Global().SkinHeaderColor;
    return c.isValid() ? c : QColor(212, 208, 200);
}

} // namespace

TErgTabSerien::TErgTabSerien(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TErgTabSerien>())
{
    ui->setupUi(this);
    setProperty("helpContext", 350);
    setMouseTracking(true);
    // The grids have to be ready before the choosers are loaded below, because loading the clubs
    // already paints them.
    setupGrid(ui->GG, QStringLiteral("Alle Spiele"));
    setupGrid(ui->GH, QStringLiteral("Heimspiele"));
    setupGrid(ui->GA, QStringLiteral("Auswärtssp."));

    // activated comes from a choice by the user and not from setCurrentIndex, so code that sets an
    // index has to call the following steps of the chain itself.
    connect(ui->cmbSaison, &QComboBox::activated, this, [this] {
        StaffelnLaden();
        VereineLaden();
    });
    connect(ui->cmbStaffel, &QComboBox::activated, this, [this] { VereineLaden(); });
    connect(ui->cmbVereine, &QComboBox::activated, this, [this] { cmbVereineClick(); });
    for (QRadioButton* b : {ui->OptSort_0, ui->OptSort_1})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // One switch of the sort order toggles both buttons; reacting to the one that goes on
            // loads the matches once.
            if (on)
                SerienAnzeigen();
        });
    connect(ui->btnDrucken, &QPushButton::clicked, this, &TErgTabSerien::btnDruckenClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(350); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);

    // Fills the window with the choosers' first state, which remains when the season of the loaded
    // division is not in the list.
    SpielzeitenLaden();
    StaffelnLaden();
    VereineLaden();
    // Open on the loaded division.
    const GlobalContext& g = Global();
    const int season = ui->cmbSaison->findText(g.CurrentSeason);
    if (!g.CurrentSeason.isEmpty() && season >= 0) {
        ui->cmbSaison->setCurrentIndex(season);
        StaffelnLaden();
        VereineLaden();
        // The value list runs parallel to the entries, so the position of the plan ID is also the
        // index to select.
        const int plan = ui->cmbStaffel->ValueList().indexOf(QString::number(g.CurrentPlanID));
        if (plan >= 0) {
            ui->cmbStaffel->setCurrentIndex(plan);
            VereineLaden();
        }
    }
}

TErgTabSerien::~TErgTabSerien() = default;

void TErgTabSerien::setupGrid(TStringAlignGrid* g, const QString& title)
{
    g->setFixedRows(0);
    g->setFixedCols(1);
    g->setFixedColor(headerColour());
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->setShowGrid(true);
    // The bar is always shown, so the fixed height below holds whether or not the matches fit the
    // width.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->verticalHeader()->setMinimumSectionSize(1);
    g->setRowCount(kRows);
    g->setColumnCount(1);
    g->setColumnWidth(0, 80);
    g->setRowHeight(0, 20);
    g->setRowHidden(1, true);
    g->setRowHidden(2, true);
    g->setRowHeight(3, 3);
    g->setRowHeight(4, 8);
    g->setRowHeight(5, 8);
    g->setCell(0, 0, title);
    // The visible rows make 20 + 3 + 8 + 8 = 39 pixels; scroll bar, both frame edges and 2 pixels
    // are added.
    g->setFixedHeight(20 + 3 + 8 + 8 + g->horizontalScrollBar()->sizeHint().height() + 2 * g->frameWidth() + 2);
    g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g->viewport()->setMouseTracking(true);
    g->viewport()->installEventFilter(this);
}

// Prepares a grid for a number of matches: 30 matches give 31 columns, as column 0 holds the
// title. The home and away grids get the same count and leave their last columns unpainted.
void TErgTabSerien::resetGrid(TStringAlignGrid* g, int columns)
{
    // clearContents removes the title along with the old cells, so it is saved and written back.
    const QString title = g->cell(0, 0);
    g->clearContents();
    g->setColumnCount(columns + 1);
    g->setCell(0, 0, title);
    for (int c = 1; c <= columns; ++c) {
        g->setColumnWidth(c, kCellWidth);
        g->setCellAlignment(c, 0, Qt::AlignCenter);
        for (int r : {0, 4, 5}) {
            g->setCellColor(c, r, headerColour());
            g->setCellHint(c, r, QString());
        }
    }
}

// Paints one match into one column: row 0 by its result, rows 4 and 5 by whether it belongs to an
// unbeaten or winless series. A result other than G, U or V stays white. The letter for home or
// away is wanted in the grid of all matches, where both kinds are mixed.
void TErgTabSerien::paintColumn(TStringAlignGrid* g, int col, const SeriesMatch& m, bool withSide)
{
    const QColor cell = m.result == QLatin1String("G")   ? kLime
                        : m.result == QLatin1String("U") ? kYellow
                        : m.result == QLatin1String("V") ? kRed
                                                         : QColor(Qt::white);
    g->setCellColor(col, 0, cell);
    g->setCellColor(col, 4, m.unbeaten() ? kLime : QColor(Qt::white));
    g->setCellColor(col, 5, m.winless() ? kRed : QColor(Qt::white));
    g->setCellHint(col, 0, m.hint());
    g->setCellHint(col, 4, QStringLiteral("Serien ohne Niederlage"));
    g->setCellHint(col, 5, QStringLiteral("Serien ohne Sieg"));
    if (withSide)
        g->setCell(col, 0, m.isHome ? QStringLiteral("H") : QStringLiteral("A"));
}

void TErgTabSerien::SpielzeitenLaden()
{
    FillSeasonChooser(ui->cmbSaison);
}

void TErgTabSerien::StaffelnLaden()
{
    FillDivisionChooser(ui->cmbStaffel, ui->cmbSaison->currentText());
}

void TErgTabSerien::VereineLaden()
{
    ui->cmbVereine->clear();
    // Names are looked up by slot. The list starts with slots 0 to 24 and grows when a higher one
    // turns up: slot 30 makes it 31 long.
    m_names.assign(25, QString());
    std::vector<SeriesClub> clubs;
    try {
        clubs = SeriesClubs(ui->cmbStaffel->Actual().toInt());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    for (const SeriesClub& c : clubs) {
        ui->cmbVereine->addItem(c.name);
        // Must be appended together with the entry, since cmbVereineClick reads the slot from the
        // value of the chosen entry.
        ui->cmbVereine->valueList() << QString::number(c.slot);
        if (c.slot >= int(m_names.size()))
            m_names.resize(c.slot + 1);
        if (c.slot >= 0)
            m_names[c.slot] = c.name;
    }
    // The drop-down shows the whole list without scrolling; the minimum of 1 covers a division
    // without clubs.
    ui->cmbVereine->setMaxVisibleItems(std::max(1, int(clubs.size())));
    if (ui->cmbVereine->count() > 0)
        ui->cmbVereine->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not emit activated.
    cmbVereineClick();
}

void TErgTabSerien::cmbVereineClick()
{
    // Text that is not a number gives 0, which SerienAnzeigen treats as no club.
    m_slot = ui->cmbVereine->Actual().toInt();
    ui->lblVerein->setText(ui->cmbVereine->currentText());
    SerienAnzeigen();
}

void TErgTabSerien::SerienAnzeigen()
{
    WaitCursor wait;
    // Emptied first, so a missing club or a failed read shows blank grids and not the matches of
    // the previous club.
    m_matches.clear();
    int lastDay = 0;
    if (m_slot > 0) {
        try {
            const int plan = ui->cmbStaffel->Actual().toInt();
            lastDay = SeriesLastDay(plan);
            m_matches = SeriesMatches(plan, m_slot, m_names, ui->OptSort_1->isChecked());
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
        }
    }
    const int n = int(m_matches.size());
    for (TStringAlignGrid* g : {ui->GG, ui->GH, ui->GA})
        resetGrid(g, n);
    // Home and away matches are packed without gaps in their own grids: for home, away, home the
    // full grid uses columns 1 to 3, the home grid 1 and 2, and the away grid 1.
    int home = 0, away = 0;
    for (int i = 0; i < n; ++i) {
        const SeriesMatch& m = m_matches[i];
        paintColumn(ui->GG, i + 1, m, true);
        if (m.isHome)
            paintColumn(ui->GH, ++home, m, false);
        else
            paintColumn(ui->GA, ++away, m, false);
    }
    // Computed for an empty list too, so the labels below are renewed together with the grids.
    m_runs = ComputeSeriesRuns(m_matches, lastDay);
    ui->lblGesON->setText(SeriesRunText(m_runs.allUnbeaten));
    ui->lblGesOS->setText(SeriesRunText(m_runs.allWinless));
    ui->lblHeimON->setText(SeriesRunText(m_runs.homeUnbeaten));
    ui->lblHeimOS->setText(SeriesRunText(m_runs.homeWinless));
    ui->lblAuswON->setText(SeriesRunText(m_runs.awayUnbeaten));
    ui->lblAuswOS->setText(SeriesRunText(m_runs.awayWinless));
}

void TErgTabSerien::btnDruckenClick()
{
    try {
        // The report reads from this table, so it must be filled with the shown matches before the
        // report runs.
        FillSeriesTable(m_matches);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    const QString file = report::reportFile(QStringLiteral("VNX_Serien.RPT"));
    if (!QFileInfo::exists(file)) {
        dialogs().error(QStringLiteral("Die Berichtdatei \"") + file + QStringLiteral("\" konnte nicht gefunden werden !"),
                        QStringLiteral("Berichtdatei nicht gefunden"));
        return;
    }
    WaitCursor wait;
    runReport(SeriesRequest(ui->lblVerein->text(), ui->cmbStaffel->currentText(), ui->cmbSaison->currentText(), m_runs), this);
}

// Follows the mouse over the three viewports and shows the hint of the cell beneath. The event is
// not consumed, so the grid still handles it.
bool TErgTabSerien::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        for (TStringAlignGrid* g : {ui->GG, ui->GH, ui->GA}) {
            if (watched != g->viewport())
                continue;
            const QModelIndex i = g->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Beside the cells the index is invalid, and the label is cleared.
            ui->lblHinweis->setText(i.isValid() ? g->cellHint(i.column(), i.row()) : QString());
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Clears the hint once the pointer is over the window itself and no longer over a grid. This needs
// the mouse tracking switched on in the constructor, as moves without a pressed button would not
// arrive otherwise.
void TErgTabSerien::mouseMoveEvent(QMouseEvent* event)
{
    ui->lblHinweis->clear();
    QDialog::mouseMoveEvent(event);
}

void TErgTabSerien::done(int result)
{
    DropScratchQuietly([] { DropSeriesTable(); });
    QDialog::done(result);
}

} // namespace vnx::ui
