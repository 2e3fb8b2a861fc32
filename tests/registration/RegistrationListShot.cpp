// A look at the registration list on a real folder: with VNX_SHOT_FOLDER (a district folder made
// by vnx_district) and VNX_SHOT_OUT set, the first division of the newest season is loaded, the
// list of its club with the most judgments is shown and the player appearance list of its first
// player and the club appearance overview; all are saved as PNG. Skipped otherwise.
#include "common/ShotFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/Settings.h"
#include "core/Workspace.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "registration/ui/TMeldeEinsatz.h"
#include "registration/ui/TMeldeSpEinsatz.h"
#include "registration/ui/TMeldeStart.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace vnx;

TEST(RegistrationListShot, BothWindows)
{
    const QString out = test::shotOutput();
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    const int plan = db::scalar(d, "SELECT IDNr FROM PlanID WHERE PlanTyp = 'S' ORDER BY Spielzeit DESC, Bezeichnung LIMIT 1").toInt();
    ASSERT_TRUE(LoadPlan(plan));
    // A few judgments so that the marks show.
    db::exec(d, "INSERT INTO Urteile (Urteil, PlanID, Passnummer, VereinStaff, SperreVon, SperreBis, SperreSpiele, SpieleNochGesperrt, Erledigt) "
                "SELECT 1, PlanID, Passnummer, VereinStaff, '2026-09-01', '2026-10-15', 3, 2, LfdNr % 2 FROM StSpieler "
                "WHERE PlanID = ? AND VereinStaff = 1 LIMIT 2",
             {plan});
    {
        ui::TMeldeStart w;
        w.resize(1016, 736);
        w.show();
        QApplication::processEvents();
        w.grab().save(out + "/meldestart.png");
    }
    {
        boxes.answer(Answer::Yes); // a club with two teams: evaluate them jointly
        ui::TMeldeEinsatz o;
        o.resize(1016, 736);
        o.show();
        QApplication::processEvents();
        o.grab().save(out + "/meldeeinsatz.png");
    }
    ui::TMeldeSpEinsatz e;
    e.resize(1016, 736);
    e.show();
    QApplication::processEvents();
    e.grab().save(out + "/spieleinsatz.png");
    std::fprintf(stderr, "boxes: %s\n", qPrintable(boxes.texts().join(" | ")));
}
