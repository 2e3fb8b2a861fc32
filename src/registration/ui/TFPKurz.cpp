/*
 * Runs the quick entry of fair play counts, with the grid itself holding the values: counts as
 * cell text, incidents as a red cell colour, the club's slot in a hidden column. showRows() writes
 * that form and gridRows() reads it back, so the two must agree on columns and colours. Clicks,
 * Space and typing change one cell and then refresh the row's points; a change of match day stores
 * the shown day before it loads the next one. m_filling is raised around the program's own cell
 * writes, so that countEdited() doesn't take them for typing.
 */
#include "registration/ui/TFPKurz.h"

#include "core/Global.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/ui/AfterEdit.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/WaitCursor.h"
#include "registration/ui/TFairplayStart.h"
#include "reports/MatchReport.h"
#include "ui_TFPKurz.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>

namespace vnx::ui {

using namespace vnx::registration;

namespace {

const QColor kWhite(255, 255, 255);
// The previous accepted text of a count cell, for a refused typing.
constexpr int kAccepted = Qt::UserRole + 1;

// Falls back to a light grey when the skin colour is not valid.
QColor headerColour()
{
    const QColor c = Global().SkinHeaderColor;
    return c.isValid() ? c : QColor(0xD4, 0xD0, 0xC8);
}

} // namespace

TFPKurz::TFPKurz(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFPKurz>())
{
    ui->setupUi(this);
    const GlobalContext& gc = Global();
    ui->pnlTitel->setText(gc.CurrentPlanName);
    // Weights and names have to be read before the first showRows(), which works out the points
    // with them.
    m_weights = SettingsWeights();
    m_names = LoadedPlanClubNames();
    // At least 1, so a plan without match days leaves m_day and m_lastDay equal and all four day
    // buttons disabled.
    m_lastDay = std::max(1, gc.CurrentMatchdayCount);

    TStringAlignGrid* g = ui->G;
    static const char* heads[] = {"Verein", "gelb", "gelb-rot", "rot", "Zeit", "Zuschauerverhalten", "Nichtantreten", "Spielabbruch", "Punkte", ""};
    // Wider than the old form's 48/107/78/75: the captions are cut otherwise.
    static const int widths[] = {160, 56, 56, 56, 56, 128, 94, 90, 72, 0};
    g->setColumnCount(10);
    g->setRowCount(1);
    g->setFixedCols(1);
    g->setFixedColor(headerColour());
    for (int c = 0; c < 10; ++c) {
        g->setCell(c, 0, QString::fromUtf8(heads[c]));
        g->setColumnWidth(c, widths[c]);
        g->setColAlignment(c, c == ColName ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    // Hidden but needed: gridRows() gets the slot back from here, and countsShown() leaves out
    // rows without one.
    g->setColumnHidden(ColSlot, true);
    g->setCellHint(ColSpectators, 0, QStringLiteral("Zuschauerverhalten"));
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setSelectionMode(QAbstractItemView::NoSelection); // a selection would hide an incident's red
    // Only the keyboard opens an editor, because a mouse press on a count already changes it
    // through eventFilter().
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Mouse presses arrive at the viewport and key presses at the grid, so the filter sits on
    // both.
    g->viewport()->installEventFilter(this);
    g->installEventFilter(this);
    connect(g, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) { countEdited(it); });
    // Tab from the counts goes on to "speichern", then to the tool bar.
    setTabOrder(g, ui->btnSpeichern);

    for (int day = 1; day <= gc.CurrentMatchdayCount; ++day)
        ui->SpTagCombo->addItem(QString::number(day));
    // Index 0 is match day 1. The signal comes only from the user's choice, so the
    // setCurrentIndex() calls in changeMatchday() don't lead back here.
    connect(ui->SpTagCombo, &QComboBox::activated, this, [this](int i) { changeMatchday(i + 1); });
    connect(ui->btnErster, &QToolButton::clicked, this, [this] { changeMatchday(1); });
    connect(ui->btnZurueck, &QToolButton::clicked, this, [this] { changeMatchday(m_day - 1); });
    connect(ui->btnVor, &QToolButton::clicked, this, [this] { changeMatchday(m_day + 1); });
    connect(ui->btnLetzter, &QToolButton::clicked, this, [this] { changeMatchday(m_lastDay); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(ui->btnDruckAuf, &QToolButton::clicked, this, [this] { print(false); });
    connect(ui->btnDruckAb, &QToolButton::clicked, this, [this] { print(true); });
    connect(ui->btnBeenden, &QToolButton::clicked, this, [this] { closeByCommand(this); });
    // The second callback sets m_dropTyped, which makes done() skip its store; otherwise the
    // dropped counts would still reach the table.
    askBeforeClosingStores(this, {[this] { return countsShown() != m_countsStored; }, [this] { m_dropTyped = true; }, {}});

    // The club list goes in first: SpielpaareLaden() leaves the grid alone on a day without
    // matches, and WerteLaden() takes its rows from the grid.
    showRows(QuickEntryClubList(m_names, gc.CurrentClubCount));
    ui->SpTagCombo->setCurrentIndex(0);
    try {
        reports::FairplayZeilenAnlegen(gc.CurrentPlanID, gc.CurrentMatchdayCount, gc.CurrentClubCount);
        SpielpaareLaden();
        WerteLaden();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    updateDayButtons();
}

TFPKurz::~TFPKurz() = default;

// Rebuilds the grid and makes the result the new baseline for the question on closing. Row 0 keeps
// the captions, so rows[0] lands in grid row 1.
void TFPKurz::showRows(const std::vector<QuickEntryRow>& rows)
{
    TStringAlignGrid* g = ui->G;
    m_filling = true;
    g->setRowCount(1 + int(rows.size()));
    int row = 1;
    for (const QuickEntryRow& r : rows) {
        const QColor colour = r.cream ? creamColour() : kWhite;
        g->setCell(ColName, row, r.name);
        const int counts[] = {r.yellow, r.yellowRed, r.red, r.time};
        for (int i = 0; i < 4; ++i) {
            g->setCell(ColYellow + i, row, QString::number(counts[i]));
            // A refused typing falls back to this text, so it has to be kept in step with the
            // count.
            g->item(row, ColYellow + i)->setData(kAccepted, QString::number(counts[i]));
        }
        const bool flags[] = {r.spectators, r.noShow, r.abandoned};
        for (int c = 0; c < ColSlot; ++c)
            g->setCellColor(c, row, colour);
        for (int i = 0; i < 3; ++i) {
            g->setCell(ColSpectators + i, row, QString());
            g->setCellColor(ColSpectators + i, row, flags[i] ? setColour() : colour);
        }
        g->setCell(ColPoints, row, QString::number(QuickEntryPoints(r, m_weights)));
        g->setCellColor(ColPoints, row, pointsColour());
        // Slot 0 becomes an empty cell, which gridRows() reads back as 0.
        g->setCell(ColSlot, row, r.slot > 0 ? QString::number(r.slot) : QString());
        // Takes the edit flag from the name, incident, points and slot cells, which leaves typing
        // to the four counts.
        for (int c = 0; c <= ColSlot; ++c)
            if (QTableWidgetItem* it = g->item(row, c); it && (c < ColYellow || c > ColTime))
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        ++row;
    }
    m_filling = false;
    m_countsStored = countsShown();
}

std::vector<QuickEntryRow> TFPKurz::gridRows() const
{
    const TStringAlignGrid* g = ui->G;
    std::vector<QuickEntryRow> rows;
    for (int row = 1; row < g->rowCount(); ++row) {
        QuickEntryRow r;
        r.name = g->cell(ColName, row);
        r.slot = g->cell(ColSlot, row).toInt();
        // The row's own colour is read from a count cell, because an incident cell may be red.
        r.cream = g->cellColor(ColYellow, row) == creamColour();
        int* counts[] = {&r.yellow, &r.yellowRed, &r.red, &r.time};
        for (int i = 0; i < 4; ++i)
            *counts[i] = g->cell(ColYellow + i, row).trimmed().toInt(); // empty counts as 0
        // The flag is the cell's red colour.
        r.spectators = g->cellColor(ColSpectators, row) == setColour();
        r.noShow = g->cellColor(ColSpectators + 1, row) == setColour();
        r.abandoned = g->cellColor(ColAbandoned, row) == setColour();
        rows.push_back(r);
    }
    return rows;
}

// Gives one text per row with a slot, for comparison only: slot 3 with two yellow cards and a
// no-show becomes "3|2|0|0|0|0|1|0".
QStringList TFPKurz::countsShown() const
{
    // The values the store reads, not the cells' texts: an emptied count stores 0, and the
    // grid's cell editors (an open one, or one let go and not yet deleted) hold no value.
    QStringList out;
    for (const QuickEntryRow& r : gridRows())
        if (r.slot > 0) // a row without a slot is never stored
            out << QStringList{QString::number(r.slot), QString::number(r.yellow), QString::number(r.yellowRed), QString::number(r.red),
                               QString::number(r.time), QString::number(r.spectators), QString::number(r.noShow),
                               QString::number(r.abandoned)}
                       .join(QLatin1Char('|'));
    return out;
}

// Works from the cells as they stand, so the change must be written before the call.
void TFPKurz::showPoints(int row)
{
    const std::vector<QuickEntryRow> rows = gridRows();
    if (row >= 1 && row <= int(rows.size())) {
        m_filling = true;
        ui->G->setCell(ColPoints, row, QString::number(QuickEntryPoints(rows[size_t(row - 1)], m_weights)));
        m_filling = false;
    }
}

void TFPKurz::SpielpaareLaden()
{
    const std::vector<QuickEntryRow> pairs = MatchdayPairs(Global().CurrentPlanID, m_day, m_names);
    if (!pairs.empty())
        showRows(pairs); // a day without matches keeps the rows shown
}

// Keeps the rows already in the grid and loads their counts. On a new day it has to follow
// SpielpaareLaden(), or it would work on the former day's pairs.
void TFPKurz::WerteLaden()
{
    std::vector<QuickEntryRow> rows = gridRows();
    LoadMatchdayCounts(Global().CurrentPlanID, m_day, rows);
    showRows(rows);
}

// Stores the grid under m_day. False means a database error was shown, and changeMatchday() and
// print() then stop. Emptied counts first become a visible 0, the value gridRows() reads from them
// anyway.
bool TFPKurz::btnSpeichernClick()
{
    TStringAlignGrid* g = ui->G;
    m_filling = true;
    for (int row = 1; row < g->rowCount(); ++row)
        for (int c = ColYellow; c <= ColTime; ++c)
            if (g->cell(c, row).trimmed().isEmpty()) {
                g->setCell(c, row, QStringLiteral("0"));
                g->item(row, c)->setData(kAccepted, QStringLiteral("0"));
            }
    m_filling = false;
    try {
        StoreMatchdayCounts(Global().CurrentPlanID, m_day, gridRows());
        // Reached only after a successful store, so after an error the changes still count as
        // unsaved.
        m_countsStored = countsShown();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    return true;
}

void TFPKurz::changeMatchday(int day)
{
    // A day out of range, such as 0 or m_lastDay + 1, or the day already shown only puts the combo
    // back.
    if (day < 1 || day > m_lastDay || day == m_day) {
        ui->SpTagCombo->setCurrentIndex(m_day - 1);
        return;
    }
    // The store writes under m_day, so it must run before m_day moves. If it fails, the old day
    // and its counts stay on screen.
    if (!btnSpeichernClick()) {
        ui->SpTagCombo->setCurrentIndex(m_day - 1);
        return;
    }
    m_day = day;
    ui->SpTagCombo->setCurrentIndex(m_day - 1);
    try {
        SpielpaareLaden();
        WerteLaden();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    updateDayButtons();
}

void TFPKurz::updateDayButtons()
{
    ui->btnErster->setEnabled(m_day > 1);
    ui->btnZurueck->setEnabled(m_day > 1);
    ui->btnVor->setEnabled(m_day < m_lastDay);
    ui->btnLetzter->setEnabled(m_day < m_lastDay);
}

// Changes a count by one within 0 to 99, so 99 stays 99 when adding and 0 stays 0 when taking
// away. Incidents are toggled whatever add says; clicks on captions, names and points do nothing.
void TFPKurz::cellClicked(int row, int col, bool add)
{
    TStringAlignGrid* g = ui->G;
    if (row < 1 || col < ColYellow || col > ColAbandoned)
        return;
    m_filling = true;
    if (col >= ColSpectators) {
        // Switching an incident off has to bring back the row's cream or white, which the count
        // cells still carry.
        const QColor rowColour = g->cellColor(ColYellow, row);
        g->setCellColor(col, row, g->cellColor(col, row) == setColour() ? rowColour : setColour());
    } else {
        const int v = g->cell(col, row).trimmed().toInt();
        const int next = add ? std::min(99, v + 1) : std::max(0, v - 1);
        g->setCell(col, row, QString::number(next));
        g->item(row, col)->setData(kAccepted, QString::number(next));
    }
    m_filling = false;
    showPoints(row);
}

// Accepts one or two digits or an empty cell: "7" and "07" pass, "100" and "-1" bring back the
// last accepted text.
void TFPKurz::countEdited(QTableWidgetItem* item)
{
    if (m_filling || item->row() < 1 || item->column() < ColYellow || item->column() > ColTime)
        return;
    const QString text = item->text().trimmed();
    static const QRegularExpression count(QStringLiteral("^\\d{1,2}$"));
    if (!text.isEmpty() && !count.match(text).hasMatch()) {
        // setText() emits itemChanged again; the flag keeps this method from running on its own
        // correction.
        m_filling = true;
        item->setText(item->data(kAccepted).toString());
        m_filling = false;
        // The cell's editor is still handing over its text: the box waits until it is done, and
        // the keys then go on in the refused cell.
        const int row = item->row(), col = item->column();
        afterEdit(this, [this, row, col] {
            dialogs().error(QStringLiteral("Bitte geben Sie eine ganze Zahl von 0 bis 99 ein."), QStringLiteral("Fairplay-Tabelle"));
            if (row < ui->G->rowCount() && isVisible()) {
                ui->G->setCurrentCell(row, col);
                ui->G->setFocus(Qt::OtherFocusReason);
            }
        });
        return;
    }
    // Setting item data emits itemChanged too, hence the flag here as well.
    m_filling = true;
    item->setData(kAccepted, item->text());
    m_filling = false;
    showPoints(item->row());
}

// Mouse presses are passed on after the count has changed, so the grid still handles them. Space
// and Enter end here: Space would otherwise open an editor, and Enter could reach the dialog's
// default button.
bool TFPKurz::eventFilter(QObject* watched, QEvent* event)
{
    TStringAlignGrid* g = ui->G;
    if (watched == g->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        const QModelIndex index = g->indexAt(m->position().toPoint());
        if (index.isValid())
            cellClicked(index.row(), index.column(), m->button() == Qt::LeftButton);
    } else if (watched == g && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Space on a cell does what a left click does: one more, or the incident toggled.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            cellClicked(g->currentRow(), g->currentColumn(), true);
            return true;
        }
        // Enter moves on to the next count cell.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // Enter runs through the count columns: after "Zeit" comes "gelb" in the next row, and
            // after the last row comes row 1. Without a current cell both indexes are -1, which
            // the two std::max calls turn into row 1, "gelb".
            int row = std::max(1, g->currentRow());
            int col = g->currentColumn() + 1;
            if (col > ColTime) {
                col = ColYellow;
                row = row + 1 < g->rowCount() ? row + 1 : 1;
            }
            g->setCurrentCell(row, std::max<int>(ColYellow, col));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFPKurz::print(bool descending)
{
    const GlobalContext& gc = Global();
    try {
        db::dropScratchTable(gc.TempFilesDir, QStringLiteral("Temp"));
        // QuickEntryPrint() is given the plan and not the grid, so the shown day has to be stored
        // first.
        if (!btnSpeichernClick())
            return;
        const QString file = report::reportFile(QStringLiteral("VNX_FpVerMan.RPT"));
        if (!TFairplayStart::templatePresent(file))
            return;
        report::ReportRequest r;
        {
            // The inner scope ends the wait cursor before the report runs.
            WaitCursor wait;
            r = QuickEntryPrint(gc.CurrentPlanID, gc.CurrentPlanName, m_names, m_weights, descending);
        }
        runReport(r, this);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TFPKurz::done(int result)
{
    // The day shown is stored, as every change of day stores it.
    if (!m_dropTyped)
        btnSpeichernClick();
    try {
        db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
    } catch (const db::DbError&) {
        // a scratch table left behind is dropped by the next print
    }
    QDialog::done(result);
}

} // namespace vnx::ui
