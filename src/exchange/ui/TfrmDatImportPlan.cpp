// The import window's Spielplan page: a whole plan, or the referee appointments of a stored plan.
#include "exchange/ui/TfrmDatImport.h"

#include "ui_TfrmDatImport.h"

#include "core/Global.h"
#include "exchange/PlanImport.h"
#include "masterdata/Renumbering.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>

namespace vnx::ui {

using namespace vnx::exchange;

namespace {

const QString kPlanTitle = QStringLiteral("Spielplan importieren");
const QString kAppointmentsTitle = QStringLiteral("Schiedsrichteransetzungen importieren");

} // namespace

void TfrmDatImport::importPlan()
{
    importPlanFile(false);
}

void TfrmDatImport::importAppointments()
{
    importPlanFile(true);
}

void TfrmDatImport::importPlanFile(bool appointments)
{
    // Row 4 of the summary holds the plan's kind once a plan was read.
    if (ui->GS->cell(1, 4).isEmpty()) {
        dialogs().warning(QStringLiteral("Es ist kein Spielplan markiert."), kPlanTitle);
        return;
    }
    const QString title = appointments ? kAppointmentsTitle : kPlanTitle;
    if (appointments && !m_plan.found)
        return; // the reading refused it already
    if (const QStringList locked = planLockedCategories(*m_file, Global().LockedMasterPages); !locked.isEmpty()) {
        dialogs().error(lockedText(locked), title);
        return;
    }
    ImportAccount account;
    // On the division side, so that the standings run sees the new rows and rolls back with them.
    if (!importInOneUnit(*m_file, title, account, MasterAndDivisionUnit::Side::Division, [&](MasterImport& master, const ImportUnit& on) {
            if (appointments)
                ImportAppointments(master, on, *m_file, m_plan.id, account);
            else
                ImportPlan(master, on, *m_file, m_plan.found ? m_plan.id : 0, account);
        }))
        return;
    QString failure;
    const QString archive = Global().ExchangeArchiveDir;
    const QString newName = archiveAfterImport(true, &failure);
    for (int page : {ImpClubs, ImpDistricts, ImpReferees, ImpPitches})
        clearPage(page);
    ui->lblBemerk->clear();
    ui->lblPlanBemerk->clear();
    dialogs().information(planImportedMessage(appointments, newName, archive, failure, account), title);
    clearPlanSummary();
}

} // namespace vnx::ui
