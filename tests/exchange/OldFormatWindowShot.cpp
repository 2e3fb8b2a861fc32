// A look at the old-format export window on a real folder: with VNX_SHOT_FOLDER (a district folder
// made by vnx_district) and VNX_SHOT_OUT set, the window as it opens, with marks, and after an
// export of the marked plans is saved as PNG. Skipped otherwise.
#include "common/ShotFolder.h"
#include "exchange/ui/TFrmExport.h"
#include "platform/Dialogs.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vnx;

TEST(OldFormatWindowShot, SeasonMarkedAndExported)
{
    const QString out = test::shotOutput();
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    ui::TFrmExport w;
    w.show();
    const auto shot = [&](const char* name) {
        QApplication::processEvents();
        w.grab().save(out + QStringLiteral("/%1.png").arg(QLatin1String(name)));
    };
    shot("oldformat_open");
    auto* grid = w.findChild<TStringAlignGrid*>(QStringLiteral("lstStaffel"));
    for (int row : {2, 3, 5})
        emit grid->cellClicked(row, 1);
    w.findChild<QCheckBox*>(QStringLiteral("chkUeberschreiben"))->setChecked(true); // a folder used before
    shot("oldformat_marked");
    w.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
    shot("oldformat_exported");
    EXPECT_EQ(boxes.texts(), QStringList{"Die Exportdatei(en) wurde(n) gespeichert."});
}
