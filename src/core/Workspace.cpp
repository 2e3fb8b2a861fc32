#include "core/Workspace.h"

#include "core/Global.h"

#include <QDir>

namespace vnx {

void CreateWorkspaceFolders()
{
    const GlobalContext& g = Global();
    // Report, skin and engine folders are shipped, never created.
    for (const QString& dir : {g.DivisionDataDir, g.MasterDataDir, g.ExchangeDir, g.PairingKeyDir, g.TempFilesDir,
                               g.HtmlDir, g.BackupDir, g.ExchangeArchiveDir}) {
        QDir d(dir);
        if (!d.exists())
            QDir().mkdir(dir); // a failure shows when the tables are created
    }
}

} // namespace vnx

// Placeholder bodies until the settings and context routines are built.
#include "core/Tables.h"
namespace vnx {
void InitWorkspace()
{
    CreateWorkspaceFolders();
    CreateMasterTables();
    CreateDivisionTables();
}
void LoadClubs() {}
void LoadMatchdayNames() {}
} // namespace vnx
