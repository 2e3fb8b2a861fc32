// The import window's Rahmenplan, SR-Soll-Ist and SR-Schulung pages.
#include "exchange/ui/TfrmDatImport.h"

namespace vnx::ui {

void TfrmDatImport::importFrameworkPlan()
{
    notImportedYet();
}

void TfrmDatImport::importRefereeFigures()
{
    notImportedYet();
}

void TfrmDatImport::importTraining()
{
    notImportedYet();
}

} // namespace vnx::ui
