// A look at the Spielplan page on a real folder: with VNX_SHOT_FOLDER (a district folder made by
// vnx_district) and VNX_SHOT_OUT set, the largest division is exported, imported as a new plan
// (its code changed in the file's stored twin), again over the stored one, and its referee
// appointments; each state saved as PNG with the message texts. Skipped otherwise.
#include "common/ShotFolder.h"
#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/PlanRecords.h"
#include "exchange/ui/TfrmDatImport.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;

TEST(ImportPlanWindowShot, NewPlanReplacedPlanAndAppointments)
{
    const QString out = test::shotOutput();
    if (out.isEmpty())
        GTEST_SKIP() << "VNX_SHOT_FOLDER / VNX_SHOT_OUT not set";
    ScopedScriptedDialogs boxes;
    test::openShotFolder();
    const int plan = db::scalar(divisionDb(), QStringLiteral("SELECT \"PlanID\" FROM \"Spielplan\" GROUP BY \"PlanID\" "
                                                             "ORDER BY COUNT(*) DESC, \"PlanID\" DESC LIMIT 1"))
                         .toInt();
    for (ExchangeKind kind : {ExchangeKind::SSP, ExchangeKind::SAS})
        writeExchangeFile({kind, kind == ExchangeKind::SSP ? QStringLiteral("Staffel") : QStringLiteral("Ansetzungen"),
                           QStringLiteral("Test")},
                          [&](MasterRecordWriter& w) { WritePlanKind(w, {kind, plan, true, true}); });
    deleteExchangePayloads();
    // The stored plan under another code: the file's plan comes in as a new one.
    const QString code = db::scalar(divisionDb(), QStringLiteral("SELECT \"Kennung\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {plan}).toString();
    db::exec(divisionDb(), QStringLiteral("UPDATE \"PlanID\" SET \"Kennung\" = 'ALT' WHERE \"IDNr\" = ?"), {plan});

    ui::TfrmDatImport w;
    w.resize(1016, 736);
    w.show();
    QStringList texts;
    const auto shot = [&](const QString& name) {
        QApplication::processEvents();
        w.grab().save(out + QLatin1Char('/') + name + QStringLiteral(".png"));
    };
    const auto import = [&](const QString& name) {
        boxes.clear();
        w.btnImportClick();
        texts << boxes.texts();
        shot(name);
    };
    w.chooseKind(QStringLiteral("btnSpielplan"));
    w.selectFile(QStringLiteral("Staffel.SSP"));
    shot(QStringLiteral("plan_new"));
    import(QStringLiteral("plan_new_done"));
    // Back into the exchange folder: now the plan is found and replaced.
    QFile::rename(Global().ExchangeArchiveDir + QStringLiteral("Spielplan1.SSP"), Global().ExchangeDir + QStringLiteral("Staffel.SSP"));
    w.chooseKind(QStringLiteral("btnSpielplan"));
    boxes.clear();
    w.selectFile(QStringLiteral("Staffel.SSP"));
    texts << boxes.texts();
    shot(QStringLiteral("plan_found"));
    import(QStringLiteral("plan_found_done"));
    w.chooseKind(QStringLiteral("btnSRAnsetz"));
    w.selectFile(QStringLiteral("Ansetzungen.SAS"));
    shot(QStringLiteral("appointments"));
    import(QStringLiteral("appointments_done"));
    db::exec(divisionDb(), QStringLiteral("UPDATE \"PlanID\" SET \"Kennung\" = ? WHERE \"IDNr\" = ?"), {code, plan});
    QFile f(out + QStringLiteral("/plan_import_messages.txt"));
    if (f.open(QIODevice::WriteOnly))
        f.write(texts.join(QStringLiteral("\n---\n")).toUtf8());
}
