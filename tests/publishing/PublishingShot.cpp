// A look at the invitations window and the text module with its setup and chart on a real
// folder: with VNX_SHOT_FOLDER (a district folder made by vnx_district) and VNX_SHOT_OUT set,
// the windows are saved as PNG. Skipped otherwise.
#include "common/ShotFolder.h"
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "platform/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TStringAlignGrid.h"
#include "publishing/ui/TEinladungenStart.h"
#include "publishing/ui/TTextEinstell.h"
#include "publishing/ui/TTextEntwick.h"
#include "publishing/ui/TTxtMod.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vnx;

TEST(PublishingShot, InvitationsAndTextModule)
{
    const QString out = test::shotOutput();
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    {
        ui::TEinladungenStart w;
        w.resize(1016, 736);
        w.show();
        auto* home = w.findChild<TVLComboBox*>("cmbVereinHeim");
        auto* away = w.findChild<TVLComboBox*>("cmbVereinAusw");
        // The first club pair that has matches in the newest season.
        for (int i = 0; i < home->count() && w.findChild<TStringAlignGrid*>("lstSpiele")->cell(0, 1).isEmpty(); ++i) {
            home->setCurrentIndex(i);
            w.HeimChoice();
            for (int j = 0; j < 40 && w.findChild<TStringAlignGrid*>("lstSpiele")->cell(0, 1).isEmpty(); ++j) {
                away->setCurrentIndex(j);
                w.AuswChoice();
            }
        }
        w.RowClicked(1);
        QApplication::processEvents();
        w.grab().save(out + "/82-window.png");
    }
    {
        ui::setModalRunner([&out](QDialog* d) {
            d->show();
            QApplication::processEvents();
            d->grab().save(out + "/81-" + d->objectName() + ".png");
            if (d->objectName() == QLatin1String("TTextEntwick"))
                d->findChild<QPushButton*>("btnGrafikEinfuegen")->click();
            return 0;
        });
        ui::TTxtMod w;
        w.resize(1016, 736);
        w.show();
        QApplication::processEvents(); // the setup window opens once
        w.findChild<QPushButton*>("btnBezeichnung")->click();
        w.findChild<QToolButton*>("btnGrafik")->click();
        QApplication::processEvents();
        w.grab().save(out + "/81-text.png");
        ui::setModalRunner({});
    }
}
