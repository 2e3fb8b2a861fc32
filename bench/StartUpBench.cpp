// The work of a program start on an existing folder of a real district, beyond what an empty
// Qt window does: skin choice and skin, workspace preparation (folders, tables and upgrade
// checks, settings, the loaded plan's clubs and match-day names, result range), and the main
// window's activation (plan check, leftovers, page arrows).
// Five seasons of 60 divisions: 300 plans, 72,000 matches.
#include "core/Global.h"
#include "core/MainWindowLogic.h"
#include "core/Skin.h"
#include "core/Workspace.h"
#include "plans/create/PairingKeyStock.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using vnx::Global;

// 1,200 clubs; 60 divisions a season over five seasons, each with 16 clubs and 240 matches.
int seedDistrict()
{
    const QSqlDatabase m = vnx::db::connection(Global().MasterDataDir);
    const QSqlDatabase d = vnx::db::connection(Global().DivisionDataDir);
    {
        vnx::db::Transaction tx(m);
        for (int i = 1; i <= 1200; ++i)
            vnx::db::exec(m, QStringLiteral("INSERT INTO Vereine (VNr, VereinName, Aktiv, SpielGem) VALUES (?, ?, 1, 0)"),
                          {QString::number(10000 + i), QStringLiteral("SV Blau-Weiß %1").arg(i)});
        tx.commit();
    }
    int last = 0;
    vnx::db::Transaction tx(d);
    for (int season = 0; season < 5; ++season) {
        const QString name = QStringLiteral("%1/%2").arg(2022 + season).arg(2023 + season);
        for (int div = 1; div <= 60; ++div) {
            vnx::db::exec(d,
                          QStringLiteral("INSERT INTO PlanID (Bezeichnung, Spielzeit, PlanTyp, StaffelTyp, Vereine, Spieltage) "
                                         "VALUES (?, ?, 'S', 'S', 16, 30)"),
                          {QStringLiteral("Kreisliga Staffel %1").arg(div), name});
            last = vnx::db::scalar(d, QStringLiteral("SELECT MAX(IDNr) FROM PlanID")).toInt();
            for (int c = 1; c <= 16; ++c)
                vnx::db::exec(d, QStringLiteral("INSERT INTO StVereine (PlanID, StaffNr, StammNr, Name) VALUES (?, ?, ?, ?)"),
                              {last, c, QString::number(10000 + c), QStringLiteral("SV Blau-Weiß %1").arg(c)});
            for (int n = 1; n <= 240; ++n) {
                const int day = (n - 1) / 8 + 1;
                const bool played = season < 4 || day <= 15;
                vnx::db::exec(d,
                              QStringLiteral("INSERT INTO Spielplan (PlanID, SpielNr, Spieltag, ToreV1, ToreV2, ErgText) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"),
                              {last, n, day, played ? n % 4 : -1, played ? n % 3 : -1,
                               played ? QVariant(QStringLiteral("%1 : %2").arg(n % 4).arg(n % 3)) : QVariant()});
            }
        }
    }
    tx.commit();
    return last;
}

void BM_StartUpWorkExistingFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    Global() = vnx::GlobalContext{};
    Global().setProgramDir(dir.path());
    static const bool keySteps = (vnx::addWorkspaceStep(&vnx::keys::InstallKeyStockStep), true);
    (void)keySteps;
    vnx::InitWorkspace();
    const int plan = seedDistrict();
    vnx::db::exec(vnx::db::connection(Global().MasterDataDir),
                  QStringLiteral("UPDATE Ini SET StaffelPlanID = ?, StaffelPlantyp = 'S'"), {plan});
    QDir().mkpath(Global().SkinDir);
    QFile::copy(QStringLiteral(VNX_BENCH_SKIN), Global().SkinDir + QStringLiteral("mxskin24.skn"));
    const QString programDir = Global().ProgramDir;

    for (auto _ : state) {
        // A new start: no open connection, a fresh context.
        vnx::db::closeAllConnections();
        Global() = vnx::GlobalContext{};
        Global().setProgramDir(programDir);
        const vnx::SkinChoice choice = vnx::renewSkinChoiceFile(Global().MasterDataDir, Global().SkinDir);
        vnx::Skin skin;
        skin.load(Global().SkinDir + choice.fileName);
        benchmark::DoNotOptimize(skin.styleSheetFor(vnx::standardSkinKinds(choice.offTitleBar)));
        vnx::InitWorkspace();
        vnx::deleteActivationLeftovers();
        vnx::copyHtmlArrows();
        benchmark::DoNotOptimize(vnx::planHasMatches(Global().CurrentPlanID));
    }
    state.counters["clubs"] = double(Global().CurrentClubCount);
    vnx::db::closeAllConnections();
    Global() = vnx::GlobalContext{};
}

} // namespace

BENCHMARK(BM_StartUpWorkExistingFolder)->Unit(benchmark::kMillisecond);
