// A look at the fair-play windows on a real folder: with VNX_SHOT_FOLDER (a district folder made
// by vnx_district) and VNX_SHOT_OUT set, the largest division of the newest season is loaded, a
// few incidents are set, and the club table, the top scorers and the quick entry are saved as
// PNG. Skipped otherwise.
#include "common/ShotFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "registration/ui/TFPKurz.h"
#include "registration/ui/TFairplayStart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vnx;

TEST(FairPlayShot, BothWindows)
{
    const QString out = test::shotOutput();
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    const QSqlDatabase d = db::connection(Global().DivisionDataDir);
    const int plan = db::scalar(d, "SELECT IDNr FROM PlanID WHERE PlanTyp = 'S' ORDER BY Spielzeit DESC, Vereine DESC, IDNr LIMIT 1").toInt();
    ASSERT_TRUE(LoadPlan(plan));
    db::exec(d, "UPDATE Fairverein SET Zuschauer = 1 WHERE PlanID = ? AND Spieltag IN (2, 5) AND VStaff IN (3, 7)", {plan});
    db::exec(d, "UPDATE Fairverein SET NichtAntreten = 1 WHERE PlanID = ? AND Spieltag = 4 AND VStaff = 11", {plan});
    ui::TFairplayStart w;
    w.resize(900, 700);
    w.show();
    QApplication::processEvents();
    w.grab().save(out + "/fairplay-clubs.png");
    w.findChild<QAbstractButton*>("btnSpieler")->click();
    w.findChild<QAbstractButton*>("btnTore")->click();
    QApplication::processEvents();
    w.grab().save(out + "/fairplay-scorers.png");

    ui::TFPKurz k;
    k.show();
    QApplication::processEvents();
    auto* g = k.findChild<QTableWidget*>("G");
    for (int col : {1, 1, 2, 6})
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(3, col)).center());
    QApplication::processEvents();
    k.grab().save(out + "/fairplay-quick.png");
    std::fprintf(stderr, "boxes: %s\n", qPrintable(boxes.texts().join(" | ")));
}
