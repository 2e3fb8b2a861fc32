// The print commands of the master-data window: the fixed lists, the print panel and the labels.
#include "platform/ui/WaitCursor.h"
#include "core/Routines.h"
#include "masterdata/MasterPrints.h"
#include "masterdata/ui/DruckPanel.h"
#include "masterdata/ui/TStammEtikett.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportRunner.h"
#include "ui_TStammStart.h"

#include <QApplication>

namespace vnx::ui {

namespace {

// A database error is shown; the window stays open.
template <typename F>
void shown(F&& f)
{
    // The first database error ends the whole callable, so later steps are skipped. Other
    // exception types pass through to the caller.
    try {
        f();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Hourglass while a report or a scratch table is built.
} // namespace

// Meant to run once per window: a second call would create another panel and connect each command
// again, so one click would print twice. The panel is a child of the window and is deleted with
// it.
void TStammStart::setupPrinting()
{
    m_druckPanel = new DruckPanel(this);
    connect(m_druckPanel, &DruckPanel::printRequested, this, [this](int k) { btnStammDruckClick(k); });
    connect(ui->btnDrucken, &QAbstractButton::clicked, this, [this] { DruckenClick(); });
    connect(ui->actDrucken, &QAction::triggered, this, [this] { DruckenClick(); });
    connect(ui->btnEtiketten, &QAbstractButton::clicked, this, [this] { EtikettenClick(); });
    connect(ui->actEtiketten, &QAction::triggered, this, [this] { EtikettenClick(); });
}

void TStammStart::updatePrintCommands()
{
    // No template belongs to the own-data page: the button is off there, the menu entry is not.
    ui->btnDrucken->setEnabled(kind() != mpOwnData);
    ui->actDrucken->setEnabled(true);
    setCommand(ui->btnEtiketten, ui->actEtiketten, true);
}

void TStammStart::DruckenClick()
{
    // When the edits cannot be ended, the page is shown again and nothing is printed; the
    // overviews stay as they were.
    if (!CancelEdits()) {
        refreshPage();
        return;
    }
    HideOverviews();
    shown([&] {
        CleanMasterData();
        const int k = kind();
        // This relies on the numeric order of the page kinds. A kind added between these two opens
        // the panel too, and then needs its own case in btnStammDruckClick.
        if (k >= mpClubs && k <= mpPitches) {
            // Placed over the page's form, within the window.
            const QRect area = ui->PageControl1->geometry();
            const QSize hint = m_druckPanel->sizeHint();
            // At least 520 wide, but never wider than the area. With an area of 900 and a hint of
            // 400, w is 520 and the left margin 190; with an area of 480, w is 480 and the margin
            // 0.
            const int w = std::min(area.width(), std::max(hint.width(), 520));
            const int h = std::min(area.height(), hint.height());
            m_druckPanel->setGeometry(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
            m_druckPanel->open(k);
            return;
        }
        const report::ReportRequest r = masterdata::FixedMasterPrint(k);
        // An empty template name ends the command without a message, before the hourglass is
        // created.
        if (r.templateFile.isEmpty())
            return;
        WaitCursor wait;
        runReport(r, this);
    });
}

void TStammStart::btnStammDruckClick(int pageKind)
{
    shown([&] {
        // Scratch data is dropped before a print, not after it, and ahead of the refill for the
        // referees.
        masterdata::DropMasterPrintScratch();
        switch (pageKind) {
        case mpReferees: {
            // Read once, so that the scratch table and the report work from the same choice.
            const masterdata::RefereePrintChoice c = m_druckPanel->refereeChoice();
            // Lives until the end of the case; after an exception it is destroyed before the error
            // dialog opens.
            WaitCursor wait;
            masterdata::FillRefereeScratch(c);
            runReport(masterdata::RefereesPrint(c), this);
            break;
        }
        case mpClubs: {
            WaitCursor wait;
            masterdata::SetMissingSortKeys();
            runReport(masterdata::ClubsPrint(m_druckPanel->clubChoice()), this);
            break;
        }
        case mpPlayers: {
            WaitCursor wait;
            runReport(masterdata::PlayersPrint(m_druckPanel->playerChoice()), this);
            break;
        }
        case mpPitches: {
            WaitCursor wait;
            runReport(masterdata::PitchesPrint(m_druckPanel->pitchChoice()), this);
            break;
        }
        default:
            break;
        }
    });
}

void TStammStart::EtikettenClick()
{
    if (!CancelEdits()) {
        refreshPage();
        return;
    }
    showModal(new TStammEtikett(this), this);
}

} // namespace vnx::ui
