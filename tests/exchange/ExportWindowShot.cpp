// A look at the export window on a real folder: with VNX_SHOT_FOLDER (a district folder made by
// vnx_district) and VNX_SHOT_OUT set, pages 0-6 and the address book are saved as PNG. Skipped
// otherwise.
#include "common/ShotFolder.h"
#include "core/Global.h"
#include "core/Workspace.h"
#include "core/ui/UiRoutines.h"
#include "exchange/ExportLists.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFrame>
#include <gtest/gtest.h>

using namespace vnx;

// Renders the export window to PNG files for looking at; nothing about the pictures is asserted.
// Both tests take the same path: skip when shotOutput() is empty, set up the scripted dialogs,
// open the folder, and only then build the window at a fixed 1016 x 736 and grab it page by page.
// Events are processed before each grab so that pending layout and painting are in the picture.
TEST(ExportWindowShot, MasterDataPages)
{
    const QString out = test::shotOutput();
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    ui::TfrmDatenexport w;
    w.resize(1016, 736);
    w.show();
    for (int page = 0; page < exchange::kMasterPageCount; ++page) {
        w.openPage(page);
        // Opening the player page fills nothing, so the list has to be loaded before the clicks
        // below can mark rows in it.
        if (page == exchange::PagePlayers)
            w.btnSpielerAnzeigenClick();
        w.gridClick(1);
        w.gridClick(3);
        QApplication::processEvents();
        w.grab().save(out + QStringLiteral("/export_page%1.png").arg(page));
    }
    w.findChild<QFrame*>("pnlEMail")->show();
    QApplication::processEvents();
    w.grab().save(out + "/export_mail.png");
}

TEST(ExportWindowShot, PlanAndEvaluationPages)
{
    const QString out = test::shotOutput();
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    ui::TfrmDatenexport w;
    w.resize(1016, 736);
    w.show();
    // Takes the bare file name without its extension; w and out are captured by reference, so each
    // call grabs the window as it stands then.
    const auto shot = [&](const char* name) {
        QApplication::processEvents();
        w.grab().save(out + QStringLiteral("/%1.png").arg(QLatin1String(name)));
    };
    w.btnSpielplanClick();
    shot("export_page7");
    w.btnRahmenterminplanClick();
    shot("export_page9");
    w.btnSRSollIstClick();
    shot("export_page10");
    w.btnSchulungClick();
    shot("export_page11");
    w.btnSpielerExportMeldeClick();
    w.registrationGridClick(1);
    w.registrationGridClick(2);
    shot("export_page8");
    w.btnEMailClick();
    shot("export_mail_panel");
}
