// A look at the assignment letter, training and quota windows on a real folder: with
// VNX_SHOT_FOLDER (a district folder made by vnx_district) and VNX_SHOT_OUT set, they are saved as
// PNG. Skipped otherwise.
#include "common/ShotFolder.h"
#include "platform/Dialogs.h"
#include "referees/ui/TSRSchulung.h"
#include "referees/ui/TSchiriSollIst.h"
#include "referees/ui/TfrmSRAuftrag.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vnx;

namespace {

void save(QWidget& w, const QString& file)
{
    QApplication::processEvents();
    w.grab().save(test::shotOutput() + QLatin1Char('/') + file);
}

void click(QWidget& w, const char* button)
{
    w.findChild<QPushButton*>(QLatin1String(button))->click();
}

} // namespace

TEST(RefereeWindowsShot, LettersTrainingQuota)
{
    if (test::shotOutput().isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    {
        ui::TfrmSRAuftrag w;
        w.resize(1016, 736);
        w.show();
        save(w, "59-letter.png");
        click(w, "btnSpielAuswahl");
        save(w, "59-matches.png");
        click(w, "btnSpielAuswahl");
        click(w, "btnSeriendruck");
        save(w, "59-serial.png");
    }
    {
        ui::TSRSchulung w;
        w.resize(1016, 736);
        w.show();
        save(w, "62-training.png");
        click(w, "btnDruck");
        save(w, "62-training-print.png");
    }
    {
        ui::TSchiriSollIst w;
        w.resize(1016, 736);
        w.show();
        save(w, "62-quota.png");
        click(w, "btnDruck");
        save(w, "62-quota-print.png");
        w.reject();
    }
}
