
/*
 * Fills the season and division choosers from the database and runs a cleanup callback on
 * condition that the scratch database file exists. Both fill functions empty their box first and
 * show a read error in a dialog, so a failed read ends in a box without a selection rather than an
 * exception.
 */
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/ui/TVLComboBox.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "results/ResultsEntry.h"
#include "results/ui/ResultsWindowHelpers.h"

#include <QFile>

namespace vnx::ui {

void FillSeasonChooser(QComboBox* seasons)
{
    seasons->clear();
    try {
        seasons->addItems(PlanSeasons(QStringLiteral("S")));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    if (seasons->count() > 0)
        seasons->setCurrentIndex(0);
}

void FillDivisionChooser(TVLComboBox* divisions, const QString& season)
{
    divisions->clear();
    try {
        for (const PlanListRow& p : EntryDivisions(season)) {
            divisions->addItem(p.Bezeichnung);
            // Item and value are added in pairs, so an item's index also finds its plan id.
            divisions->valueList() << QString::number(p.IDNr);
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    if (divisions->count() > 0)
        divisions->setCurrentIndex(0);
}

void DropScratchQuietly(const std::function<void()>& drop)
{
    try {
        if (QFile::exists(db::databaseFile(Global().TempFilesDir)))
            drop();
    } catch (const db::DbError&) {
        // Left behind, the scratch tables are re-created or dropped the next time.
    }
}

} // namespace vnx::ui
