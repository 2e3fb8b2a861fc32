/*
 * Lets the user choose clubs and a range of match days and prints their fixtures from a temporary
 * table. Taking an entry in VListe adds the club to m_selection, taking one in lstAuswahl removes
 * it, and showSelection rebuilds the visible list from m_selection, which is also what the print
 * uses. Printing drops the table, fills it again and then runs the report; opening and closing the
 * window drop it too.
 */
#include "results/ui/TErgTabRest.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "results/ResultsEntry.h"
#include "ui_TErgTabRest.h"

#include <QGuiApplication>

namespace vnx::ui {

TErgTabRest::TErgTabRest(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TErgTabRest>())
{
    ui->setupUi(this);
    setProperty("helpContext", 350);
    const GlobalContext& g = Global();
    dropTable();
    // List row 0 is slot 1, in unbroken order; VListeClick depends on this when it turns a row
    // into a slot.
    for (int slot = 1; slot <= g.CurrentClubCount && slot < int(g.PlanClubs.size()); ++slot)
        ui->VListe->addItem(g.PlanClubs[slot].Name);
    for (int day = 1; day <= g.CurrentMatchdayCount; ++day) {
        ui->cmbVon->addItem(QString::number(day));
        ui->cmbBis->addItem(QString::number(day));
    }
    int lastPlayed = 0;
    try {
        lastPlayed = LastPlayedMatchday(g.CurrentPlanID);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // The lists start with day 1 at index 0, hence the -1 when a day becomes an index.
    ui->cmbVon->setCurrentIndex(RestDefaultFrom(lastPlayed, g.CurrentMatchdayCount) - 1);
    ui->cmbBis->setCurrentIndex(g.CurrentMatchdayCount - 1);

    // Taking a club in or out by the keys: Enter or Space on the current entry.
    takeOnClickEnterOrSpace(ui->VListe, [this](int row) { VListeClick(row); });
    takeOnClickEnterOrSpace(ui->lstAuswahl, [this](int row) { lstAuswahlClick(row); });
    connect(ui->btnAlleUebernehmen, &QPushButton::clicked, this, &TErgTabRest::btnAlleUebernehmenClick);
    connect(ui->btnAlleLoeschen, &QPushButton::clicked, this, &TErgTabRest::btnAlleLoeschenClick);
    connect(ui->cmbVon, &QComboBox::activated, this, &TErgTabRest::rangeChanged);
    connect(ui->cmbBis, &QComboBox::activated, this, &TErgTabRest::rangeChanged);
    connect(ui->btnDruck, &QPushButton::clicked, this, &TErgTabRest::btnDruckClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(350); });
    connect(ui->btnBeenden, &QPushButton::clicked, this, &QDialog::reject);
}

TErgTabRest::~TErgTabRest() = default;

// A failure is reported here and not passed on, so opening, printing and closing continue after
// it.
void TErgTabRest::dropTable()
{
    try {
        DropRestTable();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Keeps list row and selection entry at the same index, which lstAuswahlClick relies on for
// removeAt.
void TErgTabRest::showSelection()
{
    ui->lstAuswahl->clear();
    for (const RestSelection::Entry& e : m_selection.entries())
        ui->lstAuswahl->addItem(e.name);
}

void TErgTabRest::VListeClick(int row)
{
    if (row < 0)
        return;
    // Row 4 is slot 5. The list is rebuilt just when add reports that the selection took the club.
    if (m_selection.add(ui->VListe->item(row)->text(), row + 1))
        showSelection();
}

void TErgTabRest::lstAuswahlClick(int row)
{
    m_selection.removeAt(row);
    showSelection();
}

void TErgTabRest::btnAlleUebernehmenClick()
{
    m_selection.takeAll();
    showSelection();
}

void TErgTabRest::btnAlleLoeschenClick()
{
    m_selection.clear();
    showSelection();
}

// Pulls the start back to the end when the range is reversed: from 10 to 7 becomes 7 to 7. Setting
// the index in code does not emit activated, so this does not call itself again.
void TErgTabRest::rangeChanged()
{
    if (ui->cmbVon->currentIndex() > ui->cmbBis->currentIndex())
        ui->cmbVon->setCurrentIndex(ui->cmbBis->currentIndex());
}

void TErgTabRest::btnDruckClick()
{
    // Rows of an earlier print must be gone before the table is filled for the current selection.
    dropTable();
    if (m_selection.empty()) {
        dialogs().warning(QStringLiteral("Wählen Sie einen oder mehrere Verein(e) aus !"), QStringLiteral("Restprogramm"));
        return;
    }
    const GlobalContext& g = Global();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FillRestTable(g.CurrentPlanID, m_selection, ui->cmbVon->currentIndex() + 1, ui->cmbBis->currentIndex() + 1);
    } catch (const db::DbError& e) {
        // The wait cursor has to be taken back on this path as well, before the message box opens.
        QGuiApplication::restoreOverrideCursor();
        dialogs().error(e.message());
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    runReport(RestRequest(g.CurrentPlanName, g.CurrentSeason), this);
}

// Qt leads accept, reject and the window's close button through done, so the table is dropped on
// each of these ways out.
void TErgTabRest::done(int result)
{
    dropTable();
    QDialog::done(result);
}

} // namespace vnx::ui
