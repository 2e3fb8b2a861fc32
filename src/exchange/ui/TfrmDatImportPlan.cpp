// The import window's Spielplan page: a whole plan, or the referee appointments of a stored plan.
#include "exchange/ui/TfrmDatImport.h"

namespace vnx::ui {

void TfrmDatImport::importPlan()
{
    notImportedYet();
}

void TfrmDatImport::importAppointments()
{
    notImportedYet();
}

} // namespace vnx::ui
