// A look at the import window on a real folder: with VNX_SHOT_FOLDER (a district folder made by
// vnx_district) and VNX_SHOT_OUT set, the window is opened on the folder's files, the largest
// club's list is read and confirmed, and both pages are saved as PNG. Skipped otherwise.
#include "common/ShotFolder.h"
#include "core/Global.h"
#include "core/Settings.h"
#include "core/Workspace.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "registration/ui/TMeldeImport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace vnx;

TEST(ImportWindowShot, BothPages)
{
    const QString out = test::shotOutput();
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    ui::TMeldeImport w;
    w.resize(1016, 736);
    w.show();
    QApplication::processEvents();
    w.grab().save(out + "/import_start.png");
    auto* files = w.findChild<QComboBox*>("cmbDatei");
    ASSERT_GT(files->count(), 0);
    files->setCurrentIndex(files->findText(qEnvironmentVariable("VNX_SHOT_FILE", files->itemText(0))));
    w.cmbDateiClick();
    QApplication::processEvents();
    w.grab().save(out + "/import_file.png");
    w.findChild<QPushButton*>("btnFrage")->click();
    QApplication::processEvents();
    w.grab().save(out + "/import_data.png");
    std::fprintf(stderr, "boxes: %s\n", qPrintable(boxes.texts().join(" | ")));
}
